// The namespaces and schema of the two exchange documents (gbXML 6.01 and its Quenta companion),
// shared by every writer and reader of them.
#pragma once

#include <string_view>

namespace model {

inline constexpr std::string_view kNamespaceGbXML = "http://www.gbxml.org/schema";
// Ours: every Quenta document the system writes or reads is in this namespace.
inline constexpr std::string_view kNamespaceQuenta = "urn:norvane:quenta";
inline constexpr std::string_view kNamespaceXhtml = "http://www.w3.org/1999/xhtml";
inline constexpr std::string_view kNamespaceXsi = "http://www.w3.org/2001/XMLSchema-instance";
inline constexpr std::string_view kNamespaceXsd = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kUbicacionEsquemaGbXML =
    "http://www.gbxml.org/schema http://www.gbxml.org/schema/6-01/GreenBuildingXML_Ver6.01.xsd";

}  // namespace model
