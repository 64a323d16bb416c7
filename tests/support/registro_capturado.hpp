// Captures the records of the default logger (spdlog's root logger) for a test's life, into a list
// the test may share with other things it records, so that their order shows.
#pragma once

#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace nvtest {

// Each record as "<level>: <text>" ("warning: Exception: disco lleno").
class SumideroLista : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit SumideroLista(std::vector<std::string>& lineas) : lineas_(lineas) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    const auto nivel = spdlog::level::to_string_view(msg.level);
    lineas_.push_back(std::string(nivel.data(), nivel.size()) + ": " +
                      std::string(msg.payload.data(), msg.payload.size()));
  }
  void flush_() override {}

 private:
  std::vector<std::string>& lineas_;
};

// Adds a sink to the default logger that writes into `lineas`, and takes it away again.
class RegistroCapturado {
 public:
  explicit RegistroCapturado(std::vector<std::string>& lineas)
      : logger_(spdlog::default_logger()), sumidero_(std::make_shared<SumideroLista>(lineas)) {
    logger_->sinks().push_back(sumidero_);
  }
  ~RegistroCapturado() {
    auto& s = logger_->sinks();
    s.erase(std::remove(s.begin(), s.end(), sumidero_), s.end());
  }
  RegistroCapturado(const RegistroCapturado&) = delete;
  RegistroCapturado& operator=(const RegistroCapturado&) = delete;

 private:
  std::shared_ptr<spdlog::logger> logger_;
  std::shared_ptr<SumideroLista> sumidero_;
};

}  // namespace nvtest
