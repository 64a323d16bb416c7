// Which addresses the link buttons hand to the browser.
#include "ui/logica/enlaces.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

struct Caso {
  const char* nombre;
  // Held as std::string and handed over unchanged, so the blanks and the line break of the cases
  // below reach the check.
  std::string direccion;
  bool valida;
};

TEST(DireccionWebValida, OnlyWellFormedHttpAndHttpsAddressesPass) {
  const Caso casos[] = {
      {"http", "http://localhost", true},
      {"https with path, query and fragment", "https://localhost.localdomain/productos/a-1?x=1&y=%20#sec", true},
      {"scheme in capitals", "HTTPS://LocalHost.LOCALDOMAIN/", true},
      {"port", "http://localhost:8080/index.html", true},
      {"empty (a supplier record without the address)", "", false},
      {"no scheme", "localhost.localdomain", false},
      {"other scheme", "ftp://localhost", false},
      {"a local file", "file:///etc/passwd", false},
      {"script", "javascript:alert(1)", false},
      {"scheme only", "https://", false},
      {"no host before the path", "http:///ruta", false},
      {"blank inside", "http://localhost .localdomain", false},
      {"blank around", " http://localhost", false},
      {"line break", "http://localhost\n", false},
      {"text outside ASCII", "http://locañhost", false},
      {"user before the host", "http://localhost@127.0.0.1/", false},
      {"empty port", "http://localhost:/", false},
      {"port with letters", "http://localhost:80a/", false},
      {"host starting with a dot", "http://.localhost", false},
      {"host ending with a hyphen", "http://localhost-/", false},
      {"two dots in a row", "http://localhost..localdomain", false},
      {"host of other characters", "http://local_host", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The address is printed on failure, since the trace gives only the name of the case.
    EXPECT_EQ(direccionWebValida(c.direccion), c.valida) << c.direccion;
  }
}

// Without its banner the support dialog says what it is and the maker's phone numbers: the "tel:"
// contacts only, in their order, the scheme in any case.
TEST(TextosAsistencia, TheTitleThenEachPhoneOfTheContacts) {
  using T = std::vector<std::string>;
  // Contacts of other schemes add no line, so the title is the whole answer.
  const std::string sinTelefono[] = {"http://127.0.0.1/contacto/", "mailto:asistencia@norvane.example", "",
                                     ""};
  EXPECT_EQ(textosAsistencia(sinTelefono), T{"Asistencia técnica telefónica"});
  // Four contacts give two phone lines: the capital "TEL:" counts, the mail address is passed
  // over, and "tel:" with no number after it adds nothing.
  const std::string conTelefonos[] = {"TEL:+34 900 000 000", "mailto:a@norvane.example", "tel:", "tel:915550101"};
  // The parentheses around the expected list are needed: the preprocessor would take the commas
  // inside the braces as separators of the macro's arguments.
  EXPECT_EQ(textosAsistencia(conTelefonos),
            (T{"Asistencia técnica telefónica", "Teléfono: +34 900 000 000", "Teléfono: 915550101"}));
}

}  // namespace
}  // namespace ui
