// Step 0's decisions: the measure list's rows and keys, its exits, the add-button rule, the editing
// road of a measure, and the set's rating on the sample house as the add-on's start-up leaves it.
#include "ui/logica/paso0.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "addon/grupos_tarvo.hpp"
#include "addon/medidas_fabricante.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "support/complemento_fixture.hpp"
#include "support/host_fake.hpp"
#include "support/muestra_complemento_fixture.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/host.hpp"

namespace ui {
namespace {

using core::Value;
using model::MedidaMejora;

class Paso0Test : public modeltest::ComplementoTest {
 protected:
  template <class T>
  MedidaMejora& medida(addon::ConjuntoComplemento& c, const char* nombre, Value vida = Value(), Value coste = Value()) {
    MedidaMejora& m = *orm::make<T>();
    m.set(MedidaMejora::nombre, Value(nombre));
    m.set(MedidaMejora::vidaUtil, vida);
    m.set(MedidaMejora::inversion, coste);
    m.set(MedidaMejora::conjunto, &c);
    return m;
  }
};

// Insulation, then windows, bridges and the first installation measure; only the maker's measures
// of the first two kinds are edited; numbers as reals are written, a whole number (as an earlier
// version stored a service life) as the real it is.
TEST_F(Paso0Test, TheRowsFollowTheKindsAndOnlyMakerMeasuresAreEdited) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Todo", Value());
  medida<model::MedidaMejoraInstalaciones>(c, "Instalaciones 1", Value(20.0), Value(9000.0));
  medida<model::MedidaMejoraPT>(c, "PT", Value(std::int64_t{25}), Value(0.00001));
  medida<addon::MedidaMejoraHuecoFabricante>(c, "Ventanas", Value(30.0), Value(1234.5));
  MedidaMejora& sate = medida<addon::MedidaMejoraAislamientoFabricante>(c, "Sate", Value(25.0), Value(1.0 / 3));
  dynamic_cast<addon::MedidaFabricante&>(sate).set(addon::MedidaFabricante::nombreMMFinal, Value("SATE 8 cm"));
  medida<model::MedidaMejoraAislamiento>(c, "Aislamiento de Tarvo", Value(40.0), Value(1e12));
  medida<model::MedidaMejoraAislamiento>(c, "Cubierta de Tarvo", Value(30.0), Value(1e11));
  medida<model::MedidaMejoraInstalaciones>(c, "Instalaciones 2");
  struct Fila {
    std::string nombre, vida, coste;
    bool editable;
  };
  const Fila esperadas[] = {
      {"SATE 8 cm", "25.0", "0.333333333333", true},
      {"Aislamiento de Tarvo", "40.0", "1e+12", false},  // the host's own: no edit button
      {"Cubierta de Tarvo", "30.0", "100000000000.0", false},  // 12 digits still fixed
      {"Ventanas", "30.0", "1234.5", true},
      {"PT", "25.0", "1e-05", false},  // a whole number: read from an earlier version's record
      {"Instalaciones 1", "20.0", "9000.0", false},  // the second installation measure gets no row
  };
  const std::vector<FilaPaso0> filas = filasPaso0(c);
  ASSERT_EQ(filas.size(), std::size(esperadas));
  for (std::size_t i = 0; i < filas.size(); ++i) {
    SCOPED_TRACE(esperadas[i].nombre);
    EXPECT_EQ(filas[i].nombre, esperadas[i].nombre);
    EXPECT_EQ(filas[i].vidaUtil, esperadas[i].vida);
    EXPECT_EQ(filas[i].coste, esperadas[i].coste);
    EXPECT_EQ(filas[i].editable, esperadas[i].editable);
  }
  EXPECT_TRUE(filasPaso0(addon::nuevoConjunto("Vacío", Value())).empty());
}

// The window step 0's exits drive: the questions asked, answered from a queue, and its leaving.
class VentanaFalsa : public VentanaPaso0 {
 public:
  std::deque<bool> respuestas;
  std::vector<std::string> preguntas;
  int salidas = 0;
  bool preguntar(std::string_view texto) override {
    preguntas.emplace_back(texto);
    if (respuestas.empty()) throw std::runtime_error("unanswered question");
    const bool r = respuestas.front();
    respuestas.pop_front();
    return r;
  }
  void salir() override { ++salidas; }
};

TEST_F(Paso0Test, ContinueBackAndCloseStoreRestoreOrDropTheSet) {
  const std::string vacio(kPreguntaConjuntoVacio), guardar(kPreguntaGuardarConjunto);
  struct Caso {
    const char* que;
    bool guardado;         // the set is in the set list (second of three)
    bool conMedidas;       // the set has a measure now
    bool copiaConMedidas;  // its undo copy has one
    bool cerrar;           // Back or the close box, else Continue
    std::deque<bool> respuestas;
    std::vector<std::string> preguntas;
    int posicion;  // where the set ends in the list, -1 for nowhere
    int longitud;
    int salidas;
    const char* nombre;  // the set's name at the end
  };
  const Caso casos[] = {
      {"continuar guardado", true, true, true, false, {}, {}, 1, 3, 1, "Editado"},
      {"continuar nuevo", false, true, true, false, {}, {}, 2, 3, 1, "Editado"},
      {"continuar vacío guardado, sí", true, false, true, false, {true}, {vacio}, -1, 2, 1, "Editado"},
      {"continuar vacío nuevo, sí", false, false, true, false, {true}, {vacio}, -1, 2, 1, "Editado"},
      {"continuar vacío, no", true, false, true, false, {false}, {vacio}, 1, 3, 0, "Editado"},
      {"cerrar, sí", true, true, true, true, {true}, {guardar}, 1, 3, 1, "Editado"},
      {"cerrar, sí, vacío, no", true, false, true, true, {true, false}, {guardar, vacio}, 1, 3, 0, "Editado"},
      // No: the copy's name and measures come back and the set keeps its place.
      {"cerrar guardado, no", true, false, true, true, {false}, {guardar}, 1, 3, 1, "Original"},
      // The copy has no measure: the empty-set question follows.
      {"cerrar guardado, no, copia vacía, sí",
       true,
       true,
       false,
       true,
       {false, true},
       {guardar, vacio},
       -1,
       2,
       1,
       "Original"},
      {"cerrar nuevo, no", false, true, true, true, {false}, {guardar}, -1, 2, 1, "Editado"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    addon::ConjuntoComplemento& a = addon::nuevoConjunto("A", Value());
    addon::ConjuntoComplemento& b = addon::nuevoConjunto("B", Value());
    addon::ConjuntoComplemento& c = addon::nuevoConjunto("Original", Value());
    if (caso.copiaConMedidas) medida<addon::MedidaMejoraAislamientoFabricante>(c, "Sate");
    estado.conjuntoCopia = &addon::copiaConjunto(c);
    for (MedidaMejora* m : c.medidasEnOrden()) m->delete_();
    c.set(addon::ConjuntoComplemento::nombre, Value("Editado"));
    if (caso.conMedidas) medida<addon::MedidaMejoraHuecoFabricante>(c, "Ventanas");
    estado.listadoConjuntosMM = caso.guardado ? std::vector{&a, &c, &b} : std::vector{&a, &b};
    estado.conjunto = &c;
    VentanaFalsa v;
    v.respuestas = caso.respuestas;
    if (caso.cerrar)
      cerrarPaso0(estado, v);
    else
      continuarPaso0(estado, v);
    EXPECT_EQ(v.preguntas, caso.preguntas);
    EXPECT_EQ(v.salidas, caso.salidas);
    const auto& l = estado.listadoConjuntosMM;
    ASSERT_EQ(static_cast<int>(l.size()), caso.longitud);
    const auto it = std::find(l.begin(), l.end(), &c);
    EXPECT_EQ(it == l.end() ? -1 : static_cast<int>(it - l.begin()), caso.posicion);
    EXPECT_EQ(c.value(addon::ConjuntoComplemento::nombre), Value(caso.nombre));
  }
}

TEST(Paso0Reglas, TheAddButtonHidesOnlyWhenEveryKindIsImproved) {
  struct Caso {
    addon::BanderasConjunto b;
    bool mostrado;
  };
  const Caso casos[] = {
      {{true, false, false, true, true, true}, false},
      {{false, true, true, true, true, true}, false},
      {{false, true, false, true, true, true}, true},
      {{false, false, true, true, true, true}, true},
      {{true, true, true, false, true, true}, true},
      {{true, true, true, true, true, false}, true},
      {{true, true, true, true, false, true}, true},  // the floors left
      {{}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(::testing::Message() << c.b.hayMMFachadaDefinidasEnTarvo << c.b.aislaFachadaExterior
                                      << c.b.aislaFachadaInterior << c.b.aislaCubierta << c.b.aislaSuelo
                                      << c.b.mejoradoTodosHuecos);
    EXPECT_EQ(mostrarBotonAnadir(c.b), c.mostrado);
  }
}

// The first row that holds decides; the element kind and the wizards are told apart independently.
TEST_F(Paso0Test, TheEditingRoadFollowsTheMeasuresClassAndFlags) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Todo", Value());
  struct Caso {
    const char* que;
    bool aislamiento;
    bool fachada, cubierta, suelo;
    bool residencial;
    Edicion esperada;
  };
  const Caso casos[] = {
      {"fachada y cubierta", true, true, true, false, false, Edicion::Fachada},
      {"cubierta", true, false, true, true, false, Edicion::Cubierta},
      {"suelo", true, false, false, true, false, Edicion::Suelo},
      {"ninguna", true, false, false, false, false, Edicion::Ninguna},
      {"huecos residencial", false, false, false, false, true, Edicion::HuecosResidencial},
      {"huecos terciario", false, false, false, false, false, Edicion::Huecos},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    MedidaMejora& m = caso.aislamiento ? medida<addon::MedidaMejoraAislamientoFabricante>(c, caso.que)
                                       : medida<addon::MedidaMejoraHuecoFabricante>(c, caso.que);
    if (caso.aislamiento) {
      m.set(MedidaMejora::aislaFachada, Value(caso.fachada));
      m.set(MedidaMejora::aislaCubierta, Value(caso.cubierta));
      m.set(MedidaMejora::aislaSuelo, Value(caso.suelo));
    }
    EXPECT_EQ(edicionDe(m, caso.residencial), caso.esperada);
  }
  EXPECT_EQ(edicionDe(medida<model::MedidaMejoraAislamiento>(c, "de Tarvo"), true), Edicion::Ninguna);

  // A Sate measure insulating only the roof: its elements under "muro", the roof's wizards.
  auto& sate = dynamic_cast<addon::MedidaFabricante&>(medida<addon::MedidaMejoraAislamientoFabricante>(c, "Sate"));
  sate.set(addon::MedidaFabricante::tipoSolucion, Value("Sate"));
  sate.set(MedidaMejora::aislaCubierta, Value(true));
  auto* muro = orm::make<model::CerramientoConocido>();
  sate.set(addon::MedidaFabricante::elementos, Value::makeList({Value(static_cast<core::RecordBase*>(muro))}));
  estado.listadoElementos[addon::TipoElemento::Hueco] = {muro};
  auto* edificio = new core::HostObject("datosEdificio");
  edificio->set("programa", Value::bytes("Residencial"));
  estado.objDatosEdificioOriginal = Value(core::ObjectPtr(edificio));
  EXPECT_EQ(prepararEdicion(estado, sate), Edicion::Cubierta);
  EXPECT_TRUE(estado.editando);
  EXPECT_EQ(estado.medidaSeleccionada, &sate);
  EXPECT_EQ(estado.listadoElementos.at(addon::TipoElemento::Muro), std::vector<orm::Model*>{muro});
  EXPECT_EQ(estado.listadoElementos.at(addon::TipoElemento::Hueco),
            std::vector<orm::Model*>{muro});  // the other keys stay
}

TEST(Paso0Reglas, ANewSetsNameIsCheckedAsARename) {
  addon::EstadoComplemento e;
  EXPECT_EQ(decidirNombreNuevo("", {}, {}), DecisionNombre::Vacio);
  EXPECT_EQ(decidirNombreNuevo("Ventanas", {}, {}), DecisionNombre::Renombrar);
}

// "Editar conjunto" opens a listed row; with no set to open it says why and what to do.
TEST(Paso0Reglas, EditingASetWithoutOneToOpenSaysWhatToDo) {
  struct Caso {
    long fila;
    std::size_t conjuntos;
    std::optional<std::string_view> aviso;
  };
  const Caso casos[] = {
      {0, 2, std::nullopt},
      {1, 2, std::nullopt},
      {-1, 2, kSeleccioneConjunto},  // nothing selected
      {2, 2, kSeleccioneConjunto},   // a row the list does not hold
      {-1, 0, kSinConjuntosQueEditar},
      {0, 0, kSinConjuntosQueEditar},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(avisoEditarConjunto(c.fila, c.conjuntos), c.aviso) << "row " << c.fila << " of " << c.conjuntos;
}

// The sample house as the add-on's start-up rebuilds it, counting the host's ratings of groups.
class Paso0MuestraTest : public modeltest::MuestraComplementoTest {
 protected:
  long calificaciones() const {
    return std::count(host.calls().begin(), host.calls().end(), "grupoMedidasMejora.calificacion");
  }
};

// The sample's stored insulation measures come back as the opaque step would make them: a thickness
// of their product's list, in cm, the measure's own the product's (a stored thickness in another
// unit matches no entry and step 0 would rate the set with next to no insulation).
TEST_F(Paso0MuestraTest, TheSamplesInsulationMeasuresHoldAThicknessOfTheirProductsList) {
  int medidas = 0;
  for (const addon::ConjuntoComplemento* c : estado.listadoConjuntosMM)
    for (MedidaMejora* m : c->medidasConjuntoAislamiento()) {
      const addon::MedidaFabricante* f = addon::comoMedidaFabricante(m);
      if (!f) continue;
      ++medidas;
      const addon::Producto* producto = f->aislamientoElegido();
      ASSERT_NE(producto, nullptr) << core::toText(m->value(MedidaMejora::nombre));
      EXPECT_TRUE(producto->estaEspesorEnListaEspesores()) << producto->nombre << " " << producto->espesor;
      EXPECT_EQ(m->value(MedidaMejora::nuevoEspesor), Value(producto->espesor));
    }
  EXPECT_GT(medidas, 0);
}

// The three outcomes: an empty set is neither rated nor kept; a premium one is rated and not
// kept; a plain one is rated, kept, and the shared selection emptied. The other sets' results and
// the building's own rating do not move.
TEST_F(Paso0MuestraTest, RatingOnStepZeroFollowsTheSetsKind) {
  estado.listadoElementos[addon::TipoElemento::Muro] = {};
  const std::size_t elementos = estado.listadoElementos.size();
  const Value antes = estado.objDatosEdificioOriginal;
  const resultados::ResultadoMM premiumAntes = resultados::resultadoMM(conjunto("Envolvente"), estado.proyectoAuxiliar);

  addon::ConjuntoComplemento& vacio = addon::nuevoConjunto("Vacío", Value());
  long n = calificaciones();
  EXPECT_TRUE(calificarPaso0(estado, vacio).vacio);
  EXPECT_EQ(calificaciones(), n);
  EXPECT_EQ(estado.listadoElementos.size(), elementos);
  EXPECT_FALSE(estado.valoresAnteriores.contains(&vacio));

  addon::ConjuntoComplemento& premium = conjunto("Envolvente");
  // Its measures are the host's, in its group: the add-on's lists hold none, and it is rated all
  // the same.
  ASSERT_TRUE(premium.medidasEnOrden().empty());
  EXPECT_FALSE(premium.sinMedidas());
  const resultados::ResultadoMM p = calificarPaso0(estado, premium);
  EXPECT_FALSE(p.vacio);
  EXPECT_EQ(p.clase, resultados::ClaseConjunto::Premium);
  EXPECT_EQ(p.notaEmisGlobales, premiumAntes.notaEmisGlobales);
  EXPECT_EQ(calificaciones(), n + 1);
  EXPECT_FALSE(estado.valoresAnteriores.contains(&premium));
  EXPECT_TRUE(estado.listadoElementos.empty());

  // A plain set with a maker's facade measure on the house's first wall, beside its installations.
  addon::ConjuntoComplemento& normal = conjunto("Instalaciones");
  const resultados::ResultadoMM normalAntes = resultados::resultadoMM(normal, estado.proyectoAuxiliar);
  addon::MedidaFabricante& sate = estado.soluciones.at(addon::TipoSolucion::Sate)->copia();
  sate.set(MedidaMejora::nombre, Value("SATE Norvane"));
  sate.set(MedidaMejora::vidaUtil, Value(40.0));
  sate.set(MedidaMejora::inversion, Value(14500.0));
  sate.set(MedidaMejora::nuevoEspesor, Value(8.0));  // cm
  sate.set(MedidaMejora::conductividadAislamiento, Value(0.035));
  model::Cerramiento* muro = normal.cerramientos().front();
  sate.set(addon::MedidaFabricante::elementos, Value::makeList({Value(static_cast<core::RecordBase*>(muro))}));
  sate.set(MedidaMejora::conjunto, &normal);
  const Value uAntes = muro->value(model::Cerramiento::uConocida);
  estado.listadoElementos[addon::TipoElemento::Muro] = {muro};
  n = calificaciones();
  const resultados::ResultadoMM r = calificarPaso0(estado, normal);
  EXPECT_FALSE(r.vacio);
  // A maker's product makes it a whole-building set for the host.
  EXPECT_EQ(r.clase, resultados::ClaseConjunto::EdificioCompleto);
  EXPECT_TRUE(r.hayMedidasFabricante);
  EXPECT_GE(calificaciones(), n + 1);
  ASSERT_TRUE(estado.valoresAnteriores.contains(&normal));
  EXPECT_TRUE(estado.valoresAnteriores.at(&normal).contains(muro));
  EXPECT_TRUE(estado.listadoElementos.empty());
  EXPECT_EQ(muro->value(model::Cerramiento::uConocida), uAntes);
  // The inversion now counts the facade measure; the building's own rating is as it was.
  ASSERT_TRUE(r.inversion.valor && normalAntes.inversion.valor);
  EXPECT_DOUBLE_EQ(*r.inversion.valor, *normalAntes.inversion.valor + 14500.0);
  EXPECT_EQ(estado.objDatosEdificioOriginal, antes);
  EXPECT_EQ(resultados::resultadoMM(conjunto("Envolvente"), estado.proyectoAuxiliar).notaEmisGlobales,
            premiumAntes.notaEmisGlobales);

  // Rated from its renovated building (the set's own tests follow the file and the hand-back).
  EXPECT_FALSE(normal.value(addon::ConjuntoComplemento::rutaEdificioRehabilitado).isNull());
}

// A plain set of the maker's measures alone on the sample house: a facade insulation adding 8 cm
// (the measure holds cm) of λ 0.035 on the walls, a glass-and-frame change on the south openings, or
// both. Each must reach the improved building (the walls' U, the openings' glass and frame), lower
// the set's heating demand and emissions against the building as it is, count its renovated area,
// and the renovated-building file step 0 writes must rate as lower too.
struct CasoFabricante {
  const char* nombre;
  bool fachadas;
  bool ventanas;
};
void PrintTo(const CasoFabricante& c, std::ostream* os) { *os << c.nombre; }

class Paso0FabricanteTest : public Paso0MuestraTest, public ::testing::WithParamInterface<CasoFabricante> {
 protected:
  static constexpr double kEspesorCm = 8.0, kLambda = 0.035, kUvidrio = 1.1, kFS = 0.7, kUmarco = 1.3;
  static constexpr const char* kMuros[] = {"Fachada Norte", "Fachada Sur", "Fachada Este", "Fachada Oeste"};

  static std::map<std::string, const model::Cerramiento*> porNombre(const model::Proyecto& p) {
    std::map<std::string, const model::Cerramiento*> r;
    for (const model::Cerramiento* e : p.related(model::Proyecto::cerramientos))
      r[core::toText(e->value(model::Cerramiento::nombre))] = e;
    return r;
  }

  void sate(addon::ConjuntoComplemento& c, model::Proyecto& p) {
    addon::MedidaFabricante& m = estado.soluciones.at(addon::TipoSolucion::Sate)->copia();
    m.set(MedidaMejora::nombre, Value("SATE Norvane"));
    ASSERT_TRUE(m.getOr(MedidaMejora::aislaFachada, false));
    m.set(MedidaMejora::nuevoEspesor, Value(kEspesorCm));
    m.set(MedidaMejora::conductividadAislamiento, Value(kLambda));
    core::List muros;
    for (const Value& f : p.listadoFachadas()) muros.push_back(f);
    m.set(addon::MedidaFabricante::elementos, Value::makeList(std::move(muros)));
    m.set(MedidaMejora::conjunto, &c);
  }

  void ventanas(addon::ConjuntoComplemento& c) {
    addon::MedidaFabricante& m = estado.solucionesHuecos.at(addon::TipoSolucion::VidrioYMarco)->copia();
    m.set(MedidaMejora::nombre, Value("Ventanas Norvane"));
    m.set(MedidaMejora::huecosSurCheck, Value(true));
    m.set(MedidaMejora::propiedadesVidrioCheck, Value(true));
    m.set(MedidaMejora::nuevaUvidrio, Value(kUvidrio));
    m.set(MedidaMejora::nuevoFS, Value(kFS));
    m.set(MedidaMejora::propiedadesMarcoCheck, Value(true));
    m.set(MedidaMejora::nuevaUmarco, Value(kUmarco));
    // Its openings, as the glazing step gives them: those facing the orientation it ticks.
    std::vector<model::Hueco*> sur;
    for (model::Hueco* h : c.at(model::ConjuntoMedidaMejora::proyecto).related(model::Proyecto::huecos))
      if (h->orientacion() == "Sur") sur.push_back(h);
    m.set(addon::MedidaFabricante::elementosHuecos, sur);
    m.set(MedidaMejora::conjunto, &c);
  }
};

TEST_P(Paso0FabricanteTest, TheMakersMeasuresReachTheImprovedBuildingAndItsRating) {
  const CasoFabricante& caso = GetParam();
  model::Proyecto& p = *proyectoDeConjuntos(estado);
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Fabricante", Value());
  c.set(addon::ConjuntoComplemento::proyecto, &p);
  if (caso.fachadas) sate(c, p);
  if (caso.ventanas) ventanas(c);
  ASSERT_TRUE(c.tieneProductos());

  const resultados::ResultadoMM r = calificarPaso0(estado, c);
  ASSERT_TRUE(r.emisiones && r.emisionesAntes);
  EXPECT_LT(*r.emisiones, *r.emisionesAntes);
  ASSERT_TRUE(r.porcAhorroDdaCal.valor);
  EXPECT_GT(*r.porcAhorroDdaCal.valor, 0.0);

  double huecosSur = 0.0;
  for (const model::Hueco* h : p.related(model::Proyecto::huecos))
    if (h->orientacion() == "Sur") huecosSur += h->at(model::Hueco::superficie);
  // The facades' net areas; the party wall, though the measure names it, loses no heat and is no
  // renovated area.
  double opaca = 0.0;
  if (caso.fachadas)
    for (const Value& f : p.listadoFachadas())
      if (const auto* e = f.recordAs<model::Cerramiento>(); e->contacto() != model::ContactoCerramiento::Edificio)
        opaca += e->superficieNetaM2();
  ASSERT_TRUE(r.superficieEnvolventeOpacaRehabilitada.valor && r.superficieEnvolventeRehabilitada.valor);
  EXPECT_NEAR(*r.superficieEnvolventeOpacaRehabilitada.valor, opaca, 1e-9);
  EXPECT_NEAR(*r.superficieEnvolventeRehabilitada.valor, opaca + (caso.ventanas ? huecosSur : 0.0), 1e-9);

  // The improved building: the walls in contact with air take the added layer; the south openings
  // the new glass and frame.
  const model::Proyecto& mejorado = c.convierteEnCasoBase();
  const auto base = porNombre(p);
  const auto nuevos = porNombre(mejorado);
  for (const char* muro : kMuros) {
    SCOPED_TRACE(muro);
    ASSERT_TRUE(base.contains(muro) && nuevos.contains(muro));
    const double antes = base.at(muro)->UWm2K().value();
    const double esperada = caso.fachadas ? 1.0 / (1.0 / antes + kEspesorCm / 100.0 / kLambda) : antes;
    EXPECT_NEAR(nuevos.at(muro)->UWm2K().value(), esperada, 1e-3);
  }
  int sur = 0;
  for (const model::Hueco* h : mejorado.related(model::Proyecto::huecos)) {
    if (h->orientacion() != "Sur") continue;
    ++sur;
    SCOPED_TRACE(core::toText(h->value(model::Hueco::nombre)));
    // The door is all frame: no glass to change.
    if (!caso.ventanas || h->at(model::Hueco::porcMarco) >= 100.0) continue;
    EXPECT_NEAR(h->get(model::Hueco::UvidrioConocido).value_or(0.0), kUvidrio, 1e-9);
    EXPECT_NEAR(h->get(model::Hueco::GvidrioConocido).value_or(0.0), kFS, 1e-9);
    EXPECT_NEAR(h->get(model::Hueco::UmarcoConocido).value_or(0.0), kUmarco, 1e-9);
  }
  EXPECT_GT(sur, 0);

  // The host rates the renovated building's file as a whole-building group: lower too.
  const Value archivo = c.value(addon::ConjuntoComplemento::rutaEdificioRehabilitado);
  ASSERT_TRUE(archivo.isText());
  const core::ObjectPtr grupo =
      tarvo::host().mejoraEdificioCompleto(Value::bytes("Fabricante.tarvo"), estado.objDatosEdificioOriginal,
                                           Value::bytes(core::toText(archivo)), Value::bytes(""), Value::bytes(""));
  tarvo::host().calificacionGrupoMedidasMejora(*grupo);
  const Value nuevo = grupo->get("datosNuevoEdificio");
  ASSERT_TRUE(nuevo.isObject());
  const tarvo::CifrasCalificacion cifras = tarvo::leeCifras(nuevo.object().get("datosResultados"), "del archivo");
  EXPECT_LT(cifras.requerida(tarvo::Cifra::emisiones), *r.emisionesAntes);
}

INSTANTIATE_TEST_SUITE_P(Muestra, Paso0FabricanteTest,
                         ::testing::Values(CasoFabricante{"sate_on_the_facades", true, false},
                                           CasoFabricante{"windows_facing_south", false, true},
                                           CasoFabricante{"sate_and_windows", true, true}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace ui
