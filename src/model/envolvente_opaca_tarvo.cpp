// A read-only view of one host envelope row.
#include "model/envolvente_opaca_tarvo.hpp"

#include "core/errors.hpp"
#include "model/funciones.hpp"

namespace model {
namespace {

using core::Value;

// Empty cells can be held as text or as bytes; a number is never empty here.
bool isEmptyText(const Value& v) { return (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty()); }

}  // namespace

EnvolventeOpacaTarvo::EnvolventeOpacaTarvo(const Value& arrayTarvo) : core::HostObject("EnvolventeOpacaTarvo") {
  const core::List& row = arrayTarvo.items();
  // This guards the fixed reads up to position 13. The contact is read from the last position, so
  // in a row of exactly 14 it is the same cell as the zone.
  if (row.size() < 14) throw core::IndexError("list index out of range");
  set("nombre", row[0]);
  set("tipo", row[1]);
  set("superficie", flotante(row[2]));
  set("U", flotante(row[3]));
  set("masa", flotante(row[4]));
  set("orientacion", row[5]);
  set("cerramientoLibreria", row[6]);
  set("patronSombras", row[7]);
  set("propiedades", row[8]);
  set("noSeMuyBien", row[9]);
  set("noSeMuyBien2", row[12]);
  set("zona", row[13]);
  set("enContactoCon", row.back());

  const bool suelo = row[1] == Value("Suelo");
  if (!suelo) {
    // An empty cell leaves the attribute unset instead of reaching the number conversion.
    if (!isEmptyText(row[10])) set("longitud", flotante(row[10]));
    if (!isEmptyText(row[11])) set("altura", flotante(row[11]));
    return;
  }
  // With an empty list at position 11 the ground attributes stay unset.
  if (row.back() == Value("terreno") && !(row[11] == Value::makeList())) {
    const core::List& suelos = row[11].items();
    // Position 7 is the highest one read, so eight entries suffice and longer lists pass.
    if (suelos.size() < 8) throw core::IndexError("list index out of range");
    set("perimetro", suelos[0]);
    set("tieneAislamiento", suelos[1]);
    set("tipoAislamiento", suelos[2]);
    set("definirRa", suelos[3]);
    set("espesorAislamiento", suelos[7]);
  }
}

}  // namespace model
