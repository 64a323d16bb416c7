// The change's record: its text as the update writes it, its reading as a stream (its bytes bounded,
// its form followed as it is read) and the examination of every staged file and place it names.
#include "catalog/registro_cambio.hpp"

#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <streambuf>
#include <system_error>

#include "catalog/carga.hpp"
#include "catalog/cita.hpp"
#include "catalog/formato_imagen.hpp"
#include "catalog/lector.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/json.hpp"
#include "core/temporal.hpp"

namespace catalog {
namespace fs = std::filesystem;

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

}  // namespace

void escribeRegistro(const BaseCatalogo& base, const Cambio& c) {
  const fs::path& documentos = base.DirectorioBD();
  const fs::path registro = registroCambio(base);
  const auto texto = [&](const fs::path& ruta) {
    try {
      return core::Json(relativa(documentos, ruta)).dump();
    } catch (const core::Json::exception&) {
      throw core::FileError("Un nombre de archivo del cambio del catálogo no es UTF-8 válido", registro.string());
    }
  };
  core::EscrituraPreparada escritura(registro);
  std::string bloque = "{\"catalogo\":" + texto(c.catalogo) + ",\"archivos\":[";
  std::size_t escritos = 0;
  const auto vacia = [&] {
    escritos += bloque.size();
    // Colocacion keeps a change within this; the completion reads no larger record.
    if (escritos > kTamanoMaximoRegistro) {
      throw core::InternalError("catalog::escribeRegistro: el registro del cambio ocuparía más de los " +
                                std::to_string(kTamanoMaximoRegistro) + " bytes que se leen");
    }
    escritura.escribe(bloque);
    bloque.clear();
  };
  for (std::size_t i = 0; i < c.archivos.size(); ++i) {
    const auto& [preparado, destino] = c.archivos[i];
    bloque += (i == 0 ? "[" : ",[") + texto(preparado) + "," + texto(destino) + "]";
    if (bloque.size() >= (std::size_t{1} << 16)) vacia();
  }
  bloque += "]}";
  vacia();
  escritura.coloca();
}

std::string citado(const fs::path& ruta) { return cita(ruta.generic_string()); }

namespace {

// The longest text an update writes in its record, as the record writes it (its quotes and
// escapes): a staged file's path, which is its place's (at most kLargoMaximoRutaCambio) with the
// mark and its 12 letters or digits.
constexpr std::size_t kLargoMaximoTextoRegistro =
    kLargoMaximoRutaCambio + kNuevo.size() + core::temporal::kLetrasNombre;

// The record's bytes as a stream, read only when it is a regular file of at most
// kTamanoMaximoRegistro bytes: never a link followed, a pipe waited on or a device read without
// end. The opening throws what keeps it from being read; a failure of a later read ends the stream,
// and fallo() tells it. The JSON library keeps a text or a number whole until it ends, and the
// blanks before a value with it, so the stream gives one blank of each run of them outside a text,
// and ends where a text or a number grows past any an update writes (kLargoMaximoTextoRegistro, as
// written: a text from its opening quote to its closing one, a number or a word between the marks
// and blanks around it); cortado() tells it once the reading has come that far.
class LecturaRegistro : public std::streambuf {
 public:
  LecturaRegistro(const fs::path& registro, const std::function<core::FileError(const std::string&)>& falla)
      : falla_(falla) {
    std::error_code ec;
    const fs::file_status estado = fs::symlink_status(registro, ec);
    if (fs::is_symlink(estado)) throw falla("es un enlace");
    if (fs::is_directory(estado)) throw falla("es una carpeta");
    if (!fs::is_regular_file(estado)) throw falla("no es un archivo");
    fd_ = ::open(registro.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      throw falla("no se puede leer: " + core::motivoSistema(std::error_code(errno, std::generic_category())));
    }
    struct stat datos {};
    if (::fstat(fd_, &datos) != 0 || !S_ISREG(datos.st_mode)) {
      ::close(fd_);
      throw falla("no es un archivo");
    }
    if (static_cast<std::uint64_t>(datos.st_size) > kTamanoMaximoRegistro) {
      ::close(fd_);
      throw demasiado();
    }
  }
  ~LecturaRegistro() override { ::close(fd_); }
  LecturaRegistro(const LecturaRegistro&) = delete;
  LecturaRegistro& operator=(const LecturaRegistro&) = delete;

