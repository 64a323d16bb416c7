// Fans and pumps in the Quenta exchange document.
#include "model/instalaciones/equipos_terciario_documentos.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/instalaciones/equipos_terciario.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

using EEGT = EquipoElectricoGranTerciario;

enum class Lectura { Numero, Booleano };

// The estimated mode's values, in the element's order, each with its child and unit.
struct HijoEstimado {
  const orm::Handle* campo;
  std::string_view hijo;
  std::string_view unidad;
  Lectura lectura;
};
constexpr HijoEstimado kHijosEstimados[] = {
    {&EEGT::potencia, "Power", "kilowatt", Lectura::Numero},
    {&EEGT::numeroHorasHayDemanda, "NumberOfHoursWithDemand", "hours", Lectura::Numero},
    {&EEGT::funcionaCuandoNoHayDemanda, "WorksWhenNoDemand", "", Lectura::Booleano},
    {&EEGT::numeroHorasTemporada, "NumberOfHoursDemand", "hours", Lectura::Numero},
    {&EEGT::fraccionPotenciaNoHayDemanda, "FractionPowerNoDemand", "", Lectura::Numero},
};

// The modes the document carries: the known and the plain estimated one.
bool enQuenta(const ModoEquipoTerciario& m) { return &m == &EEGT::kConocido || &m == &EEGT::kEstimado; }

// A number as the document writes it: general form, twelve significant digits; a text as it is,
// an unset value "None".
std::string textoNumero(const Value& v) {
  if (v.isReal()) return core::num::pyStr(v.asReal());
  return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v);
}

std::string textoDe(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v); }

double numeroDe(const core::xml::Element& e, const EEGT& r, const orm::Handle& h) {
  try {
    return documentos::numero(e);
  } catch (const core::FileError& error) {
    throw core::FileError(std::string(error.what()) + " («" + r.label(h) + "» de «" +
                          textoDe(r.value(Instalacion::nombre)) + "»)");
  }
}

}  // namespace

void exportarEquipoAXML(core::xml::Element& elementoPadre, const EEGT& r) {
  const TipoEquipoTerciario& t = r.tipoEquipo();
  if (t.elementoQuenta.empty()) return;
  const Value* tipoEquipo = tablas().diccionarioTipoEquipo.dict().find(Value(std::string(t.codigo)));
  if (!tipoEquipo) throw core::InternalError("the equipment-type table has no entry for " + std::string(t.codigo));
  core::xml::Element& e = elementoPadre.append(std::string(t.elementoQuenta),
                                               {{"id", std::string(t.elementoQuenta) + "_" + std::to_string(r.id())},
                                                {"equipmentType", core::hostText(*tipoEquipo)},
                                                {"calculationType", textoDe(r.value(Instalacion::modoDefinicion))}});
  core::xml::Element& zona = e.append("Zone");
  if (const auto* z = r.parent(Instalacion::zona)) zona.setText(textoDe(z->value(Zona::nombre)));
  core::xml::Element& nombre = e.append("Name");
  if (const Value n = r.value(Instalacion::nombre); !n.isNull()) nombre.setText(textoDe(n));
  e.append(std::string(t.hijoTipo)).setText(textoDe(r.value(EEGT::tipo)));
  core::xml::Element& servicio = e.append("Service");
  if (const Value s = r.value(EEGT::servicio); !s.isNull()) servicio.setText(textoDe(s));
  core::xml::Element& consumo = e.append("Consumption", {{"unit", "kilowatt-hour"}});
  const std::optional<double> consumoAnual = r.consumoKWh();
  consumo.setText(consumoAnual ? core::num::pyStr(*consumoAnual) : "None");
  if (!r.estimado()) return;
  for (const HijoEstimado& h : kHijosEstimados) {
    const Value v = r.value(*h.campo);
    if (v.isNull()) continue;
    std::vector<core::xml::Element::Attribute> unidad;
    if (!h.unidad.empty()) unidad.push_back({"unit", std::string(h.unidad)});
    core::xml::Element& hijo = e.append(std::string(h.hijo), std::move(unidad));
    hijo.setText(h.lectura == Lectura::Booleano ? (v.truthy() ? "True" : "False") : textoNumero(v));
  }
}

void importarEquipoDesdeQuenta(EEGT& r, const core::xml::Element& elemento) {
  const TipoEquipoTerciario& t = r.tipoEquipo();
  if (t.elementoQuenta.empty()) throw core::InternalError(r.cls().name() + " is read from no Quenta element");
  const auto texto = [&](std::string_view nombre) -> const core::xml::Element* {
    const core::xml::Element* h = documentos::hijo(elemento, kNamespaceQuenta, nombre);
    return documentos::tieneValor(h) ? h : nullptr;
  };
  // Everything is read first; the record changes only once every child has been converted.
  std::vector<std::pair<const orm::Handle*, Value>> valores;
  if (const auto* h = texto("Name")) valores.push_back({&Instalacion::nombre, Value(h->text())});
  std::optional<Value> zona;
  if (const auto* h = texto("Zone")) {
    const auto* proyecto = r.parent(Instalacion::proyecto);
    if (proyecto)
      for (Zona* z : proyecto->related(Proyecto::zonas))
        if (textoDe(z->value(Zona::nombre)) == h->text()) zona = Value(z);
  }
  if (const auto* h = texto(t.hijoTipo)) valores.push_back({&EEGT::tipo, Value(h->text())});
  if (const auto* h = texto("Service")) valores.push_back({&EEGT::servicio, Value(h->text())});
  // Only the known mode stores its consumption; the others work it out.
  if (r.guardaConsumo())
    if (const auto* h = texto("Consumption"))
      valores.push_back({&EEGT::consumo, Value(numeroDe(*h, r, EEGT::consumo))});
  for (const HijoEstimado& e : kHijosEstimados) {
    if (!r.estimado()) break;
    const auto* h = texto(e.hijo);
    if (!h) continue;
    valores.push_back(
        {e.campo, e.lectura == Lectura::Booleano ? Value(h->text() == "True") : Value(numeroDe(*h, r, *e.campo))});
  }
  for (const auto& [campo, valor] : valores) r.set(*campo, valor);
  if (zona) r.set(Instalacion::zona, *zona);
}

void importarEquiposDesdeQuenta(ContextoImportacion& contexto) {
  for (const TipoEquipoTerciario* t : {&kTipoVentilador, &kTipoBomba}) {
    for (const core::xml::Element* e :
         documentos::descendientes(contexto.raizXML(), kNamespaceQuenta, t->elementoQuenta)) {
      const std::optional<std::string> modo = e->attribute("calculationType");
      for (std::size_t k = 0; k < EEGT::kModos.size(); ++k) {
        if (!enQuenta(*EEGT::kModos[k]) || !modo || *modo != EEGT::kModos[k]->texto) continue;
        contexto.todoONada([&] {
          auto* r = static_cast<EEGT*>(contexto.crea(t->clases[k]()));
          r->set(Instalacion::proyecto, contexto.proyecto());
          importarEquipoDesdeQuenta(*r, *e);
          if (const std::optional<std::string> id = e->attribute("id")) contexto.asocia(*id, r);
        });
      }
    }
  }
}

}  // namespace model
