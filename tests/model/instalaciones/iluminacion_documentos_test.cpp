// Lighting installations and primary air read back from the exchange document pair, and the
// lighting systems' place in a valid gbXML document.
#include "model/instalaciones/iluminacion_documentos.hpp"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "esquema_gbxml.hpp"
#include "instalaciones_fixture.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace modeltest {
namespace {

using namespace model;
using core::xml::Element;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using L = Iluminacion;
using I = Instalacion;
using C = Iluminacion;
using E = Iluminacion;
using A = AirePrimario;

// Both namespaces are held as std::string so that parLuz and parAire can join them to literals
// with + when they build their XML text.
const std::string kG = std::string(kNamespaceGbXML);
const std::string kD = std::string(kNamespaceQuenta);

// Each test starts from one project holding one zone, "Oficinas". conocida() gives its record that
// zone and estimada() leaves it unset, so a pair written from both covers a reading with a zone
// and one without.
class IluminacionDocumentosTest : public ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::superficie, 300.0);
    zona = zonaDe(proyecto, "Oficinas", 80.0);
  }
  // Makes a T from the given fields and ties it to the fixture's project. The pointer is cast to
  // orm::Model* before it goes into a Value, and the result keeps its own type, so callers can set
  // fields or call exporters without a cast.
  template <class T>
  auto* de(Kwargs kw) {
    auto* r = orm::make<T>(std::move(kw));
    r->set(I::proyecto, Value(static_cast<orm::Model*>(proyecto)));
    return r;
  }
  // The definition mode is not among the fields set here or in estimada(), yet the round trip
  // expects a mode text for each, so that text has to follow from the record's type.
  Iluminacion* conocida() {
    auto* k = de<IluminacionConocida>({orm::arg(I::nombre, "Sala"), orm::arg(C::potenciaInstalada, 1000.0),
                                       orm::arg(L::superficie, 100.0), orm::arg(L::iluminanciaMediaHorizontal, 500.0),
                                       orm::arg(L::actividad, "Otros"), orm::arg(L::esZonaRepresentacion, true)});
    k->set(I::zona, Value(static_cast<orm::Model*>(zona)));
    return k;
  }
  Iluminacion* estimada() {
    return de<IluminacionEstimada>({orm::arg(I::nombre, "Pasillo"), orm::arg(E::tipoLampara, "Inducción"),
                                    orm::arg(L::superficie, 40.0), orm::arg(L::iluminanciaMediaHorizontal, 200.0),
                                    orm::arg(L::actividad, "Zonas comunes")});
  }
  Proyecto* proyecto = nullptr;
  Zona* zona = nullptr;
};

// The smallest gbXML document the schema accepts around the installations' records.
Element documentoGbXML() {
  Element raiz = raizGbXML();
  anadeCampusGbXML(raiz, "Campus1", "Office", "300.0");
  return raiz;
}

// The member order matters: the helpers fill it by position, gbXML first and Quenta second, which
// is also the order ContextoImportacion takes them in.
struct Par {
  Element gbxml;
  Element quenta;
};

// Writes the records in the order given, and the tests rely on this when they index the result:
// the first record passed is expected back at [0]. Anything that is not an AirePrimario is cast to
// Iluminacion unchecked, so pass no other kind of Instalacion.
Par escribir(std::initializer_list<Instalacion*> registros) {
  Element g = documentoGbXML();
  Element q("Quentaxml", {{"xmlns", kD}});
  // Records hang from TARVO, the root's first child, so the n-th record written is
  // quenta.child(0).child(n), counting from 0. Tests that reach into the pair use this path.
  Element& tarvo = q.append("TARVO", {{"order", "0"}});
  for (Instalacion* r : registros) {
    if (const auto* aire = dynamic_cast<const AirePrimario*>(r)) {
      exportarAirePrimarioAXML(tarvo, *aire);
    } else {
      exportarIluminacionAXML(tarvo, static_cast<const Iluminacion&>(*r));
      exportarIluminacionAGbXML(g, static_cast<const Iluminacion&>(*r));
    }
  }
  // Both trees go through text and back, so the readers see what a parsed file would give them,
  // including any loss in escaping or number formatting, and not the elements built in memory.
  return {core::xml::parse(core::xml::serialize(g)), core::xml::parse(core::xml::serialize(q))};
}

