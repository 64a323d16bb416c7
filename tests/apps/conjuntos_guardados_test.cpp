// The main program's save of a project's whole-building sets: a set that has no file beside it is
// named among the import's problems and written back as the project held it, so that the saved file
// keeps its group, its cost row and its stored record; the sets' files go along into the saved
// file's own sets' folder, never over a file of the user's there. A set whose cost row gives a
// service life of 0 is printed and reported without economic figures, saying why.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/lectura.hpp"
#include "report/pdf_leido.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/muestra_editada.hpp"
#include "support/orden.hpp"

namespace {

namespace fs = std::filesystem;

using modeltest::corre;

std::string entre(const fs::path& p) { return "'" + p.string() + "'"; }

TEST(ConjuntosGuardados, TheSaveKeepsASetWhoseFileIsMissing) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path solo = carpeta.ruta() / "solo";
  fs::create_directories(solo);
  fs::copy_file(fs::path(NV_DATA_DIR) / "muestra.tarvo", solo / "muestra.tarvo");
  const std::string norvane = NV_NORVANE;
  const auto [guardado, estado] =
      corre(norvane + " --guardar " + entre(solo / "g.tarvo") + " " + entre(solo / "muestra.tarvo"));
  EXPECT_EQ(estado, 0) << guardado;
  EXPECT_NE(guardado.find("No se ha encontrado el archivo «C:\\Obras\\Muestra\\muestra-rehabilitada.tarvo» del "
                          "conjunto de medidas de mejora «muestra-rehabilitada»"),
            std::string::npos)
      << guardado;
  EXPECT_NE(guardado.find("el conjunto se guarda tal como está"), std::string::npos) << guardado;

  // The saved file as the add-on finds it: its three groups and six cost rows, and the set's entry
  // in the stored record, as in the project saved from.
  for (const fs::path& proyecto : {solo / "muestra.tarvo", solo / "g.tarvo"}) {
    SCOPED_TRACE(proyecto.filename().string());
    const auto [salida, fin] = corre(norvane + " --complemento " + entre(proyecto));
    EXPECT_EQ(fin, 0) << salida;
    EXPECT_NE(salida.find("Grupos de Tarvo: Envolvente, Instalaciones, muestra-rehabilitada.tarvo -> Envolvente, "
                          "Instalaciones, muestra-rehabilitada.tarvo\n"),
              std::string::npos)
        << salida;
    EXPECT_NE(salida.find("Filas de costes de Tarvo: 6 -> 6\n"), std::string::npos) << salida;
    EXPECT_NE(salida.find("\"muestra-rehabilitada\":{\"esPremium\":false"), std::string::npos) << salida;
  }
}

// Saved into another folder, the project takes its sets' renovated buildings along into its own
// sets' folder (`obra.tarvo`: `obra/`): with the project it was read from deleted, the add-on's
// start-up on the saved file rebuilds both whole-building sets, with the figures they had.
TEST(ConjuntosGuardados, TheSaveTakesTheSetsFilesIntoItsOwnSetsFolder) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path primera = carpeta.ruta() / "primera";
  fs::copy(fs::path(NV_USO5) / "casa-guardada", primera, fs::copy_options::recursive);
  const std::string norvane = NV_NORVANE;
  // What the add-on makes of a project, but its first line, which names the file.
  const auto arranque = [&](const fs::path& proyecto) {
    const auto [salida, estado] = corre(norvane + " --complemento " + entre(proyecto));
    EXPECT_EQ(estado, 0) << salida;
    return salida.substr(salida.find('\n') + 1);
  };
  const std::string antes = arranque(primera / "casa.tarvo");
  ASSERT_NE(antes.find("«Rehabilitación uso5» (edificio completo)"), std::string::npos) << antes;
  ASSERT_NE(antes.find("«muestra-rehabilitada» (edificio completo)"), std::string::npos) << antes;

  const fs::path obra = carpeta.ruta() / "T" / "obra.tarvo";
  fs::create_directories(obra.parent_path());
  const auto [guardado, estado] = corre(norvane + " --guardar " + entre(obra) + " " + entre(primera / "casa.tarvo"));
  ASSERT_EQ(estado, 0) << guardado;
  for (const char* archivo : {"Rehabilitación uso5.tarvo", "muestra-rehabilitada.tarvo"})
    EXPECT_TRUE(fs::is_regular_file(obra.parent_path() / "obra" / archivo)) << archivo;

  fs::remove_all(primera);
  EXPECT_EQ(arranque(obra), antes);
}

