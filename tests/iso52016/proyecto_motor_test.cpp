// The engine project of a model project: the host's values it takes, its set-point records, its
// climate key and the mass of its building, and what it leaves of the source.
#include <gmock/gmock.h>

#include <algorithm>
#include <string>

#include "core/errors.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/provisional/motores.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model_fixture.hpp"

namespace iso52016test {
namespace {

using iso52016::ProyectoISO52016;
using model::Cerramiento;
using model::Hueco;
using model::Proyecto;

// Builds a host object of the given class name from name and value pairs. The values convert to
// core::Value, so a test can mix text, numbers and lists, or give text where a number is usual.
core::Value objeto(const char* clase, std::initializer_list<std::pair<const char*, core::Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(clase);
  for (const auto& [n, v] : attrs) o->set(n, v);
  return core::Value(core::ObjectPtr(o));
}

// Initial data that suffice when the ventilation rate or the global data are given. They have no
// "ventilacion" on purpose of the tests below: one of them expects an error naming that attribute
// and would fail if it were added here. The area is a core::Value so that a test can pass text
// such as "95,5".
core::Value iniciales(const char* tipoEdificio, core::Value area = 120.0) {
  return objeto("datosIniciales", {{"tipoEdificio", tipoEdificio},
                                   {"altura", 2.5},
                                   {"area", area},
                                   {"inerciaParticionesInteriores", 1000.0},
                                   {"zonaHE1", "D3"},
                                   {"zonaHE1PeninsularOExtrapeninsular", "D3_peninsular"}});
}

// Gives each test a fresh model project and helpers that put elements and openings with known
// values into it, so that expected masses and areas can be worked out by hand.
class ProyectoMotorTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    // The override hides the base version, so the base set-up has to be called explicitly, and
    // before the first model object is made.
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
  }
  // T selects the concrete element class, while the attributes are set through the base
  // Cerramiento. U and mass per m² go in as known values.
  template <class T>
  Cerramiento* elemento(const std::string& nombre, double superficie, double U, double masa) {
    auto* e = orm::make<T>({orm::arg(Cerramiento::proyecto, p), orm::arg(Cerramiento::nombre, nombre),
                            orm::arg(Cerramiento::superficie, superficie)});
    e->set(Cerramiento::uConocida, U);
    e->set(Cerramiento::masaM2Conocida, masa);
    return e;
  }
  // The opening is linked both to the project and to its element; the second link is what lets its
  // area be taken off that element. With no frame and the same U for glass and frame, the U-value
  // is 2.0 however the two are weighted.
  Hueco* ventana(Cerramiento* en, const std::string& nombre, double superficie) {
    Hueco* h =
        orm::make<model::HuecoConocido>({orm::arg(Hueco::proyecto, p), orm::arg(Hueco::cerramiento, en),
                                         orm::arg(Hueco::nombre, nombre), orm::arg(Hueco::superficie, superficie)});
    h->set(Hueco::porcMarco, 0.0);
    h->set(Hueco::UvidrioConocido, 2.0);
    h->set(Hueco::UmarcoConocido, 2.0);
    h->set(Hueco::GvidrioConocido, 0.6);
    return h;
  }
  Proyecto* p = nullptr;
};

