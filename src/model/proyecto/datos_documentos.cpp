// The project's certifier, client and general data in the exchange documents: the gbXML document
// history, the Quenta person, customer and building elements, the pictures saved beside the host
// file, and all of them read back.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib.h>

#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/winpath.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/funciones.hpp"
#include "model/proyecto/indice_documentos.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tablas.hpp"

namespace model {

using core::xml::Element;

namespace {

const auto g = kNamespaceGbXML;
const auto d = kNamespaceQuenta;

// A datum as an element's text: a text as it stands (a host text decoded), a number or flag in its
// plain form ("3.0", "True"); an unset datum leaves the element without text.
std::string tal(const Value& v) { return v.isNull() ? std::string() : core::hostText(v); }
// A datum in its plain form, an unset one "None" (the building's quantities).
std::string llano(const Value& v) { return core::hostText(v); }

void hijoConTexto(Element& padre, const char* tag, std::string texto) { padre.append(tag).setText(std::move(texto)); }

// The first element of that name at any depth in document order, or null; the search stops there.
const Element* primeroRecorriendo(const Element& raiz, std::string_view ns, std::string_view nombre) {
  for (std::size_t i = 0; i < raiz.childCount(); ++i) {
    const Element& c = raiz.child(i);
    if (c.localNameView() == nombre && c.namespaceUri() == ns) return &c;
    if (const Element* hallado = primeroRecorriendo(c, ns, nombre)) return hallado;
  }
  return nullptr;
}

// Through the import's index of the document when one is in force.
const Element* primero(const Element& raiz, std::string_view ns, std::string_view nombre) {
  if (!documentos::IndicePorNombre::de(raiz)) return primeroRecorriendo(raiz, ns, nombre);
  const std::vector<const Element*> hallados = documentos::descendientes(raiz, ns, nombre);
  return hallados.empty() ? nullptr : hallados.front();
}

// --- the certifier ---

// The id gbXML gives the technician as a person.
std::string idPersona(const Model& certificador) { return "Person" + std::to_string(certificador.id()); }

// gbXML person data: element and field, in the schema's order.
struct DatoPersona {
  const char* elemento;
  const DatosCertificador::H::Text* campo;
};
const DatoPersona kPersona[] = {
    {"Address1", &DatosCertificador::direccion}, {"City", &DatosCertificador::localidad},
    {"State", nullptr},  // the province, a choice
    {"ZipCode", &DatosCertificador::codigoPostal}, {"PhoneNumber", &DatosCertificador::telefono},
    {"Email1Address", &DatosCertificador::email},  {"CompanyName", &DatosCertificador::empresa},
};

}  // namespace

void DatosCertificador::exportarAGbXML(Element& documentHistory) const {
  exportarAGbXML(documentHistory, ahoraEnMadrid());
}

void DatosCertificador::exportarAGbXML(Element& documentHistory, const std::string& fecha) const {
  const std::string persona = idPersona(*this);
  constexpr const char* kPrograma = "tarvo";
  documentHistory.append("CreatedBy", {{"personId", persona}, {"programId", kPrograma}, {"date", fecha}});
  Element& programa = documentHistory.append("ProgramInfo", {{"id", kPrograma}});
  hijoConTexto(programa, "ProductName", "Tarvo");
  hijoConTexto(programa, "Version", "V2.3");
  hijoConTexto(programa, "Platform", "Windows");
  Element& p = documentHistory.append("PersonInfo", {{"id", persona}});
  hijoConTexto(p, "FirstName", tal(value(nombre)));
  hijoConTexto(p, "LastName", "Unknown");
  for (const DatoPersona& dato : kPersona) {
    if (!dato.campo) {
      hijoConTexto(p, dato.elemento, tal(value(provincia)));
      continue;
    }
    const Value v = value(*dato.campo);
    hijoConTexto(p, dato.elemento,
                 dato.campo == &codigoPostal ? tal(DatosAdministrativos::codigoPostalEscrito(v)) : tal(v));
  }
}

void DatosCertificador::exportarAXML(Element& elementoPadre) const {
  Element& p = elementoPadre.append("PersonInfo", {{"id", std::to_string(id())}});
  // An unset datum is left out: its reader keeps what the record holds when the document lacks it,
  // where an empty element would read back as an empty text.
  for (auto [tag, campo] : {std::pair<const char*, const orm::Handle*>{"Cif", &cif},
                            {"Nif", &nif},
                            {"QualifyingDegree", &titulacion}})
    if (const Value v = value(*campo); !v.isNull()) hijoConTexto(p, tag, tal(v));
}

void DatosCertificador::importarDesdeQuentaATarvo(const Element& raizGBXML, const Element& raizXML) {
  const Element* persona = primero(raizGBXML, g, "PersonInfo");
  if (!persona) throw core::FileError("El documento gbXML no tiene ningún elemento PersonInfo (técnico certificador)");
  const std::string nombreLeido = documentos::hijoObligatorio(*persona, g, "FirstName").text();
  // Everything is read before anything is set.
  std::vector<std::pair<const orm::Handle*, Value>> leidos{{&nombre, Value(nombreLeido)}};
  for (const DatoPersona& dato : kPersona) {
    const Element* e = documentos::hijo(*persona, g, dato.elemento);
    if (!dato.campo) {
      leidos.emplace_back(&provincia, Value(e ? e->text() : std::string()));
      continue;
    }
    leidos.emplace_back(dato.campo, Value(e ? e->text() : std::string("-")));
  }
  // The Quenta data are kept when the document lacks them.
  for (auto [tag, campo] : {std::pair<const char*, const orm::Handle*>{"Cif", &cif},
                            {"Nif", &nif},
                            {"QualifyingDegree", &titulacion}})
    if (const Element* e = primero(raizXML, d, tag)) leidos.emplace_back(campo, Value(e->text()));
  for (auto& [campo, v] : leidos) set(*campo, std::move(v));
}

// --- the client ---

namespace {

// The customer's elements, in the document's order, with their fields.
struct DatoCliente {
  const char* elemento;
  const orm::Handle* campo;
};
const DatoCliente kCliente[] = {
    {"Name", &DatosCliente::nombre},         {"Address", &DatosCliente::direccion},
    {"State", &DatosCliente::provincia},     {"City", &DatosCliente::localidad},
    {"ZipcodeOrPostalCode", &DatosCliente::codigoPostal}, {"PhoneNumber", &DatosCliente::telefono},
    {"e-mail", &DatosCliente::email},
};

}  // namespace

void DatosCliente::exportarCustomerData(Element& tarvo) const {
  Element& cliente = tarvo.append("CustomerData");
  for (const DatoCliente& dato : kCliente) hijoConTexto(cliente, dato.elemento, tal(value(*dato.campo)));
}

void DatosCliente::importarDesdeQuentaATarvo(const Element& /*raizGBXML*/, const Element& raizXML) {
  const Element* cliente = primero(raizXML, d, "CustomerData");
  if (!cliente) return;
  for (const DatoCliente& dato : kCliente) {
    const Element* e = documentos::hijo(*cliente, d, dato.elemento);
    const bool esProvincia = dato.campo == &provincia;
    // An empty element is how the writer writes an unset datum: it reads back unset.
    if (!e)
      set(*dato.campo, esProvincia ? Value("") : Value("-"));
    else if (e->text().empty())
      set(*dato.campo, Value());
    else
      set(*dato.campo, e->text());
  }
}

// --- the general data ---

namespace {

using G = DatosGenerales;
using P = Proyecto;

// A picture field, its element and the file name it is saved under ("{}" the format's name).
struct Imagen {
  const G::H::Text* campo;
  const char* elemento;
  const char* patron;
};
const Imagen kImagenes[] = {
    {&G::plano, "LocationImage", "fotoPlanoTarvo."},
    {&G::imagen, "BuildingImage", "fotoEdificioTarvo."},
};

struct LiberaObjeto {
  void operator()(gpointer p) const { g_object_unref(p); }
};
struct LiberaError {
  void operator()(GError* e) const { g_error_free(e); }
};

std::string mensajeDe(GError* e) { return e && e->message ? e->message : "error desconocido"; }

// The folder "source" beside the project's host file; a project without a file has none.
std::filesystem::path carpetaSource(const Proyecto& p) {
  const Value ruta = p.rutaArchivo();
  // A new project's file name is the empty text: it has no folder either (never the working one).
  if ((!ruta.isText() && !ruta.isBytes()) || core::hostText(ruta).empty())
    throw core::UserDataError("El proyecto no tiene archivo: no hay carpeta donde guardar las imágenes del edificio");
  const std::string carpeta = core::winpath::split(core::hostText(ruta)).first;
  return std::filesystem::path(carpeta) / "source";
}

// Saves the picture `base64` as `patron` + its format's name in the "source" folder and gives the
// file's name.
std::string guardarImagen(const std::filesystem::path& carpeta, const std::string& base64,
                          const std::string& etiqueta, const char* patron) {
  gsize longitud = 0;
  std::unique_ptr<guchar, decltype(&g_free)> bytes(g_base64_decode(base64.c_str(), &longitud), &g_free);
  if (longitud > DatosGenerales::kMaxBytesImagen)
    throw core::UserDataError("El dato «" + etiqueta + "» es una imagen de " + std::to_string(longitud) +
                              " bytes; el máximo es " + std::to_string(DatosGenerales::kMaxBytesImagen));
  GError* error = nullptr;
  std::unique_ptr<GdkPixbufLoader, LiberaObjeto> cargador(gdk_pixbuf_loader_new());
  const bool escrita = gdk_pixbuf_loader_write(cargador.get(), bytes.get(), longitud, &error);
  // The loader is closed whatever the writing gave; the first error is the one told.
  const bool cerrada = gdk_pixbuf_loader_close(cargador.get(), error ? nullptr : &error);
  const bool leida = escrita && cerrada;
  std::unique_ptr<GError, LiberaError> fallo(error);
  GdkPixbuf* imagen = leida ? gdk_pixbuf_loader_get_pixbuf(cargador.get()) : nullptr;
  GdkPixbufFormat* formato = leida ? gdk_pixbuf_loader_get_format(cargador.get()) : nullptr;
  if (!imagen || !formato)
    throw core::UserDataError("El dato «" + etiqueta + "» no es una imagen que se pueda leer: " +
                              mensajeDe(fallo.get()));
  std::unique_ptr<gchar, decltype(&g_free)> nombreFormato(gdk_pixbuf_format_get_name(formato), &g_free);
  std::string tipo = nombreFormato.get();
  for (char& c : tipo) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::error_code ec;
  std::filesystem::create_directories(carpeta, ec);
  if (ec)
    throw core::IoError("No se puede crear la carpeta «" + core::escapeInvalidUtf8(carpeta.string()) + "»: " +
                        core::motivoSistema(ec));
  const std::string nombre = std::string(patron) + tipo;
  const std::filesystem::path destino = carpeta / nombre;
  // Encoded whole in memory, then written in one piece: a failure leaves any earlier file as it was.
  GError* errorGuardar = nullptr;
  gchar* codificada = nullptr;
  gsize largo = 0;
  if (!gdk_pixbuf_save_to_buffer(imagen, &codificada, &largo, tipo.c_str(), &errorGuardar, nullptr)) {
    std::unique_ptr<GError, LiberaError> f(errorGuardar);
    throw core::IoError("No se puede guardar la imagen " + core::escapeInvalidUtf8(destino.string()) + ": " +
                        mensajeDe(f.get()));
  }
  const std::unique_ptr<gchar, decltype(&g_free)> datos(codificada, &g_free);
  core::escribeArchivoSeguro(destino, std::string_view(datos.get(), largo));
  return nombre;
}

// Whether a document's picture name is a bare file name: no folder part, not "." or "..".
bool nombreSimple(const std::string& nombre) {
  if (nombre.empty() || nombre == "." || nombre == "..") return false;
  return nombre.find_first_of("/\\:") == std::string::npos;
}

}  // namespace

void DatosGenerales::exportarAXML(Element& elementoPadre) const {
  const Proyecto& p = at(proyecto);
  // The folder is asked for only when there is a picture to save.
  bool conImagen = false;
  for (const Imagen& imagen : kImagenes) {
    const Value v = value(*imagen.campo);
    conImagen = conImagen || (!v.isNull() && !core::hostText(v).empty());
  }
  exportarAXML(elementoPadre, conImagen ? carpetaSource(p) : std::filesystem::path());
}

void DatosGenerales::exportarAXML(Element& elementoPadre, const std::filesystem::path& carpetaImagenes) const {
  const Proyecto& p = at(proyecto);
  const DatosAdministrativos* admin = p.related(Proyecto::datosAdministrativos);
  const Value referencias = admin ? admin->value(DatosAdministrativos::listadoReferenciasCatastrales) : Value();
  // No reference: an empty element.
  const bool hayReferencia = (referencias.isList() || referencias.isTuple()) && !referencias.items().empty();
  hijoConTexto(elementoPadre, "CadastralReference", hayReferencia ? llano(referencias.items().front()) : "");
  hijoConTexto(elementoPadre, "City", tal(p.value(P::localidad)));
  hijoConTexto(elementoPadre, "State", tal(p.value(P::provincia)));
  hijoConTexto(elementoPadre, "ApplicableLegislation", tal(value(normativaVigente)));
  hijoConTexto(elementoPadre, "ConstructionYear", tal(value(anyoConstruccion)));
  hijoConTexto(elementoPadre, "Tipology", tal(p.value(P::tipoEdificio)));
  hijoConTexto(elementoPadre, "UsageProfile", tal(p.value(P::perfilDeUso)));
  hijoConTexto(elementoPadre, "HE1ClimaticZone", tal(p.value(P::HE1)));
  hijoConTexto(elementoPadre, "HE4ClimaticZone", tal(p.value(P::HE4)));
  // The documents give the NBE zone no element: one of the add-on's own, left out for a project
  // without zone, so that it reads back as it was.
  if (const Value nbe = p.value(P::NBE); !nbe.isNull())
    elementoPadre.append(std::string(kElementoZonaNBE)).setText(core::hostText(nbe));
  hijoConTexto(elementoPadre, "NominalFloorToCeilingHeight", llano(p.value(P::alturaMediaLibre)));
  hijoConTexto(elementoPadre, "NumberOfStories", llano(p.value(P::numeroPlantas)));
  hijoConTexto(elementoPadre, "AirChangesPerHou", llano(p.value(P::ventilacion)));
  hijoConTexto(elementoPadre, "DHWDailyDemand", llano(p.value(P::consumoDiarioACS)));
  hijoConTexto(elementoPadre, "InternalPartitionMass", llano(value(masaParticiones)));
  for (const Imagen& imagen : kImagenes) {
    Element& e = elementoPadre.append(imagen.elemento);
    const Value v = value(*imagen.campo);
    if (v.isNull() || core::hostText(v).empty()) continue;
    e.setText(guardarImagen(carpetaImagenes, core::hostText(v), label(*imagen.campo), imagen.patron));
  }
  hijoConTexto(elementoPadre, "AirtightnessTest", llano(value(blowerDoorTestCheck)));
  for (auto [tag, campo] : {std::pair<const char*, const G::H::Real*>{"BloowerDoorTestQ50", &blowerDoorTestQ50},
                            {"BloowerDoorTestN", &blowerDoorTestN}}) {
    const Value v = value(*campo);
    // A zero or unset figure leaves the element empty.
    hijoConTexto(elementoPadre, tag, v.isNumber() && v.asReal() != 0.0 ? llano(v) : std::string());
  }
}

void DatosGenerales::importarDesdeQuentaATarvo(const Element& /*raizGBXML*/, const Element& raizXML) {
  struct Texto {
    const char* tag;
    const orm::Handle* campo;
    const char* porDefecto;
  };
  for (const Texto& t : {Texto{"ApplicableLegislation", &normativaVigente, "-"},
                         Texto{"InternalPartitionMass", &masaParticiones, ""},
                         Texto{"ConstructionYear", &anyoConstruccion, "-"}}) {
    const Element* e = primero(raizXML, d, t.tag);
    set(*t.campo, e ? e->text() : std::string(t.porDefecto));
  }
  const Proyecto& p = at(proyecto);
  for (const Imagen& imagen : kImagenes) {
    const Element* e = primero(raizXML, d, imagen.elemento);
    // No picture named: the field stays.
    if (!e || e->text().empty() || e->text() == "\n") continue;
    const Value ruta = p.value(Proyecto::rutaSource);
    if (!ruta.isText() && !ruta.isBytes()) continue;
    const std::string carpetaTexto = core::hostText(ruta);
    std::error_code ec;
    if (carpetaTexto.empty() || !std::filesystem::exists(carpetaTexto, ec)) continue;
    const std::string& nombre = e->text();
    if (!nombreSimple(nombre))
      throw core::FileError("El documento nombra la imagen «" + nombre +
                                "» con una carpeta; se espera solo el nombre de un archivo de la carpeta de las imágenes",
                            imagen.elemento);
    const std::filesystem::path archivo = std::filesystem::path(carpetaTexto) / nombre;
    if (!std::filesystem::is_regular_file(archivo, ec))
      throw core::FileError("La imagen «" + nombre + "» que nombra el documento no está en la carpeta " + carpetaTexto,
                            imagen.elemento);
    set(*imagen.campo, codificar_imagen_base64(archivo));
  }
}

}  // namespace model
