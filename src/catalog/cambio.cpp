// The stages of a catalogue change: its staged files flushed, its record written, the tables swapped
// and the files put in, the record removed; and the completion of one a kill stopped.
#include "catalog/cambio.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <system_error>

#include "catalog/carga.hpp"
#include "catalog/registro_cambio.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"

namespace catalog {
namespace fs = std::filesystem;

namespace prueba {
namespace {
PasoCambio gPaso = nullptr;
}  // namespace

PasoCambio fijaPasoCambio(PasoCambio paso) noexcept {
  const PasoCambio anterior = gPaso;
  gPaso = paso;
  return anterior;
}

void pasoCambio(std::string_view paso) {
  if (gPaso != nullptr) gPaso(paso);
}
}  // namespace prueba

namespace {

// The staged catalogue flushed to disk before the record names it: after a crash the next start
// finishes the change from it.
void sincronizaArchivo(const fs::path& ruta) {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    throw core::IoError(
        core::mensajeNoSeGuarda(ruta, core::mensajeMotivoSistema(std::error_code(error, std::generic_category()))));
  }
  ::close(fd);
}

// Every folder from each staged file's up to the documents folder, each flushed once, so that the
// names of the staged files, and of the folders made for them, are kept after a crash.
void sincronizaCarpetasPreparadas(const BaseCatalogo& base, const Cambio& c) {
  const fs::path& documentos = base.DirectorioBD();
  std::set<fs::path> carpetas{documentos};
  const auto anade = [&](const fs::path& preparado) {
    fs::path camino = documentos;
    for (const fs::path& parte : preparado.parent_path().lexically_relative(documentos)) {
      if (parte == ".") continue;
      camino /= parte;
      carpetas.insert(camino);
    }
  };
  anade(c.catalogo);
  for (const auto& [preparado, destino] : c.archivos) anade(preparado);
  for (const fs::path& carpeta : carpetas) core::sincronizaCarpeta(carpeta);
}

void retiraRegistro(const BaseCatalogo& base) {
  const fs::path registro = registroCambio(base);
  std::error_code ec;
  fs::remove(registro, ec);
  if (ec) throw core::IoError(core::mensajeNoSeGuarda(registro, core::mensajeMotivoSistema(ec)));
  core::sincronizaCarpeta(base.DirectorioBD());
}

}  // namespace

fs::path registroCambio(const BaseCatalogo& base) {
  fs::path r = base.ruta();
  r += ".cambio";
  return r;
}

void aplicaCambio(const BaseCatalogo& base, const Cambio& cambio) {
  prueba::pasoCambio("inicio");
  // The checks of the staged file that a swap made beside the work before are done before anything
  // of the change is written.
  if (cambio.sustitucion) {
    if (cambio.sustitucion->origen() != cambio.catalogo) {
      throw core::InternalError("aplicaCambio: the prepared swap is of '" + cambio.sustitucion->origen().string() +
                                "', not of '" + cambio.catalogo.string() + "'");
    }
    cambio.sustitucion->espera();
  }
  sincronizaArchivo(cambio.catalogo);
  for (const auto& [preparado, destino] : cambio.archivos) sincronizaArchivo(preparado);
  sincronizaCarpetasPreparadas(base, cambio);
  // Proved again now, as long after the staging as the pictures took: a file that cannot be
  // replaced fails the change while nothing of it is in.
  for (const auto& [preparado, destino] : cambio.archivos) {
    std::error_code ec;
    if (fs::is_regular_file(fs::symlink_status(destino, ec))) compruebaEscribible(destino);
  }
  escribeRegistro(base, cambio);
  prueba::pasoCambio("registro");
  try {
    if (cambio.sustitucion) {
      cambio.sustitucion->confirma();
    } else {
      reemplazarTablas(base.ruta(), cambio.catalogo);
    }
  } catch (...) {
    // The swap is one transaction: refused, it left the old tables, and no file is in yet.
    retiraRegistro(base);
    throw;
  }
  prueba::pasoCambio("tablas");
  PuestaEnSitio puesta(base);
  for (const auto& [preparado, destino] : cambio.archivos) puesta.coloca(preparado, destino);
  const Conservados conservados = puesta.termina();
  retiraRegistro(base);
  prueba::pasoCambio("fin");
  if (!conservados.empty()) {
    throw CatalogoPuestoConConservados(
        core::Mensaje(core::traducible("El catálogo nuevo está puesto, pero %s"), {mensajeConservados(conservados)}));
  }
}

