// Figures of the project's exchange-document pair: a generated project of 10^4 opaque elements,
// 10^4 openings and 10^4 thermal bridges (the sample's rows replicated, with its zones, patterns and
// installations), read from its host file; then both documents written as text by the project's
// writers, beside a bare libxml2 write of the same documents' bytes (each parsed once beforehand
// into libxml2's own tree and written back).
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "bench_size.hpp"
#include "model/envolvente/cerramiento.hpp"
#include "model/intercambio/documentos_par.hpp"
#include "model/proyecto/models.hpp"
#include "model/proyecto/proyecto.hpp"
#include "model/proyecto/tarvo.hpp"
#include "muestra_ampliada.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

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

using Documento = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

Documento arbol(const std::string& texto) {
  return Documento(xmlReadMemory(texto.data(), static_cast<int>(texto.size()), nullptr, nullptr, XML_PARSE_NONET),
                   &xmlFreeDoc);
}

// The tree written as indented UTF-8 text, as the project's writer writes it; its length.
std::size_t escribe(xmlDoc* doc) {
  xmlChar* texto = nullptr;
  int longitud = 0;
  xmlDocDumpFormatMemoryEnc(doc, &texto, &longitud, "UTF-8", 1);
  xmlFree(texto);
  return static_cast<std::size_t>(longitud);
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) sizes = {.elementos = 20, .runs = 1};
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  model::loadModels();
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("documentos_bench_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path archivo = dir / "generado.tarvo";
  {
    auto* t = orm::make<model::Tarvo>();
    t->importarDeArchivo(fs::path(NV_DATA_DIR) / "muestra.tarvo");
    bench::ampliar(*t, sizes.elementos);
    t->saveTarvo(archivo);
  }
  orm::Store::instance().clear();
  auto* p = orm::make<model::Proyecto>();
  p->importarDeArchivoTarvo(archivo);
  const std::size_t cerramientos = p->related(model::Proyecto::cerramientos).size();

  double exporta = 0, bare = 0;
  model::documentosIntercambio::Textos textos;
  for (int i = 0; i < sizes.runs; ++i) {
    const double e = seconds([&] { textos = model::documentosIntercambio::escribir(*p, dir, std::string("2026-01-01")); });
    exporta = i ? std::min(exporta, e) : e;
  }
  const Documento gbxml = arbol(textos.gbxml);
  const Documento quenta = arbol(textos.quenta);
  if (!gbxml || !quenta) {
    std::fprintf(stderr, "the documents written do not parse\n");
    return 1;
  }
  std::size_t bytes = 0;
  for (int i = 0; i < sizes.runs; ++i) {
    const double b = seconds([&] { bytes = escribe(gbxml.get()) + escribe(quenta.get()); });
    bare = i ? std::min(bare, b) : b;
  }

  std::printf("Exchange-document pair, %zu opaque elements (seconds, best of %d)\n", cerramientos, sizes.runs);
  std::printf("  documentosIntercambio::escribir (both documents as text)   %9.5f   %zu bytes\n", exporta,
              textos.gbxml.size() + textos.quenta.size());
  std::printf("  libxml2 write of the same documents' trees                  %9.5f   %zu bytes   ratio %.2f (aim: within 2)\n",
              bare, bytes, exporta / bare);
  std::printf("  import half: not measured yet (the pair's reader)\n");

  orm::Store::instance().clear();
  fs::remove_all(dir);
  return cerramientos == static_cast<std::size_t>(sizes.elementos) ? 0 : 1;
}
