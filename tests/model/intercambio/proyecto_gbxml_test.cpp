// The project's gbXML document: every document written validates against the gbXML 6.01 schema and
// its references resolve, zones of any name included; the same project gives the same bytes; the
// elements come in their order with their texts; and the project is never changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/xml.hpp"
#include "core/xml_esquema.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/ids_gbxml.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/disco_lleno.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using model::Proyecto;
using model::Zona;

constexpr const char* kFecha = "2026-01-02T03:04:05+01:00";

struct Documento {
  Element raiz;
  Element* campus;
};

// The document as the exchange writer begins it: the root and its campus, then the project.
Documento escribe(const Proyecto& p) {
  Documento d{p.getRootGbXML(), nullptr};
  d.campus = &d.raiz.append("Campus", {{"id", "Campus_1"}});
  p.exportarAGbXML(*d.campus, d.raiz, kFecha);
  return d;
}

void recoge(const Element& e, std::vector<const Element*>& out) {
  out.push_back(&e);
  for (std::size_t i = 0; i < e.childCount(); ++i) recoge(e.child(i), out);
}

std::vector<const Element*> todos(const Element& raiz) {
  std::vector<const Element*> out;
  recoge(raiz, out);
  return out;
}

std::vector<const Element*> conTag(const Element& raiz, const std::string& tag) {
  std::vector<const Element*> out;
  for (const Element* e : todos(raiz))
    if (e->tag() == tag) out.push_back(e);
  return out;
}

// Every reference attribute of the document that names no element id, as "attribute=value".
std::vector<std::string> referenciasSueltas(const Element& raiz) {
  std::set<std::string> ids;
  for (const Element* e : todos(raiz))
    if (auto id = e->attribute("id")) ids.insert(*id);
  std::vector<std::string> sueltas;
  for (const Element* e : todos(raiz))
    for (const auto& [nombre, valor] : e->attributes())
      if (nombre.ends_with("IdRef") && !ids.contains(valor)) sueltas.push_back(nombre + "=" + valor);
  return sueltas;
}

// Validates and checks the references of the project's document, and returns its text.
std::string compruebaDocumento(const Proyecto& p) {
  const Documento d = escribe(p);
  const std::string texto = core::xml::serialize(d.raiz);
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{});
  EXPECT_EQ(referenciasSueltas(d.raiz), std::vector<std::string>{});
  return texto;
}

Proyecto* muestra(const char* archivo) {
  auto* p = orm::make<Proyecto>();
  p->importarDeArchivoTarvo(std::filesystem::path(NV_DATA_DIR) / archivo);
  return p;
}

// A project of the 1980s in D3 with its building data and no zone ever attached.
Proyecto* sinZonas() {
  Proyecto* p = proyectoEn(3, "D3", "Y");
  p->set(Proyecto::tipoEdificio, "Unifamiliar");
  p->set(Proyecto::superficie, 120.0);
  p->set(Proyecto::alturaMediaLibre, 2.5);
  return p;
}

Zona* zona(Proyecto* p, const char* nombre, double superficie) {
  auto* z = orm::make<Zona>({orm::arg(Zona::nombre, nombre), orm::arg(Zona::superficie, superficie)});
  z->set(Zona::proyecto, p);
  return z;
}

using ProyectoGbXMLTest = ModelTest;