CambioPendiente terminaCambioPendiente(const BaseCatalogo& base, const std::string& idioma,
                                       const std::string& fabricante) {
  const fs::path registro = registroCambio(base);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(registro, ec))) return {};
  Examen x = examinaRegistro(base, registro, idioma, fabricante);
  const auto retirado = [&] {
    return CambioPendiente{.estado = CambioPendiente::Estado::Retirado,
                           .registro = registro,
                           .causa = *x.causa,
                           .archivosLeidos = x.archivosLeidos,
                           .retirados = retiraExaminado(base, registro, x)};
  };
  if (x.causa) return retirado();
  try {
    reemplazarTablas(base.ruta(), x.catalogo);
  } catch (const core::FileError& e) {
    // The staged catalogue refused by the swap (its integrity) is the record's own fault; the live
    // catalogue's is not, and the change stays for a later start.
    if (e.where() != x.catalogo.string()) throw;
    x.causa = e.what();
    return retirado();
  }
  // Each file put in as the record is read again, so that what this start keeps of the change does
  // not grow with its files.
  PuestaEnSitio puesta(base);
  colocaRegistro(base, registro, x, puesta);
  CambioPendiente terminado{
      .estado = CambioPendiente::Estado::Terminado, .registro = registro, .conservados = puesta.termina()};
  // A place that kept its old file would keep it for good under the new version: the catalogue is
  // marked for another update, as a failed update marks it, before the record that would put it in
  // again goes.
  if (!terminado.conservados.empty()) {
    try {
      const std::vector<FilaCatalogo> proveedor = base.consultaDatosTabla(
          {.nombreTabla = "Norvane_Proveedor", .nombreCampo1 = "nombre", .valorCampo1 = fabricante});
      ponVersionProvisional(base.ruta(), proveedor.empty() ? core::Value() : proveedor.front().at("ID"));
    } catch (const std::exception&) {
      terminado.sinMarcar = core::textoDelError(std::current_exception());
    }
  }
  retiraRegistro(base);
  // Its tables are in: the staged catalogue is of no further use.
  retiraCatalogoPreparado(base, x);
  return terminado;
}

std::string lineaRegistroRetirado(const CambioPendiente& p) {
  const std::string registro = "«" + core::escapeInvalidUtf8(p.registro.string()) + "»";
  std::string archivos;
  if (!p.archivosLeidos) {
    archivos =
        " sin leer los archivos que nombra: los que preparó quedan hasta que la próxima actualización del "
        "catálogo retire sus restos";
  } else if (p.retirados.empty()) {
    archivos = " sin ningún otro archivo: no nombra ninguno preparado por la actualización que se pueda retirar";
  } else if (p.retirados.size() == 1) {
    archivos = " con el archivo preparado que nombra, " + citado(p.retirados.front());
  } else {
    archivos = " con los " + std::to_string(p.retirados.size()) + " archivos preparados que nombra";
  }
  return "Exception: no se ha podido terminar la actualización anterior del catálogo: " + p.causa +
         ". Se retira su registro " + registro + archivos + ", y el catálogo queda como estaba";
}

std::string lineaCambioTerminado(const CambioPendiente& p) {
  if (p.conservados.empty()) return {};
  return "Exception: se ha terminado la actualización anterior del catálogo, con sus tablas, pero " +
         mensajeConservados(p.conservados).texto() + ". Se retira su registro «" +
         core::escapeInvalidUtf8(p.registro.string()) + "» y " +
         (p.sinMarcar ? "no se ha podido marcar el catálogo para volver a actualizarlo: " + *p.sinMarcar
                      : std::string("el catálogo queda marcado para volver a actualizarlo"));
}

}  // namespace catalog
