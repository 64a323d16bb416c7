// The engine project's copies of a small model project: what each copy takes, how copies link, and
// what an unreadable source reports.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "core/errors.hpp"
#include "iso52016/agregados.hpp"
#include "iso52016/copias.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model_fixture.hpp"

namespace iso52016test {
namespace {

using iso52016::ClaseHueco;
using iso52016::ProyectoISO52016;
using model::Cerramiento;
using model::Hueco;
using model::Proyecto;
using model::PuenteTermico;
using ::testing::ElementsAre;

// Builds a small model project record by record, has the engine project copy it, and compares the
// copies with the source. The fixture's helpers attach walls, openings and bridges to one shared
// project, so a test must create its elements before it calls creaCopias. Copies come back in the
// order their sources were made, and the tests index them that way. Later tests call the
// single-element creators directly, to see what a failed copy reports and that it leaves nothing
// behind.
class CopiasTest : public modeltest::ModelTest {
 protected:
  // The base set-up runs before the first record is made, and each test then starts from an empty
  // project of its own.
  void SetUp() override {
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
  }

  // T picks the concrete element class, while the result is handled through the common base. The
  // transmittance and mass are set as known values, so no layers have to be defined. With a null
  // orientation the attribute stays unset, as the roof light test needs.
  template <class T>
  Cerramiento* elemento(const std::string& nombre, double superficie, double U, double masa,
                        const char* orientacion = nullptr) {
    auto* e = orm::make<T>({orm::arg(Cerramiento::proyecto, p), orm::arg(Cerramiento::nombre, nombre),
                            orm::arg(Cerramiento::superficie, superficie)});
    e->set(Cerramiento::uConocida, U);
    e->set(Cerramiento::masaM2Conocida, masa);
    if (orientacion) e->set(Cerramiento::orientacion, orientacion);
    return e;
  }
  // A known opening, all glass of transmittance U and solar factor g.
  Hueco* ventana(Cerramiento* en, const std::string& nombre, double superficie, double U = 2.5, double g = 0.6) {
    Hueco* h = orm::make<model::HuecoConocido>({orm::arg(Hueco::proyecto, p), orm::arg(Hueco::cerramiento, en),
                                                orm::arg(Hueco::nombre, nombre),
                                                orm::arg(Hueco::superficie, superficie)});
    // With no frame share, the opening's U is the glazing's alone; the frame gets the same U, so
    // the figure would not move with the share either.
    h->set(Hueco::porcMarco, 0.0);
    h->set(Hueco::UvidrioConocido, U);
    h->set(Hueco::UmarcoConocido, U);
    h->set(Hueco::GvidrioConocido, g);
    return h;
  }
  // The bridge is tied both to its element and to the project; psi is the linear transmittance
  // that the copy holds as fi.
  PuenteTermico* puente(Cerramiento* en, const std::string& nombre, double psi, double longitud) {
    auto* pt = orm::make<PuenteTermico>({orm::arg(PuenteTermico::cerramiento, en)});
    pt->set(PuenteTermico::proyecto, p);
    pt->set(PuenteTermico::nombre, nombre);
    pt->set(PuenteTermico::transmitanciaTermicaLineal, psi);
    pt->set(PuenteTermico::longitud, longitud);
    return pt;
  }

