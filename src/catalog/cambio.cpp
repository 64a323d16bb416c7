// The catalogue change made as one: its record, its steps and their completion after a kill.
#include "catalog/cambio.hpp"

#include <cerrno>
#include <cstdio>
#include <set>
#include <system_error>

#include "catalog/carga.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/json.hpp"
#include "core/lectura.hpp"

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

// A path below the documents folder as the record keeps it: relative, without "." or "..".
std::string relativa(const fs::path& documentos, const fs::path& ruta) {
  const fs::path r = ruta.lexically_relative(documentos);
  for (const fs::path& parte : r) {
    if (parte == "." || parte == "..") {
      throw core::InternalError("aplicaCambio: «" + core::escapeInvalidUtf8(ruta.string()) +
                                "» no está en la carpeta de documentos");
    }
  }
  if (r.empty()) throw core::InternalError("aplicaCambio: una ruta del cambio está vacía");
  return r.generic_string();
}

std::string textoRegistro(const BaseCatalogo& base, const Cambio& c) {
  const fs::path& documentos = base.DirectorioBD();
  core::Json archivos = core::Json::array();
  for (const auto& [preparado, destino] : c.archivos) {
    archivos.push_back(core::Json::array({relativa(documentos, preparado), relativa(documentos, destino)}));
  }
  const core::Json registro{{"catalogo", relativa(documentos, c.catalogo)}, {"archivos", std::move(archivos)}};
  try {
    return registro.dump();
  } catch (const core::Json::exception&) {
    throw core::FileError("Un nombre de archivo del cambio del catálogo no es UTF-8 válido",
                          registroCambio(base).string());
  }
}

// The record a run wrote, its every path checked to lie below the documents folder and each staged
// file beside its place; anything else is no record of ours.
Cambio leeRegistro(const BaseCatalogo& base, const fs::path& registro) {
  const auto falla = [&](const std::string& causa) {
    return core::FileError("El registro de la actualización del catálogo interrumpida " + causa, registro.string());
  };
  std::error_code ec;
  const std::string texto = core::leeArchivo(registro, ec);
  if (ec) throw falla("no se puede leer: " + core::motivoSistema(ec));
  const core::Json j = core::parseJsonDeFuera(texto);
  const auto ruta = [&](const core::Json& v) {
    if (!v.is_string()) throw falla("no es el que escribe la actualización");
    const fs::path r(v.get<std::string>());
    if (r.empty() || r.is_absolute()) throw falla("nombra un archivo fuera de la carpeta de documentos");
    for (const fs::path& parte : r) {
      if (parte == "." || parte == ".." || parte.empty()) throw falla("nombra un archivo fuera de la carpeta de documentos");
    }
    return base.DirectorioBD() / r;
  };
  if (!j.is_object() || !j.contains("catalogo") || !j.contains("archivos") || !j["archivos"].is_array()) {
    throw falla("no es el que escribe la actualización");
  }
  Cambio c{.catalogo = ruta(j["catalogo"])};
  for (const core::Json& par : j["archivos"]) {
    if (!par.is_array() || par.size() != 2) throw falla("no es el que escribe la actualización");
    fs::path preparado = ruta(par[0]);
    fs::path destino = ruta(par[1]);
    if (preparado.parent_path() != destino.parent_path()) throw falla("no es el que escribe la actualización");
    c.archivos.emplace_back(std::move(preparado), std::move(destino));
  }
  return c;
}

void retiraRegistro(const BaseCatalogo& base) {
  const fs::path registro = registroCambio(base);
  std::error_code ec;
  fs::remove(registro, ec);
  if (ec) throw core::IoError(core::mensajeNoSeGuarda(registro, core::mensajeMotivoSistema(ec)));
  core::sincronizaCarpeta(base.DirectorioBD());
}

// Each staged file still beside its place renamed over it (one already gone was put in by an earlier
// run), then their folders flushed, so that the record is removed only once every rename is kept.
void colocaArchivos(const Cambio& c) {
  std::set<fs::path> carpetas;
  for (const auto& [preparado, destino] : c.archivos) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(preparado, ec))) continue;
    if (std::rename(preparado.c_str(), destino.c_str()) != 0) {
      throw core::IoError(core::mensajeNoSeGuarda(destino, core::mensajeMotivoSistema(std::error_code(errno, std::generic_category()))));
    }
    carpetas.insert(destino.parent_path());
    prueba::pasoCambio("archivo");
  }
  for (const fs::path& carpeta : carpetas) core::sincronizaCarpeta(carpeta);
}

}  // namespace

fs::path registroCambio(const BaseCatalogo& base) {
  fs::path r = base.ruta();
  r += ".cambio";
  return r;
}

void aplicaCambio(const BaseCatalogo& base, const Cambio& cambio) {
  prueba::pasoCambio("inicio");
  core::escribeArchivoSeguro(registroCambio(base), textoRegistro(base, cambio));
  prueba::pasoCambio("registro");
  try {
    reemplazarTablas(base.ruta(), cambio.catalogo);
  } catch (...) {
    // The swap is one transaction: refused, it left the old tables, and no file is in yet.
    retiraRegistro(base);
    throw;
  }
  prueba::pasoCambio("tablas");
  colocaArchivos(cambio);
  retiraRegistro(base);
  prueba::pasoCambio("fin");
}

bool terminaCambioPendiente(const BaseCatalogo& base) {
  const fs::path registro = registroCambio(base);
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(registro, ec))) return false;
  Cambio cambio;
  try {
    cambio = leeRegistro(base, registro);
    if (!fs::is_regular_file(fs::symlink_status(cambio.catalogo, ec))) {
      throw core::FileError("El catálogo que la actualización interrumpida iba a poner ya no está",
                            cambio.catalogo.string());
    }
  } catch (const core::Error&) {
    // Nothing can be finished from it: kept, it would stop every later update.
    fs::remove(registro, ec);
    throw;
  }
  reemplazarTablas(base.ruta(), cambio.catalogo);
  colocaArchivos(cambio);
  retiraRegistro(base);
  return true;
}

}  // namespace catalog
