// The engine project's use profile: the profile keys of a building type, its heating and cooling
// set-point records and the names of its use calendars.
#pragma once

#include <optional>
#include <string_view>

namespace iso52016 {

// Hours of use a day: residential, or one of the four tertiary profiles.
enum class Horas { Residencial, h8, h12, h16, h24 };
// Intensity of use; a residential building has none.
enum class Intensidad { Ninguna, Baja, Media, Alta };

struct Perfil {
  Horas horas;
  Intensidad intensidad;
};

// The profile of one of the fifteen building types: "Unifamiliar", "Bloque de Viviendas",
// "Vivienda Individual" and the twelve tertiary use profiles "Intensidad Baja - 8h" ...
// "Intensidad Alta - 24h" (exact texts). `perfilDeUso` throws core::UserDataError naming the type
// for any other text; `tryPerfilDeUso` answers none.
std::optional<Perfil> tryPerfilDeUso(std::string_view tipoEdificio);
Perfil perfilDeUso(std::string_view tipoEdificio);

// True for the three residential types only (exact texts).
bool esResidencial(std::string_view tipoEdificio);

// The profile keys handed to the hourly engine: "Residencial", "8h", "12h", "16h", "24h" and
// "baja", "media", "alta" or "" for a residential building. UserDataError as perfilDeUso.
std::string_view tipoCalendarioHoras(std::string_view tipoEdificio);
std::string_view tipoCalendarioIntensidad(std::string_view tipoEdificio);
std::string_view texto(Horas horas);
std::string_view texto(Intensidad intensidad);

// One set-point record's values (°C, h, times a week). The residential rows leave the two
// daytime and weekend reduction fields unwritten: the engine's record keeps its defaults there.
struct Consigna {
  double temperaturaConsigna = 0.0;
  double temperaturaReducida = 0.0;
  double numeroHorasDiariosReduccionDuranteLaNoche = 0.0;
  double numeroDeVecesQueSeRepiteLaReduccionNocturnaALaSemana = 0.0;
  std::optional<double> numeroHorasDiariosReduccionDuranteElDia;
  std::optional<double> numeroHorasSemanalesReduccionDuranteElFinDeSemana;
};

struct Consignas {
  Consigna calefaccion;
  Consigna refrigeracion;
};

// The set-point pair of a building type. A residential type takes the residential rows; any other
// text the rows of the first hour mark of "8h", "12h", "16h", "24h" it contains. None when it
// contains no mark: both records then keep the engine's defaults (that is not an error).
std::optional<Consignas> consignas(std::string_view tipoEdificio);

// The six kinds of calendar the engines ask for.
enum class TipoCalendario { Calefaccion, Refrigeracion, Ventilacion, OcupacionSensible, Iluminacion, Equipos };
// "calefaccion", "refrigeracion", "ventilacion", "ocupacionSensible", "iluminacion", "equipos".
std::string_view texto(TipoCalendario tipo);
std::optional<TipoCalendario> tipoCalendarioDeTexto(std::string_view texto);

// The name of the use calendar of a kind for a building type: a key into the engine's calendar
// records, exactly as those records are named (several names are odd but are the records' own:
// see perfiles.cpp). UserDataError as perfilDeUso.
std::string_view nombreCalendario(std::string_view tipoEdificio, TipoCalendario tipo);

}  // namespace iso52016
