// A project's exchange-document pair read from its two texts, and a written document's text without
// what its writer gives anew each time: the two halves of the pair's round trip, shared by its test
// and its fuzz target.
#pragma once

#include <filesystem>
#include <regex>
#include <string>
#include <string_view>
#include <utility>

#include "model/intercambio/importacion_documentos.hpp"
#include "tarvo/lectura_documentos.hpp"

namespace modeltest {

// The pair read into a new project, the pictures its Quenta document names looked for in
// `carpetaImagenes`; the reader's own errors reach the caller, and a refused pair leaves no project.
inline model::importacion_documentos::ProyectoImportado leePar(std::string_view gbxml, std::string_view quenta,
                                                                const std::filesystem::path& carpetaImagenes) {
  return model::importacion_documentos::importarEnProyectoNuevo(
      tarvo::documentosIntercambio::leerTextos(gbxml, quenta, carpetaImagenes));
}

// The text without what a writer gives anew each time: the registry's numbers at the end of an id
// or a name (Surface_12, Material7, "construction for Tarvo 12") and inside ids and references to
// them, and the drawn corners of the surfaces.
inline std::string sinIds(const std::string& texto) {
  static const std::regex kId("([A-Za-z_ ])[0-9]+([\"<])");
  static const std::regex kCoordenada("<Coordinate>[^<]*</Coordinate>");
  static const std::regex kAtributoId("([A-Za-z]*[iI]d(Ref)?=\")([^\"]*)\"");
  static const std::regex kNumero("[0-9]+");
  const std::string sinCoordenadas = std::regex_replace(texto, kCoordenada, "<Coordinate/>");
  std::string out;
  auto desde = sinCoordenadas.cbegin();
  for (std::sregex_iterator it(sinCoordenadas.begin(), sinCoordenadas.end(), kAtributoId), fin; it != fin; ++it) {
    out.append(desde, (*it)[3].first);
    out += std::regex_replace((*it)[3].str(), kNumero, "#");
    desde = (*it)[3].second;
  }
  out.append(desde, sinCoordenadas.cend());
  return std::regex_replace(out, kId, "$1#$2");
}

}  // namespace modeltest
