// The building model's free functions: the words of the exchange documents, Base64 of images,
// host texts and numbers typed with a decimal comma.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/value.hpp"

namespace model {

// "Default", "Estimated" or "Known", after the definition mode a class name or mode text holds.
std::string tipoFormateado(std::string_view tipo);
// "DomesticHotWater" for "ACS", "HotWater" for "calefaccion", else "CoolWater".
std::string getLoopType(std::string_view servicio);
// "EstimatedWindow", "EstimatedDoor" or "Window".
std::string getTipoHueco(std::string_view tipo);
// The whole file in Base64; throws IoError when it cannot be read.
std::string codificar_imagen_base64(const std::filesystem::path& path);
// A byte text from the host read as cp1252 (undefined bytes dropped); any other value unchanged.
core::Value convierteAUnicode(const core::Value& valor);

// The host's float(): a number at its value, a text (or byte text) read as a decimal number with a
// point. Throws ValueError for a text that is no such number or reads as no finite one ("nan",
// "inf", "1e999"), FileError for any other value.
double flotante(const core::Value& valor);

// The area an element or opening takes from its dimensions as read: the product of length, height
// and multiplier once the three are known, except beside an area given where a side is 0 (a host
// row that gives the element by its area writes 0 for the sides it has not), where the given area
// stands; else the given area. Nullopt, the area left as it was, when neither is known.
std::optional<double> superficieDeDimensiones(std::optional<double> longitud, std::optional<double> altura,
                                              std::optional<double> multiplicador,
                                              std::optional<double> superficie);
// For a document that gives an element's two sides and whose reader takes the area as their
// product times `multiplicadorLeido` (a gbXML surface, which carries no multiplier: 1; an opening,
// with its own): the area the rule above gives the element where its own sides would not read back
// to it (a side of 0 or none beside an area, a multiplier the document does not carry), which the
// document then gives as both sides of a square of that area. Nullopt where its own sides read back
// to it, where the rule gives no area or one of 0 (which no sides give as well), and where no square
// can (a multiplier read of 0 or less).
std::optional<double> superficieDeCuadrado(std::optional<double> longitud, std::optional<double> altura,
                                           std::optional<double> multiplicador, std::optional<double> superficie,
                                           double multiplicadorLeido);

// A record's name as its text form shows it: a text or byte text with every byte outside ASCII
// left out; any other value as its text.
std::string soloAscii(const core::Value& valor);
// The number a text gives once a decimal comma becomes a point, or the empty text when it gives
// none.
core::Value procesadoValoresFlotantes(std::string_view valor = "");

// A text as the justifications' paragraph markup shows it: "&", "<" and ">" escaped, so that no
// name is read as a tag.
std::string escapaMarcado(std::string_view texto);

// A justification's paragraph markup as plain text: a line break for each <br/>, the symbol font's
// S and Y (inside <greek>) as Σ and Ψ, "_" before a subscript, a raised 2 as "²", other tags
// dropped and the escaped characters given back; each line without its leading, trailing and
// repeated blanks, empty lines left out.
std::string textoPlanoDeMarcado(std::string_view marcado);

}  // namespace model