  const std::optional<core::FileError>& fallo() const noexcept { return fallo_; }
  // Whether the reading came to a text or a number longer than any an update writes.
  bool cortado() const noexcept { return cortado_; }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fallo_) return traits_type::eof();
    if (largo_) {
      cortado_ = true;
      return traits_type::eof();
    }
    std::size_t dados = 0;
    // A block of blanks alone gives nothing: the next is read.
    while (dados == 0) {
      ssize_t leidos = 0;
      do {
        leidos = ::read(fd_, bloque_.data(), bloque_.size());
      } while (leidos < 0 && errno == EINTR);
      if (leidos < 0) {
        fallo_ = falla_("no se puede leer: " + core::motivoSistema(std::error_code(errno, std::generic_category())));
        return traits_type::eof();
      }
      if (leidos == 0) return traits_type::eof();
      total_ += static_cast<std::uint64_t>(leidos);
      // A file that grows while it is read.
      if (total_ > kTamanoMaximoRegistro) {
        fallo_ = demasiado();
        return traits_type::eof();
      }
      dados = filtra(static_cast<std::size_t>(leidos));
      if (largo_ && dados == 0) {
        cortado_ = true;
        return traits_type::eof();
      }
    }
    setg(bloque_.data(), bloque_.data(), bloque_.data() + dados);
    return traits_type::to_int_type(*gptr());
  }

 private:
  core::FileError demasiado() const {
    return falla_("ocupa más de " + std::to_string(kTamanoMaximoRegistro) +
                  " bytes, más de lo que escribe cualquier actualización");
  }

  // Keeps at the block's head what the stream gives of the `leidos` bytes just read: one blank of
  // each run outside a text, and nothing from the byte with which a text or a number grows past
  // kLargoMaximoTextoRegistro; returns how many. The runs are followed from block to block.
  std::size_t filtra(std::size_t leidos) {
    std::size_t dados = 0;
    for (std::size_t i = 0; i < leidos; ++i) {
      const char c = bloque_[i];
      const bool blanco = !enTexto_ && (c == ' ' || c == '\t' || c == '\n' || c == '\r');
      if (blanco && trasBlanco_) continue;
      trasBlanco_ = blanco;
      if (enTexto_) {
        ++tramo_;
        if (escape_) {
          escape_ = false;
        } else if (c == '\\') {
          escape_ = true;
        } else if (c == '"') {
          enTexto_ = false;
        }
      } else if (c == '"') {
        enTexto_ = true;
        tramo_ = 1;
      } else if (blanco || c == ',' || c == ':' || c == '[' || c == ']' || c == '{' || c == '}') {
        tramo_ = 0;
      } else {
        ++tramo_;
      }
      if (tramo_ > kLargoMaximoTextoRegistro) {
        largo_ = true;
        return dados;
      }
      bloque_[dados++] = c;
    }
    return dados;
  }

  const std::function<core::FileError(const std::string&)>& falla_;
  int fd_ = -1;
  std::array<char, std::size_t{1} << 16> bloque_{};
  std::uint64_t total_ = 0;
  std::optional<core::FileError> fallo_;
  // The text, number or word being read, as written so far.
  std::size_t tramo_ = 0;
  bool enTexto_ = false;
  bool escape_ = false;
  bool trasBlanco_ = false;  // the last byte given was a blank outside a text
  bool largo_ = false;       // the stream ends before the byte that makes one too long
  bool cortado_ = false;     // and the reading has come to that end
};

// The record's form, {"catalogo": name, "archivos": [[staged, place], ...]}, followed as the JSON
// library reads it (its SAX interface: the values, and where lists and objects begin and end), with
// nothing kept but the catalogue's name and the pair being read: each element of "archivos" is
// handed on as it ends (alPar, when given, which stops the reading by returning false), at most
// kMaximoArchivosCambio of them, so that a record is read in the memory of what its examination
// keeps. A key other than those two,
// either twice, a value nested where the form has none, a text that is not JSON, or a text longer
// than any an update writes makes it none an update wrote; a pair of other than two texts is
// handed on, for its examination to refuse (no more than three of its elements kept).
class FormaRegistro {
 public:
  explicit FormaRegistro(std::function<bool(const core::Json&)> alPar) : alPar_(std::move(alPar)) {}

