// A measure set and its host measure group, both ways: the import that rebuilds the set from its
// rated group and the export that writes the set into it, for either kind of set.
#pragma once

namespace model::conjuntos {

// Fills in the exchange entries of both kinds of set (TipoConjunto), which the layers
// beneath this one call through the set's importarDeTarvo and exportarAAplicacionTarvo.
void conectaIntercambioGrupo();

}  // namespace model::conjuntos
