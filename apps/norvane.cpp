// The add-on's main program: reads host project files into projects through the whole import and
// prints each building, its rating, its records and their figures, then exports, saves, reads the
// saved file again and prints what did not come back. Options and usage in main().
#include <spdlog/sinks/stdout_sinks.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iterator>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "addon/arranque.hpp"
#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/fixeddata.hpp"
#include "caes/actuacion.hpp"
#include "caes/envio.hpp"
#include "caes/fichas.hpp"
#include "caes/propietario.hpp"
#include "addon/traduccion.hpp"
#include "catalog/actualizacion.hpp"
#include "catalog/bbdd.hpp"
#include "addon/estado.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/utilidades.hpp"
#include "catalog/lector.hpp"
#include "catalog/registro.hpp"
#include "catalog/seleccion.hpp"
#include "core/numtext.hpp"
#include "core/temporal.hpp"
#include "core/winpath.hpp"
#include "core/xml_esquema.hpp"
#include "graficas/dibujo.hpp"
#include "hostdb/hostdbutils.hpp"
#include "hostlib/hostutils.hpp"
#include "hostlib/schedules.hpp"
#include "iso52016/calculo_horario.hpp"
#include "iso52016/cargas_internas.hpp"
#include "iso52016/copias.hpp"
#include "iso52016/motor_mensual_propio.hpp"
#include "iso52016/provisional/motores.hpp"
#include "iso52016/reparto.hpp"
#include "iso52016/resultados.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/condensaciones.hpp"
#include "model/construcciones/condensaciones_grafica.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/instalaciones/generadores.hpp"
#include "model/instalaciones/iluminacion.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/intercambio/importacion_documentos.hpp"
#include "model/proyecto/cte2020.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/zonas.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/muestra.hpp"
#include "tarvo/grupo_medidas.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/directorios.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/standin/huecos_tarvo.hpp"

