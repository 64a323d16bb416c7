// Fingerprints of files' contents.
#include "core/huella.hpp"

#include <functional>
#include <string>
#include <system_error>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/lectura.hpp"

namespace core {

HuellaContenido HuellaContenido::de(std::string_view contenido) {
  HuellaContenido h;
  h.longitud_ = contenido.size();
  h.hash_ = std::hash<std::string_view>{}(contenido);
  return h;
}

std::optional<HuellaContenido> huellaDeArchivo(const std::filesystem::path& ruta) {
  std::error_code error;
  const std::string contenido = leeArchivo(ruta, error);
  if (error == std::errc::no_such_file_or_directory) return std::nullopt;
  if (error)
    throw IoError(Mensaje("No se puede leer el archivo «%s»: %s",
                          {escapeInvalidUtf8(ruta.string()), mensajeMotivoSistema(error)}));
  return HuellaContenido::de(contenido);
}

CambioDeArchivo cambioDesde(const std::filesystem::path& ruta, const HuellaContenido& conocida) {
  std::optional<HuellaContenido> ahora;
  try {
    ahora = huellaDeArchivo(ruta);
  } catch (const IoError&) {
    return {.cambiado = true, .ahora = std::nullopt};
  }
  if (!ahora) return {};
  return {.cambiado = *ahora != conocida, .ahora = ahora};
}

}  // namespace core