// A new project with two zones of the written zone's name.
struct Destino {
  // Must stay the first member: members are initialised in declaration order, and both zones below
  // take this pointer as their project.
  Proyecto* proyecto = orm::make<Proyecto>();
  Zona* primera = orm::make<Zona>({orm::arg(Zona::nombre, "Oficinas"), orm::arg(Zona::proyecto, proyecto)});
  // Made after primera under the same name, so a test can tell which of two equal names a reading
  // picks. The tests expect this later one.
  Zona* ultima = orm::make<Zona>({orm::arg(Zona::nombre, "Oficinas"), orm::arg(Zona::proyecto, proyecto)});
};

TEST_F(IluminacionDocumentosTest, BothModesComeBack) {
  const Par par = escribir({conocida(), estimada()});
  Destino d;
  ContextoImportacion ctx(par.gbxml, par.quenta, d.proyecto);
  const std::vector<Iluminacion*> leidas = importarIluminaciones(ctx);
  ctx.confirmar();
  // Asserted, not merely expected, because the lines below index the vector and must not run on a
  // shorter one.
  ASSERT_EQ(leidas.size(), 2u);
  const orm::Model& k = *leidas[0];
  EXPECT_TRUE(k.isA(orm::info<IluminacionConocida>()));
  EXPECT_EQ(k.get(I::nombre), "Sala");
  EXPECT_EQ(k.get(C::potenciaInstalada), 1000.0);
  EXPECT_EQ(k.get(I::modoDefinicion), "Conocido(ensayado/justificado)");
  // The record stores its zone by name, and "Oficinas" fits both zones of the new project; the
  // last one made wins.
  EXPECT_EQ(k.parent(I::zona), d.ultima);
  EXPECT_EQ(k.parent(I::proyecto), d.proyecto);
  EXPECT_EQ(k.get(L::superficie), 100.0);
  EXPECT_EQ(k.get(L::esZonaRepresentacion), true);
  EXPECT_EQ(k.get(L::actividad), "Otros");
  EXPECT_EQ(k.get(L::iluminanciaMediaHorizontal), 500.0);
  const orm::Model& e = *leidas[1];
  EXPECT_TRUE(e.isA(orm::info<IluminacionEstimada>()));
  EXPECT_EQ(e.get(I::nombre), "Pasillo");
  EXPECT_EQ(e.get(E::tipoLampara), "Inducción");
  EXPECT_EQ(e.get(I::modoDefinicion), "Estimado");
  // estimada() was written without a zone, so none may be attached here even though the project
  // has two.
  EXPECT_EQ(e.parent(I::zona), nullptr);
  EXPECT_EQ(e.get(L::actividad), "Zonas comunes");
  // what neither document holds keeps a new installation's value
  EXPECT_EQ(e.value(L::controlDeLaIluminacion), orm::make<IluminacionEstimada>()->value(L::controlDeLaIluminacion));
}

TEST_F(IluminacionDocumentosTest, AKnownAndAnEstimatedInstallationOfOneNumberKeepTheirOwnRecords) {
  auto* k = conocida();
  auto* e = estimada();
  // Precondition of the test: the two types number their records separately, so both hold 1. If
  // the numbers differed, the ids below could not clash and the test would show nothing.
  ASSERT_EQ(k->id(), e->id());
  // With number 1 on both sides the known installation keeps LightingSystem_1 and the estimated
  // one takes an E before its number. Without that mark two records would share one id and their
  // data could be mixed on reading.
  EXPECT_EQ(idIluminacion(*k), "LightingSystem_1");
  EXPECT_EQ(idIluminacion(*e), "LightingSystem_E1");
  // alone in its project, the estimated one keeps the plain number
  auto* sola = orm::make<IluminacionEstimada>();
  EXPECT_EQ(idIluminacion(*sola), "LightingSystem_" + std::to_string(sola->id()));
  // The ids must also serve on the way back: each name has to return from its own record, in
  // writing order.
  const Par par = escribir({k, e});
  Destino d;
  ContextoImportacion ctx(par.gbxml, par.quenta, d.proyecto);
  const std::vector<Iluminacion*> leidas = importarIluminaciones(ctx);
  ASSERT_EQ(leidas.size(), 2u);
  EXPECT_EQ(leidas[0]->get(I::nombre), "Sala");
  EXPECT_EQ(leidas[1]->get(I::nombre), "Pasillo");
}

