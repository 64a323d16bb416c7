// The catalogue update commands.
#include "catalog/actualizacion.hpp"

#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <memory>
#include <vector>

#include "catalog/carga.hpp"
#include "catalog/imagenes.hpp"
#include "catalog/registro.hpp"
#include "core/errors.hpp"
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
                            ? "Base de datos de productos {0} actualizada.\nDebe reiniciar Tarvo para poder utilizar "
                              "correctamente el complemento {1}."
                            : "Base de datos de productos {0} actualizada.";
  mensaje = rellenar(rellenar(std::move(mensaje), "{0}", e.textoFabricante), "{1}", e.fabricanteVersionComplemento);
  e.avisos.MessageBox(e.traducir(mensaje), e.traducir("Aviso"));
}

// --- the archive ---

// An archive entry's name as a path below the target folder: a drive letter, leading separators
// and every "." and ".." component removed; empty when nothing is left.
std::filesystem::path rutaConfinada(std::string_view nombre) {
  std::string n(nombre);
  for (char& c : n) {
    if (c == '\\') c = '/';
  }
  if (n.size() >= 2 && n[1] == ':' && ((n[0] >= 'A' && n[0] <= 'Z') || (n[0] >= 'a' && n[0] <= 'z'))) n.erase(0, 2);
  std::filesystem::path ruta;
  std::size_t inicio = 0;
  while (inicio <= n.size()) {
    std::size_t barra = n.find('/', inicio);
    if (barra == std::string::npos) barra = n.size();
    const std::string parte = n.substr(inicio, barra - inicio);
    if (!parte.empty() && parte != "." && parte != "..") ruta /= parte;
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
    default:
      return "el archivo zip está dañado (código " + std::to_string(codigo) + ")";
  }
}

