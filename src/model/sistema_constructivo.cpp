// Declaration of the layered construction of a project.
#include "model/sistema_constructivo.hpp"

namespace model {

using namespace orm;

void SistemaConstructivo::schema(ClassBuilder& b) {
  // The first layer is what makes a construction: its material is mandatory and its thickness
  // required; later layers are optional.
  b.registry()
      .setting("listaAtributosObligatorios", Value::makeList({"material1"}))
      // Elements that use a construction are not its to copy.
      .setting("duplicarDescendientes", false)
      .link("proyecto", ForeignKey{.model = "Proyecto", .related_name = "sistemasConstructivos"})
      .field("nombre",
             CharField{.val = "Sistema Construtivo", .verbose_name = "Nombre", .required = true, .unico = false});
  for (int n = 1; n <= kCapasSistemaConstructivo; ++n) {
    const std::string i = std::to_string(n);
    b.field("espesorMaterial" + i,
            FloatField{.verbose_name = "Espesor Material " + i + "(m)", .minNoPuedeSerIgual = 0.0, .required = n == 1});
  }
}

}  // namespace model
