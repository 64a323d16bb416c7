// A model project with one south facade and one roof, the copies of its openings in an engine
// project of the building type asked for, and a fake host that scripts the glazing's monthly solar
// factor and the table of shutters lowered.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "iso52016/copias.hpp"
#include "model/envolvente/cubiertas.hpp"
#include "model/envolvente/fachadas.hpp"
#include "model_fixture.hpp"

namespace iso52016test {

// The glazing's scripted monthly solar factor: 0.05, 0.10, ... 0.60, one value per month, so a
// month read in another's place shows.
inline std::vector<double> factorSolarPorMes() {
  std::vector<double> v;
  for (int m = 1; m <= 12; ++m) v.push_back(0.05 * m);
  return v;
}

class SolarTest : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    host = &instalarHostFalso();
    host->fijaFactorSolarCalculado(factorSolarPorMes());
    // South, zone D3: the summer threshold rows tell months apart, the winter one (500) too.
    std::vector<tarvo::PersianasBajadas> tabla;
    for (const double umbral : {300.0, 500.0}) {
      tarvo::PersianasBajadas r{.orientacion = "Sur", .umbralActivacionProteccionSolar = umbral, .zonaClimatica = "D3"};
      for (std::size_t m = 0; m < 12; ++m) r.fraccion[m] = (umbral == 300.0 ? 0.01 : 0.02) * static_cast<double>(m + 1);
      tabla.push_back(r);
    }
    host->fijaPersianasBajadas(std::move(tabla));
    p = orm::make<model::Proyecto>();
    fachada = elemento<model::FachadaExteriorConocida>("F", 20.0, "Sur");
    cubierta = elemento<model::CubiertaExteriorConocida>("C", 50.0, nullptr);
  }

  template <class T>
  model::Cerramiento* elemento(const std::string& nombre, double superficie, const char* orientacion) {
    auto* e = orm::make<T>({orm::arg(model::Cerramiento::proyecto, p), orm::arg(model::Cerramiento::nombre, nombre),
                            orm::arg(model::Cerramiento::superficie, superficie)});
    e->set(model::Cerramiento::uConocida, 0.5);
    e->set(model::Cerramiento::masaM2Conocida, 250.0);
    if (orientacion) e->set(model::Cerramiento::orientacion, orientacion);
    return e;
  }

  // A known opening of U 2.5 and solar factor `g`, `porcMarco` per cent of frame.
  model::Hueco* ventana(model::Cerramiento* en, const std::string& nombre, double superficie, double g = 0.6,
                        double porcMarco = 0.0) {
    model::Hueco* h = orm::make<model::HuecoConocido>(
        {orm::arg(model::Hueco::proyecto, p), orm::arg(model::Hueco::cerramiento, en),
         orm::arg(model::Hueco::nombre, nombre), orm::arg(model::Hueco::superficie, superficie)});
    h->set(model::Hueco::porcMarco, porcMarco);
    h->set(model::Hueco::UvidrioConocido, 2.5);
    h->set(model::Hueco::UmarcoConocido, 2.5);
    h->set(model::Hueco::GvidrioConocido, g);
    return h;
  }

  // The copy of `h` in a new engine project of the building type given, its threshold `umbral`.
  iso52016::HuecoISO52016& copia(model::Hueco* h, const std::string& tipoEdificio,
                                 std::optional<double> umbral = std::nullopt) {
    iso52016::DatosProyectoISO52016 datos;
    datos.tipoEdificio = tipoEdificio;
    iso = std::make_unique<iso52016::ProyectoISO52016>(datos);
    iso52016::HuecoISO52016& c = iso->creaHuecoIso(*h);
    c.umbralActivacionProteccionSolar = umbral;
    return c;
  }

  modeltest::HostFalso* host = nullptr;
  model::Proyecto* p = nullptr;
  model::Cerramiento* fachada = nullptr;
  model::Cerramiento* cubierta = nullptr;
  std::unique_ptr<iso52016::ProyectoISO52016> iso;
};

}  // namespace iso52016test
