// The sample project edited at test time as a certifier edits it in the host after a set was made:
// a value of an element's row, an element renamed, rows removed, added or swapped, or a measure
// given to a set's stored entry that its renovated building lacks.
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "addon/informacion_serializada.hpp"
#include "core/json.hpp"
#include "core/value.hpp"
#include "model/proyecto/tarvo.hpp"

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

// In the project file `archivo`, the element named `nombre` renamed `nuevo` where its row or object
// names it (its first mention, as the file writes it: "S'Muro del garaje'"), as a certifier renames an
// element in the host: the file is otherwise byte for byte as it was, and whatever else names the
// element by its old name (a bridge, an opening) still does. Plain ASCII names. A logic_error when
// the file has no such name.
inline void renombrar(const std::filesystem::path& archivo, std::string_view nombre, std::string_view nuevo) {
  std::string datos;
  {
    std::ifstream entrada(archivo, std::ios::binary);
    datos.assign(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
  }
  const std::string antes = "\nS'" + std::string(nombre) + "'\n";
  const std::size_t donde = datos.find(antes);
  if (donde == std::string::npos) throw std::logic_error("the file names no " + std::string(nombre));
  datos.replace(donde, antes.size(), "\nS'" + std::string(nuevo) + "'\n");
  std::ofstream(archivo, std::ios::binary | std::ios::trunc) << datos;
}

// The project file's list of opaque elements (the host's rows) edited by `editar`, and the project
// written again through the host's file writer, as the host saves a project whose envelope the
// certifier edited (a row removed, one added, two swapped); every other array as it was read.
inline void editarCerramientos(const std::filesystem::path& archivo, const std::function<void(core::List&)>& editar) {
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(archivo);
  core::Value envolvente = core::deepCopy(t->miembro(model::Tarvo::datosEnvolvente));
  if (envolvente.isTuple()) envolvente = core::Value::makeList(envolvente.items());
  core::Value opacos = envolvente.list()[0];
  if (opacos.isTuple()) opacos = core::Value::makeList(opacos.items());
  editar(opacos.list());
  envolvente.list()[0] = opacos;
  t->set(model::Tarvo::datosEnvolvente, envolvente);
  t->saveTarvo(archivo);
  t->delete_();
}

// The position in a host list of the row named `nombre` (its first cell); a logic_error when none is.
inline std::size_t filaDe(const core::List& filas, std::string_view nombre) {
  for (std::size_t k = 0; k < filas.size(); ++k)
    if (core::hostText(filas[k].items().at(0)) == nombre) return k;
  throw std::logic_error("no row " + std::string(nombre));
}

// The sample's opaque rows as a certifier edits them in the host after making a set: «Muro del
// cobertizo» (9 m²) removed, and a facade wall «Muro del taller» added after «Muro del estudio», a
// copy of that wall's row (8 m²). For editarCerramientos.
inline void muroQuitadoYOtroAnadido(core::List& filas) {
  filas.erase(filas.begin() + static_cast<long>(filaDe(filas, "Muro del cobertizo")));
  const std::size_t estudio = filaDe(filas, "Muro del estudio");
  core::Value taller = core::deepCopy(filas[estudio]);
  taller.list()[0] = core::Value::bytes("Muro del taller");
  filas.insert(filas.begin() + static_cast<long>(estudio) + 1, taller);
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
