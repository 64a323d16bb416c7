// The host reading an exchange-document pair from its files.
#include "tarvo/lectura_documentos.hpp"

#include <fstream>
#include <system_error>
#include <utility>

#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace tarvo::documentosIntercambio {

core::xml::Element leerDocumento(std::string_view texto, std::string_view cual) {
  // A DTD is where entities are declared: the exchange documents carry none.
  if (texto.find("<!DOCTYPE") != std::string_view::npos)
    throw core::FileError("El documento " + std::string(cual) +
                          " declara un DTD; los documentos de intercambio no llevan ninguno");
  try {
    return core::xml::parse(texto);
  } catch (const core::FileError& e) {
    throw core::FileError("El documento " + std::string(cual) + " no es un XML válido: " + e.what());
  }
}

core::xml::Element leerArchivo(const std::filesystem::path& ruta, std::string_view cual, std::uintmax_t maxBytes) {
  std::error_code ec;
  const std::uintmax_t bytes = std::filesystem::file_size(ruta, ec);
  if (ec)
    throw core::FileError("El documento " + std::string(cual) + " «" + core::escapeInvalidUtf8(ruta.string()) +
                          "» no existe o no se puede leer");
  if (bytes > maxBytes)
    throw core::FileError("El documento " + std::string(cual) + " «" + core::escapeInvalidUtf8(ruta.string()) +
                          "» ocupa " + std::to_string(bytes) + " bytes, más de los " + std::to_string(maxBytes) +
                          " que se admiten");
  std::ifstream in(ruta, std::ios::binary);
  if (!in)
    throw core::FileError("No se puede abrir el documento " + std::string(cual) + " «" +
                          core::escapeInvalidUtf8(ruta.string()) + "»");
  // One byte beyond the size taken, to tell a file that has grown since.
  std::string texto(static_cast<std::size_t>(bytes) + 1, '\0');
  in.read(texto.data(), static_cast<std::streamsize>(texto.size()));
  if (in.bad())
    throw core::FileError("No se puede leer el documento " + std::string(cual) + " «" +
                          core::escapeInvalidUtf8(ruta.string()) + "»");
  texto.resize(static_cast<std::size_t>(in.gcount()));
  if (texto.size() > bytes)
    throw core::FileError("El documento " + std::string(cual) + " «" + core::escapeInvalidUtf8(ruta.string()) +
                          "» cambió mientras se leía");
  return leerDocumento(texto, cual);
}

namespace {

ParLeido par(core::xml::Element gbXML, core::xml::Element quenta, std::filesystem::path carpetaImagenes) {
  std::map<std::string, std::string, std::less<>> prefijos{{"g", gbXML.namespaceUri()}, {"d", quenta.namespaceUri()}};
  return {std::move(gbXML), std::move(quenta), std::move(prefijos), std::move(carpetaImagenes)};
}

}  // namespace

ParLeido leerPar(const std::filesystem::path& rutaGbXML, const std::filesystem::path& rutaXML) {
  core::xml::Element gbXML = leerArchivo(rutaGbXML, "gbXML");
  core::xml::Element quenta = leerArchivo(rutaXML, "Quenta");
  return par(std::move(gbXML), std::move(quenta), std::filesystem::absolute(rutaXML).parent_path());
}

ParLeido leerTextos(std::string_view gbxml, std::string_view quenta, const std::filesystem::path& carpetaImagenes) {
  return par(leerDocumento(gbxml, "gbXML"), leerDocumento(quenta, "Quenta"), carpetaImagenes);
}

}  // namespace tarvo::documentosIntercambio
