// The catalogue update commands.
#include "catalog/actualizacion.hpp"

#include <glib.h>
#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <future>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "addon/traduccion.hpp"
#include "catalog/cambio.hpp"
#include "catalog/carga.hpp"
#include "catalog/causa_fallo.hpp"
#include "catalog/cita.hpp"
#include "catalog/formato_imagen.hpp"
#include "catalog/imagenes.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "catalog/relevo.hpp"
#include "core/cerrojo.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/mensaje.hpp"
#include "core/temporal.hpp"

namespace catalog {
namespace {

std::string rellenar(std::string texto, std::string_view marca, std::string_view valor) {
  const std::size_t p = texto.find(marca);
  if (p != std::string::npos) texto.replace(p, marca.size(), valor);
  return texto;
}

void avisoExito(const EntornoDescarga& e, bool flagReiniciarComplemento) {
  std::string mensaje = flagReiniciarComplemento
                            ? addon::traducible(
                                  "Base de datos de productos {0} actualizada.\nDebe reiniciar Tarvo para "
                                  "poder utilizar correctamente el complemento {1}.")
                            : addon::traducible("Base de datos de productos {0} actualizada.");
  mensaje = rellenar(rellenar(std::move(mensaje), "{0}", e.textoFabricante), "{1}", e.fabricanteVersionComplemento);
  e.avisos.MessageBox(e.traducir(mensaje), e.traducir("Aviso"));
}

// --- the archive ---

// An archive entry's name as a path below the target folder, its "." and empty parts left out
// (a backslash read as a slash, as the archive tools of the host's system write them); none when it
// would leave the folder: an absolute name, a drive's, or one with a ".." part. Such a name is
// refused, never put in under what is left of it.
std::optional<std::filesystem::path> rutaDeEntrada(std::string_view nombre) {
  std::string n(nombre);
  for (char& c : n) {
    if (c == '\\') c = '/';
  }
  if (n.starts_with('/')) return std::nullopt;
  if (n.size() >= 2 && n[1] == ':' && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= 'a' && n[0] <= 'z'))) {
    return std::nullopt;
  }
  std::filesystem::path ruta;
  std::size_t inicio = 0;
  while (inicio <= n.size()) {
    std::size_t barra = n.find('/', inicio);
    if (barra == std::string::npos) barra = n.size();
    const std::string parte = n.substr(inicio, barra - inicio);
    if (parte == "..") return std::nullopt;
    if (!parte.empty() && parte != ".") ruta /= parte;
    inicio = barra + 1;
  }
  return ruta;
}

std::string causaZip(int codigo) {
  switch (codigo) {
    case ZIP_ER_WRONGPASSWD:
      return "la contraseña no es la del archivo";
    case ZIP_ER_NOPASSWD:
      return "la entrada necesita una contraseña";
    case ZIP_ER_CRC:
      return "la entrada está dañada (su comprobación CRC no coincide)";
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
      return "la entrada usa un método que no se puede leer";
    case ZIP_ER_NOZIP:
      return "no es un archivo zip";
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
      return "no se puede abrir";
    case ZIP_ER_INCONS:
      return "el archivo zip es incoherente";
    case ZIP_ER_MEMORY:
      return "no queda memoria para leerlo";
    default:
      return "el archivo zip está dañado (código " + std::to_string(codigo) + ")";
  }
}

// Why an entry's data could not be read. The traditional zip encryption checks a password against
// one byte only: one wrong password in 256 passes that check, and the entry's data then fails to
// inflate or to match its CRC. For an encrypted entry those failures may be either.
std::string causaLectura(zip_t* archivo, zip_uint64_t indice, int codigo) {
  zip_stat_t datos;
  zip_stat_init(&datos);
  const bool cifrada = zip_stat_index(archivo, indice, 0, &datos) == 0 && (datos.valid & ZIP_STAT_ENCRYPTION_METHOD) &&
                       datos.encryption_method != ZIP_EM_NONE;
  if (cifrada && (codigo == ZIP_ER_ZLIB || codigo == ZIP_ER_CRC)) {
    return "la contraseña no es la del archivo o la entrada está dañada";
  }
  return causaZip(codigo);
}

