// The element copies' position towards sun and sky: azimuth and tilt of openings in radians, the
// hourly engine's orientation tag and the sky view factor.
#include <numbers>
#include <string>
#include <string_view>

#include "core/errors.hpp"
#include "iso52016/copias.hpp"

namespace iso52016 {
namespace {

using model::ContactoCerramiento;
using model::TipoCerramiento;

// Degrees to radians as the engines have always had them: times π/180.
constexpr double radianes(double grados) { return grados * (std::numbers::pi / 180.0); }

// Azimuths from south, positive towards west, in degrees.
struct Acimut {
  std::string_view orientacion;
  double grados;
};
constexpr Acimut kAcimutes[] = {{"Sur", 0.0},    {"SO", 45.0},  {"Oeste", 90.0}, {"NO", 135.0},
                                {"Norte", 180.0}, {"NE", -135.0}, {"Este", -90.0}, {"SE", -45.0}};

// Compass points are plain ASCII: letter for letter.
std::string mayusculas(std::string_view s) {
  std::string out(s);
  for (char& ch : out)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return out;
}

}  // namespace

double HuecoISO52016::anguloOrientacion() const {
  for (const Acimut& a : kAcimutes)
    if (a.orientacion == orientacion) return radianes(a.grados);
  return 0.0;
}

double HuecoISO52016::anguloInclinacion() const {
  return tipo == ClaseHueco::Lucernario ? radianes(0.0) : radianes(90.0);
}

std::string HuecoISO52016::orientacionISO52016Horario() const {
  if (tipo == ClaseHueco::Lucernario) return "TECHO";
  return mayusculas(orientacion);
}

double HuecoISO52016::factorVistaCielo() const { return tipo == ClaseHueco::Lucernario ? 1.0 : 0.5; }

std::string CerramientoISO52016::orientacionISO52016Horario() const {
  if (tipo == TipoCerramiento::Suelo) return "Suelo";
  if (tipo == TipoCerramiento::ParticionInterior) return "Partición Interior";
  if (tipo == TipoCerramiento::Fachada) {
    if (enContactoCon == ContactoCerramiento::Aire) return mayusculas(orientacion);
    if (enContactoCon == ContactoCerramiento::Terreno) return "Suelo";
    if (enContactoCon == ContactoCerramiento::Edificio) return "Medianera";
  }
  if (tipo == TipoCerramiento::Cubierta) {
    if (enContactoCon == ContactoCerramiento::Aire) return "TECHO";
    if (enContactoCon == ContactoCerramiento::Terreno) return "Suelo";
  }
  throw core::UserDataError("No ha sido posible determinar la orientación del elemento: " + nombre);
}

double CerramientoISO52016::factorVistaCielo() const {
  if (enContactoCon != ContactoCerramiento::Aire) return 0.0;
  if (tipo == TipoCerramiento::Fachada) return 0.5;
  if (tipo == TipoCerramiento::Cubierta) return 1.0;
  return 0.0;
}

}  // namespace iso52016
