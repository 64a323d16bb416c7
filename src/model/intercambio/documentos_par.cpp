// The project's exchange-document pair: both documents and their pictures written whole beside their
// places, then put in file by file.
#include "model/intercambio/documentos_par.hpp"

#include <fstream>
#include <iterator>
#include <vector>

#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/temporal.hpp"
#include "core/xml.hpp"
#include "model/proyecto/proyecto.hpp"

namespace model::documentosIntercambio {

namespace {

namespace fs = std::filesystem;

// A temporary folder inside the destination for the pictures the writers save, removed with what it
// holds.
class Temporal {
 public:
  explicit Temporal(const fs::path& carpeta) {
    std::error_code error;
    ruta_ = core::temporal::creaCarpeta(carpeta, ".par-", error);
    if (error)
      throw core::IoError("No se puede escribir en la carpeta «" + core::escapeInvalidUtf8(carpeta.string()) +
                          "»: " + core::motivoSistema(error));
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

// The bytes of a picture the writers saved.
std::string contenidoDe(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  if (!in) throw core::IoError("No se puede leer la imagen «" + core::escapeInvalidUtf8(ruta.string()) + "»");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both documents' trees, their pictures saved into `carpetaImagenes`.
struct Arboles {
  core::xml::Element gbxml, quenta;
};
Arboles arboles(const Proyecto& proyecto, const fs::path& carpetaImagenes, const std::optional<std::string>& fecha) {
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
  return {std::move(gbxml), std::move(quenta)};
}

// The text of a document that goes to `destino`; a tree it cannot write names the file.
std::string texto(const core::xml::Element& raiz, const fs::path& destino) {
  try {
    return core::xml::serialize(raiz);
  } catch (const core::FileError& e) {
    if (!e.where().empty()) throw;
    throw core::FileError("No se puede escribir el documento: " + std::string(e.what()), destino.string());
  }
}

}  // namespace

Textos escribir(const Proyecto& proyecto, const fs::path& carpetaImagenes, const std::optional<std::string>& fecha) {
  const Arboles a = arboles(proyecto, carpetaImagenes, fecha);
  return {core::xml::serialize(a.gbxml), core::xml::serialize(a.quenta)};
}

Archivos guardar(const Proyecto& proyecto, const fs::path& carpeta, std::string_view nombre,
                 const std::optional<std::string>& fecha, const Comprobacion& comprobar) {
  const fs::path base(nombre);
  if (nombre.empty() || base.has_parent_path() || base.filename() != base || nombre == "." || nombre == "..")
    throw core::UserDataError("El nombre «" + std::string(nombre) + "» no sirve como nombre de archivo");
  const Archivos destino{carpeta / (std::string(nombre) + ".gbxml"), carpeta / (std::string(nombre) + ".xml")};
  const Temporal temporal(carpeta);
  const Arboles a = arboles(proyecto, temporal.ruta(), fecha);
  const Textos textos{texto(a.gbxml, destino.gbxml), texto(a.quenta, destino.quenta)};
  if (comprobar) comprobar(textos, temporal.ruta());
  // Every file is written and flushed beside its place first, the pictures then both documents, and
  // only then is each put in over whatever had its name.
  std::vector<core::EscrituraPreparada> preparadas;
  for (const fs::directory_entry& e : fs::directory_iterator(temporal.ruta()))
    if (e.path().filename() != destino.gbxml.filename() && e.path().filename() != destino.quenta.filename())
      preparadas.emplace_back(carpeta / e.path().filename(), contenidoDe(e.path()));
  preparadas.emplace_back(destino.gbxml, textos.gbxml);
  preparadas.emplace_back(destino.quenta, textos.quenta);
  for (core::EscrituraPreparada& p : preparadas) p.coloca();
  return destino;
}

}  // namespace model::documentosIntercambio
