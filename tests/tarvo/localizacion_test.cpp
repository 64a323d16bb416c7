// The host stand-in's location list.
#include "tarvo/localizacion.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/errors.hpp"

namespace tarvo {
namespace {

// Writes small semicolon-separated lists to a temporary file, loads them through Localizacion and
// checks the grouping by province, the towns a province gets and the errors bad input raises. Each
// call to write replaces the text at one fixed path. The last test loads the bundled list instead,
// through the constructor that takes no path.
std::filesystem::path write(const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / "nv-localizacion-shape.csv";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before its path is returned.
  std::ofstream(path) << text;
  return path;
}

TEST(LocalizacionTest, GroupsMunicipalitiesByProvinceInFileOrder) {
  // The first row ends in \r\n: a carriage return left on it would give "IV\r" and fail the
  // comparison below.
  Localizacion loc(write("# comment\nÁvila;Ávila;E1;;IV\r\nÁvila;Arenas de San Pedro;C3;;\nBurgos;Burgos;E1;Z;II\n"));
  const core::List& provinces = loc.listadoGeneral().list();
  ASSERT_EQ(provinces.size(), 2u);
  EXPECT_EQ(provinces[0].list()[0], core::Value("Ávila"));
  EXPECT_EQ(provinces[0].list()[1],
            core::Value::makeList({core::Value::makeList({"Ávila", "E1", "", "IV"}),
                                   core::Value::makeList({"Arenas de San Pedro", "C3", "", ""})}));
  EXPECT_EQ(loc.getListadoProvincias(), core::Value::makeList({"Ávila", "Burgos"}));
}

// A province's towns are its own rows only; a province the list lacks has none.
TEST(LocalizacionTest, TownsOfAProvince) {
  Localizacion loc(write("Ávila;Ávila;E1;;IV\nÁvila;Arenas de San Pedro;C3;;\nBurgos;Burgos;E1;Z;II\n"));
  EXPECT_EQ(loc.getLocalidadesDeProvincia("Burgos"),
            core::Value::makeList({core::Value::makeList({"Burgos", "E1", "Z", "II"})}));
  EXPECT_EQ(loc.getLocalidadesDeProvincia("Ávila").list().size(), 2u);
  EXPECT_EQ(loc.getLocalidadesDeProvincia("Atlántida"), core::Value::makeList());
}

TEST(LocalizacionTest, BadFilesAreReported) {
  // Three fields where the accepted rows above have five: a malformed row is a FileError, a path
  // that does not exist an IoError.
  EXPECT_THROW(Localizacion(write("Soria;Rebollar;E1\n")), core::FileError);
  EXPECT_THROW(Localizacion(std::filesystem::path("/nonexistent/nv.csv")), core::IoError);
}

TEST(LocalizacionTest, BundledListHasEveryProvinceAndItsCommunity) {
  Localizacion loc;
  const core::Value provincias = loc.getListadoProvincias();
  EXPECT_EQ(provincias.list().size(), 52u);
  for (const core::Value& p : provincias.list()) EXPECT_NE(loc.getCCAA(p), core::Value("")) << p;
  EXPECT_EQ(loc.getCCAA("Las Palmas"), core::Value("Canarias"));
  EXPECT_EQ(loc.getCCAA("Santa Cruz de Tenerife"), core::Value("Canarias"));
  EXPECT_EQ(loc.getCCAA("Atlántida"), core::Value(""));
}

}  // namespace
}  // namespace tarvo