// Both samples, as read from their host files, and the house again with its zones renamed to
// names no XML id can hold as they are (blanks, accents, a slash, a name two zones share).
TEST_F(ProyectoGbXMLTest, EveryDocumentWrittenValidatesAndItsReferencesResolve) {
  for (const char* archivo : {"muestra.tarvo", "terciario.tarvo"}) {
    SCOPED_TRACE(archivo);
    compruebaDocumento(*muestra(archivo));
  }
  Proyecto* p = muestra("muestra.tarvo");
  const std::vector<const char*> nombres = {"Planta 1", "Salón/Cocina", "Planta 1", "Ático «bajo cubierta»"};
  std::vector<Zona*> zonas = p->related(Proyecto::zonas);
  while (zonas.size() < nombres.size()) zonas.push_back(zona(p, "extra", 10.0));
  for (std::size_t i = 0; i < nombres.size(); ++i) zonas[i]->set(Zona::nombre, nombres[i]);
  // Every element of the house in the zone of the shared name.
  for (model::Cerramiento* e : p->related(Proyecto::cerramientos)) e->set(model::Cerramiento::zona, zonas[2]);
  compruebaDocumento(*p);
  // Each name travels in its space's `Name`; the surfaces name the space of their own zone.
  const Documento d = escribe(*p);
  std::map<std::string, std::string> nombrePorEspacio;
  for (const Element* s : conTag(*d.campus, "Space")) nombrePorEspacio[*s->attribute("id")] = s->child(0).text();
  for (std::size_t i = 0; i < nombres.size(); ++i) {
    SCOPED_TRACE(nombres[i]);
    EXPECT_EQ(nombrePorEspacio[zonas[i]->idEspacioGbXML()], nombres[i]);
  }
  EXPECT_EQ(nombrePorEspacio.size(), zonas.size());
  for (const Element* a : conTag(*d.campus, "AdjacentSpaceId"))
    EXPECT_EQ(*a->attribute("spaceIdRef"), zonas[2]->idEspacioGbXML());
}

TEST_F(ProyectoGbXMLTest, TheSameProjectGivesTheSameBytes) {
  for (const char* archivo : {"muestra.tarvo", "terciario.tarvo"}) {
    SCOPED_TRACE(archivo);
    const Proyecto* p = muestra(archivo);
    const std::string primero = core::xml::serialize(escribe(*p).raiz);
    EXPECT_EQ(core::xml::serialize(escribe(*p).raiz), primero);
    // The date the program gives its documents is the same for each of them.
    Element a("gbXML"), b("gbXML");
    Element ca("Campus"), cb("Campus");
    p->exportarAGbXML(ca, a);
    p->exportarAGbXML(cb, b);
    EXPECT_EQ(core::xml::serialize(a), core::xml::serialize(b));
  }
}

// The campus holds location, building and surfaces; the root, after the campus, window types,
// installations, constructions, layers, materials, zones and the history, each group whole.
TEST_F(ProyectoGbXMLTest, ElementsComeInTheirOrder) {
  for (const char* archivo : {"muestra.tarvo", "terciario.tarvo"}) {
    SCOPED_TRACE(archivo);
    const Proyecto* p = muestra(archivo);
    const Documento d = escribe(*p);
    std::vector<std::string> campus;
    for (std::size_t i = 0; i < d.campus->childCount(); ++i)
      if (campus.empty() || campus.back() != d.campus->child(i).tag()) campus.push_back(d.campus->child(i).tag());
    EXPECT_EQ(campus, (std::vector<std::string>{"Location", "Building", "Surface"}));

    const std::map<std::string, int> rango = {{"Campus", 0},       {"WindowType", 1}, {"HydronicLoop", 2},
                                              {"LightingSystem", 2}, {"Construction", 3}, {"Layer", 4},
                                              {"Material", 5},     {"Zone", 6},       {"DocumentHistory", 7}};
    int anterior = -1;
    for (std::size_t i = 0; i < d.raiz.childCount(); ++i) {
      const std::string& tag = d.raiz.child(i).tag();
      SCOPED_TRACE(tag);
      ASSERT_TRUE(rango.contains(tag));
      EXPECT_LE(anterior, rango.at(tag));
      anterior = rango.at(tag);
    }
    EXPECT_EQ(conTag(d.raiz, "Construction").size(), p->related(Proyecto::cerramientos).size());
    // A project without zones has one for the whole building.
    EXPECT_EQ(conTag(d.raiz, "Zone").size(), p->holds(Proyecto::zonas) ? p->related(Proyecto::zonas).size() : 1u);
    EXPECT_EQ(conTag(d.raiz, "DocumentHistory").size(), 1u);
    // One layer and one material per material, whatever the constructions sharing it.
    std::set<std::string> materiales;
    for (const Element* m : conTag(d.raiz, "MaterialId")) materiales.insert(*m->attribute("materialIdRef"));
    EXPECT_EQ(conTag(d.raiz, "Layer").size(), materiales.size());
    EXPECT_EQ(conTag(d.raiz, "Material").size(), materiales.size());
  }
}

