// The choice of the savings sheets that fit an action's measure set.
#pragma once

#include <functional>
#include <vector>

#include "orm/classinfo.hpp"

namespace model {
class ConjuntoMedidaMejora;
}

namespace caes {

// What a set changes, as the choice reads it.
struct Indicadores {
  bool estaEnCanarias = false;
  bool aislamiento = false;
  bool huecos = false;
  bool instalaciones = false;
  bool termicasOIluminacion = false;
  bool calderaPorBombaDeCalor = false;
  bool solarTermicaACS = false;
  bool iluminacion = false;
};

// A whole-building set answers for itself; any other set through its measures, each told by its
// own class (a class derived from an insulation, opening or installation measure counts as none).
// The flags of several installation measures are joined: any measure that changes something counts.
Indicadores indicadores(model::ConjuntoMedidaMejora& c);

enum class Arbol { Residencial, Terciario };

// The sheet classes that fit, in the order they are made. `porcentaje` gives the renovated share
// of the envelope in per cent; it is read only when the set changes no installation.
std::vector<const orm::ClassInfo*> fichasQueCorresponden(Arbol arbol, const Indicadores& i,
                                                         const std::function<double()>& porcentaje);

}  // namespace caes
