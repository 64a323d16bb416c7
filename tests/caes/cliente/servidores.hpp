// A sign-in and savings-certificate server on the loopback interface that records every request it
// receives, for the clients' tests.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>

#include "caes/cliente.hpp"

namespace caes::prueba {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using core::Json;

// The credentials the tests give: none may appear in anything the clients tell the user.
constexpr const char* kClientSecret = "SecretoDelCliente0123456789abcdefABCDEF";
constexpr const char* kIntrospeccion = "IntrospeccionSecreta0123456789";
constexpr const char* kPasswordConsulta = "consul_ta99";
constexpr const char* kToken = "tok-EsteEsElTokenDeAna";

// The sign-in server's answers whose "access_token" is no bearer token, by the password that asks
// for it: the token as a JSON text, and what the client says of it.
struct TokenQueNoLoEs {
  const char* password;
  const char* json;
  const char* dice;
};
inline constexpr TokenQueNoLoEs kTokensQueNoLoSon[] = {
    // A line break adds a header to the request that carries the token.
    {"token-crlf", R"("tok\r\nX-Inyectado: si")", "lleva el carácter de control 0x0D en su byte 4"},
    // The head of the request ends with the token, and a request of the server's own follows it.
    {"token-contrabando",
     R"("tok\r\nContent-Length: 0\r\n\r\nGET /gestion/contrabando/ HTTP/1.1\r\nHost: h\r\nX-Relleno: ")",
     "lleva el carácter de control 0x0D en su byte 4"},
    // A header is read only up to a NUL: "tok" would go.
    {"token-nul", R"("tok\u0000x")", "lleva el carácter de control 0x00 en su byte 4"},
    {"token-espacio", R"("tok 123\u00e9")", "lleva un blanco en su byte 4"},
    {"token-no-ascii", R"("tok\u00e9")", "lleva el byte no ASCII 0xC3 en su byte 4"},
    {"token-igual-en-medio", R"("tok=x")",
     "lleva un «=» en su byte 4, y un token solo lleva letras y cifras ASCII, «-», «.», «_», «~», «+», «/» y, al "
     "final, «=»"},
    {"token-comillas", R"("tok\"x")", "lleva «\"» en su byte 4"},
    {"token-vacio", R"("")", "está vacío"},
    {"token-solo-iguales", R"("==")", "solo lleva «=»"},
};

class Grabador : public Notificador {
 public:
  void linea(std::string_view t) override { lineas.emplace_back(t); }
  void error(std::string_view m) override { errores.emplace_back(m); }
  void aviso(std::string_view m) override { avisos.emplace_back(m); }
  std::vector<std::string> lineas, errores, avisos;
};

struct Recibida {
  std::string metodo, ruta, cuerpo;
  std::multimap<std::string, std::string> cabeceras;  // names as sent
  std::multimap<std::string, std::string> campos;     // url-encoded fields
  std::map<std::string, httplib::MultipartFormData> partes;
  std::string cabecera(const std::string& nombre) const {
    for (const auto& [n, v] : cabeceras) {
      if (n.size() == nombre.size() && std::equal(n.begin(), n.end(), nombre.begin(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
          })) {
        return v;
      }
    }
    return "<ninguna>";
  }
  bool tieneCabecera(const std::string& nombre) const { return cabecera(nombre) != "<ninguna>"; }
};

