// A datum that may have no value, keeping why it has none; a figure is such a number.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "core/errors.hpp"

namespace resultados {

// Raises the error of that kind with that message, as the class of its kind.
[[noreturn]] inline void relanza(core::ErrorKind tipo, const std::string& motivo) {
  switch (tipo) {
    case core::ErrorKind::UserData:
      throw core::UserDataError(motivo);
    case core::ErrorKind::File:
      throw core::FileError(motivo);
    case core::ErrorKind::Io:
      throw core::IoError(motivo);
    case core::ErrorKind::Network:
      throw core::NetworkError(motivo);
    case core::ErrorKind::Internal:
      break;
  }
  throw core::InternalError(motivo);
}

// What a datum the model computes comes to: its value, or none with the error that stopped it (its
// kind and message, as the model raised it; no message when the model gave none).
template <class T>
struct ConMotivo {
  std::optional<T> valor;
  std::string motivo;
  core::ErrorKind tipoError = core::ErrorKind::UserData;

  static ConMotivo de(T v) { return ConMotivo{std::move(v), {}, core::ErrorKind::UserData}; }
  static ConMotivo de(std::optional<T> v) { return ConMotivo{std::move(v), {}, core::ErrorKind::UserData}; }
  static ConMotivo sinValor(const core::Error& e) { return ConMotivo{std::nullopt, e.what(), e.kind()}; }
  static ConMotivo sinValor(std::string motivo, core::ErrorKind tipo = core::ErrorKind::UserData) {
    return ConMotivo{std::nullopt, std::move(motivo), tipo};
  }

  bool tieneValor() const noexcept { return valor.has_value(); }
  // The value; without one, the error that stopped it raised again (kind and message unchanged).
  const T& at() const {
    if (!valor) relanza(tipoError, motivo);
    return *valor;
  }

  // The value `calcula` returns, or none with the core::Error it raised.
  template <class F>
  static ConMotivo calcula(F&& calcula) {
    try {
      return de(calcula());
    } catch (const core::Error& e) {
      return sinValor(e);
    }
  }
};

// A figure: kWh, €, m², per cent... as each member says.
using Cifra = ConMotivo<double>;

}  // namespace resultados