namespace {

using core::Value;

std::string texto(const Value& v) {
  if (v.isNull()) return "-";
  if (v.isInt()) return core::num::pyStr(v.asReal());
  return core::hostText(v);
}

std::string item(const Value& lista, std::size_t i) {
  return lista.isList() && i < lista.list().size() ? texto(lista.list()[i]) : std::string();
}

std::string cifra(const core::HostObject& r, const std::string& nombre) {
  if (!r.has(nombre) || r.get(nombre).isNull()) return "-";
  return core::num::fixed(r.get(nombre).asReal(), 1);
}

std::string nota(const core::HostObject& r, const std::string& nombre) {
  return r.has(nombre) && r.get(nombre).isText() ? r.get(nombre).text() : "-";
}

void imprimir(const model::Tarvo& t, const std::filesystem::path& archivo) {
  const auto [version, programa] = t.getVersion();
  const Value admin = t.miembro(model::Tarvo::datosAdmin);
  const Value gen = t.miembro(model::Tarvo::datosGen);
  std::cout << "Proyecto: " << archivo.string() << " (Tarvo " << texto(version) << ", " << texto(programa) << ")\n";
  std::cout << "Edificio: " << item(admin, 0) << ", " << item(admin, 1) << ", " << item(admin, 2) << " ("
            << item(admin, 3) << ")\n";
  std::cout << "Zona climática HE1 " << item(gen, 4) << ", HE4 " << item(gen, 5) << "; superficie útil " << item(gen, 6)
            << " m²; " << item(gen, 8) << " plantas; año de construcción " << item(gen, 19) << "\n";
  std::cout << "Envolvente: cerramientos opacos " << t.listadoCerramientos().list().size() << ", huecos "
            << t.listadoHuecos().list().size() << ", puentes térmicos " << t.listadoPuentesTermicos().list().size()
            << "\n";
  std::size_t generadores = 0;
  for (std::size_t g = 0; g < 6; ++g) generadores += t.posicion(model::Tarvo::datosInstalaciones, g).list().size();
  std::cout << "Generadores: " << generadores << "\n\n";

  const Value edificio = t.miembro(model::Tarvo::datosEdificio);
  if (!t.getCasoValido()) {
    std::cout << "El edificio no se ha podido calificar.\n";
    for (const char* m : {"mensajeError", "mensajeAviso"})
      if (edificio.object().has(m) && !texto(edificio.object().get(m)).empty())
        std::cout << texto(edificio.object().get(m)) << "\n";
    return;
  }
  const core::HostObject& r = t.resultados().object();
  std::cout << "Calificación energética (aproximación propia del cálculo del programa anfitrión)\n";
  struct Fila {
    const char* etiqueta;
    const char* cifra;
    const char* unidad;
    const char* nota;
  };
  const Fila filas[] = {
      {"Demanda de calefacción", "ddaBrutaCal", "kWh/m² año", "ddaBrutaCal_nota"},
      {"Demanda de refrigeración", "ddaBrutaRef", "kWh/m² año", "ddaBrutaRef_nota"},
      {"Energía final", "enFinal", "kWh/m² año", nullptr},
      {"Energía primaria no renovable", "enPrimNoRen", "kWh/m² año", "enPrimNoRen_nota"},
      {"Emisiones de CO2", "emisiones", "kg CO2/m² año", "emisiones_nota"},
  };
  for (const Fila& f : filas) {
    std::ostringstream linea;
    linea << "  " << std::left << std::setw(32) << f.etiqueta << std::right << std::setw(8) << cifra(r, f.cifra) << " "
          << std::left << std::setw(20) << f.unidad;
    if (f.nota) linea << "clase " << nota(r, f.nota);
    std::cout << linea.str() << "\n";
  }
}

std::string veredicto(const Value& cumple) {
  return cumple.isNull() ? "exento" : cumple.truthy() ? "cumple" : "no cumple";
}

// A record's name, for the lines that list records of any family ("-" for a family without one).
std::string nombreDe(orm::Model& r) {
  if (auto* c = orm::as<model::Cerramiento>(&r)) return c->getOr(model::Cerramiento::nombre, std::string("-"));
  if (auto* h = orm::as<model::Hueco>(&r)) return h->getOr(model::Hueco::nombre, std::string("-"));
  if (auto* p = orm::as<model::PuenteTermico>(&r)) return p->getOr(model::PuenteTermico::nombre, std::string("-"));
  if (auto* i = orm::as<model::Instalacion>(&r)) return i->getOr(model::Instalacion::nombre, std::string("-"));
  if (auto* z = orm::as<model::Zona>(&r)) return z->getOr(model::Zona::nombre, std::string("-"));
  if (auto* s = orm::as<model::PatronSombra>(&r)) return s->getOr(model::PatronSombra::nombre, std::string("-"));
  if (auto* s = orm::as<model::SistemaConstructivo>(&r))
    return s->getOr(model::SistemaConstructivo::nombre, std::string("-"));
  if (orm::as<model::Proyecto>(&r)) return "proyecto";
  return "-";
}

// The project's records by class name: its lists and its satellites.
std::map<std::string, std::size_t> registrosPorClase(const model::Proyecto& proyecto) {
  using P = model::Proyecto;
  std::map<std::string, std::size_t> n;
  const auto cuenta = [&n](const auto& registros) {
    for (const orm::Model* r : registros) ++n[std::string(r->cls().name())];
  };
  cuenta(proyecto.related(P::zonas));
  cuenta(proyecto.related(P::patronesSombra));
  cuenta(proyecto.related(P::sistemasConstructivos));
  cuenta(proyecto.related(P::cerramientos));
  cuenta(proyecto.related(P::huecos));
  cuenta(proyecto.related(P::puentesTermicos));
  cuenta(proyecto.related(P::instalaciones));
  cuenta(proyecto.related(P::conjuntos));
  cuenta(proyecto.related(P::informacionExtra));
  const auto uno = [&n](const orm::Model* r) {
    if (r) ++n[std::string(r->cls().name())];
  };
  uno(proyecto.related(P::datosAdministrativos));
  uno(proyecto.related(P::datosGenerales));
  uno(proyecto.related(P::datosCliente));
  uno(proyecto.related(P::datosCertificador));
  uno(proyecto.related(P::datosInforme));
  uno(proyecto.related(P::preciosEnergia));
  return n;
}

// The classes whose number of records differs between two counts, as "Clase: antes -> ahora".
std::vector<std::string> clasesConOtroNumero(const std::map<std::string, std::size_t>& antes,
                                             const std::map<std::string, std::size_t>& ahora) {
  std::map<std::string, std::pair<std::size_t, std::size_t>> clases;
  for (const auto& [c, n] : antes) clases[c].first = n;
  for (const auto& [c, n] : ahora) clases[c].second = n;
  std::vector<std::string> distintas;
  for (const auto& [c, n] : clases)
    if (n.first != n.second)
      distintas.push_back(c + ": " + std::to_string(n.first) + " -> " + std::to_string(n.second));
  return distintas;
}

void imprimirRegistrosYProblemas(const model::Proyecto& proyecto) {
  std::cout << "\nRegistros importados por clase\n";
  for (const auto& [clase, n] : registrosPorClase(proyecto)) std::cout << "  " << clase << ": " << n << "\n";
  const std::vector<std::string> problemas = proyecto.problemasDeImportacion();
  std::cout << "Problemas de la importación: " << problemas.size() << "\n";
  for (const std::string& p : problemas) std::cout << "  " << p << "\n";
}

// The project's openings: each one's transmittance, summer solar factor, solar correctors and CTE
// 2020 HE1 verdicts.
void imprimirHuecos(model::Proyecto& proyecto) {
  using H = model::Hueco;
  std::cout << "\nHuecos (U en W/m²K; correctores CTE/invierno/verano; HE1 2020)\n";
  for (model::Hueco* hueco : proyecto.related(model::Proyecto::huecos)) {
    std::cout << "  " << hueco->getOr(H::nombre, std::string()) << " (" << hueco->className() << ", "
              << hueco->orientacion().value_or("-") << ")";
    try {
      std::cout << ": U " << core::num::fixed(hueco->Uhueco(), 2);
      std::cout << ", factor solar de verano " << core::num::fixed(hueco->factorSolarHuecoVerano(), 3)
                << ", correctores " << core::num::fixed(hueco->correctorFactorSolar(), 2) << "/"
                << core::num::fixed(hueco->correctorFactorSolarInvierno(), 2) << "/"
                << core::num::fixed(hueco->correctorFactorSolarVerano(), 2);
      hueco->calculoCumple_CTE2020_HE1_Ulimite();
      hueco->calculoCumple_CTE2020_HE1_permeabilidadAire();
      std::cout << "; U límite " << texto(hueco->value(H::CTE2020_HE1_ULimite)) << " "
                << veredicto(hueco->value(H::CTE2020_cumpleHE1_ULimite)) << ", permeabilidad límite "
                << texto(hueco->value(H::CTE2020_HE1_permeabilidadAireLimite)) << " "
                << veredicto(hueco->value(H::CTE2020_cumpleHE1_permeabilidadAire)) << "\n";
    } catch (const core::Error& e) {
      std::cout << " — " << e.what() << "\n";
    }
  }
}

using model::filas::mismaCelda;

// Every position where `despues` differs from `antes`, below `ruta`, with both values: lists and
// tuples by index, dictionaries by key, host objects by attribute.
void posicionesQueDifieren(std::vector<std::string>& salida, const std::string& ruta, const Value& antes,
                           const Value& despues) {
  if (mismaCelda(antes, despues)) return;
  const auto secuencia = [](const Value& v) { return v.isList() || v.isTuple(); };
  if (secuencia(antes) && secuencia(despues)) {
    const std::size_t n = std::max(antes.items().size(), despues.items().size());
    for (std::size_t i = 0; i < n; ++i)
      posicionesQueDifieren(salida, ruta + "[" + std::to_string(i) + "]",
                            i < antes.items().size() ? antes.items()[i] : Value(),
                            i < despues.items().size() ? despues.items()[i] : Value());
    return;
  }
  if (antes.isDict() && despues.isDict()) {
    for (const auto& [clave, valor] : antes.dict()) {
      const Value* otro = despues.dict().find(clave);
      posicionesQueDifieren(salida, ruta + "[" + core::toRepr(clave) + "]", valor, otro ? *otro : Value());
    }
    for (const auto& [clave, valor] : despues.dict())
      if (!antes.dict().contains(clave))
        posicionesQueDifieren(salida, ruta + "[" + core::toRepr(clave) + "]", Value(), valor);
    return;
  }
  if (antes.isObject() && despues.isObject()) {
    const core::HostObject &a = antes.object(), &b = despues.object();
    for (const auto& [nombre, valor] : a.attributes())
      posicionesQueDifieren(salida, ruta + "." + nombre, valor, b.has(nombre) ? b.get(nombre) : Value());
    for (const auto& [nombre, valor] : b.attributes())
      if (!a.has(nombre)) posicionesQueDifieren(salida, ruta + "." + nombre, Value(), valor);
    return;
  }
  salida.push_back(ruta + ": " + core::toRepr(antes) + " -> " + core::toRepr(despues));
}

// The host arrays a project is exchanged through (the rating's own results left out).
struct Miembro {
  const char* nombre;
  const orm::Of<model::Tarvo>::Any* handle;
};
const Miembro kArraysTarvo[] = {
    {"version", &model::Tarvo::version},
    {"esEdificioExistente", &model::Tarvo::esEdificioExistente},
    {"datosGen", &model::Tarvo::datosGen},
    {"datosAdmin", &model::Tarvo::datosAdmin},
    {"datosEnvolvente", &model::Tarvo::datosEnvolvente},
    {"datosInstalaciones", &model::Tarvo::datosInstalaciones},
    {"datosAnalisis", &model::Tarvo::datosAnalisis},
    {"datosSombras", &model::Tarvo::datosSombras},
    {"nuevoListadoSombras", &model::Tarvo::nuevoListadoSombras},
    {"configuracionInforme", &model::Tarvo::configuracionInforme},
    {"diccInformacionExtra", &model::Tarvo::diccInformacionExtra},
    {"libreriaVidriosMarcos", &model::Tarvo::libreriaVidriosMarcos},
    {"listadoComposicionesCerramientos", &model::Tarvo::listadoComposicionesCerramientos},
    {"listadoConjuntosMMUsuario", &model::Tarvo::listadoConjuntosMMUsuario},
    {"listadoNombresSistemasConstrutivos", &model::Tarvo::listadoNombresSistemasConstrutivos},
};

// The host arrays as a project file keeps them (the measure groups without their rating).
std::vector<Value> copiaDeLosArrays(const model::Tarvo& t) {
  std::vector<Value> copia;
  for (const Miembro& m : kArraysTarvo) {
    if (!t.holds(*m.handle)) {
      copia.push_back(Value());
      continue;
    }
    const Value v = core::deepCopy(t.miembro(*m.handle));
    copia.push_back(m.handle == &model::Tarvo::listadoConjuntosMMUsuario ? model::Tarvo::gruposParaArchivo(v) : v);
  }
  return copia;
}

// Every position where the row written differs from the row read, with both values.
void posicionesQueCambian(std::ostream& detalle, const Value& fila, const Value& escrita) {
  const std::size_t n = std::max(fila.items().size(), escrita.items().size());
  for (std::size_t i = 0; i < n; ++i) {
    const Value antes = i < fila.items().size() ? fila.items()[i] : Value();
    const Value despues = i < escrita.items().size() ? escrita.items()[i] : Value();
    if (!mismaCelda(antes, despues))
      detalle << "    posición " << i << ": " << core::toRepr(antes) << " -> " << core::toRepr(despues) << "\n";
  }
}

// The host rows of the groups `desde` to `hasta` as the file gave them against the row the
// project's installation of the same name writes: the tally after `titulo`, then every row that
// does not come back as it was, position by position, or what stops its record writing it.
void revisarFilas(model::Proyecto& proyecto, std::string_view titulo, const Value& leidas, std::size_t desde,
                  std::size_t hasta) {
  std::size_t n = 0, cambian = 0;
  std::ostringstream detalle;
  for (std::size_t g = desde; g <= hasta && g < leidas.items().size(); ++g) {
    for (const Value& fila : leidas.items()[g].items()) {
      ++n;
      const std::string nombre = item(fila, 0);
      model::Instalacion* registro = nullptr;
      for (model::Instalacion* r : proyecto.related(model::Proyecto::instalaciones))
        if (r->getOr(model::Instalacion::nombre, std::string()) == nombre) registro = r;
      if (!registro) {
        ++cambian;
        detalle << "  " << nombre << ": la importación no ha hecho ningún registro con su nombre\n";
        continue;
      }
      Value escrita;
      try {
        escrita = registro->exportarAAplicacionTarvo();
      } catch (const core::Error& e) {
        ++cambian;
        detalle << "  " << nombre << " (" << registro->cls().name() << "): " << e.what() << "\n";
        continue;
      }
      if (mismaCelda(fila, escrita)) continue;
      ++cambian;
      detalle << "  " << nombre << " (" << registro->cls().name() << "):\n";
      posicionesQueCambian(detalle, fila, escrita);
    }
  }
  std::cout << titulo << n << "; cambian: " << cambian << "\n" << detalle.str();
}

// The installation rows of the host's groups against those the project's installations write, and
// the yearly consumption of each fan, pump and tower.
void revisarInstalaciones(model::Proyecto& proyecto, const Value& leidas) {
  revisarFilas(proyecto, "\nFilas de generadores leídas y escritas de nuevo: ", leidas, 0, 5);
  revisarFilas(proyecto,
               "\nFilas de iluminación, aire primario, ventiladores, bombas y torres leídas y escritas de nuevo: ",
               leidas, 7, 11);
  std::ostringstream consumos;
  for (model::Instalacion* i : proyecto.related(model::Proyecto::instalaciones)) {
    auto* equipo = orm::as<model::EquipoElectricoGranTerciario>(i);
    if (!equipo) continue;
    const std::optional<double> kWh = equipo->consumoKWh();
    consumos << "  " << i->getOr(model::Instalacion::nombre, std::string()) << " (" << i->cls().name()
             << "): " << (kWh ? core::toText(Value(*kWh)) : "None") << " kWh\n";
  }
  if (!consumos.str().empty()) std::cout << "Consumo anual de los equipos:\n" << consumos.str();
}

// The project's opaque elements: each one's definition mode, U, mass per m² and HE1 verdict,
// where its mode gives them.
void imprimirCerramientos(model::Proyecto& proyecto) {
  std::cout << "\nCerramientos opacos\n";
  for (model::Cerramiento* elemento : proyecto.related(model::Proyecto::cerramientos)) {
    orm::Model* r = elemento;
    const std::string nombre = elemento->getOr(model::Cerramiento::nombre, std::string());
    const std::string modo = r->getOr(model::Cerramiento::modoDefinicionU, std::string());
    std::cout << "  " << nombre << " (" << r->cls().name() << "): " << modo;
    if (r->isA(orm::info<model::CerramientoConocido>()) && r->value(model::Cerramiento::definidoPorCapas).truthy())
      std::cout << " por capas («"
                << texto(r->at(model::Cerramiento::sistemaConstructivo).value(model::SistemaConstructivo::nombre))
                << "»)";
    // An estimated element's U and mass come from its family's own estimate; a family without one
    // says so, and the others still go through.
    std::optional<double> U, masa;
    try {
      U = elemento->UWm2K();
      masa = elemento->masaKgM2();
    } catch (const core::Error& e) {
      std::cout << ": " << e.what() << "\n";
      continue;
    }
    std::cout << ", U " << (U ? core::num::fixed(*U, 2) : "-") << " W/m²K, "
              << (masa ? core::num::fixed(*masa, 2) : "-") << " kg/m²";
    elemento->calculoCumple_CTE2020_HE1_Ulimite();
    const Value cumple = r->value(model::Cerramiento::CTE2020_cumpleHE1_ULimite);
    std::cout << ", HE1 "
              << (cumple.isNull()   ? "-"
                  : cumple.truthy() ? "cumple"
                                    : "no cumple")
              << " (U límite " << texto(r->value(model::Cerramiento::CTE2020_HE1_ULimite)) << ")\n";
  }
}

// HS1 interstitial condensation of the opaque elements against outside air: each one's verdict and,
// for a layered one, the month its condensation starts and the water left at the end of the cycle.
void imprimirCondensaciones(model::Proyecto& proyecto) {
  std::cout << "\nCondensaciones intersticiales HS1 (agua en kg/m² al final del ciclo anual)\n";
  for (model::Cerramiento* elemento : proyecto.related(model::Proyecto::cerramientos)) {
    if (elemento->contacto() != model::ContactoCerramiento::Aire) continue;
    std::cout << "  " << elemento->getOr(model::Cerramiento::nombre, std::string()) << ": ";
    try {
      elemento->calculoCumple_CTE2020_HS1_condensacionesIntersticiales();
    } catch (const core::Error& e) {
      std::cout << e.what() << "\n";
      continue;
    }
    const Value cumple = elemento->value(model::Cerramiento::CTE2020_cumpleHS1_condensacionesIntersticiales);
    std::cout << (cumple == Value("faltanDatos") ? "faltan datos"
                  : cumple.isNull()              ? "-"
                  : cumple.truthy()              ? "cumple"
                                                 : "no cumple");
    model::CerramientoCondInterst comprobacion(elemento->argumentosCondensacion());
    comprobacion.calculoCumpleCondInterst();
    if (comprobacion.distribucionCondensadoAcumulado.empty()) {
      std::cout << "\n";
      continue;
    }
    // The cycle starts with the first condensing month; its own pressures hold no water yet.
    const std::vector<bool> primerMes = model::CerramientoCondInterst::comparaPresiones(
        comprobacion.distribucionPresionesSaturacion.front(), comprobacion.distribucionPresionesVapor.front());
    const bool condensa = std::find(primerMes.begin(), primerMes.end(), true) != primerMes.end();
    double agua = 0.0;
    for (double x : comprobacion.distribucionCondensadoAcumulado.back()) agua += x;
    std::cout << "; " << (condensa ? "condensa desde " + comprobacion.meses.front() : std::string("no condensa"))
              << ", agua al final " << core::num::fixed(agua, 5) << "\n";
  }
}

// The building's administrative data, as the import read them into the project's record.
void imprimirDatosAdministrativos(model::Proyecto& proyecto) {
  using A = model::DatosAdministrativos;
  model::DatosAdministrativos& admin = *proyecto.related(model::Proyecto::datosAdministrativos);
  std::cout << "\nDatos administrativos\n";
  std::cout << "  Edificio: " << texto(admin.value(A::nombre)) << "; dirección: " << texto(admin.value(A::direccion))
            << "; código postal: " << texto(admin.value(A::codigoPostal)) << "\n  Referencias catastrales:";
  const Value referencias = admin.value(A::listadoReferenciasCatastrales);
  if (!referencias.isList() || referencias.list().empty()) std::cout << " -";
  if (referencias.isList())
    for (const Value& r : referencias.list()) std::cout << " " << texto(r);
  std::cout << "\n";
}

// The project's thermal bridges, each with the opaque element it belongs to; ψ × length is what the
// bridge adds to the envelope's heat loss.
void imprimirPuentesTermicos(model::Proyecto& proyecto) {
  using T = model::PuenteTermico;
  std::cout << "\nPuentes térmicos (ψ en W/mK, longitud en m, ψ·L en W/K)\n";
  double total = 0.0;
  for (model::PuenteTermico* puente : proyecto.related(model::Proyecto::puentesTermicos)) {
    const double psi = puente->at(T::transmitanciaTermicaLineal), longitud = puente->at(T::longitud);
    total += psi * longitud;
    std::cout << "  " << texto(puente->value(T::nombre)) << " (" << texto(puente->value(T::tipo)) << ", "
              << texto(puente->at(T::cerramiento).value(model::Cerramiento::nombre)) << "): ψ "
              << core::num::fixed(psi, 2) << ", L " << core::num::fixed(longitud, 2) << ", ψ·L "
              << core::num::fixed(psi * longitud, 2) << "\n";
  }
  std::cout << "  Total ψ·L: " << core::num::fixed(total, 2) << " W/K\n";
}

// The export: every record that failed its check, with its class and what is wrong with it.
void imprimirErroresExportacion(model::Proyecto& proyecto) {
  const std::vector<model::ErrorExportacion> errores = proyecto.getErroresExportacion();
  std::cout << "\nErrores de la exportación: " << errores.size() << "\n";
  for (const model::ErrorExportacion& e : errores) {
    std::cout << "  " << e.clase->name() << " «" << nombreDe(*e.registro) << "»:";
    if (e.errores.empty()) std::cout << " corregido";
    for (const auto& [campo, entrada] : e.errores) {
      std::cout << " " << (entrada.verbose_name.empty() ? campo : entrada.verbose_name) << ":";
      for (const std::string& m : entrada.error) std::cout << " " << m;
      std::cout << ";";
    }
    std::cout << "\n";
  }
}

// A financial figure as the host answers it: a number with two decimals, a text as it is, "ninguno"
// when it cannot be computed.
std::string figura(const Value& v) {
  if (v.isNull()) return "ninguno";
  if (v.isInt() || v.isReal()) return core::num::fixed(v.asReal(), 2);
  return texto(v);
}

// The keys of an equipment change list, each as "a/b/c", joined by "; " ("ninguno" when empty).
std::string claves(const std::vector<model::ConjuntoMedidaMejora::ClaveEquipo>& lista) {
  if (lista.empty()) return "ninguno";
  std::string out;
  for (const auto& clave : lista) {
    std::string una;
    for (const std::string& parte : clave) una += (una.empty() ? "" : "/") + parte;
    out += (out.empty() ? "" : "; ") + una;
  }
  return out;
}

// What a figure of a set says, or the reason it has none.
template <class F>
std::string oMotivo(F&& figuraDelConjunto) {
  try {
    return figuraDelConjunto();
  } catch (const core::Error& e) {
    return std::string("sin valor (") + e.what() + ")";
  }
}

// Every measure set of the project rated again against it: its letters, indicators, costs and
// economics, the envelope it renovates, the mean U of the families it insulates, the generators it
// changes and its improved project; their justification texts go to `justificaciones`.
void imprimirConjuntos(model::Proyecto& proyecto, std::ostream& justificaciones) {
  using C = model::ConjuntoMedidaMejora;
  const std::vector<C*> conjuntos = proyecto.related(model::Proyecto::conjuntos);
  std::cout << "\nConjuntos de medidas de mejora: " << conjuntos.size() << "\n";
  auto dos = [](double x) { return core::num::fixed(x, 2); };
  for (C* c : conjuntos) {
    const std::string nombre = texto(c->value(C::nombre));
    c->calculoCalificacion();
    const Value r = c->resultados();
    std::cout << "  " << nombre << ": emisiones " << nota(r.object(), "emisiones_nota") << ", energía primaria no renovable "
              << nota(r.object(), "enPrimNoRen_nota") << " (" << cifra(r.object(), "enPrimNoRen") << " kWh/m²)\n";
    std::cout << "    Ahorro de demanda bruta cal/ref " << dos(c->porcAhorroDdaBrutaCal()) << "/"
              << dos(c->porcAhorroDdaBrutaRef()) << " %, neta cal/ref " << dos(c->porcAhorroDdaNetaCal()) << "/"
              << dos(c->porcAhorroDdaNetaRef()) << " %\n";
    std::cout << "    Reducción de energía primaria no renovable " << core::num::fixed(c->porcReduccionEnPrimNoRen(), 1)
              << " % (calefacción " << dos(c->porcReduccionEnPrimNoRenCal()) << " %, refrigeración "
              << dos(c->porcReduccionEnPrimNoRenRef()) << " %), ahorro " << dos(c->ahorroEnPrimNoRen())
              << " kWh/m²\n";
    std::cout << "    Coste energético anual " << oMotivo([&] { return dos(c->costeEnergeticoAnual()); })
              << " € (real " << oMotivo([&] { return dos(c->costeEnergeticoRealAnual()); }) << " €), ahorro "
              << oMotivo([&] { return dos(c->ahorroEconomicoAnual()); }) << " € (real "
              << oMotivo([&] { return dos(c->ahorroEconomicoRealAnual()); }) << " €)\n";
    const std::optional<double> inversion = c->inversion();
    std::cout << "    Inversión " << (inversion ? dos(*inversion) + " €" : std::string("ninguna")) << ", TIR "
              << figura(c->tir()) << ", VAN " << figura(c->van()) << ", retorno " << figura(c->payBack()) << "\n";
    std::cout << "    Envolvente rehabilitada " << oMotivo([&] {
      return dos(c->superficie_envolvente_rehabilitada()) + " m² (" + dos(c->porcentaje_envolvente_rehabilitada()) +
             " %), opaca " + dos(c->superficie_envolvente_opaca_rehabilitada()) + " m² (" +
             dos(c->porcentaje_envolvente_opaca_rehabilitada()) + " %)";
    }) << "\n";
    model::Proyecto& mejorado = c->convierteEnCasoBase();
    std::cout << "    U media de las familias aisladas: " << oMotivo([&] {
      const auto despues = c->get_UcasoMejorado();
      return dos(c->get_UcasoBase()) + " -> " + dos(despues.U) + " W/m²K (sobre " + dos(despues.superficie) + " m²)";
    }) << "\n";
    const auto acs = c->get_cambios_equipos_ACS();
    const auto cal = c->get_cambios_equipos_Cal();
    const auto ambos = c->get_cambios_equipos_ACS_Cal();
    std::cout << "    Equipos de ACS quitados: " << claves(acs.quitados) << "; añadidos: " << claves(acs.anadidos) << "\n";
    std::cout << "    Equipos de calefacción quitados: " << claves(cal.quitados) << "; añadidos: " << claves(cal.anadidos)
              << "\n";
    std::cout << "    Equipos de ACS y calefacción quitados: " << claves(ambos.quitados)
              << "; añadidos: " << claves(ambos.anadidos) << "\n";
    std::cout << "    Proyecto mejorado: " << texto(mejorado.value(model::Proyecto::nombre)) << "\n";

    justificaciones << "== " << nombre << "\n";
    justificaciones << "Elementos rehabilitados:\n"
                    << oMotivo([&] { return c->get_listado_elementos_envolvente_rehabilitados_justificacion(); })
                    << "\n";
    justificaciones << "U del caso base:\n" << oMotivo([&] { return c->get_UcasoBase_justificacion(); }) << "\n";
    justificaciones << "U del caso mejorado:\n" << oMotivo([&] { return c->get_UcasoMejorado_justificacion(); })
                    << "\n";
  }
}

// --- whole-building sets ---

// A justification as the terminal shows it: its plain text, every line indented by `sangria`.
std::string textoPlano(std::string_view marcado, const std::string& sangria) {
  std::string salida;
  std::istringstream lineas(model::textoPlanoDeMarcado(marcado));
  for (std::string linea; std::getline(lineas, linea);) salida += sangria + linea + "\n";
  return salida;
}

// --- the CTE 2020 verification, mains water and the project's data rows ---

// A stored check result as the section prints it.
std::string resultadoCTE(const Value& v) {
  switch (model::cumplimientoDe(v)) {
    case model::Cumplimiento::Cumple:
      return "cumple";
    case model::Cumplimiento::NoCumple:
      return "no cumple";
    case model::Cumplimiento::FaltanDatos:
      return "faltan datos";
    case model::Cumplimiento::SinValor:
      break;
  }
  return "sin resultado";
}

std::string cifraCTE(const Value& v) { return v.isNumber() && !v.isBool() ? core::num::fixed(v.asReal(), 2) : "-"; }

// "sí" or "no".
std::string siNo(bool si) { return si ? "sí" : "no"; }

// Names of records joined by ", " (`ninguno` when none).
template <class Lista>
std::string nombres(const Lista& registros, const char* ninguno = "ninguno") {
  if (registros.empty()) return ninguno;
  std::string out;
  for (orm::Model* r : registros) out += (out.empty() ? "" : ", ") + nombreDe(*r);
  return out;
}

// Every whole-building set of the project, against its improved project as the sets' section left
// it: its envelope, installation, lighting, generator and contribution tests, the envelope it
// renovates, the mean U of its renovated opaque elements before and after, and both justifications
// of them as plain text.
void imprimirConjuntosEdificioCompleto(model::Proyecto& proyecto) {
  using C = model::ConjuntoMedidaMejora;
  std::vector<C*> conjuntos;
  for (C* c : proyecto.related(model::Proyecto::conjuntos))
    if (&c->cls() == &orm::info<model::ConjuntoMedidaMejoraEdificioCompleto>()) conjuntos.push_back(c);
  std::cout << "\nConjuntos de edificio completo: " << conjuntos.size() << "\n";
  auto dos = [](double x) { return core::num::fixed(x, 2); };
  for (C* c : conjuntos) {
    const Value grupo = c->value(C::conjuntoTarvo);
    std::cout << "  " << texto(c->value(C::nombre)) << " (grupo «" << texto(c->value(C::ruta)) << "», archivo "
              << (grupo.isObject() && grupo.object().has(tarvo::atributosGrupo::kMejoras)
                   ? texto(grupo.object().get(tarvo::atributosGrupo::kMejoras))
                   : "-")
              << ")\n";
    std::cout << "    Mejora el aislamiento: " << oMotivo([&] { return siNo(c->esMejoraAislamiento()); })
              << "; los huecos: " << oMotivo([&] { return siNo(c->esMejoraHuecos()); }) << "\n";
    std::cout << "    Cambia las instalaciones térmicas o la iluminación: "
              << oMotivo([&] { return siNo(c->esMejoraInstalacionesTermicas()); })
              << "; la iluminación: " << oMotivo([&] { return siNo(c->esMejoraDeIluminacion()); }) << "\n";
    std::cout << "    Cambia una caldera por una bomba de calor: "
              << oMotivo([&] { return siNo(c->hay_cambio_caldera_por_BdC()); })
              << "; añade contribuciones energéticas: "
              << oMotivo([&] { return siNo(c->hay_cambios_instalaciones_contribucionesEnergeticas()); })
              << "; solar térmica para ACS: "
              << oMotivo([&] { return siNo(c->hay_cambios_instalaciones_SolarTermicaACS()); }) << "\n";
    std::cout << "    Envolvente rehabilitada " << oMotivo([&] {
      return dos(c->superficie_envolvente_rehabilitada()) + " m² (" + dos(c->porcentaje_envolvente_rehabilitada()) +
             " %)";
    }) << "\n";
    std::cout << "    Elementos rehabilitados: " << oMotivo([&] {
      const C::ElementosRehabilitados e = c->get_listado_elementos_envolvente_rehabilitados();
      return "huecos " + nombres(e.huecos) + "; cerramientos " + nombres(e.cerramientos);
    }) << "\n";
    std::cout << "    U media de los cerramientos rehabilitados: " << oMotivo([&] {
      const auto despues = c->get_UcasoMejorado();
      return dos(c->get_UcasoBase()) + " -> " + dos(despues.U) + " W/m²K (sobre " + dos(despues.superficie) + " m²)";
    }) << "\n";
    std::cout << "    Contribuciones energéticas quitadas: " << oMotivo([&] {
      const C::CambiosContribuciones cambios = c->get_cambios_medida_ContribucionesEnergeticas();
      return nombres(cambios.quitadas, "ninguna") + "; añadidas: " + nombres(cambios.anadidas, "ninguna");
    }) << "\n";
    // A justification that cannot be written says why on a line of its own.
    auto justificacion = [](std::string texto) { return texto.ends_with('\n') ? texto : "      " + texto + "\n"; };
    std::cout << "    Justificación de la U media del caso base:\n"
              << justificacion(oMotivo([&] { return textoPlano(c->get_UcasoBase_justificacion(), "      "); }));
    std::cout << "    Justificación de la U media del caso mejorado:\n"
              << justificacion(oMotivo([&] { return textoPlano(c->get_UcasoMejorado_justificacion(), "      "); }));
  }
}

// The project's data records against the host rows they were read from, each written back: the
// tally, then every position that does not come back as it was, or what stops a record writing it.
void revisarDatosDelProyecto(model::Proyecto& proyecto) {
  using P = model::Proyecto;
  struct Dato {
    const char* nombre;
    std::function<Value()> leida;
    std::function<Value()> escrita;
  };
  model::PreciosEnergia* precios = proyecto.related(P::preciosEnergia);
  model::DatosCertificador* certificador = proyecto.related(P::datosCertificador);
  model::DatosCliente* cliente = proyecto.related(P::datosCliente);
  model::DatosGenerales* generales = proyecto.related(P::datosGenerales);
  model::DatosInforme* informe = proyecto.related(P::datosInforme);
  // The administrative row as the file gave it: the certifier and the client each write their
  // positions into a copy of it.
  const Value admin = core::deepCopy(proyecto.tarvo().miembro(model::Tarvo::datosAdmin));
  const std::vector<Dato> datos = {
      {"PreciosEnergia (datosAnalisis[1])", [&] { return precios->value(model::PreciosEnergia::datosOriginalTarvo); },
       [&] { return precios->exportarAAplicacionTarvo(); }},
      {"DatosCertificador (datosAdmin)", [&] { return admin; },
       [&] { return certificador->exportarAAplicacionTarvo(core::deepCopy(admin)); }},
      {"DatosCliente (datosAdmin)", [&] { return admin; },
       [&] { return cliente->exportarAAplicacionTarvo(core::deepCopy(admin)); }},
      {"DatosGenerales (datosGen)", [&] { return generales->value(model::DatosGenerales::datosOriginalTarvo); },
       [&] { return generales->exportarAAplicacionTarvo(); }},
      {"DatosInforme (configuracionInforme)", [&] { return informe->value(model::DatosInforme::datosOriginalTarvo); },
       [&] { return informe->exportarAAplicacionTarvo(); }},
      {"InformacionExtra (diccInformacionExtra)",
       [&] { return core::deepCopy(proyecto.tarvo().miembro(model::Tarvo::diccInformacionExtra)); },
       [&] {
         auto d = Value::makeDict();
         for (model::InformacionExtra* i : proyecto.related(P::informacionExtra))
           d.dict().set(i->value(model::InformacionExtra::nombre), i->value(model::InformacionExtra::informacion));
         return d;
       }},
  };
  std::size_t cambian = 0;
  std::ostringstream detalle;
  for (const Dato& d : datos) {
    std::vector<std::string> posiciones;
    try {
      posicionesQueDifieren(posiciones, "", d.leida(), d.escrita());
    } catch (const core::Error& e) {
      ++cambian;
      detalle << "  " << d.nombre << ": " << e.what() << "\n";
      continue;
    }
    if (posiciones.empty()) continue;
    ++cambian;
    detalle << "  " << d.nombre << ":\n";
    for (const std::string& p : posiciones) detalle << "    " << p << "\n";
  }
  std::cout << "Datos del proyecto leídos de las filas de Tarvo y escritos de nuevo: " << datos.size()
            << "; cambian: " << cambian << "\n"
            << detalle.str();
}

// The ISO 52016 inputs of the building: its engine project, the copies of its elements, the merged
// elements the hourly engine receives, and the demands of the hourly stand-in with the primary
// energy the results record gives on them; the stand-in is not the ISO 52016-1 method: its figures
// are stand-in figures.
void imprimirISO52016(model::Proyecto& proyecto) {
  namespace iso = iso52016;
  std::cout << "\nEntradas ISO 52016\n";
  if (!proyecto.tarvo().getCasoValido()) {
    std::cout << "  No se calculan: el edificio no se ha podido calificar.\n";
    return;
  }
  try {
    const Value edificio = proyecto.datosEdificio();
    const Value iniciales = model::miembroHost(edificio, "datosIniciales", "datosEdificio");
    const Value globales = edificio.object().has("datosGlobales") ? edificio.object().get("datosGlobales") : Value();
    const auto motor = iso::ProyectoISO52016::desdeProyecto(proyecto, iniciales, globales);
    const iso::DatosProyectoISO52016& d = motor->datos();
    const std::string tipo = d.tipoEdificio;
    std::cout << "  Proyecto del motor: " << tipo << ", " << core::num::fixed(d.area, 2) << " m², altura "
              << core::num::fixed(d.altura, 2) << " m, ventilación " << core::num::fixed(d.tasaVentilacion, 3)
              << " 1/h, clase constructiva "
              << iso::texto(iso::tipoConstruccion(motor->getPesoEdificio(), d.area)) << ", clima "
              << motor->claveClima() << " (" << d.zonaHE1PeninsularOExtrapeninsular << ")\n";
    std::cout << "  Consignas: calefacción " << core::num::fixed(motor->calendarioCalefaccion().temperaturaConsigna, 1)
              << " °C, refrigeración " << core::num::fixed(motor->calendarioRefrigeracion().temperaturaConsigna, 1)
              << " °C\n";
    std::string calendarios;
    for (iso::TipoCalendario k : {iso::TipoCalendario::OcupacionSensible, iso::TipoCalendario::Iluminacion,
                                  iso::TipoCalendario::Equipos})
      calendarios += " " + std::string(iso::texto(k)) + " «" + std::string(iso::nombreCalendario(tipo, k)) + "»";
    std::cout << "  Calendarios:" << calendarios << "\n";
    // U corrected for the winter design pair: 20 °C inside, January's mean outside.
    const iso::Clima* clima = motor->getClima(iso::climasProvisionales());
    const double exterior = clima ? clima->temperaturaExterior[0] : 0.0;
    std::cout << "  Copias de los cerramientos (U corregida a 20 °C y " << core::num::fixed(exterior, 1) << " °C)\n";
    for (const auto& c : motor->cerramientosIso()) {
      std::cout << "    " << c->nombre << ": U " << core::num::fixed(c->U, 3) << " W/m²K, superficie neta "
                << core::num::fixed(c->superficie(), 2) << " m²";
      try {
        std::cout << ", U corregida " << core::num::fixed(c->uCorregida(20.0, exterior), 3) << "\n";
      } catch (const core::UserDataError& e) {
        std::cout << ", " << e.what() << "\n";
      }
    }
    std::cout << "  Copias de los huecos\n";
    for (const auto& h : motor->huecosIso()) {
      std::cout << "    " << h->nombre << " (" << iso::texto(h->tipo) << ", en "
                << (h->cerramiento ? h->cerramiento->nombre : std::string("ningún cerramiento")) << "): "
                << core::num::fixed(h->superficie, 2) << " m²";
      try {
        std::cout << ", U " << core::num::fixed(h->U(), 3) << " W/m²K, U corregida "
                  << core::num::fixed(h->uCorregida(20.0, exterior), 3) << "\n";
      } catch (const core::UserDataError& e) {
        std::cout << ", " << e.what() << "\n";
      }
    }
    // The hourly run as the project's hourly call makes it: each opening's own correction, then
    // the host's results pipeline on the demands.
    iso::FabricaMotorHorarioProvisional fabrica;
    iso::BaseResultadosTarvo base;
    const iso::ResultadoISO52016 resultado =
        iso::generaResultadoHorario(*motor, fabrica, iso::correccionHorariaDelHueco, base, iniciales);
    const iso::MotorHorario* horario = resultado.instanciaCalculo.get();
    const iso::ElementosMotorHorario& el = horario->entradas.elementos;
    std::cout << "  Elementos agregados del cálculo horario: " << el.size() << " (H_tb "
              << core::num::fixed(horario->entradas.H_tb, 2) << " W/K)\n";
    for (std::size_t i = 0; i < el.size(); ++i)
      std::cout << "    " << el.Name_eli[i] << ": " << el.TypeSub_eli[i] << " " << el.Or_eli[i] << ", "
                << core::num::fixed(el.A_eli[i], 2) << " m², R " << core::num::fixed(el.R_c_eli[i], 3) << " m²K/W\n";
    std::cout << "  Demandas del sustituto provisional del motor horario (cifras provisionales): calefacción "
              << core::num::fixed(horario->ddaBrutaCal(), 1) << " kWh/m², refrigeración "
              << core::num::fixed(-horario->ddaBrutaRef(), 1) << " kWh/m²\n";
    const core::HostObject& registro = resultado.registro.object();
    std::cout << "  Energía primaria del registro de resultados sobre esas demandas (cifras provisionales): total "
              << core::num::fixed(registro.get("enPrim").asReal(), 1) << " kWh/m², no renovable "
              << core::num::fixed(registro.get("enPrimNoRen").asReal(), 1) << " kWh/m², renovable "
              << core::num::fixed(registro.get("enPrimRen").asReal(), 1) << " kWh/m²\n";
  } catch (const core::UserDataError& e) {
    std::cout << "  No se calculan: " << e.what() << "\n";
  } catch (const core::FileError& e) {
    std::cout << "  No se calculan: " << e.what() << "\n";
  }
}

// Our own monthly calculation of the building's needs (not the host's engine): the twelve heating
// and cooling needs of the engine project, their annual sums, the gross demands of the months of
// each service and the primary energy the results record builds on them. For a home, the same house
// again with its facades insulated, with low-emissivity glazing and in zone E1, side by side.
void imprimirISO52016Mensual(model::Proyecto& proyecto) {
  namespace iso = iso52016;
  std::cout << "\nCálculo mensual ISO 52016 (nuestro cálculo mensual propio)\n";
  if (!proyecto.tarvo().getCasoValido()) {
    std::cout << "  No se calcula: el edificio no se ha podido calificar.\n";
    return;
  }
  // The results record of each run, built by the host's pipeline on the run's gross demands.
  struct BaseResultadosNorvane : iso::BaseResultados {
    Value construye(const Value& ini, const Value& glob, const iso::DemandasBrutasISO52016& d) override {
      registro = std::make_unique<iso::DatosEdificioResultadosISO52016>(ini, glob, d.ddaBrutaCal, d.ddaBrutaRef);
      return registro->valor();
    }
    std::unique_ptr<iso::DatosEdificioResultadosISO52016> registro;
  };
  auto suma = [](const iso::Mensuales& m) {
    double s = 0.0;
    for (double v : m) s += v;
    return s;
  };
  auto meses = [](const iso::Mensuales& m) {
    std::string t;
    for (double v : m) t += " " + core::num::fixed(v, 1);
    return t;
  };
  try {
    const Value edificio = proyecto.datosEdificio();
    const Value iniciales = model::miembroHost(edificio, "datosIniciales", "datosEdificio");
    const Value globales = edificio.object().has("datosGlobales") ? edificio.object().get("datosGlobales") : Value();
    const auto motor = iso::ProyectoISO52016::desdeProyecto(proyecto, iniciales, globales);
    iso::MotorMensualPropio mensual(iso::climasProvisionales());
    BaseResultadosNorvane base;
    const iso::ResultadoISO52016 r = iso::generaResultado(*motor, mensual, base, iniciales);
    const iso::ResultadoMotorMensual& calculo = mensual.ultimoCalculo();
    std::cout << "  Calefacción por mes (kWh/m²):" << meses(calculo.repartoMensualDdaCal) << "\n"
              << "  Refrigeración por mes (kWh/m²):" << meses(calculo.repartoMensualDdaRef) << "\n"
              << "  Sumas del año: calefacción " << core::num::fixed(suma(calculo.repartoMensualDdaCal), 1)
              << " kWh/m², refrigeración " << core::num::fixed(suma(calculo.repartoMensualDdaRef), 1) << " kWh/m²\n"
              << "  Demandas brutas: calefacción " << core::num::fixed(r.demandas.ddaBrutaCal, 1)
              << " kWh/m², refrigeración " << core::num::fixed(r.demandas.ddaBrutaRef, 1) << " kWh/m²\n"
              << "  Energía primaria del registro de resultados: total " << core::num::fixed(base.registro->enPrim(), 1)
              << " kWh/m², no renovable " << core::num::fixed(base.registro->enPrimNoRen(), 1) << " kWh/m²\n";
    if (!motor->esResidencial()) return;

    // The house changed one way at a time, each on an engine project of its own.
    static constexpr double kEspesorAislante = 0.08;     // m
    static constexpr double kConductividadAislante = 0.035;  // W/mK
    static constexpr double kUvidrioBajoEmisivo = 1.4;   // W/m²K
    static constexpr double kGvidrioBajoEmisivo = 0.45;
    const iso::CaptacionCopias propia = iso::captacionDeLasCopias();
    iso::CaptacionCopias bajoEmisivo = propia;
    // The collecting areas in the ratio of the solar factors, where the new glazing's is lower.
    bajoEmisivo.hueco = [propia](const iso::HuecoISO52016& h) {
      std::vector<double> a = propia.hueco(h);
      const double g = h.Gvidrio();
      const double factor = g > kGvidrioBajoEmisivo ? kGvidrioBajoEmisivo / g : 1.0;
      for (double& x : a) x *= factor;
      return a;
    };
    struct Variante {
      const char* nombre;
      std::function<void(iso::ProyectoISO52016&)> cambia;
      const iso::CaptacionCopias* captacion;
      const char* clima;  // the climate key, none for the project's own
    };
    const Variante variantes[] = {
        {"Tal como es", [](iso::ProyectoISO52016&) {}, &propia, nullptr},
        {"Fachadas con 8 cm de aislante de 0.035 W/mK",
         [](iso::ProyectoISO52016& p) {
           for (const auto& c : p.cerramientosIso())
             if (c->tipo == model::TipoCerramiento::Fachada && c->enContactoCon == model::ContactoCerramiento::Aire &&
                 c->U > 0)
               c->U = 1.0 / (1.0 / c->U + kEspesorAislante / kConductividadAislante);
         },
         &propia, nullptr},
        {"Vidrios bajo emisivos (U 1.4 W/m²K, g 0.45)",
         [](iso::ProyectoISO52016& p) {
           for (const auto& h : p.huecosIso()) {
             if (!h->instancia || h->instancia->Uvidrio() <= kUvidrioBajoEmisivo) continue;
             h->Umarco = h->instancia->Umarco();
             h->Uvidrio = kUvidrioBajoEmisivo;
           }
         },
         &bajoEmisivo, nullptr},
        {"En la zona E1", [](iso::ProyectoISO52016&) {}, &propia, "E1_peninsula"},
    };
    std::cout << "  La vivienda con un cambio cada vez (calefacción, refrigeración, energía primaria total; kWh/m² año)\n";
    for (const Variante& v : variantes) {
      const auto p = iso::ProyectoISO52016::desdeProyecto(proyecto, iniciales, globales);
      v.cambia(*p);
      const iso::Clima* clima = v.clima ? iso::climasProvisionales().get(v.clima) : p->getClima(iso::climasProvisionales());
      if (!clima) throw core::UserDataError("No hay datos del clima «" + std::string(v.clima ? v.clima : p->claveClima()) + "»");
      const iso::ClimaMensual climaMensual = iso::climaMensual(*clima, v.clima ? v.clima : p->claveClima());
      const iso::ResultadoMotorMensual c =
          iso::calculaDemandasISO52016(iso::entradaMotorMensual(*p, *v.captacion), climaMensual);
      const iso::DemandasBrutasISO52016 d = iso::repartoMensual(iso::resultadoMensual(c), p->esResidencial());
      const iso::DatosEdificioResultadosISO52016 registro(iniciales, globales, d.ddaBrutaCal, d.ddaBrutaRef);
      std::cout << "    " << v.nombre << ": " << core::num::fixed(d.ddaBrutaCal, 1) << ", "
                << core::num::fixed(d.ddaBrutaRef, 1) << ", " << core::num::fixed(registro.enPrim(), 1) << "\n";
    }
  } catch (const core::UserDataError& e) {
    std::cout << "  No se calcula: " << e.what() << "\n";
  } catch (const core::FileError& e) {
    std::cout << "  No se calcula: " << e.what() << "\n";
  }
}

// The CTE 2020 verification of the project for its kind of verification: each check's value,
// limit and verdict as the driver stores them (a check that stops the verification prints its
// message, and those after it have no result; a building the host could not rate is not
// verified), K's justification as plain text; then the
// mains-water temperatures of the project's province capital at its height above it, and the
// project's data rows read and written back.
void imprimirCTE2020(model::Proyecto& proyecto) {
  using P = model::Proyecto;
  const Value tipo = proyecto.value(P::CTE2020_tipoComprobacion);
  std::cout << "\nVerificación CTE 2020 (" << (tipo.isNull() ? std::string("-") : core::hostText(tipo)) << ")\n";
  proyecto.inicializacionVariables_CTE2020();
  // HE0 reads the primary energy of the project's hourly ISO 52016 run, built on the rating's data:
  // a building the host could not rate is not verified.
  if (!proyecto.tarvo().getCasoValido()) {
    std::cout << "  No se verifica: el edificio no se ha podido calificar.\n";
  } else {
    std::cout << "  HE0 sobre el cálculo horario ISO 52016 del sustituto provisional del motor horario "
                 "(cifras provisionales)\n";
    try {
      proyecto.calculoCumple_CTE2020();
    } catch (const core::UserDataError& e) {
      std::cout << "  La verificación se detiene: " << e.what() << "\n";
    }
  }
  struct Comprobacion {
    const char* etiqueta;
    const P::H::Real* valor;
    const P::H::Real* limite;
    const char* unidad;
    const P::H::Bool* cumple;
  };
  const Comprobacion comprobaciones[] = {
      {"HE0 energía primaria no renovable", &P::CTE2020_HE0_enPrimNoRen, &P::CTE2020_HE0_enPrimNoRenLimite,
       " kWh/m² año", &P::CTE2020_cumpleHE0_enPrimNoRen},
      {"HE0 energía primaria total", &P::CTE2020_HE0_enPrimTotal, &P::CTE2020_HE0_enPrimTotalLimite, " kWh/m² año",
       &P::CTE2020_cumpleHE0_enPrimTotal},
      {"HE0", nullptr, nullptr, "", &P::CTE2020_cumpleHE0},
      {"HE1 transmitancia límite de los elementos", nullptr, nullptr, "", &P::CTE2020_cumpleHE1_ULimite},
      {"HE1 coeficiente global K", &P::CTE2020_HE1_K, &P::CTE2020_HE1_KLimite, " W/m²K", &P::CTE2020_cumpleHE1_KLimite},
      {"HE1 control solar q_sol;jul", &P::CTE2020_HE1_controlSolar, &P::CTE2020_HE1_controlSolarLimite,
       " kWh/m² mes", &P::CTE2020_cumpleHE1_controlSolar},
      {"HE1 permeabilidad al aire de los huecos", nullptr, nullptr, "", &P::CTE2020_cumpleHE1_permeabilidadAire},
      {"HE1 relación de cambio de aire n50", &P::CTE2020_HE1_relacionCambioAire,
       &P::CTE2020_HE1_relacionCambioAireLimite, " 1/h", &P::CTE2020_cumpleHE1_relacionCambioAire},
      {"HS1 condensaciones intersticiales", nullptr, nullptr, "", &P::CTE2020_cumpleHS1_condensacionesIntersticiales},
      {"HE1", nullptr, nullptr, "", &P::CTE2020_cumpleHE1},
      {"CTE 2020", nullptr, nullptr, "", &P::CTE2020_cumple},
  };
  for (const Comprobacion& c : comprobaciones) {
    std::cout << "  " << c.etiqueta << ": ";
    // A check that did not run holds the reset's 0.0: only its verdict is printed.
    const bool conResultado = model::cumplimientoDe(proyecto.value(*c.cumple)) != model::Cumplimiento::SinValor;
    if (c.valor && conResultado)
      std::cout << cifraCTE(proyecto.value(*c.valor)) << c.unidad << ", límite " << cifraCTE(proyecto.value(*c.limite))
                << c.unidad << ": ";
    std::cout << resultadoCTE(proyecto.value(*c.cumple)) << "\n";
  }
  std::cout << "Justificación de K:\n";
  try {
    std::cout << textoPlano(proyecto.getCTE2020_HE1_K_justificacion(), "  ");
  } catch (const core::UserDataError& e) {
    std::cout << "  " << e.what() << "\n";
  }

  // The capital of the project's province, at the height the project gives above it (none: 0 m).
  const std::string capital = core::hostText(proyecto.value(P::provincia));
  const Value alturaDada = proyecto.value(P::desnivelSobreCapitalProvincia);
  const double desnivel = alturaDada.isNumber() && !alturaDada.isBool() ? alturaDada.asReal() : 0.0;
  std::cout << "Temperaturas del agua de red (" << capital << ", " << core::num::fixed(desnivel, 1)
            << " m sobre la capital), enero a diciembre, °C:";
  for (double t : P::temperaturasAguaDeRed(capital, desnivel)) std::cout << " " << core::num::fixed(t, 2);
  std::cout << "\n";
  revisarDatosDelProyecto(proyecto);
}

// The change lists of an installations measure and its yes-or-no questions about them, each with
// the name it has on the measure.
using MedidaInstalaciones = model::MedidaMejoraInstalaciones;
struct ListaDeCambios {
  const char* nombre;
  MedidaInstalaciones::CambiosInstalaciones (MedidaInstalaciones::*cambios)() const;
};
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
struct PreguntaDeCambios {
  const char* nombre;
  bool (MedidaInstalaciones::*pregunta)() const;
};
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

// Installations as "name (class)", joined by ", " ("ninguna" when there is none).
std::string nombresYClases(const std::vector<model::Instalacion*>& lista) {
  if (lista.empty()) return "ninguna";
  std::string out;
  for (const model::Instalacion* i : lista)
    out += (out.empty() ? "" : ", ") + texto(i->value(model::Instalacion::nombre)) + " (" + i->cls().name() + ")";
  return out;
}

// What an installations measure changes against its base project: the installations each change
// list removes and adds, then the answer to each question (or the reason there is none).
void imprimirCambiosMedidaInstalaciones(const MedidaInstalaciones& medida) {
  std::cout << "  Listas de cambios frente al proyecto base:\n";
  for (const ListaDeCambios& l : kListasDeCambios)
    std::cout << "    " << l.nombre << ": " << oMotivo([&] {
      const MedidaInstalaciones::CambiosInstalaciones c = (medida.*l.cambios)();
      return "quitadas " + nombresYClases(c.quitadas) + "; añadidas " + nombresYClases(c.anadidas);
    }) << "\n";
  std::cout << "  Preguntas sobre los cambios:\n";
  for (const PreguntaDeCambios& p : kPreguntasDeCambios)
    std::cout << "    " << p.nombre << ": " << oMotivo([&] { return siNo((medida.*p.pregunta)()); }) << "\n";
}

// Each installations measure of the project's sets: the host rows its installations were read from
// against the rows they write back (the tally, then every row that does not come back as it was,
// position by position, or what stops its record writing it), what it changes against the base
// project, and the two answers the energy-savings certificates ask of it.
void imprimirMedidasInstalaciones(model::Proyecto& proyecto) {
  using C = model::ConjuntoMedidaMejora;
  for (C* c : proyecto.related(model::Proyecto::conjuntos)) {
    for (model::MedidaMejora* m : c->related(C::medidas)) {
      auto* medida = orm::as<model::MedidaMejoraInstalaciones>(m);
      if (!medida) continue;
      std::cout << "\nMedida «" << texto(medida->value(model::MedidaMejora::nombre)) << "» del conjunto «"
                << texto(c->value(C::nombre)) << "»\n";
      std::size_t n = 0, cambian = 0;
      std::ostringstream detalle;
      for (model::Instalacion* i : medida->related(model::MedidaMejoraInstalaciones::instalaciones)) {
        ++n;
        const std::string nombre = i->getOr(model::Instalacion::nombre, std::string());
        const Value leida = i->value(model::Instalacion::datosOriginalTarvo);
        Value escrita;
        try {
          escrita = i->exportarAAplicacionTarvo();
        } catch (const core::Error& e) {
          ++cambian;
          detalle << "    " << nombre << " (" << i->cls().name() << "): " << e.what() << "\n";
          continue;
        }
        if (mismaCelda(leida, escrita)) continue;
        ++cambian;
        detalle << "    " << nombre << " (" << i->cls().name() << "):\n";
        posicionesQueCambian(detalle, leida, escrita);
      }
      std::cout << "  Filas de instalaciones leídas y escritas de nuevo: " << n << "; cambian: " << cambian << "\n"
                << detalle.str();
      imprimirCambiosMedidaInstalaciones(*medida);
      std::cout << "  Cambia una caldera por una bomba de calor: "
                << oMotivo([&] { return siNo(medida->hay_cambio_caldera_por_BdC()); }) << "\n";
      std::cout << "  Añade solar térmica para ACS: "
                << oMotivo([&] { return siNo(medida->hay_cambios_instalaciones_SolarTermicaACS()); }) << "\n";
    }
  }
}

// --- the interface library's helpers: measure costs, schedule data, library pruning ---

// The cost of a measure as read from the host cost table: a number, or "sin valor".
std::string coste(const hostlib::CosteLeido& c) { return c.valor ? core::num::pyStr(*c.valor) : "sin valor"; }

// Every row of the project's host cost table, each measure looked up by its name as the measure's
// import looks it up (a whole-building measure by its own name in the set column).
void imprimirDatosEconomicosMedidas(model::Proyecto& proyecto) {
  const Value tabla = proyecto.tarvo().posicion(model::Tarvo::datosAnalisis, 2);
  const core::List* filas = tabla.isList() || tabla.isTuple() ? &tabla.items() : nullptr;
  std::cout << "\nDatos económicos de las medidas (tabla de costes de Tarvo): " << (filas ? filas->size() : 0)
            << " filas\n";
  if (!filas) return;
  for (const Value& fila : *filas) {
    const core::List& celdas = fila.items();
    const bool edificioCompleto = celdas.at(0) == Value("Nuevo Edificio Definido por el Usuario");
    const Value& medida = edificioCompleto ? celdas.at(1) : celdas.at(0);
    const auto d = hostlib::getDatosEconomicosMedidas(tabla, medida, celdas.at(1), edificioCompleto);
    std::cout << "  " << texto(medida) << " (" << texto(celdas.at(1)) << "): ";
    if (!d) {
      std::cout << "sin fila\n";
      continue;
    }
    std::cout << "vida útil " << coste((*d)[0]) << " años, inversión " << coste((*d)[1]) << " €, mantenimiento "
              << coste((*d)[2]) << " €/año\n";
  }
}

// The sizes of the three objects of the schedule data file of the host's schedule folder.
void imprimirCalendarios() {
  const hostlib::schedules::Datos& d = hostlib::schedules::datos();
  const auto tamano = [](const Value& v) {
    return v.isDict() ? v.dict().size() : v.isList() || v.isTuple() ? v.items().size() : std::size_t{0};
  };
  std::cout << "\nCalendarios (" << hostlib::schedules::kArchivo << "): " << tamano(d.calendarios) << " calendarios, "
            << tamano(d.periodosAnuales) << " periodos anuales, " << tamano(d.periodosDiarios) << " periodos diarios\n";
}

// Removes a temporary file or folder of this run, with everything in it, when it goes out of scope.
struct BorrarAlSalir {
  std::filesystem::path p;
  ~BorrarAlSalir() {
    std::error_code ec;
    std::filesystem::remove_all(p, ec);
  }
};

// norvane --biblioteca-podar <grupo>: the group's materials pruned from a copy of the bundled
// library in a temporary documents folder; the rows removed and the rows kept.
int podarBiblioteca(std::string_view grupo) {
  BorrarAlSalir borrar;
  try {
    borrar.p = core::temporal::creaCarpeta(std::filesystem::temp_directory_path(), "norvane-documentos-");
    const std::filesystem::path ruta = borrar.p / "bbdd.dat";
    tarvo::crearBaseDatosDesdeScript(ruta, std::filesystem::path(NV_DATA_DIR) / "biblioteca.sql");
    const hostlib::hostdbutils::ResultadoPoda r = hostlib::hostdbutils::eliminarTodosElementosDeGrupo(
        ruta, grupo, orm::info<model::GrupoMaterial>(), orm::info<model::Material>());
    std::cout << "Grupo «" << grupo << "» de la biblioteca (biblioteca.sql): " << r.eliminados.size() << " materiales, "
              << r.filas << " filas eliminadas\n";
    for (const std::string& n : r.eliminados) std::cout << "  eliminado: " << n << "\n";
    orm::info<model::Material>().assignSetting(orm::setting::rutaBaseDatos, ruta.string());
    const std::vector<orm::FilaSqlite> quedan = orm::leerTablaSqlite(orm::info<model::Material>());
    std::cout << "Filas que quedan en la tabla de materiales: " << quedan.size() << "\n";
    for (const orm::FilaSqlite& f : quedan) std::cout << "  " << texto(f.at(0)) << " (" << texto(f.at(8)) << ")\n";
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

// A file that is removed when the run ends (none when the user named where to save).
struct Temporal {
  std::filesystem::path p;
  ~Temporal() {
    std::error_code ec;
    if (!p.empty()) std::filesystem::remove(p, ec);
  }
};

// One host project file through the project: read by the whole import, printed, exported, saved to
// `guardar` (a temporary file when empty), read again into a second project, and every host array
// position and class tally that did not come back as the file gave it.
void procesar(const std::filesystem::path& archivo, const std::filesystem::path& guardar, std::size_t orden) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  model::Tarvo& t = proyecto->tarvo();
  const std::vector<Value> leidos = copiaDeLosArrays(t);
  imprimir(t, archivo);
  imprimirRegistrosYProblemas(*proyecto);
  imprimirCerramientos(*proyecto);
  imprimirCondensaciones(*proyecto);
  imprimirPuentesTermicos(*proyecto);
  imprimirDatosAdministrativos(*proyecto);
  imprimirHuecos(*proyecto);
  std::cout << "\nDescripción del proyecto (JSON):\n" << model::textoDescripcionJson(*proyecto) << "\n";
  revisarInstalaciones(*proyecto, t.miembro(model::Tarvo::datosInstalaciones));

  Temporal temporal, temporalJustificaciones;
  std::filesystem::path destino = guardar;
  if (destino.empty()) {
    destino = core::temporal::creaArchivo(std::filesystem::temp_directory_path(), "norvane-",
                                          "-" + std::to_string(orden) + ".tarvo");
    temporal.p = destino;
  }
  // The sets' justification texts go beside the saved file.
  std::filesystem::path justificaciones = destino;
  justificaciones.replace_extension();
  justificaciones += "-justificaciones.txt";
  if (guardar.empty()) temporalJustificaciones.p = justificaciones;
  {
    std::ofstream salida(justificaciones);
    if (!salida) throw core::IoError("No se puede escribir el archivo «" + justificaciones.string() + "»");
    imprimirConjuntos(*proyecto, salida);
    if (!salida) throw core::IoError("No se puede escribir el archivo «" + justificaciones.string() + "»");
  }
  std::cout << "Justificaciones escritas en "
            << (guardar.empty() ? std::string("un archivo temporal") : justificaciones.string()) << "\n";
  imprimirConjuntosEdificioCompleto(*proyecto);
  imprimirMedidasInstalaciones(*proyecto);
  proyecto->saveArchivoTarvo(destino);
  imprimirErroresExportacion(*proyecto);
  std::cout << "\nGuardado en " << (guardar.empty() ? std::string("un archivo temporal") : destino.string())
            << " y leído de nuevo\n";
  auto* releido = orm::make<model::Proyecto>();
  releido->importarDeArchivoTarvo(destino);
  std::vector<std::string> posiciones;
  const std::vector<Value> despues = copiaDeLosArrays(releido->tarvo());
  for (std::size_t i = 0; i < std::size(kArraysTarvo); ++i)
    posicionesQueDifieren(posiciones, kArraysTarvo[i].nombre, leidos[i], despues[i]);
  std::cout << "Posiciones de los arrays de Tarvo que difieren: " << posiciones.size() << "\n";
  for (const std::string& p : posiciones) std::cout << "  " << p << "\n";
  const auto antes = registrosPorClase(*proyecto), ahora = registrosPorClase(*releido);
  const std::vector<std::string> distintas = clasesConOtroNumero(antes, ahora);
  std::cout << "Clases con otro número de registros: " << distintas.size() << "\n";
  for (const std::string& d : distintas) std::cout << "  " << d << "\n";
  imprimirCTE2020(*proyecto);
  imprimirDatosEconomicosMedidas(*proyecto);
  imprimirISO52016(*proyecto);
  imprimirISO52016Mensual(*proyecto);
}

// The bundled construction library: its walls, with the transmittance each gives from its layers.
void imprimirBiblioteca(const std::filesystem::path& script) {
  const std::filesystem::path baseDatos =
      core::temporal::creaArchivo(std::filesystem::temp_directory_path(), "norvane-bbdd-", ".dat");
  const BorrarAlSalir borrar{baseDatos};
  tarvo::crearBaseDatosDesdeScript(baseDatos, script);
  for (const orm::ClassInfo* cls : {&orm::info<model::GrupoMaterial>(), &orm::info<model::Material>(),
                                    &orm::info<model::CerramientoBD>(), &orm::info<model::Compone>()}) {
    cls->assignSetting(orm::setting::rutaBaseDatos, baseDatos.string());
  }
  model::cargaTablaDesdeBBDD<model::Material>();
  model::cargaTablaDesdeBBDD<model::CerramientoBD>();
  model::cargaTablaDesdeBBDD<model::Compone>();
  const auto materiales = orm::objects<model::Material>().all();
  const auto muros = orm::objects<model::CerramientoBD>().all();
  const auto capas = orm::objects<model::Compone>().all();
  std::cout << "\nBiblioteca de construcción (" << script.filename().string() << "): " << materiales->size()
            << " materiales, " << muros->size() << " cerramientos\n";
  for (const orm::Model* muro : *muros) {
    // Its layers in their order, each the library material of that name.
    std::vector<const orm::Model*> filas;
    for (const orm::Model* capa : *capas)
      if (capa->value(model::Compone::name_cerr) == muro->value(model::CerramientoBD::nombre)) filas.push_back(capa);
    std::sort(filas.begin(), filas.end(), [](const orm::Model* a, const orm::Model* b) {
      return a->at(model::Compone::orden) < b->at(model::Compone::orden);
    });
    auto* sistema = orm::make<model::SistemaConstructivo>();
    for (const orm::Model* fila : filas) {
      for (orm::Model* material : *materiales) {
        if (material->value(model::Material::nombre) != fila->value(model::Compone::name_mat)) continue;
        sistema->incorporaMaterial(material);
        const std::size_t capa = sistema->materiales().list().size();
        sistema->set(*model::SistemaConstructivo::espesoresMaterial.at(capa - 1), fila->value(model::Compone::espesor));
        break;
      }
    }
    // The library states U with both surface resistances (0.17 m²K/W in all).
    const std::string deCapas = filas.empty() ? "-" : core::num::fixed(1.0 / (1.0 / sistema->U() + 0.17), 3);
    std::cout << "  " << texto(muro->value(model::CerramientoBD::nombre)) << ": U "
              << texto(muro->value(model::CerramientoBD::transmitanciaTermica)) << " W/m²K (de sus " << filas.size()
              << " capas: " << deCapas << ")\n";
  }
}

// --- the condensation charts ---

// The part of a file name that an element's name gives: its letters and digits (accented ones too),
// every run of other characters one '-'.
std::string parteDeNombre(const std::string& nombre) {
  std::string r;
  for (const unsigned char c : nombre) {
    if (std::isalnum(c) || c >= 0x80)
      r += static_cast<char>(c);
    else if (!r.empty() && r.back() != '-')
      r += '-';
  }
  while (!r.empty() && r.back() == '-') r.pop_back();
  return r.empty() ? "cerramiento" : r;
}

// The vapour-pressure chart of every layered element against outside air of one host project file,
// written into `carpeta` as a PNG and a PDF file named after the project file, the element's place
// in the project and its name; their paths are printed. An element whose chart cannot be made is
// reported on the error output and the others are still written: false then.
bool escribirGraficasCondensacion(const std::filesystem::path& archivo, const std::filesystem::path& carpeta) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  std::cout << "Gráficas de condensaciones de " << archivo.string() << "\n";
  bool todas = true;
  std::size_t orden = 0;
  for (model::Cerramiento* elemento : proyecto->related(model::Proyecto::cerramientos)) {
    ++orden;
    if (elemento->contacto() != model::ContactoCerramiento::Aire) continue;
    const model::CerramientoCondInterst::Argumentos argumentos = elemento->argumentosCondensacion();
    if (argumentos.listadoCapas.items().empty()) continue;
    const std::string nombre = elemento->getOr(model::Cerramiento::nombre, std::string());
    try {
      model::CerramientoCondInterst comprobacion(argumentos);
      comprobacion.calculoCumpleCondInterst();
      const graficas::Figura figura =
          model::figuraPresionesVapor(model::datosGraficaPresionesVapor(comprobacion),
                                      "Cerramiento «" + nombre + "» de " + archivo.filename().string());
      std::ostringstream base;
      base << archivo.stem().string() << "-" << std::setw(2) << std::setfill('0') << orden << "-"
           << parteDeNombre(nombre);
      const std::filesystem::path png = carpeta / (base.str() + ".png");
      const std::filesystem::path pdf = carpeta / (base.str() + ".pdf");
      graficas::escribePng(figura, png.string(), model::kPuntosPorPulgadaGrafica);
      graficas::escribePdf(figura, pdf.string());
      std::cout << "  " << nombre << "\n    " << png.string() << "\n    " << pdf.string() << "\n";
    } catch (const core::Error& e) {
      std::cerr << "No se ha podido dibujar la gráfica de condensaciones del cerramiento «" << nombre
                << "»: " << e.what() << "\n";
      todas = false;
    }
  }
  return todas;
}

// norvane --graficas-condensacion: the charts of every file into `carpeta` (made when missing), and
// nothing else; the program's exit status.
// Runs `escribir` on every file into `carpeta` (made when missing), and nothing else; the program's
// exit status: 1 when the folder cannot be made or a file fails (`error` + file + cause, and
// nothing more is done), 1 as well when `escribir` answered false for any file, else 0.
int porArchivoEnCarpeta(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta,
                        std::string_view para,
                        bool (*escribir)(const std::filesystem::path&, const std::filesystem::path&),
                        std::string_view error) {
  std::error_code ec;
  std::filesystem::create_directories(carpeta, ec);
  if (ec || !std::filesystem::is_directory(carpeta)) {
    std::cerr << "No se puede crear la carpeta «" << carpeta.string() << "» para " << para << "\n";
    return 1;
  }
  bool todos = true;
  for (std::size_t i = 0; i < archivos.size(); ++i) {
    if (i > 0) std::cout << "\n";
    try {
      todos = escribir(archivos[i], carpeta) && todos;
    } catch (const std::exception& e) {
      std::cerr << error << archivos[i].string() << ": " << e.what() << "\n";
      return 1;
    }
  }
  return todos ? 0 : 1;
}

int graficasCondensacion(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta) {
  return porArchivoEnCarpeta(archivos, carpeta, "las gráficas de condensaciones", escribirGraficasCondensacion,
                             "No se ha podido abrir el proyecto ");
}

// --- norvane --documentos ---

// One project file as an exchange-document pair in `carpeta`: "<nombre>.gbxml" and "<nombre>.xml",
// named after the file, the gbXML validated against the gbXML 6.01 schema; false when it is not
// valid.
bool escribirDocumentos(const std::filesystem::path& archivo, const std::filesystem::path& carpeta) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  const std::string nombre = archivo.stem().string();
  const model::documentosIntercambio::Archivos pareja = model::documentosIntercambio::guardar(*proyecto, carpeta, nombre);
  std::cout << "Documentos de intercambio de " << archivo.filename().string() << ": " << pareja.gbxml.filename().string()
            << " y " << pareja.quenta.filename().string() << "\n";
  std::ifstream entrada(pareja.gbxml, std::ios::binary);
  const std::string gbxml{std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
  const std::vector<std::string> errores =
      core::xml::erroresEsquema(gbxml, std::filesystem::path(NV_DATA_DIR) / "schemas" / "GreenBuildingXML_Ver6.01.xsd");
  if (errores.empty()) {
    std::cout << "  gbXML válido según el esquema gbXML 6.01\n";
  } else {
    std::cout << "  gbXML no válido según el esquema gbXML 6.01: " << errores.size() << " errores\n";
    for (const std::string& e : errores) std::cout << "    " << e << "\n";
  }
  // The pair read back into a fresh project: what its reading reported, and the classes whose
  // number of records differs from the original's.
  const auto leido = model::importacion_documentos::importarArchivosEnProyectoNuevo(pareja.gbxml, pareja.quenta);
  std::cout << "  Leídos de nuevo en un proyecto nuevo: " << leido.informe.problemas.size() << " problemas, "
            << leido.informe.mensajes.size() << " avisos\n";
  for (const std::string& p : leido.informe.problemas) std::cout << "    problema: " << p << "\n";
  for (const std::string& m : leido.informe.mensajes) std::cout << "    aviso: " << m << "\n";
  const auto antes = registrosPorClase(*proyecto), ahora = registrosPorClase(*leido.proyecto);
  const std::vector<std::string> distintas = clasesConOtroNumero(antes, ahora);
  std::cout << "  Clases con otro número de registros: " << distintas.size() << "\n";
  for (const std::string& d : distintas) std::cout << "    " << d << "\n";
  return errores.empty();
}

// norvane --documentos: every file as a pair into `carpeta` (made when missing), and nothing else;
// the program's exit status.
int documentos(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta) {
  return porArchivoEnCarpeta(archivos, carpeta, "los documentos de intercambio", escribirDocumentos,
                             "No se han podido escribir los documentos de intercambio de ");
}

// --- norvane --caes ---

// A savings figure as the sheet holds it.
std::string cifraCaes(const Value& v) { return v.isNull() ? "ninguno" : core::num::pyRepr(v.asReal()); }

// One sheet: its code and name, the inputs it sends, what the server gave for it and its
// justification as plain text.
void imprimirFichaCaes(const caes::Ficha& f, const core::Json& datos) {
  using caes::Ficha;
  std::cout << "  " << f.getOr(Ficha::codigo, "") << ": " << f.getOr(Ficha::nombre, "") << " ("
            << core::num::pyStr(f.getOr(Ficha::duracion, 0.0)) << " años)\n";
  for (const auto& [clave, valor] : datos.items()) {
    if (clave == "codigo" || clave == "justificacion") continue;
    std::cout << "    " << clave << ": " << valor.dump(-1, ' ', false) << "\n";
  }
  std::cout << "    Respuesta del servidor: " << orm::choiceText(f.at(Ficha::estadoEnvio)) << "; precio kWh "
            << cifraCaes(f.value(Ficha::preciokWh)) << ", ahorro energético " << cifraCaes(f.value(Ficha::ahorroEnergetico))
            << ", ahorro económico " << cifraCaes(f.get(Ficha::ahorroEconomico)) << "\n";
  if (!f.getOr(Ficha::avisoProcesado, "").empty()) std::cout << "    Avisos: " << f.at(Ficha::avisoProcesado);
  const auto j = datos.find("justificacion");
  if (j != datos.end() && j->is_string()) std::cout << "    Justificación:\n" << textoPlano(j->get<std::string>(), "      ");
}

// The savings sheets of every measure set of one project file: each set's action computed, its
// sheets printed, and the request each sheet would send written into `carpeta` as
// "<conjunto>-<código>.json" (the maps it carries, accepted when the project has an owner). The
// requests go to the savings-certificate server only when its settings are in the environment
// (NV_CAES_SERVER_CAES and the others the clients read); else nothing is sent. False when a set's
// sheets cannot be computed.
bool escribirCaes(const std::filesystem::path& archivo, const std::filesystem::path& carpeta) {
  caes::declareActuacion();
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  const caes::PropietarioAhorro* propietario = caes::leerPropietarioGuardado(*proyecto);
  const bool aceptado = propietario != nullptr;
  const caes::AjustesServidor ajustes = caes::AjustesServidor::leer(std::nullopt);
  const bool enviar = !ajustes.serverCaes.empty();
  caes::NotificadorConsola consola;
  caes::ClienteCaes cliente([&ajustes] { return ajustes; }, consola);
  const core::Json perfil = cliente.perfilConsulta();
  std::cout << "Fichas de ahorro de " << archivo.filename().string() << "; propietario del ahorro: "
            << (propietario ? "sí" : "no") << ", representante: "
            << (propietario && propietario->related(caes::PropietarioAhorro::representante) ? "sí" : "no") << "\n";
  bool todas = true;
  for (model::ConjuntoMedidaMejora* c : proyecto->related(model::Proyecto::conjuntos)) {
    const std::string nombre = texto(c->value(model::ConjuntoMedidaMejora::nombre));
    auto* actuacion = orm::make<caes::Actuacion>({orm::arg(caes::Actuacion::conjunto, c)});
    std::vector<caes::PeticionFicha> peticiones;
    try {
      actuacion->calculo();
      peticiones = caes::peticionesDeActuacion(*actuacion, perfil, aceptado);
    } catch (const core::Error& e) {
      std::cout << "Conjunto «" << nombre << "»: no se han podido calcular sus fichas: " << e.what() << "\n";
      todas = false;
      continue;
    }
    const std::vector<caes::Ficha*> fichas = peticiones.empty() ? std::vector<caes::Ficha*>{} : actuacion->listaFichas();
    std::cout << "Conjunto «" << nombre << "»: " << fichas.size() << (fichas.size() == 1 ? " ficha" : " fichas") << "\n";
    for (std::size_t i = 0; i < fichas.size(); ++i) {
      std::string codigo = fichas[i]->getOr(caes::Ficha::codigo, "");
      while (!codigo.empty() && codigo.back() == ' ') codigo.pop_back();
      const std::filesystem::path destino = carpeta / (parteDeNombre(nombre) + "-" + codigo + ".json");
      std::ofstream(destino, std::ios::binary) << caes::textoJson(peticiones[i].comoJson()) << "\n";
      imprimirFichaCaes(*fichas[i], peticiones[i].ficha);
      std::cout << "    Petición: " << destino.filename().string() << "\n";
    }
    if (!enviar || fichas.empty()) continue;
    try {
      caes::conexionServidorCaes(*actuacion, cliente, consola, perfil, std::nullopt, aceptado);
    } catch (const core::Error& e) {
      std::cout << "Conjunto «" << nombre << "»: no se ha podido enviar: " << e.what() << "\n";
      todas = false;
      continue;
    }
    for (const caes::Ficha* f : fichas)
      std::cout << "  " << f->getOr(caes::Ficha::codigo, "") << " enviada: "
                << orm::choiceText(f->at(caes::Ficha::estadoEnvio)) << "; ahorro energético "
                << cifraCaes(f->value(caes::Ficha::ahorroEnergetico)) << "\n";
  }
  if (!enviar) std::cout << "Sin ajustes del servidor de certificados de ahorro: no se ha enviado nada\n";
  return todas;
}

// norvane --caes: every file's sheets into `carpeta` (made when missing), and nothing else.
int caesDeArchivos(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta) {
  return porArchivoEnCarpeta(archivos, carpeta, "las fichas de ahorro", escribirCaes,
                             "No se han podido calcular las fichas de ahorro de ");
}

}  // namespace