// The saved project named by its file's name alone, from inside its own folder, as a user runs the
// programs there: the main program and the add-on's start-up find the renovated buildings in its
// sets' folder and read the same sets as from the folder above. Run inside, the main program had
// looked for the file under names joined with the host's separator ("casa\Rehabilitación uso5.tarvo")
// and kept the set as an import problem.
TEST(ConjuntosGuardados, AProjectNamedFromItsOwnFolderFindsItsSetsFiles) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path casa = carpeta.ruta() / "u5";
  fs::copy(fs::path(NV_USO5) / "casa-guardada", casa, fs::copy_options::recursive);
  const std::string norvane = NV_NORVANE;
  // What a run says of the project's sets: the lines that count them, its problems and its groups.
  const auto deLosConjuntos = [](const std::string& salida) {
    std::string r;
    std::istringstream lineas(salida);
    for (std::string linea; std::getline(lineas, linea);)
      for (const char* cuenta : {"Problemas de la importación:", "Conjuntos de medidas de mejora:",
                                 "Conjuntos de edificio completo:", "Conjuntos del complemento:", "Grupos de Tarvo:",
                                 "Filas de costes de Tarvo:"})
        if (linea.starts_with(cuenta)) r += linea + "\n";
    return r;
  };
  for (const char* orden : {"", "--complemento "}) {
    SCOPED_TRACE(orden);
    const modeltest::Salida dentro =
        modeltest::correEn(casa, carpeta.ruta() / "home", norvane + " " + orden + "casa.tarvo");
    const modeltest::Salida encima =
        modeltest::correEn(carpeta.ruta(), carpeta.ruta() / "home", norvane + " " + orden + "u5/casa.tarvo");
    EXPECT_EQ(dentro.estado, 0) << dentro.errores;
    EXPECT_EQ(encima.estado, 0) << encima.errores;
    EXPECT_EQ(dentro.salida.find("No se ha encontrado el archivo"), std::string::npos) << dentro.salida;
    EXPECT_NE(deLosConjuntos(encima.salida), "");
    EXPECT_EQ(deLosConjuntos(dentro.salida), deLosConjuntos(encima.salida));
    if (*orden == '\0') {
      EXPECT_NE(dentro.salida.find("Problemas de la importación: 0\n"), std::string::npos) << dentro.salida;
      EXPECT_NE(dentro.salida.find("Conjuntos de medidas de mejora: 4\n"), std::string::npos) << dentro.salida;
    }
  }
}

// The user keeps another building in the folder a first save into `obra.tarvo` takes for its sets'
// files, under a set's file name: the save leaves it as it was and writes the set's renovated
// building under the next free name, which the saved project names and the round trip reads back;
// a second save writes that file again, never a third name.
TEST(ConjuntosGuardados, TheSaveLeavesAUsersFileOfASetsNameAndTakesAFreeName) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path obra = carpeta.ruta() / "T" / "obra.tarvo";
  const fs::path sets = obra.parent_path() / "obra";
  fs::create_directories(sets);
  const fs::path datos(NV_DATA_DIR);
  fs::copy_file(datos / "terciario.tarvo", sets / "muestra-rehabilitada.tarvo");
  const std::string norvane = NV_NORVANE;
  const auto leer = [](const fs::path& p) {
    std::error_code error;
    return core::leeArchivo(p, error);
  };
  for (int vez = 1; vez <= 2; ++vez) {
    SCOPED_TRACE(vez);
    const auto [guardado, estado] = corre(norvane + " --guardar " + entre(obra) + " " + entre(datos / "muestra.tarvo"));
    EXPECT_EQ(estado, 0) << guardado;
    // The groups come back naming where the save put their files.
    EXPECT_EQ(guardado.find("  listadoConjuntosMMUsuario"), std::string::npos) << guardado;
    EXPECT_TRUE(leer(sets / "muestra-rehabilitada.tarvo") == leer(datos / "terciario.tarvo"))
        << "the user's file was written over";
    EXPECT_TRUE(leer(sets / "muestra-rehabilitada (2).tarvo") == leer(datos / "muestra-rehabilitada.tarvo"));
    EXPECT_FALSE(fs::exists(sets / "muestra-rehabilitada (3).tarvo"));
    const auto [salida, fin] = corre(norvane + " --complemento " + entre(obra));
    EXPECT_EQ(fin, 0) << salida;
    EXPECT_NE(salida.find("«muestra-rehabilitada» (edificio completo)"), std::string::npos) << salida;
  }
}

