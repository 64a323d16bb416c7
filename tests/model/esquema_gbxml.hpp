// Validation of a gbXML document against the copy of the gbXML 6.01 schema kept in the repository,
// and the smallest documents it accepts around what a test writes.
#pragma once

#include <string>
#include <vector>

#include "core/xml.hpp"

namespace modeltest {

// The root of a gbXML document as the project's writer starts it: SI units, schema version 6.01.
core::xml::Element raizGbXML();

// The campus the schema asks for around a building's contents, appended to `raiz`: its location
// by postal code and one building of the type and area given.
struct CampusGbXML {
  core::xml::Element& campus;
  core::xml::Element& building;
};
CampusGbXML anadeCampusGbXML(core::xml::Element& raiz, const std::string& idCampus = "Campus_1",
                             const std::string& tipoEdificio = "SingleFamily", const std::string& area = "120.0");

// The schema's messages on the document, one a finding; empty when it is valid.
std::vector<std::string> erroresEsquemaGbXML(const std::string& documento);

}  // namespace modeltest
