// The certifier's road on the sample house, each step beside a plain read of the same project file:
// the add-on's start-up as the programs start it, a maker's insulation measure given another
// thickness as the opaque wizard gives it and its set rated as step 0 rates it, the PDF report of
// every set as the report button writes it, and the hand-back of every set as the main window's
// confirmed close does it. Each run goes the whole road on a session of its own.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/devolucion.hpp"
#include "addon/estado.hpp"
#include "addon/fixeddata.hpp"
#include "addon/medidas_fabricante.hpp"
#include "bench_size.hpp"
#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/tarvo.hpp"
#include "orm/model.hpp"
#include "programa/programa.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "tarvo/ventana_host.hpp"
#include "ui/logica/cierre.hpp"
#include "ui/logica/copias.hpp"
#include "ui/logica/informe.hpp"
#include "ui/logica/informe_pdf.hpp"
#include "ui/logica/panel_opaco.hpp"
#include "ui/logica/paso0.hpp"
#include "ui/logica/pasos_opacos.hpp"

namespace {

namespace fs = std::filesystem;

double milisegundos(const std::function<void()>& trabajo) {
  const auto inicio = std::chrono::steady_clock::now();
  trabajo();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
}

struct Tiempos {
  const char* paso;
  std::vector<double> ms;

  double mediana() const {
    std::vector<double> v = ms;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
  }
  double minimo() const { return *std::min_element(ms.begin(), ms.end()); }
};

// The main window as its confirmed close drives it, without the window: its export is the one the
// window's own export runs.
class CierreSinVentana : public ui::MarcoCierre {
 public:
  explicit CierreSinVentana(addon::EstadoComplemento& estado) : estado_(estado) {}
  void hacerModal(bool) override {}
  void exportar() override {
    dejadosFuera = addon::exportarAInterfazTarvo(estado_, addon::fixeddata::datos().fabricante);
  }
  void destruir() override {}
  std::vector<std::string> dejadosFuera;

 private:
  addon::EstadoComplemento& estado_;
};

// The first maker's insulation measure of the sets, in the sets' order, with its set.
struct MedidaEditada {
  addon::ConjuntoComplemento* conjunto = nullptr;
  model::MedidaMejora* medida = nullptr;
};
MedidaEditada aislamientoDelFabricante(const addon::EstadoComplemento& estado) {
  for (addon::ConjuntoComplemento* c : estado.listadoConjuntosMM)
    for (model::MedidaMejora* m : c->medidasConjuntoAislamiento())
      if (const addon::MedidaFabricante* f = addon::comoMedidaFabricante(m); f && f->esAislamiento()) return {c, m};
  throw std::runtime_error("no set of the sample holds a maker's insulation measure");
}

// What the road did on its last run, printed under the figures.
struct Recorrido {
  std::string conjunto;
  std::string medida;
  double espesorAntes = 0.0;
  double espesorDespues = 0.0;
  int paginas = 0;
  std::size_t conjuntos = 0;
  std::size_t dejadosFuera = 0;
};

// The set opened for editing as the set list opens it (its undo copy taken, step 0 built and
// rated), then its measure reopened in the opaque wizard, the first catalogue thickness of its
// insulation other than its own chosen in the panel and Continue pressed. Untimed: opening the
// set; timed apart: the change and step 0's rating once the wizard returns to it.
void cambiaEspesorYCalifica(addon::EstadoComplemento& estado, Tiempos& cambio, Tiempos& calificacion,
                            Recorrido& hecho) {
  const MedidaEditada editada = aislamientoDelFabricante(estado);
  addon::ConjuntoComplemento& conjunto = *editada.conjunto;
  estado.conjunto = &conjunto;
  ui::crearConjuntoCopia(estado);
  (void)ui::calificarPaso0(estado, conjunto);

  double espesor = 0.0;
  cambio.ms.push_back(milisegundos([&] {
    const ui::Edicion edicion = ui::prepararEdicion(estado, *editada.medida);
    if (edicion != ui::Edicion::Fachada && edicion != ui::Edicion::Cubierta && edicion != ui::Edicion::Suelo)
      throw std::runtime_error("the maker's insulation measure does not reopen in an opaque wizard");
    ui::crearMedidaSeleccionadaCopia(estado);
    addon::MedidaFabricante& medida = *estado.medidaSeleccionada;
    ui::EstadoPanelOpaco panel;
    ui::cargarDatos(panel, medida);
    if (!panel.aislamientoSeleccionado) throw std::runtime_error("the measure's insulation is not offered");
    const std::optional<double> antes = panel.getAislamientoSeleccionado();
    const std::vector<double>& lista = panel.aislamientoSeleccionado->listaEspesores;
    const auto otro = std::find_if(lista.begin(), lista.end(), [&](double v) { return !antes || v != *antes; });
    if (otro == lista.end()) throw std::runtime_error("the measure's insulation lists no other thickness");
    espesor = *otro;
    ui::cargarEspesorAislamiento(panel, espesor);
    ui::completarMedidaOpaca(estado, medida, panel);
    ui::guardarMedidaOpaca(estado, medida, ui::elementosPorDefecto(medida, conjunto));
    hecho.espesorAntes = antes.value_or(0.0);
  }));
  if (editada.medida->get(model::MedidaMejora::nuevoEspesor) != espesor)
    throw std::runtime_error("the thickness chosen did not reach the measure");

  resultados::ResultadoMM resultado;
  calificacion.ms.push_back(milisegundos([&] { resultado = ui::calificarPaso0(estado, conjunto); }));
  if (resultado.vacio) throw std::runtime_error("step 0 gave the edited set no result");
  hecho.conjunto = core::toText(conjunto.value(model::ConjuntoMedidaMejora::nombre));
  hecho.medida = core::toText(editada.medida->value(model::MedidaMejora::nombre));
  hecho.espesorDespues = espesor;
}

}  // namespace

