// A fresh folder for one test, removed afterwards; named after the test, with a fresh part, so that
// two runs of the same tests at once (two build trees) never share one.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/temporal.hpp"

namespace modeltest {

class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nombre = "nv_" + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x") + "_";
    for (char& c : nombre) {
      if (c == '/') c = '_';
    }
    ruta_ = core::temporal::creaCarpeta(std::filesystem::temp_directory_path(), nombre);
  }
  ~CarpetaTemporal() {
    std::error_code ec;
    std::filesystem::remove_all(ruta_, ec);
  }
  CarpetaTemporal(const CarpetaTemporal&) = delete;
  CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
  const std::filesystem::path& ruta() const { return ruta_; }

 private:
  std::filesystem::path ruta_;
};

}  // namespace modeltest
