// Paths of the Windows host as plain text: splitting, extensions and joining by the host's rules,
// without touching the disk.
#pragma once

#include <string>
#include <string_view>
#include <utility>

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

// A text from a record made fit to stand inside a file name: the characters Windows refuses in
// names (< > : " / \ | ? * and control characters) become "_".
std::string nombreSeguro(std::string_view text);

}  // namespace core::winpath
