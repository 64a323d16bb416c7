// Validation of a document against an XML schema file.
#include "core/xml_esquema.hpp"

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <climits>
#include <memory>

#include "core/errors.hpp"

namespace core::xml {

namespace {

// Error callback for libxml2, which hands back as `datos` the vector registered with it.
// `erroresEsquema` registers it twice, once while the schema is read and once while the document
// is validated. The trailing newline libxml2 puts on its messages is stripped so that a finding
// stays one line.
void anade(void* datos, xmlErrorPtr error) {
  std::string mensaje = error && error->message ? error->message : "documento no válido";
  while (!mensaje.empty() && (mensaje.back() == '\n' || mensaje.back() == ' ')) mensaje.pop_back();
  static_cast<std::vector<std::string>*>(datos)->push_back("línea " + std::to_string(error ? error->line : 0) + ": " +
                                                           mensaje);
}

}  // namespace

std::vector<std::string> erroresEsquema(std::string_view documento, const std::filesystem::path& esquema) {
  std::vector<std::string> errores;
  std::unique_ptr<xmlSchemaParserCtxt, decltype(&xmlSchemaFreeParserCtxt)> lector(
      xmlSchemaNewParserCtxt(esquema.c_str()), &xmlSchemaFreeParserCtxt);
  // The schema is read before the document, so an unreadable schema throws even when the document
  // is malformed too.
  if (!lector) throw FileError("No se puede leer el esquema " + esquema.string());
  // Kept apart from `errores`, so that trouble in the schema never shows up as a finding about the
  // document.
  std::vector<std::string> erroresDelEsquema;
  xmlSchemaSetParserStructuredErrors(lector.get(), &anade, &erroresDelEsquema);
  std::unique_ptr<xmlSchema, decltype(&xmlSchemaFree)> s(xmlSchemaParse(lector.get()), &xmlSchemaFree);
  if (!s)
    throw FileError("No se puede leer el esquema " + esquema.string() +
                    (erroresDelEsquema.empty() ? std::string() : ": " + erroresDelEsquema.front()));
  // `xmlReadMemory` takes its length as an int, and a larger size would not survive the cast.
  if (documento.size() > static_cast<std::size_t>(INT_MAX)) return {"el documento es demasiado grande"};
  std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
      xmlReadMemory(documento.data(), static_cast<int>(documento.size()), nullptr, nullptr,
                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
      &xmlFreeDoc);
  if (!doc) {
    // Read at once, since libxml2 keeps only the latest error and a further call could replace it.
    const xmlError* e = xmlGetLastError();
    std::string mensaje = e && e->message ? e->message : "no es un documento XML";
    while (!mensaje.empty() && mensaje.back() == '\n') mensaje.pop_back();
    return {"línea " + std::to_string(e ? e->line : 0) + ": " + mensaje};
  }
  std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> v(xmlSchemaNewValidCtxt(s.get()),
                                                                           &xmlSchemaFreeValidCtxt);
  xmlSchemaSetValidStructuredErrors(v.get(), &anade, &errores);
  // A non-zero result without a reported finding still adds one, because callers take an empty
  // list to mean valid.
  if (xmlSchemaValidateDoc(v.get(), doc.get()) != 0 && errores.empty()) errores.emplace_back("documento no válido");
  return errores;
}

}  // namespace core::xml
