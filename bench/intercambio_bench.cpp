// Figures of the project's exchange with a host file: a generated project of 10^4 opaque elements,
// 10^4 openings and 10^4 thermal bridges, with the sample's zones, shading patterns and
// installation rows, saved by the host file writer; then, in the same run, the file read alone
// into host arrays, the whole import of that file into a new project, and the export of that
// project back into host arrays. The import rates the file's measure groups through the host, each
// group a whole improved building (the stand-in's rating): that time is the host's and is given
// apart, and the import's aim is taken without it.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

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
  int elementos = 10000;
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

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.elementos = 20, .runs = 1};
  HostCronometrado host;
  tarvo::setHost(&host);
  model::loadModels();
  namespace fs = std::filesystem;
  fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "intercambio_bench_");
  const fs::path archivo = dir / "generado.tarvo";
  {
    auto* t = orm::make<model::Tarvo>();
    t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    bench::ampliar(*t, sizes.elementos);
    t->saveTarvo(archivo);
  }

  double read = 0, import = 0, export_ = 0, propia = 0, enGrupos = 0;
  int grupos = 0;
  std::size_t cerramientos = 0, huecos = 0, puentes = 0, exportados = 0, errores = 0;
  std::map<std::string, std::size_t> noExportados;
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
    cerramientos = p->related(model::Proyecto::cerramientos).size();
    huecos = p->related(model::Proyecto::huecos).size();
    puentes = p->related(model::Proyecto::puentesTermicos).size();
    double ex = seconds([&] { p->exportarAAplicacionTarvo(); });
    exportados = p->tarvo().listadoHuecos().list().size();
    const std::vector<model::ErrorExportacion> lista = p->getErroresExportacion();
    errores = lista.size();
    noExportados.clear();
    for (const model::ErrorExportacion& e : lista) ++noExportados[e.clase->name()];
    read = i ? std::min(read, r) : r;
    if (!i || im < import) {
      enGrupos = host.enGrupos;
      grupos = host.grupos;
    }
    import = i ? std::min(import, im) : im;
    propia = i ? std::min(propia, im - host.enGrupos) : im - host.enGrupos;
    export_ = i ? std::min(export_, ex) : ex;
  }
  const std::size_t n = static_cast<std::size_t>(sizes.elementos);
  const bool completa = cerramientos == n && huecos == n && puentes == n;
  if (!completa)
    std::fprintf(stderr, "imported %zu elements, %zu openings and %zu bridges; expected %zu of each\n", cerramientos,
                 huecos, puentes, n);

  std::printf("Host file exchange, %d opaque elements, %d openings, %d thermal bridges (seconds, best of %d)\n",
              sizes.elementos, sizes.elementos, sizes.elementos, sizes.runs);
  std::printf("  Tarvo::importarDeArchivo (the file read alone)      %9.5f\n", read);
  std::printf("  Proyecto::importarDeArchivoTarvo (the whole import) %9.5f   ratio %.2f\n", import, import / read);
  std::printf("    of which the host rating %d measure groups          %9.5f\n", grupos, enGrupos);
  std::printf("  the import without the host's group ratings         %9.5f   ratio %.2f (aim: within 3)\n", propia,
              propia / read);
  std::printf("  Proyecto::exportarAAplicacionTarvo                  %9.5f   ratio %.2f\n", export_, export_ / read);
  // The sample holds openings whose check fails: the export lists them and leaves them out.
  std::printf("  openings exported %zu, records listed as not exported %zu\n", exportados, errores);
  for (const auto& [clase, cuantos] : noExportados) std::printf("    %-40s %zu\n", clase.c_str(), cuantos);

  orm::Store::instance().clear();
  fs::remove_all(dir);
  return completa ? 0 : 1;
}
