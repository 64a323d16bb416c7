// A project file's measure sets and what the file gives of them, read and saved: the host's cost
// rows each find their set and measure or are kept as they came, also through the exchange-document
// pair, whole-building sets keep the names their groups give, and an opening keeps the area its row
// gives beside sides of 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/encoding.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "orm/model.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/orden.hpp"
#include "support/par_textos.hpp"
#include "tarvo/cifras.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/standin/muestra.hpp"

namespace modeltest {
namespace {

namespace fs = std::filesystem;
using model::ConjuntoMedidaMejora;
using model::Proyecto;
using M = model::MedidaMejora;

const fs::path kDanados = fs::path(NV_TEST_MODEL_DATA) / "damaged";

// The file in a folder of its own with the sample's renovated building beside it, found by name.
fs::path conRehabilitada(const modeltest::CarpetaTemporal& carpeta, const std::string& nombre) {
  fs::copy_file(kDanados / nombre, carpeta.ruta() / nombre);
  fs::copy_file(fs::path(NV_DATA_DIR) / tarvo::kArchivoRehabilitadaMuestra,
                carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra);
  return carpeta.ruta() / nombre;
}

// The sample project with `cambia` made to its host arrays, written as `nombre` into the folder,
// with the sample's renovated building beside it.
fs::path muestraCon(const modeltest::CarpetaTemporal& carpeta, const std::string& nombre,
                    const std::function<void(model::Tarvo&)>& cambia) {
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
  cambia(*t);
  t->saveTarvo(carpeta.ruta() / nombre);
  fs::copy_file(fs::path(NV_DATA_DIR) / tarvo::kArchivoRehabilitadaMuestra,
                carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra, fs::copy_options::skip_existing);
  return carpeta.ruta() / nombre;
}

// The host rows of the sample's cost table, a list shared with the arrays.
core::List& tablaDeCostes(model::Tarvo& t) { return t.posicion(model::Tarvo::datosAnalisis, 2).list(); }

std::string entre(const fs::path& p) { return "'" + p.string() + "'"; }

// The element's host row with sides of 0 beside its area: every kind's row ends with length,
// height, multiplier, zone and contact.
void ladosCero(model::Tarvo& t, const std::string& elemento) {
  for (Value& fila : t.miembro(model::Tarvo::datosEnvolvente).list().at(0).list()) {
    core::List& c = fila.list();
    if (core::hostText(c.at(0)) != elemento) continue;
    c.at(c.size() - 5) = Value::bytes("0.0");
    c.at(c.size() - 4) = Value::bytes("0.0");
  }
}

// The main program on `archivo`, which must end well and say each of `dice`, then its save beside
// it: the saved file.
fs::path leeYGuarda(const fs::path& archivo, const std::vector<std::string>& dice) {
  const std::string norvane = NV_NORVANE;
  const auto [leida, estado] = modeltest::corre(norvane + " " + entre(archivo));
  EXPECT_EQ(estado, 0) << leida;
  for (const std::string& texto : dice) EXPECT_NE(leida.find(texto), std::string::npos) << texto << "\n" << leida;
  const fs::path guardado = archivo.parent_path() / "g.tarvo";
  const auto [salida, fin] = modeltest::corre(norvane + " --guardar " + entre(guardado) + " " + entre(archivo));
  EXPECT_EQ(fin, 0) << salida;
  return guardado;
}

Proyecto& abre(const fs::path& archivo) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(archivo);
  return *p;
}

using Fila = std::vector<std::string>;

// The rows of the project's host cost table as texts.
std::vector<Fila> filasDeCostes(Proyecto& p) {
  std::vector<Fila> filas;
  for (const Value& fila : p.tarvo().posicion(model::Tarvo::datosAnalisis, 2).items()) {
    Fila f;
    for (const Value& celda : fila.items())
      f.push_back(celda.isText() || celda.isBytes() ? core::hostText(celda) : core::toRepr(celda));
    filas.push_back(std::move(f));
  }
  return filas;
}

// Each set's investment, service life and maintenance, its measures' added up, by the set's name.
std::map<std::string, std::vector<double>> costesPorConjunto(const Proyecto& p) {
  std::map<std::string, std::vector<double>> r;
  for (const ConjuntoMedidaMejora* c : p.related(Proyecto::conjuntos)) {
    std::vector<double>& suma = r[core::hostText(c->value(ConjuntoMedidaMejora::nombre))];
    suma.assign(3, 0.0);
    for (const M* m : c->related(ConjuntoMedidaMejora::medidas)) {
      suma[0] += m->getOr(M::inversion, 0.0);
      suma[1] += m->getOr(M::vidaUtil, 0.0);
      suma[2] += m->getOr(M::costeMantenimiento, 0.0);
    }
  }
  return r;
}

class ConjuntosArchivoTest : public ModelTest {};

// Each file's cost rows, read and saved: the sets take the costs their rows give; a measure without
// a row and a row of no measure are named among the import's problems, and the row goes back as it
// came. Every row of the file is in the saved file, and the saved file gives the sets the same costs.
TEST_F(ConjuntosArchivoTest, EveryCostRowOfTheFileIsItsMeasuresOrKept) {
  struct Caso {
    const char* archivo;
    std::vector<std::string> problemas;
    std::map<std::string, std::vector<double>> costes;  // investment, service life, maintenance
    // The problems of the saved file read again.
    std::vector<std::string> problemasGuardado;
  };
  const std::string kEnvolvente = "Envolvente";
  const std::string kSinFila =
      "La medida de mejora «Aislamiento de cubierta» del conjunto de medidas de mejora «Envolvente» no tiene fila en "
      "la tabla de costes de Tarvo: se queda con la vida útil, la inversión y el coste de mantenimiento por defecto";
  const auto sinMedida = [](int fila) {
    return "La fila " + std::to_string(fila) +
           " de la tabla de costes de Tarvo, de la medida «Aislamiento de cubiertas» del conjunto «Envolvente», no es "
           "de ninguna medida de mejora del proyecto: se guarda tal como está";
  };
  const std::vector<double> kInstalaciones{9000.0, 20.0, 150.0};
  const std::vector<double> kRehabilitada{41000.0, 30.0, 150.0};
  const Caso casos[] = {
      // «Aislamiento de cubierta»'s row names «Aislamiento de cubiertas»: the measure keeps its
      // kind's costs (0 €, 15 years), and the row comes back after the sets' own rows.
      {"fila-de-coste-sin-medida.tarvo",
       {kSinFila, sinMedida(2)},
       {{kEnvolvente, {20200.0, 100.0, 0.0}},
        {"Instalaciones", kInstalaciones},
        {"muestra-rehabilitada", kRehabilitada}},
       {sinMedida(7)}},
      // The whole-building group named without its extension finds its row, written with it.
      {"grupo-sin-extension-pierde-costes.tarvo",
       {},
       {{kEnvolvente, {24400.0, 115.0, 0.0}},
        {"Instalaciones", kInstalaciones},
        {"muestra-rehabilitada", kRehabilitada}},
       {}},
      // Two whole-building sets «Opcion 1.1» and «Opcion 1.2»: two names, two rows.
      {"dos-grupos-con-punto.tarvo",
       {},
       {{kEnvolvente, {24400.0, 115.0, 0.0}},
        {"Instalaciones", kInstalaciones},
        {"Opcion 1.1", kRehabilitada},
        {"Opcion 1.2", {12000.0, 20.0, 50.0}}},
       {}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.archivo);
    const modeltest::CarpetaTemporal carpeta;
    Proyecto& p = abre(conRehabilitada(carpeta, caso.archivo));
    EXPECT_EQ(p.problemasDeImportacion(), caso.problemas);
    EXPECT_EQ(costesPorConjunto(p), caso.costes);
    const std::vector<Fila> leidas = filasDeCostes(p);

    const fs::path guardado = carpeta.ruta() / "g.tarvo";
    p.saveArchivoTarvo(guardado);
    Proyecto& q = abre(guardado);
    EXPECT_EQ(q.problemasDeImportacion(), caso.problemasGuardado);
    EXPECT_EQ(costesPorConjunto(q), caso.costes);
    const std::vector<Fila> guardadas = filasDeCostes(q);
    for (const Fila& f : leidas)
      EXPECT_NE(std::find(guardadas.begin(), guardadas.end(), f), guardadas.end()) << "lost: " << ::testing::PrintToString(f);
    // One row more per measure that had none: its own, with the costs it kept.
    EXPECT_EQ(guardadas.size(), leidas.size() + (caso.problemas.empty() ? 0 : 1));
  }
}

// A whole-building set's name is its group's without the extension, whatever dots it holds; the
// group is saved under that name with the extension, as its cost row.
TEST_F(ConjuntosArchivoTest, AWholeBuildingSetKeepsTheDotsOfItsName) {
  const modeltest::CarpetaTemporal carpeta;
  Proyecto& p = abre(conRehabilitada(carpeta, "dos-grupos-con-punto.tarvo"));
  p.saveArchivoTarvo(carpeta.ruta() / "g.tarvo");
  std::vector<std::string> grupos;
  for (const Value& g : p.tarvo().miembro(model::Tarvo::listadoConjuntosMMUsuario).items())
    grupos.push_back(core::hostText(g.object().get("nombre")));
  EXPECT_EQ(grupos, (std::vector<std::string>{"Envolvente", "Instalaciones", "Opcion 1.1.tarvo", "Opcion 1.2.tarvo"}));
  std::vector<std::string> rutas;
  for (const ConjuntoMedidaMejora* c : abre(carpeta.ruta() / "g.tarvo").related(Proyecto::conjuntos))
    if (&c->cls() == &orm::info<model::ConjuntoMedidaMejoraEdificioCompleto>())
      rutas.push_back(core::hostText(c->value(ConjuntoMedidaMejora::ruta)));
  EXPECT_EQ(rutas, (std::vector<std::string>{"Opcion 1.1.tarvo", "Opcion 1.2.tarvo"}));
}

// The names of the groups of the project's host list, in its order.
std::vector<std::string> gruposDe(Proyecto& p) {
  std::vector<std::string> grupos;
  for (const Value& g : p.tarvo().miembro(model::Tarvo::listadoConjuntosMMUsuario).items())
    grupos.push_back(tarvo::nombreDelGrupo(g));
  return grupos;
}

// The Quenta document with its whole-building set's record moved before the first set's.
std::string conEdificioCompletoPrimero(std::string quenta) {
  const std::size_t inicio = quenta.find("<MeasureSet id=\"MeasureSet_EdificioCompleto");
  const std::size_t fin = quenta.find("</MeasureSet>", inicio);
  const std::size_t primero = quenta.find("<MeasureSet ");
  if (inicio == std::string::npos || fin == std::string::npos) throw std::logic_error("no whole-building record");
  const std::string registro = quenta.substr(inicio, fin + std::string("</MeasureSet>").size() - inicio);
  quenta.erase(inicio, registro.size());
  quenta.insert(primero, registro);
  return quenta;
}

// What a project file keeps as it came (a whole-building set whose renovated building is away, a
// cost row of no measure) goes through the exchange-document pair: the pair read, in a store of its
// own as another run would read it, and saved gives back every group, at its place in the
// document's order, and every cost row of the file. The sample's own whole-building set, its
// renovated building beside it, reads back too: one material group of a name, however many of the
// pair's materials name it.
TEST_F(ConjuntosArchivoTest, WhatTheFileKeepsGoesThroughThePairAndBack) {
  struct Caso {
    const char* que;
    fs::path archivo;
    bool conRehabilitada;
    bool edificioCompletoPrimero;
    std::vector<std::string> grupos;
    // The rows of measures that had none in the file: their own, with the costs they kept.
    std::size_t filasNuevas = 0;
  };
  const std::vector<std::string> kEnOrden{"Envolvente", "Instalaciones", "muestra-rehabilitada.tarvo"};
  const Caso casos[] = {
      {"the sample alone", fs::path(NV_DATA_DIR) / "muestra.tarvo", false, false, kEnOrden},
      {"the sample alone, its whole-building record first", fs::path(NV_DATA_DIR) / "muestra.tarvo", false, true,
       {"muestra-rehabilitada.tarvo", "Envolvente", "Instalaciones"}},
      {"a row of no measure in the first set's record", kDanados / "fila-de-coste-sin-medida.tarvo", true, false,
       kEnOrden, 1},
      {"the sample beside its renovated building", fs::path(NV_DATA_DIR) / "muestra.tarvo", true, false, kEnOrden},
  };
  // Each pair is read without the records of the cases before it either.
  const orm::Store::Mark alEmpezar = orm::Store::instance().mark();
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.que);
    const modeltest::CarpetaTemporal carpeta;
    const fs::path archivo = carpeta.ruta() / caso.archivo.filename();
    fs::copy_file(caso.archivo, archivo);
    if (caso.conRehabilitada)
      fs::copy_file(fs::path(NV_DATA_DIR) / tarvo::kArchivoRehabilitadaMuestra,
                    carpeta.ruta() / tarvo::kArchivoRehabilitadaMuestra);
    Proyecto& p = abre(archivo);
    const std::vector<Fila> filas = filasDeCostes(p);
    const std::map<std::string, std::vector<double>> costes = costesPorConjunto(p);
    const auto par = model::documentosIntercambio::escribir(p, carpeta.ruta(), std::string("2026-01-01"));
    const fs::path guardado = carpeta.ruta() / "g.tarvo";
    {
      const orm::SetAside aparte(alEmpezar);
      const auto leido = leePar(par.gbxml, caso.edificioCompletoPrimero ? conEdificioCompletoPrimero(par.quenta)
                                                                         : par.quenta,
                                carpeta.ruta());
      for (const std::string& problema : leido.informe.problemas)
        EXPECT_EQ(problema.find("múltiples objetos"), std::string::npos) << problema;
      EXPECT_EQ(costesPorConjunto(*leido.proyecto), costes);
      leido.proyecto->saveArchivoTarvo(guardado);
    }
    const orm::SetAside aparte(alEmpezar);
    Proyecto& q = abre(guardado);
    EXPECT_EQ(gruposDe(q), caso.grupos);
    const std::vector<Fila> guardadas = filasDeCostes(q);
    for (const Fila& f : filas)
      EXPECT_NE(std::find(guardadas.begin(), guardadas.end(), f), guardadas.end()) << "lost: " << ::testing::PrintToString(f);
    EXPECT_EQ(guardadas.size(), filas.size() + caso.filasNuevas);
  }
}

