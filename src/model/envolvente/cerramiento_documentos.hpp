// Opaque envelope elements in the exchange documents: an element read from its gbXML `Surface`,
// its gbXML `Construction` and the Quenta `Construction` of the same id; the element's gbXML
// `Construction` in its three forms, and the `Layer` of each layer of a layered construction.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/models.hpp"

namespace model {

class ContextoImportacion;
class Proyecto;
class Cerramiento;
class SistemaConstructivo;

// Orientation names by gbXML azimuth, whole degrees clockwise from north.
inline constexpr std::pair<int, std::string_view> diccOrientacion[] = {
    {0, "Norte"}, {45, "NE"}, {90, "Este"}, {135, "SE"}, {180, "Sur"}, {225, "SO"}, {270, "Oeste"}, {315, "NO"}};

namespace cerramientos {

// Reads an opaque element of the default, estimated or known mode from its gbXML `Surface`:
// name, dimensions, area, orientation and zone from the surface; layers (a new construction with
// a new material per layer) or transmittance from the gbXML `Construction` it names; and, when
// `estaXML` (the Quenta document holds a construction of that id), the mass and the mode's own
// data from the Quenta `Construction`. The element joins the context's project.
// All or nothing: a reading that fails removes the element and whatever the reading made, and
// the error (FileError for a document that lacks what the reading needs, holds a text that is not
// the number it must be, or gives an element its writers would refuse) goes to the caller. On
// success the surface's id names the element in the context's id map.
void importarDesdeQuentaATarvo(Cerramiento& elemento, ContextoImportacion& ctx, const core::xml::Element& surface,
                               bool estaXML);
// What the element's writers (its gbXML surface and construction, its Quenta record) would refuse
// of it, each as a sentence naming it; empty when nothing. The reader above hands it to the
// import's writability rule, so that nothing is read that cannot be written back.
std::vector<std::string> faltasEscritura(const Cerramiento& elemento);
// The same, and what the construction (with the element's U) and the Quenta record would refuse,
// found by writing them aside: for an element of a project read whole, whose U may need the
// project's data.
std::vector<std::string> faltasEscrituraEnProyecto(const Cerramiento& elemento);
// What the element's own check says of the values it holds, its class's rules included (a
// partition's envelope no smaller than itself), each as "label: message", as the host file's save
// holds it to; a member left empty is the writers' to refuse, not this. With it, from the same
// look-ups, its number fields' bounds (orm::Model::getErroresDeLimites), which a value read from
// outside is held to first.
struct ErroresDeLosValores {
  std::vector<std::string> deLimites;
  std::vector<std::string> delRegistro;
};
ErroresDeLosValores erroresDeLosValores(const Cerramiento& elemento);
// Makes an element of `clase` (a class of the family) and reads it as above; the element made, or
// the error.
Cerramiento& leeCerramiento(ContextoImportacion& ctx, const orm::ClassInfo& clase, const core::xml::Element& surface,
                            bool estaXML);

// Reads an element of `clase` that has no gbXML surface (a known floor on the ground) from its
// Quenta `Construction` record alone: name, sides, area, zone (by the name the record gives), U,
// mass and perimeter. All or nothing, as above; on success the record's id names the element in
// the id map.
Cerramiento& leeRegistro(ContextoImportacion& ctx, const orm::ClassInfo& clase, const core::xml::Element& registro);
// Reads every such record of the Quenta document, in document order, into the context's project;
// all or nothing. The elements read.
std::vector<Cerramiento*> importarRegistrosSinSuperficie(ContextoImportacion& ctx);

// Steps of the reading above, for the families whose own reading differs from the three modes'.
// The orientation name of a gbXML `Azimuth`; FileError for a text that is none of the eight.
std::string orientacionDelAcimut(const core::xml::Element& azimuth);
// The zone the surface's `AdjacentSpaceId` names, among the zones of the element's project (the
// last of several of that name); nothing when the surface names none (the writer names none for an
// element without zone). The reference is resolved through the document, never decoded: the zone
// this import made from the `Space` of that id, else the zone named as that `Space`'s `Name`, else
// (a document whose space ids are the zones' names) the zone of that name. A reference that none of
// them resolves is a file error naming the element and the surface's id (see
// ContextoImportacion::exigeEscribible): the writers name only the project's.
void leeZonaAdyacente(Cerramiento& elemento, ContextoImportacion& ctx, const core::xml::Element& surface);
// The layers of the gbXML construction, as a new construction of the element's project; false
// (and nothing made) for a construction without layers.
bool leeCapasDeLaConstruccion(Cerramiento& elemento, ContextoImportacion& ctx, const core::xml::Element& construccion);

// The layered construction an element holds (a field of the known mode, a plain attribute of the
// others), or null.
SistemaConstructivo* sistemaConstructivoDe(const Cerramiento& elemento);

// Appends the element's gbXML `Construction` (id: class name, underscore, record id): known U and
// mass ("Defined by U and Mass <id>" and the U rounded to two decimals) when the class has a known
// mass other than zero; layered (the construction's name and one `LayerId` per layer) when it has
// a layered construction; otherwise described ("<mode> <name> construction for Tarvo <id>" and
// the U). The U comes from the element's own calculation, passed in by the caller.
void exportarConstruccionAGbXML(const Cerramiento& elemento, std::optional<double> U, core::xml::Element& raiz);

// One child of an element's Quenta `Construction` record: its name, the member whose value gives
// its text (none: a child that is always empty), when that text is written, how, and the `unit`
// attribute it always carries (none when empty).
struct HijoRegistro {
  enum class Cuando {
    TieneValor,     // the member holds a value
    TextoNoVacio,   // the member holds a non-empty text
    NumeroNoNulo,   // the member holds a number other than 0
    Aislado,        // the element is insulated and the member holds a value
    AisladoTexto,   // the element is insulated and the member holds a non-empty text
    AisladoNoNulo,  // the element is insulated and the member holds a number other than 0
    Siempre,        // whatever the member holds, unset included
  };
  enum class Forma {
    Texto,     // as stored
    Numero,    // the number text ("2.0", "5e-05")
    True,      // the word "True" for a true value, nothing else
    Booleano,  // "True" or "False" by the value's truth
    // The name of the element's layered construction (the member is the link to it).
    NombreSistemaConstructivo,
  };
  std::string_view nombre;
  const orm::Handle* miembro;
  Cuando cuando;
  Forma forma;
  std::string_view unidad = {};
  // A value derived from several members, in place of the member's (no value: no text).
  Value (*valor)(const Cerramiento&) = nullptr;
  // Left out of the record when it gets no text: a reader takes an empty child of a number as a
  // number that cannot be read.
  bool soloConTexto = false;
};

// The name of the record's calculation-type attribute, as documents written so far carry it (some
// classes write it misspelt, and readers of those documents expect it so).
inline constexpr std::string_view kAtributoCalculationType = "calculationType";
inline constexpr std::string_view kAtributoCaculationType = "caculationType";

// Appends `Construction` (id: class name, underscore, record id; the calculation type under the
// attribute `atributoTipo`) under `elementoPadre` and then every child in order, each appended
// before its text is decided, so the order is fixed and a child without text stays empty.
void exportarRegistroAXML(const Cerramiento& elemento, core::xml::Element& elementoPadre,
                          std::string_view calculationType, std::span<const HijoRegistro> hijos,
                          std::string_view atributoTipo = kAtributoCalculationType);

// The envelope's step of the Quenta document's writer: the `Construction` record of every element
// of the project's list `cerramientos`, in list order and whatever its class (a class without a
// record writes nothing), under `elementoPadre`.
void exportarRegistrosAXML(const Proyecto& proyecto, core::xml::Element& elementoPadre);

}  // namespace cerramientos

}  // namespace model
