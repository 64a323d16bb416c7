// What a project's measure sets show once rated again, gathered set by set in the order the model
// needs: the rating, the result, the improved project, then what reads it.
#include "resultados/conjuntos.hpp"

#include <sstream>

#include "model/conjuntos/conjuntos.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/proyecto.hpp"
#include "resultados/texto.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace resultados {

using core::Value;
using model::ConjuntoMedidaMejora;

// A core::Error in the rating, the result, the improved project, the mean U or the equipment
// changes leaves this function and no list is returned. The three justifications differ: theirs is
// caught and kept in the field.
std::vector<VistaConjunto> conjuntos(model::Proyecto& proyecto) {
  using C = ConjuntoMedidaMejora;
  std::vector<VistaConjunto> r;
  for (C* c : proyecto.related(model::Proyecto::conjuntos)) {
    VistaConjunto v;
    v.nombre = c->value(C::nombre);
    // Called for what it leaves on the set, as nothing is returned here. The result on the next
    // line is taken from the same set, so it has to follow.
    c->calculoCalificacion();
    v.resultado = resultadoMM(*c, &proyecto);
    // The reference is used below for the improved project's name alone. The set's comparisons
    // further down still need this call to have happened first, so it can't be moved next to that
    // name.
    model::Proyecto& mejorado = c->convierteEnCasoBase();
    v.U = transmitanciasMedias(*c);
    v.acs = c->get_cambios_equipos_ACS();
    v.cal = c->get_cambios_equipos_Cal();
    v.acsYCal = c->get_cambios_equipos_ACS_Cal();
    v.proyectoMejorado = mejorado.value(model::Proyecto::nombre);
    // The lambda runs inside calcula, before the statement ends, so capturing the loop's pointer
    // by reference is enough. A failing justification keeps its message and kind, and the next
    // ones are still tried.
    v.justificacionElementos = Texto::calcula([&] { return c->get_listado_elementos_envolvente_rehabilitados_justificacion(); });
    v.justificacionUBase = Texto::calcula([&] { return c->get_UcasoBase_justificacion(); });
    v.justificacionUMejorado = Texto::calcula([&] { return c->get_UcasoMejorado_justificacion(); });
    r.push_back(std::move(v));
  }
  return r;
}

// Lines are cut at each newline once the markup is gone. A blank line in the middle stays as an
// empty string, and a final newline adds nothing: plain text "a", newline, newline, "b", newline
// gives "a", "" and "b". Empty text gives an empty vector.
std::vector<std::string> lineasDeTextoPlano(std::string_view marcado) {
  std::vector<std::string> r;
  std::istringstream lineas(model::textoPlanoDeMarcado(marcado));
  for (std::string linea; std::getline(lineas, linea);) r.push_back(linea);
  return r;
}

namespace {

// Works on a list of pointers to records of one class, with that class's name field. The pointers
// are followed unchecked, so they must not be null. A record without a name gives "-", which keeps
// the result as long as the list.
template <class Lista, class Nombre>
std::vector<std::string> nombresDe(const Lista& registros, const Nombre& nombre) {
  std::vector<std::string> r;
  for (const auto* e : registros) r.push_back(e->getOr(nombre, std::string("-")));
  return r;
}

}  // namespace

