// Reading the schedule data file: three records in order, the errors naming the file, and our own
// data file as its program writes it.
#include "hostlib/schedules.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "core/errors.hpp"
#include "core/pickle.hpp"
#include "support/carpeta_temporal.hpp"

namespace hostlib::schedules {
namespace {

namespace fs = std::filesystem;
using core::Value;

// Writes the bytes exactly as given: binary mode keeps "\n" from being translated, which the
// line-end case and the byte-by-byte changes depend on. An existing file is replaced, so one path
// can serve many attempts, and the stream closes on return, so a read that follows sees
// everything.
void escribir(const fs::path& ruta, const std::string& datos) {
  std::ofstream out(ruta, std::ios::binary);
  out << datos;
}

std::string leerBytes(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Puts "\r" before each "\n", so "a\nb" becomes "a\r\nb". Input that already has "\r\n" would get
// a second "\r", so pass it only plain line ends.
std::string crlf(const std::string& s) {
  std::string out;
  for (char c : s) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// The three values differ in shape as well as content, so records read in the wrong order cannot
// compare equal. The third is a bare list, whereas our data file holds a dict there: leer hands
// back the shape it finds.
const Value kUno = Value::makeDict({{"residencial", Value::makeList({"laborable", "festivo"})}});
const Value kDos = Value::makeDict({{"verano", Value::makeList({Value::makeTuple({6, 1, 9, 30})})}});
const Value kTres = Value::makeList({0.5, 1.0});

// The order of the concatenation is the contract: calendarios, then periodosAnuales, then
// periodosDiarios.
std::string tresRegistros() { return core::pickle::dump(kUno) + core::pickle::dump(kDos) + core::pickle::dump(kTres); }

TEST(Calendarios, ReadsTheFirstThreeRecordsInOrder) {
  modeltest::CarpetaTemporal carpeta;
  const struct {
    const char* nombre;
    std::string datos;
  } casos[] = {
      {"tres", tresRegistros()},
      // A fourth record and stray bytes after the third are never read.
      {"cuatro", tresRegistros() + core::pickle::dump(Value(7)) + "basura"},
      // The host's text-mode line ends.
      {"crlf", crlf(tresRegistros())},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The case name is also the file name, so each case has its own file in the temporary folder.
    const fs::path ruta = carpeta.ruta() / c.nombre;
    escribir(ruta, c.datos);
    const Datos d = leer(ruta);
    EXPECT_EQ(d.calendarios, kUno);
    EXPECT_EQ(d.periodosAnuales, kDos);
    EXPECT_EQ(d.periodosDiarios, kTres);
  }
}

TEST(Calendarios, AFileThatCannotGiveThreeRecordsNamesItself) {
  modeltest::CarpetaTemporal carpeta;
  // Whole records to cut and join: the count in the message is of records read completely, so two
  // records plus five bytes of the third still give 2 of 3.
  const std::string uno = core::pickle::dump(kUno), dos = core::pickle::dump(kDos);
  // An instance of a host class: no class is built from the schedule file.
  const std::string instancia =
      "ccopy_reg\n_reconstructor\np0\n(c__main__\nPeriodo\np1\nc__builtin__\nobject\np2\nNtp3\nRp4\n.";
  const struct {
    const char* nombre;
    std::string datos;
    // Only the middle of the message; the check below adds the fixed opening and the path in
    // brackets.
    std::string mensaje;
  } casos[] = {
      {"vacio", "", "termina antes del objeto «calendarios» (tiene 0 de los 3 objetos)"},
      {"dos", uno + dos, "termina antes del objeto «periodosDiarios» (tiene 2 de los 3 objetos)"},
      {"cortado", uno + dos + core::pickle::dump(kTres).substr(0, 5),
       "termina antes del objeto «periodosDiarios» (tiene 2 de los 3 objetos)"},
      {"clase", uno + instancia + dos,
       "guarda una instancia de la clase «__main__.Periodo» en el objeto «periodosAnuales»; solo puede guardar datos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const fs::path ruta = carpeta.ruta() / c.nombre;
    escribir(ruta, c.datos);
    try {
      leer(ruta);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "no error";
    } catch (const core::FileError& e) {
      EXPECT_EQ(std::string(e.what()), "El archivo de calendarios " + c.mensaje + " (" + ruta.string() + ")");
    }
  }
  // A file that does not exist is an input/output error, not a damaged schedule file.
  EXPECT_THROW(leer(carpeta.ruta() / "no-existe"), core::IoError);
}

// Every cut and every one-byte change of our data file either reads or is refused as a damaged
// schedule file naming itself: never another error, never half a result.
TEST(Calendarios, EveryCutOrChangedByteIsReadOrRefusedAsTheFile) {
  modeltest::CarpetaTemporal carpeta;
  const std::string datos = leerBytes(fs::path(NV_DATA_DIR) / "calendarios.dump");
  ASSERT_FALSE(datos.empty());
  const fs::path ruta = carpeta.ruta() / "calendarios.dump";
  std::size_t rechazados = 0;
  // Catches only core::FileError: any other exception escapes and fails the test. A successful
  // read is accepted and leaves the count alone.
  const auto probar = [&](const std::string& bytes) {
    escribir(ruta, bytes);
    try {
      leer(ruta);
    } catch (const core::FileError& e) {
      ++rechazados;
      EXPECT_NE(std::string(e.what()).find(ruta.string()), std::string::npos) << e.what();
    }
  };
  // Stops one byte short of the whole file, so each attempt is a proper prefix, the empty one
  // included.
  for (std::size_t n = 0; n < datos.size(); ++n) {
    SCOPED_TRACE("prefix " + std::to_string(n));
    probar(datos.substr(0, n));
  }
  // Every prefix must have been refused, even the one lacking just the last byte, because a pickle
  // is complete only with its closing "." opcode. This has to stand before the next loop, which
  // goes on adding to the same counter.
  EXPECT_EQ(rechazados, datos.size());
  // In the pickle format "(" sets a mark and "c" names a class, so these bytes can turn data into
  // other instructions. A change inside a text may still read well, hence no count is expected
  // here.
  for (std::size_t i = 0; i < datos.size(); ++i)
    for (char c : {'\0', '(', 'c'}) {
      if (datos[i] == c) continue;
      SCOPED_TRACE("byte " + std::to_string(i) + " as " + std::to_string(static_cast<int>(c)));
      std::string cambiado = datos;
      cambiado[i] = c;
      probar(cambiado);
    }
}

TEST(Calendarios, TheFileLiesInTheScheduleFolder) {
  EXPECT_EQ(rutaArchivo("/datos"), fs::path("/datos/calendarios.dump"));
  // No second separator after one the folder already ends with.
  EXPECT_EQ(rutaArchivo("/datos/").string(), "/datos/calendarios.dump");
}

// Our own data file: what its program writes, and in the shapes data/README.md gives.
TEST(Calendarios, OurDataFileIsWhatItsProgramWrites) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path escrito = carpeta.ruta() / "calendarios.dump";
  // The file must exist before it can be compared, so a failed run of the program ends the test
  // here.
  ASSERT_EQ(std::system((std::string(NV_ESCRIBIR_CALENDARIOS) + " " + escrito.string()).c_str()), 0);
  const fs::path nuestro = fs::path(NV_DATA_DIR) / "calendarios.dump";
  EXPECT_EQ(leerBytes(escrito), leerBytes(nuestro)) << "regenerate it with nv-escribir-calendarios";

  const Datos d = leer(nuestro);
  ASSERT_TRUE(d.calendarios.isDict());
  // Seven entries for each name, unlike the two-entry list in kUno, which only exercises the
  // reader.
  for (const auto& [nombre, semana] : d.calendarios.dict()) {
    SCOPED_TRACE(core::toText(nombre));
    ASSERT_TRUE(semana.isList());
    EXPECT_EQ(semana.list().size(), 7u);
  }
  ASSERT_TRUE(d.periodosAnuales.isDict());
  for (const auto& [nombre, periodos] : d.periodosAnuales.dict()) {
    SCOPED_TRACE(core::toText(nombre));
    for (const Value& p : periodos.list()) EXPECT_EQ(p.tuple().size(), 4u);
  }
  ASSERT_TRUE(d.periodosDiarios.isDict());
  // Each name has 24 values, and each value is a fraction from 0 to 1, both ends allowed.
  for (const auto& [nombre, horas] : d.periodosDiarios.dict()) {
    SCOPED_TRACE(core::toText(nombre));
    ASSERT_EQ(horas.list().size(), 24u);
    for (const Value& h : horas.list()) EXPECT_TRUE(h.asReal() >= 0.0 && h.asReal() <= 1.0);
  }
}

}  // namespace
}  // namespace hostlib::schedules
