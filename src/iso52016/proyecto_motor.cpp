// The engine project built from a model project or from the host's building object, its set-point
// records and use calendars, its climate and the mass of its building.
#include <string>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/ventilacion.hpp"
#include "tarvo/host.hpp"

namespace iso52016 {
namespace {

using model::Proyecto;

// The two provinces whose climates are the islands' (exact texts).
constexpr std::string_view kProvinciasCanarias[] = {"Las Palmas", "Santa Cruz de Tenerife"};

// The host's rows of its building object: members read as the host gives them.
const core::Value* miembro(const core::Value& fila, std::string_view nombre) {
  // A row that is not an object, a member it lacks and a null member all give nullptr, so the
  // readers below have a single case for "not given".
  if (!fila.isObject() || !fila.object().has(nombre)) return nullptr;
  const core::Value& v = fila.object().get(nombre);
  return v.isNull() ? nullptr : &v;
}

// A member of another type, such as a number, gives none instead of an error, so it reads as if it
// had not been given. numeroHost is stricter and throws.
std::optional<std::string> textoHost(const core::Value& fila, std::string_view nombre) {
  const core::Value* v = miembro(fila, nombre);
  if (!v) return std::nullopt;
  if (v->isText()) return v->text();
  if (v->isBytes()) return v->bytesData();
  return std::nullopt;
}

// "" reads as 0.0, a numeric text as its number (decimal comma taken); a row without the member
// gives none.
std::optional<double> numeroHost(const core::Value& fila, std::string_view nombre, const std::string& donde) {
  const core::Value* v = miembro(fila, nombre);
  if (!v) return std::nullopt;
  if (v->isInt() || v->isReal()) return v->asReal();
  if (v->isText() || v->isBytes()) {
    const std::string t = v->isText() ? v->text() : v->bytesData();
    // An empty text counts as given, so a caller's fallback is not taken for it: only a missing or
    // null member reaches value_or.
    if (t.empty()) return 0.0;
    if (auto x = core::num::parseDecimal(t)) return *x;
  }
  // Reached by a text that does not parse and also by a value of another type, such as a list; the
  // place text tells the user which row it came from.
  throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es un número: «" + core::hostText(*v) + "»",
                        donde);
}

const core::List& listaHost(const core::Value& datosIniciales, std::string_view nombre) {
  // The function returns a reference, so the empty list must outlive the call. A list not given
  // thus means no rows, and the loops over it do nothing.
  static const core::List vacia;
  const core::Value* v = miembro(datosIniciales, nombre);
  if (!v) return vacia;
  // A member that is there but is not a list is an error, not an empty building.
  if (!v->isList())
    throw core::FileError("El dato «" + std::string(nombre) + "» de Tarvo no es una lista", "datosIniciales");
  return v->list();
}

}  // namespace

// Fills the engine project in two stages: the model project's values and the building type go in
// before construction, the host's geometry and zone after the copies and calendars are made. The
// ventilation rate comes last because it depends on both.
std::unique_ptr<ProyectoISO52016> ProyectoISO52016::desdeProyecto(const Proyecto& origen,
                                                                  const core::Value& datosIniciales,
                                                                  const core::Value& datosGlobales,
                                                                  std::optional<double> tasaVentilacion) {
  DatosProyectoISO52016 d;
  d.potenciaIluminacion = origen.potenciaIluminacion();
  // The source's stored values under the engine project's names; a value not stored keeps the
  // engine project's default.
  if (auto p = origen.get(Proyecto::provincia)) d.provincia = *p;
  if (auto l = origen.get(Proyecto::localidad)) d.localidad = *l;
  // Assigned without a test, unlike its neighbours: a number of storeys not stored is carried over
  // as not stored.
  d.numeroPlantas = origen.get(Proyecto::numeroPlantas);
  const core::Value& umbral = origen.value(Proyecto::umbralActivacionProteccionSolar);
  // Read as a raw value so that anything other than a number becomes "no threshold" instead of an
  // error.
  d.umbralActivacionProteccionSolar = umbral.isNumber() ? std::optional<double>(umbral.asReal()) : std::nullopt;
  if (auto c = origen.get(Proyecto::colorPersiana)) d.colorPersiana = *c;
  // The host's building type, not the project's own: it chooses calendars and profiles.
  const DatosIniciales iniciales = leeDatosIniciales(datosIniciales);
  // Must be set before the project is built from these data: inicializaCalendarios chooses the
  // set-point records by it.
  d.tipoEdificio = iniciales.tipoEdificio;

  auto iso = std::make_unique<ProyectoISO52016>(std::move(d));
  // Without the host's global data, and without a rate that makes them needless, the engine project
  // asks the host for them, built from the building's initial data (`getDatosGlobales`).
  iso->datosGlobales = datosGlobales.isNull() && !tasaVentilacion
                           ? tarvo::host().datosEdificioGlobales(datosIniciales)
                           : datosGlobales;
  iso->creaCopias(origen);
  iso->inicializaCalendarios();
  // The local data were moved into the project above, so from here on the values are written to
  // the project's own copy.
  DatosProyectoISO52016& dd = iso->datos_;
  dd.altura = iniciales.altura;
  dd.area = iniciales.area;
  dd.inerciaParticionesInteriores = iniciales.inerciaParticionesInteriores;
  dd.zonaHE1 = iniciales.zonaHE1;
  dd.zonaHE1PeninsularOExtrapeninsular = iniciales.zonaHE1PeninsularOExtrapeninsular;
  // Needs the height and area assigned just above and the global data settled earlier. The
  // optional is tested, not its number, so a given rate of 0.0 is used as it stands. The function
  // is named with its namespace because the parameter of the same name hides it.
  dd.tasaVentilacion =
      tasaVentilacion ? *tasaVentilacion : iso52016::tasaVentilacion(origen, iso->datosGlobales, dd.altura, dd.area);
  return iso;
}