  Proyecto* p = nullptr;
};

// The copy keeps the gross area and subtracts on request: 20 − (1.5 + 2.0) = 16.5. These figures
// are exact in binary, so plain equality holds.
TEST_F(CopiasTest, AWallCopyLeavesItsOpeningsOutOfItsArea) {
  Cerramiento* fachada = elemento<model::FachadaExteriorConocida>("Fachada Oeste", 20.0, 0.5, 250.0, "SE");
  ventana(fachada, "V1", 1.5);
  ventana(fachada, "V2", 2.0);
  ProyectoISO52016 iso;
  iso.creaCopias(*p);

  ASSERT_EQ(iso.cerramientosIso().size(), 1u);
  const iso52016::CerramientoISO52016& muro = *iso.cerramientosIso()[0];
  EXPECT_EQ(muro.nombre, "Fachada Oeste");
  EXPECT_EQ(muro.orientacion, "SE");
  EXPECT_EQ(muro.U, 0.5);
  EXPECT_EQ(muro.masaM2, 250.0);
  EXPECT_EQ(muro.superficieBruta, 20.0);
  EXPECT_EQ(muro.superficieHuecos(), 3.5);
  EXPECT_EQ(muro.superficie(), 16.5);
  EXPECT_EQ(muro.subTipo(), "OP");
  ASSERT_EQ(iso.huecosIso().size(), 2u);
  // The link must point at the project's own copy, not at an equal one elsewhere, so addresses are
  // compared.
  EXPECT_EQ(iso.huecosIso()[0]->cerramiento, &muro);
  // The source project is not changed: its wall keeps its gross area and its two openings.
  EXPECT_EQ(fachada->get(Cerramiento::superficie), 20.0);
  EXPECT_EQ(fachada->related(Cerramiento::huecos).size(), 2u);
}

// Two elements of one name are two copies, each with its own openings: links go by record.
TEST_F(CopiasTest, ElementsOfOneNameKeepTheirOwnOpenings) {
  // The two walls share a name but differ in area and openings, so a lookup by name would show up
  // as a wrong net area: 20 − 2 = 18 and 10 − 3 = 7.
  Cerramiento* a = elemento<model::FachadaExteriorConocida>("Fachada", 20.0, 0.5, 250.0, "Sur");
  Cerramiento* b = elemento<model::FachadaExteriorConocida>("Fachada", 10.0, 0.5, 250.0, "Norte");
  ventana(a, "Va", 2.0);
  ventana(b, "Vb", 3.0);
  puente(b, "PT", 0.54, 20.0);
  ProyectoISO52016 iso;
  iso.creaCopias(*p);
  ASSERT_EQ(iso.cerramientosIso().size(), 2u);
  EXPECT_EQ(iso.cerramientosIso()[0]->superficie(), 18.0);
  EXPECT_EQ(iso.cerramientosIso()[1]->superficie(), 7.0);
  ASSERT_EQ(iso.puentesTermicosIso().size(), 1u);
  // The bridge belongs to the second wall; a search that stopped at the first matching name would
  // attach it to the first.
  EXPECT_EQ(iso.puentesTermicosIso()[0]->cerramiento, iso.cerramientosIso()[1].get());
  EXPECT_EQ(iso.cerramientosIso()[1]->puentesTermicosIso.size(), 1u);
  EXPECT_TRUE(iso.cerramientosIso()[0]->puentesTermicosIso.empty());
}

TEST_F(CopiasTest, BridgeCopiesTakeTheirPsiAndFindTheirWallsCopy) {
  // The façade and the party wall carry one bridge each, so the test can tell a bridge whose wall
  // has a copy from one whose wall has none.
  Cerramiento* fachada = elemento<model::FachadaExteriorConocida>("Fachada Oeste", 20.0, 0.5, 250.0, "Oeste");
  auto* medianera = orm::make<model::Medianera>({orm::arg(Cerramiento::proyecto, p), orm::arg(Cerramiento::nombre, "M"),
                                                 orm::arg(Cerramiento::superficie, 8.0),
                                                 orm::arg(Cerramiento::masaDelMuro, 250.0)});
  puente(fachada, "Frente de forjado", 0.54, 20.0);
  puente(medianera, "Encuentro medianera", 0.3, 5.0);
  ProyectoISO52016 iso;
  iso.creaCopias(*p);
  // The party wall is not copied; its bridge is, without a wall.
  ASSERT_EQ(iso.cerramientosIso().size(), 1u);
  ASSERT_EQ(iso.puentesTermicosIso().size(), 2u);
  const iso52016::PuenteTermicoISO52016& pt = *iso.puentesTermicosIso()[0];
  EXPECT_EQ(pt.nombre, "Frente de forjado");
  EXPECT_EQ(pt.fi, 0.54);
  EXPECT_EQ(pt.longitud, 20.0);
  EXPECT_EQ(pt.cerramiento, iso.cerramientosIso()[0].get());
  // Code that walks the bridges must allow for a null wall, as here.
  EXPECT_EQ(iso.puentesTermicosIso()[1]->cerramiento, nullptr);
  // Asking for the copy of an element that was left out gives null and does not throw.
  EXPECT_EQ(iso.copiaDe(*medianera), nullptr);
}

// Kind and tilt come from where the opening sits: in a wall it is vertical, in a roof a roof light.
TEST_F(CopiasTest, AnOpeningsKindAndTiltFollowItsElement) {
  // The façade has an orientation and the roof none, so the "Techo" expected below must come from
  // the kind of element.
  Cerramiento* fachada = elemento<model::FachadaExteriorConocida>("F", 20.0, 0.5, 250.0, "SO");
  Cerramiento* cubierta = elemento<model::CubiertaExteriorConocida>("C", 50.0, 0.4, 300.0);
  ventana(fachada, "Ventana", 2.0);
  ventana(cubierta, "Claraboya", 1.0);
  ProyectoISO52016 iso;
  iso.creaCopias(*p);
  ASSERT_EQ(iso.huecosIso().size(), 2u);
  const iso52016::HuecoISO52016& v = *iso.huecosIso()[0];
  const iso52016::HuecoISO52016& c = *iso.huecosIso()[1];
  EXPECT_EQ(v.orientacion, "SO");
  EXPECT_EQ(v.tipo, ClaseHueco::Hueco);
  EXPECT_EQ(v.modoDefinicion, "Conocido");
  // The tilt is in radians from the horizontal: π/2 for the wall's window, 0 for the roof light.
  // The sky view factors agree with (1 + cos tilt) / 2, which gives 0.5 and 1.
  EXPECT_EQ(v.anguloInclinacion(), 1.5707963267948966);
  EXPECT_EQ(v.factorVistaCielo(), 0.5);
  EXPECT_EQ(c.orientacion, "Techo");
  EXPECT_EQ(c.tipo, ClaseHueco::Lucernario);
  EXPECT_EQ(c.anguloInclinacion(), 0.0);
  EXPECT_EQ(c.factorVistaCielo(), 1.0);
  // The hourly method's orientation name is in capitals, unlike the "Techo" stored in the copy.
  EXPECT_EQ(c.orientacionISO52016Horario(), "TECHO");
}

TEST_F(CopiasTest, AnOpeningCopyReadsItsSourcesTransmittanceAndLiveSolarFactor) {
  Cerramiento* fachada = elemento<model::FachadaExteriorConocida>("F", 20.0, 0.5, 250.0, "Sur");
  Hueco* h = ventana(fachada, "V", 2.0, 2.8, 0.6);
  ProyectoISO52016 iso;
  iso.creaCopias(*p);
  iso52016::HuecoISO52016& copia = *iso.huecosIso()[0];
  EXPECT_DOUBLE_EQ(copia.U(), 2.8);
  EXPECT_DOUBLE_EQ(copia.Gvidrio(), 0.6);
  // The source changes after the copy was made and the copy must follow, which shows that the
  // solar factor is read on each call and not stored.
  h->set(Hueco::GvidrioConocido, 0.4);
  EXPECT_DOUBLE_EQ(copia.Gvidrio(), 0.4);
  // Its own glazing, once given, takes over: 2.8 × 0.8 + 3.5 × 0.2.
  copia.Uvidrio = 2.8;
  // The frame share is a percentage: 20 means 0.2 of the opening, so U is 2.24 + 0.70 = 2.94. The
  // sum is rounded, hence the tolerance.
  copia.Umarco = 3.5;
  copia.porcMarco = 20;
  EXPECT_NEAR(copia.U(), 2.94, 1e-12);
}

// The 0.7 stands at indexes 5 to 8, June to September. A whole building keeps 1.0 all year, like
// premises; only the two dwelling types get the reduction.
TEST_F(CopiasTest, ShuttersAreLoweredInSummerInHomesOnly) {
  Cerramiento* fachada = elemento<model::FachadaExteriorConocida>("F", 20.0, 0.5, 250.0, "Sur");
  ventana(fachada, "V", 2.0);
  const struct {
    const char* tipoEdificio;
    std::array<double, 12> persianas;
  } casos[] = {
      {"Unifamiliar", {1.0, 1.0, 1.0, 1.0, 1.0, 0.7, 0.7, 0.7, 0.7, 1.0, 1.0, 1.0}},
      {"Vivienda Individual", {1.0, 1.0, 1.0, 1.0, 1.0, 0.7, 0.7, 0.7, 0.7, 1.0, 1.0, 1.0}},
      {"Local", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
      {"Edificio completo", {1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipoEdificio);
    // Each case makes a new engine project from the same source, since the building type is given
    // at construction.
    ProyectoISO52016 iso({.tipoEdificio = c.tipoEdificio});
    iso.creaCopias(*p);
    EXPECT_EQ(iso.huecosIso()[0]->sombreamientoPorPesianasTarvo, c.persianas);
  }
}

// The first row has ground contact and still gives "OP", so an interior partition is settled by
// its kind. For the façade and the floor the contact decides: air, ground and another building
// give "OP", "GR" and "AD".
TEST_F(CopiasTest, SubTipoClassifiesByKindThenContact) {
  const struct {
    model::TipoCerramiento tipo;
    model::ContactoCerramiento contacto;
    const char* subTipo;
  } casos[] = {
      {model::TipoCerramiento::ParticionInterior, model::ContactoCerramiento::Terreno, "OP"},
      {model::TipoCerramiento::Fachada, model::ContactoCerramiento::Aire, "OP"},
      {model::TipoCerramiento::Fachada, model::ContactoCerramiento::Terreno, "GR"},
      {model::TipoCerramiento::Suelo, model::ContactoCerramiento::Edificio, "AD"},
  };
  for (const auto& c : casos) {
    iso52016::CerramientoISO52016 e;
    e.tipo = c.tipo;
    e.enContactoCon = c.contacto;
    EXPECT_EQ(e.subTipo(), c.subTipo) << c.subTipo;
  }
  // This element has a contact but no kind, and the contact is none of those that settle the
  // class, so the call must throw with the element's name.
  iso52016::CerramientoISO52016 e;
  e.nombre = "Fachada patio";
  e.enContactoCon = model::ContactoCerramiento::Vertical;
  // A try block is used instead of EXPECT_THROW because both the error's kind and its exact text
  // are checked.
  try {
    e.subTipo();
    ADD_FAILURE() << "no error";
  } catch (const core::Error& err) {
    EXPECT_EQ(err.kind(), core::ErrorKind::UserData);
    EXPECT_STREQ(err.what(), "No ha sido posible clasificar el tipo de elemento: Fachada patio");
  }
}

// The model's opening area already holds its multiplier (length × height × multiplier): the copy
// takes it as it is, and the wall's copy leaves all of it out.
TEST_F(CopiasTest, AnOpeningsMultiplierCountsOnceInTheAreaTakenFromItsWall) {
  Cerramiento* fachada = elemento<model::FachadaExteriorConocida>("F", 20.0, 0.5, 250.0, "Sur");
  Hueco* h = ventana(fachada, "Tres ventanas", 0.0);
  // The window starts with area 0 and takes 1.0 × 1.5 × 3 = 4.5 from its dimensions. Were the
  // multiplier applied again in the copy, the opening would be 13.5 and the wall 6.5 instead of
  // 15.5.
  h->importarDimensiones(1.0, 1.5, 3.0, core::Value());
  ASSERT_EQ(h->get(Hueco::superficie), 4.5);
  ProyectoISO52016 iso;
  iso.creaCopias(*p);
  EXPECT_EQ(iso.huecosIso()[0]->superficie, 4.5);
  EXPECT_EQ(iso.huecosIso()[0]->multiplicador, 3.0);
  EXPECT_EQ(iso.cerramientosIso()[0]->superficie(), 15.5);
}

// What a copy cannot do without is named with its source; nothing half made joins the project.
TEST_F(CopiasTest, MissingSourceValuesAreNamed) {
  Cerramiento* fachada = elemento<model::FachadaExteriorConocida>("F", 20.0, 0.5, 250.0, "Sur");
  // Made directly and not with the helper, because the helper always gives an opening its element.
  Hueco* sinMuro = orm::make<model::HuecoConocido>({orm::arg(Hueco::proyecto, p), orm::arg(Hueco::nombre, "Ventana suelta"),
                                                    orm::arg(Hueco::superficie, 1.0)});
  PuenteTermico* sinLongitud = puente(fachada, "Pilar", 0.5, 1.0);
  // The helper needs a length, so the bridge gets 1.0 first and a null value then clears it.
  sinLongitud->set(PuenteTermico::longitud, core::Value());
  ProyectoISO52016 iso;
  // The wall's copy is made beforehand, so that a failed bridge has a wall it could have been
  // attached to; the checks at the end would otherwise prove little.
  iso.creaCerramientoIso(*fachada);
  const struct {
    const char* caso;
    // The call is held in a function so that it runs inside the try block and not while the table
    // is built.
    std::function<void()> llamada;
    const char* mensaje;
  } casos[] = {
      {"hueco sin cerramiento", [&] { iso.creaHuecoIso(*sinMuro); }, "Falta el cerramiento del hueco «Ventana suelta»"},
      {"puente sin longitud", [&] { iso.creaPuenteTermicoIso(*sinLongitud); },
       "Falta la longitud del puente térmico «Pilar»"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    try {
      c.llamada();
      ADD_FAILURE() << "no error";
    } catch (const core::Error& err) {
      EXPECT_EQ(err.kind(), core::ErrorKind::UserData);
      EXPECT_STREQ(err.what(), c.mensaje);
    }
  }
  // After both failures the project's lists and the wall's own lists must be empty: a half-made
  // copy left in a wall's list would distort its net area or its bridges.
  EXPECT_TRUE(iso.huecosIso().empty());
  EXPECT_TRUE(iso.puentesTermicosIso().empty());
  EXPECT_TRUE(iso.cerramientosIso()[0]->huecosIso.empty());
  EXPECT_TRUE(iso.cerramientosIso()[0]->puentesTermicosIso.empty());
}

// An element without transmittance stops the copies with the element named; the project keeps no
// copy of it.
TEST_F(CopiasTest, AnElementWithoutTransmittanceIsNamed) {
  // Neither a known transmittance nor a known mass is set, unlike what the fixture's helper does;
  // the message shows that the transmittance is the one reported.
  auto* e = orm::make<model::FachadaExteriorConocida>({orm::arg(Cerramiento::proyecto, p),
                                                       orm::arg(Cerramiento::nombre, "Muro sin datos"),
                                                       orm::arg(Cerramiento::superficie, 10.0)});
  ProyectoISO52016 iso;
  try {
    iso.creaCerramientoIso(*e);
    ADD_FAILURE() << "no error";
  } catch (const core::Error& err) {
    EXPECT_EQ(err.kind(), core::ErrorKind::UserData);
    EXPECT_STREQ(err.what(), "Falta la transmitancia térmica (U) del cerramiento «Muro sin datos»");
  }
  EXPECT_TRUE(iso.cerramientosIso().empty());
  // The failed element must not stay registered as copied either, or later links would reach a
  // copy that the project does not hold.
  EXPECT_EQ(iso.copiaDe(*e), nullptr);
}

}  // namespace
}  // namespace iso52016test