// An opening whose row gives sides of 0 and an area is the area's: listed with it, saved with it,
// and the saved file is rated as the file read.
TEST_F(ConjuntosArchivoTest, AnOpeningGivenByItsAreaBesideSidesOfZeroKeepsItsArea) {
  const modeltest::CarpetaTemporal carpeta;
  const auto ventana = [](const Proyecto& p) -> const model::Hueco& {
    for (const model::Hueco* h : p.related(Proyecto::huecos))
      if (h->getOr(model::Hueco::nombre, std::string()) == "Ventana Sur 1") return *h;
    throw std::logic_error("no «Ventana Sur 1»");
  };
  const auto calefaccion = [](const Proyecto& p) {
    return tarvo::leeCifras(p.resultados(), "del proyecto").requerida(tarvo::Cifra::ddaBrutaCal);
  };
  Proyecto& p = abre(conRehabilitada(carpeta, "hueco-lados-cero.tarvo"));
  EXPECT_EQ(ventana(p).get(model::Hueco::longitud), 0.0);
  EXPECT_DOUBLE_EQ(ventana(p).at(model::Hueco::superficie), 1.8);
  const double leida = calefaccion(p);
  EXPECT_DOUBLE_EQ(leida, calefaccion(abre(fs::path(NV_DATA_DIR) / "muestra.tarvo")));

  p.saveArchivoTarvo(carpeta.ruta() / "g.tarvo");
  const Proyecto& q = abre(carpeta.ruta() / "g.tarvo");
  EXPECT_DOUBLE_EQ(ventana(q).at(model::Hueco::superficie), 1.8);
  EXPECT_EQ(ventana(q).value(model::Hueco::datosOriginalTarvo).object().get("superficie"), Value::bytes("1.80"));
  EXPECT_DOUBLE_EQ(calefaccion(q), leida);
}

