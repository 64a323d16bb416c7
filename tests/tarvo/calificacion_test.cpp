// The host rating stand-in on the bundled sample house and on variations of it.
#include "tarvo/calificacion.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "tarvo/muestra.hpp"

namespace tarvo::standin {
namespace {

using core::Value;

ArgumentosEdificio argumentosDe(const ArraysTarvo& a) {
  return {.datosGenerales = a.datosGen,
          .datosEnvolvente = a.datosEnvolvente,
          .datosInstalaciones = a.datosInstalaciones,
          .programa = Value::bytes("Residencial"),
          .subgrupos = a.datosEnvolvente.list()[3],
          .datosSombras = a.datosSombras,
          .escala = Value(escalaResidencial()),
          .esEdificioExistente = a.esEdificioExistente};
}

std::shared_ptr<DatosEdificio> calificar(const ArraysTarvo& a) {
  auto edificio = datosEdificio(argumentosDe(a));
  edificio->calificacion();
  return edificio;
}

const core::HostObject& resultados(const DatosEdificio& d) { return d.get("datosResultados").object(); }
double cifra(const DatosEdificio& d, const char* nombre) { return resultados(d).get(nombre).asReal(); }
std::string nota(const DatosEdificio& d, const char* nombre) { return resultados(d).get(nombre).text(); }

// Every opaque row of the sample whose type is `tipo` gets transmittance `U`.
void ponerU(ArraysTarvo& a, const std::string& tipo, double U) {
  for (const Value& fila : a.datosEnvolvente.list()[0].list())
    if (fila.list()[1].bytesData() == tipo) fila.list()[3] = U;
}

TEST(CalificacionTest, SampleHouseIsRatedLikeAnUninsulatedHouseOfItsTime) {
  auto d = calificar(viviendaMuestra());
  ASSERT_TRUE(d->get("casoValido").asBool()) << d->get("mensajeError");
  // A brick house of 1985 in Madrid: a large heating demand, little cooling, a poor class. The
  // sample holds an element of every envelope kind (cellar, garage, porch, partitions), far more
  // envelope than a house of its floor area, hence the wide upper bound.
  EXPECT_GT(cifra(*d, "ddaBrutaCal"), 60.0);
  EXPECT_LT(cifra(*d, "ddaBrutaCal"), 450.0);
  EXPECT_LT(cifra(*d, "ddaBrutaRef"), cifra(*d, "ddaBrutaCal"));
  // The joint demand is heating plus cooling; hot water is left out.
  EXPECT_EQ(cifra(*d, "demanda"), cifra(*d, "ddaBrutaCal") + cifra(*d, "ddaBrutaRef"));
  EXPECT_GT(cifra(*d, "ddaBrutaACS"), 0.0);
  for (const char* n : {"enPrimNoRen_nota", "emisiones_nota", "ddaBrutaCal_nota"})
    EXPECT_TRUE(nota(*d, n) >= "D" && nota(*d, n) <= "G") << n << " " << nota(*d, n);
  // Primary energy and emissions follow from final energy by the official factors.
  EXPECT_GT(cifra(*d, "enPrimNoRen"), cifra(*d, "enFinal"));
  const Value porCombustible =
      dynamic_cast<const DatosResultados&>(resultados(*d)).calculoConsumoEnFinalSegunCombustible();
  EXPECT_GT(porCombustible.dict().at("Gas Natural").asReal(), 0.0);
  // The class limits rise from A to G.
  double anterior = 0.0;
  for (const char* l : {"_limiteAB", "_limiteBC", "_limiteCD", "_limiteDE", "_limiteEF", "_limiteFG"}) {
    const double limite = cifra(*d, (std::string("enPrimNoRen") + l).c_str());
    EXPECT_GT(limite, anterior) << l;
    anterior = limite;
  }
}

// The figures the project, its measure sets and its reports read from a building's results and
// from the reference building's: numbers, and class letters for the two graded indicators.
TEST(CalificacionTest, BothResultsCarryEveryFigureTheirReadersUse) {
  const auto d = calificar(viviendaMuestra());
  std::vector<std::string> cifras{
      "superficie",  "demanda",        "ddaBrutaCal",    "ddaBrutaRef", "ddaBrutaACS",
      "ddaNetaCal",  "ddaNetaRef",     "ddaNetaACS",     "enFinal",     "enPrim",
      "enPrimNoRen", "enPrimNoRenCal", "enPrimNoRenRef", "emisiones",   "enFinalContrib_Electricidad"};
  for (const char* c :
       {"Gasoil", "GLP", "Electricidad", "Biocarburante", "BiomasaDens", "BiomasaNoDens", "Carbon", "GasNatural"})
    cifras.push_back(std::string("enFinalReal_") + c);
  for (const char* miembro : {"datosResultados", "datosResultadosEdifRef"}) {
    const core::HostObject& r = d->get(miembro).object();
    for (const std::string& c : cifras) {
      ASSERT_TRUE(r.has(c)) << miembro << "." << c;
      EXPECT_TRUE(r.get(c).isReal()) << miembro << "." << c << " = " << r.get(c);
    }
    for (const char* n : {"emisiones_nota", "enPrimNoRen_nota"}) {
      ASSERT_TRUE(r.has(n)) << miembro << "." << n;
      const std::string letra = r.get(n).text();
      EXPECT_TRUE(letra.size() == 1 && letra >= "A" && letra <= "G") << miembro << "." << n << " = " << letra;
    }
  }
}

TEST(CalificacionTest, BetterEnvelopeAndGeneratorLowerTheFigures) {
  const auto base = calificar(viviendaMuestra());
  ArraysTarvo aislada = viviendaMuestra();
  ponerU(aislada, "Fachada", 0.3);
  ponerU(aislada, "Cubierta", 0.25);
  const auto d = calificar(aislada);
  EXPECT_LT(cifra(*d, "ddaBrutaCal"), 0.6 * cifra(*base, "ddaBrutaCal"));
  EXPECT_LT(cifra(*d, "enPrimNoRen"), cifra(*base, "enPrimNoRen"));
  EXPECT_LE(nota(*d, "enPrimNoRen_nota"), nota(*base, "enPrimNoRen_nota"));

  ArraysTarvo condensacion = viviendaMuestra();
  const Value caldera = condensacion.datosInstalaciones.list()[4].list()[0];
  caldera.list()[2] = Value::makeList({104.0, 104.0, Value::bytes("")});
  const auto c = calificar(condensacion);
  EXPECT_DOUBLE_EQ(cifra(*c, "ddaBrutaCal"), cifra(*base, "ddaBrutaCal"));
  EXPECT_LT(cifra(*c, "enFinalCal"), cifra(*base, "enFinalCal"));
}

TEST(CalificacionTest, AnUnrateableBuildingSaysWhyAndHasNoFigures) {
  ArraysTarvo a = viviendaMuestra();
  a.datosGen.list()[4] = Value::bytes("Z9");
  a.datosGen.list()[6] = Value::bytes("");
  a.datosEnvolvente.list()[0].list()[1].list()[2] = Value::bytes("mucho");
  auto d = calificar(a);
  EXPECT_FALSE(d->get("casoValido").asBool());
  const std::string mensaje = d->get("mensajeError").text();
  for (const char* parte : {"La zona climática HE1 («Z9») no es válida.", "Falta la superficie útil del edificio.",
                            "El cerramiento 2 («Fachada Sur») no tiene una superficie válida."})
    EXPECT_NE(mensaje.find(parte), std::string::npos) << parte << "\n" << mensaje;
  // The same figures as a rated building's, every one null.
  const auto valido = calificar(viviendaMuestra());
  for (const char* miembro : {"datosResultados", "datosResultadosEdifRef"}) {
    const core::HostObject& nulos = d->get(miembro).object();
    for (const auto& [nombre, valor] : valido->get(miembro).object().attributes()) {
      if (nombre == "diccNombresCombustibles") continue;
      ASSERT_TRUE(nulos.has(nombre)) << miembro << "." << nombre;
      EXPECT_TRUE(nulos.get(nombre).isNull()) << miembro << "." << nombre;
    }
    EXPECT_EQ(nulos.attributes().size(), valido->get(miembro).object().attributes().size()) << miembro;
  }
  EXPECT_TRUE(
      dynamic_cast<const DatosResultados&>(resultados(*d)).calculoConsumoEnFinalSegunCombustible().dict().empty());
}

TEST(CalificacionTest, TheBuildingKeepsItsValuesAndNeedsAScaleToBeRated) {
  const ArraysTarvo a = viviendaMuestra();
  ArgumentosEdificio argumentos = argumentosDe(a);
  const auto d = datosEdificio(argumentos);
  EXPECT_EQ(d->className(), "datosEdificio");
  EXPECT_EQ(d->get("datosGenerales").listPtr(), a.datosGen.listPtr());
  EXPECT_EQ(d->get("subgrupos").listPtr(), a.datosEnvolvente.list()[3].listPtr());
  EXPECT_EQ(d->get("programa"), Value::bytes("Residencial"));
  argumentos.escala = Value();
  try {
    datosEdificio(argumentos)->calificacion();
    ADD_FAILURE() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_STREQ(e.what(), "the building has no rating scale to rate it on");
  }
}

TEST(CalificacionTest, ATertiaryBuildingWithoutLightingIsNotValid) {
  ArraysTarvo a = viviendaMuestra();
  a.datosGen.list()[1] = Value::bytes("Intensidad Media - 12h");
  a.datosGen.list()[20] = Value::bytes("Oficinas");
  // the house's own lighting taken out
  a.datosInstalaciones.list()[7] = Value::makeList();
  ArgumentosEdificio argumentos = argumentosDe(a);
  argumentos.programa = Value::bytes(core::encodeCp1252("PequeñoTerciario"));
  argumentos.escala = Value(escalaTerciario());
  auto d = datosEdificioTerciario(argumentos);
  d->calificacion();
  EXPECT_FALSE(d->get("casoValido").asBool());
  EXPECT_EQ(d->get("mensajeAviso"), Value("Falta definir la instalación de iluminación del edificio."));
  EXPECT_GT(cifra(*d, "ddaBrutaCal"), 0.0);
}

}  // namespace
}  // namespace tarvo::standin
