// The host's certificate writers: the report and the XML document of a rated building.
#pragma once

#include <string_view>

#include "tarvo/host.hpp"

namespace tarvo::standin {

// The stand-in writes no certificate: it writes, at the path its named argument `filename` gives (a
// text or a host byte text), a small text file recording what it was handed: the writer's host
// name (`escritor`, "GeneraInforme" or "escribirXML") on the first line, then one line per named
// argument in the order received, "name = repr", each repr cut to 200 bytes, written with
// core::escribeArchivoSeguro. IoError naming the path when the file cannot be written; InternalError
// when `filename` is missing or no text.
void escribeDocumentoCertificado(std::string_view escritor, const ArgumentosNombrados& argumentos);

}  // namespace tarvo::standin