TEST_F(IluminacionDocumentosTest, LightingSystemsAreValidGbXML) {
  Element doc = documentoGbXML();
  exportarIluminacionAGbXML(doc, *conocida());
  exportarIluminacionAGbXML(doc, *estimada());
  // a power too small for plain notation in the number text is still a decimal
  auto* minima = de<IluminacionConocida>({orm::arg(C::potenciaInstalada, 1e-05)});
  exportarIluminacionAGbXML(doc, *minima);
  const std::string texto = core::xml::serialize(doc);
  // Comparing with an empty list, rather than checking for emptiness, prints the schema errors on
  // failure, and the document text follows them.
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;
}

// A pair around one lighting system: the gbXML children and the Quenta record's children.
Par parLuz(const std::string& modo, const std::string& gbxml, const std::string& quenta) {
  // Both halves carry the same id, which makes them one installation. The Quenta half holds the
  // mode in calculationType and sits directly under the root, not under TARVO as in escribir, so
  // the reader has to find it there too.
  return {
      core::xml::parse("<gbXML xmlns=\"" + kG + "\"><LightingSystem id=\"LightingSystem_1\">" + gbxml +
                       "</LightingSystem></gbXML>"),
      core::xml::parse("<Quentaxml xmlns=\"" + kD + "\"><LightingSystem id=\"LightingSystem_1\" calculationType=\"" +
                       modo + "\">" + quenta + "</LightingSystem></Quentaxml>")};
}

// A known lighting system's mode and power: what its writers need, so that the reader keeps it.
const std::string kConocida = "Conocido(ensayado/justificado)";
const std::string kPotencia = "<InputWatts>100</InputWatts>";

