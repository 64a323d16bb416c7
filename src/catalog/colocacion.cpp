// The placing of a change's files: the checks of a place, its staged file beside it, and the rename
// that puts it in.
#include "catalog/colocacion.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <set>

#include "catalog/cambio.hpp"
#include "catalog/cita.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/temporal.hpp"

namespace catalog {
namespace fs = std::filesystem;

namespace {
bool esCaracterDeControl(unsigned char c) { return c < 0x20 || c == 0x7F; }
}  // namespace

bool tieneCaracterDeControl(std::string_view nombre) {
  return std::any_of(nombre.begin(), nombre.end(),
                     [](char c) { return esCaracterDeControl(static_cast<unsigned char>(c)); });
}

namespace {

// How many folders PuestaEnSitio keeps to flush before it flushes them: those of a catalogue's files
// and more, never a list that grows with a change's files.
constexpr std::size_t kCarpetasPorSincronizar = 1000;

// The prefix the staged file of a place named `nombre` takes before its 12 letters or digits, in a
// folder whose names hold at most `largoMaximo` bytes: the name and the mark, the name cut at a
// character's start when the whole staged name would be longer than a name there may be, so that
// any place's name that fits its folder has a staged name that fits too.
std::string nombrePreparado(std::string_view nombre, long largoMaximo) {
  const std::size_t cola = kNuevo.size() + core::temporal::kLetrasNombre;
  std::size_t largo = nombre.size();
  if (largo + cola > static_cast<std::size_t>(largoMaximo)) {
    largo = static_cast<std::size_t>(std::max<long>(1, largoMaximo - static_cast<long>(cola)));
    while (largo > 1 && (static_cast<unsigned char>(nombre[largo]) & 0xC0) == 0x80) --largo;
  }
  return std::string(nombre.substr(0, largo)) + std::string(kNuevo);
}

// The maker word of the folder whose files a change may replace: the first part of the image
// folder below the documents folder.
std::string palabraFabricante(const BaseCatalogo& base) {
  const fs::path r = base.directorioImagenes().lexically_relative(base.DirectorioBD());
  return r.empty() ? std::string() : r.begin()->string();
}

// Renames `preparado` over `destino`; where the change may not replace a file (`sustituye` false),
// only when nothing is there, checked in the rename itself. Returns the system's error, or none.
std::error_code renombra(const fs::path& preparado, const fs::path& destino, bool sustituye) {
  const auto error = [] { return std::error_code(errno, std::generic_category()); };
  if (sustituye) return std::rename(preparado.c_str(), destino.c_str()) == 0 ? std::error_code() : error();
  if (::renameat2(AT_FDCWD, preparado.c_str(), AT_FDCWD, destino.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return error();
  // A file system without that rename: a second name, which is never made over a file, then the
  // staged one gone.
  if (::link(preparado.c_str(), destino.c_str()) != 0) return error();
  ::unlink(preparado.c_str());
  return {};
}

}  // namespace

std::size_t largoEnRegistro(std::string_view ruta) {
  std::size_t largo = 2;
  for (unsigned char c : ruta) largo += c == '"' || c == '\\' ? 2 : c < 0x20 ? 6 : 1;
  return largo;
}

bool esNombreFresco(std::string_view nombre, std::string_view prefijo) {
  if (nombre.size() != prefijo.size() + core::temporal::kLetrasNombre || !nombre.starts_with(prefijo)) return false;
  for (char c : nombre.substr(prefijo.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

long largoMaximoNombre(const fs::path& carpeta) {
  const long largo = ::pathconf(carpeta.c_str(), _PC_NAME_MAX);
  return largo > 0 ? largo : 255;
}

bool esNombrePreparado(std::string_view nombre, std::string_view lugar, long largoMaximo) {
  return esNombreFresco(nombre, nombrePreparado(lugar, largoMaximo));
}

void compruebaEscribible(const fs::path& destino) {
  core::compruebaReemplazable(destino);
  const int fd = ::open(destino.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    throw core::IoError(
        core::mensajeNoSeGuarda(destino, core::mensajeMotivoSistema(std::error_code(errno, std::generic_category()))));
  }
  ::close(fd);
}

core::Mensaje mensajeConservados(const Conservados& conservados) {
  const Conservado& primero = conservados.front();
  const std::string lugar = core::escapeInvalidUtf8(primero.lugar.string());
  if (conservados.size() == 1) {
    return core::Mensaje(core::traducible("«%s» conserva lo que tenía: %s"), {lugar, primero.causa});
  }
  return core::Mensaje(core::traducible("%s archivos conservan lo que tenían; el primero, «%s»: %s"),
                       {std::to_string(conservados.size()), lugar, primero.causa});
}

std::optional<std::string> porQueDemasiadoHondo(std::size_t hondura, std::string_view fabricante) {
  if (hondura <= kHonduraMaximaCambio) return std::nullopt;
  return "está en " + std::to_string(hondura) + " carpetas dentro de la carpeta «" + std::string(fabricante) +
         "», más de las " + std::to_string(kHonduraMaximaCambio) + " que pone una actualización";
}

bool sustituible(const fs::path& relativa, std::string_view fabricante) {
  const auto primera = relativa.begin();
  return !fabricante.empty() && primera != relativa.end() && std::next(primera) != relativa.end() &&
         primera->native() == fabricante;
}

void empiezaAGuardar(const fs::path& ruta) noexcept {
  const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  ::close(fd);
}

PuestaEnSitio::PuestaEnSitio(const BaseCatalogo& base)
    : documentos_(base.DirectorioBD()), fabricante_(palabraFabricante(base)) {}

void PuestaEnSitio::coloca(const fs::path& preparado, const fs::path& destino) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(preparado, ec))) return;
  const bool sustituye = sustituible(destino.lexically_relative(documentos_), fabricante_);
  if (carpetas_.size() >= kCarpetasPorSincronizar && !carpetas_.count(destino.parent_path())) sincroniza();
  carpetas_.insert(destino.parent_path());
  if (const std::error_code error = renombra(preparado, destino, sustituye)) {
    conserva(destino,
             !sustituye && error == std::errc::file_exists
                 ? core::Mensaje(core::traducible("ya hay un archivo que no es del catálogo, y la actualización "
                                                  "solo sustituye los de la carpeta «%s»"),
                                 {fabricante_})
                 : core::mensajeMotivoSistema(error));
    fs::remove(preparado, ec);
    return;
  }
  prueba::pasoCambio("archivo");
}

void PuestaEnSitio::conserva(fs::path lugar, core::Mensaje causa) {
  conservados_.anade({std::move(lugar), std::move(causa)});
}

Conservados PuestaEnSitio::termina() {
  sincroniza();
  return conservados_;
}

void PuestaEnSitio::sincroniza() noexcept {
  for (const fs::path& carpeta : carpetas_) core::sincronizaCarpeta(carpeta);
  carpetas_.clear();
}

Colocacion::Colocacion(fs::path documentos, std::string nombre, std::string fabricante)
    : documentos_(std::move(documentos)), nombre_(std::move(nombre)), fabricante_(std::move(fabricante)) {}

Colocacion::~Colocacion() {
  if (!entregada_) deshacer();
}

Colocacion::Escritura::~Escritura() {
  if (fd_ >= 0) ::close(fd_);
}

void Colocacion::Escritura::abandona(int codigo) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  throw core::IoError(
      core::mensajeNoSeGuarda(ruta_, core::mensajeMotivoSistema(std::error_code(codigo, std::generic_category()))));
}

void Colocacion::Escritura::escribe(std::string_view datos) {
  if (fd_ < 0) {
    throw core::InternalError("catalog::Colocacion::Escritura::escribe: the write of '" + ruta_.string() + "' is done");
  }
  for (std::size_t hecho = 0; hecho < datos.size();) {
    const ssize_t n = ::write(fd_, datos.data() + hecho, datos.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) abandona(n < 0 ? errno : ENOSPC);
    hecho += static_cast<std::size_t>(n);
  }
}

void Colocacion::Escritura::coloca() {
  if (fd_ < 0) {
    throw core::InternalError("catalog::Colocacion::Escritura::coloca: the write of '" + ruta_.string() + "' is done");
  }
  // On its way to the disk: the change flushes it, with the others, before its record names it.
  (void)::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) abandona(errno);
}

Colocacion::Escritura& Colocacion::preparar(const fs::path& relativa) {
  const auto falla = [&](const std::string& causa) {
    // The name quoted as a message quotes it (cita), its control characters written out.
    std::string nombre = nombre_;
    if (const std::size_t p = nombre.find("«{}»"); p != std::string::npos) {
      nombre.replace(p, std::string_view("«{}»").size(), cita(relativa.generic_string()));
    } else if (const std::size_t q = nombre.find("{}"); q != std::string::npos) {
      nombre.replace(q, 2, core::escapeInvalidUtf8(relativa.generic_string()));
    }
    return core::FileError(nombre + " no se puede colocar: " + causa);
  };
  // Within what the change's record holds (kTamanoMaximoRegistro), before any folder is made.
  const fs::path destino = documentos_ / relativa;
  if (largoEnRegistro(destino.lexically_relative(documentos_).generic_string()) > kLargoMaximoRutaCambio) {
    throw falla("su nombre es más largo de lo que admite la actualización");
  }
  // The completion of the change refuses a record naming one (a NUL would make it another file).
  if (tieneCaracterDeControl(relativa.native())) {
    throw falla("su nombre tiene un carácter de control, que la actualización no pone en ningún nombre");
  }
  // A change puts in the maker's files, in a tree no deeper than a catalogue's: the user's own
  // files beside them are none of its business.
  const std::size_t partes = static_cast<std::size_t>(std::distance(relativa.begin(), relativa.end()));
  if (fabricante_.empty() || partes < 2 || relativa.begin()->native() != fabricante_) {
    throw falla("está fuera de la carpeta «" + fabricante_ + "», la única en la que la actualización pone archivos");
  }
  if (const std::optional<std::string> causa = porQueDemasiadoHondo(partes - 2, fabricante_)) throw falla(*causa);
  const auto anterior = indice_.find(destino.native());
  if (anterior == indice_.end() && entradas_.size() >= kMaximoArchivosCambio) {
    throw falla("la actualización no pone más de " + std::to_string(kMaximoArchivosCambio) + " archivos");
  }
  fs::path camino = documentos_;
  for (auto parte = relativa.begin(); std::next(parte) != relativa.end(); ++parte) {
    camino /= *parte;
    std::error_code ec;
    // Never through a link: the change's completion takes no path that leaves the documents folder.
    const fs::file_status estado = fs::symlink_status(camino, ec);
    if (fs::is_directory(estado)) continue;
    if (fs::is_symlink(estado)) throw falla(core::escapeInvalidUtf8(camino.string()) + " es un enlace");
    if (fs::exists(estado)) throw falla(core::escapeInvalidUtf8(camino.string()) + " no es una carpeta");
    if (carpetas_.size() >= kMaximoCarpetasCambio) {
      throw falla("la actualización no hace más de " + std::to_string(kMaximoCarpetasCambio) + " carpetas");
    }
    if (!fs::create_directory(camino, ec) || ec) {
      throw core::IoError("No se puede crear la carpeta «" + core::escapeInvalidUtf8(camino.string()) +
                          "»: " + core::motivoSistema(ec));
    }
    carpetas_.push_back(camino);
  }
  std::error_code ec;
  const fs::file_status estado = fs::symlink_status(destino, ec);
  // A link in its place is replaced as a link, never followed.
  if (fs::exists(estado) && !fs::is_regular_file(estado) && !fs::is_symlink(estado)) {
    throw falla(core::escapeInvalidUtf8(destino.string()) +
                (fs::is_directory(estado) ? " es una carpeta" : " no es un archivo"));
  }
  // A write-protected file is refused as the safe write refuses one it would replace, and one the
  // system keeps from being written as its rename would fail; a link is replaced as a link.
  if (fs::is_regular_file(estado)) compruebaEscribible(destino);
  // Opened without following a link, as the update made it: a write-only descriptor of its own.
  const auto abre = [](const fs::path& preparado, int banderas) {
    const int fd = ::open(preparado.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | banderas);
    if (fd < 0) {
      throw core::IoError(core::mensajeNoSeGuarda(
          preparado, core::mensajeMotivoSistema(std::error_code(errno, std::generic_category()))));
    }
    return fd;
  };
  if (anterior != indice_.end()) {
    Entrada& e = entradas_[anterior->second];
    e.nuevo.reset();
    return e.nuevo.emplace(e.preparado, abre(e.preparado, O_TRUNC));
  }
  // A name its folder cannot hold is refused before anything is staged for it.
  const long largoMaximo = largoMaximoNombre(destino.parent_path());
  const std::string nombre = destino.filename().string();
  if (nombre.size() > static_cast<std::size_t>(largoMaximo)) {
    throw falla("su nombre ocupa " + std::to_string(nombre.size()) + " bytes, más de los " +
                std::to_string(largoMaximo) + " que admite un nombre de archivo en su carpeta");
  }
  // The staged name is made here, so that no other file has it. It takes the mode of the file it
  // replaces (a new one's when there is none), and the write then takes the staged file's.
  fs::path preparado =
      core::temporal::creaArchivo(destino.parent_path(), nombrePreparado(nombre, largoMaximo), {}, 0666);
  if (fs::is_regular_file(estado)) {
    fs::permissions(preparado, estado.permissions(), fs::perm_options::replace, ec);
    if (ec) {
      std::error_code borrado;
      fs::remove(preparado, borrado);
      throw core::IoError(core::mensajeNoSeGuarda(preparado, core::mensajeMotivoSistema(ec)));
    }
  }
  int fd = -1;
  try {
    fd = abre(preparado, 0);
  } catch (...) {
    std::error_code borrado;
    fs::remove(preparado, borrado);
    throw;
  }
  entradas_.push_back({.destino = destino, .preparado = std::move(preparado)});
  indice_.emplace(destino.native(), entradas_.size() - 1);
  return entradas_.back().nuevo.emplace(entradas_.back().preparado, fd);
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
  indice_.clear();
  // Only the folders this made go, and only once empty again.
  for (auto c = carpetas_.rbegin(); c != carpetas_.rend(); ++c) fs::remove(*c, ec);
}

}  // namespace catalog
