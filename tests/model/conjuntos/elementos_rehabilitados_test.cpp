// The envelope elements a set renovated (base and improved project paired element by element) and
// the justification of the renovated share.
#include <gmock/gmock.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "error_esperado.hpp"
#include "justificacion_fixture.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"

namespace modeltest {
namespace {

using namespace model;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

using ElementosRehabilitadosTest = ConjuntoJustificacionTest;

// The example of the renovated share: a wall M1 of 16.75 m² holding a window V1 of 4.5 m², both
// improved, and a wall M2 of 233.25 m² left as it was, over an envelope of 250 m².
TEST_F(ElementosRehabilitadosTest, ListsTheImprovedOpeningThenTheImprovedWallWithTheirAreas) {
  Cerramiento* m1 = cerramiento<FachadaExteriorConocida>(base, "M1", 16.75, 1.0);
  Hueco* v1 = hueco(base, m1, "V1", 4.5, 3.0);
  cerramiento<FachadaExteriorConocida>(base, "M2", 233.25, 0.8);
  Proyecto* mejorado = proyectoMejorado();
  Cerramiento* m1Mejorado = cerramiento<FachadaExteriorConocida>(mejorado, "M1", 16.75, 0.5);
  hueco(mejorado, m1Mejorado, "V1", 4.5, 1.5);
  cerramiento<FachadaExteriorConocida>(mejorado, "M2", 233.25, 0.8);

  const ConjuntoMedidaMejora::ElementosRehabilitados listado =
      conjunto->get_listado_elementos_envolvente_rehabilitados();
  EXPECT_THAT(listado.huecos, ElementsAre(v1));
  EXPECT_THAT(listado.cerramientos, ElementsAre(m1));
  // The wall counts its net area (12.25 m², printed 12.2: ties go to even), the window its own;
  // the total is summed at full precision (16.75, printed 16.8).
  EXPECT_EQ(conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion(),
            "<br/><br/><u>Listado elementos de la envolvente modificados:</u> <br/>\n"
            "<b>V1</b>: 4.5 m<super rise=3 size=6>2</super><br/>\n"
            "<b>M1</b>: 12.2 m<super rise=3 size=6>2</super><br/>\n"
            "<greek>S</greek>A=4.5 +12.2 = 16.8 m<super rise=3 size=6>2</super><br/>\n"
            "<greek>S</greek>A = 16.8 m<super rise=3 size=6>2</super><br/>\n"
            "<br/>A<sub size=6 rise=3>rehabilitado</sub> /  A<sub size=6 rise=3>envolvente</sub>= 16.8 / 250.0= "
            "<b>6.7 %</b>");
}

TEST_F(ElementosRehabilitadosTest, NothingRenovatedGivesTheEmptySumAndARatioOfZero) {
  cerramiento<FachadaExteriorConocida>(base, "M1", 40.0, 1.0);
  cerramiento<FachadaExteriorConocida>(proyectoMejorado(), "M1", 40.0, 1.0);
  const std::string vacio =
      "<br/><br/><u>Listado elementos de la envolvente modificados:</u> <br/>\n"
      "<greek>S</greek>A= = 0.0 m<super rise=3 size=6>2</super><br/>\n"
      "<greek>S</greek>A = 0.0 m<super rise=3 size=6>2</super><br/>\n"
      "<br/>A<sub size=6 rise=3>rehabilitado</sub> /  A<sub size=6 rise=3>envolvente</sub>= 0.0 / ";
  EXPECT_EQ(conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion(), vacio + "40.0= <b>0.0 %</b>");

  // A base project without elements needs no improved project, and an envelope of no area gives
  // a ratio of 0.0 rather than a division by zero.
  ConjuntoMedidaMejora* otro =
      orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Vacío"),
                                       orm::arg(ConjuntoMedidaMejora::proyecto, orm::make<Proyecto>())});
  EXPECT_THAT(otro->get_listado_elementos_envolvente_rehabilitados().cerramientos, IsEmpty());
  EXPECT_EQ(otro->get_listado_elementos_envolvente_rehabilitados_justificacion(), vacio + "0.0= <b>0.0 %</b>");
}

