// The envelope through the exchange-document pair as a property: every opaque class and mode, with
// openings, protections and thermal bridges, written to gbXML and Quenta, read into a fresh project
// and written again gives the same documents and the same elements; and the damaged pairs, each
// read back as its writer wrote it or refused naming the element and its id.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/xml.hpp"
#include "envolvente_fixture.hpp"
#include "error_esperado.hpp"
#include "esquema_gbxml.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento_documentos.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model/envolvente/gbxml_superficies.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/envolvente/particiones.hpp"
#include "model/envolvente/protecciones.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/envolvente/suelos.hpp"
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
using H = model::Hueco;
using P = model::Proteccion;
using T = model::PuenteTermico;
namespace cerr = model::cerramientos;
namespace doc = model::huecos_documentos;

const std::string kG(model::kNamespaceGbXML);
const std::string kD(model::kNamespaceQuenta);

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

// The pair: the gbXML document as the program writes it (Proyecto::exportarAGbXML in the campus the
// exchange writer begins); the Quenta records of the layered elements' materials, the openings, the
// elements and the thermal bridges.
struct Par {
  std::string gbxml;
  std::string quenta;
};
Par escribe(const model::Proyecto& p) {
  Element gbxml = p.getRootGbXML();
  p.exportarAGbXML(gbxml.append("Campus", {{"id", "Campus_1"}}), gbxml);
  Element quenta = p.getRootXML();
  for (const model::Cerramiento* e : p.related(model::Proyecto::cerramientos)) {
    if (const model::SistemaConstructivo* s = cerr::sistemaConstructivoDe(*e)) {
      const Value materiales = s->materiales();
      for (const Value& m : materiales.list())
        static_cast<const model::Material*>(static_cast<const Model*>(m.record()))->exportarAXML(quenta);
    }
  }
  for (const model::Hueco* h : p.related(model::Proyecto::huecos)) doc::exportarAXML(*h, quenta);
  cerr::exportarRegistrosAXML(p, quenta);
  for (const model::PuenteTermico* t : p.related(model::Proyecto::puentesTermicos)) t->exportarAXML(quenta);
  return {core::xml::serialize(gbxml), core::xml::serialize(quenta)};
}

// The documents with every record id taken out: the ids at the end of an id or a name (Surface_12,
// Material7, "construction for Tarvo 12") are the registry's, which a fresh project numbers anew.
std::string sinIds(const std::string& texto) {
  static const std::regex kId("([A-Za-z_ ])[0-9]+([\"<])");
  return std::regex_replace(texto, kId, "$1#$2");
}

// An element read as the whole pair's import reads it: then written aside, as the import does once
// the project is read, and removed again when its writers refuse it.
C& leeComoElPar(model::ContextoImportacion& ctx, const orm::ClassInfo& clase, const Element& surface) {
  const std::string id = surface.attribute("constructionIdRef").value_or("");
  return *ctx.todoONada([&] {
    C& e = cerr::leeCerramiento(ctx, clase, surface, ctx.buscaXML("Construction", id) != nullptr);
    ctx.exigeEscribible("el cerramiento «" + e.getOr(C::nombre, std::string()) + "»",
                        surface.attribute("id").value_or(""), cerr::faltasEscrituraEnProyecto(e));
    return &e;
  });
}

// Reads the pair into `destino` as the import does: each surface into the class its construction's
// id names, then the elements that travel in their record alone, the openings and the bridges.
void lee(const Par& par, model::Proyecto* destino) {
  const Element gbxml = core::xml::parse(par.gbxml);
  const Element quenta = core::xml::parse(par.quenta);
  model::ContextoImportacion ctx(gbxml, quenta, destino);
  for (const Element* s : model::documentos::descendientes(gbxml, kG, "Surface")) {
    const std::string id = s->attribute("constructionIdRef").value_or("");
    leeComoElPar(ctx, modelClass(id.substr(0, id.rfind('_'))), *s);
  }
  cerr::importarRegistrosSinSuperficie(ctx);
  const doc::IndicesHuecos indices(gbxml, quenta);
  for (const Element* tipo : gbxml.children(kG, "WindowType"))
    ASSERT_NE(doc::leerHueco(gbxml, quenta, *tipo, *destino, ctx.lecturaHuecos(&indices)), nullptr);
  model::puentes::importarPuentesTermicos(ctx);
  EXPECT_EQ(ctx.problemas(), std::vector<std::string>{});
  ctx.confirmar();
}

// A member the class declares as a field of its own (not a plain attribute a reader leaves).
bool declaraCampo(const Model& r, const orm::Handle& h) {
  const orm::Resolved* res = r.cls().resolve(h.name());
  return res && (res->member->kind == orm::Member::Kind::Field || res->member->kind == orm::Member::Kind::Link);
}