TEST_F(ProyectoGbXMLTest, BuildingAndStoreyCarryTheirTexts) {
  struct Caso {
    const char* tipoEdificio;
    const char* buildingType;
  };
  const Caso casos[] = {{"Unifamiliar", "SingleFamily"},
                        {"Bloque de Viviendas", "MultiFamily"},
                        {"Vivienda Individual", "Unknown"},
                        {"Edificio completo", "Office"},
                        {"Local", "Unknown"},
                        // The host's tertiary typologies, and none at all.
                        {"Oficinas", "Unknown"},
                        {nullptr, "Unknown"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipoEdificio ? c.tipoEdificio : "none");
    Proyecto* p = sinZonas();
    p->set(Proyecto::tipoEdificio, c.tipoEdificio ? Value(c.tipoEdificio) : Value());
    auto& adm = *p->related(Proyecto::datosAdministrativos);
    adm.set(model::DatosAdministrativos::nombre, "Casa Álvarez");
    adm.set(model::DatosAdministrativos::direccion, "Calle Mayor 1");
    const Documento d = escribe(*p);
    const Element& building = d.campus->child(1);
    EXPECT_EQ(building.attributes(), (std::vector<Element::Attribute>{{"id", model::gbxml::idEdificio(adm.id())},
                                                                      {"buildingType", c.buildingType}}));
    EXPECT_EQ(hijos(building), (std::vector<std::string>{"Name=Casa Álvarez", "StreetAddress=Calle Mayor 1",
                                                         "Area=120.0", "Space", "BuildingStorey"}));
    const Element& planta = building.child(4);
    EXPECT_EQ(planta.attribute("id"), "Planta_");
    EXPECT_EQ(hijos(planta), (std::vector<std::string>{"Name", "Level[Meters]=0"}));
    EXPECT_EQ(erroresEsquemaGbXML(core::xml::serialize(d.raiz)), std::vector<std::string>{});
  }
}

// A project without zones is written with one space and one zone for the whole building, in the
// document only; a project whose zone list is empty gets neither.
TEST_F(ProyectoGbXMLTest, TheWholeBuildingZoneExistsInTheDocumentOnly) {
  Proyecto* p = sinZonas();
  const std::string texto = compruebaDocumento(*p);
  const Documento d = escribe(*p);
  const std::vector<const Element*> espacios = conTag(*d.campus, "Space");
  ASSERT_EQ(espacios.size(), 1u);
  EXPECT_EQ(espacios[0]->attribute("id"), model::gbxml::idEspacioEdificioObjeto());
  EXPECT_EQ(hijos(*espacios[0]), (std::vector<std::string>{"Name=Edificio objeto", "Area=120.0", "Volume=300.0"}));
  const std::vector<const Element*> zonas = conTag(d.raiz, "Zone");
  ASSERT_EQ(zonas.size(), 1u);
  EXPECT_EQ(zonas[0]->attribute("id"), espacios[0]->attribute("zoneIdRef"));
  EXPECT_EQ(hijos(*zonas[0]), (std::vector<std::string>{"Name=TZ: Edificio objeto", "DesignHeatT[C]=20.0"}));
  EXPECT_FALSE(p->holds(Proyecto::zonas));
  EXPECT_TRUE(orm::info<Zona>().registry()->all()->empty());
  // Written again, the same document.
  EXPECT_EQ(compruebaDocumento(*p), texto);

  zona(p, "Planta 1", 50.0)->set(Zona::proyecto, Value());
  ASSERT_TRUE(p->holds(Proyecto::zonas));
  const Documento vacio = escribe(*p);
  EXPECT_TRUE(conTag(*vacio.campus, "Space").empty());
  EXPECT_TRUE(conTag(vacio.raiz, "Zone").empty());
}

