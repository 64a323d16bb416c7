// A project's envelope areas, listings by kind and contact, openings, volume, zones and loads.
#include <gmock/gmock.h>

#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::DoubleEq;
using ::testing::ElementsAre;
using ::testing::ThrowsMessage;

// Checks the sums, listings and ratios a project derives from the records linked to it. Two
// helpers create elements and openings already tied to a project, and a fixture builds the small
// envelope from which most expected figures are worked out. Tests then add or change records and
// ask the project again, either by calling its method or through its computed field, so both
// routes are exercised. Tests on the plain model fixture start without those envelope records,
// which lets them check empty projects, zones and lighting on their own.
template <class T>
Model* elemento(Proyecto* p, double superficie) {
  // The arguments use the base Cerramiento fields, so one helper serves walls, roofs, floors and
  // partitions. Every element gets the same name; tests tell them apart by pointer.
  return orm::make<T>({orm::arg(Cerramiento::proyecto, p), orm::arg(Cerramiento::superficie, superficie),
                       orm::arg(Cerramiento::nombre, "e")});
}

// The opening is linked both to the project and to its element `en`. Permeability is always set,
// so the weighted mean has a value for each opening unless a test clears it.
Model* hueco(Proyecto* p, Model* en, double superficie, double permeabilidad = 27.0) {
  Model* h = orm::make<HuecoConocido>(
      {orm::arg(Hueco::proyecto, p), orm::arg(Hueco::cerramiento, en), orm::arg(Hueco::superficie, superficie)});
  h->set(Hueco::permeabilidad, permeabilidad);
  return h;
}

class EnvolventeTest : public ModelTest {
 protected:
  // An exterior wall of 20 m² with a window of 3 m², a party wall of 10 m², a wall on the ground
  // of 5 m².
  void SetUp() override {
    // This override replaces the base SetUp, which therefore has to be called explicitly, before
    // any record is made.
    ModelTest::SetUp();
    p = orm::make<Proyecto>();
    // Creation order matters: the facade listing is expected as wall, party wall, ground wall, and
    // later elements take the ids that follow these three.
    muro = elemento<FachadaExteriorConocida>(p, 20.0);
    medianera = elemento<Medianera>(p, 10.0);
    terreno = elemento<FachadaTerrenoConocida>(p, 5.0);
    ventana = hueco(p, muro, 3.0);
  }
  Proyecto* p = nullptr;
  Model *muro = nullptr, *medianera = nullptr, *terreno = nullptr, *ventana = nullptr;
};

// Gross facades are 20 + 10 + 5 = 35, and net is 35 - 3 = 32. Without the party wall the envelope
// is 25, or 22 net; the part touching air is 20, or 17 net.
TEST_F(EnvolventeTest, WallWithWindowPartyWallAndWallOnGround) {
  EXPECT_THAT(p->listadoFachadas(), ElementsAre(Value(muro), Value(medianera), Value(terreno)));
  struct Row {
    const Proyecto::H::Computed<double>& area;
    double expected;
  } rows[] = {
      {Proyecto::Calculado::superficieBrutaFachadas, 35.0},
      {Proyecto::Calculado::superficieNetaFachadas, 32.0},
      {Proyecto::Calculado::superficieEnvolvente, 25.0},  // the party wall is not envelope
      {Proyecto::Calculado::superficieEnvolventeEnContactoConAire, 20.0},
      {Proyecto::Calculado::superficie_envolvente, 25.0},
      {Proyecto::Calculado::superficieHuecos, 3.0},
      {Proyecto::Calculado::superficieNetaEnvolvente, 22.0},
      {Proyecto::Calculado::superficieNetaEnvolventeAire, 17.0},
  };
  for (const Row& r : rows) EXPECT_THAT(p->get(r.area), DoubleEq(r.expected)) << r.area.name();
  // The element's own net area; its family still computes it by name.
  EXPECT_THAT(muro->value("superficieNeta").asReal(), DoubleEq(17.0));

  // An interior partition counts in the area the measure sets divide by, not in the envelope.
  elemento<ParticionInteriorVerticalConocida>(p, 8.0);
  // Two different sums whose names differ only in spelling: this one takes in the partition, 25 +
  // 8 = 33, while the camel-case one stays at 25.
  EXPECT_THAT(p->superficie_envolvente(), DoubleEq(33.0));
  EXPECT_THAT(p->superficieEnvolvente(), DoubleEq(25.0));
}

