// The library server's requests against a server on the loopback interface that the fixture starts
// and stops: the addresses asked, the bodies read, the failures.
#include <gmock/gmock.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "catalog/captura_registro.hpp"
#include "core/errors.hpp"
#include "hostdb/hostdbutils.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model_fixture.hpp"
#include "orm/sqlite.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace hostlib::hostdbutils {
namespace {

using namespace std::chrono_literals;
using core::Value;
using ::testing::ElementsAre;

// The server runs in hilo and answers on its own threads, while the test body makes its calls from
// the main thread. The two sides share destinos, which is touched only with m held. Each test gets
// a new fixture, so the list of requests starts empty.
class ServidorBiblioteca : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    servidor.Get(R"(/api/.*)", [this](const httplib::Request& req, httplib::Response& res) {
      {
        // The inner block releases the lock before the answer is chosen. Held any longer, the
        // sleep for version 6 would make pedidos() wait as well.
        std::lock_guard<std::mutex> l(m);
        // The target is the address as sent, still percent-encoded, whereas req.path is already
        // decoded. Only the target can show how the client escaped its parts.
        destinos.push_back(req.target);
      }
      const std::string& p = req.path;
      if (p == "/api/Norvane/materiales")
        res.set_content(
            R"([{"model": "biblioteca.material", "pk": 40, "fields": {"nombre": "Corcho",)"
            R"( "NAME": "Corcho", "imagen": "http://127.0.0.1/imagenes/corcho.bmp"}},)"
            R"( {"model": "biblioteca.material", "pk": 41, "fields": {"nombre": "Arcilla", "NAME": "Arcilla"}}])",
            "application/json");
      else if (p == "/api/objeto")
        res.set_content(R"({"version": 12})", "application/json");
      else if (p == "/api/vacio")
        res.set_content("", "text/plain");
      else if (p == "/api/texto")
        res.set_content("<html>mantenimiento</html>", "text/html");
      else if (p == "/api/cortado")
        res.set_content("[1, 2", "application/json");
      else if (p.rfind("/api/versionBD/Norvane/", 0) == 0) {
        const std::string v = p.substr(std::string("/api/versionBD/Norvane/").size());
        if (v == "1") res.set_content("True", "text/plain");
        if (v == "2") res.set_content("True\n", "text/plain");
        if (v == "3") res.set_content("False", "text/plain");
        if (v == "4") res.set_content("true", "text/plain");
        // The body says True on purpose: a client that ignored the status would return the same
        // result, and only the expected warning tells the two apart.
        if (v == "5") {
          res.status = 500;
          res.set_content("True", "text/plain");
        }
        if (v == "7") res.status = 404;
        // The sleep of 1500 ms outlasts the 300 ms in rapido, so the client gives up first. The
        // request was recorded before the sleep and can still be checked.
        if (v == "6") {
          std::this_thread::sleep_for(1500ms);
          res.set_content("False", "text/plain");
        }
      } else
        res.status = 404;
    });
    // The system picks a free port, so parallel runs do not collide. Binding comes before the
    // thread starts because base needs the port number.
    puerto = servidor.bind_to_any_port("127.0.0.1");
    ASSERT_GT(puerto, 0);
    // The loop below holds the test back until the server is running, so that neither a first
    // request nor an early stop() comes too soon.
    hilo = std::thread([this] { servidor.listen_after_bind(); });
    while (!servidor.is_running()) std::this_thread::sleep_for(1ms);
    base = "http://127.0.0.1:" + std::to_string(puerto) + "/api";
    rapido.total = 300ms;
  }
  void TearDown() override {
    // The order matters: join() would wait forever on a server still listening. The thread must
    // also end here, since m and destinos are destroyed before servidor.
    servidor.stop();
    // TearDown runs even when the port assertion ended SetUp early; the thread was then never
    // started, and joining it would throw.
    if (hilo.joinable()) hilo.join();
    ModelTest::TearDown();
  }
  // Returns a copy made under the lock, so the caller can examine it while the server goes on
  // adding requests.
  std::vector<std::string> pedidos() {
    std::lock_guard<std::mutex> l(m);
    return destinos;
  }

  httplib::Server servidor;
  std::thread hilo;
  int puerto = 0;
  std::string base;
  std::mutex m;
  std::vector<std::string> destinos;
  catalog::http::Opciones rapido;
};

// An empty fabricante drops its segment altogether: the address is /api/objeto, not /api//objeto.
// A JSON object comes back as a dictionary, without being wrapped in a list.
TEST_F(ServidorBiblioteca, DownloadsTheDocumentOrAnEmptyList) {
  const struct {
    const char* fabricante;
    const char* funcion;
    std::string pedido;
    Value esperado;
  } casos[] = {
      {"", "objeto", "/api/objeto", Value::makeDict({{"version", 12}})},
      // A body that is no JSON text, or not a whole one.
      {"", "vacio", "/api/vacio", Value::makeList()},
      {"", "texto", "/api/texto", Value::makeList()},
      {"", "cortado", "/api/cortado", Value::makeList()},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.funcion);
    EXPECT_EQ(descargaDatosDelServidor(base, c.fabricante, c.funcion, rapido), c.esperado);
    // Calls are made one after another, so the last entry is the request of this case.
    EXPECT_EQ(pedidos().back(), c.pedido);
  }
  const Value materiales = descargaDatosDelServidor(base, "Norvane", "materiales", rapido);
  ASSERT_TRUE(materiales.isList());
  EXPECT_EQ(materiales.list().size(), 2u);
  EXPECT_EQ(pedidos().back(), "/api/Norvane/materiales");
}

