// The report of the measure sets made in one call: its file named, its story built set by set, laid
// out on the report's page templates, written in place of an older one, and handed to the opener.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "addon/traduccion.hpp"
#include "core/value.hpp"
#include "report/flujo.hpp"
#include "report/informe.hpp"
#include "resultados/resultado_mm.hpp"

namespace addon {
class ConjuntoComplemento;
}

namespace report {

// The page geometry, in points: 1.27 cm margins, the first page's frame reaching the page's top.
inline constexpr double kMargen = 1.27 * kCm;
inline constexpr double anchoPag = PAGE_WIDTH - 2 * kMargen;
inline constexpr double altoPagInicial = PAGE_HEIGHT - kMargen;
inline constexpr double altoRestoPag = PAGE_HEIGHT - 2 * kMargen;

// One set's chapter: the set and its rated result.
struct ConjuntoInforme {
  const addon::ConjuntoComplemento* conjunto = nullptr;
  resultados::ResultadoMM resultado;
};

// What the report is written from: the host's data as the main window hands it over.
struct DatosGeneracion {
  core::Value objDatosEdificioOriginal;  // the host's rating object before the measures
  core::Value filename;                  // the project's path; none or empty while never saved
  core::Value datosAdministrativos;      // the host's lists, read by position
  core::Value datosGenerales;
  std::vector<ConjuntoInforme> conjuntos;
  std::vector<core::Value> datosEconomicosPreciosEnergia;
};

// Where the report's own files come from and what is done with the file once written.
struct EntornoInforme {
  Caras::Origen fuentes;
  std::filesystem::path imagenesAddon;  // DirectorioImagenes; the report's own under "informe"
  std::filesystem::path imagenesDoc;    // DirectorioImagenesDoc: product pictures
  std::filesystem::path directorioDoc;  // the host's documents folder
  std::string fabricanteVersionComplemento;
  // The add-on's name as its windows show it, the PDF's creator.
  std::string textoFabricante;
  // The report's path instead of the naming rule's, when given.
  std::optional<std::filesystem::path> destino;
  // Opens the written report (the desktop's default application); none: left unopened.
  std::function<void(const std::filesystem::path&)> abrir;
};

struct InformeEscrito {
  std::filesystem::path ruta;
  int paginas = 0;
};

// The whole report: faces first (FuenteAusente before any path is touched), the file named, the
// story laid out and drawn in memory, then written beside its place (the host's documents folder
// made when it is the report's and missing) and renamed over an older report
// (BorradoInformeCertificacion, logged, with the file and the cause as its detail, when that cannot
// be replaced; it stays as it was and nothing else is left), and opened. Any other failure passes
// unchanged and leaves files as they were: a report that cannot be written is a core::IoError
// "No se ha podido guardar «ruta»: <motivo>".
InformeEscrito generaInforme(const DatosGeneracion& datos, const EntornoInforme& entorno);

// The report's path: "informe{0}MedidasMejora.pdf" in the documents folder for a project never
// saved; otherwise beside the project, a final ".tarvo" replaced by "_informe{0}MedidasMejora.pdf"
// (added after the stem of a name without it): never the project's own path.
std::filesystem::path rutaInforme(const core::Value& filename, const std::filesystem::path& directorioDoc,
                                  std::string_view fabricante);

// "street, postcode, town (province)", the town typed by the user where the list says "Otro".
std::string getDireccionProyecto(const core::Value& datosAdministrativos);

// Whether the set holds a maker measure, as its result tells (resultados::hayMedidasFabricante).
bool comprobacionHayMedidasNorvane(const addon::ConjuntoComplemento& conjunto);

// The page templates "PagInicial" and "RestoPag", the later-pages layout with its footer, the
// "k / N" label of every page, and the PDF's title: the report's, as its first page shows it.
Documento documentoInforme(const Informe& informe, const Caras& caras);

// --- the chapter of a set and its pieces ---
// A set not rated (its result's sinCalificar) keeps its chapter: its first page gives the building
// data and, in place of the analyses and the certification, this notice; its measures follow.
inline constexpr std::string_view kConjuntoSinCalificar = addon::traducible(
    "Este conjunto de medidas de mejora no está calificado: ábralo en el complemento para calificarlo.");
Historia capituloConjunto(Informe& informe, const ConjuntoInforme& conjunto);
Historia conjuntoSinCalificar(const Informe& informe);
Historia paginaInicialConjuntoMM(const Informe& informe, const ConjuntoInforme& conjunto);
Historia cabecera(const Informe& informe, const core::Value& nombreConjunto);
PBloque pie1(const Informe& informe);
Historia datosDelInmueble(const Informe& informe);
Historia analisisDemandasEnergeticas(const Informe& informe, const resultados::ResultadoMM& resultado);
// The star row: none, or five pictures, earned ones first.
enum class Estrella { Verde, Blanca };
std::vector<Estrella> estrellas(std::optional<double> porcentaje, bool esCalefaccion, bool hayMedidasNorvane);
Historia analisisEconomico(const Informe& informe, const resultados::ResultadoMM& resultado);
PBloque dibujaFlechaAhorroEnergetico(double ahorroEconomicoAnualTeorico);
Historia certificacionEnergetica(const Informe& informe, const resultados::ResultadoMM& resultado);
// The arrow over the label scale: its row by the letter (A at 4.55 cm, 0.69 cm apart downwards), its
// column by "primaria" (4.6 cm) or anything else (6.05 cm), the value in white as a whole number
// (resultados::entero).
PBloque DibujaFlecha(char letra, double valor, std::string_view primariaOEmisiones);

}  // namespace report