  bool null() { return valor(core::Json(nullptr)); }
  bool boolean(bool v) { return valor(core::Json(v)); }
  bool number_integer(core::Json::number_integer_t v) { return valor(core::Json(v)); }
  bool number_unsigned(core::Json::number_unsigned_t v) { return valor(core::Json(v)); }
  bool number_float(core::Json::number_float_t v, const std::string&) { return valor(core::Json(v)); }
  bool string(const std::string& v) { return valor(core::Json(v)); }
  bool binary(const core::Json::binary_t&) { return ajeno(); }
  // The text is not JSON (its grammar, a text whose bytes are not UTF-8 or that holds a raw control
  // character), or its stream ended where a text grew too long.
  bool parse_error(std::size_t, const std::string&, const std::exception&) { return ajeno(); }

  bool start_object(std::size_t) {
    if (nivel_ != 0) return ajeno();
    nivel_ = 1;
    return true;
  }
  bool key(const std::string& k) {
    if (k == "catalogo" && !catalogo_) {
      clave_ = Clave::Catalogo;
    } else if (k == "archivos" && !archivosLeidos_) {
      clave_ = Clave::Archivos;
    } else {
      return ajeno();
    }
    return true;
  }
  bool end_object() {
    if (nivel_ != 1) return ajeno();
    nivel_ = 0;
    entero_ = true;
    return true;
  }
  bool start_array(std::size_t) {
    if (nivel_ == 1 && clave_ == Clave::Archivos) {
      nivel_ = 2;
      return true;
    }
    if (nivel_ == 2) {
      nivel_ = 3;
      par_ = core::Json::array();
      return true;
    }
    return ajeno();
  }
  bool end_array() {
    if (nivel_ == 3) {
      nivel_ = 2;
      return entrega(par_);
    }
    if (nivel_ != 2) return ajeno();
    nivel_ = 1;
    clave_ = Clave::Ninguna;
    archivosLeidos_ = true;
    return true;
  }
  // It holds a text or a number longer than any an update writes (kLargoMaximoTextoRegistro).
  void demasiadoLargo() {
    largo_ = true;
    ajeno_ = true;
  }

  // Whether the text, once read, is of the form; not: it is none an update writes, or names more
  // files than one puts in.
  enum class Veredicto { DeLaForma, Ajeno, Demasiados, Largo };
  Veredicto veredicto() const {
    if (demasiados_) return Veredicto::Demasiados;
    if (largo_) return Veredicto::Largo;
    return ajeno_ || !entero_ || !catalogo_ || !archivosLeidos_ ? Veredicto::Ajeno : Veredicto::DeLaForma;
  }
  // The staged catalogue's name, once read.
  const std::optional<core::Json>& catalogo() const noexcept { return catalogo_; }

 private:
  enum class Clave { Ninguna, Catalogo, Archivos };

  bool ajeno() {
    ajeno_ = true;
    return false;
  }
  bool valor(core::Json v) {
    switch (nivel_) {
      case 1:
        if (clave_ != Clave::Catalogo) return ajeno();
        catalogo_ = std::move(v);
        clave_ = Clave::Ninguna;
        return true;
      case 2:
        return entrega(v);
      case 3:
        if (par_.size() < 3) par_.push_back(std::move(v));
        return true;
      default:
        return ajeno();
    }
  }
  bool entrega(const core::Json& par) {
    if (++pares_ > kMaximoArchivosCambio) {
      demasiados_ = true;
      return false;
    }
    return !alPar_ || alPar_(par);
  }

  std::function<bool(const core::Json&)> alPar_;
  int nivel_ = 0;
  Clave clave_ = Clave::Ninguna;
  std::optional<core::Json> catalogo_;
  bool archivosLeidos_ = false;
  core::Json par_;
  std::size_t pares_ = 0;
  bool ajeno_ = false;
  bool demasiados_ = false;
  bool largo_ = false;
  bool entero_ = false;
};

