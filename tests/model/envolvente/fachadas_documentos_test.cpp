// Exterior facades and walls against the ground through the pair of exchange documents: the
// project's envelope written to gbXML and Quenta, checked against the gbXML schema and read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/numtext.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/proyecto/contexto_importacion.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"
#include "model_fixture.hpp"

namespace modeltest {
namespace {

using core::xml::Element;
using orm::Model;
using C = model::Cerramiento;
using E = model::Cerramiento;
using F = model::Cerramiento;
using K = model::Cerramiento;
using T = model::Cerramiento;

// A project of the 1980s in zone D3 with one zone, "Planta_1".
struct Obra {
  model::Proyecto* proyecto = proyectoEn(3, "D3", "Y");
  model::Zona* zona = nullptr;
  Obra() {
    proyecto->set(model::Proyecto::tipoEdificio, "Unifamiliar");
    proyecto->set(model::Proyecto::superficie, 80.0);
    proyecto->set(model::Proyecto::alturaMediaLibre, 2.5);
    zona = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "Planta_1"), orm::arg(model::Zona::superficie, 80.0)});
    zona->set(model::Zona::proyecto, proyecto);
  }
};

// An element of `clase` in the project, its zone, name and dimensions set.
Model* elemento(const Obra& obra, const orm::ClassInfo& clase, const char* nombre, double longitud, double altura) {
  Model* r = clase.construct({orm::arg(C::proyecto, obra.proyecto)});
  r->set(C::nombre, nombre);
  r->set(C::longitud, longitud);
  r->set(C::altura, altura);
  r->set(C::superficie, longitud * altura);
  r->set(C::zona, obra.zona);
  return r;
}

// One element of each mode of both families, with the data of its mode.
std::vector<Model*> envolvente(const Obra& obra) {
  Model* defecto = elemento(obra, orm::info<model::FachadaExteriorDefecto>(), "Fachada del patio", 6.0, 2.5);
  defecto->set(C::orientacion, "SE");
  Model* estimada = elemento(obra, orm::info<model::FachadaExteriorEstimada>(), "Fachada norte", 5.0, 3.0);
  estimada->set(C::orientacion, "Norte");
  estimada->set(F::tipoFachada, "Doble hoja con cámara");
  estimada->set(F::tipoCamaraAire, "No ventilada");
  estimada->set(E::tieneAislamiento, true);
  estimada->set(E::definidoPorTipoAislamiento, false);
  estimada->set(E::resistenciaAislamiento, 1.5);
  estimada->set(F::posicionAislamiento, "Por el interior");
  Model* conocida = elemento(obra, orm::info<model::FachadaExteriorConocida>(), "Fachada oeste", 4.0, 3.0);
  conocida->set(C::orientacion, "Oeste");
  conocida->set(K::uConocida, 0.6);
  conocida->set(K::masaM2Conocida, 300.0);
  Model* muroDefecto = elemento(obra, orm::info<model::FachadaTerrenoDefecto>(), "Muro del sótano", 4.0, 2.5);
  Model* muroEstimado = elemento(obra, orm::info<model::FachadaTerrenoEstimada>(), "Muro de la bodega", 8.0, 2.0);
  muroEstimado->set(T::profundidad, 2.0);
  muroEstimado->set(E::tieneAislamiento, true);
  muroEstimado->set(E::definidoPorTipoAislamiento, true);
  muroEstimado->set(E::tipoAislamiento, "XPS");
  muroEstimado->set(E::espesorAislamiento, 0.05);
  Model* muroConocido = elemento(obra, orm::info<model::FachadaTerrenoConocida>(), "Muro del garaje", 5.0, 2.5);
  muroConocido->set(K::uConocida, 0.9);
  muroConocido->set(K::masaM2Conocida, 250.0);
  return {defecto, estimada, conocida, muroDefecto, muroEstimado, muroConocido};
}