struct CierreZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct CierreEntrada {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// A fresh folder beside the documents folder's files, removed with everything in it unless a
// change's record names what it holds.
class CarpetaProvisional {
 public:
  explicit CarpetaProvisional(const std::filesystem::path& dentroDe)
      : ruta_(core::temporal::creaCarpeta(dentroDe, ".norvane-archivo-")) {}
  ~CarpetaProvisional() {
    if (conservada_) return;
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  CarpetaProvisional(const CarpetaProvisional&) = delete;
  CarpetaProvisional& operator=(const CarpetaProvisional&) = delete;
  const std::filesystem::path& ruta() const noexcept { return ruta_; }
  void conservar() noexcept { conservada_ = true; }

 private:
  std::filesystem::path ruta_;
  bool conservada_ = false;
};

namespace fs = std::filesystem;

// Whether an entry would land on a name of the catalogue's own beside bbdd.dat: SQLite's journal,
// write-ahead log and shared memory ("-journal", "-wal", "-shm"), which SQLite would take for the
// live file's and roll into it, the update's staging and record names, or the catalogue under
// another case. Only bbdd.dat itself, the catalogue the archive brings, is taken.
bool esNombreDelCatalogo(const fs::path& relativa, std::string_view catalogo) {
  const std::string primera = core::asciiLower(relativa.begin()->string());
  if (relativa == fs::path(catalogo)) return false;
  return primera.starts_with(core::asciiLower(catalogo)) || primera.starts_with(".norvane-archivo-");
}

// Refuses, before anything is written, an archive whose entries declare more than `maximo` bytes
// together once extracted; the bytes read are still counted, as a declared size may lie.
void rechazarPorTamanoDeclarado(zip_t* archivo, std::uint64_t maximo) {
  const zip_int64_t n = zip_get_num_entries(archivo, 0);
  std::uint64_t declarado = 0;
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t datos;
    zip_stat_init(&datos);
    if (zip_stat_index(archivo, static_cast<zip_uint64_t>(i), 0, &datos) != 0 || !(datos.valid & ZIP_STAT_SIZE))
      continue;
    declarado += std::min<std::uint64_t>(datos.size, maximo + 1);
    if (declarado > maximo) {
      const std::string nombre = (datos.valid & ZIP_STAT_NAME) && datos.name ? datos.name : "";
      throw core::FileError("No se puede extraer la entrada " + cita(nombre) +
                            " del archivo: con ella, el archivo declara ocupar más de " + std::to_string(maximo) +
                            " bytes una vez extraído");
    }
  }
}

// Refuses, before anything is written, an archive that brings more files besides its catalogue
// than one change puts in (kMaximoArchivosCambio), each place counted once.
void rechazarPorNumeroDeArchivos(zip_t* archivo) {
  const zip_int64_t n = zip_get_num_entries(archivo, 0);
  if (n <= 0 || static_cast<std::uint64_t>(n) <= kMaximoArchivosCambio) return;
  std::set<std::string> lugares;
  for (zip_int64_t i = 0; i < n; ++i) {
    const char* nombre = zip_get_name(archivo, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (nombre == nullptr || *nombre == '\0' || std::string_view(nombre).back() == '/' ||
        std::string_view(nombre).back() == '\\')
      continue;
    const std::optional<fs::path> relativa = rutaDeEntrada(nombre);
    if (relativa && !relativa->empty() && *relativa != fs::path("bbdd.dat")) lugares.insert(relativa->generic_string());
  }
  if (lugares.size() > kMaximoArchivosCambio) {
    throw core::FileError("El archivo trae " + std::to_string(lugares.size()) + " archivos además del catálogo, más de los " +
                          std::to_string(kMaximoArchivosCambio) + " que pone una actualización");
  }
}

// The key two names of one place share on a file system that does not tell their case or the
// forms of their letters apart (the host's): each case-folded and in its canonical decomposition.
std::string plegado(const std::string& nombre) {
  if (!g_utf8_validate(nombre.data(), static_cast<gssize>(nombre.size()), nullptr)) return nombre;
  const std::unique_ptr<gchar, decltype(&g_free)> minusculas(
      g_utf8_casefold(nombre.data(), static_cast<gssize>(nombre.size())), &g_free);
  const std::unique_ptr<gchar, decltype(&g_free)> descompuesto(g_utf8_normalize(minusculas.get(), -1, G_NORMALIZE_NFD),
                                                               &g_free);
  return descompuesto ? std::string(descompuesto.get()) : nombre;
}

// Refuses, before anything is written, an archive whose entries are not all the catalogue's or
// could not each go in as a file of its own name: one whose name holds a control character, as the
// archive stores it or as it is read (without the archive's UTF-8 flag the name is read in the
// zip's old code page, where those bytes are pictures, and would go in under a name no product
// gives); a link; one whose name leaves the documents folder (rutaDeEntrada); one on a name of the
// catalogue's own (esNombreDelCatalogo); one that is neither bbdd.dat at the first level nor a file
// or folder below the maker's folder, or that lies deeper there than kHonduraMaximaCambio folders;
// two that put a file and a folder on one path (the file's place would be the other's folder), or
// whose names differ only in their case or the forms of their letters (one place named twice), both
// named; and more than kMaximoCarpetasCambio folders below the maker's. Each folder is kept once,
// by its name in its parent's, so that what this holds grows with the archive's names, not with
// their depth.
void rechazarNombres(zip_t* archivo, const std::string& fabricante) {
  const zip_int64_t n = zip_get_num_entries(archivo, 0);
  const auto nombreDe = [&](zip_uint64_t indice) {
    const char* leido = zip_get_name(archivo, indice, ZIP_FL_ENC_GUESS);
    return std::string(leido ? leido : "");
  };
  // What each name in a folder is (folder 0 is the documents folder), with the entry that first puts
  // it there.
  struct Lugar {
    bool carpeta;
    std::size_t id;  // a folder's
    zip_uint64_t entrada;
  };
  std::map<std::pair<std::size_t, std::string>, Lugar> lugares;
  std::size_t ultimaCarpeta = 0;
  std::size_t carpetasDelFabricante = 0;
  // Each file's place as the host's file system tells it, with the entry that puts it.
  std::unordered_map<std::string, zip_uint64_t> plegados;
  const auto ambas = [&](zip_uint64_t archivo, zip_uint64_t carpeta, const std::string& lugar) {
    return core::FileError("Las entradas " + cita(nombreDe(archivo)) + " y " + cita(nombreDe(carpeta)) +
                           " del archivo ponen un archivo y una carpeta en el mismo lugar, " + cita(lugar));
  };
  for (zip_int64_t i = 0; i < n; ++i) {
    const auto indice = static_cast<zip_uint64_t>(i);
    const char* crudo = zip_get_name(archivo, indice, ZIP_FL_ENC_RAW);
    const char* leido = zip_get_name(archivo, indice, ZIP_FL_ENC_GUESS);
    // A name that cannot be read fails its extraction, named there.
    if (crudo == nullptr || leido == nullptr) continue;
    const std::string nombre = leido;
    const auto falla = [&](const std::string& causa) {
      return core::FileError("No se puede extraer la entrada " + cita(nombre) + " del archivo: " + causa);
    };
    // Named by the byte the archive stores, which its reading may show as another character.
    const std::string_view guardado(crudo);
    const auto control = std::find_if(guardado.begin(), guardado.end(),
                                      [](char c) { return tieneCaracterDeControl(std::string_view(&c, 1)); });
    if (control != guardado.end() || tieneCaracterDeControl(nombre)) {
      char byte[8] = "";
      if (control != guardado.end())
        std::snprintf(byte, sizeof byte, " (0x%02X)", static_cast<unsigned char>(*control));
      throw falla(std::string("su nombre tiene un carácter de control") + byte +
                  ", que la actualización no pone en ningún nombre");
    }
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(archivo, indice, 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX &&
        ((atributos >> 16) & S_IFMT) == S_IFLNK) {
      throw falla("es un enlace, y el archivo del catálogo no los admite");
    }
    const std::optional<fs::path> relativa = rutaDeEntrada(nombre);
    if (!relativa) {
      throw falla(
          "su nombre sale de la carpeta de documentos («..», una ruta absoluta o una unidad), y la "
          "actualización no pone ningún archivo con otro nombre que el suyo");
    }
    if (relativa->empty()) continue;
    const bool esCarpeta = nombre.back() == '/' || nombre.back() == '\\';
    if (esNombreDelCatalogo(*relativa, "bbdd.dat")) {
      throw falla("su nombre es el de un archivo que acompaña al catálogo bbdd.dat, que el archivo no puede traer");
    }
    if (*relativa == fs::path("bbdd.dat") && !esCarpeta) continue;
    const std::vector<std::string> partes(relativa->begin(), relativa->end());
    if (partes.front() != fabricante || (!esCarpeta && partes.size() < 2)) {
      throw core::FileError("La entrada " + cita(nombre) +
                            " del archivo no es del catálogo: una actualización solo pone bbdd.dat y los archivos "
                            "de la carpeta «" +
                            fabricante + "»");
    }
    // Its folders below the maker's.
    if (const std::optional<std::string> causa = porQueDemasiadoHondo(partes.size() - (esCarpeta ? 1 : 2), fabricante))
      throw falla(*causa);
    std::size_t padre = 0;
    fs::path camino;
    const std::size_t ultima = esCarpeta ? partes.size() : partes.size() - 1;
    for (std::size_t j = 0; j < ultima; ++j) {
      camino /= partes[j];
      const auto [l, nuevo] = lugares.try_emplace({padre, partes[j]}, Lugar{true, 0, indice});
      if (!l->second.carpeta) throw ambas(l->second.entrada, indice, camino.generic_string());
      if (nuevo) {
        l->second.id = ++ultimaCarpeta;
        if (j > 0 && ++carpetasDelFabricante > kMaximoCarpetasCambio) {
          throw core::FileError("El archivo nombra más de " + std::to_string(kMaximoCarpetasCambio) +
                                " carpetas dentro de la carpeta «" + fabricante +
                                "», más de las que hace una actualización");
        }
      }
      padre = l->second.id;
    }
    if (esCarpeta) continue;
    const std::string lugar = relativa->generic_string();
    const auto [l, nuevo] = lugares.try_emplace({padre, partes.back()}, Lugar{false, 0, indice});
    if (l->second.carpeta) throw ambas(indice, l->second.entrada, lugar);
    // The same place named again, as it is, is taken: its last entry is the one put in.
    const auto [p, primero] = plegados.try_emplace(plegado(lugar), indice);
    if (!primero && nuevo) {
      throw core::FileError("Las entradas " + cita(nombreDe(p->second)) + " y " + cita(nombre) +
                            " del archivo nombran dos veces un mismo lugar: sus nombres solo difieren en "
                            "mayúsculas y minúsculas o en cómo se escriben sus letras");
    }
  }
}

// Extracts every entry, in the order of the central directory: the catalogue, bbdd.dat at the first
// level, into `carpeta`, and every other file through `colocacion`, written beside its place and
// finished. An entry stops at the size it declares (a header may lie, and the bytes beyond would
// be written before the whole archive's cap caught them) and at the first block its picture check
// refuses. Throws core::FileError saying which entry failed and why.
void extraer(zip_t* archivo, const fs::path& carpeta, Colocacion& colocacion, const std::string& contrasena,
             std::uint64_t maximo, const std::string& fabricante) {
  const zip_int64_t n = zip_get_num_entries(archivo, 0);
  rechazarNombres(archivo, fabricante);
  rechazarPorNumeroDeArchivos(archivo);
  rechazarPorTamanoDeclarado(archivo, maximo);
  std::uint64_t total = 0;
  std::vector<char> bloque(1 << 16);
  for (zip_int64_t i = 0; i < n; ++i) {
    const auto indice = static_cast<zip_uint64_t>(i);
    const char* nombreZip = zip_get_name(archivo, indice, ZIP_FL_ENC_GUESS);
    const std::string nombre = nombreZip ? nombreZip : "";
    const auto falla = [&](const std::string& causa) {
      return core::FileError("No se puede extraer la entrada «" + nombre + "» del archivo: " + causa);
    };
    if (nombreZip == nullptr) throw falla(causaZip(zip_error_code_zip(zip_get_error(archivo))));
    // Its name is one rechazarNombres took. A folder comes with the files it holds.
    const fs::path relativa = rutaDeEntrada(nombre).value_or(fs::path());
    if (relativa.empty() || nombre.back() == '/' || nombre.back() == '\\') continue;
    std::unique_ptr<zip_file_t, CierreEntrada> entrada(
        zip_fopen_index_encrypted(archivo, indice, 0, contrasena.c_str()));
    if (!entrada) throw falla(causaZip(zip_error_code_zip(zip_get_error(archivo))));
    std::optional<std::uint64_t> declarado;
    {
      zip_stat_t datos;
      zip_stat_init(&datos);
      if (zip_stat_index(archivo, indice, 0, &datos) == 0 && (datos.valid & ZIP_STAT_SIZE)) declarado = datos.size;
    }
    // The catalogue goes through the safe write into the extraction folder; every other file straight
    // into its staged file.
    std::optional<core::EscrituraPreparada> catalogo;
    Colocacion::Escritura* colocada = nullptr;
    if (relativa == "bbdd.dat") {
      catalogo.emplace(carpeta / relativa);
    } else {
      colocada = &colocacion.preparar(relativa);
    }
    // A picture is read as one as it is extracted: what does not decode never takes a picture's place.
    ComprobacionImagen imagen(relativa.filename().string());
    const auto comprobar = [&](const auto& paso) {
      try {
        paso();
      } catch (const core::FileError& e) {
        throw falla(e.what());
      }
    };
    try {
      std::uint64_t deLaEntrada = 0;
      while (true) {
        // One byte past the declared size is enough to tell that it lies.
        const std::size_t pedidos =
            declarado ? static_cast<std::size_t>(std::min<std::uint64_t>(bloque.size(), *declarado - deLaEntrada + 1))
                      : bloque.size();
        const zip_int64_t leidos = zip_fread(entrada.get(), bloque.data(), pedidos);
        if (leidos < 0) throw falla(causaLectura(archivo, indice, zip_error_code_zip(zip_file_get_error(entrada.get()))));
        if (leidos == 0) break;
        deLaEntrada += static_cast<std::uint64_t>(leidos);
        if (declarado && deLaEntrada > *declarado) {
          throw falla("ocupa más de los " + std::to_string(*declarado) + " bytes que declara una vez extraída");
        }
        total += static_cast<std::uint64_t>(leidos);
        if (total > maximo) {
          throw falla("el archivo ocupa más de " + std::to_string(maximo) + " bytes una vez extraído");
        }
        const std::string_view leido(bloque.data(), static_cast<std::size_t>(leidos));
        comprobar([&] { imagen.anade(leido); });
        if (colocada) {
          colocada->escribe(leido);
        } else {
          catalogo->escribe(leido);
        }
      }
      comprobar([&] { imagen.termina(); });
      if (colocada) {
        colocada->coloca();
      } else {
        catalogo->coloca();
      }
    } catch (const core::IoError& e) {
      throw falla(e.what());
    }
  }
}

// Whether `nombre` is `base`, then `marca`, then the 12 letters or digits core::temporal adds, then
// one of `sufijos`; an empty `base` stands for any non-empty one.
bool esNombreProvisional(std::string_view nombre, std::string_view base, std::string_view marca,
                         std::initializer_list<std::string_view> sufijos = {""}) {
  const std::size_t p = nombre.rfind(marca);
  if (p == std::string_view::npos || (base.empty() ? p == 0 : nombre.substr(0, p) != base)) return false;
  const std::string_view resto = nombre.substr(p + marca.size());
  if (resto.size() < 12) return false;
  for (char c : resto.substr(0, 12)) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return std::find(sufijos.begin(), sufijos.end(), resto.substr(12)) != sufijos.end();
}

// Removes what a killed update leaves once no change is pending (terminaCambioPendiente): the
// staging catalogue files beside bbdd.dat and the archive's extraction folders in the documents
// folder, and in the maker's image folder the pictures whose write had not been put in (a write's
// temporary file, a staged picture, ".nuevo-", or the name earlier versions gave a download,
// ".descarga-"). The second names earlier versions gave the pictures they replaced (".anterior-")
// stay: such a file may be the only copy of a picture the catalogue names. Only names of those
// exact forms go, never through a link: a link of such a name is removed as a link, and an image
// folder reached through a link is left alone.
void limpiarRestos(const BaseCatalogo& base) {
  std::error_code ec;
  const fs::path& documentos = base.DirectorioBD();
  const std::string catalogo = base.ruta().filename().string();
  for (fs::directory_iterator it(documentos, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    const fs::file_status estado = it->symlink_status(ec);
    if (ec) break;
    if (fs::is_directory(estado) && esNombreProvisional(nombre, ".norvane-archivo", "-")) {
      std::error_code borrado;
      fs::remove_all(it->path(), borrado);  // removes links inside as links
    } else if (!fs::is_directory(estado) &&
               esNombreProvisional(nombre, catalogo, ".nuevo-", {"", "-journal", "-wal", "-shm"})) {
      std::error_code borrado;
      fs::remove(it->path(), borrado);
    }
  }
  // The image folder, when every folder on its way is a real one inside the documents folder.
  const fs::path relativa = base.directorioImagenes().lexically_relative(documentos);
  fs::path camino = documentos;
  for (const fs::path& parte : relativa) {
    if (parte.empty() || parte == "." || parte == "..") return;
    camino /= parte;
    if (!fs::is_directory(fs::symlink_status(camino, ec))) return;
  }
  for (fs::directory_iterator it(camino, ec), fin; !ec && it != fin; it.increment(ec)) {
    const std::string nombre = it->path().filename().string();
    if (fs::is_directory(it->symlink_status(ec)) || ec) continue;
    if (core::esTemporalDeEscritura(nombre) || esNombreProvisional(nombre, "", ".descarga-") ||
        esNombreProvisional(nombre, "", kNuevo)) {
      std::error_code borrado;
      fs::remove(it->path(), borrado);
    }
  }
}

// Finishes, under the lock, the change a killed update left, and then removes the rest of what it
// left; a folder that cannot be locked is another run's, left alone. A change that cannot be
// finished stops this update: its cause is logged and the general message shown, and nothing else
// is touched. So does a record that was removed as none to finish, once, named on the log and in
// the message; the next update finds none.
bool prepararCarpeta(const EntornoDescarga& e, const core::CerrojoDeCarpeta& cerrojo) {
  if (!cerrojo.tomado()) return true;
  CambioPendiente pendiente;
  try {
    pendiente = terminaCambioPendiente(e.base, e.idioma, e.fabricante);
  } catch (const std::exception& causa) {
    registro().warn("Exception: no se ha podido terminar la actualización anterior del catálogo: {}", causa.what());
    e.avisos.MessageBox(e.traducir("No se ha podido actualizar la base de datos de productos."), e.traducir("Aviso"));
    return false;
  }
  if (pendiente.estado == CambioPendiente::Estado::Retirado) {
    registro().warn("{}", lineaRegistroRetirado(pendiente));
    e.avisos.MessageBox(
        core::Mensaje(addon::traducible("No se ha podido actualizar la base de datos de productos: una actualización "
                                        "anterior dejó sin terminar el registro «%s», que no se podía usar. Se ha "
                                        "retirado, y la base de datos de productos queda como estaba: vuelva a "
                                        "actualizarla."),
                      {core::escapeInvalidUtf8(pendiente.registro.string())})
            .texto(e.traducir),
        e.traducir("Aviso"));
    return false;
  }
  // Finished, but with places that kept what they held: said once, and this update goes on.
  if (!pendiente.conservados.empty()) registro().warn("{}", lineaCambioTerminado(pendiente));
  limpiarRestos(e.base);
  return true;
}

// Refuses, before anything is staged or asked for, a catalogue file the update may not write: the
// tables are swapped inside it, where no safe write sees its mode, so it is checked as the safe
// write checks a file it replaces (the mode read, so that a write-protected file is refused to the
// administrator too). Logs the cause and shows the general message.
bool catalogoReemplazable(const EntornoDescarga& e) {
  try {
    core::compruebaReemplazable(e.base.ruta());
  } catch (const core::IoError& causa) {
    registro().warn("Exception: {}", causa.what());
    e.avisos.MessageBox(e.traducir("No se ha podido actualizar la base de datos de productos."), e.traducir("Aviso"));
    return false;
  }
  return true;
}

// Puts the staged catalogue `ruta` (held by `preparado`, removed when it goes unless kept) and the
// staged files in as one change. Once the change's record stays, after the tables are in, what it
// names is the next start's to put in, and is kept whatever else fails.
template <typename Preparado>
void ponerCambio(const BaseCatalogo& base, Preparado& preparado, const fs::path& ruta, Colocacion& colocacion,
                 SustitucionPreparada* sustitucion = nullptr) {
  try {
    aplicaCambio(base, Cambio{.catalogo = ruta, .archivos = colocacion.archivos(), .sustitucion = sustitucion});
  } catch (...) {
    if (fs::exists(registroCambio(base))) {
      preparado.conservar();
      colocacion.entregar();
    }
    throw;
  }
  colocacion.entregar();
}

// The pictures' download (actualizaImagenesFabricante) on a thread of its own, beside the loader's
// check of the staged tables: its dialog and its log lines are shown on this thread once it takes
// the result (toma), in their order, as when it runs here then, and the cause of their failure
// with them. When the update fails before, the download is stopped, and what it showed, logged and
// kept as a cause is dropped with the pictures it staged.
class ImagenesDeFondo {
 public:
  ImagenesDeFondo(const EntornoDescarga& e, const BaseCatalogo& catalogo, Colocacion& colocacion)
      : avisos_(relevo_, e.avisos), entorno_(conAvisos(e, avisos_)) {
    entorno_.causa = &causa_;
    resultado_ = std::async(std::launch::async, [this, &catalogo, &colocacion] {
      const struct Fin {
        Relevo& relevo;
        ~Fin() { relevo.termina(); }
      } fin{relevo_};
      const RegistroEnRelevo registro(relevo_);
      return actualizaImagenesFabricante(entorno_, catalogo, colocacion);
    });
  }
  ~ImagenesDeFondo() {
    if (!resultado_.valid()) return;
    detener();
    resultado_.wait();
  }
  ImagenesDeFondo(const ImagenesDeFondo&) = delete;
  ImagenesDeFondo& operator=(const ImagenesDeFondo&) = delete;

  // Stops the download at its next step, with nothing of it shown or logged: from any thread
  // before toma.
  void detener() { relevo_.detener(); }

  // The pictures' result; the cause of their failure kept in `causa`.
  std::optional<std::string> toma(CausaFallo& causa) {
    relevo_.atiende();
    std::optional<std::string> r = resultado_.get();
    if (r) causa.anota(causa_);
    return r;
  }

 private:
  Relevo relevo_;
  AvisosEnRelevo avisos_;
  CausaFallo causa_;
  EntornoDescarga entorno_;
  std::future<std::optional<std::string>> resultado_;
};

}  // namespace

std::optional<std::string> OnCatalogupdate(const EntornoDescarga& e, const core::Value& idProveedor,
                                           bool flagReiniciarComplemento) {
  // Two updates of one folder run one after the other, so the leftovers one finds are none of the
  // other's files; a folder that cannot be locked is not cleaned.
  const core::CerrojoDeCarpeta cerrojo(e.base.DirectorioBD());
  // A catalogue it may not write gets no placeholder version either.
  if (!catalogoReemplazable(e) || !prepararCarpeta(e, cerrojo)) return std::string("error");
  // One time limit for the tables and the pictures together.
  EntornoDescarga conPlazo = e;
  conPlazo.opciones.plazo = std::make_shared<http::Plazo>(e.plazoActualizacion);
  // What the failure's message names.
  CausaFallo causa;
  conPlazo.causa = &causa;
  bool hecho = false;
  try {
    // The tables and the pictures are staged and checked first; one change then puts them in
    // together, so that a failure or a kill never leaves the tables of one catalogue with the
    // pictures of another. The stages and their threads are those of the header.
    ArchivoProvisional tablas(e.base.ruta());
    const BaseCatalogo catalogo = BaseCatalogo::deArchivo(tablas.ruta(), e.fabricante);
    Colocacion imagenes(e.base.DirectorioBD(), "La imagen «{}»", e.fabricante);
    // Gone in the reverse order, before the staged files they use: the swap's checks, then the
    // pictures.
    std::optional<ImagenesDeFondo> deFondo;
    std::optional<SustitucionPreparada> sustitucion;
    // 1 fetch, 2 stage and 4 loader; once every table is staged, 5 pictures and 3 swap prepared
    // start beside the loader, a staged file the swap refuses stopping the pictures at once.
    hecho = !descargaTablas(conPlazo, tablas.ruta(), [&] {
      deFondo.emplace(conPlazo, catalogo, imagenes);
      sustitucion.emplace(e.base.ruta(), tablas.ruta(), [&f = *deFondo] { f.detener(); });
    });
    if (hecho) {
      // 3: a staged file the swap refuses fails the update here, nothing of the pictures shown.
      sustitucion->espera();
      // 5: the pictures' dialog and log lines, shown now that the loader has taken the tables.
      hecho = !deFondo->toma(causa);
    }
    // 6 commit.
    if (hecho) ponerCambio(e.base, tablas, tablas.ruta(), imagenes, &*sustitucion);
  } catch (const std::exception&) {
    // In words, a lack of memory too: no library's own text.
    registro().warn("Exception: {}", core::textoDelError(std::current_exception()));
    causa.anota(std::current_exception());
    hecho = false;
  }
  if (hecho) {
    avisoExito(e, flagReiniciarComplemento);
    return std::nullopt;
  }
  // The connection's message where the connection failed, the cause's otherwise.
  e.avisos.MessageBox(causa.mensaje(e.textoFabricante).texto(e.traducir), e.traducir("Aviso"));
  // The placeholder replaces the version table alone, in one transaction: whatever else the
  // catalogue holds stays.
  try {
    ponVersionProvisional(e.base.ruta(), idProveedor);
  } catch (const std::exception& causa) {
    registro().warn("Exception: {}", causa.what());
  }
  return std::string("error");
}

std::optional<std::string> OnCatalogupdateDesdeArchivoComprimido(const EntornoDescarga& e, bool flagReiniciarComplemento,
                                                                 const std::filesystem::path& rutaArchivo) {
  const std::filesystem::path& documentos = e.base.DirectorioBD();
  // As in OnCatalogupdate.
  const core::CerrojoDeCarpeta cerrojo(documentos);
  if (!catalogoReemplazable(e) || !prepararCarpeta(e, cerrojo)) return std::string("error");
  std::unique_ptr<zip_t, CierreZip> archivo;
  {
    int codigo = 0;
    if (!rutaArchivo.empty() && std::filesystem::is_regular_file(rutaArchivo)) {
      archivo.reset(zip_open(rutaArchivo.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    } else {
      codigo = ZIP_ER_NOENT;
    }
    if (!archivo) {
      registro().warn("Exception: el archivo del catálogo «{}» {}", core::escapeInvalidUtf8(rutaArchivo.string()),
                      causaZip(codigo));
      e.avisos.MessageBox(e.traducir("No se ha podido actualizar la base de datos de productos."), e.traducir("Aviso"));
      return std::string("error");
    }
  }
  // The failure being handled, in words, and "Error", as the archive's failures are logged.
  const auto anotaFallo = [] {
    registro().warn("{}", core::textoDelError(std::current_exception()));
    registro().warn("Error");
  };
  try {
    CarpetaProvisional extraidos(documentos);
    // Every other entry is staged beside its place as it is extracted; the change puts them in with
    // the tables, once everything is checked.
    Colocacion colocacion(documentos, "La entrada «{}» del archivo", e.fabricante);
    extraer(archivo.get(), extraidos.ruta(), colocacion, e.contrasenaArchivo, e.tamanoMaximoArchivo, e.fabricante);
    const std::filesystem::path nuevaBase = extraidos.ruta() / "bbdd.dat";
    if (!std::filesystem::is_regular_file(nuevaBase)) {
      throw core::FileError("El archivo no trae bbdd.dat en su primer nivel", rutaArchivo.string());
    }
    const std::vector<std::string> ausentes = tablasAusentes(nuevaBase);
    if (!ausentes.empty()) {
      std::string lista;
      for (const std::string& t : ausentes) lista += (lista.empty() ? "" : ", ") + t;
      throw core::FileError("El bbdd.dat del archivo no tiene las tablas del catálogo " + lista, rutaArchivo.string());
    }
    // Read as the add-on reads its catalogue at start-up: one it could not load never replaces it.
    compruebaCatalogo(nuevaBase, e.idioma, e.fabricante, rutaArchivo);
    ponerCambio(e.base, extraidos, nuevaBase, colocacion);
  } catch (const CatalogoPuestoConConservados&) {
    anotaFallo();
    // The tables went in, a file kept its old bytes: said as the online update says it, never as
    // an archive that put nothing in.
    CausaFallo causa;
    causa.anota(std::current_exception());
    e.avisos.MessageBox(causa.mensaje(e.textoFabricante).texto(e.traducir), e.traducir("Aviso"));
    return std::string("error");
  } catch (const std::exception&) {
    anotaFallo();
    e.avisos.MessageBox(
        e.traducir(rellenar(addon::traducible("No se ha podido actualizar la base de datos de productos {0}. "
                                              "Existen problemas con el archivo"),
                            "{0}", e.textoFabricante)),
        e.traducir("Aviso"));
    return std::string("error");
  }
  avisoExito(e, flagReiniciarComplemento);
  return std::nullopt;
}

}  // namespace catalog