// Reads the record through `forma`, no further than the first thing that makes it none an update
// wrote; throws what keeps it from being read.
void leeRegistro(const fs::path& registro, const std::function<core::FileError(const std::string&)>& falla,
                 FormaRegistro& forma) {
  LecturaRegistro lectura(registro, falla);
  (void)core::Json::sax_parse(std::istreambuf_iterator<char>(&lectura), std::istreambuf_iterator<char>(), &forma);
  if (lectura.fallo()) throw *lectura.fallo();
  if (lectura.cortado()) forma.demasiadoLargo();
}

// How the folders on a path's way below the documents folder are: all real folders, one missing,
// or one that is a link or no folder (`otro`).
enum class Camino { Carpetas, Falta, Otro };

Camino caminoDe(const fs::path& documentos, const fs::path& carpetas, fs::path& otro) {
  fs::path r = documentos;
  for (const fs::path& parte : carpetas) {
    r /= parte;
    std::error_code ec;
    const fs::file_status estado = fs::symlink_status(r, ec);
    if (fs::is_directory(estado)) continue;
    if (!fs::exists(estado)) return Camino::Falta;
    otro = r;
    return Camino::Otro;
  }
  return Camino::Carpetas;
}

// A name of the record as a path below the documents folder: relative, with no ".", ".." or empty
// part; none otherwise.
std::optional<fs::path> rutaDelRegistro(const core::Json& v) {
  if (!v.is_string()) return std::nullopt;
  const fs::path r(v.get<std::string>());
  if (r.empty() || r.has_root_path()) return std::nullopt;
  for (const fs::path& parte : r) {
    if (parte == "." || parte == ".." || parte.empty()) return std::nullopt;
  }
  return r;
}

constexpr std::string_view kAjeno = "no es el que escribe la actualización";
constexpr std::string_view kFuera = "nombra un archivo fuera de la carpeta de documentos";

using Falla = std::function<core::FileError(const std::string&)>;

// The failure of the record `registro`, "El registro de la actualización del catálogo interrumpida"
// and why, naming it.
Falla fallaDelRegistro(const fs::path& registro) {
  return [registro](const std::string& causa) {
    return core::FileError("El registro de la actualización del catálogo interrumpida " + causa, registro.string());
  };
}

// The cause for a name of the record holding a control character; none for any other value.
std::optional<std::string> conCaracterDeControl(const core::Json& nombre) {
  if (!nombre.is_string() || !tieneCaracterDeControl(nombre.get_ref<const std::string&>())) return std::nullopt;
  return "nombra " + citado(nombre.get<std::string>()) + ", con un carácter de control, que la actualización no pone " +
         "en ningún nombre";
}

// The catalogue's own file that `ruta` is under another name (the same file on the same device): the
// live catalogue, SQLite's files beside it or the change's record, as SQLite and the update open
// them; none when it is none of them.
std::optional<fs::path> archivoPropioDelCatalogo(const BaseCatalogo& base, const fs::path& ruta) {
  struct stat suyo {};
  if (::lstat(ruta.c_str(), &suyo) != 0) return std::nullopt;
  for (const char* sufijo : {"", "-journal", "-wal", "-shm"}) {
    fs::path propio = base.ruta();
    propio += sufijo;
    struct stat datos {};
    if (::stat(propio.c_str(), &datos) == 0 && datos.st_dev == suyo.st_dev && datos.st_ino == suyo.st_ino) {
      return propio;
    }
  }
  struct stat datos {};
  const fs::path registro = registroCambio(base);
  if (::stat(registro.c_str(), &datos) == 0 && datos.st_dev == suyo.st_dev && datos.st_ino == suyo.st_ino) {
    return registro;
  }
  return std::nullopt;
}

