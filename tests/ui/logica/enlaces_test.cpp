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
      {"http", "http://www.norvane.es", true},
      {"https with path, query and fragment", "https://norvane.es/productos/a-1?x=1&y=%20#sec", true},
      {"scheme in capitals", "HTTPS://Norvane.ES/", true},
      {"port", "http://localhost:8080/index.html", true},
      {"empty (a supplier record without the address)", "", false},
      {"no scheme", "www.norvane.es", false},
      {"other scheme", "ftp://norvane.es", false},
      {"a local file", "file:///etc/passwd", false},
      {"script", "javascript:alert(1)", false},
      {"scheme only", "https://", false},
      {"no host before the path", "http:///ruta", false},
      {"blank inside", "http://norvane .es", false},
      {"blank around", " http://norvane.es", false},
      {"line break", "http://norvane.es\n", false},
      {"text outside ASCII", "http://norvañe.es", false},
      {"user before the host", "http://norvane.es@otro.com/", false},
      {"empty port", "http://norvane.es:/", false},
      {"port with letters", "http://norvane.es:80a/", false},
      {"host starting with a dot", "http://.norvane.es", false},
      {"host ending with a hyphen", "http://norvane-/", false},
      {"two dots in a row", "http://norvane..es", false},
      {"host of other characters", "http://norva_ne.es", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(direccionWebValida(c.direccion), c.valida) << c.direccion;
  }
}

}  // namespace
}  // namespace ui