// A layered construction that holds one material twice, shared by four elements: each element's
// construction names the layer twice, and the document holds one layer and one material.
TEST_F(ProyectoGbXMLTest, OneLayerAndOneMaterialPerMaterial) {
  Proyecto* p = sinZonas();
  model::SistemaConstructivo* s = sistemaDeUnaCapa(p, "Muro de dos hojas");
  const Value materiales = s->materiales();
  auto* material = static_cast<model::Material*>(static_cast<orm::Model*>(materiales.list().at(0).record()));
  s->incorporaMaterial(material);
  // Four: the schema takes surfaces four at least.
  for (const char* nombre : {"Fachada norte", "Fachada sur", "Fachada este", "Fachada oeste"}) {
    auto* f = orm::make<model::FachadaExteriorConocida>();
    f->set(model::Cerramiento::nombre, nombre);
    f->set(model::Cerramiento::orientacion, "Norte");
    f->set(model::Cerramiento::superficie, 10.0);
    f->set(model::Cerramiento::definidoPorCapas, true);
    f->set(model::Cerramiento::sistemaConstructivo, s);
    f->set(model::Cerramiento::proyecto, p);
  }
  compruebaDocumento(*p);
  const Documento d = escribe(*p);
  const std::string capa = model::gbxml::idCapa(material->id());
  for (const Element* c : conTag(d.raiz, "Construction")) {
    std::vector<std::string> capas;
    for (const Element* l : conTag(*c, "LayerId")) capas.push_back(*l->attribute("layerIdRef"));
    EXPECT_EQ(capas, (std::vector<std::string>{capa, capa}));
  }
  ASSERT_EQ(conTag(d.raiz, "Layer").size(), 1u);
  EXPECT_EQ(conTag(d.raiz, "Layer")[0]->attribute("id"), capa);
  ASSERT_EQ(conTag(d.raiz, "Material").size(), 1u);
  EXPECT_EQ(conTag(d.raiz, "Material")[0]->attribute("id"), model::gbxml::idMaterial(material->id()));
}

