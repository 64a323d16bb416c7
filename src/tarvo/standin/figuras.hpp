// The stand-in's display of figures: the PNG written into the documents folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvo::standin {

// Where a figure of that title is shown: "<title>.png" in the documents folder, each character a
// file name cannot hold (a path separator, ':', '*', '?', '"', '<', '>', '|' or a control
// character) replaced by '_'; "figura.png" for an empty title.
std::string rutaFigura(std::string_view titulo);

// Writes the PNG bytes to rutaFigura(titulo) with core::escribeArchivoSeguro, making the documents
// folder when it is missing, and returns that path; core::IoError naming the file when it cannot be
// written.
std::string mostrarFigura(std::string_view titulo, const std::vector<unsigned char>& png);

}  // namespace tarvo::standin
