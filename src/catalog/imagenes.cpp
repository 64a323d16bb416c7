// The product images: their names from the catalogue tables and their download.
#include "catalog/imagenes.hpp"

#include <algorithm>
#include <deque>
#include <exception>
#include <fstream>
#include <future>
#include <iterator>
#include <unordered_set>

#include "addon/traduccion.hpp"
#include "catalog/causa_fallo.hpp"
#include "catalog/cita.hpp"
#include "catalog/formato_imagen.hpp"
#include "catalog/registro.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"

namespace catalog {
namespace {

struct FuenteImagenes {
  std::string_view tabla;
  std::string_view columna;
  std::string_view columna2{};
};
constexpr FuenteImagenes kFuentes[] = {
    {"Norvane_TipoSolucion", "icono"},
    {"Norvane_SolucionAislamiento", "imagen"},
    {"Norvane_MaterialAislamiento", "imagenComplemento"},
    {"Norvane_MaterialPlaca", "imagenComplemento"},
    {"Norvane_MaterialAcabado", "imagenComplemento"},
    {"Norvane_SolucionHueco", "imagen"},
    {"Norvane_Vidrio", "imagen", "url"},
    {"Norvane_Marco", "imagen"},
};

bool esCaracterLibre(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
         c == '-' || c == '/';
}

}  // namespace

std::vector<core::Value> nombresImagenes(const BaseCatalogo& base) {
  std::vector<core::Value> nombres;
  // Those already listed: a catalogue of many products names many pictures.
  std::unordered_set<core::Value, core::ValueHash> vistos;
  const auto anadir = [&](const core::Value& v) {
    if (v.isText() && v.text().empty()) return;
    if (vistos.insert(v).second) nombres.push_back(v);
  };
  for (const FuenteImagenes& f : kFuentes) {
    // Only the picture columns are read.
    const std::string columnas =
        std::string(f.columna) + (f.columna2.empty() ? std::string() : ", " + std::string(f.columna2));
    for (const FilaCatalogo& fila :
         base.consultaDatosTabla({.nombreTabla = std::string(f.tabla), .nombreCampoFiltro1 = columnas})) {
      anadir(fila.at(f.columna));
      if (!f.columna2.empty()) anadir(fila.at(f.columna2));
    }
  }
  anadir(core::Value("banner.png"));
  anadir(core::Value("bannerOriginal.png"));
  return nombres;
}

std::string direccionImagen(std::string_view serverImagenes, std::string_view fabricante, std::string_view nombre) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string direccion =
      std::string(serverImagenes) + "/static/cmv/static/media/imagenesComplementos/" + std::string(fabricante) + "/";
  for (unsigned char c : core::encodeCp1252(nombre, core::OnError::Strict)) {
    if (esCaracterLibre(c)) {
      direccion += static_cast<char>(c);
    } else {
      direccion += '%';
      direccion += kHex[c >> 4];
      direccion += kHex[c & 0xF];
    }
  }
  return direccion;
}

bool esNombreImagen(std::string_view nombre) {
  if (nombre.empty() || nombre == "." || nombre == "..") return false;
  for (unsigned char c : nombre) {
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\' || c == ':') return false;
  }
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string_view::npos || punto == 0) return false;
  const std::string extension = core::asciiLower(nombre.substr(punto + 1));
  static constexpr std::string_view kExtensiones[] = {"png", "jpg", "jpeg", "gif", "svg", "pdf"};
  return std::find(std::begin(kExtensiones), std::end(kExtensiones), extension) != std::end(kExtensiones);
}

namespace {

// A fetched picture whose check runs beside the fetch of the next ones: its bytes are the check's,
// and come back with its result.
struct Comprobada {
  std::string bytes;
  std::exception_ptr fallo;  // none: the bytes are the picture its name says
};
struct Pendiente {
  std::string nombre;
  std::size_t tamano = 0;
  std::future<Comprobada> comprobacion;
};

// How many checks run at once, and how many bytes they hold together beside the picture being
// fetched.
constexpr std::size_t kComprobacionesALaVez = 4;
constexpr std::size_t kBytesEnComprobacion = std::size_t{32} << 20;

}  // namespace

