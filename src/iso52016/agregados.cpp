// The hourly engine's merged elements.
#include "iso52016/agregados.hpp"

#include <algorithm>

#include <ostream>
#include <string_view>

#include "core/numtext.hpp"

namespace iso52016 {
namespace {

// The air temperatures (°C) at which an aggregate's convection coefficients are taken.
constexpr double kTemperaturaInterior = 10.0;
constexpr double kTemperaturaExterior = 22.5;

// A linear search for the first aggregate with an equal key. The pointer goes into the vector
// itself, so it must be used before anything is appended, as both callers do.
template <class Agregado, class Clave>
Agregado* busca(std::vector<Agregado>& agregados, const Clave& clave) {
  const auto it = std::find_if(agregados.begin(), agregados.end(), [&](const Agregado& a) { return a.clave == clave; });
  return it == agregados.end() ? nullptr : &*it;
}

// Only the name and the area change on a merge; the coefficients and the other values stay those
// of the first member.
template <class Agregado>
void suma(Agregado& a, const std::string& nombre, double superficie) {
  a.nombre += "-" + nombre;
  a.superficie += superficie;
}

// One value of an aggregate as its listing shows it.
struct Linea {
  std::ostream& salida;
  void operator()(double x) const { salida << core::num::pyStr(x) << '\n'; }
  void operator()(std::string_view texto) const { salida << texto << '\n'; }
  void operator()(const std::optional<double>& x) const {
    if (x)
      (*this)(*x);
    else
      (*this)(std::string_view("None"));
  }
};

}  // namespace

void CerramientoAuxiliar::muestra(std::ostream& salida) const {
  const Linea linea{salida};
  linea(superficie);
  linea(nombre);
  linea(clave.subTipo);
  linea(clave.uSinResistenciasSuperficiales);
  linea(clave.masaM2);
  linea(clave.orientacionISO52016Horario);
  linea(coeficienteConveccionInterior);
  linea(coeficienteConveccionExterior);
  linea(factorVistaCielo);
}

void HuecoAuxiliar::muestra(std::ostream& salida) const {
  const Linea linea{salida};
  linea(superficie);
  linea(nombre);
  linea(clave.U);
  linea(clave.Gvidrio);
  linea(clave.orientacion);
  linea(clave.correctorFSInvierno);
  linea(clave.correctorFSVerano);
  linea(clave.umbralActivacionProteccionSolar);
  // The opening's class is an enumeration, so it is written through its text form.
  linea(texto(clave.tipo));
  linea(clave.anguloOrientacion);
  linea(clave.anguloInclinacion);
  linea(uSinResistenciasSuperficiales);
  linea(orientacionISO52016Horario);
  linea(coeficienteConveccionInterior);
  linea(coeficienteConveccionExterior);
  linea(factorVistaCielo);
}

// The reals in the key are compared exactly, with no tolerance: transmittances of 0.5 and
// 0.5000001 give two aggregates. A NaN equals nothing, itself included, so an element with one
// never merges.
ClaveCerramiento claveDe(const CerramientoISO52016& c) {
  return {.subTipo = std::string(c.subTipo()),
          .uSinResistenciasSuperficiales = c.uSinResistenciasSuperficiales(),
          .masaM2 = c.masaM2,
          .orientacionISO52016Horario = c.orientacionISO52016Horario()};
}

// The key holds `U`, while the transmittance without surface resistances is left out of it and is
// taken from the first member.
ClaveHueco claveDe(const HuecoISO52016& h) {
  return {.U = h.U(),
          .Gvidrio = h.Gvidrio(),
          .orientacion = h.orientacion,
          .correctorFSInvierno = h.correctorFSInvierno,
          .correctorFSVerano = h.correctorFSVerano,
          .umbralActivacionProteccionSolar = h.umbralActivacionProteccionSolar,
          .tipo = h.tipo,
          .anguloOrientacion = h.anguloOrientacion(),
          .anguloInclinacion = h.anguloInclinacion()};
}

// Merges the element into the aggregate with its key or starts a new one. "N1" of 10 m² followed
// by "N2" of 5 m² with the same key leaves one aggregate, "N1-N2", of 15 m².
void AgregadosHorarios::agregaCerramiento(const CerramientoISO52016& nuevoCerramiento) {
  ClaveCerramiento clave = claveDe(nuevoCerramiento);
  if (CerramientoAuxiliar* a = busca(cerramientos_, clave)) {
    // The area is worked out before `suma` touches the aggregate, so a failure there leaves name
    // and area as they were.
    suma(*a, nuevoCerramiento.nombre, nuevoCerramiento.superficie());
    return;
  }
  // The aggregate is completed as a local before it joins the list, so an exception from any of
  // these calls leaves the list unchanged. The key can be moved because the search is over.
  CerramientoAuxiliar a{
      .nombre = nuevoCerramiento.nombre,
      .superficie = nuevoCerramiento.superficie(),
      .clave = std::move(clave),
      .coeficienteConveccionInterior =
          nuevoCerramiento.coeficienteConveccionInterior(kTemperaturaInterior, kTemperaturaExterior),
      .coeficienteConveccionExterior =
          nuevoCerramiento.coeficienteConveccionExterior(kTemperaturaInterior, kTemperaturaExterior),
      .factorVistaCielo = nuevoCerramiento.factorVistaCielo()};
  cerramientos_.push_back(std::move(a));
}

// Works as agregaCerramiento does, with an hourly correction added. That correction is worked out
// only for the first opening of each aggregate; later members take it over without a call.
void AgregadosHorarios::agregaHueco(const HuecoISO52016& nuevoHueco, const CorreccionHoraria& correccion) {
  ClaveHueco clave = claveDe(nuevoHueco);
  if (HuecoAuxiliar* a = busca(huecos_, clave)) {
    suma(*a, nuevoHueco.nombre, nuevoHueco.superficie);
    return;
  }
  // As with opaque elements, nothing is stored until all the values are known. An empty
  // `correccion` function leaves the hourly vector empty, not filled with ones, so a reader that
  // needs one factor per hour must pass a function.
  HuecoAuxiliar a{
      .nombre = nuevoHueco.nombre,
      .superficie = nuevoHueco.superficie,
      .clave = std::move(clave),
      .uSinResistenciasSuperficiales = nuevoHueco.uSinResistenciasSuperficiales(),
      .orientacionISO52016Horario = nuevoHueco.orientacionISO52016Horario(),
      .coeficienteConveccionInterior =
          nuevoHueco.coeficienteConveccionInterior(kTemperaturaInterior, kTemperaturaExterior),
      .coeficienteConveccionExterior =
          nuevoHueco.coeficienteConveccionExterior(kTemperaturaInterior, kTemperaturaExterior),
      .factorVistaCielo = nuevoHueco.factorVistaCielo(),
      .correccionHorariaTransmisionSolar = correccion ? correccion(nuevoHueco) : std::vector<double>()};
  huecos_.push_back(std::move(a));
}

// Adds to whatever the lists already hold: a second call with the same project would double the
// areas and repeat the names. Use a fresh object for each run.
void AgregadosHorarios::agregaProyecto(const ProyectoISO52016& proyecto, const CorreccionHoraria& correccion) {
  for (const auto& c : proyecto.cerramientosIso()) agregaCerramiento(*c);
  for (const auto& h : proyecto.huecosIso()) agregaHueco(*h, correccion);
}

}  // namespace iso52016