// The saved project's host cost row of «Rehabilitación uso5» (40.0 years, 27348.316 €) given
// another service life, edited in the file as the host's table holds it, then the main program's
// line of the set's economic figures and the value increase of the set's chapter in the report
// program's PDF: the figures, or, with a life of 0, none and why, said once. The main program had
// printed a net present value of minus the investment, and the report a "-" without a word.
TEST(ConjuntosGuardados, ACostRowOfZeroYearsIsPrintedAndReportedWithoutFiguresAndWhy) {
  const std::string motivo =
      "El conjunto de medidas de mejora «Rehabilitación uso5» no tiene análisis económico: su vida útil, 0.0 años, no "
      "llega a un año, y la TIR, el VAN y el plazo de retorno se calculan año a año.";
  const struct {
    const char* vida;
    std::string linea;
    std::string informe;
    bool sinCifras;
  } casos[] = {
      {"40.0", "    Inversión 27348.32 €, TIR 0.10, VAN 38383.77, retorno 13.34\n",
       "Incremento valor inmueble 38383.8 (€)", false},
      {"0.0", "    Inversión 27348.32 €, TIR, VAN y retorno sin valor (" + motivo + ")\n",
       "Incremento valor inmueble - ", true},
  };
  const modeltest::CarpetaTemporal carpeta;
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.vida);
    const fs::path casa = carpeta.ruta() / caso.vida;
    fs::copy(fs::path(NV_USO5) / "casa-guardada", casa, fs::copy_options::recursive);
    const fs::path proyecto = casa / "casa.tarvo";
    fs::permissions(proyecto, fs::perms::owner_write, fs::perm_options::add);
    std::string bytes;
    {
      std::ifstream in(proyecto, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string fila = "aS'Rehabilitaci\\xf3n uso5.tarvo'\np58\naS'Definido por el Usuario'\np59\naS'40.0'";
    const std::size_t donde = bytes.find(fila);
    ASSERT_NE(donde, std::string::npos) << "the saved project's cost row has changed";
    bytes.replace(donde, fila.size(), fila.substr(0, fila.size() - 5) + caso.vida + "'");
    std::ofstream(proyecto, std::ios::binary | std::ios::trunc) << bytes;

    const auto [salida, estado] = corre(std::string(NV_NORVANE) + " " + entre(proyecto));
    EXPECT_EQ(estado, 0) << salida;
    const std::size_t conjunto = salida.find("\n  Rehabilitación uso5: ");
    ASSERT_NE(conjunto, std::string::npos) << salida;
    const std::size_t inversion = salida.find("\n    Inversión ", conjunto);
    ASSERT_NE(inversion, std::string::npos) << salida;
    EXPECT_EQ(salida.substr(inversion + 1, salida.find('\n', inversion + 1) - inversion), caso.linea);

    const fs::path pdf = casa / "informe.pdf";
    const modeltest::Salida informe =
        modeltest::correEn(casa, casa / "home", std::string(NV_INFORME) + " " + entre(proyecto) + " " + entre(pdf));
    ASSERT_EQ(informe.estado, 0) << informe.errores;
    std::string texto;
    const std::vector<informetest::Palabra> palabras = informetest::palabrasPdf(pdf);
    for (int p = 1; p <= informetest::paginasPdf(pdf); ++p) texto += informetest::textoPagina(palabras, p) + " ";
    const std::size_t capitulo = texto.find("Rehabilitación uso5 Datos del inmueble");
    ASSERT_NE(capitulo, std::string::npos) << texto;
    const std::size_t cifra = texto.find("Incremento valor inmueble", capitulo);
    ASSERT_NE(cifra, std::string::npos) << texto;
    EXPECT_EQ(texto.substr(cifra, caso.informe.size()), caso.informe);
    // Said after the figure, beside the notice that the host's row prices the set.
    if (caso.sinCifras) {
      EXPECT_NE(texto.find(motivo, cifra), std::string::npos) << texto;
    } else {
      EXPECT_EQ(texto.find("no tiene análisis económico"), std::string::npos) << texto;
    }
  }
}