// The check the update made of a file before it staged it (ComprobacionImagen, by the name of its
// place), made again on the staged file: a picture that does not decode as its format is none the
// update staged. Throws core::FileError with the check's cause, or when the file cannot be read.
void compruebaPreparado(const fs::path& preparado, const fs::path& lugar) {
  ComprobacionImagen comprobacion(lugar.filename().string());
  const auto ilegible = [&](int codigo) {
    return core::FileError("No se puede leer el archivo preparado: " +
                               core::motivoSistema(std::error_code(codigo, std::generic_category())),
                           preparado.string());
  };
  const int fd = ::open(preparado.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw ilegible(errno);
  const struct Cierre {
    int fd;
    ~Cierre() { ::close(fd); }
  } cierre{fd};
  std::string bloque(kBloqueImagen, '\0');
  while (true) {
    const ssize_t leidos = ::read(fd, bloque.data(), bloque.size());
    if (leidos < 0 && errno == EINTR) continue;
    if (leidos < 0) throw ilegible(errno);
    if (leidos == 0) break;
    comprobacion.anade(std::string_view(bloque.data(), static_cast<std::size_t>(leidos)));
  }
  comprobacion.termina();
}

// The staged catalogue the record names: "bbdd.dat.nuevo-" and 12 beside the catalogue, or bbdd.dat
// in an archive's extraction folder, a file there.
void examinaCatalogo(const BaseCatalogo& base, const core::Json& nombre, const Falla& falla, Examen& x) {
  const fs::path& documentos = base.DirectorioBD();
  const std::string catalogo = base.ruta().filename().string();
  if (const std::optional<std::string> causa = conCaracterDeControl(nombre)) return x.falla(falla(*causa).what());
  const std::optional<fs::path> r = rutaDelRegistro(nombre);
  if (!r) return x.falla(falla(std::string(nombre.is_string() ? kFuera : kAjeno)).what());
  const std::vector<fs::path> partes(r->begin(), r->end());
  const bool junto = partes.size() == 1 && esNombreFresco(partes[0].string(), catalogo + std::string(kNuevo));
  const bool extraido =
      partes.size() == 2 && partes[1] == catalogo && esNombreFresco(partes[0].string(), kCarpetaExtraccion);
  if (!junto && !extraido) {
    return x.falla(falla("no nombra como catálogo nuevo uno que prepare la actualización, sino " + citado(*r)).what());
  }
  std::error_code ec;
  if (extraido) {
    const fs::file_status carpeta = fs::symlink_status(documentos / partes[0], ec);
    if (fs::exists(carpeta) && !fs::is_directory(carpeta)) {
      return x.falla(
          falla("nombra el catálogo nuevo a través de " + citado(partes[0]) + ", que no es una carpeta").what());
    }
    x.carpetaExtraccion = documentos / partes[0];
  }
  x.catalogo = documentos / *r;
  const fs::file_status estado = fs::symlink_status(x.catalogo, ec);
  if (!fs::exists(estado)) {
    return x.falla(
        core::FileError("El catálogo que la actualización interrumpida iba a poner ya no está", x.catalogo.string())
            .what());
  }
  x.catalogoPreparado = true;
  if (!fs::is_regular_file(estado)) {
    return x.falla(falla("nombra como catálogo nuevo " + citado(*r) + ", que no es un archivo").what());
  }
  // Opened by the loader and the swap, the catalogue's own file would lock the live one against itself.
  if (const std::optional<fs::path> propio = archivoPropioDelCatalogo(base, x.catalogo)) {
    x.falla(falla("nombra como catálogo nuevo " + citado(*r) + ", que es el archivo " +
                  citado(propio->lexically_relative(documentos)) + " del catálogo con otro nombre")
                .what());
  }
}

// The SHA-256 digest of the texts of `partes`, each followed by a NUL (which none holds).
template <typename Partes>
Huella huellaDe(const Partes& partes) {
  std::unique_ptr<GChecksum, decltype(&g_checksum_free)> suma(g_checksum_new(G_CHECKSUM_SHA256), &g_checksum_free);
  for (const auto& parte : partes) {
    const std::string_view texto(parte);
    g_checksum_update(suma.get(), reinterpret_cast<const guchar*>(texto.data()), static_cast<gssize>(texto.size()));
    g_checksum_update(suma.get(), reinterpret_cast<const guchar*>(""), 1);
  }
  Huella huella{};
  gsize largo = huella.size();
  g_checksum_get_digest(suma.get(), huella.data(), &largo);
  return huella;
}

// The places a record names, each kept as the SHA-256 digest of its parts (32 bytes, where a path
// of a thousand bytes and its parts would take some kilobytes), so that the most pairs of the
// longest names a record holds are told apart in a few megabytes.
class LugaresVistos {
 public:
  // Whether `lugar` is new; it is seen from then on. Part by part, as paths compare: "a//b" is "a/b".
  bool anade(const fs::path& lugar) {
    std::vector<std::string_view> partes;
    for (const fs::path& parte : lugar) partes.emplace_back(parte.native());
    return vistos_.insert(huellaDe(partes)).second;
  }

 private:
  std::set<Huella> vistos_;
};

// One staged file and its place: the place below the documents folder, none of the catalogue's own
// names, within the length an update writes; the staged name the place's, the mark and 12, beside
// it; every folder on the way a real one. A staged file already gone was put in by an earlier run;
// so was one whose folder is gone. What it finds is kept in `par`.
void examinaArchivo(const BaseCatalogo& base, const core::Json& nombres, const Falla& falla, LugaresVistos& lugares,
                    Examen& x, ParExaminado& par) {
  using Destino = ParExaminado::Destino;
  const fs::path& documentos = base.DirectorioBD();
  const auto mal = [&](const std::string& causa) { x.falla(falla(causa).what()); };
  if (!nombres.is_array() || nombres.size() != 2) return mal(std::string(kAjeno));
  // The system would read such a name only up to its NUL, or as no update writes it: nothing of it
  // is looked at, nor removed.
  for (const core::Json& nombre : nombres) {
    if (const std::optional<std::string> causa = conCaracterDeControl(nombre)) return mal(*causa);
  }
  const std::optional<fs::path> preparado = rutaDelRegistro(nombres[0]);
  const std::optional<fs::path> lugar = rutaDelRegistro(nombres[1]);
  if (!preparado || !lugar) {
    return mal(std::string(nombres[0].is_string() && nombres[1].is_string() ? kFuera : kAjeno));
  }
  if (largoEnRegistro(lugar->generic_string()) > kLargoMaximoRutaCambio) {
    return mal("nombra un archivo de nombre más largo que los que pone la actualización");
  }
  const std::string primera = core::asciiLower(lugar->begin()->string());
  if (primera.starts_with(core::asciiLower(base.ruta().filename().string())) ||
      primera.starts_with(kCarpetaExtraccion)) {
    return mal("pondría un archivo en " + citado(*lugar) + ", un nombre del catálogo mismo");
  }
  if (preparado->parent_path() != lugar->parent_path() ||
      !esNombrePreparado(preparado->filename().string(), lugar->filename().string(),
                         largoMaximoNombre(documentos / lugar->parent_path()))) {
    return mal("no nombra como archivo preparado para " + citado(*lugar) + " uno que prepare la actualización, sino " +
               citado(*preparado));
  }
  if (!lugares.anade(*lugar)) return mal("nombra dos veces " + citado(*lugar));
  fs::path otro;
  switch (caminoDe(documentos, lugar->parent_path(), otro)) {
    case Camino::Falta:
      return;
    case Camino::Otro:
      // Nothing is looked at, nor removed, through what is no real folder now.
      par.destino = Destino::SinCarpeta;
      return;
    case Camino::Carpetas:
      break;
  }
  std::error_code ec;
  const fs::file_status estado = fs::symlink_status(documentos / *preparado, ec);
  if (!fs::exists(estado)) return;
  par.retirable = true;
  if (!fs::is_regular_file(estado)) {
    return mal("nombra como archivo preparado " + citado(*preparado) + ", que no es un archivo");
  }
  if (const std::optional<fs::path> propio = archivoPropioDelCatalogo(base, documentos / *preparado)) {
    return mal("nombra como archivo preparado " + citado(*preparado) + ", que es el archivo " +
               citado(propio->lexically_relative(documentos)) + " del catálogo con otro nombre");
  }
  const fs::file_status destino = fs::symlink_status(documentos / *lugar, ec);
  if (fs::exists(destino) && !fs::is_regular_file(destino) && !fs::is_symlink(destino)) {
    par.destino = fs::is_directory(destino) ? Destino::Carpeta : Destino::NoArchivo;
    return;
  }
  // Once the record is refused, the rest is only looked at for what goes with it.
  if (!x.causa) {
    try {
      compruebaPreparado(documentos / *preparado, *lugar);
    } catch (const core::FileError& e) {
      return mal("pondría en " + citado(*lugar) + " el archivo preparado " + citado(*preparado) +
                 ", que la actualización no habría preparado: " + e.what());
    }
  }
  par.destino = Destino::Poner;
}

// The digest of a pair of the record as it reads it: its texts, or its JSON text when it holds
// something else.
Huella huellaDePar(const core::Json& par) {
  if (par.is_array() && std::all_of(par.begin(), par.end(), [](const core::Json& v) { return v.is_string(); })) {
    std::vector<std::string_view> textos;
    for (const core::Json& v : par) textos.emplace_back(v.get_ref<const std::string&>());
    return huellaDe(textos);
  }
  return huellaDe(std::array<std::string, 1>{par.dump()});
}

// Reads the record again, handing `alPar` each pair with what the examination `x` found of it, as
// long as the record gives the pairs the examination read, in its order. Throws core::FileError
// naming the record when it gives others now, once the pairs before are handed on, or when it
// cannot be read.
void releeRegistro(const BaseCatalogo& base, const fs::path& registro, const Examen& x,
                   const std::function<void(const core::Json&, const ParExaminado&)>& alPar) {
  const Falla falla = fallaDelRegistro(registro);
  std::size_t i = 0;
  bool cambiado = false;
  FormaRegistro forma([&](const core::Json& par) {
    cambiado = i >= x.pares.size() || huellaDePar(par) != x.pares[i].huella;
    if (cambiado) return false;
    alPar(par, x.pares[i++]);
    return true;
  });
  leeRegistro(registro, falla, forma);
  const auto catalogo = [&] {
    const std::optional<fs::path> r = rutaDelRegistro(*forma.catalogo());
    return r ? base.DirectorioBD() / *r : fs::path();
  };
  if (cambiado || i != x.pares.size() || forma.veredicto() != FormaRegistro::Veredicto::DeLaForma ||
      catalogo() != x.catalogo) {
    throw falla("ha cambiado mientras se terminaba");
  }
}

}  // namespace