// One wall M1 of U 0.6 and 10 m² in the base project against the improved project's walls.
struct CasoEmparejamiento {
  const char* caso;
  std::vector<std::pair<const char*, double>> mejorados;
  bool listado;
  // The improved walls' area.
  double superficie = 10.0;
};
void PrintTo(const CasoEmparejamiento& c, std::ostream* os) {
  *os << c.caso << ": mejorados {";
  for (const auto& m : c.mejorados) *os << " «" << m.first << "» U " << m.second;
  *os << " } de " << c.superficie << " m² -> " << (c.listado ? "listado" : "no listado");
}

class EmparejamientoPorNombreTest : public ConjuntoJustificacionTest,
                                    public ::testing::WithParamInterface<CasoEmparejamiento> {};

TEST_P(EmparejamientoPorNombreTest, AWallIsListedWhenItsCounterpartIsStrictlyBetter) {
  const CasoEmparejamiento& c = GetParam();
  Cerramiento* m1 = cerramiento<FachadaExteriorConocida>(base, "M1", 10.0, 0.6);
  Proyecto* mejorado = proyectoMejorado();
  for (const auto& m : c.mejorados) cerramiento<FachadaExteriorConocida>(mejorado, m.first, c.superficie, m.second);
  const std::vector<Cerramiento*> listado = conjunto->get_listado_elementos_envolvente_rehabilitados().cerramientos;
  if (c.listado)
    EXPECT_THAT(listado, ElementsAre(m1));
  else
    EXPECT_THAT(listado, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, EmparejamientoPorNombreTest,
                         ::testing::Values(CasoEmparejamiento{"igual", {{"M1", 0.6}}, false},
                                           CasoEmparejamiento{"peor", {{"M1", 0.7}}, false},
                                           // No tolerance: the last bit is enough.
                                           CasoEmparejamiento{"un bit mejor", {{"M1", std::nextafter(0.6, 0.0)}}, true},
                                           CasoEmparejamiento{"mucho mejor", {{"M1", 0.2}}, true},
                                           // Without a counterpart nothing shows what was done to it.
                                           CasoEmparejamiento{"sin homólogo", {{"M2", 0.1}}, false, 12.0},
                                           CasoEmparejamiento{"mejorado sin cerramientos", {}, false},
                                           // Renamed at its place, measured the same: the wall itself.
                                           CasoEmparejamiento{"renombrado", {{"M2", 0.1}}, true},
                                           // Names compare as whole texts, case-sensitive and untrimmed.
                                           CasoEmparejamiento{"otra caja", {{"m1", 0.1}}, false, 12.0},
                                           CasoEmparejamiento{"blanco final", {{"M1 ", 0.1}}, false, 12.0},
                                           // Of two improved walls of one name only the first is compared.
                                           CasoEmparejamiento{"primero igual", {{"M1", 0.6}, {"M1", 0.1}}, false},
                                           CasoEmparejamiento{"primero mejor", {{"M1", 0.1}, {"M1", 0.9}}, true}));

// Each base element is compared with its own counterpart of its family: the one at its place of the
// same name, else the one element left of its name; a second element of a name whose counterpart
// is taken has none, and is not listed: nothing shows what was done to it.
TEST_F(ElementosRehabilitadosTest, EachBaseElementIsComparedWithItsOwnCounterpartOfItsFamily) {
  Cerramiento* a = cerramiento<FachadaExteriorConocida>(base, "M1", 10.0, 0.6);
  Cerramiento* segundo = cerramiento<FachadaExteriorConocida>(base, "M1", 10.0, 0.4);
  // A party wall's U is 0.0 on both sides: listed only when its name is gone.
  cerramiento<Medianera>(base, "Medianera", 10.0, std::nullopt);
  Cerramiento* perdida = cerramiento<Medianera>(base, "Medianera perdida", 10.0, std::nullopt);
  Cerramiento* muro = cerramiento<FachadaExteriorConocida>(base, "Muro", 10.0, 1.0);
  hueco(base, muro, "V1", 2.0, 3.0);  // unchanged
  Hueco* mejorada = hueco(base, muro, "V2", 2.0, 3.0);
  // An opening is never paired with an opaque element of its name.
  Hueco* solo = hueco(base, muro, "Muro", 2.0, 3.0);

  Proyecto* mejorado = proyectoMejorado();
  cerramiento<FachadaExteriorConocida>(mejorado, "M1", 10.0, 0.5);
  cerramiento<Medianera>(mejorado, "Medianera", 10.0, std::nullopt);
  Cerramiento* muroMejorado = cerramiento<FachadaExteriorConocida>(mejorado, "Muro", 10.0, 0.5);
  hueco(mejorado, muroMejorado, "V1", 2.0, 3.0);
  hueco(mejorado, muroMejorado, "V2", 2.0, 1.4);

  const ConjuntoMedidaMejora::ElementosRehabilitados listado =
      conjunto->get_listado_elementos_envolvente_rehabilitados();
  EXPECT_THAT(listado.huecos, ElementsAre(mejorada));
  EXPECT_THAT(listado.cerramientos, ElementsAre(a, muro));
  (void)segundo, (void)perdida, (void)solo;
}

// The pairing of a project's list with a building's made from it: by place where the names agree,
// else by a name borne once by what is left on each side; what is left of a name borne more than
// once cannot be told apart; and then the two items left at one place, one element but for its
// name, are that element renamed.
TEST(EmparejamientoTest, ItemsArePairedByPlaceThenByANameLeftOnceAndElseNamedAsAmbiguous) {
  using N = std::vector<std::optional<std::string>>;
  using P = std::vector<std::optional<std::size_t>>;
  struct Caso {
    const char* caso;
    N propios, otros;
    P homologos;
    std::vector<std::string> ambiguos;
    // The places whose two items are one element but for its name.
    std::set<std::size_t> mismos = {};
  };
  const Caso casos[] = {
      {"the same order", {"A", "B"}, {"A", "B"}, {0, 1}, {}},
      {"swapped", {"A", "B"}, {"B", "A"}, {1, 0}, {}},
      {"two of one name in their places", {"M", "M"}, {"M", "M"}, {0, 1}, {}},
      {"one of a name in place, the other left once", {"X", "M", "M"}, {"M", "M", "X"}, {2, 1, 0}, {}},
      {"a name left twice on the other side", {"M", "Z"}, {"Z", "M", "M"}, {std::nullopt, 0}, {"M"}},
      {"a name left twice on both sides",
       {"M", "M", "A", "B"},
       {"A", "B", "M", "M"},
       {std::nullopt, std::nullopt, 0, 1},
       {"M"}},
      {"unnamed in place", {std::nullopt}, {std::nullopt}, {0}, {}},
      {"unnamed out of place", {std::nullopt, "A"}, {"A", std::nullopt}, {std::nullopt, 0}, {}},
      {"gone", {"A"}, {}, {std::nullopt}, {}},
      {"renamed at its place", {"A", "B"}, {"A", "C"}, {0, 1}, {}, {1}},
      {"renamed and measured otherwise", {"A", "B"}, {"A", "C"}, {0, std::nullopt}, {}},
      {"unnamed at its place", {"A", std::nullopt}, {"A", "C"}, {0, 1}, {}, {1}},
      {"a place whose other item its name pairs elsewhere", {"B", "X"}, {"Y", "B"}, {1, std::nullopt}, {}, {0, 1}},
      {"a name that cannot be told apart is no renamed element",
       {"M", "Q"},
       {"R", "M", "M"},
       {std::nullopt, std::nullopt},
       {"M"},
       {0, 1}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    const conjuntos::Emparejamiento e = conjuntos::emparejaPorPosicion(
        c.propios, c.otros, [&](std::size_t k) { return c.mismos.contains(k); });
    EXPECT_EQ(e.homologos, c.homologos);
    EXPECT_EQ(e.ambiguos, c.ambiguos);
  }
}

// Walls of one name the positions do not pair, more of them in the improved project: the listing
// cannot tell which is which and says so, naming the set and the name, where it would otherwise
// compare the wrong walls.
TEST_F(ElementosRehabilitadosTest, ElementsOfOneNameThatCannotBeToldApartAreRefusedByName) {
  cerramiento<FachadaExteriorConocida>(base, "M", 10.0, 1.0);
  cerramiento<FachadaExteriorConocida>(base, "Z", 10.0, 1.0);
  Proyecto* mejorado = proyectoMejorado();
  cerramiento<FachadaExteriorConocida>(mejorado, "Z", 10.0, 1.0);
  cerramiento<FachadaExteriorConocida>(mejorado, "M", 10.0, 0.5);
  cerramiento<FachadaExteriorConocida>(mejorado, "M", 10.0, 1.0);
  try {
    conjunto->get_listado_elementos_envolvente_rehabilitados();
    ADD_FAILURE() << "walls of one name were compared";
  } catch (const core::UserDataError& e) {
    EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("los elementos llamados «M»"));
    EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(conjuntos::delConjunto(*conjunto)));
  }
}

