// Figures of member access: a typed read and write through a handle beside a read by name and a
// plain struct member, over the same number of records in one run.
//
// The typed read reaches the value through two dependent loads, as the struct read does: the
// record's address, then its class (checked against the one the handle remembers) and the value's
// slot, in the record's own block at the offset the handle remembers; it also checks that the slot
// holds a value and that the value is a real number. In cache the plain loop is bound by its
// additions' latency, about 1 ns a read, once it sits within one 64-byte line (each timed loop is
// aligned so: bench/CMakeLists.txt); placed across two it ran at 1.45 ns, which made the same handle
// read look 1.4x. The typed read touches two lines of each record (its class, and the slot's line),
// the struct read one. With 100 records, in the first-level cache, the typed read is 1.1-1.2x; with
// 1,000 (2,000 lines, in the second-level cache) about 1.5x. The first timed run of a process,
// whichever its size, often reads at 1.6-2.6 ns instead, and records made afresh later in the same
// process sometimes do too; the processor it runs on, address randomisation, the stack's place and
// huge pages do not decide it.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "bench_size.hpp"
#include "orm/model.hpp"

namespace {

using namespace orm;
using core::Value;

// A record class, a family of its own as the model's are, with a value field among others, so that
// the slot read is not the first.
class Zona : public Record<Zona> {
  ORM_SCHEMA(Zona)
 public:
  static constexpr Of<Zona>::Text nombre{"nombre"};
  static constexpr Of<Zona>::Int plantas{"plantas"};
  static constexpr Of<Zona>::Real superficie{"superficie"};
  using Record::Record;
  static void schema(ClassBuilder& b) {
    b.registry()
        .field(nombre, CharField{.val = "", .verbose_name = "Nombre"})
        .field(plantas, IntegerField{.val = 1})
        .field(superficie, FloatField{.val = 0.0, .verbose_name = "Superficie (m²)", .min = 0.0});
  }
};

// The same data as a plain struct.
struct ZonaPlana {
  std::string nombre;
  std::int64_t plantas = 1;
  double superficie = 0.0;
};

double seconds(const std::function<void()>& work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The best of several runs, in nanoseconds per access.
double nsPerAccess(std::size_t accesses, const std::function<void()>& work) {
  double best = 1e30;
  for (int run = 0; run < 7; ++run) best = std::min(best, seconds(work));
  return best * 1e9 / static_cast<double>(accesses);
}

// Reads and writes over `records` records of one class, `rounds` times each.
void run(std::size_t records, int rounds) {
  Store::instance().clear();
  const std::size_t accesses = records * static_cast<std::size_t>(rounds);
  std::vector<Zona*> zonas;
  std::vector<std::unique_ptr<ZonaPlana>> planas;
  for (std::size_t i = 0; i < records; ++i) {
    Zona* z = make<Zona>();
    z->set(Zona::superficie, static_cast<double>(i % 97));
    zonas.push_back(z);
    planas.push_back(std::make_unique<ZonaPlana>(ZonaPlana{"", 1, static_cast<double>(i % 97)}));
  }

  volatile double sink = 0;
  const double plain = nsPerAccess(accesses, [&] {
    double s = 0;
    for (int r = 0; r < rounds; ++r)
      for (const auto& p : planas) s += p->superficie;
    sink = s;
  });
  const double handleRead = nsPerAccess(accesses, [&] {
    double s = 0;
    for (int r = 0; r < rounds; ++r)
      for (const Zona* z : zonas) s += *z->get(Zona::superficie);
    sink = s;
  });
  const double nameRead = nsPerAccess(accesses, [&] {
    double s = 0;
    for (int r = 0; r < rounds; ++r)
      for (const Zona* z : zonas) s += z->value("superficie").asReal();
    sink = s;
  });
  const double handleWrite = nsPerAccess(accesses, [&] {
    for (int r = 0; r < rounds; ++r)
      for (Zona* z : zonas) z->set(Zona::superficie, static_cast<double>(r));
  });
  const double nameWrite = nsPerAccess(accesses, [&] {
    for (int r = 0; r < rounds; ++r)
      for (Zona* z : zonas) z->set("superficie", static_cast<double>(r));
  });
  (void)sink;

  std::printf("%zu records x %d rounds, ns per access (best of 7)\n", records, rounds);
  std::printf("  plain struct member read   %8.2f\n", plain);
  std::printf("  handle read (typed)        %8.2f   %.1fx the struct member\n", handleRead, handleRead / plain);
  std::printf("  read by name               %8.2f   %.1fx the struct member\n", nameRead, nameRead / plain);
  std::printf("  handle write               %8.2f\n", handleWrite);
  std::printf("  write by name              %8.2f\n", nameWrite);
}

}  // namespace

int main(int argc, char** argv) {
  module("bench.handles").declare<Zona>();
  std::printf("member access\n");
  if (bench::smallest(argc, argv)) {
    run(1000, 1);
    return 0;
  }
  run(100, 10000);  // the records stay in the first-level cache
  run(1000, 1000);  // in the second-level one
  run(100000, 10);  // in none
  return 0;
}
