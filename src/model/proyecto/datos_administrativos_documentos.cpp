// The administrative data of a project's building in the exchange documents: the gbXML `Location`,
// and name, address, postcode and cadastral references read back.
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"

namespace model {

using core::xml::Element;

void DatosAdministrativos::exportarAGbXML(Element& elementoPadre) const {
  elementoPadre.append("Location")
      .append("ZipcodeOrPostalCode")
      .setText(core::hostText(codigoPostalEscrito(value(codigoPostal))));
}

void DatosAdministrativos::importarDesdeQuentaATarvo(const Element& raizGBXML, const Element& raizXML) {
  const auto g = kNamespaceGbXML;
  const std::vector<const Element*> edificios = documentos::descendientes(raizGBXML, g, "Building");
  if (edificios.empty()) throw core::FileError("El documento gbXML no tiene ningún elemento Building");
  const Element& edificio = *edificios.front();
  const std::string nombre = documentos::hijoObligatorio(edificio, g, "Name").text();
  // An address or postcode the documents lack reads as "-": unknown, yet not an empty required field.
  const Element* calle = documentos::hijo(edificio, g, "StreetAddress");
  const std::vector<const Element*> codigos = documentos::descendientes(raizGBXML, g, "ZipcodeOrPostalCode");
  const std::vector<const Element*> referencias =
      documentos::descendientes(raizXML, kNamespaceQuenta, "CadastralReference");
  Value listado = Value::makeList();
  // An empty reference is no reference.
  if (!referencias.empty() && !referencias.front()->text().empty())
    listado.list().push_back(Value(referencias.front()->text()));
  set(DatosAdministrativos::nombre, nombre);
  set(DatosAdministrativos::direccion, calle ? calle->text() : std::string("-"));
  set(DatosAdministrativos::codigoPostal, codigos.empty() ? std::string("-") : codigos.front()->text());
  set(DatosAdministrativos::listadoReferenciasCatastrales, std::move(listado));
}

}  // namespace model
