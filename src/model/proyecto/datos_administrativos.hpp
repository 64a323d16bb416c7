// The administrative data of a project's building: name, address, postal code, cadastral references.
#pragma once

#include <string>
#include <utility>

#include "core/xml.hpp"
#include "model/proyecto/models.hpp"

namespace model {

class Proyecto;

// The host's administrative row is 26 entries long; entry 15 holds the cadastral references.
inline Value filaDatosAdministrativosVacia() {
  Value fila = Value::makeList();
  for (int i = 0; i < 26; ++i) fila.list().push_back(i == 15 ? Value::makeList() : Value(""));
  return fila;
}

// Whether the project's town is one of the host's towns of its province (and not "Otro").
bool estaLocalidadEnListaDeTarvo(const Proyecto& proyecto);
// Whether the host's rows name the project's town where they name a town of their list: the list
// of its province holds it, or there is no town. Otherwise they say "Otro" there and give the
// town's name in a position of its own.
bool localidadVaEnLista(const Proyecto& proyecto);

// The building's data as the host's own rows hold them, each cell read at the position and by the
// reading the project's import takes it with (the host's byte texts as text).
struct EdificioTarvo {
  Value nombre;
  Value direccion;
  Value localidad;  // the town as the host's list names it, or "Otro"
  Value provincia;
  Value otraLocalidad;  // the town the list does not hold
  Value codigoPostal;
  Value referenciasCatastrales;
  Value anyoConstruccion;  // from the general row; none when no general row is read

  // The town to show: the one typed where the list says "Otro", else the list's.
  const Value& localidadEscrita() const;
};
// The building's data of the host's administrative row and, when given, of its general row. A row
// short of one of the positions read is a core::IndexError naming the row and the position
// ("datosAdministrativos: no hay posición 14").
EdificioTarvo edificioDeTarvo(const Value& administrativos, const Value* generales = nullptr);

// The administrative data of a project's building, with the host administrative row it was read
// from. Construction takes only that row, `datosOriginalTarvo` (an empty row when not given).
class DatosAdministrativos : public orm::Record<DatosAdministrativos, RegistroModelo> {
  ORM_SCHEMA(DatosAdministrativos)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return core::Mensaje(core::traducible("los datos administrativos"));
  }
  using H = orm::Of<DatosAdministrativos>;
  static constexpr H::Text direccion{"direccion"};
  static constexpr H::Text codigoPostal{"codigoPostal"};
  static constexpr H::Any listadoReferenciasCatastrales{"listadoReferenciasCatastrales"};

  explicit DatosAdministrativos(Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills name, address, postcode and cadastral references from positions 0, 1, 14 and 15 of the
  // row the record keeps, host texts as text (the references a new list). A row without one of
  // those positions is a FileError naming it, and the record is left as it was.
  void importarDeTarvo();
  // A new row of 26 entries: the record's four values, the project's town and province by the
  // host's location rule, and the client's and certifier's values as their own exports write them;
  // nothing changes. Texts are host texts; a postcode held as a number is written as its five
  // digits, leading zeros included. A text the host's code page cannot hold is a UserDataError
  // naming the field.
  Value exportarAAplicacionTarvo() const;
  // A postcode as the host row and the documents write it: a number as its five digits, leading
  // zeros included; an unset one as the empty text; any other value as it is.
  static Value codigoPostalEscrito(const Value& v);
  // "<address>, <postcode>, <town> (<province>)", the town and province being the project's.
  std::string getDireccion() const;
  // Appends `Location` with the building's postcode under `elementoPadre` (the element that then
  // takes the `Building`).
  void exportarAGbXML(core::xml::Element& elementoPadre) const;
  // Name and address from the first gbXML `Building`, the postcode from the first
  // `ZipcodeOrPostalCode` ("-" for either when absent), the references from the first Quenta
  // `CadastralReference` (none when absent). All read before any is set: a document without a
  // `Building`, or whose first `Building` has no `Name`, is a FileError and leaves the record as it
  // was.
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML);
};

}  // namespace model
