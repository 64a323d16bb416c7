// The host's location list, read from the bundled data file.
#include "tarvo/localizacion.hpp"

#include <cstdlib>
#include <fstream>

#include "core/errors.hpp"

namespace tarvo {
namespace {

std::vector<std::string> splitFields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t pos = line.find(';', start);
    out.push_back(line.substr(start, pos - start));
    if (pos == std::string::npos) return out;
    start = pos + 1;
  }
}

}  // namespace

std::filesystem::path dataDirectory() {
  if (const char* dir = std::getenv("NV_DATA_DIR"); dir && *dir) return dir;
  return NV_DATA_DIR;
}

Localizacion::Localizacion() : Localizacion(dataDirectory() / "municipios-zonas.csv") {}

Localizacion::Localizacion(const std::filesystem::path& file) : listadoGeneral_(core::Value::makeList()) {
  std::ifstream in(file);
  if (!in) throw core::IoError("cannot read the location list " + file.string());
  core::List& provinces = listadoGeneral_.list();
  std::string line;
  std::size_t lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    auto f = splitFields(line);
    if (f.size() != 5)
      throw core::FileError("a location row has five fields", file.string() + ":" + std::to_string(lineNo));
    if (provinces.empty() || provinces.back().list()[0].text() != f[0])
      provinces.push_back(core::Value::makeList({f[0], core::Value::makeList()}));
    provinces.back().list()[1].list().push_back(core::Value::makeList({f[1], f[2], f[3], f[4]}));
  }
}

core::Value Localizacion::getListadoProvincias() const {
  core::Value names = core::Value::makeList();
  for (const core::Value& entry : listadoGeneral_.list()) names.list().push_back(entry.list()[0]);
  return names;
}

}  // namespace tarvo
