// Figures of the project's exchange with a host file: a generated project of n opaque elements,
// n openings and n thermal bridges (10^3, 10^4 and 10^5 in one run, or the sizes given), with the
// sample's zones, shading patterns and installation rows, saved by the host file writer; then, in
// the same run, the file read alone into host arrays, the whole import of that file into a new
// project, and the export of that project back into host arrays. The import rates the file's
// measure groups through the host, each group a whole improved building (the stand-in's rating):
// that time is the host's and is given apart, and the import's aim is taken without it. The
// import's chain is then run again one step at a time, each step timed, and each figure's growth
// from one size to the next is given at the end.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench_size.hpp"
#include "muestra_ampliada.hpp"
#include "core/temporal.hpp"
#include "core/value.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/envolvente/puentes_termicos.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

using core::Value;

struct Sizes {
  std::vector<int> elementos = {1000, 10000, 100000};
  int runs = 3;
};
Sizes sizes;

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The stand-in host, keeping the time spent rating measure groups.
class HostCronometrado : public tarvo::standin::Host {
 public:
  void calificacionGrupoMedidasMejora(core::HostObject& grupo) override {
    ++grupos;
    enGrupos += seconds([&] { tarvo::standin::Host::calificacionGrupoMedidasMejora(grupo); });
  }
  double enGrupos = 0;
  int grupos = 0;
};

// One step of the import's chain (Proyecto::importarDeArchivoTarvo, then importarDeTarvo), in its order.
struct Paso {
  const char* nombre;
  void (*correr)(model::Proyecto&, const std::filesystem::path&);
};
const Paso kPasos[] = {
    {"Tarvo::importarDeArchivo",
     [](model::Proyecto& p, const std::filesystem::path& a) {
       p.tarvo().set(model::Tarvo::proyecto, &p);
       p.tarvo().importarDeArchivo(a);
     }},
    {"Tarvo::calculoCalificacion (the host's base rating)",
     [](model::Proyecto& p, const std::filesystem::path&) { p.tarvo().calculoCalificacion(); }},
    {"importarDeTarvoCasoBaseDatosAdicionales",
     [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoCasoBaseDatosAdicionales(); }},
    {"importarDeTarvoVersion", [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoVersion(); }},
    {"importarDeTarvoDatosGenerales",
     [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoDatosGenerales(); }},
    {"importarDeTarvoZonas", [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoZonas(); }},
    {"importarDeTarvoPatronesSombra",
     [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoPatronesSombra(); }},
    {"importarDeTarvoCerramientos",
     [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoCerramientos(); }},
    {"importarDeTarvoHuecos", [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoHuecos(); }},
    {"importarDeTarvoPuentesTermicos",
     [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoPuentesTermicos(); }},
    {"importarDeTarvoInstalaciones",
     [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoInstalaciones(); }},
    {"importarDeTarvoConjuntos (with the host's group ratings)",
     [](model::Proyecto& p, const std::filesystem::path&) { p.importarDeTarvoConjuntos(); }},
};
constexpr std::size_t kNumPasos = std::size(kPasos);

struct Cifras {
  int elementos = 0;
  double read = 0, import = 0, export_ = 0, propia = 0, enGrupos = 0;
  int grupos = 0;
  std::size_t cerramientos = 0, huecos = 0, puentes = 0, exportados = 0, errores = 0;
  std::map<std::string, std::size_t> noExportados;
  double pasos[kNumPasos] = {};
  double gruposEnPasos = 0;
  bool completa = false;
};

Cifras medir(HostCronometrado& host, int elementos, const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const fs::path archivo = dir / ("generado_" + std::to_string(elementos) + ".tarvo");
  orm::Store::instance().clear();
  {
    auto* t = orm::make<model::Tarvo>();
    t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    bench::ampliar(*t, elementos);
    t->saveTarvo(archivo);
  }

  Cifras c;
  c.elementos = elementos;
  double& read = c.read;
  double& import = c.import;
  double& export_ = c.export_;
  double& propia = c.propia;
  // Each run starts from empty registries, as a program that opens one file does.
  for (int i = 0; i < sizes.runs; ++i) {
    orm::Store::instance().clear();
    auto* t = orm::make<model::Tarvo>();
    double r = seconds([&] { t->importarDeArchivo(archivo); });
    orm::Store::instance().clear();
    auto* p = orm::make<model::Proyecto>();
    host.enGrupos = 0;
    host.grupos = 0;
    double im = seconds([&] { p->importarDeArchivoTarvo(archivo); });
    c.cerramientos = p->related(model::Proyecto::cerramientos).size();
    c.huecos = p->related(model::Proyecto::huecos).size();
    c.puentes = p->related(model::Proyecto::puentesTermicos).size();
    double ex = seconds([&] { p->exportarAAplicacionTarvo(); });
    c.exportados = p->tarvo().listadoHuecos().list().size();
    const std::vector<model::ErrorExportacion> lista = p->getErroresExportacion();
    c.errores = lista.size();
    c.noExportados.clear();
    for (const model::ErrorExportacion& e : lista) ++c.noExportados[e.clase->name()];
    read = i ? std::min(read, r) : r;
    if (!i || im < import) {
      c.enGrupos = host.enGrupos;
      c.grupos = host.grupos;
    }
    import = i ? std::min(import, im) : im;
    propia = i ? std::min(propia, im - host.enGrupos) : im - host.enGrupos;
    export_ = i ? std::min(export_, ex) : ex;

    // The same chain again, one step at a time.
    orm::Store::instance().clear();
    auto* q = orm::make<model::Proyecto>();
    host.enGrupos = 0;
    for (std::size_t k = 0; k < kNumPasos; ++k) {
      const double s = seconds([&] { kPasos[k].correr(*q, archivo); });
      c.pasos[k] = i ? std::min(c.pasos[k], s) : s;
    }
    c.gruposEnPasos = i ? std::min(c.gruposEnPasos, host.enGrupos) : host.enGrupos;
  }
  const std::size_t n = static_cast<std::size_t>(elementos);
  c.completa = c.cerramientos == n && c.huecos == n && c.puentes == n;
  if (!c.completa)
    std::fprintf(stderr, "imported %zu elements, %zu openings and %zu bridges; expected %zu of each\n", c.cerramientos,
                 c.huecos, c.puentes, n);
  orm::Store::instance().clear();
  return c;
}

