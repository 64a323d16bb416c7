// Windows path text: split, extension, join and names made safe, from tables.
#include "core/winpath.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/escritura.hpp"

namespace {

using namespace core::winpath;

struct SplitRow {
  const char* path;
  const char* folder;
  const char* name;
};
void PrintTo(const SplitRow& r, std::ostream* os) { *os << r.path; }

class SplitTest : public ::testing::TestWithParam<SplitRow> {};

TEST_P(SplitTest, FolderAndName) {
  const SplitRow& r = GetParam();
  auto [folder, name] = split(r.path);
  EXPECT_EQ(folder, r.folder);
  EXPECT_EQ(name, r.name);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SplitTest,
    ::testing::Values(SplitRow{"C:\\Proyectos\\casa.obra.tarvo", "C:\\Proyectos", "casa.obra.tarvo"},
                      SplitRow{"C:/Proyectos/casa.tarvo", "C:/Proyectos", "casa.tarvo"},
                      SplitRow{"C:\\a/b\\c.tarvo", "C:\\a/b", "c.tarvo"},  // mixed separators
                      SplitRow{"C:\\casa.tarvo", "C:\\", "casa.tarvo"},    // a root keeps its separator
                      SplitRow{"C:casa.tarvo", "C:", "casa.tarvo"},        // drive-relative
                      SplitRow{"\\\\srv\\obras\\casa.tarvo", "\\\\srv\\obras\\", "casa.tarvo"},  // the share's root
                      SplitRow{"C:\\Proyectos\\\\casa", "C:\\Proyectos", "casa"},                // doubled separator
                      SplitRow{"casa.tarvo", "", "casa.tarvo"}, SplitRow{"", "", ""},
                      SplitRow{"C:\\Proyectos\\", "C:\\Proyectos", ""},
                      SplitRow{"/home/ana/casa.tarvo", "/home/ana", "casa.tarvo"}));

struct ExtRow {
  const char* name;
  const char* stem;
  const char* ext;
};
void PrintTo(const ExtRow& r, std::ostream* os) { *os << r.name; }

class SplitextTest : public ::testing::TestWithParam<ExtRow> {};

TEST_P(SplitextTest, StemAndExtension) {
  const ExtRow& r = GetParam();
  auto [stem, ext] = splitext(r.name);
  EXPECT_EQ(stem, r.stem);
  EXPECT_EQ(ext, r.ext);
}

INSTANTIATE_TEST_SUITE_P(Rows, SplitextTest,
                         ::testing::Values(ExtRow{"casa.obra.tarvo", "casa.obra", ".tarvo"}, ExtRow{"casa", "casa", ""},
                                           ExtRow{".tarvo", ".tarvo", ""},  // leading dots only: all stem
                                           ExtRow{"..tarvo", "..tarvo", ""}, ExtRow{"casa.", "casa", "."},
                                           ExtRow{"a.b\\casa", "a.b\\casa", ""}, ExtRow{"", "", ""}));

struct JoinRow {
  const char* folder;
  const char* name;
  const char* joined;
};
void PrintTo(const JoinRow& r, std::ostream* os) { *os << r.folder << " + " << r.name; }

class JoinTest : public ::testing::TestWithParam<JoinRow> {};

TEST_P(JoinTest, OneSeparator) {
  const JoinRow& r = GetParam();
  EXPECT_EQ(join(r.folder, r.name), r.joined);
}

INSTANTIATE_TEST_SUITE_P(Rows, JoinTest,
                         ::testing::Values(JoinRow{"C:\\Proyectos", "casa.pdf", "C:\\Proyectos\\casa.pdf"},
                                           JoinRow{"C:\\", "casa.pdf", "C:\\casa.pdf"},
                                           JoinRow{"C:", "casa.pdf", "C:casa.pdf"}, JoinRow{"", ".pdf", ".pdf"},
                                           JoinRow{"C:/Proyectos", "casa.pdf",
                                                   "C:/Proyectos/casa.pdf"},  // keeps the folder's style
                                           JoinRow{"/home/ana", "casa.pdf", "/home/ana/casa.pdf"},
                                           JoinRow{"Proyectos", "casa.pdf", "Proyectos\\casa.pdf"}));

struct NormRow {
  const char* path;
  const char* normal;
};
void PrintTo(const NormRow& r, std::ostream* os) { *os << r.path; }

class NormpathTest : public ::testing::TestWithParam<NormRow> {};

TEST_P(NormpathTest, AsTheHostNormalises) {
  const NormRow& r = GetParam();
  EXPECT_EQ(normpath(r.path), r.normal);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, NormpathTest,
    ::testing::Values(NormRow{"C:/a//b/./c/../d", "C:\\a\\b\\d"}, NormRow{"C:\\a\\b\\", "C:\\a\\b"}, NormRow{"", "."},
                      NormRow{".", "."}, NormRow{"a\\..", "."},
                      NormRow{"..\\..\\a", "..\\..\\a"},  // a relative path keeps what climbs above it
                      NormRow{"a\\..\\..\\b", "..\\b"}, NormRow{"C:\\..\\..\\a", "C:\\a"},  // nothing lies above a root
                      NormRow{"\\..\\a", "\\a"}, NormRow{"C:", "C:"}, NormRow{"C:a\\..", "C:"}, NormRow{"C:\\", "C:\\"},
                      NormRow{"/home/ana/./obra", "\\home\\ana\\obra"},
                      NormRow{"\\\\srv\\obras\\a\\..\\b", "\\\\srv\\obras\\b"}));

TEST(Componentes, SplitAtEverySeparator) {
  using V = std::vector<std::string>;
  EXPECT_EQ(componentes("C:\\a\\b"), (V{"C:", "a", "b"}));
  EXPECT_EQ(componentes("\\a/b"), (V{"", "a", "b"}));
  EXPECT_EQ(componentes("a"), (V{"a"}));
  EXPECT_EQ(componentes("C:\\"), (V{"C:", ""}));
  EXPECT_EQ(componentes(""), (V{""}));
}

// Beside the project by name, then under the stored folders last first; never the drive, never
// out of the project's folder.
TEST(CandidatasJuntoAlProyecto, ByNameThenUnderTheStoredFolders) {
  struct Caso {
    const char* carpeta;
    const char* ruta;
    std::vector<std::string> candidatas;
  };
  const Caso casos[] = {
      {"D:\\Nueva",
       "C:\\Obras\\Casa\\x.tarvo",
       {"D:\\Nueva\\x.tarvo", "D:\\Nueva\\Casa\\x.tarvo", "D:\\Nueva\\Obras\\Casa\\x.tarvo"}},
      {"/home/u/movida",
       "/tmp/casa/muestra/x.tarvo",
       {"/home/u/movida/x.tarvo", "/home/u/movida/muestra/x.tarvo", "/home/u/movida/casa/muestra/x.tarvo",
        "/home/u/movida/tmp/casa/muestra/x.tarvo"}},
      {"D:\\Nueva", "x.tarvo", {"D:\\Nueva\\x.tarvo"}},
      {"D:\\Nueva", "C:\\Obras\\..", {}},
      {"D:\\Nueva", "..\\Obras\\x.tarvo", {"D:\\Nueva\\x.tarvo", "D:\\Nueva\\Obras\\x.tarvo"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(candidatasJuntoAlProyecto(c.carpeta, c.ruta), c.candidatas);
  }
}

// A project's sets' folder and the project's own place to look first.
TEST(CandidatasDelProyecto, TheProjectsOwnSetsFolderComesFirst) {
  EXPECT_EQ(carpetaConjuntos("D:\\obras\\ casa .tarvo"), "D:\\obras\\casa");
  EXPECT_EQ(carpetaConjuntos("/home/u/obra.tarvo"), "/home/u/obra");
  struct Caso {
    const char* carpeta;
    const char* archivo;
    const char* ruta;
    std::vector<std::string> candidatas;
  };
  const Caso casos[] = {
      // Saved as another file: its own sets' folder, then the old rule.
      {"/home/u",
       "obra.tarvo",
       "/tmp/casa/muestra/x.tarvo",
       {"/home/u/obra/x.tarvo", "/home/u/x.tarvo", "/home/u/muestra/x.tarvo", "/home/u/casa/muestra/x.tarvo",
        "/home/u/tmp/casa/muestra/x.tarvo"}},
      // Its own folder is already among the stored ones: tried once, first.
      {"D:\\Nueva", "casa.tarvo", "C:\\Obras\\casa\\x.tarvo",
       {"D:\\Nueva\\casa\\x.tarvo", "D:\\Nueva\\x.tarvo", "D:\\Nueva\\Obras\\casa\\x.tarvo"}},
      // No name of its own: no sets' folder.
      {"D:\\Nueva", "", "x.tarvo", {"D:\\Nueva\\x.tarvo"}},
      {"D:\\Nueva", "casa.tarvo", "C:\\Obras\\..", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ruta);
    EXPECT_EQ(candidatasDelProyecto(c.carpeta, c.archivo, c.ruta), c.candidatas);
  }
}

// A set's name as a file name: what would leave the folder, hide the file or name a device does not
// survive; the extension always ends it, within what the safe write can name (its temporary file
// beside it, 14 bytes longer, within a name's 255).
TEST(NombreArchivoSeguro, NothingLeavesTheFolderOrNamesADevice) {
  struct Caso {
    std::string texto;
    std::string nombre;
  };
  static_assert(core::kLargoMaximoNombreEscrito == 241);
  const std::string largo(300, 'a');
  const Caso casos[] = {
      {"Rehabilitación uso5", "Rehabilitación uso5.tarvo"},
      {"Opción A/B", "Opción A_B.tarvo"},
      {"../muestra", "___muestra.tarvo"},
      {"..", "__.tarvo"},
      {".oculto", "_oculto.tarvo"},
      {"C:\\Windows\\obra", "C__Windows_obra.tarvo"},
      {"/etc/obra", "_etc_obra.tarvo"},
      {std::string("a\nb\x01") + "c", "a_b_c.tarvo"},
      {"CON", "_CON.tarvo"},
      {"nul.txt", "_nul.txt.tarvo"},
      {"com1", "_com1.tarvo"},
      {"COM10", "COM10.tarvo"},  // no device
      // Windows matches a device without the blanks that end the stem.
      {"LPT7 ", "_LPT7 .tarvo"},
      {"CON ", "_CON .tarvo"},
      {"NUL  ", "_NUL  .tarvo"},
      {"nul .txt", "_nul .txt.tarvo"},
      {"fin. ", "fin. .tarvo"},  // the extension follows: nothing dropped
      {"", "conjunto.tarvo"},
      {largo, std::string(235, 'a') + ".tarvo"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(nombreArchivoSeguro(c.texto, ".tarvo", "conjunto"), c.nombre);
  }
  // A cut never splits a character.
  const std::string cortado = nombreArchivoSeguro(std::string(234, 'x') + "ñ", ".tarvo", "conjunto");
  EXPECT_EQ(cortado, std::string(234, 'x') + ".tarvo");
  // Without an extension, blanks and dots at the end go too, those a cut leaves at the end among them.
  EXPECT_EQ(nombreArchivoSeguro("fin. ", "", "conjunto"), "fin__");
  EXPECT_EQ(nombreArchivoSeguro(std::string(240, 'x') + ". y", "", "conjunto"), std::string(240, 'x') + "_");
}

// A number put into a file name survives a cut: the stem gives way, never the number or the
// extension, and never half a character.
TEST(ConSufijo, TheStemGivesWayToTheSuffix) {
  struct Caso {
    std::string nombre;
    std::string resultado;
  };
  const Caso casos[] = {
      {"obra.tarvo", "obra (2).tarvo"},
      {"a.b.tarvo", "a.b (2).tarvo"},
      {"sin extension", "sin extension (2)"},
      {".tarvo", ".tarvo (2)"},  // a name of dots at its start has no extension
      {std::string(235, 'a') + ".tarvo", std::string(231, 'a') + " (2).tarvo"},
      {std::string(229, 'a') + "ññ.tarvo", std::string(229, 'a') + "ñ (2).tarvo"},
      {std::string(230, 'a') + "ññ.tarvo", std::string(230, 'a') + " (2).tarvo"},  // no half ñ
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(conSufijo(c.nombre, " (2)"), c.resultado);
    EXPECT_LE(conSufijo(c.nombre, " (2)").size(), core::kLargoMaximoNombreEscrito);
  }
}

// A taken name gives way to the next number; a long name is cut before its suffix and number, so
// that two names alike up to the cut still give two files with the suffix whole.
TEST(NombreLibre, ATakenNameTakesTheNextNumberAndKeepsItsSuffix) {
  std::set<std::string> tomados;
  const auto ocupado = [&tomados](const std::string& n) { return tomados.contains(n); };
  EXPECT_EQ(nombreLibre("obra.tarvo", "", ocupado), "obra.tarvo");
  tomados = {"obra.tarvo", "obra (2).tarvo"};
  EXPECT_EQ(nombreLibre("obra.tarvo", "", ocupado), "obra (3).tarvo");
  EXPECT_EQ(nombreLibre("Envolvente.json", "-RES010", ocupado), "Envolvente-RES010.json");
  tomados.clear();
  const std::string largo = std::string(300, 'x') + ".json";
  for (int k = 1; k <= 11; ++k) {
    SCOPED_TRACE(k);
    const std::string nombre = nombreLibre(largo, "-RES010", ocupado);
    EXPECT_TRUE(tomados.insert(nombre).second) << nombre;
    EXPECT_LE(nombre.size(), core::kLargoMaximoNombreEscrito);
    EXPECT_TRUE(nombre.ends_with(k == 1 ? "x-RES010.json" : "x-RES010 (" + std::to_string(k) + ").json")) << nombre;
  }
}

TEST(NombreSeguro, ReservedCharactersBecomeUnderscores) {
  EXPECT_EQ(nombreSeguro("ABC"), "ABC");
  EXPECT_EQ(nombreSeguro("Aislamientos Ñúñez, S.A."), "Aislamientos Ñúñez, S.A.");
  EXPECT_EQ(nombreSeguro("..\\..\\x/y:z*?\"<>|"), ".._.._x_y_z______");
  EXPECT_EQ(nombreSeguro(std::string("a\nb\tc")), "a_b_c");
}

}  // namespace
