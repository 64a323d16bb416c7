// The project's reading of the exchange-document pair: the class an envelope surface calls for, and
// the steps that are the project's own (the shading patterns, which link elements and openings).
#pragma once

#include <string_view>

#include "core/xml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/classinfo.hpp"
#include "tarvo/lectura_documentos.hpp"

namespace model {

class ContextoImportacion;

namespace importacion_documentos {

// The opaque class a gbXML `Surface` calls for, by the first family of nine whose surface type,
// sun exposure ("true", or no exposure: absent or empty) and tilt text it has, and by the mode word
// in the id of its construction: the estimated class when the id holds "Estimada" (for floors on the
// ground and the three partition families also "Estimado"), else the known one when it holds
// "Conocida" (for floors on the ground also "Conocido"), else the default one. Null when no family
// fits. Texts are compared exactly, case and blanks counting.
const orm::ClassInfo* claseDeSuperficie(const core::xml::Element& surface, std::string_view idConstruccion);

// Every `ShadowPattern` of the Quenta document, in document order, becomes a pattern of the
// context's project that the elements and openings it names (their document ids, through the
// import's id map) point to, with its name and polygons. A pattern that cannot be read is removed
// again, the elements and openings keep the pattern they had, and the import's problems get the
// line "Error no se ha podido crear el patron sombra." with the pattern's id and the cause.
void importarPatronesSombra(ContextoImportacion& ctx);

// A project read from a pair, with what its reading reported.
struct ProyectoImportado {
  Proyecto* proyecto;
  Proyecto::InformeImportacion informe;
};
// Reads the pair into a new project whose `rutaSource` is the pair's picture folder. The project is
// kept only when the whole reading succeeds; otherwise it is removed with everything the reading
// made and the error goes on. The pair's documents are freed as soon as they have been read.
ProyectoImportado importarEnProyectoNuevo(tarvo::documentosIntercambio::ParLeido&& par);
// The same from the two files (see tarvo::documentosIntercambio::leerPar).
ProyectoImportado importarArchivosEnProyectoNuevo(const std::filesystem::path& rutaGbXML,
                                                  const std::filesystem::path& rutaXML);

}  // namespace importacion_documentos
}  // namespace model
