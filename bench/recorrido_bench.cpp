// The certifier's road on the sample house, each step beside a plain read of the same project file:
// the add-on's start-up as the programs start it, a maker's insulation measure given another
// thickness as the opaque wizard gives it and its set rated as step 0 rates it, the PDF report of
// every set as the report button writes it, and the hand-back of every set as the main window's
// confirmed close does it. Each run goes the whole road on a session of its own. Given sizes
// (`recorrido_bench 1000 10000 30000`), it goes the road on the sample enlarged to each, and gives
// each step's growth from one size to the next.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "core/mensaje.hpp"
#include "core/temporal.hpp"
#include "core/value.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/tarvo.hpp"
#include "muestra_ampliada.hpp"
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
  std::vector<core::Mensaje> dejadosFuera;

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

// Each step's times on one project, over `corridas` runs, with what the last run did.
struct Cifras {
  std::string proyecto;
  int corridas = 0;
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

  std::vector<const Tiempos*> pasos() const {
    return {&lectura, &arranque, &apertura, &inicio, &cambio, &calificacion, &informe, &devolucion};
  }
};

Cifras recorre(const fs::path& proyecto, const fs::path& script, int corridas) {
  Cifras c;
  c.proyecto = proyecto.filename().string();
  c.corridas = corridas;
  for (int i = 0; i < corridas; ++i) {
    orm::Store::instance().clear();
    c.lectura.ms.push_back(milisegundos([&] { orm::make<model::Tarvo>()->importarDeArchivo(proyecto); }));
    orm::Store::instance().clear();

    std::optional<programa::SesionVentanas> sesion;
    c.apertura.ms.push_back(milisegundos([&] {
      sesion.emplace(programa::Opciones{.archivo = proyecto, .entrada = programa::Entrada::Complemento}, script);
    }));
    c.inicio.ms.push_back(milisegundos([&] { (void)sesion->arrancar(); }));
    c.arranque.ms.push_back(c.apertura.ms.back() + c.inicio.ms.back());
    addon::EstadoComplemento& estado = sesion->sesion().estado();

    cambiaEspesorYCalifica(estado, c.cambio, c.calificacion, c.hecho);

    tarvo::VentanaPrincipalHost ventana(sesion->sesion().ventana());
    ui::EscritorInformePdf escritor(estado, {});
    escritor.destino = sesion->sesion().copia().parent_path() / "informe.pdf";
    ui::DesenlaceInforme desenlace;
    c.informe.ms.push_back(milisegundos([&] { desenlace = ui::OnButtonInformeMM(estado, &ventana, escritor); }));
    if (desenlace.aviso) throw std::runtime_error("the report: " + *desenlace.aviso + " " + desenlace.causa);
    c.hecho.paginas = escritor.escrito()->paginas;
    c.hecho.conjuntos = estado.listadoConjuntosMM.size();

    CierreSinVentana marco(estado);
    c.devolucion.ms.push_back(milisegundos([&] { ui::cerrarConfirmado(marco, nullptr); }));
    c.hecho.dejadosFuera = marco.dejadosFuera.size();

    sesion.reset();
    orm::Store::instance().clear();
  }
  return c;
}

void imprime(const Cifras& c) {
  std::printf("The certifier's road on %s (%s build, %d run%s, each on a session of its own)\n", c.proyecto.c_str(),
              NV_TIPO_COMPILACION, c.corridas, c.corridas == 1 ? "" : "s");
  std::printf("  %-58s %10s %10s %8s\n", "step", "median ms", "min ms", "ratio");
  const double base = c.lectura.mediana();
  for (const Tiempos* t : c.pasos())
    std::printf("  %-58s %10.1f %10.1f %8.2f\n", t->paso, t->mediana(), t->minimo(), t->mediana() / base);
  std::printf("  (ratio: median over the median of the plain read)\n");
  std::printf("  set «%s», measure «%s»: insulation %.12g cm -> %.12g cm\n", c.hecho.conjunto.c_str(),
              c.hecho.medida.c_str(), c.hecho.espesorAntes, c.hecho.espesorDespues);
  std::printf("  report: %d pages for %zu sets; hand-back: %zu records left out of the host\n", c.hecho.paginas,
              c.hecho.conjuntos, c.hecho.dejadosFuera);
}

// The sample with its envelope replicated to n opaque elements, n openings and n bridges, saved in
// `carpeta` with the renovated building of its whole-building set beside it, where the set looks for
// it. The sample's own rows keep their names, so its sets' measures still find their elements.
fs::path muestraAmpliada(const fs::path& muestra, const fs::path& carpeta, int n) {
  const fs::path archivo = carpeta / ("muestra_" + std::to_string(n) + ".tarvo");
  orm::Store::instance().clear();
  auto* t = orm::make<model::Tarvo>();
  t->importarDeArchivo(muestra);
  bench::ampliar(*t, n, true);
  t->saveTarvo(archivo);
  orm::Store::instance().clear();
  const fs::path rehabilitada = muestra.parent_path() / "muestra-rehabilitada.tarvo";
  fs::copy_file(rehabilitada, carpeta / rehabilitada.filename(), fs::copy_options::overwrite_existing);
  return archivo;
}

}  // namespace

// With no sizes, the road on the sample house, five runs; with sizes, on the sample enlarged to each
// (two runs each), and each step's growth from one size to the next.
int main(int argc, char** argv) {
  const bool pequeno = bench::smallest(argc, argv);
  std::vector<int> tamanos;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--smallest") != 0) {
      const int n = std::atoi(argv[i]);
      if (n <= 0) {
        std::fprintf(stderr, "recorrido_bench: «%s» is no number of elements\n", argv[i]);
        return 2;
      }
      tamanos.push_back(n);
    }
  spdlog::set_level(spdlog::level::err);
  const fs::path muestra = fs::path(NV_DATA_DIR) / "muestra.tarvo";
  const fs::path script = fs::path(NV_DATA_DIR) / "catalogo.sql";

  tarvo::standin::Host anfitrion;
  tarvo::HostInstalado conHost(anfitrion);
  // Once per process, as the host loads the add-on: not one of the road's steps.
  const double carga = milisegundos([] { programa::cargarComplemento(NV_TARVO_DIR); });

  std::vector<Cifras> todas;
  try {
    if (tamanos.empty()) {
      todas.push_back(recorre(muestra, script, pequeno ? 1 : 5));
    } else {
      // Removed with the enlarged projects when it goes, a failed run's included.
      const core::temporal::Propio carpeta =
          core::temporal::Propio::carpeta(fs::temp_directory_path(), "recorrido_bench_");
      for (int n : tamanos)
        todas.push_back(recorre(muestraAmpliada(muestra, carpeta.ruta(), n), script, pequeno ? 1 : 2));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }

  std::printf("The add-on loaded once per process (programa::cargarComplemento): %.1f ms\n", carga);
  for (const Cifras& c : todas) imprime(c);
  if (todas.size() > 1) {
    std::printf("Growth from one size to the next (median at the larger size over median at the smaller)\n");
    std::printf("  %-58s", "");
    for (std::size_t i = 1; i < tamanos.size(); ++i) std::printf("  %6d-%-7d", tamanos[i - 1], tamanos[i]);
    std::printf("\n");
    for (std::size_t k = 0; k < todas[0].pasos().size(); ++k) {
      std::printf("  %-58s", todas[0].pasos()[k]->paso);
      for (std::size_t i = 1; i < todas.size(); ++i)
        std::printf("  %14.2f", todas[i].pasos()[k]->mediana() / todas[i - 1].pasos()[k]->mediana());
      std::printf("\n");
    }
  }
  return 0;
}
