// The add-on's main program: reads host project files into projects through the whole import and
// prints each building, its rating, its records and their figures, then exports, saves, reads the
// saved file again and prints what did not come back. What it prints it takes from the read side's
// views (src/resultados); options and usage in main().
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "addon/contraste_rehabilitado.hpp"
#include "addon/devolucion.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "caes/actuacion.hpp"
#include "caes/cliente.hpp"
#include "caes/envio.hpp"
#include "catalog/actualizacion.hpp"
#include "catalog/bbdd.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/numtext.hpp"
#include "core/proceso.hpp"
#include "core/temporal.hpp"
#include "hostlib/schedules.hpp"
#include "iso52016/provisional/motores.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "programa/sesion.hpp"
#include "resultados/archivos.hpp"
#include "resultados/catalogo.hpp"
#include "resultados/complemento.hpp"
#include "resultados/conjuntos.hpp"
#include "resultados/edificio.hpp"
#include "resultados/filas.hpp"
#include "resultados/iso52016.hpp"
#include "resultados/texto.hpp"
#include "resultados/verificacion.hpp"
#include "tarvo/standin/aplicacion.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/directorios.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

namespace r = resultados;
using core::Value;
using r::fijo;
using r::valorHost;

std::string dos(double x) { return fijo(x, 2); }

// The maker word the add-on keeps its record in the project under.
constexpr std::string_view kFabricante = "Norvane";
const std::filesystem::path kCatalogo = std::filesystem::path(NV_DATA_DIR) / "catalogo.sql";

// A path as the user reads it, whatever its bytes: the files keep their names, what is printed shows
// each byte of a name that is not UTF-8 as "\xNN".
std::string legible(const std::filesystem::path& ruta) { return core::escapeInvalidUtf8(ruta.string()); }

// A cell of a host row as the building lines show it; empty past the row's end.
std::string celda(const Value& lista, std::size_t i) {
  return lista.isList() && i < lista.list().size() ? valorHost(lista.list()[i]) : std::string();
}

// --- the building and its rating ---

void imprimir(const r::VistaEdificio& v, const std::filesystem::path& archivo) {
  std::cout << "Proyecto: " << legible(archivo) << " (Tarvo " << valorHost(v.version) << ", " << valorHost(v.programa)
            << ")\n";
  std::cout << "Edificio: " << celda(v.datosAdmin, 0) << ", " << celda(v.datosAdmin, 1) << ", "
            << celda(v.datosAdmin, 2) << " (" << celda(v.datosAdmin, 3) << ")\n";
  std::cout << "Zona climática HE1 " << celda(v.datosGen, 4) << ", HE4 " << celda(v.datosGen, 5) << "; superficie útil "
            << celda(v.datosGen, 6) << " m²; " << celda(v.datosGen, 8) << " plantas; año de construcción "
            << celda(v.datosGen, 19) << "\n";
  std::cout << "Envolvente: cerramientos opacos " << v.cerramientos << ", huecos " << v.huecos << ", puentes térmicos "
            << v.puentesTermicos << "\n";
  std::cout << "Generadores: " << v.generadores << "\n\n";
  if (!v.calificado) {
    std::cout << "El edificio no se ha podido calificar.\n";
    for (const std::string& m : v.mensajes) std::cout << m << "\n";
    return;
  }
  std::cout << "Calificación energética (aproximación propia del cálculo del programa anfitrión)\n";
  using tarvo::Cifra;
  using tarvo::Graduada;
  struct Fila {
    const char* etiqueta;
    Cifra cifra;
    const char* unidad;
    std::optional<Graduada> nota;
  };
  const Fila filas[] = {
      {"Demanda de calefacción", Cifra::ddaBrutaCal, "kWh/m² año", Graduada::ddaBrutaCal},
      {"Demanda de refrigeración", Cifra::ddaBrutaRef, "kWh/m² año", Graduada::ddaBrutaRef},
      {"Energía final", Cifra::enFinal, "kWh/m² año", std::nullopt},
      {"Energía primaria no renovable", Cifra::enPrimNoRen, "kWh/m² año", Graduada::enPrimNoRen},
      {"Emisiones de CO2", Cifra::emisiones, "kg CO2/m² año", Graduada::emisiones},
  };
  for (const Fila& f : filas) {
    std::ostringstream linea;
    linea << "  " << std::left << std::setw(32) << f.etiqueta << std::right << std::setw(8)
          << fijo((*v.cifras)[f.cifra], 1) << " " << std::left << std::setw(20) << f.unidad;
    if (f.nota) linea << "clase " << r::letra(v.cifras->nota(*f.nota));
    std::cout << linea.str() << "\n";
  }
}

void imprimirRegistrosYProblemas(const model::Proyecto& proyecto) {
  std::cout << "\nRegistros importados por clase\n";
  for (const auto& [clase, n] : r::registrosPorClase(proyecto)) std::cout << "  " << clase << ": " << n << "\n";
  const std::vector<std::string> problemas = proyecto.problemasDeImportacion();
  std::cout << "Problemas de la importación: " << problemas.size() << "\n";
  for (const std::string& p : problemas) std::cout << "  " << p << "\n";
}

// --- the envelope ---

void imprimirCerramientos(model::Proyecto& proyecto) {
  std::cout << "\nCerramientos opacos\n";
  for (const r::VistaCerramiento& c : r::cerramientos(proyecto)) {
    std::cout << "  " << c.nombre << " (" << c.clase << "): " << c.modo;
    if (c.sistemaPorCapas) std::cout << " por capas («" << valorHost(*c.sistemaPorCapas) << "»)";
    if (c.error) {
      std::cout << ": " << *c.error << "\n";
      continue;
    }
    std::cout << ", U " << fijo(c.U, 2) << " W/m²K, " << fijo(c.masa, 2) << " kg/m²";
    std::cout << ", HE1 " << r::veredicto(c.he1, "-") << " (U límite " << valorHost(c.uLimite) << ")\n";
  }
}

void imprimirCondensaciones(model::Proyecto& proyecto) {
  std::cout << "\nCondensaciones intersticiales HS1 (agua en kg/m² al final del ciclo anual)\n";
  for (const r::VistaCondensacion& c : r::condensaciones(proyecto)) {
    std::cout << "  " << c.nombre << ": ";
    if (c.error) {
      std::cout << *c.error << "\n";
      continue;
    }
    std::cout << r::veredicto(c.verdicto, "-");
    if (c.conCapas)
      std::cout << "; " << (c.condensaDesde ? "condensa desde " + *c.condensaDesde : std::string("no condensa"))
                << ", agua al final " << fijo(c.aguaFinal, 5);
    std::cout << "\n";
  }
}

void imprimirPuentesTermicos(model::Proyecto& proyecto) {
  std::cout << "\nPuentes térmicos (ψ en W/mK, longitud en m, ψ·L en W/K)\n";
  const r::PuentesTermicos puentes = r::puentesTermicos(proyecto);
  for (const r::VistaPuenteTermico& p : puentes.puentes)
    std::cout << "  " << valorHost(p.nombre) << " (" << valorHost(p.tipo) << ", " << valorHost(p.cerramiento)
              << "): ψ " << dos(p.psi) << ", L " << dos(p.longitud) << ", ψ·L " << dos(p.psiL) << "\n";
  std::cout << "  Total ψ·L: " << dos(puentes.total) << " W/K\n";
}

void imprimirDatosAdministrativos(model::Proyecto& proyecto) {
  const r::VistaDatosAdministrativos a = r::datosAdministrativos(proyecto);
  std::cout << "\nDatos administrativos\n";
  std::cout << "  Edificio: " << valorHost(a.nombre) << "; dirección: " << valorHost(a.direccion)
            << "; código postal: " << valorHost(a.codigoPostal) << "\n  Referencias catastrales:";
  if (!a.referenciasCatastrales || a.referenciasCatastrales->empty()) std::cout << " -";
  if (a.referenciasCatastrales)
    for (const Value& referencia : *a.referenciasCatastrales) std::cout << " " << valorHost(referencia);
  std::cout << "\n";
}

void imprimirHuecos(model::Proyecto& proyecto) {
  std::cout << "\nHuecos (U en W/m²K; correctores CTE/invierno/verano; HE1 2020)\n";
  for (const r::VistaHueco& h : r::huecos(proyecto)) {
    std::cout << "  " << h.nombre << " (" << h.clase << ", " << h.orientacion.value_or("-") << ")";
    // Each figure after its label; the first missing one is where the error stopped them.
    const auto sigue = [&](const char* etiqueta, const std::optional<double>& x, int decimales) {
      std::cout << etiqueta;
      if (x) std::cout << fijo(*x, decimales);
      return x.has_value();
    };
    if (sigue(": U ", h.U, 2) && sigue(", factor solar de verano ", h.factorSolarVerano, 3) &&
        sigue(", correctores ", h.correctorFactorSolar, 2) && sigue("/", h.correctorInvierno, 2) &&
        sigue("/", h.correctorVerano, 2) && h.comprobado) {
      std::cout << "; U límite " << valorHost(h.uLimite) << " " << r::veredicto(h.he1ULimite, "exento")
                << ", permeabilidad límite " << valorHost(h.permeabilidadLimite) << " "
                << r::veredicto(h.he1Permeabilidad, "exento") << "\n";
      continue;
    }
    std::cout << " — " << h.error.value_or("") << "\n";
  }
}

