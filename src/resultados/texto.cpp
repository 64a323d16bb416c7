// The texts people read of numbers, letters and verdicts.
#include "resultados/texto.hpp"

#include <cmath>

#include "core/numtext.hpp"

namespace resultados {

std::string textoHost(double x) { return core::num::textoHost(x); }

std::string numero(double x) { return core::num::pyStr(x); }

std::string fijo(double x, int decimales) {
  std::string t = core::num::fixed(x, decimales);
  // What rounds to zero reads as zero: the signed balances, whose cooling counts below zero, would
  // show a month of almost no cooling as "-0.0".
  if (t.starts_with('-') && t.find_first_not_of("0.", 1) == std::string::npos) t.erase(0, 1);
  return t;
}

// Goes through the plain overload, so a present value also loses the minus sign of a rounded zero;
// sinValor is returned exactly as given.
std::string fijo(const std::optional<double>& x, int decimales, std::string_view sinValor) {
  return x ? fijo(*x, decimales) : std::string(sinValor);
}

std::string numero(const std::optional<double>& x, std::string_view sinValor) {
  return x ? numero(*x) : std::string(sinValor);
}

double redondeoUnDecimal(double x) { return core::num::pyRound(x, 1); }

// Two steps, because fixed alone rounds 12.5 to "12": pyRound first moves the half away from zero
// to 13.0, then fijo prints it without decimals. -0.4 becomes a zero and shows as "0".
std::string entero(double x) { return fijo(core::num::pyRound(x, 0), 0); }

std::optional<double> numeroDe(const core::Value& v) {
  if (v.isInt() || v.isReal()) return v.asReal();
  if (v.isText() || v.isBytes()) return core::num::parseReal(core::hostText(v));
  return std::nullopt;
}

std::string valorHost(const core::Value& v) {
  // Null has to be caught before hostText, which would write it as "None".
  if (v.isNull()) return "-";
  if (v.isInt()) return numero(v.asReal());
  return core::hostText(v);
}

std::string formaDeTexto(const core::Value& v) {
  // Reals part from valorHost here: 1e11 reads "100000000000.0" by textoHost, while numero gives
  // the exponent form.
  if (v.isReal()) return textoHost(v.asReal());
  return core::hostText(v);
}

std::string letra(const std::optional<tarvo::Letra>& l, std::string_view sinLetra) {
  return std::string(l ? tarvo::texto(*l) : sinLetra);
}

std::string veredicto(model::Cumplimiento c, std::string_view sinValor) {
  switch (c) {
    case model::Cumplimiento::Cumple:
      return "cumple";
    case model::Cumplimiento::NoCumple:
      return "no cumple";
    case model::Cumplimiento::FaltanDatos:
      return "faltan datos";
    case model::Cumplimiento::SinValor:
      // Falls out of the switch to the caller's own text.
      break;
  }
  return std::string(sinValor);
}

std::string siNo(bool si) { return si ? "sí" : "no"; }

namespace {

// A value that rounds to an infinite or the rounding's own failure shows no figure either.
std::optional<double> unDecimal(const std::optional<double>& x) {
  // None, NaN and the infinities all leave as none, so the callers below have one case to test.
  if (!x || !std::isfinite(*x)) return std::nullopt;
  return redondeoUnDecimal(*x);
}

}  // namespace

std::string porcentaje(const std::optional<double>& p) {
  const std::optional<double> r = unDecimal(p);
  // The sign is judged on the rounded figure: 0.04 rounds to 0.0 and shows "-", 0.06 shows "0.1
  // %".
  return r && *r > 0.0 ? textoHost(*r) + " %" : "-";
}

std::string ahorroPanel(const std::optional<double>& euros) {
  const std::optional<double> r = unDecimal(euros);
  return r && *r > 0.0 ? textoHost(*r) : "-";
}

std::string incrementoValorPanel(const std::optional<double>& euros) {
  // Judged on the raw value, unlike ahorroPanel: -0.04 shows "-" although it rounds to zero, and
  // 0.04 shows "0.0".
  if (!euros || *euros < 0.0) return "-";
  const std::optional<double> r = unDecimal(euros);
  return r ? textoHost(*r) : "-";
}

std::optional<double> cifraInformeRedondeada(const std::optional<double>& euros) {
  const std::optional<double> r = unDecimal(euros);
  if (!r || !(*r > 0.0)) return std::nullopt;
  return r;
}

std::string cifraInforme(const std::optional<double>& euros) {
  // Taking the rounded figure from the same function keeps the text and the savings arrow in
  // agreement on when there is a figure.
  const std::optional<double> r = cifraInformeRedondeada(euros);
  return r ? textoHost(*r) + " (€)" : "-";
}

std::string unir(const std::vector<std::string>& textos, std::string_view separador, std::string_view vacio) {
  if (textos.empty()) return std::string(vacio);
  // Starting from the first text puts separators only between texts. A list holding one empty text
  // gives an empty string, not vacio.
  std::string r = textos.front();
  for (std::size_t i = 1; i < textos.size(); ++i) r.append(separador).append(textos[i]);
  return r;
}

}  // namespace resultados
