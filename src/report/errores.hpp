// The report's two failures the user is told about in their own words.
#pragma once

#include <exception>
#include <string>

namespace report {

// The report's fonts cannot be registered. Its text is the user's, translated when raised.
class FuenteAusente : public std::exception {
 public:
  FuenteAusente();
  const char* what() const noexcept override { return texto_.c_str(); }

 private:
  std::string texto_;
};

// An earlier report at the report's path exists and cannot be deleted.
class BorradoInformeCertificacion : public std::exception {
 public:
  BorradoInformeCertificacion();
  const char* what() const noexcept override { return texto_.c_str(); }

 private:
  std::string texto_;
};

}  // namespace report
