// The ids of the gbXML document: valid XML ids (NCNames) whatever a name holds, distinct for
// distinct names and records, and distinct between kinds.
#include "model/proyecto/ids_gbxml.hpp"

#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <set>
#include <string>
#include <vector>

namespace modeltest {
namespace {

namespace gbxml = model::gbxml;

bool esNCName(const std::string& id) {
  return xmlValidateNCName(reinterpret_cast<const xmlChar*>(id.c_str()), 0) == 0;
}

TEST(IdsGbXML, NamesBecomeIdTextCharacterByCharacter) {
  struct Caso {
    const char* texto;
    const char* id;
  };
  const Caso casos[] = {
      {"Planta1", "Planta1"},
      {"Planta 1", "Planta_x0020_1"},
      {"Salón", "Sal_x00F3_n"},
      {"Planta 1/2", "Planta_x0020_1_x002F_2"},
      {"a.b-c", "a.b-c"},
      // The escape's own mark is escaped, so a name that looks like an escape stays apart.
      {"_x0020_", "_x005F_x0020_x005F_"},
      {"", ""},
      {"\"]", "_x0022__x005D_"},
      {"\xF0\x9F\x98\x80", "_x1F600_"},
      // Bytes that are no UTF-8: a lone continuation, a truncated sequence, an overlong one.
      {"\x80", "_y80_"},
      {"a\xC3", "a_yC3_"},
      {"\xC0\xAF", "_yC0__yAF_"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(gbxml::paraId(c.texto), c.id);
  }
}

TEST(IdsGbXML, EveryKindGivesValidDistinctIds) {
  // Names that collide when blanks are dropped or replaced by '_', or accents by their letter.
  const std::vector<std::string> nombres = {"Planta 1", "Planta_1",  "Planta1",   "Planta  1", "Planta_x0020_1",
                                            "Salón",    "Salon",     "Sal_n",     "1ª planta", "a/b",
                                            "a_b",      "Edificio objeto", "",    "\xC3",      "\"]"};
  std::set<std::string> ids;
  std::size_t total = 0;
  const auto anade = [&](const std::string& id) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(esNCName(id));
    ids.insert(id);
    ++total;
  };
  for (std::int64_t n : {1, 2, 12}) {
    for (const std::string& nombre : nombres) anade(gbxml::idEspacio(n, nombre));
    anade(gbxml::idEdificio(n));
    anade(gbxml::idZona(n));
    anade(gbxml::idSuperficie(n));
    anade(gbxml::idVentana(n));
    anade(gbxml::idConstruccion("FachadaExteriorConocida", n));
    anade(gbxml::idMaterial(n));
    anade(gbxml::idCapa(n));
  }
  anade(gbxml::idEspacioEdificioObjeto());
  anade(gbxml::idZonaEdificioObjeto());
  // A zone named like the whole building still has a space of its own.
  EXPECT_NE(gbxml::idEspacio(1, "Edificio objeto"), gbxml::idEspacioEdificioObjeto());
  EXPECT_EQ(ids.size(), total);
  // The same input, the same id.
  EXPECT_EQ(gbxml::idEspacio(3, "Planta 1"), gbxml::idEspacio(3, "Planta 1"));
}

}  // namespace
}  // namespace modeltest
