// A stored product found again in the catalogue by its compared fields, and a measure's elements
// found again in its set by name.
#include "addon/busqueda_catalogo.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/models.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace addon {
namespace {

std::shared_ptr<Producto> producto(const char* nombre, double conductividad, double espesor) {
  auto p = std::make_shared<Producto>(nombre, std::vector<double>{4, 6, 8}, conductividad, "");
  p->espesor = espesor;
  return p;
}

std::shared_ptr<ProductoVidrio> vidrio(const char* nombre, double U, double FS, int id) {
  auto v = std::make_shared<ProductoVidrio>();
  v->nombre = nombre;
  v->U = U;
  v->FS = FS;
  v->id = id;
  return v;
}

std::shared_ptr<ProductoMarco> marco(const char* nombre, double U, int id) {
  auto m = std::make_shared<ProductoMarco>();
  m->nombre = nombre;
  m->U = U;
  m->id = id;
  return m;
}

// Whatever the catalogue holds, the stored form of a record finds the record itself again.
TEST(BusquedaCatalogoTest, TheStoredFormOfARecordFindsItAgain) {
  const std::vector<std::shared_ptr<ProductoVidrio>> vidrios = {
      vidrio("Bajo emisivo ñ", 1.1, 0.6, 1), vidrio("Bajo emisivo ñ", 1.1, 0.5, 2), vidrio("Bajo emisivo ñ", 1.0, 0.5, 3)};
  for (const auto& v : vidrios) EXPECT_EQ(buscar(vidrios, guardado(*v)), v) << core::toText(v->id);
  const std::vector<std::shared_ptr<ProductoMarco>> marcos = {marco("PVC", 1.3, 1), marco("PVC", 1.6, 2)};
  for (const auto& m : marcos) EXPECT_EQ(buscar(marcos, guardado(*m)), m);
  auto placa = std::make_shared<ProductoPlaca>();
  placa->nombre = "Placa de yeso";
  placa->conductividad = 0.25;
  const std::vector<std::shared_ptr<ProductoPlaca>> placas = {placa};
  EXPECT_EQ(buscar(placas, guardado(*placa)), placa);
}

// A catalogue read in either language: the stored form names each product by its untranslated
// name, and a stored product is found by that name or by its name of either language (a record a
// Catalan session once wrote), never by another product's. Airtightness classes the same.
TEST(BusquedaCatalogoTest, ProductsAreStoredAndFoundByTheirUntranslatedNameInEitherLanguage) {
  for (const bool enCatalan : {false, true}) {
    SCOPED_TRACE(enCatalan ? "ca" : "es");
    auto be = vidrio(enCatalan ? "Doble baix emissiu" : "Doble bajo emisivo", 1.1, 0.6, 1);
    be->nombreSinTraducir = "Doble bajo emisivo";
    be->nombreCatalan = "Doble baix emissiu";
    auto otro = vidrio(enCatalan ? "Doble incolor" : "Doble incoloro", 1.1, 0.6, 2);
    otro->nombreSinTraducir = "Doble incoloro";
    otro->nombreCatalan = "Doble incolor";
    const std::vector<std::shared_ptr<ProductoVidrio>> vidrios = {otro, be};
    EXPECT_EQ(guardado(*be).nombre, "Doble bajo emisivo");
    const struct {
      const char* nombre;
      std::shared_ptr<ProductoVidrio> encontrado;
    } casos[] = {{"Doble bajo emisivo", be}, {"Doble baix emissiu", be}, {"Doble incolor", otro}, {"Doble", nullptr}};
    for (const auto& c : casos) {
      ProductoGuardado g = guardado(*be);
      g.nombre = c.nombre;
      EXPECT_EQ(buscar(vidrios, g), c.encontrado) << c.nombre;
    }
    auto clase = std::make_shared<CalidadHueco>();
    clase->nombre = enCatalan ? "Classe 4" : "Clase 4";
    clase->nombreSinTraducir = "Clase 4";
    clase->nombreCatalan = "Classe 4";
    for (const char* texto : {"Clase 4", "Classe 4"}) EXPECT_EQ(claveEstanqueidad({clase}, texto), "Clase 4") << texto;
    EXPECT_EQ(claveEstanqueidad({clase}, "Clase 9"), "Clase 9");
  }
}

TEST(BusquedaCatalogoTest, ACatalogueChangedSinceFindsNothing) {
  const std::vector<std::shared_ptr<ProductoVidrio>> vidrios = {vidrio("Doble", 2.8, 0.75, 1)};
  struct Caso {
    const char* que;
    ProductoGuardado guardado;
  };
  ProductoGuardado otroU = guardado(*vidrios[0]);
  otroU.U = 2.7;
  ProductoGuardado otroNombre = guardado(*vidrios[0]);
  otroNombre.nombre = "doble";  // names compare exactly
  ProductoGuardado otroFS = guardado(*vidrios[0]);
  otroFS.FS = 0.7;
  for (const Caso& c : {Caso{"U", otroU}, Caso{"nombre", otroNombre}, Caso{"FS", otroFS}})
    EXPECT_EQ(buscar(vidrios, c.guardado), nullptr) << c.que;
  EXPECT_EQ(buscar(std::vector<std::shared_ptr<ProductoVidrio>>{}, otroU), nullptr);
}

TEST(BusquedaCatalogoTest, TheInsulationProductIsTheMeasuresOwnCopyWithTheStoredThickness) {
  const auto primero = producto("Lana mineral", 0.035, 4);
  const auto mismoNombreYConductividad = producto("Lana mineral", 0.035, 6);
  const std::vector<std::shared_ptr<Producto>> catalogo = {producto("Lana mineral", 0.04, 4), primero,
                                                           mismoNombreYConductividad};
  ProductoGuardado a = guardado(*primero);
  a.espesor = 12;
  ProductoGuardado b = a;
  b.espesor = 8;
  const auto medidaA = buscar(catalogo, a);
  const auto medidaB = buscar(catalogo, b);
  ASSERT_TRUE(medidaA && medidaB);
  EXPECT_EQ(medidaA->espesor, 12);
  EXPECT_EQ(medidaB->espesor, 8);
  EXPECT_EQ(medidaA->listaEspesores, primero->listaEspesores);  // the earlier of two alike
  EXPECT_EQ(primero->espesor, 4);  // the catalogue keeps its own
  EXPECT_NE(medidaA, primero);
}

TEST(BusquedaCatalogoTest, AStoredProductLackingAComparedFieldIsAFileErrorOnlyWhenReached) {
  const std::vector<std::shared_ptr<Producto>> catalogo = {producto("Lana mineral", 0.035, 4)};
  ProductoGuardado sinConductividad;
  sinConductividad.nombre = "Lana mineral";
  EXPECT_THROW(buscar(catalogo, sinConductividad), core::FileError);
  ProductoGuardado otroNombre = sinConductividad;
  otroNombre.nombre = "EPS";
  EXPECT_EQ(buscar(catalogo, otroNombre), nullptr);
  ProductoGuardado sinEspesor = guardado(*catalogo[0]);
  sinEspesor.espesor.reset();
  EXPECT_THROW(buscar(catalogo, sinEspesor), core::FileError);
}

tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

// Each name given takes the next element bearing it, so that two elements of one name named twice
// are both taken and one is never taken twice; a name given fewer times than elements bear it is
// told, as which of them it meant cannot be known.
TEST(BusquedaElementosTest, EachNameTakesTheNextElementBearingItAndNeverOneTwice) {
  tarvo::setHost(&host());
  model::loadModels();
  orm::Store::instance().clear();
  std::vector<model::Cerramiento*> cerramientos;
  for (const char* n : {"Fachada", "Cubierta", "Fachada"}) {
    cerramientos.push_back(orm::make<model::FachadaExteriorConocida>({orm::arg(model::Cerramiento::nombre, n)}));
  }
  std::vector<model::Hueco*> huecos;
  for (const char* n : {"V1", "V2", "V1"}) {
    auto* h = orm::make<model::HuecoConocido>();
    h->set(model::Hueco::nombre, n);
    huecos.push_back(h);
  }
  struct Caso {
    const char* caso;
    std::vector<std::string> nombres;
    std::vector<std::size_t> opacos;  // positions taken
    std::vector<std::string> sinDistinguir;
  };
  const Caso casos[] = {
      {"each name of two elements twice", {"Fachada", "Nada", "Cubierta", "Fachada"}, {0, 1, 2}, {}},
      {"a name thrice, borne twice", {"Fachada", "Fachada", "Fachada"}, {0, 2}, {}},
      {"a name of two elements once", {"Cubierta", "Fachada"}, {1, 0}, {"Fachada"}},
      {"no name", {}, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.caso);
    std::vector<std::string> sinDistinguir;
    std::vector<model::Cerramiento*> esperados;
    for (std::size_t i : c.opacos) esperados.push_back(cerramientos[i]);
    EXPECT_EQ(elementosPorNombre(cerramientos, c.nombres, &sinDistinguir), esperados);
    EXPECT_EQ(sinDistinguir, c.sinDistinguir);
  }
  // Openings go by the same rule.
  std::vector<std::string> sinDistinguir;
  EXPECT_EQ(elementosPorNombre(huecos, {"V1", "Nada", "V2"}, &sinDistinguir),
            (std::vector<model::Hueco*>{huecos[0], huecos[1]}));
  EXPECT_EQ(sinDistinguir, std::vector<std::string>{"V1"});
  EXPECT_EQ(elementosPorNombre(huecos, {"V1", "V1"}), (std::vector<model::Hueco*>{huecos[0], huecos[2]}));
  orm::Store::instance().clear();
}

}  // namespace
}  // namespace addon
