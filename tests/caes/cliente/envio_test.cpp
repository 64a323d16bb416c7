// Tests for the sheet-by-sheet submission of a savings action against the recording server, on
// real sheets of a small project with its owner and representative.
#include "caes/envio.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "caes/actuacion.hpp"
#include "caes/cliente/servidores.hpp"
#include "caes/fichas.hpp"
#include "caes/propietario.hpp"
#include "core/errors.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "support/servidor_crudo.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace caes {
namespace {

using namespace prueba;
using model::ConjuntoMedidaMejora;
using model::Proyecto;

class Envio : public Servidores {
 protected:
  // The model loads on a host: the stand-in, outside the host program.
  static tarvo::standin::Host& host() {
    static tarvo::standin::Host h;
    return h;
  }
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    declareActuacion();
  }
  void SetUp() override {
    tarvo::setHost(&host());
    orm::Store::instance().clear();
    Servidores::SetUp();
    nuevoProyecto();
  }
  // A project with its administrative data and a set with its action.
  void nuevoProyecto() {
    proyecto = orm::make<Proyecto>();
    proyecto->set(Proyecto::HE1, "D3");
    proyecto->set(Proyecto::provincia, "La Rioja");
    auto* admin = orm::make<model::DatosAdministrativos>();
    admin->set(model::DatosAdministrativos::nombre, "Casa Núñez");
    admin->set(model::DatosAdministrativos::direccion, "Calle Mayor, 1");
    admin->set(model::DatosAdministrativos::listadoReferenciasCatastrales, core::Value::makeList({"9872023VH5797S0001WX"}));
    admin->set(model::DatosAdministrativos::proyecto, proyecto);
    auto* c = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, "Solar")});
    c->set(ConjuntoMedidaMejora::proyecto, proyecto);
    actuacion = orm::make<Actuacion>({orm::arg(Actuacion::conjunto, c)});
  }
  void TearDown() override {
    Servidores::TearDown();
    orm::Store::instance().clear();
  }

  // Another set of the project, with its action.
  Actuacion* otraActuacion(const char* nombre) {
    auto* c = orm::make<ConjuntoMedidaMejora>({orm::arg(ConjuntoMedidaMejora::nombre, nombre)});
    c->set(ConjuntoMedidaMejora::proyecto, proyecto);
    return orm::make<Actuacion>({orm::arg(Actuacion::conjunto, c)});
  }
  // A solar-thermal sheet with its two figures, attached to the action (the first set's by default).
  Ficha* ficha(double anterior, double nueva, Actuacion* de = nullptr) {
    auto* f = static_cast<Ficha*>(Ficha_Res030_instalacion_solarTermica::classInfo().construct());
    f->set(Ficha::e_st_anterior, anterior);
    f->set(Ficha::e_st_nueva, nueva);
    f->set(Ficha::actuacion, de ? de : actuacion);
    return f;
  }
  PropietarioAhorro* propietario() {
    return orm::make<PropietarioAhorro>({orm::arg(PropietarioAhorro::proyecto, proyecto),
                                         orm::arg(PropietarioAhorro::nombreYApellidos, "Ana Núñez"),
                                         orm::arg(PropietarioAhorro::nif, "12345678Z"),
                                         orm::arg(PropietarioAhorro::direccion, "Calle Mayor, 1"),
                                         orm::arg(PropietarioAhorro::codigoPostal, "26001"),
                                         orm::arg(PropietarioAhorro::localidad, "Logroño"),
                                         orm::arg(PropietarioAhorro::provincia, "La Rioja"),
                                         orm::arg(PropietarioAhorro::Iban, "ES9121000418450200051332")});
  }
  std::string campo(std::size_t i, const std::string& nombre) const {
    return recibidas.at(i).campos.find(nombre)->second;
  }

  Proyecto* proyecto = nullptr;
  Actuacion* actuacion = nullptr;
};

