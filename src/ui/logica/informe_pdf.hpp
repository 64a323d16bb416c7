// The report's real writer behind the main panel's report command: the host's data and the sets,
// each with its rated result, handed to the report, and the written file to the opener.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "report/generador.hpp"
#include "ui/logica/informe.hpp"

namespace ui {

// The report's surroundings from the add-on's fixed data: its picture folders, the host's
// documents folder, the maker's word; faces from `fuentes`, the file handed to `abrir`.
report::EntornoInforme entornoInforme(std::function<void(const std::filesystem::path&)> abrir,
                                      report::Caras::Origen fuentes = {});

class EscritorInformePdf : public GeneraInforme {
 public:
  // Each set is rated against the state's untouched project (its `proyectoAuxiliar`); the
  // surroundings are read from the fixed data when a report is written.
  EscritorInformePdf(const addon::EstadoComplemento& estado, std::function<void(const std::filesystem::path&)> abrir,
                     report::Caras::Origen fuentes = {})
      : estado_(estado), abrir_(std::move(abrir)), fuentes_(std::move(fuentes)) {}
  void generar(const DatosInforme& datos) override;
  // The report's path instead of the naming rule's, when given.
  std::optional<std::filesystem::path> destino;
  // The last report written.
  const std::optional<report::InformeEscrito>& escrito() const noexcept { return escrito_; }

 private:
  const addon::EstadoComplemento& estado_;
  std::function<void(const std::filesystem::path&)> abrir_;
  report::Caras::Origen fuentes_;
  std::optional<report::InformeEscrito> escrito_;
};

}  // namespace ui
