// The bundled sample building: the host arrays of a small detached house, as a host project holds them.
#pragma once

#include <array>
#include <cstdint>

#include "core/value.hpp"

namespace tarvo {

// The fourteen members of a host project file, in the file's order. `nuevoListadoSombras` is held as
// the member holds it (pairs of decoded names, the first ("Sin patrón", "Sin patrón")); the file
// keeps only the first name of each pair.
struct ArraysTarvo {
  core::Value version;
  core::Value datosAdmin;
  core::Value datosGen;
  core::Value datosEnvolvente;
  core::Value datosInstalaciones;
  core::Value listadoConjuntosMMUsuario;
  core::Value datosAnalisis;
  core::Value libreriaVidriosMarcos;
  core::Value listadoComposicionesCerramientos;
  core::Value datosSombras;
  core::Value nuevoListadoSombras;
  core::Value configuracionInforme;
  core::Value diccInformacionExtra;
  core::Value esEdificioExistente;

  // The members as an ordered dictionary from member name to value, in the file's order; the values
  // are the members themselves, not copies.
  core::Value comoDict() const;
};

// A two-storey detached house of 1985 in Madrid (zone D3): 150 m² of useful floor on a 10 × 7.5 m
// plan, brick facades with little insulation facing the four cardinal points, a flat roof, a slab on
// the ground, double-glazed metal windows on every side and a front door, and a natural-gas boiler
// for heating and hot water; besides, a shed wall left to the tables' values, a garage wall
// estimated on the visit and a 2010 extension wall known by its layers (with its composition). Every call builds new
// arrays.
ArraysTarvo viviendaMuestra();

// The sample house's two measure groups, as a project file keeps them, put into its arrays: the
// list of groups and the cost rows at position 2 of the economic analysis. "Envolvente" insulates the
// facades (8 cm of conductivity 0.035 on the outside) and the roof (new U 0.3), puts new glass and
// frames in the south windows and mends the slab edges (ψ 0.3); "Instalaciones" puts an
// air-to-water heat pump in the gas boiler's place (heating and hot water) and adds solar thermal
// collectors for hot water. The main program reads a set's results from its rating on import.
void gruposMedidasMuestra(ArraysTarvo& a);

// The renovated sample house's windows, one row an orientation of its openings: the catalogue's glass
// (U, solar factor), frame (U) and airtightness class (its air permeability, m³/hm² at 100 Pa) the
// glazing panel offers there; the add-on's stored record of the set chooses the same products. The
// east openings and the skylight, for which the catalogue offers no glass, keep theirs.
struct VentanaRehabilitadaMuestra {
  const char* orientacion;
  const char* vidrio;
  std::int64_t idVidrio;
  double Uvidrio;
  double FSvidrio;
  const char* marco;
  std::int64_t idMarco;
  double Umarco;
  const char* estanqueidad;
  double permeabilidad;
};
inline constexpr std::array<VentanaRehabilitadaMuestra, 3> kVentanasRehabilitadaMuestra{{
    {"Norte", "Doble bajo emisivo", 1, 1.1, 0.6, "PVC 5 cámaras", 1, 1.3, "Clase 4", 3.0},
    {"Sur", "Doble bajo emisivo", 1, 1.1, 0.6, "PVC 5 cámaras", 1, 1.3, "Clase 3", 9.0},
    {"Oeste", "Control solar", 2, 1.0, 0.35, "PVC 5 cámaras", 1, 1.3, "Clase 3", 9.0},
}};

// The sample house renovated: its facades against the air insulated (8 cm of conductivity 0.035 on
// the outside, under the catalogue's board, which adds no thickness of its own), the windows of each
// orientation of kVentanasRehabilitadaMuestra given that row's glass, frame and airtightness, and an
// air-to-water heat pump in the gas boiler's place, as the host's rating of such a measure group
// leaves its arrays, its facades known by their U given their new U (two decimals) as their own file
// holds it. Every call builds new arrays.
ArraysTarvo viviendaRehabilitadaMuestra();

// The renovated sample house's file, beside the sample.
inline constexpr const char* kArchivoRehabilitadaMuestra = "muestra-rehabilitada.tarvo";

// The sample house's whole-building group, as a project file keeps it, put into its arrays: the
// renovated house (viviendaRehabilitadaMuestra) named by its file, whose stored path is where the
// file lay on the machine that made the project ("C:\Obras\Muestra\muestra-rehabilitada.tarvo"),
// so that a project opened elsewhere finds it beside itself; its cost row goes after the others at
// position 2 of the economic analysis.
void grupoEdificioCompletoMuestra(ArraysTarvo& a);

// A small two-storey office building of 1995 in Madrid (zone D3, medium intensity, 12 hours): the
// sample house's envelope and boiler with daylight-regulated and known lighting, primary air with
// heat recovery, and fans, pumps and cooling towers in each of their four modes. Every call builds
// new arrays.
ArraysTarvo terciarioMuestra();

// A blank large-tertiary project, as the host starts a new one: Madrid (zone D3, medium intensity,
// 12 hours, a whole building), no useful floor area, no envelope, zones or installations, the
// sample's energy prices. The host rates it as a case it cannot rate yet. Every call builds new
// arrays.
ArraysTarvo granTerciarioEnBlanco();

}  // namespace tarvo
