// The engine project's use profile: profile keys, set-point tables and calendar-name tables.
#include "iso52016/perfiles.hpp"

#include <array>
#include <string>

#include "core/errors.hpp"

namespace iso52016 {
namespace {

struct TipoConPerfil {
  std::string_view tipoEdificio;
  Perfil perfil;
};

constexpr std::array<TipoConPerfil, 15> kTipos{{
    {"Unifamiliar", {Horas::Residencial, Intensidad::Ninguna}},
    {"Bloque de Viviendas", {Horas::Residencial, Intensidad::Ninguna}},
    {"Vivienda Individual", {Horas::Residencial, Intensidad::Ninguna}},
    {"Intensidad Baja - 8h", {Horas::h8, Intensidad::Baja}},
    {"Intensidad Media - 8h", {Horas::h8, Intensidad::Media}},
    {"Intensidad Alta - 8h", {Horas::h8, Intensidad::Alta}},
    {"Intensidad Baja - 12h", {Horas::h12, Intensidad::Baja}},
    {"Intensidad Media - 12h", {Horas::h12, Intensidad::Media}},
    {"Intensidad Alta - 12h", {Horas::h12, Intensidad::Alta}},
    {"Intensidad Baja - 16h", {Horas::h16, Intensidad::Baja}},
    {"Intensidad Media - 16h", {Horas::h16, Intensidad::Media}},
    {"Intensidad Alta - 16h", {Horas::h16, Intensidad::Alta}},
    {"Intensidad Baja - 24h", {Horas::h24, Intensidad::Baja}},
    {"Intensidad Media - 24h", {Horas::h24, Intensidad::Media}},
    {"Intensidad Alta - 24h", {Horas::h24, Intensidad::Alta}},
}};

constexpr std::array<std::string_view, 5> kTextoHoras{"Residencial", "8h", "12h", "16h", "24h"};
constexpr std::array<std::string_view, 4> kTextoIntensidad{"", "baja", "media", "alta"};
constexpr std::array<std::string_view, 6> kTextoTipoCalendario{"calefaccion",       "refrigeracion", "ventilacion",
                                                               "ocupacionSensible", "iluminacion",   "equipos"};

// The tertiary hour marks in the order a building type's text is searched for them.
constexpr std::array<std::pair<std::string_view, Horas>, 4> kMarcasHoras{
    {{"8h", Horas::h8}, {"12h", Horas::h12}, {"16h", Horas::h16}, {"24h", Horas::h24}}};

// Set-point rows (heating, cooling) by hours key. The 12 h cooling record has 16 night hours and 26
// weekend hours, unlike its heating record; the residential cooling set-point is 26 °C, the
// tertiary one 25 °C.
constexpr std::array<Consignas, 5> kConsignas{{
    {{20, 17, 8, 7, std::nullopt, std::nullopt}, {26, 100, 8, 7, std::nullopt, std::nullopt}},
    {{20, 0, 16, 7, 0.0, 48.0}, {25, 100, 16, 7, 0.0, 48.0}},
    {{20, 0, 10, 7, 2.0, 27.0}, {25, 100, 16, 7, 2.0, 26.0}},
    {{20, 0, 8, 7, 0.0, 25.0}, {25, 100, 8, 7, 0.0, 25.0}},
    {{20, 0, 0, 7, 0.0, 24.0}, {25, 100, 0, 7, 0.0, 24.0}},
}};

// Calendar names: keys into the engine's calendar records, copied as the records are named. Three
// look doubtful and stay as they are, since they are what the records are found by: the 8 h
// cooling set-point "Temp Consigna Rerigeración 8h"; the 8 h profile's lighting and equipment
// calendars, the 12 h ones; and the 24 h high-intensity lighting and equipment calendars, the 24 h
// high-intensity occupancy calendar.
// By hours key: heating, cooling, ventilation.
constexpr std::array<std::array<std::string_view, 3>, 5> kCalendariosTermostato{{
    {"Temp Consigna Calefacción", "Temp Consigna Refrigeración", "Ventilación residencial"},
    {"Temp Consigna Calefacción 8h", "Temp Consigna Rerigeración 8h", "Ventilación 8h"},
    {"Temp Consigna Calefacción 12h", "Temp Consigna Refrigeración 12h", "Ventilación 12h"},
    {"Temp Consigna Calefacción 16h", "Temp Consigna Refrigeración 16h", "Ventilación 16h"},
    {"Temp Consigna Calefacción 24h", "Temp Consigna Refrigeración 24h", "Ventilación 24h"},
}};
// By hours key, then by intensity (the residential row has one name for any intensity).
using TablaIntensidad = std::array<std::array<std::string_view, 3>, 5>;
constexpr TablaIntensidad kCalendariosOcupacionSensible{{
    {"Ocupación sensible", "Ocupación sensible", "Ocupación sensible"},
    {"Ocupación sensible 8h Baja", "Ocupación sensible 8h Media", "Ocupación sensible 8h Alta"},
    {"Ocupación sensible 12h Baja", "Ocupación sensible 12h Media", "Ocupación sensible 12h Alta"},
    {"Ocupación sensible 16h Baja", "Ocupación sensible 16h Media", "Ocupación sensible 16h Alta"},
    {"Ocupación sensible 24h Baja", "Ocupación sensible 24h Media", "Ocupación sensible 24h Alta"},
}};
constexpr TablaIntensidad kCalendariosIluminacion{{
    {"Iluminación", "Iluminación", "Iluminación"},
    {"Iluminación 12h Baja", "Iluminación 12h Media", "Iluminación 12h Alta"},
    {"Iluminación 12h Baja", "Iluminación 12h Media", "Iluminación 12h Alta"},
    {"Iluminación 16h Baja", "Iluminación 16h Media", "Iluminación 16h Alta"},
    {"Iluminación 24h Baja", "Iluminación 24h Media", "Ocupación sensible 24h Alta"},
}};
constexpr TablaIntensidad kCalendariosEquipos{{
    {"Equipos", "Equipos", "Equipos"},
    {"Equipos 12h Baja", "Equipos 12h Media", "Equipos 12h Alta"},
    {"Equipos 12h Baja", "Equipos 12h Media", "Equipos 12h Alta"},
    {"Equipos 16h Baja", "Equipos 16h Media", "Equipos 16h Alta"},
    {"Equipos 24h Baja", "Equipos 24h Media", "Ocupación sensible 24h Alta"},
}};

std::size_t indice(Horas h) { return static_cast<std::size_t>(h); }

}  // namespace

std::optional<Perfil> tryPerfilDeUso(std::string_view tipoEdificio) {
  for (const TipoConPerfil& t : kTipos)
    if (t.tipoEdificio == tipoEdificio) return t.perfil;
  return std::nullopt;
}

Perfil perfilDeUso(std::string_view tipoEdificio) {
  if (auto p = tryPerfilDeUso(tipoEdificio)) return *p;
  throw core::UserDataError("El tipo de edificio «" + std::string(tipoEdificio) +
                            "» no es residencial ni uno de los perfiles de uso terciario");
}

bool esResidencial(std::string_view tipoEdificio) {
  auto p = tryPerfilDeUso(tipoEdificio);
  return p && p->horas == Horas::Residencial;
}

std::string_view texto(Horas horas) { return kTextoHoras[indice(horas)]; }
std::string_view texto(Intensidad intensidad) { return kTextoIntensidad[static_cast<std::size_t>(intensidad)]; }
std::string_view texto(TipoCalendario tipo) { return kTextoTipoCalendario[static_cast<std::size_t>(tipo)]; }

std::string_view tipoCalendarioHoras(std::string_view tipoEdificio) { return texto(perfilDeUso(tipoEdificio).horas); }
std::string_view tipoCalendarioIntensidad(std::string_view tipoEdificio) {
  return texto(perfilDeUso(tipoEdificio).intensidad);
}

std::optional<TipoCalendario> tipoCalendarioDeTexto(std::string_view t) {
  for (std::size_t i = 0; i < kTextoTipoCalendario.size(); ++i)
    if (kTextoTipoCalendario[i] == t) return static_cast<TipoCalendario>(i);
  return std::nullopt;
}

std::optional<Consignas> consignas(std::string_view tipoEdificio) {
  if (esResidencial(tipoEdificio)) return kConsignas[indice(Horas::Residencial)];
  for (const auto& [marca, horas] : kMarcasHoras)
    if (tipoEdificio.find(marca) != std::string_view::npos) return kConsignas[indice(horas)];
  return std::nullopt;
}

std::string_view nombreCalendario(std::string_view tipoEdificio, TipoCalendario tipo) {
  const Perfil p = perfilDeUso(tipoEdificio);
  const std::size_t h = indice(p.horas);
  // The residential row names one calendar whatever the intensity; its first column is taken.
  const std::size_t i = p.intensidad == Intensidad::Ninguna ? 0 : static_cast<std::size_t>(p.intensidad) - 1;
  switch (tipo) {
    case TipoCalendario::Calefaccion: return kCalendariosTermostato[h][0];
    case TipoCalendario::Refrigeracion: return kCalendariosTermostato[h][1];
    case TipoCalendario::Ventilacion: return kCalendariosTermostato[h][2];
    case TipoCalendario::OcupacionSensible: return kCalendariosOcupacionSensible[h][i];
    case TipoCalendario::Iluminacion: return kCalendariosIluminacion[h][i];
    case TipoCalendario::Equipos: return kCalendariosEquipos[h][i];
  }
  throw core::InternalError("iso52016::nombreCalendario: tipo de calendario fuera de la tabla");
}

}  // namespace iso52016
