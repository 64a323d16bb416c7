// The layered construction of an element read from the exchange documents: its name from the gbXML
// `Construction` and a material per `LayerId`.
#include <string>
#include <vector>

#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/biblioteca_documentos.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/proyecto/documentos_intercambio.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model {

void SistemaConstructivo::importarDesdeQuentaATarvo(const core::xml::Element& /*raizGBXML*/,
                                                    const core::xml::Element& /*raizXML*/,
                                                    const core::xml::Element& construccion) {
  const core::xml::Element& nombre = documentos::hijoObligatorio(construccion, kNamespaceGbXML, "Name");
  if (documentos::tieneValor(&nombre)) set(SistemaConstructivo::nombre, nombre.text());
}

SistemaConstructivo* construirDesdeDocumentos(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                              const core::xml::Element& construccion, Proyecto* proyecto,
                                              std::vector<std::string>& avisos) {
  const auto capasDocumento = construccion.children(kNamespaceGbXML, "LayerId");
  if (capasDocumento.empty()) return nullptr;
  // What the reading makes is removed when it fails: a construction read in part is none.
  std::vector<Model*> creados;
  // The material groups it makes, which its later layers of a group name share.
  std::vector<GrupoMaterial*> grupos;
  auto* s = orm::make<SistemaConstructivo>();
  creados.push_back(s);
  try {
    s->importarDesdeQuentaATarvo(raizGBXML, raizXML, construccion);
    if (proyecto) s->set(SistemaConstructivo::proyecto, proyecto);
    // Every layer names elements of both documents: each is indexed once, not searched per layer.
    const documentos::IndicePorId gbXML(raizGBXML);
    const documentos::IndicePorId quenta(raizXML);
    for (const core::xml::Element* capa : capasDocumento) {
      auto* material = orm::make<Material>();
      creados.push_back(material);
      biblioteca::importarMaterialDesdeQuentaATarvo(*material, gbXML, quenta, *capa, &grupos);
      s->incorporaMaterial(material);
    }
  } catch (...) {
    // The materials first, then the groups they named.
    for (auto it = creados.rbegin(); it != creados.rend(); ++it) (*it)->delete_();
    for (auto it = grupos.rbegin(); it != grupos.rend(); ++it) (*it)->delete_();
    throw;
  }
  if (capasDocumento.size() > static_cast<std::size_t>(kCapasSistemaConstructivo))
    avisos.push_back(s->avisoCapasDeMas(capasDocumento.size()));
  return s;
}

}  // namespace model