// What the writer cannot write fails naming it and appends nothing to the caller's document.
TEST_F(ProyectoGbXMLTest, AFailureAppendsNothing) {
  struct Caso {
    const char* que;
    void (*prepara)(Proyecto&);
    const char* mensaje;
  };
  const Caso casos[] = {
      {"a zone's area not a number", [](Proyecto& p) { zona(&p, "Planta 1", NAN); },
       "El dato «Superficie (m²)» de la zona «Planta 1» no es un número finito"},
      {"area not a number", [](Proyecto& p) { p.set(Proyecto::superficie, NAN); },
       "El dato «Superficie (m²)» no es un número finito"},
      // Written as the square of its area, which a negative area has not.
      {"an element's area negative, without sides",
       [](Proyecto& p) {
         auto* fachada = orm::make<model::FachadaExteriorConocida>();
         fachada->set(model::Cerramiento::proyecto, &p);
         fachada->set(model::Cerramiento::nombre, "Fachada Sur");
         fachada->set(model::Cerramiento::orientacion, "Sur");
         fachada->set(model::Cerramiento::superficie, -1.0);
       },
       "No se puede escribir el cerramiento «Fachada Sur»: su dato «Superficie bruta [m²]» es negativo (-1.0)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Proyecto* p = sinZonas();
    c.prepara(*p);
    Element raiz = p->getRootGbXML();
    Element campus("Campus");
    EXPECT_TRUE(fallaCon([&] { p->exportarAGbXML(campus, raiz, kFecha); }, core::ErrorKind::UserData, c.mensaje));
    EXPECT_EQ(campus.childCount(), 0u);
    EXPECT_EQ(raiz.childCount(), 0u);
  }
}

std::string lee(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

std::vector<std::string> contenido(const std::filesystem::path& carpeta) {
  std::vector<std::string> nombres;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) nombres.push_back(e.path().filename().string());
  std::sort(nombres.begin(), nombres.end());
  return nombres;
}

// A pixel, as the building's picture.
constexpr const char* kPixel =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

// The pair is saved whole beside its pictures, the gbXML valid and the Quenta naming the picture
// it was saved with; nothing else is left in the folder, and nothing lands in the working folder.
TEST_F(ProyectoGbXMLTest, ThePairIsSavedWholeWithItsPictures) {
  CarpetaTemporal carpeta;
  Proyecto* p = muestra("muestra.tarvo");
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, kPixel);
  const auto antes = contenido(std::filesystem::current_path());
  const model::documentosIntercambio::Archivos archivos =
      model::documentosIntercambio::guardar(*p, carpeta.ruta(), "casa", std::string(kFecha));
  EXPECT_EQ(archivos.gbxml, carpeta.ruta() / "casa.gbxml");
  EXPECT_EQ(archivos.quenta, carpeta.ruta() / "casa.xml");
  EXPECT_EQ(contenido(carpeta.ruta()), (std::vector<std::string>{"casa.gbxml", "casa.xml", "fotoEdificioTarvo.png"}));
  EXPECT_EQ(contenido(std::filesystem::current_path()), antes);
  const std::string gbxml = lee(archivos.gbxml);
  EXPECT_EQ(erroresEsquemaGbXML(gbxml), std::vector<std::string>{});
  EXPECT_EQ(gbxml, model::documentosIntercambio::escribir(*p, carpeta.ruta(), std::string(kFecha)).gbxml);
  const Element quenta = core::xml::parse(lee(archivos.quenta));
  bool nombrada = false;
  for (const Element* e : todos(quenta)) nombrada = nombrada || (e->localName() == "BuildingImage" && e->text() == "fotoEdificioTarvo.png");
  EXPECT_TRUE(nombrada);
}

// A pair the writers refuse leaves the folder as it was: the earlier pair stays, no picture and
// no temporary file is left.
TEST_F(ProyectoGbXMLTest, ARefusedPairLeavesTheFolderAsItWas) {
  CarpetaTemporal carpeta;
  Proyecto* p = sinZonas();
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, kPixel);
  model::documentosIntercambio::guardar(*p, carpeta.ruta(), "casa", std::string(kFecha));
  const std::vector<std::string> nombres = contenido(carpeta.ruta());
  const std::string gbxml = lee(carpeta.ruta() / "casa.gbxml");
  const std::string quenta = lee(carpeta.ruta() / "casa.xml");
  std::filesystem::remove(carpeta.ruta() / "fotoEdificioTarvo.png");

  p->set(Proyecto::superficie, NAN);
  EXPECT_TRUE(fallaCon([&] { model::documentosIntercambio::guardar(*p, carpeta.ruta(), "casa", std::string(kFecha)); },
                       core::ErrorKind::UserData, "El dato «Superficie (m²)» no es un número finito"));
  EXPECT_EQ(contenido(carpeta.ruta()), (std::vector<std::string>{"casa.gbxml", "casa.xml"}));
  EXPECT_EQ(lee(carpeta.ruta() / "casa.gbxml"), gbxml);
  EXPECT_EQ(lee(carpeta.ruta() / "casa.xml"), quenta);
  // A text no reader of the document would take (a control character, as a pasted name may bring)
  // is not written either, and the error names the document.
  p->set(Proyecto::superficie, 100.0);
  p->related(Proyecto::datosCertificador)->set(model::DatosCertificador::nombre, std::string("Ana\x0B"));
  EXPECT_TRUE(fallaCon([&] { model::documentosIntercambio::guardar(*p, carpeta.ruta(), "casa", std::string(kFecha)); },
                       core::ErrorKind::File,
                       "No se puede escribir el documento: the text of element 'FirstName' holds the character U+000B, "
                       "which XML does not allow (" +
                           (carpeta.ruta() / "casa.gbxml").string() + ")"));
  EXPECT_EQ(contenido(carpeta.ruta()), (std::vector<std::string>{"casa.gbxml", "casa.xml"}));
  EXPECT_EQ(lee(carpeta.ruta() / "casa.gbxml"), gbxml);
  for (const char* nombre : {"", "../casa", "sub/casa", ".."}) {
    SCOPED_TRACE(nombre);
    EXPECT_THROW(model::documentosIntercambio::guardar(*p, carpeta.ruta(), nombre), core::UserDataError);
  }
  EXPECT_EQ(contenido(carpeta.ruta()), (std::vector<std::string>{"casa.gbxml", "casa.xml"}));
}

