// The add-on's project: the building model's project in a record class of the add-on with a
// registry of its own, and what the add-on asks of it (set folder, elements a measure may act on).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/tipo_solucion.hpp"
#include "model/proyecto/proyecto.hpp"
#include "orm/classinfo.hpp"

namespace addon {

// The add-on's project class, on the building model's project with nothing of its own but its
// registry: add-on projects are numbered there, from 1, and no reset of the add-on or of the
// building model empties it, so the ids of a second start-up continue after the first's.
ORM_CLASS(Proyecto, model::Proyecto);

// Declares the add-on's project class once (the building model first); later calls do nothing.
void declareProyectoComplemento();

// A new add-on project, built as the building model builds its projects.
model::Proyecto& nuevoProyecto();

// Empties the registries of the add-on's set and measure classes (the measure sets and the
// insulation and window measures, the maker's and the model's); nothing else.
void resetearTodasLasClases();

// Fills the project from the project open in the host: empties the building model's registries,
// imports the host's base case, and keeps the host project's path as the state's `filename`.
// Errors reach the caller; `filename` changes only when the import succeeded.
void importarDeInterfazDeTarvo(model::Proyecto& proyecto);

// The host project file's name without folder and extension ("D:\obras\casa.tarvo" gives "casa").
// A project without path (never read from the host) is a core::UserDataError.
std::string nombreArchivo(const model::Proyecto& proyecto);
// The folder for the add-on's set files: beside the project file, named as the file without its
// extension and without the blanks at the ends of that name ("D:\obras\casa"). The same error.
std::string rutaArchivosConjuntos(const model::Proyecto& proyecto);

// Makes the set folder (rutaArchivosConjuntos) with any missing parents when nothing exists at that
// path, and returns it as the file system names it. A project without a file, or whose file path is
// not absolute, is a core::UserDataError raised before anything is made: the folder never lands in
// the working directory. A folder that cannot be made is a core::FileError naming it.
std::filesystem::path crearCarpetaConjuntos(const model::Proyecto& proyecto);

// The insulation scope of a solution: "aislaTodo", "aislaCubierta", "aislaHorizontalSuperior",
// "aislaHorizontalInferior", "aislaSuelo", "porExterior".
enum class AlcanceAislamiento {
  AislaTodo,
  AislaCubierta,
  AislaHorizontalSuperior,
  AislaHorizontalInferior,
  AislaSuelo,
  PorExterior
};
// The kind and scope a word names exactly (case matters); none for any other word.
std::optional<TipoElemento> tipoElementoDe(std::string_view palabra) noexcept;
std::optional<AlcanceAislamiento> alcanceAislamientoDe(std::string_view palabra) noexcept;

// The project's elements a measure of the kind may act on under the scope, in the project's order:
// walls are the facades and (not from outside) the partitions in vertical contact; roofs the roofs
// and the partitions in upper or lower horizontal contact; floors the floors and the partitions in
// lower horizontal contact (each as the scope admits); openings every opening.
std::vector<orm::Model*> getListadoElementos(const model::Proyecto& proyecto, TipoElemento tipoAMostrar,
                                             AlcanceAislamiento tipo = AlcanceAislamiento::AislaTodo);
// The same for the words; a kind word it does not know gives no element, as does a scope word it
// does not know for every kind but openings.
std::vector<orm::Model*> getListadoElementos(const model::Proyecto& proyecto, std::string_view tipoAMostrar = "",
                                             std::string_view tipo = "aislaTodo");

}  // namespace addon