// The project's gbXML document as the program writes it (in the campus the exchange writer begins),
// and the Quenta records of its elements.
struct Documentos {
  Element gbxml;
  Element quenta;
  explicit Documentos(const Obra& obra) : gbxml(obra.proyecto->getRootGbXML()), quenta(obra.proyecto->getRootXML()) {
    obra.proyecto->exportarAGbXML(gbxml.append("Campus", {{"id", "Campus_1"}}), gbxml);
    model::cerramientos::exportarRegistrosAXML(*obra.proyecto, quenta);
  }
};

// What an element holds that the documents carry, member by member ("-" for a member its class
// lacks), with its U and mass.
std::vector<std::string> datos(Model& r) {
  static const orm::Handle* const kMiembros[] = {&C::nombre,
                                                 &C::longitud,
                                                 &C::altura,
                                                 &C::superficie,
                                                 &F::tipoFachada,
                                                 &F::tipoCamaraAire,
                                                 &F::composicionMuro,
                                                 &F::posicionAislamiento,
                                                 &E::tieneAislamiento,
                                                 &E::definidoPorTipoAislamiento,
                                                 &E::tipoAislamiento,
                                                 &E::espesorAislamiento,
                                                 &E::resistenciaAislamiento,
                                                 &T::profundidad,
                                                 &K::uConocida,
                                                 &K::masaM2Conocida};
  std::vector<std::string> out{r.cls().name()};
  for (const orm::Handle* h : kMiembros)
    out.push_back(std::string(h->name()) + "=" + (r.cls().declares(*h) ? core::toRepr(r.value(*h)) : "-"));
  auto& f = familia(&r);
  out.push_back("orientacion=" + f.orientacionTexto().value_or("-"));
  out.push_back("U=" + (f.UWm2K() ? std::to_string(*f.UWm2K()) : "-"));
  out.push_back("masa=" + (f.masaKgM2() ? std::to_string(*f.masaKgM2()) : "-"));
  return out;
}

using FachadasDocumentosTest = ModelTest;

// The envelope of one project written to both documents and read into another: every element of
// both families and the three modes comes back as itself, in list order.
TEST_F(FachadasDocumentosTest, AnElementOfEachModeSurvivesBothDocuments) {
  const Obra obra;
  const std::vector<Model*> originales = envolvente(obra);
  const Documentos docs(obra);
  // The readers of the default facade and of the estimated elements keep the U the construction
  // gives (written to 2 decimals) besides their own data.
  for (Model* r : originales)
    if (!r->isA(orm::info<model::CerramientoConocido>()) && r->cls().declares(K::uConocida))
      r->set(K::uConocida, core::num::pyRound(*familia(r).UWm2K(), 2));

  const std::string texto = core::xml::serialize(docs.gbxml);
  EXPECT_EQ(erroresEsquemaGbXML(texto), std::vector<std::string>{}) << texto;
  // Default elements have no Quenta record; the others one each.
  EXPECT_EQ(docs.quenta.childCount(), 4u);

  const Element gbxml = core::xml::parse(texto);
  const Element quenta = core::xml::parse(core::xml::serialize(docs.quenta));
  const Obra otra;
  model::ContextoImportacion ctx(gbxml, quenta, otra.proyecto);
  const std::vector<Model*> leidos = model::fachadas::importarDesdeQuentaATarvo(ctx);
  ASSERT_EQ(leidos.size(), originales.size());
  for (std::size_t i = 0; i < leidos.size(); ++i) {
    SCOPED_TRACE(originales[i]->cls().name());
    EXPECT_EQ(datos(*leidos[i]), datos(*originales[i]));
    // A wall's fixed azimuth gives it no orientation: it keeps its empty byte text.
    EXPECT_EQ(leidos[i]->value(C::orientacion).isBytes(), originales[i]->value(C::orientacion).isBytes());
    EXPECT_EQ(leidos[i]->parent(C::zona), otra.zona);
    EXPECT_EQ(leidos[i]->parent(C::proyecto), otra.proyecto);
  }
}

