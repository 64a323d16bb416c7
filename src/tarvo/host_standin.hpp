// The host stand-in as a whole: the host the add-on's own programs and tests run with.
#pragma once

#include <memory>

#include "tarvo/aplicacion.hpp"
#include "tarvo/host.hpp"

namespace tarvo::standin {

// Our own approximation of the host: its rating and calculations, its bundled location and option
// lists, a documents folder under HOME, translation into the same text, and, when the add-on runs
// inside it, a main window.
class Host : public tarvo::Host {
 public:
  // The add-on running on its own, outside the host: there is no main window.
  Host() = default;
  // The add-on running inside the host, whose main window is `ventana`.
  explicit Host(std::unique_ptr<MainWindow> ventana) : ventana_(std::move(ventana)) {}

  MainWindow* mainWindow() override { return ventana_.get(); }

  core::ObjectPtr escalaResidencial() override;
  core::ObjectPtr escalaTerciario() override;
  std::shared_ptr<ObjetoCalificacion> datosEdificio(const ArgumentosEdificio& argumentos) override;
  std::shared_ptr<ObjetoCalificacion> datosEdificioTerciario(const ArgumentosEdificio& argumentos) override;

  double calculoCargasEdificio(const core::Value& tipoUso, double potenciaIluminacion, double area) override;
  core::Value calculoPorcentajesSombras(const core::Value& poligonos, const core::Value& provincia) override;
  core::Value factorSombra(FuncionSombra funcion, const ArgumentosSombra& argumentos) override;

  // The bundled location list, read once for the whole program.
  const Localizacion& localizacion() override;
  const Listados& listados() override;
  std::string directorioDocumentos() override;
  // The text unchanged: the stand-in speaks the add-on's own language.
  std::string traduccion(std::string_view texto) override { return std::string(texto); }

  core::ObjectPtr nuevaZonaTarvo() override;
  core::ObjectPtr composicionCerramiento(const core::Value& nombre, const core::Value& transmitancia,
                                         const core::Value& peso, const core::Value& materiales) override;
  core::ObjectPtr tablasValores(const core::Value& tipo, const core::Value& enContactoCon, const core::Value& datos,
                                const core::Value& modoDefinicionU) override;
  double cerramientosExteriores(double UCapas, std::string_view direccionFlujo) override;
  double cubiertaTerreno(double UCapas, double espesorTierra) override;
  const std::vector<core::pickle::AllowedClass>& clasesDelArchivoDeProyecto() override;

 private:
  std::unique_ptr<MainWindow> ventana_;
};

}  // namespace tarvo::standin
