// What a project's measure sets show once rated again: their results, improved projects, equipment
// changes and justifications; the whole-building sets' comparisons; the installations measures'
// rows and changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"
#include "resultados/cifra.hpp"
#include "resultados/elementos.hpp"
#include "resultados/filas.hpp"
#include "resultados/resultado_mm.hpp"

namespace resultados {

using Respuesta = ConMotivo<bool>;
using Texto = ConMotivo<std::string>;
using Nombres = ConMotivo<std::vector<std::string>>;

// --- every set of the project ---

struct VistaConjunto {
  core::Value nombre;
  ResultadoMM resultado;
  // The mean U of the insulated families, over the project and the improved project.
  TransmitanciasMedias U;
  // The generators it removes and adds: hot water, heating, hot water and heating.
  model::ConjuntoMedidaMejora::CambiosEquipos acs;
  model::ConjuntoMedidaMejora::CambiosEquipos cal;
  model::ConjuntoMedidaMejora::CambiosEquipos acsYCal;
  core::Value proyectoMejorado;  // its name
  // Their justifications, as markup for the certificate sheets.
  Texto justificacionElementos;
  Texto justificacionUBase;
  Texto justificacionUMejorado;
};
// Each set rated again, its result taken, and its improved project built.
std::vector<VistaConjunto> conjuntos(model::Proyecto& proyecto);

// --- the whole-building sets ---

struct VistaConjuntoEdificioCompleto {
  core::Value nombre;
  core::Value ruta;  // the file the set was loaded from
  std::optional<core::Value> archivo;  // the renovated building's file its host group names
  Respuesta mejoraAislamiento;
  Respuesta mejoraHuecos;
  Respuesta mejoraInstalacionesTermicas;
  Respuesta mejoraIluminacion;
  Respuesta cambioCalderaPorBombaDeCalor;
  Respuesta anadeContribuciones;
  Respuesta anadeSolarTermicaACS;
  Cifra superficieRehabilitada;  // m²
  Cifra porcentajeRehabilitado;  // % of the project's envelope
  // The renovated openings and opaque elements by name.
  Nombres huecosRehabilitados;
  Nombres cerramientosRehabilitados;
  TransmitanciasMedias U;
  // The energy contributions it removes and adds, by name.
  Nombres contribucionesQuitadas;
  Nombres contribucionesAnadidas;
  // The justifications of the mean U as plain text, one line each.
  ConMotivo<std::vector<std::string>> justificacionUBase;
  ConMotivo<std::vector<std::string>> justificacionUMejorado;
};
// Against the improved projects the sets' section left.
std::vector<VistaConjuntoEdificioCompleto> conjuntosEdificioCompleto(model::Proyecto& proyecto);

// A justification's markup as lines of plain text.
std::vector<std::string> lineasDeTextoPlano(std::string_view marcado);

// --- the installations measures ---

struct CambioInstalacion {
  std::string nombre;
  std::string clase;
};
struct CambiosInstalaciones {
  std::vector<CambioInstalacion> quitadas;
  std::vector<CambioInstalacion> anadidas;
};
struct ListaDeCambiosInstalaciones {
  const char* nombre;  // the model's operation
  ConMotivo<CambiosInstalaciones> cambios;
};
struct PreguntaSobreCambios {
  const char* nombre;  // the model's operation
  Respuesta respuesta;
};
struct VistaMedidaInstalaciones {
  core::Value nombre;
  core::Value conjunto;  // its set's name
  // Its installations' host rows as read against what they write.
  RevisionFilas filas;
  std::vector<ListaDeCambiosInstalaciones> listas;
  std::vector<PreguntaSobreCambios> preguntas;
  Respuesta cambioCalderaPorBombaDeCalor;
  Respuesta anadeSolarTermicaACS;
};
// Every installations measure of the project's sets, set by set.
std::vector<VistaMedidaInstalaciones> medidasInstalaciones(model::Proyecto& proyecto);

}  // namespace resultados
