// The catalogue's listing as the update commands print it.
#include "resultados/catalogo.hpp"

#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

#include "catalog/bbdd.hpp"
#include "core/cerrojo.hpp"
#include "support/carpeta_temporal.hpp"
#include "tarvo/standin/bbdd.hpp"

namespace resultados {
namespace {

using namespace std::chrono_literals;

// An update under way in another run holds the documents folder's lock, and the live file for its
// swap: the listing waits for the whole update, not only for the file, and reads what it leaves,
// every table.
TEST(ContenidoCatalogo, TheListingWaitsForAnUpdateUnderWayAndReadsWhatItLeaves) {
  modeltest::CarpetaTemporal carpeta;
  const catalog::BaseCatalogo base(carpeta.ruta());
  tarvo::crearBaseDatosDesdeScript(base.ruta(), NV_DATA_DIR "/catalogo.sql");
  const auto vidrios = [&](const ContenidoCatalogo& c) -> std::optional<std::size_t> {
    for (const TablaCatalogo& t : c.tablas)
      if (t.nombre == "Norvane_Vidrio") return t.filas;
    return std::nullopt;
  };
  const std::optional<std::size_t> antes = vidrios(contenidoCatalogo(base));
  ASSERT_TRUE(antes && *antes > 1);

  std::optional<core::CerrojoDeCarpeta> actualizacion(std::in_place, carpeta.ruta());
  ASSERT_TRUE(actualizacion->tomado());
  SQLite::Database swap(base.ruta().string(), SQLite::OPEN_READWRITE);
  swap.exec("BEGIN EXCLUSIVE");
  swap.exec("DELETE FROM \"Norvane_Vidrio\" WHERE ID = (SELECT max(ID) FROM \"Norvane_Vidrio\")");
  std::future<ContenidoCatalogo> listado = std::async(std::launch::async, [&] { return contenidoCatalogo(base); });
  EXPECT_EQ(listado.wait_for(300ms), std::future_status::timeout);
  // The swap kept, the rest of the update still to come.
  swap.exec("COMMIT");
  EXPECT_EQ(listado.wait_for(300ms), std::future_status::timeout);
  actualizacion.reset();
  const ContenidoCatalogo c = listado.get();
  ASSERT_EQ(c.tablas.size(), catalog::kTablasCatalogo.size());
  for (const TablaCatalogo& t : c.tablas) EXPECT_TRUE(t.filas) << t.nombre << ": " << t.error;
  EXPECT_EQ(vidrios(c), *antes - 1);
  EXPECT_EQ(c.versiones.size(), 1u);
}

}  // namespace
}  // namespace resultados
