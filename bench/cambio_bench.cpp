// The memory of finishing a catalogue change at the start-up: records of the shapes that reach the
// largest one read (kTamanoMaximoRegistro, some 207 MB), and records of changes whose staged files
// are all there (20,000 and the most a change puts in, 100,000, of short or long names), planted in
// a documents folder holding the sample catalogue, each finished or refused by the add-on's start-up
// (the change's completion) in a process of its own, whose peak resident size is printed beside the
// record's size and the time it took. The aim: each under 64 MB, whatever the record holds and
// however many files it puts in. A start-up with no record gives the process's own share.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench_size.hpp"
#include "catalog/bbdd.hpp"
#include "catalog/cambio.hpp"
#include "core/temporal.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/bbdd.hpp"
#include "tarvo/standin/host_standin.hpp"

namespace {

namespace fs = std::filesystem;

constexpr double kObjetivoMb = 64.0;
// How large the records grow: the largest read, or for the test command's pass a few megabytes.
std::size_t gTamano = catalog::kTamanoMaximoRegistro - 128;
std::size_t gPares = catalog::kMaximoArchivosCambio;
std::size_t gParesConArchivo = 20000;
std::size_t gParesConArchivoMaximo = catalog::kMaximoArchivosCambio;

const std::string kCabeza = R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":)";

// A picture of 1 x 1 pixel.
constexpr unsigned char kPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                  0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
                                  0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x08,
                                  0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d,
                                  0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Nine folders of 99-byte names below the maker's: with a picture's name, a place of some 920
// bytes, near the longest a change puts in.
std::string carpetasLargas() {
  std::string carpetas = "Norvane";
  for (int i = 0; i < 9; ++i) carpetas += "/" + std::string(99, 'd');
  return carpetas;
}

// A record of `n` pairs of pictures in `carpeta` below the documents folder `d`, each staged there.
void paresConArchivo(const fs::path& d, std::ofstream& r, std::size_t n, const std::string& carpeta) {
  fs::copy_file(d / "bbdd.dat", d / "bbdd.dat.nuevo-aaaaaaaaaaaa");
  fs::create_directories(d / carpeta);
  r << R"({"catalogo":"bbdd.dat.nuevo-aaaaaaaaaaaa","archivos":[)";
  for (std::size_t i = 0; i < n; ++i) {
    char nombre[32];
    std::snprintf(nombre, sizeof nombre, "/p%06zu.png", i);
    const std::string lugar = carpeta + nombre;
    std::ofstream(d / (lugar + ".nuevo-aaaaaaaaaaaa"), std::ios::binary)
        .write(reinterpret_cast<const char*>(kPng), sizeof kPng);
    r << (i == 0 ? "" : ",") << R"([")" << lugar << R"(.nuevo-aaaaaaaaaaaa",")" << lugar << R"("])";
  }
  r << "]}";
}

// `n` bytes of `c` written in blocks, never held whole.
void relleno(std::ofstream& f, std::size_t n, char c) {
  const std::string bloque(std::size_t{1} << 20, c);
  for (; n >= bloque.size(); n -= bloque.size()) f.write(bloque.data(), static_cast<std::streamsize>(bloque.size()));
  f.write(bloque.data(), static_cast<std::streamsize>(n));
}

// The record's shapes: what each plants beside the catalogue in the documents folder `d`, and what
// the start-up should make of it.
struct Caso {
  const char* nombre;
  std::function<void(const fs::path& d, std::ofstream& registro)> plantar;
  bool terminado;  // finished; otherwise refused
};

const std::vector<Caso>& casos() {
  static const std::vector<Caso> c{
      {"no record (the process's own share)", nullptr, false},
      {"one staged catalogue name of the whole size",
       [](const fs::path&, std::ofstream& r) {
         r << R"({"catalogo":")";
         relleno(r, gTamano - 32, 'a');
         r << R"(","archivos":[]})";
       },
       false},
      {"the update's form padded with blanks",
       [](const fs::path& d, std::ofstream& r) {
         fs::copy_file(d / "bbdd.dat", d / "bbdd.dat.nuevo-aaaaaaaaaaaa");
         r << kCabeza << "[]";
         relleno(r, gTamano - kCabeza.size() - 3, ' ');
         r << "}";
       },
       true},
      {"the most pairs of long names, no staged file left",
       [](const fs::path& d, std::ofstream& r) {
         fs::copy_file(d / "bbdd.dat", d / "bbdd.dat.nuevo-aaaaaaaaaaaa");
         r << kCabeza << "[";
         // Paths of some 920 bytes, none of them there.
         const std::string carpetas = carpetasLargas();
         for (std::size_t i = 0; i < gPares; ++i) {
           char nombre[32];
           std::snprintf(nombre, sizeof nombre, "/f%06zu.png", i);
           const std::string lugar = carpetas + nombre;
           r << (i == 0 ? "" : ",") << R"([")" << lugar << R"(.nuevo-aaaaaaaaaaaa",")" << lugar << R"("])";
         }
         r << "]}";
       },
       true},
      {"one staged picture name of the whole size",
       [](const fs::path& d, std::ofstream& r) {
         fs::copy_file(d / "bbdd.dat", d / "bbdd.dat.nuevo-aaaaaaaaaaaa");
         r << kCabeza << R"([["Norvane/imagenes/)";
         relleno(r, gTamano - kCabeza.size() - 64, 'a');
         r << R"(.png.nuevo-aaaaaaaaaaaa","Norvane/imagenes/a.png"]]})";
       },
       false},
      {"lists nested the whole size deep",
       [](const fs::path&, std::ofstream& r) {
         r << kCabeza;
         relleno(r, gTamano / 2 - kCabeza.size(), '[');
         relleno(r, gTamano / 2, ']');
         r << "}";
       },
       false},
      {"pairs of an update of 20,000 pictures, each staged",
       [](const fs::path& d, std::ofstream& r) { paresConArchivo(d, r, gParesConArchivo, "Norvane/imagenes"); }, true},
      {"pairs of an update of 100,000 pictures, each staged",
       [](const fs::path& d, std::ofstream& r) { paresConArchivo(d, r, gParesConArchivoMaximo, "Norvane/imagenes"); },
       true},
      {"100,000 pairs of long names, each staged",
       [](const fs::path& d, std::ofstream& r) { paresConArchivo(d, r, gParesConArchivoMaximo, carpetasLargas()); },
       true},
  };
  return c;
}