// What defines an element besides its U and mass: its kinds and its own data, each compared where
// the class declares it as a field.
const orm::Handle* const kMiembros[] = {
    &C::nombre,
    &C::tipo,
    &C::enContactoCon,
    &C::modoDefinicionU,
    &C::orientacion,
    &C::tipoFachada,
    &C::tipoCubierta,
    &C::tipoForjado,
    &C::tipoCamaraAire,
    &C::composicionMuro,
    &C::piezasDeEntrevigado,
    &C::tieneAislamiento,
    &C::definidoPorTipoAislamiento,
    &C::tipoAislamiento,
    &C::espesorAislamiento,
    &C::conductividadAislamiento,
    &C::resistenciaAislamiento,
    &C::profundidad,
    &C::espesorCapaProteccionTierra,
    &C::perimetro,
    &C::tipoEspacioNoHabitable,
    &C::uConocida,
    &C::masaM2Conocida,
    &C::definidoPorCapas,
    &C::superficieCerramiento,
    &C::gradoVentilacion,
    &C::modoDefinicionUparticion,
    &C::UparticionConocidaDefinidaPorTransmitanciaTermica,
    &C::UParticionConocida,
    &C::volumenEspacioNoHabitable,
    &C::tipoInstalacionAislamiento,
    &C::modoDefinirResistencia,
    &C::definidoPorEspesorAislamiento,
};

void esperaIguales(const std::optional<double>& a, const std::optional<double>& b, const char* que) {
  ASSERT_EQ(a.has_value(), b.has_value()) << que;
  if (a) { EXPECT_NEAR(*a, *b, 1e-9) << que; }
}

// One row: an element of a class and mode with the data it needs; 4 m by 2.5 m in the zone unless
// the row says otherwise.
struct Fila {
  const char* que;
  const orm::ClassInfo& (*clase)();
  std::function<void(Model&, model::Proyecto&)> prepara;
  bool dimensiones = true;
  bool enZona = true;
};
template <class K>
const orm::ClassInfo& de() {
  return orm::info<K>();
}