Examen examinaRegistro(const BaseCatalogo& base, const fs::path& registro, const std::string& idioma,
                       const std::string& fabricante) {
  Examen x;
  const Falla falla = fallaDelRegistro(registro);
  const auto causa = [&](FormaRegistro::Veredicto v) {
    return std::string(falla(v == FormaRegistro::Veredicto::Demasiados
                                 ? "nombra más de los " + std::to_string(kMaximoArchivosCambio) +
                                       " archivos que pone una actualización"
                             : v == FormaRegistro::Veredicto::Largo
                                 ? "tiene un texto de más de " + std::to_string(kLargoMaximoTextoRegistro) +
                                       " bytes, más largo que cualquier nombre que escriba la actualización"
                                 : std::string(kAjeno))
                           .what());
  };
  // Read once, never whole: each pair examined as it comes, its digest and what becomes of it kept.
  LugaresVistos lugares;
  FormaRegistro forma([&](const core::Json& par) {
    examinaArchivo(base, par, falla, lugares, x, x.pares.emplace_back(ParExaminado{.huella = huellaDePar(par)}));
    return true;
  });
  try {
    leeRegistro(registro, falla, forma);
  } catch (const core::FileError& e) {
    x = Examen{};
    x.falla(e.what());
    return x;
  }
  // Not of the form, or naming more files than an update puts in: nothing it names is taken for the
  // update's.
  if (forma.veredicto() != FormaRegistro::Veredicto::DeLaForma) {
    x = Examen{};
    x.falla(causa(forma.veredicto()));
    return x;
  }
  x.archivosLeidos = true;
  examinaCatalogo(base, *forma.catalogo(), falla, x);
  if (x.causa) return x;
  try {
    const std::vector<std::string> ausentes = tablasAusentes(x.catalogo);
    if (!ausentes.empty()) {
      std::string lista;
      for (const std::string& t : ausentes) lista += (lista.empty() ? "" : ", ") + t;
      throw core::FileError(
          "El catálogo que la actualización interrumpida iba a poner no tiene las tablas del catálogo " + lista,
          x.catalogo.string());
    }
    compruebaCatalogo(x.catalogo, idioma, fabricante);
  } catch (const core::FileError& e) {
    x.falla(e.what());
  }
  return x;
}

