// The hourly engine's merged elements: which copies merge, their names and areas, and what a copy
// that cannot be read leaves behind.
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "copias_fixture.hpp"
#include "core/errors.hpp"
#include "iso52016/agregados.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model_fixture.hpp"

namespace iso52016test {
namespace {

using iso52016::AgregadosHorarios;
using iso52016::ProyectoISO52016;
using model::ContactoCerramiento;
using model::TipoCerramiento;

TEST(AgregadosTest, OpaqueCopiesMergeOnTheirFourKeys) {
  ProyectoISO52016 iso;
  const std::pair<const char*, double> fachadas[] = {{"F1", 10.0}, {"F2", 12.5}, {"F3", 7.5}};
  for (const auto& [nombre, area] : fachadas)
    iso.agregaCerramiento(opaco(nombre, TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.0, area, "Sur"));
  // Apart: another mass, another orientation, another class, another U.
  iso.agregaCerramiento(opaco("M", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.5, 4.0, "Sur"));
  iso.agregaCerramiento(opaco("N", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.0, 5.0, "Norte"));
  iso.agregaCerramiento(opaco("T", TipoCerramiento::Fachada, ContactoCerramiento::Terreno, 0.5, 200.0, 6.0, "Sur"));
  iso.agregaCerramiento(opaco("U", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.6, 200.0, 7.0, "Sur"));
  // Joins the first after the others: it stands at its first member's place.
  iso.agregaCerramiento(opaco("F4", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5, 200.0, 1.0, "Sur"));

  AgregadosHorarios a;
  a.agregaProyecto(iso, {});
  std::vector<std::string> nombres;
  for (const auto& c : a.cerramientos()) nombres.push_back(c.nombre);
  EXPECT_THAT(nombres, ::testing::ElementsAre("F1-F2-F3-F4", "M", "N", "T", "U"));
  const iso52016::CerramientoAuxiliar& f = a.cerramientos()[0];
  EXPECT_EQ(f.superficie, 31.0);
  EXPECT_EQ(f.clave.subTipo, "OP");
  EXPECT_EQ(f.clave.orientacionISO52016Horario, "SUR");
  EXPECT_DOUBLE_EQ(f.clave.uSinResistenciasSuperficiales, 0.5464480874316939);
  EXPECT_DOUBLE_EQ(f.coeficienteConveccionInterior, 1.973466326964987);
  EXPECT_DOUBLE_EQ(f.coeficienteConveccionExterior, 6.0661334157434075);
  EXPECT_EQ(a.cerramientos()[3].clave.subTipo, "GR");
}

// An element that cannot be classified stops the aggregation with its name and adds nothing.
TEST(AgregadosTest, AnUnclassifiableElementLeavesNoAggregate) {
  ProyectoISO52016 iso;
  iso.agregaCerramiento(opaco("F1", TipoCerramiento::Fachada, ContactoCerramiento::Aire, 0.5));
  iso.agregaCerramiento(opaco("Patio", TipoCerramiento::Fachada, ContactoCerramiento::Vertical, 0.5));
  AgregadosHorarios a;
  try {
    a.agregaProyecto(iso, {});
    ADD_FAILURE() << "no error";
  } catch (const core::Error& e) {
    EXPECT_EQ(e.kind(), core::ErrorKind::UserData);
    EXPECT_STREQ(e.what(), "No ha sido posible clasificar el tipo de elemento: Patio");
  }
  ASSERT_EQ(a.cerramientos().size(), 1u);
  EXPECT_EQ(a.cerramientos()[0].nombre, "F1");
}

class AgregadosHuecosTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    p = orm::make<model::Proyecto>();
    fachada = orm::make<model::FachadaExteriorConocida>(
        {orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::superficie, 100.0)});
    fachada->set(model::Cerramiento::orientacion, "Sur");
    fachada->set(model::Cerramiento::uConocida, 0.5);
    fachada->set(model::Cerramiento::masaM2Conocida, 250.0);
  }
  model::Hueco* ventana(const std::string& nombre, double superficie, double g = 0.6) {
    model::Hueco* h = orm::make<model::HuecoConocido>(
        {orm::arg(model::Hueco::proyecto, p), orm::arg(model::Hueco::cerramiento, fachada),
         orm::arg(model::Hueco::nombre, nombre), orm::arg(model::Hueco::superficie, superficie)});
    h->set(model::Hueco::porcMarco, 0.0);
    h->set(model::Hueco::UvidrioConocido, 2.5);
    h->set(model::Hueco::UmarcoConocido, 2.5);
    h->set(model::Hueco::GvidrioConocido, g);
    return h;
  }
  model::Proyecto* p = nullptr;
  model::Cerramiento* fachada = nullptr;
};

