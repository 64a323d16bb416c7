// What a set changes, held by the set: read again it is the same value while nothing it is worked
// out from has changed, and follows each change of the set's measures, its project and its
// improved building.
#include "model/conjuntos/cambios.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "caes/actuacion.hpp"
#include "caes/fichas.hpp"
#include "consultas_fixture.hpp"
#include "core/numtext.hpp"
#include "justificacion_fixture.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/proyecto/proyecto.hpp"

namespace modeltest {
namespace {

using namespace model;

using M = MedidaMejora;

// A facade M1 of 20 m² holding a south window V1 of 2 m², a facade M2 of 10 m² and a party wall of
// 30 m², the set insulating the facades; an improved project copying them.
class CambiosTest : public ConjuntoJustificacionTest {
 public:
  // The table's steps reach the fixture as the test body does.
  using ConjuntoJustificacionTest::base;
  using ConjuntoJustificacionTest::cerramiento;
  using ConjuntoJustificacionTest::conjunto;

  void SetUp() override {
    ConjuntoJustificacionTest::SetUp();
    m1 = cerramiento<FachadaExteriorConocida>(base, "M1", 20.0, 1.0);
    m1->set(Cerramiento::orientacion, "Sur");
    v1 = hueco(base, m1, "V1", 2.0, 3.0);
    m2 = cerramiento<FachadaExteriorConocida>(base, "M2", 10.0, 1.0);
    cerramiento<Medianera>(base, "P", 30.0, std::nullopt);
    fachadas = aislamiento({&M::aislaFachada});
    mejorado = copiaMejorada();
  }
  // A copy of the base project's elements, each at its place and of its name, as the set's
  // improved project.
  Proyecto* copiaMejorada() {
    Proyecto* p = proyectoMejorado();
    Cerramiento* c1 = cerramiento<FachadaExteriorConocida>(p, "M1", 20.0, 0.4);
    hueco(p, c1, "V1", 2.0, 3.0);
    cerramiento<FachadaExteriorConocida>(p, "M2", 10.0, 0.4);
    cerramiento<Medianera>(p, "P", 30.0, std::nullopt);
    return p;
  }
  std::vector<std::string> rehabilitados() const {
    std::vector<std::string> r;
    const auto c = conjunto->cambios();
    for (const Hueco* h : c->huecosRehabilitados()) r.push_back(h->getOr(Hueco::nombre, ""));
    for (const Cerramiento* e : c->cerramientosRehabilitados()) r.push_back(e->nombreDe());
    return r;
  }
  Cerramiento *m1 = nullptr, *m2 = nullptr;
  Hueco* v1 = nullptr;
  MedidaMejora* fachadas = nullptr;
  Proyecto* mejorado = nullptr;
};

// Each change the value is worked out from reaches the next read; a read with nothing changed in
// between hands out the value already held.
TEST_F(CambiosTest, TheValueFollowsEveryChangeOfWhatItIsWorkedOutFrom) {
  struct Caso {
    const char* que;
    std::function<void(CambiosTest&)> cambio;
    std::vector<std::string> rehabilitados;
  };
  const Caso casos[] = {
      {"as made", [](CambiosTest&) {}, {"M1", "M2"}},
      {"a windows measure joins",
       [](CambiosTest& t) { medidaDe<MedidaMejoraHueco>(t.conjunto)->set(M::huecosSurCheck, true); },
       {"V1", "M1", "M2"}},
      {"a measure ticks no family", [](CambiosTest& t) { t.fachadas->set(M::aislaFachada, false); }, {}},
      {"a measure leaves the set, another stays",
       [](CambiosTest& t) {
         medidaDe<MedidaMejoraHueco>(t.conjunto)->set(M::huecosSurCheck, true);
         (void)t.conjunto->cambios();
         t.fachadas->set(M::conjunto, nullptr);
       },
       {"V1"}},
      {"a facade added to the project",
       [](CambiosTest& t) { t.cerramiento<FachadaExteriorConocida>(t.base, "M3", 5.0, 1.0); },
       {"M1", "M2", "M3"}},
      {"a facade becomes a party wall",
       [](CambiosTest& t) { t.m2->set(Cerramiento::enContactoCon, "edificio"); },
       {"M1"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    SetUp();
    (void)conjunto->cambios();
    caso.cambio(*this);
    EXPECT_EQ(rehabilitados(), caso.rehabilitados);
    const std::shared_ptr<const conjuntos::CambiosConjunto> leido = conjunto->cambios();
    EXPECT_EQ(conjunto->cambios(), leido) << "read again with nothing changed";
  }
}

// The counterparts follow the improved project: a new one is paired anew; an element renamed in it
// at its place keeps its counterpart, one measured otherwise too loses it, and a set that tells its
// renovated elements by their counterparts (one without measures of its own) then no longer counts
// it.
TEST_F(CambiosTest, TheCounterpartsFollowTheImprovedProject) {
  auto c = conjunto->cambios();
  ASSERT_NE(c->de(*m2), nullptr);
  const Cerramiento* antes = c->de(*m2)->homologo;
  ASSERT_NE(antes, nullptr);
  EXPECT_EQ(c->de(*antes), c->de(*m2)) << "an improved element finds the entry it is the counterpart of";

  Proyecto* otro = copiaMejorada();
  c = conjunto->cambios();
  ASSERT_NE(c->de(*m2)->homologo, nullptr);
  EXPECT_EQ(c->de(*m2)->homologo->parent(Cerramiento::proyecto), otro);
  EXPECT_EQ(c->de(*antes), nullptr) << "an element of the replaced project is none of the set's";

  fachadas->set(M::conjunto, nullptr);
  EXPECT_EQ(rehabilitados(), (std::vector<std::string>{"M1", "M2"}));
  Cerramiento* renombrado = nullptr;
  for (Cerramiento* e : otro->related(Proyecto::cerramientos))
    if (e->nombreDe() == "M2") renombrado = e;
  ASSERT_NE(renombrado, nullptr);
  renombrado->set(Cerramiento::nombre, "M2 renombrado");
  c = conjunto->cambios();
  EXPECT_EQ(c->de(*m2)->homologo, renombrado) << "its type, area and orientation at its place";
  EXPECT_TRUE(c->cerramientosMejoradosSinHomologo().empty());
  EXPECT_EQ(rehabilitados(), (std::vector<std::string>{"M1", "M2"}));

  renombrado->set(Cerramiento::superficie, 8.0);
  c = conjunto->cambios();
  EXPECT_EQ(c->de(*m2)->homologo, nullptr);
  ASSERT_EQ(c->cerramientosMejoradosSinHomologo().size(), 1u);
  EXPECT_EQ(c->cerramientosMejoradosSinHomologo().front()->nombreDe(), "M2 renombrado");
  EXPECT_EQ(rehabilitados(), (std::vector<std::string>{"M1"}));
}

// --- one answer on every sample ---

class CambiosMuestrasTest : public ModelTest {
 protected:
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    caes::declareActuacion();
  }
};

std::string nombre(const RegistroModelo& e) { return e.nombreRegistro().value_or(""); }

// m², counted from the project's own records: an opaque element's gross area less its openings', an
// opening's area.
double area(const Cerramiento& e) {
  double a = e.at(Cerramiento::superficie);
  for (const Hueco* h : e.related(Cerramiento::huecos)) a -= h->at(Hueco::superficie);
  return a;
}
double area(const Hueco& h) { return h.at(Hueco::superficie); }

// The renovated building's element at the project's element's place, when the lists are alike
// (of one length, the names the same): a renovated building the host rated from the project keeps
// the project's order.
template <class E>
const E* enSuSitio(const std::vector<E*>& base, const std::vector<E*>& mejorado, std::size_t i) {
  if (base.size() != mejorado.size() || nombre(*base[i]) != nombre(*mejorado[i])) return nullptr;
  return mejorado[i];
}

double U(const Cerramiento& e) { return e.UWm2K().value_or(0.0); }
double U(const Hueco& h) { return h.Uhueco(); }

// The renovated building changes the elements the set lists and leaves the others: a listed
// element's U is lower there, an element not listed keeps its own.
template <class E>
void filasDelEdificio(const std::vector<E*>& base, const std::vector<E*>& mejorado, const std::vector<E*>& listados) {
  for (std::size_t i = 0; i < base.size(); ++i) {
    const E* suyo = enSuSitio(base, mejorado, i);
    if (!suyo) continue;
    SCOPED_TRACE(nombre(*base[i]));
    const bool listado = std::find(listados.begin(), listados.end(), base[i]) != listados.end();
    if (listado)
      EXPECT_LT(U(*suyo), U(*base[i])) << "listed, and not lowered in the renovated building";
    else
      EXPECT_EQ(U(*suyo), U(*base[i])) << "changed in the renovated building, and not listed";
  }
}

// What a set answers, each square metre once: its listing, area, share, justification, mean U, the
// renovated building and the savings sheets name the same elements.
void unaRespuesta(ConjuntoMedidaMejora& c) {
  c.calculoCalificacion();
  const Proyecto& mejorado = c.convierteEnCasoBase();
  const Proyecto& base = c.at(ConjuntoMedidaMejora::proyecto);
  const ConjuntoMedidaMejora::ElementosRehabilitados listado = c.get_listado_elementos_envolvente_rehabilitados();

  double huecos = 0.0, opacos = 0.0;
  std::map<std::string, int> veces;
  std::set<const orm::Model*> vistos;
  for (const Hueco* h : listado.huecos) {
    EXPECT_TRUE(vistos.insert(h).second) << nombre(*h) << " listed twice";
    huecos += area(*h);
    ++veces[nombre(*h)];
  }
  for (const Cerramiento* e : listado.cerramientos) {
    EXPECT_TRUE(vistos.insert(e).second) << nombre(*e) << " listed twice";
    EXPECT_NE(e->contacto(), ContactoCerramiento::Edificio) << nombre(*e) << " touches another building";
    opacos += area(*e);
    ++veces[nombre(*e)];
  }
  EXPECT_NEAR(c.superficie_envolvente_rehabilitada(), huecos + opacos, 1e-9);
  const double envolvente = base.superficie_envolvente();
  const double porcentaje = c.porcentaje_envolvente_rehabilitada();
  EXPECT_NEAR(porcentaje, (huecos + opacos) / envolvente * 100.0, 1e-9);

  // The justification lists each element once and shows the area and share above.
  const std::string texto = c.get_listado_elementos_envolvente_rehabilitados_justificacion();
  for (const auto& [n, k] : veces) {
    int hallados = 0;
    const std::string marca = "<b>" + n + "</b>: ";
    for (std::size_t en = texto.find(marca); en != std::string::npos; en = texto.find(marca, en + 1)) ++hallados;
    EXPECT_EQ(hallados, k) << n << " in the justification";
  }
  const std::string proporcion = "= " + core::num::fixed(huecos + opacos, 1) + " / " + core::num::fixed(envolvente, 1) +
                                 "= <b>" + core::num::fixed(porcentaje, 1) + " %</b>";
  EXPECT_NE(texto.find(proporcion), std::string::npos) << proporcion << " in\n" << texto;

  // A set of measures has its renovated building made from the project with them: it changes what
  // they renovate and nothing else. (A whole-building set's building is a file of its own, whose
  // every element is renovated where its U is lower.)
  if (!conjuntos::comparaPorElementos(c)) {
    filasDelEdificio(base.related(Proyecto::huecos), mejorado.related(Proyecto::huecos), listado.huecos);
    filasDelEdificio(base.related(Proyecto::cerramientos), mejorado.related(Proyecto::cerramientos),
                     listado.cerramientos);
  }

  // The mean U of the renovated opaque elements is taken over their net area, each once.
  std::optional<double> areaMedia;
  if (!listado.cerramientos.empty()) {
    areaMedia = c.get_UcasoMejorado().superficie;
    EXPECT_NEAR(*areaMedia, opacos, 1e-9);
  }

  // The savings sheets: chosen by that share, and naming those elements.
  auto* actuacion = orm::make<caes::Actuacion>({orm::arg(caes::Actuacion::conjunto, &c)});
  actuacion->calculo();
  for (const caes::Ficha* f : actuacion->listaFichas()) {
    const std::string codigo = f->getOr(caes::Ficha::codigo, "");
    SCOPED_TRACE(codigo);
    // The window-renewal sheets hold a row per opening.
    if (f->cls().declares(caes::Ficha::huecos)) {
      const std::vector<caes::Ficha_Res070_Hueco*> filas = f->related(caes::Ficha::huecos);
      EXPECT_EQ(filas.size(), listado.huecos.size());
      double suma = 0.0;
      for (const caes::Ficha_Res070_Hueco* fila : filas) suma += fila->getOr(caes::Ficha_Res070_Hueco::superficie, 0.0);
      EXPECT_NEAR(suma, huecos, 1e-3);
    }
    if (codigo.starts_with("RES01") || codigo.starts_with("TER01")) {
      EXPECT_GT(porcentaje, 25.0);
      EXPECT_NE(f->getOr(caes::Ficha::K_cM_justificacion, "").find(proporcion), std::string::npos);
    }
    if (codigo.starts_with("RES02") || codigo.starts_with("TER02")) {
      EXPECT_LE(porcentaje, 25.0);
      ASSERT_TRUE(areaMedia);
      EXPECT_NEAR(f->getOr(caes::Ficha::superficieEnvolvente, -1.0), *areaMedia, 1e-9);
    }
  }
}

// Every set of the shipped samples and of the test projects that hold sets: one answer each.
TEST_F(CambiosMuestrasTest, EverySetOfEverySampleGivesOneAnswerCountingEachElementOnce) {
  const std::filesystem::path datos = NV_DATA_DIR;
  const std::filesystem::path pruebas = std::filesystem::path(NV_TEST_MODEL_DATA).parent_path().parent_path();
  const std::filesystem::path proyectos[] = {datos / "muestra.tarvo", datos / "terciario.tarvo",
                                             pruebas / "programa/data/uso5/casa-guardada/casa.tarvo"};
  std::size_t conjuntos = 0;
  for (const std::filesystem::path& archivo : proyectos) {
    SCOPED_TRACE(archivo.string());
    auto* proyecto = orm::make<Proyecto>();
    proyecto->importarDeArchivoTarvo(archivo);
    for (ConjuntoMedidaMejora* c : proyecto->related(Proyecto::conjuntos)) {
      SCOPED_TRACE(core::hostText(c->value(ConjuntoMedidaMejora::nombre)));
      unaRespuesta(*c);
      ++conjuntos;
    }
  }
  EXPECT_GE(conjuntos, 6u);
}

}  // namespace
}  // namespace modeltest
