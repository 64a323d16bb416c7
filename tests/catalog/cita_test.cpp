// Tests for the quoting of names in the catalogue's messages and log.
#include "catalog/cita.hpp"

#include <gtest/gtest.h>

#include <string>

namespace catalog {
namespace {

// A name is shown as a reader can see it and a log line can hold it: control characters as JSON
// writes them, bytes that are not UTF-8 as "\xNN", a long name by its head, never cut inside a
// character.
TEST(Cita, ANameIsQuotedReadableOnOneLineAndByItsHead) {
  const std::string largo(kLargoCita, 'a');
  const struct {
    const char* name;
    std::string nombre;
    std::string citado;
  } casos[] = {
      {"plain", "Norvane/imagenes/lm032.png", "«Norvane/imagenes/lm032.png»"},
      {"accents_kept", "vidrio ñ.png", "«vidrio ñ.png»"},
      {"nul", std::string("a\0b.png", 7), "«a\\u0000b.png»"},
      {"line_break_and_escape", "a\nb\x1b.png", "«a\\u000ab\\u001b.png»"},
      {"del", "a\x7f.png", "«a\\u007f.png»"},
      {"not_utf8", "vidrio \xF1.png", "«vidrio \\xF1.png»"},
      {"as_long_as_quoted", largo, "«" + largo + "»"},
      {"one_byte_longer", largo + "b", "«" + largo + "…»"},
      {"two_hundred_megabytes_by_their_head", std::string(200'000'000, 'a'), "«" + largo + "…»"},
      // "ñ" takes two bytes: the cut falls inside it, and goes back to its start.
      {"cut_at_a_characters_start", std::string(kLargoCita - 1, 'a') + "ñb",
       "«" + std::string(kLargoCita - 1, 'a') + "…»"},
      // A control character of the head is written out, which makes it longer than the head.
      {"control_characters_in_the_head", std::string(kLargoCita, '\x01') + "x",
       "«" +
           [] {
             std::string r;
             for (std::size_t i = 0; i < kLargoCita; ++i) r += "\\u0001";
             return r;
           }() +
           "…»"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cita(c.nombre), c.citado);
  }
}

}  // namespace
}  // namespace catalog
