// The stand-in's host opening objects: an estimated-mode opening (doors included) and a known-mode one.
#pragma once

#include <string>
#include <string_view>

#include "core/pickle.hpp"
#include "core/value.hpp"
#include "tarvo/huecos_tarvo.hpp"

namespace tarvo {

// The 26-item creation list of a new host opening object, built afresh so that no two objects
// share a list: see HuecoEstimadas for what each position holds.
core::Value datosHuecoNuevo();
// The host's solar-protection list of an opening without any protection (25 positions).
core::Value proteccionesVaciasTarvo();

// The known-mode object's own thermal values from its typed texts: `Uvidrio`, `Gvidrio` and
// `Umarco` (an empty glass text counts 0), then `Uhueco` and `factorSolar` with its frame share.
// Works on objects read back from a project file as well. UserDataError for a text that is no
// number.
void calculoPropiedadesTermicas(core::HostObject& objeto);

// The host object of an opening in estimated mode. Built from `datosHueco`, 26 positions:
//   0 descripcion, 1 tipo, 2 superficie, 3 orientacion, 4 multiplicador, 5 the three correctors
//   (correctorFSCTE, correctorFSInvierno, correctorFSVerano), 6 cerramientoAsociado,
//   7 permeabilidadChoice, 8 permeabilidadValor, 9 absortividadValor, 10 indicesLibreria (the
//   host library's glass and frame entries, 0 for none), 11 tieneProteccionSolar,
//   12 elementosProteccionSolar, 13 patronSombras, 14 longitud, 15 altura, 16 subgrupo,
//   17 tipoVidrio, 18 tipoMarco, 19 porcMarco, 20 Uvidrio, 21 Gvidrio, 22 Umarco, 23 Uhueco,
//   24 factorSolar, 25 dobleVentana (empty text: none).
// Its `__tipo__` names its class. A project file keeps it as the host's own class.
class HuecoEstimadas : public core::pickle::PickledObject {
 public:
  explicit HuecoEstimadas(const core::Value& datosHueco) : HuecoEstimadas(datosHueco, kHuecoEstimadas) {}
  core::ObjectPtr clone() const override { return std::make_shared<HuecoEstimadas>(*this); }

 protected:
  HuecoEstimadas(const core::Value& datosHueco, const char* clase);
};

// The host object of an opening in known mode; it also keeps `UvidrioConocido`,
// `GvidrioConocido` and `UmarcoConocido` as texts.
class HuecoConocidas : public HuecoEstimadas {
 public:
  explicit HuecoConocidas(const core::Value& datosHueco);
  core::ObjectPtr clone() const override { return std::make_shared<HuecoConocidas>(*this); }
  void calculoPropiedadesTermicas() { tarvo::calculoPropiedadesTermicas(*this); }
};

// Whether a value is a host opening object of the class named (by its module and class, so that
// objects read back from a project file count too).
bool esHuecoTarvo(const core::Value& v, std::string_view clase);

}  // namespace tarvo
