// The flow engine's measuring: paragraphs laid out into lines, tables into rows and cells, lists,
// pictures and drawings into their sizes, each with how to draw it.
#include <algorithm>
#include <cmath>
#include <optional>

#include "core/errors.hpp"
#include "report/flujo_interno.hpp"

namespace report {

using namespace detalle;

// ------------------------------------------------------------------------------------------------
// Measuring

namespace detalle {

// Reads the mark-up, lets Pango break it into lines at the width left by the indents, and records
// what pintaLineas needs to draw any range of those lines.
ParrafoMedido mideParrafo(const Parrafo& p, const Caras& caras, double ancho) {
  ParrafoMedido m;
  m.interlineado = p.estilo.interlineado;
  m.sangria = p.estilo.sangriaIzquierda;
  m.ancho = ancho;
  m.color = p.estilo.color;
  Corrido c = leeMarcado(p.marcado, p.estilo, caras);
  // With no text there is no layout and no line: mide then gives a height of 0 and pintaLineas
  // returns at once.
  if (c.texto.empty()) return m;
  PangoLayout* l = pango_layout_new(contextoPango().ctx.get());
  // The shared pointer owns the layout from here on, and l stays usable while m holds it.
  m.layout.reset(l, g_object_unref);
  // A width of 200 with indents of 20 and 10 leaves 170; indents wider than the paragraph still
  // leave one point.
  const double util = std::max(1.0, ancho - p.estilo.sangriaIzquierda - p.estilo.sangriaDerecha);
  DescripcionFuente d = descripcion(caras.fuente(p.estilo.cara), p.estilo.tamano);
  pango_layout_set_font_description(l, d.get());
  // The runs' offsets count bytes of exactly this text, so it has to be given to Pango unchanged.
  pango_layout_set_text(l, c.texto.c_str(), static_cast<int>(c.texto.size()));
  if (p.estilo.partePalabras) sinGuiones(c.atributos.get());
  pango_layout_set_attributes(l, c.atributos.get());
  // Unless told otherwise, lines break between words only: a word wider than the width stands whole
  // on a line of its own and runs past the edge (a narrow cell's heading spills over its neighbours,
  // as the layout has it).
  pango_layout_set_wrap(l, p.estilo.partePalabras ? PANGO_WRAP_WORD_CHAR : PANGO_WRAP_WORD);
  pango_layout_set_width(l, static_cast<int>(util * PANGO_SCALE));
  pango_layout_set_alignment(l, alineacionPango(p.estilo.alineacion));
  // Counting the lines makes Pango lay the text out, so width, wrapping, font and attributes must
  // all be set by now.
  m.lineas = pango_layout_get_line_count(l);
  // One pitch for every line, the tallest's, so that the paginator cuts the paragraph by lines.
  if (p.estilo.alturaDeFuente) m.interlineado = altoMayorDeLinea(l);
  if (p.estilo.alineacion == Alineacion::Justificada) {
    // Justifying moves glyphs within lines, never where lines break: both layouts share their lines.
    m.alIzquierda.reset(pango_layout_copy(l), g_object_unref);
    // Justification is switched on after the copy was taken, so the copy keeps its lines flush
    // left.
    pango_layout_set_justify(l, true);
    m.lineaAlIzquierda.assign(static_cast<std::size_t>(m.lineas), false);
    for (int i = 0; i < m.lineas; ++i) {
      const PangoLayoutLine* linea = pango_layout_get_line_readonly(l, i);
      std::string_view t(c.texto.data() + linea->start_index, static_cast<std::size_t>(linea->length));
      while (!t.empty() && (t.back() == ' ' || t.back() == '\n')) t.remove_suffix(1);
      // Blanks at the line's end are cut off first, or a single word followed by a space would
      // pass for two. With three lines of which the second is one long word, the flags are false,
      // true, true.
      m.lineaAlIzquierda[static_cast<std::size_t>(i)] = i == m.lineas - 1 || t.find(' ') == std::string_view::npos;
    }
  }
  PangoRectangle r;
  pango_layout_line_get_extents(pango_layout_get_line_readonly(l, 0), nullptr, &r);
  // Pango measures from the baseline with y growing downwards, so the line's top is negative:
  // -9216 units give an ascent of 9 points.
  m.ascenso = -static_cast<double>(r.y) / PANGO_SCALE;
  return m;
}

// Lines [desde, hasta) of a measured paragraph, the first one's top at yArriba.
void pintaLineas(cairo_t* cr, const ParrafoMedido& m, int desde, int hasta, double x, double yArriba) {
  if (!m.layout) return;
  PangoLayoutIter* it = pango_layout_get_iter(m.layout.get());
  int i = 0;
  do {
    if (i >= desde && i < hasta) {
      // Both layouts break at the same places, so index i means the same line in either.
      const bool izquierda = m.alIzquierda && m.lineaAlIzquierda[static_cast<std::size_t>(i)];
      PangoRectangle r;
      pango_layout_iter_get_line_extents(it, nullptr, &r);
      PangoLayoutLine* linea =
          izquierda ? pango_layout_get_line_readonly(m.alIzquierda.get(), i) : pango_layout_iter_get_line_readonly(it);
      // The iterator's extents belong to the justified layout. The line's own extents carry no
      // alignment offset, which puts it at the left edge.
      if (izquierda) pango_layout_line_get_extents(linea, nullptr, &r);
      const double base = yArriba + m.ascenso + (i - desde) * m.interlineado;
      cairo_save(cr);
      fuenteCairo(cr, m.color);
      cairo_move_to(cr, x + m.sangria + static_cast<double>(r.x) / PANGO_SCALE, base);
      pango_cairo_show_layout_line(cr, linea);
      cairo_restore(cr);
    }
    ++i;
  } while (pango_layout_iter_next_line(it));
  pango_layout_iter_free(it);
}

// The height mide gives a paragraph leaves out the space before and after, so whoever stacks
// blocks adds both, as mideMonton does.
double espacioAntes(const Bloque& b) {
  return b.tipo() == TipoBloque::Parrafo ? static_cast<const Parrafo&>(b).estilo.espacioAntes : 0.0;
}
double espacioDespues(const Bloque& b) {
  return b.tipo() == TipoBloque::Parrafo ? static_cast<const Parrafo&>(b).estilo.espacioDespues : 0.0;
}

namespace {

// Blocks stacked down a cell or a list item, within `ancho`; placed by `alineacion`.
Medida mideMonton(const Historia& h, const Caras& caras, double ancho, Alineacion alineacion) {
  // A measured block and its shift to the right; its top is kept at the same index in ys.
  struct Pieza {
    Medida m;
    double dx;
  };
  std::vector<Pieza> piezas;
  // alto stops at the last block's bottom while cursor runs on past the space after it, so that
  // last space is not counted. Two paragraphs 24 high with 2 before and 6 after stand at 2 and 34,
  // and the stack is 58 high, not 64.
  double alto = 0.0;
  double cursor = 0.0;
  std::vector<double> ys;
  for (std::size_t i = 0; i < h.size(); ++i) {
    const Bloque& b = h[i];
    // These four kinds take no room in a stack, so they are passed over before measuring.
    if (b.tipo() == TipoBloque::SaltoPagina || b.tipo() == TipoBloque::CambioPlantilla ||
        b.tipo() == TipoBloque::SaltoCondicional || b.tipo() == TipoBloque::Sangria)
      continue;
    Medida m = mide(b, caras, ancho);
    cursor += espacioAntes(b);
    // A paragraph is measured at the full width and aligns its own lines, so shifting it as well
    // would move it twice.
    const Alineacion a = b.tipo() == TipoBloque::Parrafo ? Alineacion::Izquierda : alineacion;
    // In a width of 100, a picture 40 wide moves 30 when centred and 60 when set right. A block
    // wider than the stack gets a negative shift and sticks out on the left.
    const double dx = a == Alineacion::Centro    ? (ancho - m.ancho) / 2.0
                      : a == Alineacion::Derecha ? ancho - m.ancho
                                                 : 0.0;
    ys.push_back(cursor);
    cursor += m.alto;
    alto = cursor;
    cursor += espacioDespues(b);
    piezas.push_back({std::move(m), dx});
  }
  Medida r;
  r.ancho = ancho;
  r.alto = alto;
  // The painter owns the measured pieces, so it can run long after this function returns. A piece
  // without a painter, such as a space, only takes up its height.
  r.pinta = [piezas = std::move(piezas), ys = std::move(ys)](cairo_t* cr, double x, double y) {
    for (std::size_t i = 0; i < piezas.size(); ++i)
      if (piezas[i].m.pinta) piezas[i].m.pinta(cr, x + piezas[i].dx, y + ys[i]);
  };
  return r;
}

}  // namespace

// Negative indices count from the end, so in 5 columns -1 is column 4, and a range from 0, 0 to
// -1, -1 covers the whole table. Indices still outside are pulled to the nearest edge. Both ends
// are inclusive.
RangoAbs absoluto(const Tabla::Rango& r, int columnas, int filas) {
  auto fix = [](int v, int n) { return v < 0 ? v + n : v; };
  RangoAbs a{fix(r.c0, columnas), fix(r.f0, filas), fix(r.c1, columnas), fix(r.f1, filas)};
  a.c0 = std::clamp(a.c0, 0, columnas - 1);
  a.c1 = std::clamp(a.c1, 0, columnas - 1);
  a.f0 = std::clamp(a.f0, 0, filas - 1);
  a.f1 = std::clamp(a.f1, 0, filas - 1);
  return a;
}

namespace {

// A plain-text cell: lines split at line breaks, 1.2 × the size apart.
Medida mideTextoCelda(const std::string& texto, const Tabla::FuenteCeldas& f, const Caras& caras) {
  // Empty lines are kept: two breaks in a row give an empty line between their neighbours, and it
  // takes its full height.
  std::vector<std::string> lineas;
  std::size_t p = 0;
  while (true) {
    const std::size_t q = texto.find('\n', p);
    lineas.push_back(texto.substr(p, q == std::string::npos ? std::string::npos : q - p));
    if (q == std::string::npos) break;
    p = q + 1;
  }
  // At size 10 the lines stand 12 apart, so three of them make a cell text 36 high.
  const double interlineado = 1.2 * f.tamano;
  Medida m;
  m.alto = lineas.size() * interlineado;
  double ancho = 0.0;
  std::vector<std::shared_ptr<PangoLayout>> ls;
  for (const std::string& s : lineas) {
    Disposicion l = lineaTexto(caras, f.cara, f.tamano, s);
    ancho = std::max(ancho, anchoLinea(l.get()));
    // Ownership passes to a shared pointer because a std::function must be copyable; its copies
    // then share the layouts.
    ls.emplace_back(l.release(), g_object_unref);
  }
  m.ancho = ancho;
  m.pinta = [ls, interlineado, f](cairo_t* cr, double x, double y) {
    for (std::size_t i = 0; i < ls.size(); ++i) {
      cairo_save(cr);
      fuenteCairo(cr, f.color);
      // The first baseline lies one font size below the top: at y = 100 and size 10 the baselines
      // fall at 110 and 122.
      cairo_move_to(cr, x, y + f.tamano + i * interlineado);
      pango_cairo_show_layout_line(cr, pango_layout_get_line_readonly(ls[i].get(), 0));
      cairo_restore(cr);
    }
  };
  return m;
}

}  // namespace

// The range is half open, so desde equal to hasta gives 0.
double altoFilas(const TablaMedida& m, int desde, int hasta) {
  double h = 0.0;
  for (int f = desde; f < hasta; ++f) h += m.alto[f];
  return h;
}

// Works in passes that build on one another: merges fix which cells exist and how far they reach,
// ranges set their padding and alignment, contents are measured in the width that leaves, and row
// heights follow from the contents.
std::shared_ptr<TablaMedida> mideTabla(const Tabla& t, const Caras& caras) {
  auto m = std::make_shared<TablaMedida>();
  // The table is pointed to, not copied. It must outlive this measurement and any painter made
  // from it, since pintaTabla reads its cells, merges and lines.
  m->t = &t;
  m->filas = static_cast<int>(t.filas.size());
  m->columnas = static_cast<int>(t.anchos.size());
  // There is one edge more than there are columns: widths 50 and 80 give 0, 50 and 130. The 0 goes
  // in before the empty table is turned away because mide reads the last edge as the width.
  m->x.push_back(0.0);
  for (double a : t.anchos) m->x.push_back(m->x.back() + a);
  if (m->filas == 0 || m->columnas == 0) return m;
  m->celdas.assign(m->filas, std::vector<TablaMedida::CeldaMedida>(m->columnas));
  for (int f = 0; f < m->filas; ++f)
    for (int c = 0; c < m->columnas; ++c) {
      // A cell covers just itself until a merge stretches it.
      m->celdas[f][c].c1 = c;
      m->celdas[f][c].f1 = f;
    }
  for (const Tabla::Rango& u : t.uniones) {
    const RangoAbs a = absoluto(u, m->columnas, m->filas);
    // The top left cell stands for the whole merge and keeps its content; the others are hidden,
    // so they are neither measured nor drawn.
    for (int f = a.f0; f <= a.f1; ++f)
      for (int c = a.c0; c <= a.c1; ++c) m->celdas[f][c].oculta = f != a.f0 || c != a.c0;
    m->celdas[a.f0][a.c0].c1 = a.c1;
    m->celdas[a.f0][a.c0].f1 = a.f1;
  }
  // Ranges are applied in the order listed, so where two overlap the later one wins.
  auto cada = [&](const Tabla::Rango& r, auto fn) {
    const RangoAbs a = absoluto(r, m->columnas, m->filas);
    for (int f = a.f0; f <= a.f1; ++f)
      for (int c = a.c0; c <= a.c1; ++c) fn(m->celdas[f][c]);
  };
  for (const auto& r : t.rellenos)
    cada(r.rango, [&](TablaMedida::CeldaMedida& cm) {
      // Sides the entry leaves unset keep the value they had, whether the default or one from an
      // earlier entry.
      if (r.izquierda) cm.izq = *r.izquierda;
      if (r.derecha) cm.der = *r.derecha;
      if (r.arriba) cm.arriba = *r.arriba;
      if (r.abajo) cm.abajo = *r.abajo;
    });
  for (const auto& a : t.alineaciones)
    cada(a.rango, [&](TablaMedida::CeldaMedida& cm) {
      if (a.h) cm.h = *a.h;
      if (a.v) cm.v = *a.v;
    });
  for (const auto& fo : t.fondos) cada(fo.rango, [&](TablaMedida::CeldaMedida& cm) { cm.fondo = fo.color; });
  std::vector<std::vector<Tabla::FuenteCeldas>> fuentes(m->filas, std::vector<Tabla::FuenteCeldas>(m->columnas));
  for (const auto& fu : t.fuentes) {
    const RangoAbs a = absoluto(fu.rango, m->columnas, m->filas);
    for (int f = a.f0; f <= a.f1; ++f)
      for (int c = a.c0; c <= a.c1; ++c) fuentes[f][c] = fu;
  }
  for (int f = 0; f < m->filas; ++f)
    for (int c = 0; c < m->columnas; ++c) {
      auto& cm = m->celdas[f][c];
      // A row may list fewer cells than there are columns. The missing ones get no content but can
      // still have a background and lines.
      if (cm.oculta || c >= static_cast<int>(t.filas[f].size())) continue;
      const Tabla::Celda& celda = t.filas[f][c];
      // Measures to the right edge of the last column covered: columns of 50 and 80 merged, with a
      // padding of 6 on each side, leave 118.
      const double ancho = m->x[cm.c1 + 1] - m->x[c] - cm.izq - cm.der;
      // Blocks take precedence, and a cell's plain text is used only when it has none.
      if (!celda.bloques.empty())
        cm.contenido = mideMonton(celda.bloques, caras, ancho, cm.h);
      else if (!celda.texto.empty())
        cm.contenido = mideTextoCelda(celda.texto, fuentes[f][c], caras);
    }
  // Rows the table does not fix take their cells' height (at least their fixed one when that is only
  // their least); a cell over several rows counts in none.
  m->alto.assign(m->filas, 0.0);
  // A row is fixed if the list of heights reaches it and holds a value there.
  const auto fija = [&t](int f) { return f < static_cast<int>(t.altos.size()) && t.altos[f]; };
  for (int f = 0; f < m->filas; ++f) {
    double h = fija(f) ? *t.altos[f] : 0.0;
    // An exact height ignores the contents. With a row set to 20 and a cell needing 24 plus 3 and
    // 3 of padding, the row is 20 high here and 30 when heights are minimums.
    if (fija(f) && !t.altosMinimos) {
      m->alto[f] = h;
      continue;
    }
    for (int c = 0; c < m->columnas; ++c) {
      const auto& cm = m->celdas[f][c];
      if (cm.oculta || cm.f1 != f) continue;
      h = std::max(h, cm.contenido.alto + cm.arriba + cm.abajo);
    }
    m->alto[f] = h;
  }
  // A cell over several rows that its rows do not hold makes those of them the table lets grow
  // grow, sharing the extra height equally.
  for (int f = 0; f < m->filas; ++f)
    for (int c = 0; c < m->columnas; ++c) {
      const auto& cm = m->celdas[f][c];
      if (cm.oculta || cm.f1 == f) continue;
      // Heights are summed afresh for each cell, so growth caused by an earlier one counts. A cell
      // needing 50 over rows of 20 and 18 lacks 12: each row gains 6, or one gains all 12 if the
      // other is fixed.
      const double falta = cm.contenido.alto + cm.arriba + cm.abajo - altoFilas(*m, f, cm.f1 + 1);
      std::vector<int> libres;
      for (int g = f; g <= cm.f1; ++g)
        if (!fija(g) || t.altosMinimos) libres.push_back(g);
      // If no row may grow, the heights stay and the content runs past the cell.
      if (falta <= 0 || libres.empty()) continue;
      for (int g : libres) m->alto[g] += falta / libres.size();
    }
  return m;
}

// Draws rows [desde, hasta) with the first one's top at (x, y).
void pintaTabla(cairo_t* cr, const TablaMedida& m, int desde, int hasta, double x, double y) {
  // Row edges from the first row drawn.
  std::vector<double> ys(m.filas + 1, 0.0);
  // Indexed by the table's own row numbers, with 0 at desde: drawing from row 3 with rows 20 high
  // gives ys[3] = 0 and ys[4] = 20.
  for (int f = desde; f < hasta; ++f) ys[f + 1] = ys[f] + m.alto[f];
  auto arriba = [&](int f) { return y + ys[f]; };
  // Backgrounds are all painted before any content. Otherwise the fill of the next cell would
  // cover text that spills into it.
  for (int f = desde; f < hasta; ++f)
    for (int c = 0; c < m.columnas; ++c) {
      const auto& cm = m.celdas[f][c];
      if (cm.oculta || !cm.fondo) continue;
      // A merged cell reaching beyond the rows drawn is cut at the last of them.
      const int f1 = std::min(cm.f1, hasta - 1);
      cairo_save(cr);
      fuenteCairo(cr, *cm.fondo);
      cairo_rectangle(cr, x + m.x[c], arriba(f), m.x[cm.c1 + 1] - m.x[c], ys[f1 + 1] - ys[f]);
      cairo_fill(cr);
      cairo_restore(cr);
    }
  for (int f = desde; f < hasta; ++f)
    for (int c = 0; c < m.columnas; ++c) {
      const auto& cm = m.celdas[f][c];
      if (cm.oculta || !cm.contenido.pinta) continue;
      const int f1 = std::min(cm.f1, hasta - 1);
      const double izq = x + m.x[c] + cm.izq;
      const double ancho = m.x[cm.c1 + 1] - m.x[c] - cm.izq - cm.der;
      const double top = arriba(f) + cm.arriba;
      const double bottom = arriba(f) + ys[f1 + 1] - ys[f] - cm.abajo;
      const double h = cm.contenido.alto;
      // With top = 103, bottom = 137 and a content 20 high, the content starts at 103, 110 or 117.
      // Content taller than the cell and set at the bottom rises above its top.
      const double y0 = cm.v == AlineacionV::Arriba  ? top
                        : cm.v == AlineacionV::Medio ? (top + bottom - h) / 2.0
                                                     : bottom - h;
      double x0 = izq;
      // Blocks were already shifted sideways by mideMonton, so only plain text is aligned here. A
      // painter exists only where the row has a cell, so this index is within the row.
      const bool texto = m.t->filas[f][c].bloques.empty();
      if (texto) {
        // From 10, in a width of 100, a text 40 wide starts at 40 when centred and at 70 when set
        // right.
        if (cm.h == Alineacion::Centro) x0 = izq + (ancho - cm.contenido.ancho) / 2.0;
        if (cm.h == Alineacion::Derecha) x0 = izq + ancho - cm.contenido.ancho;
      }
      cm.contenido.pinta(cr, x0, y0);
    }
  // Lines as unit segments, none inside a merged cell.
  auto dentroH = [&](int fila, int c) {  // the edge above row `fila`, column c
    for (const Tabla::Rango& u : m.t->uniones) {
      const RangoAbs a = absoluto(u, m.columnas, m.filas);
      // For a merge of rows 1 to 3, the edges above rows 2 and 3 are inside; the one above row 1
      // is its border.
      if (c >= a.c0 && c <= a.c1 && fila > a.f0 && fila <= a.f1) return true;
    }
    return false;
  };
  auto dentroV = [&](int col, int f) {  // the edge left of column col, row f
    for (const Tabla::Rango& u : m.t->uniones) {
      const RangoAbs a = absoluto(u, m.columnas, m.filas);
      if (f >= a.f0 && f <= a.f1 && col > a.c0 && col <= a.c1) return true;
    }
    return false;
  };
  for (const Tabla::Trazo& tr : m.t->trazos) {
    const RangoAbs a = absoluto(tr.rango, m.columnas, m.filas);
    cairo_save(cr);
    fuenteCairo(cr, tr.color);
    cairo_set_line_width(cr, tr.grosor);
    // Square caps carry each line half its thickness past its ends, which fills the corners where
    // lines meet.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    auto horizontal = [&](int fila) {
      // fila numbers an edge, not a row, so hasta itself is allowed: it is the bottom of the last
      // row drawn.
      if (fila < desde || fila > hasta) return;
      for (int c = a.c0; c <= a.c1; ++c) {
        // Edges at the start or end of the drawn rows are kept even inside a merge, which closes a
        // merged cell where the table is cut.
        if (dentroH(fila, c) && fila != desde && fila != hasta) continue;
        cairo_move_to(cr, x + m.x[c], arriba(fila));
        cairo_line_to(cr, x + m.x[c + 1], arriba(fila));
      }
    };
    auto vertical = [&](int col) {
      // Only the part of the range that falls within the drawn rows gets segments, since ys has no
      // edges for the others.
      for (int f = std::max(a.f0, desde); f <= std::min(a.f1, hasta - 1); ++f) {
        if (dentroV(col, f)) continue;
        cairo_move_to(cr, x + m.x[col], arriba(f));
        cairo_line_to(cr, x + m.x[col], arriba(f + 1));
      }
    };
    using L = Tabla::Linea;
    const bool caja = tr.linea == L::Caja || tr.linea == L::Cuadricula;
    const bool interiorH = tr.linea == L::Interior || tr.linea == L::Cuadricula || tr.linea == L::InteriorH;
    const bool interiorV = tr.linea == L::Interior || tr.linea == L::Cuadricula || tr.linea == L::InteriorV;
    if (caja) {
      horizontal(std::max(a.f0, desde));
      horizontal(std::min(a.f1 + 1, hasta));
      vertical(a.c0);
      vertical(a.c1 + 1);
    }
    if (interiorH)
      for (int f = a.f0 + 1; f <= a.f1; ++f) horizontal(f);
    if (interiorV)
      for (int c = a.c0 + 1; c <= a.c1; ++c) vertical(c);
    // These four kinds repeat their line for every row or column of the range: over rows 1 to 3,
    // Encima draws edges 1, 2 and 3, and Debajo draws 2, 3 and 4.
    if (tr.linea == L::Encima)
      for (int f = a.f0; f <= a.f1; ++f) horizontal(f);
    if (tr.linea == L::Debajo)
      for (int f = a.f0; f <= a.f1; ++f) horizontal(f + 1);
    if (tr.linea == L::Antes)
      for (int c = a.c0; c <= a.c1; ++c) vertical(c);
    if (tr.linea == L::Despues)
      for (int c = a.c0; c <= a.c1; ++c) vertical(c + 1);
    // All segments are stroked as one path, so a translucent colour does not darken where they
    // cross or overlap.
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

namespace {

// Measures each item as a stack in the width right of the indent and puts the items one below
// another with no gap added.
Medida mideLista(const Lista& l, const Caras& caras, double ancho) {
  struct Item {
    Medida m;
    Color color;
    double primera;
  };
  std::vector<Item> items;
  double alto = 0.0;
  for (const Lista::Elemento& e : l.elementos) {
    Medida m = mideMonton(e.contenido, caras, ancho - l.sangria, Alineacion::Izquierda);
    // The bullet stands on the item's first line.
    double primera = 12.0;
    for (const PBloque& b : e.contenido.bloques())
      if (b->tipo() == TipoBloque::Parrafo) {
        const auto& p = static_cast<const Parrafo&>(*b);
        // The mark's centre, measured down from the item's top: a space before of 2, a pitch of 14
        // and a size of 10 give 2 + 7 + 2 = 11. An item without a paragraph keeps 12.
        primera = p.estilo.espacioAntes + p.estilo.interlineado / 2.0 + p.estilo.tamano * 0.2;
        break;
      }
    alto += m.alto;
    items.push_back({std::move(m), e.colorVineta, primera});
  }
  Medida r;
  r.ancho = ancho;
  r.alto = alto;
  const double lado = l.tamanoVineta;
  const double sangriaTexto = l.sangria;
  r.pinta = [items = std::move(items), lado, sangriaTexto](cairo_t* cr, double x, double y) {
    for (const Item& it : items) {
      cairo_save(cr);
      fuenteCairo(cr, it.color);
      // The square is centred in the indent and on primera. With an indent of 18, a side of 4 and
      // primera at 11, it starts 7 from the left and 9 from the top.
      cairo_rectangle(cr, x + (sangriaTexto - lado) / 2.0, y + it.primera - lado / 2.0, lado, lado);
      cairo_fill(cr);
      cairo_restore(cr);
      if (it.m.pinta) it.m.pinta(cr, x + sangriaTexto, y);
      // y is the painter's own copy, so moving it down item by item does not affect the caller.
      y += it.m.alto;
    }
  };
  return r;
}

// Moves the origin to the block's top left corner and gives the drawing a canvas as high as the
// block, so its y runs up from the block's bottom. The drawing is copied into the painter but
// caras is held by reference and must outlive it.
Pintor pintorDibujo(const Dibujo& d, const Caras& caras, double alto) {
  return [d, &caras, alto](cairo_t* cr, double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    Lienzo l(cr, caras, alto);
    d(l);
    cairo_restore(cr);
  };
}

}  // namespace

// Gives any block its size and a painter to call later. A kind with no case here has size 0 and no
// painter, so callers test pinta before using it.
Medida mide(const Bloque& b, const Caras& caras, double ancho) {
  Medida r;
  switch (b.tipo()) {
    case TipoBloque::Parrafo: {
      // Shared, so that copies of the painter use the same layout without measuring again.
      auto pm = std::make_shared<ParrafoMedido>(mideParrafo(static_cast<const Parrafo&>(b), caras, ancho));
      r.ancho = ancho;
      r.alto = pm->lineas * pm->interlineado;
      const int n = pm->lineas;
      r.pinta = [pm, n](cairo_t* cr, double x, double y) { pintaLineas(cr, *pm, 0, n, x, y); };
      break;
    }
    case TipoBloque::Espacio: {
      const auto& e = static_cast<const Espacio&>(b);
      r.ancho = e.ancho;
      r.alto = e.alto;
      break;
    }
    case TipoBloque::Imagen: {
      const auto& i = static_cast<const BloqueImagen&>(b);
      r.ancho = i.ancho;
      r.alto = i.alto;
      // The painter keeps its own copy of the image object and does not refer back to the block.
      auto s = i.imagen;
      r.pinta = [s, w = i.ancho, h = i.alto](cairo_t* cr, double x, double y) {
        pintaImagen(cr, s.superficie(), x, y, w, h);
      };
      break;
    }
    case TipoBloque::Tabla: {
      // A table keeps its own column widths, so the width offered is not used. The result points
      // to the block, which must still exist when the painter runs.
      auto tm = mideTabla(static_cast<const Tabla&>(b), caras);
      r.ancho = tm->x.back();
      r.alto = altoFilas(*tm, 0, tm->filas);
      r.pinta = [tm](cairo_t* cr, double x, double y) { pintaTabla(cr, *tm, 0, tm->filas, x, y); };
      break;
    }
    case TipoBloque::Lista:
      r = mideLista(static_cast<const Lista&>(b), caras, ancho);
      break;
    case TipoBloque::Dibujado: {
      const auto& d = static_cast<const Dibujado&>(b);
      r.ancho = d.ancho;
      r.alto = d.alto;
      r.pinta = pintorDibujo(d.dibujo, caras, d.alto);
      break;
    }
    default:
      break;
  }
  return r;
}

}  // namespace detalle

// Here y is the block's bottom edge, so the block has to be measured before its top is known: on a
// canvas 800 high, y = 100 and a height of 50 put the top at 650.
void Lienzo::dibujaBloque(const Bloque& bloque, double x, double y, double ancho) {
  const Medida m = mide(bloque, *caras_, ancho);
  if (!m.pinta) return;
  cairo_save(cr_);
  m.pinta(cr_, x, alto_ - y - m.alto);
  cairo_restore(cr_);
}

}  // namespace report