// The sample and its renovated building, the project edited after the set was made (its north facade
// measured again, 54.00 -> 64.00 m²), then the add-on's start-up on it: the program names the set,
// the element and both values, once; on the sample as shipped it says nothing of the kind. The set had
// been read on its stale building without a word, and the stale notice was printed twice.
TEST(ConjuntosGuardados, TheAddOnsStartUpNamesASetWhoseRenovatedBuildingIsNotTheProject) {
  const modeltest::CarpetaTemporal carpeta;
  const fs::path datos(NV_DATA_DIR);
  const std::string aviso = "El edificio rehabilitado del conjunto «muestra-rehabilitada» no es el proyecto con sus medidas";
  for (const bool editado : {false, true}) {
    SCOPED_TRACE(editado ? "editado" : "como se entrega");
    const fs::path obra = carpeta.ruta() / (editado ? "editado" : "entregado");
    fs::create_directories(obra);
    fs::copy_file(datos / "muestra.tarvo", obra / "muestra.tarvo");
    fs::copy_file(datos / "muestra-rehabilitada.tarvo", obra / "muestra-rehabilitada.tarvo");
    if (editado) modeltest::fachadaNorteMedidaDeNuevo(obra / "muestra.tarvo");
    const auto [salida, fin] = corre(std::string(NV_NORVANE) + " --complemento " + entre(obra / "muestra.tarvo"));
    EXPECT_EQ(fin, 0) << salida;
    if (editado) {
      EXPECT_NE(salida.find("Aviso: " + aviso + ": «Fachada Norte» tiene su superficie 54.00 en el edificio "
                            "rehabilitado y 64.00 en el proyecto. El conjunto se califica de nuevo con sus medidas "
                            "sobre el proyecto"),
                std::string::npos)
          << salida;
      EXPECT_EQ(salida.find(aviso, salida.find(aviso) + 1), std::string::npos) << "said once\n" << salida;
    } else {
      EXPECT_EQ(salida.find(aviso), std::string::npos) << salida;
    }
  }
  // A saved project whose stored entry of the set lists a thermal-bridge measure its renovated
  // building was never given: the measure is named, once.
  const fs::path guardada = carpeta.ruta() / "guardada";
  fs::copy(fs::path(NV_USO5) / "casa-guardada", guardada, fs::copy_options::recursive);
  const auto [salida, fin] = corre(std::string(NV_NORVANE) + " --complemento " + entre(guardada / "casa.tarvo"));
  EXPECT_EQ(fin, 0) << salida;
  const std::size_t en = salida.find("Aviso: " + aviso + ": el registro guardado tiene la medida «Frentes de forjado», "
                                     "que el edificio rehabilitado no lleva: «Frentes de forjado» tiene su transmitancia "
                                     "lineal 0.85 en el edificio rehabilitado y la medida le da 0.3. El conjunto se "
                                     "califica de nuevo");
  EXPECT_NE(en, std::string::npos) << salida;
  EXPECT_EQ(salida.find(aviso, en + aviso.size()), std::string::npos) << "said once\n" << salida;
}

