// The host's measure groups on the bundled sample house: each kind of measure applied to copies of
// the house's arrays and rated, the group as a project file gives it back, and bad groups.
#include "tarvo/standin/grupo_medidas.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "core/pickle.hpp"
#include "tarvo/huecos_tarvo.hpp"
#include "tarvo/standin/calificacion.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/huecos_tarvo.hpp"
#include "tarvo/standin/muestra.hpp"
#include "tarvo/standin/proyecto_archivo.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

// Builds measure records by hand, puts them in a group over a rated sample building, rates the
// group and compares the improved building with its base. The builders fix the position of every
// entry in a record, since the rating reads records by position. A rating needs the base building
// in «datosEdificioOriginal» and leaves its result in «datosNuevoEdificio», from which the readers
// below take figures and rows. Rows and openings are looked up by name, so the tests depend on the
// names and values of the sample arrays. The last suite spoils a good group in one way at a time
// and checks that the refusal leaves no trace on it.
Value lista(std::initializer_list<Value> items) { return Value::makeList(items); }
// Numbers travel in the records as the host's text, so 20.0 becomes "20.0", the very text read
// back from an improved opening later on.
Value txt(double x) { return Value(core::num::pyStr(x)); }

// The sample house's rating object, rated, as a project holds it before its measures.
std::shared_ptr<DatosEdificio> edificioBase(const ArraysTarvo& a = viviendaMuestra()) {
  // Element 3 of the envelope list doubles as the building's subgroups; elements 0 to 2 are the
  // enclosures, openings and thermal bridges that the tests read by the same positions.
  auto d = datosEdificio({.datosGenerales = a.datosGen,
                          .datosEnvolvente = a.datosEnvolvente,
                          .datosInstalaciones = a.datosInstalaciones,
                          .programa = Value::bytes("Residencial"),
                          .subgrupos = a.datosEnvolvente.list()[3],
                          .datosSombras = a.datosSombras,
                          .escala = Value(escalaResidencial()),
                          .esEdificioExistente = a.esEdificioExistente});
  // The base is rated here because the comparisons read its results, which a building gets from
  // this call.
  d->calificacion();
  return d;
}

// --- host measure records, as a measure set writes them ---

struct Familias {
  // The first three flags go at the head of an insulation record; the partition flags go into its
  // closing list. Everything defaults to false, so an empty {} makes a measure that reaches no
  // enclosure.
  bool fachada = false, cubierta = false, suelo = false, vertical = false, superior = false, inferior = false;
};

// Insulation given by a new U.
Value aislamientoU(const char* nombre, Familias f, Value U) {
  core::List pt;
  for (int i = 0; i < 7; ++i) pt.push_back(Value("0.0"));
  // The data list has 13 entries, the count the refusal message names. The true in entry 3 goes
  // with the U in entry 6. The closing list starts with a flag that is true as soon as one
  // partition kind is ticked, followed by the three kinds themselves.
  return lista({nombre, kMedidaAislamiento,
                lista({f.fachada, f.cubierta, f.suelo, true, false, false, U, "", "", "", false, Value::makeList(pt),
                       lista({f.vertical || f.superior || f.inferior, f.vertical, f.superior, f.inferior})})});
}

// Insulation given by the thickness (m) and conductivity (W/mK) of the layer added.
Value aislamientoEspesor(const char* nombre, Familias f, double espesor, double conductividad) {
  core::List pt;
  for (int i = 0; i < 7; ++i) pt.push_back(Value("0.0"));
  // Same 13 entries, with the true moved to entry 4 and the text "None" where the U would be. The
  // conductivity goes before the thickness, the reverse of the parameter order, so swapping them
  // would still build a well-formed record with a wrong resistance.
  return lista({nombre, kMedidaAislamiento,
                lista({f.fachada, f.cubierta, f.suelo, false, true, false, "None", txt(conductividad), txt(espesor), "",
                       false, Value::makeList(pt),
                       lista({f.vertical || f.superior || f.inferior, f.vertical, f.superior, f.inferior})})});
}

// What an opening measure changes, each when set.
struct CambiosHueco {
  std::vector<std::string> orientaciones{};
  // An empty optional means "leave as it is": the builder still writes a stand-by value in its
  // place, but with the flag off.
  std::optional<double> Uvidrio{}, Gvidrio{}, porcMarco{}, Umarco{}, permeabilidad{};
};