TEST_F(Envio, OneRequestPerSheetWithTheSameTextsButTheSheet) {
  Ficha* a = ficha(100.0, 900.0);
  Ficha* b = ficha(0.0, 450.5);
  // The project has an owner with a representative; unaccepted, neither goes.
  orm::make<RepresentanteAhorro>({orm::arg(RepresentanteAhorro::propietarioAhorro, propietario()),
                                  orm::arg(RepresentanteAhorro::nombreYApellidos, "Luis Pérez")});
  auto c = cliente();
  const Json r = conexionServidorCaes(*actuacion, c, grabador, std::nullopt, kToken);
  EXPECT_EQ(r, (Json{{"precioCAEkWh", 0.115}, {"ahorroEnergetico", 1234.5}}));
  ASSERT_EQ(recibidas.size(), 2u);
  for (std::size_t i : {0u, 1u}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(campo(i, "propietarioAhorro"), "{}");
    EXPECT_EQ(campo(i, "representante"), "{}");
    EXPECT_EQ(campo(i, "aceptado"), "False");
    EXPECT_EQ(campo(i, "proyecto"), campo(0, "proyecto"));
    // The query user's profile when none is given.
    EXPECT_EQ(Json::parse(campo(i, "profile")),
              (Json{{"username", "usuarioConsulta"}, {"first_name", "Usuario"}, {"last_name", "Consulta"},
                    {"id", 47309}, {"email", "caes@norvane.example"}}));
  }
  const Json edificio = Json::parse(campo(0, "proyecto"));
  EXPECT_EQ(edificio["nombre"], "Casa Núñez");
  EXPECT_EQ(edificio["referenciaCatastral"], "9872023VH5797S0001WX");
  // ASCII text with 4-blank indentation.
  EXPECT_NE(campo(0, "proyecto").find("\n    \"nombre\": \"Casa N\\u00fa\\u00f1ez\""), std::string::npos);
  EXPECT_EQ(Json::parse(campo(0, "ficha"))["e_st_anterior"], 100.0);
  EXPECT_EQ(Json::parse(campo(1, "ficha"))["e_st_nueva"], 450.5);
  EXPECT_EQ(Json::parse(campo(1, "ficha"))["codigo"], "RES030");
  for (const Ficha* f : {a, b}) {
    EXPECT_EQ(f->get(Ficha::preciokWh), 0.115);
    EXPECT_EQ(f->get(Ficha::ahorroEnergetico), 1234.5);
    EXPECT_EQ(f->get(Ficha::estadoEnvio), EstadoEnvio::Aceptada);
    EXPECT_DOUBLE_EQ(f->get(Ficha::ahorroEconomico).asReal(), 0.115 * 1234.5);
  }
  EXPECT_DOUBLE_EQ(actuacion->get(Actuacion::ahorroEnergetico), 2 * 1234.5);
}

TEST_F(Envio, TheOwnerAndRepresentativeGoOnlyWhenAccepted) {
  Ficha* f = ficha(100.0, 900.0);
  auto c = cliente();
  // Accepted without an owner: stops before anything is sent or kept.
  EXPECT_THROW(conexionServidorCaes(*actuacion, c, grabador, std::nullopt, kToken, true), core::UserDataError);
  EXPECT_TRUE(recibidas.empty());
  EXPECT_EQ(f->get(Ficha::estadoEnvio), EstadoEnvio::SinEnviar);

  PropietarioAhorro* p = propietario();
  const fs::path informe = escribir("informe.pdf", "%PDF");
  conexionServidorCaes(*actuacion, c, grabador, Json{{"username", "ana"}}, kToken, true, informe);
  auto* rep = orm::make<RepresentanteAhorro>({orm::arg(RepresentanteAhorro::propietarioAhorro, p),
                                              orm::arg(RepresentanteAhorro::nombreYApellidos, "Luis Pérez")});
  conexionServidorCaes(*actuacion, c, grabador, Json{{"username", "ana"}}, kToken, true, informe);
  rep->delete_();
  conexionServidorCaes(*actuacion, c, grabador, Json::object(), kToken, true);
  ASSERT_EQ(recibidas.size(), 3u);
  const Json esperado{{"nombreYApellidos", "Ana Núñez"},
                      {"nif", "12345678Z"},
                      {"direccion", "Calle Mayor, 1, 26001, Logroño (La Rioja)"},
                      {"telefono", nullptr},
                      {"email", nullptr}};
  const auto& primera = recibidas[0].partes;
  EXPECT_EQ(Json::parse(primera.at("propietarioAhorro").content), esperado);
  EXPECT_EQ(primera.at("representante").content, "{}");
  EXPECT_EQ(primera.at("aceptado").content, "True");
  EXPECT_EQ(primera.at("profile").content, "{\n    \"username\": \"ana\"\n}");
  EXPECT_EQ(primera.at("upload_file").content, "%PDF");
  EXPECT_EQ(Json::parse(recibidas[1].partes.at("representante").content)["nombreYApellidos"], "Luis Pérez");
  // The representative deleted: "{}" again; an empty profile is the query user's; no file, no parts.
  EXPECT_EQ(campo(2, "representante"), "{}");
  EXPECT_EQ(Json::parse(campo(2, "profile"))["username"], "usuarioConsulta");
  // The bank account never leaves the record, in a form or in a multipart's parts.
  for (const Recibida& r : recibidas) {
    EXPECT_EQ(r.cuerpo.find("ES9121"), std::string::npos);
    for (const auto& [nombre, parte] : r.partes) EXPECT_EQ(parte.content.find("ES9121"), std::string::npos) << nombre;
  }
}

