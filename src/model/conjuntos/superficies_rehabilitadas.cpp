// The envelope a set renovates: each insulation and opening measure's renovated area, and the
// set's renovated areas and their shares of the project's envelope, whole and opaque only.
#include <array>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {
namespace {

const Proyecto& proyectoDe(const MedidaMejora& medida) {
  return medida.at(MedidaMejora::conjunto).at(ConjuntoMedidaMejora::proyecto);
}

// Adds the net areas of the project's opaque elements an insulation measure changes
// (conjuntos::actuaSobre) straight into `total`, one term per element; `soloOpaca` leaves out the
// interior partitions, no part of the opaque envelope.
void sumaAislada(const MedidaMejora& medida, bool soloOpaca, double& total) {
  for (const Cerramiento* e : proyectoDe(medida).related(Proyecto::cerramientos)) {
    if (soloOpaca && e->tipoElemento() == TipoCerramiento::ParticionInterior) continue;
    if (conjuntos::actuaSobre(medida, *e)) total += e->superficieNetaM2();
  }
}

double superficieAislada(const MedidaMejora& medida) {
  double total = 0.0;
  sumaAislada(medida, false, total);
  return total;
}

// The areas of the project's openings an opening measure changes, in the project's order.
double superficieHuecos(const MedidaMejora& medida) {
  double total = 0.0;
  for (const Hueco* h : proyectoDe(medida).related(Proyecto::huecos))
    if (conjuntos::actuaSobre(medida, *h)) total += h->at(Hueco::superficie);
  return total;
}

// The area a measure renovates, by its kind (a measure of a class derived from a kind renovates as
// its kind); null for a kind that renovates no area.
using Superficie = double (*)(const MedidaMejora&);
Superficie areaDe(const MedidaMejora& medida) {
  switch (medida.claseMedida().value_or(ClaseMedida::EdificioCompleto)) {
    case ClaseMedida::Aislamiento:
      return &superficieAislada;
    case ClaseMedida::Hueco:
      return &superficieHuecos;
    case ClaseMedida::PuentesTermicos:
    case ClaseMedida::EdificioCompleto:
    case ClaseMedida::Instalaciones:
      break;
  }
  return nullptr;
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
  if (const auto superficie = areaDe(*this)) return superficie(*this);
  throw core::InternalError(cls().name() +
                            "::superficie_rehabilitada: only insulation and opening measures renovate an area");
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
  // A whole-building set: its renovated elements' areas, an opaque element's gross one, so that a
  // renovated opening in a renovated wall counts twice; openings first, then opaque elements.
  if (conjuntos::comparaPorElementos(*this)) {
    const ElementosRehabilitados listado = get_listado_elementos_envolvente_rehabilitados();
    double huecos = 0.0;
    for (const Hueco* h : listado.huecos) huecos += h->at(Hueco::superficie);
    double opacos = 0.0;
    for (const Cerramiento* e : listado.cerramientos) opacos += e->at(Cerramiento::superficie);
    return huecos + opacos;
  }
  double total = 0.0;
  for (const MedidaMejora* medida : related(ConjuntoMedidaMejora::medidas))
    if (areaDe(*medida)) total += medida->superficie_rehabilitada();
  return total;
}

double ConjuntoMedidaMejora::superficie_envolvente_opaca_rehabilitada() const {
  double total = 0.0;
  for (const MedidaMejora* medida : listado_medidasMejora_aislamiento()) sumaAislada(*medida, true, total);
  return total;
}

double ConjuntoMedidaMejora::porcentaje_envolvente_rehabilitada() const {
  return porcentajeDeEnvolvente(*this, superficie_envolvente_rehabilitada(), "envolvente rehabilitada");
}

double ConjuntoMedidaMejora::porcentaje_envolvente_opaca_rehabilitada() const {
  return porcentajeDeEnvolvente(*this, superficie_envolvente_opaca_rehabilitada(), "envolvente opaca rehabilitada");
}

}  // namespace model
