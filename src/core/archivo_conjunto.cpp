// The renovated building of a whole-building set, looked for beside its project first.
#include "core/archivo_conjunto.hpp"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/winpath.hpp"

namespace core {
namespace {

namespace fs = std::filesystem;

// Decides which file on disk stands for the path a project's set names, and records the places
// looked at. The search first takes the stored path if it lies under the project's folder, then
// the candidates built from the project's own location, then the stored path elsewhere. Both uses
// of the stored path refuse one in another project's folder. File tests take an error_code, so a
// path that cannot be examined counts as no file.
bool esArchivo(const std::string& ruta) {
  std::error_code error;
  return !ruta.empty() && fs::is_regular_file(fs::path(ruta), error);
}

// The comparison of normalized absolute paths covers files that equivalent cannot match, such as a
// project not on disk.
bool mismoArchivo(const fs::path& a, const fs::path& b) {
  std::error_code error;
  if (fs::equivalent(a, b, error)) return true;
  return fs::absolute(a, error).lexically_normal() == fs::absolute(b, error).lexically_normal();
}

}  // namespace

bool enCarpetaDeOtroProyecto(std::string_view ruta, std::string_view proyecto) {
  const fs::path carpeta = fs::path(std::string(ruta)).parent_path();
  // A bare file name or one directly under the root has no folder name to put the extension after.
  if (carpeta.filename().empty()) return false;
  const fs::path dueno(carpeta.string() + ".tarvo");
  std::error_code error;
  return fs::is_regular_file(dueno, error) && !mismoArchivo(dueno, fs::path(std::string(proyecto)));
}

bool enCarpetaDelProyecto(std::string_view ruta, std::string_view proyecto) {
  std::error_code error;
  const fs::path carpeta = fs::absolute(fs::path(std::string(proyecto)), error).parent_path().lexically_normal();
  const fs::path archivo = fs::absolute(fs::path(std::string(ruta)), error).lexically_normal();
  const fs::path relativa = archivo.lexically_relative(carpeta);
  // From "/p", "/p/casa/x.tarvo" gives "casa/x.tarvo" and passes; "/q/x.tarvo" gives
  // "../q/x.tarvo" and fails.
  return !relativa.empty() && *relativa.begin() != "..";
}

BusquedaArchivoConjunto buscaArchivoDelConjunto(std::string_view archivoProyecto, std::string_view ruta) {
  BusquedaArchivoConjunto r;
  const std::string guardada(ruta);
  // Where the project keeps it: its own.
  if (esArchivo(guardada) && enCarpetaDelProyecto(guardada, archivoProyecto) &&
      !enCarpetaDeOtroProyecto(guardada, archivoProyecto)) {
    r.probadas.push_back(guardada);
    r.encontrado = guardada;
    return r;
  }
  const auto [carpeta, archivo] = winpath::split(archivoProyecto);
  for (std::string& candidata : winpath::candidatasDelProyecto(carpeta, archivo, ruta)) {
    r.probadas.push_back(candidata);
    if (esArchivo(candidata)) {
      r.encontrado = std::move(candidata);
      return r;
    }
  }
  if (std::find(r.probadas.begin(), r.probadas.end(), guardada) == r.probadas.end()) r.probadas.push_back(guardada);
  // A refused path stays listed in probadas while encontrado remains empty.
  if (esArchivo(guardada) && !enCarpetaDeOtroProyecto(guardada, archivoProyecto)) r.encontrado = guardada;
  return r;
}

}  // namespace core