Value huecos(const char* nombre, const CambiosHueco& c) {
  core::List marcas;
  // The rating knows orientations by position, so this order is part of the record: {"Sur",
  // "Este"} gives true at positions 3 and 8. A name spelled differently from these nine ticks
  // nothing and raises no error here.
  for (const char* o : {"Norte", "NO", "NE", "Sur", "SO", "SE", "Techo", "Oeste", "Este"})
    marcas.push_back(std::find(c.orientaciones.begin(), c.orientaciones.end(), o) != c.orientaciones.end());
  // The flag for the glass follows Uvidrio alone. A Gvidrio given without it is written but stays
  // unflagged, and a Uvidrio given alone brings the solar factor 0.75 with it. The permeability is
  // written as a number, while the other figures go in as text.
  return lista({nombre, kMedidaHuecos,
                lista({Value::makeList(marcas),
                       c.Uvidrio.has_value(),
                       false,
                       txt(c.Uvidrio.value_or(2.0)),
                       txt(c.Gvidrio.value_or(0.75)),
                       Value(),
                       c.permeabilidad.has_value(),
                       false,
                       Value(),
                       c.permeabilidad ? Value("Valor conocido") : Value(),
                       c.permeabilidad.value_or(100.0),
                       c.porcMarco.has_value(),
                       txt(c.porcMarco.value_or(20.0)),
                       c.Umarco.has_value(),
                       false,
                       txt(c.Umarco.value_or(2.0)),
                       Value(),
                       false,
                       Value(),
                       false,
                       proteccionesVaciasTarvo()})});
}

// New ψ (W/mK) for the kinds given by their position in the record (0 facade pillar ... 8 slab).
Value puentes(const char* nombre, std::initializer_list<std::pair<std::size_t, double>> nuevos) {
  // Each kind takes two entries, a flag at 2k and its ψ at 2k + 1: {4, 0.2} sets entry 8 to true
  // and entry 9 to "0.2". If a kind is given twice the last value wins, and a position above 8 is
  // dropped.
  core::List d;
  for (std::size_t k = 0; k < 9; ++k) {
    std::optional<double> psi;
    for (const auto& [i, v] : nuevos)
      if (i == k) psi = v;
    d.push_back(psi.has_value());
    d.push_back(psi ? txt(*psi) : Value("None"));
  }
  // Two closing entries bring the record to 20.
  d.push_back(false);
  d.push_back("");
  return lista({nombre, kMedidaPuentes, Value::makeList(d)});
}

// The third entry is the flag that makes a group's installations count; false here leaves the
// building with its own.
Value sinInstalaciones() { return lista({"", Value::makeList(), false}); }
// A group's measures are a pair: the list of envelope records first, the installations entry
// second. The second must be there even when no installation changes, or the rating refuses the
// group.
Value mejoras(std::initializer_list<Value> registros, Value instalaciones = sinInstalaciones()) {
  return lista({Value::makeList(registros), instalaciones});
}

// The sample's installations with its gas boiler (hot water and heating) replaced by an electric
// heat pump of seasonal efficiencies 250 % (hot water) and 300 % (heating).
Value conBombaDeCalor() {
  // Works on a deep copy, so the sample's own arrays keep their boiler for the comparisons.
  Value instalaciones = core::deepCopy(viviendaMuestra().datosInstalaciones);
  Value& fila = instalaciones.list()[4].list()[0];
  // Gives this slot a row of its own before it is edited, so the writes below reach no other place
  // that might hold the same list.
  fila = core::deepCopy(fila);
  core::List& c = fila.list();
  c[0] = Value::bytes("Bomba de calor aire-agua");
  // The two efficiencies appear here and again in entry 7; a change to one has to be made in both.
  c[2] = lista({Value::bytes("250.0"), Value::bytes("300.0"), Value::bytes("")});
  c[3] = Value::bytes("Bomba de Calor");
  c[4] = Value::bytes("Electricidad");
  c[7] = lista({Value::bytes("250.0"), Value::bytes("300.0")});
  return instalaciones;
}

// --- reading what a rating leaves ---

const core::HostObject& resultadosDe(const core::HostObject& edificio) {
  return edificio.get("datosResultados").object();
}
// Works on the base and on the improved building alike, but only once rated: the figures live in
// the results object that the rating leaves. The name is the attribute's name in that object.
double cifra(const core::HostObject& edificio, const std::string& nombre) {
  return resultadosDe(edificio).get(nombre).asReal();
}

// Lets cells be compared with plain strings whether they hold byte strings, as the sample's arrays
// do, or text, as the measure records do.
std::string texto(const Value& v) { return core::hostText(v); }

// Hands back a reference into the group's own list, so the group has to outlive it.
const core::List& filas(const core::HostObject& grupo, const char* lista) { return grupo.get(lista).list(); }

// Matches on the first entry of each row and returns the first hit by reference. A missing name
// throws, which ends the test with the name in the message instead of letting a later index read
// the wrong row.
const Value& fila(const core::List& filas, const std::string& nombre) {
  for (const Value& f : filas)
    if (texto(f.items()[0]) == nombre) return f;
  throw std::runtime_error("no row " + nombre);
}

// Openings are objects, not rows, so they are matched on «descripcion». This returns the Value
// because the test for an opening's class takes one; the function below unwraps the object for
// reading attributes.
const Value& objetoHueco(const core::List& huecos, const std::string& nombre) {
  for (const Value& h : huecos)
    if (texto(h.object().get("descripcion")) == nombre) return h;
  throw std::runtime_error("no opening " + nombre);
}
const core::HostObject& hueco(const core::List& huecos, const std::string& nombre) {
  return objetoHueco(huecos, nombre).object();
}

// A U cell may hold a number or its text, depending on who wrote it, and both have to compare
// equal. A text must be a valid decimal, since the parsed result is used directly.
double numero(const Value& v) { return v.isNumber() ? v.asReal() : *core::num::parseDecimal(texto(v)); }

