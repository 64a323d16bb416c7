// Forwards to the current host for the callers that still reach it through free functions; each
// goes once they call `tarvo::host()` themselves.
#include "tarvo/directorios.hpp"
#include "tarvo/envolvente.hpp"
#include "tarvo/funciones_calculo.hpp"
#include "tarvo/host.hpp"
#include "tarvo/listados.hpp"
#include "tarvo/sombras.hpp"

namespace tarvo {

const Listados& listadosWeb() { return host().listados(); }

double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) {
  return host().calculoCargasEdificio(tipoUso, potenciaIluminacion, area);
}

core::Value calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia) {
  return host().calculoPorcentajesSombras(poligonos, provincia);
}

core::ObjectPtr nuevaZonaTarvo() { return host().nuevaZonaTarvo(); }

core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                       const core::Value& peso, const core::Value& materiales) {
  return host().composicionCerramiento(nombre, transmitancia, peso, materiales);
}

std::string traduccion(std::string_view texto) { return host().traduccion(texto); }

BuscaDirectorios::BuscaDirectorios() : directorioDoc_(host().directorioDocumentos()) {}

}  // namespace tarvo
