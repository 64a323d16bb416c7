// Fingerprints of files' contents.
#include "core/huella.hpp"

#include <cerrno>
#include <fstream>
#include <system_error>

#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace core {

HuellaContenido HuellaContenido::de(std::string_view contenido) {
  HuellaContenido h;
  h.anade(contenido);
  return h;
}

void HuellaContenido::anade(std::string_view trozo) {
  constexpr std::uint64_t kPrimo = 1099511628211ULL;
  for (const char c : trozo) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * kPrimo;
  longitud_ += trozo.size();
}

std::optional<HuellaContenido> huellaDeArchivo(const std::filesystem::path& ruta) {
  const auto fallo = [&](std::error_code error) {
    return IoError(Mensaje("No se puede leer el archivo «%s»: %s",
                           {escapeInvalidUtf8(ruta.string()), mensajeMotivoSistema(error)}));
  };
  std::error_code error;
  const std::filesystem::file_status estado = std::filesystem::status(ruta, error);
  if (estado.type() == std::filesystem::file_type::not_found) return std::nullopt;
  if (error) throw fallo(error);
  if (std::filesystem::is_directory(estado)) throw fallo(std::make_error_code(std::errc::is_a_directory));
  errno = 0;
  std::ifstream entrada(ruta, std::ios::binary);
  if (!entrada) throw fallo(std::error_code(errno != 0 ? errno : EACCES, std::generic_category()));
  HuellaContenido h;
  char trozo[1 << 16];
  while (entrada.read(trozo, sizeof trozo) || entrada.gcount() > 0)
    h.anade(std::string_view(trozo, static_cast<std::size_t>(entrada.gcount())));
  if (entrada.bad()) throw fallo(std::make_error_code(std::errc::io_error));
  return h;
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