// Makes the group and rates it in one go. Pass the base when the test needs to compare with it
// afterwards; the default builds and rates a fresh one for the call.
core::ObjectPtr grupoCalificado(const Value& m, const std::shared_ptr<DatosEdificio>& base = edificioBase()) {
  core::ObjectPtr g = grupoMedidasMejora(Value::bytes("Prueba"), Value(core::ObjectPtr(base)), m);
  calificacionGrupoMedidasMejora(*g);
  return g;
}

// --- each kind of measure moves the figures its way ---

enum class Sentido { Baja, Igual };
// One expectation: the named result figure either drops below the base's or stays equal to it.
struct Efecto {
  const char* cifra;
  Sentido sentido;
};
// The measures come from a function, so the records and sample arrays are built inside the running
// test and not while the suite is being registered. The name also becomes the test's name, so it
// must be unique and hold only letters and digits.
struct CasoMedida {
  const char* nombre;
  std::function<Value()> mejoras;
  std::vector<Efecto> efectos;
};

// GoogleTest prints a parameter through this operator when a case fails; without it the message
// would show the raw bytes of the struct. It must stay in the namespace of the type to be found.
std::ostream& operator<<(std::ostream& os, const CasoMedida& c) { return os << c.nombre; }

class GrupoMedidasEfectos : public testing::TestWithParam<CasoMedida> {};

TEST_P(GrupoMedidasEfectos, MoveTheResultsAgainstTheBaseRating) {
  const CasoMedida& caso = GetParam();
  const auto base = edificioBase();
  const core::ObjectPtr g = grupoCalificado(caso.mejoras(), base);
  const core::HostObject& nuevo = g->get("datosNuevoEdificio").object();
  // Fatal on purpose: comparing the figures of a case the rating marks as not valid would only add
  // misleading failures below the real one.
  ASSERT_TRUE(nuevo.get("casoValido").asBool()) << nuevo.get("mensajeError");
  for (const Efecto& e : caso.efectos) {
    const double antes = cifra(*base, e.cifra), despues = cifra(nuevo, e.cifra);
    // A drop of whatever size passes, as the exact effect depends on the sample. «Igual» allows
    // only the rounding of EXPECT_DOUBLE_EQ, so a measure that should not touch a figure cannot
    // move it slightly.
    if (e.sentido == Sentido::Baja)
      EXPECT_LT(despues, antes) << e.cifra;
    else
      EXPECT_DOUBLE_EQ(despues, antes) << e.cifra;
  }
}

INSTANTIATE_TEST_SUITE_P(
    CadaTipoDeMedida, GrupoMedidasEfectos,
    testing::Values(
        CasoMedida{"FachadasConNuevaU",
                   [] { return mejoras({aislamientoU("Fachadas", {.fachada = true}, "0.3")}); },
                   {{"ddaBrutaCal", Sentido::Baja}, {"enPrimNoRen", Sentido::Baja}, {"emisiones", Sentido::Baja}}},
        CasoMedida{"CubiertasPorEspesorYConductividad",
                   [] { return mejoras({aislamientoEspesor("Cubiertas", {.cubierta = true}, 0.1, 0.035)}); },
                   {{"ddaBrutaCal", Sentido::Baja}, {"enPrimNoRen", Sentido::Baja}}},
        CasoMedida{"Suelos",
                   [] { return mejoras({aislamientoU("Suelos", {.suelo = true}, "0.35")}); },
                   {{"ddaBrutaCal", Sentido::Baja}}},
        CasoMedida{"ParticionesInteriores",
                   [] {
                     return mejoras(
                         {aislamientoU("Particiones", {.vertical = true, .superior = true, .inferior = true}, "0.4")});
                   },
                   {{"ddaBrutaCal", Sentido::Baja}}},
        // The same solar factor as the old glass: only the lower U is felt.
        CasoMedida{"VidrioYMarcoAlSurYAlEste",
                   [] {
                     // The frame gets a new U but no new share, so the frame percentage entry
                     // stays unflagged.
                     return mejoras(
                         {huecos("Ventanas",
                                 {.orientaciones = {"Sur", "Este"}, .Uvidrio = 1.1, .Gvidrio = 0.75, .Umarco = 1.8})});
                   },
                   {{"ddaBrutaCal", Sentido::Baja}, {"enPrimNoRen", Sentido::Baja}}},
        CasoMedida{"VidrioDeControlSolarEnTodasLasOrientaciones",
                   [] {
                     // All nine orientations are ticked, and 3.3 is the glass U that «Ventana Sur
                     // 1» and «Ventana Este» already have, so for them the solar factor is the
                     // part that changes.
                     return mejoras({huecos("Control solar", {.orientaciones = {"Norte", "NO", "NE", "Sur", "SO", "SE",
                                                                                "Techo", "Oeste", "Este"},
                                                              .Uvidrio = 3.3,
                                                              .Gvidrio = 0.35})});
                   },
                   {{"ddaBrutaRef", Sentido::Baja}}},
        CasoMedida{"PuentesTermicos",
                   [] {
                     // Position 4 is the slab fronts, which drop from ψ 0.85 to 0.1. The pairs
                     // need not come in order, since the builder searches them for each kind.
                     return mejoras({puentes("Puentes", {{4, 0.1}, {2, 0.05}})});
                   },
                   {{"ddaBrutaCal", Sentido::Baja}}},
        // The building's needs stay; the heat pump meets them with less primary energy.
        CasoMedida{"BombaDeCalorEnLugarDeLaCaldera",
                   [] {
                     // No envelope record and the flag set: whatever changes comes from the
                     // installations alone.
                     return mejoras({}, lista({"", conBombaDeCalor(), true}));
                   },
                   {{"ddaBrutaCal", Sentido::Igual},
                    {"ddaBrutaACS", Sentido::Igual},
                    {"enPrimNoRen", Sentido::Baja},
                    {"emisiones", Sentido::Baja}}},
        CasoMedida{"NingunaMedida",
                   [] { return mejoras({}); },
                   {{"ddaBrutaCal", Sentido::Igual}, {"ddaBrutaRef", Sentido::Igual}, {"enPrimNoRen", Sentido::Igual}}},
        // Installation arrays without the flag are not the building's.
        CasoMedida{"InstalacionesSinMarcar",
                   [] {
                     // The same heat pump as in the case above; only the flag differs, so an
                     // unchanged figure proves that the flag decides and not the presence of
                     // arrays.
                     return mejoras({}, lista({"", conBombaDeCalor(), false}));
                   },
                   {{"enPrimNoRen", Sentido::Igual}}},
        // The insulation measure flags no family.
        CasoMedida{"AislamientoSinFamilias",
                   [] { return mejoras({aislamientoU("Nada", {}, "0.1")}); },
                   {{"ddaBrutaCal", Sentido::Igual}}},
        CasoMedida{"RegistroDeOtroTipo",
                   [] {
                     // A record with a name, an unknown kind and a data list is well formed, so it
                     // is passed over without an error. An entry that is not a record at all is
                     // refused, as the last suite shows.
                     return mejoras({lista({"Otra", "Mejora desconocida", lista({1, 2})})});
                   },
                   {{"ddaBrutaCal", Sentido::Igual}, {"enPrimNoRen", Sentido::Igual}}}),
    [](const testing::TestParamInfo<CasoMedida>& i) { return std::string(i.param.nombre); });

