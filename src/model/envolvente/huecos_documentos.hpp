// The openings in the two exchange documents: the Quenta group of an opening and its protections,
// the gbXML `Opening` of a facade's `Surface` and the gbXML `WindowType`, and their reading back.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/xml.hpp"
#include "model/envolvente/huecos.hpp"
#include "model/proyecto/documentos_intercambio.hpp"

namespace model {

class Proyecto;

namespace huecos_documentos {

// An opening's glass and frame values as its definition mode gives them: transmittances in W/m²K,
// the glass solar factor as a fraction. No value where the mode gives none.
struct VidrioMarco {
  std::optional<double> Uvidrio;
  std::optional<double> Gvidrio;
  std::optional<double> Umarco;
};
using FuenteVidrioMarco = std::function<VidrioMarco(const Hueco& hueco)>;

// The values of a known window from its own fields: glass values 0.0 when the frame takes the
// whole opening, a second window in front adding 0.18 m²K/W to each transmittance and taking the
// solar factor down by 0.82. An estimated opening's values come from the host's window table,
// which this source does not reach: InternalError.
VidrioMarco vidrioMarco(const Hueco& hueco);

// A number as the documents carry it: the general form of at most 12 significant digits, written
// out without exponent (gbXML decimals admit none), "2.0" for two. Throws UserDataError for a
// value that is no finite number.
std::string numeroDocumento(double x);

// The Quenta record of the add-on's own for an opening whose element writes a gbXML surface without
// its openings (a roof's): the id, window type and children the gbXML `Opening` would have (name,
// the sides of ladosGbXML, reveal depth), and the element's surface id as `surfaceIdRef`.
inline constexpr std::string_view kRegistroSinSuperficie = "OpeningRecord";

// Appends under `elementoPadre` the Quenta group of the opening: the estimated modes' `WindowType`,
// the `Opening`, the record above when the opening's element writes its surface without it, one
// `Blind` per overhang, slats and awning, and the `Frame`. Every value is read
// first: an opening that cannot be written whole appends nothing and throws UserDataError naming
// it.
void exportarAXML(const Hueco& hueco, core::xml::Element& elementoPadre,
                  const FuenteVidrioMarco& valores = vidrioMarco);

// Fills an overhang, slats or an awning from its Quenta `Blind`: the children its kind writes, in
// their order. FileError for a missing child or a text that is no number; the fields read before
// it keep their new values.
void importarProteccionDesdeQuentaATarvo(Proteccion& proteccion, const core::xml::Element& elemento);

// What the gbXML writers read besides the opening.
struct OpcionesGbXML {
  // Whether the opening gets a reference point and its polygon.
  bool ponCoordenadasAleatorias;
  // A number drawn uniformly between 0 and 100, for each coordinate of the reference point.
  std::function<double()> aleatorio;
  // The module's switch and the process's own generator.
  OpcionesGbXML();
  OpcionesGbXML(bool ponCoordenadasAleatorias, std::function<double()> aleatorio);
};

// The sides the gbXML `Opening` gives the opening, m: its own where, with its multiplier, they give
// its area by the rule every reader of dimensions takes (superficieDeDimensiones); else (a side of 0
// or none beside its area) both the side of a square that, with its multiplier, gives that area.
// An area below 0 has no square: its own sides then.
std::pair<std::optional<double>, std::optional<double>> ladosGbXML(const Hueco& hueco);

// Appends the opening's `Opening` to the `Surface` of its facade; `vertices` are the opening's
// corners in the facade, as the facade's writer places them. Its sides are those of ladosGbXML,
// for the document only. An opening that cannot be written whole (an orientation without azimuth,
// a reveal without depth, an area below 0 where a square is due) appends nothing and throws
// UserDataError naming it.
void exportarOpeningAGbXML(const Hueco& hueco, core::xml::Element& superficie,
                           const std::vector<std::array<double, 3>>& vertices, const OpcionesGbXML& opciones = {});

// Appends the opening's `WindowType` under the document root: glass values (left out where the
// opening has none, a door never has), references to its overhang, slats and awning, and its
// frame. An opening that cannot be written whole (a frame type outside the four) appends nothing
// and throws UserDataError naming it.
void exportarTipoVentanaAGbXML(const Hueco& hueco, core::xml::Element& raiz,
                               const FuenteVidrioMarco& valores = vidrioMarco);

// The elements the reading of openings looks up, indexed in one pass over each document, so that
// reading every opening of a pair of documents stays linear: each element of either document by
// its name and id, the `Surface` that holds each `Opening` (the last one in document order), and
// the first `Opening` that names each window type. Both documents must outlive it.
class IndicesHuecos {
 public:
  IndicesHuecos(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML);
  // The same over id indices of both documents already built (an import's), which must outlive it.
  IndicesHuecos(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                const documentos::IndicePorId& gbXML, const documentos::IndicePorId& xml);
  ~IndicesHuecos();
  IndicesHuecos(const IndicesHuecos&) = delete;
  IndicesHuecos& operator=(const IndicesHuecos&) = delete;