TEST_F(Envio, RefusalsKeepAStatusAndNoFigures) {
  const struct {
    const char* name;
    const char* modo;
    std::optional<double> precio, ahorro;
    EstadoEnvio estado;
    const char* linea;  // what the output's last line holds, when anything
  } casos[] = {
      {"accepted", "ok", 0.115, 1234.5, EstadoEnvio::Aceptada, nullptr},
      // Decimal figures that come as texts are the numbers they write.
      {"figures_as_texts", "textos", 0.115, 1234.5, EstadoEnvio::Aceptada, nullptr},
      {"refused", "error", std::nullopt, std::nullopt, EstadoEnvio::Rechazada, "Error en la respuesta del servidor: x"},
      // Neither an error nor both figures as numbers: a refusal too, never a half-kept answer.
      {"neither_key", "ninguna", std::nullopt, std::nullopt, EstadoEnvio::Rechazada,
       "Error en la respuesta del servidor: la respuesta no da «precioCAEkWh» y «ahorroEnergetico» como números"},
      {"figure_not_a_number", "no_numero", std::nullopt, std::nullopt, EstadoEnvio::Rechazada,
       "Error en la respuesta del servidor: la respuesta no da «precioCAEkWh» y «ahorroEnergetico» como números"},
      {"reply_not_a_map", "lista", std::nullopt, std::nullopt, EstadoEnvio::Rechazada,
       "Error en la respuesta del servidor: la respuesta no da «precioCAEkWh» y «ahorroEnergetico» como números"},
      // Figures no building gives make the answer no answer about the sheet.
      {"price_past_any", "precio-enorme", std::nullopt, std::nullopt, EstadoEnvio::Rechazada,
       "Error en la respuesta del servidor: «precioCAEkWh» es 1e+308, y debe ser un número de 0 a 1000.0"},
      {"saving_below_0", "ahorro-negativo", std::nullopt, std::nullopt, EstadoEnvio::Rechazada,
       "Error en la respuesta del servidor: «ahorroEnergetico» es -100.0, y debe ser un número de 0 a 1000000000000.0"},
      {"saving_past_any", "ahorro-enorme", std::nullopt, std::nullopt, EstadoEnvio::Rechazada,
       "«ahorroEnergetico» es 1e+308"},
      {"saving_negative_integer", "ahorro-entero-negativo", std::nullopt, std::nullopt, EstadoEnvio::Rechazada,
       "«ahorroEnergetico» es -9.2e+18"},
      // No answer of the server: the sheet was never judged, whatever the failure's page says.
      {"failed_exchange", "500", std::nullopt, std::nullopt, EstadoEnvio::SinEnviar,
       "queda sin enviar: El servidor respondió a http://127.0.0.1:"},
      {"status_500_with_figures", "500-cifras", std::nullopt, std::nullopt, EstadoEnvio::SinEnviar,
       "con el estado 500"},
      {"json_401", "401", std::nullopt, std::nullopt, EstadoEnvio::SinEnviar, "con el estado 401"},
      {"closed", "cierra", std::nullopt, std::nullopt, EstadoEnvio::SinEnviar, "queda sin enviar"},
      {"too_deep", "hondo", std::nullopt, std::nullopt, EstadoEnvio::SinEnviar,
       "anida listas y objetos a más de 1000 niveles"},
  };
  auto c = cliente();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    orm::Store::instance().clear();
    nuevoProyecto();
    ponerModo(caso.modo);
    grabador.lineas.clear();
    Ficha* a = ficha(1.0, 2.0);
    Ficha* b = ficha(3.0, 4.0);
    // An earlier answer does not outlive a sending that had none.
    a->guardarRespuesta(0.2, 10.0);
    conexionServidorCaes(*actuacion, c, grabador, std::nullopt, kToken);
    for (const Ficha* f : {a, b}) {
      EXPECT_EQ(f->get(Ficha::preciokWh), caso.precio);
      EXPECT_EQ(f->get(Ficha::ahorroEnergetico), caso.ahorro);
      EXPECT_EQ(f->get(Ficha::estadoEnvio), caso.estado);
    }
    if (caso.linea) {
      ASSERT_GE(grabador.lineas.size(), 2u);
      EXPECT_NE(grabador.lineas.back().find(caso.linea), std::string::npos) << grabador.lineas.back();
    } else {
      EXPECT_TRUE(grabador.lineas.empty());
    }
  }
}