// Adds the host's rows in a fixed order: enclosures first, because openings and thermal bridges
// find theirs by name among the copies already added. A FileError midway leaves the rows added so
// far in the project.
void ProyectoISO52016::creaDesdeDatosEdificio(const core::Value& datosIniciales) {
  // A name two copies bear is ambiguous: no copy is chosen by guess.
  auto porNombre = [this](const std::string& nombre, const std::string& donde) -> CerramientoISO52016* {
    // The search goes on after a match so that a second one is noticed. Repeated names therefore
    // fail only when an opening or a bridge refers to them; a name that no copy bears gives
    // nullptr.
    CerramientoISO52016* hallado = nullptr;
    for (const auto& c : cerramientos_) {
      if (c->nombre != nombre) continue;
      if (hallado)
        throw core::FileError("Hay varios cerramientos de nombre «" + nombre + "» en los datos de Tarvo", donde);
      hallado = c.get();
    }
    return hallado;
  };
  const core::List& cerramientos = listaHost(datosIniciales, "listadoCerramientos");
  for (std::size_t i = 0; i < cerramientos.size(); ++i) {
    const core::Value& f = cerramientos[i];
    const std::string donde = "datosIniciales.listadoCerramientos[" + std::to_string(i) + "]";
    CerramientoISO52016 c;
    c.nombre = textoHost(f, "nombre").value_or("");
    // A type or contact not given as text leaves the copy's default in place.
    if (auto t = textoHost(f, "tipo")) c.tipo = orm::choiceOf<model::TipoCerramiento>(*t);
    if (auto t = textoHost(f, "enContactoCon")) c.enContactoCon = orm::choiceOf<model::ContactoCerramiento>(*t);
    if (auto t = textoHost(f, "orientacion")) c.orientacion = *t;
    c.U = numeroHost(f, "U", donde).value_or(0.0);
    c.masaM2 = numeroHost(f, "masaM2", donde).value_or(0.0);
    // The gross area falls back to "superficie" and then to 0.0. The fallback is evaluated even
    // when the gross area is given, so a "superficie" that is not a number throws in either case.
    c.superficieBruta =
        numeroHost(f, "superficieBruta", donde).value_or(numeroHost(f, "superficie", donde).value_or(0.0));
    agregaCerramiento(std::move(c));
  }
  const core::List& huecos = listaHost(datosIniciales, "listadoHuecos");
  for (std::size_t i = 0; i < huecos.size(); ++i) {
    const core::Value& f = huecos[i];
    const std::string donde = "datosIniciales.listadoHuecos[" + std::to_string(i) + "]";
    HuecoISO52016 h;
    h.nombre = textoHost(f, "nombre").value_or("");
    h.superficie = numeroHost(f, "superficie", donde).value_or(0.0);
    if (auto t = textoHost(f, "orientacion")) h.orientacion = *t;
    // Derived from the orientation, so it must follow the line that reads it.
    h.tipo = claseHueco(h.orientacion);
    // The host's opening U is the whole opening's: taken as a glazing without frame.
    h.Uvidrio = numeroHost(f, "U", donde).value_or(0.0);
    h.porcMarco = 0.0;
    h.gVidrioHost = numeroHost(f, "Gvidrio", donde).value_or(0.0);
    // The threshold belongs to the project, not to the row: every opening made here gets the same
    // one.
    h.umbralActivacionProteccionSolar = datos_.umbralActivacionProteccionSolar;
    h.sombreamientoPorPesianasTarvo.fill(1.0);
    // Residential openings get a factor of 0.7 at indices 5 to 8, June to September with January =
    // 0, and 1.0 in the other months. Other buildings keep 1.0 all year.
    if (esResidencial())
      for (std::size_t mes = 5; mes <= 8; ++mes) h.sombreamientoPorPesianasTarvo[mes] = 0.7;
    // Looked up before the opening is added, so an ambiguous name throws without leaving that
    // opening in the project.
    CerramientoISO52016* muro = porNombre(textoHost(f, "cerramientoAsociado").value_or(""), donde);
    HuecoISO52016& hecho = agregaHueco(std::move(h));
    // An opening whose enclosure is not found is kept, only without a link.
    if (muro) enlaza(hecho, *muro);
  }
  const core::List& puentes = listaHost(datosIniciales, "listadoPT");
  for (std::size_t i = 0; i < puentes.size(); ++i) {
    const core::Value& f = puentes[i];
    const std::string donde = "datosIniciales.listadoPT[" + std::to_string(i) + "]";
    auto pt = std::make_unique<PuenteTermicoISO52016>();
    pt->nombre = textoHost(f, "nombre").value_or("");
    pt->tipo = textoHost(f, "tipo").value_or("");
    pt->fi = numeroHost(f, "transmitanciaTermicaLineal", donde);
    // The linear transmittance can come under two names and the first one given wins. With
    // neither, it stays without a value, whereas a missing length becomes 0.0.
    if (!pt->fi) pt->fi = numeroHost(f, "fi", donde);
    pt->longitud = numeroHost(f, "longitud", donde).value_or(0.0);
    pt->cerramiento = porNombre(textoHost(f, "cerramientoAsociado").value_or(""), donde);
    // Only the owning pointer moves into the list; the bridge keeps its address, so the plain
    // pointer the enclosure stores on the next line stays valid while the project owns the bridge.
    PuenteTermicoISO52016& hecho = *puentes_.emplace_back(std::move(pt));
    if (hecho.cerramiento) hecho.cerramiento->puentesTermicosIso.push_back(&hecho);
  }
  inicializaCalendarios();
}

