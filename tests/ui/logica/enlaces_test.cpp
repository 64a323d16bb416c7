// Which addresses the link buttons hand to the browser.
#include "ui/logica/enlaces.hpp"

#include <gtest/gtest.h>

#include <string>

namespace ui {
namespace {

struct Caso {
  const char* nombre;
  std::string direccion;
  bool valida;
};

TEST(DireccionWebValida, OnlyWellFormedHttpAndHttpsAddressesPass) {
  const Caso casos[] = {
      {"http", "http://www.norvane.example", true},
      {"https with path, query and fragment", "https://norvane.example/productos/a-1?x=1&y=%20#sec", true},
      {"scheme in capitals", "HTTPS://Norvane.EXAMPLE/", true},
      {"port", "http://localhost:8080/index.html", true},
      {"empty (a supplier record without the address)", "", false},
      {"no scheme", "www.norvane.example", false},
      {"other scheme", "ftp://norvane.example", false},
      {"a local file", "file:///etc/passwd", false},
      {"script", "javascript:alert(1)", false},
      {"scheme only", "https://", false},
      {"no host before the path", "http:///ruta", false},
      {"blank inside", "http://norvane .example", false},
      {"blank around", " http://norvane.example", false},
      {"line break", "http://norvane.example\n", false},
      {"text outside ASCII", "http://norvañe.example", false},
      {"user before the host", "http://norvane.example@otro.example/", false},
      {"empty port", "http://norvane.example:/", false},
      {"port with letters", "http://norvane.example:80a/", false},
      {"host starting with a dot", "http://.norvane.example", false},
      {"host ending with a hyphen", "http://norvane.example-/", false},
      {"two dots in a row", "http://norvane..example", false},
      {"host of other characters", "http://norva_ne.example", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(direccionWebValida(c.direccion), c.valida) << c.direccion;
  }
}

}  // namespace
}  // namespace ui
