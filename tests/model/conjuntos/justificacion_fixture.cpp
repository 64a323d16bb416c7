// What the tests of the renovated elements and the mean transmittances share.
#include "justificacion_fixture.hpp"

#include "model/conjuntos/conjuntos.hpp"

namespace modeltest {

using namespace model;

void ConjuntoJustificacionTest::SetUp() {
  ModelTest::SetUp();
  // The base project must exist before the set, which takes it as its project on creation.
  base = orm::make<Proyecto>();
  conjunto = orm::make<ConjuntoMedidaMejora>(
      {orm::arg(ConjuntoMedidaMejora::nombre, "Envolvente"), orm::arg(ConjuntoMedidaMejora::proyecto, base)});
}

// Each call links a fresh, empty project in place of the last, so keep the returned pointer to
// fill it with elements.
Proyecto* ConjuntoJustificacionTest::proyectoMejorado() {
  Proyecto* p = orm::make<Proyecto>();
  conjunto->set(ConjuntoMedidaMejora::proyectoMejorado, p);
  return p;
}

Hueco* ConjuntoJustificacionTest::hueco(Proyecto* p, Cerramiento* en, const std::string& nombre, double superficie,
                                        double U) {
  Hueco* h = orm::make<HuecoConocido>({orm::arg(Hueco::proyecto, p), orm::arg(Hueco::cerramiento, en),
                                       orm::arg(Hueco::nombre, nombre), orm::arg(Hueco::superficie, superficie)});
  h->set(Hueco::porcMarco, 0.0);
  // Glass and frame share one U, so weighting them by frame share gives U back: with U = 2 and no
  // frame, 0 · 2 + 1 · 2 = 2.
  h->set(Hueco::UvidrioConocido, U);
  h->set(Hueco::UmarcoConocido, U);
  return h;
}

MedidaMejora* ConjuntoJustificacionTest::aislamiento(std::initializer_list<const MedidaMejora::H::Bool*> flags) {
  MedidaMejora* m = orm::make<MedidaMejoraAislamiento>();
  m->set(MedidaMejora::conjunto, conjunto);
  // Flags come as pointers to the field handles and must not be null; those not listed keep their
  // default.
  for (const MedidaMejora::H::Bool* f : flags) m->set(*f, true);
  return m;
}

}  // namespace modeltest
