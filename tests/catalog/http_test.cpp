// Tests for the HTTP client and the catalogue version check against a server on the loopback
// interface that the fixture starts and stops.
#include "catalog/http.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

#include "addon/estado.hpp"
#include "catalog/captura_registro.hpp"
#include "catalog/lector.hpp"
#include "core/errors.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/servidor_crudo.hpp"

namespace catalog {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using catalogtest::CapturaRegistro;

// Answers GET /libreriasNorvane/esLaVersionActual/<maker>/<version> by the version: 1 "True",
// 2 "true", 3 "True\n", 4 status 500, 5 a connection closed in the middle of the body, 6 "True"
// after a second, 7 status 404; /lenta "ok" after 2.2 s; /grande a body of 10 000 bytes; anything
// else 404.
class ServidorPrueba : public ::testing::Test {
 protected:
  // Handlers are registered before the port is bound and the thread starts, so no request can meet
  // a half-configured server. The first group of the pattern is greedy and the last one refuses
  // slashes, so the version is what follows the last slash even when the decoded maker holds one,
  // as "Nor vane/ñ" does.
  void SetUp() override {
    servidor.Get(R"(/libreriasNorvane/esLaVersionActual/(.+)/([^/]+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                   {
                     // Handlers run on the server's own threads while the test thread reads the
                     // list. The inner block gives the lock back before any sleep below, so a slow
                     // answer does not hold it.
                     std::lock_guard<std::mutex> l(m);
                     // The target is the request line's address as it was sent, still
                     // percent-encoded, which lets a test compare the encoding itself; the pattern
                     // is matched against the decoded path.
                     destinos.push_back(req.target);
                   }
                   const std::string version = req.matches[2];
                   res.status = 200;
                   if (version == "1") res.set_content("True", "text/plain");
                   if (version == "2") res.set_content("true", "text/plain");
                   if (version == "3") res.set_content("True\n", "text/plain");
                   if (version == "4") {
                     res.status = 500;
                     res.set_content("True", "text/plain");
                   }
                   if (version == "5") {
                     // The provider promises 100 bytes, writes 2 and returns false, which makes
                     // httplib drop the connection. The client then holds a body shorter than its
                     // announced length.
                     res.set_content_provider(100, "text/plain", [](std::size_t, std::size_t, httplib::DataSink& sink) {
                       sink.write("Tr", 2);
                       return false;
                     });
                   }
                   if (version == "6") {
                     // One second is well past the 300 ms limits of the tests that ask for this
                     // version, so they end by their time limit and not by this answer.
                     std::this_thread::sleep_for(1s);
                     res.set_content("True", "text/plain");
                   }
                   // Two more versions are answered "True": a fractional one for the address
                   // encoding test and a long integer for the add-on's check.
                   if (version == "3.5" || version == "20261104") res.set_content("True", "text/plain");
                   if (version == "7") res.status = 404;
                 });
    servidor.Get("/lenta", [](const httplib::Request&, httplib::Response& res) {
      // At 2.2 s a function called about once a second has had time to run twice before the answer
      // comes.
      std::this_thread::sleep_for(2200ms);
      res.set_content("ok", "text/plain");
    });
    servidor.Get("/grande", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(10000, 'x'), "text/plain");
    });
    // Binding apart from listening gives the port number before the thread starts, and a port
    // picked by the system keeps parallel runs from colliding.
    puerto = servidor.bind_to_any_port("127.0.0.1");
    // If this fails, SetUp returns with no thread started. Googletest still runs TearDown, whose
    // joinable check covers that case.
    ASSERT_GT(puerto, 0);
    // listen_after_bind blocks until stop is called, hence a thread of its own. The wait below
    // keeps a test from sending its first request before the server runs.
    hilo = std::thread([this] { servidor.listen_after_bind(); });
    while (!servidor.is_running()) std::this_thread::sleep_for(1ms);
    base = "http://127.0.0.1:" + std::to_string(puerto);
  }
  // May run twice: one test calls it by hand to get a dead port, and googletest calls it again at
  // the end. After the first join the thread is no longer joinable, so the second call does
  // nothing to it.
  void TearDown() override {
    servidor.stop();
    if (hilo.joinable()) hilo.join();
  }

  httplib::Server servidor;
  // Has to be joined before the fixture is destroyed, since destroying a joinable std::thread ends
  // the program.
  std::thread hilo;
  int puerto = 0;
  std::string base;
  // Guards destinos, which the handlers write and the tests read.
  std::mutex m;
  // The raw targets of the version requests in order of arrival; /lenta, /grande and unknown paths
  // are not recorded.
  std::vector<std::string> destinos;
  CapturaRegistro captura;
};

