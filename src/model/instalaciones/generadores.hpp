// Heat and cold generators as rows of the generators' family: boilers, heat pumps, Joule-effect equipment and electric boilers.
#pragma once

#include <string_view>

#include "model/instalaciones/bombas_calor_documentos.hpp"
#include "model/instalaciones/calderas_documentos.hpp"
#include "model/instalaciones/efecto_joule.hpp"
#include "model/instalaciones/generadores_documentos.hpp"
#include "model/instalaciones/instalaciones.hpp"

namespace model {

// What the estimated modes of every generator kind share: their seasonal efficiency comes from the
// host's seasonal-efficiency function, given the project's climate and use, the generator's
// services, mode, type and fuel, and the data of its mode.
namespace generadores {
// The host's seasonal efficiency (per cent) for the generator and its mode's data; what the host
// raises reaches the caller.
Value calculoPropiedadesTermicas(const EquipoGeneracion& generador, const orm::Kwargs& datosModo);
// A boiler's (and a Joule-effect generator's) seasonal efficiency for a service: the host's one
// value for hot water and for heating when covered, the empty text otherwise and always for
// cooling.
Value rendEstCaldera(const EquipoGeneracion& caldera, Servicio servicio,
                     orm::Kwargs (*datosModo)(const EquipoGeneracion&));

// The curve heat pump's ten coefficients a0..a3, b0..b5 as texts.
Value curvaBomba(const EquipoGeneracion& bomba);
// Source and sink of a heat pump, as the host lists them; only the cooling calculation reads it.
Value tiposBombaDeCalor();

// The host-row tails of the estimated and the curve boiler and of the three heat pumps, and their
// readers (which first take the generator type from the row; the known heat pump's tail is the
// constant-efficiency one).
Value colaCalderaEstimada(const EquipoGeneracion& caldera);
void importarColaCalderaEstimada(EquipoGeneracion& caldera);
Value colaCalderaCurva(const EquipoGeneracion& caldera);
void importarColaCalderaCurva(EquipoGeneracion& caldera);
Value colaBombaEstimada(const EquipoGeneracion& bomba);
void importarColaBombaEstimada(EquipoGeneracion& bomba);
Value colaBombaCurva(const EquipoGeneracion& bomba);
void importarColaBombaCurva(EquipoGeneracion& bomba);
void importarColaBombaConocida(EquipoGeneracion& bomba);

// Whether a generator's own class, told by its exact name, is a boiler ("Caldera",
// "CalderaConocida", "CalderaEstimada", "CalderaEstimadaPorCurva") or a heat pump ("BombaDeCalor"
// and its three modes): a class derived under another name, an electric boiler or
// constant-efficiency equipment is neither. The boiler-to-heat-pump tests of the sets and of the
// installations measure ask these.
bool esClaseCaldera(std::string_view nombreClase);
bool esClaseBombaDeCalor(std::string_view nombreClase);
}  // namespace generadores

// What a kind class (boiler, heat pump, Joule effect, electric boiler) gives its own records: the
// type it fixes at construction, and whether it shows as "<class>: <name>".
struct ClaseDeGenerador {
  const char* tipoFijo = nullptr;
  bool reprConNombre = false;
};

// The kind classes stand first in their modes' lookup orders and hold what every mode of the kind
// declares (fuels, type check); they stand on no installation, so their own records are no
// generators.
class ClaseGenerador : public orm::Record<ClaseGenerador, RegistroModelo> {
 public:
  core::Mensaje nombreParaElUsuario() const override { return conNombre(core::traducible("el generador")); }
  explicit ClaseGenerador(orm::Init init);
  std::string repr() const override;
};

ORM_CLASS(Caldera, ClaseGenerador);
ORM_CLASS(BombaDeCalor, ClaseGenerador);
ORM_CLASS(EfectoJoule, ClaseGenerador);
ORM_CLASS(CalderaElectrica, ClaseGenerador);

// Each mode class stores its fixed values after the generator's construction, so that the class
// nearest the front of its lookup order has the last word (a known Joule-effect generator ends
// with the type "Efecto Joule", not the constant-efficiency type).
ORM_CLASS(CalderaEstimada, EquipoGeneracion);
ORM_CLASS(CalderaConocida, EquipoGeneracion);
ORM_CLASS(CalderaEstimadaPorCurva, EquipoGeneracion);
ORM_CLASS(BombaDeCalorEstimada, EquipoGeneracion);
ORM_CLASS(BombaDeCalorConocida, EquipoGeneracion);
ORM_CLASS(BombaDeCalorEstimadaPorCurva, EquipoGeneracion);
ORM_CLASS(EfectoJouleEstimada, EquipoGeneracion);
ORM_CLASS(EfectoJouleConocida, EquipoGeneracion);
ORM_CLASS(CalderaElectricaEstimada, EquipoGeneracion);
ORM_CLASS(CalderaElectricaConocida, EquipoGeneracion);

// The modes some code tells apart from the others (the ids of the exchange documents).
extern const ModoGenerador kModoEfectoJouleEstimada, kModoCalderaElectricaEstimada;

}  // namespace model
