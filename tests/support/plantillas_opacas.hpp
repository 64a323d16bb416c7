// The catalogue's insulation templates of every opaque solution type, built in code: the solutions
// the opaque steps look up by type.
#pragma once

#include <map>
#include <string>

#include "addon/medidas_fabricante.hpp"

namespace modeltest {

// One template per type, ids 1 to 9 in this order; each named "Solución <type>", with the flags of
// its element kind (facade, roof or floor) and a board-and-finish-free price of its own.
inline std::map<addon::TipoSolucion, addon::MedidaFabricante*> plantillasOpacas() {
  struct Tipo {
    const char* tipo;
    bool fachada, cubierta, suelo, exterior;
  };
  const Tipo tipos[] = {
      {"TrasdosadoInteriorDirecto", true, false, false, false},
      {"TrasdosadoInteriorAutoportante", true, false, false, false},
      {"RellenoCamara", true, false, false, false},
      {"FachadaVentilada", true, false, false, true},
      {"Sate", true, false, false, true},
      {"CubiertaInterior", false, true, false, false},
      {"CubiertaExterior", false, true, false, true},
      {"SueloExterior", false, false, true, true},
      {"SueloInterior", false, false, true, false},
  };
  std::map<addon::TipoSolucion, addon::MedidaFabricante*> r;
  int id = 0;
  for (const Tipo& t : tipos) {
    addon::ArgumentosAislamientoFabricante a;
    a.nombre = std::string("Solución ") + t.tipo;
    a.nombreMMFinal = std::string("Medida ") + t.tipo;
    a.tipoSolucion = t.tipo;
    a.descripcion = "";
    a.costeUnitario = 20.0;
    a.vidaUtil = 30;
    a.imagen = "";
    a.porExterior = t.exterior;
    a.url = "";
    a.nuevosPT = {"", "", "", "", "", "", ""};
    a.aislaFachada = t.fachada;
    a.aislaCubierta = t.cubierta;
    a.aislaSuelo = t.suelo;
    a.aislaVertical = t.fachada;
    a.aislaHorizontalSuperior = t.cubierta;
    a.aislaHorizontalInferior = t.suelo;
    a.id = ++id;
    r[orm::choiceOf<addon::TipoSolucion>(t.tipo).value()] = &addon::nuevaMedidaMejoraAislamientoFabricante(a);
  }
  return r;
}

}  // namespace modeltest
