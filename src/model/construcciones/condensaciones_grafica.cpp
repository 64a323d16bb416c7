// The vapour-pressure chart of an element's interstitial-condensation check.
#include "model/construcciones/condensaciones_grafica.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "graficas/dibujo.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using graficas::Color;
using graficas::Trazo;

// Turns the results of a condensation check into a twelve-panel chart and gives it to the host as
// a PNG. datosGraficaPresionesVapor copies what is needed out of the checker, so the later steps
// work on a plain struct. figuraPresionesVapor validates that struct, works out the positions and
// scales shared by the panels once, and then builds one panel per month. The panel code indexes
// the monthly lists without bounds checks, so it relies on that validation having run first.
constexpr std::size_t kMeses = 12;
// Rows times columns must equal kMeses. Panel p goes to row p / 3 and column p % 3, so p = 7 lands
// in row 2, column 1, both counted from 0.
constexpr int kFilas = 4;
constexpr int kColumnas = 3;
// 3 cm of air drawn on each side of the element.
constexpr double kAire = 0.03;
// W/(m·K): a layer below it is shaded as insulation.
constexpr double kLambdaBaja = 0.1;
// m: the position of an interface is not printed when the layer on its exterior side is thinner.
constexpr double kEspesorRotulado = 0.025;
// Pa added above the highest and taken below the lowest pressure.
constexpr double kMargenPresion = 100.0;
// kg/m²: the water axis reaches at least this.
constexpr double kAguaMinima = 0.3;
// 19 cm by 25 cm.
constexpr double kAnchoPulgadas = 7.48031496062992;
constexpr double kAltoPulgadas = 9.842519685039369;
// 6.5/25.4 and 0.35/25.4 of the figure from its lower-left corner.
constexpr double kDisclaimerX = 0.2559055118110236;
constexpr double kDisclaimerY = 0.013779527559055118;
constexpr double kTamanoTitulos = 8.0;
constexpr double kTamanoMarcas = 6.0;
constexpr double kTamanoDisclaimer = 6.0;
constexpr int kMarcasVerticales = 6;

constexpr const char* kClase = "model::DatosGraficaPresionesVapor";

// What every panel shares, worked out once per figure.
struct Medidas {
  // Distance in metres of each interface from the exterior face, starting at 0: n + 1 entries for
  // n layers, the same length as a month's pressures.
  std::vector<double> posiciones;
  // The same with one point in the air added at each end, n + 3 entries; the ticks, their labels
  // and the vapour line share this length.
  std::vector<double> posicionesExtendidas;
  // Start and end of each layer to shade; neighbouring layers of low conductivity stay separate
  // entries.
  std::vector<std::pair<double, double>> tramosBajaConductividad;
  double presionMinima = 0.0;
  double presionMaxima = 0.0;
  // g/m²
  double aguaMaxima = 0.0;
  double extremoDerecho = 0.0;
};

// For data that contradicts itself, which is a program error, hence an InternalError naming the
// member and not a UserDataError.
[[noreturn]] void incoherente(std::string_view miembro, const std::string& porque) {
  throw core::InternalError(std::string(kClase) + "::" + std::string(miembro) + ": " + porque);
}

// An infinity anywhere, or a NaN in the first pressure, would reach the axis limits and so affect
// all twelve panels.
void compruebaFinitos(std::string_view miembro, const std::vector<std::vector<double>>& meses) {
  for (const auto& mes : meses)
    for (double v : mes)
      if (!std::isfinite(v)) incoherente(miembro, "holds a value that is not a finite number");
}

// Tests shape before content: the number of months, then `largo` values in each month, then that
// each value is finite.
void compruebaListas(std::string_view miembro, const std::vector<std::vector<double>>& meses, std::size_t largo) {
  if (meses.size() != kMeses)
    incoherente(miembro, std::to_string(meses.size()) + " months where " + std::to_string(kMeses) + " are drawn");
  for (const auto& mes : meses)
    if (mes.size() != largo)
      incoherente(miembro, "a month of " + std::to_string(mes.size()) + " values where the layers give " +
                               std::to_string(largo));
  compruebaFinitos(miembro, meses);
}