namespace {

// Whether the system, which reads a path only up to its first NUL, sees in `ruta` a staged file's
// own path: the whole of it without a NUL, and its last part a name, the mark and 12 letters or
// digits, or the catalogue in an archive's extraction folder of the documents folder.
bool esRutaPreparada(const BaseCatalogo& base, const fs::path& ruta) {
  if (ruta.native().find('\0') != std::string::npos) return false;
  const std::string nombre = ruta.filename().string();
  const std::size_t marca = nombre.rfind(kNuevo);
  if (marca != std::string::npos && marca > 0 && esNombreFresco(std::string_view(nombre).substr(marca), kNuevo)) {
    return true;
  }
  return ruta.filename() == base.ruta().filename() && ruta.parent_path().parent_path() == base.DirectorioBD() &&
         esNombreFresco(ruta.parent_path().filename().string(), kCarpetaExtraccion);
}

// Removes the staged file `ruta` when its whole path is of the staged form; whether it went.
bool retiraPreparado(const BaseCatalogo& base, const fs::path& ruta) {
  std::error_code ec;
  return esRutaPreparada(base, ruta) && fs::remove(ruta, ec);
}

// The staged file of a pair the examination passed.
fs::path preparadoDe(const BaseCatalogo& base, const core::Json& par) {
  return base.DirectorioBD() / *rutaDelRegistro(par[0]);
}

}  // namespace