int main(int argc, char** argv) {
  const int corridas = bench::smallest(argc, argv) ? 1 : 5;
  spdlog::set_level(spdlog::level::err);
  const fs::path muestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
  const fs::path script = fs::path(NV_DATA_DIR) / "catalogo.sql";

  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost(anfitrion);
  // Once per process, as the host loads the add-on: not one of the road's steps.
  const double carga = milisegundos([] { programa::cargarComplemento(NV_TARVO_DIR); });

  Tiempos lectura{"the project file read alone (Tarvo::importarDeArchivo)", {}};
  Tiempos arranque{"the add-on's start-up (SesionVentanas, arrancar)", {}};
  // Its two halves: the copy opened in the host with the catalogue made from its script; then both
  // imports, the catalogue read, the building rated and the stored sets rebuilt.
  Tiempos apertura{"  of which the project opened, the catalogue made", {}};
  Tiempos inicio{"  of which the imports, rating and sets (arrancar)", {}};
  Tiempos cambio{"a thickness changed (opaque wizard, Continue)", {}};
  Tiempos calificacion{"the set rated (ui::calificarPaso0)", {}};
  Tiempos informe{"the report of every set (ui::OnButtonInformeMM)", {}};
  Tiempos devolucion{"the hand-back (ui::cerrarConfirmado)", {}};
  Recorrido hecho;
  try {
    for (int i = 0; i < corridas; ++i) {
      orm::Store::instance().clear();
      lectura.ms.push_back(milisegundos([&] { orm::make<model::Tarvo>()->importarDeArchivo(muestra); }));
      orm::Store::instance().clear();

      std::optional<programa::SesionVentanas> sesion;
      apertura.ms.push_back(milisegundos([&] {
        sesion.emplace(programa::Opciones{.archivo = muestra, .entrada = programa::Entrada::Complemento}, script);
      }));
      inicio.ms.push_back(milisegundos([&] { (void)sesion->arrancar(); }));
      arranque.ms.push_back(apertura.ms.back() + inicio.ms.back());
      addon::EstadoComplemento& estado = sesion->sesion().estado();

      cambiaEspesorYCalifica(estado, cambio, calificacion, hecho);

      tarvo::VentanaPrincipalHost ventana(sesion->sesion().ventana());
      ui::EscritorInformePdf escritor(estado, {});
      escritor.destino = sesion->sesion().copia().parent_path() / "informe.pdf";
      ui::DesenlaceInforme desenlace;
      informe.ms.push_back(milisegundos([&] { desenlace = ui::OnButtonInformeMM(estado, &ventana, escritor); }));
      if (desenlace.aviso) throw std::runtime_error("the report: " + *desenlace.aviso + " " + desenlace.causa);
      hecho.paginas = escritor.escrito()->paginas;
      hecho.conjuntos = estado.listadoConjuntosMM.size();

      CierreSinVentana marco(estado);
      devolucion.ms.push_back(milisegundos([&] { ui::cerrarConfirmado(marco, nullptr); }));
      hecho.dejadosFuera = marco.dejadosFuera.size();

      sesion.reset();
      orm::Store::instance().clear();
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }

  std::printf("The certifier's road on %s (%s build, %d run%s, each on a session of its own)\n",
              muestra.filename().string().c_str(), NV_TIPO_COMPILACION, corridas, corridas == 1 ? "" : "s");
  std::printf("  the add-on loaded once per process (programa::cargarComplemento): %.1f ms\n", carga);
  std::printf("  %-58s %10s %10s %8s\n", "step", "median ms", "min ms", "ratio");
  const double base = lectura.mediana();
  for (const Tiempos* t : {&lectura, &arranque, &apertura, &inicio, &cambio, &calificacion, &informe, &devolucion})
    std::printf("  %-58s %10.1f %10.1f %8.2f\n", t->paso, t->mediana(), t->minimo(), t->mediana() / base);
  std::printf("  (ratio: median over the median of the plain read)\n");
  std::printf("  set «%s», measure «%s»: insulation %.12g cm -> %.12g cm\n", hecho.conjunto.c_str(),
              hecho.medida.c_str(), hecho.espesorAntes, hecho.espesorDespues);
  std::printf("  report: %d pages for %zu sets; hand-back: %zu records left out of the host\n", hecho.paginas,
              hecho.conjuntos, hecho.dejadosFuera);
  return 0;
}
