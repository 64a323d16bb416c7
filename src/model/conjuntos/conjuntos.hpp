// What the measure sets' operations share: the results they compare.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/proyecto/medidas.hpp"
#include "tarvo/cifras.hpp"

namespace model::conjuntos {

// A number of a host object of a rating (the building's `datosGlobales`) by its field name; `de`
// says whose they are for the message. UserDataError when the object is missing (not rated) and
// FileError when the field is no number. The rating's results are read as tarvo::CifrasCalificacion.
double campoResultado(const Value& resultados, std::string_view campo, std::string_view de);

// The figures of the project's rating: UserDataError while the project has not been rated.
tarvo::CifrasCalificacion cifrasDelProyecto(const Proyecto& proyecto);
// The figures of the set's improved building: UserDataError "No hay resultados del conjunto ...:
// hay que calificarlo antes" while the set has not been rated.
tarvo::CifrasCalificacion cifrasMejoradas(const ConjuntoMedidaMejora& conjunto);

// How much a figure falls from the building before the measures to the improved one, in per cent
// of the first, rounded to `decimales` halves away from zero; 0 when the first is 0 or below.
// UserDataError when either lacks the figure (the improved building's asked first).
double porcentajeReduccion(const tarvo::CifrasCalificacion& antes, const tarvo::CifrasCalificacion& despues,
                           tarvo::Cifra cifra, int decimales);

// "del conjunto de medidas de mejora «Envolvente»": whose results or data a message speaks of.
std::string delConjunto(const ConjuntoMedidaMejora& conjunto);

// The improved building of a rated set: `datosNuevoEdificio` of its host measure group; null while
// the set has no group or its group has not been rated.
Value edificioMejorado(const ConjuntoMedidaMejora& conjunto);
// Why the host could not rate the set's improved building: its rating left it no valid case, with
// the host's own message, which names the datum and the row (a text of ours when it gives none).
// None when the host rated it, and while it has not been rated.
std::optional<std::string> porQueTarvoNoCalificaElMejorado(const ConjuntoMedidaMejora& conjunto);
// Its results (`datosResultados`); null while there is no improved building. One the host could
// not rate is a UserDataError with the rating's own message, which names the datum and the row.
Value resultadosMejorados(const ConjuntoMedidaMejora& conjunto);
// The same for an operation that needs them: UserDataError while the set is unrated.
Value resultadosMejoradosCalificados(const ConjuntoMedidaMejora& conjunto);

// The set's measures of the kind `clase` (those of a class derived from the kind among them), in
// the order of `medidas`. Empty for a set that never had a measure.
std::vector<MedidaMejora*> medidasDeClase(const ConjuntoMedidaMejora& conjunto, ClaseMedida clase);

// Whether two host values hold the same: lists, tuples and host objects element by element (a
// deep copy holds copies of its host objects, which compare by identity otherwise); anything else
// as values compare. Nesting deeper than any host array is taken as a difference, so that a list
// holding itself ends the walk.
bool mismoContenido(const Value& a, const Value& b, int profundidad = 0);

// Notes on the set what its improved project is built from: a deep copy of the `mejoras` its host
// measure group holds now (null when it has no group, or a group without them). Whoever links a
// newly built improved project to the set calls it, so that the equipment comparisons know when
// the set's group has been given other measures since and the project must be built again.
void anotaMejorasDelProyectoMejorado(ConjuntoMedidaMejora& conjunto);
// Whether the set has an improved project noted as built from the `mejoras` its group holds now.
bool proyectoMejoradoAlDia(const ConjuntoMedidaMejora& conjunto);

// Whether the set compares its projects element by element, as a whole-building set does, rather
// than by what its measures act on: its kind entry (TipoConjunto) says.
bool comparaPorElementos(const ConjuntoMedidaMejora& conjunto);

// The improved project the set was built into (`proyectoMejorado`). UserDataError naming the set
// while it has none: convierteEnCasoBase builds it, and the project and its records stay good until
// it builds another.
Proyecto& proyectoMejorado(const ConjuntoMedidaMejora& conjunto);

// The elements of one family of the improved project by name, gathered once: the counterpart of a
// base element is the first element of the list, in its order, whose name is the same text (the
// whole text, case-sensitive, not trimmed). The improved project bears the base project's names,
// so a renovated element is found under its own.
template <class T>
class HomologosPorNombre {
 public:
  explicit HomologosPorNombre(const std::vector<T*>& mejorados) {
    for (T* e : mejorados) porNombre_.try_emplace(clave(*e), e);
  }
  // The counterpart of `base`, or null when no element bears its name.
  T* de(const T& base) const {
    const auto it = porNombre_.find(clave(base));
    return it == porNombre_.end() ? nullptr : it->second;
  }

 private:
  // A host name in its code page reads as the text it stands for; elements without a name pair
  // with each other.
  std::optional<std::string> clave(const T& e) const {
    const Value v = e.value(RegistroModelo::nombre);
    if (v.isNull()) return std::nullopt;
    return core::hostText(v);
  }
  std::unordered_map<std::optional<std::string>, T*> porNombre_;
};

}  // namespace model::conjuntos
