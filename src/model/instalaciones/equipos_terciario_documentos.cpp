// Fans and pumps in the Quenta exchange document.
#include "model/instalaciones/equipos_terciario_documentos.hpp"

#include <optional>
#include <string>
#include <string_view>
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

// The step and curve modes' own values, after the estimated ones: each step's power fraction
// ("PowerFractionStep10" for the 10 % step, ...) and each curve coefficient ("CurveCoefficient1", ...).
struct HijoModo {
  const ModoEquipoTerciario* modo;
  const orm::Handle* campo;
  std::string hijo;
};
const std::vector<HijoModo>& hijosDeModo() {
  static const std::vector<HijoModo> hijos = [] {
    std::vector<HijoModo> out;
    for (std::size_t k = 0; k < EEGT::fraccionesPotenciaEscalon.size(); ++k)
      out.push_back(
          {&EEGT::kEscalones, EEGT::fraccionesPotenciaEscalon[k], "PowerFractionStep" + std::to_string(10 * (k + 1))});
    for (std::size_t k = 0; k < EEGT::coeficientesCurva.size(); ++k)
      out.push_back({&EEGT::kCurva, EEGT::coeficientesCurva[k], "CurveCoefficient" + std::to_string(k + 1)});
    return out;
  }();
  return hijos;
}

// A number as the document writes it: general form, twelve significant digits; a text as it is,
// an unset value "None".
std::string textoNumero(const Value& v) {
  if (v.isReal()) return core::num::pyStr(v.asReal());
  return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v);
}

std::string textoDe(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v); }

// The yearly consumption as the element writes it: the estimated modes work it out (a value they
// lack is the user's to give), the known mode must hold one.
std::string textoConsumo(const EEGT& r) {
  const std::optional<double> kWh = r.consumoKWh();
  if (!kWh)
    throw core::UserDataError("Falta el dato «" + r.label(EEGT::consumo) + "» de «" + instalaciones::nombreDe(r) + "»");
  return core::num::pyStr(*kWh);
}

// The element in messages: its tag and the name the document gives it (the record has none yet).
std::string nombreElemento(const core::xml::Element& elemento) {
  const core::xml::Element* nombre = documentos::hijo(elemento, kNamespaceQuenta, "Name");
  return elemento.localName() + " «" + (nombre ? nombre->text() : std::string()) + "»";
}

// The kind whose Quenta element this is, or null. Asked of every element of the document: the name
// is compared where it lies, without a copy.
const TipoEquipoTerciario* tipoDeElemento(const core::xml::Element& e) {
  if (e.namespaceUri() != kNamespaceQuenta) return nullptr;
  const std::string_view nombre = e.localNameView();
  for (const TipoEquipoTerciario* t : {&kTipoVentilador, &kTipoBomba, &kTipoTorre})
    if (nombre == t->elementoQuenta) return t;
  return nullptr;
}

// Every element of the three kinds below `e`, in document order.
void elementosEquipo(const core::xml::Element& e, std::vector<const core::xml::Element*>& out) {
  for (std::size_t k = 0; k < e.childCount(); ++k) {
    const core::xml::Element& c = e.child(k);
    if (tipoDeElemento(c)) out.push_back(&c);
    elementosEquipo(c, out);
  }
}

}  // namespace

std::vector<std::string> faltasEscrituraEquipo(const EEGT& r) {
  std::vector<std::string> faltas;
  // The part-load modes work their consumption out from their owner's climate and use: a record
  // read with no project to belong to has nothing to work it out from yet.
  const bool cargaParcial = &r.modo() == &EEGT::kEscalones || &r.modo() == &EEGT::kCurva;
  if (cargaParcial && !r.parent(Instalacion::proyecto) && !instalaciones::conjuntoMedida(r)) return faltas;
  try {
    (void)textoConsumo(r);
  } catch (const core::UserDataError& e) {
    faltas.emplace_back(e.what());
  }
  return faltas;
}

void EEGT::exportarAXML(core::xml::Element& elementoPadre) const { exportarEquipoAXML(elementoPadre, *this); }

