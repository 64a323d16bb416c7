// The host's option lists of lighting and of the auxiliary equipment of large tertiary buildings.
#include "tarvo/standin/listados.hpp"

namespace tarvo::standin {
namespace {

void fill(core::Value& list, std::initializer_list<const char*> options) {
  for (const char* option : options) list.list().push_back(entry({option}));
}

}  // namespace

void fillListadosEquipos(Listados& l) {
  // Activities of lit spaces: the same texts the exchange documents translate, so every activity a
  // record can hold has its English word.
  fill(l.tablaZona1, {"Administrativo en general", "Salas de diagnóstico", "Pabellones de exposición o ferias",
                      "Aulas y laboratorios", "Habitaciones de hospital", "Zonas comunes",
                      "Almacenes, archivos, salas técnicas y cocinas", "Espacios deportivos", "Otros"});
  // Activities admitted in representation zones. The host's own table is not known here: this is a
  // stand-in of the same form, a part of the general activities without the technical and care
  // spaces, so that an activity of the general table can be refused for such a zone.
  fill(l.tablaZona2, {"Administrativo en general", "Pabellones de exposición o ferias", "Zonas comunes",
                      "Espacios deportivos", "Otros"});
  // Lamp types: the texts the exchange documents translate.
  fill(l.listaTipoEquipo,
       {"Incandescentes halógenas", "Fluorescencia lineal de 26 mm", "Fluorescencia lineal de 16 mm",
        "Fluorescencia compacta", "Sodio Blanco", "Vapor de Mercurio", "Halogenuros metálicos", "Inducción", "LED"});

  // Equipment types: the constant-flow (one-speed) type first, then the variable one; the estimated
  // record classes each admit exactly one of these texts, and the host rows store their positions.
  fill(l.listadoOpcionesVentiladores, {"Ventilador de caudal constante", "Ventilador de varias velocidades"});
  fill(l.listadoOpcionesBombas, {"Bomba de caudal constante", "Bomba de varias velocidades"});
  fill(l.listadoOpcionesTorreDeRefrigeracion,
       {"Torre de refrigeración: 1 velocidad", "Torre de refrigeración: velocidad variable"});
  // Services: the three texts the season hours of the host rows are filed under.
  fill(l.listadoOpcionesServicioVentiladores, {"ACS", "Calefacción", "Refrigeración"});
  fill(l.listadoOpcionesServicioBombas, {"ACS", "Calefacción", "Refrigeración"});
  // Definition modes, spelled as the equipment records store them in `modoDefinicion`.
  fill(l.listadoOpcionesConsumoBombasOVentiladores, {"Conocido (Ensayado/justificado)", "Estimado"});
  fill(l.listadoOpcionesConsumoBombasOVentiladoresCaudalVariable,
       {"Conocido (Ensayado/justificado)", "Estimado por escalones", "Estimado por curva"});
}

}  // namespace tarvo::standin
