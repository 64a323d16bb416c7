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
// 1,000 (2,000 lines, in the second-level cache) about 1.5x.
//
// The typed read is bound by how many instructions the processor issues a cycle, the plain loop by
// one addition's latency. On a shared machine the processor now and then issues at about half its
// rate for tens or hundreds of milliseconds, most often as a process starts: the typed read then takes
// 1.6-2.2 ns while the plain loop keeps its 1 ns, and a plain loop summing four records at once,
// bound by the issue rate as the typed read is, slows by as much. So each round below times every
// loop once, in turn, and each figure is the best of its rounds, which last a second or more; the
// four-sum loop is printed as the witness of the machine's state over them.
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

// The rounds of a run: each times every work once, in turn.
constexpr int kRondas = 25;

// The best time of each of `works` over `kRondas` rounds, in nanoseconds per access.
std::vector<double> nsPerAccess(std::size_t accesses, const std::vector<std::function<void()>>& works) {
  std::vector<double> best(works.size(), 1e30);
  for (int ronda = 0; ronda < kRondas; ++ronda)
    for (std::size_t i = 0; i < works.size(); ++i) best[i] = std::min(best[i], seconds(works[i]));
  for (double& b : best) b = b * 1e9 / static_cast<double>(accesses);
  return best;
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
  const auto plainRead = [&] {
    double s = 0;
    for (int r = 0; r < rounds; ++r)
      for (const auto& p : planas) s += p->superficie;
    sink = s;
  };
  // Four sums at once: bound by the issue rate, not by an addition's latency.
  const auto fourSumsRead = [&] {
    double a = 0, b = 0, c = 0, d = 0;
    const std::size_t n = planas.size() / 4 * 4;
    for (int r = 0; r < rounds; ++r)
      for (std::size_t i = 0; i < n; i += 4) {
        a += planas[i]->superficie;
        b += planas[i + 1]->superficie;
        c += planas[i + 2]->superficie;
        d += planas[i + 3]->superficie;
      }
    sink = a + b + c + d;
  };
  const auto typedRead = [&] {
    double s = 0;
    for (int r = 0; r < rounds; ++r)
      for (const Zona* z : zonas) s += *z->get(Zona::superficie);
    sink = s;
  };
  const auto readByName = [&] {
    double s = 0;
    for (int r = 0; r < rounds; ++r)
      for (const Zona* z : zonas) s += z->value("superficie").asReal();
    sink = s;
  };
  const auto typedWrite = [&] {
    for (int r = 0; r < rounds; ++r)
      for (Zona* z : zonas) z->set(Zona::superficie, static_cast<double>(r));
  };
  const auto writeByName = [&] {
    for (int r = 0; r < rounds; ++r)
      for (Zona* z : zonas) z->set("superficie", static_cast<double>(r));
  };
  const std::vector<double> ns =
      nsPerAccess(accesses, {plainRead, fourSumsRead, typedRead, readByName, typedWrite, writeByName});
  (void)sink;
  const double plain = ns[0], fourSums = ns[1], handleRead = ns[2], nameRead = ns[3];

  std::printf("%zu records x %d rounds, ns per access (best of %d rounds)\n", records, rounds, kRondas);
  std::printf("  plain struct member read   %8.2f\n", plain);
  std::printf("  the same, four sums at once%8.2f   (bound by the issue rate, as the typed read is)\n", fourSums);
  std::printf("  handle read (typed)        %8.2f   %.1fx the struct member\n", handleRead, handleRead / plain);
  std::printf("  read by name               %8.2f   %.1fx the struct member\n", nameRead, nameRead / plain);
  std::printf("  handle write               %8.2f\n", ns[4]);
  std::printf("  write by name              %8.2f\n", ns[5]);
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