// The order decides which error is seen. Missing distributions come first because a check that
// stopped early also leaves no layers, and that case has to give the user's message. Once this
// returns there are twelve months, at least one layer, n + 1 pressures and n water amounts per
// month, which medidas and panel depend on.
void compruebaDatos(const DatosGraficaPresionesVapor& d) {
  if (d.meses.empty() || d.distribucionPresionesSaturacion.empty() || d.distribucionPresionesVapor.empty() ||
      d.distribucionCondensadoAcumulado.empty())
    throw core::UserDataError("No se ha calculado la comprobación de condensaciones del cerramiento «" + d.nombre +
                              "».");
  if (d.capas.empty()) incoherente("capas", "no layers beside monthly distributions");
  for (const auto& capa : d.capas)
    if (!std::isfinite(capa.espesor) || !std::isfinite(capa.lambda))
      incoherente("capas", "the layer «" + capa.material + "» has a thickness or conductivity that is not finite");
  if (d.meses.size() != kMeses)
    incoherente("meses", std::to_string(d.meses.size()) + " months where " + std::to_string(kMeses) + " are drawn");
  const std::size_t n = d.capas.size();
  compruebaListas("distribucionPresionesSaturacion", d.distribucionPresionesSaturacion, n + 1);
  compruebaListas("distribucionPresionesVapor", d.distribucionPresionesVapor, n + 1);
  compruebaListas("distribucionCondensadoAcumulado", d.distribucionCondensadoAcumulado, n);
}

Medidas medidas(const DatosGraficaPresionesVapor& d) {
  Medidas m;
  m.posiciones.push_back(0.0);
  double total = 0.0;
  for (const auto& capa : d.capas) {
    m.posiciones.push_back(total + capa.espesor);
    total += capa.espesor;
    // The comparison is strict: a layer of exactly 0.1 W/(m·K) is not shaded. Its end has just
    // been pushed, so its start is the last entry but one.
    if (capa.lambda < kLambdaBaja)
      m.tramosBajaConductividad.emplace_back(m.posiciones[m.posiciones.size() - 2], m.posiciones.back());
  }
  m.posicionesExtendidas.push_back(-kAire);
  m.posicionesExtendidas.insert(m.posicionesExtendidas.end(), m.posiciones.begin(), m.posiciones.end());
  m.posicionesExtendidas.push_back(m.posiciones.back() + kAire);
  m.extremoDerecho = total + kAire;

  // Seeded from a real pressure, so that no invented starting value can widen the range.
  double menor = d.distribucionPresionesSaturacion.front().front();
  double mayor = menor;
  for (const auto* distribucion : {&d.distribucionPresionesSaturacion, &d.distribucionPresionesVapor})
    for (const auto& mes : *distribucion)
      for (double p : mes) {
        menor = std::min(menor, p);
        mayor = std::max(mayor, p);
      }
  m.presionMaxima = mayor + kMargenPresion;
  // A pressure axis never goes below zero: a lowest value of 80 Pa gives 0, not -20, while 600 Pa
  // gives 500.
  m.presionMinima = std::max(0.0, menor - kMargenPresion);

  // The maximum is taken in kg/m² and converted afterwards. With little or no water the axis still
  // reaches 0.3 × 1000 = 300 g/m², so it never has zero height; a peak of 0.45 gives 450.
  double agua = kAguaMinima;
  for (const auto& mes : d.distribucionCondensadoAcumulado)
    for (double w : mes) agua = std::max(agua, w);
  m.aguaMaxima = agua * 1000.0;
  return m;
}

// A number as the axes print it: its shortest text, without a trailing ".0".
std::string numero(double v) {
  // Negative zero compares equal to 0.0 and is replaced by it, so that an axis never prints "-0".
  std::string t = core::num::pyRepr(v == 0.0 ? 0.0 : v);
  if (t.ends_with(".0")) t.resize(t.size() - 2);
  return t;
}

std::vector<std::string> etiquetas(const std::vector<double>& valores) {
  std::vector<std::string> r;
  for (double v : valores) r.push_back(numero(v));
  return r;
}

