// The catalogue change made as one: its record, its steps and their completion after a kill.
#include "catalog/cambio.hpp"

#include <fcntl.h>
#include <unistd.h>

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
#include "core/temporal.hpp"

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

Colocacion::Colocacion(fs::path documentos, std::string nombre)
    : documentos_(std::move(documentos)), nombre_(std::move(nombre)) {}

Colocacion::~Colocacion() {
  if (!entregada_) deshacer();
}

core::EscrituraPreparada& Colocacion::preparar(const fs::path& relativa) {
  const auto falla = [&](const std::string& causa) {
    std::string nombre = nombre_;
    if (const std::size_t p = nombre.find("{}"); p != std::string::npos) {
      nombre.replace(p, 2, core::escapeInvalidUtf8(relativa.generic_string()));
    }
    return core::FileError(nombre + " no se puede colocar: " + causa);
  };
  fs::path camino = documentos_;
  for (auto parte = relativa.begin(); std::next(parte) != relativa.end(); ++parte) {
    camino /= *parte;
    std::error_code ec;
    const fs::file_status estado = fs::status(camino, ec);
    if (fs::is_directory(estado)) continue;
    if (fs::exists(estado)) throw falla(core::escapeInvalidUtf8(camino.string()) + " no es una carpeta");
    if (!fs::create_directory(camino, ec) || ec) {
      throw core::IoError("No se puede crear la carpeta «" + core::escapeInvalidUtf8(camino.string()) + "»: " +
                          core::motivoSistema(ec));
    }
    carpetas_.push_back(camino);
  }
  const fs::path destino = documentos_ / relativa;
  std::error_code ec;
  const fs::file_status estado = fs::symlink_status(destino, ec);
  // A link in its place is replaced as a link, never followed.
  if (fs::exists(estado) && !fs::is_regular_file(estado) && !fs::is_symlink(estado)) {
    throw falla(core::escapeInvalidUtf8(destino.string()) +
                (fs::is_directory(estado) ? " es una carpeta" : " no es un archivo"));
  }
  // A write-protected file is refused as the safe write refuses one it would replace; a link is
  // replaced as a link.
  if (fs::is_regular_file(estado)) core::compruebaReemplazable(destino);
  for (Entrada& e : entradas_) {
    if (e.destino != destino) continue;
    e.nuevo.reset();
    return e.nuevo.emplace(e.preparado);
  }
  // The staged name is made here, so that no other file has it. It takes the mode of the file it
  // replaces (a new one's when there is none), and the write then takes the staged file's.
  fs::path preparado =
      core::temporal::creaArchivo(destino.parent_path(), destino.filename().string() + std::string(kNuevo), {}, 0666);
  if (fs::is_regular_file(estado)) {
    fs::permissions(preparado, estado.permissions(), fs::perm_options::replace, ec);
    if (ec) {
      std::error_code borrado;
      fs::remove(preparado, borrado);
      throw core::IoError(core::mensajeNoSeGuarda(preparado, core::mensajeMotivoSistema(ec)));
    }
  }
  entradas_.push_back({.destino = destino, .preparado = std::move(preparado)});
  return entradas_.back().nuevo.emplace(entradas_.back().preparado);
}

std::vector<std::pair<fs::path, fs::path>> Colocacion::archivos() const {
  std::vector<std::pair<fs::path, fs::path>> r;
  for (const Entrada& e : entradas_) r.emplace_back(e.preparado, e.destino);
  return r;
}

void Colocacion::deshacer() noexcept {
  std::error_code ec;
  // A write not yet put in under its staged name removes its own file.
  for (Entrada& e : entradas_) {
    e.nuevo.reset();
    fs::remove(e.preparado, ec);
  }
  entradas_.clear();
  // Only the folders this made go, and only once empty again.
  for (auto c = carpetas_.rbegin(); c != carpetas_.rend(); ++c) fs::remove(*c, ec);
}

fs::path registroCambio(const BaseCatalogo& base) {
  fs::path r = base.ruta();
  r += ".cambio";
  return r;
}

void aplicaCambio(const BaseCatalogo& base, const Cambio& cambio) {
  prueba::pasoCambio("inicio");
  sincronizaArchivo(cambio.catalogo);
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
