// Work on a thread of its own whose dialogs and log lines the thread that started it shows.
#include "catalog/relevo.hpp"

#include <spdlog/sinks/base_sink.h>

#include <utility>

namespace catalog {

void Relevo::pon(std::function<void()> accion) {
  {
    const std::lock_guard<std::mutex> guarda(cerrojo_);
    if (detenido_) return;
    pendientes_.push_back(std::move(accion));
  }
  aviso_.notify_one();
}

void Relevo::termina() {
  {
    const std::lock_guard<std::mutex> guarda(cerrojo_);
    terminado_ = true;
  }
  aviso_.notify_one();
}

void Relevo::atiende() {
  std::unique_lock<std::mutex> guarda(cerrojo_);
  while (true) {
    aviso_.wait(guarda, [&] { return terminado_ || !pendientes_.empty(); });
    while (!pendientes_.empty()) {
      std::function<void()> accion = std::move(pendientes_.front());
      pendientes_.pop_front();
      // Run without the lock: the work goes on handing meanwhile.
      guarda.unlock();
      accion();
      guarda.lock();
    }
    if (terminado_) return;
  }
}

void Relevo::detener() {
  const std::lock_guard<std::mutex> guarda(cerrojo_);
  detenido_ = true;
  pendientes_.clear();
}

// The work's side of one dialog: each call handed over to the dialog shown on the relay's thread.
class AvisosEnRelevo::Dialogo : public Progreso {
 public:
  Dialogo(AvisosEnRelevo& avisos, std::size_t numero) : avisos_(avisos), numero_(numero) {}
  ~Dialogo() override {
    avisos_.relevo_.pon([&a = avisos_, n = numero_] { a.mostrados_[n].reset(); });
  }
  void Update(int valor) override {
    avisos_.relevo_.pon([&a = avisos_, n = numero_, valor] { a.mostrados_[n]->Update(valor); });
  }
  void Destroy() override {
    avisos_.relevo_.pon([&a = avisos_, n = numero_] { a.mostrados_[n]->Destroy(); });
  }
  void Interrumpido() override {
    avisos_.relevo_.pon([&a = avisos_, n = numero_] { a.mostrados_[n]->Interrumpido(); });
  }
  void Espera() override {
    avisos_.relevo_.pon([&a = avisos_, n = numero_] { a.mostrados_[n]->Espera(); });
  }
  bool Detenido() const override { return avisos_.relevo_.detenido(); }

 private:
  AvisosEnRelevo& avisos_;
  std::size_t numero_;
};

std::unique_ptr<Progreso> AvisosEnRelevo::ProgressDialog(const std::string& titulo, const std::string& mensaje) {
  // Numbered on the work's thread, in the order they are asked for; made in that order there.
  const std::size_t numero = pedidos_++;
  relevo_.pon([this, titulo, mensaje] { mostrados_.push_back(destino_.ProgressDialog(titulo, mensaje)); });
  return std::make_unique<Dialogo>(*this, numero);
}

void AvisosEnRelevo::MessageBox(const std::string& mensaje, const std::string& titulo) {
  relevo_.pon([this, mensaje, titulo] { destino_.MessageBox(mensaje, titulo); });
}

namespace {

// Each line handed to the relay's thread and logged there by the catalogue's log of that thread.
class SumideroRelevo : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit SumideroRelevo(Relevo& relevo) : relevo_(relevo) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& linea) override {
    relevo_.pon([nivel = linea.level, texto = std::string(linea.payload.data(), linea.payload.size())] {
      registro().log(nivel, "{}", texto);
    });
  }
  void flush_() override {}

 private:
  Relevo& relevo_;
};

}  // namespace

RegistroEnRelevo::RegistroEnRelevo(Relevo& relevo) {
  auto desvio = std::make_shared<spdlog::logger>(registro().name(), std::make_shared<SumideroRelevo>(relevo));
  // Lines the log would leave out are not handed over.
  desvio->set_level(registro().level());
  anterior_ = desviaRegistro(std::move(desvio));
}

RegistroEnRelevo::~RegistroEnRelevo() { desviaRegistro(std::move(anterior_)); }

}  // namespace catalog