// --- what the rating leaves on the group, and what it leaves alone ---

TEST(GrupoMedidasTest, TheGroupHoldsWhatItIsGivenAndIsCopiedWhole) {
  // The group keeps what it is given by reference, which the pointer comparisons below check,
  // while a deep copy gets lists of its own.
  const auto base = edificioBase();
  const Value m = mejoras({aislamientoU("Fachadas", {.fachada = true}, "0.3")});
  const core::ObjectPtr g = grupoMedidasMejora(Value::bytes("Fachadas"), Value(core::ObjectPtr(base)), m);
  const auto* objeto = dynamic_cast<const core::pickle::PickledObject*>(g.get());
  // The group has to be a pickled object with the host's module and class names, as these are what
  // a project file records for it.
  ASSERT_NE(objeto, nullptr);
  EXPECT_EQ(objeto->module(), kModuloGrupoMedidas);
  EXPECT_EQ(objeto->name(), kClaseGrupoMedidas);
  EXPECT_EQ(g->get("mejoras").listPtr(), m.listPtr());
  EXPECT_EQ(g->get("datosEdificioOriginal").objectPtr(), base);
  EXPECT_FALSE(g->has("datosNuevoEdificio"));

  // A copy is rated on its own: the group it came from stays unrated.
  const Value copia = core::deepCopy(Value(g));
  // Rating writes its results onto the group it is given, so a rating on the copy would show up on
  // the original if the two shared their attributes.
  calificacionGrupoMedidasMejora(copia.object());
  EXPECT_TRUE(copia.object().has("datosNuevoEdificio"));
  EXPECT_FALSE(g->has("datosNuevoEdificio"));
  EXPECT_NE(copia.object().get("mejoras").listPtr(), m.listPtr());
}

