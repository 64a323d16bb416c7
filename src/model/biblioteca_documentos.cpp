// Construction-library records read from and written to the exchange documents.
#include "model/biblioteca_documentos.hpp"

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "model/biblioteca.hpp"
#include "model/documentos_intercambio.hpp"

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

}  // namespace

void importarMaterialDesdeQuentaATarvo(Material& material, const Element& raizGBXML, const Element& raizXML,
                                       const Element& layerId) {
  importarMaterialDesdeQuentaATarvo(material, documentos::IndicePorId(raizGBXML), documentos::IndicePorId(raizXML),
                                    layerId);
}

void importarMaterialDesdeQuentaATarvo(Material& material, const documentos::IndicePorId& gbXML,
                                       const documentos::IndicePorId& quenta, const Element& layerId) {
  const auto g = kNamespaceGbXML;
  const auto d = kNamespaceQuenta;
  const Element& capa = buscar(gbXML, g, "Layer", atributo(layerId, "layerIdRef"));
  const std::string idMaterial = atributo(documentos::hijoObligatorio(capa, g, "MaterialId"), "materialIdRef");
  if (const Element* nombre = documentos::hijo(capa, g, "Name"); documentos::tieneValor(nombre))
    material.set(MaterialCampos::nombre, nombre->text());
  const Element& materialGbXML = buscar(gbXML, g, "Material", idMaterial);
  const Element& materialQuenta = buscar(quenta, d, "Material", idMaterial);

  const Element* factor = documentos::hijo(materialQuenta, d, "DifussionResistanceFactor");
  material.set(MaterialCampos::factorDifusionVaporAgua,
               documentos::tieneValor(factor) ? documentos::numero(*factor) : 0.1);
  if (documentos::tieneValor(documentos::hijo(materialQuenta, d, "Group"))) {
    auto* grupo = orm::make<GrupoMaterial>();
    importarGrupoDesdeQuentaATarvo(*grupo, materialQuenta);
    material.set(MaterialCampos::grupo, grupo);
  }
  const Element* imagen = documentos::hijo(materialQuenta, d, "Image");
  material.set(MaterialCampos::imagen, documentos::tieneValor(imagen) ? imagen->text() : std::string(" "));
  // Units are not read: metres, W/(m·K), kg/m3 and J/(kg·K), as the writer puts them.
  for (auto [etiqueta, campo] : {std::pair{"Thickness", &MaterialCampos::espesor},
                                 {"Conductivity", &MaterialCampos::conductividad},
                                 {"Density", &MaterialCampos::densidad},
                                 {"SpecificHeat", &MaterialCampos::calorEspecifico}}) {
    if (const Element* e = documentos::hijo(materialGbXML, g, etiqueta); documentos::tieneValor(e))
      material.set(*campo, documentos::numero(*e));
  }
}

void importarGrupoDesdeQuentaATarvo(GrupoMaterial& grupo, const Element& materialQuenta) {
  grupo.set(GrupoMaterialCampos::nombre, documentos::hijoObligatorio(materialQuenta, kNamespaceQuenta, "Group").text());
}

void exportarMarcoAXML(const Marco& marco, Element& elementoPadre) {
  Element& frame = elementoPadre.append("Frame", {{"id", "Frame_" + std::to_string(marco.id())}});
  frame.append("U-value", {{"unit", "WPerSquareMeterK"}}).setText(numeroTexto(marco.value(MarcoCampos::UMARCO)));
  frame.append("Absortance", {{"colorType", "SquareMeters"}})
      .setText(numeroTexto(marco.value(MarcoCampos::ABSORTIVIDAD)));
}

}  // namespace model::biblioteca
