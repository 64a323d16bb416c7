// The module tables of the building model: conversions between the host's words and the exchange
// documents', and the module values.
#pragma once

#include <string>

#include "core/value.hpp"

namespace model {

struct Tablas {
  core::Value diccionarioConversionCombustibleAGbgxml;
  core::Value diccionarioConversionCombustibleATarvo;
  core::Value diccAzimuth;
  core::Value diccOrientacion;
  core::Value diccionarioConversionTipoEdificio;
  core::Value diccionarioConversionActividadAGbxml;
  core::Value diccionarioConversionActividadATarvo;
  core::Value diccionarioConversionTipoLamaparaAGbxml;
  core::Value diccionarioConversionTipoLamaparaATarvo;
  core::Value diccionarioTipoEquipo;
  // Whether the gbXML writers place surfaces at random coordinates.
  bool ponCoordenadasAleatorias = true;
  // The load time in Europe/Madrid, ISO 8601 with the UTC offset: the creation date every document
  // written in this run carries.
  std::string ahora;
};

// Built once, at the first call (the load of the model).
const Tablas& tablas();

// The current time in Europe/Madrid, ISO 8601 with the UTC offset (microseconds only when there
// are any): the date a document takes when it is written.
std::string ahoraEnMadrid();

}  // namespace model