void colocaRegistro(const BaseCatalogo& base, const fs::path& registro, const Examen& x, PuestaEnSitio& puesta) {
  using Destino = ParExaminado::Destino;
  const fs::path& documentos = base.DirectorioBD();
  releeRegistro(base, registro, x, [&](const core::Json& par, const ParExaminado& visto) {
    const fs::path lugar = documentos / *rutaDelRegistro(par[1]);
    switch (visto.destino) {
      case Destino::Ninguno:
        return;
      case Destino::Poner:
        return puesta.coloca(preparadoDe(base, par), lugar);
      case Destino::SinCarpeta:
        return puesta.conserva(lugar, core::mensajeMotivoSistema(std::make_error_code(std::errc::not_a_directory)));
      case Destino::Carpeta:
      case Destino::NoArchivo:
        puesta.conserva(lugar,
                        visto.destino == Destino::Carpeta
                            ? core::mensajeMotivoSistema(std::make_error_code(std::errc::is_a_directory))
                            : core::Mensaje(core::traducible("existe y no es un archivo que se pueda reemplazar")));
        (void)retiraPreparado(base, preparadoDe(base, par));
        return;
    }
  });
}

PrimeroYNumero<fs::path> retiraExaminado(const BaseCatalogo& base, const fs::path& registro, const Examen& x) {
  const fs::path& documentos = base.DirectorioBD();
  PrimeroYNumero<fs::path> retirados;
  const auto retira = [&](const fs::path& p) {
    if (retiraPreparado(base, p)) retirados.anade(p.lexically_relative(documentos));
  };
  if (x.archivosLeidos && !x.pares.empty()) {
    try {
      releeRegistro(base, registro, x, [&](const core::Json& par, const ParExaminado& visto) {
        if (visto.retirable) retira(preparadoDe(base, par));
      });
    } catch (const core::FileError&) {
      // Changed since, or unreadable now: what it names past that is not taken for the update's.
    }
  }
  if (x.catalogoPreparado) retira(x.catalogo);
  retiraCatalogoPreparado(base, x);
  std::error_code ec;
  std::error_code error;
  if (fs::is_directory(fs::symlink_status(registro, ec))) {
    fs::remove_all(registro, error);
  } else {
    fs::remove(registro, error);
  }
  if (error) throw core::IoError(core::mensajeNoSeGuarda(registro, core::mensajeMotivoSistema(error)));
  core::sincronizaCarpeta(documentos);
  return retirados;
}

void retiraCatalogoPreparado(const BaseCatalogo& base, const Examen& x) noexcept {
  std::error_code ec;
  if (x.catalogoPreparado && esRutaPreparada(base, x.catalogo)) {
    fs::remove(x.catalogo, ec);
    for (const char* sufijo : {"-journal", "-wal", "-shm"}) {
      fs::path otro = x.catalogo;
      otro += sufijo;
      fs::remove(otro, ec);
    }
  }
  if (x.carpetaExtraccion) fs::remove(*x.carpetaExtraccion, ec);
}

}  // namespace catalog