TEST_F(ElementosRehabilitadosTest, NamesAreEscapedInTheText) {
  cerramiento<FachadaExteriorConocida>(base, "A&B <1>", 10.0, 1.0);
  cerramiento<FachadaExteriorConocida>(proyectoMejorado(), "A&B <1>", 10.0, 0.5);
  EXPECT_THAT(conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion(),
              ::testing::HasSubstr("\n<b>A&amp;B &lt;1&gt;</b>: 10.0 m<super rise=3 size=6>2</super><br/>\n"));
}

// A wall whose net area cannot be read (its window has no area) counts its gross area.
TEST_F(ElementosRehabilitadosTest, AWallWhoseNetAreaFailsCountsItsGrossArea) {
  Cerramiento* muro = cerramiento<FachadaExteriorConocida>(base, "Muro", 10.0, 1.0);
  hueco(base, muro, "V1", 2.0, 3.0)->set(Hueco::superficie, Value());
  Proyecto* mejorado = proyectoMejorado();
  hueco(mejorado, cerramiento<FachadaExteriorConocida>(mejorado, "Muro", 10.0, 0.5), "V1", 2.0, 3.0);
  EXPECT_THAT(conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion(),
              ::testing::HasSubstr("\n<b>Muro</b>: 10.0 m<super rise=3 size=6>2</super><br/>\n"));
}

