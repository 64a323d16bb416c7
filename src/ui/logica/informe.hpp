// The main panel's report command without the toolkit: the report writer it hands the data to,
// where each datum comes from, and what each outcome shows and logs.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/estado.hpp"
#include "addon/traduccion.hpp"
#include "core/value.hpp"
#include "report/errores.hpp"
#include "tarvo/ventana_host.hpp"

namespace ui {

// What the report of the measure sets is written from.
struct DatosInforme {
  core::Value objDatosEdificioOriginal;
  core::Value filename;  // the project file's path; none or empty while never saved
  core::Value datosAdministrativos;
  core::Value datosGenerales;
  const std::vector<addon::ConjuntoComplemento*>* listadoConjuntosMM = nullptr;
  const std::vector<core::Value>* datosEconomicosPreciosEnergia = nullptr;
};

// The PDF report's writer: writes the report and hands it to the desktop to be opened.
class GeneraInforme {
 public:
  virtual ~GeneraInforme() = default;
  // Throws FuenteAusente, BorradoInformeCertificacion, or whatever else stopped it.
  virtual void generar(const DatosInforme& datos) = 0;
};

// The report's two failures told in the user's words: its fonts cannot be registered; an earlier
// report at its path exists and cannot be replaced.
using FuenteAusente = report::FuenteAusente;
using BorradoInformeCertificacion = report::BorradoInformeCertificacion;

inline constexpr std::string_view kSinConjuntosInforme = addon::traducible(
    "Es necesario definir algún conjunto de medidas de mejora para poder obtener el informe complementario.");
inline constexpr std::string_view kErrorInforme =
    addon::traducible("Ha habido un error en la generación del informe anexo de medidas de mejora");

// The report data the near host window (the window the main window was opened on) offers, each of
// the two data panels and the file name taken from the far host window (two `parent` steps above
// it) where the near one does not offer it. Throws core::InternalError naming the member when
// neither offers it.
DatosInforme datosInforme(const addon::EstadoComplemento& estado, tarvo::VentanaHost* cercana);

// What the command shows and logs once the writer has been called.
struct DesenlaceInforme {
  enum class Registro { Ninguno, AvisoAntes, InformacionDespues };
  // The notice's text (none: no notice) and whether it is already the user's (the report
  // failures' own texts) or goes through the translation.
  std::optional<std::string> aviso;
  bool avisoTraducido = false;
  // The file the report could not be written to and why, already the user's: shown after the
  // notice's sentence. Empty when the failure names none.
  std::string detalle;
  // The "Exception" record: at warning level before the notice, or at information level after it.
  Registro registro = Registro::Ninguno;
  std::string causa;
  friend bool operator==(const DesenlaceInforme&, const DesenlaceInforme&) = default;
};

// What an unknown failure (one that is no std::exception) is recorded as.
inline constexpr std::string_view kExcepcionDesconocida = "excepción desconocida";

// The report written from `datos`: without sets, the no-set notice and the writer not called;
// otherwise the writer's failures matched by class (anything it throws that is neither report
// failure, a std::exception or not, is "any other failure"). The detail of a failure is the older
// report's own, or the text of a core I/O or file error (which names its file in the user's words);
// other failures have none, their texts being no user's.
DesenlaceInforme generarInforme(const DatosInforme& datos, GeneraInforme& escritor);

// The report command: without sets, the no-set notice and nothing read; otherwise the data read
// from the host windows and handed to generarInforme. Failures of the host windows' reads are not
// the writer's and go on.
DesenlaceInforme OnButtonInformeMM(const addon::EstadoComplemento& estado, tarvo::VentanaHost* cercana,
                                   GeneraInforme& escritor);

// The notice's whole text as the user reads it: its sentence (through the translation unless it is
// already the user's), then, after a blank line, the detail. Empty without a notice.
std::string textoAviso(const DesenlaceInforme& desenlace);

// Shows the outcome's notice through `avisar` (its whole text, textoAviso) and writes its
// "Exception" record on the default logger, in the Part's order: the warning record before the
// notice, the information record once the notice is closed.
using AvisoInforme = std::function<void(const std::string& texto)>;
void comunicarDesenlace(const DesenlaceInforme& desenlace, const AvisoInforme& avisar);

}  // namespace ui