// --- installations ---

void imprimirFilas(const r::RevisionFilas& revision, std::string_view sangria) {
  for (const r::FilaQueCambia& f : revision.cambian) {
    std::cout << sangria << f.nombre;
    if (!f.clase) {
      std::cout << ": la importación no ha hecho ningún registro con su nombre\n";
      continue;
    }
    std::cout << " (" << *f.clase << ")";
    if (f.error) {
      std::cout << ": " << *f.error << "\n";
      continue;
    }
    std::cout << ":\n";
    for (const r::PosicionQueCambia& p : f.posiciones)
      std::cout << "    posición " << p.posicion << ": " << p.antes << " -> " << p.despues << "\n";
  }
}

void revisarInstalaciones(model::Proyecto& proyecto, const Value& leidas) {
  const r::RevisionFilas generadores = r::revisaFilasInstalaciones(proyecto, leidas, 0, 5);
  std::cout << "\nFilas de generadores leídas y escritas de nuevo: " << generadores.filas
            << "; cambian: " << generadores.cambian.size() << "\n";
  imprimirFilas(generadores, "  ");
  const r::RevisionFilas otras = r::revisaFilasInstalaciones(proyecto, leidas, 7, 11);
  std::cout << "\nFilas de iluminación, aire primario, ventiladores, bombas y torres leídas y escritas de nuevo: "
            << otras.filas << "; cambian: " << otras.cambian.size() << "\n";
  imprimirFilas(otras, "  ");
  const std::vector<r::ConsumoEquipo> consumos = r::consumosEquipos(proyecto);
  if (consumos.empty()) return;
  std::cout << "Consumo anual de los equipos:\n";
  for (const r::ConsumoEquipo& c : consumos)
    std::cout << "  " << c.nombre << " (" << c.clase << "): " << r::numero(c.kWh, "None") << " kWh\n";
}

// --- the measure sets ---

// What a figure of a set says, or the reason it has none.
template <class T, class F>
std::string oMotivo(const r::ConMotivo<T>& dato, F&& texto) {
  return dato.valor ? texto(*dato.valor) : "sin valor (" + dato.motivo + ")";
}
std::string oMotivo(const r::Cifra& cifra) {
  return oMotivo(cifra, [](double x) { return dos(x); });
}
// The first of the figures without a value says why, as the line would have stopped there.
std::optional<std::string> primerMotivo(std::initializer_list<const r::Cifra*> cifras) {
  for (const r::Cifra* c : cifras)
    if (!c->valor) return "sin valor (" + c->motivo + ")";
  return std::nullopt;
}

// A financial figure as the host answers it: two decimals, its own text, "ninguno" when none.
std::string figura(const r::Cifra& c) {
  if (c.valor) return dos(*c.valor);
  return c.motivo.empty() ? "ninguno" : c.motivo;
}

// The rate of return, net present value and payback; without a value for one reason, that reason once.
std::string figurasFinancieras(const r::ResultadoMM& m) {
  if (!m.tir.valor && !m.vanTeorico.valor && !m.payBack.valor && !m.tir.motivo.empty() &&
      m.vanTeorico.motivo == m.tir.motivo && m.payBack.motivo == m.tir.motivo)
    return ", TIR, VAN y retorno sin valor (" + m.tir.motivo + ")";
  return ", TIR " + figura(m.tir) + ", VAN " + figura(m.vanTeorico) + ", retorno " + figura(m.payBack);
}

// The keys of an equipment change list, each as "a/b/c", joined by "; " ("ninguno" when empty).
std::string claves(const std::vector<model::ConjuntoMedidaMejora::ClaveEquipo>& lista) {
  std::vector<std::string> unas;
  for (const auto& clave : lista) unas.push_back(r::unir(clave, "/", ""));
  return r::unir(unas, "; ", "ninguno");
}

std::string textoMedias(const r::TransmitanciasMedias& U) {
  if (!U.despues.valor) return "sin valor (" + U.despues.motivo + ")";
  if (!U.antes.valor) return "sin valor (" + U.antes.motivo + ")";
  return dos(*U.antes.valor) + " -> " + dos(*U.despues.valor) + " W/m²K (sobre " + dos(*U.superficie.valor) + " m²)";
}

std::string oMotivoTexto(const r::Texto& t) { return t.valor ? *t.valor : "sin valor (" + t.motivo + ")"; }

void imprimirConjuntos(model::Proyecto& proyecto, std::ostream& justificaciones) {
  const std::vector<r::VistaConjunto> conjuntos = r::conjuntos(proyecto);
  std::cout << "\nConjuntos de medidas de mejora: " << conjuntos.size() << "\n";
  for (const r::VistaConjunto& c : conjuntos) {
    // A set the host cannot rate has no figures: each says why, and the listing goes on.
    const r::ResultadoMM& m = c.resultado;
    const std::string nombre = valorHost(c.nombre);
    std::cout << "  " << nombre << ": emisiones " << r::letra(m.notaEmisGlobales) << ", energía primaria no renovable "
              << r::letra(m.notaEnPrimNoRen) << " (" << fijo(m.enPrimNoRen, 1) << " kWh/m²)\n";
    std::cout << "    Ahorro de demanda bruta cal/ref " << oMotivo(m.porcAhorroDdaCal) << "/"
              << oMotivo(m.porcAhorroDdaRef) << " %, neta cal/ref " << oMotivo(m.porcAhorroDdaNetaCal) << "/"
              << oMotivo(m.porcAhorroDdaNetaRef) << " %\n";
    std::cout << "    Reducción de energía primaria no renovable "
              << oMotivo(m.porcReduccionEnPrimNoRen, [](double x) { return fijo(x, 1); }) << " % (calefacción " << oMotivo(m.porcReduccionEnPrimNoRenCal) << " %, refrigeración "
              << oMotivo(m.porcReduccionEnPrimNoRenRef) << " %), ahorro " << oMotivo(m.ahorroEnPrimNoRen)
              << " kWh/m²\n";
    std::cout << "    Coste energético anual " << oMotivo(m.costeEnergeticoAnual) << " € (real "
              << oMotivo(m.costeEnergeticoRealAnual) << " €), ahorro " << oMotivo(m.ahorroEconomicoAnualTeorico)
              << " € (real " << oMotivo(m.ahorroEconomicoRealAnual) << " €)\n";
    std::cout << "    Inversión " << (m.inversion.valor ? dos(*m.inversion.valor) + " €" : std::string("ninguna"))
              << figurasFinancieras(m) << "\n";
    std::cout << "    Envolvente rehabilitada "
              << primerMotivo({&m.superficieEnvolventeRehabilitada, &m.porcentajeEnvolventeRehabilitada,
                               &m.superficieEnvolventeOpacaRehabilitada, &m.porcentajeEnvolventeOpacaRehabilitada})
                     .value_or(dos(m.superficieEnvolventeRehabilitada.valor.value_or(0)) + " m² (" +
                               dos(m.porcentajeEnvolventeRehabilitada.valor.value_or(0)) + " %), opaca " +
                               dos(m.superficieEnvolventeOpacaRehabilitada.valor.value_or(0)) + " m² (" +
                               dos(m.porcentajeEnvolventeOpacaRehabilitada.valor.value_or(0)) + " %)")
              << "\n";
    std::cout << "    U media de las familias aisladas: " << textoMedias(c.U) << "\n";
    std::cout << "    Equipos de ACS quitados: " << claves(c.acs.quitados) << "; añadidos: " << claves(c.acs.anadidos)
              << "\n";
    std::cout << "    Equipos de calefacción quitados: " << claves(c.cal.quitados) << "; añadidos: "
              << claves(c.cal.anadidos) << "\n";
    std::cout << "    Equipos de ACS y calefacción quitados: " << claves(c.acsYCal.quitados)
              << "; añadidos: " << claves(c.acsYCal.anadidos) << "\n";
    std::cout << "    Proyecto mejorado: " << valorHost(c.proyectoMejorado) << "\n";

    justificaciones << "== " << nombre << "\n";
    justificaciones << "Elementos rehabilitados:\n" << oMotivoTexto(c.justificacionElementos) << "\n";
    justificaciones << "U del caso base:\n" << oMotivoTexto(c.justificacionUBase) << "\n";
    justificaciones << "U del caso mejorado:\n" << oMotivoTexto(c.justificacionUMejorado) << "\n";
  }
}

// A justification as the terminal shows it: its plain text, every line indented by `sangria`; one
// that cannot be written says why on a line of its own.
std::string textoPlano(const r::ConMotivo<std::vector<std::string>>& lineas, const std::string& sangria) {
  if (!lineas.valor) return sangria + "sin valor (" + lineas.motivo + ")\n";
  std::string salida;
  for (const std::string& linea : *lineas.valor) salida += sangria + linea + "\n";
  return salida.empty() ? sangria + "\n" : salida;
}

