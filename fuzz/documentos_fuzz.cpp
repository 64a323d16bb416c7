// Fuzz target of the exchange-document readers: zones from their gbXML `Space`, shadow patterns from
// their Quenta `ShadowPattern`, layered constructions assembled from both documents, and opaque
// elements of the three definition modes from their gbXML `Surface`. A failed read throws only the
// system's error kinds; a zone or a pattern read writes back and reads back the same; an element's
// reading is all or nothing, and an element read writes its surface and construction.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check.hpp"
#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_setup.hpp"

namespace {

using core::Value;
using core::xml::Element;
using orm::Model;

// Enough elements of each kind to reach every reader's paths, few enough to keep each input quick.
constexpr std::size_t kPorTipo = 8;

const std::string kG(model::kNamespaceGbXML);
const std::string kD(model::kNamespaceQuenta);

// A written element read back as a document of its own, so that namespaces resolve as in a file.
Element releer(const Element& e, const std::string& ns) {
  Element raiz("raiz", {{"xmlns", ns}});
  raiz.append(e);
  return core::xml::parse(core::xml::serialize(raiz));
}

bool blanco(const Value& v) { return v.isText() && v.text().find_first_not_of(" \t\r\n") == std::string::npos; }

// The same value as the documents hold it: numbers are written with 12 significant digits, as the
// original's str() writes them, so a number reads back as its written text; a text made only of
// blanks is taken for the writer's indentation and counts as none.
bool igual(const Value& a, const Value& b) {
  if (a.isNumber() && b.isNumber()) return core::num::pyStr(a.asReal()) == core::num::pyStr(b.asReal());
  return fuzz::mismo(a, b) || (blanco(a) && blanco(b));
}

void zona(const Element& space, model::Proyecto* proyecto) {
  auto* z = orm::make<model::Zona>();
  if (!fuzz::reads([&] { z->importarDesdeQuentaATarvo(space, space, space); })) return;
  z->set(model::Zona::proyecto, proyecto);
  Element padre("Building");
  fuzz::require(fuzz::reads([&] { z->exportarAGbXML(padre); }), "a zone read writes back");
  std::optional<Element> leido;
  fuzz::require(fuzz::reads([&] { leido.emplace(releer(padre.child(0), kG)); }), "a zone written reads as XML");
  auto* otra = orm::make<model::Zona>();
  fuzz::require(fuzz::reads([&] { otra->importarDesdeQuentaATarvo(*leido, *leido, leido->child(0)); }),
                "a zone written reads back", core::xml::serialize(*leido));
  for (const orm::Handle* h : std::initializer_list<const orm::Handle*>{&model::Zona::nombre, &model::Zona::superficie})
    fuzz::require(igual(z->value(*h), otra->value(*h)), "a zone reads back the same",
                  core::toRepr(z->value(*h)) + " " + core::toRepr(otra->value(*h)));
}

void patron(const Element& elemento) {
  using model::PoligonoSombra;
  auto* p = orm::make<model::PatronSombra>();
  if (!fuzz::reads([&] { p->importarDesdeQuentaATarvo(elemento, elemento, elemento); })) return;
  Element padre("Extension");
  fuzz::require(fuzz::reads([&] { p->exportarAXML(padre); }), "a pattern read writes back");
  std::optional<Element> leido;
  fuzz::require(fuzz::reads([&] { leido.emplace(releer(padre.child(0), kD)); }), "a pattern written reads as XML");
  auto* otro = orm::make<model::PatronSombra>();
  fuzz::require(fuzz::reads([&] { otro->importarDesdeQuentaATarvo(*leido, *leido, leido->child(0)); }),
                "a pattern written reads back", core::xml::serialize(*leido));
  fuzz::require(igual(p->value(model::PatronSombra::nombre), otro->value(model::PatronSombra::nombre)),
                "a pattern's name reads back the same");
  const std::vector<PoligonoSombra*> antes = p->related(model::PatronSombra::poligonosSombra);
  const std::vector<PoligonoSombra*> despues = otro->related(model::PatronSombra::poligonosSombra);
  fuzz::require(antes.size() == despues.size(), "a pattern's polygons read back");
  for (std::size_t i = 0; i < antes.size(); ++i)
    for (const auto* h : PoligonoSombra::coordenadas)
      fuzz::require(igual(antes[i]->value(*h), despues[i]->value(*h)), "a polygon reads back the same",
                    core::toRepr(antes[i]->value(*h)) + " " + core::toRepr(despues[i]->value(*h)));
}

void construccion(const Element& raiz, const Element& elemento, model::Proyecto* proyecto) {
  std::vector<std::string> avisos;
  model::SistemaConstructivo* s = nullptr;
  if (!fuzz::reads([&] { s = model::construirDesdeDocumentos(raiz, raiz, elemento, proyecto, avisos); })) return;
  const std::size_t capas = elemento.children(model::kNamespaceGbXML, "LayerId").size();
  fuzz::require((s == nullptr) == (capas == 0), "a construction is made when it has layers");
  fuzz::require(avisos.empty() == (capas <= static_cast<std::size_t>(model::kCapasSistemaConstructivo)),
                "layers left out are said");
  if (!s) return;
  // What was read is written as the host's rows, or refused as the user's data.
  fuzz::reads([&] { (void)s->exportarAAplicacionTarvoMateriales(); });
}

std::size_t registros() {
  return orm::objects<model::Cerramiento>().all()->size() + orm::objects<model::SistemaConstructivo>().all()->size() +
         orm::objects<model::Material>().all()->size() + orm::objects<model::GrupoMaterial>().all()->size();
}

void cerramiento(const Element& raiz, const Element& surface, model::Proyecto* proyecto) {
  model::ContextoImportacion ctx(raiz, raiz, proyecto);
  for (const orm::ClassInfo* clase :
       {&orm::info<model::SueloTerrenoDefecto>(), &orm::info<model::FachadaExteriorEstimada>(),
        &orm::info<model::CubiertaExteriorConocida>()}) {
    const std::size_t antes = registros();
    model::Cerramiento* r = nullptr;
    if (!fuzz::reads([&] { r = &model::cerramientos::leeCerramiento(ctx, *clase, surface, true); })) {
      fuzz::require(registros() == antes, "a failed element reading leaves the registries as before");
      continue;
    }
    Element padre("Campus");
    model::gbxml::OpcionesSuperficie opciones;
    opciones.escribeHueco = [](const Model&, Element&, const std::array<model::gbxml::Punto, 4>*) {};
    fuzz::reads([&] { model::gbxml::exportarSuperficieAGbXML(*r, padre, opciones); });
    fuzz::reads([&] { model::cerramientos::exportarConstruccionAGbXML(*r, 1.0, padre); });
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<Element> raiz;
  if (!fuzz::reads([&] { raiz.emplace(core::xml::parse(fuzz::asText(data, size))); })) return 0;
  fuzz::modeloVacio();
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->set(model::Proyecto::alturaMediaLibre, 2.5);
  const auto primeros = [](std::vector<const Element*> v) {
    if (v.size() > kPorTipo) v.resize(kPorTipo);
    return v;
  };
  for (const Element* e : primeros(model::documentos::descendientes(*raiz, kG, "Space"))) zona(*e, proyecto);
  for (const Element* e : primeros(model::documentos::descendientes(*raiz, kD, "ShadowPattern"))) patron(*e);
  for (const Element* e : primeros(model::documentos::descendientes(*raiz, kG, "Construction")))
    construccion(*raiz, *e, proyecto);
  for (const Element* e : primeros(model::documentos::descendientes(*raiz, kG, "Surface")))
    cerramiento(*raiz, *e, proyecto);
  orm::Store::instance().clear();
  return 0;
}
