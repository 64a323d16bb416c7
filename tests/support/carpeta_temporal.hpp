// A fresh folder for one test, removed afterwards; named after the test and the process, so that
// two runs of the same tests at once (two build trees) never share one.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace modeltest {

class CarpetaTemporal {
 public:
  CarpetaTemporal() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string nombre = "nv_" + std::to_string(::getpid()) + "_" + (info ? std::string(info->test_suite_name()) + "_" + info->name() : "x");
    for (char& c : nombre) {
      if (c == '/') c = '_';
    }
    ruta_ = std::filesystem::temp_directory_path() / nombre;
    std::filesystem::remove_all(ruta_);
    std::filesystem::create_directories(ruta_);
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
