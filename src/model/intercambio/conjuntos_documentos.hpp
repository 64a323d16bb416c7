// The measure sets in the Quenta exchange document: a record of the add-on's own, as the gbXML
// document has no element for them, holding what the host keeps of each set.
#pragma once

#include "core/xml.hpp"

namespace model {

class ConjuntoMedidaMejora;
class ContextoImportacion;

// Appends the set's `MeasureSet` record under `elementoPadre`: its kind, the row of its host group
// as a project file keeps it (ConjuntoMedidaMejora::filaGrupoTarvo) and its host cost rows, each
// value with its host kind. The set, its group and its project are only read. UserDataError, naming
// the set, for a row its export refuses or a value the document cannot hold.
void exportarConjuntoAXML(const ConjuntoMedidaMejora& conjunto, core::xml::Element& elementoPadre);

// Every `MeasureSet` record of the Quenta document, in document order, becomes a set of the
// context's project, rebuilt from its host group and cost rows by Proyecto::importarDeTarvoConjuntos
// as from a host file, against the project rated as read (Proyecto::exportarYCalculoCalificacion,
// only when the document has such records). A record that cannot be read, a project that cannot be
// rated and a set whose import fails are import problems naming the record; the other sets stay.
void importarConjuntosDesdeQuenta(ContextoImportacion& ctx);

}  // namespace model
