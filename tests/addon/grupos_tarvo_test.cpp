// What the start-up makes of each host measure group, and the stored record read from the project.
#include "addon/grupos_tarvo.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "addon/proyecto_complemento.hpp"
#include "core/errors.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace addon {
namespace {

using core::Value;
using T = TipoConjuntoArranque;

Value objeto(std::string_view clase, std::initializer_list<std::pair<const char*, Value>> attrs) {
  auto o = std::make_shared<core::HostObject>(std::string(clase));
  for (const auto& [n, v] : attrs) o->set(n, v);
  return Value(core::ObjectPtr(o));
}

Value grupo(std::string_view clase, const char* nombre, double emisiones = 12.5, double cal = 80.0, double ref = 3.0,
            Value casoValido = Value()) {
  const Value resultados = objeto("resultados", {{"emisiones", emisiones}, {"ddaBrutaCal", cal}, {"ddaBrutaRef", ref}});
  const Value nuevo = objeto("calificacion", {{"datosResultados", resultados}});
  if (!casoValido.isNull()) nuevo.object().set("casoValido", casoValido);
  return objeto(clase, {{"nombre", Value::bytes(nombre)}, {"datosNuevoEdificio", nuevo}});
}

InformacionSerializada registro() {
  ConjuntoGuardado completo;
  completo.emisiones = 12.5;
  completo.ddaBrutaCal = 80.0;
  completo.ddaBrutaRef = 3.0;
  ConjuntoGuardado premium = completo;
  premium.esPremium = true;
  InformacionSerializada info;
  info.put("Fachadas", completo);
  info.put("Premium", premium);
  info.put("Rehabilitación", completo);
  return info;
}

TEST(GruposTarvoTest, EachGroupBecomesTheSetItsClassAndStoredEntrySay) {
  const InformacionSerializada info = registro();
  struct Caso {
    const char* que;
    Value grupo;
    T tipo;
    const char* nombre;
    bool conEntrada;
  };
  const Caso casos[] = {
      {"normal sin entrada", grupo(kClaseGrupoMedidasMejora, "Ventanas"), T::Normal, "Ventanas", false},
      {"normal con entrada", grupo(kClaseGrupoMedidasMejora, "Fachadas"), T::Normal, "Fachadas", true},
      {"premium por su entrada", grupo(kClaseGrupoMedidasMejora, "Premium"), T::Premium, "Premium", true},
      {"otra clase", grupo("otraClase", "Fachadas"), T::Ninguno, "Fachadas", false},
      // The host names its classes with their module's path; the class's own name decides.
      {"normal con su módulo", grupo("MedidasDeMejora.objetoGrupoMejoras.grupoMedidasMejora", "Ventanas"), T::Normal,
       "Ventanas", false},
      {"completo con su módulo", grupo("MedidasDeMejora.objetoGrupoMejoras.mejoraEdificioCompleto", "Fachadas.tarvo"),
       T::EdificioCompleto, "Fachadas", true},
      {"otra clase de nombre parecido", grupo("Medidas.grupoMedidasMejoraBis", "Ventanas"), T::Ninguno, "Ventanas",
       false},
      // A group the host rated as no valid case, of either class, whatever its entry; one rated valid is as any.
      {"completo no válido",
       grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo", 12.5, 80.0, 3.0, Value(false)), T::Ninguno, "Fachadas",
       false},
      {"normal no válido", grupo(kClaseGrupoMedidasMejora, "Premium", 12.5, 80.0, 3.0, Value(false)), T::Ninguno,
       "Premium", false},
      {"completo válido", grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo", 12.5, 80.0, 3.0, Value(true)),
       T::EdificioCompleto, "Fachadas", true},
      {"completo", grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo"), T::EdificioCompleto, "Fachadas", true},
      {"completo, nombre tras .tarvo", grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo 2"), T::EdificioCompleto,
       "Fachadas", true},
      // The host's names are cp1252 bytes; the record's are UTF-8.
      {"completo con tilde", grupo(kClaseMejoraEdificioCompleto, "Rehabilitaci\xf3n.tarvo"), T::EdificioCompleto,
       "Rehabilitación", true},
      {"completo sin entrada", grupo(kClaseMejoraEdificioCompleto, "Cubierta.tarvo"), T::Ninguno, "Cubierta", false},
      {"emisiones casi iguales", grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo", 12.500001), T::Ninguno,
       "Fachadas", false},
      {"solo ddaBrutaRef distinta", grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo", 12.5, 80.0, 3.1), T::Ninguno,
       "Fachadas", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const ConjuntoArranque r = clasificarGrupo(c.grupo, info, 0);
    EXPECT_EQ(r.tipo, c.tipo);
    EXPECT_EQ(r.nombre, c.nombre);
    EXPECT_EQ(r.entrada != nullptr, c.conEntrada);
    EXPECT_EQ(r.diagnostico.empty(), c.tipo != T::Ninguno) << r.diagnostico;
    // Each group kept is named to the user, with the reason.
    const std::string aviso = r.aviso ? r.aviso->texto() : std::string();
    EXPECT_EQ(aviso.rfind("El conjunto «" + std::string(c.nombre) + "» no se reconstruye: ", 0) == 0,
              c.tipo == T::Ninguno)
        << aviso;
  }
  EXPECT_EQ(clasificarGrupo(grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo", 12.5, 80.0, 3.0, Value(false)), info, 0)
                .aviso.value_or(core::Mensaje()).texto(),
            "El conjunto «Fachadas» no se reconstruye: Tarvo no puede calificar el edificio del conjunto, que no es un "
            "caso válido");
  const ConjuntoArranque distinto = clasificarGrupo(grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo", 1.0), info, 0);
  EXPECT_EQ(distinto.diagnostico.rfind("no coincide", 0), 0u) << distinto.diagnostico;
  EXPECT_NE(distinto.diagnostico.find("«Fachadas»"), std::string::npos) << distinto.diagnostico;
}

// What the host gives that yields no set is kept as it stands, one group alone, and named: a value
// that is no host object (by its place in the list: it has no name), a whole-building group rated
// without its results or with results that are no figures; a whole-building group the host could
// not rate (its file not found) yields none too, and its notice is the missing file's.
TEST(GruposTarvoTest, WhatTheHostGivesThatYieldsNoSetIsKeptWithWhyAndOneNeverRatedIsNamedByItsFile) {
  const InformacionSerializada info = registro();
  const Value sinResultados = objeto(kClaseMejoraEdificioCompleto,
                                     {{"nombre", "Fachadas.tarvo"}, {"datosNuevoEdificio", objeto("calificacion", {})}});
  const Value resultadosNoCifras = objeto(
      kClaseMejoraEdificioCompleto,
      {{"nombre", "Fachadas.tarvo"},
       {"datosNuevoEdificio",
        objeto("calificacion", {{"datosResultados", objeto("resultados", {{"emisiones", "mucho"}})}})}});
  struct Caso {
    const char* que;
    Value grupo;
    std::string aviso;  // how the notice begins
  };
  const Caso casos[] = {
      {"un número", Value(7), "El conjunto en la posición 3 de la lista de Tarvo no se reconstruye: no es un conjunto "
                              "de medidas de mejora de Tarvo"},
      {"un texto", Value("Fachadas"), "El conjunto en la posición 3 de la lista de Tarvo no se reconstruye"},
      {"calificado sin resultados", sinResultados,
       "El conjunto «Fachadas» no se reconstruye: Tarvo no da los resultados de la calificación de su edificio "
       "rehabilitado"},
      {"resultados que no son cifras", resultadosNoCifras, "El conjunto «Fachadas» no se reconstruye: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    ConjuntoArranque r;
    ASSERT_NO_THROW(r = clasificarGrupo(c.grupo, info, 2));
    EXPECT_EQ(r.tipo, TipoConjuntoArranque::Ninguno);
    EXPECT_EQ(r.entrada, nullptr);
    ASSERT_TRUE(r.aviso);
    EXPECT_TRUE(r.aviso->texto().starts_with(c.aviso)) << r.aviso->texto();
    EXPECT_EQ(r.diagnostico, r.aviso->texto());
    EXPECT_FALSE(addon::sinCalificar(c.grupo));
  }
  const Value sinCalificar = objeto(kClaseMejoraEdificioCompleto, {{"nombre", "Fachadas.tarvo"}, {"mejoras", "C:\\F.tarvo"}});
  EXPECT_TRUE(addon::sinCalificar(sinCalificar));
  const ConjuntoArranque r = clasificarGrupo(sinCalificar, info, 0);
  EXPECT_EQ(r.tipo, TipoConjuntoArranque::Ninguno);
  EXPECT_EQ(r.diagnostico, "El conjunto «Fachadas» no se puede calificar: no se encuentra su archivo; no se reconstruye");
  const std::vector<core::Mensaje> avisos = avisosConjuntosSinCalificar(
      Value::makeList({sinCalificar, grupo(kClaseMejoraEdificioCompleto, "Otro.tarvo", 1.0)}), "D:\\Obras\\casa.tarvo");
  ASSERT_EQ(avisos.size(), 1u);
  EXPECT_EQ(avisos[0].texto(),
            std::string{"No se encuentra el archivo «D:\\Obras\\casa\\F.tarvo» del conjunto de medidas de "
                                     "mejora «Fachadas». El conjunto se conserva en el proyecto tal como está, pero no se "
                                     "puede calificar ni cambiar hasta que su archivo vuelva a la carpeta de los conjuntos, "
                                     "junto al proyecto."});
}

// The notice names the file where the project looked for it first, its own sets' folder, never the
// path the group was saved with: a project copied alone to another folder would send the user to
// the old folder, where the file is.
TEST(GruposTarvoTest, TheNoticeNamesTheFileInTheProjectsOwnSetsFolder) {
  struct Caso {
    const char* guardada;
    const char* proyecto;
    const char* nombrado;
  };
  const Caso casos[] = {
      {"/obras/a/casa/Nuevo.tarvo", "/obras/b/casa.tarvo", "/obras/b/casa/Nuevo.tarvo"},
      {"C:\\Obras\\Casa\\casa\\Nuevo.tarvo", "/obras/b/casa.tarvo", "/obras/b/casa/Nuevo.tarvo"},
      {"Nuevo.tarvo", "/obras/b/ obra .tarvo", "/obras/b/obra/Nuevo.tarvo"},
      // No file name to look for: what the group holds.
      {"", "/obras/b/casa.tarvo", ""},
      {"C:\\Obras\\", "/obras/b/casa.tarvo", "C:\\Obras\\"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.guardada);
    const Value g = objeto(kClaseMejoraEdificioCompleto, {{"nombre", "Nuevo.tarvo"}, {"mejoras", c.guardada}});
    const std::vector<core::Mensaje> avisos = avisosConjuntosSinCalificar(Value::makeList({g}), c.proyecto);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_TRUE(avisos[0].texto().starts_with("No se encuentra el archivo «" + std::string(c.nombrado) +
                                      "» del conjunto de medidas de mejora «Nuevo»."))
        << avisos[0].texto();
  }
}

tarvo::standin::Host& host() {
  static tarvo::standin::Host h;
  return h;
}

class CargaRegistroTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    tarvo::setHost(&host());
    declareProyectoComplemento();
  }
  void SetUp() override {
    tarvo::setHost(&host());
    orm::Store::instance().clear();
    estado.proyecto = &nuevoProyecto();
    estado.proyectoAuxiliar = &nuevoProyecto();
  }
  void TearDown() override { orm::Store::instance().clear(); }
  EstadoComplemento estado;
};

// The record is read from the auxiliary project, the newest one under the maker word.
TEST_F(CargaRegistroTest, TheAuxiliaryProjectsNewestRecordIsRead) {
  EXPECT_FALSE(cargarInformacionSerializada(estado, "Norvane"));
  EXPECT_TRUE(estado.listadoConjuntosDiccInformacionExtra.empty());
  guardarInformacionSerializada(*estado.proyecto, "Norvane", escribirInformacionSerializada(registro()));
  EXPECT_FALSE(cargarInformacionSerializada(estado, "Norvane"));
  EXPECT_TRUE(estado.listadoConjuntosDiccInformacionExtra.empty());
  guardarInformacionSerializada(*estado.proyectoAuxiliar, "Norvane", escribirInformacionSerializada(registro()));
  EXPECT_FALSE(cargarInformacionSerializada(estado, "Norvane"));
  EXPECT_EQ(estado.listadoConjuntosDiccInformacionExtra, registro());
}

// A record that is not readable is named in the message and leaves what the state held, so plain
// groups are still rebuilt and whole-building ones are listed as not rebuilt.
TEST_F(CargaRegistroTest, AnUnreadableRecordIsReportedAndChangesNothing) {
  guardarInformacionSerializada(*estado.proyectoAuxiliar, "Norvane", "{\"Fachadas\": ");
  const std::optional<std::string> error = cargarInformacionSerializada(estado, "Norvane");
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("registro guardado de los conjuntos"), std::string::npos) << *error;
  EXPECT_TRUE(estado.listadoConjuntosDiccInformacionExtra.empty());
  EXPECT_EQ(clasificarGrupo(grupo(kClaseGrupoMedidasMejora, "Fachadas"), estado.listadoConjuntosDiccInformacionExtra, 0).tipo,
            T::Normal);
  const ConjuntoArranque completo =
      clasificarGrupo(grupo(kClaseMejoraEdificioCompleto, "Fachadas.tarvo"), estado.listadoConjuntosDiccInformacionExtra, 0);
  EXPECT_EQ(completo.tipo, T::Ninguno);
  EXPECT_FALSE(completo.diagnostico.empty());
}

}  // namespace
}  // namespace addon
