// Tests for the sheet-by-sheet submission of a savings action against the recording server.
#include "caes/envio.hpp"

#include <gtest/gtest.h>

#include "caes/cliente/servidores.hpp"
#include "core/errors.hpp"

namespace caes {
namespace {

using namespace prueba;

// A sheet that keeps what the submission stores: the figures, or "-" for a refusal.
class FichaPrueba : public FichaEnviable {
 public:
  explicit FichaPrueba(std::string codigo) : codigo_(std::move(codigo)) {}
  Json datos() const override { return Json{{"codigo", codigo_}, {"justificacion", "<br/>Situación"}}; }
  void guardarRespuesta(const Json& precio, const Json& ahorro) override {
    preciokWh = precio;
    ahorroEnergetico = ahorro;
  }
  void guardarRechazo() override {
    preciokWh = 0;
    ahorroEnergetico = "-";
  }
  Json preciokWh = 0.0;
  Json ahorroEnergetico = 0.0;

 private:
  std::string codigo_;
};

class Envio : public Servidores {
 protected:
  ActuacionEnviable actuacion(std::vector<FichaEnviable*> fichas, bool conPropietario, bool conRepresentante) {
    ActuacionEnviable a;
    a.datosEdificio = [this] {
      ++edificios;
      return Json{{"direccion", "Calle Mayor, 1"}, {"municipio", "Logroño"}};
    };
    a.fichas = std::move(fichas);
    a.propietario = [conPropietario]() -> std::optional<Json> {
      if (!conPropietario) return std::nullopt;
      return Json{{"nombre", "Ana Núñez"}, {"nif", "12345678Z"}};
    };
    a.representante = [conRepresentante]() -> std::optional<Json> {
      if (!conRepresentante) return std::nullopt;
      return Json{{"nombre", "Luis"}};
    };
    return a;
  }
  std::string campo(std::size_t i, const std::string& nombre) const {
    return recibidas.at(i).campos.find(nombre)->second;
  }
  int edificios = 0;
};

TEST_F(Envio, OneRequestPerSheetWithTheSameTextsButTheSheet) {
  FichaPrueba a("RES010"), b("RES020");
  auto c = cliente();
  const Json r = conexionServidorCaes(c, grabador, actuacion({&a, &b}, true, true), std::nullopt, kToken);
  EXPECT_EQ(r, (Json{{"precioCAEkWh", 0.115}, {"ahorroEnergetico", 1234.5}}));
  ASSERT_EQ(recibidas.size(), 2u);
  EXPECT_EQ(edificios, 1);
  for (std::size_t i : {0u, 1u}) {
    // Not accepted: neither owner nor representative goes, though the project has both.
    EXPECT_EQ(campo(i, "propietarioAhorro"), "{}");
    EXPECT_EQ(campo(i, "representante"), "{}");
    EXPECT_EQ(campo(i, "aceptado"), "False");
    EXPECT_EQ(campo(i, "proyecto"), "{\n    \"direccion\": \"Calle Mayor, 1\",\n    \"municipio\": \"Logro\\u00f1o\"\n}");
    // The query user's profile when none is given.
    EXPECT_EQ(Json::parse(campo(i, "profile")),
              (Json{{"username", "usuarioConsulta"}, {"first_name", "Usuario"}, {"last_name", "Consulta"},
                    {"id", 47309}, {"email", "caes@norvane.example"}}));
  }
  EXPECT_EQ(campo(0, "ficha"), "{\n    \"codigo\": \"RES010\",\n    \"justificacion\": \"<br/>Situaci\\u00f3n\"\n}");
  EXPECT_EQ(Json::parse(campo(1, "ficha"))["codigo"], "RES020");
  EXPECT_EQ(a.preciokWh, 0.115);
  EXPECT_EQ(b.ahorroEnergetico, 1234.5);
}

TEST_F(Envio, TheOwnerAndRepresentativeGoOnlyWhenAccepted) {
  FichaPrueba a("RES010");
  auto c = cliente();
  const fs::path informe = escribir("informe.pdf", "%PDF");
  conexionServidorCaes(c, grabador, actuacion({&a}, true, false), Json{{"username", "ana"}}, kToken, true, informe);
  ASSERT_EQ(recibidas.size(), 1u);
  const auto& partes = recibidas[0].partes;
  EXPECT_EQ(Json::parse(partes.at("propietarioAhorro").content)["nombre"], "Ana Núñez");
  EXPECT_EQ(partes.at("representante").content, "{}");
  EXPECT_EQ(partes.at("aceptado").content, "True");
  EXPECT_EQ(partes.at("profile").content, "{\n    \"username\": \"ana\"\n}");
  EXPECT_EQ(partes.at("upload_file").content, "%PDF");

  // Accepted without an owner: stops before anything is sent or kept.
  recibidas.clear();
  FichaPrueba b("RES020");
  b.preciokWh = 0.2;
  EXPECT_THROW(conexionServidorCaes(c, grabador, actuacion({&b}, false, false), std::nullopt, kToken, true),
               core::UserDataError);
  EXPECT_TRUE(recibidas.empty());
  EXPECT_EQ(b.preciokWh, 0.2);
}

TEST_F(Envio, RefusalsAreKeptPerSheetAndTheLastReplyIsTheResult) {
  const struct {
    const char* name;
    const char* modo;
    Json precio, ahorro;
    const char* linea;  // what the output says, when anything
  } casos[] = {
      {"accepted", "ok", 0.115, 1234.5, nullptr},
      {"refused", "error", 0, "-", "Error en la respuesta del servidor: x"},
      {"failed_exchange", "500", 0, "-", "Error en la respuesta del servidor: error"},
      // Neither an error nor both figures: a refusal too, never a half-kept answer.
      {"neither_key", "ninguna", 0, "-",
       "Error en la respuesta del servidor: la respuesta no tiene «precioCAEkWh» y «ahorroEnergetico»"},
      {"json_401", "401", 0, "-",
       "Error en la respuesta del servidor: la respuesta no tiene «precioCAEkWh» y «ahorroEnergetico»"},
  };
  auto c = cliente();
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.name);
    ponerModo(caso.modo);
    grabador.lineas.clear();
    FichaPrueba a("RES010"), b("RES020");
    conexionServidorCaes(c, grabador, actuacion({&a, &b}, false, false), std::nullopt, kToken);
    for (const FichaPrueba* f : {&a, &b}) {
      EXPECT_EQ(f->preciokWh, caso.precio);
      EXPECT_EQ(f->ahorroEnergetico, caso.ahorro);
    }
    if (caso.linea) {
      ASSERT_GE(grabador.lineas.size(), 2u);
      EXPECT_EQ(grabador.lineas.back(), caso.linea);
    } else {
      EXPECT_TRUE(grabador.lineas.empty());
    }
  }
}

TEST_F(Envio, AnActionWithoutSheetsSendsNothing) {
  auto c = cliente();
  EXPECT_EQ(conexionServidorCaes(c, grabador, actuacion({}, true, true)),
            (Json{{"errors", "No hay ficha estandard para esta actuación"}}));
  EXPECT_TRUE(recibidas.empty());
  EXPECT_EQ(edificios, 1);  // the building data were still built
}

}  // namespace
}  // namespace caes
