// A project's envelope areas, element listings by kind and contact, openings, volume,
// compactness, zones by name, lighting power and internal load.
#include <algorithm>

#include "model/cerramiento.hpp"
#include "model/huecos.hpp"
#include "model/proyecto.hpp"
#include "tarvo/funciones_calculo.hpp"

namespace model {
namespace {

// The cast is unchecked: the value must hold a record, as the items of the related lists and of
// the query results here do.
const Model& registro(const Value& v) { return *static_cast<const Model*>(v.record()); }

// An empty list sums to 0.0. `atributo` is read by name on each record, so it may be a stored
// field or a computed figure such as "superficieNeta".
double suma(const core::List& registros, std::string_view atributo) {
  double total = 0.0;
  for (const Value& r : registros) total += registro(r).get(atributo).asReal();
  return total;
}

// The list holds pointers to the records, not copies, so a change made through an item reaches the
// record itself.
core::List comoLista(const orm::Records& records) {
  core::List out;
  for (Model* r : *records) out.push_back(Value(r));
  return out;
}

// The elements of the related list `cerramientos` whose contact passes the test, by gross area.
template <class Test>
double superficieSegunContacto(const Model& proyecto, Test cuenta) {
  double total = 0.0;
  // A project without this related list counts as one without elements, and its area is 0.0.
  const Value* cerramientos = proyecto.findPlain("cerramientos");
  if (!cerramientos) return total;
  for (const Value& c : cerramientos->items()) {
    const Model& e = registro(c);
    if (cuenta(e.get("enContactoCon"))) total += e.get("superficie").asReal();
  }
  return total;
}

}  // namespace

// Runs a query on the stored elements, whereas the envelope areas walk the project's related list.
// Without `enContactoCon` the contact is left out of the criteria, so elements of that kind match
// whatever they touch. The const_cast is there because a Value takes a non-const record pointer;
// the project is only compared.
core::List Proyecto::listado(std::string_view tipo, std::optional<std::string_view> enContactoCon) const {
  Kwargs criterios{{"proyecto", Value(const_cast<Proyecto*>(this))}, {"tipo", Value(tipo)}};
  if (enContactoCon) criterios.emplace_back("enContactoCon", Value(*enContactoCon));
  return comoLista(orm::objects<Cerramiento>().filter(criterios));
}

core::List Proyecto::listadoFachadas() const { return listado("Fachada", std::nullopt); }
core::List Proyecto::listadoCubiertas() const { return listado("Cubierta", std::nullopt); }
core::List Proyecto::listadoSuelos() const { return listado("Suelo", std::nullopt); }
// Both texts must be spelled exactly as the elements store them; another spelling gives an empty
// list and hence an area of 0.0, not an error.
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
  // Upper partitions come first and lower ones after them. The second list is a temporary that
  // lives until the loop ends, so its items can be moved out.
  core::List out = listadoParticionesInterioresHorizontalesSuperiores();
  for (Value& v : listadoParticionesInterioresHorizontalesInferiores()) out.push_back(std::move(v));
  return out;
}

double Proyecto::superficieBrutaFachadas() const { return suma(listadoFachadas(), "superficie"); }
double Proyecto::superficieNetaFachadas() const { return suma(listadoFachadas(), "superficieNeta"); }
double Proyecto::superficieBrutaCubiertas() const { return suma(listadoCubiertas(), "superficie"); }
double Proyecto::superficieNetaCubiertas() const { return suma(listadoCubiertas(), "superficieNeta"); }
// Floors and interior partitions sum the net area, although the names do not say so; only façades
// and roofs have a gross and a net figure.
double Proyecto::superficieSuelos() const { return suma(listadoSuelos(), "superficieNeta"); }
double Proyecto::superficieSuelosTerreno() const { return suma(listadoSuelosTerreno(), "superficieNeta"); }
double Proyecto::superficieSuelosAire() const { return suma(listadoSuelosAire(), "superficieNeta"); }
double Proyecto::superficieParticionesInterioresVerticales() const {
  return suma(listadoParticionesInterioresVerticales(), "superficieNeta");
}
double Proyecto::superficieParticionesInterioresHorizontalesSuperiores() const {
  return suma(listadoParticionesInterioresHorizontalesSuperiores(), "superficieNeta");
}
double Proyecto::superficieParticionesInterioresHorizontalesInferiores() const {
  return suma(listadoParticionesInterioresHorizontalesInferiores(), "superficieNeta");
}

