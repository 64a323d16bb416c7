// What an installations measure changes against its base project, as yes-or-no questions: one per
// change list, the lighting the set sees, and the two that join them.
#include "core/numtext.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

using M = MedidaMejoraInstalaciones;

// A group changes when the measure adds or edits one of its installations.
bool anade(const M::CambiosInstalaciones& cambios) { return !cambios.anadidas.empty(); }

// The questions a composite asks, in order; the first that is true answers, and the later ones are
// not worked out (each runs a change list, lighting only adds up powers).
using Pregunta = bool (M::*)() const;
constexpr Pregunta kTermicasOIluminacion[] = {
    &M::hay_cambios_instalaciones_iluminacion, &M::hay_cambios_instalaciones_soloACS_soloCal_mixto2,
    &M::hay_cambios_instalaciones_refrigeracion, &M::hay_cambios_instalaciones_clima,
    &M::hay_cambios_instalaciones_mixto3};
constexpr Pregunta kTermicasIluminacionEquiposTerciario[] = {
    &M::hay_cambios_instalaciones_iluminacion,   &M::hay_cambios_instalaciones_soloACS_soloCal_mixto2,
    &M::hay_cambios_instalaciones_refrigeracion, &M::hay_cambios_instalaciones_clima,
    &M::hay_cambios_instalaciones_mixto3,        &M::hay_cambios_instalaciones_ventiladores,
    &M::hay_cambios_instalaciones_bombas,        &M::hay_cambios_instalaciones_torresRefrigeracion};

template <std::size_t N>
bool algunaCierta(const M& medida, const Pregunta (&preguntas)[N]) {
  for (Pregunta p : preguntas)
    if ((medida.*p)()) return true;
  return false;
}

}  // namespace

bool M::hay_cambios_instalaciones_soloACS_soloCal_mixto2() const {
  return anade(get_cambios_medida_SoloACS_SoloCal_Mixto2());
}
bool M::hay_cambios_instalaciones_refrigeracion() const { return anade(get_cambios_medida_SoloRef()); }
bool M::hay_cambios_instalaciones_clima() const { return anade(get_cambios_medida_Clima()); }
bool M::hay_cambios_instalaciones_mixto3() const { return anade(get_cambios_medida_Mixto3()); }
bool M::hay_cambios_instalaciones_ventiladores() const { return anade(get_cambios_medida_ventiladores()); }
bool M::hay_cambios_instalaciones_bombas() const { return anade(get_cambios_medida_bombas()); }
bool M::hay_cambios_instalaciones_torresRefrigeracion() const {
  return anade(get_cambios_medida_torresRefrigeracion());
}
bool M::hay_cambios_instalaciones_contribucionesEnergeticas() const {
  return anade(get_cambios_medida_ContribucionesEnergeticas());
}

bool M::hay_cambios_instalaciones_iluminacion() const {
  const Proyecto& base = proyectoBase();
  const ConjuntoMedidaMejora& conjunto = at(MedidaMejora::conjunto);
  // Totals added up in another order differ in their last bits; the host tells them apart by the
  // text it writes.
  return core::num::textoHost(base.potenciaInstaladaIluminacion()) !=
         core::num::textoHost(conjunto.potenciaInstaladaIluminacion());
}

bool M::hay_cambios_instalacionesTermicas_o_iluminacion() const { return algunaCierta(*this, kTermicasOIluminacion); }
bool M::hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario() const {
  return algunaCierta(*this, kTermicasIluminacionEquiposTerciario);
}

}  // namespace model
