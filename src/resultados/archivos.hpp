// What the main program's file runs leave and show: the library pruned, the condensation charts, the
// exchange-document pairs read back, and the energy-savings sheets with their requests.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json.hpp"
#include "core/value.hpp"
#include "orm/model.hpp"

namespace caes {
class Actuacion;
class Ficha;
}  // namespace caes
namespace model {
class Proyecto;
}  // namespace model

namespace resultados {

// --- the construction library pruned ---

struct PodaBiblioteca {
  std::vector<std::string> eliminados;  // the materials removed
  std::size_t filas = 0;  // the rows removed
  std::vector<std::pair<core::Value, core::Value>> quedan;  // each material row kept: name, group
};
// The group's materials pruned from the construction library's database file `baseDatos`.
PodaBiblioteca podaBiblioteca(const std::filesystem::path& baseDatos, std::string_view grupo);

// --- the condensation charts ---

struct GraficaCondensacion {
  std::string nombre;  // the element's
  // The PNG and PDF files written, or why the chart could not be made.
  std::filesystem::path png;
  std::filesystem::path pdf;
  std::optional<std::string> error;
};
// The vapour-pressure chart of every layered element against outside air of the project read from
// `archivo`, written into `carpeta` as a PNG and a PDF file named after the project file, the
// element's place in the project and its name.
std::vector<GraficaCondensacion> graficasCondensacion(model::Proyecto& proyecto, const std::filesystem::path& archivo,
                                                      const std::filesystem::path& carpeta);
// The caption of an element's chart, "Cerramiento «<elemento>» de <the file's name>": the name as a
// reader can see it whatever its bytes (core::escapeInvalidUtf8), the files keeping its bytes.
std::string rotuloGraficaCondensacion(const std::string& elemento, const std::filesystem::path& archivo);
// The part of a file name that a name gives: its letters and digits (accented ones too), every run
// of other characters one '-'; `siVacia` when nothing is left.
std::string parteDeNombre(const std::string& nombre, std::string_view siVacia = "cerramiento");

// --- the exchange documents ---

struct DocumentosIntercambio {
  std::filesystem::path gbxml;
  std::filesystem::path quenta;
  std::vector<std::string> erroresEsquema;  // the gbXML against the gbXML 6.01 schema `esquema`
  // The pair read into a fresh project: what its reading reported (its problems, its warnings and
  // its readers' validity notices, which are no warnings), and the classes whose number of records
  // differs from the original's.
  std::vector<std::string> problemas;
  std::vector<std::string> avisos;
  std::vector<std::string> notas;
  std::vector<std::string> clasesDistintas;
  // The pair read back gives an element less area than the project does (superficiesQueFaltan):
  // named among the problems, and the pair does not hold the project's envelope.
  bool faltaEnvolvente = false;
};
// The project as the document pair "<nombre>.gbxml", "<nombre>.xml" in `carpeta`, read back before
// it is put in: a pair that cannot be written, or that its reader refuses, fails (the reader's
// error), leaving `carpeta` as it was. The pair is read back in a store of its own: the records
// made since `antesDelProyecto` (the project's, by default every record) are out of the registries
// meanwhile, and what the reading made goes with it.
DocumentosIntercambio documentosIntercambio(model::Proyecto& proyecto, const std::filesystem::path& carpeta,
                                            const std::string& nombre, const std::filesystem::path& esquema,
                                            orm::Store::Mark antesDelProyecto = {});

// --- the energy-savings sheets ---

struct FichaCaes {
  std::string codigo;
  std::string nombre;
  double duracion = 0.0;  // years
  // The inputs the request sends, each as its JSON text (the code and justification left out).
  std::vector<std::pair<std::string, std::string>> datos;
  std::string estadoEnvio;
  core::Value preciokWh;
  core::Value ahorroEnergetico;
  core::Value ahorroEconomico;
  std::string avisos;
  std::optional<std::string> justificacion;  // markup
  std::filesystem::path peticion;  // the request file written
};
struct ConjuntoCaes {
  std::string nombre;
  std::optional<std::string> error;  // its sheets could not be computed
  std::vector<FichaCaes> fichas;
  caes::Actuacion* actuacion = nullptr;
};
struct FichasCaes {
  bool propietario = false;  // the project names the owner of the savings
  bool representante = false;
  std::vector<ConjuntoCaes> conjuntos;
};
// Every set's action computed and its sheets read, and the request each sheet would send written
// into `carpeta` as "<conjunto>-<código>.json" (the maps it carries, accepted when the project has an
// owner; a set's name without a letter or digit gives "conjunto"), for the server's query profile
// `perfil`. Each request has a file of its own: `tomados`
// holds the names of the files of `carpeta` the run has written so far, to which each one is added,
// and a name among them takes " (2)", " (3)" ... (core::winpath::nombreLibre).
FichasCaes fichasCaes(model::Proyecto& proyecto, const core::Json& perfil, const std::filesystem::path& carpeta,
                      std::set<std::string>& tomados);
// What the server left on an action's sheets after sending: each sheet's code, state and energy
// saving.
struct EnvioFicha {
  std::string codigo;
  std::string estadoEnvio;
  core::Value ahorroEnergetico;
  bool sinEnviar = false;  // no answer of the server came back for it
};
std::vector<EnvioFicha> envioFichas(const caes::Actuacion& actuacion);

}  // namespace resultados