// An opaque element whose host row gives sides of 0 beside its area keeps the area, whichever
// importer reads it (a facade, a ground floor, a partition, a party wall): read, and read again from
// the saved file.
TEST_F(ConjuntosArchivoTest, AnElementGivenByItsAreaBesideSidesOfZeroKeepsItsArea) {
  const struct {
    const char* nombre;
    double superficie;
  } casos[] = {{"Fachada Sur", 54.0}, {"Solera", 75.0}, {"Tabique al trastero", 8.0}, {"Medianería con el vecino", 60.0}};
  const auto elemento = [](const Proyecto& p, const std::string& nombre) -> const model::Cerramiento& {
    for (const model::Cerramiento* c : p.related(Proyecto::cerramientos))
      if (c->getOr(model::Cerramiento::nombre, std::string()) == nombre) return *c;
    throw std::logic_error("no «" + nombre + "»");
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    const modeltest::CarpetaTemporal carpeta;
    const fs::path archivo =
        muestraCon(carpeta, "lados-cero.tarvo", [&](model::Tarvo& t) { ladosCero(t, caso.nombre); });
    Proyecto& p = abre(archivo);
    EXPECT_EQ(elemento(p, caso.nombre).get(model::Cerramiento::longitud), 0.0);
    EXPECT_DOUBLE_EQ(elemento(p, caso.nombre).at(model::Cerramiento::superficie), caso.superficie);
    p.saveArchivoTarvo(carpeta.ruta() / "g.tarvo");
    EXPECT_DOUBLE_EQ(elemento(abre(carpeta.ruta() / "g.tarvo"), caso.nombre).at(model::Cerramiento::superficie),
                     caso.superficie);
  }
}

