// A host project file built from a JSON description of a large tertiary building on top of a
// blank large-tertiary host project file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "core/value.hpp"

namespace model {

class Proyecto;

// A project built from a description: the project and what the build noted without stopping
// (names that match nothing in the project, records the export left out), in order.
struct ProyectoDesdeJson {
  Proyecto* proyecto = nullptr;
  std::vector<std::string> avisos;
};

// Reads the blank file into a new project (its rating and import), then adds what the description
// lists: its spaces as zones (the project's area their sum), exterior facades, roofs and floors to
// outside air and over an unheated space below (known mode), floors on and walls against the ground
// (default mode, depth 0), known openings each with its reveal, and known lighting per space; the
// installations of the blank file are deleted (so neither the project nor their zone keeps them)
// and the programme is "Gran Terciario". Names are looked up among the project's own zones and
// elements only: a name that matches nothing is noted and leaves an element without its zone; an
// opening whose element is not there is noted and not made; a name that matches several is a
// UserDataError. A description not of the expected shape is
// a core::FileError naming the JSON pointer; a lighting entry whose space is not in the project, or
// whose VEEI is 0, a UserDataError. A failure after the blank file is read leaves the project as
// the blank file made it.
ProyectoDesdeJson proyectoDesdeDescripcionJson(const core::Value& descripcion,
                                               const std::filesystem::path& rutaCasoEnBlanco);

// The tool entry: reads the description file (UTF-8 JSON; one that cannot be read is a
// core::IoError with the system's reason, one that is not JSON or no JSON object a core::FileError
// with the byte where the text stops being JSON, both naming the file), builds the project on the
// blank file as above and saves it as a host project file at `rutaArchivoSalida`, created or replaced once,
// through a temporary file renamed into place: a run that fails writes nothing there. Returns the
// notes of the build followed by one line for each record the export found wrong, the record named as
// the user reads it (RegistroModelo::nombreParaElUsuario): "Revise los datos administrativos:
// <messages>" for a failed check, and what keeps an element out of the file.
std::vector<std::string> creaUnTarvoDesdeUnJson(const std::filesystem::path& ficheroJson,
                                                const std::filesystem::path& rutaCasoEnBlanco,
                                                const std::filesystem::path& rutaArchivoSalida);

}  // namespace model