// Only contact with air or ground counts here, so interior partitions stay out. `compacidad`
// divides by this figure.
double Proyecto::superficieEnvolvente() const {
  return superficieSegunContacto(*this, [](const Value& c) { return c == Value("aire") || c == Value("terreno"); });
}

double Proyecto::superficieEnvolventeEnContactoConAire() const {
  return superficieSegunContacto(*this, [](const Value& c) { return c == Value("aire"); });
}

// The envelope figure is gross, so the openings are taken off once, here. Summing "superficieNeta"
// instead and then subtracting would take them off twice.
double Proyecto::superficieNetaEnvolvente() const { return superficieEnvolvente() - superficieHuecos(); }
double Proyecto::superficieNetaEnvolventeAire() const {
  return superficieEnvolventeEnContactoConAire() - superficieHuecos();
}

// Wider than `superficieEnvolvente`: everything but contact with "edificio" counts, so partitions
// marked "vertical" or "horizontal superior" are included, as is an element with no contact set.
// The two methods are not interchangeable.
double Proyecto::superficie_envolvente() const {
  return superficieSegunContacto(*this, [](const Value& c) { return !(c == Value("edificio")); });
}

double Proyecto::superficieHuecos() const {
  const Value* huecos = findPlain("huecos");
  return huecos ? suma(huecos->items(), "superficie") : 0.0;
}

// Mean weighted by area: openings of 2 m² at 50 and 6 m² at 10 give (100 + 60) / 8 = 20, where a
// plain mean would give 30. Without openings, or with a total area of zero, the result is 0.0 and
// no division takes place.
double Proyecto::permeabilidadMediaHuecos() const {
  double ponderado = 0.0, area = 0.0;
  if (const Value* huecos = findPlain("huecos"))
    for (const Value& h : huecos->items()) {
      double s = registro(h).get("superficie").asReal();
      ponderado += registro(h).get("permeabilidad").asReal() * s;
      area += s;
    }
  return area > 0.0 ? ponderado / area : 0.0;
}

core::List Proyecto::listadoHuecosSegunOrientacion(const core::List& orientaciones) const {
  core::List out;
  orm::Records huecos = orm::objects<Hueco>().filter({{"proyecto", Value(const_cast<Proyecto*>(this))}});
  for (Model* h : *huecos) {
    Value orientacion = h->get("orientacion");
    // The result follows the order of the query, not that of `orientaciones`; an orientation given
    // twice does not list an opening twice, and an empty list selects nothing.
    if (std::find(orientaciones.begin(), orientaciones.end(), orientacion) != orientaciones.end())
      out.push_back(Value(h));
  }
  return out;
}

double Proyecto::volumen() const { return get("superficie").asReal() * get("alturaMediaLibre").asReal(); }

double Proyecto::compacidad() const {
  double envolvente = superficieEnvolvente();
  // A project without envelope has no compactness to speak of; 0.0 keeps its readers away from a
  // division by zero.
  if (envolvente == 0.0) return 0.0;
  // Volume over envelope area, in metres: 100 m² with a free height of 2.7 m and 300 m² of
  // envelope give 270 / 300 = 0.9.
  return volumen() / envolvente;
}

// Returns the first zone whose name is equal, or null when there is none, so callers must test the
// result. The pointer is to the project's own zone record.
Model* Proyecto::getZona(const Value& nombre) const {
  const Value* zonas = findPlain("zonas");
  if (!zonas) return nullptr;
  for (const Value& z : zonas->items())
    if (registro(z).get("nombre") == nombre) return static_cast<Model*>(z.record());
  return nullptr;
}

// Sums "potenciaReal", while the installed figure below sums "potencia"; the internal load is
// worked out from this one.
double Proyecto::potenciaIluminacion() const { return suma(instalacionesIluminacion(), "potenciaReal"); }
double Proyecto::potenciaInstaladaIluminacion() const { return suma(instalacionesIluminacion(), "potencia"); }

double Proyecto::cargaInterna() const {
  // A residential project returns before its use profile and lighting are read, so neither needs
  // to be filled in for it.
  if (get("programa") == Value("Residencial")) return 0.0;
  return tarvo::calculoCargasEdificio(get("perfilDeUso"), potenciaIluminacion(), get("superficie").asReal());
}

}  // namespace model
