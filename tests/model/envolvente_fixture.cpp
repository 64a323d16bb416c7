// Helpers the opaque-element tests share.
#include "envolvente_fixture.hpp"

#include "model/construcciones/biblioteca.hpp"
#include "model/proyecto/datos.hpp"
#include "tarvo/host.hpp"

namespace modeltest {

// Builds the records that the envelope tests start from and turns results into forms that are easy
// to compare. The project from proyectoEn, with its regulation taken from the host's lists, can be
// handed to sistemaDeUnaCapa, which makes a construction belonging to it. The casts reach the
// Cerramiento interface from a generic record, and hijos flattens an element's children into
// strings for a single comparison.
model::Proyecto* proyectoEn(std::size_t periodo, const char* he1, const char* nbe) {
  auto* p = orm::make<model::Proyecto>();
  p->set(model::Proyecto::HE1, he1);
  p->set(model::Proyecto::NBE, nbe);
  p->related(model::Proyecto::datosGenerales)
      ->set(model::DatosGenerales::normativaVigente,
            tarvo::host().listados().normativaVigente.list().at(periodo).list().at(0));
  return p;
}

model::SistemaConstructivo* sistemaDeUnaCapa(model::Proyecto* p, const char* nombre) {
  // 0.1 m over 0.05 W/mK is a resistance of 2 m²K/W, whose inverse is the U of 0.5.
  auto* material = orm::make<model::Material>(
      {orm::arg(model::Material::nombre, "Aislante"), orm::arg(model::Material::espesor, 0.1),
       orm::arg(model::Material::conductividad, 0.05), orm::arg(model::Material::densidad, 1000.0)});
  auto* grupo = orm::make<model::GrupoMaterial>();
  grupo->set(model::GrupoMaterial::nombre, "Aislantes");
  material->set(model::Material::grupo, core::Value(static_cast<orm::Model*>(grupo)));
  material->set(model::Material::calorEspecifico, 1000.0);
  material->set(model::Material::imagen, "");
  auto* s = orm::make<model::SistemaConstructivo>(
      {orm::arg(model::SistemaConstructivo::nombre, nombre), orm::arg(model::SistemaConstructivo::proyecto, p)});
  s->incorporaMaterial(material);
  return s;
}

model::Cerramiento& familia(orm::Model* r) { return *orm::as<model::Cerramiento>(r); }

// A record of another class throws std::bad_cast here, so the test stops at once; the pointer must
// not be null.
model::Cerramiento& comoElemento(orm::Model* r) { return dynamic_cast<model::Cerramiento&>(*r); }
const model::Cerramiento& comoElemento(const orm::Model* r) { return dynamic_cast<const model::Cerramiento&>(*r); }

std::vector<std::string> hijos(const core::xml::Element& e) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const core::xml::Element& c = e.child(i);
    std::string s = c.tag();
    // A child Area with unit SquareMeters and text 12 becomes "Area[SquareMeters]=12"; with
    // neither it is just "Area".
    if (auto unidad = c.attribute("unit")) s += "[" + *unidad + "]";
    if (!c.text().empty()) s += "=" + c.text();
    out.push_back(s);
  }
  return out;
}

}  // namespace modeltest
