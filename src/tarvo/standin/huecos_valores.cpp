// The stand-in's default values of estimated openings.
#include "tarvo/standin/huecos_valores.hpp"

#include <string>
#include <utility>

#include "core/errors.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace tarvo::standin {

namespace {

// Typical values of common Spanish glazing and frames, rounded, after the public "Catálogo de
// Elementos Constructivos del CTE" (Instituto Eduardo Torroja / CEPCO, 2010), sections on glass
// (single 4 mm; double 4-12-4; double 4-12-4 with a low-emissivity coating) and on frames.
struct Vidrio {
  const char* tipo;
  double U;  // W/m²K
  double g;  // perpendicular solar factor
};
constexpr Vidrio kVidrios[] = {
    {"", 0.0, 0.0},  // a door: no glass
    {"Simple", 5.7, 0.85},
    {"Doble", 3.3, 0.75},
    {"Doble bajo emisivo", 2.7, 0.65},
};

struct Marco {
  const char* tipo;
  double U;  // W/m²K
};
constexpr Marco kMarcos[] = {
    {"Metálico sin RPT", 5.7},
    {"Metálico con RPT", 4.0},
    {"PVC", 2.2},
    {"Madera", 2.2},
};

}  // namespace

ValoresTablaHueco tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco) {
  const Vidrio* vidrio = nullptr;
  for (const Vidrio& v : kVidrios)
    if (tipoVidrio == v.tipo) vidrio = &v;
  if (!vidrio)
    throw core::UserDataError("El tipo de vidrio «" + std::string(tipoVidrio) +
                              "» no está en la tabla de valores de huecos");
  const Marco* marco = nullptr;
  for (const Marco& m : kMarcos)
    if (tipoMarco == m.tipo) marco = &m;
  if (!marco)
    throw core::UserDataError("El tipo de marco «" + std::string(tipoMarco) +
                              "» no está en la tabla de valores de huecos");
  return {vidrio->U, vidrio->g, marco->U};
}

}  // namespace tarvo::standin

namespace tarvo {

ValoresTablaHueco standin::Host::tablasValoresHueco(std::string_view tipoVidrio, std::string_view tipoMarco) {
  return standin::tablasValoresHueco(tipoVidrio, tipoMarco);
}

}  // namespace tarvo