// --- the catalogue update commands, with the console in place of the add-on's dialogs ---

// Messages on standard output as "Aviso: ..."; the progress of a download on standard error.
class AvisosConsola : public catalog::Avisos {
 public:
  std::unique_ptr<catalog::Progreso> ProgressDialog(const std::string& titulo, const std::string& mensaje) override {
    std::cerr << titulo << " " << mensaje << "\n";
    return std::make_unique<Barra>();
  }
  void MessageBox(const std::string& mensaje, const std::string& titulo) override {
    std::cout << titulo << ": " << mensaje << "\n";
  }

 private:
  class Barra : public catalog::Progreso {
   public:
    void Update(int valor) override { std::cerr << valor << "% "; }
    void Destroy() override { std::cerr << "\n"; }
  };
};

// Each catalogue table with its rows, and the installed version.
void imprimirTablasCatalogo(const catalog::BaseCatalogo& base) {
  std::cout << "\nCatálogo cargado en " << base.ruta().string() << "\n";
  for (std::string_view tabla : catalog::kTablasCatalogo) {
    std::cout << "  " << tabla << ": ";
    try {
      std::cout << base.consultaDatosTabla({.nombreTabla = std::string(tabla)}).size() << " filas\n";
    } catch (const std::exception& e) {
      std::cout << "no se puede leer (" << e.what() << ")\n";
    }
  }
  try {
    for (const auto& fila : base.consultaDatosTabla({.nombreTabla = "Norvane_VersionActual"})) {
      std::cout << "  Versión del catálogo: " << core::toRepr(fila.at("version")) << "\n";
    }
  } catch (const std::exception&) {
  }
}

