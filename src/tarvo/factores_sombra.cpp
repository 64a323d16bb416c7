// The host's names of its shading functions.
#include "tarvo/factores_sombra.hpp"

#include "core/errors.hpp"

namespace tarvo {

std::string_view nombre(FuncionSombra f) {
  switch (f) {
    case FuncionSombra::Voladizos:
      return "Factor_Sombra_Voladizos";
    case FuncionSombra::VoladizosCalculos:
      return "Factor_Sombra_Voladizos_Calculos";
    case FuncionSombra::Retranqueo:
      return "Factor_Sombra_Retranqueo";
    case FuncionSombra::RetranqueoCalculos:
      return "Factor_Sombra_Retranqueo_Calculos";
    case FuncionSombra::LamasHorizontales:
      return "Factor_Sombra_Lamas_Horizontales";
    case FuncionSombra::LamasHorizontalesCalculos:
      return "Factor_Sombra_Lamas_Horizontales_Calculos";
    case FuncionSombra::LamasVerticales:
      return "Factor_Sombra_Lamas_Verticales";
    case FuncionSombra::LamasVerticalesCalculos:
      return "Factor_Sombra_Lamas_Verticales_Calculos";
    case FuncionSombra::Lucernarios:
      return "Factor_Sombra_Lucernarios";
    case FuncionSombra::ToldosA:
      return "Factor_Sombra_Toldos_A";
    case FuncionSombra::ToldosB:
      return "Factor_Sombra_Toldos_B";
  }
  throw core::InternalError("unknown shading function");
}

}  // namespace tarvo
