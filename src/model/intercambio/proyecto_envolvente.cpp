// A project's envelope areas, element listings by kind and contact, openings, volume,
// compactness, lighting power and internal load.
#include <algorithm>

#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/intercambio/declarations.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

// A number a record gives for a sum (a field or a computed area or power): a missing value or one
// of another kind is the user's data at fault.
double numero(const Model& r, const orm::Handle& h) {
  Value v = r.value(h);
  if (v.isNumber()) return v.asReal();
  if (v.isNull()) throw core::UserDataError("Falta el dato «" + r.label(h) + "»");
  throw core::UserDataError("El dato «" + r.label(h) + "» debe ser un número y es «" + core::hostText(v) + "»");
}

const Model& registro(const Value& v) { return *static_cast<const Model*>(v.record()); }

double suma(const core::List& registros, const orm::Handle& h) {
  double total = 0.0;
  for (const Value& r : registros) total += numero(registro(r), h);
  return total;
}

core::List comoLista(const orm::Records& records) {
  core::List out;
  for (Model* r : *records) out.push_back(Value(r));
  return out;
}

// The gross area of the elements of the related list `cerramientos` whose contact passes the test.
// A contact outside the set, or none, is nullopt.
template <class Test>
double superficieSegunContacto(const Proyecto& proyecto, Test cuenta) {
  double total = 0.0;
  for (const Cerramiento* c : proyecto.related(Proyecto::cerramientos))
    if (cuenta(c->contacto())) total += numero(*c, Cerramiento::superficie);
  return total;
}

// A computed member of the project: one of its own operations.
template <auto operacion>
auto delProyecto(const Model& m) {
  return (static_cast<const Proyecto&>(m).*operacion)();
}

}  // namespace

void esquemaEnvolventeProyecto(orm::ClassBuilder& b) {
  b.computed(Proyecto::Calculado::listadoFachadas, delProyecto<&Proyecto::listadoFachadas>)
      .computed(Proyecto::Calculado::superficieBrutaFachadas, delProyecto<&Proyecto::superficieBrutaFachadas>)
      .computed(Proyecto::Calculado::superficieNetaFachadas, delProyecto<&Proyecto::superficieNetaFachadas>)
      .computed(Proyecto::Calculado::listadoCubiertas, delProyecto<&Proyecto::listadoCubiertas>)
      .computed(Proyecto::Calculado::superficieBrutaCubiertas, delProyecto<&Proyecto::superficieBrutaCubiertas>)
      .computed(Proyecto::Calculado::superficieNetaCubiertas, delProyecto<&Proyecto::superficieNetaCubiertas>)
      .computed(Proyecto::Calculado::listadoSuelos, delProyecto<&Proyecto::listadoSuelos>)
      .computed(Proyecto::Calculado::superficieSuelos, delProyecto<&Proyecto::superficieSuelos>)
      .computed(Proyecto::Calculado::listadoSuelosTerreno, delProyecto<&Proyecto::listadoSuelosTerreno>)
      .computed(Proyecto::Calculado::superficieSuelosTerreno, delProyecto<&Proyecto::superficieSuelosTerreno>)
      .computed(Proyecto::Calculado::listadoSuelosAire, delProyecto<&Proyecto::listadoSuelosAire>)
      .computed(Proyecto::Calculado::superficieSuelosAire, delProyecto<&Proyecto::superficieSuelosAire>)
      .computed(Proyecto::Calculado::listadoParticionesInterioresVerticales,
                delProyecto<&Proyecto::listadoParticionesInterioresVerticales>)
      .computed(Proyecto::Calculado::superficieParticionesInterioresVerticales,
                delProyecto<&Proyecto::superficieParticionesInterioresVerticales>)
      .computed(Proyecto::Calculado::listadoParticionesInterioresHorizontalesSuperiores,
                delProyecto<&Proyecto::listadoParticionesInterioresHorizontalesSuperiores>)
      .computed(Proyecto::Calculado::superficieParticionesInterioresHorizontalesSuperiores,
                delProyecto<&Proyecto::superficieParticionesInterioresHorizontalesSuperiores>)
      .computed(Proyecto::Calculado::listadoParticionesInterioresHorizontalesInferiores,
                delProyecto<&Proyecto::listadoParticionesInterioresHorizontalesInferiores>)
      .computed(Proyecto::Calculado::superficieParticionesInterioresHorizontalesInferiores,
                delProyecto<&Proyecto::superficieParticionesInterioresHorizontalesInferiores>)
      .computed(Proyecto::Calculado::listadoParticionesInterioresHorizontales,
                delProyecto<&Proyecto::listadoParticionesInterioresHorizontales>)
      .computed(Proyecto::Calculado::superficieEnvolvente, delProyecto<&Proyecto::superficieEnvolvente>)
      .computed(Proyecto::Calculado::superficieEnvolventeEnContactoConAire,
                delProyecto<&Proyecto::superficieEnvolventeEnContactoConAire>)
      .computed(Proyecto::Calculado::superficieNetaEnvolvente, delProyecto<&Proyecto::superficieNetaEnvolvente>)
      .computed(Proyecto::Calculado::superficieNetaEnvolventeAire, delProyecto<&Proyecto::superficieNetaEnvolventeAire>)
      .computed(Proyecto::Calculado::superficie_envolvente, delProyecto<&Proyecto::superficie_envolvente>)
      .computed(Proyecto::Calculado::superficieHuecos, delProyecto<&Proyecto::superficieHuecos>)
      .computed(Proyecto::Calculado::permeabilidadMediaHuecos, delProyecto<&Proyecto::permeabilidadMediaHuecos>)
      .computed(Proyecto::Calculado::volumen, delProyecto<&Proyecto::volumen>)
      .computed(Proyecto::Calculado::compacidad, delProyecto<&Proyecto::compacidad>)
      .computed(Proyecto::Calculado::potenciaIluminacion, delProyecto<&Proyecto::potenciaIluminacion>)
      .computed(Proyecto::Calculado::potenciaInstaladaIluminacion, delProyecto<&Proyecto::potenciaInstaladaIluminacion>)
      .computed(Proyecto::Calculado::cargaInterna, delProyecto<&Proyecto::cargaInterna>);
}