TEST(GrupoMedidasTest, TheRatingLeavesTheImprovedBuildingAndItsArrays) {
  const auto base = edificioBase();
  // All the kinds of measure go into one group, so the test also shows that they do not disturb
  // each other on the same building.
  const Value m = mejoras({aislamientoEspesor("Fachadas", {.fachada = true}, 0.06, 0.04),
                           huecos("Ventanas al sur", {.orientaciones = {"Sur", "Norte"},
                                                      .Uvidrio = 1.4,
                                                      .Gvidrio = 0.6,
                                                      .porcMarco = 20.0,
                                                      .Umarco = 2.2,
                                                      .permeabilidad = 9.0}),
                           puentes("Forjados", {{4, 0.2}})},
                          lista({"", conBombaDeCalor(), true}));
  const core::ObjectPtr g = grupoCalificado(m, base);

  const core::HostObject& nuevo = g->get("datosNuevoEdificio").object();
  EXPECT_EQ(nuevo.className(), "datosEdificio");
  for (const char* a : {"datosResultados", "datosGenerales", "datosEnvolvente", "datosInstalaciones", "datosSombras",
                        "esEdificioExistente", "subgrupos"})
    EXPECT_TRUE(nuevo.has(a)) << a;
  // The group's arrays are the improved building's own.
  const core::List& envolvente = nuevo.get("datosEnvolvente").list();
  // Compares pointers and not contents: the group and the improved building hold the very same
  // lists, so a later change through one is seen through the other.
  EXPECT_EQ(g->get("cerramientosMejorados").listPtr(), envolvente[0].listPtr());
  EXPECT_EQ(g->get("huecosMejorados").listPtr(), envolvente[1].listPtr());
  EXPECT_EQ(g->get("puentesTermicosMejorados").listPtr(), envolvente[2].listPtr());
  EXPECT_EQ(g->get("datosInstalaciones").listPtr(), nuevo.get("datosInstalaciones").listPtr());
  EXPECT_EQ(texto(g->get("datosInstalaciones").list()[4].list()[0].list()[0]), "Bomba de calor aire-agua");
  EXPECT_EQ(g->get("medidasMejoraEnvolvente"), m.list()[0]);
  // Here it is the other way round: equal contents in a separate list, so editing the measures
  // afterwards does not alter what the rating recorded.
  EXPECT_NE(g->get("medidasMejoraEnvolvente").listPtr(), m.list()[0].listPtr());

  // Facades: 1 / (1 / 1.35 + 0.06 / 0.04); a party wall, a roof and a partition keep their U.
  const core::List& cerramientos = filas(*g, "cerramientosMejorados");
  // The added layer's resistance, 0.06 / 0.04 = 1.5 m²K/W, is summed to that of the old wall:
  // 0.741 + 1.5 gives a U of about 0.446. The garage wall goes from 1.61 to about 0.471 in the
  // same way.
  EXPECT_NEAR(numero(fila(cerramientos, "Fachada Norte").items()[3]), 1.0 / (1.0 / 1.35 + 1.5), 1e-12);
  EXPECT_NEAR(numero(fila(cerramientos, "Muro del garaje").items()[3]), 1.0 / (1.0 / 1.61 + 1.5), 1e-12);
  EXPECT_EQ(numero(fila(cerramientos, "Medianería con el vecino").items()[3]), 0.0);
  EXPECT_EQ(numero(fila(cerramientos, "Cubierta plana").items()[3]), 0.95);
  EXPECT_EQ(numero(fila(cerramientos, "Tabique al trastero").items()[3]), 1.2);

  const core::List& nuevos = filas(*g, "huecosMejorados");
  // This window faces a ticked orientation and gets every change. The new values are kept twice,
  // as numbers for the calculation and as text in the «Conocido» attributes, and both must agree.
  const core::HostObject& sur = hueco(nuevos, "Ventana Sur 1");
  EXPECT_EQ(sur.get("Uvidrio").asReal(), 1.4);
  EXPECT_EQ(sur.get("Gvidrio").asReal(), 0.6);
  EXPECT_EQ(sur.get("Umarco").asReal(), 2.2);
  EXPECT_EQ(texto(sur.get("porcMarco")), "20.0");
  EXPECT_EQ(texto(sur.get("UvidrioConocido")), "1.4");
  EXPECT_EQ(texto(sur.get("GvidrioConocido")), "0.6");
  EXPECT_EQ(texto(sur.get("UmarcoConocido")), "2.2");
  EXPECT_EQ(texto(sur.get("permeabilidadValor")), "9.0");
  // The opening's U is weighted by the new frame share of 20 %: 1.4 × 0.8 + 2.2 × 0.2 = 1.56.
  EXPECT_DOUBLE_EQ(sur.get("Uhueco").asReal(), 1.4 * 0.8 + 2.2 * 0.2);
  // An estimated opening with new glass becomes a known one, its known values the new ones.
  const core::HostObject& renovada = hueco(nuevos, "Ventana Sur renovada");
  // The class and the «__tipo__» text both have to change; the base's opening is checked further
  // down to be still an estimated one.
  EXPECT_TRUE(esHuecoTarvo(objetoHueco(nuevos, "Ventana Sur renovada"), kHuecoConocidas));
  EXPECT_EQ(texto(renovada.get("__tipo__")), kHuecoConocidas);
  EXPECT_EQ(texto(renovada.get("UvidrioConocido")), "1.4");
  // The door of a ticked orientation and the windows of the others are left alone.
  EXPECT_EQ(hueco(nuevos, "Puerta de entrada").get("Umarco").asReal(), 2.5);
  EXPECT_EQ(hueco(nuevos, "Ventana Este").get("Uvidrio").asReal(), 3.3);

  const core::List& puentesNuevos = filas(*g, "puentesTermicosMejorados");
  // Only kind 4 was flagged, so the outline of the openings keeps its 0.25.
  EXPECT_EQ(texto(fila(puentesNuevos, "Frentes de forjado").items()[3]), "0.2");
  EXPECT_EQ(texto(fila(puentesNuevos, "Contorno de huecos").items()[3]), "0.25");

  // The base building's arrays and objects are as they were.
  const core::List& baseEnvolvente = base->get("datosEnvolvente").list();
  // One value from each array is enough to show a write that leaked through a shared list: U,
  // glass, opening class, ψ and generator are all changed in the improved building.
  EXPECT_EQ(numero(fila(baseEnvolvente[0].list(), "Fachada Norte").items()[3]), 1.35);
  EXPECT_EQ(hueco(baseEnvolvente[1].list(), "Ventana Sur 1").get("Uvidrio").asReal(), 3.3);
  EXPECT_EQ(texto(hueco(baseEnvolvente[1].list(), "Ventana Sur renovada").get("__tipo__")), kHuecoEstimadas);
  EXPECT_EQ(texto(fila(baseEnvolvente[2].list(), "Frentes de forjado").items()[3]), "0.85");
  EXPECT_EQ(texto(base->get("datosInstalaciones").list()[4].list()[0].list()[0]), "Caldera de gas natural");
  // Compares each improved opening with each base one by identity. This also catches a shared
  // object among the openings no measure touched, whose equal values would hide it.
  for (const Value& h : nuevos)
    for (const Value& b : baseEnvolvente[1].list()) EXPECT_NE(h.objectPtr(), b.objectPtr());
}