// The main program on the sample with «Fachada Sur» given by its area beside sides of 0: the set's
// renovated envelope is the sample's, and the saved file is rated as the file read.
TEST_F(ConjuntosArchivoTest, TheMainProgramRatesAndSavesAFacadeGivenByItsArea) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path archivo =
      muestraCon(carpeta, "fachada-lados-cero.tarvo", [](model::Tarvo& t) { ladosCero(t, "Fachada Sur"); });
  const std::string envolvente = "Envolvente rehabilitada 422.14 m² (60.65 %)";
  const fs::path guardado = leeYGuarda(archivo, {envolvente});
  const auto [otra, estadoOtra] = corre(std::string(NV_NORVANE) + " " + entre(guardado));
  EXPECT_EQ(estadoOtra, 0) << otra;
  EXPECT_NE(otra.find(envolvente), std::string::npos) << otra;
  EXPECT_EQ(otra.find("miden más que el propio cerramiento"), std::string::npos) << otra;
}

// Each whole-building set of the host's list, by its group's name, set name and costs.
using ConjuntoLeido = std::tuple<std::string, std::string, double, double, double>;
std::vector<ConjuntoLeido> edificiosCompletos(const Proyecto& p) {
  std::vector<ConjuntoLeido> r;
  for (const ConjuntoMedidaMejora* c : p.related(Proyecto::conjuntos))
    for (const M* m : c->related(ConjuntoMedidaMejora::medidas))
      if (m->claseMedida() == model::ClaseMedida::EdificioCompleto)
        r.emplace_back(tarvo::nombreDelGrupo(c->value(ConjuntoMedidaMejora::conjuntoTarvo)),
                       core::hostText(c->value(ConjuntoMedidaMejora::nombre)), m->getOr(M::inversion, 0.0),
                       m->getOr(M::vidaUtil, 0.0), m->getOr(M::costeMantenimiento, 0.0));
  return r;
}