TEST_F(AgregadosHuecosTest, OpeningsMergeOnTheirNineKeysAndKeepTheFirstsCorrection) {
  ventana("V1", 1.5);
  ventana("V2", 2.0)->set(model::Hueco::colorPersiana, "negro");
  ventana("V3", 1.0, 0.5);
  model::Hueco* conUmbral = ventana("V4", 1.0);
  conUmbral->set(model::Hueco::umbralActivacionProteccionSolar, 300.0);
  ventana("V5", 0.5);
  ProyectoISO52016 iso;
  iso.creaCopias(*p);
  // The stand-in correction names its opening, so a merged aggregate shows whose it kept.
  std::vector<std::string> corregidos;
  AgregadosHorarios a;
  a.agregaProyecto(iso, [&](const iso52016::HuecoISO52016& h) {
    corregidos.push_back(h.nombre);
    return std::vector<double>(3, h.superficie);
  });
  std::vector<std::string> nombres;
  for (const auto& h : a.huecos()) nombres.push_back(h.nombre);
  // V2 differs from V1 only in its shutter colour; V3 in its solar factor; V4 in its threshold.
  EXPECT_THAT(nombres, ::testing::ElementsAre("V1-V2-V5", "V3", "V4"));
  EXPECT_THAT(corregidos, ::testing::ElementsAre("V1", "V3", "V4"));
  const iso52016::HuecoAuxiliar& h = a.huecos()[0];
  EXPECT_EQ(h.superficie, 4.0);
  EXPECT_THAT(h.correccionHorariaTransmisionSolar, ::testing::ElementsAre(1.5, 1.5, 1.5));
  EXPECT_EQ(h.orientacionISO52016Horario, "SUR");
  EXPECT_EQ(h.factorVistaCielo, 0.5);
  EXPECT_EQ(h.clave.anguloInclinacion, 1.5707963267948966);
  EXPECT_FALSE(h.clave.umbralActivacionProteccionSolar);
  EXPECT_EQ(a.huecos()[2].clave.umbralActivacionProteccionSolar, 300.0);
}

// Without copies there is nothing to merge.
TEST(AgregadosTest, AProjectWithoutCopiesGivesNoAggregates) {
  ProyectoISO52016 iso;
  AgregadosHorarios a;
  a.agregaProyecto(iso, {});
  EXPECT_TRUE(a.cerramientos().empty());
  EXPECT_TRUE(a.huecos().empty());
}

// The listing of an aggregate: one value a line in the fixed order, reals with 12 significant
// digits and ".0" on whole ones, no threshold as "None", the hourly correction left out.
TEST(AgregadosTest, MuestraWritesOneValueALineInItsOrder) {
  const iso52016::CerramientoAuxiliar muro{.nombre = "F1-F2",
                                           .superficie = 22.5,
                                           .clave = {.subTipo = "GR",
                                                     .uSinResistenciasSuperficiales = 0.5464480874316939,
                                                     .masaM2 = 200.0,
                                                     .orientacionISO52016Horario = "SUR"},
                                           .coeficienteConveccionInterior = 1.973466326964987,
                                           .coeficienteConveccionExterior = 6.0661334157434075,
                                           .factorVistaCielo = 0.5};
// GCC 12, optimising, takes the key's orientation for unset where the cleanup of the half-built
// window would destroy it, should a later member's initialiser throw (-Wmaybe-uninitialized);
// aggregate initialisation has built it by then.
#if !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  const iso52016::HuecoAuxiliar ventana{.nombre = "V1-V2",
                                        .superficie = 3.5,
                                        .clave = {.U = 2.5,
                                                  .Gvidrio = 0.6,
                                                  .orientacion = "Sur",
                                                  .correctorFSInvierno = 1.0,
                                                  .correctorFSVerano = 0.75,
                                                  .tipo = iso52016::ClaseHueco::Hueco,
                                                  .anguloOrientacion = 0.0,
                                                  .anguloInclinacion = 1.5707963267948966},
                                        .uSinResistenciasSuperficiales = 2.941176470588235,
                                        .orientacionISO52016Horario = "SUR",
                                        .coeficienteConveccionInterior = 2.5,
                                        .coeficienteConveccionExterior = 20.0,
                                        .factorVistaCielo = 0.5,
                                        .correccionHorariaTransmisionSolar = {0.7, 0.7}};
#if !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  iso52016::HuecoAuxiliar lucernario = ventana;
  lucernario.clave.umbralActivacionProteccionSolar = 300.0;
  lucernario.clave.tipo = iso52016::ClaseHueco::Lucernario;
  lucernario.clave.anguloInclinacion = 0.0;
  lucernario.clave.anguloOrientacion = 1e-05;

  struct Caso {
    const char* que;
    std::string escrito;
    std::string esperado;
  };
  const auto muestra = [](const auto& agregado) {
    std::ostringstream s;
    agregado.muestra(s);
    return s.str();
  };
  const Caso casos[] = {
      {"opaque aggregate", muestra(muro),
       "22.5\nF1-F2\nGR\n0.546448087432\n200.0\nSUR\n1.97346632696\n6.06613341574\n0.5\n"},
      {"window without threshold", muestra(ventana),
       "3.5\nV1-V2\n2.5\n0.6\nSur\n1.0\n0.75\nNone\nHueco\n0.0\n1.57079632679\n2.94117647059\nSUR\n2.5\n20.0\n"
       "0.5\n"},
      // A threshold is a real like the others; a tiny angle comes in exponent form.
      {"roof light with threshold", muestra(lucernario),
       "3.5\nV1-V2\n2.5\n0.6\nSur\n1.0\n0.75\n300.0\nLucernario\n1e-05\n0.0\n2.94117647059\nSUR\n2.5\n20.0\n"
       "0.5\n"},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.escrito, c.esperado) << c.que;
}

}  // namespace
}  // namespace iso52016test