TEST(GrupoMedidasTest, AGroupReadBackFromAProjectFileIsRated) {
  // A group as a project file keeps it: its name and measures; the base building is the project's.
  const Value m = mejoras({aislamientoU("Fachadas", {.fachada = true}, "0.3")});
  // The base is left null, so the file holds only the name and the measures.
  const core::ObjectPtr hecho = grupoMedidasMejora(Value::bytes("Fachadas"), Value(), m);
  const std::string archivo = core::pickle::dump(Value(hecho));
  std::size_t pos = 0;
  const Value leido = core::pickle::load(archivo, pos, clasesDelArchivoDeProyecto());
  // The reader must give back the same kind of object that the group was made as, since the rating
  // and the attribute writes below work on it.
  ASSERT_NE(dynamic_cast<core::pickle::PickledObject*>(&leido.object()), nullptr);
  const auto base = edificioBase();
  // Has to come before the rating, which refuses a group whose original building is null.
  leido.object().set("datosEdificioOriginal", Value(core::ObjectPtr(base)));
  calificacionGrupoMedidasMejora(leido.object());
  EXPECT_LT(cifra(leido.object().get("datosNuevoEdificio").object(), "ddaBrutaCal"), cifra(*base, "ddaBrutaCal"));

  // The very group the stand-in made, rated, gives the same figures.
  const core::ObjectPtr g = grupoCalificado(m, base);
  // Equal figures show that nothing the rating needs is lost on the way through the file.
  EXPECT_DOUBLE_EQ(cifra(g->get("datosNuevoEdificio").object(), "enPrimNoRen"),
                   cifra(leido.object().get("datosNuevoEdificio").object(), "enPrimNoRen"));
}

TEST(GrupoMedidasTest, ATertiaryBuildingIsRatedAsOne) {
  // The same steps as for the house, but with the tertiary sample, scale and building class, to
  // show that the rating picks the class of the improved building from its base.
  const ArraysTarvo a = terciarioMuestra();
  auto base = datosEdificioTerciario({.datosGenerales = a.datosGen,
                                      .datosEnvolvente = a.datosEnvolvente,
                                      .datosInstalaciones = a.datosInstalaciones,
                                      .programa = Value::bytes("GranTerciario"),
                                      .subgrupos = a.datosEnvolvente.list()[3],
                                      .datosSombras = a.datosSombras,
                                      .escala = Value(escalaTerciario()),
                                      .esEdificioExistente = a.esEdificioExistente});
  base->calificacion();
  core::ObjectPtr g = grupoMedidasMejora(Value::bytes("T"), Value(core::ObjectPtr(base)),
                                         mejoras({aislamientoU("Cubiertas", {.cubierta = true}, "0.2")}));
  calificacionGrupoMedidasMejora(*g);
  const core::HostObject& nuevo = g->get("datosNuevoEdificio").object();
  // A group rated as a house would come back with the other class and lose the lighting figure
  // compared next.
  EXPECT_EQ(nuevo.className(), "datosEdificioTerciario");
  // Its lighting and equipment are still counted: the same electricity for them.
  EXPECT_DOUBLE_EQ(cifra(nuevo, "enFinalIlum"), cifra(*base, "enFinalIlum"));
  EXPECT_LT(cifra(nuevo, "ddaBrutaCal"), cifra(*base, "ddaBrutaCal"));
}

