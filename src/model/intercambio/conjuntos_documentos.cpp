// The measure sets' own record in the Quenta document, written and read.
#include "model/intercambio/conjuntos_documentos.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/valores_host_documentos.hpp"
#include "tarvo/grupo_medidas.hpp"

namespace model {
namespace {

using core::xml::Element;
using C = ConjuntoMedidaMejora;

constexpr std::string_view kElemento = "MeasureSet";
constexpr std::string_view kAtributoTipo = "kind";
constexpr std::string_view kFilaCoste = "CostRow";
constexpr auto kD = kNamespaceQuenta;
// What messages call a host cost row.
constexpr std::string_view kTipoFilaCoste = "fila de costes de un conjunto de medidas de mejora";
// The host cost table's place in the host's economic-analysis array.
constexpr std::size_t kCostes = 2;

// The kinds of set, by the text of the record's "kind".
struct TipoDocumento {
  std::string_view texto;
  const TipoConjunto* tipo;
};
const TipoDocumento kTipos[] = {{"Medidas", &intercambioConjuntoMedidas},
                                {"EdificioCompleto", &intercambioConjuntoEdificioCompleto}};

// The group's row: each member an element; every cell, here and in the cost rows, is a host value
// written with its kind (documentos::escribeValorHost), so it reads back as the host held it.
struct CeldaGrupo {
  std::string_view hijo;
  Value FilaGrupoTarvo::*miembro;
};
constexpr CeldaGrupo kCeldasGrupo[] = {
    {"Name", &FilaGrupoTarvo::nombre},
    {"Improvements", &FilaGrupoTarvo::mejoras},
    {"Characteristics", &FilaGrupoTarvo::caracteristicas},
    {"OtherData", &FilaGrupoTarvo::otrosDatos},
};

// A cost row: measure, set, kind, service life, investment, maintenance.
struct CeldaCoste {
  std::size_t posicion;
  std::string_view hijo;
};
constexpr CeldaCoste kCeldasCoste[] = {
    {0, "Measure"}, {1, "Set"}, {2, "Kind"}, {3, "ServiceLife"}, {4, "Investment"}, {5, "Maintenance"},
};
constexpr std::size_t kLongitudFilaCoste = std::size(kCeldasCoste);

std::string nombreDe(const C& c) {
  const Value n = c.value(C::nombre);
  return n.isText() || n.isBytes() ? core::hostText(n) : std::string("sin nombre");
}

const TipoDocumento& tipoDe(const C& c) {
  const TipoConjunto* tipo = c.cls().entry<TipoConjunto>();
  for (const TipoDocumento& t : kTipos)
    if (t.tipo == tipo) return t;
  throw core::InternalError(c.cls().name() + " has no kind of set the Quenta document writes");
}

// What a record gives back, read whole before anything is made of it.
struct ConjuntoLeido {
  std::string id{};
  const TipoConjunto* tipo = nullptr;
  FilaGrupoTarvo fila{};
  core::List costes{};
};

ConjuntoLeido leeRegistro(const Element& e, std::string id) {
  ConjuntoLeido l{.id = std::move(id)};
  const std::optional<std::string> tipo = e.attribute(kAtributoTipo);
  for (const TipoDocumento& t : kTipos)
    if (tipo && *tipo == t.texto) l.tipo = t.tipo;
  if (!l.tipo)
    throw core::FileError("su tipo «" + tipo.value_or("") + "» no es ninguno de «Medidas» o «EdificioCompleto»");
  for (const CeldaGrupo& celda : kCeldasGrupo)
    l.fila.*celda.miembro = documentos::leeValorHost(documentos::hijoObligatorio(e, kD, celda.hijo), kD);
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const Element& fila = e.child(i);
    if (fila.localNameView() != kFilaCoste || fila.namespaceUri() != kD) continue;
    core::List celdas(kLongitudFilaCoste);
    for (const CeldaCoste& celda : kCeldasCoste)
      celdas[celda.posicion] = documentos::leeValorHost(documentos::hijoObligatorio(fila, kD, celda.hijo), kD);
    l.costes.push_back(Value::makeList(std::move(celdas)));
  }
  return l;
}

std::string registro(std::string_view id) {
  return "registro " + std::string(kElemento) + " «" + std::string(id) + "» del documento Quenta";
}

C* conjuntoDelGrupo(const Proyecto& p, const Value& grupo) {
  for (C* c : p.related(Proyecto::conjuntos)) {
    const Value envuelto = c->value(C::conjuntoTarvo);
    if (envuelto.isObject() && envuelto.objectPtr() == grupo.objectPtr()) return c;
  }
  return nullptr;
}

// An installation of a set that the pair's writer would leave out, and what keeps it out.
struct InstalacionDejada {
  std::string nombre;
  std::vector<std::string> faltas;
};

// An installation of a set's installations measure is read from its host row, and the pair's writer
// writes that row anew from the record: the cells its reader does not read (a lighting's power, a
// generator's covered area and seasonal efficiencies) are worked out from what it does. The row is
// held as the writer will write it, so that the record and its row agree and the pair written reads
// back the same. The writer leaves out an installation that fails its checks or whose row it cannot
// write, and a part of one (a tank that fails its checks), which no pair it writes holds: the first
// such installation is returned, with what keeps it or its part out. The project's export problems
// are as they were.
std::optional<InstalacionDejada> filasComoLasEscribe(Proyecto& p, const C& conjunto) {
  if (!conjunto.holds(C::medidas)) return std::nullopt;
  std::optional<InstalacionDejada> dejada;
  const auto deja = [&](const Instalacion& i, std::vector<std::string> faltas) {
    if (!dejada) dejada = InstalacionDejada{instalaciones::nombreDe(i), std::move(faltas)};
  };
  const auto faltasDe = [](const orm::Model& r, std::vector<std::string>& faltas) {
    for (std::string f : r.getListaErrores()) {
      while (!f.empty() && f.back() == ' ') f.pop_back();
      faltas.push_back(std::move(f));
    }
  };
  const Value errores = p.value(Proyecto::erroresExportacion);
  p.set(Proyecto::erroresExportacion, Value::makeList());
  try {
    for (const MedidaMejora* medida : conjunto.related(C::medidas)) {
      const orm::Related<Instalacion>* lista = medida->listaDeInstalaciones();
      if (!lista || !medida->holds(*lista)) continue;
      for (Instalacion* i : medida->related(*lista)) {
        if (!i->esCorrecto()) {
          std::vector<std::string> faltas;
          faltasDe(*i, faltas);
          deja(*i, std::move(faltas));
          continue;
        }
        try {
          i->set(Instalacion::datosOriginalTarvo, i->exportarAAplicacionTarvo());
        } catch (const core::Error& e) {
          deja(*i, {e.what()});
        }
        // What the row leaves out of the installation (a tank that fails its checks) the pair
        // written would not hold either.
        core::List& notados = p.value(Proyecto::erroresExportacion).list();
        if (!notados.empty()) {
          std::vector<std::string> faltas;
          for (const Value& r : notados)
            if (const orm::Model* m = r.recordAs<orm::Model>()) faltasDe(*m, faltas);
          deja(*i, std::move(faltas));
          notados.clear();
        }
      }
    }
  } catch (...) {
    p.set(Proyecto::erroresExportacion, errores);
    throw;
  }
  p.set(Proyecto::erroresExportacion, errores);
  return dejada;
}

// One record's set rebuilt from its group and rows alone, as the host's list and cost table would
// hold them; the set, when it was made. What the import reports, the measures' notes first, goes
// to the import's problems naming the record.
const C* importaConjunto(Proyecto& p, ContextoImportacion& ctx, const ConjuntoLeido& l, const Value& grupo,
                         Value& analisis) {
  Tarvo& t = p.tarvo();
  const std::size_t anotados = p.problemasDeImportacion().size();
  t.set(Tarvo::listadoConjuntosMMUsuario, Value::makeList({grupo}));
  analisis.list()[kCostes] = Value::makeList(l.costes);
  const std::vector<std::string> problemas = p.importarDeTarvoConjuntos();
  const std::vector<std::string> notas = p.problemasDeImportacion();
  for (std::size_t i = anotados; i < notas.size(); ++i) ctx.problema(notas[i] + " (" + registro(l.id) + ")");
  for (const std::string& problema : problemas) ctx.problema(problema + " (" + registro(l.id) + ")");
  return conjuntoDelGrupo(p, grupo);
}

}  // namespace

