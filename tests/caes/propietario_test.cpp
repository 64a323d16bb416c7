// The owner of the savings and the representative as a project keeps them: the samples' entries,
// the round trip of the entry's text, and entries that are not what the reader takes.
#include "caes/propietario.hpp"

#include <gtest/gtest.h>

#include "caes/actuacion.hpp"
#include "core/errors.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using caes::PropietarioAhorro;
using caes::RepresentanteAhorro;
using model::Proyecto;

// Fixture for the reader and writer of a project's stored owner entry. The tests either import a
// sample project or build one around a chosen entry with conEntrada.
class PropietarioGuardado : public ModelTest {
 protected:
  // GoogleTest calls only this static function, which hides the base's, so the base set-up has to
  // be called by name.
  static void SetUpTestSuite() {
    ModelTest::SetUpTestSuite();
    caes::declareActuacion();
  }
  // Gives a new project whose one extra-information entry is `texto` under the name
  // "propietarioAhorro". It takes a Value, not a string, so that a test can also store something
  // that is not text, such as the number 3.
  static Proyecto* conEntrada(Value texto) {
    auto* p = orm::make<Proyecto>();
    auto* e = orm::make<model::InformacionExtra>({orm::arg(model::InformacionExtra::nombre, "propietarioAhorro"),
                                                  orm::arg(model::InformacionExtra::informacion, std::move(texto))});
    // Without this link the project would have no entry, and the reader would return null instead
    // of reading `texto`.
    e->set(model::InformacionExtra::proyecto, p);
    return p;
  }
};

TEST_F(PropietarioGuardado, EachSampleProjectHasACompleteOwnerWithARepresentative) {
  const struct {
    const char* archivo;
    const char* nif;
    const char* representante;
  } casos[] = {{"muestra.tarvo", "00000000T", "Jorge Gómez Ruiz"},
               {"terciario.tarvo", "B00000000", "Lucía Pardo Sanz"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.archivo);
    auto* p = orm::make<Proyecto>();
    p->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / c.archivo);
    PropietarioAhorro* propietario = caes::leerPropietarioGuardado(*p);
    // Fatal, because the lines below dereference the pointer; a failure here also skips the
    // remaining samples.
    ASSERT_NE(propietario, nullptr);
    // The reader must attach the owner to the project as well as return it.
    EXPECT_EQ(p->related(Proyecto::propietarioAhorro), propietario);
    EXPECT_EQ(propietario->get(PropietarioAhorro::nif), c.nif);
    // Every required field is there and within its length.
    EXPECT_TRUE(propietario->getDiccErrores().empty());
    const RepresentanteAhorro* r = propietario->related(PropietarioAhorro::representante);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->get(RepresentanteAhorro::nombreYApellidos), c.representante);
    // Read again, the same owner: no second one.
    EXPECT_EQ(caes::leerPropietarioGuardado(*p), propietario);
  }
}

TEST_F(PropietarioGuardado, TheTextGivesBackTheSameOwner) {
  auto* original = orm::make<PropietarioAhorro>({orm::arg(PropietarioAhorro::nombreYApellidos, "Núñez & Hijos"),
                                                 orm::arg(PropietarioAhorro::nif, "B12345678"),
                                                 orm::arg(PropietarioAhorro::provincia, "León")});
  // Taken before the representative exists; the same call further down, once there is one,
  // includes it.
  const std::string sinRepresentante = caes::textoPropietarioGuardado(*original);
  // ASCII, unset fields left out, and no representative key without one.
  EXPECT_EQ(sinRepresentante,
            R"({"nombreYApellidos":"N\u00fa\u00f1ez & Hijos","nif":"B12345678","provincia":"Le\u00f3n"})");
  // Linked from the representative's side only; the owner's `representante` relation finds it from
  // there.
  orm::make<RepresentanteAhorro>({orm::arg(RepresentanteAhorro::propietarioAhorro, original),
                                  orm::arg(RepresentanteAhorro::email, "a@b.example")});
  Proyecto* p = conEntrada(caes::textoPropietarioGuardado(*original));
  const PropietarioAhorro* leido = caes::leerPropietarioGuardado(*p);
  ASSERT_NE(leido, nullptr);
  EXPECT_EQ(leido->get(PropietarioAhorro::nombreYApellidos), "Núñez & Hijos");
  EXPECT_EQ(leido->get(PropietarioAhorro::provincia), "León");
  // A key left out of the text reads back as unset, not as an empty string.
  EXPECT_EQ(leido->get(PropietarioAhorro::telefono), std::nullopt);
  ASSERT_NE(leido->related(PropietarioAhorro::representante), nullptr);
  EXPECT_EQ(leido->related(PropietarioAhorro::representante)->get(RepresentanteAhorro::email), "a@b.example");
  // A project with no entry is not an error: the reader returns null, whereas a malformed entry
  // throws.
  EXPECT_EQ(caes::leerPropietarioGuardado(*orm::make<Proyecto>()), nullptr);
}

TEST_F(PropietarioGuardado, AnEntryTheReaderDoesNotTakeLeavesTheProjectWithoutOwner) {
  const struct {
    const char* nombre;
    Value texto;
    const char* motivo;
  } casos[] = {
      {"not JSON", R"({"nif": )", "no es JSON"},
      {"not an object", R"(["nif"])", "no es un objeto JSON"},
      {"unknown key", R"({"nif": "1", "iban": "ES00"})", "no tiene el dato «iban»"},
      {"number", R"({"telefono": 600000000})", "el dato «telefono» no es un texto"},
      // The owner is fine, its representative is not: neither is made.
      {"bad representative", R"({"nif": "1", "representante": {"nif": null}})", "el dato «nif» no es un texto"},
      {"not a text", Value(3), "no es un texto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    Proyecto* p = conEntrada(c.texto);
    try {
      caes::leerPropietarioGuardado(*p);
      // Reached only when the reader returns normally. An exception of another type is not caught
      // here and fails the test through GoogleTest.
      ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
      // The fixed opening and the case's reason must appear joined: for "number", the text ends in
      // "no es válida: el dato «telefono» no es un texto".
      EXPECT_NE(std::string(e.what()).find(std::string(
                    "La información del propietario del ahorro guardada en el proyecto no es válida: ") + c.motivo),
                std::string::npos)
          << e.what();
    }
    EXPECT_EQ(p->related(Proyecto::propietarioAhorro), nullptr);
    // Counted over the whole class, so an owner made but never linked to the project, which the
    // check above would miss, is caught too.
    EXPECT_EQ(PropietarioAhorro::classInfo().objects().all()->size(), 0u);
    EXPECT_EQ(RepresentanteAhorro::classInfo().objects().all()->size(), 0u);
  }
}

}  // namespace
}  // namespace modeltest