void exportarEquipoAXML(core::xml::Element& elementoPadre, const EEGT& r) {
  const TipoEquipoTerciario& t = r.tipoEquipo();
  const Value* tipoEquipo = tablas().diccionarioTipoEquipo.dict().find(Value(std::string(t.codigo)));
  if (!tipoEquipo) throw core::InternalError("the equipment-type table has no entry for " + std::string(t.codigo));
  // Built whole, appended once complete: a refusal leaves the document as it was.
  core::xml::Element e(std::string(t.elementoQuenta),
                       {{"id", std::string(t.elementoQuenta) + "_" + std::to_string(r.id())},
                        {"equipmentType", core::hostText(*tipoEquipo)},
                        {"calculationType", textoDe(r.value(Instalacion::modoDefinicion))}});
  core::xml::Element& zona = e.append("Zone");
  if (const auto* z = r.parent(Instalacion::zona)) zona.setText(textoDe(z->value(Zona::nombre)));
  core::xml::Element& nombre = e.append("Name");
  if (const Value n = r.value(Instalacion::nombre); !n.isNull()) nombre.setText(textoDe(n));
  core::xml::Element& tipo = e.append(std::string(t.hijoTipo));
  if (const Value v = r.value(EEGT::tipo); !v.isNull()) tipo.setText(textoDe(v));
  core::xml::Element& servicio = e.append("Service");
  if (const Value s = r.value(EEGT::servicio); !s.isNull()) servicio.setText(textoDe(s));
  e.append("Consumption", {{"unit", "kilowatt-hour"}}).setText(textoConsumo(r));
  if (r.estimado()) {
    for (const HijoEstimado& h : kHijosEstimados) {
      const Value v = r.value(*h.campo);
      if (v.isNull()) continue;
      std::vector<core::xml::Element::Attribute> unidad;
      if (!h.unidad.empty()) unidad.push_back({"unit", std::string(h.unidad)});
      core::xml::Element& hijo = e.append(std::string(h.hijo), std::move(unidad));
      hijo.setText(h.lectura == Lectura::Booleano ? (v.truthy() ? "True" : "False") : textoNumero(v));
    }
  }
  for (const HijoModo& h : hijosDeModo()) {
    if (h.modo != &r.modo()) continue;
    if (const Value v = r.value(*h.campo); !v.isNull()) e.append(h.hijo).setText(textoNumero(v));
  }
  elementoPadre.append(std::move(e));
}

void importarEquipoDesdeQuenta(EEGT& r, const core::xml::Element& elemento) {
  const TipoEquipoTerciario& t = r.tipoEquipo();
  const auto texto = [&](std::string_view nombre) -> const core::xml::Element* {
    const core::xml::Element* h = documentos::hijo(elemento, kNamespaceQuenta, nombre);
    return documentos::tieneValor(h) ? h : nullptr;
  };
  // A bad number names the element as the document gives it: the record has no name yet.
  const std::string donde = "del " + nombreElemento(elemento) + " (id «" + elemento.attribute("id").value_or("") + "»)";
  const auto numero = [&](const core::xml::Element& h, const orm::Handle& campo) {
    try {
      return documentos::numero(h);
    } catch (const core::FileError& error) {
      throw core::FileError(std::string(error.what()) + " en el dato «" + r.label(campo) + "» " + donde);
    }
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
    if (const auto* h = texto("Consumption")) valores.push_back({&EEGT::consumo, Value(numero(*h, EEGT::consumo))});
  for (const HijoEstimado& e : kHijosEstimados) {
    if (!r.estimado()) break;
    const auto* h = texto(e.hijo);
    if (!h) continue;
    valores.push_back(
        {e.campo, e.lectura == Lectura::Booleano ? Value(h->text() == "True") : Value(numero(*h, *e.campo))});
  }
  for (const HijoModo& m : hijosDeModo())
    if (m.modo == &r.modo())
      if (const auto* h = texto(m.hijo)) valores.push_back({m.campo, Value(numero(*h, *m.campo))});
  for (const auto& [campo, valor] : valores) r.set(*campo, valor);
  if (zona) r.set(Instalacion::zona, *zona);
}

void importarEquiposDesdeQuenta(ContextoImportacion& contexto) {
  std::vector<const core::xml::Element*> elementos;
  elementosEquipo(contexto.raizXML(), elementos);
  // One step: an element that fails takes the records read before it with it.
  contexto.todoONada([&] {
    for (const core::xml::Element* e : elementos) {
      const TipoEquipoTerciario& t = *tipoDeElemento(*e);
      const std::optional<std::string> modo = e->attribute("calculationType");
      for (std::size_t k = 0; k < EEGT::kModos.size(); ++k) {
        if (!modo || *modo != EEGT::kModos[k]->texto) continue;
        auto* r = static_cast<EEGT*>(contexto.crea(t.clases[k]()));
        r->set(Instalacion::proyecto, contexto.proyecto());
        importarEquipoDesdeQuenta(*r, *e);
        const std::string id = e->attribute("id").value_or("");
        contexto.exigeEscribible("el " + nombreElemento(*e), id, faltasEscrituraEquipo(*r));
        if (e->attribute("id")) contexto.asocia(id, r);
      }
    }
  });
}

}  // namespace model