TEST_F(IluminacionDocumentosTest, WhatTheReaderTakesAndSkips) {
  struct Caso {
    const char* que;
    Par par;
    // Optional, so that an empty name ("") stays distinct from no name at all.
    std::optional<std::string> nombre;
    Value representacion;
    Value superficie;
  };
  // Expected values follow the exact text: lower-case "true" in RepresentationZone reads as false,
  // a coverage of one line feed stays unset, and " 12.5 " loses its blanks and gives 12.5. In the
  // first case the Quenta half has no Name, so "Aula" comes from the gbXML half.
  const Caso casos[] = {
      // a document written with the name in the gbXML record
      {"the name in the gbXML record", parLuz(kConocida, "<Name>Aula</Name>" + kPotencia, "<Zone>Otra</Zone>"), "Aula",
       Value(false), Value()},
      {"an empty name reads empty",
       parLuz(kConocida, kPotencia, "<Name/><RepresentationZone>true</RepresentationZone>"), "", Value(false), Value()},
      {"a lone line feed is no value",
       parLuz(kConocida, kPotencia, "<Name>A</Name><LightingCoverage>\n</LightingCoverage>"), "A", Value(false),
       Value()},
      {"blanks around a number",
       parLuz(kConocida, kPotencia, "<Name>A</Name><LightingCoverage> 12.5 </LightingCoverage>"), "A", Value(false),
       Value(12.5)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ContextoImportacion ctx(c.par.gbxml, c.par.quenta, proyecto);
    const std::vector<Iluminacion*> leidas = importarIluminaciones(ctx);
    ASSERT_EQ(leidas.size(), 1u);
    EXPECT_EQ(leidas[0]->get(I::nombre), c.nombre);
    EXPECT_EQ(leidas[0]->value(L::esZonaRepresentacion), c.representacion);
    EXPECT_EQ(leidas[0]->value(L::superficie), c.superficie);
    // The first case names a zone "Otra", which the project lacks; an unmatched name leaves the
    // zone empty and is no error.
    EXPECT_EQ(leidas[0]->parent(I::zona), nullptr);
    leidas[0]->delete_();
  }
  // a mode the reader does not know, or a record without children, makes nothing
  for (const Par& p : {parLuz("Conocido (Ensayado/justificado)", "", "<Name>A</Name>"), parLuz("Estimado", "", "")}) {
    // The first mode differs from kConocida just by a space and a capital, so modes are matched
    // exactly. The second is a known mode whose two halves are empty. Both must be passed over
    // without an exception.
    ContextoImportacion ctx(p.gbxml, p.quenta, proyecto);
    EXPECT_THAT(importarIluminaciones(ctx), IsEmpty());
  }
}

TEST_F(IluminacionDocumentosTest, AFailedReadingLeavesNoLighting) {
  struct Caso {
    const char* que;
    Par par;
    // Left empty where just the exception type is checked and not its wording.
    std::string mensaje;
  };
  // The first case needs its empty Zone element: a record with no children would be skipped
  // quietly, as the test above shows, and the missing Name would never be reported. "nan" is there
  // because common number parsers such as strtod accept it.
  const Caso casos[] = {
      {"no name anywhere", parLuz("Estimado", "", "<Zone/>"),
       "El LightingSystem «LightingSystem_1» no tiene el elemento Name"},
      {"a lamp outside the table", parLuz("Estimado", "<Lamp>Candle</Lamp>", "<Name>A</Name>"),
       "El documento de intercambio da la lámpara «Candle», que no es ninguno de los que se leen"},
      {"an activity outside the table", parLuz("Estimado", "", "<Name>A</Name><Activity>others</Activity>"),
       "El documento de intercambio da la actividad «others», que no es ninguno de los que se leen"},
      {"a decimal comma", parLuz("Estimado", "", "<Name>A</Name><LightingCoverage>12,5</LightingCoverage>"), ""},
      {"nan", parLuz("Conocido(ensayado/justificado)", "<InputWatts>nan</InputWatts>", "<Name>A</Name>"), ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ContextoImportacion ctx(c.par.gbxml, c.par.quenta, proyecto);
    // A plain try block instead of EXPECT_THROW, since the message is compared too. ADD_FAILURE is
    // reached when nothing was thrown, and it lets the remaining cases run.
    try {
      importarIluminaciones(ctx);
      ADD_FAILURE() << "read";
    } catch (const core::FileError& e) {
      if (!c.mensaje.empty()) {
        EXPECT_EQ(std::string(e.what()), c.mensaje);
      }
    }
    // These queries look at the whole store, not at one project. They hold because this test has
    // made no lighting of its own yet, so anything found would be left over from the failed
    // reading.
    EXPECT_THAT(*orm::objects<IluminacionEstimada>().all(), IsEmpty());
    EXPECT_THAT(*orm::objects<IluminacionConocida>().all(), IsEmpty());
  }
  // one bad record takes the good ones read before it with it
  auto* buena = estimada();
  auto* mala = conocida();
  mala->set(C::potenciaInstalada, 100.0);
  Par par = escribir({buena, mala});
  // Follows TARVO, then the second record (mala), then its second child, and puts a word there
  // that the reader refuses. buena comes first in the document, so it has been read by the time
  // this fails.
  par.quenta.child(0).child(1).child(1).setText("mucha");
  // The originals must go before the reading, or the final query would find buena itself and not
  // what the reader left behind.
  buena->delete_();
  mala->delete_();
  ContextoImportacion ctx(par.gbxml, par.quenta, proyecto);
  EXPECT_THROW(importarIluminaciones(ctx), core::FileError);
  EXPECT_THAT(*orm::objects<IluminacionEstimada>().all(), IsEmpty());
}

// --- Primary air ---

TEST_F(IluminacionDocumentosTest, PrimaryAirComesBack) {
  auto* con = de<AirePrimario>({orm::arg(I::nombre, "UTA-1"), orm::arg(A::caudal, 1500.0),
                                orm::arg(A::tieneRecuperadorDeCalor, true), orm::arg(A::rendEstRecuperador, 75)});
  con->set(I::zona, Value(static_cast<orm::Model*>(zona)));
  // no name, no flow, no recovery: nothing the reader cannot take back
  auto* vacio = de<AirePrimario>({});
  const Par par = escribir({con, vacio});
  // The empty unit still writes its five children, the third with empty text. The reader must take
  // such an element as unset and not try it as a number.
  EXPECT_THAT(par.quenta.child(0).child(1).childCount(), 5u);
  EXPECT_EQ(par.quenta.child(0).child(1).child(2).text(), "");
  Destino d;
  ContextoImportacion ctx(par.gbxml, par.quenta, d.proyecto);
  const std::vector<AirePrimario*> leidos = importarAiresPrimarios(ctx);
  ASSERT_EQ(leidos.size(), 2u);
  EXPECT_EQ(leidos[0]->get(I::nombre), "UTA-1");
  EXPECT_EQ(leidos[0]->parent(I::zona), d.ultima);
  EXPECT_EQ(leidos[0]->get(A::caudal), 1500.0);
  EXPECT_EQ(leidos[0]->get(A::tieneRecuperadorDeCalor), true);
  // Set as the integer 75 and compared as 75.0: the value comes back as a real number.
  EXPECT_EQ(leidos[0]->get(A::rendEstRecuperador), 75.0);
  EXPECT_EQ(leidos[0]->parent(I::proyecto), d.proyecto);
  EXPECT_FALSE(leidos[1]->get(I::nombre));
  EXPECT_FALSE(leidos[1]->get(A::caudal));
  // Recovery comes back as false, whereas the name and flow of the same unit come back without a
  // value.
  EXPECT_EQ(leidos[1]->get(A::tieneRecuperadorDeCalor), false);
  // the unit has no gbXML record
  Element g("gbXML");
  con->exportarAGbXML(g);
  EXPECT_EQ(g.childCount(), 0u);
}

// The gbXML half is a bare root because primary air is written to the Quenta document alone. The
// id "A" holds no number, so reading cannot depend on one.
Par parAire(const std::string& hijos) {
  return {core::xml::parse("<gbXML xmlns=\"" + kG + "\"/>"),
          core::xml::parse("<Quentaxml xmlns=\"" + kD + "\"><TARVO><AirPrimaryEquipment id=\"A\">" + hijos +
                           "</AirPrimaryEquipment></TARVO></Quentaxml>")};
}

TEST_F(IluminacionDocumentosTest, PrimaryAirReaderTakesValuesAndRefusesNonNumbers) {
  struct Caso {
    const char* que;
    std::string hijos;
    Value caudal;
    Value recuperador;
  };
  // None of these units has a Name, and each is still read, unlike a lighting record, where a
  // missing name is an error. Flow text is trimmed, so the value spread over three lines gives
  // 1500.0.
  const Caso buenos[] = {
      {"a flow over several lines", "<Airflow>\n  1500.0\n</Airflow>", Value(1500.0), Value(false)},
      {"a lone line feed is skipped", "<Airflow>\n</Airflow>", Value(), Value(false)},
      {"only True is true", "<HasHeatRecoveryUnit>true</HasHeatRecoveryUnit>", Value(), Value(false)},
      {"True", "<HasHeatRecoveryUnit>True</HasHeatRecoveryUnit>", Value(), Value(true)},
  };
  for (const Caso& c : buenos) {
    SCOPED_TRACE(c.que);
    const Par p = parAire(c.hijos);
    ContextoImportacion ctx(p.gbxml, p.quenta, proyecto);
    const auto leidos = importarAiresPrimarios(ctx);
    ASSERT_EQ(leidos.size(), 1u);
    EXPECT_EQ(leidos[0]->value(A::caudal), c.caudal);
    EXPECT_EQ(leidos[0]->value(A::tieneRecuperadorDeCalor), c.recuperador);
    // Needed for the second half of the test: units left here would still be in the store when it
    // is checked to be empty after each refused text.
    leidos[0]->delete_();
  }
  // what an older writer left for a unit without flow, and other texts that are no number
  for (const char* malo : {"<Airflow>None</Airflow>", "<Airflow>\n  </Airflow>", "<Airflow>1500,0</Airflow>",
                           "<SeasonalPerformance>inf</SeasonalPerformance>"}) {
    // Compare the blank flows: a single line feed was skipped above, but a line feed followed by
    // two spaces is tried as a number and refused.
    SCOPED_TRACE(malo);
    const Par p = parAire(std::string("<Name>UTA</Name>") + malo);
    ContextoImportacion ctx(p.gbxml, p.quenta, proyecto);
    EXPECT_THROW(importarAiresPrimarios(ctx), core::FileError);
    EXPECT_THAT(*orm::objects<AirePrimario>().all(), IsEmpty());
  }
  // a zone name with no project to look in gives no zone
  const Par p = parAire("<Zone>Oficinas</Zone>");
  // The fixture's project does have a zone "Oficinas", so a search across all projects would find
  // it; with a null project the unit must still be read, without a zone.
  ContextoImportacion sinProyecto(p.gbxml, p.quenta, nullptr);
  EXPECT_EQ(importarAiresPrimarios(sinProyecto).at(0)->parent(I::zona), nullptr);
}

}  // namespace
}  // namespace modeltest
