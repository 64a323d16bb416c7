// The yes-or-no questions of an installations measure about what it changes against its base
// project.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "error_esperado.hpp"
#include "medida_instalaciones_fixture.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/filas_tarvo.hpp"

namespace modeltest {
namespace {

using namespace model;
using EG = EquipoGeneracion;

struct Pregunta {
  const char* nombre;
  // A pointer to a const member without arguments; a question with another signature cannot go in
  // the table.
  bool (MedidaMejoraInstalaciones::*pregunta)() const;
};
// The order of this table matters: `ciertas` reports names in it, and the expected lists are
// compared as whole vectors, so they must follow it too. A question added here is also asked in
// each row of EachChangeAnswersItsOwnQuestions and must refuse a measure without a set.
constexpr Pregunta kPreguntas[] = {
    {"soloACS_soloCal_mixto2", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_soloACS_soloCal_mixto2},
    {"refrigeracion", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_refrigeracion},
    {"clima", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_clima},
    {"mixto3", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_mixto3},
    {"ventiladores", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_ventiladores},
    {"bombas", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_bombas},
    {"torresRefrigeracion", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_torresRefrigeracion},
    {"contribucionesEnergeticas", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_contribucionesEnergeticas},
    {"iluminacion", &MedidaMejoraInstalaciones::hay_cambios_instalaciones_iluminacion},
    {"Termicas_o_iluminacion", &MedidaMejoraInstalaciones::hay_cambios_instalacionesTermicas_o_iluminacion},
    {"Termicas_iluminacion_equiposTerciario",
     &MedidaMejoraInstalaciones::hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario},
};

class PreguntasMedidaTest : public MedidaInstalacionesTest {
 protected:
  // The names of the questions the measure answers yes to.
  std::vector<std::string> ciertas(const MedidaMejoraInstalaciones& m) const {
    // Holds only the names answered with yes, so comparing it with an expected list also checks
    // that the remaining questions answer no.
    std::vector<std::string> out;
    for (const Pregunta& p : kPreguntas)
      if ((m.*p.pregunta)()) out.push_back(p.nombre);
    return out;
  }
};

TEST_F(PreguntasMedidaTest, EachChangeAnswersItsOwnQuestions) {
  struct Row {
    const char* caso;
    // Run after the base installations have been copied into the measure, so it finds them by name
    // and alters the measure's copies, not the base's.
    std::function<void()> cambia;
    // Names in table order. A fan or pump change reaches only the second composite, whereas a
    // cooling generator or a lighting change reaches both: editing "Enfriadora" gives
    // "refrigeracion" and the two composites.
    std::vector<std::string> ciertas;
  } rows[] = {
      {"unchanged copies", [] {}, {}},
      {"a pump edited",
       [this] { deLaMedida("Bomba de ACS")->set(I::nombre, "Bomba de ACS nueva"); },
       {"bombas", "Termicas_iluminacion_equiposTerciario"}},
      // Lacking an installation is no change of its group.
      {"a cooling tower deleted", [this] { deLaMedida("Torre 1")->delete_(); }, {}},
      {"a fan added",
       [this] {
         // The copy is made through a list of one element. It is renamed so that it is no twin of
         // the fan it comes from, and linked to the measure beside that fan, which stays: the case
         // is an addition, not an edit.
         I* nuevo = instalaciones::copiasProfundas(std::vector<I*>{deLaMedida("Ventilador de aulas")})[0];
         nuevo->set(I::nombre, "Ventilador de laboratorio");
         nuevo->set(I::medida, Value(medida));
       },
       {"ventiladores", "Termicas_iluminacion_equiposTerciario"}},
      // Energy contributions count in no composite.
      {"an energy contribution edited",
       [this] { deLaMedida("Captadores solares")->set(I::nombre, "Captadores de tubo"); },
       {"contribucionesEnergeticas"}},
      {"a heating-and-cooling generator edited",
       [this] { pon(deLaMedida("Bomba de clima"), EG::supRef, 10.0); },
       {"clima", "Termicas_o_iluminacion", "Termicas_iluminacion_equiposTerciario"}},
      {"a three-service generator edited",
       [this] { pon(deLaMedida("Bomba de tres servicios"), EG::supACS, 10.0); },
       {"soloACS_soloCal_mixto2", "mixto3", "Termicas_o_iluminacion", "Termicas_iluminacion_equiposTerciario"}},
      {"a cooling generator edited",
       [this] { deLaMedida("Enfriadora")->set(I::nombre, "Enfriadora nueva"); },
       {"refrigeracion", "Termicas_o_iluminacion", "Termicas_iluminacion_equiposTerciario"}},
      {"a lighting installation of other power",
       [this] { pon(deLaMedida("Alumbrado de pasillos"), Iluminacion::potenciaInstalada, 601.0); },
       {"iluminacion", "Termicas_o_iluminacion", "Termicas_iluminacion_equiposTerciario"}},
      // The totals decide: other lighting of the same power is no change.
      {"a lighting installation renamed",
       [this] { deLaMedida("Alumbrado de pasillos")->set(I::nombre, "Alumbrado nuevo"); },
       {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    // Drops what the previous row edited or added; without this, its change would still be there
    // and would answer questions in the next row.
    for (I* i : medida->related(M::instalaciones)) i->delete_();
    medida->cargarInstalacionesOriginales();
    r.cambia();
    // The answers copy the base installations and change nothing.
    const std::size_t antes = registros();
    // The state is taken after the change and before the questions, so any difference found later
    // comes from the questions alone.
    const std::vector<Value> filas = filasBase();
    const std::vector<I*> propias = medida->related(M::instalaciones);
    EXPECT_EQ(ciertas(*medida), r.ciertas);
    // An equal count of records means that the temporary copies made for the answers are gone
    // again.
    EXPECT_EQ(registros(), antes);
    const std::vector<Value> despues = filasBase();
    // Stops the test when the sizes differ, since the loop below indexes both vectors with the
    // same `k`.
    ASSERT_EQ(despues.size(), filas.size());
    for (std::size_t k = 0; k < filas.size(); ++k) EXPECT_TRUE(core::mismoValorHost(despues[k], filas[k])) << k;
    // Compares pointers in order: the measure must keep the very same records, not equal
    // replacements.
    EXPECT_EQ(medida->related(M::instalaciones), propias);
  }
}

TEST_F(PreguntasMedidaTest, ALightingChangeAnswersBothCompositesWithoutAnyChangeList) {
  medida->cargarInstalacionesOriginales();
  // A cooling generator whose row cannot be written (its zone has no area to share) fails its
  // list, and a composite that reaches it.
  deLaMedida("Enfriadora")
      ->set(I::zona,
            Value(orm::make<Zona>({orm::arg(Zona::nombre, "Sin área"), orm::arg(Zona::proyecto, Value(base))})));
  // Asked alone, the cooling question has to write the generator's row and so meets the missing
  // area.
  EXPECT_TRUE(fallaCon([&] { medida->hay_cambios_instalaciones_refrigeracion(); }, core::ErrorKind::UserData,
                       "Falta el dato «Superficie (m²)»"));
  // The lighting is still equal to the base's here, so the composite goes on to the generator
  // lists and fails in the same way.
  EXPECT_TRUE(fallaCon([&] { medida->hay_cambios_instalacionesTermicas_o_iluminacion(); }, core::ErrorKind::UserData,
                       "Falta el dato «Superficie (m²)»"));
  // Removing a lighting installation changes the total. The cooling generator still cannot be
  // written, so a yes from the composites, instead of the error above, shows that lighting settles
  // the answer before that list is reached. Asking for the lists first would break this.
  deLaMedida("Alumbrado de pasillos")->delete_();
  EXPECT_TRUE(medida->hay_cambios_instalacionesTermicas_o_iluminacion());
  EXPECT_TRUE(medida->hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario());
}

// Lighting of the given powers (W), linked to the owner through the link given.
void luces(const orm::Handle& link, Model* owner, std::initializer_list<double> potencias) {
  // The link handle chooses the side, Instalacion::proyecto for the base or Instalacion::medida
  // for the measure. All the lights share one name, which leaves power as the difference between
  // the sides.
  for (double w : potencias) {
    Model* l = orm::make<IluminacionConocida>();
    l->set(Instalacion::nombre, "Luz");
    l->set(Iluminacion::potenciaInstalada, w);
    l->set(link, Value(owner));
  }
}

// Equality of the raw sums would answer yes to the first row, although both sides hold the same
// powers. The second row has 600 + 400 against a single 1000, equal totals from different
// installations, and expects no; 600 against 601 expects yes.
TEST_F(PreguntasMedidaTest, LightingTotalsAreComparedAsTheHostWritesThem) {
  struct Row {
    const char* caso;
    std::vector<double> base, medida;  // empty measure: no lighting (nor any installation)
    bool cambia;
  } rows[] = {
      // Added in another order the sums differ in their last bit: 0.6000000000000001 and 0.6.
      {"the same powers in another order", {0.1, 0.2, 0.3}, {0.3, 0.2, 0.1}, false},
      {"equal totals of other installations", {600.0, 400.0}, {1000.0}, false},
      {"totals one watt apart", {600.0}, {601.0}, true},
      {"no lighting on either side", {}, {}, false},
      // The set sees the measure's lighting, even none.
      {"a measure without lighting", {300.0}, {}, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.caso);
    // Each row has its own project, set and measure, so the lights of earlier rows do not enter
    // its totals.
    Proyecto* p = orm::make<Proyecto>();
    auto* c = orm::make<ConjuntoMedidaMejora>(
        {orm::arg(ConjuntoMedidaMejora::nombre, "L"), orm::arg(ConjuntoMedidaMejora::proyecto, Value(p))});
    auto* m = orm::make<MedidaMejoraInstalaciones>();
    m->set(MedidaMejora::conjunto, Value(c));
    // One call for each power, because a vector does not convert to the initializer_list that
    // `luces` takes. The lights are created in the row's order, on which the first row depends.
    for (double w : r.base) luces(Instalacion::proyecto, p, {w});
    for (double w : r.medida) luces(Instalacion::medida, m, {w});
    EXPECT_EQ(m->hay_cambios_instalaciones_iluminacion(), r.cambia);
  }
}

TEST_F(PreguntasMedidaTest, EveryInstallationsMeasureOfASetSeesTheFirstOnesLighting) {
  // Made after the fixture's measure and put in the same set, which makes it the later of the two.
  auto* segunda = orm::make<MedidaMejoraInstalaciones>();
  segunda->set(MedidaMejora::conjunto, Value(conjunto));
  medida->cargarInstalacionesOriginales();
  segunda->cargarInstalacionesOriginales();
  // Only the second measure's copy goes to 10 W. Both questions below still answer no, even the
  // one put to the second measure itself, because its own lighting is not what gets compared.
  pon(llamada(segunda->related(M::instalaciones), "Alumbrado de pasillos"), Iluminacion::potenciaInstalada, 10.0);
  EXPECT_FALSE(segunda->hay_cambios_instalaciones_iluminacion());
  EXPECT_FALSE(medida->hay_cambios_instalaciones_iluminacion());
  // The same change in the first measure turns both answers to yes.
  pon(deLaMedida("Alumbrado de pasillos"), Iluminacion::potenciaInstalada, 10.0);
  EXPECT_TRUE(segunda->hay_cambios_instalaciones_iluminacion());
  EXPECT_TRUE(medida->hay_cambios_instalaciones_iluminacion());
}

TEST_F(PreguntasMedidaTest, WithoutSetOrProjectThereIsNoAnswer) {
  // Clearing the link takes away the way to the base project. Each question must then refuse with
  // the message that names the measure; a plain false would read as "nothing changed".
  medida->set(MedidaMejora::conjunto, Value());
  for (const Pregunta& p : kPreguntas) {
    SCOPED_TRACE(p.nombre);
    EXPECT_TRUE(fallaCon([&] { (medida->*p.pregunta)(); }, core::ErrorKind::UserData,
                         "La medida «Nuevas Instalaciones» no pertenece a ningún conjunto de medidas de mejora"));
  }
}

}  // namespace
}  // namespace modeltest
