// Figures of the project's exchange with a host file: a generated project of 10^4 opaque elements,
// 10^4 openings and 10^4 thermal bridges, with the sample's zones, shading patterns and
// installation rows, saved by the host file writer; then, in the same run, the file read alone
// into host arrays, the whole import of that file into a new project, and the export of that
// project back into host arrays.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "bench_size.hpp"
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

// The host arrays' positions in the envelope array.
constexpr std::size_t kCerramientos = 0, kHuecos = 1, kPuentes = 2;
// Where a bridge row names itself and its element.
constexpr std::size_t kNombrePuente = 0, kElementoPuente = 7;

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

std::string sufijo(int i) { return " " + std::to_string(i); }

// The sample's rows replicated to n of each envelope list, each copy with a name of its own and
// naming the copy of its element: bridge k hangs from element k, opening k from the copy of its own
// element nearest to it.
void ampliar(model::Tarvo& t, int n) {
  Value envolvente = t.miembro(model::Tarvo::datosEnvolvente);
  core::List& listas = envolvente.list();
  const core::List cerramientos = listas.at(kCerramientos).list();
  const core::List huecos = listas.at(kHuecos).list();
  const core::List puentes = listas.at(kPuentes).list();
  core::List nuevosCerramientos, nuevosHuecos, nuevosPuentes;
  for (int i = 0; i < n; ++i) {
    Value c = core::deepCopy(cerramientos[i % cerramientos.size()]);
    const std::string elemento = core::hostText(c.list()[0]) + sufijo(i);
    c.list()[0] = Value::bytes(elemento);
    nuevosCerramientos.push_back(c);

    Value h = core::deepCopy(huecos[i % huecos.size()]);
    core::HostObject& o = h.object();
    o.set("descripcion", Value::bytes(core::hostText(o.get("descripcion")) + sufijo(i)));
    // The copy of the opening's own element nearest to it: an opening stays on the kind of element
    // the sample gives it (a facade, with its orientation).
    const std::size_t m = cerramientos.size();
    std::size_t j = static_cast<std::size_t>(i) % m;
    const std::string dueno = core::hostText(o.get("cerramientoAsociado"));
    for (std::size_t e = 0; e < m; ++e)
      if (core::hostText(cerramientos[e].list()[0]) == dueno) j = e;
    std::size_t k = (static_cast<std::size_t>(i) / m) * m + j;
    if (k >= static_cast<std::size_t>(n)) k = j;
    o.set("cerramientoAsociado", Value::bytes(dueno + sufijo(static_cast<int>(k))));
    nuevosHuecos.push_back(h);

    Value p = core::deepCopy(puentes[i % puentes.size()]);
    p.list()[kNombrePuente] = Value::bytes(core::hostText(p.list()[kNombrePuente]) + sufijo(i));
    p.list()[kElementoPuente] = Value::bytes(elemento);
    nuevosPuentes.push_back(p);
  }
  listas[kCerramientos] = Value::makeList(std::move(nuevosCerramientos));
  listas[kHuecos] = Value::makeList(std::move(nuevosHuecos));
  listas[kPuentes] = Value::makeList(std::move(nuevosPuentes));
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.elementos = 20, .runs = 1};
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  model::loadModels();
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("intercambio_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path archivo = dir / "generado.tarvo";
  {
    auto* t = orm::make<model::Tarvo>();
    t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    ampliar(*t, sizes.elementos);
    t->saveTarvo(archivo);
  }

  double read = 0, import = 0, export_ = 0;
  std::size_t cerramientos = 0, huecos = 0, puentes = 0, exportados = 0, errores = 0;
  // Each run starts from empty registries, as a program that opens one file does.
  for (int i = 0; i < sizes.runs; ++i) {
    orm::Store::instance().clear();
    auto* t = orm::make<model::Tarvo>();
    double r = seconds([&] { t->importarDeArchivo(archivo); });
    orm::Store::instance().clear();
    auto* p = orm::make<model::Proyecto>();
    double im = seconds([&] { p->importarDeArchivoTarvo(archivo); });
    cerramientos = p->related(model::Proyecto::cerramientos).size();
    huecos = p->related(model::Proyecto::huecos).size();
    puentes = p->related(model::Proyecto::puentesTermicos).size();
    double ex = seconds([&] { p->exportarAAplicacionTarvo(); });
    exportados = p->tarvo().listadoHuecos().list().size();
    errores = p->getErroresExportacion().size();
    read = i ? std::min(read, r) : r;
    import = i ? std::min(import, im) : im;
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
  std::printf("  Proyecto::importarDeArchivoTarvo (the whole import) %9.5f   ratio %.2f (aim: within 3)\n", import,
              import / read);
  std::printf("  Proyecto::exportarAAplicacionTarvo                  %9.5f   ratio %.2f\n", export_, export_ / read);
  // The sample holds openings whose check fails: the export lists them and leaves them out.
  std::printf("  openings exported %zu, records listed as not exported %zu\n", exportados, errores);

  orm::Store::instance().clear();
  fs::remove_all(dir);
  return completa ? 0 : 1;
}