// "ext", the interface positions to the millimetre, "int"; an interface whose exterior-side layer
// is thinner than 2.5 cm is left unlabelled, except the exterior face.
std::vector<std::string> etiquetasPosiciones(const Medidas& m) {
  std::vector<std::string> r{"ext"};
  for (double x : m.posiciones) r.push_back(numero(core::num::pyRound(x, 3)));
  r.push_back("int");
  const auto& e = m.posicionesExtendidas;
  // Labels and extended positions run in parallel, so e[j] - e[j - 1] is the thickness of the
  // layer ending at label j. Starting at 2 spares "ext" and the exterior face, and stopping at
  // size - 2 spares "int". Layers of 0.02 m and 0.1 m give "ext", "0", "", "0.12", "int". The text
  // is cleared and not erased, to keep one label per tick.
  for (std::size_t j = 2; j + 2 <= r.size(); ++j)
    if (e[j] - e[j - 1] < kEspesorRotulado) r[j].clear();
  return r;
}

// Builds the panel of month p (from 0). Limits and ticks are the same in each panel, but labels
// and axis titles are set only on the outer edges of the grid: positions on the bottom row,
// pressures on the left column, water on the right column.
graficas::Panel panel(const DatosGraficaPresionesVapor& d, const Medidas& m, std::size_t p) {
  const std::size_t fila = p / kColumnas;
  const std::size_t columna = p % kColumnas;
  const auto& saturacion = d.distribucionPresionesSaturacion[p];
  const auto& vapor = d.distribucionPresionesVapor[p];
  const auto& agua = d.distribucionCondensadoAcumulado[p];

  graficas::Panel r;
  r.titulo = d.meses[p];
  r.tamanoTitulo = kTamanoTitulos;

  r.x.min = -kAire;
  r.x.max = m.extremoDerecho;
  r.x.marcas = m.posicionesExtendidas;
  if (fila == kFilas - 1) r.x.etiquetas = etiquetasPosiciones(m);
  r.x.tamanoEtiquetas = kTamanoMarcas;

  // The pressure axis spans what is drawn on it, the bands from floor to ceiling: one scale for
  // all twelve panels.
  r.y.min = m.presionMinima;
  r.y.max = m.presionMaxima;
  r.y.marcas = graficas::marcasRedondas(r.y.min, r.y.max, kMarcasVerticales);
  r.y.tamanoEtiquetas = kTamanoMarcas;
  r.y.tamanoTitulo = kTamanoTitulos;
  if (columna == 0) {
    r.y.etiquetas = etiquetas(r.y.marcas);
    r.y.titulo = "Pres. Vap. [Pa]";
  }

  graficas::Eje y2;
  y2.min = 0.0;
  y2.max = m.aguaMaxima;
  y2.marcas = graficas::marcasRedondas(y2.min, y2.max, kMarcasVerticales);
  y2.tamanoEtiquetas = kTamanoMarcas;
  y2.tamanoTitulo = kTamanoTitulos;
  if (columna == kColumnas - 1) {
    y2.etiquetas = etiquetas(y2.marcas);
    y2.titulo = "Agua acumulada. [g/m²]";
  }
  r.y2 = std::move(y2);

  const double alto = m.presionMaxima - m.presionMinima;
  // The negative width makes the band run leftwards from its x: this one covers -0.03 to 0, and
  // the next one covers the last 3 cm up to the right-hand limit.
  r.rectangulos.push_back({0.0, m.presionMinima, -kAire, alto, Color::Azul, 0.05});
  r.rectangulos.push_back({m.extremoDerecho, m.presionMinima, -kAire, alto, Color::Rojo, 0.05});
  for (const auto& [desde, hasta] : m.tramosBajaConductividad)
    r.rectangulos.push_back({desde, m.presionMinima, hasta - desde, alto, Color::Amarillo, 0.15});

  r.series.push_back({m.posiciones, saturacion, Color::Rojo, Trazo::Linea, "Presión saturación"});
  // Flat through both air films.
  std::vector<double> vapores{vapor.front()};
  vapores.insert(vapores.end(), vapor.begin(), vapor.end());
  vapores.push_back(vapor.back());
  r.series.push_back({m.posicionesExtendidas, std::move(vapores), Color::Azul, Trazo::Linea, "Presión vapor"});
  graficas::Serie marcadores{{}, {}, Color::Cian, Trazo::Estrellas, "Presencia condensado"};
  // Equality counts as condensation, because a point holding water carries its saturation
  // pressure. The series is added even with no points, which keeps its entry in the legend.
  for (std::size_t k = 0; k < m.posiciones.size(); ++k)
    if (vapor[k] >= saturacion[k]) {
      marcadores.x.push_back(m.posiciones[k]);
      marcadores.y.push_back(saturacion[k]);
    }
  r.series.push_back(std::move(marcadores));

  std::vector<double> gramos;
  for (double w : agua) gramos.push_back(w * 1000.0);
  // Water is given for interfaces 0 to n - 1 only; the closing zero stands for the interior face
  // and brings the list to the n + 1 values that posiciones needs.
  gramos.push_back(0.0);
  r.series2.push_back({m.posiciones, std::move(gramos), Color::Cian, Trazo::Linea, "Agua acumulada"});
  return r;
}

}  // namespace