// An element renamed, in the project and in its renovated building alike, as another element is
// named: each element is still paired with its own counterpart, at its place, so the renovated
// set «muestra-rehabilitada» counts, lists and averages the same elements as the sample, with no
// problem: 217.22 m² of walls and 10.56 m² of windows, each counted once. By name alone the East
// window, renamed as a renovated South one, had been counted as renovated, and a floor renamed as a
// renovated wall had given a mean U over 226.22 m².
TEST(ConjuntosGuardados, AnElementNamedAsAnotherIsPairedWithItsOwnCounterpart) {
  const struct {
    const char* name;
    const char* de;
    const char* a;
  } casos[] = {
      {"a_window_named_as_a_renovated_one", "S'Ventana Este'", "S'Ventana Sur 1'"},
      {"a_floor_named_as_a_renovated_wall", "S'Suelo del porche'", "S'Muro del cobertizo'"},
  };
  const std::string norvane = NV_NORVANE;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const modeltest::CarpetaTemporal carpeta;
    for (const char* archivo : {"muestra.tarvo", "muestra-rehabilitada.tarvo"}) {
      std::error_code error;
      std::string datos = core::leeArchivo(fs::path(NV_DATA_DIR) / archivo, error);
      ASSERT_FALSE(error) << archivo;
      std::size_t veces = 0;
      for (std::size_t p = datos.find(c.de); p != std::string::npos; p = datos.find(c.de, p + 1), ++veces)
        datos.replace(p, std::string_view(c.de).size(), c.a);
      ASSERT_GT(veces, 0u) << archivo;
      std::ofstream(carpeta.ruta() / archivo, std::ios::binary) << datos;
    }
    const auto [salida, fin] = corre(norvane + " " + entre(carpeta.ruta() / "muestra.tarvo"));
    EXPECT_EQ(fin, 0) << salida;
    EXPECT_NE(salida.find("Problemas de la importación: 0\n"), std::string::npos) << salida;
    const std::size_t conjunto = salida.find("  muestra-rehabilitada (grupo «muestra-rehabilitada.tarvo»");
    ASSERT_NE(conjunto, std::string::npos) << salida;
    // The set's heading and the lines under it, up to the next heading of its level.
    std::size_t fin_bloque = salida.find('\n', conjunto);
    while (fin_bloque != std::string::npos && salida.compare(fin_bloque, 5, "\n    ") == 0)
      fin_bloque = salida.find('\n', fin_bloque + 1);
    const std::string bloque = salida.substr(conjunto, fin_bloque - conjunto + 1);
    for (const char* linea :
         {"    Envolvente rehabilitada 227.78 m² (32.73 %)\n",
          "    Elementos rehabilitados: huecos Ventana Sur 1, Ventana Sur 2, Balconera Sur, Ventana Norte, Ventana "
          "Oeste, Ventana Sur renovada; cerramientos Fachada Norte, Fachada Sur, Fachada Este, Fachada Oeste, Muro "
          "del cobertizo, Muro del garaje, Muro de la ampliación, Muro del estudio\n",
          "    U media de los cerramientos rehabilitados: 1.63 -> 0.64 W/m²K (sobre 217.22 m²)\n"})
      EXPECT_NE(bloque.find(linea), std::string::npos) << linea << "\n" << bloque;
  }
}

// The sample house and its renovated building copied into `carpeta`, the project as the host
// holds it after `editar`.
fs::path muestraEditada(const fs::path& carpeta, const std::function<void(const fs::path&)>& editar) {
  fs::create_directories(carpeta);
  fs::copy_file(fs::path(NV_DATA_DIR) / "muestra.tarvo", carpeta / "muestra.tarvo");
  fs::copy_file(fs::path(NV_DATA_DIR) / "muestra-rehabilitada.tarvo", carpeta / "muestra-rehabilitada.tarvo");
  for (const auto& e : fs::directory_iterator(carpeta))
    fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
  if (editar) editar(carpeta / "muestra.tarvo");
  return carpeta / "muestra.tarvo";
}

