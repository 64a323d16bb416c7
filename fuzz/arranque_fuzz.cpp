// Fuzz target of the add-on's start-up on the sample house, its stored record of the sets being the
// input: the record's text under the maker word in the host's extra information, beside the host's
// three measure groups (a premium, a plain and a whole-building one). The start-up either fails with
// one of the system's error kinds, and then the rebuild has left every registry, the sets and the
// measure being edited as it found them, or it succeeds; a start-up that succeeds hands its sets
// back to the host, the record the hand-back leaves reads back, and the add-on started again on what
// it handed back finds the same sets. The record's own read and write are the `informacion` target's.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "addon/arranque.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/informacion_serializada.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/lector.hpp"
#include "carpetas.hpp"
#include "check.hpp"
#include "core/diagnostics.hpp"
#include "core/value.hpp"
#include "model/proyecto/models.hpp"
#include "orm/classinfo.hpp"
#include "orm/manager.hpp"
#include "orm/model.hpp"
#include "programa/sesion.hpp"
#include "support/registros_almacen.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"

namespace {

namespace fs = std::filesystem;
using core::Value;

constexpr const char* kFabricante = "Norvane";

// The process's folder: the project's file name (the sets' folder goes beside it), the renovated
// house its whole-building group names, found beside it as the host finds it, and the catalogue.
const fs::path& carpeta() {
  static const fs::path c =
      fuzz::carpetaConLaRehabilitada("arranque", NV_DATA_DIR, std::string(tarvo::kArchivoRehabilitadaMuestra));
  return c;
}

struct Entorno {
  tarvo::standin::Host sinVentana;
  tarvo::ArraysTarvo muestra;
  std::unique_ptr<catalog::BaseCatalogo> base;
};

// The model declared, the sample's arrays read once from its file as the host reads them, and the
// sample catalogue.
Entorno& entorno() {
  static Entorno* e = [] {
    auto* r = new Entorno;
    // The rebuild's lines for the log would only slow the run down.
    core::setDiagnosticHandler([](const std::string&) {});
    spdlog::set_level(spdlog::level::off);
    tarvo::setHost(&r->sinVentana);
    model::loadModels();
    r->muestra = programa::arraysDelArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    r->base = std::make_unique<catalog::BaseCatalogo>(carpeta());
    fs::remove(r->base->ruta());
    tarvo::crearBaseDatosDesdeScript(r->base->ruta(), NV_DATA_DIR "/catalogo.sql");
    orm::Store::instance().clear();
    return r;
  }();
  return *e;
}

// A copy of the sample's arrays whose stored record is `texto`, as the host keeps it (host texts).
tarvo::ArraysTarvo conRegistro(const tarvo::ArraysTarvo& muestra, std::string_view texto) {
  tarvo::ArraysTarvo a = muestra;
  for (Value* v : {&a.version, &a.datosAdmin, &a.datosGen, &a.datosEnvolvente, &a.datosInstalaciones,
                   &a.listadoConjuntosMMUsuario, &a.datosAnalisis, &a.libreriaVidriosMarcos,
                   &a.listadoComposicionesCerramientos, &a.datosSombras, &a.nuevoListadoSombras,
                   &a.configuracionInforme, &a.diccInformacionExtra, &a.esEdificioExistente})
    *v = core::deepCopy(*v);
  a.diccInformacionExtra.dict().set(Value::bytes(kFabricante), Value::bytes(std::string(texto)));
  return a;
}

// The names of the add-on's sets, in order.
std::vector<std::string> nombres(const addon::EstadoComplemento& e) {
  std::vector<std::string> r;
  for (const addon::ConjuntoComplemento* c : e.listadoConjuntosMM)
    r.push_back(core::toText(c->value(addon::ConjuntoComplemento::nombre)));
  return r;
}

// The start-up's first steps, which do not read the record: they must succeed.
void proyectosYCatalogo(addon::EstadoComplemento& e) {
  fuzz::require(fuzz::reads([&] { addon::calculoObjEdificio(e); }), "the sample's projects are made");
  fuzz::require(fuzz::reads([&] { catalog::LectorCatalogo(*entorno().base, "es").getInformacionBD(); }),
                "the sample catalogue is read");
}

// The first start-up on the input's record and the hand-back of what it rebuilt: the names of the
// sets handed back, none when the start-up failed.
std::optional<std::vector<std::string>> arrancarYDevolver(tarvo::standin::MainWindow& w) {
  addon::EstadoComplemento e;
  addon::EstadoInstalado conEstado(e);
  proyectosYCatalogo(e);
  std::map<std::string, std::vector<std::string>> antes;
  bool reconstruida = false;
  const bool arranca = fuzz::reads([&] {
    addon::inicializarCalculo(e, [&](addon::EstadoComplemento& estado) {
      antes = nvtest::registrosDelAlmacen();
      addon::crearSolucionesComplemento(estado, kFabricante);
      reconstruida = true;
    });
  });
  if (!arranca) {
    // A failure before the rebuild (the host's groups) is not the record's.
    if (antes.empty()) return std::nullopt;
    fuzz::require(!reconstruida, "a rebuild that succeeds does not fail the start-up");
    fuzz::require(nvtest::registrosDelAlmacen() == antes, "a rebuild that fails leaves every registry as it was");
    fuzz::require(e.listadoConjuntosMM.empty(), "a rebuild that fails keeps the sets the state held");
    fuzz::require(e.medidaSeleccionada == nullptr, "a rebuild that fails puts back the measure being edited");
    fuzz::require(e.productosPropiosMedidas.empty(), "a rebuild that fails puts back the measures' products");
    return std::nullopt;
  }
  if (!reconstruida) return std::nullopt;
  fuzz::require(e.listadoConjuntosMM.size() <= w.get(tarvo::MemberId::ListadoConjuntosMMUsuario).items().size(),
                "no more sets than the host's groups");
  fuzz::require(fuzz::reads([&] { (void)addon::exportarAInterfazTarvo(e, kFabricante); }),
                "the sets a start-up rebuilt are handed back");
  const Value dicc = w.get(tarvo::MemberId::DiccInformacionExtra);
  const Value* guardado = dicc.isDict() ? dicc.dict().find(Value::bytes(kFabricante)) : nullptr;
  fuzz::require(guardado != nullptr, "the hand-back leaves a record");
  const std::string escrito = core::hostText(*guardado);
  fuzz::require(fuzz::reads([&] { (void)addon::leerInformacionSerializada(escrito); }),
                "the record the hand-back leaves reads back", escrito);
  return nombres(e);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Entorno& en = entorno();
  orm::Store::instance().clear();
  fs::remove_all(carpeta() / "muestra");
  auto ventana = std::make_unique<tarvo::standin::MainWindow>();
  tarvo::standin::MainWindow& w = *ventana;
  tarvo::standin::Host host(std::move(ventana));
  tarvo::HostInstalado instalado(host);
  w.abrirProyecto(conRegistro(en.muestra, fuzz::asText(data, size)), Value((carpeta() / "muestra.tarvo").string()));
  const std::optional<std::vector<std::string>> devueltos = arrancarYDevolver(w);
  if (devueltos) {
    // The add-on opened again on what it handed back, as after the host saved and opened the
    // project: the same sets come back.
    addon::EstadoComplemento otra;
    addon::EstadoInstalado conEstado(otra);
    proyectosYCatalogo(otra);
    fuzz::require(fuzz::reads([&] { (void)addon::inicializarCalculo(otra, kFabricante); }),
                  "the add-on starts again on what it handed back");
    const std::vector<std::string> otraVez = nombres(otra);
    std::string detalle;
    for (const std::string& n : otraVez) detalle += "«" + n + "» ";
    fuzz::require(otraVez == *devueltos, "the sets handed back come back on the next start-up", detalle);
  }
  orm::Store::instance().clear();
  return 0;
}