// norvane --catalogo-desde-archivo archivo.zip | --actualizar-catalogo: the update commands on the
// documents folder of the host stand-in ($HOME/Documents), against the server settings
// (NV_HOST_APLICACIONES, NV_ESQUEMA_APLICACIONES), then the catalogue they leave.
int actualizarCatalogo(const std::optional<std::filesystem::path>& archivo) {
  try {
    const addon::fixeddata::DatosFijos fijos = addon::fixeddata::construir(
        {.Directorio = NV_TARVO_DIR, .DirectorioDoc = tarvo::standin::directorioDocumentos(), .modoDesarrollador = {}},
        addon::fixeddata::Ajustes::desdeEntorno());
    addon::cargarTraduccion(fijos);
    std::filesystem::create_directories(fijos.DirectorioDoc);
    const catalog::BaseCatalogo base(fijos.DirectorioDoc, fijos.fabricante);
    AvisosConsola avisos;
    const catalog::EntornoDescarga entorno = catalog::entornoDelComplemento(fijos, base, avisos);
    if (archivo) {
      catalog::OnCatalogupdateDesdeArchivoComprimido(entorno, false, *archivo);
    } else {
      // The supplier of the catalogue in place, for the placeholder version a failure writes.
      core::Value idProveedor;
      try {
        const auto filas = base.consultaDatosTabla(
            {.nombreTabla = "Norvane_Proveedor", .nombreCampo1 = "nombre", .valorCampo1 = fijos.fabricante});
        if (!filas.empty()) idProveedor = filas[0].at("ID");
      } catch (const std::exception&) {
      }
      catalog::OnCatalogupdate(entorno, idProveedor, false);
    }
    imprimirTablasCatalogo(base);
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}

// --- the maker's catalogue ---

std::string listaTextos(const std::vector<std::string>& textos) {
  std::string r;
  for (const std::string& t : textos) r += (r.empty() ? "" : ", ") + t;
  return r.empty() ? "-" : r;
}

template <class P>
std::string nombresProductos(const std::vector<P>& productos) {
  std::vector<std::string> n;
  for (const auto& p : productos) n.push_back(p->nombre);
  return listaTextos(n);
}

// The bundled catalogue loaded into a temporary catalogue file and read in the host's language: its
// solution types, products with their thicknesses, glasses in order, the combination lists of the
// facade insulated from outside and the glasses the new window offers per orientation of the
// sample house.
void imprimirCatalogo(const std::filesystem::path& script, const std::filesystem::path& casa) {
  const std::filesystem::path carpeta =
      core::temporal::creaCarpeta(std::filesystem::temp_directory_path(), "norvane-catalogo-");
  const BorrarAlSalir borrar{carpeta};
  const catalog::BaseCatalogo base(carpeta);
  tarvo::crearBaseDatosDesdeScript(base.ruta(), script);

  addon::EstadoComplemento estado;
  addon::EstadoInstalado instalado(estado);
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(casa);
  estado.proyectoAuxiliar = proyecto;
  catalog::LectorCatalogo lector(base, tarvo::host().idioma());
  std::cout << "\nCatálogo del fabricante (" << script.filename().string() << ", idioma «" << lector.idioma() << "»)"
            << std::endl;
  lector.getInformacionBD();
  std::cout << "Versión: " << core::toText(estado.versionActual) << "\n";
  std::cout << "Tipos de solución:\n";
  for (const auto& [id, tipo] : estado.listadoTipoSoluciones)
    std::cout << "  " << id << " " << tipo.tipo << ": " << tipo.nombre << "\n";
  std::cout << "Soluciones:\n";
  for (const auto* mapa : {&estado.soluciones, &estado.solucionesHuecos}) {
    for (const auto& [tipo, plantilla] : *mapa) {
      std::cout << "  " << tipo << ": " << texto(plantilla->value(model::MedidaMejora::nombre)) << " ("
                << texto(plantilla->at(model::MedidaMejora::conjunto).value(model::ConjuntoMedidaMejora::nombre)) << ")\n";
    }
  }
  std::cout << "Aislamientos:\n";
  for (const auto& p : estado.listadoProductos) {
    std::vector<std::string> espesores;
    for (double e : p->listaEspesores) espesores.push_back(core::num::pyStr(e));
    std::cout << "  " << p->nombre << " (λ " << core::num::pyStr(p->conductividad)
              << " W/mK): " << listaTextos(espesores) << " cm\n";
  }
  std::cout << "Placas: " << nombresProductos(estado.listadoPlacas) << "\n";
  std::cout << "Acabados: " << nombresProductos(estado.listadoAcabados) << "\n";
  std::cout << "Vidrios, en orden:\n";
  for (const auto& [programa, vidrios] : {std::pair{"Residencial", &estado.listadoVidriosResidencial},
                                          std::pair{"Terciario", &estado.listadoVidriosTerciario}}) {
    std::cout << "  " << programa << ":\n";
    for (const auto& v : *vidrios)
      std::cout << "    " << v->nombre << " (U " << core::num::pyStr(v->U) << ", FS " << core::num::pyStr(v->FS) << ", "
                << v->aspecto << ", reglas: " << v->listadoSeleccionSegunCaracteristicas.size() << ")\n";
  }
  std::cout << "Marcos: " << nombresProductos(estado.listadoMarcos) << "\n";

  const std::vector<addon::MedidaFabricante*> sate =
      catalog::getSolucionSegunCaracteristicas(estado.soluciones, {{"tipoSolucion", "Sate"}});
  if (!sate.empty()) {
    const addon::MedidaFabricante* medida = sate.front();
    std::cout << "Combinaciones de «Sate»:\n  aislamientos: "
              << listaTextos(catalog::getListadoNombresAislamientos(medida)) << "\n";
    for (const auto& aislamiento : catalog::getListadoAislamientos(medida)) {
      const auto placas = catalog::getListadoPlacas(medida, aislamiento.get());
      std::cout << "  placas con " << aislamiento->nombre << ": " << nombresProductos(placas) << "\n";
      std::cout << "  acabados con " << aislamiento->nombre << " sin placa: "
                << nombresProductos(catalog::getListadoAcabados(medida, aislamiento.get())) << "\n";
      for (const auto& placa : placas)
        std::cout << "  acabados con " << aislamiento->nombre << " y " << placa->nombre << ": "
                  << nombresProductos(catalog::getListadoAcabados(medida, aislamiento.get(), placa.get())) << "\n";
    }
  }

  const std::vector<addon::MedidaFabricante*> ventana =
      catalog::getSolucionSegunCaracteristicas(estado.solucionesHuecos, {{"tipoSolucion", "VidrioYMarco"}});
  if (ventana.empty()) return;
  estado.medidaSeleccionada = ventana.front();
  estado.conjunto = &ventana.front()->at(model::MedidaMejora::conjunto);
  estado.objDatosEdificioOriginal = proyecto->datosEdificio();
  const Value& datos = estado.objDatosEdificioOriginal.object().get("datosIniciales");
  std::cout << "Vidrios ofrecidos por orientación (" << casa.filename().string() << ", "
            << texto(datos.object().get("programa")) << ", zona " << texto(datos.object().get("zonaHE1")) << "):\n";
  std::vector<std::string> orientaciones{"Todas"};
  for (const std::string& o : addon::getListadoOrientacionesHuecosEdificio(*estado.conjunto)) orientaciones.push_back(o);
  for (const std::string& o : orientaciones) {
    const std::vector<addon::ProductoVidrio*> vidrios = addon::getListadoVidrios(o);
    std::vector<std::string> nombres;
    for (const addon::ProductoVidrio* v : vidrios) nombres.push_back(v->nombre);
    std::vector<std::string> aspectos;
    for (const auto& [clave, etiqueta] : addon::getChoicesAspectoVidrio(vidrios)) aspectos.push_back(etiqueta);
    std::cout << "  " << o << ": " << listaTextos(nombres) << " (aspectos: " << listaTextos(aspectos) << ")\n";
  }
}

// --- norvane --complemento ---

// The arrays of a host project file, as the host holds them once it has opened it.
tarvo::ArraysTarvo arraysDelArchivo(const std::filesystem::path& archivo) {
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(archivo);
  using T = model::Tarvo;
  return {.version = t->miembro(T::version),
          .datosAdmin = t->miembro(T::datosAdmin),
          .datosGen = t->miembro(T::datosGen),
          .datosEnvolvente = t->miembro(T::datosEnvolvente),
          .datosInstalaciones = t->miembro(T::datosInstalaciones),
          .listadoConjuntosMMUsuario = t->miembro(T::listadoConjuntosMMUsuario),
          .datosAnalisis = t->miembro(T::datosAnalisis),
          .libreriaVidriosMarcos = t->miembro(T::libreriaVidriosMarcos),
          .listadoComposicionesCerramientos = t->miembro(T::listadoComposicionesCerramientos),
          .datosSombras = t->miembro(T::datosSombras),
          .nuevoListadoSombras = t->miembro(T::nuevoListadoSombras),
          .configuracionInforme = t->miembro(T::configuracionInforme),
          .diccInformacionExtra = t->miembro(T::diccInformacionExtra),
          .esEdificioExistente = t->miembro(T::esEdificioExistente)};
}

// The names of the host's measure groups, in order.
std::vector<std::string> nombresDeGrupos(const Value& grupos) {
  std::vector<std::string> r;
  if (grupos.isList())
    for (const Value& g : grupos.list())
      r.push_back(g.isObject() && g.object().has("nombre") ? texto(g.object().get("nombre")) : "(sin nombre)");
  return r;
}

std::string numeroOVacio(const std::optional<double>& v) { return v ? core::num::pyStr(*v) : "sin valor"; }

void imprimirMedida(const model::MedidaMejora& m) {
  std::cout << "    " << m.className() << " «" << texto(m.value(model::MedidaMejora::nombre)) << "»";
  if (const auto* f = dynamic_cast<const addon::MedidaFabricante*>(&m)) {
    using F = addon::MedidaFabricante;
    std::cout << " " << texto(f->value(F::tipoSolucion));
    // An insulation measure's products, a window measure's glass and frame for every orientation.
    const bool aislamiento = f->isA(orm::info<addon::MedidaMejoraAislamientoFabricante>());
    const std::vector<const F::H::Any*> productos =
        aislamiento ? std::vector<const F::H::Any*>{&F::productoSeleccionado, &F::placaSeleccionado, &F::acabadoSeleccionado}
                    : std::vector<const F::H::Any*>{&F::vidrioSeleccionadoTodas, &F::marcoSeleccionadoTodas};
    for (const auto* h : productos) {
      const Value v = f->value(*h);
      if (!v.isRecord()) continue;
      const auto* p = dynamic_cast<const addon::ProductoComun*>(v.record());
      if (p) std::cout << ", " << p->nombre;
      if (const auto* aislante = dynamic_cast<const addon::Producto*>(p))
        std::cout << " (espesor " << core::num::pyStr(aislante->espesor) << ")";
    }
    if (!aislamiento) std::cout << ", estanqueidad " << texto(f->value(F::estanqueidadTodas));
  }
  std::cout << "; vida útil " << numeroOVacio(m.get(model::MedidaMejora::vidaUtil)) << ", inversión "
            << numeroOVacio(m.get(model::MedidaMejora::inversion)) << " €, mantenimiento "
            << numeroOVacio(m.get(model::MedidaMejora::costeMantenimiento)) << " €\n";
}

void imprimirConjuntosComplemento(const addon::EstadoComplemento& estado) {
  std::cout << "Conjuntos del complemento: " << estado.listadoConjuntosMM.size() << "\n";
  for (const addon::ConjuntoComplemento* c : estado.listadoConjuntosMM) {
    const char* tipo = c->premium() ? "premium" : c->tieneProductos() ? "edificio completo" : "normal";
    std::cout << "  «" << texto(c->value(model::ConjuntoMedidaMejora::nombre)) << "» (" << tipo << ")\n";
    for (const auto& lista : {c->medidasConjuntoAislamiento(), c->medidasConjuntoHuecos(),
                              c->medidasConjuntoInstalaciones(), c->medidasConjuntoPT()})
      for (const model::MedidaMejora* m : lista) imprimirMedida(*m);
  }
}

// norvane --complemento [archivo.tarvo]: the add-on's start-up and hand-back on a temporary copy of
// the project (and of the renovated buildings its whole-building groups name beside it), open in the
// stand-in host's window, with the bundled sample catalogue.
int complemento(const std::filesystem::path& archivo) {
  BorrarAlSalir borrar;
  try {
    borrar.p = core::temporal::creaCarpeta(std::filesystem::temp_directory_path(), "norvane-complemento-");
    const std::filesystem::path& carpeta = borrar.p;
    const std::filesystem::path copia = carpeta / archivo.filename();
    std::filesystem::copy_file(archivo, copia);
    tarvo::ArraysTarvo arrays = arraysDelArchivo(copia);
    // The renovated buildings the whole-building groups name, as the host finds them: beside the project.
    if (arrays.listadoConjuntosMMUsuario.isList()) {
      for (const Value& g : arrays.listadoConjuntosMMUsuario.list()) {
        if (!g.isObject() || !g.object().has("mejoras")) continue;
        const Value ruta = g.object().get("mejoras");
        if (!ruta.isText() && !ruta.isBytes()) continue;
        const std::string nombre = core::winpath::split(core::hostText(ruta)).second;
        const std::filesystem::path junto = archivo.parent_path() / nombre;
        if (!nombre.empty() && std::filesystem::exists(junto) && !std::filesystem::exists(carpeta / nombre))
          std::filesystem::copy_file(junto, carpeta / nombre);
      }
    }

    tarvo::standin::Host host(std::make_unique<tarvo::standin::MainWindow>());
    tarvo::HostInstalado hostInstalado(host);
    auto& ventana = static_cast<tarvo::standin::MainWindow&>(*host.mainWindow());
    ventana.abrirProyecto(arrays, Value(copia.string()));

    const catalog::BaseCatalogo base(carpeta);
    tarvo::crearBaseDatosDesdeScript(base.ruta(), std::filesystem::path(NV_DATA_DIR) / "catalogo.sql");
    addon::EstadoComplemento estado;
    addon::EstadoInstalado estadoInstalado(estado);

    std::cout << "Complemento sobre " << archivo.filename().string() << "\n";
    // The projects first: the catalogue's solution templates belong to the auxiliary project.
    addon::calculoObjEdificio(estado);
    catalog::LectorCatalogo lector(base, host.idioma());
    lector.getInformacionBD();
    const addon::PreciosEnergiaArranque precios = addon::inicializarCalculo(estado, "Norvane");
    if (precios.estanPreciosEnergia)
      std::cout << "Precios de la energía: los diez valores de Tarvo\n";
    else
      std::cout << "Aviso: " << precios.mensajeAvisoPreciosEnergia << "\n";
    std::cout << "Grupos de Tarvo válidos: " << (estado.conjuntosValidos ? "sí" : "no") << "\n";
    imprimirConjuntosComplemento(estado);

    const std::vector<std::string> gruposAntes = nombresDeGrupos(ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario));
    const std::size_t composicionesAntes = ventana.get(tarvo::MemberId::ListadoComposicionesCerramientos).list().size();
    const std::size_t filasAntes = ventana.panel(tarvo::PanelId::CosteMedidas).datos().list().size();
    addon::exportarAInterfazTarvo(estado, "Norvane");
    const Value dicc = ventana.get(tarvo::MemberId::DiccInformacionExtra);
    std::cout << "Registro guardado bajo «Norvane»:\n  " << texto(dicc.dict().at(Value::bytes("Norvane"))) << "\n";
    std::cout << "Grupos de Tarvo: " << listaTextos(gruposAntes) << " -> "
              << listaTextos(nombresDeGrupos(ventana.get(tarvo::MemberId::ListadoConjuntosMMUsuario))) << "\n";
    std::cout << "Composiciones de Tarvo: " << composicionesAntes << " -> "
              << ventana.get(tarvo::MemberId::ListadoComposicionesCerramientos).list().size() << "\n";
    std::cout << "Filas de costes de Tarvo: " << filasAntes << " -> "
              << ventana.panel(tarvo::PanelId::CosteMedidas).datos().list().size() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "No se ha podido arrancar el complemento sobre " << archivo.string() << ": " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  // norvane [--guardar ruta.tarvo] [archivo.tarvo [terciario.tarvo]]
  // norvane --graficas-condensacion carpeta [archivo.tarvo [terciario.tarvo]]
  // --idioma <código>: the host's language, which the catalogue's texts follow ("ca": Catalan).
  // norvane --documentos carpeta [archivo.tarvo [terciario.tarvo]]
  // norvane --caes carpeta [archivo.tarvo [terciario.tarvo]]
  std::filesystem::path guardar;
  std::string idioma = "es";
  // norvane --biblioteca-podar grupo
  std::optional<std::string> grupoAPodar;
  std::filesystem::path graficas;
  std::filesystem::path carpetaDocumentos;
  std::filesystem::path carpetaCaes;
  std::vector<std::filesystem::path> archivos;
  std::optional<std::filesystem::path> archivoCatalogo;
  bool actualizarEnLinea = false;
  // norvane --complemento [archivo.tarvo]
  bool complementoPedido = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    if (a == "--catalogo-desde-archivo" && i + 1 < argc && !archivoCatalogo)
      archivoCatalogo = argv[++i];
    else if (a == "--actualizar-catalogo")
      actualizarEnLinea = true;
    else if (a == "--complemento")
      complementoPedido = true;
    else if ((a == "--guardar" || a == "-g") && i + 1 < argc && guardar.empty())
      guardar = argv[++i];
    else if (a == "--idioma" && i + 1 < argc)
      idioma = argv[++i];
    else if (a == "--graficas-condensacion" && i + 1 < argc && graficas.empty() && *argv[i + 1] != '\0')
      graficas = argv[++i];
    else if (a == "--biblioteca-podar" && i + 1 < argc && !grupoAPodar)
      grupoAPodar = argv[++i];
    else if (a == "--documentos" && i + 1 < argc && carpetaDocumentos.empty() && *argv[i + 1] != '\0')
      carpetaDocumentos = argv[++i];
    else if (a == "--caes" && i + 1 < argc && carpetaCaes.empty() && *argv[i + 1] != '\0')
      carpetaCaes = argv[++i];
    else if (!a.starts_with("-") && archivos.size() < 2)
      archivos.emplace_back(a);
    else
      archivos.assign(3, {});
  }
  // The charts and the documents are runs of their own: nothing is saved then. So are the catalogue
  // commands and the library pruning, each on its own.
  const bool catalogo = archivoCatalogo || actualizarEnLinea;
  const int corridasAparte = !graficas.empty() + !carpetaDocumentos.empty() + !carpetaCaes.empty() + !guardar.empty();
  const bool otraCosa = corridasAparte > 0 || !archivos.empty();
  if (archivos.size() > 2 || corridasAparte > 1 ||
      (complementoPedido && (archivos.size() > 1 || corridasAparte > 0 || catalogo || grupoAPodar)) ||
      (catalogo && ((archivoCatalogo && actualizarEnLinea) || otraCosa || grupoAPodar)) || (grupoAPodar && otraCosa)) {
    std::cerr << "uso: " << argv[0] << " [--guardar ruta.tarvo] [--idioma código] [archivo.tarvo [terciario.tarvo]]\n"
              << "     " << argv[0] << " --graficas-condensacion carpeta [archivo.tarvo [terciario.tarvo]]\n"
              << "     " << argv[0] << " --documentos carpeta [archivo.tarvo [terciario.tarvo]]\n"
              << "     " << argv[0] << " --caes carpeta [archivo.tarvo [terciario.tarvo]]\n"
              << "     " << argv[0] << " --catalogo-desde-archivo archivo.zip | --actualizar-catalogo\n"
              << "     " << argv[0] << " --biblioteca-podar grupo\n"
              << "     " << argv[0] << " --complemento [archivo.tarvo]\n";
    return 2;
  }
  if (complementoPedido) {
    tarvo::standin::Host host;
    host.fijaIdioma(idioma);
    tarvo::setHost(&host);
    try {
      model::loadModels();
    } catch (const std::exception& e) {
      std::cerr << e.what() << "\n";
      return 1;
    }
    return complemento(archivos.empty() ? std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo" : archivos[0]);
  }
  // The bundled sample house goes with the small tertiary sample; a file given alone goes alone.
  if (archivos.empty())
    archivos = {std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo", std::filesystem::path(NV_DATA_DIR) / "terciario.tarvo"};
  // The add-on on its own, outside the host: the stand-in host, without a main window.
  tarvo::standin::Host host;
  host.fijaIdioma(idioma);
  tarvo::setHost(&host);
  if (catalogo) return actualizarCatalogo(archivoCatalogo);
  try {
    model::loadModels();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (!graficas.empty()) return graficasCondensacion(archivos, graficas);
  if (grupoAPodar) return podarBiblioteca(*grupoAPodar);
  if (!carpetaDocumentos.empty()) return documentos(archivos, carpetaDocumentos);
  if (!carpetaCaes.empty()) return caesDeArchivos(archivos, carpetaCaes);
  for (std::size_t i = 0; i < archivos.size(); ++i) {
    if (i > 0) std::cout << "\n";
    try {
      // Only the first project is saved where the user asked; the tertiary one goes to a temporary file.
      procesar(archivos[i], i == 0 ? guardar : std::filesystem::path(), i);
    } catch (const std::exception& e) {
      std::cerr << "No se ha podido abrir el proyecto " << archivos[i].string() << ": " << e.what() << "\n";
      return 1;
    }
  }
  try {
    imprimirBiblioteca(std::filesystem::path(NV_DATA_DIR) / "biblioteca.sql");
    imprimirCalendarios();
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  try {
    // The catalogue's warnings go with the output, in order and without the time, so that the output
    // stays the same from run to run.
    auto& registro = catalog::registro();
    registro.sinks().assign({std::make_shared<spdlog::sinks::stdout_sink_mt>()});
    registro.set_pattern("%l: %v");
    imprimirCatalogo(std::filesystem::path(NV_DATA_DIR) / "catalogo.sql",
                     std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  } catch (const std::exception& e) {
    std::cerr << e.what() << "\n";
    return 1;
  }
  return 0;
}