// The completion the add-on's start-up makes on `documentos`: it finishes the record or refuses it,
// and either way removes it.
int arranca(const fs::path& documentos, const Caso& caso) {
  tarvo::standin::Host host;
  tarvo::setHost(&host);
  const catalog::BaseCatalogo base(documentos, "Norvane");
  const catalog::CambioPendiente p = catalog::terminaCambioPendiente(base, "es", "Norvane");
  using Estado = catalog::CambioPendiente::Estado;
  const Estado esperado = !caso.plantar ? Estado::Ninguno : caso.terminado ? Estado::Terminado : Estado::Retirado;
  if (p.estado != esperado) std::fprintf(stderr, "    %s\n", p.causa.c_str());
  return p.estado == esperado && !fs::exists(fs::symlink_status(catalog::registroCambio(base))) ? 0 : 1;
}

int mide(const Caso& caso, const fs::path& raiz) {
  const fs::path documentos = raiz / "Documents";
  fs::create_directories(documentos);
  tarvo::crearBaseDatosDesdeScript(documentos / "bbdd.dat", NV_DATA_DIR "/catalogo.sql");
  std::uintmax_t tamano = 0;
  if (caso.plantar) {
    std::ofstream registro(documentos / "bbdd.dat.cambio", std::ios::binary);
    caso.plantar(documentos, registro);
    registro.close();
    tamano = fs::file_size(documentos / "bbdd.dat.cambio");
  }
  std::fflush(nullptr);
  const auto inicio = std::chrono::steady_clock::now();
  const pid_t hijo = ::fork();
  if (hijo < 0) {
    std::perror("fork");
    return 1;
  }
  if (hijo == 0) {
    int codigo = 1;
    try {
      codigo = arranca(documentos, caso);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", e.what());
    }
    std::fflush(nullptr);
    ::_exit(codigo);
  }
  int estado = 0;
  rusage uso{};
  ::wait4(hijo, &estado, 0, &uso);
  const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
  const double pico = static_cast<double>(uso.ru_maxrss) / 1024.0;
  const bool bien = WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
  std::printf("  %-52s %11ju bytes  %6.2f s  peak %7.1f MB%s%s\n", caso.nombre, tamano, segundos, pico,
              pico < kObjetivoMb ? "" : "  PAST THE AIM", bien ? "" : "  (not finished or refused as it should be)");
  std::error_code ec;
  fs::remove_all(documentos, ec);
  return bien ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (bench::smallest(argc, argv)) {
    gTamano = std::size_t{4} << 20;
    gPares = 1000;
    gParesConArchivo = 100;
    gParesConArchivoMaximo = 200;
  }
  const fs::path raiz = core::temporal::creaCarpeta(fs::temp_directory_path(), "cambio-bench-");
  std::printf("Reading a change's record at the start-up, each in a process of its own (aim: peak under %.0f MB)\n",
              kObjetivoMb);
  int estado = 0;
  for (const Caso& c : casos()) estado |= mide(c, raiz);
  std::error_code ec;
  fs::remove_all(raiz, ec);
  return estado;
}