// Province, shutter colour and number of floors come from the model project; type, height, area,
// partition mass and zones come from the initial data. The two sources disagree deliberately: an
// island province stands beside a peninsular zone, and each must arrive as its own source gives
// it.
TEST_F(ProyectoMotorTest, TakesTheHostsValuesAndTheGivenRate) {
  p->set(Proyecto::provincia, "Santa Cruz de Tenerife");
  p->set(Proyecto::colorPersiana, "oscuro");
  p->set(Proyecto::numeroPlantas, 3.0);
  // The host's type, not the project's own, chooses the profile.
  auto iso = ProyectoISO52016::desdeProyecto(*p, iniciales("Intensidad Alta - 16h"), core::Value(), 0.0);
  const auto& d = iso->datos();
  EXPECT_EQ(d.tipoEdificio, "Intensidad Alta - 16h");
  EXPECT_FALSE(iso->esResidencial());
  EXPECT_EQ(d.provincia, "Santa Cruz de Tenerife");
  EXPECT_EQ(d.colorPersiana, "oscuro");
  EXPECT_EQ(d.numeroPlantas, 3.0);
  // Neither source sets this value in the test; 300 is also what an unassigned data record holds.
  EXPECT_EQ(d.umbralActivacionProteccionSolar, 300.0);
  EXPECT_EQ(d.altura, 2.5);
  EXPECT_EQ(d.area, 120.0);
  EXPECT_EQ(d.inerciaParticionesInteriores, 1000.0);
  EXPECT_EQ(d.zonaHE1, "D3");
  EXPECT_EQ(d.zonaHE1PeninsularOExtrapeninsular, "D3_peninsular");
  // A given rate of 0.0 is kept; the global data are not needed for it.
  EXPECT_EQ(d.tasaVentilacion, 0.0);
  EXPECT_EQ(iso->getSuperficie(), 120.0);
  EXPECT_EQ(iso->getAlturaMediaLibre(), 2.5);
  // Checked at compile time, so both functions must stay static and constexpr.
  static_assert(ProyectoISO52016::acondicionadoCalefaccion() && ProyectoISO52016::acondicionadoRefrigeracion());
  // The 16 h row of the set-point table, heating then cooling.
  EXPECT_EQ(iso->calendarioCalefaccion().temperaturaConsigna,
            iso52016::consignas("Intensidad Alta - 16h")->calefaccion.temperaturaConsigna);
}

// Leaving out the rate is not the same as giving 0.0: only then is it derived, as renh over the
// height, 1.5 / 2.5 = 0.6. The global data used are kept on the engine project.
TEST_F(ProyectoMotorTest, WithoutARateTheHostsRenhGivesIt) {
  const core::Value globales = objeto("datosEdificioGlobales", {{"renh", 1.5}});
  auto iso = ProyectoISO52016::desdeProyecto(*p, iniciales("Unifamiliar"), globales);
  EXPECT_DOUBLE_EQ(iso->datos().tasaVentilacion, 1.5 / 2.5);
  EXPECT_EQ(iso->datosGlobales, globales);
}

// Without global data and without a rate, the host builds its global data from the initial data
// (the stand-in: renh = air changes × height), and the rate comes from them; initial data the host
// cannot build them from are named.
TEST_F(ProyectoMotorTest, WithoutGlobalDataTheHostBuildsThem) {
  // The fake host must be in place before the engine project is built. It logs the calls it
  // receives, and that log is how the test sees whether global data were requested.
  modeltest::HostFalso& host = instalarHostFalso();
  core::Value conVentilacion = iniciales("Unifamiliar");
  conVentilacion.object().set("ventilacion", 0.63);
  auto iso = ProyectoISO52016::desdeProyecto(*p, conVentilacion, core::Value());
  EXPECT_NE(std::find(host.calls().begin(), host.calls().end(), "datosEdificioGlobales"), host.calls().end());
  // The value goes there and back: 0.63 × 2.5 gives a renh of 1.575, and dividing by the height
  // returns 0.63.
  EXPECT_DOUBLE_EQ(iso->datos().tasaVentilacion, 0.63);
  // The attribute can be read only from an object, so the test must stop here if none was built.
  ASSERT_TRUE(iso->datosGlobales.isObject());
  EXPECT_DOUBLE_EQ(iso->datosGlobales.object().get("renh").asReal(), 0.63 * 2.5);
  // The same data without "ventilacion" make the host's construction fail, and the message must
  // name that attribute.
  try {
    ProyectoISO52016::desdeProyecto(*p, iniciales("Unifamiliar"), core::Value());
    ADD_FAILURE() << "sin error";
  } catch (const core::FileError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("ventilacion"));
  }
  // A given rate needs no global data: the host is not asked.
  const std::size_t llamadas = host.calls().size();
  ProyectoISO52016::desdeProyecto(*p, conVentilacion, core::Value(), 0.5);
  EXPECT_EQ(std::count(host.calls().begin() + static_cast<std::ptrdiff_t>(llamadas), host.calls().end(),
                       "datosEdificioGlobales"),
            0);
}