core::List Proyecto::listado(std::string_view tipo, std::optional<std::string_view> enContactoCon) const {
  Kwargs criterios{orm::arg(Cerramiento::proyecto, const_cast<Proyecto*>(this)), orm::arg(Cerramiento::tipo, tipo)};
  if (enContactoCon) criterios.push_back(orm::arg(Cerramiento::enContactoCon, *enContactoCon));
  return comoLista(orm::objects<Cerramiento>().filter(criterios));
}

core::List Proyecto::listadoFachadas() const { return listado("Fachada", std::nullopt); }
core::List Proyecto::listadoCubiertas() const { return listado("Cubierta", std::nullopt); }
core::List Proyecto::listadoSuelos() const { return listado("Suelo", std::nullopt); }
core::List Proyecto::listadoSuelosTerreno() const { return listado("Suelo", "terreno"); }
core::List Proyecto::listadoSuelosAire() const { return listado("Suelo", "aire"); }
core::List Proyecto::listadoParticionesInterioresVerticales() const {
  return listado("Partición Interior", "vertical");
}
core::List Proyecto::listadoParticionesInterioresHorizontalesSuperiores() const {
  return listado("Partición Interior", "horizontal superior");
}
core::List Proyecto::listadoParticionesInterioresHorizontalesInferiores() const {
  return listado("Partición Interior", "horizontal inferior");
}
core::List Proyecto::listadoParticionesInterioresHorizontales() const {
  core::List out = listadoParticionesInterioresHorizontalesSuperiores();
  for (Value& v : listadoParticionesInterioresHorizontalesInferiores()) out.push_back(std::move(v));
  return out;
}

