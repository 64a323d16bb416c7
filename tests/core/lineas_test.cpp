// Tests for the line breaking of message texts: blanks, the text's own breaks, paths and words too
// wide for a line, characters of several bytes, and a width narrower than one character.
#include "core/lineas.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace core {
namespace {

// One unit per character, whatever its bytes: the widths of the cases are easy to count.
int caracteres(std::string_view s) {
  int n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

struct Caso {
  const char* nombre;
  const char* texto;
  int ancho;
  const char* lineas;
};

const Caso kCasos[] = {
    {"short", "Sin cambios", 20, "Sin cambios"},
    {"blanks", "uno dos tres cuatro", 8, "uno dos\ntres\ncuatro"},
    {"own breaks stay", "primera\nsegunda línea", 10, "primera\nsegunda\nlínea"},
    {"empty", "", 5, ""},
    // The path breaks after its last '/' that fits; the blank before it is the first break.
    {"path", "Abrir «/tmp/norvane-complemento/muestra.tarvo»: no existe", 26,
     "Abrir\n«/tmp/norvane-complemento/\nmuestra.tarvo»: no existe"},
    {"windows path", "C:\\Usuarios\\ana\\obra.tarvo", 14, "C:\\Usuarios\\\nana\\obra.tarvo"},
    // A separator that would leave less than half of the line's room is not taken.
    {"early separator", "a/bcdefghijkl", 6, "a/bcde\nfghijk\nl"},
    {"no separator", "abcdefghij", 4, "abcd\nefgh\nij"},
    // Accented letters count once and are never split.
    {"accents", "ñññññ", 2, "ññ\nññ\nñ"},
    {"narrower than a character", "abc", 0, "a\nb\nc"},
};

class PartirEnLineas : public testing::TestWithParam<Caso> {};

TEST_P(PartirEnLineas, BreaksWhereTheCaseSays) {
  const Caso& c = GetParam();
  const std::string partido = partirEnLineas(c.texto, c.ancho, caracteres);
  EXPECT_EQ(partido, c.lineas) << c.nombre << ": «" << c.texto << "» at " << c.ancho;
}

INSTANTIATE_TEST_SUITE_P(Casos, PartirEnLineas, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<Caso>& i) {
                           std::string n = i.param.nombre;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

// No line is wider than the width (a one-character line apart), and only blanks and breaks differ.
TEST(PartirEnLineasLargo, EveryLineFitsAndTheTextIsKept) {
  const std::string texto =
      "No se ha podido abrir el complemento sobre el proyecto «/home/usuaria/Documentos/Proyectos de "
      "certificación/2026/edificio-de-oficinas-con-un-nombre-muy-largo/versión-definitiva.tarvo»: el "
      "archivo no existe";
  for (int ancho : {1, 7, 30, 60}) {
    const std::string partido = partirEnLineas(texto, ancho, caracteres);
    std::string sinSaltos, original;
    std::size_t inicio = 0;
    while (inicio <= partido.size()) {
      std::size_t fin = partido.find('\n', inicio);
      if (fin == std::string::npos) fin = partido.size();
      const std::string_view linea = std::string_view(partido).substr(inicio, fin - inicio);
      EXPECT_TRUE(caracteres(linea) <= ancho || caracteres(linea) == 1) << ancho << ": «" << linea << "»";
      inicio = fin + 1;
    }
    for (char ch : partido)
      if (ch != '\n' && ch != ' ') sinSaltos += ch;
    for (char ch : texto)
      if (ch != ' ') original += ch;
    EXPECT_EQ(sinSaltos, original) << ancho;
  }
}

}  // namespace
}  // namespace core