// The rate is given in each case, so global data are not needed and the error can only concern the
// initial data. An altogether empty value is reported by "tipoEdificio", the same name as when
// that attribute alone is absent.
TEST_F(ProyectoMotorTest, HostDataThatCannotBeReadAreNamed) {
  struct Caso {
    core::Value iniciales;
    const char* dato;
  };
  const Caso casos[] = {
      {objeto("datosIniciales", {{"altura", 2.5}}), "tipoEdificio"},
      {iniciales("Unifamiliar", "mucho"), "area"},
      {core::Value(), "tipoEdificio"},
  };
  for (const Caso& c : casos) {
    try {
      ProyectoISO52016::desdeProyecto(*p, c.iniciales, core::Value(), 1.0);
      ADD_FAILURE() << "sin error: " << c.dato;
    } catch (const core::FileError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(c.dato));
    }
  }
  // A number typed with a decimal comma is read.
  auto iso = ProyectoISO52016::desdeProyecto(*p, iniciales("Unifamiliar", "95,5"), core::Value(), 1.0);
  // The text "95,5" arrives as the number 95.5.
  EXPECT_EQ(iso->datos().area, 95.5);
}

// The engine works on copies. The test builds them, asks for the building mass, which needs net
// areas, and then looks at the model again.
TEST_F(ProyectoMotorTest, CopiesAndMassLeaveTheSourceUnchanged) {
  Cerramiento* f = elemento<model::FachadaExteriorConocida>("F", 20.0, 0.5, 200.0);
  f->set(Cerramiento::orientacion, "Sur");
  // If this floor were counted it would add 50 × 400 = 20000 kg, far more than the rest together,
  // so the expected mass shows clearly that it is left out.
  elemento<model::SueloTerrenoConocido>("S", 50.0, 0.4, 400.0);
  ventana(f, "V", 2.0);
  // Noted before the copies are made, because the check below is that copying neither adds nor
  // removes this attribute.
  const bool teniaContribuciones = p->has("contribuciones");
  auto iso = ProyectoISO52016::desdeProyecto(*p, iniciales("Bloque de Viviendas"), core::Value(), 0.63);
  // The counts are asserted first: a mass worked out from an incomplete copy would say nothing.
  ASSERT_EQ(iso->cerramientosIso().size(), 2u);
  ASSERT_EQ(iso->huecosIso().size(), 1u);
  // 1000 kg of partitions + 200 kg/m² × 18 m² of net facade; the floor on the ground adds nothing.
  EXPECT_DOUBLE_EQ(iso->getPesoEdificio(), 1000.0 + 200.0 * 18.0);
  // The net area of 18 m² belongs to the copy; the source must still hold its gross 20.
  EXPECT_EQ(f->get(Cerramiento::superficie), 20.0);
  EXPECT_EQ(p->has("contribuciones"), teniaContribuciones);
}