// A set without measures of its own and without improved building has nothing to show renovated;
// with one, what it cannot compare is named.
TEST_F(ElementosRehabilitadosTest, WhatTheListingOrItsTextCannotDoWithoutIsNamed) {
  Cerramiento* muro = cerramiento<FachadaExteriorConocida>(base, "Muro", 10.0, 1.0);
  const auto listado = [&] { conjunto->get_listado_elementos_envolvente_rehabilitados(); };
  const auto texto = [&] { conjunto->get_listado_elementos_envolvente_rehabilitados_justificacion(); };
  EXPECT_THAT(conjunto->get_listado_elementos_envolvente_rehabilitados().cerramientos, IsEmpty());
  Proyecto* mejorado = proyectoMejorado();
  Cerramiento* sinU = cerramiento<FachadaExteriorConocida>(mejorado, "Muro", 10.0, std::nullopt);
  EXPECT_TRUE(fallaCon(listado, core::ErrorKind::UserData, "Falta la transmitancia del cerramiento «Muro»"));
  sinU->set(Cerramiento::uConocida, 0.5);
  // A listed opening must have its area.
  hueco(base, muro, "V1", 2.0, 3.0)->set(Hueco::superficie, Value());
  hueco(mejorado, sinU, "V1", 2.0, 1.0);
  EXPECT_TRUE(fallaCon(texto, core::ErrorKind::UserData, "Falta el dato «Superficie [m²]»"));
}

}  // namespace
}  // namespace modeltest
