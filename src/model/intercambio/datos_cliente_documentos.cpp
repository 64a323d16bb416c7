// The Quenta extension element `Tarvo`: the client's data, then the records of every element list
// of the project in a fixed order.
#include <string>
#include <vector>

#include "core/diagnostics.hpp"
#include "model/construcciones/biblioteca.hpp"
#include "model/construcciones/sistema_constructivo.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/huecos_documentos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/instalaciones/instalaciones.hpp"
#include "model/intercambio/conjuntos_documentos.hpp"
#include "model/proyecto/datos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/zonas.hpp"

namespace model {

using core::xml::Element;

void DatosCliente::exportarAXML(core::xml::Element& elementoPadre) const {
  core::xml::Element& tarvo = elementoPadre.append("Tarvo", {{"order", "0"}});
  exportarCustomerData(tarvo);
  const Proyecto* p = parent(proyecto);
  if (!p) return;
  // A list the project never had is an empty one.
  if (p->holds(Proyecto::cerramientos))
    for (const Cerramiento* c : p->related(Proyecto::cerramientos)) c->exportarAXML(tarvo);
  if (p->holds(Proyecto::huecos))
    for (const Hueco* h : p->related(Proyecto::huecos)) huecos_documentos::exportarAXML(*h, tarvo);
  if (p->holds(Proyecto::puentesTermicos)) {
    std::vector<std::string> problemas;
    for (const PuenteTermico* b : p->related(Proyecto::puentesTermicos)) b->exportarAXML(tarvo, &problemas);
    for (const std::string& problema : problemas) core::reportDiagnostic(problema);
  }
  if (p->holds(Proyecto::patronesSombra))
    for (const PatronSombra* s : p->related(Proyecto::patronesSombra)) s->exportarAXML(tarvo);
  // Each layer's material, once per layer that uses it.
  if (p->holds(Proyecto::sistemasConstructivos))
    for (const SistemaConstructivo* s : p->related(Proyecto::sistemasConstructivos)) {
      const Value materiales = s->materiales();
      for (const Value& m : materiales.items())
        if (const auto* material = m.recordAs<Material>()) material->exportarAXML(tarvo);
    }
  if (p->holds(Proyecto::instalaciones))
    for (const Instalacion* i : p->related(Proyecto::instalaciones)) i->exportarAXML(tarvo);
  // The project's extra information (the savings owner, the add-on's stored sets) has no element
  // in either document: a record of the add-on's own, its name and its text.
  if (p->holds(Proyecto::informacionExtra))
    for (const InformacionExtra* extra : p->related(Proyecto::informacionExtra)) {
      Element& e = tarvo.append(std::string(kElementoInformacionExtra),
                                {{"id", std::string(kElementoInformacionExtra) + "_" + std::to_string(extra->id())}});
      e.append("Name").setText(core::hostText(extra->value(InformacionExtra::nombre)));
      e.append("Information").setText(core::hostText(extra->value(InformacionExtra::informacion)));
    }
  // The measure sets likewise: what the host keeps of each, its group's row and its cost rows.
  exportarConjuntosAXML(*p, tarvo);
}

}  // namespace model