struct CierreZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct CierreEntrada {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// A fresh folder beside the documents folder's files, removed with everything in it.
class CarpetaProvisional {
 public:
  explicit CarpetaProvisional(const std::filesystem::path& dentroDe)
      : ruta_(core::temporal::creaCarpeta(dentroDe, ".norvane-archivo-")) {}
  ~CarpetaProvisional() {
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  CarpetaProvisional(const CarpetaProvisional&) = delete;
  CarpetaProvisional& operator=(const CarpetaProvisional&) = delete;
  const std::filesystem::path& ruta() const noexcept { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

// Extracts every entry, in the order of the central directory, below `carpeta`; returns the files
// written, relative to it. Throws core::FileError saying which entry failed and why.
std::vector<std::filesystem::path> extraer(zip_t* archivo, const std::filesystem::path& carpeta,
                                           const std::string& contrasena, std::uint64_t maximo) {
  std::vector<std::filesystem::path> escritos;
  const zip_int64_t n = zip_get_num_entries(archivo, 0);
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
    zip_uint8_t sistema = 0;
    zip_uint32_t atributos = 0;
    if (zip_file_get_external_attributes(archivo, indice, 0, &sistema, &atributos) == 0 && sistema == ZIP_OPSYS_UNIX &&
        ((atributos >> 16) & S_IFMT) == S_IFLNK) {
      throw falla("es un enlace, y el archivo del catálogo no los admite");
    }
    const std::filesystem::path relativa = rutaConfinada(nombre);
    if (relativa.empty()) continue;
    const std::filesystem::path destino = carpeta / relativa;
    if (!nombre.empty() && (nombre.back() == '/' || nombre.back() == '\\')) {
      std::filesystem::create_directories(destino);
      continue;
    }
    std::filesystem::create_directories(destino.parent_path());
    std::unique_ptr<zip_file_t, CierreEntrada> entrada(zip_fopen_index_encrypted(archivo, indice, 0, contrasena.c_str()));
    if (!entrada) throw falla(causaZip(zip_error_code_zip(zip_get_error(archivo))));
    std::ofstream salida(destino, std::ios::binary | std::ios::trunc);
    if (!salida) throw falla("no se puede escribir " + destino.string());
    while (true) {
      const zip_int64_t leidos = zip_fread(entrada.get(), bloque.data(), bloque.size());
      if (leidos < 0) throw falla(causaZip(zip_error_code_zip(zip_file_get_error(entrada.get()))));
      if (leidos == 0) break;
      total += static_cast<std::uint64_t>(leidos);
      if (total > maximo) {
        throw falla("el archivo ocupa más de " + std::to_string(maximo) + " bytes una vez extraído");
      }
      salida.write(bloque.data(), leidos);
    }
    salida.close();
    if (!salida) throw falla("no se puede escribir " + destino.string());
    escritos.push_back(relativa);
  }
  return escritos;
}

// Copies one extracted file over its namesake of the documents folder through a fresh file, so a
// failure leaves the old one whole.
void copiarEncima(const std::filesystem::path& origen, const std::filesystem::path& destino) {
  std::filesystem::create_directories(destino.parent_path());
  const std::filesystem::path provisional =
      core::temporal::creaArchivo(destino.parent_path(), destino.filename().string() + ".nuevo-");
  std::filesystem::copy_file(origen, provisional, std::filesystem::copy_options::overwrite_existing);
  std::error_code ec;
  std::filesystem::rename(provisional, destino, ec);
  if (ec) {
    std::error_code otro;
    std::filesystem::remove(provisional, otro);
    throw core::IoError("No se puede guardar " + destino.string() + ": " + ec.message());
  }
}

}  // namespace

CargaTabla versionProvisional(const core::Value& idProveedor) {
  if (!idProveedor.isInt() || idProveedor.isBool()) {
    throw core::InternalError("OnCatalogupdate: no hay proveedor leído del catálogo (idProveedor es " +
                              core::toRepr(idProveedor) + ")");
  }
  CargaTabla c{.nombreTabla = "Norvane_VersionActual",
               .nombreTablaRelacion = "Norvane_Proveedor",
               .nombreCampoRelacion = "proveedor"};
  c.listaCampos = core::Json::array({core::Json{
      {"pk", 1},
      {"fields", core::Json{{"descripcion", ""}, {"proveedor", idProveedor.asInt()}, {"version", 99999999}}},
      {"model", "libreriasNorvaneConCatalan.versionactual"}}});
  c.tipoCampos = core::Json{{"descripcion", "VARCHAR2(1000)"}, {"proveedor", "INTEGER"}, {"version", "NUMBER(5,5)"}};
  return c;
}

std::optional<std::string> OnCatalogupdate(const EntornoDescarga& e, const core::Value& idProveedor,
                                           bool flagReiniciarComplemento) {
  const std::optional<std::string> resultadoDescarga = actualizaBaseDeDatosTarvo(e);
  const std::optional<std::string> resultadoImagenes = actualizaImagenesFabricante(e);
  if (!resultadoDescarga && !resultadoImagenes) {
    avisoExito(e, flagReiniciarComplemento);
    return std::nullopt;
  }
  e.avisos.MessageBox(e.traducir(rellenar("No se ha podido actualizar la base de datos de productos {0}. Existen "
                                          "problemas de conexión con internet.",
                                          "{0}", e.textoFabricante)),
                      e.traducir("Aviso"));
  // The placeholder replaces the version table alone, in one transaction: whatever else the
  // catalogue holds stays.
  try {
    const CargaTabla version = versionProvisional(idProveedor);
    const ArchivoProvisional provisional(e.base.ruta());
    cargarDatosTabla(provisional.ruta(), version, /*provisional=*/true);
    static constexpr std::string_view kVersion[] = {"Norvane_VersionActual"};
    reemplazarTablas(e.base.ruta(), provisional.ruta(), kVersion);
  } catch (const std::exception& causa) {
    registro().warn("Exception: {}", causa.what());
  }
  return std::string("error");
}

void OnCatalogupdateDesdeArchivoComprimido(const EntornoDescarga& e, bool flagReiniciarComplemento,
                                           const std::filesystem::path& rutaArchivo) {
  const std::filesystem::path& documentos = e.base.DirectorioBD();
  std::unique_ptr<zip_t, CierreZip> archivo;
  {
    int codigo = 0;
    if (!rutaArchivo.empty() && std::filesystem::is_regular_file(rutaArchivo)) {
      archivo.reset(zip_open(rutaArchivo.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &codigo));
    } else {
      codigo = ZIP_ER_NOENT;
    }
    if (!archivo) {
      registro().warn("Exception: el archivo del catálogo «{}» {}", rutaArchivo.string(), causaZip(codigo));
      e.avisos.MessageBox(e.traducir("No se ha podido actualizar la base de datos de productos."), e.traducir("Aviso"));
      return;
    }
  }
  try {
    const CarpetaProvisional extraidos(documentos);
    const std::vector<std::filesystem::path> escritos =
        extraer(archivo.get(), extraidos.ruta(), e.contrasenaArchivo, e.tamanoMaximoArchivo);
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
    reemplazarTablas(e.base.ruta(), nuevaBase);
    for (const std::filesystem::path& relativa : escritos) {
      if (relativa == "bbdd.dat") continue;
      copiarEncima(extraidos.ruta() / relativa, documentos / relativa);
    }
  } catch (const std::exception& causa) {
    registro().warn("{}", causa.what());
    registro().warn("Error");
    e.avisos.MessageBox(e.traducir(rellenar("No se ha podido actualizar la base de datos de productos {0}. Existen "
                                            "problemas con el archivo",
                                            "{0}", e.textoFabricante)),
                        e.traducir("Aviso"));
    return;
  }
  avisoExito(e, flagReiniciarComplemento);
}

}  // namespace catalog
