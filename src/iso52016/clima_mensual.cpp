// The monthly climate and the table from orientation words to climate surfaces.
#include "iso52016/clima_mensual.hpp"

#include <cmath>

#include "core/errors.hpp"
#include "iso52016/mensual.hpp"

namespace iso52016 {
namespace {

// One row serves both directions, surface to text and text to surface, so the two conversions
// cannot disagree.
struct NombreSuperficie {
  SuperficieClima superficie;
  std::string_view texto;
};
// A new surface needs a row here; without one `texto` gives an empty view and its name is not
// recognised.
constexpr NombreSuperficie kSuperficies[] = {
    {SuperficieClima::N, "N"},  {SuperficieClima::NE, "NE"}, {SuperficieClima::E, "E"},
    {SuperficieClima::SE, "SE"}, {SuperficieClima::S, "S"},   {SuperficieClima::SW, "SW"},
    {SuperficieClima::W, "W"},  {SuperficieClima::NW, "NW"}, {SuperficieClima::HZ, "HZ"}};

// Several words may share a surface, so this table is only read from word to surface.
struct OrientacionSuperficie {
  std::string_view orientacion;
  SuperficieClima superficie;
};
// The one table of the model's orientation words: the compass points of facades and openings,
// "Cubierta" for a roof to the air and "Techo" for an opening in a roof, which take the horizontal's
// irradiance.
constexpr OrientacionSuperficie kOrientaciones[] = {
    {"Norte", SuperficieClima::N}, {"NE", SuperficieClima::NE}, {"Este", SuperficieClima::E},
    {"SE", SuperficieClima::SE},   {"Sur", SuperficieClima::S}, {"SO", SuperficieClima::SW},
    {"Oeste", SuperficieClima::W}, {"NO", SuperficieClima::NW}, {"Cubierta", SuperficieClima::HZ},
    {"Techo", SuperficieClima::HZ}};

}  // namespace

// The returned view points at a string literal and stays valid for the whole program.
std::string_view texto(SuperficieClima s) {
  for (const NombreSuperficie& n : kSuperficies)
    if (n.superficie == s) return n.texto;
  return {};
}

// Expects the climate's own spelling, matched exactly: "SW" is found, while the model's "SO" and
// "Norte" are not.
std::optional<SuperficieClima> superficieClimaDesdeTexto(std::string_view s) {
  for (const NombreSuperficie& n : kSuperficies)
    if (n.texto == s) return n.superficie;
  return std::nullopt;
}

// Expects the model's words, which mix full names and abbreviations: "Norte" is found but "N" is
// not.
std::optional<SuperficieClima> superficieClima(std::string_view orientacionTarvo) {
  for (const OrientacionSuperficie& o : kOrientaciones)
    if (o.orientacion == orientacionTarvo) return o.superficie;
  return std::nullopt;
}

ClimaMensual::ClimaMensual(std::string clave, std::map<SuperficieClima, std::vector<double>> irradiancia,
                           std::vector<double> temperaturasExteriores)
    : clave_(std::move(clave)), irradiancia_(std::move(irradiancia)), temperaturas_(std::move(temperaturasExteriores)) {
  // The checks read the members because the parameters have already been moved from. Throwing here
  // means no object ever exists holding a NaN or an infinity.
  for (const auto& entrada : irradiancia_)
    for (double v : entrada.second)
      if (!std::isfinite(v))
        throw core::UserDataError("La irradiancia de la orientación «" + std::string(texto(entrada.first)) +
                                  "» del clima «" + clave_ + "» no es un número finito");
  for (double v : temperaturas_)
    if (!std::isfinite(v))
      throw core::UserDataError("La temperatura exterior del clima «" + clave_ + "» no es un número finito");
}

// The span views the vector inside this object, so it must not be used after the climate is
// destroyed.
std::span<const double> ClimaMensual::radiacionPorOrientacion(std::string_view orientacionTarvo) const {
  const std::optional<SuperficieClima> s = superficieClima(orientacionTarvo);
  // An unknown word and a surface without data both end at `end()`, so one error covers the two
  // cases.
  const auto it = s ? irradiancia_.find(*s) : irradiancia_.end();
  if (it == irradiancia_.end())
    throw core::UserDataError("El clima «" + clave_ + "» no tiene irradiancia para la orientación «" +
                              std::string(orientacionTarvo) + "»");
  return it->second;
}

// Turns a month's energy into mean power. Over a month of 744 hours, 37.2 kWh/m² becomes 37200 /
// 744 = 50 W/m².
double ClimaMensual::irradianciaDesdeKWh(double kWhM2, int mes) {
  // Must come before the index is formed: month 0 would turn into a huge unsigned position.
  if (mes < 1 || mes > 12) throw core::InternalError("ClimaMensual::irradianciaDesdeKWh: mes fuera de 1 a 12");
  return kWhM2 * 1000.0 / mensual::diccPeridosTiempo().horas[static_cast<std::size_t>(mes - 1)];
}

}  // namespace iso52016
