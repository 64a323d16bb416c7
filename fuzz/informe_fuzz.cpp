// Fuzz target of the PDF report of a project file, as the report program makes it: the file opened
// in the stand-in host on a temporary copy, the add-on started on it, and the report of the sets
// the start-up rebuilt, when it rebuilt any (the report command's own rule). The input is the project
// file, or, when it begins with "{" (which no project file does), the add-on's stored record of the
// sample house's sets, which then goes into the sample's file in place of its own. Each step fails
// only with the system's error kinds; a report written is a PDF file of at least one page.
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "catalog/registro.hpp"
#include "carpetas.hpp"
#include "check.hpp"
#include "core/diagnostics.hpp"
#include "core/value.hpp"
#include "model/proyecto/tarvo.hpp"
#include "orm/model.hpp"
#include "programa/programa.hpp"
#include "programa/sesion.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/muestra.hpp"
#include "ui/logica/informe_pdf.hpp"

namespace {

namespace fs = std::filesystem;
using core::Value;

// The report reads at most this many sets: each adds pages of the same kinds, at a cost that would
// slow the run down without reaching anything new.
constexpr std::size_t kConjuntosInforme = 3;

constexpr const char* kFabricante = "Norvane";

// The process's folder: the project's file, the renovated house the sample's whole-building group
// names (found beside the project, as the host finds it), and the report.
const fs::path& carpeta() {
  static const fs::path c =
      fuzz::carpetaConLaRehabilitada("informe", NV_DATA_DIR, std::string(tarvo::kArchivoRehabilitadaMuestra));
  return c;
}

// The add-on loaded once as the report program loads it, on a host without a window.
void cargado() {
  static tarvo::standin::Host sinVentana;
  static const bool hecho = [] {
    tarvo::setHost(&sinVentana);
    programa::cargarComplemento(NV_TARVO_DIR);
    core::setDiagnosticHandler([](const std::string&) {});
    spdlog::set_level(spdlog::level::off);
    catalog::registro().set_level(spdlog::level::off);
    return true;
  }();
  (void)hecho;
  tarvo::setHost(&sinVentana);
}

std::string bytesDe(const fs::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The sample's file with `registro` as its stored record under the maker word, as the host keeps it
// (host texts), written at `destino`.
void muestraConRegistro(std::string_view registro, const fs::path& destino) {
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
  Value dicc = core::deepCopy(t->miembro(model::Tarvo::diccInformacionExtra));
  dicc.dict().set(Value::bytes(kFabricante), Value::bytes(std::string(registro)));
  t->set(model::Tarvo::diccInformacionExtra, dicc);
  fs::remove(destino);
  t->saveTarvo(destino);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cargado();
  orm::Store::instance().clear();
  const fs::path proyecto = carpeta() / "proyecto.tarvo";
  const fs::path pdf = carpeta() / "informe.pdf";
  if (size > 0 && data[0] == '{') {
    if (!fuzz::reads([&] { muestraConRegistro(fuzz::asText(data, size), proyecto); }))
      fuzz::broken("the sample with a stored record is written");
  } else {
    std::ofstream f(proyecto, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  orm::Store::instance().clear();
  fs::remove(pdf);
  std::unique_ptr<programa::SesionComplemento> sesion;
  const bool abierta = fuzz::reads([&] {
    try {
      sesion = std::make_unique<programa::SesionComplemento>(proyecto, fs::path(NV_DATA_DIR) / "catalogo.sql");
    } catch (const fs::filesystem_error&) {
      // The session's copies fail with the file system's own errors (a full disk): not the input's.
    }
  });
  if (!abierta || !sesion) return 0;
  addon::EstadoComplemento& estado = sesion->estado();
  addon::EstadoInstalado instalado(estado);
  if (!fuzz::reads([&] { (void)sesion->arrancar(kFabricante); })) {
    sesion.reset();
    orm::Store::instance().clear();
    return 0;
  }
  // As the report command: without sets there is no report, only the notice saying so.
  if (estado.listadoConjuntosMM.empty()) {
    sesion.reset();
    orm::Store::instance().clear();
    return 0;
  }
  tarvo::MainWindow& ventana = sesion->ventana();
  std::vector<addon::ConjuntoComplemento*> conjuntos = estado.listadoConjuntosMM;
  if (conjuntos.size() > kConjuntosInforme) conjuntos.resize(kConjuntosInforme);
  ui::DatosInforme datos;
  datos.objDatosEdificioOriginal = estado.objDatosEdificioOriginal;
  datos.datosAdministrativos = ventana.panel(tarvo::PanelId::DatosAdministrativos).cogerDatos();
  datos.datosGenerales = ventana.panel(tarvo::PanelId::DatosGenerales).cogerDatos();
  datos.filename = Value(proyecto.string());
  datos.listadoConjuntosMM = &conjuntos;
  datos.datosEconomicosPreciosEnergia = &estado.datosEconomicosPreciosEnergia;
  ui::EscritorInformePdf escritor(estado, {});
  escritor.destino = pdf;
  if (fuzz::reads([&] { escritor.generar(datos); })) {
    fuzz::require(escritor.escrito() && escritor.escrito()->ruta == pdf, "the report is written where it was asked");
    fuzz::require(escritor.escrito()->paginas >= 1, "a report has a page");
    fuzz::require(bytesDe(pdf).starts_with("%PDF-"), "the report written is a PDF file");
  } else {
    fuzz::require(!fs::exists(pdf), "a report that fails leaves no file");
  }
  sesion.reset();
  orm::Store::instance().clear();
  return 0;
}