std::string siNo(const r::Respuesta& respuesta) {
  return oMotivo(respuesta, [](bool si) { return r::siNo(si); });
}

std::string nombres(const r::Nombres& lista, std::string_view ninguno) {
  return oMotivo(lista, [&](const std::vector<std::string>& n) { return r::unir(n, ", ", ninguno); });
}

void imprimirConjuntosEdificioCompleto(model::Proyecto& proyecto) {
  const std::vector<r::VistaConjuntoEdificioCompleto> conjuntos = r::conjuntosEdificioCompleto(proyecto);
  std::cout << "\nConjuntos de edificio completo: " << conjuntos.size() << "\n";
  for (const r::VistaConjuntoEdificioCompleto& c : conjuntos) {
    std::cout << "  " << valorHost(c.nombre) << " (grupo «" << valorHost(c.ruta) << "», archivo "
              << (c.archivo ? valorHost(*c.archivo) : "-") << ")\n";
    std::cout << "    Mejora el aislamiento: " << siNo(c.mejoraAislamiento) << "; los huecos: " << siNo(c.mejoraHuecos)
              << "\n";
    std::cout << "    Cambia las instalaciones térmicas o la iluminación: " << siNo(c.mejoraInstalacionesTermicas)
              << "; la iluminación: " << siNo(c.mejoraIluminacion) << "\n";
    std::cout << "    Cambia una caldera por una bomba de calor: " << siNo(c.cambioCalderaPorBombaDeCalor)
              << "; añade contribuciones energéticas: " << siNo(c.anadeContribuciones)
              << "; solar térmica para ACS: " << siNo(c.anadeSolarTermicaACS) << "\n";
    std::cout << "    Envolvente rehabilitada "
              << primerMotivo({&c.superficieRehabilitada, &c.porcentajeRehabilitado})
                     .value_or(dos(c.superficieRehabilitada.valor.value_or(0)) + " m² (" +
                               dos(c.porcentajeRehabilitado.valor.value_or(0)) + " %)")
              << "\n";
    std::cout << "    Elementos rehabilitados: "
              << (c.huecosRehabilitados.valor ? "huecos " + nombres(c.huecosRehabilitados, "ninguno") + "; cerramientos " +
                                                    nombres(c.cerramientosRehabilitados, "ninguno")
                                              : "sin valor (" + c.huecosRehabilitados.motivo + ")")
              << "\n";
    std::cout << "    U media de los cerramientos rehabilitados: " << textoMedias(c.U) << "\n";
    std::cout << "    Contribuciones energéticas quitadas: "
              << (c.contribucionesQuitadas.valor ? nombres(c.contribucionesQuitadas, "ninguna") + "; añadidas: " +
                                                       nombres(c.contribucionesAnadidas, "ninguna")
                                                 : "sin valor (" + c.contribucionesQuitadas.motivo + ")")
              << "\n";
    std::cout << "    Justificación de la U media del caso base:\n" << textoPlano(c.justificacionUBase, "      ");
    std::cout << "    Justificación de la U media del caso mejorado:\n" << textoPlano(c.justificacionUMejorado, "      ");
  }
}

// Installations as "name (class)", joined by ", " ("ninguna" when there is none).
std::string nombresYClases(const std::vector<r::CambioInstalacion>& lista) {
  std::vector<std::string> textos;
  for (const r::CambioInstalacion& i : lista) textos.push_back(i.nombre + " (" + i.clase + ")");
  return r::unir(textos, ", ", "ninguna");
}

void imprimirMedidasInstalaciones(model::Proyecto& proyecto) {
  for (const r::VistaMedidaInstalaciones& m : r::medidasInstalaciones(proyecto)) {
    std::cout << "\nMedida «" << valorHost(m.nombre) << "» del conjunto «" << valorHost(m.conjunto) << "»\n";
    std::cout << "  Filas de instalaciones leídas y escritas de nuevo: " << m.filas.filas
              << "; cambian: " << m.filas.cambian.size() << "\n";
    imprimirFilas(m.filas, "    ");
    std::cout << "  Listas de cambios frente al proyecto base:\n";
    for (const r::ListaDeCambiosInstalaciones& l : m.listas)
      std::cout << "    " << l.nombre << ": " << oMotivo(l.cambios, [](const r::CambiosInstalaciones& c) {
        return "quitadas " + nombresYClases(c.quitadas) + "; añadidas " + nombresYClases(c.anadidas);
      }) << "\n";
    std::cout << "  Preguntas sobre los cambios:\n";
    for (const r::PreguntaSobreCambios& p : m.preguntas) std::cout << "    " << p.nombre << ": " << siNo(p.respuesta) << "\n";
    std::cout << "  Cambia una caldera por una bomba de calor: " << siNo(m.cambioCalderaPorBombaDeCalor) << "\n";
    std::cout << "  Añade solar térmica para ACS: " << siNo(m.anadeSolarTermicaACS) << "\n";
  }
}

// --- the export, the CTE 2020 verification, the data rows and the cost table ---

// A record the export listed: its class and name, the left-out record it names when it is left out
// for that, the failure that kept it from being written, then each field at fault with its messages.
std::string lineaError(const r::ErrorDeExportacion& e) {
  std::string linea = e.clase + " «" + e.nombre + "»";
  if (!e.conjunto.empty()) linea += " del conjunto de medidas de mejora «" + e.conjunto + "»";
  linea += ":";
  if (!e.dependeDe.empty()) linea += " depende de " + e.dependeDe + ", que no se guarda;";
  if (!e.motivo.empty()) linea += " " + e.motivo + ";";
  if (e.campos.empty() && e.dependeDe.empty() && e.motivo.empty()) linea += " corregido";
  for (const r::ErrorDeExportacion::Campo& campo : e.campos) {
    linea += " " + campo.etiqueta + ":";
    for (const std::string& m : campo.mensajes) linea += " " + m;
    linea += ";";
  }
  return linea;
}

// Prints the export's errors and notices; the records the export left out of the saved file.
std::vector<r::ErrorDeExportacion> imprimirErroresExportacion(model::Proyecto& proyecto) {
  const std::vector<r::ErrorDeExportacion> errores = r::erroresExportacion(proyecto);
  std::cout << "\nErrores de la exportación: " << errores.size() << "\n";
  std::vector<r::ErrorDeExportacion> fuera;
  for (const r::ErrorDeExportacion& e : errores) {
    std::cout << "  " << lineaError(e) << "\n";
    if (e.dejadoFuera) fuera.push_back(e);
  }
  const std::vector<r::AvisoDeExportacion> avisos = r::avisosExportacion(proyecto);
  std::cout << "Avisos de la exportación: " << avisos.size() << "\n";
  for (const r::AvisoDeExportacion& a : avisos) std::cout << "  " << a.clase << " «" << a.nombre << "»: " << a.aviso << "\n";
  return fuera;
}

void imprimirCTE2020(model::Proyecto& proyecto) {
  const r::VerificacionCTE2020 v = r::verificacionCTE2020(proyecto);
  std::cout << "\nVerificación CTE 2020 (" << valorHost(v.tipoComprobacion) << ")\n";
  if (!v.calificado) {
    std::cout << "  No se verifica: el edificio no se ha podido calificar.\n";
  } else {
    std::cout << "  HE0 sobre el cálculo horario ISO 52016 del sustituto provisional del motor horario "
                 "(cifras provisionales)\n";
    if (v.detenida) std::cout << "  La verificación se detiene: " << *v.detenida << "\n";
  }
  struct Etiqueta {
    const char* texto;
    const char* unidad;
  };
  // In the order of r::ComprobacionCTE.
  static constexpr Etiqueta kEtiquetas[] = {
      {"HE0 energía primaria no renovable", " kWh/m² año"},
      {"HE0 energía primaria total", " kWh/m² año"},
      {"HE0", ""},
      {"HE1 transmitancia límite de los elementos", ""},
      {"HE1 coeficiente global K", " W/m²K"},
      {"HE1 control solar q_sol;jul", " kWh/m² mes"},
      {"HE1 permeabilidad al aire de los huecos", ""},
      {"HE1 relación de cambio de aire n50", " 1/h"},
      {"HS1 condensaciones intersticiales", ""},
      {"HE1", ""},
      {"CTE 2020", ""},
  };
  for (const r::ResultadoComprobacion& c : v.comprobaciones) {
    const Etiqueta& e = kEtiquetas[static_cast<std::size_t>(c.comprobacion)];
    std::cout << "  " << e.texto << ": ";
    if (c.conCifra) std::cout << fijo(c.valor, 2) << e.unidad << ", límite " << fijo(c.limite, 2) << e.unidad << ": ";
    std::cout << r::veredicto(c.cumplimiento, "sin resultado") << "\n";
  }
  std::cout << "Justificación de K:\n";
  if (v.justificacionK.valor)
    for (const std::string& linea : *v.justificacionK.valor) std::cout << "  " << linea << "\n";
  else
    std::cout << "  " << v.justificacionK.motivo << "\n";
  std::cout << "Temperaturas del agua de red (" << v.capital << ", " << fijo(v.desnivel, 1)
            << " m sobre la capital), enero a diciembre, °C:";
  for (double t : v.temperaturasAguaDeRed) std::cout << " " << dos(t);
  std::cout << "\n";
  const r::RevisionDatos datos = r::revisaDatosDelProyecto(proyecto);
  std::cout << "Datos del proyecto leídos de las filas de Tarvo y escritos de nuevo: " << datos.datos
            << "; cambian: " << datos.cambian.size() << "\n";
  for (const r::DatoQueCambia& d : datos.cambian) {
    if (d.error) {
      std::cout << "  " << d.nombre << ": " << *d.error << "\n";
      continue;
    }
    std::cout << "  " << d.nombre << ":\n";
    for (const std::string& p : d.posiciones) std::cout << "    " << p << "\n";
  }
}

