// Validation of a gbXML document against the copy of the gbXML 6.01 schema kept in the repository.
#pragma once

#include <string>
#include <vector>

namespace modeltest {

// The schema's messages on the document, one a finding; empty when it is valid.
std::vector<std::string> erroresEsquemaGbXML(const std::string& documento);

}  // namespace modeltest
