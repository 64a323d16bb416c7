// The texts people read of numbers, letters and verdicts: the one place the windows, the report and
// the main program take them from.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/value.hpp"
#include "model/proyecto/cte2020.hpp"
#include "tarvo/letras.hpp"

namespace resultados {

// --- numbers ---

// The host's number text: "%.12g", then ".0" when it shows neither a point nor an exponent
// (500 -> "500.0", 87.5 -> "87.5", 3.5e15 -> "3.5e+15").
std::string textoHost(double x);
// Python's str(float): 12 significant digits, exponent form from 1e11 on ("15.0", "0.035").
std::string numero(double x);
// `decimales` fixed decimals of the exact value, correctly rounded (0.125 -> "0.12"); a value that
// rounds to zero shows no sign (-0.04 -> "0.0").
std::string fijo(double x, int decimales);
// fijo, or `sinValor` for none.
std::string fijo(const std::optional<double>& x, int decimales, std::string_view sinValor = "-");
// numero, or `sinValor` for none.
std::string numero(const std::optional<double>& x, std::string_view sinValor);
// One decimal, halves away from zero, decided on the exact value: 950.25 -> 950.3, 0.15 (stored
// below the half) -> 0.1.
double redondeoUnDecimal(double x);
// A whole number as the report's label arrows print it: halves away from zero, no decimals
// (12.5 -> "13", -0.5 -> "-1", 30.49 -> "30").
std::string entero(double x);
// A figure read the way the report and the result panel read one: a number as it is, a text by the
// decimal notation with a point (blanks around it allowed); none for anything else ("87,5", null).
std::optional<double> numeroDe(const core::Value& v);

// --- host values ---

// A host value as the main program prints it: "-" for none, a whole number as the real it stands
// for ("2.0"), a real by numero, a text decoded from the host's code page.
std::string valorHost(const core::Value& v);
// A value's text form in the report's tables: a text as it is, a whole number in digits, a real by
// textoHost ("120.0"), "True"/"False", "None".
std::string formaDeTexto(const core::Value& v);

// --- letters and verdicts ---

// "A" to "G", or `sinLetra`.
std::string letra(const std::optional<tarvo::Letra>& l, std::string_view sinLetra = "-");
// "cumple", "no cumple", "faltan datos", or `sinValor` for a check without result (each section
// names that case its own way: "-", "exento", "sin resultado").
std::string veredicto(model::Cumplimiento c, std::string_view sinValor);
// "sí" or "no".
std::string siNo(bool si);

// --- the "-" rules of the result panel and the report ---

// A reduction in per cent as the report's demand table shows it: rounded to one decimal, "-" when
// that is 0 or below or there is none, else the number and " %" ("23.4 %", "15.0 %").
std::string porcentaje(const std::optional<double>& p);
// The result panel's yearly saving: rounded to one decimal, shown only when that is above 0.
std::string ahorroPanel(const std::optional<double>& euros);
// The result panel's increase of the property's value: "-" only for a negative value (judged before
// rounding: 0 shows "0.0"), else rounded to one decimal.
std::string incrementoValorPanel(const std::optional<double>& euros);
// The report's economic figures: the value rounded to one decimal when that is above 0, else none
// (the savings arrow takes it).
std::optional<double> cifraInformeRedondeada(const std::optional<double>& euros);
// Its text: "987.3 (€)", or "-".
std::string cifraInforme(const std::optional<double>& euros);

// --- lists ---

// The texts joined by `separador`; `vacio` when there is none.
std::string unir(const std::vector<std::string>& textos, std::string_view separador, std::string_view vacio);

}  // namespace resultados
