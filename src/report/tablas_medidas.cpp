// The measure pages' data: row texts, product and glass tables, the price note and the page order.
#include "report/tablas_medidas.hpp"

#include "addon/tipo_solucion.hpp"
#include "addon/traduccion.hpp"
#include "resultados/texto.hpp"

namespace report::medidas {
using resultados::TipoMedida;
using resultados::VistaMedida;

// A missing figure prints as a dash, while a zero is a value and prints as a figure.
std::string textoCifra(const std::optional<double>& x) { return x ? resultados::formaDeTexto(core::Value(*x)) : "-"; }

// Counts code points, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so "ñ", two
// bytes, counts as one. The row height and title size limits depend on this.
std::size_t caracteres(std::string_view utf8) {
  std::size_t n = 0;
  for (const char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Allows 34 characters a line and 0.5 cm a line, with a floor of 1.5 cm. The integer division
// rounds up: 102 characters give 135 / 34 = 3 lines, still 1.5 cm, and 103 give 136 / 34 = 4
// lines, 2.0 cm.
double altoFilaMedidaCm(std::string_view nombre) {
  const std::size_t n = caracteres(nombre);
  if (n < 102) return 1.5;
  return 0.5 * static_cast<double>((n + 33) / 34);
}

std::vector<FilaMedidaPropuesta> filasMedidasPropuestas(const std::vector<VistaMedida>& vistas) {
  std::vector<FilaMedidaPropuesta> filas;
  filas.reserve(vistas.size());
  for (const VistaMedida& v : vistas) {
    FilaMedidaPropuesta f;
    f.nombre = v.nombre;
    f.coste = textoCifra(v.inversion);
    f.vidaUtil = textoCifra(v.vidaUtil);
    f.mantenimiento = textoCifra(v.costeMantenimiento);
    f.altoCm = altoFilaMedidaCm(f.nombre);
    filas.push_back(std::move(f));
  }
  return filas;
}

// Insulation measures come first, then windows, each group in the order of `vistas`. A measure
// whose type disagrees with its solution's `aislamiento` flag gets no pages. The pointers refer
// into `vistas`, which must outlive the result unchanged; paginasMedidas dereferences `fabricante`
// on the strength of the check here.
std::vector<const VistaMedida*> medidasConPaginas(const std::vector<VistaMedida>& vistas) {
  std::vector<const VistaMedida*> r;
  for (const TipoMedida tipo : {TipoMedida::Aislamiento, TipoMedida::Huecos})
    for (const VistaMedida& v : vistas)
      if (v.tipo == tipo && v.fabricante && v.fabricante->aislamiento == (tipo == TipoMedida::Aislamiento))
        r.push_back(&v);
  return r;
}

double puntosTituloMedida(std::string_view nombre) { return caracteres(nombre) < 68 ? 14.0 : 11.0; }

std::string descripcionProducto(std::string_view memoria, bool saltoLinea) {
  static constexpr std::string_view kSaltoLinea = "<saltoLinea>";
  std::string r(memoria);
  if (!saltoLinea) return r;
  // The search resumes 10 characters on, the length of the replacement, so inserted text is not
  // scanned again.
  for (std::size_t i = r.find(kSaltoLinea); i != std::string::npos; i = r.find(kSaltoLinea, i + 10))
    r.replace(i, kSaltoLinea.size(), "<br/><br/>");
  return r;
}

// A product the solution lacks yields no table; the rest keep the order insulation, board, finish.
// Only insulation carries thickness and conductivity, and only the finish has its line-break marks
// expanded.
std::vector<TablaProducto> tablasProducto(const resultados::SolucionFabricante& s) {
  std::vector<TablaProducto> r;
  const auto tabla = [](MiembroProducto miembro, std::string etiqueta, const resultados::ProductoElegido& p,
                        double alto, bool saltoLinea) {
    TablaProducto t;
    t.miembro = miembro;
    t.etiqueta = std::move(etiqueta);
    t.nombre = p.nombre;
    t.descripcion = descripcionProducto(p.memoria, saltoLinea);
    t.imagen = p.imagen;
    t.altoDescripcionCm = alto;
    t.separada = miembro != MiembroProducto::Aislamiento;
    return t;
  };
  if (s.aislante) {
    TablaProducto t = tabla(MiembroProducto::Aislamiento, addon::traducible("Aislamiento"), *s.aislante, 3.5, false);
    t.conValores = true;
    t.etiquetaEspesor = addon::traducible("Espesor \n(cm)");
    t.etiquetaConductividad = addon::traducible("Conductividad \n(W/mK)");
    t.espesor = resultados::textoHost(s.aislante->espesor);
    t.conductividad = resultados::textoHost(s.aislante->conductividad);
    r.push_back(std::move(t));
  }
  if (s.placa) r.push_back(tabla(MiembroProducto::Placa, addon::traducible("Placa"), *s.placa, 2.5, false));
  if (s.acabado)
    r.push_back(tabla(MiembroProducto::Acabado, addon::traducible("Mortero o acabado"), *s.acabado, 4.1, true));
  return r;
}

// A text that matches no solution type counts as having no frame.
bool conMarco(std::string_view tipoSolucion) {
  const std::optional<addon::TipoSolucion> t = orm::choiceOf<addon::TipoSolucion>(tipoSolucion);
  return t && addon::hechos(*t).conMarco;
}

// A glass set for all orientations wins: it gives one single-column table and the per-orientation
// list is ignored. Otherwise glasses are split three to a table, so seven make tables of 3, 3 and
// 1. With the label column, three glasses take 4 × 4.5 = 18 cm, within the 18.46 cm of `anchoPag`.
EspecificacionVidrios especificacionVidrios(const resultados::SolucionFabricante& s) {
  EspecificacionVidrios e;
  const bool marco = conMarco(s.tipoSolucion);
  if (s.todas.vidrio) {
    e.todas = true;
    e.tablas.push_back({{{s.todas.orientacion, *s.todas.vidrio, s.todas.marco}}, marco});
    return e;
  }
  TablaVidrios actual{{}, marco};
  for (const resultados::HuecoElegido& h : s.orientaciones) {
    // An orientation without glass takes no column, even if it has a frame.
    if (!h.vidrio) continue;
    actual.columnas.push_back({h.orientacion, *h.vidrio, h.marco});
    if (actual.columnas.size() == 3) {
      e.tablas.push_back(std::move(actual));
      // The moved-from table is rebuilt before reuse, with the same frame setting.
      actual = TablaVidrios{{}, marco};
    }
  }
  // Skipped when the last table was just filled, so no table without columns is returned.
  if (!actual.columnas.empty()) e.tablas.push_back(std::move(actual));
  return e;
}

// The pieces stay separate because mmHueco translates each one before joining them. An
// unrecognised type also gets the window sentence, since an empty optional differs from Vidrio.
std::vector<std::string> textosNotaPrecios(std::string_view tipoSolucion) {
  std::vector<std::string> r{addon::traducible(
      "Precios orientativos estimados para fachadas realizadas con sistemas estándar en edificios de media "
      "altura. Estos         precios pueden sufrir variaciones significativas en función de tipología y altura "
      "del edificio; modulación y dimensiones de la fachada; sistema         de fachada, etc; y otras "
      "situaciones específicas de cada proyecto.")};
  if (orm::choiceOf<addon::TipoSolucion>(tipoSolucion) != addon::TipoSolucion::Vidrio)
    r.push_back(addon::traducible(
        "\nEl precio de la medida de mejora de sustitución de la ventana ha sido estimado             para una "
        "relación marco vidrio estándar y sin considerar ni cajón ni ventana."));
  return r;
}

}  // namespace report::medidas
