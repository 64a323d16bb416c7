// The energy contributions' own record in the Quenta document, written and read.
#include "model/instalaciones/contribuciones_documentos.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/instalaciones/contribuciones.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {
namespace {

using CE = ContribucionEnergetica;

// Tag, id prefix and search path all come from this one name, so writer and reader change
// together, but documents already written under another name would no longer be found.
constexpr std::string_view kElemento = "EnergyContribution";

// The unit goes out as an attribute and is not looked at on import, where the number is taken as
// already being in that unit.
struct HijoCantidad {
  std::string_view hijo;
  const CE::H::Real* campo;
  std::string_view unidad;
};
// Both directions walk this table: a new row is written and read with no other change, and the row
// order is the order of the children in the document.
constexpr HijoCantidad kCantidades[] = {
    {"DHWRenewablePercentage", &CE::porcACS, "Percent"},
    {"HeatingRenewablePercentage", &CE::porcCal, "Percent"},
    {"CoolingRenewablePercentage", &CE::porcRef, "Percent"},
    {"GeneratedElectricity", &CE::energiaGenerada, "kilowatt-hour"},
    {"RecoveredHeatDHW", &CE::calorRecuperadoACS, "kilowatt-hour"},
    {"RecoveredHeatHeating", &CE::calorRecuperadoCal, "kilowatt-hour"},
    {"RecoveredCold", &CE::frioRecuperado, "kilowatt-hour"},
    {"ConsumedEnergy", &CE::energiaConsumida, "kilowatt-hour"},
};

// The import compares zone names through this same conversion, so a zone name matches the text it
// was exported as.
std::string textoDe(const Value& v) { return v.isText() || v.isBytes() ? core::hostText(v) : core::toText(v); }

}  // namespace

void ContribucionEnergetica::exportarAXML(core::xml::Element& elementoPadre) const {
  exportarContribucionAXML(*this, elementoPadre);
}

void exportarContribucionAXML(const CE& r, core::xml::Element& elementoPadre) {
  // Built apart from the parent, so an amount that throws below leaves the document without a
  // half-written record. Record 7 gets the id "EnergyContribution_7".
  core::xml::Element e(std::string(kElemento), {{"id", std::string(kElemento) + "_" + std::to_string(r.id())}});
  core::xml::Element& zona = e.append("Zone");
  if (const auto* z = r.parent(Instalacion::zona)) zona.setText(textoDe(z->value(Zona::nombre)));
  core::xml::Element& nombre = e.append("Name");
  if (const Value n = r.value(Instalacion::nombre); !n.isNull()) nombre.setText(textoDe(n));
  // An unset value leaves its child out: an empty child of a number reads as no number.
  if (const Value c = r.value(CE::combustible); !c.isNull()) e.append("Fuel").setText(textoDe(c));
  for (const HijoCantidad& h : kCantidades) {
    // Only an unset amount is skipped; a 0 is a value and is written.
    const std::optional<double> v = r.get(*h.campo);
    if (!v) continue;
    if (const std::optional<std::string> t = core::num::pyStrDecimal(*v))
      e.append(std::string(h.hijo), {{"unit", std::string(h.unidad)}}).setText(*t);
    else
      throw core::UserDataError("El dato «" + r.label(*h.campo) + "» de la contribución energética «" +
                                textoDe(r.value(Instalacion::nombre)) + "» no es un número");
  }
  elementoPadre.append(std::move(e));
}

void importarContribucionesDesdeQuenta(ContextoImportacion& ctx) {
  const std::string ruta = ".//d:" + std::string(kElemento);
  // One undo scope spans the whole loop: if the third record fails, the first two are undone as
  // well.
  ctx.todoONada([&] {
    for (const core::xml::Element* e : ctx.busqueda().todos(ctx.raizXML(), ruta)) {
      const std::string id = e->attribute("id").value_or("");
      const std::string donde = "del " + std::string(kElemento) + " «" + id + "»";
      // Everything is read first; the record is made once every child has been converted.
      std::vector<std::pair<const orm::Handle*, Value>> valores;
      if (const auto* n = documentos::hijo(*e, kNamespaceQuenta, "Name"); documentos::tieneValor(n))
        valores.emplace_back(&Instalacion::nombre, Value(n->text()));
      if (const auto* f = documentos::hijo(*e, kNamespaceQuenta, "Fuel"); documentos::tieneValor(f))
        valores.emplace_back(&CE::combustible, Value(f->text()));
      // An absent amount adds no pair, so the new record keeps the value it was created with.
      for (const HijoCantidad& h : kCantidades) {
        const core::xml::Element* c = documentos::hijo(*e, kNamespaceQuenta, h.hijo);
        if (!documentos::tieneValor(c)) continue;
        try {
          valores.emplace_back(h.campo, Value(documentos::numero(*c)));
        } catch (const core::FileError& error) {
          throw core::FileError(std::string(error.what()) + " en " + std::string(h.hijo) + " " + donde);
        }
      }
      // Stays null when the record names no zone, which is accepted; a name that matches no zone
      // is an error.
      Zona* zona = nullptr;
      if (const auto* z = documentos::hijo(*e, kNamespaceQuenta, "Zone"); documentos::tieneValor(z)) {
        if (ctx.proyecto()->holds(Proyecto::zonas))
          for (Zona* candidata : ctx.proyecto()->related(Proyecto::zonas))
            if (textoDe(candidata->value(Zona::nombre)) == z->text()) zona = candidata;
        if (!zona)
          throw core::FileError("La zona «" + z->text() + "» " + donde + " no es ninguna zona del proyecto");
      }
      auto* r = ctx.crea<CE>();
      r->set(Instalacion::proyecto, ctx.proyecto());
      for (auto& [campo, valor] : valores) r->set(*campo, std::move(valor));
      if (zona) r->set(Instalacion::zona, zona);
      // A record without an id is still imported, but is not registered in the context under any
      // id.
      if (!id.empty()) ctx.asocia(id, r);
    }
  });
}

}  // namespace model
