// The project's exchange-document pair: both documents written whole, then saved file by file.
#include "model/intercambio/documentos_par.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "core/errors.hpp"
#include "core/temporal.hpp"
#include "core/xml.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model::documentosIntercambio {

namespace {

namespace fs = std::filesystem;

// A temporary folder inside the destination, removed with what it still holds unless its files
// were all moved out.
class Temporal {
 public:
  explicit Temporal(const fs::path& carpeta) {
    std::error_code error;
    ruta_ = core::temporal::creaCarpeta(carpeta, ".par-", error);
    if (error) throw core::IoError("No se puede escribir en la carpeta «" + carpeta.string() + "»: " + error.message());
  }
  Temporal(const Temporal&) = delete;
  Temporal& operator=(const Temporal&) = delete;
  ~Temporal() {
    std::error_code ec;
    fs::remove_all(ruta_, ec);
  }
  const fs::path& ruta() const noexcept { return ruta_; }

 private:
  fs::path ruta_;
};

// Writes the whole text and flushes it to the disk; the file gets the mode a new file gets under
// the process's umask.
void escribirArchivo(const fs::path& ruta, const std::string& texto) {
  const std::string fallo = "No se puede escribir el archivo «" + ruta.filename().string() + "»: ";
  const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) throw core::IoError(fallo + std::strerror(errno));
  for (std::size_t hecho = 0; hecho < texto.size();) {
    const ssize_t n = ::write(fd, texto.data() + hecho, texto.size() - hecho);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int e = errno;
      ::close(fd);
      throw core::IoError(fallo + std::strerror(e));
    }
    hecho += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) {
    const int e = errno;
    ::close(fd);
    throw core::IoError(fallo + std::strerror(e));
  }
  if (::close(fd) != 0) throw core::IoError(fallo + std::strerror(errno));
}

}  // namespace

Textos escribir(const Proyecto& proyecto, const fs::path& carpetaImagenes, const std::optional<std::string>& fecha) {
  core::xml::Element gbxml = proyecto.getRootGbXML();
  core::xml::Element campus("Campus", {{"id", "Campus_1"}});
  core::xml::Element raizGbXML("gbXML");
  if (fecha)
    proyecto.exportarAGbXML(campus, raizGbXML, *fecha);
  else
    proyecto.exportarAGbXML(campus, raizGbXML);
  // The schema asks for the campus first among the root's children.
  gbxml.append(std::move(campus));
  for (std::size_t k = 0; k < raizGbXML.childCount(); ++k) gbxml.append(std::move(raizGbXML.child(k)));

  core::xml::Element quenta = proyecto.getRootXML();
  proyecto.exportarAXML(quenta, carpetaImagenes);
  return {core::xml::serialize(gbxml), core::xml::serialize(quenta)};
}

Archivos guardar(const Proyecto& proyecto, const fs::path& carpeta, std::string_view nombre,
                 const std::optional<std::string>& fecha) {
  const fs::path base(nombre);
  if (nombre.empty() || base.has_parent_path() || base.filename() != base || nombre == "." || nombre == "..")
    throw core::UserDataError("El nombre «" + std::string(nombre) + "» no sirve como nombre de archivo");
  const Archivos destino{carpeta / (std::string(nombre) + ".gbxml"), carpeta / (std::string(nombre) + ".xml")};
  const Temporal temporal(carpeta);
  const Textos textos = escribir(proyecto, temporal.ruta(), fecha);
  escribirArchivo(temporal.ruta() / destino.gbxml.filename(), textos.gbxml);
  escribirArchivo(temporal.ruta() / destino.quenta.filename(), textos.quenta);
  // Everything is whole on the disk: the pictures first, then both documents, each renamed over
  // whatever had its name.
  std::vector<fs::path> archivos;
  for (const fs::directory_entry& e : fs::directory_iterator(temporal.ruta()))
    if (e.path().filename() != destino.gbxml.filename() && e.path().filename() != destino.quenta.filename())
      archivos.push_back(e.path().filename());
  archivos.push_back(destino.gbxml.filename());
  archivos.push_back(destino.quenta.filename());
  for (const fs::path& a : archivos) {
    std::error_code ec;
    fs::rename(temporal.ruta() / a, carpeta / a, ec);
    if (ec) throw core::IoError("No se puede guardar el archivo «" + (carpeta / a).string() + "»: " + ec.message());
  }
  const int dir = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return destino;
}

}  // namespace model::documentosIntercambio