// The cost of a measure as read from the host cost table: a number, or "sin valor".
std::string coste(const hostlib::CosteLeido& c) { return r::numero(c.valor, "sin valor"); }

void imprimirDatosEconomicosMedidas(model::Proyecto& proyecto) {
  const r::TablaDeCostes tabla = r::tablaDeCostes(proyecto);
  std::cout << "\nDatos económicos de las medidas (tabla de costes de Tarvo): " << tabla.filas.size() << " filas\n";
  for (const r::FilaDeCostes& f : tabla.filas) {
    std::cout << "  " << valorHost(f.medida) << " (" << valorHost(f.conjunto) << "): ";
    if (!f.costes) {
      std::cout << "sin fila\n";
      continue;
    }
    std::cout << "vida útil " << coste((*f.costes)[0]) << " años, inversión " << coste((*f.costes)[1])
              << " €, mantenimiento " << coste((*f.costes)[2]) << " €/año\n";
  }
}

// --- ISO 52016 ---

void imprimirISO52016(model::Proyecto& proyecto) {
  std::cout << "\nEntradas ISO 52016\n";
  iso52016::FabricaMotorHorarioProvisional horario;
  const r::EntradasISO52016 e = r::entradasISO52016(proyecto, iso52016::climasProvisionales(), horario);
  if (!e.calificado) {
    std::cout << "  No se calculan: el edificio no se ha podido calificar.\n";
    return;
  }
  if (e.proyecto) {
    const r::EntradasISO52016::Proyecto& p = *e.proyecto;
    std::cout << "  Proyecto del motor: " << p.tipoEdificio << ", " << dos(p.area) << " m², altura " << dos(p.altura)
              << " m, ventilación " << fijo(p.tasaVentilacion, 3) << " 1/h, clase constructiva " << p.claseConstructiva
              << ", clima " << p.clima << " (" << p.zona << ")\n";
    std::cout << "  Consignas: calefacción " << fijo(p.consignaCalefaccion, 1) << " °C, refrigeración "
              << fijo(p.consignaRefrigeracion, 1) << " °C\n";
    std::string calendarios;
    for (const auto& [tipo, nombre] : p.calendarios) calendarios += " " + tipo + " «" + nombre + "»";
    std::cout << "  Calendarios:" << calendarios << "\n";
  }
  if (e.temperaturaExterior)
    std::cout << "  Copias de los cerramientos (U corregida a 20 °C y " << fijo(*e.temperaturaExterior, 1) << " °C)\n";
  if (e.cerramientos)
    for (const r::CopiaCerramientoISO& c : *e.cerramientos)
      std::cout << "    " << c.nombre << ": U " << fijo(c.U, 3) << " W/m²K, superficie neta " << dos(c.superficieNeta)
                << " m²"
                << (c.Ucorregida.valor ? ", U corregida " + fijo(*c.Ucorregida.valor, 3) : ", " + c.Ucorregida.motivo)
                << "\n";
  if (e.huecos) {
    std::cout << "  Copias de los huecos\n";
    for (const r::CopiaHuecoISO& h : *e.huecos) {
      std::cout << "    " << h.nombre << " (" << h.tipo << ", en " << h.cerramiento.value_or("ningún cerramiento")
                << "): " << dos(h.superficie) << " m²";
      if (!h.U.valor)
        std::cout << ", " << h.U.motivo << "\n";
      else if (!h.Ucorregida.valor)
        std::cout << ", " << h.Ucorregida.motivo << "\n";
      else
        std::cout << ", U " << fijo(*h.U.valor, 3) << " W/m²K, U corregida " << fijo(*h.Ucorregida.valor, 3) << "\n";
    }
  }
  if (e.horario) {
    const r::EntradasISO52016::Horario& h = *e.horario;
    std::cout << "  Elementos agregados del cálculo horario: " << h.elementos.size() << " (H_tb " << dos(h.H_tb)
              << " W/K)\n";
    for (const r::ElementoAgregadoISO& el : h.elementos)
      std::cout << "    " << el.nombre << ": " << el.tipo << " " << el.orientacion << ", " << dos(el.superficie)
                << " m², R " << fijo(el.resistencia, 3) << " m²K/W\n";
    std::cout << "  Demandas del sustituto provisional del motor horario (cifras provisionales): calefacción "
              << fijo(h.ddaBrutaCal, 1) << " kWh/m², refrigeración " << fijo(h.ddaBrutaRef, 1) << " kWh/m²\n";
    std::cout << "  Energía primaria del registro de resultados sobre esas demandas (cifras provisionales): total "
              << fijo(h.enPrim, 1) << " kWh/m², no renovable " << fijo(h.enPrimNoRen, 1) << " kWh/m², renovable "
              << fijo(h.enPrimRen, 1) << " kWh/m²\n";
  }
  if (e.error) std::cout << "  No se calculan: " << *e.error << "\n";
}

void imprimirISO52016Mensual(model::Proyecto& proyecto) {
  std::cout << "\nCálculo mensual ISO 52016 (nuestro cálculo mensual propio)\n";
  const r::CalculoMensualISO52016 c = r::calculoMensualISO52016(proyecto, iso52016::climasProvisionales());
  if (!c.calificado) {
    std::cout << "  No se calcula: el edificio no se ha podido calificar.\n";
    return;
  }
  const auto meses = [](const std::vector<double>& m) {
    std::string t;
    for (double v : m) t += " " + fijo(v, 1);
    return t;
  };
  if (c.resultado) {
    const r::CalculoMensualISO52016::Resultado& m = *c.resultado;
    // The months are the engine's signed heat balance, cooling below zero; the gross demands are
    // positive, and a home's count only the months of its season.
    std::cout << "  Calefacción por mes, balance con signo del motor (kWh/m², el calor aportado en positivo):"
              << meses(m.calefaccionPorMes) << "\n"
              << "  Refrigeración por mes, balance con signo del motor (kWh/m², el calor extraído en negativo):"
              << meses(m.refrigeracionPorMes) << "\n"
              << "  Sumas del año del balance con signo del motor (los 12 meses): calefacción "
              << fijo(m.sumaCalefaccion, 1) << " kWh/m², refrigeración " << fijo(m.sumaRefrigeracion, 1) << " kWh/m²\n"
              << "  Demandas brutas (en positivo; "
              << (c.residencial ? "de una vivienda, solo los meses de su temporada" : "todos los meses")
              << "): calefacción " << fijo(m.ddaBrutaCal, 1) << " kWh/m², refrigeración " << fijo(m.ddaBrutaRef, 1)
              << " kWh/m²\n"
              << "  Energía primaria del registro de resultados: total " << fijo(m.enPrim, 1)
              << " kWh/m², no renovable " << fijo(m.enPrimNoRen, 1) << " kWh/m²\n";
    if (c.residencial)
      std::cout
          << "  La vivienda con un cambio cada vez (demandas brutas de calefacción y refrigeración, energía primaria "
             "total; kWh/m² año)\n";
  }
  for (const r::VarianteMensual& v : c.variantes)
    std::cout << "    " << v.nombre << ": " << fijo(v.ddaBrutaCal, 1) << ", " << fijo(v.ddaBrutaRef, 1) << ", "
              << fijo(v.enPrim, 1) << "\n";
  if (c.error) std::cout << "  No se calcula: " << *c.error << "\n";
}

// --- temporary files ---