// The class a surface is read as: the surface type and exposure give the family, the construction
// id the mode; anything else is no facade.
TEST_F(FachadasDocumentosTest, TheClassOfASurface) {
  struct Caso {
    const char* tipo;
    const char* alSol;  // null: no attribute
    const char* inclinacion;
    const char* idConstruccion;
    const orm::ClassInfo* clase;
  };
  const Caso casos[] = {
      {"ExteriorWall", "true", "90", "FachadaExteriorEstimada_3", &orm::info<model::FachadaExteriorEstimada>()},
      {"ExteriorWall", "true", "90", "FachadaExteriorConocida_3", &orm::info<model::FachadaExteriorConocida>()},
      {"ExteriorWall", "true", "90", "FachadaExteriorDefecto_3", &orm::info<model::FachadaExteriorDefecto>()},
      {"UndergroundWall", nullptr, "90", "FachadaTerrenoEstimada_3", &orm::info<model::FachadaTerrenoEstimada>()},
      {"UndergroundWall", "false", "90", "FachadaTerrenoConocida_3", &orm::info<model::FachadaTerrenoConocida>()},
      {"UndergroundWall", nullptr, "90", "FachadaTerrenoDefecto_3", &orm::info<model::FachadaTerrenoDefecto>()},
      // Exposure decides between the families; a surface of either type without it is neither.
      {"ExteriorWall", nullptr, "90", "FachadaExteriorDefecto_3", nullptr},
      {"UndergroundWall", "true", "90", "FachadaTerrenoDefecto_3", nullptr},
      {"ExteriorWall", "true", "0", "FachadaExteriorDefecto_3", nullptr},
      {"Roof", "true", "90", "CubiertaExteriorEstimada_3", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " " + c.idConstruccion);
    Element surface("Surface", {{"xmlns", std::string(model::kNamespaceGbXML)}, {"surfaceType", c.tipo}});
    if (c.alSol) surface.setAttribute("exposedToSun", c.alSol);
    surface.append("RectangularGeometry").append("Tilt").setText(c.inclinacion);
    const Element leido = core::xml::parse(core::xml::serialize(surface));
    EXPECT_EQ(model::fachadas::claseDeSuperficie(leido, c.idConstruccion), c.clase);
  }
}

// A reading that fails half-way leaves every registry as it was: the elements read before the
// failing one go too.
TEST_F(FachadasDocumentosTest, AFailedReadingLeavesTheRegistriesAsBefore) {
  const Obra obra;
  envolvente(obra);
  const Documentos docs(obra);
  std::string quentaTexto = core::xml::serialize(docs.quenta);
  const std::string profundidad = "<BurialDepth>2.0</BurialDepth>";
  ASSERT_NE(quentaTexto.find(profundidad), std::string::npos);
  quentaTexto.replace(quentaTexto.find(profundidad), profundidad.size(), "<BurialDepth>dos</BurialDepth>");
  const Element gbxml = core::xml::parse(core::xml::serialize(docs.gbxml));
  const Element quenta = core::xml::parse(quentaTexto);

  const Obra otra;
  const std::size_t elementos = orm::objects<model::Cerramiento>().all()->size();
  const std::size_t sistemas = orm::objects<model::SistemaConstructivo>().all()->size();
  model::ContextoImportacion ctx(gbxml, quenta, otra.proyecto);
  EXPECT_THROW(model::fachadas::importarDesdeQuentaATarvo(ctx), core::Error);
  EXPECT_EQ(orm::objects<model::Cerramiento>().all()->size(), elementos);
  EXPECT_EQ(orm::objects<model::SistemaConstructivo>().all()->size(), sistemas);
  EXPECT_TRUE(otra.proyecto->related(model::Proyecto::cerramientos).empty());
}

}  // namespace
}  // namespace modeltest
