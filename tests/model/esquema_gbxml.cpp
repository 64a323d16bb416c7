// Validation of a gbXML document against the copy of the gbXML 6.01 schema kept in the repository.
#include "esquema_gbxml.hpp"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <memory>

#include "model/proyecto/documentos_intercambio.hpp"

namespace modeltest {

// Writes the fixed outer part of a gbXML document and validates finished text against the schema
// with libxml2. A test takes the root from raizGbXML, hangs a campus on it with anadeCampusGbXML,
// fills in the building through the returned references, and passes the serialised text to
// erroresEsquemaGbXML. An empty result means valid, so each way of failing there has to leave at
// least one message.
core::xml::Element raizGbXML() {
  return core::xml::Element("gbXML", {{"xmlns", std::string(model::kNamespaceGbXML)},
                                      {"temperatureUnit", "C"},
                                      {"lengthUnit", "Meters"},
                                      {"areaUnit", "SquareMeters"},
                                      {"volumeUnit", "CubicMeters"},
                                      {"useSIUnitsForResults", "true"},
                                      {"version", "6.01"}});
}

CampusGbXML anadeCampusGbXML(core::xml::Element& raiz, const std::string& idCampus, const std::string& tipoEdificio,
                             const std::string& area) {
  core::xml::Element& campus = raiz.append("Campus", {{"id", idCampus}});
  campus.append("Location").append("ZipcodeOrPostalCode").setText("28001");
  core::xml::Element& building = campus.append("Building", {{"id", "Building1"}, {"buildingType", tipoEdificio}});
  building.append("Area").setText(area);
  // Both references point into the tree under raiz, which must outlive them.
  return {campus, building};
}

std::vector<std::string> erroresEsquemaGbXML(const std::string& documento) {
  // The schema is read once for the whole test run.
  struct Esquema {
    xmlSchemaPtr esquema = nullptr;
    Esquema() {
      xmlSchemaParserCtxtPtr ctx = xmlSchemaNewParserCtxt(NV_DATA_DIR "/schemas/GreenBuildingXML_Ver6.01.xsd");
      // Gives null when the schema cannot be read or parsed; the caller tests for that before
      // validating.
      esquema = xmlSchemaParse(ctx);
      xmlSchemaFreeParserCtxt(ctx);
    }
    ~Esquema() { xmlSchemaFree(esquema); }
  };
  // Built on the first call and freed at program exit, so later calls skip the parsing.
  static const Esquema e;
  if (!e.esquema) return {"the schema does not load"};
  // The flags bar network access and stop libxml2 from printing its own diagnostics; malformed XML
  // shows up as a null document.
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(documento.data(), static_cast<int>(documento.size()), "gbxml.xml", nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      &xmlFreeDoc);
  if (!doc) return {"the document does not parse"};
  // Declared after the document, so it is released before it.
  std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> v(xmlSchemaNewValidCtxt(e.esquema),
                                                                           &xmlSchemaFreeValidCtxt);
  std::vector<std::string> errores;
  xmlSchemaSetValidStructuredErrors(
      v.get(),
      [](void* datos, xmlErrorPtr error) {
        static_cast<std::vector<std::string>*>(datos)->push_back("line " + std::to_string(error->line) + ": " +
                                                                 (error->message ? error->message : "?"));
      },
      &errores);
  // A failure that reported no message still adds one, otherwise the caller would read it as
  // valid.
  if (xmlSchemaValidateDoc(v.get(), doc.get()) != 0 && errores.empty()) errores.emplace_back("invalid");
  return errores;
}

}  // namespace modeltest
