// The host's general option lists: fuels, standards in force, thermal masses.
#include "tarvo/standin/listados.hpp"

namespace tarvo {

namespace standin {

const Listados& listados() {
  static const Listados lists = [] {
    Listados l;
    fillListadosGenerales(l);
    fillListadosCalderas(l);
    fillListadosEquipos(l);
    return l;
  }();
  return lists;
}

void fillListadosGenerales(Listados& l) {
  // The fuel names the whole system uses as keys.
  for (const char* fuel : {"Gas Natural", "Gasóleo-C", "Electricidad", "GLP", "Carbón", "Biocarburante",
                           "Biomasa/Renovable", "BiomasaDens"})
    l.listadoCombustibles.list().push_back(entry({fuel}));
  // Building codes in force when a building was built, oldest first (the position is what the
  // default envelope tables are looked up by).
  for (const char* code : {"Anterior", "NBE-CT-79", "C.T.E.", "CTE 2013"})
    l.normativaVigente.list().push_back(entry({code}));
  for (const char* mass : {"Ligera", "Media", "Pesada"}) l.listadoMasas.list().push_back(entry({mass}));
}

}  // namespace standin
}  // namespace tarvo
