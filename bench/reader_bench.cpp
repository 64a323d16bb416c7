// Reading a host project record of 10^5 rows (texts, reals, integers, nested lists and
// dictionaries), beside the time of the host interpreter's compiled reader on the same bytes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_size.hpp"
#include "core/escritura.hpp"
#include "core/pickle.hpp"

namespace {

using core::Value;

// Rows shaped as the host's arrays: names, measures, counts, and small nested containers.
std::string makeRecord(int rows) {
  core::List items;
  items.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    items.push_back(Value::makeList({
        Value("Cerramiento " + n),
        Value::bytes("Muro de fachada " + n),
        Value(0.25 + i * 0.001),
        Value(i),
        Value::makeList({Value(i % 7), Value(1.5 * (i % 11)), Value::makeList({Value("capa"), Value(0.115)})}),
        Value::makeDict({{Value::bytes("superficie"), Value(12.5 + i)},
                         {Value::bytes("orientacion"), Value::bytes("N")},
                         {Value::bytes("huecos"), Value::makeList({Value(i % 3), Value(i % 5)})}}),
    }));
  }
  return core::pickle::dump(Value::makeList(std::move(items)));
}

double secondsOf(int repeats, const std::string& data) {
  double best = 1e9;
  for (int r = 0; r < repeats; ++r) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t pos = 0;
    const Value v = core::pickle::load(data, pos, {});
    const auto end = std::chrono::steady_clock::now();
    if (v.list().size() == 0) std::abort();
    best = std::min(best, std::chrono::duration<double>(end - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  // Rows and repeats may be given; --smallest is the test command's single small pass.
  const bool small = bench::smallest(argc, argv);
  const int rows = small ? 100 : argc > 1 ? std::atoi(argv[1]) : 100000;
  const int repeats = small ? 1 : argc > 2 ? std::atoi(argv[2]) : 5;
  const std::string data = makeRecord(rows);
  const double ours = secondsOf(repeats, data);
  std::printf("record of %d rows, %zu bytes\n", rows, data.size());
  std::printf("ours:   %.3f s (best of %d)\n", ours, repeats);

  // The host interpreter's own compiled reader on the same bytes, where an interpreter is at hand.
  const std::string path = "reader_bench_record.pkl";
  core::escribeArchivoSeguro(path, data);
  const std::string command =
      "python3 -c \"import pickle,sys,time\n"
      "d=open('" +
      path +
      "','rb').read()\n"
      "b=min((lambda t:(pickle.loads(d,encoding='latin1'),time.perf_counter()-t)[1])(time.perf_counter()) for _ in "
      "range(" +
      std::to_string(repeats) +
      "))\n"
      "print('python: %.3f s (pickle.loads, best of " +
      std::to_string(repeats) + ")' % b)\" 2>/dev/null";
  if (std::system("command -v python3 >/dev/null 2>&1") == 0) {
    std::fflush(stdout);
    if (std::system(command.c_str()) != 0) std::printf("python: could not run\n");
  } else {
    std::printf("python: not present\n");
  }
  std::remove(path.c_str());
  return 0;
}