TEST_F(ServidorPrueba, OnlyTheExactBodyTrueSaysTheCatalogueIsCurrent) {
  // The total of 300 ms lies between the immediate answers and the one-second answer of version 6,
  // so only that case times out.
  const http::Opciones rapidas{.conexion = 2s, .total = 300ms};
  const struct {
    const char* name;
    core::Value version;
    bool actual;
    const char* aviso;  // what the warning says, or null for none
  } casos[] = {
      {"True", 1, true, nullptr},
      {"lower_case", 2, false, nullptr},
      {"line_end", 3, false, nullptr},
      // An unreadable answer counts as current, and says why on the log.
      {"status_500", 4, true, "con el estado 500"},
      {"closed_mid_body", 5, true, "ha fallado"},
      {"time_out", 6, true, "ha excedido el tiempo de espera"},
      {"unknown_is_404", 7, true, "con el estado 404"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // The capture keeps the lines of the earlier cases, so each case counts only what it added:
    // one line when a warning is due, none otherwise.
    const std::size_t antes = captura.lineas().size();
    EXPECT_EQ(esLaVersionActual(base + "/libreriasNorvane", "Norvane", c.version, rapidas), c.actual);
    // Fatal on purpose: the checks below read the last line, which belongs to this case only if
    // exactly one was added.
    ASSERT_EQ(captura.lineas().size() - antes, c.aviso ? 1u : 0u);
    if (c.aviso) {
      EXPECT_TRUE(
          captura.lineas().back().starts_with("No se ha podido comprobar si la versión del catálogo es la actual"));
      EXPECT_NE(captura.lineas().back().find(c.aviso), std::string::npos) << captura.lineas().back();
    }
  }
}

TEST_F(ServidorPrueba, TheAddressPartsArePercentEncoded) {
  // The maker holds a space, a slash and a two-byte UTF-8 letter. Its slash must go as %2F, or the
  // server would see one path segment more; the number 3.5 must be written without trailing zeros.
  EXPECT_TRUE(esLaVersionActual(base + "/libreriasNorvane", "Nor vane/ñ", 3.5));
  ASSERT_EQ(destinos.size(), 1u);
  EXPECT_EQ(destinos[0], "/libreriasNorvane/esLaVersionActual/Nor%20vane%2F%C3%B1/3.5");
}

TEST_F(ServidorPrueba, TheAddOnsCheckUsesTheFixedDataAndTheLoadedVersion) {
  addon::fixeddata::Ajustes ajustes;
  // Host and scheme are turned to the fixture's server, so the add-on's check runs its real path
  // with no outside network.
  ajustes.hostAplicaciones = "127.0.0.1:" + std::to_string(puerto);
  ajustes.esquemaAplicaciones = "http";
  const auto fijos = addon::fixeddata::construir({"/opt/tarvo", "/tmp", false}, ajustes);
  addon::EstadoComplemento estado;
  // The check is given only the fixed data, so it has to take the version from the installed
  // state. The state is declared first and therefore outlives its installation.
  addon::EstadoInstalado instalado(estado);
  estado.versionActual = 20261104;
  EXPECT_TRUE(OnComprobarVersionActual(fijos));
  // Changing the state between the calls shows that the version is read at each check and not kept
  // from the first. The server answers version 2 with a lower-case "true", which does not count as
  // current.
  estado.versionActual = 2;
  EXPECT_FALSE(OnComprobarVersionActual(fijos));
  EXPECT_EQ(destinos, (std::vector<std::string>{"/libreriasNorvane/esLaVersionActual/Norvane/20261104",
                                                "/libreriasNorvane/esLaVersionActual/Norvane/2"}));
}

TEST_F(ServidorPrueba, FailuresAreNetworkErrorsSayingWhatHappened) {
  const struct {
    const char* name;
    std::string url;
    // Braces left empty take the default options; the size case sets only the cap, 1000 bytes
    // against a body of 10 000.
    http::Opciones opciones;
    const char* dice;
  } casos[] = {
      {"status", base + "/nada", {}, "con el estado 404"},
      {"size_cap", base + "/grande", {.tamanoMaximo = 1000}, "supera el tamaño máximo de 1000 bytes"},
      {"closed_mid_body", base + "/libreriasNorvane/esLaVersionActual/Norvane/5", {}, "ha fallado"},
      {"other_protocol", "file:///etc/hostname", {}, "ha fallado"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    try {
      http::get(c.url, c.opciones);
      ADD_FAILURE() << "the request succeeded";
    } catch (const core::NetworkError& e) {
      EXPECT_NE(std::string(e.what()).find(c.dice), std::string::npos) << e.what();
    }
  }
  // The cap is inclusive: a body of exactly 10 000 bytes passes a cap of 10 000.
  EXPECT_EQ(http::get(base + "/grande", {.tamanoMaximo = 10000}).size(), 10000u);
  // Nothing listens on the port once the server has stopped.
  TearDown();
  // The address still names the port the server had, so this is a refused connection and not an
  // error status.
  EXPECT_THROW(http::get(base + "/grande"), core::NetworkError);
}

// One time limit for several requests: the request under way ends by it whatever its own time-out,
// and once one has run out of time the others are not sent at all.
TEST_F(ServidorPrueba, ASharedTimeLimitEndsTheRequestAndSendsNoOtherAfterATimeOut) {
  // Both requests share this one object through the options, which is how the second learns that
  // the first used up the time.
  const auto plazo = std::make_shared<http::Plazo>(300ms);
  // The request's own limit of 20 s is far beyond the server's one second, so only the shared 300
  // ms can end it.
  const http::Opciones opciones{.total = 20s, .plazo = plazo};
  const auto inicio = std::chrono::steady_clock::now();
  try {
    http::get(base + "/libreriasNorvane/esLaVersionActual/Norvane/6", opciones);
    ADD_FAILURE() << "the request succeeded";
  } catch (const http::ErrorPeticion& e) {
    EXPECT_EQ(e.fallo(), http::Fallo::TiempoAgotado);
  }
  // The server would answer after a second; ending before 900 ms proves that the limit cut the
  // wait, with 600 ms to spare for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - inicio, 900ms);
  // The handler notes the target before it sleeps, so the first request is counted here although
  // its answer never arrived.
  const std::size_t pedidas = [&] {
    std::lock_guard<std::mutex> l(m);
    return destinos.size();
  }();
  try {
    // Version 1 is answered at once, so nothing but the spent limit can make this request fail.
    // Its message says "no se ha hecho", the wording for a request that was not sent.
    http::get(base + "/libreriasNorvane/esLaVersionActual/Norvane/1", opciones);
    ADD_FAILURE() << "the request was sent";
  } catch (const http::ErrorPeticion& e) {
    EXPECT_EQ(e.fallo(), http::Fallo::TiempoAgotado);
    EXPECT_EQ(std::string(e.what()), "La petición a " + base +
                                         "/libreriasNorvane/esLaVersionActual/Norvane/1 no se ha hecho: se ha agotado "
                                         "el tiempo de espera");
  }
  std::lock_guard<std::mutex> l(m);
  // The same count as before the second call: the server saw nothing of it.
  EXPECT_EQ(destinos.size(), pedidas);
}

// A slow answer tells the caller about once a second that it is still waited for; what the caller's
// function throws ends the request and reaches the caller.
TEST_F(ServidorPrueba, ASlowAnswerIsToldWhileItIsWaitedFor) {
  int esperas = 0;
  EXPECT_EQ(http::get(base + "/lenta", {.enEspera = [&] { ++esperas; }}), "ok");
  // The wait lasts 2.2 s, so about two calls are due. The upper bound leaves room for timing but
  // catches a function called at every turn of the transfer loop.
  EXPECT_GE(esperas, 2);
  EXPECT_LE(esperas, 5);
  // The exception must arrive with its own type, not turned into a network error, so that a caller
  // can tell a cancellation from a failure.
  EXPECT_THROW(http::get(base + "/lenta", {.enEspera = [] { throw core::UserDataError("cancelada"); }}),
               core::UserDataError);
}

const std::string kAceptada = "{\"precioCAEkWh\":1,\"ahorroEnergetico\":2}";

// The length is counted in bytes from the body itself, so the client knows where the answer ends
// without the connection being closed.
std::string respuestaJson(const std::string& cuerpo) {
  return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(cuerpo.size()) +
         "\r\n\r\n" + cuerpo;
}

// A header is one line of the request: what a header carries (a token a server gave) never adds a
// header of its own, ends the request's head or is cut at a NUL, whichever request carries it.
TEST(Cabeceras, AHeaderThatWouldNotGoAsOneLineIsRefusedAndNothingSent) {
  nvtest::ServidorCrudo servidor([](const std::string&) { return respuestaJson(kAceptada); });
  const std::string url = servidor.base() + "/gestion/";
  const struct {
    const char* name;
    // Held as std::string because one value has a NUL inside; a plain C string would end there and
    // the case would test nothing.
    std::string nombre, valor;
    // Byte positions count from 1. "Bearer tok" takes ten bytes, so the CR or NUL after it is byte
    // 11; in "a\nX-Inyectado: si" the LF is byte 2.
    const char* dice;
  } casos[] = {
      {"crlf_adds_a_header", "Authorization", "Bearer tok\r\nX-Inyectado: si",
       "el valor de la cabecera «Authorization» lleva un retorno de carro (CR) en su byte 11, que ninguna cabecera "
       "puede llevar"},
      {"crlf_ends_the_head_and_begins_a_request", "Authorization",
       "Bearer tok\r\nContent-Length: 0\r\n\r\nGET /gestion/contrabando/ HTTP/1.1\r\nHost: h\r\nX-Relleno: ",
       "el valor de la cabecera «Authorization» lleva un retorno de carro (CR) en su byte 11, que ninguna cabecera "
       "puede llevar"},
      {"bare_lf", "X-Otra", "a\nX-Inyectado: si",
       "el valor de la cabecera «X-Otra» lleva un salto de línea (LF) en su byte 2, que ninguna cabecera puede llevar"},
      {"nul_would_cut_it", "Authorization", "Bearer tok\0x"s,
       "el valor de la cabecera «Authorization» lleva un byte nulo (NUL) en su byte 11, que ninguna cabecera puede "
       "llevar"},
      {"name_with_a_line_break", "X-Uno\r\nX-Inyectado", "si",
       "«X-Uno\\x0D\\x0AX-Inyectado» no es un nombre de cabecera"},
      {"name_with_a_colon", "X-Uno: a", "si", "«X-Uno: a» no es un nombre de cabecera"},
      {"empty_name", "", "si", "«» no es un nombre de cabecera"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // A valid header goes first, so a check that looked only at the first pair would let these
    // cases through.
    const http::Pares cabeceras{{"X-Antes", "1"}, {c.nombre, c.valor}};
    for (const bool esPost : {true, false}) {
      try {
        if (esPost) {
          http::post(url, {{"ficha", "{}"}}, cabeceras);
        } else {
          http::getConCabeceras(url, cabeceras);
        }
        ADD_FAILURE() << "the request was sent";
      } catch (const http::ErrorPeticion& e) {
        EXPECT_EQ(e.fallo(), http::Fallo::Otro);
        EXPECT_EQ(std::string(e.what()), "La petición a " + url + " no se ha hecho: " + c.dice);
        // What the value carries is never told: it may be a credential.
        EXPECT_EQ(std::string(e.what()).find("Bearer"), std::string::npos) << e.what();
      }
    }
  }
  // None of the seven cases, each tried as a POST and as a GET, reached the server: the check
  // comes before the sending.
  EXPECT_TRUE(servidor.peticiones().empty());
  // Every other byte of a value goes as it is: a bearer token's characters, a tab, UTF-8.
  const std::string valor = "Bearer aZ09-._~+/== \t\xC3\xB1";
  EXPECT_EQ(http::post(url, {}, {{"Authorization", valor}}).cuerpo, kAceptada);
  ASSERT_EQ(servidor.peticiones().size(), 1u);
  // The line breaks on both sides prove that the value went whole, as one line, with nothing
  // trimmed or added.
  EXPECT_NE(servidor.peticiones()[0].find("\r\nAuthorization: " + valor + "\r\n"), std::string::npos);
}

// An answer no HTTP client can read is told by what is wrong with it, never by the library's code,
// and as no connection failure: the server answered.
TEST(RespuestaMalFormada, EachKindIsNamedInWordsAndIsNoConnectionFailure) {
  const struct {
    const char* name;
    // A std::string again, so that the answer with a NUL in a header is served complete.
    std::string respuesta;
    // Several faults share a sentence, so the cases differ in where reading stops. The chunk size
    // "zz" is no hexadecimal number and breaks the framing, while the damaged gzip comes in a
    // well-formed chunk of two bytes and fails only when it is decompressed.
    const char* dice;
  } casos[] = {
      {"header_line_without_colon",
       "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nEstoNoEsUnaCabecera\r\nContent-Length: 2\r\n\r\n{}",
       "la respuesta del servidor está mal formada: sus cabeceras no siguen el protocolo HTTP"},
      {"nul_in_a_header", "HTTP/1.1 200 OK\r\nX-A: a\0b\r\nContent-Length: 2\r\n\r\n{}"s,
       "la respuesta del servidor está mal formada: sus cabeceras no siguen el protocolo HTTP"},
      {"length_not_a_number", "HTTP/1.1 200 OK\r\nContent-Length: dos\r\n\r\n{}",
       "la respuesta del servidor está mal formada: sus cabeceras no siguen el protocolo HTTP"},
      {"not_http_at_all", kAceptada, "la respuesta del servidor no es una respuesta HTTP"},
      {"unknown_version", "HTTP/3.7 200 OK\r\nContent-Length: 2\r\n\r\n{}",
       "la respuesta del servidor no es una respuesta HTTP"},
      {"status_not_a_number", "HTTP/1.1 abc OK\r\nContent-Length: 2\r\n\r\n{}",
       "la respuesta del servidor no es una respuesta HTTP"},
      {"unreadable_chunks", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}\r\n0\r\n\r\n",
       "la respuesta del servidor está mal formada: su cuerpo por trozos (chunked) no se puede leer"},
      {"unknown_encoding", "HTTP/1.1 200 OK\r\nTransfer-Encoding: raro\r\n\r\n{}",
       "la respuesta del servidor viene en una codificación que el cliente no lee, o dañada"},
      {"damaged_gzip", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\n{}\r\n0\r\n\r\n",
       "la respuesta del servidor viene en una codificación que el cliente no lee, o dañada"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    // A new server for each case, with an address of its own; it captures the case by reference
    // and ends within the same turn of the loop.
    nvtest::ServidorCrudo servidor([&](const std::string&) { return c.respuesta; });
    const std::string url = servidor.base() + "/respuesta";
    for (const bool esPost : {true, false}) {
      try {
        if (esPost) {
          http::post(url, {{"a", "1"}}, {});
        } else {
          http::get(url);
        }
        ADD_FAILURE() << "the answer was taken";
      } catch (const http::ErrorPeticion& e) {
        // Here the text is "ha fallado" and not "no se ha hecho": the request did go out, and the
        // fault is in what came back.
        EXPECT_EQ(std::string(e.what()), "La petición a " + url + " ha fallado: " + c.dice);
        EXPECT_EQ(e.fallo(), http::Fallo::Otro);
      }
    }
  }
}

// A server that answers before the body has gone out (curl holds a large body back until the server
// says "100 Continue") answered no request that was sent: its success is none. A refusal is one.
TEST(RespuestaAntesDelCuerpo, ASuccessBeforeTheWholeBodyWentOutIsNoAnswer) {
  // With true as its second argument the server answers once it has the head, without waiting for
  // a body the client holds back.
  nvtest::ServidorCrudo servidor([](const std::string&) { return respuestaJson(kAceptada); }, true);
  const std::string url = servidor.base() + "/gestion/";
  modeltest::CarpetaTemporal dir;
  const std::filesystem::path informe = dir.ruta() / "informe.pdf";
  // 2 << 20 is 2 097 152 bytes, enough for curl to wait for the server's word before sending. The
  // stream is a temporary, so the file is written and closed by the end of this statement, before
  // any request reads it.
  std::ofstream(informe, std::ios::binary) << std::string(2 << 20, 'p');
  const struct {
    const char* name;
    http::Pares campos;
    // With a file the request goes as multipart, without one as a plain form; the two build their
    // bodies differently and both must notice the early answer.
    std::optional<http::Archivo> archivo;
  } grandes[] = {
      {"form", {{"ficha", std::string(2 << 20, 'f')}}, std::nullopt},
      {"multipart_with_a_file", {{"ficha", "{}"}}, http::Archivo{"upload_file", informe}},
  };
  for (const auto& c : grandes) {
    SCOPED_TRACE(c.name);
    try {
      http::post(url, c.campos, {}, c.archivo);
      ADD_FAILURE() << "the answer was taken";
    } catch (const http::ErrorPeticion& e) {
      EXPECT_EQ(e.fallo(), http::Fallo::Otro);
      const std::string dice = e.what();
      // Only the start and the end of the message are compared, because the total between them
      // depends on the encoding: the multipart body adds its own separators to the 2 MiB of the
      // file.
      EXPECT_TRUE(dice.starts_with("El servidor respondió a " + url +
                                   " con el estado 200 antes de recibir la petición entera (0 de "))
          << dice;
      EXPECT_TRUE(dice.ends_with(" bytes): su respuesta no es la de lo enviado")) << dice;
    }
  }
  // A small body goes out with the head: the server had it all.
  EXPECT_EQ(http::post(url, {{"ficha", "{}"}}, {}).cuerpo, kAceptada);
  // A refusal before the body is the server's answer to the head it read.
  nvtest::ServidorCrudo rechazo(
      [](const std::string&) { return std::string("HTTP/1.1 413 Payload Too Large\r\nContent-Length: 0\r\n\r\n"); },
      true);
  // A refusal comes back as a status in the result and not as an exception, unlike a 404 given to
  // http::get, which throws.
  EXPECT_EQ(http::post(rechazo.base() + "/gestion/", grandes[0].campos, {}).estado, 413);
}

// A certificate the server signed itself, for 127.0.0.1: no authority the system trusts vouches for it,
// but it can be written as the authority file of a request.
struct CertificadoPropio {
  // The fields and extensions go in before the signature, which covers them all: anything changed
  // after signing would make the certificate invalid.
  CertificadoPropio() {
    clave = EVP_RSA_gen(2048);
    certificado = X509_new();
    // The field counts from zero, so 2 means X.509 version 3, the one that admits extensions.
    X509_set_version(certificado, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificado), 1);
    // Valid from a minute ago to an hour from now, so a small step of the clock does not make it
    // not yet valid.
    X509_gmtime_adj(X509_getm_notBefore(certificado), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificado), 3600);
    X509_set_pubkey(certificado, clave);
    X509_NAME* nombre = X509_get_subject_name(certificado);
    X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, which is what makes it self-signed.
    X509_set_issuer_name(certificado, nombre);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, certificado, certificado, nullptr, nullptr, 0);
    // CA:TRUE lets the certificate stand as its own authority when a request is given it as one.
    // The address goes in the alternative name as an IP, which is what a client compares when the
    // host is a numeric address.
    for (const auto& [nid, valor] :
         {std::pair{NID_basic_constraints, "critical,CA:TRUE"}, std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
      // X509_add_ext stores a copy, so the extension made here is still ours to free; -1 appends
      // it at the end.
      X509_add_ext(certificado, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(certificado, clave, EVP_sha256());
  }
  // Writes the certificate alone, never the key. The function returns void because ASSERT_NE needs
  // it to, so on a failed open it records the failure and the caller goes on.
  void escribir(const std::filesystem::path& pem) const {
    FILE* f = std::fopen(pem.c_str(), "w");
    ASSERT_NE(f, nullptr);
    PEM_write_X509(f, certificado);
    std::fclose(f);
  }
  // The certificate holds its own reference to the key, so both are released here. The object must
  // outlive the servers built from it, which is why the tests declare it before them.
  ~CertificadoPropio() {
    X509_free(certificado);
    EVP_PKEY_free(clave);
  }
  EVP_PKEY* clave = nullptr;
  X509* certificado = nullptr;
};

TEST(Https, AServerWhoseCertificateNoAuthorityVouchesForIsRefused) {
  CertificadoPropio propio;
  httplib::SSLServer servidor(propio.certificado, propio.clave);
  // Checked before the thread starts: a fatal failure later would leave a running thread behind.
  ASSERT_TRUE(servidor.is_valid());
  servidor.Get("/libreriasNorvane/esLaVersionActual/Norvane/1",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("True", "text/plain"); });
  const int puerto = servidor.bind_to_any_port("127.0.0.1");
  std::thread hilo([&] { servidor.listen_after_bind(); });
  while (!servidor.is_running()) std::this_thread::sleep_for(1ms);
  const std::string url =
      "https://127.0.0.1:" + std::to_string(puerto) + "/libreriasNorvane/esLaVersionActual/Norvane/1";
  try {
    // No authority file is given, so only the system's authorities count. The certificate names
    // the right address and is in date, so the missing trust is the one reason to refuse it.
    http::get(url);
    ADD_FAILURE() << "a server the client cannot trust was believed";
  } catch (const core::NetworkError& e) {
    EXPECT_NE(std::string(e.what()).find("el certificado del servidor no es de confianza"), std::string::npos)
        << e.what();
  }
  servidor.stop();
  hilo.join();
}

// A TLS server and a plain one on the loopback interface, each answering /cuerpo with its own body
// and redirecting /a-http and /a-https to the other's or its own /cuerpo.
TEST(Https, RedirectsFromAnHttpsAddressStayOnHttps) {
  modeltest::CarpetaTemporal carpeta;
  CertificadoPropio propio;
  const std::filesystem::path pem = carpeta.ruta() / "autoridad.pem";
  propio.escribir(pem);
  httplib::SSLServer cifrado(propio.certificado, propio.clave);
  ASSERT_TRUE(cifrado.is_valid());
  httplib::Server plano;
  // Both ports are bound before the handlers are registered, because each server's redirects need
  // the other's address.
  const std::string baseCifrado = "https://127.0.0.1:" + std::to_string(cifrado.bind_to_any_port("127.0.0.1"));
  const std::string basePlano = "http://127.0.0.1:" + std::to_string(plano.bind_to_any_port("127.0.0.1"));
  // Counts the bodies served in plain text. It is atomic because the server's threads raise it
  // while the test thread reads it.
  std::atomic<int> enClaro{0};
  // The cast gives both pointers one type, as the list in the loop needs; both servers get the
  // same two redirects.
  for (httplib::Server* s : {static_cast<httplib::Server*>(&cifrado), &plano}) {
    s->Get("/a-http",
           [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(basePlano + "/cuerpo"); });
    s->Get("/a-https",
           [&](const httplib::Request&, httplib::Response& res) { res.set_redirect(baseCifrado + "/cuerpo"); });
  }
  cifrado.Get("/cuerpo",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("cifrado", "text/plain"); });
  plano.Get("/cuerpo", [&](const httplib::Request&, httplib::Response& res) {
    ++enClaro;
    res.set_content("en claro", "text/plain");
  });
  std::thread hiloCifrado([&] { cifrado.listen_after_bind(); });
  std::thread hiloPlano([&] { plano.listen_after_bind(); });
  while (!cifrado.is_running() || !plano.is_running()) std::this_thread::sleep_for(1ms);

  // The test's own certificate is the authority here, so a refusal below comes from the redirect
  // rule and not from the certificate.
  const http::Opciones opciones{.certificadosCA = pem.string()};
  const struct {
    const char* name;
    std::string url;
    const char* cuerpo;  // null: refused, asking nothing of the plain server
  } casos[] = {
      {"https_to_http_is_refused", baseCifrado + "/a-http", nullptr},
      // The scheme's case does not matter.
      {"upper_case_scheme", "HTTPS" + baseCifrado.substr(5) + "/a-http", nullptr},
      {"https_to_https", baseCifrado + "/a-https", "cifrado"},
      {"http_may_go_up_to_https", basePlano + "/a-https", "cifrado"},
      {"http_to_http", basePlano + "/a-http", "en claro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const int antes = enClaro;
    if (c.cuerpo) {
      EXPECT_EQ(http::get(c.url, opciones), c.cuerpo);
      // Where the redirect is allowed the body tells which server answered, so the counter is
      // compared only for refusals.
      continue;
    }
    try {
      http::get(c.url, opciones);
      ADD_FAILURE() << "a redirect from https to plain http was followed";
    } catch (const http::ErrorPeticion& e) {
      EXPECT_EQ(e.fallo(), http::Fallo::Otro);
      // The message gives the address as the caller wrote it, its upper-case scheme included, and
      // then the target that was not followed.
      EXPECT_EQ(std::string(e.what()), "La petición a " + c.url + " ha fallado: el servidor la redirige a " +
                                           basePlano + "/cuerpo, y una petición https solo se sigue a https");
    }
    // The throw alone would not show that nothing was sent in the clear; the unchanged counter
    // does.
    EXPECT_EQ(enClaro, antes);
  }
  cifrado.stop();
  plano.stop();
  hiloCifrado.join();
  hiloPlano.join();
}

TEST(SinCredenciales, AnAddressIsShownWithoutItsUserAndPassword) {
  // The user part is put after the scheme: what the table shows are loopback addresses.
  const struct {
    const char* esquema;
    const char* resto;
    const char* mostrada;
  } casos[] = {
      {"https://", "ana:clave@127.0.0.1:8443/gestion/", "https://127.0.0.1:8443/gestion/"},
      {"http://", "ana@127.0.0.1:8080/o/token/", "http://127.0.0.1:8080/o/token/"},
      // A password holding "@": everything up to the last "@" of the host part goes.
      {"https://", "ana:cl@ve@127.0.0.1", "https://127.0.0.1"},
      // An "@" in the path or the query is no user.
      {"https://", "127.0.0.1/a@b?c=d@e", "https://127.0.0.1/a@b?c=d@e"},
      {"", "127.0.0.1", "127.0.0.1"},
  };
  for (const auto& c : casos) {
    const std::string url = std::string(c.esquema) + c.resto;
    EXPECT_EQ(http::sinCredenciales(url), c.mostrada) << url;
  }
}

TEST_F(ServidorPrueba, AFailedRequestsMessageNamesTheAddressWithoutItsCredentials) {
  const std::string conClave = std::string("http://") + "ana:ClaveSecreta1@" + base.substr(std::string("http://").size()) + "/nada";
  try {
    http::get(conClave);
    ADD_FAILURE() << "the request succeeded";
  } catch (const core::NetworkError& e) {
    EXPECT_EQ(std::string(e.what()).find("ClaveSecreta1"), std::string::npos) << e.what();
    // The status must still be told, so hiding the password does not cost the reason of the
    // failure.
    EXPECT_NE(std::string(e.what()).find("con el estado 404"), std::string::npos) << e.what();
  }
}

// Encoding goes byte by byte: "ñ" is two bytes in UTF-8 and gives %C3%B1. The percent sign is
// encoded too, as %25, so text that already looks encoded comes back from decoding as it was.
TEST(Segmento, EncodesEverythingButTheUnreservedCharacters) {
  const struct {
    const char* texto;
    const char* codificado;
  } casos[] = {
      {"Norvane", "Norvane"}, {"20261104", "20261104"}, {"3.5", "3.5"}, {"a b/c?d#e%", "a%20b%2Fc%3Fd%23e%25"},
      {"-._~", "-._~"},       {"ñ", "%C3%B1"},
  };
  for (const auto& c : casos) EXPECT_EQ(http::segmento(c.texto), c.codificado) << c.texto;
}

}  // namespace
}  // namespace catalog
