// The envelope a set renovates: each insulation and opening measure's renovated area, and the
// set's renovated areas and their shares of the project's envelope, whole and opaque only.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/errors.hpp"
#include "model/conjuntos/cambios.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

// m²: the areas of the elements listed, each counted once as a renovated area counts it
// (conjuntos::superficieRehabilitada); `soloOpaca` leaves out the interior partitions, no part of
// the opaque envelope.
template <class E>
double suma(const std::vector<E*>& elementos, bool soloOpaca = false) {
  double total = 0.0;
  for (const E* e : elementos) {
    if constexpr (std::is_same_v<E, Cerramiento>)
      if (soloOpaca && e->tipoElemento() == TipoCerramiento::ParticionInterior) continue;
    total += conjuntos::superficieRehabilitada(*e);
  }
  return total;
}

// Whether a measure's kind renovates an area (a measure of a class derived from a kind renovates as
// its kind).
bool renuevaSuperficie(const MedidaMejora& medida) {
  const std::optional<ClaseMedida> clase = medida.claseMedida();
  return clase == ClaseMedida::Aislamiento || clase == ClaseMedida::Hueco;
}

// The area over the project's envelope area, in per cent. `que` names the share for the message.
double porcentajeDeEnvolvente(const ConjuntoMedidaMejora& conjunto, double superficie, const char* que) {
  const double envolvente = conjunto.at(ConjuntoMedidaMejora::proyecto).superficie_envolvente();
  if (envolvente == 0.0)
    throw core::UserDataError("No se puede calcular el porcentaje de " + std::string(que) +
                              " del conjunto de medidas de mejora «" +
                              core::hostText(conjunto.value(ConjuntoMedidaMejora::nombre)) +
                              "»: la superficie de la envolvente del proyecto es 0 m²");
  // Divided first, then scaled: a quarter of the envelope gives exactly 25.0.
  return superficie / envolvente * 100.0;
}

}  // namespace

double MedidaMejora::superficie_rehabilitada() const {
  if (!renuevaSuperficie(*this))
    throw core::InternalError(cls().name() +
                              "::superficie_rehabilitada: only insulation and opening measures renovate an area");
  const std::shared_ptr<const conjuntos::CambiosConjunto> cambios = at(MedidaMejora::conjunto).cambios();
  return suma(cambios->cerramientosDe(*this)) + suma(cambios->huecosDe(*this));
}

void MedidaMejora::exportarComoCasoBase(Proyecto& proyecto) const {
  if (const auto* instalaciones = orm::as<MedidaMejoraInstalaciones>(this)) {
    instalaciones->exportarComoCasoBase(proyecto);
    return;
  }
  if (claseMedida() != ClaseMedida::Hueco)
    throw core::InternalError(cls().name() +
                              "::exportarComoCasoBase: only an opening or installations measure writes into a project");
  // Each value the openings take, read before any opening changes; a frame, permeability or frame
  // share the measure does not give leaves the openings' own.
  struct Nuevo {
    const MedidaMejora::H::Real* medida;
    const Hueco::H::Real* hueco;
    bool obligatorio;
    // A typed value of a known window's mode (ModoHueco::conocido), which the other modes do not hold.
    bool delModoConocido;
  };
  static constexpr std::array<Nuevo, 5> kNuevos{{
      {&MedidaMejora::nuevaUvidrio, &Hueco::UvidrioConocido, true, true},
      {&MedidaMejora::nuevoFS, &Hueco::GvidrioConocido, true, true},
      {&MedidaMejora::nuevaUmarco, &Hueco::UmarcoConocido, false, true},
      {&MedidaMejora::permeabilidadAire, &Hueco::permeabilidad, false, false},
      {&MedidaMejora::porcentajeMarco, &Hueco::porcMarco, false, false},
  }};
  const std::string deLaMedida = "de la medida de mejora «" + core::hostText(value(MedidaMejora::nombre)) + "»";
  std::array<Value, kNuevos.size()> valores;
  for (std::size_t i = 0; i < kNuevos.size(); ++i) {
    const Value v = value(*kNuevos[i].medida);
    if (v.isInt() || v.isLong() || v.isReal()) {
      valores[i] = Value(v.asReal());
    } else if (!v.isNull() || kNuevos[i].obligatorio) {
      throw core::UserDataError("El dato «" + label(*kNuevos[i].medida) + "» " + deLaMedida +
                                (v.isNull() ? std::string(" no tiene valor") : " no es un número: " + core::toRepr(v)));
    }
  }
  core::List orientaciones;
  for (const conjuntos::OrientacionMarcada& o : conjuntos::kOrientacionesMarcadas)
    if (getOr(*o.check, false)) orientaciones.emplace_back(o.orientacion);
  if (orientaciones.empty()) return;
  for (const Value& v : proyecto.listadoHuecosSegunOrientacion(orientaciones)) {
    auto* hueco = static_cast<Model*>(v.record());
    // The glass and frame values belong to an opening of known values, as its mode says; the other
    // kinds have none.
    const ModoHueco* modo = hueco->cls().entry<ModoHueco>();
    const bool conocido = modo && modo->conocido;
    for (std::size_t i = 0; i < kNuevos.size(); ++i)
      if (!valores[i].isNull() && (conocido || !kNuevos[i].delModoConocido)) hueco->set(*kNuevos[i].hueco, valores[i]);
  }
}

double ConjuntoMedidaMejora::superficie_envolvente_rehabilitada() const {
  // The elements the set renovates, each once, whichever kind of set and however many of its
  // measures change it: the openings first, then the opaque elements.
  const std::shared_ptr<const conjuntos::CambiosConjunto> cambios = this->cambios();
  conjuntos::exigeRehabilitadosConocidos(*cambios, *this);
  return suma(cambios->huecosRehabilitados()) + suma(cambios->cerramientosRehabilitados());
}

double ConjuntoMedidaMejora::superficie_envolvente_opaca_rehabilitada() const {
  const std::shared_ptr<const conjuntos::CambiosConjunto> cambios = this->cambios();
  conjuntos::exigeRehabilitadosConocidos(*cambios, *this);
  return suma(cambios->cerramientosRehabilitados(), true);
}

double ConjuntoMedidaMejora::porcentaje_envolvente_rehabilitada() const {
  return porcentajeDeEnvolvente(*this, superficie_envolvente_rehabilitada(), "envolvente rehabilitada");
}

double ConjuntoMedidaMejora::porcentaje_envolvente_opaca_rehabilitada() const {
  return porcentajeDeEnvolvente(*this, superficie_envolvente_opaca_rehabilitada(), "envolvente opaca rehabilitada");
}

}  // namespace model