void imprimir(const Cifras& c) {
  const double read = c.read, import = c.import, propia = c.propia, export_ = c.export_;
  std::printf("Host file exchange, %d opaque elements, %d openings, %d thermal bridges (seconds, best of %d)\n",
              c.elementos, c.elementos, c.elementos, sizes.runs);
  std::printf("  Tarvo::importarDeArchivo (the file read alone)      %9.5f\n", read);
  std::printf("  Proyecto::importarDeArchivoTarvo (the whole import) %9.5f   ratio %.2f\n", import, import / read);
  std::printf("    of which the host rating %d measure groups          %9.5f\n", c.grupos, c.enGrupos);
  std::printf("  the import without the host's group ratings         %9.5f   ratio %.2f (aim: within 3)\n", propia,
              propia / read);
  std::printf("  Proyecto::exportarAAplicacionTarvo                  %9.5f   ratio %.2f\n", export_, export_ / read);
  // The sample holds openings whose check fails: the export lists them and leaves them out.
  std::printf("  openings exported %zu, records listed as not exported %zu\n", c.exportados, c.errores);
  for (const auto& [clase, cuantos] : c.noExportados) std::printf("    %-40s %zu\n", clase.c_str(), cuantos);
  std::printf("  the import's chain one step at a time:\n");
  for (std::size_t k = 0; k < kNumPasos; ++k) std::printf("    %-58s %9.5f\n", kPasos[k].nombre, c.pasos[k]);
  std::printf("    %-58s %9.5f\n", "of which the host rating the measure groups", c.gruposEnPasos);
}

// How much each figure grew from one size to the next: within 12 from 10^4 to 10^5 is the aim.
void imprimirCrecimiento(const std::vector<Cifras>& todas) {
  if (todas.size() < 2) return;
  std::printf("Growth from one size to the next (time at the larger size over time at the smaller)\n");
  std::printf("  %-58s", "");
  for (std::size_t i = 1; i < todas.size(); ++i) std::printf("  %6d-%-7d", todas[i - 1].elementos, todas[i].elementos);
  std::printf("\n");
  const auto fila = [&](const char* nombre, const std::function<double(const Cifras&)>& cifra) {
    std::printf("  %-58s", nombre);
    for (std::size_t i = 1; i < todas.size(); ++i) {
      const double antes = cifra(todas[i - 1]);
      std::printf("  %14.2f", antes > 0 ? cifra(todas[i]) / antes : 0.0);
    }
    std::printf("\n");
  };
  fila("the file read alone", [](const Cifras& c) { return c.read; });
  fila("the whole import", [](const Cifras& c) { return c.import; });
  fila("the host rating the measure groups", [](const Cifras& c) { return c.enGrupos; });
  fila("the import without the host's group ratings", [](const Cifras& c) { return c.propia; });
  fila("the export", [](const Cifras& c) { return c.export_; });
  for (std::size_t k = 0; k < kNumPasos; ++k)
    fila(kPasos[k].nombre, [k](const Cifras& c) { return c.pasos[k]; });
}

}  // namespace

// Sizes may be given (numbers of each envelope list), and --runs N; --smallest is the test
// command's single small pass.
int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) {
    sizes = {.elementos = {20}, .runs = 1};
  } else {
    std::vector<int> dadas;
    for (int i = 1; i < argc; ++i) {
      if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
        sizes.runs = std::max(1, std::atoi(argv[++i]));
      } else if (const int n = std::atoi(argv[i]); n > 0) {
        dadas.push_back(n);
      } else {
        std::fprintf(stderr, "usage: intercambio_bench [--smallest] [--runs N] [elements...]\n");
        return 2;
      }
    }
    if (!dadas.empty()) sizes.elementos = dadas;
  }
  HostCronometrado host;
  tarvo::setHost(&host);
  model::loadModels();
  namespace fs = std::filesystem;
  fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "intercambio_bench_");
  std::vector<Cifras> todas;
  bool completa = true;
  for (int n : sizes.elementos) {
    todas.push_back(medir(host, n, dir));
    imprimir(todas.back());
    std::fflush(stdout);
    completa = completa && todas.back().completa;
  }
  imprimirCrecimiento(todas);
  fs::remove_all(dir);
  return completa ? 0 : 1;
}
