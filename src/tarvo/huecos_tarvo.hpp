// The host's names of its opening objects: their module and classes, and the attributes the model
// reads and writes by name.
#pragma once

#include <string_view>

namespace tarvo {

// The host's module and class names of its opening objects.
inline constexpr const char* kModuloHuecos = "Envolvente.objetosEnvolvente";
inline constexpr const char* kHuecoEstimadas = "HuecoEstimadas";
inline constexpr const char* kHuecoConocidas = "HuecoConocidas";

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
}  // namespace atributosHueco

}  // namespace tarvo