TEST_F(Envio, AServerThatDidNotAnswerOneSheetIsNotAskedForTheNext) {
  auto c = cliente();
  for (const char* modo : {"lento", "parado"}) {
    SCOPED_TRACE(modo);
    orm::Store::instance().clear();
    nuevoProyecto();
    ponerModo("lento");
    if (std::string(modo) == "parado") parar();
    recibidas.clear();
    grabador.lineas.clear();
    Ficha* a = ficha(1.0, 2.0);
    Ficha* b = ficha(3.0, 4.0);
    conexionServidorCaes(*actuacion, c, grabador, std::nullopt, kToken);
    EXPECT_LE(recibidas.size(), 1u);
    for (const Ficha* f : {a, b}) EXPECT_EQ(f->get(Ficha::estadoEnvio), EstadoEnvio::SinEnviar);
    ASSERT_FALSE(grabador.lineas.empty());
    EXPECT_NE(grabador.lineas.back().find("queda sin enviar"), std::string::npos) << grabador.lineas.back();
  }
}

TEST_F(Envio, ASheetWhoseLoginFailedIsNotSent) {
  struct Caso {
    const char* name;
    const char* password;
    std::string linea;  // what the sheet's line says of the cause
  };
  std::vector<Caso> casos = {
      {"refused", "equivocada", "queda sin enviar: Credenciales no válidas"},
      {"answer_cut", "cortado", "queda sin enviar: Problema con la conexión con el servidor"},
      {"answer_too_deep", "hondo", "anida listas y objetos a más de 1000 niveles"},
      // A token no request header could carry: a malformed answer, never sent on.
      {"token_longer_than_a_header_takes", "token-largo", "no es la de un token: su «access_token» tiene 8193 bytes"},
  };
  // Nor one holding a byte no bearer token holds: a line break would add headers to the sheet's
  // request, or end it and begin another, and a NUL cut it.
  for (const TokenQueNoLoEs& t : kTokensQueNoLoSon)
    casos.push_back({t.password, t.password, std::string("no es la de un token: su «access_token» ") + t.dice});
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    orm::Store::instance().clear();
    nuevoProyecto();
    ajustes.passwordUsuarioConsulta = caso.password;
    auto c = cliente();
    recibidas.clear();
    grabador.lineas.clear();
    Ficha* f = ficha(1.0, 2.0);
    const Json r = conexionServidorCaes(*actuacion, c, grabador);
    EXPECT_EQ(f->get(Ficha::estadoEnvio), EstadoEnvio::SinEnviar);
    EXPECT_FALSE(f->get(Ficha::ahorroEnergetico));
    ASSERT_FALSE(grabador.lineas.empty());
    EXPECT_NE(grabador.lineas.back().find(caso.linea), std::string::npos) << grabador.lineas.back();
    EXPECT_TRUE(r.contains("error"));
    // Only the sign-in was asked; nothing reached the savings server.
    for (const Recibida& q : recibidas) EXPECT_EQ(q.ruta, "/o/token/");
    // The cause is told once, in the sheet's line: no refusal's line of the login beside it.
    EXPECT_EQ(std::count_if(grabador.lineas.begin(), grabador.lineas.end(),
                            [&](const std::string& l) { return l.find(caso.linea) != std::string::npos; }),
              1);
  }
}