void ProyectoISO52016::inicializaCalendarios() {
  // Both calendars are emptied first, so a building type without set-point records ends with blank
  // calendars and not with those of an earlier call.
  calendarioCalefaccion_ = {};
  calendarioRefrigeracion_ = {};
  if (std::optional<Consignas> filas = consignas(datos_.tipoEdificio)) {
    calendarioCalefaccion_.escribe(filas->calefaccion);
    calendarioRefrigeracion_.escribe(filas->refrigeracion);
  }
}

const Calendario* ProyectoISO52016::getCalendario(TipoCalendario tipo, const Calendarios& calendarios) const {
  // The name depends on the building type as well as on the use asked for, so the same use can
  // lead to different calendars in two projects.
  return calendarios.get(nombreCalendario(datos_.tipoEdificio, tipo));
}

std::string ProyectoISO52016::claveClima() const {
  // The mainland is the default and the province must match exactly. Zone "D3" in "Madrid" gives
  // "D3_peninsula" and "A3" in "Las Palmas" gives "A3_canarias"; any other spelling of an island
  // province falls to "peninsula".
  std::string region = "peninsula";
  for (std::string_view p : kProvinciasCanarias)
    if (datos_.provincia == p) region = "canarias";
  return datos_.zonaHE1 + "_" + region;
}

const Clima* ProyectoISO52016::getClima(const Climas& climas) const {
  // A climate set on the project wins, and the key is then not even built.
  if (clima) return clima;
  return climas.get(claveClima());
}

double ProyectoISO52016::getPesoEdificio() const {
  // The partitions' figure enters once as it stands, while each enclosure adds its mass per m²
  // times its area. Starting from 100, a wall of 200 over 30 m² gives 100 + 6000 = 6100; an
  // enclosure against the ground adds nothing.
  double peso = datos_.inerciaParticionesInteriores;
  for (const auto& c : cerramientos_)
    if (c->enContactoCon != model::ContactoCerramiento::Terreno) peso += c->masaM2 * c->superficie();
  return peso;
}

}  // namespace iso52016