// An element renamed in the host, in the project only: the add-on's start-up pairs the renovated
// building it reads with the project by place, so the report's «muestra-rehabilitada» reads the
// unedited sample's reduction and saving, the record the start-up hands back names the element by
// its new name among the same elements, and the main program's renovated area and listing of the
// set read from the file are the unedited sample's, the element by its new name. The stored names had been read against the project's:
// a wall renamed left the insulation (27.1 %, 1797.0 €/year), renamed as another wall both walls
// left it (25.4 %, 1705.4), a window renamed left the windows measure (29.3 %, 1912.9).
TEST(ConjuntosGuardados, ANameChangedInTheHostChangesNoFigureOfTheReport) {
  const struct {
    const char* nombre;
    const char* antes;
    const char* despues;
  } casos[] = {
      {"sin cambios", nullptr, nullptr},
      {"un muro renombrado", "Muro del garaje", "Muro de la cochera"},
      {"un muro con el nombre de otro", "Muro del garaje", "Muro del cobertizo"},
      {"una ventana renombrada", "Ventana Oeste", "Ventana del poniente"},
  };
  const std::string informe = NV_INFORME;
  const std::string norvane = NV_NORVANE;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const modeltest::CarpetaTemporal carpeta;
    const fs::path casa = muestraEditada(carpeta.ruta() / "casa", [&](const fs::path& a) {
      if (c.antes) modeltest::renombrar(a, c.antes, c.despues);
    });
    const fs::path pdf = carpeta.ruta() / "informe.pdf";
    const modeltest::Salida s =
        modeltest::correEn(carpeta.ruta(), carpeta.ruta() / "home", informe + " " + entre(casa) + " " + entre(pdf));
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::string texto = modeltest::corre("pdftotext -layout " + entre(pdf) + " -").first;
    // The set's first page begins with its name, on a page of its own.
    const std::size_t conjunto = texto.find("\fmuestra-rehabilitada\n");
    ASSERT_NE(conjunto, std::string::npos) << texto;
    const std::string paginas = texto.substr(conjunto);
    const std::regex calefaccion(R"(Reducción demanda calefacción +([0-9.]+) %)");
    const std::regex ahorro(R"(Ahorro económico anual +([0-9.]+) \(€\))");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(paginas, m, calefaccion)) << paginas;
    EXPECT_EQ(m[1].str(), "29.5");
    ASSERT_TRUE(std::regex_search(paginas, m, ahorro)) << paginas;
    EXPECT_EQ(m[1].str(), "1930.7");
    // The record handed back: the element by its new name, where the sample's names the old one.
    const auto [salida, fin] = corre(norvane + " --complemento " + entre(casa));
    ASSERT_EQ(fin, 0) << salida;
    const std::string elementos =
        std::string(c.antes && std::string_view(c.antes).starts_with("Ventana")
                        ? "\"Ventana Sur 1\",\"Ventana Sur 2\",\"Balconera Sur\",\"Ventana Norte\",\"Ventana Oeste\","
                          "\"Ventana Sur renovada\"]"
                        : "\"Fachada Norte\",\"Fachada Sur\",\"Fachada Este\",\"Fachada Oeste\",\"Muro del cobertizo\","
                          "\"Muro del garaje\",\"Muro de la ampliaci\\u00f3n\",\"Muro del estudio\"]");
    std::string esperados = elementos;
    if (c.antes) esperados.replace(esperados.find(c.antes), std::string_view(c.antes).size(), c.despues);
    EXPECT_NE(salida.find("\"elementos\":[" + esperados), std::string::npos) << esperados << "\n" << salida;
    const auto [listado, estado] = corre(norvane + " " + entre(casa));
    ASSERT_EQ(estado, 0) << listado;
    const std::size_t grupo = listado.find("  muestra-rehabilitada (grupo");
    ASSERT_NE(grupo, std::string::npos) << listado;
    const std::string delGrupo = listado.substr(grupo);
    EXPECT_NE(delGrupo.find("    Envolvente rehabilitada 227.78 m² (32.73 %)\n"), std::string::npos) << delGrupo;
    std::string muros =
        "cerramientos Fachada Norte, Fachada Sur, Fachada Este, Fachada Oeste, Muro del cobertizo, Muro del garaje, "
        "Muro de la ampliación, Muro del estudio\n";
    std::string ventanas = "huecos Ventana Sur 1, Ventana Sur 2, Balconera Sur, Ventana Norte, Ventana Oeste, "
                           "Ventana Sur renovada; ";
    for (std::string* lista : {&muros, &ventanas})
      if (c.antes && lista->find(c.antes) != std::string::npos)
        lista->replace(lista->find(c.antes), std::string_view(c.antes).size(), c.despues);
    EXPECT_NE(delGrupo.find("Elementos rehabilitados: " + ventanas + muros), std::string::npos) << delGrupo;
  }
}

