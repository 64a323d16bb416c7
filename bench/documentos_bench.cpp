// Figures of the project's exchange-document pair: a generated project of 10^4 opaque elements,
// 10^4 openings and 10^4 thermal bridges (the sample's rows replicated, with its zones, patterns and
// installations), read from its host file; both documents written as text by the project's writers
// and read back into a fresh project (parsed by the host's reader, then the project's import),
// beside a bare libxml2 write and parse of the same documents' bytes (the write from libxml2's own
// tree of each document, parsed once beforehand). Each size runs in a process of its own. Its peak
// memory is that of one pair's work, the first run's export and import (the most the process held
// resident then, above what it held before), beside the most the allocator counted in blocks in use
// over the same work, and the resident peak over every run: the resident set also holds the pages
// of blocks freed, which the allocator keeps a while for the next ones, and the later runs meet
// those the earlier ones left.
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "asignador.hpp"
#include "bench_size.hpp"
#include "core/temporal.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/conjuntos/conjuntos.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/intercambio/importacion_documentos.hpp"
#include "model/proyecto/busqueda_documentos.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "muestra_ampliada.hpp"
#include "orm/model.hpp"
#include "tarvo/lectura_documentos.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

struct Sizes {
  std::vector<int> elementos = {1000, 10000, 100000};
  int runs = 3;
  // Above this many elements the pair with the sample's measure sets is not timed: reading it back
  // rates each set, which grows as the host's rating does (intercambio_bench times that).
  int conConjuntosHasta = 10000;
};
Sizes sizes;

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Documento arbol(const std::string& texto) {
  return Documento(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET),
                   &xmlFreeDoc);
}

// Best of `runs` timings of `work`.
double mejor(int runs, const std::function<void()>& work) {
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    const double t = seconds(work);
    best = i ? std::min(best, t) : t;
  }
  return best;
}

// The tree written as indented UTF-8 text, as the project's writer writes it; its length.
std::size_t escribe(xmlDoc* doc) {
  xmlChar* texto = nullptr;
  int longitud = 0;
  xmlDocDumpFormatMemoryEnc(doc, &texto, &longitud, "UTF-8", 1);
  xmlFree(texto);
  return static_cast<std::size_t>(longitud);
}

// The largest resident set the process has held, in bytes: since it started, or since the last
// `reiniciaPicoResidente`.
std::size_t picoMemoria() {
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return static_cast<std::size_t>(uso.ru_maxrss) * 1024;
}

// Starts the largest resident set afresh from what the process holds now (Linux's clear_refs);
// false where the system refuses it.
bool reiniciaPicoResidente() {
  std::FILE* f = std::fopen("/proc/self/clear_refs", "w");
  if (!f) return false;
  const bool escrito = std::fputs("5", f) >= 0;
  return std::fclose(f) == 0 && escrito;
}

// What the process holds resident now, in bytes.
std::size_t memoriaResidente() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  long total = 0, residente = 0;
  if (f) {
    if (std::fscanf(f, "%ld %ld", &total, &residente) != 2) residente = 0;
    std::fclose(f);
  }
  return static_cast<std::size_t>(residente) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The figures at one size; the process's exit status.
