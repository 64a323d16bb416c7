// The measure sets' own record in the Quenta document, written and read.
#include "model/intercambio/conjuntos_documentos.hpp"

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/filas_tarvo.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "model/proyecto/valores_host_documentos.hpp"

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

bool hayConjuntoDelGrupo(const Proyecto& p, const Value& grupo) {
  for (const C* c : p.related(Proyecto::conjuntos)) {
    const Value envuelto = c->value(C::conjuntoTarvo);
    if (envuelto.isObject() && envuelto.objectPtr() == grupo.objectPtr()) return true;
  }
  return false;
}

// One record's set rebuilt from its group and rows alone, as the host's list and cost table would
// hold them; true when the set was made. What the import reports, the measures' notes first, goes
// to the import's problems naming the record.
bool importaConjunto(Proyecto& p, ContextoImportacion& ctx, const ConjuntoLeido& l, const Value& grupo,
                     Value& analisis) {
  Tarvo& t = p.tarvo();
  const std::size_t anotados = p.problemasDeImportacion().size();
  t.set(Tarvo::listadoConjuntosMMUsuario, Value::makeList({grupo}));
  analisis.list()[kCostes] = Value::makeList(l.costes);
  const std::vector<std::string> problemas = p.importarDeTarvoConjuntos();
  const std::vector<std::string> notas = p.problemasDeImportacion();
  for (std::size_t i = anotados; i < notas.size(); ++i) ctx.problema(notas[i] + " (" + registro(l.id) + ")");
  for (const std::string& problema : problemas) ctx.problema(problema + " (" + registro(l.id) + ")");
  return hayConjuntoDelGrupo(p, grupo);
}

}  // namespace

void exportarConjuntoAXML(const C& c, Element& elementoPadre) {
  const TipoDocumento& tipo = tipoDe(c);
  const FilaGrupoTarvo fila = c.filaGrupoTarvo();
  const Value costes = c.exportarAAplicacionTarvoDatosAnalisisEconomico();
  // Each kind of set numbers its own records: the kind keeps the document's ids apart.
  Element e(std::string(kElemento), {{"id", std::string(kElemento) + "_" + std::string(tipo.texto) + "_" +
                                                std::to_string(c.id())},
                                     {std::string(kAtributoTipo), std::string(tipo.texto)}});
  try {
    for (const CeldaGrupo& celda : kCeldasGrupo)
      documentos::escribeValorHost(e.append(std::string(celda.hijo)), fila.*celda.miembro);
    for (const Value& filaCoste : costes.items()) {
      const core::List& celdas = filas::celdas(filaCoste, kTipoFilaCoste);
      Element& r = e.append(std::string(kFilaCoste));
      for (const CeldaCoste& celda : kCeldasCoste)
        documentos::escribeValorHost(r.append(std::string(celda.hijo)),
                                     filas::celda(celdas, celda.posicion, kTipoFilaCoste, celda.hijo));
    }
  } catch (const core::ValueError& error) {
    throw core::UserDataError("El conjunto de medidas de mejora «" + nombreDe(c) +
                              "» no se puede escribir en el documento Quenta: " + error.what());
  }
  elementoPadre.append(std::move(e));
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
  // What the host holds once every set is in: the groups and rows it held, then those of the sets
  // made here.
  core::List grupos = t.miembro(Tarvo::listadoConjuntosMMUsuario).items();
  core::List costes = analisis.list()[kCostes].items();
  for (const ConjuntoLeido& l : leidos) {
    try {
      const Value grupo = l.tipo->grupoDeFila(l.fila, p->datosEdificio());
      if (!importaConjunto(*p, ctx, l, grupo, analisis)) continue;
      grupos.push_back(grupo);
      costes.insert(costes.end(), l.costes.begin(), l.costes.end());
    } catch (const core::Error& error) {
      ctx.problema("No se ha podido importar el conjunto de medidas de mejora del " + registro(l.id) + ": " +
                   error.what());
    }
  }
  t.set(Tarvo::listadoConjuntosMMUsuario, Value::makeList(std::move(grupos)));
  analisis.list()[kCostes] = Value::makeList(std::move(costes));
}

}  // namespace model