// What a server does wrong, through one client for three sets in turn, as a program's run sends
// them: a sheet that had no success's reply is left unsent, with its cause in one line of its own;
// once the server did not answer in time, nothing more is asked of it for that set or any later one.
TEST_F(Envio, AServersMisbehaviourLeavesSheetsUnsentAndAHungServerIsNotWaitedForAgain) {
  const struct {
    const char* name;
    const char* primero;  // how the server answers the first set's submissions
    const char* despues;  // and the later sets'
    const char* password;  // the query user's, whose login each sheet asks for first
    std::chrono::milliseconds total, plazo;  // each request's time-out, and the run's limit
    std::size_t aceptadas;   // the sheets accepted, the first ones
    std::size_t peticiones;  // requests that reached the server (logins and submissions)
    const char* causa;       // the cause of the first sheet left unsent
  } casos[] = {
      {"redirect_on_the_answer", "307-cifras", "307-cifras", kPasswordConsulta, 700ms, 10min, 0, 12, "con el estado 307"},
      {"redirect_on_the_token", "ok", "ok", "token-307", 700ms, 10min, 0, 6, "con el estado 307"},
      {"status_500_on_the_token", "ok", "ok", "token-500", 700ms, 10min, 0, 6, "con el estado 500"},
      // The second set's first sheet waits out its own time-out; nothing after it is asked.
      {"hung_after_the_first_set", "ok", "lento", kPasswordConsulta, 700ms, 10min, 2, 6,
       "ha excedido el tiempo de espera"},
      // The run's limit ends a wait that the request's own time-out would let go on.
      {"hung_past_the_runs_limit", "ok", "colgado", kPasswordConsulta, 60s, 2500ms, 2, 6,
       "ha excedido el tiempo de espera"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    orm::Store::instance().clear();
    nuevoProyecto();
    ajustes.passwordUsuarioConsulta = caso.password;
    ajustes.opciones.total = caso.total;
    ajustes.plazo = caso.plazo;
    recibidas.clear();
    grabador.lineas.clear();
    const std::vector<Actuacion*> actuaciones{actuacion, otraActuacion("Ventanas"), otraActuacion("Caldera")};
    std::vector<Ficha*> fichas;
    for (Actuacion* a : actuaciones)
      for (int i = 0; i < 2; ++i) fichas.push_back(ficha(1.0 + i, 2.0 + i, a));
    auto c = cliente();
    for (Actuacion* a : actuaciones) {
      ponerModo(a == actuacion ? caso.primero : caso.despues);
      conexionServidorCaes(*a, c, grabador);
    }
    for (std::size_t i = 0; i < fichas.size(); ++i)
      EXPECT_EQ(fichas[i]->get(Ficha::estadoEnvio), i < caso.aceptadas ? EstadoEnvio::Aceptada : EstadoEnvio::SinEnviar)
          << "sheet " << i;
    {
      std::lock_guard<std::mutex> l(mutex);
      EXPECT_EQ(recibidas.size(), caso.peticiones);
    }
    std::vector<std::string> sinEnviar;
    for (const std::string& l : grabador.lineas) {
      if (l.find("queda sin enviar") != std::string::npos) sinEnviar.push_back(l);
      // The cause only in a sheet's line: never a line of its own beside it.
      else EXPECT_EQ(l.find(caso.causa), std::string::npos) << l;
    }
    ASSERT_EQ(sinEnviar.size(), fichas.size() - caso.aceptadas);
    EXPECT_NE(sinEnviar.front().find(caso.causa), std::string::npos) << sinEnviar.front();
  }
}

// A server that answers a sheet before its report went out (a large body waits for the server's
// "100 Continue") answered a request without the sheet's form and file: its acceptance is none.
TEST_F(Envio, ASheetIsAcceptedOnlyByTheAnswerToItsWholeRequest) {
  const auto acepta = [](const std::string&) {
    const std::string cuerpo = R"({"precioCAEkWh": 0.115, "ahorroEnergetico": 1234.5})";
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(cuerpo.size()) +
           "\r\n\r\n" + cuerpo;
  };
  const fs::path informe = escribir("informe.pdf", std::string(2 << 20, 'p'));
  Ficha* f = ficha(1.0, 2.0);
  for (const bool antesDelCuerpo : {true, false}) {
    SCOPED_TRACE(antesDelCuerpo ? "answered_before_the_body" : "answered_after_the_body");
    nvtest::ServidorCrudo servidor(acepta, antesDelCuerpo);
    ajustes.serverCaes = servidor.base() + "/gestion/";
    grabador.lineas.clear();
    auto c = cliente();
    conexionServidorCaes(*actuacion, c, grabador, std::nullopt, kToken, false, informe);
    ASSERT_EQ(servidor.peticiones().size(), 1u);
    if (antesDelCuerpo) {
      EXPECT_EQ(f->get(Ficha::estadoEnvio), EstadoEnvio::SinEnviar);
      EXPECT_FALSE(f->get(Ficha::ahorroEnergetico));
      ASSERT_EQ(grabador.lineas.size(), 1u);
      EXPECT_NE(grabador.lineas[0].find("antes de recibir la petición entera (0 de "), std::string::npos)
          << grabador.lineas[0];
    } else {
      EXPECT_EQ(f->get(Ficha::estadoEnvio), EstadoEnvio::Aceptada);
      EXPECT_EQ(f->get(Ficha::ahorroEnergetico), 1234.5);
      EXPECT_GT(servidor.peticiones()[0].size(), std::size_t{2} << 20);
    }
  }
}

TEST_F(Envio, ALaterAnswerReplacesARefusalAndTotalsSkipRefusedSheets) {
  Ficha* a = ficha(1.0, 2.0);
  auto c = cliente();
  ponerModo("error");
  conexionServidorCaes(*actuacion, c, grabador, std::nullopt, kToken);
  EXPECT_TRUE(a->get(Ficha::ahorroEconomico).isNull());
  ponerModo("ok");
  conexionServidorCaes(*actuacion, c, grabador, std::nullopt, kToken);
  EXPECT_EQ(a->get(Ficha::estadoEnvio), EstadoEnvio::Aceptada);
  // A second sheet, refused alone: the totals are those of the first.
  Ficha* b = ficha(3.0, 4.0);
  b->guardarRechazo();
  EXPECT_DOUBLE_EQ(actuacion->get(Actuacion::ahorroEnergetico), 1234.5);
  EXPECT_DOUBLE_EQ(actuacion->get(Actuacion::ahorroEconomico), 1234.5 * 0.115);
}

TEST_F(Envio, AnActionWithoutSheetsSendsNothing) {
  auto c = cliente();
  EXPECT_EQ(conexionServidorCaes(*actuacion, c, grabador),
            (Json{{"errors", "No hay ficha estandard para esta actuación"}}));
  EXPECT_TRUE(recibidas.empty());
  // The building data are built first: a project without a cadastral reference fails even so.
  proyecto->related(Proyecto::datosAdministrativos)
      ->set(model::DatosAdministrativos::listadoReferenciasCatastrales, core::Value::makeList());
  EXPECT_THROW(conexionServidorCaes(*actuacion, c, grabador), core::UserDataError);
}

}  // namespace
}  // namespace caes