namespace {

// One record to write: a set of the project or a group kept as the host gave it.
struct RegistroAEscribir {
  std::string id;
  const TipoDocumento* tipo;
  FilaGrupoTarvo fila;
  core::List costes;
  // Who the record is, for the messages: the set's name.
  std::string nombre;
};

const TipoDocumento& tipoDelTexto(std::string_view texto) {
  for (const TipoDocumento& t : kTipos)
    if (t.texto == texto) return t;
  throw core::InternalError("the Quenta document has no kind of set «" + std::string(texto) + "»");
}

RegistroAEscribir registroDelConjunto(const C& c) {
  const TipoDocumento& tipo = tipoDe(c);
  RegistroAEscribir r{.id = std::string(kElemento) + "_" + std::string(tipo.texto) + "_" + std::to_string(c.id()),
                      .tipo = &tipo,
                      .fila = c.filaGrupoTarvo(),
                      .costes = c.exportarAAplicacionTarvoDatosAnalisisEconomico().items(),
                      .nombre = nombreDe(c)};
  return r;
}

// A group kept as the host gave it: its row is the group's own members.
RegistroAEscribir registroDelGrupoGuardado(const Proyecto::GrupoSinLeer& g, std::size_t n) {
  const TipoDocumento& tipo = tipoDelTexto(g.edificioCompleto ? "EdificioCompleto" : "Medidas");
  const core::HostObject& grupo = g.grupo.object();
  const auto miembro = [&](std::string_view nombre) { return grupo.has(nombre) ? grupo.get(nombre) : Value(); };
  const std::string nombre = tarvo::nombreDelGrupo(g.grupo);
  return {.id = std::string(kElemento) + "_" + std::string(tipo.texto) + "_Guardado_" + std::to_string(n),
          .tipo = &tipo,
          .fila = {.nombre = miembro(tarvo::atributosGrupo::kNombre),
                   .mejoras = miembro(tarvo::atributosGrupo::kMejoras),
                   .caracteristicas = miembro(C::caracteristicas.name()),
                   .otrosDatos = miembro(C::otrosDatos.name())},
          .costes = g.filas.isList() || g.filas.isTuple() ? g.filas.items() : core::List{},
          .nombre = g.edificioCompleto ? tarvo::nombreConjuntoEdificioCompleto(nombre) : nombre};
}

// Whether a cost row's set column names the record's set: a whole-building group by the set name
// its name stands for.
bool esFilaDelRegistro(const Value& fila, const RegistroAEscribir& r) {
  if (!fila.isList() && !fila.isTuple()) return false;
  const core::List& celdas = fila.items();
  if (celdas.size() < 2 || (!celdas[1].isText() && !celdas[1].isBytes())) return false;
  const std::string conjunto = core::hostText(celdas[1]);
  return conjunto == r.nombre ||
         ((r.fila.nombre.isText() || r.fila.nombre.isBytes()) && conjunto == core::hostText(r.fila.nombre));
}

void escribeRegistro(const RegistroAEscribir& r, Element& elementoPadre) {
  Element e(std::string(kElemento), {{"id", r.id}, {std::string(kAtributoTipo), std::string(r.tipo->texto)}});
  try {
    for (const CeldaGrupo& celda : kCeldasGrupo)
      documentos::escribeValorHost(e.append(std::string(celda.hijo)), r.fila.*celda.miembro);
    for (const Value& filaCoste : r.costes) {
      const core::List& celdas = filas::celdas(filaCoste, kTipoFilaCoste);
      Element& fila = e.append(std::string(kFilaCoste));
      for (const CeldaCoste& celda : kCeldasCoste)
        documentos::escribeValorHost(fila.append(std::string(celda.hijo)),
                                     filas::celda(celdas, celda.posicion, kTipoFilaCoste, celda.hijo));
    }
  } catch (const core::ValueError& error) {
    throw core::UserDataError("El conjunto de medidas de mejora «" + r.nombre +
                              "» no se puede escribir en el documento Quenta: " + error.what());
  }
  elementoPadre.append(std::move(e));
}

}  // namespace

