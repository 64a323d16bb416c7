// Paths of the Windows host as plain text: splitting, extensions and joining by the host's rules,
// without touching the disk.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::winpath {

// Folder and file name. Backslash and slash both separate; a drive ("C:") or a share
// ("\\server\share") stays with the folder; the folder loses its trailing separators unless it is
// a root ("C:\", "\"). "C:\a\b.txt" gives ("C:\a", "b.txt"); "b.txt" gives ("", "b.txt").
std::pair<std::string, std::string> split(std::string_view path);

// Stem and extension of a file name: the extension is the last dot and what follows it; a name
// whose dots all stand at its start has none ("casa.obra.tarvo" gives ("casa.obra", ".tarvo"),
// ".tarvo" gives (".tarvo", "")).
std::pair<std::string, std::string> splitext(std::string_view name);

// The folder and a file name joined by one separator: none when the folder is empty or already
// ends with a separator or is a bare drive ("C:"). The separator is the last one the folder uses,
// a backslash when it uses none.
std::string join(std::string_view folder, std::string_view name);

// The path as the host normalises it: separators made backslashes, doubled separators and "."
// components removed, and each ".." taken away with the component before it. A ".." that would climb
// above a root is dropped; one at the start of a relative path stays. "C:/a//b/./c/../d" gives
// "C:\a\b\d"; an empty path gives ".".
std::string normpath(std::string_view path);

// The components of a path split at its separators, the drive (or the empty text before a leading
// separator) first: "C:\a\b" gives ("C:", "a", "b"), "\a" gives ("", "a"), "a" gives ("a").
std::vector<std::string> componentes(std::string_view path);

// Where a file that a project names at `ruta` (as it lay where the project was made) may lie now,
// for a project in the folder `carpeta`, in the order to look: beside the project by its name, then
// under the stored folders, last first, each joined beside the project ("C:\Obras\Casa\x.tarvo"
// in "D:\Nueva" gives "D:\Nueva\x.tarvo", "D:\Nueva\Casa\x.tarvo", "D:\Nueva\Obras\Casa\x.tarvo").
// The first component (the drive, or the empty text before a leading separator) is never used, and
// nothing climbs out of the project's folder: none for a name "..", and a stored ".." ends the list.
std::vector<std::string> candidatasJuntoAlProyecto(std::string_view carpeta, std::string_view ruta);

// The folder of a project's sets' files: beside the project file, named as the file without its
// extension and without the blanks at the ends of that name ("D:\obras\casa.tarvo" gives
// "D:\obras\casa").
std::string carpetaConjuntos(std::string_view archivoProyecto);
// The name of that folder: the project file's name without its extension and without the blanks at
// its ends (" casa .tarvo" gives "casa").
std::string nombreCarpetaConjuntos(std::string_view nombreArchivoProyecto);

// candidatasJuntoAlProyecto for the project file named `archivoProyecto` in the folder `carpeta`,
// with the project's own sets' folder (carpetaConjuntos), by the file's name, looked in first:
// "C:\Obras\Casa\x.tarvo" for "obra.tarvo" in "D:\Nueva" gives "D:\Nueva\obra\x.tarvo", then what
// candidatasJuntoAlProyecto gives.
std::vector<std::string> candidatasDelProyecto(std::string_view carpeta, std::string_view archivoProyecto,
                                               std::string_view ruta);

// A text from a record made fit to stand inside a file name: the characters Windows refuses in
// names (< > : " / \ | ? * and control characters) become "_".
std::string nombreSeguro(std::string_view text);

// A whole file name made from a text (a set's name, say), to which `extension` (".tarvo") is added:
// nombreSeguro's characters replaced, and besides what would make the name anything but a plain
// file of its folder on either system: dots at its start become "_" (no "..", no hidden file), and
// so do blanks and dots at its end when no extension follows them (Windows drops those); a reserved
// device name of Windows ("CON", "nul.txt", "COM1", and "LPT7 " with the blanks Windows
// ignores before an extension) takes a "_" before it; and the name is cut, at a
// whole UTF-8 character, so that with its extension it is a name the safe write can give a file
// (core::kLargoMaximoNombreEscrito: its temporary file beside it, a longer name, must fit the 255
// bytes a name may hold too). An empty text gives `siVacio`.
std::string nombreArchivoSeguro(std::string_view text, std::string_view extension, std::string_view siVacio);

// A file name with `sufijo` put between its stem and its extension (splitext), the stem cut at a
// whole UTF-8 character so that the whole is a name the safe write can give a file, as
// nombreArchivoSeguro cuts: "obra.tarvo" and " (2)" give "obra (2).tarvo", and the suffix and the
// extension always stay.
std::string conSufijo(std::string_view nombreArchivo, std::string_view sufijo);

// The name a file takes in a folder where `ocupado` tells the names already taken: `nombreArchivo`
// with `sufijo` (conSufijo), else with `sufijo` and " (2)", " (3)" ... after it, the first one free.
// The number stays whole where the name is cut, and so does `sufijo`: a cut one would name a
// taken file again.
std::string nombreLibre(std::string_view nombreArchivo, std::string_view sufijo,
                        const std::function<bool(const std::string& nombre)>& ocupado);

}  // namespace core::winpath