// The sample house's groups, as a project file holds them, rate their way on the house.
TEST(GrupoMedidasTest, TheSampleHouseGroupsComeBackFromAFileAndRateTheirWay) {
  // A copy of the sample that the next call fills in with the groups and their cost table, so it
  // cannot be const.
  ArraysTarvo a = viviendaMuestra();
  gruposMedidasMuestra(a);
  std::size_t pos = 0;
  const std::string archivo = core::pickle::dump(a.listadoConjuntosMMUsuario);
  const Value grupos = core::pickle::load(archivo, pos, clasesDelArchivoDeProyecto());
  ASSERT_EQ(grupos.list().size(), 2u);
  // Each cost row starts with the measure's name and the name of its group; together they tie the
  // four envelope measures and the installations to the two groups read from the file.
  const core::List& costes = a.datosAnalisis.list()[2].list();
  std::vector<std::string> nombres;
  for (const Value& fila : costes) nombres.push_back(texto(fila.list()[0]) + " / " + texto(fila.list()[1]));
  EXPECT_EQ(nombres,
            (std::vector<std::string>{"Aislamiento de fachadas / Envolvente", "Aislamiento de cubierta / Envolvente",
                                      "Ventanas al sur / Envolvente", "Frentes de forjado / Envolvente",
                                      "Nuevas Instalaciones / Instalaciones"}));

  const auto base = edificioBase();
  // References into the loaded list: the ratings below write onto these very objects, and the
  // later checks read the results from them.
  core::HostObject& envolvente = grupos.list()[0].object();
  core::HostObject& instalaciones = grupos.list()[1].object();
  EXPECT_EQ(texto(envolvente.get("nombre")), "Envolvente");
  EXPECT_EQ(texto(instalaciones.get("nombre")), "Instalaciones");
  // Both groups share one base, so the second rating is right only because the first leaves that
  // building as it was.
  for (core::HostObject* g : {&envolvente, &instalaciones}) {
    g->set("datosEdificioOriginal", Value(core::ObjectPtr(base)));
    calificacionGrupoMedidasMejora(*g);
    ASSERT_TRUE(g->get("datosNuevoEdificio").object().get("casoValido").asBool());
  }
  const core::HostObject& conEnvolvente = envolvente.get("datosNuevoEdificio").object();
  // Asks for a drop of more than 20 %, so the envelope measures together have to have a clear
  // effect and not just a change in the last digits.
  EXPECT_LT(cifra(conEnvolvente, "ddaBrutaCal"), 0.8 * cifra(*base, "ddaBrutaCal"));
  EXPECT_LT(cifra(conEnvolvente, "enPrimNoRen"), cifra(*base, "enPrimNoRen"));
  // Each of its four measures left its mark on the improved arrays.
  EXPECT_NEAR(numero(fila(filas(envolvente, "cerramientosMejorados"), "Fachada Sur").items()[3]),
              1.0 / (1.0 / 1.35 + 0.08 / 0.035), 1e-12);
  EXPECT_EQ(numero(fila(filas(envolvente, "cerramientosMejorados"), "Cubierta plana").items()[3]), 0.3);
  EXPECT_EQ(hueco(filas(envolvente, "huecosMejorados"), "Balconera Sur").get("Uvidrio").asReal(), 1.4);
  EXPECT_EQ(texto(fila(filas(envolvente, "puentesTermicosMejorados"), "Frentes de forjado").items()[3]), "0.3");

  const core::HostObject& conBomba = instalaciones.get("datosNuevoEdificio").object();
  // New installations leave the building's needs alone and lower only the primary energy used to
  // meet them.
  EXPECT_DOUBLE_EQ(cifra(conBomba, "ddaBrutaCal"), cifra(*base, "ddaBrutaCal"));
  EXPECT_LT(cifra(conBomba, "enPrimNoRen"), cifra(*base, "enPrimNoRen"));
  EXPECT_EQ(texto(instalaciones.get("datosInstalaciones").list()[4].list()[0].list()[3]), "Bomba de Calor");
  // The house's own arrays keep their boiler.
  EXPECT_EQ(texto(a.datosInstalaciones.list()[4].list()[0].list()[3]), "Caldera Estándar");
}

// --- groups the rating refuses, and the group left as it was ---

struct CasoMalo {
  // Each case starts from a good group and «estropea» spoils one thing in it, so the error can
  // have a single cause. The name is also the test's name.
  const char* nombre;
  std::function<void(core::HostObject&)> estropea;
  core::ErrorKind tipo;
  const char* mensaje;
};

std::ostream& operator<<(std::ostream& os, const CasoMalo& c) { return os << c.nombre; }

class GrupoMedidasMalo : public testing::TestWithParam<CasoMalo> {};

TEST_P(GrupoMedidasMalo, IsRefusedAndLeftAsItWas) {
  const CasoMalo& caso = GetParam();
  const auto base = edificioBase();
  const core::ObjectPtr g = grupoMedidasMejora(Value::bytes("Reforma"), Value(core::ObjectPtr(base)),
                                               mejoras({aislamientoU("Fachadas", {.fachada = true}, "0.3")}));
  // The attributes are counted after the spoiling and before the rating, so only what the rating
  // itself adds would change the count.
  caso.estropea(*g);
  const std::size_t atributos = g->attributes().size();
  try {
    calificacionGrupoMedidasMejora(*g);
    // Reached only if the rating accepts the group. FAIL returns from the test, so the checks
    // after the catch run only for a refused group.
    FAIL() << "no error";
  } catch (const core::Error& e) {
    EXPECT_EQ(e.kind(), caso.tipo);
    EXPECT_EQ(std::string(e.what()), caso.mensaje);
  }
  // The count catches partial results under whatever name, such as improved arrays stored before
  // the error; the wall's U shows that the base was not edited either.
  EXPECT_EQ(g->attributes().size(), atributos);
  EXPECT_FALSE(g->has("datosNuevoEdificio"));
  EXPECT_EQ(numero(fila(base->get("datosEnvolvente").list()[0].list(), "Fachada Norte").items()[3]), 1.35);
}

