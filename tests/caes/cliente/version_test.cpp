// Tests for the add-on version check and the JSON download against a server on the loopback
// interface.
#include <gtest/gtest.h>
#include <httplib.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "caes/cliente.hpp"
#include "core/errors.hpp"

namespace caes {
namespace {

using namespace std::chrono_literals;
using core::Json;

// Runs the version check and the JSON download against an HTTP server on a free loopback port,
// whose handlers choose the answer by the last part of the path. The fixture adds an Avisos sink
// to the process-wide default logger and keeps in `destinos` the target of each version request. A
// failed check gives the same pair as a current version, so the tests tell the two apart by the
// warnings the sink caught and the targets the server saw.
class Avisos : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lineas;

 protected:
  // Keeps the bare message, without the logger's pattern, so a test can check how it starts. The
  // payload is a view with no closing NUL and must be copied by its length.
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level >= spdlog::level::warn) lineas.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

// GET /controlUsoComplemento/comprobarVersion/<name>/<version> answers by the version; /datos/<x>
// by x.
class ServidorVersion : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server library matches the decoded path. The first group may hold slashes and the second
    // may not, so "Nor%2Fvane%20%C3%B1/actual" still gives "actual" as the version.
    servidor.Get(R"(/controlUsoComplemento/comprobarVersion/(.+)/([^/]+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                   // The raw target, because the decoded path would lose the percent escapes that
                   // the encoding test compares.
                   destinos.push_back(req.target);
                   const std::string v = req.matches[2];
                   const auto json = [&](const char* t) { res.set_content(t, "application/json"); };
                   if (v == "vieja") json(R"({"esVersionActual": false, "urlVersionActual": "https://127.0.0.1:9/n.zip"})");
                   if (v == "actual") json(R"({"esVersionActual": true, "urlVersionActual": "", "otra": 1})");
                   if (v == "tipos") json(R"({"esVersionActual": "no", "urlVersionActual": null})");
                   if (v == "falta") json(R"({"esVersionActual": false})");
                   if (v == "lista") json(R"([true, ""])");
                   if (v == "vacia") json("");
                   if (v == "html") res.set_content("<html></html>", "text/html");
                   if (v == "404") res.status = 404;
                   if (v == "500") res.status = 500;
                   if (v == "lenta") {
                     // Outlasts the 300 ms that the failure test allows. The late answer says
                     // false, so a limit that did not work would show as a wrong value.
                     std::this_thread::sleep_for(1s);
                     json(R"({"esVersionActual": false, "urlVersionActual": "x"})");
                   }
                 });
    servidor.Get(R"(/datos/(.+))", [](const httplib::Request& req, httplib::Response& res) {
      const std::string x = req.matches[1];
      if (x == "lista") res.set_content("[]", "application/json");
      if (x == "objeto") res.set_content(R"({"a": [1, 2]})", "application/json");
      if (x == "nulo") res.set_content("null", "application/json");
      if (x == "texto") res.set_content("no es json", "text/plain");
      if (x == "404") res.status = 404;
    });
    puerto = servidor.bind_to_any_port("127.0.0.1");
    ASSERT_GT(puerto, 0);
    hilo = std::thread([this] { servidor.listen_after_bind(); });
    while (!servidor.is_running()) std::this_thread::sleep_for(1ms);
    host = "127.0.0.1:" + std::to_string(puerto);
    spdlog::default_logger()->sinks().push_back(avisos);
  }
  void TearDown() override {
    auto& s = spdlog::default_logger()->sinks();
    // The logger outlives the fixture, so a sink left in it would go on collecting in later tests.
    s.erase(std::remove(s.begin(), s.end(), avisos), s.end());
    servidor.stop();
    // The thread was not started if the port could not be bound, hence the check.
    if (hilo.joinable()) hilo.join();
  }

  httplib::Server servidor;
  std::thread hilo;
  int puerto = 0;
  std::string host;
  std::vector<std::string> destinos;
  std::shared_ptr<Avisos> avisos = std::make_shared<Avisos>();
};

TEST_F(ServidorVersion, TheVersionCheckAnswersCurrentOnEveryFailure) {
  const catalog::http::Opciones rapidas{.conexion = 2s, .total = 300ms};
  const struct {
    const char* name;
    const char* version;
    Json es, url;
    bool aviso;  // one warning "Exception"
  } casos[] = {
      {"older", "vieja", false, "https://127.0.0.1:9/n.zip", false},
      {"current_extra_members", "actual", true, "", false},
      // The values as they come, whatever their type.
      {"other_types", "tipos", "no", nullptr, false},
      {"member_missing", "falta", true, "", true},
      {"array", "lista", true, "", true},
      {"empty_body", "vacia", true, "", true},
      {"html_200", "html", true, "", true},
      {"status_404", "404", true, "", true},
      {"status_500", "500", true, "", true},
      {"time_out", "lenta", true, "", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    avisos->lineas.clear();
    const auto [es, url] = comprobarVersionActualComplemento(c.version, "Norvane", host, "http", rapidas);
    EXPECT_EQ(es, c.es);
    EXPECT_EQ(url, c.url);
    // Must end the test on a wrong count, since the next check indexes the first line.
    ASSERT_EQ(avisos->lineas.size(), c.aviso ? 1u : 0u);
    if (c.aviso) {
      EXPECT_TRUE(avisos->lineas[0].starts_with("Exception")) << avisos->lineas[0];
    }
  }
  EXPECT_EQ(destinos[0], "/controlUsoComplemento/comprobarVersion/Norvane/vieja");
}

TEST_F(ServidorVersion, TheVersionChecksAddressIsEncodedAndHttpsByDefault) {
  // A slash in the name stays inside its segment.
  comprobarVersionActualComplemento("actual", "Nor/vane ñ", host, "http");
  ASSERT_EQ(destinos.size(), 1u);
  EXPECT_EQ(destinos[0], "/controlUsoComplemento/comprobarVersion/Nor%2Fvane%20%C3%B1/actual");
  // By default the request goes encrypted, which this plain server cannot answer; the defaults
  // name no host at all.
  avisos->lineas.clear();
  // The server would answer false for "vieja", so true can only be the fallback. Each of the two
  // calls logs one warning, and `destinos` still holds just the first request.
  EXPECT_EQ(comprobarVersionActualComplemento("vieja", "Norvane", host), (std::pair<Json, Json>{true, ""}));
  EXPECT_EQ(comprobarVersionActualComplemento(), (std::pair<Json, Json>{true, ""}));
  EXPECT_EQ(avisos->lineas.size(), 2u);
  EXPECT_EQ(destinos.size(), 1u);
}

TEST_F(ServidorVersion, TheJsonDownload) {
  const std::string server = "http://" + host;
  EXPECT_EQ(descargaDatosEnJSONDelServidor(server, "datos/lista"), Json::array());
  // A body that is not JSON gives the same empty list as a real "[]", while a 404 throws and null
  // comes through as null. None of them logs a warning.
  EXPECT_EQ(descargaDatosEnJSONDelServidor(server, "datos/texto"), Json::array());
  EXPECT_EQ(descargaDatosEnJSONDelServidor(server, "datos/objeto"), (Json{{"a", {1, 2}}}));
  EXPECT_TRUE(descargaDatosEnJSONDelServidor(server, "datos/nulo").is_null());
  EXPECT_THROW(descargaDatosEnJSONDelServidor(server, "datos/404"), core::NetworkError);
  EXPECT_TRUE(avisos->lineas.empty());
}

}  // namespace
}  // namespace caes
