// A set's measures as the windows, the report and the main program list them: kind, name and costs,
// and for the maker's measures their solution and the products chosen.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.hpp"

namespace model {
class ConjuntoMedidaMejora;
class MedidaMejora;
}  // namespace model

namespace resultados {

// In the order the lists show them.
enum class TipoMedida { Aislamiento, Huecos, PuentesTermicos, Instalaciones };

// A catalogue product as the report's specification tables show it.
struct ProductoElegido {
  std::string nombre;
  std::string memoria;  // its description
  std::string imagen;  // picture file name; empty when it has none
};
// The insulation chosen: its thickness (cm) for the measure and its conductivity (W/mK).
struct AislamientoElegido : ProductoElegido {
  double espesor = 0.0;
  double conductividad = 0.0;
};
struct VidrioElegido {
  std::string nombre;
  double U = 0.0;  // W/m²K
  double FS = 0.0;  // solar factor
};
struct MarcoElegido {
  std::string nombre;
  double U = 0.0;  // W/m²K
};
// What a window measure holds for one orientation ("Norte" ... "Lucernarios") or for all ("Todas").
struct HuecoElegido {
  std::string orientacion;
  std::optional<VidrioElegido> vidrio;
  std::optional<MarcoElegido> marco;
  core::Value estanqueidad;  // the airtightness class, as the catalogue gives it
};

// What a maker's measure carries of its catalogue solution and the user's choices.
struct SolucionFabricante {
  bool aislamiento = false;  // an insulation measure, else a window measure
  std::string tipoSolucion;  // "Sate", "Vidrio", "VidrioYMarco"...
  // An insulation measure's finished name (`nombreMMFinal`), by which step 0 lists it; the report and
  // the host's cost rows name it by its `nombre`. Empty when it has none.
  std::string nombreFinal;
  std::string descripcion;
  std::string imagen;
  std::vector<std::string> ventajas;
  // Insulation measures.
  std::optional<AislamientoElegido> aislante;
  std::optional<ProductoElegido> placa;
  std::optional<ProductoElegido> acabado;
  // Window measures: the choice for all orientations, then each orientation in the fixed order
  // "Norte", "NE", "Este", "SE", "Sur", "SO", "Oeste", "NO", "Lucernarios".
  HuecoElegido todas;
  std::vector<HuecoElegido> orientaciones;
};

struct VistaMedida {
  TipoMedida tipo = TipoMedida::Aislamiento;
  std::string clase;  // the record class's name
  std::string nombre;
  std::optional<double> inversion;  // €
  std::optional<double> vidaUtil;  // years
  std::optional<double> costeMantenimiento;  // €/year
  std::optional<SolucionFabricante> fabricante;  // only a maker's measure has one
};

// One measure.
VistaMedida vistaMedida(const model::MedidaMejora& medida, TipoMedida tipo);
// The set's measures: insulation, openings, thermal bridges, installations, each kind in the order
// its measures joined the set (an add-on set's lists hold the maker's measures too).
std::vector<VistaMedida> medidasDe(const model::ConjuntoMedidaMejora& conjunto);
// Whether the set holds one of the maker's measures.
bool hayMedidasFabricante(const model::ConjuntoMedidaMejora& conjunto);

}  // namespace resultados