std::vector<std::string> descargaImagenes(const EntornoDescarga& e, const std::vector<core::Value>& listadoImagenes,
                                          Colocacion& colocacion) {
  const std::filesystem::path carpeta = e.base.directorioImagenes().lexically_relative(e.base.DirectorioBD());
  avisarEsquema(e.serverImagenes);
  std::unique_ptr<Progreso> barra = e.avisos.ProgressDialog(
      e.traducir("Descargando..."),
      e.traducir(rellenaFabricante(
          addon::traducible("Descargando las imágenes de productos {0}.\nPor favor, espere..."), e.textoFabricante)));
  http::Opciones opciones = e.opciones;
  opciones.enEspera = [&] {
    if (barra->Detenido()) throw core::NetworkError("La descarga de las imágenes se ha detenido");
    barra->Espera();
  };
  std::uint64_t restante = e.tamanoMaximoImagenes;
  const double n = static_cast<double>(listadoImagenes.size());
  int k = 1;
  std::vector<std::string> fallidas;
  // Each picture is read whole as its picture before anything is written: what does not decode is
  // never staged. Its decoding runs beside the fetch of the next ones, and the results are taken in
  // the list's order, so that what is staged, logged and counted is as when each is checked in
  // turn; where the total may bind the next picture, the pending ones are taken first.
  std::deque<Pendiente> pendientes;
  std::uint64_t enComprobacion = 0;
  const auto tomar = [&] {
    Pendiente p = std::move(pendientes.front());
    pendientes.pop_front();
    enComprobacion -= p.tamano;
    try {
      Comprobada comprobada = p.comprobacion.get();
      if (comprobada.fallo) std::rethrow_exception(comprobada.fallo);
      Colocacion::Escritura& salida = colocacion.preparar(carpeta / p.nombre);
      salida.escribe(comprobada.bytes);
      salida.coloca();
      restante -= comprobada.bytes.size();
      barra->Update(static_cast<int>(static_cast<double>(k) / (n + 1.0) * 100.0));
      ++k;
    } catch (const std::exception& causa) {
      registro().warn("Exception: {}", causa.what());
      if (e.causa) e.causa->anota(std::current_exception());
      fallidas.push_back(p.nombre);
    }
  };
  const auto tomarTodas = [&] {
    while (!pendientes.empty()) tomar();
  };
  for (const core::Value& entrada : listadoImagenes) {
    if (barra->Detenido()) break;
    if (!entrada.isText()) {
      tomarTodas();
      registro().warn("Imagen omitida: el catálogo da {} como nombre de imagen", core::toRepr(entrada));
      continue;
    }
    const std::string& nombre = entrada.text();
    if (!esNombreImagen(nombre)) {
      tomarTodas();
      registro().warn("Imagen omitida: {} no es un nombre de imagen o PDF de la carpeta de imágenes", cita(nombre));
      continue;
    }
    const auto totalAlcanzado = [&] {
      const core::Mensaje causa("las imágenes del catálogo superan en total el tamaño máximo de %s bytes",
                                {std::to_string(e.tamanoMaximoImagenes)});
      registro().warn("Exception: {}", causa.texto());
      if (e.causa) e.causa->anota(causa);
      fallidas.push_back(nombre);
    };
    if (restante - std::min(restante, enComprobacion) <= e.opciones.tamanoMaximo) tomarTodas();
    if (restante == 0) {
      totalAlcanzado();
      break;
    }
    // Each picture may take what the others have left of the total, and no more than its own cap.
    const bool topeDelTotal = restante < e.opciones.tamanoMaximo;
    opciones.tamanoMaximo = static_cast<std::size_t>(std::min<std::uint64_t>(restante, e.opciones.tamanoMaximo));
    std::string bytes;
    try {
      bytes = http::get(direccionImagen(e.serverImagenes, e.fabricante, nombre), opciones);
    } catch (const http::ErrorPeticion& causa) {
      tomarTodas();
      registro().warn("Exception: {}", causa.what());
      // After a time-out the server is taken as gone; once the total is reached nothing more fits.
      if (causa.fallo() == http::Fallo::Tamano && topeDelTotal) {
        totalAlcanzado();
        break;
      }
      if (e.causa) e.causa->anota(std::current_exception());
      fallidas.push_back(nombre);
      if (causa.fallo() == http::Fallo::TiempoAgotado) break;
      continue;
    } catch (const std::exception& causa) {
      tomarTodas();
      registro().warn("Exception: {}", causa.what());
      if (e.causa) e.causa->anota(std::current_exception());
      fallidas.push_back(nombre);
      continue;
    }
    while (!pendientes.empty() &&
           (pendientes.size() >= kComprobacionesALaVez || enComprobacion + bytes.size() > kBytesEnComprobacion))
      tomar();
    const std::size_t tamano = bytes.size();
    pendientes.push_back({.nombre = nombre,
                          .tamano = tamano,
                          .comprobacion = std::async(std::launch::async, [nombre, bytes = std::move(bytes)]() mutable {
                            Comprobada r{.bytes = std::move(bytes), .fallo = nullptr};
                            try {
                              compruebaImagen(nombre, r.bytes);
                            } catch (...) {
                              r.fallo = std::current_exception();
                            }
                            return r;
                          })});
    enComprobacion += tamano;
  }
  tomarTodas();
  barra->Update(100);
  barra->Destroy();
  return fallidas;
}