// What the model cannot hold is refused when the project is read, naming what is wrong: an opening
// whose own orientation is not its wall's (the add-on read its wall's, the host's measures and
// rating its own: a West windows measure priced «Ventana Oeste» and its renovated building left it),
// and a name two elements share where an opening names its wall (the message named the opening
// alone).
TEST(ConjuntosGuardados, AnOpeningFacingTwoWaysOrAWallNamedTwiceIsRefusedByName) {
  const struct {
    const char* nombre;
    std::function<void(const fs::path&)> editar;  // both files, as the host saves them
    std::string error;
  } casos[] = {
      {"una ventana al este en la fachada oeste",
       [](const fs::path& a) {
         if (a.filename() == "muestra.tarvo") modeltest::editarFila(a, "Ventana Oeste", "S'Oeste'", "S'Este'");
       },
       "El hueco «Ventana Oeste» tiene la orientación Este y su cerramiento «Fachada Oeste» la orientación Oeste: un "
       "hueco mira hacia donde mira su cerramiento. Dé al hueco la orientación de su cerramiento, o asócielo al "
       "cerramiento hacia el que mira (hueco 7 «Ventana Oeste» del proyecto de Tarvo)"},
      {"el suelo con el nombre de la fachada de una ventana",
       [](const fs::path& a) { modeltest::renombrar(a, "Solera", "Fachada Sur"); },
       "Se han encontrado múltiples objetos: el nombre «Fachada Sur» lo llevan 2 cerramientos del proyecto, el 2.º "
       "(Fachada) y el 6.º (Suelo) de su lista, y no se sabe de cuál se habla; dé a cada cerramiento un nombre "
       "distinto (hueco 1 «Ventana Sur 1» del proyecto de Tarvo)"},
  };
  const std::string norvane = NV_NORVANE;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const modeltest::CarpetaTemporal carpeta;
    const fs::path casa = muestraEditada(carpeta.ruta() / "casa", {});
    for (const char* archivo : {"muestra.tarvo", "muestra-rehabilitada.tarvo"}) c.editar(casa.parent_path() / archivo);
    for (const char* modo : {"", "--complemento "}) {
      SCOPED_TRACE(modo);
      const modeltest::Salida s =
          modeltest::correEn(carpeta.ruta(), carpeta.ruta() / "home", norvane + " " + modo + entre(casa));
      EXPECT_EQ(s.estado, 1) << s.salida;
      EXPECT_NE(s.errores.find(": " + c.error + "\n"), std::string::npos) << s.errores;
    }
  }
}

// The sample edited after its set was made («Fachada Norte» measured again): the main program names
// the set, the element and both values, as the add-on's start-up does, and the savings requests
// are those of the set rebuilt on the project, saying so (the renovation's final energy 27466.8
// kWh, the stale building's 27398.1). The unedited sample is named by neither. They had read the
// stale renovated building with no notice.
TEST(ConjuntosGuardados, AStaleRenovatedBuildingIsNamedByTheMainProgramAndRebuiltForTheSavingsRequests) {
  const std::string norvane = NV_NORVANE;
  const std::string diferencia =
      "«Fachada Norte» tiene su superficie 54.00 en el edificio rehabilitado y 64.00 en el proyecto";
  for (const bool editado : {false, true}) {
    SCOPED_TRACE(editado ? "editado" : "sin cambios");
    const modeltest::CarpetaTemporal carpeta;
    const fs::path casa = muestraEditada(carpeta.ruta() / "casa", editado ? modeltest::fachadaNorteMedidaDeNuevo
                                                                          : std::function<void(const fs::path&)>());
    const modeltest::Salida principal =
        modeltest::correEn(carpeta.ruta(), carpeta.ruta() / "home", norvane + " " + entre(casa));
    EXPECT_EQ(principal.estado, 0) << principal.errores;
    const std::string aviso =
        "Aviso: El edificio rehabilitado del conjunto «muestra-rehabilitada» no es el proyecto "
        "con sus medidas: " +
        diferencia +
        ". Lo que sigue de ese conjunto es de ese edificio rehabilitado, no del proyecto con sus "
        "medidas, sobre el que el complemento lo califica de nuevo al abrirse\n";
    EXPECT_EQ(principal.errores.find(aviso) != std::string::npos, editado) << principal.errores;
    EXPECT_EQ(principal.errores.find("Aviso:") != std::string::npos, editado) << principal.errores;

    const fs::path fichas = carpeta.ruta() / "fichas";
    const modeltest::Salida caes = modeltest::correEn(carpeta.ruta(), carpeta.ruta() / "home",
                                                      norvane + " --caes " + entre(fichas) + " " + entre(casa));
    EXPECT_EQ(caes.estado, 0) << caes.salida << caes.errores;
    const std::string dicho =
        "Conjunto «muestra-rehabilitada»: su edificio rehabilitado no es el proyecto con sus "
        "medidas (" +
        diferencia +
        "): sus fichas se calculan con el conjunto calificado de nuevo con sus medidas sobre el "
        "proyecto, como lo devuelve el complemento\n";
    EXPECT_EQ(caes.salida.find(dicho) != std::string::npos, editado) << caes.salida;
    std::error_code error;
    const std::string peticion = core::leeArchivo(fichas / "muestra-rehabilitada-RES080.json", error);
    ASSERT_FALSE(error);
    if (editado) {
      EXPECT_NE(peticion.find("\"enFinalDespuesActuacion\": 27466.8"), std::string::npos) << peticion;
    }
  }
}

}  // namespace