TEST_F(EnvolventeTest, ListingsByKindAndContact) {
  Model* cubiertaTerreno = elemento<CubiertaTerrenoConocida>(p, 4.0);
  Model* sueloAire = elemento<SueloExteriorConocida>(p, 6.0);
  Model* sueloTerreno = elemento<SueloTerrenoConocido>(p, 7.0);
  EXPECT_THAT(p->listadoCubiertas(), ElementsAre(Value(cubiertaTerreno)));
  EXPECT_THAT(p->listadoSuelos(), ElementsAre(Value(sueloAire), Value(sueloTerreno)));
  EXPECT_THAT(p->listadoSuelosAire(), ElementsAre(Value(sueloAire)));
  EXPECT_THAT(p->listadoSuelosTerreno(), ElementsAre(Value(sueloTerreno)));
  EXPECT_THAT(p->superficieSuelos(), DoubleEq(13.0));

  // Upper partitions before lower ones, each group by id: 7, 9, then 8.
  Model* sup1 = elemento<ParticionHorizontalSuperiorConocida>(p, 1.0);
  // Created between the two upper partitions on purpose: a listing by id alone would put it in the
  // middle. The three fixture elements and the three above take ids 1 to 6, so an element added
  // earlier shifts the ids quoted here.
  Model* inf = elemento<ParticionHorizontalInferiorConocida>(p, 2.0);
  Model* sup2 = elemento<ParticionHorizontalSuperiorConocida>(p, 3.0);
  EXPECT_THAT(p->listadoParticionesInterioresHorizontales(), ElementsAre(Value(sup1), Value(sup2), Value(inf)));
  EXPECT_THAT(p->superficieParticionesInterioresHorizontalesSuperiores(), DoubleEq(4.0));
}

TEST_F(EnvolventeTest, EachProjectCountsOnlyItsOwnRecords) {
  Proyecto* otro = orm::make<Proyecto>();
  elemento<FachadaExteriorConocida>(otro, 100.0);
  EXPECT_THAT(p->superficieBrutaFachadas(), DoubleEq(35.0));
  EXPECT_EQ(otro->listadoFachadas().size(), 1u);
  EXPECT_THAT(otro->superficieHuecos(), DoubleEq(0.0));
}

// "Aire" with a capital is not the contact text the envelope sums look for, so the 50 m² are left
// out of both. The other area works by exclusion and takes them in: 25 + 50 = 75.
TEST_F(EnvolventeTest, ContactTextsCompareExactly) {
  Model* raro = elemento<FachadaExteriorConocida>(p, 50.0);
  raro->set(Cerramiento::enContactoCon, "Aire");
  EXPECT_THAT(p->superficieEnvolvente(), DoubleEq(25.0));
  EXPECT_THAT(p->superficieEnvolventeEnContactoConAire(), DoubleEq(20.0));
  EXPECT_THAT(p->superficie_envolvente(), DoubleEq(75.0));  // only "edificio" stays out
}

TEST_F(EnvolventeTest, PermeabilityIsWeightedByArea) {
  ventana->set(Hueco::superficie, 2.0);
  // The mean is (2 × 27 + 6 × 9) / (2 + 6) = 108 / 8 = 13.5; an unweighted mean would give 18.
  hueco(p, muro, 6.0, 9.0);
  ventana->set(Hueco::permeabilidad, 27.0);
  EXPECT_THAT(p->get(Proyecto::Calculado::permeabilidadMediaHuecos), DoubleEq(13.5));
  ventana->set(Hueco::superficie, 0.0);
  // Clears the second opening too, whose pointer was not kept. With a total area of zero the mean
  // is 0 instead of a division by zero.
  for (Model* h : *orm::objects<Hueco>().all()) h->set(Hueco::superficie, 0.0);
  EXPECT_THAT(p->permeabilidadMediaHuecos(), DoubleEq(0.0));
}

// A value a sum needs that the user left out, or gave as something else, is named by its label.
TEST_F(EnvolventeTest, MissingOrWrongValuesAreNamed) {
  ventana->set(Hueco::superficie, Value());
  EXPECT_THAT([&] { p->superficieHuecos(); }, ThrowsMessage<core::UserDataError>("Falta el dato «Superficie [m²]»"));
  EXPECT_THAT([&] { p->permeabilidadMediaHuecos(); },
              ThrowsMessage<core::UserDataError>("Falta el dato «Superficie [m²]»"));
  // Elements and openings label their areas differently, so the message tells which kind of record
  // lacks the value.
  terreno->set(Cerramiento::superficie, Value());
  EXPECT_THAT([&] { p->superficieEnvolvente(); },
              ThrowsMessage<core::UserDataError>("Falta el dato «Superficie bruta [m²]»"));
  EXPECT_THAT([&] { p->get(Proyecto::Calculado::superficieBrutaFachadas); },
              ThrowsMessage<core::UserDataError>("Falta el dato «Superficie bruta [m²]»"));
  // With the area given, the height is the only factor of the volume still missing, and so the one
  // named.
  p->set(Proyecto::superficie, 100.0);
  EXPECT_THAT([&] { p->get(Proyecto::Calculado::volumen); },
              ThrowsMessage<core::UserDataError>("Falta el dato «Altura media libre (m)»"));
}

