// The host rows and arrays a project was read from against what its records write back: which rows
// and positions do not come back as they were.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"

namespace model {
class Proyecto;
class Tarvo;
class Instalacion;
}  // namespace model

namespace resultados {

// A position of a row whose value changes, both values as the host writes them (repr).
struct PosicionQueCambia {
  std::size_t posicion = 0;
  std::string antes;
  std::string despues;
};
// The positions where `escrita` differs from `leida`, by index.
std::vector<PosicionQueCambia> posicionesQueCambian(const core::Value& leida, const core::Value& escrita);

// A row that does not come back as it was.
struct FilaQueCambia {
  std::string nombre;
  // The class of the record that writes it; none when the import made no record of its name.
  std::optional<std::string> clase;
  // What stops its record writing it.
  std::optional<std::string> error;
  std::vector<PosicionQueCambia> posiciones;
};
struct RevisionFilas {
  std::size_t filas = 0;
  std::vector<FilaQueCambia> cambian;
};

// The host rows of the installation groups `desde` to `hasta` (positions of the host's
// installations arrays `leidas`) against the row the project's installation of the same name writes.
RevisionFilas revisaFilasInstalaciones(model::Proyecto& proyecto, const core::Value& leidas, std::size_t desde,
                                       std::size_t hasta);
// The rows `instalaciones` were read from against those they write.
RevisionFilas revisaFilasDe(const std::vector<model::Instalacion*>& instalaciones);

// The yearly consumption (kWh) of each fan, pump and tower, none where it has none.
struct ConsumoEquipo {
  std::string nombre;
  std::string clase;
  std::optional<double> kWh;
};
std::vector<ConsumoEquipo> consumosEquipos(model::Proyecto& proyecto);

// --- the host arrays ---

// The names of the host arrays a project is exchanged through (the rating's own results left out).
std::vector<std::string_view> nombresArraysTarvo();
// The arrays as a project file keeps them (the measure groups without their rating), in the order
// of nombresArraysTarvo; null for an array the project does not hold.
std::vector<core::Value> copiaDeLosArrays(const model::Tarvo& tarvo);
// Every position where `despues` differs from `antes` below `ruta`, as "ruta: antes -> despues"
// (lists and tuples by index, dictionaries by key, host objects by attribute), appended to `salida`.
void posicionesQueDifieren(std::vector<std::string>& salida, const std::string& ruta, const core::Value& antes,
                           const core::Value& despues);
// Every array position that differs between two copies.
std::vector<std::string> diferenciasArrays(const std::vector<core::Value>& antes, const std::vector<core::Value>& despues);

// --- the project's data records ---

struct DatoQueCambia {
  std::string nombre;  // the record's class and the host array it writes
  std::optional<std::string> error;
  std::vector<std::string> posiciones;
};
struct RevisionDatos {
  std::size_t datos = 0;
  std::vector<DatoQueCambia> cambian;
};
// The project's data records (energy prices, certifier, client, general and report data, extra
// information) against the host rows they were read from, each written back.
RevisionDatos revisaDatosDelProyecto(model::Proyecto& proyecto);

}  // namespace resultados
