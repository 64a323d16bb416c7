// Our stand-in of the host's shading functions: solar correction factors of overhangs, reveals, slats, awnings and
// skylight wells.
#include "tarvo/standin/factores_sombra.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/errors.hpp"
#include "core/numtext.hpp"

namespace tarvo {

namespace standin {
namespace {

// Facade orientations grouped as the code's shading tables group them; a roof only for awnings.
enum class Grupo { Sur, SurEsteOeste, EsteOeste, NorEsteOeste, Norte, Techo };

enum class Clase { Numero, Orientacion, Tejido };

struct Parametro {
  const char* nombre;
  Clase clase;
};

// What one call received, read and checked.
struct Argumentos {
  std::array<double, 3> numeros{};  // in the order the function declares them
  Grupo grupo = Grupo::Sur;
  double transmisionTejido = 0.0;
};

std::vector<Parametro> parametros(FuncionSombra f) {
  switch (f) {
    case FuncionSombra::Voladizos:
    case FuncionSombra::VoladizosCalculos:
      return {{"L", Clase::Numero}, {"H", Clase::Numero}, {"D", Clase::Numero}, {"Orientacion", Clase::Orientacion}};
    case FuncionSombra::Retranqueo:
    case FuncionSombra::RetranqueoCalculos:
      return {{"R", Clase::Numero}, {"H", Clase::Numero}, {"W", Clase::Numero}, {"Orientacion", Clase::Orientacion}};
    case FuncionSombra::LamasHorizontales:
    case FuncionSombra::LamasHorizontalesCalculos:
    case FuncionSombra::LamasVerticales:
    case FuncionSombra::LamasVerticalesCalculos:
      return {{"Beta", Clase::Numero}, {"Orientacion", Clase::Orientacion}};
    case FuncionSombra::Lucernarios:
      return {{"x", Clase::Numero}, {"y", Clase::Numero}, {"z", Clase::Numero}};
    case FuncionSombra::ToldosA:
    case FuncionSombra::ToldosB:
      return {{"tipo_tejido", Clase::Tejido}, {"Orientacion", Clase::Orientacion}, {"angulo", Clase::Numero}};
  }
  return {};
}

bool admiteTecho(FuncionSombra f) { return f == FuncionSombra::ToldosA || f == FuncionSombra::ToldosB; }

[[noreturn]] void falla(FuncionSombra f, const std::string& detalle) {
  throw core::ValueError(std::string(nombre(f)) + ": " + detalle);
}

std::optional<Grupo> grupoDe(std::string_view o) {
  if (o == "Sur") return Grupo::Sur;
  if (o == "SE" || o == "SO") return Grupo::SurEsteOeste;
  if (o == "Este" || o == "Oeste") return Grupo::EsteOeste;
  if (o == "NE" || o == "NO") return Grupo::NorEsteOeste;
  if (o == "Norte") return Grupo::Norte;
  if (o == "Techo") return Grupo::Techo;
  return std::nullopt;
}

Argumentos lee(FuncionSombra f, const ArgumentosSombra& dados) {
  const std::vector<Parametro> esperados = parametros(f);
  for (std::size_t i = 0; i < dados.size(); ++i) {
    const std::string& k = dados[i].first;
    if (std::none_of(esperados.begin(), esperados.end(), [&](const Parametro& p) { return k == p.nombre; }))
      falla(f, "argumento desconocido «" + k + "»");
    for (std::size_t j = 0; j < i; ++j)
      if (dados[j].first == k) falla(f, "argumento repetido «" + k + "»");
  }
  Argumentos a;
  std::size_t n = 0;
  for (const Parametro& p : esperados) {
    auto it = std::find_if(dados.begin(), dados.end(), [&](const auto& d) { return d.first == p.nombre; });
    if (it == dados.end()) falla(f, std::string("falta el argumento «") + p.nombre + "»");
    const core::Value& v = it->second;
    if (v.isNull()) falla(f, std::string("el argumento «") + p.nombre + "» no tiene valor");
    switch (p.clase) {
      case Clase::Numero: {
        if (!v.isInt() && !v.isReal())
          falla(f, std::string("el argumento «") + p.nombre + "» debe ser un número y es " +
                       (v.isText() || v.isBytes() ? "«" + core::hostText(v) + "»" : core::toRepr(v)));
        const double x = v.asReal();
        if (!std::isfinite(x) || x < 0.0)
          falla(f, std::string("el argumento «") + p.nombre + "» debe ser un número no negativo y es " +
                       core::num::pyStr(x));
        a.numeros[n++] = x;
        break;
      }
      case Clase::Orientacion: {
        const std::string o = v.isText() || v.isBytes() ? core::hostText(v) : core::toRepr(v);
        auto g = v.isText() || v.isBytes() ? grupoDe(o) : std::nullopt;
        if (!g || (*g == Grupo::Techo && !admiteTecho(f))) falla(f, "orientación desconocida «" + o + "»");
        a.grupo = *g;
        break;
      }
      case Clase::Tejido: {
        const std::string t = v.isText() || v.isBytes() ? core::hostText(v) : core::toRepr(v);
        // Share of the radiation the awning intercepts that its fabric still lets through.
        if (t == "Opaco")
          a.transmisionTejido = 0.05;
        else if (t == "Translucido")
          a.transmisionTejido = 0.25;
        else
          falla(f, "tipo de tejido desconocido «" + t + "»");
        break;
      }
    }
  }
  return a;
}

double positivo(FuncionSombra f, double x, const char* argumento) {
  if (x <= 0.0) falla(f, std::string("el argumento «") + argumento + "» debe ser mayor que cero");
  return x;
}

double grados(double x) { return x * std::numbers::pi / 180.0; }

struct Par {
  double invierno;
  double verano;
};

// Reveals: DA DB-HE/1 (the supporting document of the 2019 HE), Tabla 17 "Factor de sombra para
// obstáculos de fachada (Fsh,obst): Retranqueo", by facade orientation (S, SE/SO, E/O), then R/W
// in the bands (0.05, 0.1], (0.1, 0.2], (0.2, 0.5], above 0.5, then R/H in the same bands.
// The table's note takes north as 1; NE and NW, which the table leaves out, take the E/O column.
constexpr double kRetranqueo[3][4][4] = {
    {{0.82, 0.76, 0.56, 0.35}, {0.74, 0.67, 0.51, 0.32}, {0.62, 0.56, 0.39, 0.27}, {0.39, 0.35, 0.27, 0.17}},
    {{0.86, 0.79, 0.59, 0.38}, {0.81, 0.74, 0.56, 0.36}, {0.72, 0.66, 0.47, 0.32}, {0.51, 0.47, 0.36, 0.23}},
    {{0.91, 0.86, 0.71, 0.53}, {0.87, 0.82, 0.68, 0.51}, {0.81, 0.76, 0.61, 0.48}, {0.65, 0.61, 0.51, 0.39}},
};

int banda(double relacion) {
  if (relacion <= 0.1) return 0;
  if (relacion <= 0.2) return 1;
  if (relacion <= 0.5) return 2;
  return 3;
}

// The table's values are those of July, the month of the code's solar control. In winter the sun
// is lower and an obstacle above or beside the opening hides less of it: as our own approximation
// the winter factor keeps half of the summer reduction.
double invernal(double verano) { return 1.0 - 0.5 * (1.0 - verano); }

Par retranqueo(FuncionSombra f, const Argumentos& a) {
  const double r = a.numeros[0];
  const double h = positivo(f, a.numeros[1], "H");
  const double w = positivo(f, a.numeros[2], "W");
  if (a.grupo == Grupo::Norte || (r / w <= 0.05 && r / h <= 0.05)) return {1.0, 1.0};
  const int columna = a.grupo == Grupo::Sur ? 0 : a.grupo == Grupo::SurEsteOeste ? 1 : 2;
  const double verano = kRetranqueo[columna][banda(r / w)][banda(r / h)];
  return {invernal(verano), verano};
}

// Overhangs, as our own approximation (no table of the code is reproduced): the sun stands at a
// representative profile angle for the orientation and season; the overhang's shadow falls
// L·tan(angle) − D below it, so that share of the opening's height loses its direct sun, which we
// take as 70 % of what the opening receives.
Par voladizo(FuncionSombra f, const Argumentos& a) {
  const double l = a.numeros[0];
  const double h = positivo(f, a.numeros[1], "H");
  const double d = a.numeros[2];
  double verano = 0.0;  // profile angles, degrees
  double invierno = 0.0;
  switch (a.grupo) {
    case Grupo::Sur:
      verano = 70.0, invierno = 35.0;
      break;
    case Grupo::SurEsteOeste:
      verano = 60.0, invierno = 30.0;
      break;
    case Grupo::EsteOeste:
      verano = 45.0, invierno = 25.0;
      break;
    case Grupo::NorEsteOeste:
      verano = 35.0, invierno = 20.0;
      break;
    case Grupo::Norte:
    case Grupo::Techo:
      return {1.0, 1.0};
  }
  auto factor = [&](double perfil) {
    const double sombra = std::clamp((l * std::tan(grados(perfil)) - d) / h, 0.0, 1.0);
    return 1.0 - 0.7 * sombra;
  };
  return {factor(invierno), factor(verano)};
}

// Slats, as our own approximation: a slat intercepts between 35 % (edge-on to the sun) and 90 %
// (across it) of the direct sun as the sine of its angle grows, weighted by how much direct sun
// the orientation receives from where those slats stop it (horizontal slats stop a high sun,
// vertical slats a sun from the side); winter weights are 60 % of summer ones.
Par lamas(const Argumentos& a, bool horizontales) {
  double peso = 0.0;
  switch (a.grupo) {
    case Grupo::Sur:
      peso = horizontales ? 1.0 : 0.6;
      break;
    case Grupo::SurEsteOeste:
      peso = horizontales ? 0.85 : 0.8;
      break;
    case Grupo::EsteOeste:
      peso = horizontales ? 0.7 : 1.0;
      break;
    case Grupo::NorEsteOeste:
      peso = horizontales ? 0.5 : 0.8;
      break;
    case Grupo::Norte:
      peso = horizontales ? 0.0 : 0.3;
      break;
    case Grupo::Techo:
      peso = 0.0;
      break;
  }
  const double intercepta = 0.35 + 0.55 * std::abs(std::sin(grados(a.numeros[0])));
  return {1.0 - 0.6 * peso * intercepta, 1.0 - peso * intercepta};
}

// Skylight wells, as our own approximation: the share of light a well of plan x by y and depth z
// lets down falls with its well index z·(x + y) / (2·x·y).
double lucernario(FuncionSombra f, const Argumentos& a) {
  const double x = positivo(f, a.numeros[0], "x");
  const double y = positivo(f, a.numeros[1], "y");
  const double z = a.numeros[2];
  return 1.0 / (1.0 + z * (x + y) / (2.0 * x * y));
}

// Awnings, as our own approximation: the awning covers the share of the sky the sine of its angle
// gives (case A: the angle the arm opens from the facade; case B: half of it, the awning hanging
// lower); of what it covers, the fabric lets its own share through; the orientation weighs how much
// of the opening's sun comes from under the awning. A roof opening counts as south.
double toldo(bool casoA, const Argumentos& a) {
  double peso = 0.0;
  switch (a.grupo) {
    case Grupo::Sur:
    case Grupo::Techo:
      peso = 0.9;
      break;
    case Grupo::SurEsteOeste:
      peso = 0.85;
      break;
    case Grupo::EsteOeste:
      peso = 0.75;
      break;
    case Grupo::NorEsteOeste:
      peso = 0.5;
      break;
    case Grupo::Norte:
      peso = 0.3;
      break;
  }
  const double angulo = grados(casoA ? a.numeros[0] : a.numeros[0] / 2.0);
  const double cubre = std::abs(std::sin(angulo));
  return 1.0 - peso * cubre * (1.0 - a.transmisionTejido);
}

core::Value par(const Par& p) { return core::Value::makeList({p.invierno, p.verano}); }

}  // namespace

core::Value factorSombra(FuncionSombra f, const ArgumentosSombra& argumentos) {
  const Argumentos a = lee(f, argumentos);
  switch (f) {
    // The single factor is the one of the code's summer solar control.
    case FuncionSombra::Voladizos:
      return voladizo(f, a).verano;
    case FuncionSombra::VoladizosCalculos:
      return par(voladizo(f, a));
    case FuncionSombra::Retranqueo:
      return retranqueo(f, a).verano;
    case FuncionSombra::RetranqueoCalculos:
      return par(retranqueo(f, a));
    case FuncionSombra::LamasHorizontales:
      return lamas(a, true).verano;
    case FuncionSombra::LamasHorizontalesCalculos:
      return par(lamas(a, true));
    case FuncionSombra::LamasVerticales:
      return lamas(a, false).verano;
    case FuncionSombra::LamasVerticalesCalculos:
      return par(lamas(a, false));
    case FuncionSombra::Lucernarios:
      return lucernario(f, a);
    case FuncionSombra::ToldosA:
      return toldo(true, a);
    case FuncionSombra::ToldosB:
      return toldo(false, a);
  }
  throw core::InternalError("unknown shading function");
}

}  // namespace standin
}  // namespace tarvo
