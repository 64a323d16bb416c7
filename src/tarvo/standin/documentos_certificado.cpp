// The host's certificate writers, as the stand-in has them: a record of the arguments received.
#include "tarvo/standin/documentos_certificado.hpp"

#include <filesystem>
#include <string>

#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {
namespace {

constexpr std::size_t kLargoRepr = 200;

// The repr cut to its first kLargoRepr bytes, never inside a UTF-8 character.
std::string corto(std::string repr) {
  if (repr.size() <= kLargoRepr) return repr;
  // Steps back while the first byte to be dropped is a UTF-8 continuation byte (10xxxxxx). With a
  // two-byte character at 199 and 200, `fin` goes from 200 to 199 and the whole character is left
  // out. The dots come on top of the limit, so a cut repr can reach 203 bytes.
  std::size_t fin = kLargoRepr;
  while (fin > 0 && (static_cast<unsigned char>(repr[fin]) & 0xC0) == 0x80) --fin;
  repr.resize(fin);
  return repr + "...";
}

}  // namespace

void escribeDocumentoCertificado(std::string_view escritor, const ArgumentosNombrados& argumentos) {
  const core::Value* filename = nullptr;
  // The loop does not stop at a match, so the last `filename` wins if the name is repeated.
  for (const auto& [nombre, valor] : argumentos)
    if (nombre == "filename") filename = &valor;
  if (!filename || (!filename->isText() && !filename->isBytes()))
    throw core::InternalError("tarvo::standin::" + std::string(escritor) +
                              ": the named argument 'filename' is missing or no text");
  const std::string ruta = core::hostText(*filename);

  std::string contenido = std::string(escritor) + "\n";
  for (const auto& [nombre, valor] : argumentos) contenido += nombre + " = " + corto(core::toRepr(valor)) + "\n";

  // Builds the exception without throwing it, so each `throw` stays visible where the check fails.
  const auto falla = [&ruta](const std::string& porque) {
    return core::IoError("No se puede escribir el archivo «" + ruta + "»: " + porque);
  };
  if (ruta.empty()) throw falla("no tiene nombre");
  std::error_code error;
  // With the error_code overload a path that cannot be examined counts as no folder, and the write
  // below is attempted.
  if (std::filesystem::is_directory(std::filesystem::path(ruta), error)) throw falla("es una carpeta");
  core::escribeArchivoSeguro(ruta, contenido);
}

void Host::generaInforme(const ArgumentosNombrados& argumentos) {
  escribeDocumentoCertificado("GeneraInforme", argumentos);
}

void Host::escribirXML(const ArgumentosNombrados& argumentos) {
  escribeDocumentoCertificado("escribirXML", argumentos);
}

}  // namespace tarvo::standin