// The host's building object names each opening's and bridge's element; party walls are copied.
TEST(ProyectoMotorHostTest, CopiesFromTheHostsLists) {
  // One row of the host's element list. U is given as text with a decimal comma, so that the test
  // also covers its reading as 0.5.
  auto fila = [](const char* nombre, const char* tipo, const char* contacto, double superficie) {
    return objeto("cerramiento", {{"nombre", nombre},
                                  {"tipo", tipo},
                                  {"orientacion", "Sur"},
                                  {"enContactoCon", contacto},
                                  {"superficieBruta", superficie},
                                  {"U", "0,5"}});
  };
  const core::Value lista =
      core::Value::makeList({fila("F", "Fachada", "aire", 20.0), fila("M", "Fachada", "edificio", 15.0)});
  // The opening refers to its element by name alone, through "cerramientoAsociado".
  const core::Value huecos = core::Value::makeList({objeto("hueco", {{"nombre", "V"},
                                                                     {"orientacion", "Sur"},
                                                                     {"cerramientoAsociado", "F"},
                                                                     {"superficie", 3.0},
                                                                     {"U", 2.0},
                                                                     {"Gvidrio", 0.6}})});
  iso52016::DatosProyectoISO52016 d;
  d.tipoEdificio = "Unifamiliar";
  ProyectoISO52016 iso(d);
  // Both lists travel in one object. The openings need the elements to be known, since each one is
  // tied to an element by name.
  iso.creaDesdeDatosEdificio(objeto("datosIniciales", {{"listadoCerramientos", lista}, {"listadoHuecos", huecos}}));
  ASSERT_EQ(iso.cerramientosIso().size(), 2u);
  EXPECT_EQ(iso.cerramientosIso()[0]->U, 0.5);
  // The gross 20 m² less the opening's 3 m² leave 17, which shows that the opening was really tied
  // to "F".
  EXPECT_EQ(iso.cerramientosIso()[0]->superficie(), 17.0);
  // The second row touches another building and is still copied, with its own subtype.
  EXPECT_EQ(iso.cerramientosIso()[1]->subTipo(), "AD");
  ASSERT_EQ(iso.huecosIso().size(), 1u);
  // The link is to the very element the engine project holds, compared by address, not to another
  // copy of it.
  EXPECT_EQ(iso.huecosIso()[0]->cerramiento, iso.cerramientosIso()[0].get());
  EXPECT_EQ(iso.huecosIso()[0]->Gvidrio(), 0.6);
  EXPECT_EQ(iso.huecosIso()[0]->sombreamientoPorPesianasTarvo[6], 0.7);

  // Two elements of one name: the opening's element cannot be told, and the row is named.
  ProyectoISO52016 doble(d);
  // The two rows differ in area, 20 and 5, so choosing either one would silently change a net
  // area. The code has to refuse instead.
  const core::Value repetidos =
      core::Value::makeList({fila("F", "Fachada", "aire", 20.0), fila("F", "Fachada", "aire", 5.0)});
  try {
    doble.creaDesdeDatosEdificio(
        objeto("datosIniciales", {{"listadoCerramientos", repetidos}, {"listadoHuecos", huecos}}));
    ADD_FAILURE() << "sin error";
  } catch (const core::FileError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr("«F»"));
    // The location gives the list and the zero-based row of the opening, not of the repeated
    // elements.
    EXPECT_EQ(e.where(), "datosIniciales.listadoHuecos[0]");
  }
}

// The key joins the plain zone with a territory taken from the province: the two island provinces
// give "_canarias", Madrid and Lugo "_peninsula". The combined zone field keeps its default
// "D3_peninsular" throughout and does not influence the result.
TEST(ProyectoMotorClimaTest, ClimateKeyByZoneAndProvince) {
  struct Caso {
    const char* provincia;
    const char* zona;
    const char* clave;
  };
  const Caso casos[] = {
      {"Madrid", "D3", "D3_peninsula"},
      {"Santa Cruz de Tenerife", "A2", "A2_canarias"},
      {"Las Palmas", "alpha1", "alpha1_canarias"},
      {"Lugo", "D1", "D1_peninsula"},
  };
  for (const Caso& c : casos) {
    iso52016::DatosProyectoISO52016 d;
    d.provincia = c.provincia;
    d.zonaHE1 = c.zona;
    ProyectoISO52016 iso(d);
    EXPECT_EQ(iso.claveClima(), c.clave);
    const iso52016::Clima* clima = iso.getClima(iso52016::climasProvisionales());
    // The search can return null, so this must hold before the record is read.
    ASSERT_NE(clima, nullptr) << c.clave;
    EXPECT_EQ(clima->municipio, c.clave);
  }
  // A climate set on the project is answered without a search.
  iso52016::Clima propio{.municipio = "propio"};
  ProyectoISO52016 iso;
  // Only the address is stored, so the record must outlive its use by the project. Here it is
  // declared first and therefore destroyed last.
  iso.clima = &propio;
  EXPECT_EQ(iso.getClima(iso52016::climasProvisionales()), &propio);
  // A key no record bears gives none.
  iso52016::DatosProyectoISO52016 d;
  // With the default province the key becomes that of an unknown zone. The answer is a null
  // pointer, not an exception, so callers must check it.
  d.zonaHE1 = "Z9";
  EXPECT_EQ(ProyectoISO52016(d).getClima(iso52016::climasProvisionales()), nullptr);
}

