// What the tests of the renovated elements and the mean transmittances share: a set on a base
// project, an improved project built by hand, and elements, openings and insulation measures.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model_fixture.hpp"

namespace modeltest {

class ConjuntoJustificacionTest : public ModelTest {
 protected:
  void SetUp() override;

  // A new project linked to the set as its improved project, as convierteEnCasoBase leaves it.
  model::Proyecto* proyectoMejorado();

  // A known opaque element of class T of the project, given by its U (W/m²K; none leaves it
  // without one) and its gross area (m²).
  template <class T>
  model::Cerramiento* cerramiento(model::Proyecto* p, const std::string& nombre, double superficie,
                                  std::optional<double> U) {
    model::Cerramiento* e =
        orm::make<T>({orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::nombre, nombre),
                      orm::arg(model::Cerramiento::superficie, superficie)});
    if (U) e->set(model::Cerramiento::uConocida, *U);
    return e;
  }
  // A known opening of the project in the element `en`, all glass of transmittance U.
  model::Hueco* hueco(model::Proyecto* p, model::Cerramiento* en, const std::string& nombre, double superficie,
                      double U);
  // An insulation measure of the set with those flags true.
  model::MedidaMejora* aislamiento(std::initializer_list<const model::MedidaMejora::H::Bool*> flags);

  model::Proyecto* base = nullptr;
  model::ConjuntoMedidaMejora* conjunto = nullptr;
};

}  // namespace modeltest
