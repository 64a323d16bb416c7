// The use profile of a building type: profile keys, set-point rows and calendar names.
#include "iso52016/perfiles.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/errors.hpp"

namespace iso52016 {
namespace {

// One building type with the keys and calendar names expected for it. A residential type has the
// hour key "Residencial" and an empty intensity key.
struct FilaPerfil {
  const char* tipoEdificio;
  const char* horas;
  const char* intensidad;
  bool residencial;
  const char* ventilacion;
  const char* ocupacion;
  const char* iluminacion;
  const char* equipos;
  const char* refrigeracion;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of FilaPerfil. Failures then show the building type instead of the bytes of the struct.
void PrintTo(const FilaPerfil& f, std::ostream* os) { *os << f.tipoEdificio; }

// The keys come out of the type's text: "Intensidad Baja - 16h" gives "16h" and "baja". The
// intensity key is in lower case, while calendar names carry it capitalised, as in "Equipos 16h
// Baja". Ventilation and cooling names depend on the hours alone, so both 24 h rows share them.
const FilaPerfil kFilasPerfil[] = {
    {"Vivienda Individual", "Residencial", "", true, "Ventilación residencial", "Ocupación sensible", "Iluminación",
     "Equipos", "Temp Consigna Refrigeración"},
    {"Unifamiliar", "Residencial", "", true, "Ventilación residencial", "Ocupación sensible", "Iluminación", "Equipos",
     "Temp Consigna Refrigeración"},
    // 8 h takes the 12 h lighting and equipment calendars, and its cooling set-point keeps its
    // misspelt record name
    {"Intensidad Alta - 8h", "8h", "alta", false, "Ventilación 8h", "Ocupación sensible 8h Alta",
     "Iluminación 12h Alta", "Equipos 12h Alta", "Temp Consigna Rerigeración 8h"},
    {"Intensidad Baja - 8h", "8h", "baja", false, "Ventilación 8h", "Ocupación sensible 8h Baja",
     "Iluminación 12h Baja", "Equipos 12h Baja", "Temp Consigna Rerigeración 8h"},
    {"Intensidad Media - 12h", "12h", "media", false, "Ventilación 12h", "Ocupación sensible 12h Media",
     "Iluminación 12h Media", "Equipos 12h Media", "Temp Consigna Refrigeración 12h"},
    {"Intensidad Baja - 16h", "16h", "baja", false, "Ventilación 16h", "Ocupación sensible 16h Baja",
     "Iluminación 16h Baja", "Equipos 16h Baja", "Temp Consigna Refrigeración 16h"},
    {"Intensidad Media - 24h", "24h", "media", false, "Ventilación 24h", "Ocupación sensible 24h Media",
     "Iluminación 24h Media", "Equipos 24h Media", "Temp Consigna Refrigeración 24h"},
    // 24 h high intensity: lighting and equipment are the occupancy calendar
    {"Intensidad Alta - 24h", "24h", "alta", false, "Ventilación 24h", "Ocupación sensible 24h Alta",
     "Ocupación sensible 24h Alta", "Ocupación sensible 24h Alta", "Temp Consigna Refrigeración 24h"},
};

// It holds no state of its own; it exists so that each row of the table runs as a separate test.
class PerfilTest : public ::testing::TestWithParam<FilaPerfil> {};

TEST_P(PerfilTest, KeysAndCalendarNames) {
  const FilaPerfil& f = GetParam();
  EXPECT_EQ(tipoCalendarioHoras(f.tipoEdificio), f.horas);
  EXPECT_EQ(tipoCalendarioIntensidad(f.tipoEdificio), f.intensidad);
  EXPECT_EQ(esResidencial(f.tipoEdificio), f.residencial);
  EXPECT_EQ(nombreCalendario(f.tipoEdificio, TipoCalendario::Ventilacion), f.ventilacion);
  EXPECT_EQ(nombreCalendario(f.tipoEdificio, TipoCalendario::OcupacionSensible), f.ocupacion);
  EXPECT_EQ(nombreCalendario(f.tipoEdificio, TipoCalendario::Iluminacion), f.iluminacion);
  EXPECT_EQ(nombreCalendario(f.tipoEdificio, TipoCalendario::Equipos), f.equipos);
  EXPECT_EQ(nombreCalendario(f.tipoEdificio, TipoCalendario::Refrigeracion), f.refrigeracion);
}

// ValuesIn copies the rows when the tests are registered. The copies hold pointers to string
// literals, which live as long as the program, so they stay valid. A row added to the table
// becomes a test without further change.
INSTANTIATE_TEST_SUITE_P(Tipos, PerfilTest, ::testing::ValuesIn(kFilasPerfil));

// A set-point row as numbers; -1 marks a field the row leaves unwritten.
struct FilaConsigna {
  const char* tipoEdificio;
  // Six numbers in the order comoFila gives them: set-point, reduced temperature, night hours,
  // nights a week, day hours and weekend hours. This array is for heating, the next one for
  // cooling.
  double cal[6];
  double ref[6];
};

void PrintTo(const FilaConsigna& f, std::ostream* os) { *os << f.tipoEdificio; }

// Read "Intensidad Baja - 8h" as heating at 20 reduced to 0, for 16 night hours on 7 nights, 0
// hours by day and 48 at the weekend. The reduced temperature lies below the set-point in heating
// and above it in cooling, where the same row goes from 25 to 100.
const FilaConsigna kFilasConsigna[] = {
    {"Vivienda Individual", {20, 17, 8, 7, -1, -1}, {26, 100, 8, 7, -1, -1}},
    {"Bloque de Viviendas", {20, 17, 8, 7, -1, -1}, {26, 100, 8, 7, -1, -1}},
    {"Intensidad Baja - 8h", {20, 0, 16, 7, 0, 48}, {25, 100, 16, 7, 0, 48}},
    // 12 h: the cooling record has 16 night and 26 weekend hours, the heating one 10 and 27
    {"Intensidad Media - 12h", {20, 0, 10, 7, 2, 27}, {25, 100, 16, 7, 2, 26}},
    {"Intensidad Alta - 16h", {20, 0, 8, 7, 0, 25}, {25, 100, 8, 7, 0, 25}},
    {"Intensidad Alta - 24h", {20, 0, 0, 7, 0, 24}, {25, 100, 0, 7, 0, 24}},
};

// The order must match the arrays of FilaConsigna, since the test compares by position. The last
// two fields are optional, and -1 keeps an unwritten one apart from a written 0: dwellings give -1
// for day hours, the 24 h type gives 0.
std::array<double, 6> comoFila(const Consigna& c) {
  return {c.temperaturaConsigna,
          c.temperaturaReducida,
          c.numeroHorasDiariosReduccionDuranteLaNoche,
          c.numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana,
          c.numeroHorasDiariosReduccionDuranteElDia.value_or(-1),
          c.numeroHorasSemanalesReduccionDuranteElFinDeSemana.value_or(-1)};
}

class ConsignaTest : public ::testing::TestWithParam<FilaConsigna> {};

TEST_P(ConsignaTest, RowsOfTheSetPointTable) {
  const FilaConsigna& f = GetParam();
  const std::optional<Consignas> c = consignas(f.tipoEdificio);
  // An empty optional has to end the test here, because the next lines dereference it.
  ASSERT_TRUE(c);
  const std::array<double, 6> cal = comoFila(c->calefaccion);
  const std::array<double, 6> ref = comoFila(c->refrigeracion);
  for (std::size_t i = 0; i < 6; ++i) {
    // The index in the trace tells which column failed: 0 is the set-point, 5 the weekend hours.
    SCOPED_TRACE(i);
    EXPECT_EQ(cal[i], f.cal[i]);
    EXPECT_EQ(ref[i], f.ref[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Tipos, ConsignaTest, ::testing::ValuesIn(kFilasConsigna));

// The set-points search the hour marks in any text, as the engine project has always done; a
// text without one leaves the engine's default records.
TEST(Consignas, TextWithoutAProfileKeepsTheDefaults) {
  EXPECT_FALSE(consignas("Local"));
  EXPECT_FALSE(consignas("Edificio completo"));
  // This text is no profile name, yet the mark "16h" in it is enough for a row. The assertion
  // guards the dereference in the next line.
  ASSERT_TRUE(consignas("Otro uso 16h"));
  EXPECT_EQ(consignas("Otro uso 16h")->refrigeracion.numeroHorasSemanalesReduccionDuranteElFinDeSemana, 25.0);
}

// Unlike the set-point search, a profile needs the exact text: "intensidad media - 12h" fails on
// its case and the last entry on a trailing space, though both contain "12h". The functions report
// it differently: tryPerfilDeUso gives an empty result, esResidencial gives false, and the
// functions returning a key or a name throw.
TEST(Perfil, OtherBuildingTypesAreAUserDataError) {
  for (const char* tipo : {"Local", "Edificio completo", "", "intensidad media - 12h", "Intensidad Media - 12h "}) {
    SCOPED_TRACE(tipo);
    EXPECT_FALSE(tryPerfilDeUso(tipo));
    EXPECT_FALSE(esResidencial(tipo));
    try {
      (void)tipoCalendarioHoras(tipo);
      ADD_FAILURE() << "no error";
    } catch (const core::UserDataError& e) {
      // The message quotes the text exactly as it was given, so a trailing space can be seen
      // between the quotation marks.
      EXPECT_EQ(std::string(e.what()),
                "El tipo de edificio «" + std::string(tipo) + "» no es residencial ni uno de los perfiles de uso terciario");
    }
    EXPECT_THROW((void)nombreCalendario(tipo, TipoCalendario::Calefaccion), core::UserDataError);
  }
}

// Each kind goes to its text and back, so two kinds sharing a text, or a text that only one
// direction knows, would fail. The match is case-sensitive: texts begin in lower case, and
// "Calefaccion" with a capital gives an empty result.
TEST(Perfil, CalendarKindTextsRoundTrip) {
  for (TipoCalendario t : {TipoCalendario::Calefaccion, TipoCalendario::Refrigeracion, TipoCalendario::Ventilacion,
                           TipoCalendario::OcupacionSensible, TipoCalendario::Iluminacion, TipoCalendario::Equipos})
    EXPECT_EQ(tipoCalendarioDeTexto(texto(t)), t);
  EXPECT_EQ(texto(TipoCalendario::OcupacionSensible), "ocupacionSensible");
  EXPECT_FALSE(tipoCalendarioDeTexto(""));
  EXPECT_FALSE(tipoCalendarioDeTexto("Calefaccion"));
}

}  // namespace
}  // namespace iso52016