// The sign-in server at /o/token/, /o/introspect/ and /profile, and the savings-certificate server
// at /gestion/creacionActuacionCaeDesdeTarvo/, answering the submission as `modo` says.
class Servidores : public ::testing::Test {
 protected:
  void SetUp() override {
    servidor.Post("/o/token/", [this](const httplib::Request& req, httplib::Response& res) {
      grabar(req);
      const std::string password = req.get_param_value("password");
      if (password == kPasswordConsulta || password == "a&b=c+d%") {
        res.set_content(R"({"access_token": ")" + std::string(kToken) + R"(", "expires_in": 36000})",
                        "application/json");
      } else if (password == "html") {
        res.status = 500;
        res.set_content("<html><body>Server Error</body></html>", "text/html");
      } else if (password == "hondo") {
        res.set_content("{\"error_description\":" + std::string(200000, '[') + std::string(200000, ']') + "}",
                        "application/json");
      } else if (password == "cortado") {
        // The answer cut half way: the connection closes before the length it announced.
        res.set_content_provider(100, "application/json", [](std::size_t, std::size_t, httplib::DataSink& sink) {
          sink.write("{\"access_token\":", 16);
          return false;
        });
      } else if (password == "token-al-limite" || password == "token-largo") {
        // A token as long as one may be, and one a byte longer.
        const std::size_t largo = kLargoMaximoToken + (password == "token-largo" ? 1 : 0);
        res.set_content(R"({"access_token": ")" + std::string(largo, 't') + R"("})", "application/json");
      } else if (const auto* t = std::find_if(std::begin(kTokensQueNoLoSon), std::end(kTokensQueNoLoSon),
                                              [&](const TokenQueNoLoEs& t) { return password == t.password; });
                 t != std::end(kTokensQueNoLoSon)) {
        res.set_content(R"({"access_token": )" + std::string(t->json) + "}", "application/json");
      } else if (password == "token-todo") {
        // Every character a bearer token may hold.
        res.set_content(R"({"access_token": "azAZ09-._~+/=="})", "application/json");
      } else if (password == "sin-claves") {
        res.set_content(R"({"error": "invalid_grant"})", "application/json");
      } else if (password == "token-500" || password == "token-307") {
        // A token in a reply that is no success: a failing server's page, or a redirect elsewhere.
        res.status = password == "token-500" ? 500 : 307;
        if (res.status == 307) res.set_header("Location", "http://127.0.0.2:" + std::to_string(puerto) + "/o/token/");
        res.set_content(R"({"access_token": "tok-de-otro"})", "application/json");
      } else {
        res.status = 401;
        res.set_content(R"({"error": "invalid_grant", "error_description": "Credenciales no válidas"})",
                        "application/json");
      }
    });
    servidor.Post("/o/introspect/", [this](const httplib::Request& req, httplib::Response& res) {
      grabar(req);
      if (req.get_header_value("Authorization") != std::string("Bearer ") + kIntrospeccion) {
        res.status = 403;
        res.set_content(R"({"detail": "sin permiso"})", "application/json");
      } else if (req.get_param_value("token") == kToken) {
        res.set_content(R"({"active": true, "scope": "read write"})", "application/json");
      } else {
        res.set_content(R"({"active": false})", "application/json");
      }
    });
    servidor.Get("/profile", [this](const httplib::Request& req, httplib::Response& res) {
      grabar(req);
      if (req.get_header_value("Authorization") == std::string("Bearer ") + kToken) {
        res.set_content(R"({"username": "ana", "first_name": "Ana", "id": 7, "nif": "12345678Z"})",
                        "application/json");
      } else {
        res.status = 401;
        res.set_content(R"({"detail": "Las credenciales de autenticación no se proveyeron."})", "application/json");
      }
    });
    // Read through a content reader: a real sheet's url-encoded form, with its justification, is
    // longer than the 8 KB the server library takes in a form otherwise.
    servidor.Post("/gestion/creacionActuacionCaeDesdeTarvo/", [this](const httplib::Request& req,
                                                                      httplib::Response& res,
                                                                      const httplib::ContentReader& lector) {
      grabarLeyendo(req, lector);
      std::string m;
      {
        std::lock_guard<std::mutex> l(mutex);
        m = modo;
      }
      if (m == "ok") res.set_content(R"({"precioCAEkWh": 0.115, "ahorroEnergetico": 1234.5})", "application/json");
      if (m == "error") res.set_content(R"({"error": "x"})", "application/json");
      if (m == "401") {
        res.status = 401;
        res.set_content(R"({"detail": "Token no válido"})", "application/json");
      }
      if (m == "500") {
        res.status = 500;
        res.set_content("<html><body>Server Error</body></html>", "text/html");
      }
      if (m == "ninguna") res.set_content(R"({"resultado": "raro"})", "application/json");
      // A redirect to another host whose body holds figures: not the server's word on the sheet.
      if (m == "307-cifras") {
        res.status = 307;
        res.set_header("Location", "http://127.0.0.2:" + std::to_string(puerto) + req.path);
        res.set_content(R"({"precioCAEkWh": 0.012, "ahorroEnergetico": 15234.5})", "application/json");
      }
      if (m == "500-cifras") {
        res.status = 500;
        res.set_content(R"({"precioCAEkWh": 0.012, "ahorroEnergetico": 15234.5})", "application/json");
      }
      // An answer nested deeper than any reader takes: its copy would recurse past the stack.
      if (m == "hondo") res.set_content("{\"error\":" + std::string(200000, '[') + std::string(200000, ']') + "}", "application/json");
      // Figures no building gives.
      if (m == "precio-enorme") res.set_content(R"({"precioCAEkWh": 1e308, "ahorroEnergetico": 15234.5})", "application/json");
      if (m == "ahorro-negativo") res.set_content(R"({"precioCAEkWh": 0.012, "ahorroEnergetico": -100})", "application/json");
      if (m == "ahorro-enorme") res.set_content(R"({"precioCAEkWh": 0.012, "ahorroEnergetico": 1e308})", "application/json");
      if (m == "ahorro-entero-negativo") res.set_content(R"({"precioCAEkWh": 0.012, "ahorroEnergetico": -9200000000000000000})", "application/json");
      // Decimal figures as texts, and a figure that is no number.
      if (m == "textos") res.set_content(R"({"precioCAEkWh": "0.115", "ahorroEnergetico": "1234.5"})", "application/json");
      if (m == "no_numero") res.set_content(R"({"precioCAEkWh": "n/d", "ahorroEnergetico": 5})", "application/json");
      if (m == "lista") res.set_content(R"([{"precioCAEkWh": 1, "ahorroEnergetico": 1}])", "application/json");
      if (m == "lento") {
        std::this_thread::sleep_for(1500ms);
        res.set_content(R"({"precioCAEkWh": 1, "ahorroEnergetico": 1})", "application/json");
      }
      // Hung past any test's time limit, then a valid answer.
      if (m == "colgado") {
        std::this_thread::sleep_for(4s);
        res.set_content(R"({"precioCAEkWh": 1, "ahorroEnergetico": 1})", "application/json");
      }
      // Headers past what the client reads before an acceptance: one line longer than curl holds
      // one, or 400 KB of lines of 100 bytes, past what the client and curl itself take together.
      if (m == "cabecera-larga" || m == "muchas-cabeceras") {
        if (m == "cabecera-larga") res.set_header("X-Relleno", std::string(200 << 10, 'a'));
        for (int i = 0; m == "muchas-cabeceras" && i < 4000; ++i)
          res.set_header("X-R" + std::to_string(i), std::string(90, 'a'));
        res.set_content(R"({"precioCAEkWh": 1, "ahorroEnergetico": 1})", "application/json");
      }
      // Chunks of zeros without end, and no length.
      if (m == "trozos-sin-fin") {
        res.set_chunked_content_provider("application/json", [](std::size_t, httplib::DataSink& sink) {
          const std::string ceros(64 << 10, '0');
          return sink.write(ceros.data(), ceros.size());
        });
      }
      if (m == "cierra") {
        res.set_content_provider(100, "application/json", [](std::size_t, std::size_t, httplib::DataSink& sink) {
          sink.write("{\"pre", 5);
          return false;
        });
      }
    });
    puerto = servidor.bind_to_any_port("127.0.0.1");
    ASSERT_GT(puerto, 0);
    hilo = std::thread([this] { servidor.listen_after_bind(); });
    while (!servidor.is_running()) std::this_thread::sleep_for(1ms);
    base = "http://127.0.0.1:" + std::to_string(puerto);
    ajustes.server = base + "/";
    ajustes.serverCaes = base + "/gestion/";
    ajustes.client_id = "IdDelCliente";
    ajustes.client_secret = kClientSecret;
    ajustes.tokenIntrospeccion = kIntrospeccion;
    ajustes.passwordUsuarioConsulta = kPasswordConsulta;
    ajustes.emailConsulta = "caes@norvane.example";
    ajustes.esquemaPermitido = "http";
    ajustes.opciones.conexion = 2s;
    ajustes.opciones.total = 700ms;
    dir = fs::temp_directory_path() / ("nv-cliente-" + std::to_string(::getpid()) + "-" + std::to_string(puerto));
    fs::create_directories(dir);
  }

