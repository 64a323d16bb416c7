// Copies built from values alone, for the figures that need no model project.
#pragma once

#include <optional>
#include <string>

#include "iso52016/copias.hpp"

namespace iso52016test {

inline iso52016::CerramientoISO52016 opaco(std::string nombre, std::optional<model::TipoCerramiento> tipo,
                                           std::optional<model::ContactoCerramiento> contacto, double U,
                                           double masaM2 = 200.0, double superficie = 10.0,
                                           std::string orientacion = "Norte") {
  iso52016::CerramientoISO52016 c;
  c.nombre = std::move(nombre);
  c.tipo = tipo;
  c.enContactoCon = contacto;
  c.U = U;
  c.masaM2 = masaM2;
  c.superficieBruta = superficie;
  c.orientacion = std::move(orientacion);
  return c;
}

// An opening whose own glazing gives its U (no frame), so no source opening is needed.
inline iso52016::HuecoISO52016 hueco(std::string nombre, double U, std::string orientacion = "Sur",
                                     iso52016::ClaseHueco clase = iso52016::ClaseHueco::Hueco,
                                     double superficie = 1.0) {
  iso52016::HuecoISO52016 h;
  h.nombre = std::move(nombre);
  h.Uvidrio = U;
  h.porcMarco = 0.0;
  h.orientacion = std::move(orientacion);
  h.tipo = clase;
  h.superficie = superficie;
  return h;
}

}  // namespace iso52016test