// Two whole-building groups «Rehab.tarvo» and «Rehab.tarvo (2)», as the host names a second set of
// one name, each with its cost row: each set takes its own group's row, the shared set name is
// named, and the main program's save keeps both groups' names and costs.
TEST_F(ConjuntosArchivoTest, TwoGroupsOfOneSetNameKeepTheirOwnNamesAndCostRows) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path archivo = muestraCon(carpeta, "dos-rehab.tarvo", [](model::Tarvo& t) {
    core::List& grupos = t.miembro(model::Tarvo::listadoConjuntosMMUsuario).list();
    grupos.at(2).object().set(tarvo::atributosGrupo::kNombre, Value::bytes("Rehab.tarvo"));
    Value segundo = core::deepCopy(grupos.at(2));
    segundo.object().set(tarvo::atributosGrupo::kNombre, Value::bytes("Rehab.tarvo (2)"));
    grupos.push_back(segundo);
    core::List& filas = tablaDeCostes(t);
    filas.at(5).list().at(1) = Value::bytes("Rehab.tarvo");
    Value otra = core::deepCopy(filas.at(5));
    otra.list().at(1) = Value::bytes("Rehab.tarvo (2)");
    otra.list().at(3) = Value::bytes("20.0");
    otra.list().at(4) = Value::bytes("12000.0");
    otra.list().at(5) = Value::bytes("50.0");
    filas.push_back(otra);
  });
  const std::vector<ConjuntoLeido> esperados{{"Rehab.tarvo", "Rehab", 41000.0, 30.0, 150.0},
                                             {"Rehab.tarvo (2)", "Rehab", 12000.0, 20.0, 50.0}};
  const std::string compartido =
      "Los grupos de Tarvo «Rehab.tarvo» y «Rehab.tarvo (2)» son del mismo conjunto de medidas de mejora «Rehab»: "
      "cada uno conserva su nombre y toma solo la fila de costes de su nombre";
  Proyecto& p = abre(archivo);
  EXPECT_EQ(p.problemasDeImportacion(), std::vector<std::string>{compartido});
  EXPECT_EQ(edificiosCompletos(p), esperados);

  Proyecto& q = abre(leeYGuarda(archivo, {"Inversión 12000.00 €"}));
  EXPECT_EQ(q.problemasDeImportacion(), std::vector<std::string>{compartido});
  EXPECT_EQ(edificiosCompletos(q), esperados);
  std::vector<std::string> columnas;
  for (const Fila& f : filasDeCostes(q))
    if (f.at(0) == "Nuevo Edificio Definido por el Usuario") columnas.push_back(f.at(1) + " " + f.at(4));
  EXPECT_EQ(columnas, (std::vector<std::string>{"Rehab.tarvo 41000.0", "Rehab.tarvo (2) 12000.0"}));
}

