// Fuzz target of the openings' reader of the exchange documents, an input standing for both of them
// (gbXML elements in the gbXML namespace, Quenta ones in the Quenta namespace). A reading throws
// only the system's error kinds; one that fails, or finds no opening, leaves no record behind; an
// opening read holds only finite numbers, and each writer puts it back whole or not at all. A
// document the openings' index refuses is refused whole, as the import refuses it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check.hpp"
#include "core/xml.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_setup.hpp"

namespace {

using core::xml::Element;
namespace doc = model::huecos_documentos;
using H = model::Hueco;

// Enough window types to reach every path, few enough to keep each input quick.
constexpr std::size_t kTiposVentana = 8;

const std::string kG(model::kNamespaceGbXML);

std::size_t registros() {
  return orm::objects<model::Hueco>().all()->snapshot().size() +
         orm::objects<model::Retranqueo>().all()->snapshot().size() +
         orm::objects<model::Voladizo>().all()->snapshot().size() +
         orm::objects<model::LamasHorizontales>().all()->snapshot().size() +
         orm::objects<model::LamasVerticales>().all()->snapshot().size() +
         orm::objects<model::Toldo>().all()->snapshot().size();
}

// The estimated modes' values as a window table would give them.
doc::VidrioMarco valores(const model::Hueco& hueco) {
  if (hueco.isA(orm::info<model::HuecoConocido>())) return doc::vidrioMarco(hueco);
  return {.Uvidrio = 3.3, .Gvidrio = 0.75, .Umarco = 4.0};
}

void finito(const model::Hueco& r, const H::H::Real& campo) {
  const std::optional<double> v = r.get(campo);
  fuzz::require(!v || std::isfinite(*v), "a number read is finite", std::string(campo.name()));
}

// A writer appends the whole of its elements or nothing.
template <class F>
void escribe(F&& escritor, const char* que) {
  Element padre("Padre");
  if (!fuzz::reads([&] { escritor(padre); })) fuzz::require(padre.childCount() == 0, que);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<Element> raiz;
  if (!fuzz::reads([&] { raiz.emplace(core::xml::parse(fuzz::asText(data, size))); })) return 0;
  fuzz::modeloVacio();
  auto* proyecto = orm::make<model::Proyecto>();
  auto* fachada = orm::make<model::CerramientoConocido>();
  fachada->set(model::Cerramiento::tipo, "Fachada");
  fachada->set(model::Cerramiento::orientacion, "Sur");
  // The import indexes the documents before it reads any opening, and a document its index refuses
  // (two openings of one id) is refused whole: so is the input.
  std::optional<doc::IndicesHuecos> indices;
  if (!fuzz::reads([&] { indices.emplace(*raiz, *raiz); })) {
    orm::Store::instance().clear();
    return 0;
  }
  std::size_t vez = 0;
  for (const Element* tipo : model::documentos::descendientes(*raiz, kG, "WindowType")) {
    if (vez++ == kTiposVentana) break;
    // Every other reading walks the documents instead of using the indices: both must agree on
    // what they accept.
    const doc::ContextoLecturaHuecos contexto{
        .cerramientoDeSuperficie = [&](std::string_view) -> model::Cerramiento* { return fachada; },
        .anota = {},
        .indices = vez % 2 ? &*indices : nullptr};
    const std::size_t antes = registros();
    model::Hueco* leido = nullptr;
    const bool ok = fuzz::reads([&] { leido = doc::leerHueco(*raiz, *raiz, *tipo, *proyecto, contexto); });
    if (!ok || !leido) {
      fuzz::require(registros() == antes, "a reading that fails or finds no opening leaves no record");
      continue;
    }
    const model::Hueco& r = *leido;
    for (const H::H::Real* campo : {&H::longitud, &H::altura, &H::superficie, &H::multiplicador, &H::porcMarco,
                                   &H::permeabilidad, &H::absortividad})
      finito(r, *campo);
    escribe([&](Element& p) { doc::exportarAXML(r, p, valores); }, "a Quenta group is written whole or not at all");
    escribe([&](Element& p) { doc::exportarTipoVentanaAGbXML(r, p, valores); },
            "a window type is written whole or not at all");
    escribe(
        [&](Element& p) {
          doc::exportarOpeningAGbXML(r, p, {{0.0, 0.0, 0.0}}, {true, [] { return 50.0; }});
        },
        "an opening is written whole or not at all");
  }
  orm::Store::instance().clear();
  return 0;
}
