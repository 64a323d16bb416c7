// The layered construction of a project: declaration, thermal properties and layers.
#include "model/sistema_constructivo.hpp"

#include "core/errors.hpp"
#include "model/biblioteca.hpp"
#include "model/biblioteca_documentos.hpp"
#include "model/documentos_intercambio.hpp"
#include "model/funciones.hpp"
#include "model/proyecto.hpp"

namespace model {

using namespace orm;

void SistemaConstructivo::schema(ClassBuilder& b) {
  // The first layer is what makes a construction: its material is mandatory and its thickness
  // required; later layers are optional, their thicknesses checked only where a material is set.
  b.registry()
      .setting(orm::setting::listaAtributosObligatorios, Value::makeList({"material1"}))
      // Elements that use a construction are not its to copy.
      .setting(orm::setting::duplicarDescendientes, false)
      .computed({"U", "masaM2", "materiales"})
      .link(SistemaConstructivoCampos::proyecto,
            ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::sistemasConstructivos})
      .field(SistemaConstructivoCampos::nombre,
             CharField{.val = "Sistema Construtivo", .verbose_name = "Nombre", .required = true, .unico = false});
  for (int n = 1; n <= kCapasSistemaConstructivo; ++n) {
    const std::string i = std::to_string(n);
    const auto k = static_cast<std::size_t>(n - 1);
    b.attribute(*materialesCapa[k]);
    b.field(*espesoresMaterial[k],
            FloatField{.verbose_name = "Espesor Material " + i + "(m)", .minNoPuedeSerIgual = 0.0, .required = n == 1});
    if (n > 1) b.hooks({"espesorMaterial" + i});
  }
  b.related(SistemaConstructivoCampos::cerramientos);
  b.related(SistemaConstructivoCampos::particionInteriorVertical);
}

namespace capas {
namespace {

std::string materialDe(int n) { return "material" + std::to_string(n); }
std::string espesorDe(int n) { return "espesorMaterial" + std::to_string(n); }

// A number taken part in a sum: a missing one fails as the original's arithmetic on None would.
double operando(const Value& v, const char* what) {
  if (v.isNumber()) return v.asReal();
  throw core::TypeError("unsupported operand type(s) for " + std::string(what) + ": '" + v.typeName() + "'");
}

template <class F>
void porCapa(const Model& s, F&& f) {
  for (int n = 1; n <= kCapasSistemaConstructivo; ++n) {
    const Value material = s.get(materialDe(n));
    if (material.isNull()) continue;
    f(n, *material.recordAs<Model>());
  }
}

}  // namespace

double U(const Model& s) {
  double R = 0.0;
  porCapa(s, [&](int n, const Model& material) {
    const double conductividad = operando(material.get("conductividad"), "/");
    const double espesor = operando(s.get(espesorDe(n)), "/");
    if (conductividad == 0.0) throw core::ValueError("float division by zero");
    R += espesor / conductividad;
  });
  if (R == 0.0) throw core::ValueError("float division by zero");
  return 1.0 / R;
}

double masaM2(const Model& s) {
  double masa = 0.0;
  porCapa(s, [&](int n, const Model& material) {
    masa += operando(s.get(espesorDe(n)), "*") * operando(material.get("densidad"), "*");
  });
  return masa;
}

Value materiales(const Model& s) {
  Value out = Value::makeList();
  for (int n = 1; n <= kCapasSistemaConstructivo; ++n) {
    const Value material = s.get(materialDe(n));
    if (!material.isNull()) out.list().push_back(material);
  }
  return out;
}

void incorporaMaterial(Model& s, Model* material) {
  for (int n = 1; n <= kCapasSistemaConstructivo; ++n) {
    if (!s.get(materialDe(n)).isNull()) continue;
    s.set(materialDe(n), Value(material));
    s.set(espesorDe(n), material->get("espesor"));
    return;
  }
}

std::optional<Messages> validadorEspesor(const Model& s, std::string_view name) {
  if (!name.starts_with("espesorMaterial")) return std::nullopt;
  const std::string n(name.substr(std::string_view("espesorMaterial").size()));
  if (n == "1") return std::nullopt;
  if (s.get("material" + n).isNull()) return Messages{};
  return s.getListaErroresDeDescriptor(name, {{"required", true}});
}

std::string repr(const Model& s) { return "SistemaConstructivo: " + soloAscii(s.get("nombre")); }

void importarNombreDesdeDocumento(Model& s, const core::xml::Element& construccion) {
  const core::xml::Element& nombre = documentos::hijoObligatorio(construccion, kNamespaceGbXML, "Name");
  if (documentos::tieneValor(&nombre)) s.set("nombre", nombre.text());
}

}  // namespace capas

SistemaConstructivo* construirDesdeDocumentos(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                                              const core::xml::Element& construccion, Model* proyecto,
                                              std::vector<std::string>& avisos) {
  const auto capasDocumento = construccion.children(kNamespaceGbXML, "LayerId");
  if (capasDocumento.empty()) return nullptr;
  auto* s = orm::make<SistemaConstructivo>();
  s->importarDesdeQuentaATarvo(raizGBXML, raizXML, construccion);
  if (proyecto) s->set("proyecto", Value(proyecto));
  for (const core::xml::Element* capa : capasDocumento) {
    auto* material = orm::make<Material>();
    biblioteca::importarMaterialDesdeQuentaATarvo(*material, raizGBXML, raizXML, *capa);
    s->incorporaMaterial(material);
  }
  if (capasDocumento.size() > static_cast<std::size_t>(kCapasSistemaConstructivo)) {
    avisos.push_back("La construcción «" + core::toText(s->get("nombre")) + "» tiene " +
                     std::to_string(capasDocumento.size()) + " capas y solo se admiten " +
                     std::to_string(kCapasSistemaConstructivo) + ": las capas " +
                     std::to_string(kCapasSistemaConstructivo + 1) + " a " + std::to_string(capasDocumento.size()) +
                     " no se han incorporado.");
  }
  return s;
}

}  // namespace model