// A measure with a second row in the host cost table takes the first; the second is named among the
// import's problems and goes back right after the first in the main program's save.
TEST_F(ConjuntosArchivoTest, AMeasuresSecondCostRowIsNamedAndKept) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path archivo = muestraCon(carpeta, "fila-repetida.tarvo", [](model::Tarvo& t) {
    core::List& filas = tablaDeCostes(t);
    Value segunda = core::deepCopy(filas.at(1));
    segunda.list().at(3) = Value::bytes("20.0");
    segunda.list().at(4) = Value::bytes("5000.0");
    filas.insert(filas.begin() + 2, segunda);
  });
  const std::string repetida =
      "La medida de mejora «Aislamiento de cubierta» del conjunto de medidas de mejora «Envolvente» tiene dos filas en "
      "la tabla de costes: se usa la primera";
  // The main program's list of the cost table gives each row its own costs.
  Proyecto& q = abre(leeYGuarda(
      archivo, {repetida, "Aislamiento de cubierta (Envolvente): vida útil 20.0 años, inversión 5000.0 €"}));
  EXPECT_EQ(q.problemasDeImportacion(), std::vector<std::string>{repetida});
  EXPECT_EQ(costesPorConjunto(q).at("Envolvente"), (std::vector<double>{24400.0, 115.0, 0.0}));
  const std::vector<Fila> filas = filasDeCostes(q);
  ASSERT_EQ(filas.size(), 7u);
  EXPECT_EQ(filas.at(1), (Fila{"Aislamiento de cubierta", "Envolvente", "Adición de Aislamiento Térmico", "30.0",
                               "4200.0", "0.0"}));
  EXPECT_EQ(filas.at(2), (Fila{"Aislamiento de cubierta", "Envolvente", "Adición de Aislamiento Térmico", "20.0",
                               "5000.0", "0.0"}));
}

// A value that is no finite number is never written into the host file: the save fails naming the
// measure and the datum, and writes nothing.
TEST_F(ConjuntosArchivoTest, TheSaveRefusesACostOrARecordValueThatIsNoFiniteNumber) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* medida;
    const M::H::Real* dato;
    double valor;
    std::string mensaje;
  } casos[] = {
      {"Aislamiento de cubierta", &M::inversion, inf,
       "El dato «Inversión de la medida de mejora» de la medida de mejora «Aislamiento de cubierta» del conjunto de "
       "medidas de mejora "
       "«Envolvente» no es un número finito"},
      {"Nuevas Instalaciones", &M::vidaUtil, nan, "de la medida de mejora «Nuevas Instalaciones» del conjunto de medidas de mejora «Instalaciones» no es un número finito"},
      {"Aislamiento de fachadas", &M::nuevaU, inf, "de la medida de mejora «Aislamiento de fachadas» no es un número finito"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.medida);
    const modeltest::CarpetaTemporal carpeta;
    Proyecto& p = abre(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    bool hallada = false;
    for (ConjuntoMedidaMejora* c : p.related(Proyecto::conjuntos))
      for (M* m : c->related(ConjuntoMedidaMejora::medidas))
        if (m->getOr(M::nombre, std::string()) == caso.medida) {
          m->set(*caso.dato, caso.valor);
          hallada = true;
        }
    ASSERT_TRUE(hallada);
    try {
      p.saveArchivoTarvo(carpeta.ruta() / "g.tarvo");
      ADD_FAILURE() << "saved";
    } catch (const core::UserDataError& e) {
      EXPECT_NE(std::string(e.what()).find(caso.mensaje), std::string::npos) << e.what();
    }
    EXPECT_FALSE(fs::exists(carpeta.ruta() / "g.tarvo"));
  }
}

}  // namespace
}  // namespace modeltest