// norvane --biblioteca-podar <grupo>: the group's materials pruned from a copy of the bundled
// library in a temporary documents folder; the rows removed and the rows kept.
int podarBiblioteca(std::string_view grupo) {
  try {
    const auto documentos =
        core::temporal::Propio::carpeta(core::temporal::carpetaDelSistema(), "norvane-documentos-");
    const std::filesystem::path ruta = documentos.ruta() / "bbdd.dat";
    tarvo::crearBaseDatosDesdeScript(ruta, std::filesystem::path(NV_DATA_DIR) / "biblioteca.sql");
    const r::PodaBiblioteca p = r::podaBiblioteca(ruta, grupo);
    std::cout << "Grupo «" << grupo << "» de la biblioteca (biblioteca.sql): " << p.eliminados.size() << " materiales, "
              << p.filas << " filas eliminadas\n";
    for (const std::string& n : p.eliminados) std::cout << "  eliminado: " << n << "\n";
    std::cout << "Filas que quedan en la tabla de materiales: " << p.quedan.size() << "\n";
    for (const auto& [nombre, grupoMaterial] : p.quedan)
      std::cout << "  " << valorHost(nombre) << " (" << valorHost(grupoMaterial) << ")\n";
  } catch (const std::exception& e) {
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  return 0;
}

// The arrays first read with their whole-building groups naming the renovated buildings where a save
// into `destino` puts them (programa::planGuardado): the files the save took along into the saved
// file's sets' folder are no difference of the round trip. Called once the save is in, while the
// save still holds the folder: the saved file then names, for each set, the place the save chose
// (a free name where another file held the set's), which the plan takes again.
std::vector<Value> comoLosGuarda(std::vector<Value> arrays, const std::filesystem::path& archivo,
                                 const std::filesystem::path& destino) {
  const std::vector<std::string_view> nombres = r::nombresArraysTarvo();
  for (std::size_t i = 0; i < nombres.size() && i < arrays.size(); ++i)
    if (nombres[i] == model::Tarvo::listadoConjuntosMMUsuario.name())
      arrays[i] = programa::planGuardado(arrays[i], std::filesystem::absolute(archivo),
                                         std::filesystem::absolute(destino))
                      .grupos;
  return arrays;
}

// Where a set's renovated building is not the project with its measures, as one text.
std::string diferencias(const addon::ConjuntoRehecho& c) { return addon::diferenciasEnUna(c.diferencias).texto(); }

// What the add-on's start-up finds of the project's whole-building sets (programa::revisaConjuntos),
// for the error output, a line each: a set whose renovated building is not the project with its
// measures, named with each difference (the figures printed of it are its renovated building's,
// which the add-on rates again on the project when it opens), and a set the add-on keeps as it
// stands, with why. A check that cannot run says why: the project is still read (a file that cannot
// be read at all is told by its reading).
std::vector<std::string> avisosDeLosConjuntos(const std::filesystem::path& archivo) {
  std::vector<std::string> r;
  try {
    const programa::ConjuntosRevisados revisados = programa::revisaConjuntos(archivo, kCatalogo, kFabricante);
    for (const addon::ConjuntoRehecho& c : revisados.rehechos)
      r.push_back("Aviso: El edificio rehabilitado del conjunto «" + c.nombre +
                  "» no es el proyecto con sus medidas: " + diferencias(c) +
                  ". Lo que sigue de ese conjunto es de ese edificio rehabilitado, no del proyecto con sus medidas, "
                  "sobre el que el complemento lo califica de nuevo al abrirse");
    for (const core::Mensaje& c : revisados.conservados) r.push_back("Aviso: " + c.texto());
  } catch (const std::exception&) {
    r.push_back("Aviso: no se han podido comprobar los conjuntos de edificio completo de " + legible(archivo) +
                " como los comprueba el complemento: " + core::textoDelError(std::current_exception()));
  }
  return r;
}

// One host project file through the project: read by the whole import, printed, exported, saved to
// `guardar` (a temporary file when empty), read again into a second project, and every host array
// position and class tally that did not come back as the file gave it. The records the save left
// out, each named on the error output: a save that loses the user's records is no success. False
// when there is any.
bool procesar(const std::filesystem::path& archivo, const std::filesystem::path& guardar, std::size_t orden,
              bool& abierto) {
  // Before the project is read: the add-on's start-up empties the model's registries.
  const std::vector<std::string> avisos = avisosDeLosConjuntos(archivo);
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  abierto = true;
  for (const std::string& aviso : avisos) std::cerr << aviso << "\n";
  model::Tarvo& t = proyecto->tarvo();
  const std::vector<Value> leidos = r::copiaDeLosArrays(t);
  imprimir(r::vistaEdificio(t), archivo);
  imprimirRegistrosYProblemas(*proyecto);
  imprimirCerramientos(*proyecto);
  imprimirCondensaciones(*proyecto);
  imprimirPuentesTermicos(*proyecto);
  imprimirDatosAdministrativos(*proyecto);
  imprimirHuecos(*proyecto);
  std::cout << "\nDescripción del proyecto (JSON):\n" << model::textoDescripcionJson(*proyecto) << "\n";
  revisarInstalaciones(*proyecto, t.miembro(model::Tarvo::datosInstalaciones));

  // Unless the user named where to save, a folder of this run's holds the saved file and its
  // justifications: a file would not do, as the save replaces it.
  core::temporal::Propio temporal;
  std::filesystem::path destino = guardar;
  if (destino.empty()) {
    temporal = core::temporal::Propio::carpeta(core::temporal::carpetaDelSistema(), "norvane-guardado-");
    destino = temporal.ruta() / ("proyecto-" + std::to_string(orden) + ".tarvo");
  }
  // The sets' justification texts go beside the saved file.
  std::filesystem::path justificaciones = destino;
  justificaciones.replace_extension();
  justificaciones += "-justificaciones.txt";
  std::ostringstream textoJustificaciones;
  imprimirConjuntos(*proyecto, textoJustificaciones);
  std::cout << "Justificaciones escritas en "
            << (guardar.empty() ? std::string("un archivo temporal") : legible(justificaciones)) << "\n";
  imprimirConjuntosEdificioCompleto(*proyecto);
  imprimirMedidasInstalaciones(*proyecto);
  // Another save of the same file at once waits until this one's project and justifications are both
  // in and the project is read back, then replaces them together. Written once the project is saved,
  // each file whole: a failed save leaves the earlier justifications as they were. The renovated
  // buildings go into the saved file's own sets' folder, as every save puts them: the saved project
  // does not need the one it was read from.
  std::optional<core::GuardadoExclusivo> guardado(std::in_place, destino);
  proyecto->exportarAAplicacionTarvo();
  programa::colocaGuardado(
      destino,
      programa::escrituraGuardado(t, std::filesystem::absolute(archivo), std::filesystem::absolute(destino)),
      {{justificaciones, textoJustificaciones.str()}});
  const std::vector<r::ErrorDeExportacion> fuera = imprimirErroresExportacion(*proyecto);
  const std::string donde = guardar.empty() ? std::string("un archivo temporal") : legible(destino);
  if (!fuera.empty()) {
    std::cout << std::flush;
    std::cerr << "El proyecto " << legible(archivo) << " se ha guardado en " << donde << " sin " << fuera.size()
              << (fuera.size() == 1 ? " registro que no pasa" : " registros que no pasan") << " su comprobación:\n";
    for (const r::ErrorDeExportacion& e : fuera) std::cerr << "  " << lineaError(e) << "\n";
    std::cerr << std::flush;
  }
  std::cout << "\nGuardado en " << donde << " y leído de nuevo\n";
  auto* releido = orm::make<model::Proyecto>();
  releido->importarDeArchivoTarvo(destino);
  // Before another save may replace what this one put in: where the saved file keeps its sets'
  // files follows from what is in its folder.
  const std::vector<Value> esperados = comoLosGuarda(leidos, archivo, destino);
  guardado.reset();
  const std::vector<std::string> posiciones = r::diferenciasArrays(esperados, r::copiaDeLosArrays(releido->tarvo()));
  std::cout << "Posiciones de los arrays de Tarvo que difieren: " << posiciones.size() << "\n";
  for (const std::string& p : posiciones) std::cout << "  " << p << "\n";
  const std::vector<std::string> distintas =
      r::clasesConOtroNumero(r::registrosPorClase(*proyecto), r::registrosPorClase(*releido));
  std::cout << "Clases con otro número de registros: " << distintas.size() << "\n";
  for (const std::string& d : distintas) std::cout << "  " << d << "\n";
  imprimirCTE2020(*proyecto);
  imprimirDatosEconomicosMedidas(*proyecto);
  imprimirISO52016(*proyecto);
  imprimirISO52016Mensual(*proyecto);
  return fuera.empty();
}

// --- the bundled data ---

void imprimirBiblioteca(const std::filesystem::path& script) {
  const auto temporal = core::temporal::Propio::archivo(core::temporal::carpetaDelSistema(), "norvane-bbdd-", ".dat");
  const std::filesystem::path& baseDatos = temporal.ruta();
  tarvo::crearBaseDatosDesdeScript(baseDatos, script);
  const r::BibliotecaConstruccion b = r::bibliotecaConstruccion(baseDatos);
  std::cout << "\nBiblioteca de construcción (" << script.filename().string() << "): " << b.materiales
            << " materiales, " << b.muros.size() << " cerramientos\n";
  for (const r::MuroBiblioteca& m : b.muros)
    std::cout << "  " << valorHost(m.nombre) << ": U " << valorHost(m.transmitancia) << " W/m²K (de sus " << m.capas
              << " capas: " << fijo(m.Ucapas, 3) << ")\n";
}

void imprimirCalendarios() {
  const r::DatosCalendarios d = r::datosCalendarios();
  std::cout << "\nCalendarios (" << hostlib::schedules::kArchivo << "): " << d.calendarios << " calendarios, "
            << d.periodosAnuales << " periodos anuales, " << d.periodosDiarios << " periodos diarios\n";
}

std::string listaTextos(const std::vector<std::string>& textos) { return r::unir(textos, ", ", "-"); }

void imprimirCatalogo(const std::filesystem::path& script, const std::filesystem::path& casa) {
  const auto carpeta = core::temporal::Propio::carpeta(core::temporal::carpetaDelSistema(), "norvane-catalogo-");
  const catalog::BaseCatalogo base(carpeta.ruta());
  tarvo::crearBaseDatosDesdeScript(base.ruta(), script);
  r::LecturaCatalogo lectura(base, casa);
  // Before the reading, which logs the texts it drops.
  std::cout << "\nCatálogo del fabricante (" << script.filename().string() << ", idioma «" << lectura.idioma() << "»)"
            << std::endl;
  const r::CatalogoFabricante c = lectura.lee();
  std::cout << "Versión: " << core::toText(c.version) << "\n";
  std::cout << "Tipos de solución:\n";
  for (const r::TipoSolucionCatalogo& t : c.tipos) std::cout << "  " << t.id << " " << t.tipo << ": " << t.nombre << "\n";
  std::cout << "Soluciones:\n";
  for (const r::SolucionCatalogo& s : c.soluciones)
    std::cout << "  " << s.tipo << ": " << valorHost(s.nombre) << " (" << valorHost(s.conjunto) << ")\n";
  std::cout << "Aislamientos:\n";
  for (const r::AislamientoCatalogo& a : c.aislamientos) {
    std::vector<std::string> espesores;
    for (double e : a.espesores) espesores.push_back(r::numero(e));
    std::cout << "  " << a.nombre << " (λ " << r::numero(a.conductividad) << " W/mK): " << listaTextos(espesores)
              << " cm\n";
  }
  std::cout << "Placas: " << listaTextos(c.placas) << "\n";
  std::cout << "Acabados: " << listaTextos(c.acabados) << "\n";
  std::cout << "Vidrios, en orden:\n";
  for (const auto& [programa, vidrios] :
       {std::pair{"Residencial", &c.vidriosResidencial}, std::pair{"Terciario", &c.vidriosTerciario}}) {
    std::cout << "  " << programa << ":\n";
    for (const r::VidrioCatalogo& v : *vidrios)
      std::cout << "    " << v.nombre << " (U " << r::numero(v.U) << ", FS " << r::numero(v.FS) << ", " << v.aspecto
                << ", reglas: " << v.reglas << ")\n";
  }
  std::cout << "Marcos: " << listaTextos(c.marcos) << "\n";
  if (c.aislamientosSate) {
    std::cout << "Combinaciones de «Sate»:\n  aislamientos: " << listaTextos(*c.aislamientosSate) << "\n";
    for (const r::CombinacionesAislamiento& a : c.combinacionesSate) {
      std::cout << "  placas con " << a.aislamiento << ": " << listaTextos(a.placas) << "\n";
      std::cout << "  acabados con " << a.aislamiento << " sin placa: " << listaTextos(a.acabadosSinPlaca) << "\n";
      for (const auto& [placa, acabados] : a.acabadosConPlaca)
        std::cout << "  acabados con " << a.aislamiento << " y " << placa << ": " << listaTextos(acabados) << "\n";
    }
  }
  if (!c.conVentana) return;
  std::cout << "Vidrios ofrecidos por orientación (" << legible(casa.filename()) << ", " << valorHost(c.programa)
            << ", zona " << valorHost(c.zona) << "):\n";
  for (const r::VidriosOrientacion& o : c.vidriosPorOrientacion)
    std::cout << "  " << o.orientacion << ": " << listaTextos(o.vidrios) << " (aspectos: " << listaTextos(o.aspectos)
              << ")\n";
}

// --- the runs on files: condensation charts, exchange documents, savings sheets ---

// Runs `escribir` on every file into `carpeta` (made when missing), and nothing else; the program's
// exit status: 1 when the folder cannot be made or a file fails (`error` + file + cause, and
// nothing more is done), 1 as well when `escribir` answered false for any file, else 0.
int porArchivoEnCarpeta(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta,
                        std::string_view para,
                        const std::function<bool(const std::filesystem::path&, const std::filesystem::path&)>& escribir,
                        std::string_view error) {
  std::error_code ec;
  std::filesystem::create_directories(carpeta, ec);
  if (ec || !std::filesystem::is_directory(carpeta)) {
    std::error_code otro;
    const bool archivo = std::filesystem::exists(carpeta, otro) && !std::filesystem::is_directory(carpeta, otro);
    std::cerr << "No se puede crear la carpeta «" << legible(carpeta) << "» para " << para << ": "
              << (archivo ? std::string("ya hay un archivo con ese nombre") : core::motivoSistema(ec)) << "\n";
    return 1;
  }
  bool todos = true;
  for (std::size_t i = 0; i < archivos.size(); ++i) {
    if (i > 0) std::cout << "\n";
    try {
      todos = escribir(archivos[i], carpeta) && todos;
    } catch (const std::exception& e) {
      std::cerr << error << legible(archivos[i]) << ": " << core::textoDelError(std::current_exception()) << "\n";
      return 1;
    }
  }
  return todos ? 0 : 1;
}

// The charts of one file; an element whose chart cannot be made is reported on the error output and
// the others are still written: false then.
bool escribirGraficasCondensacion(const std::filesystem::path& archivo, const std::filesystem::path& carpeta) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  std::cout << "Gráficas de condensaciones de " << legible(archivo) << "\n";
  bool todas = true;
  for (const r::GraficaCondensacion& g : r::graficasCondensacion(*proyecto, archivo, carpeta)) {
    if (g.error) {
      std::cerr << "No se ha podido dibujar la gráfica de condensaciones del cerramiento «" << g.nombre
                << "»: " << *g.error << "\n";
      todas = false;
      continue;
    }
    std::cout << "  " << g.nombre << "\n    " << legible(g.png) << "\n    " << legible(g.pdf) << "\n";
  }
  return todas;
}

