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

core::Value Localizacion::getCCAA(const core::Value& provincia) const {
  static const std::pair<const char*, const char*> kComunidades[] = {
      {"Almería", "Andalucía"},
      {"Cádiz", "Andalucía"},
      {"Córdoba", "Andalucía"},
      {"Granada", "Andalucía"},
      {"Huelva", "Andalucía"},
      {"Jaén", "Andalucía"},
      {"Málaga", "Andalucía"},
      {"Sevilla", "Andalucía"},
      {"Huesca", "Aragón"},
      {"Teruel", "Aragón"},
      {"Zaragoza", "Aragón"},
      {"Asturias", "Asturias"},
      {"Illes Balears", "Illes Balears"},
      {"Las Palmas", "Canarias"},
      {"Santa Cruz de Tenerife", "Canarias"},
      {"Cantabria", "Cantabria"},
      {"Albacete", "Castilla-La Mancha"},
      {"Ciudad Real", "Castilla-La Mancha"},
      {"Cuenca", "Castilla-La Mancha"},
      {"Guadalajara", "Castilla-La Mancha"},
      {"Toledo", "Castilla-La Mancha"},
      {"Ávila", "Castilla y León"},
      {"Burgos", "Castilla y León"},
      {"León", "Castilla y León"},
      {"Palencia", "Castilla y León"},
      {"Salamanca", "Castilla y León"},
      {"Segovia", "Castilla y León"},
      {"Soria", "Castilla y León"},
      {"Valladolid", "Castilla y León"},
      {"Zamora", "Castilla y León"},
      {"Barcelona", "Cataluña"},
      {"Girona", "Cataluña"},
      {"Lleida", "Cataluña"},
      {"Tarragona", "Cataluña"},
      {"Alacant/Alicante", "Comunitat Valenciana"},
      {"Castelló/Castellón", "Comunitat Valenciana"},
      {"València/Valencia", "Comunitat Valenciana"},
      {"Badajoz", "Extremadura"},
      {"Cáceres", "Extremadura"},
      {"A Coruña", "Galicia"},
      {"Lugo", "Galicia"},
      {"Ourense", "Galicia"},
      {"Pontevedra", "Galicia"},
      {"Madrid", "Madrid"},
      {"Murcia", "Murcia"},
      {"Navarra", "Navarra"},
      {"Araba/Álava", "País Vasco"},
      {"Bizkaia", "País Vasco"},
      {"Gipuzkoa", "País Vasco"},
      {"La Rioja", "La Rioja"},
      {"Ceuta", "Ceuta"},
      {"Melilla", "Melilla"},
  };
  for (const auto& [p, c] : kComunidades)
    if (provincia == core::Value(p)) return core::Value(c);
  return core::Value("");
}

core::Value Localizacion::getListadoProvincias() const {
  core::Value names = core::Value::makeList();
  for (const core::Value& entry : listadoGeneral_.list()) names.list().push_back(entry.list()[0]);
  return names;
}

core::Value Localizacion::getLocalidadesDeProvincia(const core::Value& provincia) const {
  for (const core::Value& entry : listadoGeneral_.list())
    if (entry.list()[0] == provincia) return entry.list()[1];
  return core::Value::makeList();
}

core::Value Localizacion::getCiudadRepresentativa(const core::Value& zonaHE1) const {
  core::Value primera("");
  for (const core::Value& entry : listadoGeneral_.list())
    for (const core::Value& municipio : entry.list()[1].items()) {
      // Rows are [name, HE1, NBE, HE4].
      if (!(municipio.items()[1] == zonaHE1)) continue;
      if (municipio.items()[0] == entry.list()[0]) return municipio.items()[0];
      if (primera == core::Value("")) primera = municipio.items()[0];
    }
  return primera;
}

namespace {

// Province names as the bundled list writes them.
constexpr std::pair<std::string_view, std::string_view> kCapitales[] = {
    {"A Coruña", "A Coruña"},
    {"Alacant/Alicante", "Alicante"},
    {"Albacete", "Albacete"},
    {"Almería", "Almería"},
    {"Araba/Álava", "Vitoria"},
    {"Asturias", "Oviedo"},
    {"Badajoz", "Badajoz"},
    {"Barcelona", "Barcelona"},
    {"Bizkaia", "Bilbao"},
    {"Burgos", "Burgos"},
    {"Cantabria", "Santander"},
    {"Castelló/Castellón", "Castellón de la Plana"},
    {"Ceuta", "Ceuta"},
    {"Ciudad Real", "Ciudad Real"},
    {"Cuenca", "Cuenca"},
    {"Cáceres", "Cáceres"},
    {"Cádiz", "Cádiz"},
    {"Córdoba", "Córdoba"},
    {"Gipuzkoa", "San Sebastián"},
    {"Girona", "Girona"},
    {"Granada", "Granada"},
    {"Guadalajara", "Guadalajara"},
    {"Huelva", "Huelva"},
    {"Huesca", "Huesca"},
    {"Illes Balears", "Palma de Mallorca"},
    {"Jaén", "Jaén"},
    {"La Rioja", "Logroño"},
    {"Las Palmas", "Las Palmas de Gran Canaria"},
    {"León", "León"},
    {"Lleida", "Lérida"},
    {"Lugo", "Lugo"},
    {"Madrid", "Madrid"},
    {"Melilla", "Melilla"},
    {"Murcia", "Murcia"},
    {"Málaga", "Málaga"},
    {"Navarra", "Pamplona"},
    {"Ourense", "Ourense"},
    {"Palencia", "Palencia"},
    {"Pontevedra", "Pontevedra"},
    {"Salamanca", "Salamanca"},
    {"Santa Cruz de Tenerife", "Santa Cruz de Tenerife"},
    {"Segovia", "Segovia"},
    {"Sevilla", "Sevilla"},
    {"Soria", "Soria"},
    {"Tarragona", "Tarragona"},
    {"Teruel", "Teruel"},
    {"Toledo", "Toledo"},
    {"Valladolid", "Valladolid"},
    {"València/Valencia", "Valencia"},
    {"Zamora", "Zamora"},
    {"Zaragoza", "Zaragoza"},
    {"Ávila", "Avila"},
};

}  // namespace

std::span<const std::pair<std::string_view, std::string_view>> Localizacion::diccionarioCapitalesDeProvincia() const {
  return kCapitales;
}

std::optional<std::string_view> Localizacion::capitalDeProvincia(std::string_view provincia) const {
  for (const auto& entrada : kCapitales)
    if (entrada.first == provincia) return entrada.second;
  return std::nullopt;
}

}  // namespace tarvo