// Neither rates the sets nor builds their improved projects, so conjuntos must have run on the
// same project beforehand. The order of the sets is the project's, with those of other classes
// left out.
std::vector<VistaConjuntoEdificioCompleto> conjuntosEdificioCompleto(model::Proyecto& proyecto) {
  using C = ConjuntoMedidaMejora;
  std::vector<VistaConjuntoEdificioCompleto> r;
  for (C* c : proyecto.related(model::Proyecto::conjuntos)) {
    // Classes are compared by the address of their description, so this is an exact match: a set
    // of a class derived from the whole-building one would be skipped too.
    if (&c->cls() != &orm::info<model::ConjuntoMedidaMejoraEdificioCompleto>()) continue;
    VistaConjuntoEdificioCompleto v;
    v.nombre = c->value(C::nombre);
    v.ruta = c->value(C::ruta);
    // The file stays without a value when the set has no host group object, or when that group
    // lacks the attribute. That is distinct from an attribute that is there but holds an empty
    // value.
    const Value grupo = c->value(C::conjuntoTarvo);
    if (grupo.isObject() && grupo.object().has(tarvo::atributosGrupo::kMejoras))
      v.archivo = grupo.object().get(tarvo::atributosGrupo::kMejoras);
    // Each question is wrapped on its own, so one the model can't answer carries its reason while
    // the others keep their answers.
    v.mejoraAislamiento = Respuesta::calcula([&] { return c->esMejoraAislamiento(); });
    v.mejoraHuecos = Respuesta::calcula([&] { return c->esMejoraHuecos(); });
    v.mejoraInstalacionesTermicas = Respuesta::calcula([&] { return c->esMejoraInstalacionesTermicas(); });
    v.mejoraIluminacion = Respuesta::calcula([&] { return c->esMejoraDeIluminacion(); });
    v.cambioCalderaPorBombaDeCalor = Respuesta::calcula([&] { return c->hay_cambio_caldera_por_BdC(); });
    v.anadeContribuciones = Respuesta::calcula([&] { return c->hay_cambios_instalaciones_contribucionesEnergeticas(); });
    v.anadeSolarTermicaACS = Respuesta::calcula([&] { return c->hay_cambios_instalaciones_SolarTermicaACS(); });
    v.superficieRehabilitada = Cifra::calcula([&] { return c->superficie_envolvente_rehabilitada(); });
    v.porcentajeRehabilitado = Cifra::calcula([&] { return c->porcentaje_envolvente_rehabilitada(); });
    // One call to the model gives both lists, so they stand or fall together. If naming the second
    // list fails after the first was stored, the handler replaces both, and a half-filled pair is
    // not shown.
    try {
      const C::ElementosRehabilitados e = c->get_listado_elementos_envolvente_rehabilitados();
      v.huecosRehabilitados = Nombres::de(nombresDe(e.huecos, model::Hueco::nombre));
      v.cerramientosRehabilitados = Nombres::de(nombresDe(e.cerramientos, model::Cerramiento::nombre));
    } catch (const core::Error& e) {
      v.huecosRehabilitados = v.cerramientosRehabilitados = Nombres::sinValor(e);
    }
    // Not wrapped, unlike its neighbours: a core::Error here ends the whole function instead of
    // marking one field.
    v.U = transmitanciasMedias(*c);
    // Same pattern as the renovated elements: the removed and added contributions come from a
    // single comparison and share its error.
    try {
      const C::CambiosContribuciones cambios = c->get_cambios_medida_ContribucionesEnergeticas();
      v.contribucionesQuitadas = Nombres::de(nombresDe(cambios.quitadas, model::Instalacion::nombre));
      v.contribucionesAnadidas = Nombres::de(nombresDe(cambios.anadidas, model::Instalacion::nombre));
    } catch (const core::Error& e) {
      v.contribucionesQuitadas = v.contribucionesAnadidas = Nombres::sinValor(e);
    }
    // The split into lines happens inside the lambda, so an error from either the justification or
    // the removal of its markup ends up as this field's reason.
    v.justificacionUBase =
        ConMotivo<std::vector<std::string>>::calcula([&] { return lineasDeTextoPlano(c->get_UcasoBase_justificacion()); });
    v.justificacionUMejorado = ConMotivo<std::vector<std::string>>::calcula(
        [&] { return lineasDeTextoPlano(c->get_UcasoMejorado_justificacion()); });
    r.push_back(std::move(v));
  }
  return r;
}