int graficasCondensacion(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta) {
  return porArchivoEnCarpeta(archivos, carpeta, "las gráficas de condensaciones", escribirGraficasCondensacion,
                             "No se ha podido abrir el proyecto ");
}

// One project file as an exchange-document pair in `carpeta`, named after the file; false when the
// gbXML is not valid against the gbXML 6.01 schema, and when the pair read back gives the envelope
// less area than the project (a problem it names).
// The pair is read back as a run that had read no project would read it (`alEmpezar`: the store
// before any project of the run).
bool escribirDocumentos(const std::filesystem::path& archivo, const std::filesystem::path& carpeta,
                        orm::Store::Mark alEmpezar) {
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(archivo);
  const r::DocumentosIntercambio d =
      r::documentosIntercambio(*proyecto, carpeta, archivo.stem().string(),
                               std::filesystem::path(NV_DATA_DIR) / "schemas" / "GreenBuildingXML_Ver6.01.xsd",
                               alEmpezar);
  std::cout << "Documentos de intercambio de " << legible(archivo.filename()) << ": " << legible(d.gbxml.filename())
            << " y " << legible(d.quenta.filename()) << "\n";
  if (d.erroresEsquema.empty()) {
    std::cout << "  gbXML válido según el esquema gbXML 6.01\n";
  } else {
    std::cout << "  gbXML no válido según el esquema gbXML 6.01: " << d.erroresEsquema.size() << " errores\n";
    for (const std::string& e : d.erroresEsquema) std::cout << "    " << e << "\n";
  }
  std::cout << "  Leídos de nuevo en un proyecto nuevo: " << d.problemas.size() << " problemas, " << d.avisos.size()
            << " avisos\n";
  for (const std::string& p : d.problemas) std::cout << "    problema: " << p << "\n";
  for (const std::string& m : d.avisos) std::cout << "    aviso: " << m << "\n";
  // The readers' validity notices, one per estimated element read back whole and correct, are counted:
  // each is the line the original's reader wrote, which speaks of an export and names one element.
  if (!d.notas.empty()) std::cout << "    Cerramientos estimados leídos completos y correctos: " << d.notas.size() << "\n";
  std::cout << "  Clases con otro número de registros: " << d.clasesDistintas.size() << "\n";
  for (const std::string& c : d.clasesDistintas) std::cout << "    " << c << "\n";
  return d.erroresEsquema.empty() && !d.faltaEnvolvente;
}

int documentos(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta) {
  const orm::Store::Mark alEmpezar = orm::Store::instance().mark();
  return porArchivoEnCarpeta(
      archivos, carpeta, "los documentos de intercambio",
      [alEmpezar](const std::filesystem::path& archivo, const std::filesystem::path& destino) {
        return escribirDocumentos(archivo, destino, alEmpezar);
      },
      "No se han podido escribir los documentos de intercambio de ");
}

