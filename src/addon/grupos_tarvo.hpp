// What the start-up makes of each of the host's measure groups: the kind of add-on set it becomes
// (with the stored record's entry for it), and the stored record read from the project.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/estado.hpp"
#include "addon/informacion_serializada.hpp"
#include "core/mensaje.hpp"
#include "core/value.hpp"

namespace addon {

// The host's classes of measure groups.
inline constexpr std::string_view kClaseGrupoMedidasMejora = "grupoMedidasMejora";
inline constexpr std::string_view kClaseMejoraEdificioCompleto = "mejoraEdificioCompleto";

// Reads the stored record of the auxiliary project (its newest under the maker word) into the
// state's `listadoConjuntosDiccInformacionExtra`. A project without one leaves the state as it was.
// A record that is not readable leaves it too and comes back as the message naming it, so that the
// start-up still rebuilds what needs no record.
std::optional<std::string> cargarInformacionSerializada(EstadoComplemento& e, std::string_view fabricante);

// Whether the group is of the host's whole-building class (its own name, without its module's path).
bool esGrupoEdificioCompleto(const core::Value& grupo) noexcept;

enum class TipoConjuntoArranque {
  Ninguno,           // the group yields no set
  Normal,            // a set rated through the building model
  Premium,           // a set the host rates directly
  EdificioCompleto,  // rebuilt measure by measure from its stored entry
};

struct ConjuntoArranque {
  TipoConjuntoArranque tipo = TipoConjuntoArranque::Ninguno;
  std::string nombre;                          // the set's name
  const ConjuntoGuardado* entrada = nullptr;   // its stored entry, when the record holds one
  std::string diagnostico;                     // why a group yields no set, for the log
  // Why, in the user's words, for the start-up notice ("El conjunto «…» no se reconstruye: …");
  // none for a group whose file is away, which avisosConjuntosSinCalificar names.
  std::optional<core::Mensaje> aviso;
};

// Whether the host rated the group's renovated building as no valid case (its `casoValido` false);
// a group without the value, or not rated, is not one.
bool casoNoValido(const core::Value& grupo) noexcept;

// Whether the group is a whole-building group the host has not rated (`datosNuevoEdificio`): one
// whose renovated building's file the host could not find when it opened the project.
bool sinCalificar(const core::Value& grupo) noexcept;

// The host's reason for not rating the group, when it is one of `noCalificados` (a host object, by
// identity); null otherwise.
const core::Mensaje* porQueTarvoNoLoCalifica(const std::vector<GrupoQueTarvoNoCalifica>& noCalificados,
                                             const core::Value& grupo) noexcept;

// What the user is told of each whole-building group the host could not rate: the set, its file
// where the project file `archivoProyecto` looks for it first (in the project's own sets' folder,
// winpath::candidatasDelProyecto; the path the group names when it gives no place), and that it is
// kept as it stands until the file is back beside the project. One message per such group, in the
// groups' order, for the window to show in the user's language; none when every group is rated.
// A group whose file was found but which the host's rating refused (`noCalificados`) is not one:
// the rebuild names it with the host's reason.
std::vector<core::Mensaje> avisosConjuntosSinCalificar(const core::Value& grupos, std::string_view archivoProyecto,
                                                       const std::vector<GrupoQueTarvoNoCalifica>& noCalificados = {});

// What the group at `posicion` of the host's list becomes. A group the host rated as no valid case
// (casoNoValido) yields none. Otherwise a plain group is premium when its stored entry says so. A
// whole-building group yields a set only when the record holds an entry for its set name whose three
// results equal (exactly) the host's results of its improved building (`emisiones`, `ddaBrutaCal`,
// `ddaBrutaRef`); one the host has not rated (sinCalificar) yields none, and is kept as it stands,
// and so does one whose rated building gives no results, or results that are no figures
// (tarvo::leeCifras). A group of another class yields none, and so does a value that is no host
// object, named by its place in the list (it has no name). Each group that yields none but one
// whose file is away carries why, for the notice.
ConjuntoArranque clasificarGrupo(const core::Value& grupo, const InformacionSerializada& info, std::size_t posicion);

}  // namespace addon