TEST_F(ServidorBiblioteca, AddressPartsAreOnePathSegmentEach) {
  // No such operation on the server: the request is what counts here.
  EXPECT_THROW(descargaDatosDelServidor(base, "Nor vane/../x", "mate?riales", rapido), core::NetworkError);
  // The 404 does not throw here, unlike in the download above; the result is ignored because only
  // the address matters.
  OnComprobarVersionBDActual(base, "version BD", "a/b", "1.0 #2", rapido);
  // A slash inside a part becomes %2F, a question mark %3F and a hash %23, so none can split the
  // path, open a query or cut the address short. The matcher also demands exactly two requests, so
  // a retry would fail it.
  EXPECT_THAT(pedidos(), ElementsAre("/api/Nor%20vane%2F..%2Fx/mate%3Friales", "/api/version%20BD/a%2Fb/1.0%20%232"));
}

// Unlike an unreadable body, which yields an empty list, these throw: an error status, an empty
// address and a port where no server is expected.
TEST_F(ServidorBiblioteca, FailedDownloadsReachTheCaller) {
  EXPECT_THROW(descargaDatosDelServidor(base, "", "no-existe", rapido), core::NetworkError);
  EXPECT_THROW(descargaDatosDelServidor("", "", "", rapido), core::NetworkError);
  EXPECT_THROW(descargaDatosDelServidor("http://127.0.0.1:1", "", "x", rapido), core::NetworkError);
}

TEST_F(ServidorBiblioteca, OnlyExactlyTrueIsCurrentAndAFailedCheckCountsAsCurrent) {
  const struct {
    const char* version;
    bool actual;
    // Whether one warning is logged, which separates a real True from a result assumed after a
    // failure.
    bool aviso;
  } casos[] = {
      {"1", true, false},
      // The answer is compared whole and exactly.
      {"2", false, false},
      {"3", false, false},
      {"4", false, false},
      // An error status, a stall past the time-out, no such operation.
      {"5", true, true},
      {"6", true, true},
      {"7", true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.version);
    // A new capture for each case, so that the count covers that case alone.
    catalogtest::CapturaRegistro captura;
    EXPECT_EQ(OnComprobarVersionBDActual(base, "versionBD", "Norvane", c.version, rapido), c.actual);
    EXPECT_EQ(pedidos().back(), "/api/versionBD/Norvane/" + std::string(c.version));
    EXPECT_EQ(captura.lineas().size(), c.aviso ? 1u : 0u);
    // The size check above does not stop the test, so an empty capture must be ruled out before
    // indexing.
    if (c.aviso && !captura.lineas().empty()) {
      EXPECT_THAT(captura.lineas()[0], ::testing::StartsWith("No se ha podido comprobar si la versión de la base de "
                                                             "datos de la biblioteca es la actual: "));
    }
  }
  // Every part empty: an address the client cannot use.
  catalogtest::CapturaRegistro captura;
  EXPECT_TRUE(OnComprobarVersionBDActual("", "", "", "", rapido));
  EXPECT_EQ(captura.lineas().size(), 1u);
}

TEST_F(ServidorBiblioteca, DownloadedRecordsLoadIntoTheLibrary) {
  modeltest::CarpetaTemporal carpeta;
  const auto ruta = carpeta.ruta() / "bbdd.dat";
  tarvo::crearBaseDatosDesdeScript(ruta, std::filesystem::path(NV_HOSTDB_DATA) / "biblioteca.sql");
  // The setting belongs to the model's shared information, not to this fixture, so it is taken
  // back once the load is done; otherwise the path would outlive carpeta.
  orm::info<model::Material>().assignSetting(orm::setting::rutaBaseDatos, ruta.string());
  const Value lista = descargaDatosDelServidor(base, "Norvane", "materiales", rapido);
  cargarElementosBD(orm::info<model::Material>(), lista);
  orm::info<model::Material>().unassignSetting(orm::setting::rutaBaseDatos.name());
  auto materiales = orm::objects<model::Material>().all()->snapshot();
  ASSERT_EQ(materiales.size(), 2u);
  // A library class: the registry's ids, not the server's keys; the picture's file name only.
  EXPECT_EQ(materiales[0]->id(), 1);
  EXPECT_EQ(materiales[0]->value(model::Material::imagen), Value("corcho.bmp"));
  // The downloaded list ends up with the bare name too, although the server sent a full address
  // for the picture.
  EXPECT_EQ(lista.list()[0].dict().at("fields").dict().at("imagen"), Value("corcho.bmp"));
}

}  // namespace
}  // namespace hostlib::hostdbutils