// A savings figure as the sheet holds it.
std::string cifraCaes(const Value& v) { return v.isNull() ? "ninguno" : core::num::pyRepr(v.asReal()); }

void imprimirFichaCaes(const r::FichaCaes& f) {
  std::cout << "  " << f.codigo << ": " << f.nombre << " (" << r::numero(f.duracion) << " años)\n";
  for (const auto& [clave, valor] : f.datos) std::cout << "    " << clave << ": " << valor << "\n";
  std::cout << "    Respuesta del servidor: " << f.estadoEnvio << "; precio kWh " << cifraCaes(f.preciokWh)
            << ", ahorro energético " << cifraCaes(f.ahorroEnergetico) << ", ahorro económico "
            << cifraCaes(f.ahorroEconomico) << "\n";
  if (!f.avisos.empty()) std::cout << "    Avisos: " << f.avisos;
  if (f.justificacion) {
    std::cout << "    Justificación:\n";
    for (const std::string& linea : r::lineasDeTextoPlano(*f.justificacion)) std::cout << "      " << linea << "\n";
  }
  std::cout << "    Petición: " << legible(f.peticion.filename()) << "\n";
}

// One savings run over every project file given: the servers' settings from the environment, one
// client for all the files, so that its requests share one time limit (once the server did not
// answer one in time, no later sheet of any set or file is sent), and the request files written so far.
struct EnvioCaes {
  caes::AjustesServidor ajustes = caes::AjustesServidor::leer(std::nullopt);
  caes::NotificadorConsola consola;
  caes::ClienteCaes cliente{[this] { return ajustes; }, consola};
  std::set<std::string> peticiones;
  EnvioCaes() = default;
  EnvioCaes(const EnvioCaes&) = delete;  // the client reads this run's settings
  EnvioCaes& operator=(const EnvioCaes&) = delete;
};

// The savings sheets of every measure set of one project file, the request of each written into
// `carpeta`; the requests go to the savings-certificate server only when its settings are in the
// environment (NV_CAES_SERVER_CAES and the others the clients read). False when a set's sheets
// cannot be computed or sent.
bool escribirCaes(const std::filesystem::path& archivo, const std::filesystem::path& carpeta, EnvioCaes& envio) {
  caes::declareActuacion();
  // A set whose renovated building is not the project with its measures is sent as the add-on
  // rebuilds it on the project: the project as the add-on leaves it, in a folder of this run's.
  const core::temporal::Propio temporal =
      core::temporal::Propio::carpeta(core::temporal::carpetaDelSistema(), "norvane-caes-");
  const std::filesystem::path rehecho = temporal.ruta() / archivo.filename();
  const programa::ConjuntosRevisados revisados = programa::revisaConjuntos(archivo, kCatalogo, kFabricante, rehecho);
  auto* proyecto = orm::make<model::Proyecto>();
  proyecto->importarDeArchivoTarvo(revisados.rehechos.empty() ? archivo : rehecho);
  const bool enviar = !envio.ajustes.serverCaes.empty();
  const core::Json perfil = envio.cliente.perfilConsulta();
  const r::FichasCaes fichas = r::fichasCaes(*proyecto, perfil, carpeta, envio.peticiones);
  std::cout << "Fichas de ahorro de " << legible(archivo.filename())
            << "; propietario del ahorro: " << r::siNo(fichas.propietario)
            << ", representante: " << r::siNo(fichas.representante) << "\n";
  for (const addon::ConjuntoRehecho& c : revisados.rehechos)
    std::cout << "Conjunto «" << c.nombre << "»: su edificio rehabilitado no es el proyecto con sus medidas ("
              << diferencias(c) << "): sus fichas se calculan con el conjunto calificado de nuevo con sus medidas "
              << "sobre el proyecto, como lo devuelve el complemento\n";
  bool todas = true;
  for (const r::ConjuntoCaes& c : fichas.conjuntos) {
    if (c.error) {
      std::cout << "Conjunto «" << c.nombre << "»: no se han podido calcular sus fichas: " << *c.error << "\n";
      todas = false;
      continue;
    }
    std::cout << "Conjunto «" << c.nombre << "»: " << c.fichas.size() << (c.fichas.size() == 1 ? " ficha" : " fichas")
              << "\n";
    for (const r::FichaCaes& f : c.fichas) imprimirFichaCaes(f);
    if (!enviar || c.fichas.empty()) continue;
    try {
      caes::conexionServidorCaes(*c.actuacion, envio.cliente, envio.consola, perfil, std::nullopt, fichas.propietario);
    } catch (const core::Error& e) {
      std::cout << "Conjunto «" << c.nombre << "»: no se ha podido enviar: " << e.what() << "\n";
      todas = false;
      continue;
    }
    for (const r::EnvioFicha& f : r::envioFichas(*c.actuacion)) {
      // A sheet the server never answered is not sent: its line, with why, came as it was left
      // (conexionServidorCaes), and the run has not done what it was asked.
      if (f.sinEnviar) {
        todas = false;
        continue;
      }
      std::cout << "  " << f.codigo << " enviada: " << f.estadoEnvio << "; ahorro energético "
                << cifraCaes(f.ahorroEnergetico) << "\n";
    }
  }
  if (!enviar) std::cout << "Sin ajustes del servidor de certificados de ahorro: no se ha enviado nada\n";
  return todas;
}

int caesDeArchivos(const std::vector<std::filesystem::path>& archivos, const std::filesystem::path& carpeta) {
  EnvioCaes envio;
  return porArchivoEnCarpeta(
      archivos, carpeta, "las fichas de ahorro",
      [&envio](const std::filesystem::path& archivo, const std::filesystem::path& destino) {
        return escribirCaes(archivo, destino, envio);
      },
      "No se han podido calcular las fichas de ahorro de ");
}

// --- the catalogue update commands, with the console in place of the add-on's dialogs ---

// Messages on standard output as "Aviso: ..."; the progress of a download on standard error, the
// values it reaches, each once (a value given again, as each of many pictures gives the one before
// it, is not written again: at most one for each percent), a dot for each second a server is waited
// for, and "interrumpida" in place of those after a failure.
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
    void Update(int valor) override {
      if (interrumpida_ || valor == ultimo_) return;
      ultimo_ = valor;
      std::cerr << valor << "% ";
    }
    void Espera() override { std::cerr << "." << std::flush; }
    void Destroy() override { std::cerr << "\n"; }
    void Interrumpido() override {
      interrumpida_ = true;
      std::cerr << "interrumpida";
    }

   private:
    bool interrumpida_ = false;
    std::optional<int> ultimo_;  // the value last written
  };
};

void imprimirTablasCatalogo(const catalog::BaseCatalogo& base) {
  std::cout << "\nCatálogo cargado en " << base.ruta().string() << "\n";
  const r::ContenidoCatalogo c = r::contenidoCatalogo(base);
  for (const r::TablaCatalogo& t : c.tablas) {
    std::cout << "  " << t.nombre << ": ";
    if (t.filas)
      std::cout << *t.filas << " filas\n";
    else
      std::cout << "no se puede leer (" << t.error << ")\n";
  }
  for (const Value& version : c.versiones) std::cout << "  Versión del catálogo: " << core::toRepr(version) << "\n";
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
    std::error_code sinCarpeta;
    std::filesystem::create_directories(fijos.DirectorioDoc, sinCarpeta);
    if (sinCarpeta)
      throw core::IoError("No se puede crear la carpeta de documentos «" + legible(fijos.DirectorioDoc) +
                          "», donde va el catálogo: " + core::motivoSistema(sinCarpeta));
    const catalog::BaseCatalogo base(fijos.DirectorioDoc, fijos.fabricante);
    AvisosConsola avisos;
    const catalog::EntornoDescarga entorno = catalog::entornoDelComplemento(fijos, base, avisos);
    std::optional<std::string> fallo;
    if (archivo) {
      fallo = catalog::OnCatalogupdateDesdeArchivoComprimido(entorno, false, *archivo);
    } else {
      // The supplier of the catalogue in place, for the placeholder version a failure writes.
      core::Value idProveedor;
      try {
        const auto filas = base.consultaDatosTabla(
            {.nombreTabla = "Norvane_Proveedor", .nombreCampo1 = "nombre", .valorCampo1 = fijos.fabricante});
        if (!filas.empty()) idProveedor = filas[0].at("ID");
      } catch (const std::exception&) {
      }
      fallo = catalog::OnCatalogupdate(entorno, idProveedor, false);
    }
    imprimirTablasCatalogo(base);
    if (fallo) {
      std::cerr << (archivo ? "No se ha podido actualizar el catálogo desde el archivo «" + legible(*archivo) + "»"
                            : std::string("No se ha podido actualizar el catálogo desde el servidor"))
                << "\n";
      return 1;
    }
  } catch (const std::exception& e) {
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  return 0;
}

// --- norvane --complemento ---

