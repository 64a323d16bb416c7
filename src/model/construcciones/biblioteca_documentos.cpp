// Construction-library records read from and written to the exchange documents.
#include "model/construcciones/biblioteca_documentos.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/ids_gbxml.hpp"

namespace model::biblioteca {

using core::xml::Element;

namespace {

const Element& buscar(const documentos::IndicePorId& indice, std::string_view ns, std::string_view nombre,
                      const std::string& id) {
  if (const Element* e = indice.buscar(ns, nombre, id)) return *e;
  throw core::FileError("No se encuentra el elemento " + std::string(nombre) + " «" + id + "»");
}

std::string atributo(const Element& e, std::string_view nombre) {
  if (auto v = e.attribute(nombre)) return *v;
  throw core::FileError("El elemento " + e.localName() + " no tiene el atributo " + std::string(nombre));
}

std::string numeroTexto(const Value& v) { return v.isNumber() ? core::num::pyStr(v.asReal()) : core::toText(v); }

std::string nombreDelMaterial(const Model& material) {
  const Value v = material.value(Material::nombre);
  return v.isNull() ? std::string() : core::hostText(v);
}

// The part of a picture's path after its folder: after the last backslash or slash, else after a
// leading drive letter and colon.
std::string nombreDeArchivo(const std::string& ruta) {
  if (const auto barra = ruta.find_last_of("\\/"); barra != std::string::npos) return ruta.substr(barra + 1);
  if (ruta.size() >= 2 && ruta[1] == ':' && ((ruta[0] >= 'A' && ruta[0] <= 'Z') || (ruta[0] >= 'a' && ruta[0] <= 'z')))
    return ruta.substr(2);
  return ruta;
}

}  // namespace

std::string idMaterial(const Material& material) { return gbxml::idMaterial(material.id()); }

std::string idCapa(const Material& material) { return gbxml::idCapa(material.id()); }


void exportarMaterialAXML(const Material& material, Element& elementoPadre) {
  std::string factor;
  if (auto f = material.get(Material::factorDifusionVaporAgua); f && *f != 0.0) factor = core::num::pyStr(*f);
  std::string grupo;
  if (const GrupoMaterial* g = material.parent(Material::grupo))
    if (const Value n = g->value(GrupoMaterial::nombre); !n.isNull()) grupo = core::hostText(n);
  std::string imagen;
  if (const Value v = material.value(Material::imagen); v.isText() || v.isBytes())
    imagen = nombreDeArchivo(core::hostText(v));

  Element& e = elementoPadre.append("Material", {{"id", idMaterial(material)}});
  // The tag's spelling is the format's.
  e.append("DifussionResistanceFactor").setText(factor);
  e.append("Group").setText(grupo);
  e.append("Image").setText(imagen);
  e.append("ElasticMaterial");
  e.append("DynamicStiffness");
  e.append("AirflowResistance");
}

void exportarMaterialAGbXML(const Material& material, Element& elementoPadre) {
  struct Numero {
    const char* etiqueta;
    const char* unidad;
    const Material::H::Real* campo;
  };
  static constexpr Numero kNumeros[] = {{"Thickness", "Meters", &Material::espesor},
                                        {"Conductivity", "WPerMeterK", &Material::conductividad},
                                        {"Density", "KgPerCubicM", &Material::densidad},
                                        {"SpecificHeat", "JPerKgK", &Material::calorEspecifico}};
  // The schema takes decimals only, and lets an unknown quantity be left out.
  std::vector<std::pair<const Numero*, std::string>> numeros;
  for (const Numero& n : kNumeros)
    if (auto v = material.get(*n.campo))
      numeros.emplace_back(
          &n, gbxml::numero(*v, "«" + material.label(*n.campo) + "» del material «" + nombreDelMaterial(material) + "»"));

  Element& e = elementoPadre.append("Material", {{"id", idMaterial(material)}});
  e.append("Name").setText("material " + std::to_string(material.id()));
  e.append("Roughness", {{"value", "Smooth"}});
  for (const auto& [n, texto] : numeros) e.append(n->etiqueta, {{"unit", n->unidad}}).setText(texto);
  for (const char* tipo : {"ExtSolar", "IntSolar", "ExtVisible", "IntVisible"})
    e.append("Absorptance", {{"unit", "Fraction"}, {"type", tipo}}).setText("0.6");
}

void exportarCapaAGbXML(const Material& material, Element& elementoPadre) {
  const std::string nombre = nombreDelMaterial(material);
  Element& capa = elementoPadre.append("Layer", {{"id", idCapa(material)}});
  if (!nombre.empty()) capa.append("Name").setText(nombre);
  capa.append("MaterialId", {{"materialIdRef", idMaterial(material)}});
}

void importarMaterialDesdeQuentaATarvo(Material& material, const Element& raizGBXML, const Element& raizXML,
                                       const Element& layerId) {
  importarMaterialDesdeQuentaATarvo(material, documentos::IndicePorId(raizGBXML), documentos::IndicePorId(raizXML),
                                    layerId);
}

void importarMaterialDesdeQuentaATarvo(Material& material, const documentos::IndicePorId& gbXML,
                                       const documentos::IndicePorId& quenta, const Element& layerId,
                                       std::vector<GrupoMaterial*>* creados) {
  const auto g = kNamespaceGbXML;
  const auto d = kNamespaceQuenta;
  const Element& capa = buscar(gbXML, g, "Layer", atributo(layerId, "layerIdRef"));
  const std::string idMaterial = atributo(documentos::hijoObligatorio(capa, g, "MaterialId"), "materialIdRef");
  // A layer without a name is one of a material without one (its writer writes none then), not one
  // of the class's default name.
  const Element* nombre = documentos::hijo(capa, g, "Name");
  material.set(Material::nombre, documentos::tieneValor(nombre) ? Value(nombre->text()) : Value());
  const Element& materialGbXML = buscar(gbXML, g, "Material", idMaterial);
  const Element& materialQuenta = buscar(quenta, d, "Material", idMaterial);

  const Element* factor = documentos::hijo(materialQuenta, d, "DifussionResistanceFactor");
  // The writer leaves the factor empty for a material without one (and for a factor of zero, which
  // no material may hold): it comes back without one, and so does a factor of zero read.
  const std::optional<double> f =
      documentos::tieneValor(factor) ? std::optional(documentos::numero(*factor)) : std::nullopt;
  material.set(Material::factorDifusionVaporAgua, f && *f != 0.0 ? Value(*f) : Value());
  if (documentos::tieneValor(documentos::hijo(materialQuenta, d, "Group"))) {
    // One group of a name for the reading, as the host file's reader keeps them: a renovated
    // building read after the pair finds its materials' group once, however many materials named
    // it. Groups the reading did not make are not its own.
    const Value nombreGrupo(documentos::hijoObligatorio(materialQuenta, d, "Group").text());
    GrupoMaterial* grupo = nullptr;
    if (creados)
      for (GrupoMaterial* r : *creados)
        if (orm::objects<GrupoMaterial>().all()->contains(r) && bbdd::mismoNombre(r->value(GrupoMaterial::nombre), nombreGrupo))
          grupo = r;
    if (!grupo) {
      grupo = bbdd::nuevoGrupo(nombreGrupo);
      if (creados) creados->push_back(grupo);
    }
    material.set(Material::grupo, Value(grupo));
  }
  const Element* imagen = documentos::hijo(materialQuenta, d, "Image");
  // The picture's file name as written; none (also a material without picture, or without its
  // Quenta record) the empty text, which its writer writes back so.
  material.set(Material::imagen, Value(imagen ? imagen->text() : std::string()));
  // Units are not read: metres, W/(m·K), kg/m3 and J/(kg·K), as the writer puts them.
  for (auto [etiqueta, campo] : {std::pair{"Thickness", &Material::espesor},
                                 {"Conductivity", &Material::conductividad},
                                 {"Density", &Material::densidad},
                                 {"SpecificHeat", &Material::calorEspecifico}}) {
    if (const Element* e = documentos::hijo(materialGbXML, g, etiqueta); documentos::tieneValor(e))
      material.set(*campo, documentos::numero(*e));
  }
}

void importarGrupoDesdeQuentaATarvo(GrupoMaterial& grupo, const Element& materialQuenta) {
  grupo.set(GrupoMaterial::nombre, documentos::hijoObligatorio(materialQuenta, kNamespaceQuenta, "Group").text());
}

void exportarMarcoAXML(const Marco& marco, Element& elementoPadre) {
  Element& frame = elementoPadre.append("Frame", {{"id", "Frame_" + std::to_string(marco.id())}});
  frame.append("U-value", {{"unit", "WPerSquareMeterK"}}).setText(numeroTexto(marco.value(Marco::UMARCO)));
  frame.append("Absortance", {{"colorType", "SquareMeters"}}).setText(numeroTexto(marco.value(Marco::ABSORTIVIDAD)));
}

}  // namespace model::biblioteca
