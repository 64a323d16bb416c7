// The main program's file runs: the library pruned, the condensation charts written, the exchange
// documents written and read back, the savings sheets computed with their requests written.
#include "resultados/archivos.hpp"

#include <cctype>
#include <iomanip>
#include <set>
#include <sstream>

#include "caes/actuacion.hpp"
#include "caes/envio.hpp"
#include "caes/fichas.hpp"
#include "caes/propietario.hpp"
#include "core/encoding.hpp"
#include "core/escritura.hpp"
#include "core/winpath.hpp"
#include "core/xml_esquema.hpp"
#include "graficas/dibujo.hpp"
#include "hostdb/hostdbutils.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/condensaciones.hpp"
#include "model/construcciones/condensaciones_grafica.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/intercambio/importacion_documentos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/model.hpp"
#include "orm/sqlite.hpp"
#include "resultados/edificio.hpp"
#include "resultados/texto.hpp"
#include "tarvo/lectura_documentos.hpp"

namespace resultados {

using core::Value;

// The removal works on the database file itself, and the rows in `quedan` are then read afresh
// from that file rather than worked out from the removed ones, so they show what the file holds
// afterwards.
PodaBiblioteca podaBiblioteca(const std::filesystem::path& baseDatos, std::string_view grupo) {
  const hostlib::hostdbutils::ResultadoPoda r = hostlib::hostdbutils::eliminarTodosElementosDeGrupo(
      baseDatos, grupo, orm::info<model::GrupoMaterial>(), orm::info<model::Material>());
  PodaBiblioteca p{r.eliminados, r.filas, {}};
  // The table read below takes only the class and no path, so the class has to be pointed at this
  // file first. The setting stays on the class after the call.
  orm::info<model::Material>().assignSetting(orm::setting::rutaBaseDatos, baseDatos.string());
  // A material row: its name first, its group ninth.
  for (const orm::FilaSqlite& f : orm::leerTablaSqlite(orm::info<model::Material>())) p.quedan.emplace_back(f.at(0), f.at(8));
  return p;
}

// Keeps ASCII letters and digits and turns a run of other ASCII characters into a single '-', with
// none at either end: "Muro  exterior (1)" gives "Muro-exterior-1". A name such as "(-)" leaves
// nothing and gives `siVacia`.
std::string parteDeNombre(const std::string& nombre, std::string_view siVacia) {
  std::string r;
  // The bytes are taken unsigned because std::isalnum is undefined for a negative value. Bytes
  // from 0x80 up pass unchanged, so a multi-byte UTF-8 character is never split.
  for (const unsigned char c : nombre) {
    if (std::isalnum(c) || c >= 0x80)
      r += static_cast<char>(c);
    else if (!r.empty() && r.back() != '-')
      r += '-';
  }
  while (!r.empty() && r.back() == '-') r.pop_back();
  return r.empty() ? std::string(siVacia) : r;
}

std::string rotuloGraficaCondensacion(const std::string& elemento, const std::filesystem::path& archivo) {
  return "Cerramiento «" + elemento + "» de " + core::escapeInvalidUtf8(archivo.filename().string());
}

// Elements that do not touch outside air, or that have no layers, give no entry. An element whose
// chart fails with a core::Error still gives one, carrying the error text, and the loop goes on to
// the next.
std::vector<GraficaCondensacion> graficasCondensacion(model::Proyecto& proyecto, const std::filesystem::path& archivo,
                                                      const std::filesystem::path& carpeta) {
  std::vector<GraficaCondensacion> r;
  std::size_t orden = 0;
  for (model::Cerramiento* elemento : proyecto.related(model::Proyecto::cerramientos)) {
    // Counted before the filters below, so the number in the file name is the element's place
    // among all the project's elements and not among the charts drawn.
    ++orden;
    if (elemento->contacto() != model::ContactoCerramiento::Aire) continue;
    const model::CerramientoCondInterst::Argumentos argumentos = elemento->argumentosCondensacion();
    if (argumentos.listadoCapas.items().empty()) continue;
    GraficaCondensacion g;
    g.nombre = elemento->getOr(model::Cerramiento::nombre, std::string());
    // Only core::Error is kept with the element; another kind of exception leaves the function and
    // the charts listed so far are not returned.
    try {
      model::CerramientoCondInterst comprobacion(argumentos);
      // The calculation runs on the same object that the chart data is taken from next, so it has
      // to come first.
      comprobacion.calculoCumpleCondInterst();
      const graficas::Figura figura = model::figuraPresionesVapor(model::datosGraficaPresionesVapor(comprobacion),
                                                                  rotuloGraficaCondensacion(g.nombre, archivo));
      std::ostringstream base;
      // For a project file "casa.xml" whose third element is "Muro norte" the base is
      // "casa-03-Muro-norte". The width of two is a minimum: the hundredth element gives "100".
      base << archivo.stem().string() << "-" << std::setw(2) << std::setfill('0') << orden << "-"
           << parteDeNombre(g.nombre);
      // A long element name is cut as a set's file name is: the name must fit the file system's.
      g.png = carpeta / core::winpath::conSufijo(base.str() + ".png", "");
      g.pdf = carpeta / core::winpath::conSufijo(base.str() + ".pdf", "");
      graficas::escribePng(figura, g.png.string(), model::kPuntosPorPulgadaGrafica);
      graficas::escribePdf(figura, g.pdf.string());
    } catch (const core::Error& e) {
      // The paths may already be set when writing fails, so `error` and not an empty path tells
      // whether the chart was made.
      g.error = e.what();
    }
    r.push_back(std::move(g));
  }
  return r;
}

// The result is filled in two steps: the check passed to `guardar` fills in what the read-back
// reports, and the paths are set once `guardar` has returned. Schema errors, problems and missing
// areas are reported in the result and do not throw here.
DocumentosIntercambio documentosIntercambio(model::Proyecto& proyecto, const std::filesystem::path& carpeta,
                                            const std::string& nombre, const std::filesystem::path& esquema,
                                            orm::Store::Mark antesDelProyecto) {
  DocumentosIntercambio d;
  // Read back before either document is put in: a pair its reader refuses is not left in the folder.
  const auto leerDeNuevo = [&](const model::documentosIntercambio::Textos& textos,
                               const std::filesystem::path& imagenes) {
    d.erroresEsquema = core::xml::erroresEsquema(textos.gbxml, esquema);
    // Both measures of the original are taken here, while its records are still in the registries;
    // they are set aside just below and the pair is then read without them.
    const std::map<std::string, std::size_t> antes = registrosPorClase(proyecto);
    const std::map<std::string, double> envolvente = superficiesDeLaEnvolvente(proyecto);
    // Without the records the pair was written from: what reads back only beside them does not
    // read back.
    const orm::SetAside aparte(antesDelProyecto);
    const auto leido = model::importacion_documentos::importarEnProyectoNuevo(
        tarvo::documentosIntercambio::leerTextos(textos.gbxml, textos.quenta, imagenes));
    d.problemas = leido.informe.problemas;
    d.avisos = leido.informe.avisos;
    d.notas = leido.informe.notas;
    // `leido` owns the project read back only within this check, so the comparisons are made here
    // and just their texts are kept in `d`.
    d.clasesDistintas = clasesConOtroNumero(antes, registrosPorClase(*leido.proyecto));
    const std::vector<std::string> faltan =
        superficiesQueFaltan(envolvente, superficiesDeLaEnvolvente(*leido.proyecto));
    // Appended after the reader's own problems were assigned above; in the other order that
    // assignment would wipe these out.
    d.problemas.insert(d.problemas.end(), faltan.begin(), faltan.end());
    d.faltaEnvolvente = !faltan.empty();
  };
  const model::documentosIntercambio::Archivos pareja =
      model::documentosIntercambio::guardar(proyecto, carpeta, nombre, std::nullopt, leerDeNuevo);
  d.gbxml = pareja.gbxml;
  d.quenta = pareja.quenta;
  return d;
}

namespace {

// Drops trailing spaces only, not tabs or inner spaces: "A 1  " gives "A 1". Without this the
// padding of a stored code would end up inside a file name.
std::string sinBlancosAlFinal(std::string codigo) {
  while (!codigo.empty() && codigo.back() == ' ') codigo.pop_back();
  return codigo;
}

}  // namespace

// Goes set by set: compute the action, build its requests, then write one file per sheet and copy
// the sheet's values. A core::Error while computing or building marks that set and the run goes
// on, whereas a failure to write a request file leaves the function.
FichasCaes fichasCaes(model::Proyecto& proyecto, const core::Json& perfil, const std::filesystem::path& carpeta,
                      std::set<std::string>& tomados) {
  using caes::Ficha;
  const caes::PropietarioAhorro* propietario = caes::leerPropietarioGuardado(proyecto);
  FichasCaes r;
  r.propietario = propietario != nullptr;
  // Stays false when the project has no owner, since the representative is reached through the
  // owner.
  r.representante = propietario && propietario->related(caes::PropietarioAhorro::representante);
  for (model::ConjuntoMedidaMejora* c : proyecto.related(model::Proyecto::conjuntos)) {
    ConjuntoCaes conjunto;
    conjunto.nombre = valorHost(c->value(model::ConjuntoMedidaMejora::nombre));
    // A new action record is made for each set on each call. `conjunto.actuacion` merely points to
    // it, also when the calculation below fails.
    auto* actuacion = orm::make<caes::Actuacion>({orm::arg(caes::Actuacion::conjunto, c)});
    conjunto.actuacion = actuacion;
    std::vector<caes::PeticionFicha> peticiones;
    try {
      // The calculation comes first because the requests and the sheet list are both taken from
      // the action after it.
      actuacion->calculo();
      peticiones = caes::peticionesDeActuacion(*actuacion, perfil, r.propietario);
    } catch (const core::Error& e) {
      conjunto.error = e.what();
      r.conjuntos.push_back(std::move(conjunto));
      continue;
    }
    // Without requests the sheets are left out too, as the loop pairs them by index:
    // `peticiones[i]` must be the request of `fichas[i]`, so both lists need the same order and
    // the requests must be no fewer than the sheets.
    const std::vector<Ficha*> fichas = peticiones.empty() ? std::vector<Ficha*>{} : actuacion->listaFichas();
    for (std::size_t i = 0; i < fichas.size(); ++i) {
      const Ficha& f = *fichas[i];
      FichaCaes v;
      v.codigo = std::string(f.getOr(Ficha::codigo, ""));
      v.nombre = std::string(f.getOr(Ficha::nombre, ""));
      v.duracion = f.getOr(Ficha::duracion, 0.0);
      // Two sets whose names differ only in what a file name leaves out («Mejora 1», «Mejora-1»), or
      // only past where it is cut, would write one file: the second takes a name of its own.
      const std::string nombre = core::winpath::nombreLibre(
          parteDeNombre(conjunto.nombre, "conjunto") + ".json", "-" + sinBlancosAlFinal(v.codigo),
          [&tomados](const std::string& n) { return tomados.contains(n); });
      v.peticion = carpeta / nombre;
      core::escribeArchivoSeguro(v.peticion, caes::textoJson(peticiones[i].comoJson()) + "\n");
      // The name is taken only once its file has been written, so a failed write does not use it
      // up. The lookup above consults this set and not the folder.
      tomados.insert(nombre);
      const core::Json& datos = peticiones[i].ficha;
      for (const auto& [clave, valor] : datos.items()) {
        if (clave == "codigo" || clave == "justificacion") continue;
        // Each value is kept as compact JSON on one line with accented characters unescaped. A
        // text keeps its quotes, so the string D3 is stored as "D3" with them and can be told from
        // a number.
        v.datos.emplace_back(clave, valor.dump(-1, ' ', false));
      }
      v.estadoEnvio = std::string(orm::choiceText(f.at(Ficha::estadoEnvio)));
      v.preciokWh = f.value(Ficha::preciokWh);
      v.ahorroEnergetico = f.value(Ficha::ahorroEnergetico);
      v.ahorroEconomico = f.get(Ficha::ahorroEconomico);
      v.avisos = std::string(f.getOr(Ficha::avisoProcesado, ""));
      const auto j = datos.find("justificacion");
      // A missing or non-text justification, such as a JSON null, leaves the optional empty
      // instead of failing.
      if (j != datos.end() && j->is_string()) v.justificacion = j->get<std::string>();
      conjunto.fichas.push_back(std::move(v));
    }
    r.conjuntos.push_back(std::move(conjunto));
  }
  return r;
}

// Reads the sheets as they stand and changes nothing, so it has to be called after the sending to
// show its outcome. A sheet still in the `SinEnviar` state is flagged with `sinEnviar`.
std::vector<EnvioFicha> envioFichas(const caes::Actuacion& actuacion) {
  std::vector<EnvioFicha> r;
  for (const caes::Ficha* f : actuacion.listaFichas())
    r.push_back(EnvioFicha{std::string(f->getOr(caes::Ficha::codigo, "")),
                           std::string(orm::choiceText(f->at(caes::Ficha::estadoEnvio))),
                           f->value(caes::Ficha::ahorroEnergetico),
                           f->at(caes::Ficha::estadoEnvio) == caes::EstadoEnvio::SinEnviar});
  return r;
}

}  // namespace resultados
