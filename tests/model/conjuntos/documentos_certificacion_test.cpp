// The certificate report and XML document of a measure set's improved building.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conjuntos/conjunto_calificado.hpp"
#include "error_esperado.hpp"
#include "model/proyecto/datos_administrativos.hpp"

namespace modeltest {
namespace {

using model::ConjuntoMedidaMejora;
using model::DatosAdministrativos;
using model::DatosInforme;
using model::Proyecto;

// Checks the path from a measure set to the certificate writers: the generator rates the group,
// prepares the report configuration, then hands both to the host with the administrative data. The
// fixture keeps its own handles on the configuration and administrative lists, so tests can tell a
// shared list from a copy by address. The fake host records ratings and writer calls, which shows
// what ran and how far a failing generator got.
Value b(const char* s) { return Value::bytes(s); }

// A project read from the host: its report configuration (three set names, comments,
// documentation, a report date as its parts) and its administrative row.
class DocumentosCertificacionTest : public ConjuntoTest {
 protected:
  void SetUp() override {
    // Must come first: it makes the project and the set that the lines below fill in.
    ConjuntoTest::SetUp();
    calificaProyecto(resultados({}));
    // The tests index this layout: 3 is the comments, 4 the documentation and 5 the nested date
    // list.
    configuracion = Value::makeList({b("Envolvente"), b(""), b(""), b("Visita de marzo"), b(""),
                                     Value::makeList({b("16"), b("12"), b("2026")})});
    informe().set(DatosInforme::datosOriginalTarvo, configuracion);
    admin = Value::makeList({b("Casa Prado"), b("Calle Mayor 3")});
    proyecto->related(Proyecto::datosAdministrativos)->set(DatosAdministrativos::datosOriginalTarvo, admin);
  }
  DatosInforme& informe() { return *proyecto->related(Proyecto::datosInforme); }

  Value configuracion;
  Value admin;
};

TEST_F(DocumentosCertificacionTest, ReportDataIsAFreshCopyWithoutCommentsOrDocumentation) {
  const Value primera = conjunto->datosInforme();
  const Value segunda = conjunto->datosInforme();
  EXPECT_EQ(primera, Value::makeList({b("Envolvente"), b(""), b(""), b("-"), b("-"),
                                      Value::makeList({b("16"), b("12"), b("2026")})}));
  // Addresses are compared because equal contents would not show whether two lists are shared. The
  // nested date needs its own check, since a shallow copy would still share it.
  EXPECT_NE(&primera.list(), &segunda.list());
  EXPECT_NE(&primera.list()[5].list(), &configuracion.list()[5].list());
  // Writing through the first copy must reach neither the second nor the stored configuration.
  primera.list()[0] = b("Otro");
  primera.list()[5].list()[0] = b("1");
  EXPECT_EQ(segunda.list()[0], b("Envolvente"));
  EXPECT_EQ(configuracion.list()[3], b("Visita de marzo"));
  EXPECT_EQ(configuracion.list()[5].list()[0], b("16"));
}

TEST_F(DocumentosCertificacionTest, ReportDataNeedsTheHostsConfiguration) {
  informe().set(DatosInforme::datosOriginalTarvo, Value());
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->datosInforme(); }, core::ErrorKind::UserData,
                       "El proyecto no tiene la configuración del informe de Tarvo: no se ha leído de un "
                       "proyecto de Tarvo"));
  // Four entries fill positions 0 to 3, so the first one missing is 4, as the message says. A
  // short list is a File error, while an absent one is UserData.
  informe().set(DatosInforme::datosOriginalTarvo, Value::makeList({b(""), b(""), b(""), b("")}));
  EXPECT_TRUE(fallaCon([&] { (void)conjunto->datosInforme(); }, core::ErrorKind::File,
                       "La configuración del informe del proyecto de Tarvo tiene 4 posiciones y le falta la 4 "
                       "(configuracionInforme)"));
}

// Each writer, with the keywords it is handed, in order.
struct Generador {
  const char* escritor;
  void (ConjuntoMedidaMejora::*genera)(const std::string&);
  // Compared as a whole, so an extra, missing or reordered keyword fails the test.
  std::vector<std::string> claves;
};
const Generador kGeneradores[] = {
    {"GeneraInforme",
     &ConjuntoMedidaMejora::generarInformeCertificacion,
     {"filename", "objEdificio", "datosAdmin", "listadoConjuntosMMUsuario", "datosEconomicos",
      "datosConfiguracionInforme"}},
    // No economic data at all, and the procedure of an existing building.
    {"escribirXML",
     &ConjuntoMedidaMejora::generarXMLCertificacion,
     {"filename", "objEdificio", "datosAdmin", "listadoConjuntosMMUsuario", "datosConfiguracionInforme",
      "tipoProcedimiento"}},
};