// The measure list of the group, to put records in.
core::List& registros(core::HostObject& g) { return g.get("mejoras").list()[0].list(); }

// The structural faults come out as File errors and the out-of-range figures as UserData, with the
// measure and the field named. Positions in the messages count from 0: the number 3 is pushed
// after the one good measure and is reported at position 1.
INSTANTIATE_TEST_SUITE_P(
    Casos, GrupoMedidasMalo,
    testing::Values(
        CasoMalo{"SinEdificioOriginal", [](core::HostObject& g) { g.set("datosEdificioOriginal", Value()); },
                 core::ErrorKind::File,
                 "El grupo de medidas de mejora de Tarvo «Reforma» no tiene el edificio original "
                 "(«datosEdificioOriginal»)"},
        CasoMalo{"SinEntradaDeInstalaciones", [](core::HostObject& g) { g.get("mejoras").list().pop_back(); },
                 core::ErrorKind::File,
                 "El grupo de medidas de mejora de Tarvo «Reforma» no tiene su lista de medidas («mejoras») con las "
                 "medidas de la envolvente y las instalaciones"},
        CasoMalo{"RegistroQueNoEsUnaMedida", [](core::HostObject& g) { registros(g).push_back(Value(3)); },
                 core::ErrorKind::File,
                 "El grupo de medidas de mejora de Tarvo «Reforma» tiene en la posición 1 de sus medidas algo que no "
                 "es una medida"},
        CasoMalo{"AislamientoSinSusDatos",
                 [](core::HostObject& g) {
                   // The kind is a known one, so its empty data list is an error and not a record
                   // to pass over.
                   registros(g).push_back(lista({"Cubiertas", kMedidaAislamiento, lista({})}));
                 },
                 core::ErrorKind::File,
                 "El grupo de medidas de mejora de Tarvo «Reforma» tiene la medida «Cubiertas» de tipo «Adición de "
                 "Aislamiento Térmico» sin sus 13 datos"},
        // The first measure is applied before the second fails: the group is left unrated all the same.
        CasoMalo{"TransmitanciaQueNoEsUnNumero",
                 [](core::HostObject& g) {
                   registros(g).push_back(aislamientoU("Cubiertas", {.cubierta = true}, Value::bytes("mucha")));
                 },
                 core::ErrorKind::UserData,
                 "El dato «Nueva transmitancia (W/m²K)» de la medida de mejora «Cubiertas» del grupo «Reforma» es "
                 "«mucha» y debe ser un número mayor o igual que 0."},
        CasoMalo{"ConductividadNula",
                 [](core::HostObject& g) {
                   // The thickness is divided by the conductivity, so zero is refused here, while
                   // a U or a ψ may be 0.
                   registros(g).push_back(aislamientoEspesor("Cubiertas", {.cubierta = true}, 0.05, 0.0));
                 },
                 core::ErrorKind::UserData,
                 "El dato «Conductividad del aislamiento (W/mK)» de la medida de mejora «Cubiertas» del grupo "
                 "«Reforma» es «0.0» y debe ser un número mayor que 0."},
        CasoMalo{"FactorSolarMayorQueUno",
                 [](core::HostObject& g) {
                   // The U of 1.4 is valid and sets the glass flag; without it the solar factor of
                   // 2.0 would go in unflagged.
                   registros(g).push_back(
                       huecos("Ventanas", {.orientaciones = {"Sur"}, .Uvidrio = 1.4, .Gvidrio = 2.0}));
                 },
                 core::ErrorKind::UserData,
                 "El dato «Factor solar del vidrio» de la medida de mejora «Ventanas» del grupo «Reforma» es «2.0» y "
                 "debe ser un número mayor o igual que 0 y no mayor que 1."},
        CasoMalo{"PsiNegativa",
                 [](core::HostObject& g) {
                   // Position 8 is the last of the nine kinds, so the case also ties that end of
                   // the record to the name in the message.
                   registros(g).push_back(puentes("Puentes", {{8, -0.1}}));
                 },
                 core::ErrorKind::UserData,
                 "El dato «Transmitancia térmica lineal de «Encuentro de fachada con solera» (W/mK)» de la medida de "
                 "mejora «Puentes» del grupo «Reforma» es «-0.1» y debe ser un número mayor o igual que 0."},
        CasoMalo{"InstalacionesMarcadasSinArrays",
                 [](core::HostObject& g) {
                   // The flag is what makes the arrays necessary: the entry used elsewhere in
                   // these tests has an empty list, but with the flag off, and is accepted.
                   g.get("mejoras").list()[1] = lista({"", Value(), true});
                 },
                 core::ErrorKind::File,
                 "El grupo de medidas de mejora de Tarvo «Reforma» tiene una entrada de instalaciones sin sus "
                 "instalaciones"}),
    [](const testing::TestParamInfo<CasoMalo>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace tarvo::standin