std::vector<std::string> colocarImagenesIncluidas(const std::filesystem::path& origen,
                                                  const std::filesystem::path& carpeta) {
  namespace fs = std::filesystem;
  std::vector<fs::path> archivos;
  std::error_code ec;
  for (fs::directory_iterator it(origen, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code tipo;
    if (it->is_regular_file(tipo) && esNombreImagen(it->path().filename().string())) archivos.push_back(it->path());
  }
  if (ec) {
    registro().warn("Exception: no se pueden leer las imágenes del catálogo en «{}»: {}",
                    core::escapeInvalidUtf8(origen.string()), core::motivoSistema(ec));
    return {};
  }
  // The same order on every run, whatever order the folder lists them in.
  std::sort(archivos.begin(), archivos.end());
  if (!fs::is_directory(carpeta, ec)) fs::create_directories(carpeta, ec);
  if (ec) {
    registro().warn("Exception: no se puede crear la carpeta de imágenes «{}»: {}",
                    core::escapeInvalidUtf8(carpeta.string()), core::motivoSistema(ec));
    return {};
  }
  std::vector<std::string> fallidas;
  for (const fs::path& archivo : archivos) {
    const std::string nombre = archivo.filename().string();
    std::error_code hay;
    if (fs::exists(fs::symlink_status(carpeta / nombre, hay))) continue;
    try {
      std::ifstream entrada(archivo, std::ios::binary);
      const std::string datos = entrada ? std::string(std::istreambuf_iterator<char>(entrada), {}) : std::string();
      if (!entrada.is_open() || entrada.bad())
        throw core::IoError("No se puede leer la imagen «" + core::escapeInvalidUtf8(archivo.string()) + "»");
      core::escribeArchivoSeguro(carpeta / nombre, datos);
    } catch (const std::exception& causa) {
      registro().warn("Exception: {}", causa.what());
      fallidas.push_back(nombre);
    }
  }
  return fallidas;
}

std::optional<std::string> actualizaImagenesFabricante(const EntornoDescarga& e, const BaseCatalogo& catalogo,
                                                       Colocacion& colocacion) {
  try {
    const std::vector<core::Value> nombres = nombresImagenes(catalogo);
    // More than one change puts in: refused before any is fetched.
    const auto aPoner = static_cast<std::size_t>(std::count_if(nombres.begin(), nombres.end(), [](const core::Value& v) {
      return v.isText() && esNombreImagen(v.text());
    }));
    if (aPoner > kMaximoArchivosCambio) {
      const core::Mensaje causa(
          core::traducible("el catálogo nombra %s imágenes, más de las %s que pone una actualización"),
          {std::to_string(aPoner), std::to_string(kMaximoArchivosCambio)});
      registro().warn("Exception: {}", causa.texto());
      if (e.causa) e.causa->anota(causa);
      return std::string(kErrorBD);
    }
    const std::vector<std::string> fallidas = descargaImagenes(e, nombres, colocacion);
    if (fallidas.empty()) return std::nullopt;
    registro().warn("Exception: {}", imagenesNoDescargadas(fallidas.size()).texto());
    if (e.causa) e.causa->deImagenes(fallidas.size());
  } catch (const std::exception& causa) {
    registro().warn("Exception: {}", causa.what());
    if (e.causa) e.causa->anota(std::current_exception());
  }
  return std::string(kErrorBD);
}

}  // namespace catalog
