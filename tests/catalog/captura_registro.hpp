// Captures the warnings of the catalogue's log for a test's life.
#pragma once

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "catalog/registro.hpp"

namespace catalogtest {

class SumideroCaptura : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> lineas;

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (msg.level >= spdlog::level::warn) lineas.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}
};

// Adds a capturing sink to the catalogue's log and takes it away again.
class CapturaRegistro {
 public:
  CapturaRegistro() : sumidero_(std::make_shared<SumideroCaptura>()) {
    catalog::registro().sinks().push_back(sumidero_);
  }
  ~CapturaRegistro() {
    auto& s = catalog::registro().sinks();
    s.erase(std::remove(s.begin(), s.end(), sumidero_), s.end());
  }
  CapturaRegistro(const CapturaRegistro&) = delete;
  CapturaRegistro& operator=(const CapturaRegistro&) = delete;
  const std::vector<std::string>& lineas() const { return sumidero_->lineas; }

 private:
  std::shared_ptr<SumideroCaptura> sumidero_;
};

}  // namespace catalogtest
