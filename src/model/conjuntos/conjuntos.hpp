// What the measure sets' operations share: the results they compare.
#pragma once

#include <array>
#include <functional>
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

// --- an element and its counterpart ---

// Each item of a list paired with its counterpart in another list: the lists are one family's
// elements (or host rows) of a project and of a building made from it, each item known by its name
// (none for an item without one). An item's counterpart is the item at its own position when that
// one bears the same name, as the host rates copies of a project's lists in their order; else the
// one item of the other list bearing its name, when no other item left unpaired in either list
// bears it. Items of one name that their positions do not pair cannot be told apart: none of them
// is paired, and the name goes once into `ambiguos`. An item of the other list is the counterpart of
// one item at most. Names compare as whole texts, case-sensitive, not trimmed.
// Then what the names leave: the host keeps an element the certifier renames at its place, so the
// two items left unpaired at one position, neither name among `ambiguos`, are that element renamed
// when `mismoSalvoNombre(position)` says they are one element but for its name (the data the
// certifier measures in the host the same). Without it no item pairs but by its name.
struct Emparejamiento {
  std::vector<std::optional<std::size_t>> homologos;  // by position in the first list
  std::vector<std::string> ambiguos;
};
Emparejamiento emparejaPorPosicion(const std::vector<std::optional<std::string>>& nombres,
                                   const std::vector<std::optional<std::string>>& otros,
                                   const std::function<bool(std::size_t)>& mismoSalvoNombre = {});

// The name an element goes by in a pairing: its name as the characters it stands for (a host byte
// text decoded), none when it holds none.
std::optional<std::string> nombreParaEmparejar(const RegistroModelo& elemento);

// What the certifier measures in the host of an element, but its name: an opaque element's area,
// type and orientation, an opening's area, number and orientation (null for a datum it lacks).
std::vector<Value> datosSalvoNombre(const Cerramiento& elemento);
std::vector<Value> datosSalvoNombre(const Hueco& hueco);
// Whether two elements of a family, each of its own project, are one element but for its name: an
// area held, and each of those data the same for the host.
bool mismoSalvoNombre(const Cerramiento& uno, const Cerramiento& otro);
bool mismoSalvoNombre(const Hueco& uno, const Hueco& otro);

// The pairing of two projects' elements of one family (emparejaPorPosicion, with mismoSalvoNombre).
template <class T>
Emparejamiento emparejaElementos(const std::vector<T*>& propios, const std::vector<T*>& otros) {
  const auto nombres = [](const std::vector<T*>& lista) {
    std::vector<std::optional<std::string>> r;
    r.reserve(lista.size());
    for (const T* e : lista) r.push_back(nombreParaEmparejar(*e));
    return r;
  };
  return emparejaPorPosicion(nombres(propios), nombres(otros),
                             [&](std::size_t k) { return mismoSalvoNombre(*propios[k], *otros[k]); });
}

// The counterparts of one project's elements of a family among another project's (or building's)
// elements of the family, by emparejaElementos, worked out once.
template <class T>
class Homologos {
 public:
  Homologos(const std::vector<T*>& propios, const std::vector<T*>& otros) {
    Emparejamiento e = emparejaElementos(propios, otros);
    for (std::size_t i = 0; i < propios.size(); ++i)
      if (e.homologos[i]) pares_.emplace(propios[i], otros[*e.homologos[i]]);
    ambiguos_ = std::move(e.ambiguos);
  }
  // The counterpart of one of the first list's elements; null when it has none (or is none of them).
  T* de(const T& propio) const {
    const auto it = pares_.find(&propio);
    return it == pares_.end() ? nullptr : it->second;
  }
  // The names of the elements that could not be told apart, each once.
  const std::vector<std::string>& ambiguos() const { return ambiguos_; }

 private:
  std::unordered_map<const T*, T*> pares_;
  std::vector<std::string> ambiguos_;
};

// Refuses a comparison of the set's project and improved building (a UserDataError naming the set
// and the elements) when some of their elements could not be told apart (Homologos::ambiguos).
void exigeDistinguibles(const std::vector<std::string>& ambiguos, const ConjuntoMedidaMejora& conjunto);

// --- what a measure acts on ---

// Each orientation check of an opening measure with the orientation its openings face, in the
// order their areas are added.
struct OrientacionMarcada {
  const MedidaMejora::H::Bool* check;
  const char* orientacion;
};
extern const std::array<OrientacionMarcada, 9> kOrientacionesMarcadas;

// Whether a measure's host record, as the host applies it, changes the element: an insulation
// measure every element of the families it flags (facades, roofs, floors, interior partitions by
// what they touch) but a party wall, which loses no heat; an opening measure every opening facing
// an orientation it ticks (a roof's openings are the skylights) but a door, all frame. A measure of
// any other kind changes no element.
bool registroActuaSobre(const MedidaMejora& medida, const Cerramiento& elemento);
bool registroActuaSobre(const MedidaMejora& medida, const Hueco& hueco);

}  // namespace model::conjuntos