void exportarConjuntosAXML(const Proyecto& p, Element& elementoPadre) {
  std::vector<RegistroAEscribir> registros;
  if (p.holds(Proyecto::conjuntos))
    for (const C* c : p.related(Proyecto::conjuntos)) registros.push_back(registroDelConjunto(*c));
  // The groups kept go where the host file's save puts them, each at its place in the host's list.
  std::size_t n = 0;
  for (const Proyecto::GrupoSinLeer& g : p.gruposSinLeerGuardados()) {
    if (!g.grupo.isObject()) continue;
    const auto donde = registros.begin() + static_cast<std::ptrdiff_t>(std::min(g.posicion, registros.size()));
    registros.insert(donde, registroDelGrupoGuardado(g, ++n));
  }
  // A row of no measure goes in the record of the set it names, else in the first: either reading
  // keeps it again, as the host file's reading does.
  const Value sinMedida = p.value(Proyecto::filasSinMedida);
  if (sinMedida.isList())
    for (const Value& fila : sinMedida.list()) {
      if (registros.empty()) {
        core::reportDiagnostic("La fila de la tabla de costes de Tarvo que no es de ninguna medida de mejora no se "
                               "escribe en el documento Quenta: el proyecto no tiene ningún conjunto de medidas de "
                               "mejora que la lleve");
        continue;
      }
      auto suyo = std::find_if(registros.begin(), registros.end(),
                               [&](const RegistroAEscribir& r) { return esFilaDelRegistro(fila, r); });
      (suyo == registros.end() ? registros.front() : *suyo).costes.push_back(fila);
    }
  for (const RegistroAEscribir& r : registros) escribeRegistro(r, elementoPadre);
}

