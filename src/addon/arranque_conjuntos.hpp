// The start-up's projects and sets: the host's open project taken into the add-on's two projects,
// and the add-on's sets rebuilt from the host's measure groups and the stored record.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/estado.hpp"
#include "addon/grupos_tarvo.hpp"
#include "addon/informacion_serializada.hpp"
#include "core/mensaje.hpp"
#include "core/value.hpp"

namespace addon {

// The name the start-up gives the auxiliary project's building.
inline constexpr std::string_view kNombreProyectoAuxiliar = "proyecto auxiliar";

// Takes the project open in the host into the add-on, in this order: empties the add-on's set and
// measure registries; makes the working project and imports the host's project into it; makes the
// auxiliary project, imports it again and names its building "proyecto auxiliar"; has the host's
// main window rate its project and keeps the window's rated building as `objDatosEdificioOriginal`;
// makes the set folder beside the project file when nothing is there. The state's projects are set
// as each is made. A host project never saved is a core::UserDataError before the first import and
// before any folder is made; the errors of the host and of the imports reach the caller, and what
// was stored before them stays. core::InternalError outside the host (no main window).
void calculoObjEdificio(EstadoComplemento& e);

// The first element of `listado` whose `nombre` is exactly `nombre` (case and blanks count), or null.
template <class T>
T* getConjunto(const std::vector<T*>& listado = {}, std::string_view nombre = "") {
  const core::Value buscado{std::string(nombre)};
  for (T* c : listado)
    if (c && c->value(T::nombre) == buscado) return c;
  return nullptr;
}

// What the rebuild made of the host's groups.
struct ConjuntosReconstruidos {
  // The add-on's sets, in the order of the host's groups.
  std::vector<ConjuntoComplemento*> conjuntos;
  // Why a group yields no set, one line each naming it ("no coincide" among them); each line is
  // also sent to the log.
  std::vector<std::string> diagnosticos;
  // Why each group that yields no set is kept as it stands, in the user's words, for the start-up
  // notice, as messages for the user's language: every such group but one whose file is away
  // (avisosConjuntosSinCalificar names those).
  std::vector<core::Mensaje> entradasRechazadas;
  // Each whole-building set whose renovated building is not its project with its measures (the
  // host's rating of its file against the project: diferenciasConElProyecto), with the differences
  // the user is told of (avisoNoCoincideConElProyecto): it is rated again from its measures on the
  // project.
  std::vector<ConjuntoRehecho> conjuntosRehechos;
  // The names of the stored record's entries no group claims: kept in the record as they were.
  std::vector<std::string> entradasSinConjunto;
  // The stored record could not be read: the message naming it. The plain groups are still
  // rebuilt; the whole-building groups are then listed in `diagnosticos` as not rebuilt.
  std::optional<std::string> errorRegistro;
};

// Rebuilds the add-on's sets from the host's measure groups, in their order. First the stored
// record of the auxiliary project under the maker word `fabricante` (its newest) is read into the
// state's `listadoConjuntosDiccInformacionExtra`. Then each group becomes:
// - a plain group ("grupoMedidasMejora"): a premium set when its stored entry says so, imported
//   from its group and rated by the host against `objDatosEdificioOriginal`, with no project;
//   otherwise a set of the auxiliary project with its model set in the working project, imported
//   from its group with the host's cost rows, rated and handed to its model set;
// - a whole-building group ("mejoraEdificioCompleto") whose stored entry (under its set name,
//   tarvo::nombreConjuntoEdificioCompleto) holds the host's results exactly: a set of the auxiliary
//   project with the entry's measures rebuilt (reconstruirMedidas); when the renovated building its
//   group names is not the project with those measures (diferenciasConElProyecto) the set is rated
//   again from them on the project (ConjuntoComplemento::rehacerSobreElProyecto), and named in
//   `conjuntosRehechos`;
// unless its stored entry does not pass the gate (problemaEntradaGuardada) or its rebuild fails on a
// core::FileError or core::UserDataError (what it made is taken back). Another whole-building
// group, a group the host rated as no valid case, one of another class or a value that is no host
// group (clasificarGrupo) yields none, and so does a group the host could not rate at the start-up
// (the state's `gruposQueTarvoNoCalifica`), named with the host's reason.
// Each group that yields none is kept (model::Proyecto::guardaGrupoSinLeer, with its cost rows), a
// line in `diagnosticos`, and but for one whose file is away a line in `entradasRechazadas`. Every
// entry of the record no group claims is named in `entradasSinConjunto`.
// Otherwise all or nothing: on any other error the sets and model sets made so far are deleted, the
// state's measure being edited and its "hueco" elements are put back, and the error reaches the
// caller (the record already read stays in the state; host groups already rated stay rated).
ConjuntosReconstruidos importarConjuntosTarvo(EstadoComplemento& e, const core::Value& listadoConjuntosTarvo,
                                              std::string_view fabricante);

// What the start-up notice says of an entry of the stored record no group claims.
core::Mensaje avisoEntradaSinConjunto(const std::string& nombre);

// The one gate of a set's stored entry, for a set of kind `tipo`. Of a premium or plain set (rebuilt
// from its host group, not from its entry): the first measure it holds that the set is not rebuilt
// with, named with the set: any measure of a premium set's, a maker's measure of a plain set's.
// Of a whole-building set's: what in it the steps would not have made, or
// the hand-back could not write back, named with the set (`nombreC`), its measure (by its catalogue
// solution's name) and the value. In order, measure by measure: a solution type the catalogue has
// no template of; a stored product (insulation, finish, board, glass, frame) no catalogue record
// matches (buscar); an insulation thickness the product does not take (Producto::admiteEspesor,
// the opaque step's own rule); an orientation given a frame, or an airtightness, whose
// airtightness is none of the catalogue's classes (calidadNombrada); a cost held that is no finite
// number of 0 or more (esCosteMedida); a text of an installation or thermal-bridge measure the
// host's code page cannot hold. None when the entry holds none of them. The rebuild makes no set of
// such an entry: its group, cost rows and entry stay as they are, as those of a group whose entry
// is missing.
std::optional<core::Mensaje> problemaEntradaGuardada(const EstadoComplemento& e, const std::string& nombreC,
                                                     const ConjuntoGuardado& entrada, TipoConjuntoArranque tipo);

// The rebuild over the state's host groups; on success the state's `listadoConjuntosMM` becomes
// its sets (a new list), its `conjuntosRechazados` the lines of the sets kept, its
// `conjuntosRehechos` those of the sets rated again and its `entradasSinConjunto` the entries no group
// claims; on failure it keeps what it held.
ConjuntosReconstruidos crearSolucionesComplemento(EstadoComplemento& e, std::string_view fabricante);

// The measures of a whole-building set from its stored entry, group by group of `listadoMedidas`:
// its insulation measures, window measures, installation measure and thermal-bridge measures, in
// that order. `nombreC` is the set's name in the host's cost rows.
//
// An insulation or window measure is a copy of the catalogue's template of its solution type (a bare
// measure of its class, and a line in `diagnosticos`, when the catalogue has none); its stored
// products are found again in the catalogue by their compared fields (a product the catalogue no
// longer holds so leaves the template's); an insulation product is the measure's own copy with the
// stored thickness. Its elements are the project's elements the stored names give: the rows of
// those names in the set's renovated building, paired with the project's (emparejaConElProyecto),
// so that a name changed in the host since changes none of them, and the elements added to the
// project since that its record changes; where which of them are the measure's cannot be told, a
// core::UserDataError naming the measure and the name (the set is then kept as it stands). It
// takes the stored costs; an insulation measure then has its unit cost computed from the
// catalogue's prices. Each becomes the state's `medidaSeleccionada` in turn, and a window
// measure's elements the state's "hueco" elements. An installation or thermal-bridge measure takes
// its costs from the host's cost rows under `nombreC` ("Nuevas Instalaciones" for the
// installation), each missing one from the stored entry; the set keeps one installation measure,
// the last. A stored entry without its solution type, or a cost neither gives, is a
// core::FileError naming the set.
void reconstruirMedidas(EstadoComplemento& e, ConjuntoComplemento& conjunto, const std::string& nombreC,
                        const ConjuntoGuardado& entrada, std::vector<std::string>& diagnosticos);

}  // namespace addon
