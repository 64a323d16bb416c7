// The measure sets in the Quenta exchange document: a record of the add-on's own, as the gbXML
// document has no element for them, holding what the host keeps of each set.
#pragma once

#include "core/xml.hpp"

namespace model {

class ContextoImportacion;
class Proyecto;

// Appends a `MeasureSet` record under `elementoPadre` for each set of the project, in its order,
// and for each group it keeps as the host gave it (Proyecto::gruposSinLeer) at the group's place in
// the host's list: its kind, the row of its host group as a project file keeps it
// (ConjuntoMedidaMejora::filaGrupoTarvo, a kept group's own members) and its host cost rows, each
// value with its host kind. A cost row of no measure (Proyecto::filasSinMedida) goes in the record
// of the set its set column names, else in the first; with no record at all it is reported as left
// out. The project is only read. UserDataError, naming the set, for a row its export refuses or a
// value the document cannot hold.
void exportarConjuntosAXML(const Proyecto& proyecto, core::xml::Element& elementoPadre);

// Every `MeasureSet` record of the Quenta document, in document order, becomes a set of the
// context's project, rebuilt from its host group and cost rows by Proyecto::importarDeTarvoConjuntos
// as from a host file, against the project rated as read (Proyecto::exportarYCalculoCalificacion,
// only when the document has such records). A record that cannot be read, a project that cannot be
// rated and a set whose import fails are import problems naming the record; the other sets stay.
void importarConjuntosDesdeQuenta(ContextoImportacion& ctx);

}  // namespace model