// A construction of the project of one layer of 0.1 m at 0.05 W/mK, its material without
// diffusion factor or picture.
void porCapas(Model& r, model::Proyecto& p) {
  model::SistemaConstructivo* s = sistemaDeUnaCapa(&p, "Una capa");
  r.set(C::definidoPorCapas, true);
  r.set(C::sistemaConstructivo, s);
}
const auto sinDatos = [](Model&, model::Proyecto&) {};
const auto valores = [](double U, double masa) {
  return [U, masa](Model& r, model::Proyecto&) {
    r.set(C::uConocida, U);
    r.set(C::masaM2Conocida, masa);
  };
};
const auto aislamiento = [](Model& r, const char* tipo, double espesor) {
  r.set(C::tieneAislamiento, true);
  r.set(C::definidoPorTipoAislamiento, true);
  r.set(C::tipoAislamiento, tipo);
  r.set(C::espesorAislamiento, espesor);
};
const auto particionEstimada = [](Model& r, model::Proyecto&) {
  r.set(C::superficieCerramiento, 40.0);
  r.set(C::gradoVentilacion, "Ligeramente Ventilado");
  r.set(C::tieneAislamiento, true);
  r.set(C::tieneAislamientoLaParticion, true);
  r.set(C::modoDefinicionUparticion, "Conocida");
  r.set(C::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
  r.set(C::UParticionConocida, 1.5);
};

const std::vector<Fila>& filas() {
  static const std::vector<Fila> kFilas = {
      {"Fachada por defecto", &de<model::FachadaExteriorDefecto>,
       [](Model& r, model::Proyecto&) { r.set(C::orientacion, "SE"); }},
      // Neither dimensions nor area: the surface carries no width or height.
      {"Fachada por defecto sin medidas", &de<model::FachadaExteriorDefecto>,
       [](Model& r, model::Proyecto&) { r.set(C::orientacion, "Sur"); }, false},
      {"Fachada estimada por resistencia", &de<model::FachadaExteriorEstimada>,
       [](Model& r, model::Proyecto&) {
         r.set(C::orientacion, "Norte");
         r.set(C::tipoFachada, "Doble hoja con cámara");
         r.set(C::tipoCamaraAire, "No ventilada");
         r.set(C::tieneAislamiento, true);
         r.set(C::definidoPorTipoAislamiento, false);
         r.set(C::resistenciaAislamiento, 1.5);
         r.set(C::posicionAislamiento, "Por el interior");
       }},
      // An insulation of another kind: its conductivity travels with the record.
      {"Fachada estimada con otro aislamiento", &de<model::FachadaExteriorEstimada>,
       [](Model& r, model::Proyecto&) {
         r.set(C::orientacion, "Este");
         r.set(C::tipoFachada, "Doble hoja con cámara");
         r.set(C::tipoCamaraAire, "No ventilada");
         aislamiento(r, "Otro", 0.05);
         r.set(C::conductividadAislamiento, 0.032);
       }},
      {"Fachada conocida por valores", &de<model::FachadaExteriorConocida>,
       [](Model& r, model::Proyecto& p) {
         r.set(C::orientacion, "Oeste");
         valores(0.6, 300.0)(r, p);
       }},
      {"Fachada conocida por capas", &de<model::FachadaExteriorConocida>,
       [](Model& r, model::Proyecto& p) {
         r.set(C::orientacion, "NO");
         porCapas(r, p);
       }},
      {"Muro por defecto", &de<model::FachadaTerrenoDefecto>, sinDatos},
      {"Muro estimado", &de<model::FachadaTerrenoEstimada>,
       [](Model& r, model::Proyecto&) {
         r.set(C::profundidad, 2.0);
         aislamiento(r, "XPS", 0.05);
       }},
      {"Muro conocido", &de<model::FachadaTerrenoConocida>, valores(0.9, 250.0)},
      {"Cubierta por defecto", &de<model::CubiertaExteriorDefecto>,
       [](Model& r, model::Proyecto&) { r.set(C::tipoCubierta, "Cubierta inclinada"); }},
      {"Cubierta estimada", &de<model::CubiertaExteriorEstimada>,
       [](Model& r, model::Proyecto&) {
         r.set(C::tipoCubierta, "Cubierta plana");
         r.set(C::tipoForjado, "Reticular");
         r.set(C::tipoCamaraAire, "Ligeramente ventilada");
         aislamiento(r, "Otro", 0.06);
         r.set(C::conductividadAislamiento, 0.04);
       }},
      {"Cubierta conocida por valores", &de<model::CubiertaExteriorConocida>, valores(0.45, 35.5)},
      {"Cubierta conocida por capas", &de<model::CubiertaExteriorConocida>, &porCapas},
      {"Cubierta enterrada por defecto", &de<model::CubiertaTerrenoDefecto>, sinDatos},
      {"Cubierta enterrada estimada", &de<model::CubiertaTerrenoEstimada>,
       [](Model& r, model::Proyecto&) {
         r.set(C::espesorCapaProteccionTierra, 0.4);
         aislamiento(r, "EPS", 0.08);
       }},
      // Its mass is the user's, not the kind's.
      {"Cubierta enterrada conocida por valores", &de<model::CubiertaTerrenoConocida>, valores(0.38, 900.0)},
      {"Cubierta enterrada conocida por capas", &de<model::CubiertaTerrenoConocida>,
       [](Model& r, model::Proyecto& p) {
         porCapas(r, p);
         r.set(C::espesorCapaProteccionTierra, 0.5);
       }},
      {"Suelo exterior por defecto", &de<model::SueloExteriorDefecto>, sinDatos},
      {"Suelo exterior estimado", &de<model::SueloExteriorEstimada>,
       [](Model& r, model::Proyecto&) {
         r.set(C::tipoForjado, "Reticular");
         r.set(C::piezasDeEntrevigado, "De Hormigón");
         aislamiento(r, "Otro", 0.04);
         r.set(C::conductividadAislamiento, 0.035);
       }},
      {"Suelo exterior conocido", &de<model::SueloExteriorConocida>, valores(0.55, 310.0)},
      {"Solera por defecto", &de<model::SueloTerrenoDefecto>,
       [](Model& r, model::Proyecto&) { r.set(C::profundidad, 1.5); }},
      {"Solera estimada", &de<model::SueloTerrenoEstimado>,
       [](Model& r, model::Proyecto&) {
         r.set(C::perimetro, 12.0);
         r.set(C::profundidad, 0.0);
         r.set(C::tieneAislamiento, true);
         r.set(C::tipoInstalacionAislamiento, "Perimetral");
         r.set(C::modoDefinirResistencia, "Conocida");
         r.set(C::definidoPorEspesorAislamiento, true);
         r.set(C::espesorAislamiento, 0.06);
       }},
      {"Partición vertical por defecto", &de<model::ParticionInteriorVerticalDefecto>, sinDatos},
      {"Partición vertical estimada", &de<model::ParticionInteriorVerticalEstimada>, particionEstimada},
      {"Partición vertical conocida", &de<model::ParticionInteriorVerticalConocida>,
       [](Model& r, model::Proyecto&) { r.set(C::uConocida, 0.8); }},
      {"Techo por defecto", &de<model::ParticionHorizontalSuperiorDefecto>,
       [](Model& r, model::Proyecto&) { r.set(C::tipoEspacioNoHabitable, "Espacio bajo cubierta inclinada"); }},
      // An unset kind of space stays unset.
      {"Techo por defecto sin tipo de espacio", &de<model::ParticionHorizontalSuperiorDefecto>,
       [](Model& r, model::Proyecto&) { r.set(C::tipoEspacioNoHabitable, Value()); }},
      {"Techo estimado", &de<model::ParticionHorizontalSuperiorEstimada>, particionEstimada},
      {"Techo conocido", &de<model::ParticionHorizontalSuperiorConocida>,
       [](Model& r, model::Proyecto&) {
         r.set(C::uConocida, 0.8);
         r.set(C::tipoEspacioNoHabitable, "Espacio bajo cubierta inclinada");
       }},
      {"Suelo interior por defecto", &de<model::ParticionHorizontalInferiorDefecto>,
       [](Model& r, model::Proyecto&) { r.set(C::tipoEspacioNoHabitable, "Cámara Sanitaria"); }},
      {"Suelo interior conocido sin tipo de espacio", &de<model::ParticionHorizontalInferiorConocida>,
       [](Model& r, model::Proyecto&) {
         r.set(C::uConocida, 0.8);
         r.set(C::tipoEspacioNoHabitable, Value());
       }},
      {"Suelo interior estimado", &de<model::ParticionHorizontalInferiorEstimada>,
       [](Model& r, model::Proyecto&) {
         r.set(C::superficieCerramiento, 45.0);
         r.set(C::volumenEspacioNoHabitable, 90.0);
         r.set(C::gradoVentilacion, "Ventilado");
         r.set(C::modoDefinicionUparticion, "Conocida");
         r.set(C::UparticionConocidaDefinidaPorTransmitanciaTermica, true);
         r.set(C::UParticionConocida, 1.2);
       }},
      {"Fachada sin zona", &de<model::FachadaExteriorConocida>,
       [](Model& r, model::Proyecto& p) {
         r.set(C::orientacion, "Sur");
         valores(0.7, 200.0)(r, p);
       },
       true, false},
      // No surface: the element travels in its record alone, read after the surfaces.
      {"Solera conocida", &de<model::SueloTerrenoConocido>,
       [](Model& r, model::Proyecto& p) {
         valores(0.5, 750.0)(r, p);
         r.set(C::perimetro, 14.0);
       }},
  };
  return kFilas;
}

using DocumentosEnvolvente = ModelTest;

// Write, read, write: for every class and mode, with an opening, its protections and a thermal
// bridge, the second pair is the first (but for the registry's ids), and each element read is the
// one written.
TEST_F(DocumentosEnvolvente, WriteReadWriteGivesTheSameDocumentsAndElements) {
  Obra obra;
  std::vector<Model*> originales;
  for (const Fila& f : filas()) {
    Model* r = f.clase().construct({orm::arg(C::proyecto, obra.proyecto)});
    r->set(C::nombre, f.que);
    if (f.enZona) r->set(C::zona, obra.zona);
    if (f.dimensiones) {
      r->set(C::longitud, 4.0);
      r->set(C::altura, 2.5);
      r->set(C::superficie, 10.0);
    }
    f.prepara(*r, *obra.proyecto);
    originales.push_back(r);
  }
  // A window with every protection, and a thermal bridge, in the known facade.
  Model* fachada = originales.at(4);
  auto* ventana = orm::make<model::HuecoConocido>({orm::arg(H::nombre, "Ventana"), orm::arg(H::longitud, 1.2),
                                                   orm::arg(H::altura, 1.5), orm::arg(H::cerramiento, fachada),
                                                   orm::arg(H::proyecto, obra.proyecto)});
  ventana->set(H::UvidrioConocido, 2.8);
  ventana->set(H::GvidrioConocido, 0.62);
  ventana->set(H::UmarcoConocido, 1.8);
  ventana->set(H::superficie, 1.8);
  ventana->set(H::porcMarco, 25.0);
  ventana->set(H::multiplicador, 1.0);
  ventana->set(H::permeabilidad, 9.0);
  ventana->set(H::absortividad, 0.6);
  orm::make<model::Voladizo>({orm::arg(P::hueco, ventana), orm::arg(P::longitud, 0.8), orm::arg(P::distancia, 0.25)});
  orm::make<model::Toldo>({orm::arg(P::hueco, ventana), orm::arg(P::tipo, "B"), orm::arg(P::tipoTejido, "translúcido"),
                           orm::arg(P::angulo, 45.0)});
  orm::make<model::Retranqueo>({orm::arg(P::hueco, ventana), orm::arg(P::profundidad, 0.15)});
  Model* puente = orm::make<model::PuenteTermico>({orm::arg(T::cerramiento, fachada)});
  puente->set(T::proyecto, obra.proyecto);
  puente->set(T::nombre, "Frente de forjado");
  puente->set(T::tipo, "Pilar integrado en fachada");
  puente->set(T::transmitanciaTermicaLineal, 0.7);
  puente->set(T::longitud, 4.0);

  const Par primero = escribe(*obra.proyecto);
  EXPECT_EQ(erroresEsquemaGbXML(primero.gbxml), std::vector<std::string>{}) << primero.gbxml;

  Obra otra;
  lee(primero, otra.proyecto);
  const Par segundo = escribe(*otra.proyecto);
  EXPECT_EQ(sinIds(segundo.gbxml), sinIds(primero.gbxml));
  EXPECT_EQ(sinIds(segundo.quenta), sinIds(primero.quenta));

  const auto leidos = otra.proyecto->related(model::Proyecto::cerramientos);
  ASSERT_EQ(leidos.size(), originales.size());
  for (std::size_t k = 0; k < originales.size(); ++k) {
    Model& original = *originales[k];
    Model& leido = *leidos.at(k);
    SCOPED_TRACE(original.getOr(C::nombre, std::string()));
    ASSERT_EQ(&leido.cls(), &original.cls());
    for (const orm::Handle* h : kMiembros) {
      if (!declaraCampo(original, *h)) continue;
      const Value a = original.value(*h);
      const Value b = leido.value(*h);
      if (a.isNumber() && b.isNumber())
        EXPECT_NEAR(b.asReal(), a.asReal(), 1e-9) << h->name();
      else
        EXPECT_EQ(core::toRepr(b), core::toRepr(a)) << h->name();
    }
    esperaIguales(leido.get(C::superficie), original.get(C::superficie), "superficie");
    if (original.get(C::longitud)) esperaIguales(leido.get(C::longitud), original.get(C::longitud), "longitud");
    if (original.get(C::altura)) esperaIguales(leido.get(C::altura), original.get(C::altura), "altura");
    EXPECT_EQ(leido.parent(C::zona) != nullptr, original.parent(C::zona) != nullptr);
    EXPECT_EQ(comoElemento(&leido).orientacionTexto(), comoElemento(&original).orientacionTexto());
    esperaIguales(comoElemento(&leido).UWm2K(), comoElemento(&original).UWm2K(), "U");
    esperaIguales(comoElemento(&leido).masaKgM2(), comoElemento(&original).masaKgM2(), "masa");
    // The layers' materials, each value as it was (unset ones unset).
    const model::SistemaConstructivo* sOriginal = cerr::sistemaConstructivoDe(*orm::as<C>(&original));
    const model::SistemaConstructivo* sLeido = cerr::sistemaConstructivoDe(*orm::as<C>(&leido));
    ASSERT_EQ(sLeido != nullptr, sOriginal != nullptr);
    if (!sOriginal) continue;
    const Value capasOriginal = sOriginal->materiales();
    const Value capasLeidas = sLeido->materiales();
    ASSERT_EQ(capasLeidas.list().size(), capasOriginal.list().size());
    for (std::size_t c = 0; c < capasOriginal.list().size(); ++c) {
      const auto* a = capasOriginal.list()[c].recordAs<model::Material>();
      const auto* b = capasLeidas.list()[c].recordAs<model::Material>();
      for (const orm::Handle* h : {static_cast<const orm::Handle*>(&model::Material::factorDifusionVaporAgua),
                                   static_cast<const orm::Handle*>(&model::Material::imagen),
                                   static_cast<const orm::Handle*>(&model::Material::espesor),
                                   static_cast<const orm::Handle*>(&model::Material::conductividad)})
        EXPECT_EQ(core::toRepr(b->value(*h)), core::toRepr(a->value(*h))) << h->name();
    }
  }
  const auto huecos = otra.proyecto->related(model::Proyecto::huecos);
  ASSERT_EQ(huecos.size(), 1u);
  EXPECT_EQ(huecos.at(0)->parent(H::cerramiento), leidos.at(4));
  EXPECT_EQ(otra.proyecto->related(model::Proyecto::puentesTermicos).size(), 1u);
}

// Pairs spoilt as documents drift: an estimated element whose Quenta record no longer bears its
// construction's id, or whose wall composition is one the estimate knows nothing of ("0 pie de
// fábrica"). Each is refused naming the element and its id, or read and then written back, and read
// again the same; never read and left unwritable.
TEST_F(DocumentosEnvolvente, SpoiltEstimatedRecordsAreReadBackOrRefused) {
  struct Estropeo {
    const char* que;
    std::regex patron;
    const char* por;
  } estropeos[] = {
      {"a record under another id", std::regex("(<Construction id=\"[A-Za-z]+_[0-9]+)\""), "$1_otra\""},
      {"a wall of no composition", std::regex("<WallComposition>[^<]*</WallComposition>"),
       "<WallComposition>0 pie de fábrica</WallComposition>"},
  };
  int leidos = 0, rechazados = 0;
  for (const Fila& f : filas()) {
    if (std::string_view(f.clase().name()).find("Estimad") == std::string_view::npos) continue;
    for (const Estropeo& e : estropeos) {
      SCOPED_TRACE(std::string(f.que) + ": " + e.que);
      Obra obra;
      Model* r = f.clase().construct({orm::arg(C::proyecto, obra.proyecto)});
      r->set(C::nombre, f.que);
      r->set(C::zona, obra.zona);
      r->set(C::longitud, 4.0);
      r->set(C::altura, 2.5);
      r->set(C::superficie, 10.0);
      f.prepara(*r, *obra.proyecto);
      Par par = escribe(*obra.proyecto);
      const std::string antes = par.quenta;
      par.quenta = std::regex_replace(par.quenta, e.patron, e.por);
      if (par.quenta == antes) continue;
      Obra otra;
      try {
        lee(par, otra.proyecto);
      } catch (const core::FileError& error) {
        ++rechazados;
        EXPECT_THAT(error.what(), ::testing::HasSubstr("(id «"));
        EXPECT_THAT(error.what(), ::testing::Not(::testing::HasSubstr("None")));
        continue;
      }
      ++leidos;
      Par primero;
      ASSERT_NO_THROW(primero = escribe(*otra.proyecto)) << "read, then refused by its writer";
      Obra tercera;
      lee(primero, tercera.proyecto);
      const Par segundo = escribe(*tercera.proyecto);
      EXPECT_EQ(sinIds(segundo.gbxml), sinIds(primero.gbxml));
      EXPECT_EQ(sinIds(segundo.quenta), sinIds(primero.quenta));
    }
  }
  EXPECT_GT(leidos + rechazados, 8);
}

// An element whose `AdjacentSpaceId` names a zone the project lacks is none its writer writes: each
// class and mode in a zone, read into a project whose zone has another name, is refused naming the
// element and its id, and nothing of it is left.
TEST_F(DocumentosEnvolvente, AZoneTheProjectLacksIsRefused) {
  int leidos = 0;
  for (const Fila& f : filas()) {
    if (!f.enZona) continue;
    SCOPED_TRACE(f.que);
    Obra obra;
    Model* r = f.clase().construct({orm::arg(C::proyecto, obra.proyecto)});
    r->set(C::nombre, f.que);
    r->set(C::zona, obra.zona);
    if (f.dimensiones) {
      r->set(C::longitud, 4.0);
      r->set(C::altura, 2.5);
      r->set(C::superficie, 10.0);
    }
    f.prepara(*r, *obra.proyecto);
    const Par par = escribe(*obra.proyecto);

    Obra otra;
    otra.zona->set(model::Zona::nombre, "Planta_2");
    const std::size_t elementos = orm::info<model::Cerramiento>().objects().all()->size();
    try {
      lee(par, otra.proyecto);
      ADD_FAILURE() << "read";
    } catch (const core::Error& e) {
      EXPECT_EQ(e.kind(), core::ErrorKind::File) << e.what();
      EXPECT_TRUE(std::regex_match(
          std::string(e.what()),
          std::regex("El documento de intercambio da el cerramiento «" + std::string(f.que) +
                     "» \\(id «[A-Za-z_0-9]+»\\), que no se podría volver a escribir: su AdjacentSpaceId "
                     "«Planta_1» no es ninguna zona del proyecto")))
          << e.what();
    }
    EXPECT_EQ(orm::info<model::Cerramiento>().objects().all()->size(), elementos);
    EXPECT_TRUE(otra.proyecto->related(model::Proyecto::cerramientos).empty());
    ++leidos;
  }
  EXPECT_GE(leidos, 20);
}

// --- Damaged pairs ---------------------------------------------------------------------------

struct Documentos {
  Element gbxml{"x"};
  Element quenta{"x"};
};
// A pair of the damaged fixtures: the gbXML text, a NUL byte, then the Quenta document.
Documentos fixture(const char* nombre) {
  std::ifstream in(std::filesystem::path(NV_TEST_MODEL_DATA) / "damaged" / "documentos" / nombre, std::ios::binary);
  const std::string texto{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t nul = texto.find('\0');
  EXPECT_NE(nul, std::string::npos) << nombre;
  return {core::xml::parse(texto.substr(0, nul)), core::xml::parse(texto.substr(nul + 1))};
}

const Element& superficie(const Element& gbxml, const std::string& id) {
  for (const Element* s : model::documentos::descendientes(gbxml, kG, "Surface"))
    if (s->attribute("id") == id) return *s;
  throw std::runtime_error("no surface " + id);
}

using DocumentosDanados = ModelTest;

// The sample house's zone, which the fixtures' surfaces stand next to.
model::Zona* zonaP1(model::Proyecto* p) {
  auto* z = orm::make<model::Zona>({orm::arg(model::Zona::nombre, "P1"), orm::arg(model::Zona::superficie, 80.0)});
  z->set(model::Zona::proyecto, p);
  return z;
}

// Elements written without `Width` and `Height` (no dimensions) or `U-value` (no U) are read so
// into a project with zones, and written back as they came; next to a zone the project lacks, they
// are refused.
TEST_F(DocumentosDanados, ElementsWithoutZoneDimensionsOrUReadBack) {
  const Documentos d = fixture("envolvente-con-zona-no-se-relee.xml");
  {
    Obra sinP1;
    model::ContextoImportacion ctx(d.gbxml, d.quenta, sinP1.proyecto);
    const std::size_t elementos = orm::info<model::Cerramiento>().objects().all()->size();
    EXPECT_TRUE(fallaCon(
        [&] {
          cerr::leeCerramiento(ctx, orm::info<model::CubiertaExteriorConocida>(), superficie(d.gbxml, "Surface_5"),
                               true);
        },
        core::ErrorKind::File,
        "El documento de intercambio da el cerramiento «Cubierta plana» (id «Surface_5»), que no se podría volver a "
        "escribir: su AdjacentSpaceId «P1» no es ninguna zona del proyecto"));
    EXPECT_EQ(orm::info<model::Cerramiento>().objects().all()->size(), elementos);
  }
  Obra obra;
  const model::Zona* p1 = zonaP1(obra.proyecto);
  model::ContextoImportacion ctx(d.gbxml, d.quenta, obra.proyecto);
  struct Caso {
    const char* id;
    std::optional<double> U, masa;
  };
  for (const Caso& c : {Caso{"Surface_5", 0.95, 380.0}, Caso{"Surface_36", std::nullopt, 344.0},
                        Caso{"Surface_37", std::nullopt, 344.0}}) {
    SCOPED_TRACE(c.id);
    Model& r = cerr::leeCerramiento(ctx, orm::info<model::CubiertaExteriorConocida>(), superficie(d.gbxml, c.id), true);
    EXPECT_EQ(r.get(C::uConocida), c.U);
    EXPECT_EQ(r.get(C::masaM2Conocida), c.masa);
    EXPECT_EQ(r.parent(C::zona), p1);
    Element padre("Campus");
    Element raiz("gbXML");
    ASSERT_TRUE(model::gbxml::exportarSuperficieAGbXML(comoElemento(&r), padre));
    cerr::exportarConstruccionAGbXML(comoElemento(&r), comoElemento(&r).UWm2K(), raiz);
    EXPECT_NE(core::xml::serialize(padre).find("<AdjacentSpaceId spaceIdRef=\"" + p1->idEspacioGbXML() + "\"/>"),
              std::string::npos)
        << core::xml::serialize(padre);
    EXPECT_EQ(core::xml::serialize(raiz).find("U-value") != std::string::npos, c.U.has_value());
  }

  // The facades' own reader over the whole pair: a layered facade and one without U or sides.
  const Documentos sinU = fixture("crash-envolvente-sin-u.xml");
  Obra otra;
  zonaP1(otra.proyecto);
  model::ContextoImportacion ctx2(sinU.gbxml, sinU.quenta, otra.proyecto);
  const std::vector<Model*> leidos = model::fachadas::importarDesdeQuentaATarvo(ctx2);
  ASSERT_EQ(leidos.size(), 2u);
  EXPECT_TRUE(leidos[0]->get(C::definidoPorCapas).value_or(false));
  EXPECT_EQ(leidos[1]->get(C::uConocida), std::nullopt);
  EXPECT_EQ(leidos[1]->get(C::longitud), std::nullopt);
}

// A record without the kind of unconditioned space, or with it empty, reads as a partition
// without one, whatever its class starts with.
TEST_F(DocumentosDanados, APartitionWithoutKindOfSpaceReadsWithoutOne) {
  const Documentos d = fixture("crash-particion-tipo-espacio.xml");
  for (const orm::ClassInfo* clase : {&orm::info<model::ParticionHorizontalInferiorDefecto>(),
                                      &orm::info<model::ParticionHorizontalSuperiorDefecto>(),
                                      &orm::info<model::ParticionHorizontalInferiorConocida>(),
                                      &orm::info<model::ParticionHorizontalSuperiorConocida>()}) {
    SCOPED_TRACE(clase->name());
    Obra obra;
    zonaP1(obra.proyecto);
    model::ContextoImportacion ctx(d.gbxml, d.quenta, obra.proyecto);
    Model& r = cerr::leeCerramiento(ctx, *clase, superficie(d.gbxml, "Surface_13"), true);
    EXPECT_EQ(r.value(C::tipoEspacioNoHabitable), Value());
  }
}

// A roof's surface read as a facade has no orientation, which the facade's writer refuses: so does
// its reader, naming the element and its surface, and leaving nothing behind.
TEST_F(DocumentosDanados, AFacadeWithoutOrientationIsRefused) {
  const Documentos d = fixture("crash-fachada-sin-orientacion.xml");
  Obra obra;
  zonaP1(obra.proyecto);
  const std::size_t elementos = orm::info<model::Cerramiento>().objects().all()->size();
  model::ContextoImportacion ctx(d.gbxml, d.quenta, obra.proyecto);
  EXPECT_TRUE(fallaCon(
      [&] {
        cerr::leeCerramiento(ctx, orm::info<model::FachadaExteriorConocida>(), superficie(d.gbxml, "Surface_5"), true);
      },
      core::ErrorKind::File,
      "El documento de intercambio da el cerramiento «Cubierta plana» (id «Surface_5»), que no se podría volver a "
      "escribir: La orientación «» del cerramiento «Cubierta plana» no es una de las ocho de la rosa de los vientos"));
  EXPECT_EQ(orm::info<model::Cerramiento>().objects().all()->size(), elementos);
  EXPECT_TRUE(obra.proyecto->related(model::Proyecto::cerramientos).empty());
}

// An opening whose surface the import did not read has no element to be written in: refused,
// naming the opening and its id, and nothing of it is left.
TEST_F(DocumentosDanados, AnOpeningWithoutItsElementIsRefused) {
  const Documentos d = fixture("known-hueco-sin-cerramiento.xml");
  Obra obra;
  const std::size_t huecos = orm::info<model::Hueco>().objects().all()->size();
  model::ContextoImportacion ctx(d.gbxml, d.quenta, obra.proyecto);
  EXPECT_TRUE(fallaCon(
      [&] {
        doc::leerHueco(d.gbxml, d.quenta, *model::documentos::hijo(d.gbxml, kG, "WindowType"), *obra.proyecto,
                       ctx.lecturaHuecos());
      },
      core::ErrorKind::File,
      "El documento de intercambio da el hueco «Ventana Norte» (id «Window_4»), que no se podría volver a escribir: "
      "no pertenece a ningún cerramiento"));
  EXPECT_EQ(orm::info<model::Hueco>().objects().all()->size(), huecos);
  EXPECT_TRUE(obra.proyecto->related(model::Proyecto::huecos).empty());

  // Read once the import holds the facade of its surface.
  Model* fachada = orm::make<model::FachadaExteriorConocida>({orm::arg(C::proyecto, obra.proyecto)});
  fachada->set(C::orientacion, "Norte");
  ctx.asocia("Surface_1", fachada);
  const model::Hueco* h = doc::leerHueco(d.gbxml, d.quenta, *model::documentos::hijo(d.gbxml, kG, "WindowType"),
                                         *obra.proyecto, ctx.lecturaHuecos());
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->getOr(H::nombre, std::string()), "Ventana Norte");
}

// The surfaces of damaged pairs read as each class and mode, with or without their Quenta record
// as the import decides: whatever reads is written, and read back into its class gives the same
// documents and the same elements, layers and U included.
TEST_F(DocumentosDanados, WhatAnyClassReadsItsWriterWritesBackTheSame) {
  int leidos = 0;
  for (const char* archivo : {"known-capas-no-se-escriben.xml", "known-valor-por-defecto-tipo-espacio.xml",
                              "known-valor-por-defecto-lados.xml", "crash-capas-conocida.xml",
                              "crash-u-redondeada.xml", "crash-aislamiento-xps.xml", "crash-envolvente-sin-u.xml",
                              "crash-particion-tipo-espacio.xml", "envolvente-con-zona-no-se-relee.xml"}) {
    const Documentos d = fixture(archivo);
    for (const Fila& f : filas()) {
      SCOPED_TRACE(std::string(archivo) + " " + f.clase().name());
      Obra obra;
      zonaP1(obra.proyecto);
      model::ContextoImportacion ctx(d.gbxml, d.quenta, obra.proyecto);
      std::vector<Model*> originales;
      for (const Element* s : model::documentos::descendientes(d.gbxml, kG, "Surface")) {
        const std::string id = s->attribute("constructionIdRef").value_or("");
        try {
          originales.push_back(&leeComoElPar(ctx, f.clase(), *s));
        } catch (const core::Error& e) {
          EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("None")));
        }
      }
      if (originales.empty()) continue;
      ++leidos;
      ctx.confirmar();
      Par primero;
      ASSERT_NO_THROW(primero = escribe(*obra.proyecto));
      Obra otra;
      zonaP1(otra.proyecto);
      ASSERT_NO_FATAL_FAILURE(lee(primero, otra.proyecto)) << primero.gbxml << "\n" << primero.quenta;
      const Par segundo = escribe(*otra.proyecto);
      EXPECT_EQ(sinIds(segundo.gbxml), sinIds(primero.gbxml));
      EXPECT_EQ(sinIds(segundo.quenta), sinIds(primero.quenta));
      const auto releidos = otra.proyecto->related(model::Proyecto::cerramientos);
      ASSERT_EQ(releidos.size(), originales.size());
      for (std::size_t k = 0; k < originales.size(); ++k) {
        const Model& a = *originales[k];
        const Model& b = *releidos[k];
        ASSERT_EQ(&b.cls(), &a.cls());
        for (const orm::Handle* h : kMiembros)
          if (declaraCampo(a, *h)) { EXPECT_EQ(core::toRepr(b.value(*h)), core::toRepr(a.value(*h))) << h->name(); }
        EXPECT_EQ(comoElemento(&b).UWm2K(), comoElemento(&a).UWm2K());
        EXPECT_EQ(comoElemento(&b).masaKgM2(), comoElemento(&a).masaKgM2());
        const model::SistemaConstructivo* sa = cerr::sistemaConstructivoDe(*orm::as<C>(&a));
        const model::SistemaConstructivo* sb = cerr::sistemaConstructivoDe(*orm::as<C>(&b));
        ASSERT_EQ(sb != nullptr, sa != nullptr);
        if (sa) { EXPECT_EQ(sb->materiales().list().size(), sa->materiales().list().size()); }
      }
    }
  }
  EXPECT_GT(leidos, 0);
}

}  // namespace
}  // namespace modeltest
