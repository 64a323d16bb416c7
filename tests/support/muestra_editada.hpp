// The sample project edited at test time as a certifier edits it in the host after a set was made:
// a value of an element's row, or a measure given to a set's stored entry that its renovated
// building lacks.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "addon/informacion_serializada.hpp"
#include "core/json.hpp"

namespace modeltest {

// In the project file `archivo`, the row of the element named `nombre` (its first row, as the file
// writes it: "S'Fachada Norte'") has its first `antes` within the row replaced by `despues`, texts
// of the file's own record ("aS'54.00'"): the file is otherwise byte for byte as it was. A
// logic_error when the row or the value is not there.
inline void editarFila(const std::filesystem::path& archivo, std::string_view nombre, std::string_view antes,
                       std::string_view despues) {
  std::string datos;
  {
    std::ifstream entrada(archivo, std::ios::binary);
    datos.assign(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
  }
  const std::string fila = "S'" + std::string(nombre) + "'";
  const std::size_t donde = datos.find(fila);
  if (donde == std::string::npos) throw std::logic_error("the file has no row " + fila);
  // A row's values lie within its first few hundred bytes.
  constexpr std::size_t kFila = 400;
  const std::size_t valor = datos.find(antes, donde + fila.size());
  if (valor == std::string::npos || valor > donde + kFila)
    throw std::logic_error("the row " + fila + " has no " + std::string(antes));
  datos.replace(valor, antes.size(), despues);
  std::ofstream(archivo, std::ios::binary | std::ios::trunc) << datos;
}

// The sample's «Fachada Norte» measured again: 64.00 m² for 54.00 and a known U of 0.95 for 1.35,
// in its area, U and typed U cells (the five bytes a certifier's correction changes).
inline void fachadaNorteMedidaDeNuevo(const std::filesystem::path& archivo) {
  editarFila(archivo, "Fachada Norte", "aS'54.00'", "aS'64.00'");
  editarFila(archivo, "Fachada Norte", "aF1.35\n", "aF0.95\n");
  editarFila(archivo, "Fachada Norte", "I01\naS'1.35'", "I01\naS'0.95'");
}

// A sample's general data without its useful floor area: `area` ("400.0"), the seventh value of
// the project's own general data, given as 0.0, the file otherwise byte for byte as it was. The
// host then rates neither the project nor a set made on it ("Falta la superficie útil del
// edificio."), while every element stays. A logic_error when the file has not one such value.
inline void sinSuperficieUtil(const std::filesystem::path& archivo, std::string_view area) {
  std::string datos;
  {
    std::ifstream entrada(archivo, std::ios::binary);
    datos.assign(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
  }
  const std::string antes = "\naS'" + std::string(area) + "'\np7\n";
  const std::size_t donde = datos.find(antes);
  if (donde == std::string::npos || datos.find(antes, donde + 1) != std::string::npos)
    throw std::logic_error("the file has not one useful floor area of " + std::string(area));
  datos.replace(donde, antes.size(), "\naS'0.0'\np7\n");
  std::ofstream(archivo, std::ios::binary | std::ios::trunc) << datos;
}

// A thermal-bridge measure on the slab edges (ψ 0.3 W/mK, 2100 € over 30 years) added to the entry
// of `conjunto` in the stored record's text `registro`, as a record that lists a measure its
// renovated building was never given.
inline std::string conMedidaDePuentes(const std::string& registro, const std::string& conjunto) {
  addon::InformacionSerializada info = addon::leerInformacionSerializada(registro);
  const addon::ConjuntoGuardado* leido = info.find(conjunto);
  if (!leido || leido->listadoMedidas.empty()) throw std::logic_error("the record has no measures of " + conjunto);
  addon::ConjuntoGuardado entrada = *leido;
  entrada.listadoMedidas.front().medidasPT.push_back(addon::MedidaPTGuardada{
      .pt = core::parseJson(R"(["Frentes de forjado", "Mejora de Puentes Térmicos",
          [false, "None", false, "None", false, "None", false, "None", true, "0.3", false, "None", false, "None",
           false, "None", false, "None", false, ""]])"),
      .puentes = core::parseJson("[]"),
      .costes = {core::Value(30.0), core::Value(2100.0), core::Value(0.0)}});
  info.put(conjunto, std::move(entrada));
  return addon::escribirInformacionSerializada(info);
}

}  // namespace modeltest
