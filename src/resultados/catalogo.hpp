// What the bundled data show: the construction library's walls, the schedule data file, and the
// maker's catalogue as the add-on reads it for a project.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value.hpp"

namespace catalog {
class BaseCatalogo;
}  // namespace catalog

namespace resultados {

// --- the construction library ---

struct MuroBiblioteca {
  core::Value nombre;
  core::Value transmitancia;  // as the library states it, W/m²K
  std::size_t capas = 0;
  // What its layers give with both surface resistances; none without layers.
  std::optional<double> Ucapas;
};
struct BibliotecaConstruccion {
  std::size_t materiales = 0;
  std::vector<MuroBiblioteca> muros;
};
// The construction library's database file `baseDatos`, read.
BibliotecaConstruccion bibliotecaConstruccion(const std::filesystem::path& baseDatos);

// --- the schedule data file ---

struct DatosCalendarios {
  std::size_t calendarios = 0;
  std::size_t periodosAnuales = 0;
  std::size_t periodosDiarios = 0;
};
DatosCalendarios datosCalendarios();

// --- the maker's catalogue ---

struct TipoSolucionCatalogo {
  std::int64_t id = 0;
  std::string tipo;
  std::string nombre;
};
struct SolucionCatalogo {
  std::string tipo;
  core::Value nombre;  // the template measure's
  core::Value conjunto;  // its set's name
};
struct AislamientoCatalogo {
  std::string nombre;
  double conductividad = 0.0;  // W/mK
  std::vector<double> espesores;  // cm
};
struct VidrioCatalogo {
  std::string nombre;
  double U = 0.0;
  double FS = 0.0;
  std::string aspecto;
  std::size_t reglas = 0;
};
struct CombinacionesAislamiento {
  std::string aislamiento;
  std::vector<std::string> placas;
  std::vector<std::string> acabadosSinPlaca;
  std::vector<std::pair<std::string, std::vector<std::string>>> acabadosConPlaca;  // by board
};
struct VidriosOrientacion {
  std::string orientacion;
  std::vector<std::string> vidrios;
  std::vector<std::string> aspectos;
};
struct CatalogoFabricante {
  core::Value version;
  std::vector<TipoSolucionCatalogo> tipos;
  std::vector<SolucionCatalogo> soluciones;  // insulation, then windows
  std::vector<AislamientoCatalogo> aislamientos;
  std::vector<std::string> placas;
  std::vector<std::string> acabados;
  std::vector<VidrioCatalogo> vidriosResidencial;
  std::vector<VidrioCatalogo> vidriosTerciario;
  std::vector<std::string> marcos;
  // The facade insulated from outside ("Sate"), when the catalogue has it.
  std::optional<std::vector<std::string>> aislamientosSate;
  std::vector<CombinacionesAislamiento> combinacionesSate;
  // The glasses the new window ("VidrioYMarco") offers for the project's orientations, "Todas" first.
  bool conVentana = false;
  core::Value programa;
  core::Value zona;
  std::vector<VidriosOrientacion> vidriosPorOrientacion;
};

// A catalogue file's tables with their rows, and the installed version, read under the documents
// folder's lock (core::CerrojoDeCarpeta), as the catalogue updates take it: an update another run
// has under way is waited for, and the catalogue it leaves is read. Its caller holds no such lock.
struct TablaCatalogo {
  std::string nombre;
  std::optional<std::size_t> filas;  // none when it cannot be read
  std::string error;  // why
};
struct ContenidoCatalogo {
  std::vector<TablaCatalogo> tablas;
  std::vector<core::Value> versiones;  // each row's version
};
ContenidoCatalogo contenidoCatalogo(const catalog::BaseCatalogo& base);

// The catalogue file of `base` read in the host's language for the project `casa`. The reading logs
// what it drops, so its language is known before it reads.
class LecturaCatalogo {
 public:
  LecturaCatalogo(const catalog::BaseCatalogo& base, const std::filesystem::path& casa);
  ~LecturaCatalogo();
  LecturaCatalogo(const LecturaCatalogo&) = delete;
  LecturaCatalogo& operator=(const LecturaCatalogo&) = delete;

  const std::string& idioma() const;
  CatalogoFabricante lee();

 private:
  struct Estado;
  std::unique_ptr<Estado> e_;
};

}  // namespace resultados
