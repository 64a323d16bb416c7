// The base of every family of the building model: each record class reaches its name, project and
// host row through the base's handles when it has them, with its own label.
#include "model/proyecto/registro_modelo.hpp"

#include <gmock/gmock.h>

#include "model/proyecto/datos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using model::RegistroModelo;

// Built when the suite registers: the classes are those the model declares.
std::vector<std::string> clasesDelModelo() {
  tarvo::setHost(&hostPropio());
  model::loadModels();
  std::vector<std::string> out;
  for (const auto& c : model::modelsModule().classes())
    if (c->canConstruct()) out.push_back(c->name());
  return out;
}

// What a class holds under a shared member's name: a field, a link, an attribute its records may
// hold or a class setting they may override (a related list of that name is another member).
bool tieneMiembro(const orm::ClassInfo& cls, const orm::Handle& h) {
  const orm::Resolved* r = cls.resolve(h.name());
  if (!r) return false;
  using K = orm::Member::Kind;
  const K k = r->member->kind;
  return k == K::Field || k == K::Link || k == K::Attribute || k == K::Setting;
}

// A new record of the class; extra information is made with its name, as it must be.
RegistroModelo* nuevo(const orm::ClassInfo& cls) {
  orm::Kwargs kw;
  if (&cls == &orm::info<model::InformacionExtra>()) kw.push_back(orm::arg(RegistroModelo::nombre, "Norvane"));
  return dynamic_cast<RegistroModelo*>(cls.construct(std::move(kw)));
}

class RegistroModeloTest : public ModelTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(RegistroModeloTest, ReachesItsSharedMembersThroughTheBase) {
  const orm::ClassInfo& cls = modelClass(GetParam());
  const bool conNombre = tieneMiembro(cls, RegistroModelo::nombre);
  const bool conProyecto = tieneMiembro(cls, RegistroModelo::proyecto);
  const bool conFila = tieneMiembro(cls, RegistroModelo::datosOriginalTarvo);
  // A member of that name is the base's, never a handle of the family's own.
  EXPECT_EQ(conNombre, cls.declares(RegistroModelo::nombre));
  EXPECT_EQ(conProyecto, cls.declares(RegistroModelo::proyecto));
  EXPECT_EQ(conFila, cls.declares(RegistroModelo::datosOriginalTarvo));

  RegistroModelo* registro = nuevo(cls);
  ASSERT_NE(registro, nullptr) << "a record of the model that is no RegistroModelo";
  const bool esProyecto = &cls == &orm::info<model::Proyecto>();
  // Whatever construction gave, a listing names the record by what the base reads.
  EXPECT_EQ(registro->nombreEnListados(), esProyecto ? "proyecto" : registro->nombreRegistro().value_or("-"));

  if (conNombre) {
    registro->set(RegistroModelo::nombre, Value::bytes("Cocina \xf1"));  // a host text in its code page
    EXPECT_EQ(registro->nombreRegistro(), "Cocina ñ");
    EXPECT_EQ(registro->nombreEnListados(), esProyecto ? "proyecto" : "Cocina ñ");
    registro->set(RegistroModelo::nombre, Value());
    EXPECT_EQ(registro->nombreRegistro(), std::nullopt);
    EXPECT_EQ(registro->nombreEnListados(), esProyecto ? "proyecto" : "-");
  } else {
    EXPECT_EQ(registro->nombreRegistro(), std::nullopt);
    EXPECT_EQ(registro->nombreEnListados(), "-");
  }

  if (conProyecto) {
    auto* proyecto = orm::make<model::Proyecto>();
    registro->set(RegistroModelo::proyecto, proyecto);
    EXPECT_EQ(registro->proyectoRegistro(), proyecto);
  } else {
    EXPECT_EQ(registro->proyectoRegistro(), nullptr);
  }

  const Value fila = Value::makeList({Value::bytes("fila"), 1.5});
  if (conFila) {
    registro->set(RegistroModelo::datosOriginalTarvo, fila);
    EXPECT_EQ(registro->datosTarvoRegistro(), fila);
  } else {
    EXPECT_EQ(registro->datosTarvoRegistro(), Value());
  }
}

INSTANTIATE_TEST_SUITE_P(Clases, RegistroModeloTest, ::testing::ValuesIn(clasesDelModelo()),
                         [](const auto& info) { return info.param; });

using RegistroModeloEtiquetasTest = ModelTest;

// Each family keeps its own label and default for the shared name: they show in messages and
// exports. One class of each family that has a name.
TEST_F(RegistroModeloEtiquetasTest, EachClassKeepsItsOwnLabelAndDefault) {
  struct Fila {
    const char* cls;
    const char* etiqueta;
    Value porDefecto;
  };
  const Fila filas[] = {
      {"Zona", "Nombre", Value()},
      {"PatronSombra", "Nombre", Value()},
      {"LocalidadTarvo", "nombre", Value()},
      {"ConjuntoMedidaMejora", "Nombre del conjunto de medidas de mejora", Value()},
      {"MedidaMejoraHueco", "Nombre de la medida de mejora", Value()},
      {"DatosCertificador", "Nombre y apellidos", Value()},
      {"DatosCliente", "Nombre y apellidos", Value()},
      {"DatosAdministrativos", "Nombre del edificio", Value()},
      {"InformacionExtra", "nombre", Value()},
      {"SistemaConstructivo", "Nombre", "Sistema Construtivo"},
      {"Material", "Nombre", "Material"},
      {"CerramientoBD", "Nombre cerramiento", Value()},
      {"FachadaExteriorConocida", "Nombre", Value()},
      {"HuecoConocido", "Nombre", Value()},
      {"PuenteTermico", "Nombre", Value()},
      {"IluminacionConocida", "Nombre", Value()},
      // The project holds the name an improved project is given as a plain attribute.
      {"Proyecto", "nombre", Value()},
  };
  for (const Fila& f : filas) {
    SCOPED_TRACE(f.cls);
    const orm::ClassInfo& cls = modelClass(f.cls);
    RegistroModelo* registro = nuevo(cls);
    ASSERT_NE(registro, nullptr);
    EXPECT_EQ(registro->label(RegistroModelo::nombre), f.etiqueta);
    const orm::Member& m = *cls.resolve(RegistroModelo::nombre).member;
    if (m.field) { EXPECT_EQ(m.field->val(), f.porDefecto); }
  }
}

}  // namespace
}  // namespace modeltest