// An opening is found by the orientation of its element: the window through the south wall, the
// skylight under "Techo" though no orientation is set here. Calling without orientations gives an
// empty list, not every opening.
TEST_F(EnvolventeTest, OpeningsByOrientation) {
  muro->set(Cerramiento::orientacion, "Sur");
  Model* cubierta = elemento<CubiertaExteriorConocida>(p, 30.0);
  Model* lucernario = hueco(p, cubierta, 1.0);
  EXPECT_THAT(p->listadoHuecosSegunOrientacion({"Techo"}), ElementsAre(Value(lucernario)));
  EXPECT_THAT(p->listadoHuecosSegunOrientacion({"Sur", "Techo"}), ElementsAre(Value(ventana), Value(lucernario)));
  EXPECT_TRUE(p->listadoHuecosSegunOrientacion().empty());
}

TEST_F(ModelTest, ProjectWithoutRecordsGivesZeros) {
  Proyecto* p = orm::make<Proyecto>();
  EXPECT_EQ(p->superficieEnvolvente(), 0.0);
  EXPECT_EQ(p->superficie_envolvente(), 0.0);
  EXPECT_EQ(p->superficieHuecos(), 0.0);
  EXPECT_EQ(p->permeabilidadMediaHuecos(), 0.0);
  EXPECT_TRUE(p->listadoFachadas().empty());
  EXPECT_EQ(p->getZona("Z1"), nullptr);
  p->set(Proyecto::superficie, 100.0);
  p->set(Proyecto::alturaMediaLibre, 2.5);
  EXPECT_THAT(p->get(Proyecto::Calculado::volumen), DoubleEq(250.0));
  EXPECT_EQ(p->compacidad(), 0.0);  // no envelope: no division by zero
  // The volume of 250 over an envelope of 250 gives 1.
  elemento<FachadaExteriorConocida>(p, 250.0);
  EXPECT_THAT(p->get(Proyecto::Calculado::compacidad), DoubleEq(1.0));
}

// Duplicate zone names are accepted: the lookup returns the zone linked first, and null when no
// name matches.
TEST_F(ModelTest, ZoneByNameIsTheFirstLinked) {
  Proyecto* p = orm::make<Proyecto>();
  Model* a = orm::make<Zona>();
  Model* b = orm::make<Zona>();
  for (Model* z : {a, b}) {
    z->set(Zona::nombre, "P1");
    z->set(Zona::proyecto, p);
  }
  EXPECT_EQ(p->getZona("P1"), a);
  EXPECT_EQ(p->getZona("P2"), nullptr);
}

TEST_F(ModelTest, LightingPowerAndInternalLoad) {
  Proyecto* p = orm::make<Proyecto>();
  p->set(Proyecto::superficie, 100.0);
  p->set(Proyecto::perfilDeUso, "Intensidad Media - 24h");
  // The two installations add up to 500, and their areas of 50 each cover the project's 100.
  for (double w : {300.0, 200.0}) {
    Model* l = orm::make<IluminacionConocida>();
    l->set(Iluminacion::potenciaInstalada, w);
    l->set(Iluminacion::superficie, 50.0);
    l->set(Iluminacion::proyecto, p);
  }
  EXPECT_THAT(p->get(Proyecto::Calculado::potenciaInstaladaIluminacion), DoubleEq(500.0));
  EXPECT_THAT(p->get(Proyecto::Calculado::potenciaIluminacion), DoubleEq(500.0));  // no daylight regulation
  EXPECT_EQ(p->get(Proyecto::Calculado::cargaInterna), 0.0);                       // dwellings carry no internal load
  // Both tertiary programmes give the same load, 15.5, where the project with no programme set
  // gave 0.
  for (const char* programa : {"Pequeño Terciario", "Gran Terciario"}) {
    p->set(Proyecto::programa, programa);
    EXPECT_THAT(p->cargaInterna(), DoubleEq(6.0 + 4.5 + 5.0)) << programa;
  }
}

}  // namespace
}  // namespace modeltest
