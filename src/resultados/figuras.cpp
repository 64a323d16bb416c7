// The figures of a rated building, read from the host's results object.
#include "resultados/figuras.hpp"

#include <string_view>

namespace resultados {
namespace {

std::optional<double> numeroDe(const core::HostObject& o, std::string_view nombre) {
  if (!o.has(nombre)) return std::nullopt;
  const core::Value& v = o.get(nombre);
  // A flag is turned away explicitly, whatever isNumber makes of it, so that a true never passes
  // for a figure of 1.
  if (v.isBool() || !v.isNumber()) return std::nullopt;
  return v.asReal();
}

// A missing attribute and one that holds no text both give none; which texts count as a letter is
// left to tarvo::letraDe.
std::optional<tarvo::Letra> letraDe(const core::HostObject& o, std::string_view nombre) {
  if (!o.has(nombre) || !o.get(nombre).isText()) return std::nullopt;
  return tarvo::letraDe(o.get(nombre).text());
}

}  // namespace

FigurasEdificio figurasDe(const core::Value& resultados) {
  FigurasEdificio f;
  // This test has to precede object(): a building without results comes back with all its figures
  // empty.
  if (!resultados.isObject()) return f;
  const core::HostObject& r = resultados.object();
  f.ddaBrutaCal = numeroDe(r, "ddaBrutaCal");
  f.ddaBrutaRef = numeroDe(r, "ddaBrutaRef");
  f.ddaNetaCal = numeroDe(r, "ddaNetaCal");
  f.ddaNetaRef = numeroDe(r, "ddaNetaRef");
  f.enFinal = numeroDe(r, "enFinal");
  f.enPrim = numeroDe(r, "enPrim");
  f.enPrimRen = numeroDe(r, "enPrimRen");
  f.enPrimNoRen = numeroDe(r, "enPrimNoRen");
  f.enPrimNoRenCal = numeroDe(r, "enPrimNoRenCal");
  f.enPrimNoRenRef = numeroDe(r, "enPrimNoRenRef");
  f.emisiones = numeroDe(r, "emisiones");
  // A letter sits under its figure's name plus "_nota" and is read on its own, so either of the
  // two can be present without the other.
  f.notaDdaBrutaCal = letraDe(r, "ddaBrutaCal_nota");
  f.notaDdaBrutaRef = letraDe(r, "ddaBrutaRef_nota");
  f.notaEnPrimNoRen = letraDe(r, "enPrimNoRen_nota");
  f.notaEmisiones = letraDe(r, "emisiones_nota");
  return f;
}

}  // namespace resultados
