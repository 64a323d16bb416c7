// The record store through a window session: the add-on started on the sample house, then its
// «Instalaciones» set edited and rated again and again, with the store's size and the process's
// memory at the start and the end (both should stay flat).
#include <spdlog/spdlog.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "programa/sesion.hpp"
#include "asignador.hpp"
#include "bench_size.hpp"
#include "catalog/seleccion.hpp"
#include "model/proyecto/medidas.hpp"
#include "model/proyecto/models.hpp"
#include "orm/model.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using core::Value;

// The resident set of the process, in KiB (the second figure of /proc/self/statm is in pages).
long residentKiB() {
  std::ifstream statm("/proc/self/statm");
  long total = 0, resident = 0;
  if (!(statm >> total >> resident)) return -1;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// What the heap holds in use, in KiB: unlike the resident set, blocks freed and kept by the
// allocator for later do not count. Under the sanitizers the allocator is theirs, which keeps freed
// blocks in quarantine, resident.
long heapEnUsoKiB() {
  if (__sanitizer_get_current_allocated_bytes)
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
  return static_cast<long>(bench::bytesEnUso() / 1024);
}

struct Figura {
  std::size_t registros;
  long memoria;
  long heap;
};

Figura ahora() { return {orm::Store::instance().size(), residentKiB(), heapEnUsoKiB()}; }

}  // namespace

int main(int argc, char** argv) {
  const int ediciones = bench::smallest(argc, argv) ? 10 : 1000;
  spdlog::set_level(spdlog::level::err);

  tarvo::standin::Host anfitrion;
  tarvo::setHost(&anfitrion);
  model::loadModels();
  // The sample, with the renovated building its whole-building group names beside it.
  programa::SesionComplemento sesion(fs::path(NV_DATA_DIR) / "muestra.tarvo", fs::path(NV_DATA_DIR) / "catalogo.sql");
  (void)sesion.arrancar("Norvane");
  addon::EstadoComplemento& estado = sesion.estado();
  addon::EstadoInstalado instalado(estado);

  addon::ConjuntoComplemento* conjunto = nullptr;
  for (addon::ConjuntoComplemento* c : estado.listadoConjuntosMM)
    if (c->value(model::ConjuntoMedidaMejora::nombre) == Value("Instalaciones")) conjunto = c;
  if (!conjunto || conjunto->medidasConjuntoInstalaciones().empty()) {
    std::fprintf(stderr, "the sample's add-on has no «Instalaciones» set with an installation measure\n");
    return 1;
  }
  auto* medida = static_cast<model::MedidaMejoraInstalaciones*>(conjunto->medidasConjuntoInstalaciones().front());

  // What the window does once the user changes the measure: the set rated again and its summary
  // asked (the results and whether the measure changes the installations), the improved building
  // built again for the results page, and the catalogue's solutions listed for the next choice.
  auto edita = [&](int i) {
    medida->set(model::MedidaMejora::inversion, 9000.0 + i);
    conjunto->calculoCalificacion();
    conjunto->guardarResultadosConjunto();
    (void)conjunto->resultadosConjunto();
    (void)medida->hay_cambios_instalacionesTermicas_iluminacion_equiposTerciario();
    (void)medida->hay_cambio_caldera_por_BdC();
    (void)conjunto->convierteEnCasoBase();
    const auto soluciones = catalog::getSolucionSegunCaracteristicas(estado.soluciones, {});
    if (soluciones.empty()) throw std::runtime_error("the sample catalogue has no insulation solution");
  };
  // A first round, so that what a first rating makes once (caches, the host's rated building) is
  // in the figures of the start.
  edita(0);
  const Figura inicio = ahora();
  const auto t0 = std::chrono::steady_clock::now();
  for (int i = 1; i <= ediciones; ++i) edita(i);
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const Figura fin = ahora();

  std::printf("The sample's «Instalaciones» set edited and rated %d times (%.2f ms each)\n", ediciones,
              1000.0 * segundos / ediciones);
  std::printf("%8s %18s %16s %20s\n", "", "records in store", "resident (KiB)", "heap in use (KiB)");
  std::printf("%8s %18zu %16ld %20ld\n", "start", inicio.registros, inicio.memoria, inicio.heap);
  std::printf("%8s %18zu %16ld %20ld\n", "end", fin.registros, fin.memoria, fin.heap);
  std::printf("growth per edit: %.2f records, %.2f KiB resident, %.2f KiB of heap in use\n",
              (static_cast<double>(fin.registros) - static_cast<double>(inicio.registros)) / ediciones,
              static_cast<double>(fin.memoria - inicio.memoria) / ediciones,
              static_cast<double>(fin.heap - inicio.heap) / ediciones);
  // The store holding more records than it did is what this benchmark is for: the run fails.
  if (fin.registros != inicio.registros) {
    std::fprintf(stderr, "the store grew from %zu to %zu records\n", inicio.registros, fin.registros);
    return 1;
  }
  return 0;
}
