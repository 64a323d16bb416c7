// Reading a host project record of 10^4 and of 10^5 rows (texts, reals, integers, nested lists
// and dictionaries), beside the time of the host interpreter's compiled reader on the same bytes:
// the record our writer makes, and one the interpreter writes itself, which names every text it
// has written before by its memo entry.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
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

bool pythonPresent() {
  static const bool present = std::system("command -v python3 >/dev/null 2>&1") == 0;
  return present;
}

// The same rows as the interpreter writes them (protocol 0), where one is at hand. A row's name is
// its own, but its wall type, its layer's name and its dictionary's three keys are one text each
// over every row, as the host's own rows share their texts: the interpreter writes each once and
// names it again by its memo entry, where our writer, holding texts by value, writes it again.
std::optional<std::string> pythonRecord(int rows) {
  if (!pythonPresent()) return std::nullopt;
  const std::string command =
      "python3 -c \"import pickle,sys\n"
      "t=['Muro de fachada','capa','superficie','orientacion','huecos']\n"
      "r=[['Cerramiento %d'%i,t[0],0.25+i*0.001,i,[i%7,1.5*(i%11),[t[1],0.115]],"
      "{t[2]:12.5+i,t[3]:i%8*45,t[4]:[i%3,i%5]}] for i in range(" +
      std::to_string(rows) +
      ")]\n"
      "sys.stdout.buffer.write(pickle.dumps(r,0))\" 2>/dev/null";
  std::optional<std::string> data;
  if (FILE* p = popen(command.c_str(), "r")) {
    std::string read;
    char buffer[1 << 16];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, p)) read.append(buffer, n);
    if (pclose(p) == 0 && !read.empty()) data = std::move(read);
  }
  return data;
}

// The host interpreter's own compiled reader on the same bytes, where an interpreter is at hand:
// its best time, or nothing when it could not run.
std::optional<double> pythonSeconds(int repeats, const std::string& data) {
  if (!pythonPresent()) return std::nullopt;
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
      "print('%.6f' % b)\" 2>/dev/null";
  std::optional<double> best;
  if (FILE* p = popen(command.c_str(), "r")) {
    double b = 0;
    if (std::fscanf(p, "%lf", &b) == 1) best = b;
    if (pclose(p) != 0) best.reset();
  }
  std::remove(path.c_str());
  return best;
}

// Ours beside the interpreter's reader on one record.
void compare(const char* record, int rows, const std::string& data, int repeats) {
  const double ours = secondsOf(repeats, data);
  std::printf("%s of %d rows, %zu bytes\n", record, rows, data.size());
  std::printf("ours:   %.3f s (best of %d)\n", ours, repeats);
  std::fflush(stdout);
  if (!pythonPresent()) {
    std::printf("python: not present\n");
  } else if (const std::optional<double> python = pythonSeconds(repeats, data)) {
    std::printf("python: %.3f s (pickle.loads, best of %d)\n", *python, repeats);
    std::printf("ratio:  %.2f (ours over python; aim: within 0.5)\n", ours / *python);
  } else {
    std::printf("python: could not run\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Rows (one or more sizes) and --repeats N may be given; --smallest is the test command's single
  // small pass.
  const bool small = bench::smallest(argc, argv);
  std::vector<int> sizes;
  int repeats = 5;
  for (int i = 1; i < argc && !small; ++i) {
    if (std::strcmp(argv[i], "--repeats") == 0 && i + 1 < argc) {
      repeats = std::max(1, std::atoi(argv[++i]));
    } else if (const int n = std::atoi(argv[i]); n > 0) {
      sizes.push_back(n);
    } else {
      std::fprintf(stderr, "usage: reader_bench [--smallest] [--repeats N] [rows...]\n");
      return 2;
    }
  }
  if (small) {
    sizes = {100};
    repeats = 1;
  } else if (sizes.empty()) {
    sizes = {10000, 100000};
  }
  for (const int rows : sizes) {
    compare("record", rows, makeRecord(rows), repeats);
    if (!pythonPresent()) continue;
    if (const std::optional<std::string> data = pythonRecord(rows))
      compare("python3's own record", rows, *data, repeats);
    else
      std::printf("python3's own record of %d rows: could not be made\n", rows);
  }
  return 0;
}