  void TearDown() override {
    parar();
    fs::remove_all(dir);
    // Nothing the clients told the user holds a credential or a token.
    for (const auto* lista : {&grabador.lineas, &grabador.errores, &grabador.avisos}) {
      for (const std::string& t : *lista) {
        for (const char* secreto : {kClientSecret, kIntrospeccion, kPasswordConsulta, kToken, "12345678Z"}) {
          EXPECT_EQ(t.find(secreto), std::string::npos) << t;
        }
      }
    }
  }

  void parar() {
    servidor.stop();
    if (hilo.joinable()) hilo.join();
  }

  void grabar(const httplib::Request& req) {
    Recibida r{req.method, req.path, req.body, {}, {}, {}};
    for (const auto& [n, v] : req.headers) r.cabeceras.emplace(n, v);
    if (!req.is_multipart_form_data()) {
      for (const auto& [n, v] : req.params) r.campos.emplace(n, v);
    }
    for (const auto& [n, parte] : req.files) r.partes.emplace(n, parte);
    std::lock_guard<std::mutex> l(mutex);
    recibidas.push_back(std::move(r));
  }

  // The same for a request whose body comes through `lector`: the form's fields decoded from the
  // url-encoded body, or the multipart's parts.
  void grabarLeyendo(const httplib::Request& req, const httplib::ContentReader& lector) {
    Recibida r{req.method, req.path, "", {}, {}, {}};
    for (const auto& [n, v] : req.headers) r.cabeceras.emplace(n, v);
    if (req.is_multipart_form_data()) {
      std::string actual;
      lector(
          [&](const httplib::MultipartFormData& parte) {
            actual = parte.name;
            r.partes[actual] = parte;
            return true;
          },
          [&](const char* datos, std::size_t n) {
            r.partes[actual].content.append(datos, n);
            return true;
          });
    } else {
      lector([&](const char* datos, std::size_t n) {
        r.cuerpo.append(datos, n);
        return true;
      });
      for (std::size_t i = 0; i <= r.cuerpo.size();) {
        std::size_t fin = r.cuerpo.find('&', i);
        if (fin == std::string::npos) fin = r.cuerpo.size();
        const std::string par = r.cuerpo.substr(i, fin - i);
        const std::size_t igual = par.find('=');
        if (!par.empty()) r.campos.emplace(desdeFormulario(par.substr(0, igual)),
                                           igual == std::string::npos ? "" : desdeFormulario(par.substr(igual + 1)));
        i = fin + 1;
      }
    }
    std::lock_guard<std::mutex> l(mutex);
    recibidas.push_back(std::move(r));
  }

  // A url-encoded text decoded: '+' a blank, %XX its byte.
  static std::string desdeFormulario(const std::string& t) {
    std::string r;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (t[i] == '+') {
        r += ' ';
      } else if (t[i] == '%' && i + 2 < t.size()) {
        r += static_cast<char>(std::stoi(t.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        r += t[i];
      }
    }
    return r;
  }

  void ponerModo(const std::string& m) {
    std::lock_guard<std::mutex> l(mutex);
    modo = m;
  }

  ClienteCaes cliente() {
    return ClienteCaes([this] { return ajustes; }, grabador);
  }

  fs::path escribir(const std::string& nombre, const std::string& bytes) {
    const fs::path p = dir / nombre;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }

  httplib::Server servidor;
  std::thread hilo;
  int puerto = 0;
  std::string base;
  std::mutex mutex;
  std::string modo = "ok";
  std::vector<Recibida> recibidas;
  AjustesServidor ajustes;
  Grabador grabador;
  fs::path dir;
};

inline Json porDescripcion() { return Json{{"error_description", std::string(kProblemaConexion)}}; }

}  // namespace caes::prueba