// Returns a reference into the recorded arguments, which lets callers compare addresses. A missing
// key fails the test without stopping it and yields a null value, static so that the reference
// stays valid.
const Value& argumento(const tarvo::ArgumentosNombrados& argumentos, const std::string& clave) {
  for (const auto& a : argumentos)
    if (a.first == clave) return a.second;
  static const Value ninguno;
  ADD_FAILURE() << "no " << clave;
  return ninguno;
}

// The writer gets the building the rating just made, the project's very administrative row and
// the prepared configuration.
TEST_F(DocumentosCertificacionTest, GeneratorsRateThenHandTheWriterTheImprovedBuilding) {
  for (const Generador& g : kGeneradores) {
    SCOPED_TRACE(g.escritor);
    // Both generators share one host, so its records are emptied to count each round alone.
    host.calificados.clear();
    host.escritos.clear();
    (conjunto->*g.genera)("C:\\certificados\\mejorado.pdf");
    // In the second round the group already holds an improved building, yet it must be rated
    // again.
    ASSERT_EQ(host.calificados.size(), 1u);
    ASSERT_EQ(host.escritos.size(), 1u);
    EXPECT_EQ(host.escritos[0].first, g.escritor);
    const tarvo::ArgumentosNombrados& a = host.escritos[0].second;
    std::vector<std::string> claves;
    for (const auto& par : a) claves.push_back(par.first);
    EXPECT_EQ(claves, g.claves);
    EXPECT_EQ(argumento(a, "filename"), Value("C:\\certificados\\mejorado.pdf"));
    // Each rating puts a new building in the group, so the same address means the writer got the
    // one made by this call.
    EXPECT_EQ(&argumento(a, "objEdificio").object(), &grupo->get("datosNuevoEdificio").object());
    EXPECT_EQ(&argumento(a, "datosAdmin").list(), &admin.list());
    EXPECT_EQ(argumento(a, "listadoConjuntosMMUsuario"), Value::makeList());
    EXPECT_EQ(argumento(a, "datosConfiguracionInforme"), conjunto->datosInforme());
    EXPECT_NE(&argumento(a, "datosConfiguracionInforme").list(), &configuracion.list());
  }
  // The loop clears the records every round, so entry 0 is now the XML writer's call, the one with
  // this keyword.
  EXPECT_EQ(argumento(host.escritos[0].second, "tipoProcedimiento"), b("CertificacionExistente"));
  host.escritos.clear();
  // Called without a path, the generator passes an empty filename.
  conjunto->generarInformeCertificacion();
  EXPECT_EQ(argumento(host.escritos[0].second, "datosEconomicos"), Value::makeList());
  EXPECT_EQ(argumento(host.escritos[0].second, "filename"), Value(""));
}

// A failure stops the generator before the writer: the rating's, or the configuration's after it.
TEST_F(DocumentosCertificacionTest, GeneratorsStopBeforeTheWriterOnAFailure) {
  for (const Generador& g : kGeneradores) {
    SCOPED_TRACE(g.escritor);
    const auto genera = [c = conjunto, f = g.genera] { (c->*f)("a.pdf"); };
    host.calificados.clear();
    // The fake notes the group and then throws, so even this failed rating is counted.
    host.fallo = "el grupo no se puede calificar";
    EXPECT_TRUE(fallaCon(genera, core::ErrorKind::Internal, "el grupo no se puede calificar"));
    host.fallo.clear();
    informe().set(DatosInforme::datosOriginalTarvo, Value());
    EXPECT_TRUE(fallaCon(genera, core::ErrorKind::UserData,
                         "El proyecto no tiene la configuración del informe de Tarvo: no se ha leído de un "
                         "proyecto de Tarvo"));
    // One rating threw and the next succeeded before the configuration failed, hence two. A count
    // of one would mean the configuration was checked before rating.
    EXPECT_EQ(host.calificados.size(), 2u);
    EXPECT_TRUE(host.escritos.empty());
    // Put back so the next generator starts with a valid configuration.
    informe().set(DatosInforme::datosOriginalTarvo, configuracion);
  }
}

}  // namespace
}  // namespace modeltest