namespace {

using MedidaInstalaciones = model::MedidaMejoraInstalaciones;

// Pairs the operation's name with a pointer to it, so that one loop can call them all on a
// measure. The name is a string literal, which is why the views can keep the bare pointer after
// the measure is gone.
struct ListaDeCambios {
  const char* nombre;
  MedidaInstalaciones::CambiosInstalaciones (MedidaInstalaciones::*cambios)() const;
};
// The order here is the order of the lists in the view. An operation fits if it is const, takes no
// arguments and returns CambiosInstalaciones; adding a row is enough to have it called and shown.
// The text isn't checked against the pointer beside it, so change both together.
constexpr ListaDeCambios kListasDeCambios[] = {
    {"get_cambios_medida_SoloACS_SoloCal_Mixto2", &MedidaInstalaciones::get_cambios_medida_SoloACS_SoloCal_Mixto2},
    {"get_cambios_medida_SoloRef", &MedidaInstalaciones::get_cambios_medida_SoloRef},
    {"get_cambios_medida_Clima", &MedidaInstalaciones::get_cambios_medida_Clima},
    {"get_cambios_medida_Mixto3", &MedidaInstalaciones::get_cambios_medida_Mixto3},
    {"get_cambios_medida_ventiladores", &MedidaInstalaciones::get_cambios_medida_ventiladores},
    {"get_cambios_medida_bombas", &MedidaInstalaciones::get_cambios_medida_bombas},
    {"get_cambios_medida_torresRefrigeracion", &MedidaInstalaciones::get_cambios_medida_torresRefrigeracion},
    {"get_cambios_medida_ContribucionesEnergeticas",
     &MedidaInstalaciones::get_cambios_medida_ContribucionesEnergeticas},
};
// The yes-or-no counterpart of ListaDeCambios, kept apart because the pointer's return type
// differs.
struct PreguntaDeCambios {
  const char* nombre;
  bool (MedidaInstalaciones::*pregunta)() const;
};
// The boiler replacement and solar hot water questions are not in this table: medidasInstalaciones
// asks them separately and gives them fields of their own.
constexpr PreguntaDeCambios kPreguntasDeCambios[] = {
    {"hay_cambios_instalaciones_soloACS_soloCal_mixto2",
     &MedidaInstalaciones::hay_cambios_instalaciones_soloACS_soloCal_mixto2},
    {"hay_cambios_instalaciones_refrigeracion", &MedidaInstalaciones::hay_cambios_instalaciones_refrigeracion},
    {"hay_cambios_instalaciones_clima", &MedidaInstalaciones::hay_cambios_instalaciones_clima},
    {"hay_cambios_instalaciones_mixto3", &MedidaInstalaciones::hay_cambios_instalaciones_mixto3},
    {"hay_cambios_instalaciones_ventiladores", &MedidaInstalaciones::hay_cambios_instalaciones_ventiladores},
    {"hay_cambios_instalaciones_bombas", &MedidaInstalaciones::hay_cambios_instalaciones_bombas},
    {"hay_cambios_instalaciones_torresRefrigeracion",
     &MedidaInstalaciones::hay_cambios_instalaciones_torresRefrigeracion},
    {"hay_cambios_instalaciones_contribucionesEnergeticas",
     &MedidaInstalaciones::hay_cambios_instalaciones_contribucionesEnergeticas},
    {"hay_cambios_instalaciones_iluminacion", &MedidaInstalaciones::hay_cambios_instalaciones_iluminacion},
    {"hay_cambios_instalacionesTermicas_o_iluminacion",
     &MedidaInstalaciones::hay_cambios_instalacionesTermicas_o_iluminacion},
    {"hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario",
     &MedidaInstalaciones::hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario},
};

// Copies names and classes into strings, so the result does not depend on the installation records
// staying alive. The class tells apart installations that share a name.
std::vector<CambioInstalacion> cambiosDe(const std::vector<model::Instalacion*>& lista) {
  std::vector<CambioInstalacion> r;
  for (const model::Instalacion* i : lista)
    r.push_back({valorHost(i->value(model::Instalacion::nombre)), i->cls().name()});
  return r;
}

}  // namespace

// The list is flat: a set with two installations measures gives two consecutive entries with the
// same set name, and a set with none gives no entry.
std::vector<VistaMedidaInstalaciones> medidasInstalaciones(model::Proyecto& proyecto) {
  using C = ConjuntoMedidaMejora;
  std::vector<VistaMedidaInstalaciones> r;
  for (C* c : proyecto.related(model::Proyecto::conjuntos)) {
    for (MedidaInstalaciones* medida : c->listado_medidasMejora_instalaciones()) {
      VistaMedidaInstalaciones v;
      v.nombre = medida->value(model::MedidaMejora::nombre);
      v.conjunto = c->value(C::nombre);
      v.filas = revisaFilasDe(medida->related(MedidaInstalaciones::instalaciones));
      for (const ListaDeCambios& l : kListasDeCambios) {
        // Inside the lambda, c is the pair of removed and added installations and hides the set of
        // the outer loop. Reading the records' names is also covered by calcula, so an error there
        // belongs to this list alone.
        v.listas.push_back({l.nombre, ConMotivo<CambiosInstalaciones>::calcula([&] {
                              const MedidaInstalaciones::CambiosInstalaciones c = (medida->*l.cambios)();
                              return CambiosInstalaciones{cambiosDe(c.quitadas), cambiosDe(c.anadidas)};
                            })});
      }
      // The answers follow the table's order, and a failed one still takes its place with its
      // reason, so positions match between measures.
      for (const PreguntaDeCambios& p : kPreguntasDeCambios)
        v.preguntas.push_back({p.nombre, Respuesta::calcula([&] { return (medida->*p.pregunta)(); })});
      v.cambioCalderaPorBombaDeCalor = Respuesta::calcula([&] { return medida->hay_cambio_caldera_por_BdC(); });
      v.anadeSolarTermicaACS = Respuesta::calcula([&] { return medida->hay_cambios_instalaciones_SolarTermicaACS(); });
      r.push_back(std::move(v));
    }
  }
  return r;
}

}  // namespace resultados
