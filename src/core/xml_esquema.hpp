// Validation of a document against an XML schema (XSD) file, through libxml2: the document is read
// without DTDs, entities or network, and the schema from its file alone.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace core::xml {

// What the schema finds wrong with the document, one sentence a finding ("línea N: ..."); empty
// when the document is valid. A document that is not well-formed gives its parse error as its one
// finding. Throws core::FileError when the schema itself cannot be read.
std::vector<std::string> erroresEsquema(std::string_view documento, const std::filesystem::path& esquema);

}  // namespace core::xml
