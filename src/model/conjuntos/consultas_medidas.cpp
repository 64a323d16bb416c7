// A set's measures by kind (the measure's class or one derived from it) and, among its insulation
// measures, by the element family they insulate.
#include <algorithm>
#include <vector>

#include "model/conjuntos/conjuntos.hpp"
#include "model/proyecto/medidas.hpp"

namespace model {
namespace {

// The first of the set's measures of the kind `clase`, or null.
MedidaMejora* primeraDeClase(const ConjuntoMedidaMejora& conjunto, ClaseMedida clase) {
  for (MedidaMejora* medida : conjunto.related(ConjuntoMedidaMejora::medidas))
    if (medida->claseMedida() == clase) return medida;
  return nullptr;
}

// The first insulation measure whose flag for an element family is set, or null.
MedidaMejora* primeraQueAisla(const ConjuntoMedidaMejora& conjunto, const MedidaMejora::H::Bool& familia) {
  const std::vector<MedidaMejora*> aislamientos = conjunto.listado_medidasMejora_aislamiento();
  auto it = std::find_if(aislamientos.begin(), aislamientos.end(),
                         [&](const MedidaMejora* m) { return m->getOr(familia, false); });
  return it == aislamientos.end() ? nullptr : *it;
}

}  // namespace

std::vector<MedidaMejora*> ConjuntoMedidaMejora::listado_medidasMejora_aislamiento() const {
  return conjuntos::medidasDeClase(*this, ClaseMedida::Aislamiento);
}
std::vector<MedidaMejora*> ConjuntoMedidaMejora::listado_medidasMejora_Hueco() const {
  return conjuntos::medidasDeClase(*this, ClaseMedida::Hueco);
}
std::vector<MedidaMejora*> ConjuntoMedidaMejora::listado_medidasMejora_PT() const {
  return conjuntos::medidasDeClase(*this, ClaseMedida::PuentesTermicos);
}
std::vector<MedidaMejoraInstalaciones*> ConjuntoMedidaMejora::listado_medidasMejora_instalaciones() const {
  std::vector<MedidaMejoraInstalaciones*> out;
  for (MedidaMejora* m : conjuntos::medidasDeClase(*this, ClaseMedida::Instalaciones))
    out.push_back(static_cast<MedidaMejoraInstalaciones*>(m));
  return out;
}

bool ConjuntoMedidaMejora::tiene_medida_aislamiento() const {
  return primeraDeClase(*this, ClaseMedida::Aislamiento) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento() const { return tiene_medida_aislamiento(); }
bool ConjuntoMedidaMejora::tiene_medidaMejora_huecos() const {
  return primeraDeClase(*this, ClaseMedida::Hueco) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_PT() const {
  return primeraDeClase(*this, ClaseMedida::PuentesTermicos) != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_instalaciones() const {
  return get_medidaMejora_instalaciones() != nullptr;
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_instalaciones() const {
  return primeraDeClase(*this, ClaseMedida::Instalaciones);
}

MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_fachada() const {
  return primeraQueAisla(*this, MedidaMejora::aislaFachada);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_cubierta() const {
  return primeraQueAisla(*this, MedidaMejora::aislaCubierta);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_suelo() const {
  return primeraQueAisla(*this, MedidaMejora::aislaSuelo);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_particionInterior_vertical() const {
  return primeraQueAisla(*this, MedidaMejora::aislaVertical);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const {
  return primeraQueAisla(*this, MedidaMejora::aislaHorizontalSuperior);
}
MedidaMejora* ConjuntoMedidaMejora::get_medidaMejora_aislamiento_particionInterior_horizontalInferior() const {
  return primeraQueAisla(*this, MedidaMejora::aislaHorizontalInferior);
}

bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_fachada() const {
  return get_medidaMejora_aislamiento_fachada() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_cubierta() const {
  return get_medidaMejora_aislamiento_cubierta() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_suelo() const {
  return get_medidaMejora_aislamiento_suelo() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_particionInterior_vertical() const {
  return get_medidaMejora_aislamiento_particionInterior_vertical() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_particionInterior_horizontalSuperior() const {
  return get_medidaMejora_aislamiento_particionInterior_horizontalSuperior() != nullptr;
}
bool ConjuntoMedidaMejora::tiene_medidaMejora_aislamiento_particionInterior_horizontalInferior() const {
  return get_medidaMejora_aislamiento_particionInterior_horizontalInferior() != nullptr;
}

bool ConjuntoMedidaMejora::cambiaElemento(std::string_view nombre, bool hueco) const {
  // A set holding no measure record of its own has its host group's records alone.
  if (!holds(medidas) || related(medidas).empty()) return true;
  for (const MedidaMejora* medida : related(medidas))
    if (medida->actuaSobreElemento(nombre, hueco).value_or(true)) return true;
  return false;
}

}  // namespace model