  bool de(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML) const noexcept;
  const core::xml::Element* gbXML(std::string_view nombre, std::string_view id) const;
  const core::xml::Element* xml(std::string_view nombre, std::string_view id) const;
  const core::xml::Element* superficieDe(std::string_view idOpening) const;
  const core::xml::Element* openingDe(std::string_view idTipoVentana) const;

 private:
  void indexa(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
              const documentos::IndicePorId& gbXML, const documentos::IndicePorId& xml);
  struct Datos;
  std::unique_ptr<Datos> d_;
};

// What reading an opening needs of the import it belongs to.
struct ContextoLecturaHuecos {
  // The envelope element this import read from the gbXML `Surface` of that id; null when none.
  std::function<Cerramiento*(std::string_view idSuperficie)> cerramientoDeSuperficie;
  // Told of every record the reading makes (the opening, its reveal and protections), so that the
  // import can remove them if a later step of it fails; may be empty.
  std::function<void(Model* registro)> anota;
  // The indices of the documents being read; without them every lookup walks the documents.
  const IndicesHuecos* indices = nullptr;
};

// What the opening's writers would refuse of it, each as a sentence (empty when nothing): an
// opening outside every element (it is written inside its element's surface), an orientation of
// no facade, a frame type outside the four. The reader below refuses what it reads so.
std::vector<std::string> faltasEscritura(const Hueco& hueco);
// The same, and what the opening's writers (its window type, its Quenta group, its `Opening`) would
// refuse, found by writing them aside: for an opening of a project read whole.
std::vector<std::string> faltasEscrituraEnProyecto(const Hueco& hueco);

// Fills a new opening from its gbXML `Opening` (`elemento`) and the elements of both documents it
// names: name, sides, reveal, owner (the element read from the `Surface` that holds the opening,
// the last one in document order), multiplier, area, frame share, permeability, the known
// mode's glass and frame values, the estimated window's glass type, the frame type and the frame
// absorptance. On failure the reveal it made is deleted again and the error passes on: FileError
// for a document that lacks what it must hold or holds a text that is no finite number, or for an
// opening its writers would refuse (see faltasEscritura), naming the opening and its id.
void importarDesdeQuentaATarvo(Hueco& hueco, const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                               const core::xml::Element& elemento, const ContextoLecturaHuecos& contexto);

// Reads the opening of one gbXML `WindowType`: the `Opening` that names it and the Quenta elements
// of the same id, into a new opening of the mode the window type's id names, in `proyecto`, with
// the overhang, slats and awning the window type refers to. Null when the documents hold no such
// opening. On failure every record it made is deleted again and the error passes on.
Hueco* leerHueco(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML,
                 const core::xml::Element& tipoVentana, Proyecto& proyecto, const ContextoLecturaHuecos& contexto);

}  // namespace huecos_documentos
}  // namespace model