// The use calendars are found by the names the profile gives; a type of no profile is named.
TEST(ProyectoMotorClimaTest, UseCalendarsByProfile) {
  iso52016::DatosProyectoISO52016 d;
  // This type is chosen because its calendar names do not all follow its hours: lighting and
  // equipment are the 12 h ones.
  d.tipoEdificio = "Intensidad Alta - 8h";
  ProyectoISO52016 iso(d);
  const auto& calendarios = iso52016::calendariosProvisionales();
  struct Caso {
    iso52016::TipoCalendario tipo;
    const char* nombre;
  };
  const Caso casos[] = {
      {iso52016::TipoCalendario::OcupacionSensible, "Ocupación sensible 8h Alta"},
      {iso52016::TipoCalendario::Iluminacion, "Iluminación 12h Alta"},
      {iso52016::TipoCalendario::Equipos, "Equipos 12h Alta"},
      {iso52016::TipoCalendario::Refrigeracion, "Temp Consigna Rerigeración 8h"},
  };
  for (const Caso& c : casos) {
    const iso52016::Calendario* cal = iso.getCalendario(c.tipo, calendarios);
    // Stops the test on a name that was not found, before the pointer is used.
    ASSERT_NE(cal, nullptr) << c.nombre;
    EXPECT_EQ(cal->nombre, c.nombre);
  }
  d.tipoEdificio = "Local";
  // Here the failure is an exception and not a null pointer, because no calendar name can be
  // formed for a type without a profile.
  EXPECT_THROW(ProyectoISO52016(d).getCalendario(iso52016::TipoCalendario::Equipos, calendarios), core::UserDataError);
}

TEST(ProyectoMotorClimaTest, SetPointRecordsByBuildingType) {
  struct Caso {
    const char* tipo;
    // Whether the set-point table has a row for the type. Without one the expected records stay as
    // constructed.
    bool conFila;
  };
  const Caso casos[] = {
      {"Unifamiliar", true}, {"Intensidad Media - 8h", true}, {"Local", false}, {"Edificio completo", false}};
  for (const Caso& c : casos) {
    iso52016::DatosProyectoISO52016 d;
    d.tipoEdificio = c.tipo;
    ProyectoISO52016 iso(d);
    // The records are filled by this call, so it has to come before they are read.
    iso.inicializaCalendarios();
    iso52016::CalendarioConsigna calor, frio;
    // The row is dereferenced only where one exists; for "Local" the search returns an empty
    // optional. The expected records are made by writing the row over a default one, so a field
    // the row leaves unwritten is compared with its default.
    if (c.conFila) {
      calor.escribe(iso52016::consignas(c.tipo)->calefaccion);
      frio.escribe(iso52016::consignas(c.tipo)->refrigeracion);
    }
    EXPECT_EQ(iso.calendarioCalefaccion().temperaturaConsigna, calor.temperaturaConsigna) << c.tipo;
    EXPECT_EQ(iso.calendarioRefrigeracion().temperaturaConsigna, frio.temperaturaConsigna) << c.tipo;
    // Day hours are a field that dwelling rows may leave unwritten and the 8 h rows set, so this
    // comparison covers both ways of filling a record.
    EXPECT_EQ(iso.calendarioCalefaccion().numeroHorasDiariosReduccionDuranteElDia,
              calor.numeroHorasDiariosReduccionDuranteElDia)
        << c.tipo;
  }
}

}  // namespace
}  // namespace iso52016test