void imprimirMedida(const r::VistaMedida& m) {
  std::cout << "    " << m.clase << " «" << m.nombre << "»";
  if (m.fabricante) {
    const r::SolucionFabricante& s = *m.fabricante;
    // The name the set's page lists it by, when it is another.
    if (!s.nombreFinal.empty() && s.nombreFinal != m.nombre)
      std::cout << " (nombre de la medida terminada «" << s.nombreFinal << "»)";
    std::cout << " " << s.tipoSolucion;
    // An insulation measure's products, a window measure's glass and frame for every orientation.
    if (s.aislamiento) {
      if (s.aislante) std::cout << ", " << s.aislante->nombre << " (espesor " << r::numero(s.aislante->espesor) << ")";
      if (s.placa) std::cout << ", " << s.placa->nombre;
      if (s.acabado) std::cout << ", " << s.acabado->nombre;
    } else {
      const auto eleccion = [](const r::HuecoElegido& h) {
        std::string t;
        if (h.vidrio) t += h.vidrio->nombre + ", ";
        if (h.marco) t += h.marco->nombre + ", ";
        return t + "estanqueidad " + valorHost(h.estanqueidad);
      };
      // A glass for all orientations overrides the choices per orientation, as the report has it.
      bool porOrientacion = false;
      if (!s.todas.vidrio)
        for (const r::HuecoElegido& h : s.orientaciones) {
          if (!h.vidrio) continue;
          std::cout << (porOrientacion ? "; " : ", ") << h.orientacion << ": " << eleccion(h);
          porOrientacion = true;
        }
      if (!porOrientacion) std::cout << ", " << eleccion(s.todas);
    }
  }
  std::cout << "; vida útil " << r::numero(m.vidaUtil, "sin valor") << ", inversión "
            << r::numero(m.inversion, "sin valor") << " €, mantenimiento "
            << r::numero(m.costeMantenimiento, "sin valor") << " €\n";
}

// norvane --complemento [archivo.tarvo]: the add-on's start-up and hand-back on a temporary copy of
// the project (and of the renovated buildings its whole-building groups name beside it), open in the
// stand-in host's window, with the bundled sample catalogue.
int complemento(const std::filesystem::path& archivo) {
  try {
    programa::SesionComplemento sesion(archivo, kCatalogo);
    addon::EstadoComplemento& estado = sesion.estado();

    std::cout << "Complemento sobre " << legible(archivo.filename()) << "\n";
    const r::ArranqueComplemento a = r::vistaArranque(estado, sesion.arrancar(kFabricante));
    if (a.preciosEnergia)
      std::cout << "Precios de la energía: los diez valores de Tarvo\n";
    else
      std::cout << "Aviso: " << a.avisoPrecios << "\n";
    std::cout << "Grupos de Tarvo válidos: " << r::siNo(a.conjuntosValidos) << "\n";
    std::cout << "Conjuntos del complemento: " << a.conjuntos.size() << "\n";
    for (const r::ConjuntoArrancado& c : a.conjuntos) {
      const char* tipo = c.clase == r::ClaseConjunto::Premium            ? "premium"
                         : c.clase == r::ClaseConjunto::EdificioCompleto ? "edificio completo"
                                                                          : "normal";
      std::cout << "  «" << valorHost(c.nombre) << "» (" << tipo << ")\n";
      // Installation measures before thermal-bridge ones, as the start-up lists them.
      for (r::TipoMedida t : {r::TipoMedida::Aislamiento, r::TipoMedida::Huecos, r::TipoMedida::Instalaciones,
                              r::TipoMedida::PuentesTermicos})
        for (const r::VistaMedida& m : c.medidas)
          if (m.tipo == t) imprimirMedida(m);
    }

    // The sets whose renovated building is not the project with their measures, rated again.
    for (const addon::ConjuntoRehecho& c : estado.conjuntosRehechos)
      std::cout << "Aviso: " << addon::avisoNoCoincideConElProyecto(c.nombre, c.diferencias).texto() << "\n";

    const r::DevolucionComplemento d = r::devuelveComplemento(estado, kFabricante);
    std::cout << "Registro guardado bajo «Norvane»:\n  " << d.registro << "\n";
    std::cout << "Grupos de Tarvo: " << listaTextos(d.gruposAntes) << " -> " << listaTextos(d.gruposDespues) << "\n";
    std::cout << "Composiciones de Tarvo: " << d.composicionesAntes << " -> " << d.composicionesDespues << "\n";
    std::cout << "Filas de costes de Tarvo: " << d.filasCostesAntes << " -> " << d.filasCostesDespues << "\n";
    // A set the host cannot rate goes back unrated, and the run says why.
    if (const core::Mensaje sinCalificar = addon::avisoConjuntosSinCalificar(estado); !sinCalificar.palabras().empty())
      std::cout << "Aviso: " << sinCalificar.texto() << "\n";
    // As a save that leaves records out, a hand-back that leaves some out of the host fails the run;
    // so does one that sets a set aside, the host keeping what it held of it.
    const core::Mensaje noDevueltos = addon::avisoConjuntosNoDevueltos(estado);
    if (!noDevueltos.palabras().empty()) std::cerr << noDevueltos.texto() << "\n";
    if (!d.dejadosFuera.empty()) std::cerr << addon::avisoDejadosFuera(d.dejadosFuera).texto();
    if (!d.dejadosFuera.empty() || !noDevueltos.palabras().empty()) return 1;
  } catch (const std::exception& e) {
    std::cerr << "No se ha podido arrancar el complemento sobre " << legible(archivo) << ": " << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  core::preparaPrograma();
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
  // What makes the arguments a usage error, when one argument does.
  std::string malUso;
  const auto esOpcion = [](std::string_view a) {
    for (const char* o : {"--catalogo-desde-archivo", "--actualizar-catalogo", "--complemento", "--guardar", "-g",
                          "--idioma", "--graficas-condensacion", "--biblioteca-podar", "--documentos", "--caes"})
      if (a == o) return true;
    return false;
  };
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
    else {
      if (malUso.empty())
        malUso = !a.starts_with("-")            ? "sobra el archivo «" + core::escapeInvalidUtf8(a) + "»"
                 : esOpcion(a) && i + 1 >= argc ? "falta el valor de la opción «" + std::string(a) + "»"
                 : esOpcion(a)                  ? "la opción «" + std::string(a) + "» no vale aquí"
                                                : "opción desconocida «" + std::string(a) + "»";
      archivos.assign(3, {});
    }
  }
  if (idioma != "es" && idioma != "ca") {
    std::cerr << argv[0] << ": idioma desconocido «" << idioma << "»: los idiomas son «es» y «ca»\n";
    return 2;
  }
  // The charts and the documents are runs of their own: nothing is saved then. So are the catalogue
  // commands and the library pruning, each on its own.
  const bool catalogo = archivoCatalogo || actualizarEnLinea;
  const int corridasAparte = !graficas.empty() + !carpetaDocumentos.empty() + !carpetaCaes.empty() + !guardar.empty();
  const bool otraCosa = corridasAparte > 0 || !archivos.empty();
  if (archivos.size() > 2 || corridasAparte > 1 ||
      (complementoPedido && (archivos.size() > 1 || corridasAparte > 0 || catalogo || grupoAPodar)) ||
      (catalogo && ((archivoCatalogo && actualizarEnLinea) || otraCosa || grupoAPodar)) || (grupoAPodar && otraCosa)) {
    if (!malUso.empty()) std::cerr << argv[0] << ": " << malUso << "\n";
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
      std::cerr << core::textoDelError(std::current_exception()) << "\n";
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
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  if (!graficas.empty()) return graficasCondensacion(archivos, graficas);
  if (grupoAPodar) return podarBiblioteca(*grupoAPodar);
  if (!carpetaDocumentos.empty()) return documentos(archivos, carpetaDocumentos);
  if (!carpetaCaes.empty()) return caesDeArchivos(archivos, carpetaCaes);
  // A save that left records out ends the run with 1, once everything else is printed.
  bool todoGuardado = true;
  for (std::size_t i = 0; i < archivos.size(); ++i) {
    if (i > 0) std::cout << "\n";
    bool abierto = false;
    try {
      // Only the first project is saved where the user asked; the tertiary one goes to a temporary file.
      todoGuardado = procesar(archivos[i], i == 0 ? guardar : std::filesystem::path(), i, abierto) && todoGuardado;
    } catch (const core::IoError& e) {
      // A file that cannot be read or written: the message names it and says which.
      std::cerr << e.what() << "\n";
      return 1;
    } catch (const std::exception& e) {
      std::cerr << (abierto ? "Error en el proyecto " : "No se ha podido abrir el proyecto ") << legible(archivos[i])
                << ": " << core::textoDelError(std::current_exception()) << "\n";
      return 1;
    }
  }
  try {
    imprimirBiblioteca(std::filesystem::path(NV_DATA_DIR) / "biblioteca.sql");
    imprimirCalendarios();
  } catch (const std::exception& e) {
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  try {
    imprimirCatalogo(std::filesystem::path(NV_DATA_DIR) / "catalogo.sql",
                     std::filesystem::path(NV_DATA_DIR) / "muestra.tarvo");
  } catch (const std::exception& e) {
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  return todoGuardado ? 0 : 1;
}