double Proyecto::superficieBrutaFachadas() const { return suma(listadoFachadas(), Cerramiento::superficie); }
double Proyecto::superficieNetaFachadas() const { return suma(listadoFachadas(), Cerramiento::superficieNeta); }
double Proyecto::superficieBrutaCubiertas() const { return suma(listadoCubiertas(), Cerramiento::superficie); }
double Proyecto::superficieNetaCubiertas() const { return suma(listadoCubiertas(), Cerramiento::superficieNeta); }
double Proyecto::superficieSuelos() const { return suma(listadoSuelos(), Cerramiento::superficieNeta); }
double Proyecto::superficieSuelosTerreno() const { return suma(listadoSuelosTerreno(), Cerramiento::superficieNeta); }
double Proyecto::superficieSuelosAire() const { return suma(listadoSuelosAire(), Cerramiento::superficieNeta); }
double Proyecto::superficieParticionesInterioresVerticales() const {
  return suma(listadoParticionesInterioresVerticales(), Cerramiento::superficieNeta);
}
double Proyecto::superficieParticionesInterioresHorizontalesSuperiores() const {
  return suma(listadoParticionesInterioresHorizontalesSuperiores(), Cerramiento::superficieNeta);
}
double Proyecto::superficieParticionesInterioresHorizontalesInferiores() const {
  return suma(listadoParticionesInterioresHorizontalesInferiores(), Cerramiento::superficieNeta);
}

double Proyecto::superficieEnvolvente() const {
  using K = ContactoCerramiento;
  return superficieSegunContacto(*this, [](std::optional<K> c) { return c == K::Aire || c == K::Terreno; });
}

double Proyecto::superficieEnvolventeEnContactoConAire() const {
  return superficieSegunContacto(*this,
                                 [](std::optional<ContactoCerramiento> c) { return c == ContactoCerramiento::Aire; });
}

double Proyecto::superficieNetaEnvolvente() const { return superficieEnvolvente() - superficieHuecos(); }
double Proyecto::superficieNetaEnvolventeAire() const {
  return superficieEnvolventeEnContactoConAire() - superficieHuecos();
}

double Proyecto::superficie_envolvente() const {
  // Party walls touch another building: they are no part of the envelope a measure renovates.
  return superficieSegunContacto(
      *this, [](std::optional<ContactoCerramiento> c) { return c != ContactoCerramiento::Edificio; });
}

double Proyecto::superficieHuecos() const {
  double total = 0.0;
  for (const Hueco* h : related(Proyecto::huecos)) total += numero(*h, Hueco::superficie);
  return total;
}

double Proyecto::permeabilidadMediaHuecos() const {
  double ponderado = 0.0, area = 0.0;
  for (const Hueco* f : related(Proyecto::huecos)) {
    const Model* h = f;
    double s = numero(*h, Hueco::superficie);
    ponderado += numero(*h, Hueco::permeabilidad) * s;
    area += s;
  }
  return area > 0.0 ? ponderado / area : 0.0;
}

core::List Proyecto::listadoHuecosSegunOrientacion(const core::List& orientaciones) const {
  core::List out;
  orm::Records huecos = orm::objects<Hueco>().filter({orm::arg(Hueco::proyecto, const_cast<Proyecto*>(this))});
  for (Model* h : *huecos) {
    Value orientacion = h->value(Hueco::Calculados::orientacion);
    if (std::find(orientaciones.begin(), orientaciones.end(), orientacion) != orientaciones.end())
      out.push_back(Value(h));
  }
  return out;
}

double Proyecto::volumen() const { return at(Proyecto::superficie) * at(Proyecto::alturaMediaLibre); }

double Proyecto::compacidad() const {
  double envolvente = superficieEnvolvente();
  // A project without envelope has no compactness to speak of; 0.0 keeps its readers away from a
  // division by zero.
  if (envolvente == 0.0) return 0.0;
  return volumen() / envolvente;
}

double Proyecto::potenciaIluminacion() const {
  return suma(value(InstalacionesAuxiliar::Calculado::instalacionesIluminacion).items(), Iluminacion::potenciaReal);
}
double Proyecto::potenciaInstaladaIluminacion() const {
  return suma(value(InstalacionesAuxiliar::Calculado::instalacionesIluminacion).items(), Iluminacion::potencia);
}

double Proyecto::cargaInterna() const {
  if (programaElegido() == Programa::Residencial) return 0.0;
  return tarvo::host().calculoCargasEdificio(value(Proyecto::perfilDeUso), potenciaIluminacion(),
                                             at(Proyecto::superficie));
}

}  // namespace model