// The disk fills while the pair is written, once its picture is written beside its place: nothing
// is put in, the earlier pair stays whole, and neither the picture nor a temporary file is left; the
// error names the file.
TEST_F(ProyectoGbXMLTest, APairCutShortByAFullDiskLeavesTheFolderAsItWas) {
  CarpetaTemporal carpeta;
  Proyecto* p = muestra("muestra.tarvo");
  p->related(Proyecto::datosGenerales)->set(model::DatosGenerales::imagen, kPixel);
  model::documentosIntercambio::guardar(*p, carpeta.ruta(), "casa", std::string(kFecha));
  const std::string gbxml = lee(carpeta.ruta() / "casa.gbxml");
  const std::string quenta = lee(carpeta.ruta() / "casa.xml");
  std::filesystem::remove(carpeta.ruta() / "fotoEdificioTarvo.png");
  ASSERT_GT(gbxml.size(), 4096u);
  std::string error = "sin error";
  {
    const modeltest::DiscoLleno lleno(4096);
    try {
      model::documentosIntercambio::guardar(*p, carpeta.ruta(), "casa", std::string(kFecha));
    } catch (const core::IoError& e) {
      error = e.what();
    }
  }
  EXPECT_EQ(error.rfind("No se ha podido guardar «" + (carpeta.ruta() / "casa.gbxml").string() + "»: ", 0), 0u)
      << error;
  EXPECT_EQ(contenido(carpeta.ruta()), (std::vector<std::string>{"casa.gbxml", "casa.xml"}));
  EXPECT_EQ(lee(carpeta.ruta() / "casa.gbxml"), gbxml);
  EXPECT_EQ(lee(carpeta.ruta() / "casa.xml"), quenta);
}

// The validator the main program checks its documents with: the same verdicts as the tests' own.
TEST_F(ProyectoGbXMLTest, TheSchemaValidatorFindsWhatIsWrong) {
  const std::filesystem::path esquema = std::filesystem::path(NV_DATA_DIR) / "schemas" / "GreenBuildingXML_Ver6.01.xsd";
  const std::string valido = core::xml::serialize(escribe(*sinZonas()).raiz);
  EXPECT_EQ(core::xml::erroresEsquema(valido, esquema), std::vector<std::string>{});
  struct Caso {
    const char* que;
    std::string documento;
  };
  std::string idConBlanco = valido;
  const std::string espacio = model::gbxml::idEspacioEdificioObjeto();
  idConBlanco.replace(idConBlanco.find(espacio), espacio.size(), "Edificio objeto");
  const Caso casos[] = {
      {"an id with a blank", idConBlanco},
      {"an exponent in a decimal", std::string(valido).replace(valido.find("120.0"), 5, "1.2e+02")},
      {"not well-formed", valido.substr(0, valido.size() / 2)},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const std::vector<std::string> errores = core::xml::erroresEsquema(c.documento, esquema);
    ASSERT_FALSE(errores.empty());
    EXPECT_TRUE(errores.front().starts_with("línea ")) << errores.front();
    EXPECT_FALSE(erroresEsquemaGbXML(c.documento).empty());
  }
  EXPECT_THROW(core::xml::erroresEsquema(valido, esquema.parent_path() / "no-existe.xsd"), core::FileError);
}

}  // namespace
}  // namespace modeltest
