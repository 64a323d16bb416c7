// Tests for the dialogs and log lines that work on a thread of its own hands to the thread that
// started it.
#include "catalog/relevo.hpp"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>
#include <vector>

#include "captura_registro.hpp"
#include "catalog/registro.hpp"

namespace catalog {
namespace {

// Dialogs that note each call with whether it came on the test's thread.
class Anotados : public Avisos {
 public:
  std::vector<std::string> llamadas;
  std::thread::id hilo = std::this_thread::get_id();
  bool todasEnSuHilo = true;

  std::unique_ptr<Progreso> ProgressDialog(const std::string& titulo, const std::string& mensaje) override {
    anota("dialogo " + titulo + " / " + mensaje);
    return std::make_unique<Barra>(*this, titulo);
  }
  void MessageBox(const std::string& mensaje, const std::string& titulo) override {
    anota("mensaje " + mensaje + " / " + titulo);
  }

 private:
  class Barra : public Progreso {
   public:
    Barra(Anotados& a, std::string titulo) : a_(a), titulo_(std::move(titulo)) {}
    ~Barra() override { a_.anota("suelto " + titulo_); }
    void Update(int valor) override { a_.anota(titulo_ + " " + std::to_string(valor)); }
    void Destroy() override { a_.anota("destruido " + titulo_); }
    void Espera() override { a_.anota("espera " + titulo_); }

   private:
    Anotados& a_;
    std::string titulo_;
  };
  void anota(std::string llamada) {
    todasEnSuHilo = todasEnSuHilo && std::this_thread::get_id() == hilo;
    llamadas.push_back(std::move(llamada));
  }
};

// The work's dialogs and log lines come on the starting thread, in the order the work made them,
// only once it attends to them; a stopped relay shows nothing and tells the work's dialogs so.
TEST(Relevo, WhatTheWorkShowsComesOnTheStartingThreadInItsOrder) {
  catalogtest::CapturaRegistro captura;
  Anotados destino;
  Relevo relevo;
  AvisosEnRelevo avisos(relevo, destino);
  std::promise<void> hecha;
  auto trabajo = std::async(std::launch::async, [&] {
    const RegistroEnRelevo registro(relevo);
    {
      std::unique_ptr<Progreso> a = avisos.ProgressDialog("A", "uno");
      a->Update(10);
      catalog::registro().warn("linea {}", 1);
      a->Espera();
      std::unique_ptr<Progreso> b = avisos.ProgressDialog("B", "dos");
      b->Update(50);
      a->Update(100);
      a->Destroy();
      catalog::registro().info("no se registra");
      catalog::registro().warn("linea {}", 2);
      EXPECT_FALSE(b->Detenido());
    }
    avisos.MessageBox("hecho", "Aviso");
    hecha.set_value();
    relevo.termina();
  });
  hecha.get_future().wait();
  // Nothing of it is shown until the starting thread attends to it.
  EXPECT_TRUE(destino.llamadas.empty());
  EXPECT_TRUE(captura.lineas().empty());
  relevo.atiende();
  trabajo.get();
  EXPECT_EQ(destino.llamadas,
            (std::vector<std::string>{"dialogo A / uno", "A 10", "espera A", "dialogo B / dos", "B 50", "A 100",
                                      "destruido A", "suelto B", "suelto A", "mensaje hecho / Aviso"}));
  EXPECT_TRUE(destino.todasEnSuHilo);
  EXPECT_EQ(captura.lineas(), (std::vector<std::string>{"linea 1", "linea 2"}));
  // Once the work's diverted log is gone, its thread logs as before.
  std::async(std::launch::async, [] { catalog::registro().warn("linea 3"); }).get();
  EXPECT_EQ(captura.lineas().back(), "linea 3");

  Anotados otro;
  Relevo parado;
  AvisosEnRelevo paradas(parado, otro);
  std::promise<void> antes;
  std::promise<void> detenido;
  auto segundo = std::async(std::launch::async, [&] {
    const RegistroEnRelevo registro(parado);
    std::unique_ptr<Progreso> a = paradas.ProgressDialog("A", "uno");
    catalog::registro().warn("antes");
    antes.set_value();
    detenido.get_future().wait();
    EXPECT_TRUE(a->Detenido());
    a->Update(100);
    catalog::registro().warn("después");
    parado.termina();
  });
  antes.get_future().wait();
  parado.detener();
  detenido.set_value();
  segundo.get();
  parado.atiende();
  EXPECT_TRUE(otro.llamadas.empty());
  EXPECT_EQ(captura.lineas().back(), "linea 3");
}

}  // namespace
}  // namespace catalog
