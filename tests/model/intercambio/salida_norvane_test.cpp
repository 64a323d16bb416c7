// The main program's whole output on the two bundled samples, against the stored golden file.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/encoding.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model_fixture.hpp"
#include "tarvo/standin/muestra.hpp"

namespace {

std::string leer(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// What changes from run to run: the folder the samples sit in, the time of the description and
// the machine's time zone.
std::string estable(std::string salida, const std::string& raiz) {
  for (std::size_t p; (p = salida.find(raiz)) != std::string::npos;) salida.replace(p, raiz.size(), "<raíz>");
  salida = std::regex_replace(salida, std::regex(R"("modificado":"[^"]*")"), R"("modificado":"<fecha>")");
  return std::regex_replace(salida, std::regex(R"("zonaHoraria":"[^"]*")"), R"("zonaHoraria":"<zona>")");
}

// Set NV_ESCRIBIR_GOLDEN=1 to write the golden file anew; the note that lands the change says why.
TEST(SalidaNorvaneTest, BothSamplesPrintExactlyTheGoldenFile) {
  const std::filesystem::path datos = NV_DATA_DIR;
  const std::string raiz = datos.parent_path().string();
  const std::filesystem::path salida =
      std::filesystem::temp_directory_path() / ("norvane_golden_" + std::to_string(::getpid()) + ".out");
  const std::string orden = "cd '" + raiz + "' && '" + std::string(NV_NORVANE) +
                            "' data/muestra.tarvo data/terciario.tarvo >'" + salida.string() + "' 2>&1";
  ASSERT_EQ(std::system(orden.c_str()), 0) << leer(salida);
  const std::string obtenida = estable(leer(salida), raiz);
  std::filesystem::remove(salida);
  const std::filesystem::path golden = std::filesystem::path(NV_TEST_MODEL_DATA) / "salida_norvane.txt";
  if (const char* e = std::getenv("NV_ESCRIBIR_GOLDEN"); e && std::string(e) == "1") {
    std::ofstream(golden, std::ios::binary) << obtenida;
    GTEST_SKIP() << "golden file written: " << golden;
  }
  const std::string esperada = leer(golden);
  ASSERT_FALSE(esperada.empty()) << "missing golden file " << golden;
  EXPECT_EQ(obtenida, esperada);
}

// The saved copy goes where --guardar says and stays there; the tertiary sample is not read then,
// and an option or file too many is a usage error.
TEST(SalidaNorvaneTest, SavesWhereTheUserSaysAndRefusesBadUsage) {
  const std::string pid = std::to_string(::getpid());
  const std::filesystem::path copia = std::filesystem::temp_directory_path() / ("norvane_copia_" + pid + ".tarvo");
  const std::filesystem::path salida = std::filesystem::temp_directory_path() / ("norvane_uso_" + pid + ".out");
  const std::string muestra = std::string(NV_DATA_DIR) + "/muestra.tarvo";
  struct Caso {
    std::string argumentos;
    int estado;
    std::string contiene;
  };
  const Caso casos[] = {
      {"--guardar '" + copia.string() + "' '" + muestra + "'", 0,
       "\nGuardado en " + copia.string() + " y leído de nuevo\nPosiciones de los arrays de Tarvo que difieren: "},
      {"'" + muestra + "' '" + muestra + "' '" + muestra + "'", 2, ": sobra el archivo «" + muestra + "»\nuso: "},
      {"--otra '" + muestra + "'", 2, ": opción desconocida «--otra»\nuso: "},
      {"'" + muestra + "' --guardar", 2, ": falta el valor de la opción «--guardar»\nuso: "},
      {"--idioma xx '" + muestra + "'", 2, ": idioma desconocido «xx»: los idiomas son «es» y «ca»"},
      // A file that cannot be read or written is named, with the reason in the user's words.
      {"'" + muestra + ".no'", 1, "No se puede leer el proyecto «" + muestra + ".no»: no existe el archivo o la carpeta"},
      {"--guardar '" + copia.string() + ".no/s.tarvo' '" + muestra + "'", 1,
       "No se ha podido guardar «" + copia.string() + ".no/s.tarvo»: no existe el archivo o la carpeta"},
      // A name that is not UTF-8 (from a Windows disk, say) is shown with its bad bytes spelt out.
      {"'" + muestra + ".no\xE9'", 1,
       "No se puede leer el proyecto «" + muestra + ".no\\xE9»: no existe el archivo o la carpeta"},
      {"--guardar '" + copia.string() + ".no\xE9/s.tarvo' '" + muestra + "'", 1,
       "No se ha podido guardar «" + copia.string() + ".no\\xE9/s.tarvo»: no existe el archivo o la carpeta"},
      // The charts need their folder, and save nothing.
      {"'" + muestra + "' --graficas-condensacion", 2, "uso: "},
      {"--graficas-condensacion '' '" + muestra + "'", 2, "uso: "},
      {"--graficas-condensacion /tmp --guardar '" + copia.string() + "' '" + muestra + "'", 2, "uso: "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    const std::string orden = "'" + std::string(NV_NORVANE) + "' " + c.argumentos + " >'" + salida.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), c.estado);
    const std::string texto = leer(salida);
    EXPECT_NE(texto.find(c.contiene), std::string::npos) << texto;
    if (c.estado == 0) {
      EXPECT_TRUE(std::filesystem::is_regular_file(copia));
      EXPECT_EQ(texto.find("terciario.tarvo"), std::string::npos);
    }
  }
  std::filesystem::remove(copia);
  std::filesystem::remove(salida);
}

using SalidaNorvaneGuardadoTest = modeltest::ModelTest;

// A save that leaves records out names each of them on the error output, with what is wrong, and
// the run ends with 1 once everything is printed; the file is saved all the same, without them. The
// house as the sample held it before: its living room's lighting under daylight control, which only
// a large tertiary building may have, and its garden door's frame share written "100.0", which reads
// as a window and leaves it without glazing type.
TEST_F(SalidaNorvaneGuardadoTest, ASaveThatLeavesRecordsOutNamesThemAndEndsWithOne) {
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("norvane_fuera_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  tarvo::ArraysTarvo a = tarvo::viviendaMuestra();
  for (core::Value& fila : a.datosInstalaciones.list()[7].list())
    if (core::hostText(fila.list()[0]) == "Luces del salón")
      fila.list()[10] = core::Value::makeList({true, core::Value::bytes("10.0")});
  for (core::Value& hueco : a.datosEnvolvente.list()[1].list())
    if (core::hostText(hueco.object().get("descripcion")) == "Puerta del jardín")
      hueco.object().set("porcMarco", core::Value::bytes("100.0"));
  auto* t = orm::make<model::Tarvo>();
  const core::Value miembros = a.comoDict();
  for (const auto& [nombre, valor] : miembros.dict()) t->set(nombre.text(), valor);
  const std::filesystem::path entrada = carpeta / "casa.tarvo", guardado = carpeta / "guardado.tarvo";
  t->saveTarvo(entrada);

  const std::string orden = "'" + std::string(NV_NORVANE) + "' --guardar '" + guardado.string() + "' '" +
                            entrada.string() + "' >'" + (carpeta / "salida").string() + "' 2>'" +
                            (carpeta / "errores").string() + "'";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 1);
  EXPECT_EQ(leer(carpeta / "errores"),
            "El proyecto " + entrada.string() + " se ha guardado en " + guardado.string() +
                " sin 2 registros que no pasan su comprobación:\n"
                "  HuecoEstimado «Puerta del jardín»: Tipo de vidrio: El campo no es válido;\n"
                "  IluminacionConocida «Luces del salón»: ¿Existe regulación de la iluminación por luz natural?: "
                "No puede haber control de la iluminación por no ser un gran terciario;\n");
  const std::string salida = leer(carpeta / "salida");
  // Read again, the file lacks them (and holds the known ground floor as the estimated slab it is
  // written as).
  EXPECT_NE(salida.find("Clases con otro número de registros: 4\n  HuecoEstimado: 2 -> 1\n"
                        "  IluminacionConocida: 1 -> 0\n  SueloTerrenoConocido: 1 -> 0\n  SueloTerrenoEstimado: 1 -> 2\n"),
            std::string::npos)
      << salida;
  // The rest of the run is printed: the catalogue comes last.
  EXPECT_NE(salida.find("Catálogo del fabricante"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_regular_file(guardado));
  std::filesystem::remove_all(carpeta);
}

// A save that fails leaves the justifications written beside an earlier save as they were, and the
// program says it could not save.
TEST(SalidaNorvaneTest, AFailedSaveKeepsTheEarlierJustifications) {
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("norvane_guardado_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta / "copia.tarvo");  // a folder where the file should go
  { std::ofstream(carpeta / "copia-justificaciones.txt") << "anteriores"; }
  const std::filesystem::path salida = carpeta / "salida.out";
  const std::string orden = "'" + std::string(NV_NORVANE) + "' --guardar '" + (carpeta / "copia.tarvo").string() +
                            "' '" + std::string(NV_DATA_DIR) + "/muestra.tarvo' >'" + salida.string() + "' 2>&1";
  const int estado = std::system(orden.c_str());
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 1);
  const std::string texto = leer(salida);
  EXPECT_NE(texto.find("No se ha podido guardar «" + (carpeta / "copia.tarvo").string() + "»: es una carpeta"),
            std::string::npos)
      << texto;
  EXPECT_EQ(texto.find("No se ha podido abrir"), std::string::npos) << texto;
  EXPECT_EQ(leer(carpeta / "copia-justificaciones.txt"), "anteriores");
  std::filesystem::remove_all(carpeta);
}

// --idioma ca: the host speaks Catalan, and the catalogue's names are the Catalan twins while the
// type texts stay as they are.
TEST(SalidaNorvaneTest, TheCatalogueFollowsTheHostsLanguage) {
  const std::string pid = std::to_string(::getpid());
  const std::filesystem::path salida = std::filesystem::temp_directory_path() / ("norvane_idioma_" + pid + ".out");
  const std::string muestra = std::string(NV_DATA_DIR) + "/muestra.tarvo";
  const struct {
    const char* idioma;
    std::vector<std::string> contiene;
    std::string falta;
  } casos[] = {
      {"ca",
       {"idioma «ca»", "  1 Sate: Aïllament per l'exterior\n",
        "  Sate: Façana aïllada per l'exterior (Conjunto - Façana",
        "  Panell LM 035 (λ 0.035 W/mK): 6.0, 8.0, 10.0, 12.0 cm\n", "Placas: Placa de guix 15, Placa hidròfuga 13\n"},
       "Fachada aislada por el exterior"},
      {"es", {"idioma «es»", "  Sate: Fachada aislada por el exterior (Conjunto - Fachada"}, "Façana"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    const std::string orden = "'" + std::string(NV_NORVANE) + "' --idioma " + c.idioma + " '" + muestra + "' >'" +
                              salida.string() + "' 2>&1";
    ASSERT_EQ(std::system(orden.c_str()), 0) << leer(salida);
    const std::string texto = leer(salida);
    const std::size_t inicio = texto.find("\nCatálogo del fabricante");
    ASSERT_NE(inicio, std::string::npos) << texto;
    const std::string catalogo = texto.substr(inicio);
    for (const std::string& trozo : c.contiene) EXPECT_NE(catalogo.find(trozo), std::string::npos) << trozo << "\n" << catalogo;
    EXPECT_EQ(catalogo.find(c.falta), std::string::npos) << catalogo;
  }
}

// The library pruning prunes a copy of the bundled library, on its own: the group's materials and
// rows go, the other groups' rows stay, and a group the library lacks or anything else given with it
// is refused.
TEST(SalidaNorvaneTest, PrunesAGroupFromACopyOfTheBundledLibrary) {
  const std::filesystem::path salida =
      std::filesystem::temp_directory_path() / ("norvane_poda_" + std::to_string(::getpid()) + ".out");
  const std::string biblioteca = std::string(NV_DATA_DIR) + "/biblioteca.sql";
  const std::string antes = leer(biblioteca);
  struct Caso {
    std::string argumentos;
    int estado;
    std::vector<std::string> contiene;
  };
  const Caso casos[] = {
      {"--biblioteca-podar 'Fábricas de ladrillo'",
       0,
       {"Grupo «Fábricas de ladrillo» de la biblioteca (biblioteca.sql): 3 materiales, 3 filas eliminadas\n"
        "  eliminado: Ladrillo perforado, medio pie\n",
        "Filas que quedan en la tabla de materiales: 17\n  Mortero de cemento o cal 1800 < d < 2000 (Morteros y "
        "enlucidos)\n"}},
      // Names compare exactly.
      {"--biblioteca-podar 'fábricas de ladrillo'",
       1,
       {"La biblioteca no tiene el grupo «fábricas de ladrillo»; no se elimina nada\n"}},
      {"--biblioteca-podar Aislantes '" + std::string(NV_DATA_DIR) + "/muestra.tarvo'", 2, {"uso: "}},
      {"--biblioteca-podar", 2, {"uso: "}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.argumentos);
    const std::string orden = "'" + std::string(NV_NORVANE) + "' " + c.argumentos + " >'" + salida.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), c.estado);
    const std::string texto = leer(salida);
    for (const std::string& parte : c.contiene) EXPECT_NE(texto.find(parte), std::string::npos) << texto;
    if (c.estado == 0) {
      EXPECT_EQ(texto.find("Fábricas de ladrillo)\n"), std::string::npos) << texto;
    }
  }
  EXPECT_EQ(leer(biblioteca), antes);
  std::filesystem::remove(salida);
}

// Width and height of a PNG file, from its header; 0 × 0 when the file is no PNG.
std::pair<unsigned, unsigned> tamanoPng(const std::string& bytes) {
  static const std::string firma("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 24 || bytes.compare(0, 8, firma) != 0 || bytes.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto entero = [&](std::size_t i) {
    unsigned v = 0;
    for (std::size_t k = 0; k < 4; ++k) v = v << 8 | static_cast<unsigned char>(bytes[i + k]);
    return v;
  };
  return {entero(16), entero(20)};
}

std::string salidaDe(const std::string& orden) {
  std::string salida;
  std::unique_ptr<FILE, int (*)(FILE*)> tubo(popen(orden.c_str(), "r"), pclose);
  if (!tubo) return salida;
  std::array<char, 256> trozo{};
  while (fgets(trozo.data(), static_cast<int>(trozo.size()), tubo.get())) salida += trozo.data();
  return salida;
}

// --graficas-condensacion writes, for each sample, a PNG (19 × 25 cm at 100 pixels per inch) and a
// one-page PDF of each layered element against outside air into the folder it makes, prints their
// paths under the element's name, and does nothing else.
// A project whose file name is not UTF-8 (a name from a Windows disk, say) still gets its charts,
// named after the file's own bytes; what the program prints shows the bad byte spelt out.
TEST(SalidaNorvaneTest, AProjectNameThatIsNotUtf8StillGetsItsCharts) {
  const std::filesystem::path raiz =
      std::filesystem::temp_directory_path() / ("norvane_nombre_" + std::to_string(::getpid()));
  std::filesystem::remove_all(raiz);
  std::filesystem::create_directories(raiz);
  const std::filesystem::path proyecto = raiz / "casa\xe9.tarvo";
  std::filesystem::copy_file(std::string(NV_DATA_DIR) + "/muestra.tarvo", proyecto);
  const std::filesystem::path salida = raiz / "salida.out";
  const std::string orden = "'" + std::string(NV_NORVANE) + "' --graficas-condensacion '" + (raiz / "g").string() +
                            "' '" + proyecto.string() + "' >'" + salida.string() + "' 2>&1";
  const int estado = std::system(orden.c_str());
  const std::string texto = leer(salida);
  ASSERT_TRUE(WIFEXITED(estado));
  EXPECT_EQ(WEXITSTATUS(estado), 0) << texto;
  EXPECT_EQ(texto.find("Invalid UTF-8"), std::string::npos) << texto;
  EXPECT_EQ(texto.find("rror"), std::string::npos) << texto;
  EXPECT_TRUE(core::isValidUtf8(texto)) << texto;
  EXPECT_NE(texto.find("Gráficas de condensaciones de " + raiz.string() + "/casa\\xE9.tarvo\n"), std::string::npos)
      << texto;
  std::size_t pdfs = 0;
  for (const auto& e : std::filesystem::directory_iterator(raiz / "g")) {
    if (e.path().extension() != ".pdf") continue;
    ++pdfs;
    EXPECT_TRUE(e.path().filename().string().starts_with("casa\xe9-")) << e.path();
    EXPECT_NE(texto.find("    " + (raiz / "g").string() + "/casa\\xE9" + e.path().filename().string().substr(5) + "\n"),
              std::string::npos)
        << e.path();
  }
  EXPECT_EQ(pdfs, 3u);
  std::filesystem::remove_all(raiz);
}

TEST(SalidaNorvaneTest, WritesTheCondensationChartsOfTheSamplesLayeredElements) {
  const std::string pid = std::to_string(::getpid());
  const std::filesystem::path raiz = std::filesystem::temp_directory_path() / ("norvane_graficas_" + pid);
  const std::filesystem::path carpeta = raiz / "gráficas de condensación";
  std::filesystem::remove_all(raiz);
  const std::filesystem::path salida = std::filesystem::temp_directory_path() / ("norvane_graficas_" + pid + ".out");
  const std::string orden =
      "'" + std::string(NV_NORVANE) + "' --graficas-condensacion '" + carpeta.string() + "' >'" + salida.string() + "'";
  ASSERT_EQ(std::system(orden.c_str()), 0) << leer(salida);
  const std::string texto = leer(salida);
  std::filesystem::remove(salida);

  // Element names and paths as printed, sample by sample.
  std::vector<std::string> proyectos, nombres, rutas;
  std::istringstream lineas(texto);
  for (std::string linea; std::getline(lineas, linea);) {
    const std::string cabecera = "Gráficas de condensaciones de ";
    if (linea.starts_with(cabecera))
      proyectos.push_back(std::filesystem::path(linea.substr(cabecera.size())).filename().string());
    else if (linea.starts_with("    "))
      rutas.push_back(linea.substr(4));
    else if (linea.starts_with("  "))
      nombres.push_back(linea.substr(2));
    else
      EXPECT_TRUE(linea.empty()) << linea;
  }
  EXPECT_EQ(proyectos, (std::vector<std::string>{"muestra.tarvo", "terciario.tarvo"})) << texto;
  const std::vector<std::string> capas = {"Muro de la ampliación", "Muro del estudio", "Cubierta del taller"};
  std::vector<std::string> esperados = capas;
  esperados.insert(esperados.end(), capas.begin(), capas.end());
  EXPECT_EQ(nombres, esperados) << texto;
  ASSERT_EQ(rutas.size(), 2 * esperados.size()) << texto;

  std::set<std::string> escritos;
  for (const auto& entrada : std::filesystem::directory_iterator(carpeta)) escritos.insert(entrada.path().string());
  EXPECT_EQ(escritos, std::set<std::string>(rutas.begin(), rutas.end()));
  for (std::size_t i = 0; i < rutas.size(); ++i) {
    const std::filesystem::path ruta = rutas[i];
    SCOPED_TRACE(ruta.string());
    EXPECT_EQ(ruta.parent_path(), carpeta);
    // Named after the sample and the element, the PNG first.
    EXPECT_TRUE(ruta.filename().string().starts_with(i < esperados.size() ? "muestra-" : "terciario-"));
    std::string parte = esperados[i / 2];
    for (char& c : parte)
      if (c == ' ') c = '-';
    EXPECT_NE(ruta.filename().string().find(parte), std::string::npos);
    const std::string bytes = leer(ruta);
    if (i % 2 == 0) {
      EXPECT_EQ(ruta.extension(), ".png");
      EXPECT_EQ(tamanoPng(bytes), (std::pair<unsigned, unsigned>{748, 984}));
    } else {
      EXPECT_EQ(ruta.extension(), ".pdf");
      EXPECT_TRUE(bytes.starts_with("%PDF-"));
      const std::string info = salidaDe("pdfinfo '" + ruta.string() + "' 2>&1");
      const auto paginas = info.find("Pages:");
      ASSERT_NE(paginas, std::string::npos) << info;
      EXPECT_EQ(std::stoi(info.substr(paginas + 6)), 1) << info;
    }
  }
  std::filesystem::remove_all(raiz);
}

// --documentos writes both samples as pairs that the schema accepts and reads each back into a
// fresh project, saying what came back with another number of records: the documents carry every
// class (sets, contributions, party walls, openings in roofs and extra information too), so for
// each sample no class differs. The reading's validity notices are shown as notices, not warnings.
TEST(SalidaNorvaneTest, WritesBothSamplesAsDocumentPairsAndReadsThemBack) {
  const std::string pid = std::to_string(::getpid());
  const std::filesystem::path carpeta = std::filesystem::temp_directory_path() / ("norvane_documentos_" + pid);
  std::filesystem::remove_all(carpeta);
  const std::filesystem::path salida = std::filesystem::temp_directory_path() / ("norvane_documentos_" + pid + ".out");
  const std::string orden =
      "'" + std::string(NV_NORVANE) + "' --documentos '" + carpeta.string() + "' >'" + salida.string() + "' 2>&1";
  ASSERT_EQ(std::system(orden.c_str()), 0) << leer(salida);
  const std::string texto = leer(salida);
  std::filesystem::remove(salida);
  for (const char* nombre : {"muestra", "terciario"}) {
    SCOPED_TRACE(nombre);
    EXPECT_TRUE(std::filesystem::is_regular_file(carpeta / (std::string(nombre) + ".gbxml")));
    EXPECT_TRUE(std::filesystem::is_regular_file(carpeta / (std::string(nombre) + ".xml")));
  }
  std::size_t validos = 0, leidos = 0;
  for (std::size_t p = 0; (p = texto.find("gbXML válido según", p)) != std::string::npos; ++p) ++validos;
  for (std::size_t p = 0; (p = texto.find("Leídos de nuevo en un proyecto nuevo: 0 problemas", p)) != std::string::npos; ++p)
    ++leidos;
  EXPECT_EQ(validos, 2u) << texto;
  EXPECT_EQ(leidos, 2u) << texto;
  // Each sample's part of the output, from its heading to the next one.
  for (const char* nombre : {"muestra.tarvo", "terciario.tarvo"}) {
    SCOPED_TRACE(nombre);
    const std::size_t inicio = texto.find(std::string("Documentos de intercambio de ") + nombre + ":");
    ASSERT_NE(inicio, std::string::npos) << texto;
    const std::size_t fin = texto.find("Documentos de intercambio de ", inicio + 1);
    const std::string parte = texto.substr(inicio, fin == std::string::npos ? std::string::npos : fin - inicio);
    EXPECT_NE(parte.find("\n  Clases con otro número de registros: 0\n"), std::string::npos) << parte;
    EXPECT_FALSE(std::regex_search(parte, std::regex(R"(\n    \w+: \d+ -> \d+)"))) << parte;
    // The readers' validity notices of the five estimated elements read back are one count, neither
    // warnings nor the readers' own lines, which speak of an export.
    EXPECT_NE(parte.find("\n  Leídos de nuevo en un proyecto nuevo: 0 problemas, 0 avisos\n"
                         "    Cerramientos estimados leídos completos y correctos: 5\n"),
              std::string::npos)
        << parte;
    EXPECT_EQ(parte.find("El cerramiento:"), std::string::npos) << parte;
  }
  std::filesystem::remove_all(carpeta);
}

// --documentos on the sample with «Fachada Sur» given by its area beside a length of 0 (its empty
// length and height written 0.0 and 2.7, its area 54.00 left): the facade goes into the gbXML as the
// square of its area, drawn with its polygon, and the pair reads back with the project's envelope.
TEST(SalidaNorvaneTest, AFacadeGivenByItsAreaBesideALengthOfZeroGoesIntoThePairWithItsArea) {
  const std::string pid = std::to_string(::getpid());
  const std::filesystem::path raiz = std::filesystem::temp_directory_path() / ("norvane_lado_cero_" + pid);
  std::filesystem::remove_all(raiz);
  std::filesystem::create_directories(raiz);
  std::string muestra = leer(std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  const std::size_t fachada = muestra.find("S'Fachada Sur'");
  const std::size_t lados = fachada == std::string::npos ? fachada : muestra.find("aag7\nag7\n", fachada);
  ASSERT_NE(lados, std::string::npos);
  muestra.replace(lados, std::string("aag7\nag7\n").size(), "aaS'0.0'\naS'2.7'\n");
  const std::filesystem::path archivo = raiz / "fachada-un-lado-cero.tarvo";
  std::ofstream(archivo, std::ios::binary) << muestra;
  std::filesystem::copy_file(std::filesystem::path(NV_DATA_DIR) / tarvo::kArchivoRehabilitadaMuestra,
                             raiz / tarvo::kArchivoRehabilitadaMuestra);
  const std::filesystem::path carpeta = raiz / "D";
  const std::string orden = "'" + std::string(NV_NORVANE) + "' --documentos '" + carpeta.string() + "' '" +
                            archivo.string() + "' >'" + (raiz / "out").string() + "' 2>'" + (raiz / "err").string() +
                            "'";
  const int estado = std::system(orden.c_str());
  const std::string salida = leer(raiz / "out"), errores = leer(raiz / "err");
  EXPECT_EQ(estado, 0) << salida << errores;
  EXPECT_NE(salida.find("Leídos de nuevo en un proyecto nuevo: 0 problemas"), std::string::npos) << salida;
  EXPECT_EQ(errores.find("«Fachada Sur»"), std::string::npos) << errores;
  const std::string gbxml = leer(carpeta / "fachada-un-lado-cero.gbxml");
  const std::size_t inicio = gbxml.find("<Name>Fachada Sur</Name>");
  ASSERT_NE(inicio, std::string::npos);
  const std::string superficie = gbxml.substr(inicio, gbxml.find("</Surface>", inicio) - inicio);
  std::smatch ancho, alto;
  ASSERT_TRUE(std::regex_search(superficie, ancho, std::regex("<Width>([^<]*)</Width>"))) << superficie;
  ASSERT_TRUE(std::regex_search(superficie, alto, std::regex("<Height>([^<]*)</Height>"))) << superficie;
  EXPECT_NEAR(std::stod(ancho[1].str()) * std::stod(alto[1].str()), 54.0, 1e-9) << superficie;
  // Its own polygon follows its openings, which have theirs.
  EXPECT_NE(superficie.find("<PlanarGeometry>", superficie.rfind("</Opening>")), std::string::npos) << superficie;
  std::filesystem::remove_all(raiz);
}

// --complemento runs the add-on's start-up and hand-back on a copy of the sample: its three sets come
// back with their measures, the stored record is printed, the host keeps every cost row (the four of
// the premium set, the plain set's and the whole-building set's), and the sample itself is left as it
// was.
TEST(SalidaNorvaneTest, TheAddOnStartsAndHandsBackOnACopyOfTheSample) {
  const std::filesystem::path muestra = std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo";
  const std::string antes = leer(muestra);
  const std::filesystem::path salida =
      std::filesystem::temp_directory_path() / ("norvane_complemento_" + std::to_string(::getpid()) + ".out");
  const std::string orden = "'" + std::string(NV_NORVANE) + "' --complemento >'" + salida.string() + "' 2>&1";
  ASSERT_EQ(std::system(orden.c_str()), 0) << leer(salida);
  const std::string texto = leer(salida);
  std::filesystem::remove(salida);
  for (const char* linea : {"Conjuntos del complemento: 3\n", "  «Envolvente» (premium)\n", "  «Instalaciones» (normal)\n",
                            "  «muestra-rehabilitada» (edificio completo)\n",
                            "Grupos de Tarvo: Envolvente, Instalaciones, muestra-rehabilitada.tarvo -> Envolvente, "
                            "Instalaciones, muestra-rehabilitada.tarvo\n",
                            "Filas de costes de Tarvo: 6 -> 6\n"})
    EXPECT_NE(texto.find(linea), std::string::npos) << linea << "\n" << texto;
  // The maker's facade measure is named as the report and the host's cost rows name it, beside the
  // finished name the set's page lists it by.
  EXPECT_NE(texto.find("    MedidaMejoraAislamientoFabricante «Fachada aislada por el exterior» (nombre de la medida "
                       "terminada «SATE de lana mineral») Sate, Panel LM 035"),
            std::string::npos)
      << texto;
  // The sample's window measure chooses per orientation.
  EXPECT_NE(texto.find("MedidaMejoraHuecoFabricante «Ventana nueva» VidrioYMarco, Norte: Doble bajo emisivo, PVC 5 "
                       "cámaras, estanqueidad Clase 4; Sur: Doble bajo emisivo, PVC 5 cámaras, estanqueidad Clase 3; "
                       "Oeste: Control solar, PVC 5 cámaras, estanqueidad Clase 3; vida útil 30.0"),
            std::string::npos)
      << texto;
  EXPECT_NE(texto.find("Registro guardado bajo «Norvane»:\n  {\"Envolvente\":{\"esPremium\":true"), std::string::npos)
      << texto;
  EXPECT_EQ(leer(muestra), antes);
}

// A folder or a missing file given for --complemento is told as the project reader tells it, in the
// user's words, and the run exits 1.
TEST(SalidaNorvaneTest, TheAddOnOnAProjectThatCannotBeReadSaysWhy) {
  const std::filesystem::path carpeta =
      std::filesystem::temp_directory_path() / ("norvane_complemento_" + std::to_string(::getpid()));
  std::filesystem::create_directories(carpeta);
  const std::filesystem::path salida = carpeta / "salida.txt";
  const struct {
    std::filesystem::path proyecto;
    const char* motivo;
  } casos[] = {{carpeta, "es una carpeta"}, {carpeta / "no-esta.tarvo", "no existe el archivo o la carpeta"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.proyecto.string());
    const std::string orden =
        "'" + std::string(NV_NORVANE) + "' --complemento '" + c.proyecto.string() + "' >'" + salida.string() + "' 2>&1";
    const int estado = std::system(orden.c_str());
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    EXPECT_EQ(leer(salida), "No se ha podido arrancar el complemento sobre " + c.proyecto.string() +
                                ": No se puede leer el proyecto «" + c.proyecto.string() + "»: " + c.motivo + "\n");
  }
  std::filesystem::remove_all(carpeta);
}

}  // namespace
