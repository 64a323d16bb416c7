// Figures of the record framework: construction, filter, cascade delete, duplication and JSON at
// three registry sizes, so that their growth can be read off (each should grow about tenfold).
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench_size.hpp"
#include "orm/model.hpp"

namespace {

using namespace orm;
using core::Value;

class Padre : public Model {
  ORM_SCHEMA(Padre)
 public:
  static constexpr Text nombre{"nombre"};
  static constexpr Real superficie{"superficie"};
  static constexpr Related<> hijos{"hijos"};
  static constexpr Related<> nietos{"nietos"};
  using Model::Model;
  static void schema(ClassBuilder& b) {
    b.registry()
        .field(nombre, CharField{.val = "", .verbose_name = "Nombre", .required = true})
        .field(superficie, FloatField{.val = 0.0, .verbose_name = "Superficie (m²)", .min = 0.0})
        .related(hijos)
        .related(nietos);
  }
};

class Hijo : public Model {
  ORM_SCHEMA(Hijo)
 public:
  static constexpr Link<Padre> padre{"padre"};
  static constexpr Int orden{"orden"};
  static constexpr TextChoice tipo{"tipo"};
  static constexpr Real superficie{"superficie"};
  static constexpr Related<> nietos{"nietos"};
  using Model::Model;
  static void schema(ClassBuilder& b) {
    b.registry()
        .link(padre, ForeignKey{.model = info<Padre>(), .verbose_name = "Padre", .related_name = Padre::hijos})
        .field(orden, IntegerField{.val = 0})
        .field(tipo, ChoiceField{.val = "A", .choices = Value::makeList({"A", "B"})})
        .field(superficie, FloatField{.val = 1.0, .min = 0.0})
        .related(nietos);
  }
};

// A record that hangs from two records of one cascade, as an opening hangs from its project and
// from its element: deleting the project reaches it through the element first.
class Nieto : public Model {
  ORM_SCHEMA(Nieto)
 public:
  static constexpr Link<Padre> padre{"padre"};
  static constexpr Link<Hijo> hijo{"hijo"};
  using Model::Model;
  static void schema(ClassBuilder& b) {
    b.registry()
        .link(padre, ForeignKey{.model = info<Padre>(), .related_name = Padre::nietos})
        .link(hijo, ForeignKey{.model = info<Hijo>(), .related_name = Hijo::nietos});
  }
};

// The processor time the work takes: on a shared machine the wall clock also counts the waits for a
// processor, which are longer the longer the work runs and would make every figure grow faster than
// the work does.
double cpuNow() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double seconds(const std::function<void()>& work) {
  const double start = cpuNow();
  work();
  return cpuNow() - start;
}

// Each figure is the best of several runs, each on a store made afresh. Every size runs as often, so
// that the growth compares like with like.
constexpr int kRuns = 10;

struct Row {
  std::size_t n;
  double construct, filter, cascade, cascade2, duplicate, json;
};

// Checks of what the measured work did that came out wrong; any makes the run fail.
int failures = 0;

template <class... Args>
void fail(const char* format, Args... args) {
  ++failures;
  std::fprintf(stderr, format, args...);
}

// n children of no parent, then the filter over them: the times of both.
std::pair<double, double> constructAndFilter(std::size_t n) {
  Store::instance().clear();
  const double construct = seconds([&] {
    for (std::size_t i = 0; i < n; ++i)
      make<Hijo>({arg(Hijo::orden, static_cast<std::int64_t>(i)), arg(Hijo::tipo, i % 2 ? "A" : "B")});
  });
  std::size_t found = 0;
  const double filter = seconds([&] { found = objects<Hijo>().filter({arg(Hijo::tipo, "B")})->size(); });
  if (found != (n + 1) / 2) fail("filter found %zu records, expected %zu\n", found, (n + 1) / 2);
  return {construct, filter};
}

// One parent of n children: its JSON written and read into a new parent, then its cascade.
std::pair<double, double> jsonAndCascade(std::size_t n) {
  Store::instance().clear();
  auto* parent = make<Padre>({arg(Padre::nombre, "raíz")});
  for (std::size_t i = 0; i < n; ++i)
    make<Hijo>({arg(Hijo::padre, parent), arg(Hijo::orden, static_cast<std::int64_t>(i))});
  std::string json;
  const double json_ = seconds([&] {
    json = parent->serializarInstanciaJson();
    make<Padre>()->loadDesdeJson(json);
  });
  if (objects<Hijo>().all()->size() != 2 * n) fail("JSON read back a wrong number of children\n");
  const double cascade = seconds([&] { parent->delete_(); });
  if (objects<Hijo>().all()->size() != n) fail("cascade left %zu children\n", objects<Hijo>().all()->size() - n);
  return {json_, cascade};
}

// n/2 children, each with a grandchild that also hangs from the parent: n records deleted.
double cascadeThroughTwoParents(std::size_t n) {
  Store::instance().clear();
  auto* parent = make<Padre>();
  for (std::size_t i = 0; i < n / 2; ++i) {
    auto* hijo = make<Hijo>({arg(Hijo::padre, parent)});
    make<Nieto>({arg(Nieto::padre, parent), arg(Nieto::hijo, hijo)});
  }
  const double t = seconds([&] { parent->delete_(); });
  if (!objects<Nieto>().all()->empty() || !parent->relatedList(Padre::nietos)->empty())
    fail("cascade through two parents left %zu grandchildren\n", objects<Nieto>().all()->size());
  return t;
}

// n/100 parents with 100 children each: the records copied grow with n.
double duplicate(std::size_t n) {
  Store::instance().clear();
  std::vector<Padre*> parents;
  for (std::size_t p = 0; p < n / 100; ++p) {
    parents.push_back(make<Padre>());
    for (int i = 0; i < 100; ++i) make<Hijo>({arg(Hijo::padre, parents.back()), arg(Hijo::orden, i)});
  }
  const double t = seconds([&] {
    for (Padre* p : parents) p->duplicar();
  });
  if (objects<Hijo>().all()->size() != 2 * (n / 100) * 100) fail("duplicar copied a wrong number of children\n");
  return t;
}

Row measure(std::size_t n, int runs) {
  Row row{n, 1e300, 1e300, 1e300, 1e300, 1e300, 1e300};
  auto best = [](double& kept, double t) { kept = std::min(kept, t); };
  for (int run = 0; run < runs; ++run) {
    const auto [construct, filter] = constructAndFilter(n);
    best(row.construct, construct);
    best(row.filter, filter);
    const auto [json, cascade] = jsonAndCascade(n);
    best(row.json, json);
    best(row.cascade, cascade);
    best(row.cascade2, cascadeThroughTwoParents(n));
    best(row.duplicate, duplicate(n));
  }
  Store::instance().clear();
  return row;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::size_t> sizes =
      bench::smallest(argc, argv) ? std::vector<std::size_t>{1000} : std::vector<std::size_t>{1000, 10000, 100000};
  Module& m = module("bench.orm");
  m.declare<Padre>();
  m.declare<Hijo>();
  m.declare<Nieto>();

  std::printf("Record framework figures (processor seconds unless stated, best of %d runs)\n",
              bench::smallest(argc, argv) ? 1 : kRuns);
  std::printf("%9s %16s %10s %14s %16s %18s %14s\n", "records", "constructed/s", "filter", "cascade delete",
              "two-parent del.", "duplicar (x100)", "JSON write+read");
  std::vector<Row> rows;
  for (std::size_t n : sizes) {
    Row r = measure(n, bench::smallest(argc, argv) ? 1 : kRuns);
    rows.push_back(r);
    std::printf("%9zu %16.0f %10.5f %14.5f %16.5f %18.5f %14.5f\n", r.n, r.n / r.construct, r.filter, r.cascade,
                r.cascade2, r.duplicate, r.json);
  }
  if (rows.size() < 3) return failures ? 1 : 0;
  const Row& a = rows[1];
  const Row& b = rows[2];
  std::printf("\nGrowth from 10^4 to 10^5 records (linear is about 10):\n");
  std::printf("  construction %.1f, filter %.1f, cascade delete %.1f, two-parent delete %.1f, duplicar %.1f, JSON %.1f\n",
              b.construct / a.construct, b.filter / a.filter, b.cascade / a.cascade, b.cascade2 / a.cascade2,
              b.duplicate / a.duplicate, b.json / a.json);
  return failures ? 1 : 0;
}
