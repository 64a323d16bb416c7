// The host's names of its opening objects: their module and classes, and the attributes the model
// reads and writes by name.
#pragma once

#include <string_view>

namespace core {
class HostObject;
}

namespace tarvo {

// The host's module and class names of its opening objects.
inline constexpr const char* kModuloHuecos = "Envolvente.objetosEnvolvente";
inline constexpr const char* kHuecoEstimadas = "HuecoEstimadas";
inline constexpr const char* kHuecoConocidas = "HuecoConocidas";

// Whether the host opening object `o` is of the class `clase` (kHuecoEstimadas, kHuecoConocidas):
// by its class's own name, or by the one it names in `atributosHueco::kClase`, as the objects the
// host's measure groups hold do.
bool esHuecoDeClase(const core::HostObject& o, std::string_view clase);

// Attributes of an opening object. They are the host's names: our own field names may change,
// these may not.
namespace atributosHueco {
inline constexpr std::string_view kSuperficie = "superficie";
inline constexpr std::string_view kMultiplicador = "multiplicador";
inline constexpr std::string_view kLongitud = "longitud";
inline constexpr std::string_view kAltura = "altura";
inline constexpr std::string_view kPorcMarco = "porcMarco";
inline constexpr std::string_view kTipoVidrio = "tipoVidrio";
inline constexpr std::string_view kTipoMarco = "tipoMarco";
// The known-mode object's typed values, texts.
inline constexpr std::string_view kUvidrioConocido = "UvidrioConocido";
inline constexpr std::string_view kGvidrioConocido = "GvidrioConocido";
inline constexpr std::string_view kUmarcoConocido = "UmarcoConocido";
// The attributes the add-on writes into an opening object, as the host names them.
inline constexpr std::string_view kDescripcion = "descripcion";
inline constexpr std::string_view kTipo = "tipo";
inline constexpr std::string_view kUvidrio = "Uvidrio";
inline constexpr std::string_view kGvidrio = "Gvidrio";
inline constexpr std::string_view kUmarco = "Umarco";
inline constexpr std::string_view kOrientacion = "orientacion";
inline constexpr std::string_view kCorrectorFSCTE = "correctorFSCTE";
inline constexpr std::string_view kCorrectorFSInvierno = "correctorFSInvierno";
inline constexpr std::string_view kCorrectorFSVerano = "correctorFSVerano";
inline constexpr std::string_view kCerramientoAsociado = "cerramientoAsociado";
inline constexpr std::string_view kPermeabilidadChoice = "permeabilidadChoice";
inline constexpr std::string_view kPermeabilidadValor = "permeabilidadValor";
inline constexpr std::string_view kAbsortividadValor = "absortividadValor";
inline constexpr std::string_view kTieneProteccionSolar = "tieneProteccionSolar";
inline constexpr std::string_view kElementosProteccionSolar = "elementosProteccionSolar";
inline constexpr std::string_view kPatronSombras = "patronSombras";
inline constexpr std::string_view kDobleVentana = "dobleVentana";
inline constexpr std::string_view kSubgrupo = "subgrupo";
// The class an object of a measure group names itself by, a text of the host's.
inline constexpr std::string_view kClase = "__tipo__";
}  // namespace atributosHueco

}  // namespace tarvo