int mideTamano(int elementos) {
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  model::loadModels();
  namespace fs = std::filesystem;
  const fs::path dir = core::temporal::creaCarpeta(fs::temp_directory_path(), "documentos_bench_");
  const fs::path archivo = dir / "generado.tarvo";
  {
    auto* t = orm::make<model::Tarvo>();
    t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    bench::ampliar(*t, elementos);
    t->saveTarvo(archivo);
  }
  orm::Store::instance().clear();
  auto* p = orm::make<model::Proyecto>();
  p->importarDeArchivoTarvo(archivo);
  const std::size_t cerramientos = p->related(model::Proyecto::cerramientos).size();
  const std::size_t huecos = p->related(model::Proyecto::huecos).size();

  // The runs of the pair: each the export of `proyecto` and the import of its texts into a new
  // project (each run into its own, removed after the run); then libxml2 on the same bytes, apart, so
  // that its trees are not counted in the documents' peak. The peaks are counted from the start of
  // the documents' work: one pair's work after the first run, and all of it at the end.
  struct Picos {
    std::size_t residente = 0, enUso = 0;
  };
  struct Medida {
    double exporta = 0, importa = 0, bareEscribe = 0, bareLee = 0;
    std::size_t bytes = 0, bytesEscritos = 0, leidos = 0, huecosLeidos = 0;
    model::documentosIntercambio::Textos textos;
    Picos unPar;
  };
  auto mide = [&](model::Proyecto& proyecto) {
    Medida m;
    model::documentosIntercambio::Textos& textos = m.textos;
    for (int i = 0; i < sizes.runs; ++i) {
      const double e =
          seconds([&] { textos = model::documentosIntercambio::escribir(proyecto, dir, std::string("2026-01-01")); });
      m.exporta = i ? std::min(m.exporta, e) : e;
      m.bytes = textos.gbxml.size() + textos.quenta.size();
      model::Proyecto* leido = nullptr;
      const orm::Store::Mark marca = orm::Store::instance().mark();
      const double t = seconds([&] {
        tarvo::documentosIntercambio::ParLeido par{tarvo::documentosIntercambio::leerDocumento(textos.gbxml, "gbXML"),
                                                  tarvo::documentosIntercambio::leerDocumento(textos.quenta, "Quenta"),
                                                  model::documentos::prefijosPropios(), dir};
        leido = model::importacion_documentos::importarEnProyectoNuevo(std::move(par)).proyecto;
      });
      m.importa = i ? std::min(m.importa, t) : t;
      m.leidos = leido->related(model::Proyecto::cerramientos).size();
      m.huecosLeidos = leido->holds(model::Proyecto::huecos) ? leido->related(model::Proyecto::huecos).size() : 0;
      leido->delete_();
      // A deleted record stays in the store, with its values, until the store is cleared: each run's
      // project goes for good, so that the peak is one read's and not the runs' added up.
      orm::TemporaryRecords hechos;
      hechos.takeMadeSince(marca);
      if (i == 0) m.unPar = {picoMemoria(), bench::picoEnUso()};
    }
    return m;
  };
  auto mideLibxml2 = [&](Medida& m) {
    {
      const Documento gbxml = arbol(m.textos.gbxml);
      const Documento quenta = arbol(m.textos.quenta);
      if (!gbxml || !quenta) return false;
      m.bareEscribe = mejor(sizes.runs, [&] { m.bytesEscritos = escribe(gbxml.get()) + escribe(quenta.get()); });
    }
    m.bareLee = mejor(sizes.runs, [&] {
      const Documento g = arbol(m.textos.gbxml);
      const Documento q = arbol(m.textos.quenta);
      if (!g || !q) std::abort();
    });
    return true;
  };

  // What the process holds before the documents' work: the generated project, with what the
  // generation freed handed back.
  bench::devuelveLoLiberado();
  const std::size_t antes = memoriaResidente();
  // The sample's measure sets come back from the pair by rating the project read and each set, as
  // from a host file: that rating is timed apart, and the aim is the documents' own work.
  const bool conConjuntos = elementos <= sizes.conConjuntosHasta;
  const bool picoReiniciado = reiniciaPicoResidente();
  bench::empiezaPicoEnUso();
  Medida entero;
  if (conConjuntos) {
    entero = mide(*p);
    entero.textos = {};
  }
  const std::size_t conjuntos = p->holds(model::Proyecto::conjuntos) ? p->related(model::Proyecto::conjuntos).size() : 0;
  if (p->holds(model::Proyecto::conjuntos)) {
    // A copy of the list, which the deletions leave as it was.
    const std::vector<model::ConjuntoMedidaMejora*> deLaMuestra = p->related(model::Proyecto::conjuntos);
    for (model::ConjuntoMedidaMejora* c : deLaMuestra) c->delete_();
  }
  // The sample's whole-building set whose renovated building is not beside it is kept as its group
  // came, and the pair carries it as a set's record too: reading one back rates the project read,
  // as the sets above do, so it goes with them.
  const std::size_t guardados = p->gruposSinLeerGuardados().size();
  p->olvidaGruposSinLeer();
  Medida sinConjuntos = mide(*p);
  // One pair's peak: the first one's, with the sets where they are read.
  const Picos unPar = conConjuntos ? entero.unPar : sinConjuntos.unPar;
  const std::size_t todasLasVueltas = picoMemoria();
  // The projects are not needed past here: libxml2's trees, at 10^5 elements gigabytes, take their
  // place rather than adding to them.
  const bool leidosTodos = sinConjuntos.leidos > 0 && (!conConjuntos || entero.leidos > 0);
  orm::Store::instance().clear();
  bench::devuelveLoLiberado();
  if (!mideLibxml2(sinConjuntos)) {
    std::fprintf(stderr, "the documents written do not parse\n");
    return 1;
  }
  const Medida& m = sinConjuntos;

  std::printf("Exchange-document pair, %zu opaque elements and %zu openings (seconds, best of %d)\n", cerramientos,
              huecos, sizes.runs);
  std::printf("  export: documentosIntercambio::escribir (both documents as text)  %9.5f   %zu bytes\n", m.exporta,
              m.bytes);
  std::printf("  import: both texts parsed and read into a new project           %9.5f   %zu opaque elements, %zu openings\n",
              m.importa, m.leidos, m.huecosLeidos);
  std::printf("  libxml2 write of the same documents' trees                      %9.5f   %zu bytes\n", m.bareEscribe,
              m.bytesEscritos);
  std::printf("  libxml2 parse of the same documents' bytes                      %9.5f\n", m.bareLee);
  std::printf("  export + import %9.5f, libxml2 write + parse %9.5f: ratio %.2f (aim: within 2)\n", m.exporta + m.importa,
              m.bareEscribe + m.bareLee, (m.exporta + m.importa) / (m.bareEscribe + m.bareLee));
  std::printf("  export alone: ratio %.2f to the write; import alone: ratio %.2f to the parse\n",
              m.exporta / m.bareEscribe, m.importa / m.bareLee);
  if (conConjuntos)
    std::printf(
        "With the sample's %zu measure sets and %zu kept as they came: export %9.5f, import %9.5f (the sets "
        "rebuilt and rated: %9.5f)\n",
        conjuntos, guardados, entero.exporta, entero.importa, entero.importa - m.importa);
  else
    std::printf("With the sample's %zu measure sets and %zu kept as they came: not timed above %d elements\n",
                conjuntos, guardados, sizes.conConjuntosHasta);
  const double mb = 1e6, documentos = static_cast<double>(m.bytes);
  const auto encima = [&](std::size_t pico) { return static_cast<double>(pico > antes ? pico - antes : 0); };
  std::printf("  peak memory of one export and import%s: %.1f MB resident,\n    %.1f MB above the %.1f MB the "
              "project held before: %.2f times the documents' %.1f MB (aim: within 10)\n",
              conConjuntos ? " with the sets" : "", unPar.residente / mb, encima(unPar.residente) / mb, antes / mb,
              encima(unPar.residente) / documentos, documentos / mb);
  if (!picoReiniciado)
    std::printf("    (the system does not let the peak start afresh: that peak is the process's since it started)\n");
  if (unPar.enUso > 0)
    std::printf("    the most the allocator counted in blocks in use then: %.1f MB above the project, %.2f times\n",
                unPar.enUso / mb, static_cast<double>(unPar.enUso) / documentos);
  std::printf("  over every run %.1f MB resident, %.2f times the documents (the blocks the earlier runs freed kept "
              "by\n    the allocator); with libxml2's trees after them, %.1f MB\n",
              todasLasVueltas / mb, encima(todasLasVueltas) / documentos, picoMemoria() / mb);

  fs::remove_all(dir);
  return cerramientos == static_cast<std::size_t>(elementos) && leidosTodos ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.elementos = {20}, .runs = 1};
  // Sizes given on the command line; a single one runs in this process, for a profiler to follow.
  std::vector<int> pedidos;
  for (int i = 1; i < argc; ++i)
    if (const int n = std::atoi(argv[i]); n > 0) pedidos.push_back(n);
  if (pedidos.size() == 1) return mideTamano(pedidos.front());
  if (!pedidos.empty()) sizes.elementos = pedidos;
  int estado = 0;
  for (const int elementos : sizes.elementos) {
    std::fflush(stdout);
    const pid_t hijo = fork();
    if (hijo < 0) {
      std::perror("fork");
      return 1;
    }
    if (hijo == 0) std::exit(mideTamano(elementos));
    int s = 0;
    if (waitpid(hijo, &s, 0) < 0 || !WIFEXITED(s) || WEXITSTATUS(s) != 0) {
      std::fprintf(stderr, "the run at %d elements failed\n", elementos);
      estado = 1;
    }
  }
  return estado;
}