void importarConjuntosDesdeQuenta(ContextoImportacion& ctx) {
  Proyecto* p = ctx.proyecto();
  if (!p) return;
  const std::string ruta = ".//d:" + std::string(kElemento);
  std::vector<ConjuntoLeido> leidos;
  for (const Element* e : ctx.busqueda().todos(ctx.raizXML(), ruta)) {
    std::string id = e->attribute("id").value_or("");
    try {
      leidos.push_back(leeRegistro(*e, id));
    } catch (const core::Error& error) {
      ctx.problema("No se ha podido importar el conjunto de medidas de mejora del " + registro(id) + ": " +
                   error.what());
    }
  }
  // What follows reads the records and the host's data alone.
  ctx.sueltaDocumentos();
  if (leidos.empty()) return;

  // A set's group is rated against its project's rated building, which a project read from the
  // documents gets only here. The export's lists of what it could not write are that rating's
  // working state, not the reading's: the project keeps the ones it had (a project the export lists
  // among them, as one read without an NBE zone is, would hold itself in its own list).
  const Value errores = p->value(Proyecto::erroresExportacion);
  const Value avisos = p->value(Proyecto::avisosExportacion);
  Value analisis;
  try {
    p->exportarYCalculoCalificacion();
    p->set(Proyecto::erroresExportacion, errores);
    p->set(Proyecto::avisosExportacion, avisos);
    analisis = p->tarvo().miembro(Tarvo::datosAnalisis);
    if (!analisis.isList() || analisis.list().size() <= kCostes)
      throw core::FileError("el análisis económico del proyecto de Tarvo no tiene la tabla de costes");
  } catch (const core::Error& error) {
    p->set(Proyecto::erroresExportacion, errores);
    p->set(Proyecto::avisosExportacion, avisos);
    for (const ConjuntoLeido& l : leidos)
      ctx.problema("No se ha podido importar el conjunto de medidas de mejora del " + registro(l.id) +
                   ": no se ha podido calificar el proyecto leído: " + error.what());
    return;
  }
  Tarvo& t = p->tarvo();
  // What the host holds once every set is in: the groups and rows it held, then those of the
  // records read here, a group kept as the host file's reading keeps it among them at its place.
  core::List grupos = t.miembro(Tarvo::listadoConjuntosMMUsuario).items();
  core::List costes = analisis.list()[kCostes].items();
  // Each record's import starts what it keeps afresh: what every record kept is gathered here.
  std::vector<Proyecto::GrupoSinLeer> guardados;
  core::List sinMedida;
  for (const ConjuntoLeido& l : leidos) {
    std::optional<InstalacionDejada> dejada;
    std::string conjunto;
    try {
      const Value grupo = l.tipo->grupoDeFila(l.fila, p->datosEdificio());
      const C* hecho = importaConjunto(*p, ctx, l, grupo, analisis);
      if (hecho) {
        dejada = filasComoLasEscribe(*p, *hecho);
        conjunto = nombreDe(*hecho);
      }
      bool guardado = false;
      for (Proyecto::GrupoSinLeer& g : p->gruposSinLeerGuardados()) {
        g.posicion = grupos.size();
        grupos.push_back(g.grupo);
        guardados.push_back(std::move(g));
        guardado = true;
      }
      if (const Value filas = p->value(Proyecto::filasSinMedida); filas.isList())
        sinMedida.insert(sinMedida.end(), filas.list().begin(), filas.list().end());
      if (hecho) grupos.push_back(grupo);
      if (hecho || guardado) costes.insert(costes.end(), l.costes.begin(), l.costes.end());
    } catch (const core::Error& error) {
      ctx.problema("No se ha podido importar el conjunto de medidas de mejora del " + registro(l.id) + ": " +
                   error.what());
    }
    // A set holding what the pair's writer leaves out refuses the pair, as a record of the project's
    // own does.
    if (dejada)
      ctx.exigeEscribible(
          "la instalación «" + dejada->nombre + "» del conjunto de medidas de mejora «" + conjunto + "»", l.id,
          dejada->faltas);
  }
  p->olvidaGruposSinLeer();
  for (const Proyecto::GrupoSinLeer& g : guardados) p->guardaGrupoSinLeer(g.posicion, g.grupo, g.filas);
  p->set(Proyecto::filasSinMedida, Value::makeList(std::move(sinMedida)));
  t.set(Tarvo::listadoConjuntosMMUsuario, Value::makeList(std::move(grupos)));
  analisis.list()[kCostes] = Value::makeList(std::move(costes));
}

}  // namespace model
