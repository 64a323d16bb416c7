// norvane --caes on the bundled samples: the sheets of every set printed and their requests written
// into a folder; sent to the loopback server only when its settings are in the environment.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "caes/cliente/servidores.hpp"
#include "support/servidor_crudo.hpp"

namespace caes {
namespace {

using namespace prueba;

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class NorvaneCaes : public Servidores {
 protected:
  // Runs the program with `entorno` before it (variables) into the test's folder; its output.
  std::string correr(const std::string& entorno, int esperado = 0, const std::string& archivos = "") {
    const fs::path salida = dir / "salida.txt";
    // Settings the test does not give must not come from the environment the tests run in.
    const std::string orden = "env -u NV_CAES_SERVER -u NV_CAES_SERVER_CAES -u NV_CAES_CLIENT_ID "
                              "-u NV_CAES_CLIENT_SECRET -u NV_CAES_PASSWORD_CONSULTA -u NV_CAES_ESQUEMA -u NV_CAES_TOKEN_INTROSPECCION "
                              "-u NV_CAES_EMAIL_CONSULTA -u NV_CAES_CERTIFICADOS_CA " +
                              entorno + " '" + NV_NORVANE + "' --caes '" + (dir / "caes").string() + "' " + archivos + " >'" +
                              salida.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    const std::string texto = leer(salida);
    EXPECT_TRUE(WIFEXITED(estado)) << texto;
    EXPECT_EQ(WEXITSTATUS(estado), esperado) << texto;
    return texto;
  }
  // The requests written, by file name.
  std::map<std::string, Json> peticiones() {
    std::map<std::string, Json> r;
    for (const auto& e : fs::directory_iterator(dir / "caes")) r[e.path().filename().string()] = Json::parse(leer(e.path()));
    return r;
  }
};

TEST_F(NorvaneCaes, PrintsEverySheetAndWritesItsRequestWithoutSending) {
  const std::string texto = correr("");
  EXPECT_NE(texto.find("Fichas de ahorro de muestra.tarvo; propietario del ahorro: sí, representante: sí"),
            std::string::npos)
      << texto;
  EXPECT_NE(texto.find("Fichas de ahorro de terciario.tarvo; propietario del ahorro: sí, representante: sí"),
            std::string::npos)
      << texto;
  // Each file the output names is there, and nothing else.
  std::set<std::string> nombrados;
  const std::regex peticion(R"(    Petición: (.+\.json)\n)");
  for (auto it = std::sregex_iterator(texto.begin(), texto.end(), peticion); it != std::sregex_iterator(); ++it)
    nombrados.insert((*it)[1]);
  const auto escritas = peticiones();
  ASSERT_FALSE(escritas.empty()) << texto;
  std::set<std::string> nombres;
  for (const auto& [nombre, j] : escritas) {
    SCOPED_TRACE(nombre);
    nombres.insert(nombre);
    // "<conjunto>-<código>.json", the code without the blank the official RES071 code ends in.
    const std::string codigo = j.at("ficha").at("codigo");
    EXPECT_TRUE(nombre.ends_with("-" + codigo.substr(0, 6) + ".json"));
    EXPECT_EQ(j.at("aceptado"), true);
    EXPECT_TRUE(j.at("ficha").contains("justificacion"));
    EXPECT_FALSE(j.at("propietarioAhorro").at("nif").get<std::string>().empty());
    EXPECT_FALSE(j.at("representante").at("nombreYApellidos").get<std::string>().empty());
    EXPECT_EQ(j.at("profile").at("username"), "usuarioConsulta");
    EXPECT_EQ(j.at("proyecto").at("utmUso"), 30);
    // The bank account never goes.
    EXPECT_EQ(j.dump().find("ES0000000000"), std::string::npos);
    EXPECT_NE(texto.find("  " + codigo + ": "), std::string::npos);
  }
  EXPECT_EQ(nombres, nombrados);
  std::size_t sinEnviar = 0;
  for (std::size_t p = 0; (p = texto.find("no se ha enviado nada", p)) != std::string::npos; ++p) ++sinEnviar;
  EXPECT_EQ(sinEnviar, 2u) << texto;
  EXPECT_NE(texto.find("Respuesta del servidor: Sin enviar; precio kWh 0.0, ahorro energético 0.0"), std::string::npos);
  // Nothing of the owners' identities is printed.
  for (const char* nif : {"00000000T", "B00000000", "00000001R", "00000002W"}) EXPECT_EQ(texto.find(nif), std::string::npos);
  EXPECT_TRUE(recibidas.empty());
}

TEST_F(NorvaneCaes, WithTheServersSettingsEverySheetIsSentAsWritten) {
  const std::string entorno = "NV_CAES_SERVER='" + ajustes.server + "' NV_CAES_SERVER_CAES='" + ajustes.serverCaes +
                              "' NV_CAES_CLIENT_ID=IdDelCliente NV_CAES_CLIENT_SECRET='" + kClientSecret +
                              "' NV_CAES_PASSWORD_CONSULTA='" + kPasswordConsulta + "' NV_CAES_ESQUEMA=http";
  const std::string texto = correr(entorno);
  const auto escritas = peticiones();
  std::vector<Json> enviadas;
  for (const Recibida& r : recibidas) {
    if (r.ruta != "/gestion/creacionActuacionCaeDesdeTarvo/") continue;
    enviadas.push_back(Json::parse(r.campos.find("ficha")->second));
    // Every request is the accepted one, with its owner.
    EXPECT_EQ(r.campos.find("aceptado")->second, "True");
    EXPECT_NE(r.campos.find("propietarioAhorro")->second, "{}");
  }
  ASSERT_EQ(enviadas.size(), escritas.size()) << texto;
  std::multiset<std::string> fichasEscritas, fichasEnviadas;
  for (const auto& [nombre, j] : escritas) fichasEscritas.insert(j.at("ficha").dump());
  for (const Json& j : enviadas) fichasEnviadas.insert(j.dump());
  EXPECT_EQ(fichasEscritas, fichasEnviadas);
  EXPECT_EQ(texto.find("no se ha enviado nada"), std::string::npos);
  std::size_t aceptadas = 0;
  for (std::size_t p = 0; (p = texto.find(" enviada: Aceptada; ahorro energético 1234.5", p)) != std::string::npos; ++p)
    ++aceptadas;
  EXPECT_EQ(aceptadas, escritas.size()) << texto;
  for (const char* secreto : {kClientSecret, kPasswordConsulta, kToken, "00000000T"})
    EXPECT_EQ(texto.find(secreto), std::string::npos) << secreto;
}

TEST_F(NorvaneCaes, SheetsWithoutTheServersAnswerAreNotSentAndTheRunFails) {
  struct Caso {
    const char* name;
    const char* modo;
    const char* password;
    std::string causa;
    bool enviadas;  // whether the sheets reached the savings server
  };
  std::vector<Caso> casos = {
      {"status_500_with_figures", "500-cifras", kPasswordConsulta, "con el estado 500", true},
      {"login_answer_cut", "ok", "cortado", "Problema con la conexión con el servidor", false},
      {"login_answer_too_deep", "ok", "hondo", "anida listas y objetos a más de 1000 niveles", false},
      // Only a success is the server's word: a redirect is none, whatever figures its body holds.
      {"redirect_with_figures", "307-cifras", kPasswordConsulta, "con el estado 307", true},
      {"token_with_status_500", "ok", "token-500", "con el estado 500", false},
  };
  // A token that is no word of a bearer token's characters: with a line break it would add a
  // header to each sheet's request, or end it and have the sheet "accepted" without its form.
  for (const TokenQueNoLoEs& t : kTokensQueNoLoSon)
    casos.push_back(
        {t.password, "ok", t.password, std::string("no es la de un token: su «access_token» ") + t.dice, false});
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    ponerModo(caso.modo);
    {
      std::lock_guard<std::mutex> l(mutex);
      recibidas.clear();
    }
    const std::string entorno = "NV_CAES_SERVER='" + ajustes.server + "' NV_CAES_SERVER_CAES='" + ajustes.serverCaes +
                                "' NV_CAES_CLIENT_ID=IdDelCliente NV_CAES_CLIENT_SECRET='" + kClientSecret +
                                "' NV_CAES_PASSWORD_CONSULTA='" + caso.password + "' NV_CAES_ESQUEMA=http";
    const std::string texto = correr(entorno, 1);
    EXPECT_EQ(texto.find(" enviada: "), std::string::npos) << texto;
    // One line for each sheet, with its cause, and the cause in no other line.
    std::istringstream lineas(texto);
    std::size_t sinEnviar = 0;
    for (std::string l; std::getline(lineas, l);) {
      const bool deFicha = l.starts_with("La ficha «") && l.find("» queda sin enviar: ") != std::string::npos;
      sinEnviar += deFicha;
      EXPECT_EQ(l.find(caso.causa) != std::string::npos, deFicha) << l;
    }
    EXPECT_EQ(sinEnviar, peticiones().size()) << texto;
    std::lock_guard<std::mutex> l(mutex);
    ASSERT_FALSE(recibidas.empty());
    for (const Recibida& r : recibidas) {
      if (!caso.enviadas) {
        EXPECT_EQ(r.ruta, "/o/token/");
      }
      EXPECT_FALSE(r.tieneCabecera("X-Inyectado"));
    }
  }
}

// A malformed answer of the savings server is told by what is wrong with it, in the sheet's line.
TEST_F(NorvaneCaes, AMalformedAnswerOfTheSavingsServerIsToldInWords) {
  nvtest::ServidorCrudo caes([](const std::string&) {
    return std::string(
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nEstoNoEsUnaCabecera\r\n"
        "Content-Length: 2\r\n\r\n{}");
  });
  const std::string entorno = "NV_CAES_SERVER='" + ajustes.server + "' NV_CAES_SERVER_CAES='" + caes.base() +
                              "/gestion/' NV_CAES_CLIENT_ID=IdDelCliente NV_CAES_CLIENT_SECRET='" + kClientSecret +
                              "' NV_CAES_PASSWORD_CONSULTA='" + kPasswordConsulta + "' NV_CAES_ESQUEMA=http";
  const std::string texto = correr(entorno, 1);
  EXPECT_EQ(texto.find(" enviada: "), std::string::npos) << texto;
  EXPECT_NE(texto.find("» queda sin enviar: La petición a " + caes.base() +
                       "/gestion/creacionActuacionCaeDesdeTarvo/ ha fallado: la respuesta del servidor está mal "
                       "formada: sus cabeceras no siguen el protocolo HTTP\n"),
            std::string::npos)
      << texto;
  EXPECT_EQ(texto.find(" de la conexión"), std::string::npos) << texto;
  // Each sheet was asked of the server once: a malformed answer is no server gone.
  EXPECT_EQ(caes.peticiones().size(), peticiones().size());
}

// Two project files of one run whose sets write the same request names: each sheet still gets a
// file of its own, the later one " (2)", and the listing names the file it was written to.
TEST_F(NorvaneCaes, EverySheetOfTheRunWritesARequestFileOfItsOwn) {
  const std::string muestra = "'" + (fs::path(NV_DATA_DIR) / "muestra.tarvo").string() + "'";
  const std::string texto = correr("", 0, muestra + " " + muestra);
  const std::regex peticion(R"(    Petición: (.+\.json)\n)");
  std::vector<std::string> nombrados;
  for (auto it = std::sregex_iterator(texto.begin(), texto.end(), peticion); it != std::sregex_iterator(); ++it)
    nombrados.push_back((*it)[1]);
  const auto escritas = peticiones();
  ASSERT_EQ(nombrados.size(), 8u) << texto;
  EXPECT_EQ(escritas.size(), nombrados.size()) << texto;
  for (std::size_t i = 0; i < nombrados.size() / 2; ++i) {
    const std::string& primero = nombrados[i];
    const std::string& segundo = nombrados[i + nombrados.size() / 2];
    EXPECT_EQ(segundo, primero.substr(0, primero.size() - 5) + " (2).json");
    // Each file holds the request of the sheet it is listed for.
    for (const std::string& nombre : {primero, segundo}) {
      const std::string codigo = escritas.at(nombre).at("ficha").at("codigo");
      EXPECT_NE(nombre.find("-" + codigo.substr(0, 6)), std::string::npos) << nombre;
      EXPECT_NE(texto.find("  " + codigo + ": "), std::string::npos) << codigo;
    }
  }
}

}  // namespace
}  // namespace caes
