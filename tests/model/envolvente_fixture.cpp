// Helpers the opaque-element tests share.
#include "envolvente_fixture.hpp"

#include "model/datos.hpp"
#include "tarvo/host.hpp"

namespace modeltest {

model::Proyecto* proyectoEn(std::size_t periodo, const char* he1, const char* nbe) {
  auto* p = orm::make<model::Proyecto>();
  p->set(model::Proyecto::HE1, he1);
  p->set(model::Proyecto::NBE, nbe);
  p->related(model::Proyecto::datosGenerales)
      ->set(model::DatosGenerales::normativaVigente,
            tarvo::host().listados().normativaVigente.list().at(periodo).list().at(0));
  return p;
}

model::FamiliaCerramiento& familia(orm::Model* r) { return *orm::as<model::FamiliaCerramiento>(r); }

std::vector<std::string> hijos(const core::xml::Element& e) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < e.childCount(); ++i) {
    const core::xml::Element& c = e.child(i);
    std::string s = c.tag();
    if (auto unidad = c.attribute("unit")) s += "[" + *unidad + "]";
    if (!c.text().empty()) s += "=" + c.text();
    out.push_back(s);
  }
  return out;
}

}  // namespace modeltest
