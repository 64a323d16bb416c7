// The report's two failures the user is told about in their own words.
#pragma once

#include <exception>
#include <string>

#include "core/mensaje.hpp"

namespace report {

// The report's fonts cannot be registered. Its text is the user's, translated when raised.
class FuenteAusente : public std::exception {
 public:
  FuenteAusente();
  const char* what() const noexcept override { return texto_.c_str(); }

 private:
  std::string texto_;
};

// An earlier report at the report's path exists and cannot be deleted. Its text is the user's
// sentence alone; `detalle` names the file and why it stays (the user's words too, translated when
// raised), when known.
class BorradoInformeCertificacion : public std::exception {
 public:
  explicit BorradoInformeCertificacion(const core::Mensaje& detalle = {});
  explicit BorradoInformeCertificacion(const std::string& detalle)
      : BorradoInformeCertificacion(core::Mensaje(detalle)) {}
  const char* what() const noexcept override { return texto_.c_str(); }
  const std::string& detalle() const noexcept { return detalle_; }

 private:
  std::string texto_;
  std::string detalle_;
};

}  // namespace report
