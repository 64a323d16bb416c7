// The bundled sample building, as the host would hold it after a certifier had entered it.
#include "tarvo/muestra.hpp"

#include <initializer_list>
#include <string>

#include "core/encoding.hpp"
#include "core/numtext.hpp"
#include "core/pickle.hpp"
#include "tarvo/envolvente.hpp"

namespace tarvo {
namespace {

using core::Value;

// The host's texts: cp1252 byte texts.
Value t(const std::string& utf8) { return Value::bytes(core::encodeCp1252(utf8)); }

Value lista(std::initializer_list<Value> items) { return Value::makeList(items); }

constexpr const char* kZona = "Edificio Objeto";
constexpr const char* kSinPatron = "Sin patrón";

// An opaque element given by its U and mass per m², as the envelope panel keeps it.
Value cerramiento(const char* nombre, const char* tipo, double superficie, double U, double masa, const char* orientacion,
                  const char* contacto) {
  return lista({t(nombre), t(tipo), t(core::num::fixed(superficie, 2)), U, masa, t(orientacion), t(""), t(kSinPatron),
                t("Conocidas"), lista({true, t(core::num::pyStr(U)), t(core::num::pyStr(masa))}), t(""), t(""), t("1.0"),
                t(kZona), t(contacto)});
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

// A host material row: name, thickness (m), conductivity (W/mK), density (kg/m³), specific heat
// (J/kgK), image, kind, group, vapour-diffusion factor.
Value material(const char* nombre, double espesor, double conductividad, int densidad, int calor, const char* grupo,
               int difusion) {
  return lista({t(nombre), espesor, conductividad, densidad, calor, t(""), t("C"), t(grupo), difusion});
}

// A slab on the ground given by its U, as the host keeps a known ground floor: its own 17-position
// row, with the ground data (perimeter, insulation, resistance) at position 11.
Value sueloTerreno(const char* nombre, double superficie, double U, double masa, double perimetro) {
  const bool somero = U > 0.37;
  Value cola = lista({t(core::num::pyStr(perimetro)), true, t("Continuo"), t("Conocida"), true,
                      t(core::num::pyStr(1.0 / U)), false, t("")});
  if (!somero) cola.list().push_back(t(U > 0.33 ? "1.0" : "10.0"));
  return lista({t(nombre), t("Suelo"), t(core::num::fixed(superficie, 2)), U, masa, t("Suelo"), t(""), t(kSinPatron),
                t("Estimadas"), somero, t(somero ? "" : (U > 0.33 ? "1.0" : "10.0")), cola, t(""), t(""), t("1.0"),
                t(kZona), t("terreno")});
}

// The solar-protection list of an opening without any device.
Value sinProtecciones() {
  core::List items;
  for (int i = 0; i < 25; ++i) {
    if (i <= 5 || i == 8 || i == 11 || (i >= 14 && i <= 16)) {
      items.push_back(t(""));
    } else if (i == 6 || i == 7) {
      items.push_back(lista({t(""), 0, 0}));
    } else if (i == 24) {
      items.push_back(lista({t(""), t("")}));
    } else {
      items.push_back(false);
    }
  }
  return Value::makeList(std::move(items));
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
  o->set("elementosProteccionSolar", sinProtecciones());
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
  return Value(core::ObjectPtr(o));
}

Value puente(const char* nombre, const char* tipo, double psi, double longitud, const char* cerramientoAsociado) {
  return lista({t(nombre), t(""), t(tipo), t(core::num::pyStr(psi)), t(core::num::pyStr(longitud)), t(""), t(""),
                t(cerramientoAsociado), t(kZona)});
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

ArraysTarvo viviendaMuestra() {
  ArraysTarvo a;
  a.version = t("Tarvov2.3 Residencial");
  a.datosAdmin = lista({t("Vivienda unifamiliar de muestra"), t("Calle del Pinar 12"), t("Madrid"), t("Madrid"), t(""),
                        t("Ana Ruiz Soler"), t("Ana Ruiz Soler"), t("Calle del Pinar 12"), t("600000000"),
                        t("ana.ruiz@example.com"), t("Estudio de Certificación Ejemplo"), t("Luis Prado Gil"),
                        t("910000000"), t("luis.prado@example.com"), t("28035"), lista({t("0000001VK0000A0001AA")}),
                        t("Madrid"), t("Madrid"), t("28035"), t("00000000T"), t("B00000000"), t("Calle Mayor 1"),
                        t("Madrid"), t("Madrid"), t("28013"), t("Arquitecto técnico")});
  a.datosGen = lista({t("Anterior"), t("Unifamiliar"), t("Madrid"), t("Madrid"), t("D3"), t("IV"), t("150.0"),
                      t("2.7"), t("2"), t(""), t("Media"), false, t(""), lista({false, t(""), t("")}), false, t(""),
                      t("0.63"), t(""), t(""), t("1985"), t("")});

  const Value opacos =
      lista({cerramiento("Fachada Norte", "Fachada", 54.0, 1.35, 220.0, "Norte", "aire"),
             cerramiento("Fachada Sur", "Fachada", 54.0, 1.35, 220.0, "Sur", "aire"),
             cerramiento("Fachada Este", "Fachada", 40.5, 1.35, 220.0, "Este", "aire"),
             cerramiento("Fachada Oeste", "Fachada", 40.5, 1.35, 220.0, "Oeste", "aire"),
             cerramiento("Cubierta plana", "Cubierta", 75.0, 0.95, 380.0, "", "aire"),
             sueloTerreno("Solera", 75.0, 0.62, 450.0, 35.0),
             // The back wall of the garden shed: nothing known of it, the tables' values of its period.
             cerramientoSinValores("Muro del cobertizo", "Fachada", 9.0, 1.8, 200.0, "Oeste", "Por defecto",
                                   Value::makeList()),
             // The garage wall: one leaf of brick, no insulation, as seen on the visit.
             cerramientoSinValores("Muro del garaje", "Fachada", 15.0, 2.1, 250.0, "Este", "Estimadas",
                                   lista({t("Una hoja"), t(""), t("1 pie de fábrica de ladrillo"), false})),
             // The 2010 extension: perforated brick, EPS and plaster (see its composition).
             cerramientoPorCapas("Muro de la ampliación", "Fachada", 12.0, 0.47, 108.75, "Sur", "Muro de ampliación")});
  const Value huecos = lista({hueco("Ventana Sur 1", "Fachada Sur", "Sur", 1.5, 1.2, 3.3, 0.75, 5.7, 25.0),
                              hueco("Ventana Sur 2", "Fachada Sur", "Sur", 1.5, 1.2, 3.3, 0.75, 5.7, 25.0),
                              hueco("Balconera Sur", "Fachada Sur", "Sur", 1.2, 2.1, 3.3, 0.75, 5.7, 30.0),
                              hueco("Ventana Norte", "Fachada Norte", "Norte", 1.0, 1.2, 3.3, 0.75, 5.7, 25.0),
                              hueco("Puerta de entrada", "Fachada Norte", "Norte", 0.9, 2.1, 0.0, 0.0, 2.5, 100.0),
                              hueco("Ventana Este", "Fachada Este", "Este", 1.2, 1.2, 3.3, 0.75, 5.7, 25.0),
                              hueco("Ventana Oeste", "Fachada Oeste", "Oeste", 1.2, 1.2, 3.3, 0.75, 5.7, 25.0)});
  const Value puentes = lista({puente("Frentes de forjado", "Frente de forjado", 0.85, 70.0, "Fachada Sur"),
                               puente("Contorno de huecos", "Contorno de hueco", 0.25, 38.4, "Fachada Sur"),
                               puente("Encuentro con cubierta", "Encuentro de fachada con cubierta", 0.6, 35.0,
                                      "Cubierta plana"),
                               puente("Encuentro con solera", "Encuentro de fachada con solera", 0.55, 35.0, "Solera")});
  a.datosEnvolvente = lista({opacos, huecos, puentes, Value::makeList()});

  core::List grupos;
  for (int i = 0; i < 12; ++i) grupos.push_back(Value::makeList());
  // A boiler of known efficiency: its efficiencies as texts, the tail of its two services.
  grupos[4].list().push_back(lista({t("Caldera de gas natural"), t("mixto2"), lista({t("85.0"), t("85.0"), t("")}),
                                    t("Caldera Estándar"), t("Gas Natural"),
                                    lista({lista({t("150.00"), t("100.00")}), lista({t("150.00"), t("100.00")}),
                                           lista({t(""), t("")})}),
                                    t("Conocido (Ensayado/justificado)"), lista({t("85.0"), t("85.0")}), lista({false}),
                                    t(kZona)}));
  a.datosInstalaciones = Value::makeList(std::move(grupos));

  a.listadoConjuntosMMUsuario = Value::makeList();
  a.datosAnalisis = lista({Value::makeList(),
                           lista({t("0.07"), t("0.09"), t("0.21"), t("0.11"), t("0.05"), t("0.1"), t("0.04"),
                                  t("0.06"), t("3.0"), t("4.0")}),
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
  return a;
}

}  // namespace tarvo
