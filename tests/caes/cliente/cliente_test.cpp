// Tests for the sign-in and savings-certificate clients against a server on the loopback interface
// that records every request it receives.
#include "caes/cliente.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "caes/cliente/servidores.hpp"
#include "core/errors.hpp"

namespace caes {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using core::Json;

using namespace prueba;

TEST_F(Servidores, TheTokenRequestSendsTheFiveFieldsFormEncoded) {
  auto c = cliente();
  // A password holding the form's own separators arrives whole.
  const auto r = c.getToken("usuario ñ", "a&b=c+d%");
  ASSERT_TRUE(std::holds_alternative<std::string>(r));
  EXPECT_EQ(std::get<std::string>(r), kToken);
  ASSERT_EQ(recibidas.size(), 1u);
  const Recibida& q = recibidas[0];
  EXPECT_EQ(q.metodo, "POST");
  EXPECT_EQ(q.ruta, "/o/token/");
  EXPECT_EQ(q.cuerpo, std::string("client_id=IdDelCliente&client_secret=") + kClientSecret +
                          "&grant_type=password&username=usuario+%C3%B1&password=a%26b%3Dc%2Bd%25");
  EXPECT_EQ(q.campos.size(), 5u);
  EXPECT_EQ(q.cabecera("content-type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(q.cabecera("cache-control"), "no-cache");
  EXPECT_FALSE(q.tieneCabecera("Authorization"));
  // Only the address goes out; the plain-http root is warned about.
  EXPECT_EQ(grabador.lineas, (std::vector<std::string>{base + "/o/token/"}));
  EXPECT_EQ(grabador.avisos.size(), 1u);
  EXPECT_TRUE(grabador.errores.empty());
}

TEST_F(Servidores, APlainHttpRootIsToldOnceForTheWholeWork) {
  auto c = cliente();
  c.getToken("ana", "buena");
  c.getToken("ana", "buena");
  ASSERT_EQ(recibidas.size(), 2u);
  ASSERT_EQ(grabador.avisos.size(), 1u) << testing::PrintToString(grabador.avisos);
  EXPECT_TRUE(grabador.avisos[0].starts_with("Las peticiones a http://127.0.0.1:")) << grabador.avisos[0];
  EXPECT_TRUE(grabador.avisos[0].ends_with(" van sin cifrar (http)")) << grabador.avisos[0];
}

TEST_F(Servidores, TheTokenRequestsRefusalsAndFailures) {
  auto c = cliente();
  // A refusal is the server's object, its description on a line.
  const auto rechazo = c.getToken("ana", "mala");
  ASSERT_TRUE(std::holds_alternative<Json>(rechazo));
  EXPECT_EQ(std::get<Json>(rechazo)["error"], "invalid_grant");
  EXPECT_EQ(grabador.lineas.back(), "Error: Credenciales no válidas");
  // A reply that is not JSON, or without either key, is an error for the caller.
  EXPECT_THROW(c.getToken("ana", "html"), core::NetworkError);
  EXPECT_THROW(c.getToken("ana", "sin-claves"), core::NetworkError);
  // An answer deeper than any reader takes is no answer, never a crash.
  EXPECT_THROW(c.getToken("ana", "hondo"), core::NetworkError);
  // A token as long as a request header takes is one; a byte longer, the answer is no token's.
  const auto alLimite = c.getToken("ana", "token-al-limite");
  ASSERT_TRUE(std::holds_alternative<std::string>(alLimite));
  EXPECT_EQ(std::get<std::string>(alLimite), std::string(kLargoMaximoToken, 't'));
  try {
    c.getToken("ana", "token-largo");
    ADD_FAILURE() << "a token was taken";
  } catch (const core::NetworkError& e) {
    EXPECT_NE(std::string(e.what()).find(
                  "no es la de un token: su «access_token» tiene 8193 bytes, y un token no pasa de 8192"),
              std::string::npos)
        << e.what();
  }
  // A token comes only with a success: in a failing server's page or a redirect it is none.
  for (const std::string password : {"token-500", "token-307"}) {
    SCOPED_TRACE(password);
    try {
      c.getToken("ana", password);
      ADD_FAILURE() << "a token was taken";
    } catch (const core::NetworkError& e) {
      EXPECT_NE(std::string(e.what()).find("con el estado " + password.substr(6)), std::string::npos) << e.what();
    }
  }
  // No server: the failure object, and no line but the address.
  parar();
  const std::size_t lineas = grabador.lineas.size();
  const auto sinServidor = c.getToken("ana", kPasswordConsulta);
  ASSERT_TRUE(std::holds_alternative<Json>(sinServidor));
  EXPECT_EQ(std::get<Json>(sinServidor), porDescripcion());
  EXPECT_EQ(grabador.lineas.size(), lineas + 1);
  EXPECT_TRUE(grabador.errores.empty());
}

// A token goes back as a word of the submission's "Authorization" header: an answer whose token
// holds any other byte is no token's, named, and nothing is submitted with it.
TEST_F(Servidores, ATokenIsOneWordOfABearerTokensCharactersOrTheAnswerIsNoTokens) {
  for (const TokenQueNoLoEs& t : kTokensQueNoLoSon) {
    SCOPED_TRACE(t.password);
    recibidas.clear();
    grabador.errores.clear();
    auto c = cliente();
    try {
      c.getToken("ana", t.password);
      ADD_FAILURE() << "a token was taken";
    } catch (const core::NetworkError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("no es la de un token: su «access_token» ") + t.dice),
                std::string::npos)
          << e.what();
      // Nothing of the token itself is told.
      for (const char* trozo : {"Inyectado", "contrabando", "tok 123", "tok=x", "tok\"x"})
        EXPECT_EQ(std::string(e.what()).find(trozo), std::string::npos) << e.what();
    }
    ajustes.passwordUsuarioConsulta = t.password;
    const RespuestaEnvio r = c.postCreacionActuacionCae({{"ficha", "{}"}}, std::nullopt);
    ajustes.passwordUsuarioConsulta = kPasswordConsulta;
    EXPECT_FALSE(r.respuesta);
    EXPECT_NE(r.causa.find(t.dice), std::string::npos) << r.causa;
    // Only the two logins: nothing reached the savings server, nor a request of the token's own.
    ASSERT_EQ(recibidas.size(), 2u);
    for (const Recibida& q : recibidas) EXPECT_EQ(q.ruta, "/o/token/");
  }
  // Every character a bearer token may hold goes back whole.
  recibidas.clear();
  ajustes.passwordUsuarioConsulta = "token-todo";
  auto c = cliente();
  EXPECT_TRUE(c.postCreacionActuacionCae({{"ficha", "{}"}}, std::nullopt).respuesta);
  ASSERT_EQ(recibidas.size(), 2u);
  EXPECT_EQ(recibidas[1].cabecera("Authorization"), "Bearer azAZ09-._~+/==");
  // A token the caller gives goes as it comes, but the transport sends no header it would split.
  recibidas.clear();
  const RespuestaEnvio partido = c.postCreacionActuacionCae({{"ficha", "{}"}}, "tok\r\nX-Inyectado: si");
  EXPECT_FALSE(partido.respuesta);
  EXPECT_NE(partido.causa.find("no se ha hecho: el valor de la cabecera «Authorization» lleva un retorno de carro"),
            std::string::npos)
      << partido.causa;
  EXPECT_EQ(grabador.errores, std::vector<std::string>{partido.causa});
  EXPECT_TRUE(recibidas.empty());
}

TEST_F(Servidores, MissingCredentialsOrUnsafeRootsSendNothing) {
  const struct {
    const char* name;
    void (*cambiar)(AjustesServidor&);
    const char* dice;
  } casos[] = {
      {"no_client_secret", [](AjustesServidor& a) { a.client_secret.clear(); }, "«client_secret»"},
      {"no_client_id", [](AjustesServidor& a) { a.client_id.clear(); }, "«client_id»"},
      {"no_introspection_token", [](AjustesServidor& a) { a.tokenIntrospeccion.clear(); }, "«tokenIntrospeccion»"},
      {"no_query_password", [](AjustesServidor& a) { a.passwordUsuarioConsulta.clear(); },
       "«passwordUsuarioConsulta»"},
      // Plain http only when a setting allows it.
      {"http_not_allowed", [](AjustesServidor& a) { a.esquemaPermitido = "https"; }, "debe empezar por «https://»"},
      // Without the final slash the endpoint would replace the root's last segment.
      {"no_final_slash",
       [](AjustesServidor& a) {
         a.server.pop_back();
         a.serverCaes.pop_back();
       },
       "debe terminar en «/»"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    const AjustesServidor bueno = ajustes;
    caso.cambiar(ajustes);
    auto c = cliente();
    int fallos = 0;
    for (const auto& llamada : std::vector<std::function<void()>>{
             [&] { c.getToken("ana", "x"); }, [&] { c.compruebaToken(kToken); }, [&] { c.getUserInfo(kToken); },
             [&] { c.postCreacionActuacionCae({{"ficha", "{}"}}, std::nullopt); }}) {
      try {
        llamada();
      } catch (const core::UserDataError& e) {
        ++fallos;
        EXPECT_NE(std::string(e.what()).find(caso.dice), std::string::npos) << e.what();
      }
    }
    EXPECT_GE(fallos, 1);
    // Whatever failed for want of a setting sent nothing; the calls that had what they need did.
    for (const Recibida& q : recibidas) {
      if (std::string(caso.name) == "no_client_secret" || std::string(caso.name) == "no_client_id") {
        EXPECT_NE(q.ruta, "/o/token/");
      }
      if (std::string(caso.name) == "no_query_password") {
        EXPECT_NE(q.ruta, "/gestion/creacionActuacionCaeDesdeTarvo/");
      }
    }
    if (std::string(caso.name) == "http_not_allowed" || std::string(caso.name) == "no_final_slash") {
      EXPECT_TRUE(recibidas.empty());
    }
    recibidas.clear();
    ajustes = bueno;
  }
}

TEST_F(Servidores, IntrospectionAndProfile) {
  auto c = cliente();
  EXPECT_EQ(c.compruebaToken(kToken)["active"], true);
  EXPECT_EQ(c.compruebaToken("caducado")["active"], false);
  EXPECT_EQ(c.compruebaToken()["active"], false);
  ASSERT_EQ(recibidas.size(), 3u);
  for (const Recibida& q : recibidas) {
    EXPECT_EQ(q.metodo, "POST");
    EXPECT_EQ(q.ruta, "/o/introspect/");
    // The add-on's token authorises; the token under test goes only in the form, alone.
    EXPECT_EQ(q.cabecera("Authorization"), std::string("Bearer ") + kIntrospeccion);
    EXPECT_EQ(q.campos.size(), 1u);
    EXPECT_EQ(q.cuerpo.find("client"), std::string::npos);
  }
  EXPECT_EQ(recibidas[0].cuerpo, std::string("token=") + kToken);
  EXPECT_EQ(recibidas[2].cuerpo, "token=");

  const Json perfil = c.getUserInfo(kToken);
  EXPECT_EQ(perfil["username"], "ana");
  // A refusal with a JSON body of any status is the result.
  EXPECT_EQ(c.getUserInfo()["detail"], "Las credenciales de autenticación no se proveyeron.");
  ASSERT_EQ(recibidas.size(), 5u);
  EXPECT_EQ(recibidas[3].metodo, "GET");
  EXPECT_EQ(recibidas[3].ruta, "/profile");
  EXPECT_EQ(recibidas[3].cabecera("Authorization"), std::string("Bearer ") + kToken);
  // HTTP drops a field value's trailing blank: the empty token arrives as the bare word.
  EXPECT_EQ(recibidas[4].cabecera("Authorization"), "Bearer");
  // Only the addresses were written: nothing of the profile.
  EXPECT_EQ(grabador.lineas, (std::vector<std::string>{base + "/o/introspect/", base + "/o/introspect/",
                                                       base + "/o/introspect/", base + "/profile", base + "/profile"}));
  parar();
  EXPECT_EQ(c.compruebaToken(kToken), porDescripcion());
  EXPECT_EQ(c.getUserInfo(kToken), porDescripcion());
  EXPECT_TRUE(grabador.errores.empty());
}

TEST_F(Servidores, TheTransportSendsAFormOrAMultipartWithTheFile) {
  auto c = cliente();
  const std::string bytes("PDF\0\xff ñ", 8);
  const fs::path informe = escribir("informe final.pdf", bytes);
  const std::string url = base + "/gestion/creacionActuacionCaeDesdeTarvo/";

  EXPECT_EQ(c.conexion({{"a", "a&b=c+d%"}, {"b", "ñ"}}, url, {{"X-Uno", "1"}}, std::nullopt).respuesta->at("precioCAEkWh"), 0.115);
  EXPECT_TRUE(c.conexion({{"a", "1"}}, url, {}, fs::path()).respuesta->is_object());  // an empty path is no file
  EXPECT_TRUE(c.conexion({{"a", "1"}, {"b", "dos"}}, url, {}, informe).respuesta->is_object());
  EXPECT_TRUE(c.conexion({}, url, {}, informe).respuesta->is_object());
  ASSERT_EQ(recibidas.size(), 4u);

  EXPECT_EQ(recibidas[0].cuerpo, "a=a%26b%3Dc%2Bd%25&b=%C3%B1");
  EXPECT_EQ(recibidas[0].cabecera("X-Uno"), "1");
  EXPECT_EQ(recibidas[0].cabecera("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_TRUE(recibidas[1].partes.empty());
  EXPECT_EQ(recibidas[1].cuerpo, "a=1");
  // The second call carries only its own headers.
  EXPECT_FALSE(recibidas[1].tieneCabecera("X-Uno"));

  const Recibida& multi = recibidas[2];
  ASSERT_EQ(multi.partes.size(), 3u);
  EXPECT_EQ(multi.partes.at("a").content, "1");
  EXPECT_EQ(multi.partes.at("b").content, "dos");
  EXPECT_EQ(multi.partes.at("upload_file").filename, "informe final.pdf");
  EXPECT_EQ(multi.partes.at("upload_file").content, bytes);
  ASSERT_EQ(recibidas[3].partes.size(), 1u);
  EXPECT_EQ(recibidas[3].partes.count("upload_file"), 1u);
  EXPECT_TRUE(grabador.errores.empty());
}

TEST_F(Servidores, TheTransportsFailuresAreOneErrorAndNoReply) {
  const std::string url = base + "/gestion/creacionActuacionCaeDesdeTarvo/";
  const struct {
    const char* name;
    const char* modo;
    std::optional<fs::path> archivo;
    bool enviada;     // whether the request reached the server
    bool respuesta;   // whether a reply comes back
    const char* dice;  // what the error says, when there is one
  } casos[] = {
      // A status of 400 or more is a failure, whatever its body holds.
      {"json_401", "401", std::nullopt, true, false, "con el estado 401"},
      {"html_500", "500", std::nullopt, true, false, "con el estado 500"},
      {"figures_500", "500-cifras", std::nullopt, true, false, "con el estado 500"},
      // Only a success is the server's word: a redirect's figures are none, and it is not followed.
      {"redirect_with_figures", "307-cifras", std::nullopt, true, false, "con el estado 307"},
      {"deep", "hondo", std::nullopt, true, false, "anida listas y objetos a más de 1000 niveles"},
      {"stall", "lento", std::nullopt, true, false, "ha excedido el tiempo de espera"},
      {"closed", "cierra", std::nullopt, true, false, "ha fallado"},
      // Headers past the client's limit are named as such, not as a lack of memory or a cut.
      {"header_line_past_the_limit", "cabecera-larga", std::nullopt, true, false,
       "trae una cabecera de más de 102400 bytes, más de lo que el cliente lee"},
      {"headers_past_the_limit", "muchas-cabeceras", std::nullopt, true, false,
       "trae más de 262144 bytes de cabeceras, más de lo que el cliente lee"},
      // An answer without end stops at the size of any answer of these servers, not at the
      // transport's cap for catalogue tables.
      {"endless_chunks", "trozos-sin-fin", std::nullopt, true, false, "supera el tamaño máximo de 16777216 bytes"},
      // A file that cannot be opened sends nothing.
      {"no_file", "ok", dir / "no-existe.pdf", false, false, "No se puede abrir el archivo"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    ponerModo(caso.modo);
    recibidas.clear();
    grabador.errores.clear();
    grabador.lineas.clear();
    // A client of its own for each: after a time-out a client's work sends nothing more.
    auto c = cliente();
    const auto r = c.conexion({{"a", "1"}}, url, {}, caso.archivo);
    EXPECT_EQ(r.respuesta.has_value(), caso.respuesta);
    EXPECT_EQ(recibidas.size(), caso.enviada ? 1u : 0u);
    if (caso.dice) {
      ASSERT_EQ(grabador.errores.size(), 1u);
      EXPECT_NE(grabador.errores[0].find(caso.dice), std::string::npos) << grabador.errores[0];
      // Told once: the error (a dialog in a window), and the cause its caller tells in its line.
      EXPECT_TRUE(grabador.lineas.empty()) << grabador.lineas.front();
      EXPECT_EQ(r.causa, grabador.errores[0]);
    } else {
      EXPECT_TRUE(grabador.errores.empty());
    }
  }
  // An address the transport does not take.
  grabador.errores.clear();
  auto c = cliente();
  EXPECT_FALSE(c.conexion({}, "", {}).respuesta.has_value());
  EXPECT_EQ(grabador.errores.size(), 1u);
}

TEST_F(Servidores, AddressesAreShownWithoutTheirCredentials) {
  const std::string anfitrion = base.substr(std::string("http://").size());
  const std::string conClave = std::string("http://") + "ana:ClaveSecreta1@" + anfitrion;
  ajustes.server = conClave + "/";
  ajustes.serverCaes = conClave + "/gestion/";
  auto c = cliente();
  c.getToken("ana", kPasswordConsulta);
  c.compruebaToken(kToken);
  ponerModo("500");
  c.postCreacionActuacionCae({{"ficha", "{}"}}, std::nullopt);
  ajustes.server = std::string("ftp://") + "ana:ClaveSecreta1@" + anfitrion + "/";
  try {
    c.getToken("ana", kPasswordConsulta);
    ADD_FAILURE() << "an ftp address was taken";
  } catch (const core::UserDataError& e) {
    EXPECT_EQ(std::string(e.what()).find("ClaveSecreta1"), std::string::npos) << e.what();
  }
  ASSERT_FALSE(grabador.lineas.empty());
  EXPECT_NE(grabador.lineas.front().find("http://" + anfitrion + "/o/token/"), std::string::npos) << grabador.lineas.front();
  for (const auto* lista : {&grabador.lineas, &grabador.errores, &grabador.avisos})
    for (const std::string& t : *lista) EXPECT_EQ(t.find("ClaveSecreta1"), std::string::npos) << t;
}

TEST_F(Servidores, TheSubmissionsAuthorisation) {
  auto c = cliente();
  const std::string ruta = "/gestion/creacionActuacionCaeDesdeTarvo/";
  // A token given goes as it is, an empty one included: one request each.
  EXPECT_EQ(c.postCreacionActuacionCae({{"ficha", "{}"}}, "dado").respuesta->at("ahorroEnergetico"), 1234.5);
  EXPECT_TRUE(c.postCreacionActuacionCae({{"ficha", "{}"}}, "").respuesta->is_object());
  ASSERT_EQ(recibidas.size(), 2u);
  EXPECT_EQ(recibidas[0].ruta, ruta);
  EXPECT_EQ(recibidas[0].cabecera("Authorization"), "Bearer dado");
  EXPECT_EQ(recibidas[1].cabecera("Authorization"), "Bearer");  // the trailing blank is dropped by HTTP

  // Without a token the query user signs in first, once per submission.
  recibidas.clear();
  c.postCreacionActuacionCae({{"ficha", "1"}}, std::nullopt);
  c.postCreacionActuacionCae({{"ficha", "2"}}, std::nullopt);
  ASSERT_EQ(recibidas.size(), 4u);
  for (int i : {0, 2}) {
    EXPECT_EQ(recibidas[i].ruta, "/o/token/");
    EXPECT_EQ(recibidas[i].campos.find("username")->second, "usuarioConsulta");
    EXPECT_EQ(recibidas[i].campos.find("password")->second, kPasswordConsulta);
    EXPECT_EQ(recibidas[i + 1].ruta, ruta);
    EXPECT_EQ(recibidas[i + 1].cabecera("Authorization"), std::string("Bearer ") + kToken);
  }

  // A failed sign-in sends nothing further and never goes out as a bearer token.
  recibidas.clear();
  ajustes.passwordUsuarioConsulta = "equivocada";
  const RespuestaEnvio rechazo = c.postCreacionActuacionCae({{"ficha", "1"}}, std::nullopt);
  EXPECT_FALSE(rechazo.respuesta);
  EXPECT_EQ(rechazo.causa, "Credenciales no válidas");
  ASSERT_EQ(recibidas.size(), 1u);
  EXPECT_EQ(recibidas[0].ruta, "/o/token/");
}

TEST_F(Servidores, TheSubmissionsReplies) {
  const fs::path informe = escribir("informe.pdf", "%PDF-1.4");
  const struct {
    const char* name;
    const char* modo;
    std::optional<Json> respuesta;  // none: the submission has no answer of the server
    std::size_t errores;            // error dialogs shown
  } casos[] = {
      {"accepted", "ok", Json{{"precioCAEkWh", 0.115}, {"ahorroEnergetico", 1234.5}}, 0},
      {"refused", "error", Json{{"error", "x"}}, 0},
      // Neither key: the reply as it is; the caller decides.
      {"neither_key", "ninguna", Json{{"resultado", "raro"}}, 0},
      {"json_401", "401", std::nullopt, 1},
      {"html_500", "500", std::nullopt, 1},
      {"figures_500", "500-cifras", std::nullopt, 1},
      {"redirect_with_figures", "307-cifras", std::nullopt, 1},
      {"stall", "lento", std::nullopt, 1},
      {"closed", "cierra", std::nullopt, 1},
      {"deep", "hondo", std::nullopt, 1},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    ponerModo(caso.modo);
    recibidas.clear();
    grabador.errores.clear();
    auto c = cliente();
    const RespuestaEnvio r = c.postCreacionActuacionCae({{"ficha", "{}"}, {"aceptado", "False"}}, kToken, informe);
    EXPECT_EQ(r.respuesta, caso.respuesta);
    EXPECT_EQ(r.causa.empty(), caso.respuesta.has_value()) << r.causa;
    EXPECT_EQ(grabador.errores.size(), caso.errores);
    ASSERT_EQ(recibidas.size(), 1u);
    EXPECT_EQ(recibidas[0].partes.at("upload_file").content, "%PDF-1.4");
    EXPECT_EQ(recibidas[0].partes.at("aceptado").content, "False");
  }
  parar();
  grabador.errores.clear();
  auto c = cliente();
  EXPECT_FALSE(c.postCreacionActuacionCae({{"ficha", "{}"}}, kToken).respuesta);
  EXPECT_EQ(grabador.errores.size(), 1u);
  // Without the sign-in server the query user's login fails: nothing is sent.
  const RespuestaEnvio sinLogin = c.postCreacionActuacionCae({{"ficha", "{}"}}, std::nullopt);
  EXPECT_FALSE(sinLogin.respuesta);
  EXPECT_EQ(sinLogin.causa, kProblemaConexion);
}

TEST(AjustesServidor, FromTheSettingsFileAndTheEnvironment) {
  const fs::path dir = fs::temp_directory_path() / ("nv-ajustes-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path archivo = dir / "servidores.json";
  std::ofstream(archivo) << R"({"server": "https://127.0.0.1:9/sso/", "serverCaes": "https://127.0.0.1:9/gestion/",
    "client_id": "id-archivo", "client_secret": "secreto-archivo", "esperaTotalMs": 1500, "esperaEnvioMs": 90000})";
  fs::permissions(archivo, fs::perms::owner_read | fs::perms::owner_write);
  const std::map<std::string, std::string> entorno{{"NV_CAES_CLIENT_SECRET", "secreto-entorno"},
                                                   {"NV_CAES_PASSWORD_CONSULTA", "p_1"},
                                                   {"NV_CAES_CLIENT_ID", ""}};
  const auto leer = [&](const char* n) -> std::optional<std::string> {
    const auto it = entorno.find(n);
    if (it == entorno.end()) return std::nullopt;
    return it->second;
  };
  const AjustesServidor a = AjustesServidor::leer(archivo, leer);
  EXPECT_EQ(a.server, "https://127.0.0.1:9/sso/");
  EXPECT_EQ(a.client_id, "id-archivo");            // an empty variable does not count
  EXPECT_EQ(a.client_secret, "secreto-entorno");   // the environment wins
  EXPECT_EQ(a.passwordUsuarioConsulta, "p_1");
  EXPECT_EQ(a.tokenIntrospeccion, "");             // no built-in value
  EXPECT_EQ(a.opciones.total, 1500ms);
  EXPECT_EQ(a.plazo, 90s);
  EXPECT_EQ(a.esquemaPermitido, "https");
  // No file at all: the environment alone.
  EXPECT_EQ(AjustesServidor::leer(dir / "no-existe.json", leer).client_secret, "secreto-entorno");

  // A file that others may read or change is refused whole.
  for (const fs::perms otros : {fs::perms::group_read, fs::perms::others_read, fs::perms::others_write}) {
    fs::permissions(archivo, fs::perms::owner_read | fs::perms::owner_write | otros);
    try {
      AjustesServidor::leer(archivo, leer);
      ADD_FAILURE() << "a settings file others may read was used";
    } catch (const core::FileError& e) {
      EXPECT_NE(std::string(e.what()).find("chmod 600"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find("secreto"), std::string::npos);
    }
  }
  fs::permissions(archivo, fs::perms::owner_read | fs::perms::owner_write);
  std::ofstream(archivo) << "[1, 2]";
  EXPECT_THROW(AjustesServidor::leer(archivo, leer), core::FileError);
  fs::remove_all(dir);
}

// A certificate made for 127.0.0.1 at test time, with the file that names it as an authority.
struct CertificadoPrueba {
  explicit CertificadoPrueba(const fs::path& pem) {
    clave = EVP_RSA_gen(2048);
    certificado = X509_new();
    X509_set_version(certificado, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificado), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificado), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificado), 3600);
    X509_set_pubkey(certificado, clave);
    X509_NAME* nombre = X509_get_subject_name(certificado);
    X509_NAME_add_entry_by_txt(nombre, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificado, nombre);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, certificado, certificado, nullptr, nullptr, 0);
    for (const auto& [nid, valor] : {std::pair{NID_basic_constraints, "critical,CA:TRUE"},
                                     std::pair{NID_subject_alt_name, "IP:127.0.0.1"}}) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
      X509_add_ext(certificado, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(certificado, clave, EVP_sha256());
    FILE* f = std::fopen(pem.c_str(), "w");
    PEM_write_X509(f, certificado);
    std::fclose(f);
  }
  ~CertificadoPrueba() {
    X509_free(certificado);
    EVP_PKEY_free(clave);
  }
  EVP_PKEY* clave = nullptr;
  X509* certificado = nullptr;
};

TEST(Https, TheServersCertificateIsCheckedAgainstTheAuthorityInTheSettings) {
  const fs::path pem = fs::temp_directory_path() / ("nv-ca-" + std::to_string(::getpid()) + ".pem");
  CertificadoPrueba propio(pem);
  httplib::SSLServer servidor(propio.certificado, propio.clave);
  ASSERT_TRUE(servidor.is_valid());
  servidor.Get("/profile", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"username": "ana"})", "application/json");
  });
  const int puerto = servidor.bind_to_any_port("127.0.0.1");
  std::thread hilo([&] { servidor.listen_after_bind(); });
  while (!servidor.is_running()) std::this_thread::sleep_for(1ms);

  Grabador grabador;
  AjustesServidor ajustes;
  ajustes.server = "https://127.0.0.1:" + std::to_string(puerto) + "/";
  ClienteCaes c([&] { return ajustes; }, grabador);
  // No authority the system trusts vouches for it: as if there were no server.
  EXPECT_EQ(c.getUserInfo("t"), porDescripcion());
  ajustes.opciones.certificadosCA = pem.string();
  EXPECT_EQ(c.getUserInfo("t"), (Json{{"username", "ana"}}));
  EXPECT_TRUE(grabador.avisos.empty());
  servidor.stop();
  hilo.join();
  fs::remove(pem);
}

}  // namespace
}  // namespace caes
