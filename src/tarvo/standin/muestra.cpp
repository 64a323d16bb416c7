// The bundled sample building, as the host would hold it after a certifier had entered it.
#include "tarvo/standin/muestra.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "core/pickle.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/envolvente.hpp"
#include "tarvo/standin/grupo_medidas.hpp"
#include "tarvo/standin/huecos_tarvo.hpp"
#include "tarvo/standin/huecos_valores.hpp"

namespace tarvo {
namespace {

using core::Value;

// The host's texts: cp1252 byte texts.
Value t(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

Value lista(std::initializer_list<Value> items) { return Value::makeList(items); }

constexpr const char* kZona = "Edificio Objeto";
constexpr const char* kSinPatron = "Sin patrón";

// An opaque element given by its U and mass per m², as the envelope panel keeps it.
Value cerramiento(const char* nombre, const char* tipo, double superficie, double U, double masa,
                  const char* orientacion, const char* contacto) {
  return lista({t(nombre), t(tipo), t(core::num::fixed(superficie, 2)), U, masa, t(orientacion), t(""), t(kSinPatron),
                t("Conocidas"), lista({true, t(core::num::pyStr(U)), t(core::num::pyStr(masa))}), t(""), t(""),
                t("1.0"), t(kZona), t(contacto)});
}

// An opaque element in the default or estimated mode: the U and mass the host's tables gave, the
// family's own list at position 9.
Value cerramientoSinValores(const char* nombre, const char* tipo, double superficie, double U, double masa,
                            const char* orientacion, const char* modo, Value datosConcretos) {
  return lista({t(nombre), t(tipo), t(core::num::fixed(superficie, 2)), U, masa, t(orientacion), t(""), t(kSinPatron),
                t(modo), std::move(datosConcretos), t(""), t(""), t("1.0"), t(kZona), t("aire")});
}

// An opaque element defined by the layers of a composition: its U with surface resistances at
// position 3, the composition's name at position 6.
Value cerramientoPorCapas(const char* nombre, const char* tipo, double superficie, double U, double masa,
                          const char* orientacion, const char* composicion) {
  return lista({t(nombre), t(tipo), t(core::num::fixed(superficie, 2)), U, masa, t(orientacion), t(composicion),
                t(kSinPatron), t("Conocidas"), lista({false, t(""), t("")}), t(""), t(""), t("1.0"), t(kZona),
                t("aire")});
}

// A wall against the ground in the default or estimated mode: no orientation and no construction
// (empty byte texts at positions 5 and 6), the U and mass the host's tables gave, the family's own
// list at position 9.
Value muroTerreno(const char* nombre, double superficie, double U, double masa, const char* modo,
                  Value datosConcretos) {
  return lista({t(nombre), t("Fachada"), t(core::num::fixed(superficie, 2)), U, masa, t(""), t(""), t(kSinPatron),
                t(modo), std::move(datosConcretos), t(""), t(""), t("1.0"), t(kZona), t("terreno")});
}

// A host material row: name, thickness (m), conductivity (W/mK), density (kg/m³), specific heat
// (J/kgK), image, kind, group, vapour-diffusion factor.
Value material(const char* nombre, double espesor, double conductividad, int densidad, int calor, const char* grupo,
               int difusion) {
  return lista({t(nombre), espesor, conductividad, densidad, calor, t(""), t("C"), t(grupo), difusion});
}

// An estimated slab on the ground: its own 17-position row, with the ground data (perimeter,
// continuous insulation of the given resistance, m²K/W) at position 11; U and mass are what the
// host's tables give for those data.
Value sueloTerreno(const char* nombre, double superficie, double U, double masa, double perimetro,
                   double resistencia) {
  const double Uaislamiento = 1.0 / resistencia;
  const bool somero = Uaislamiento > 0.37;
  const char* profundidad = Uaislamiento > 0.33 ? "1.0" : "10.0";
  Value cola = lista({t(core::num::pyStr(perimetro)), true, t("Continuo"), t("Conocida"), true,
                      t(core::num::pyStr(resistencia)), false, t("")});
  if (!somero) cola.list().push_back(t(profundidad));
  return lista({t(nombre), t("Suelo"), t(core::num::fixed(superficie, 2)), U, masa, t("Suelo"), t(""), t(kSinPatron),
                t("Estimadas"), somero, t(somero ? "" : profundidad), cola, t(""), t(""), t("1.0"), t(kZona),
                t("terreno")});
}

// A floor on the ground in the default or the known mode: the host's 17-position row with its depth
// at positions 9 and 10 (a buried floor: false and its depth; a slab: true and nothing) and no
// ground data at position 11.
Value sueloTerrenoModo(const char* nombre, double superficie, double U, double masa, const char* modo,
                       const char* profundidad) {
  const bool somero = std::string_view(profundidad).empty();
  return lista({t(nombre), t("Suelo"), t(core::num::fixed(superficie, 2)), U, masa, t("Suelo"), t(""), t(kSinPatron),
                t(modo), somero, t(profundidad), Value::makeList(), t(""), t(""), t("1.0"), t(kZona), t("terreno")});
}

// An opening with known glass and frame values: the host's known-mode opening object.
Value hueco(const char* nombre, const char* cerramientoAsociado, const char* orientacion, double longitud,
            double altura, double Uvidrio, double Gvidrio, double Umarco, double porcMarco) {
  auto o = std::make_shared<core::pickle::PickledObject>("Envolvente.objetosEnvolvente", "HuecoConocidas",
                                                         core::pickle::PickledObject::Form::NewStyle);
  const bool vidrio = porcMarco < 100.0;
  o->set("descripcion", t(nombre));
  o->set("tipo", t("Hueco"));
  o->set("superficie", t(core::num::fixed(longitud * altura, 2)));
  o->set("Uvidrio", vidrio ? Value(Uvidrio) : Value(0.0));
  o->set("Gvidrio", vidrio ? Value(Gvidrio) : Value(0.0));
  o->set("Umarco", Umarco);
  o->set("orientacion", t(orientacion));
  o->set("porcMarco", t(core::num::pyStr(porcMarco)));
  o->set("correctorFSCTE", 1.0);
  o->set("correctorFSInvierno", 1.0);
  o->set("correctorFSVerano", 1.0);
  o->set("cerramientoAsociado", t(cerramientoAsociado));
  o->set("permeabilidadChoice", t("Valor conocido"));
  o->set("permeabilidadValor", t("50.0"));
  o->set("absortividadValor", t("0.6"));
  o->set("tieneProteccionSolar", false);
  o->set("elementosProteccionSolar", proteccionesVaciasTarvo());
  o->set("patronSombras", t(kSinPatron));
  o->set("dobleVentana", false);
  o->set("longitud", t(core::num::pyStr(longitud)));
  o->set("altura", t(core::num::pyStr(altura)));
  o->set("multiplicador", t("1.0"));
  o->set("subgrupo", t(kZona));
  o->set("__tipo__", t("HuecoConocidas"));
  o->set("UvidrioConocido", vidrio ? t(core::num::pyStr(Uvidrio)) : t(""));
  o->set("GvidrioConocido", vidrio ? t(core::num::pyStr(Gvidrio)) : t(""));
  o->set("UmarcoConocido", t(core::num::pyStr(Umarco)));
  calculoPropiedadesTermicas(*o);
  return Value(core::ObjectPtr(o));
}

// The host's protection list of an opening: the empty form with the given positions set.
Value protecciones(std::initializer_list<std::pair<std::size_t, Value>> posiciones) {
  Value l = proteccionesVaciasTarvo();
  for (const auto& [i, v] : posiciones) l.list()[i] = v;
  return l;
}

// The attributes every host opening object holds, as the host fills them.
void rellenaHueco(core::HostObject& o, const char* nombre, const char* cerramientoAsociado, const char* orientacion,
                  double longitud, double altura, double porcMarco, const ValoresTablaHueco& v,
                  std::array<double, 3> correctores, const Value& listaProtecciones) {
  const bool vidrio = porcMarco < 100.0;
  o.set("descripcion", t(nombre));
  o.set("tipo", t(std::string(orientacion) == "Techo" ? "Lucernario" : "Hueco"));
  o.set("superficie", t(core::num::fixed(longitud * altura, 2)));
  o.set("Uvidrio", vidrio ? v.UCerramiento : 0.0);
  o.set("Gvidrio", vidrio ? v.FSHueco : 0.0);
  o.set("Umarco", v.UMarco);
  o.set("orientacion", t(orientacion));
  o.set("porcMarco", t(core::num::pyStr(porcMarco)));
  o.set("correctorFSCTE", correctores[0]);
  o.set("correctorFSInvierno", correctores[1]);
  o.set("correctorFSVerano", correctores[2]);
  o.set("cerramientoAsociado", t(cerramientoAsociado));
  o.set("permeabilidadChoice", t("Valor conocido"));
  o.set("permeabilidadValor", t("27.0"));
  o.set("absortividadValor", t("0.6"));
  bool hay = false;
  for (std::size_t i = 17; i <= 23; ++i) hay = hay || listaProtecciones.list()[i].truthy();
  o.set("tieneProteccionSolar", hay);
  o.set("elementosProteccionSolar", listaProtecciones);
  o.set("patronSombras", t(kSinPatron));
  o.set("dobleVentana", false);
  o.set("longitud", t(core::num::pyStr(longitud)));
  o.set("altura", t(core::num::pyStr(altura)));
  o.set("multiplicador", t("1.0"));
  o.set("subgrupo", t(kZona));
}

// An opening of the estimated mode (a door when it is all frame), its values from the host's table.
Value huecoEstimado(const char* nombre, const char* cerramientoAsociado, const char* orientacion, double longitud,
                    double altura, const char* tipoVidrio, const char* tipoMarco, double porcMarco,
                    std::array<double, 3> correctores, const Value& listaProtecciones) {
  auto o = std::make_shared<HuecoEstimadas>(datosHuecoNuevo());
  rellenaHueco(*o, nombre, cerramientoAsociado, orientacion, longitud, altura, porcMarco,
               standin::tablasValoresHueco(tipoVidrio, tipoMarco), correctores, listaProtecciones);
  // The host's panel writes a door's frame share as "100", which is what makes the opening a door;
  // a door has no glass, so no glazing type.
  if (porcMarco >= 100.0) o->set("porcMarco", t("100"));
  o->set("tipoVidrio", t(tipoVidrio));
  o->set("tipoMarco", t(tipoMarco));
  return Value(core::ObjectPtr(o));
}

// A skylight of known values in the roof.
Value lucernario(const char* nombre, double longitud, double altura, double Uvidrio, double Gvidrio, double Umarco,
                 double porcMarco, std::array<double, 3> correctores, const Value& listaProtecciones) {
  auto o = std::make_shared<HuecoConocidas>(datosHuecoNuevo());
  rellenaHueco(*o, nombre, "Cubierta plana", "Techo", longitud, altura, porcMarco, {Uvidrio, Gvidrio, Umarco},
               correctores, listaProtecciones);
  o->set("UvidrioConocido", t(core::num::pyStr(Uvidrio)));
  o->set("GvidrioConocido", t(core::num::pyStr(Gvidrio)));
  o->set("UmarcoConocido", t(core::num::pyStr(Umarco)));
  calculoPropiedadesTermicas(*o);
  return Value(core::ObjectPtr(o));
}

// A thermal bridge the user gave: the row's marker, then the origin of ψ and of the values.
Value puente(const char* nombre, const char* tipo, double psi, double longitud, const char* cerramientoAsociado) {
  return lista({t(nombre), t("PT"), t(tipo), t(core::num::pyStr(psi)), t(core::num::pyStr(longitud)), t("usuario_fi"),
                t("usuario"), t(cerramientoAsociado), t(kZona)});
}

// Roofs and exterior floors: position 5 says "Techo" or "Suelo", the family's own list at 9; a
// roof against the ground holds the thickness of its earth (m, a text) at position 10.
Value cubiertaOSuelo(const char* nombre, const char* tipo, double superficie, double U, double masa, const char* modo,
                     Value datosConcretos, const char* contacto = "aire") {
  const bool cubierta = std::string(tipo) == "Cubierta";
  return lista({t(nombre), t(tipo), t(core::num::fixed(superficie, 2)), U, masa, t(cubierta ? "Techo" : "Suelo"), t(""),
                t(kSinPatron), t(modo), std::move(datosConcretos), t(""), t(""), t("1.0"), t(kZona), t(contacto)});
}

Value cubiertaTerreno(const char* nombre, double superficie, double U, double masa, const char* modo,
                      Value datosConcretos, const char* espesorTierra) {
  Value fila = cubiertaOSuelo(nombre, "Cubierta", superficie, U, masa, modo, std::move(datosConcretos), "terreno");
  fila.list().insert(fila.list().begin() + 10, t(espesorTierra));
  return fila;
}

// --- Party wall and partitions towards unconditioned spaces ---

// A party wall's own 13-position row: no mode and no class list; its mass as a text, U always 0.
Value medianera(const char* nombre, double superficie, const char* masa) {
  return lista({t(nombre), t("Fachada"), t(core::num::fixed(superficie, 2)), 0, t(masa), t(""), t(""), t(kSinPatron),
                t(""), t(""), t("1.0"), t(kZona), t("edificio")});
}

// A vertical partition: the generic row with empty texts at positions 5, 6 and 12.
Value particionVertical(const char* nombre, double superficie, double U, double masa, const char* modo,
                        Value datosConcretos) {
  return lista({t(nombre), t("Partición Interior"), t(core::num::fixed(superficie, 2)), U, masa, t(""), t(""),
                t(kSinPatron), t(modo), std::move(datosConcretos), t(""), t(""), t(""), t(kZona), t("vertical")});
}

// A horizontal partition: its area as "%s", the kind of unconditioned space at position 5, its mode
// at position 6 below (empty above) and 8, no dimensions.
Value particionHorizontal(const char* nombre, const char* contacto, double superficie, double U, double masa,
                          const char* espacio, const char* modo, Value datosConcretos) {
  const bool superior = std::string_view(contacto) == "horizontal superior";
  return lista({t(nombre), t("Partición Interior"), t(core::num::pyStr(superficie)), U, masa, t(espacio),
                t(superior ? "" : modo), t(kSinPatron), t(modo), std::move(datosConcretos), t(""), t(""), t(""),
                t(kZona), t(contacto)});
}

// One of each element a party-wall or partition row makes, as the host's tables left them for a
// building of before any thermal rule.
Value medianeraYParticiones() {
  // An estimated partition's list: ventilation, the enclosure's area, no insulation, its U by default.
  const auto estimada = [](const char* ventilacion, const char* superficieCerramiento) {
    return lista({t(ventilacion), t(superficieCerramiento), false, t("El cerramiento"), t("Por defecto")});
  };
  return lista({
      medianera("Medianería con el vecino", 60.0, "200"),
      particionVertical("Tabique al trastero", 8.0, 1.2, 60.0, "Conocidas", lista({t("1.20")})),
      particionVertical("Tabique al cuarto de contadores", 6.0, 1.8, 200.0, "Por defecto", lista({})),
      particionVertical("Tabique a la escalera", 12.0, 1.66, 200.0, "Estimadas",
                        estimada("Ligeramente Ventilado", "30.0")),
      particionHorizontal("Techo bajo el tejado", "horizontal superior", 20.0, 0.4, 120.0,
                          "Espacio bajo cubierta inclinada", "Conocidas", lista({t("0.40")})),
      particionHorizontal("Techo al desván", "horizontal superior", 15.0, 2.2, 344.0, "Otro", "Por defecto", lista({})),
      particionHorizontal("Techo de la buhardilla", "horizontal superior", 10.0, 2.13, 344.0,
                          "Espacio bajo cubierta inclinada", "Estimadas", estimada("Ventilado", "40.0")),
      particionHorizontal("Suelo sobre el local", "horizontal inferior", 25.0, 0.9, 50.0, "Local en superficie",
                          "Conocidas", lista({t("0.90")})),
      particionHorizontal("Suelo sobre la cámara", "horizontal inferior", 18.0, 2.0, 333.0, "Cámara Sanitaria",
                          "Por defecto", lista({})),
      particionHorizontal("Suelo sobre el garaje", "horizontal inferior", 30.0, 1.39, 333.0, "Garaje/espacio enterrado",
                          "Estimadas", lista({t(""), t("Ventilado"), t("45.0"), t("90.0"), t("Por defecto")})),
  });
}

// --- the sample's improvement-measure groups ---

// An insulation measure record: the families it insulates (facades, roofs, floors), then its new U
// or the thickness (m) and conductivity (W/mK) of the layer added.
Value medidaAislamiento(const char* nombre, bool fachadas, bool cubiertas, bool suelos, const char* nuevaU,
                        const char* conductividad, const char* espesor, bool porExterior) {
  const bool conU = std::string_view(nuevaU) != "None";
  core::List pt;
  for (int i = 0; i < 7; ++i) pt.push_back(t("0.0"));
  return lista({t(nombre), t("Adición de Aislamiento Térmico"),
                lista({fachadas, cubiertas, suelos, conU, !conU, false, t(nuevaU), t(conductividad), t(espesor), t(""),
                       porExterior, Value::makeList(std::move(pt)), lista({false, false, false, false})})});
}

// An opening measure record on the openings of the ticked orientations (in the record's order:
// N, NO, NE, S, SO, SE, skylights, O, E): new glass (U, solar factor), new frame U and a known air
// permeability (m³/hm² at 100 Pa); the frame share is kept.
Value medidaHuecos(const char* nombre, const std::array<bool, 9>& ticks, double Uvidrio, double Gvidrio,
                   double Umarco, double permeabilidad) {
  core::List marcas(ticks.begin(), ticks.end());
  return lista({t(nombre), t("Sustitución/mejora de Huecos"),
                lista({Value::makeList(std::move(marcas)), true, true, t(core::num::pyStr(Uvidrio)),
                       t(core::num::pyStr(Gvidrio)), Value(), true, false, Value(), t("Valor conocido"), permeabilidad,
                       false, t("20.0"), true, true, t(core::num::pyStr(Umarco)), Value(), false, Value(), false,
                       proteccionesVaciasTarvo()})});
}

// The ticks of an opening measure record on the openings of one orientation.
std::array<bool, 9> marcasOrientacion(std::string_view orientacion) {
  static constexpr std::array<std::string_view, 9> kOrden{"Norte", "NO", "NE",    "Sur", "SO",
                                                          "SE",    "Techo", "Oeste", "Este"};
  std::array<bool, 9> r{};
  for (std::size_t i = 0; i < kOrden.size(); ++i) r[i] = kOrden[i] == orientacion;
  return r;
}

Value medidaHuecosSur(const char* nombre, double Uvidrio, double Gvidrio, double Umarco, double permeabilidad) {
  return medidaHuecos(nombre, marcasOrientacion("Sur"), Uvidrio, Gvidrio, Umarco, permeabilidad);
}

// A thermal-bridge measure record giving the slab edges ("Encuentro de fachada con forjado", the
// fifth kind of the record) a new ψ (W/mK).
Value medidaFrentesForjado(const char* nombre, double psi) {
  core::List d;
  for (std::size_t k = 0; k < 9; ++k) {
    d.push_back(k == 4);
    d.push_back(k == 4 ? t(core::num::pyStr(psi)) : t("None"));
  }
  d.push_back(false);
  d.push_back(t(""));
  return lista({t(nombre), t("Mejora de Puentes Térmicos"), Value::makeList(std::move(d))});
}

// A host measure group as a project file keeps it: its name, its texts and its measures (the base
// building is the project's own, given when the group is rated).
Value grupoMedidas(const char* nombre, const char* caracteristicas, Value registros, Value instalaciones) {
  auto g = std::make_shared<core::pickle::PickledObject>(standin::kModuloGrupoMedidas, standin::kClaseGrupoMedidas,
                                                         core::pickle::PickledObject::Form::OldStyle);
  g->set("nombre", t(nombre));
  g->set("mejoras", lista({std::move(registros), std::move(instalaciones)}));
  g->set("caracteristicas", t(caracteristicas));
  g->set("otrosDatos", t(""));
  return Value(core::ObjectPtr(g));
}

// A measure's host cost row: its name, its group's name, its kind, then life (years), investment
// and yearly maintenance (€), as texts.
Value filaCoste(const char* medida, const char* grupo, const char* tipo, const char* vida, const char* inversion,
                const char* mantenimiento) {
  return lista({t(medida), t(grupo), t(tipo), t(vida), t(inversion), t(mantenimiento)});
}

// The installations after the "Instalaciones" group: the gas boiler's row (hot water and heating)
// replaced by the row of an air-to-water heat pump of known seasonal efficiencies, with the boiler's
// coverage and tank.
Value conBombaDeCalor(const Value& instalaciones) {
  Value copia = core::deepCopy(instalaciones);
  Value& fila = copia.list()[4].list()[0];
  core::List& c = fila.list();
  c[0] = t("Bomba de calor aerotérmica");
  c[2] = lista({t("250.0"), t("300.0"), t("")});
  c[3] = t("Bomba de Calor");
  c[4] = t("Electricidad");
  c[7] = lista({t("250.0"), t("300.0"), t("")});
  return copia;
}

// The installations after the sample's "Instalaciones" group: the heat pump in the gas boiler's
// place, and new solar thermal collectors on the roof covering a further 25 % of the hot water
// (the base's collectors stay).
Value conBombaDeCalorYCaptadores(const Value& instalaciones) {
  Value mejoradas = conBombaDeCalor(instalaciones);
  const Value sinEnergias = lista({t(""), t(""), t(""), t(""), t(""), t("")});
  mejoradas.list()[6].list().push_back(
      lista({t("Captadores solares de la cubierta"), t("renovable"), lista({t("25.0"), t(""), t(""), false}),
             sinEnergias, lista({true, false}), t(kZona)}));
  return mejoradas;
}

}  // namespace

core::Value ArraysTarvo::comoDict() const {
  auto d = Value::makeDict();
  for (auto [name, v] : std::initializer_list<std::pair<const char*, const Value*>>{
           {"version", &version},
           {"datosAdmin", &datosAdmin},
           {"datosGen", &datosGen},
           {"datosEnvolvente", &datosEnvolvente},
           {"datosInstalaciones", &datosInstalaciones},
           {"listadoConjuntosMMUsuario", &listadoConjuntosMMUsuario},
           {"datosAnalisis", &datosAnalisis},
           {"libreriaVidriosMarcos", &libreriaVidriosMarcos},
           {"listadoComposicionesCerramientos", &listadoComposicionesCerramientos},
           {"datosSombras", &datosSombras},
           {"nuevoListadoSombras", &nuevoListadoSombras},
           {"configuracionInforme", &configuracionInforme},
           {"diccInformacionExtra", &diccInformacionExtra},
           {"esEdificioExistente", &esEdificioExistente}}) {
    d.dict().set(name, *v);
  }
  return d;
}

namespace {

// The section of layered elements for the condensation checks: the studio's north wall, brick lined
// inside with mineral wool and no vapour barrier (it condenses behind the wool in winter and has
// dried by spring), and the workshop's steel-deck roof (it still holds water under the sheet at the
// end of the yearly cycle), each with its composition. U with surface resistances (horizontal flow
// for the wall, upward for the roof) and mass per m² from their layers.
void elementosCondensacionMuestra(ArraysTarvo& a) {
  core::List& opacos = a.datosEnvolvente.list().at(0).list();
  core::List& composiciones = a.listadoComposicionesCerramientos.list();
  const Value muro = lista({material("Ladrillo macizo", 0.24, 0.85, 1800, 1000, "Fábricas de ladrillo", 10),
                            material("Lana mineral", 0.05, 0.04, 40, 1000, "Aislantes", 1),
                            material("Placa de yeso laminado", 0.015, 0.25, 825, 1000, "Placas de yeso", 4)});
  const double capasMuro = 0.24 / 0.85 + 0.05 / 0.04 + 0.015 / 0.25;
  const Value cubierta = lista({material("Chapa de acero", 0.001, 50.0, 7800, 450, "Metales", 1000000),
                                material("Cámara de aire sin ventilar", 0.05, 0.3, 0, 1000, "Cámaras de aire", 1),
                                material("Tablero de madera", 0.025, 0.13, 500, 1600, "Maderas", 50),
                                material("Lana mineral", 0.06, 0.04, 40, 1000, "Aislantes", 1),
                                material("Placa de yeso laminado", 0.015, 0.25, 825, 1000, "Placas de yeso", 4)});
  const double capasCubierta = 0.001 / 50.0 + 0.05 / 0.3 + 0.025 / 0.13 + 0.06 / 0.04 + 0.015 / 0.25;
  composiciones.push_back(Value(standin::composicionCerramiento(t("Muro trasdosado"), 1.0 / capasMuro, 446.375, muro)));
  composiciones.push_back(
      Value(standin::composicionCerramiento(t("Cubierta de chapa"), 1.0 / capasCubierta, 35.075, cubierta)));
  opacos.push_back(cerramientoPorCapas("Muro del estudio", "Fachada", 8.0, 0.57, 446.375, "Norte", "Muro trasdosado"));
  opacos.push_back(
      cerramientoPorCapas("Cubierta del taller", "Cubierta", 15.0, 0.49, 35.075, "Techo", "Cubierta de chapa"));
  // A roof's known values are the host's roof tail: its kind, false for a layered roof, then its U
  // with the surface resistances of an upward flow (0.10 + 0.04 m²K/W) and its mass, as texts.
  opacos.back().list()[9] = lista({t("Cubierta plana"), false, t(core::num::pyStr(1.0 / (0.10 + capasCubierta + 0.04))),
                                   t(core::num::pyStr(35.075))});
}

}  // namespace

// The solar-factor correctors (CTE, winter, summer) of the openings with protections, as the
// host's panel combines them from the protection list each opening holds.
constexpr std::array<double, 3> kCorrectoresVentanaRenovada{0.034080243518445984, 0.5643722959935672,
                                                            0.30000000000000004};
constexpr std::array<double, 3> kCorrectoresPuertaJardin{0.1736860279185588, 0.6529481317257947, 0.4215802195429912};
constexpr std::array<double, 3> kCorrectoresLucernario{0.625, 0.5625, 0.6};

ArraysTarvo viviendaMuestra() {
  ArraysTarvo a;
  a.version = t("Tarvov2.3 Residencial");
  a.datosAdmin = lista({t("Vivienda unifamiliar de muestra"),
                        t("Calle del Pinar 12"),
                        t("Madrid"),
                        t("Madrid"),
                        t(""),
                        t("Ana Ruiz Soler"),
                        t("Ana Ruiz Soler"),
                        t("Calle del Pinar 12"),
                        t("600000000"),
                        t("ana.ruiz@example.com"),
                        t("Estudio de Certificación Ejemplo"),
                        t("Luis Prado Gil"),
                        t("910000000"),
                        t("luis.prado@example.com"),
                        t("28035"),
                        lista({t("0000001VK0000A0001AA")}),
                        t("Madrid"),
                        t("Madrid"),
                        t("28035"),
                        t("00000000T"),
                        t("B00000000"),
                        t("Calle Mayor 1"),
                        t("Madrid"),
                        t("Madrid"),
                        t("28013"),
                        t("Arquitecto técnico")});
  // The daily hot water the certifier enters: five occupants at 28 l a day. The NBE zone (position
  // 15) is what the host's list of towns gives Madrid: none.
  a.datosGen = lista({t("Anterior"), t("Unifamiliar"),
                      t("Madrid"),   t("Madrid"),
                      t("D3"),       t("IV"),
                      t("150.0"),    t("2.7"),
                      t("2"),        t("140.0"),
                      t("Media"),    false,
                      t(""),         lista({false, t(""), t("")}),
                      false,         t(""),
                      t("0.63"),     t(""),
                      t(""),         t("1985"),
                      t("")});

  const Value opacos =
      lista({cerramiento("Fachada Norte", "Fachada", 54.0, 1.35, 220.0, "Norte", "aire"),
             cerramiento("Fachada Sur", "Fachada", 54.0, 1.35, 220.0, "Sur", "aire"),
             cerramiento("Fachada Este", "Fachada", 40.5, 1.35, 220.0, "Este", "aire"),
             cerramiento("Fachada Oeste", "Fachada", 40.5, 1.35, 220.0, "Oeste", "aire"),
             cubiertaOSuelo("Cubierta plana", "Cubierta", 75.0, 0.95, 380.0, "Conocidas",
                            lista({t("Cubierta plana"), true, t("0.95"), t("380.0")})),
             sueloTerreno("Solera", 75.0, 0.34, 750.0, 35.0, 1.0 / 0.62),
             // The back wall of the garden shed: nothing known of it, the tables' values of its period.
             cerramientoSinValores("Muro del cobertizo", "Fachada", 9.0, 1.8, 200.0, "Oeste", "Por defecto",
                                   Value::makeList()),
             // The garage wall: one leaf of brick, no insulation, as seen on the visit.
             cerramientoSinValores("Muro del garaje", "Fachada", 15.0, 1.61, 380.0, "Este", "Estimadas",
                                   lista({t("Una hoja"), t(""), false, true, t(""), t(""), t(""), t(""),
                                          t("1 pie de fábrica de ladrillo"), t("Por el exterior")})),
             // The 2010 extension: perforated brick, EPS and plaster (see its composition).
             cerramientoPorCapas("Muro de la ampliación", "Fachada", 12.0, 0.47, 108.75, "Sur", "Muro de ampliación"),
             // The cellar's walls against the ground, one in each mode: the old one unknown, the
             // stone one seen on the visit (2.5 m buried, no insulation), the new one as built.
             muroTerreno("Muro de la bodega", 18.0, 1.8, 200.0, "Por defecto", Value::makeList()),
             muroTerreno("Muro de piedra del sótano", 14.0, 0.89, 690.0, "Estimadas",
                         lista({false, t("2.50"), true, t(""), t(""), t(""), t("")})),
             cerramiento("Muro nuevo del sótano", "Fachada", 10.0, 0.45, 350.0, "", "terreno"),
             // Roofs and exterior floors of the porch, the garage and the extension, in every mode.
             cubiertaOSuelo("Cubierta del porche", "Cubierta", 8.0, 2.2, 344.0, "Por defecto",
                            lista({t("Cubierta inclinada")})),
             cubiertaOSuelo("Cubierta del garaje", "Cubierta", 18.0, 0.52, 300.0, "Estimadas",
                            lista({t("Cubierta plana"), t("Unidireccional"), t("Ventilada"), true, true, t("EPS"),
                                   t("0.04"), t(""), t("")})),
             cubiertaTerreno("Patio sobre el sótano", 12.0, 1.65, 400.0, "Por defecto", Value::makeList(), ""),
             cubiertaTerreno("Jardín sobre el garaje", 18.0, 0.4, 1170.0, "Estimadas",
                             lista({true, t("XPS"), t("0.06"), t(""), t(""), true}), "0.4"),
             cubiertaTerreno("Terraza sobre la bodega", 10.0, 0.4, 900.0, "Conocidas",
                             lista({true, t("0.40"), t("900.0")}), ""),
             cubiertaOSuelo("Suelo del porche", "Suelo", 8.0, 2.0, 333.0, "Por defecto", Value::makeList()),
             cubiertaOSuelo(
                 "Suelo sobre el pasaje", "Suelo", 14.0, 0.64, 330.0, "Estimadas",
                 lista({t("Unidireccional"), t("Cerámicas"), true, true, false, t("EPS"), t("0.03"), t(""), t("")})),
             cubiertaOSuelo("Voladizo del dormitorio", "Suelo", 6.0, 0.65, 300.0, "Conocidas",
                            lista({true, false, t("0.65"), t("300.00")})),
             // Floors on the ground: the cellar's, buried 1.2 m and of the tables' values; the pantry's,
             // given by its U and mass.
             sueloTerrenoModo("Solera del sótano", 12.0, 1.5, 750.0, "Por defecto", "1.2"),
             sueloTerrenoModo("Solera de la despensa", 6.0, 0.45, 600.0, "Conocidas", "")});
  // Party wall and partitions towards unconditioned spaces: one of each class a host row makes.
  const Value particiones = medianeraYParticiones();
  for (const Value& fila : particiones.items()) opacos.list().push_back(fila);
  const Value huecos =
      lista({hueco("Ventana Sur 1", "Fachada Sur", "Sur", 1.5, 1.2, 3.3, 0.75, 5.7, 25.0),
             hueco("Ventana Sur 2", "Fachada Sur", "Sur", 1.5, 1.2, 3.3, 0.75, 5.7, 25.0),
             hueco("Balconera Sur", "Fachada Sur", "Sur", 1.2, 2.1, 3.3, 0.75, 5.7, 30.0),
             hueco("Ventana Norte", "Fachada Norte", "Norte", 1.0, 1.2, 3.3, 0.75, 5.7, 25.0),
             hueco("Puerta de entrada", "Fachada Norte", "Norte", 0.9, 2.1, 0.0, 0.0, 2.5, 100.0),
             hueco("Ventana Este", "Fachada Este", "Este", 1.2, 1.2, 3.3, 0.75, 5.7, 25.0),
             hueco("Ventana Oeste", "Fachada Oeste", "Oeste", 1.2, 1.2, 3.3, 0.75, 5.7, 25.0),
             // A renewed south window under an overhang, set back in its reveal,
             // with outside horizontal slats and an awning.
             huecoEstimado("Ventana Sur renovada", "Fachada Sur", "Sur", 1.5, 1.2, "Doble bajo emisivo",
                           "Metálico con RPT", 30.0, kCorrectoresVentanaRenovada,
                           protecciones({{0, t("0.6")},
                                         {1, t("0.3")},
                                         {2, t("1.2")},
                                         {3, t("1.2")},
                                         {4, t("1.5")},
                                         {5, t("0.15")},
                                         {6, lista({t("45.0"), t("0.1"), t("0.2")})},
                                         {8, t("30.0")},
                                         {9, true},
                                         {17, true},
                                         {18, true},
                                         {19, true},
                                         {21, true}})),
             // The back door to the garden, behind a screen of vertical slats.
             huecoEstimado("Puerta del jardín", "Fachada Este", "Este", 0.9, 2.1, "", "Madera", 100.0, kCorrectoresPuertaJardin,
                           protecciones({{7, lista({t("60.0"), t("0.0"), t("0.3")})}, {20, true}})),
             // A skylight over the stairs, at the bottom of its well, with a
             // diffusing screen given by its own factors.
             lucernario("Lucernario escalera", 1.0, 1.0, 2.7, 0.65, 4.0, 20.0, kCorrectoresLucernario,
                        protecciones({{14, t("1.0")},
                                      {15, t("1.0")},
                                      {16, t("0.6")},
                                      {22, true},
                                      {23, true},
                                      {24, lista({t("0.9"), t("0.6")})}}))});
  const Value puentes =
      lista({puente("Frentes de forjado", "Encuentro de fachada con forjado", 0.85, 70.0, "Fachada Sur"),
             puente("Contorno de huecos", "Contorno de hueco", 0.25, 38.4, "Fachada Sur"),
             puente("Encuentro con cubierta", "Encuentro de fachada con cubierta", 0.6, 35.0, "Cubierta plana"),
             puente("Encuentro con solera", "Encuentro de fachada con solera", 0.55, 35.0, "Solera")});
  a.datosEnvolvente = lista({opacos, huecos, puentes, Value::makeList()});

  core::List grupos;
  for (int i = 0; i < 12; ++i) grupos.push_back(Value::makeList());
  // A boiler of known efficiency: its efficiencies as texts, the tail of its two services, a tank
  // by default. Hot water is shared with two constant-efficiency heaters: 50 + 30 + 20 per cent.
  grupos[4].list().push_back(
      lista({t("Caldera de gas natural"), t("mixto2"), lista({t("85.0"), t("85.0"), t("")}), t("Caldera Estándar"),
             t("Gas Natural"),
             lista({lista({t("75.00"), t("50.00")}), lista({t("90.00"), t("60.00")}), lista({t(""), t("")})}),
             t("Conocido (Ensayado/justificado)"), lista({t("85.0"), t("85.0")}),
             lista({true, t("150.0"), t("80.0"), t("60.0"), t("4.7"), t("Por defecto"), t("1.0")}), t(kZona)}));
  const Value sinCobertura = lista({t(""), t("")});
  grupos[0].list().push_back(
      lista({t("Termo eléctrico"), t("ACS"), lista({t("95.0"), t(""), t("")}), t("Equipo de Rendimiento Constante"),
             t("Electricidad"), lista({lista({t("45.00"), t("30.00")}), sinCobertura, sinCobertura}),
             t("Conocido (Ensayado/justificado)"), lista({t("95.0"), t(""), t("")}),
             lista({true, t(""), t("62.0"), t("58.0"), t("1.5"), t("Conocido")}), t(kZona)}));
  grupos[0].list().push_back(lista(
      {t("Bomba de calor de ACS"), t("ACS"), lista({t("250.0"), t(""), t("")}), t("Equipo de Rendimiento Constante"),
       t("Electricidad"), lista({lista({t("30.00"), t("20.00")}), sinCobertura, sinCobertura}),
       t("Conocido (Ensayado/justificado)"), lista({t("250.0"), t(""), t("")}),
       lista({true, t("200.0"), t("55.0"), t("45.0"), t("1.8"), t("Estimado"), t("0.05"), t("Lana Mineral"), t("1.0")}),
       t(kZona)}));
  // Heating shared with the known boiler (60 %): an estimated boiler and a curve boiler, 20 % each.
  grupos[1].list().push_back(lista(
      {t("Caldera de apoyo"), t("calefaccion"), lista({t(""), 87.95, t("")}), t("Caldera Estándar"), t("Gasóleo-C"),
       lista({sinCobertura, lista({t("30.00"), t("20.00")}), sinCobertura}), t("Estimado según Instalación"),
       lista({t("Bien aislada"), t("90.0"), t("0.3"), t("24.0"), lista({true, false, false, false, false, true, false}),
              lista({t("1.0"), t("0.0")})}),
       t(kZona)}));
  grupos[1].list().push_back(
      lista({t("Caldera de condensación"), t("calefaccion"), lista({t(""), 95.52, t("")}), t("Caldera Condensación"),
             t("Gas Natural"), lista({sinCobertura, lista({t("30.00"), t("20.00")}), sinCobertura}),
             t("Estimado según curva de rendimiento"),
             lista({t("20.0"), t("98.0"), t("0.2"), t("1.0"), t(""), lista({t("50.0"), t("85.0"), t("50.0")}),
                    lista({t("0.9"), t("0.15"), t("-0.05"), t("0.0")})}),
             t(kZona)}));
  // Cooling by heat pumps, one in each mode: 50, 30 and 20 per cent.
  grupos[2].list().push_back(
      lista({t("Bomba de calor salón"), t("refrigeracion"), lista({t(""), t(""), 448.0}), t("Maquina frigorífica"),
             t("Electricidad"), lista({sinCobertura, sinCobertura, lista({t("75.00"), t("50.00")})}),
             t("Estimado según Instalación"),
             lista({lista({t(""), t(""), t("320.0")}), lista({false, true, false}), lista({true, t("0.5"), t("0.3")}),
                    std::int64_t{0}}),
             t(kZona)}));
  grupos[2].list().push_back(lista(
      {t("Bomba de calor dormitorios"), t("refrigeracion"), lista({t(""), t(""), 300.0}), t("Maquina frigorífica"),
       t("Electricidad"), lista({sinCobertura, sinCobertura, lista({t("45.00"), t("30.00")})}),
       t("Estimado según curva de rendimiento"),
       lista(
           {t("5.0"), t("300.0"), t("0.2"), t("1.0"), t("19.0"), Value::makeList(),
            lista({t("1.0"), t("0.0"), t("0.0"), t("0.0"), t("1.0"), t("0.0"), t("0.0"), t("0.0"), t("0.0"), t("0.0")}),
            std::int64_t{0}}),
       t(kZona)}));
  grupos[2].list().push_back(lista(
      {t("Bomba de calor estudio"), t("refrigeracion"), lista({t(""), t(""), t("280.0")}), t("Maquina frigorífica"),
       t("Electricidad"), lista({sinCobertura, sinCobertura, lista({t("30.00"), t("20.00")})}),
       t("Conocido (Ensayado/justificado)"), lista({t(""), t(""), t("280.0")}), t(kZona)}));
  // Energy contributions: solar thermal collectors covering 60 % of the hot water, and photovoltaic
  // panels generating 1500 kWh a year with no fuel of their own.
  const Value sinEnergias = lista({t(""), t(""), t(""), t(""), t(""), t("")});
  grupos[6].list().push_back(lista({t("Captadores solares"), t("renovable"), lista({t("60.0"), t(""), t(""), false}),
                                    sinEnergias, lista({true, false}), t("Edificio Objeto")}));
  grupos[6].list().push_back(
      lista({t("Paneles fotovoltaicos"), t("renovable"), lista({t(""), t(""), t(""), false}),
             lista({t("1500.0"), t(""), t(""), t(""), t(""), t("")}), lista({false, true}), t("Edificio Objeto")}));
  // Joule-effect generators and electric boilers in both modes, each covering 15 m² (10 %): an
  // estimated electric heater and electric boiler (their seasonal efficiencies as the host computes
  // them from the nominal ones), a known water heater without tank and a known electric boiler for
  // hot water and heating.
  const Value colaJoule = lista({false, false, true});
  const Value diezPorCiento = lista({t("15.00"), t("10.00")});
  grupos[1].list().push_back(
      lista({t("Radiadores eléctricos"), t("calefaccion"), lista({t(""), Value(98.0), t("")}), t("Efecto Joule"),
             t("Electricidad"), lista({sinCobertura, diezPorCiento, sinCobertura}), t("Estimado según Instalación"),
             lista({lista({t(""), t("100.0"), t("")}), colaJoule, lista({false, t("1.0"), t("0.0")})}), t(kZona)}));
  grupos[1].list().push_back(
      lista({t("Caldera eléctrica"), t("calefaccion"), lista({t(""), Value(88.2), t("")}), t("Caldera Condensación"),
             t("Electricidad"), lista({sinCobertura, diezPorCiento, sinCobertura}), t("Estimado según Instalación"),
             lista({lista({t(""), t("90.0"), t("")}), colaJoule, lista({false, t("1.0"), t("0.0")})}), t(kZona)}));
  grupos[0].list().push_back(
      lista({t("Termo de resistencia"), t("ACS"), lista({t("97.0"), t(""), t("")}), t("Efecto Joule"),
             t("Electricidad"), lista({diezPorCiento, sinCobertura, sinCobertura}),
             t("Conocido (Ensayado/justificado)"), lista({t("97.0"), t(""), t("")}), lista({false}), t(kZona)}));
  grupos[4].list().push_back(
      lista({t("Caldera eléctrica de apoyo"), t("mixto2"), lista({t("96.0"), t("96.0"), t("")}),
             t("Caldera Baja Temperatura"), t("Electricidad"), lista({diezPorCiento, diezPorCiento, sinCobertura}),
             t("Conocido (Ensayado/justificado)"), lista({t("96.0"), t("96.0"), t("")}), lista({false}), t(kZona)}));
  // Lighting in both modes: the living room's known power, the kitchen's LED lamps; each with its
  // power and efficiency value as the records compute them. Neither has daylight control, which
  // only a large tertiary building may have.
  grupos[7].list().push_back(lista({t("Luces del salón"), t("iluminacion"), Value(300.0), Value(5.0), t(""), t("30.0"),
                                    false, t("Zonas comunes"), t("Conocido(ensayado/justificado)"),
                                    lista({t("300.0"), t("200.0")}), lista({false, t("0.0")}), t(kZona)}));
  // 12 m² at 300 lux with the stand-in's LED lamps (110 lm/W, utilisation 0.6): 54.5 W, 1.52 W/m²
  // per 100 lux.
  grupos[7].list().push_back(lista({t("Luces de la cocina"), t("iluminacion"), Value(54.54545454545455),
                                    Value(1.5151515151515154), t(""), t("12.0"), false, t("Otros"), t("Estimado"),
                                    lista({t("LED"), t("300.0")}), lista({false, t("0.0")}), t(kZona)}));
  a.datosInstalaciones = Value::makeList(std::move(grupos));

  a.listadoConjuntosMMUsuario = Value::makeList();
  a.datosAnalisis = lista({Value::makeList(),
                           lista({t("0.07"), t("0.09"), t("0.21"), t("0.11"), t("0.05"), t("0.1"), t("0.04"), t("0.06"),
                                  t("3.0"), t("4.0")}),
                           Value::makeList()});
  a.libreriaVidriosMarcos = Value::makeList();
  // U of the layers alone, 1 / (0.115/0.35 + 0.06/0.037 + 0.015/0.57), and their mass per m².
  const double UCapas = 1.0 / (0.115 / 0.35 + 0.06 / 0.037 + 0.015 / 0.57);
  a.listadoComposicionesCerramientos = lista({Value(standin::composicionCerramiento(
      t("Muro de ampliación"), UCapas, 108.75,
      lista({material("Ladrillo perforado", 0.115, 0.35, 780, 1000, "Fábricas de ladrillo", 10),
             material("EPS", 0.06, 0.037, 30, 1000, "Aislantes", 20),
             material("Enlucido de yeso", 0.015, 0.57, 1150, 1000, "Enlucidos", 6)})))});
  a.datosSombras = Value::makeList();
  a.nuevoListadoSombras = lista({Value::makeTuple({kSinPatron, kSinPatron})});
  a.configuracionInforme =
      lista({t(""), t(""), t(""), t("Vivienda unifamiliar aislada de 1985, sin reformas de la envolvente."),
             t("Planos del proyecto original y visita al edificio."), lista({t("16"), t("12"), t("2026")}),
             lista({t("10"), t("12"), t("2026")})});
  a.diccInformacionExtra = Value::makeDict();
  a.esEdificioExistente = true;
  elementosCondensacionMuestra(a);
  return a;
}

void gruposMedidasMuestra(ArraysTarvo& a) {
  a.listadoConjuntosMMUsuario =
      lista({grupoMedidas("Envolvente", "Aislamiento de fachadas y cubierta, ventanas al sur y frentes de forjado",
                          lista({medidaAislamiento("Aislamiento de fachadas", true, false, false, "None", "0.035",
                                                   "0.08", true),
                                 medidaAislamiento("Aislamiento de cubierta", false, true, false, "0.3", "", "", false),
                                 medidaHuecosSur("Ventanas al sur", 1.4, 0.65, 2.2, 9.0),
                                 medidaFrentesForjado("Frentes de forjado", 0.3)}),
                          lista({t(""), Value::makeList(), false})),
             grupoMedidas("Instalaciones", "Bomba de calor en lugar de la caldera de gas y captadores solares",
                          Value::makeList(), lista({t(""), conBombaDeCalorYCaptadores(a.datosInstalaciones), true}))});
  const char* aislamiento = "Adición de Aislamiento Térmico";
  a.datosAnalisis.list()[2] =
      lista({filaCoste("Aislamiento de fachadas", "Envolvente", aislamiento, "30.0", "14500.0", "0.0"),
             filaCoste("Aislamiento de cubierta", "Envolvente", aislamiento, "30.0", "4200.0", "0.0"),
             filaCoste("Ventanas al sur", "Envolvente", "Sustitución/mejora de Huecos", "25.0", "3600.0", "0.0"),
             filaCoste("Frentes de forjado", "Envolvente", "Mejora de Puentes Térmicos", "30.0", "2100.0", "0.0"),
             filaCoste("Nuevas Instalaciones", "Instalaciones", "Instalaciones", "20.0", "9000.0", "150.0")});
}

ArraysTarvo viviendaRehabilitadaMuestra() {
  ArraysTarvo a = viviendaMuestra();
  // The renovation applied as the host applies a measure group to the house's arrays.
  core::List medidas{medidaAislamiento("Aislamiento de fachadas", true, false, false, "None", "0.035", "0.08", true)};
  for (const VentanaRehabilitadaMuestra& v : kVentanasRehabilitadaMuestra)
    medidas.push_back(medidaHuecos(("Ventanas " + std::string(v.orientacion)).c_str(),
                                   marcasOrientacion(v.orientacion), v.Uvidrio, v.FSvidrio, v.Umarco, v.permeabilidad));
  const Value registros = Value::makeList(std::move(medidas));
  const Value instalaciones = lista({t(""), conBombaDeCalor(a.datosInstalaciones), true});
  const core::List& envolvente = a.datosEnvolvente.items();
  const ArgumentosEdificio argumentos{.datosGenerales = a.datosGen,
                                      .datosEnvolvente = a.datosEnvolvente,
                                      .datosInstalaciones = a.datosInstalaciones,
                                      .programa = t("Residencial"),
                                      .subgrupos = envolvente[3],
                                      .datosSombras = a.datosSombras,
                                      .escala = Value(standin::escalaResidencial()),
                                      .esEdificioExistente = a.esEdificioExistente};
  const Value base(core::ObjectPtr(standin::datosEdificio(argumentos)));
  const core::ObjectPtr grupo =
      standin::grupoMedidasMejora(t("Rehabilitación"), base, lista({registros, instalaciones}));
  standin::calificacionGrupoMedidasMejora(*grupo);
  core::List partes = envolvente;
  partes[0] = grupo->get("cerramientosMejorados");
  // The group changes only the U of each row. The renovated house's own file, as its user gives
  // it, holds each insulated facade (not a party wall) as the host's panel keeps a wall known by
  // its U, whatever its mode before: "Conocidas", no composition, that U (two decimals) among its
  // known values with its mass. A default or estimated row would make the host's tables give the
  // uninsulated wall's U again. The host's measure insulates the walls against the ground too,
  // which the set's facade measure (the facades against the air) leaves as they were.
  const core::List& antes = envolvente[0].items();
  core::List& cerramientos = partes[0].list();
  for (std::size_t i = 0; i < cerramientos.size() && i < antes.size(); ++i) {
    core::List& fila = cerramientos[i].list();
    constexpr std::size_t kTipo = 1, kU = 3, kMasa = 4, kComposicion = 6, kModo = 8, kConocidos = 9;
    if (fila.size() <= kConocidos || fila[kTipo] != t("Fachada") || fila.back() == t("edificio") ||
        fila[kU] == antes[i].items()[kU])
      continue;
    if (fila.back() != t("aire")) {
      cerramientos[i] = core::deepCopy(antes[i]);
      continue;
    }
    const double U = std::round(fila[kU].asReal() * 100.0) / 100.0;
    fila[kU] = Value(U);
    fila[kComposicion] = t("");
    fila[kModo] = t("Conocidas");
    fila[kConocidos] = lista({true, t(core::num::fixed(U, 2)), t(core::num::pyStr(fila[kMasa].asReal()))});
  }
  partes[1] = grupo->get("huecosMejorados");
  partes[2] = grupo->get("puentesTermicosMejorados");
  a.datosEnvolvente = Value::makeList(std::move(partes));
  a.datosInstalaciones = grupo->get("datosInstalaciones");
  return a;
}

// --- the sample's whole-building group ---

void grupoEdificioCompletoMuestra(ArraysTarvo& a) {
  // Named by its file, as the host names the groups it loads; the set's cost row carries the same.
  auto g = std::make_shared<core::pickle::PickledObject>(
      standin::kModuloGrupoMedidas, standin::kClaseGrupoEdificioCompleto, core::pickle::PickledObject::Form::OldStyle);
  g->set("nombre", t(kArchivoRehabilitadaMuestra));
  g->set("mejoras", t(std::string("C:\\Obras\\Muestra\\") + kArchivoRehabilitadaMuestra));
  g->set("caracteristicas", t("Fachadas aisladas, ventanas nuevas y bomba de calor en lugar de la caldera"));
  g->set("otrosDatos", t(""));
  a.listadoConjuntosMMUsuario.list().push_back(Value(core::ObjectPtr(g)));
  a.datosAnalisis.list()[2].list().push_back(filaCoste("Nuevo Edificio Definido por el Usuario",
                                                       kArchivoRehabilitadaMuestra, "Definido por el Usuario", "30.0",
                                                       "41000.0", "150.0"));
}

// --- the small tertiary sample ---

namespace {

// A fan's or pump's host row (the equipment panel keeps names as unicode texts): twenty positions, the placeholders of
// the host's base row (empty texts, empty byte texts, ten empty byte texts for the steps, 1 for "not running without
// demand"), then the positions given. Type, mode and service are positions in the host's lists.
Value equipo(const char* nombre, const char* codigo, const char* consumo, std::int64_t tipo, std::int64_t modo,
             std::int64_t servicio, std::initializer_list<std::pair<std::size_t, Value>> valores) {
  const Value b = Value::bytes("");
  Value fila = lista({Value(nombre),
                      Value(codigo),
                      Value(consumo),
                      Value(tipo),
                      Value(""),
                      b,
                      Value(modo),
                      Value(""),
                      Value(""),
                      Value(""),
                      Value(""),
                      Value(""),
                      Value(servicio),
                      b,
                      b,
                      b,
                      b,
                      lista({b, b, b, b, b, b, b, b, b, b}),
                      Value(std::int64_t{1}),
                      t(kZona)});
  for (const auto& [p, v] : valores) fila.list()[p] = v;
  return fila;
}

// A cooling tower's host row: fourteen positions, the steps at 12 and the zone last.
Value torre(const char* nombre, const char* consumo, std::int64_t tipo, std::int64_t modo,
            std::initializer_list<std::pair<std::size_t, Value>> valores) {
  const Value b = Value::bytes("");
  Value fila =
      lista({Value(nombre), Value("torresRefrigeracion"), Value(consumo), Value(tipo), Value(""), b, Value(modo),
             Value(""), Value(""), Value(""), Value(""), Value(""), lista({b, b, b, b, b, b, b, b, b, b}), t(kZona)});
  for (const auto& [p, v] : valores) fila.list()[p] = v;
  return fila;
}

Value textos(std::initializer_list<const char*> items) {
  core::List out;
  for (const char* i : items) out.push_back(Value(i));
  return Value::makeList(std::move(out));
}

// The power fractions of a multi-speed fan or pump at 10 %, 20 %, ... 100 % of its load.
Value pasosEquipo() { return textos({"0.05", "0.08", "0.12", "0.18", "0.26", "0.36", "0.48", "0.62", "0.8", "1.0"}); }

}  // namespace

ArraysTarvo terciarioMuestra() {
  ArraysTarvo a = viviendaMuestra();
  a.version = t("Tarvov2.3 GranTerciario");
  a.datosAdmin.list()[0] = t("Oficinas de muestra");
  a.datosGen = lista({t("Anterior"), t("Intensidad Media - 12h"),
                      t("Madrid"),   t("Madrid"),
                      t("D3"),       t("IV"),
                      t("400.0"),    t("3.0"),
                      t("2"),        t("100.0"),
                      t("Media"),    false,
                      t(""),         lista({false, t(""), t("")}),
                      false,         t(""),
                      t("0.8"),      t(""),
                      t(""),         t("1995"),
                      t("Edificio completo")});

  core::List grupos;
  for (int i = 0; i < 12; ++i) grupos.push_back(Value::makeList());
  grupos[4] = core::deepCopy(a.datosInstalaciones.list()[4]);
  // The house's boilers with this building's own covered shares: the gas boiler 90 % of the hot
  // water and of the heating, the electric one the other 10 %, as areas of its 400 m² and per cent.
  const auto cubre = [](const char* superficie, const char* porcentaje) {
    return lista({t(superficie), t(porcentaje)});
  };
  core::List& calderas = grupos[4].list();
  calderas[0].list()[5] = lista({cubre("360.00", "90.00"), cubre("360.00", "90.00"), cubre("", "")});
  calderas[1].list()[5] = lista({cubre("40.00", "10.00"), cubre("40.00", "10.00"), cubre("", "")});
  // Lighting: LED in the offices, regulated by daylight over 120 of its 300 m² (the host's LED
  // efficacy, 110 lm/W, and utilisation factor, 0.6, give its power); known fluorescent lighting in
  // the corridors.
  const double potenciaOficinas = 500.0 * 300.0 / (110.0 * 0.6);
  grupos[7].list().push_back(lista({t("Alumbrado de oficinas"), Value("iluminacion"), Value(potenciaOficinas),
                                    Value(potenciaOficinas / 300.0 / 500.0 * 100.0), Value::bytes(""), Value("300.0"),
                                    false, t("Administrativo en general"), t("Estimado"),
                                    lista({t("LED"), Value("500.0")}), lista({true, Value("120.0")}), t(kZona)}));
  grupos[7].list().push_back(
      lista({t("Alumbrado de pasillos"), Value("iluminacion"), Value(600.0), Value(600.0 / 80.0 / 150.0 * 100.0),
             Value::bytes(""), Value("80.0"), false, t("Zonas comunes"), t("Conocido(ensayado/justificado)"),
             lista({Value("600.0"), Value("150.0")}), lista({false, Value("0.0")}), t(kZona)}));
  // Primary air with a heat recovery unit of 55 %.
  grupos[8].list().push_back(lista(
      {t("Climatizadora de aire primario"), Value("ventilacion"), Value("2400.0"), true, Value("55.0"), t(kZona)}));
  // Fans in the four modes: known, estimated (running 1000 h more at 30 % without demand), by steps
  // and by curve.
  grupos[9].list().push_back(equipo("Ventilador de retorno", "ventiladores", "1850.0", 1, 0, 2, {}));
  grupos[9].list().push_back(equipo("Ventilador de impulsión", "ventiladores", "3450.0", 0, 1, 1,
                                    {{4, Value("1.5")},
                                     {7, Value("2000.0")},
                                     {13, Value("")},
                                     {14, Value("3000.0")},
                                     {15, Value("")},
                                     {16, Value("0.3")},
                                     {18, Value(std::int64_t{0})}}));
  grupos[9].list().push_back(equipo("Ventilador de extracción", "ventiladores", "1129.2", 1, 1, 2,
                                    {{4, Value("2.2")}, {7, Value("1800.0")}, {17, pasosEquipo()}}));
  grupos[9].list().push_back(equipo("Ventilador de aulas", "ventiladores", "315.9", 1, 2, 1,
                                    {{4, Value("0.75")},
                                     {7, Value("1500.0")},
                                     {8, Value("0.05")},
                                     {9, Value("0.1")},
                                     {10, Value("-0.15")},
                                     {11, Value("1.0")}}));
  // Pumps in the four modes.
  grupos[10].list().push_back(equipo("Bomba de primario", "bombas", "920.0", 0, 0, 1, {}));
  grupos[10].list().push_back(
      equipo("Bomba de ACS", "bombas", "1460.0", 0, 1, 0, {{4, Value("0.4")}, {7, Value("3650.0")}}));
  grupos[10].list().push_back(equipo("Bomba de secundario", "bombas", "900.4", 1, 1, 1,
                                     {{4, Value("1.1")}, {7, Value("2400.0")}, {17, pasosEquipo()}}));
  grupos[10].list().push_back(equipo("Bomba de condensación", "bombas", "693.5", 1, 2, 2,
                                     {{4, Value("1.8")},
                                      {7, Value("1200.0")},
                                      {8, Value("0.1")},
                                      {9, Value("0.2")},
                                      {10, Value("-0.3")},
                                      {11, Value("1.0")},
                                      {13, Value("")},
                                      {14, Value("")},
                                      {15, Value("1500.0")},
                                      {16, Value("0.2")},
                                      {18, Value(std::int64_t{0})}}));
  // Cooling towers in the four modes.
  grupos[11].list().push_back(torre("Torre 1", "2100.0", 0, 0, {}));
  grupos[11].list().push_back(torre("Torre 2", "3600.0", 0, 1, {{4, Value("4.0")}, {7, Value("900.0")}}));
  grupos[11].list().push_back(
      torre("Torre 3", "2075.6", 1, 1,
            {{4, Value("5.5")},
             {7, Value("1000.0")},
             {12, textos({"0.1", "0.15", "0.2", "0.28", "0.37", "0.48", "0.6", "0.72", "0.86", "1.0"})}}));
  grupos[11].list().push_back(torre("Torre 4", "1575.8", 1, 2,
                                    {{4, Value("5.5")},
                                     {7, Value("1000.0")},
                                     {8, Value("0.1")},
                                     {9, Value("0.1")},
                                     {10, Value("0.0")},
                                     {11, Value("0.8")}}));
  a.datosInstalaciones = Value::makeList(std::move(grupos));
  a.configuracionInforme.list()[3] = t("Edificio de oficinas de 1995 de dos plantas.");
  return a;
}

// --- the blank large-tertiary project ---

ArraysTarvo granTerciarioEnBlanco() {
  ArraysTarvo a;
  a.version = t("Tarvov2.3 GranTerciario");
  core::List admin;
  for (std::size_t i = 0; i < 26; ++i) admin.push_back(i == 15 ? Value::makeList() : t(""));
  admin[2] = t("Madrid");
  admin[3] = t("Madrid");
  a.datosAdmin = Value::makeList(std::move(admin));
  a.datosGen = lista({t("Anterior"), t("Intensidad Media - 12h"),
                      t("Madrid"),   t("Madrid"),
                      t("D3"),       t("IV"),
                      t(""),         t("3.0"),
                      t("1"),        t(""),
                      t("Media"),    false,
                      t(""),         lista({false, t(""), t("")}),
                      false,         t(""),
                      t("0.8"),      t(""),
                      t(""),         t(""),
                      t("Edificio completo")});
  a.datosEnvolvente = lista({Value::makeList(), Value::makeList(), Value::makeList(), Value::makeList()});
  core::List grupos;
  for (int i = 0; i < 12; ++i) grupos.push_back(Value::makeList());
  a.datosInstalaciones = Value::makeList(std::move(grupos));
  a.listadoConjuntosMMUsuario = Value::makeList();
  a.datosAnalisis = lista({Value::makeList(),
                           lista({t("0.07"), t("0.09"), t("0.21"), t("0.11"), t("0.05"), t("0.1"), t("0.04"), t("0.06"),
                                  t("3.0"), t("4.0")}),
                           Value::makeList()});
  a.libreriaVidriosMarcos = Value::makeList();
  a.listadoComposicionesCerramientos = Value::makeList();
  a.datosSombras = Value::makeList();
  a.nuevoListadoSombras = lista({Value::makeTuple({kSinPatron, kSinPatron})});
  // The dates a new project starts with: the day it was made.
  a.configuracionInforme = lista({t(""), t(""), t(""), t(""), t(""), lista({t("17"), t("12"), t("2026")}),
                                  lista({t("17"), t("12"), t("2026")})});
  a.diccInformacionExtra = Value::makeDict();
  a.esEdificioExistente = true;
  return a;
}

}  // namespace tarvo
