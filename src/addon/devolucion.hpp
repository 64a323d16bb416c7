// The return of the add-on's sets to the host when the user leaves the add-on: every set handed to
// the building model, the stored record, the host's measure groups, compositions, extra information
// and economic panels.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "addon/estado.hpp"
#include "addon/informacion_serializada.hpp"
#include "core/mensaje.hpp"
#include "core/value.hpp"

namespace addon {

class ConjuntoComplemento;

// What the hand-back asks of the add-on's sets: that each hand itself to the building model of its
// project, and the stored record of them all (informacionSerializadaDe, which names a set that cannot
// give its entry).
struct OperacionesDevolucion {
  std::function<void(ConjuntoComplemento&)> entregar;
  std::function<InformacionSerializada(const std::vector<ConjuntoComplemento*>&)> registro;
};

// A set handed to the building model by its kind: a premium set, and one without the maker's
// products, as an ordinary measure set; any other as a whole-building set.
void entregarConjunto(ConjuntoComplemento& conjunto);

// The add-on's own operations: entregarConjunto and informacionSerializadaDe.
OperacionesDevolucion operacionesConjuntos();

// The compositions of the project's list that the window's list lacks by name, in the project's
// order (the names are those of the window's list before any is added: two of one missing name
// are both taken).
std::vector<core::Value> composicionesQueFaltan(const core::Value& enVentana, const core::Value& delProyecto);

// The hand-back of the state's sets to the host, on the state's project. Everything is prepared
// first: each set handed to the building model, the stored record written (its text replacing the
// project's record under the maker word), the project's host dictionary, measure groups and economic
// data; a building-model set of the project that no set of the state's list is handed back through
// any longer (one of a set deleted since, the one a renamed set was handed back through before) is
// deleted, so that the host's groups, its cost rows and the stored record hold the listed sets and
// the groups kept as the host gave them, no other; a set the user has not changed since the host
// received it gives the host the group, cost rows and entry the host holds of it, whatever the other
// sets do (a cost the certifier typed into the host's table stays). Only then are the host's lists changed: the
// missing compositions appended (to new lists), the dictionary, the measure groups with the measures
// page, and the economic panels. A set that cannot be handed to the building model (a rating the
// host refuses, a renovated building not written) is set aside, and the hand-back goes on with the
// others: the host keeps the group, cost rows and entry it holds of that set (none for a set it never
// received, which stays in the add-on alone, unrated), and EstadoComplemento::conjuntosNoDevueltos
// says why, naming the set. Any other failure while preparing is an error of the same kind naming the
// set at fault, in Spanish, and leaves the host as it was; a host call that fails afterwards has the
// host's lists put back before the error goes on.
// A record of a set that fails its checks (an installation an installations measure holds) is left
// out of the host's data, as an export leaves it out: the hand-back goes on, and returns one line
// for each such record, naming its set, the record as the user reads it and each field at fault,
// for the window or the program to show in the user's language. They are those the writing notes
// among the export problems (`erroresExportacion`, this hand-back's alone) of the state's project
// and of the auxiliary project the sets rebuilt from the host's groups belong to.
std::vector<core::Mensaje> exportarAInterfazTarvo(EstadoComplemento& e, std::string_view fabricante,
                                                  const OperacionesDevolucion& operaciones = operacionesConjuntos());

// Notes the state's sets as the host holds them now (EstadoComplemento::conjuntosDevueltos): once the
// start-up has rebuilt them from the host's groups (each set's own group, the stored record as it
// was read; a set the start-up rated again, ConjuntoComplemento::noCoincidiaConElProyecto, is not
// what the host holds, and goes unnoted), and after each hand-back (the group each set gave the
// host, the record written).
void anotarConjuntosDevueltos(EstadoComplemento& e);
void anotarConjuntosDevueltos(EstadoComplemento& e,
                              const std::vector<std::pair<ConjuntoComplemento*, core::Value>>& grupos,
                              InformacionSerializada entradas);
// The add-on opened again over the host: the host's cost table as it is now. Each whole-building set
// the host holds as the add-on last gave it (its measures unchanged since) is priced by its row there
// when the certifier typed another figure into it (ConjuntoComplemento::tomarFilaDelHost), and a
// later hand-back gives the host that row; the economic data the start-up read is replaced. Nothing
// when the host's economic data holds no cost table.
void releerCostesDelHost(EstadoComplemento& e);

// The hand-back of the add-on's close: exportarAInterfazTarvo when the state's sets differ from those
// the host last received (in their record, or in being those very sets: a set deleted and defined
// again is another set, whatever it holds), or the host's groups from those it held then, or the
// groups kept as the host gave them from those kept then (a kept set deleted since); nothing
// otherwise, since the
// host holds the sets already: its project stays as it was, the groups' texts, cost rows and stored
// record as the host had them. Returns what exportarAInterfazTarvo returns; empty when it did not
// run. Within exportarAInterfazTarvo each set the user has not changed since the host received it
// (its name, entry, measures' cost rows, group and renovated building's file as they were) goes
// back as the host holds it: its group, its cost rows and its entry's text, its file unwritten.
std::vector<core::Mensaje> devolverSiHayCambios(EstadoComplemento& e, std::string_view fabricante);

// What the user is told, after the hand-back, of the sets the host holds without a rating: each
// listed set (premium ones aside) whose improved building the host rated as no valid case, named
// with the host's reason (model::conjuntos::porQueTarvoNoCalificaElMejorado) and what the user can
// do; empty words when there is none. Such a set is handed back as any other, without results.
core::Mensaje avisoConjuntosSinCalificar(const EstadoComplemento& e);

// What the user is told, after the hand-back, of the sets it set aside (conjuntosNoDevueltos): one
// paragraph each, why the set could not be handed back and what the host keeps of it; empty words
// when there is none.
core::Mensaje avisoConjuntosNoDevueltos(const EstadoComplemento& e);

// What the user is told of the records a hand-back left out (the lines exportarAInterfazTarvo
// returns): a heading with their number and one indented line each, for the window or the program
// to show in the user's language; empty words when none was left out.
core::Mensaje avisoDejadosFuera(const std::vector<core::Mensaje>& dejados);

}  // namespace addon