DatosGraficaPresionesVapor datosGraficaPresionesVapor(const CerramientoCondInterst& comprobacion) {
  DatosGraficaPresionesVapor d;
  d.nombre = comprobacion.nombreCerramiento();
  d.meses = comprobacion.meses;
  d.distribucionPresionesSaturacion = comprobacion.distribucionPresionesSaturacion;
  d.distribucionPresionesVapor = comprobacion.distribucionPresionesVapor;
  d.distribucionCondensadoAcumulado = comprobacion.distribucionCondensadoAcumulado;
  // Leaving `capas` empty here does not hide the real cause, since compruebaDatos looks at the
  // distributions before the layers.
  if (d.distribucionPresionesSaturacion.empty() || d.distribucionPresionesVapor.empty() ||
      d.distribucionCondensadoAcumulado.empty())
    return d;
  for (const CerramientoCondInterst::Capa& capa : comprobacion.getListaMaterialesOrdenada())
    d.capas.push_back({capa.nombre, capa.espesor, capa.conductividad});
  return d;
}

graficas::Figura figuraPresionesVapor(const DatosGraficaPresionesVapor& datos, const std::string& textoDisclaimer,
                                      const std::string& imFile) {
  // Must come before medidas, which reads the first pressure of the first month without checking
  // that it exists.
  compruebaDatos(datos);
  const Medidas m = medidas(datos);

  graficas::Figura f;
  f.anchoPulgadas = kAnchoPulgadas;
  f.altoPulgadas = kAltoPulgadas;
  f.filas = kFilas;
  f.columnas = kColumnas;
  for (std::size_t p = 0; p < kMeses; ++p) f.paneles.push_back(panel(datos, m, p));

  // The labelled series of the first panel's pressure axis; the water line is on the other axis.
  graficas::Leyenda leyenda;
  leyenda.tamano = kTamanoTitulos;
  // One panel is enough, as each one carries the same three series with the same labels and
  // colours.
  for (const auto& s : f.paneles.front().series)
    if (!s.etiqueta.empty()) leyenda.entradas.push_back({s.etiqueta, s.color, s.trazo});
  f.leyenda = std::move(leyenda);

  if (!textoDisclaimer.empty()) f.textos.push_back({kDisclaimerX, kDisclaimerY, textoDisclaimer, kTamanoDisclaimer});
  if (!imFile.empty()) f.imagen = graficas::Imagen{imFile, 0.7, 0.8, 0.2, 0.2};
  return f;
}

void graficaPresionesVapor(const DatosGraficaPresionesVapor& datos, const std::string& textoDisclaimer,
                           const std::string& imFile) {
  const graficas::Figura figura = figuraPresionesVapor(datos, textoDisclaimer, imFile);
  const std::vector<unsigned char> imagen = graficas::png(figura, kPuntosPorPulgadaGrafica);
  tarvo::host().mostrarFigura("Condensaciones " + datos.nombre, imagen);
}

void CerramientoCondInterst::graficaPresionesVapor(const std::string& textoDisclaimer,
                                                   const std::string& imFile) const {
  // The `model::` is needed: inside the member function the plain name would find the member
  // itself, not the free function.
  model::graficaPresionesVapor(datosGraficaPresionesVapor(*this), textoDisclaimer, imFile);
}

}  // namespace model
