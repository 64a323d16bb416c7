// The monthly climate tables against the hourly reference climates they come from: east and west (and
// the NE/NW, SE/SW pairs) the way round the sun of each EPW file puts them, in all 32 climates.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "tarvo/localizacion.hpp"
#include "tarvo/standin/clima_horario.hpp"
#include "tarvo/standin/clima_mensual.hpp"
#include "tarvo/standin/irradiacion_julio.hpp"
#include "tarvo/standin/persianas_bajadas.hpp"

namespace {

using Meses = std::array<double, 12>;

// A vertical surface: the model's orientation and its outward normal's east and north components.
struct Superficie {
  const char* orientacion;
  double este;
  double norte;
};
constexpr double kDiagonal = std::numbers::sqrt2 / 2.0;
// Each pair's eastern member first.
constexpr Superficie kPares[][2] = {
    {{"Este", 1.0, 0.0}, {"Oeste", -1.0, 0.0}},
    {{"NE", kDiagonal, kDiagonal}, {"NO", -kDiagonal, kDiagonal}},
    {{"SE", kDiagonal, -kDiagonal}, {"SO", -kDiagonal, -kDiagonal}},
};
constexpr double kUmbrales[] = {200.0, 300.0, 500.0};  // W/m², the shutters' table's thresholds
constexpr double kAlbedo = 0.2;
constexpr int kDiasMes[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// The sun's direction (east, north, up) at an hour of standard time of a day of the year, from
// declination and equation of time in their Fourier series forms.
struct Sol {
  double este, norte, arriba;
};
Sol sol(const tarvo::standin::ClimaHorario& c, int diaDelAnno, double horaOficial) {
  const double b = 2.0 * std::numbers::pi * (diaDelAnno - 1) / 365.0;
  const double declinacion = 0.006918 - 0.399912 * std::cos(b) + 0.070257 * std::sin(b) - 0.006758 * std::cos(2 * b) +
                             0.000907 * std::sin(2 * b) - 0.002697 * std::cos(3 * b) + 0.00148 * std::sin(3 * b);
  const double ecuacionTiempo = 229.18 * (0.000075 + 0.001868 * std::cos(b) - 0.032077 * std::sin(b) -
                                          0.014615 * std::cos(2 * b) - 0.040849 * std::sin(2 * b));  // min
  const double horaSolar = horaOficial + (ecuacionTiempo + 4.0 * (c.longitud - 15.0 * c.zonaHoraria)) / 60.0;
  const double w = (horaSolar - 12.0) * std::numbers::pi / 12.0;
  const double lat = c.latitud * std::numbers::pi / 180.0;
  return {-std::cos(declinacion) * std::sin(w),
          std::cos(lat) * std::sin(declinacion) - std::sin(lat) * std::cos(declinacion) * std::cos(w),
          std::sin(lat) * std::sin(declinacion) + std::cos(lat) * std::cos(declinacion) * std::cos(w)};
}

// What the hourly file gives a vertical surface, month by month: its irradiation (kWh/m², direct on
// the surface plus an isotropic sky and the ground's reflection) and the hours of each threshold above
// which its irradiance was. A row's radiation is taken at the hour the row ends at: the files' days are
// centred there on solar noon (checked below), not on the middle of the hour.
struct DesdeEpw {
  Meses irradiacion{};
  std::array<Meses, 3> horasSobreUmbral{};
};
DesdeEpw desdeEpw(const tarvo::standin::ClimaHorario& c, const Superficie& s) {
  DesdeEpw r;
  std::size_t i = 0;
  int diaDelAnno = 0;
  for (std::size_t mes = 0; mes < 12; ++mes)
    for (int dia = 0; dia < kDiasMes[mes]; ++dia) {
      ++diaDelAnno;
      for (int hora = 1; hora <= 24; ++hora, ++i) {
        const Sol p = sol(c, diaDelAnno, hora);
        const double cosIncidencia = p.este * s.este + p.norte * s.norte;
        const double directa = p.arriba > 0 && cosIncidencia > 0 ? c.radiacionDirectaNormal[i] * cosIncidencia : 0.0;
        const double w =
            directa + 0.5 * c.radiacionDifusaHorizontal[i] + 0.5 * kAlbedo * c.radiacionGlobalHorizontal[i];
        r.irradiacion[mes] += w / 1000.0;
        for (std::size_t u = 0; u < 3; ++u)
          if (w > kUmbrales[u]) r.horasSobreUmbral[u][mes] += 1.0;
      }
    }
  return r;
}

// The hour of the day (row's end, standard time) the year's global horizontal irradiation is centred
// on, less the solar noon of the place.
double desfaseDelMediodia(const tarvo::standin::ClimaHorario& c) {
  double suma = 0, momento = 0;
  for (std::size_t i = 0; i < c.radiacionGlobalHorizontal.size(); ++i) {
    suma += c.radiacionGlobalHorizontal[i];
    momento += c.radiacionGlobalHorizontal[i] * static_cast<double>(i % 24 + 1);
  }
  return momento / suma - (12.0 - (c.longitud - 15.0 * c.zonaHoraria) / 15.0);
}

double correlacion(const Meses& a, const Meses& b) {
  double ma = 0, mb = 0;
  for (std::size_t m = 0; m < 12; ++m) ma += a[m] / 12.0, mb += b[m] / 12.0;
  double ab = 0, aa = 0, bb = 0;
  for (std::size_t m = 0; m < 12; ++m) {
    ab += (a[m] - ma) * (b[m] - mb);
    aa += (a[m] - ma) * (a[m] - ma);
    bb += (b[m] - mb) * (b[m] - mb);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

Meses diferencia(const Meses& a, const Meses& b) {
  Meses d{};
  for (std::size_t m = 0; m < 12; ++m) d[m] = a[m] - b[m];
  return d;
}

// One reference climate: its hourly file, and the zone and a province whose project reads its rows.
struct ClimaDeReferencia {
  std::string archivo;
  std::string zona;
  std::string provincia;
};
std::vector<ClimaDeReferencia> climasDeReferencia() {
  std::vector<ClimaDeReferencia> r;
  for (const auto& f : std::filesystem::directory_iterator(tarvo::dataDirectory() / "climas")) {
    if (f.path().extension() != ".epw") continue;
    const std::string nombre = f.path().stem().string();
    const std::size_t guion = nombre.find('_');
    const bool islas = nombre.substr(guion + 1) == "canarias";
    r.push_back({f.path().string(), nombre.substr(0, guion), islas ? "Las Palmas" : "Madrid"});
  }
  return r;
}

// A share of the months' time with the shutters down, by surface and threshold, of one climate.
Meses fraccionPersianas(const ClimaDeReferencia& c, const char* orientacion, double umbral) {
  for (const tarvo::PersianasBajadas& p : tarvo::standin::listadoInstanciasPersianasBajadas(c.provincia))
    if (p.zonaClimatica == c.zona && p.orientacion == orientacion && p.umbralActivacionProteccionSolar == umbral)
      return p.fraccion;
  ADD_FAILURE() << "no shutters' row for " << c.zona << " " << orientacion << " " << umbral;
  return {};
}

// Month by month, the eastern member of each pair gets more than the western where the hourly file's
// sun gives it more, and less where less: the tables' east–west differences follow the file's. The
// monthly irradiation of each surface, and the time its shutters spend lowered at each threshold
// (pooled over the pairs and thresholds: the shares are coarse); the July table is the monthly one's
// July.
TEST(ClimaMensualFrenteAEpw, EsteYOesteVanComoElSolDelClimaHorario) {
  const std::vector<ClimaDeReferencia> climas = climasDeReferencia();
  ASSERT_EQ(climas.size(), 32u);
  for (const ClimaDeReferencia& c : climas) {
    SCOPED_TRACE(c.archivo);
    const tarvo::standin::ClimaHorario horario = tarvo::standin::leeEpw(c.archivo);
    EXPECT_LT(std::fabs(desfaseDelMediodia(horario)), 0.25);
    const tarvo::standin::ClimaMensual& mensual = tarvo::standin::climaMensual(c.zona, c.provincia);
    const tarvo::TablaIrradiacion& julio = tarvo::diccionarioIrradiacionJulio(c.provincia);
    double persianas = 0;
    for (const auto& [este, oeste] : kPares) {
      SCOPED_TRACE(std::string(este.orientacion) + " − " + oeste.orientacion);
      const DesdeEpw e = desdeEpw(horario, este);
      const DesdeEpw o = desdeEpw(horario, oeste);
      const Meses tabla =
          diferencia(mensual.irradiacion.at(este.orientacion), mensual.irradiacion.at(oeste.orientacion));
      EXPECT_GT(correlacion(tabla, diferencia(e.irradiacion, o.irradiacion)), 0.3);
      EXPECT_EQ(julio.at(c.zona).at(este.orientacion), mensual.irradiacion.at(este.orientacion)[6]);
      EXPECT_EQ(julio.at(c.zona).at(oeste.orientacion), mensual.irradiacion.at(oeste.orientacion)[6]);
      for (std::size_t u = 0; u < 3; ++u)
        persianas += correlacion(diferencia(fraccionPersianas(c, este.orientacion, kUmbrales[u]),
                                            fraccionPersianas(c, oeste.orientacion, kUmbrales[u])),
                                 diferencia(e.horasSobreUmbral[u], o.horasSobreUmbral[u])) /
                     9.0;
    }
    EXPECT_GT(persianas, 0.2);
  }
}

}  // namespace
