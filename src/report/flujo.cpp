// The flow engine's pages: the story laid out into the frames of its page templates, pages drawn,
// and the PDF written.
#include "report/flujo.hpp"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>

#include "core/errors.hpp"
#include "graficas/cairo.hpp"
#include "report/flujo_interno.hpp"

namespace report {

using namespace detalle;

namespace {

using graficas::Contexto;
using graficas::Superficie;

}  // namespace

// ------------------------------------------------------------------------------------------------
// Pages

struct Maqueta::Datos {
  // Kept with the layout, which draws from them.
  Documento documento;
  Caras carasPropias;
  Historia historia;
  // These two point at the copies above. Datos lives on the heap behind a unique_ptr, so moving a
  // Maqueta leaves the addresses unchanged; copying a Datos would leave them pointing at the
  // source.
  const Documento* doc = nullptr;
  const Caras* caras = nullptr;
  struct Pagina {
    // Points into the layout's own document, whose templates must not change once pages exist.
    const Plantilla* plantilla = nullptr;
    std::vector<std::pair<Colocacion, Pintor>> piezas;
  };
  std::vector<Pagina> paginas;
};

namespace {

// The first template with the id wins, and the one for later pages is tried last. The result
// refers into `d`, which has to outlive it.
const Plantilla& plantillaDe(const Documento& d, const std::string& id) {
  for (const Plantilla& p : d.plantillas)
    if (p.id == id) return p;
  if (d.posteriores && d.posteriores->id == id) return *d.posteriores;
  throw core::UserDataError("El documento no tiene la plantilla de página «" + id + "».");
}

// Lays the story out: blocks fill the current frame from its top; one that does not fit splits
// (paragraphs by lines, tables by rows) or goes on to the next page.
class Paginador {
 public:
  Paginador(Maqueta::Datos& d) : d_(d), doc_(*d.doc), caras_(*d.caras) {
    // This check has to come before front(), which is undefined on an empty vector.
    if (doc_.plantillas.empty()) throw core::UserDataError("El documento no tiene plantillas de página.");
    pendiente_ = &doc_.plantillas.front();
    empieza();
  }

  // The last page is left open at the end, as it is already in the list. A story with no blocks
  // gives no pages.
  void coloca(const Historia& h) {
    for (const PBloque& b : h.bloques()) bloque(*b);
  }

 private:
  // A page begins as soon as the one before it ends (the template it is on is settled then, and a
  // switch met afterwards names the page after it); it is only put in once something stands on it.
  void empieza() { siguiente_ = doc_.posteriores ? &*doc_.posteriores : pendiente_; }
  // Turns the frame, measured from the page's bottom, into limits measured from its top. On a page
  // 800 high with a frame at y 50, 700 high and padded by 6, the top limit is 56 and the bottom
  // one 744, leaving 688, which is 700 less both paddings.
  void abre() {
    if (abierta_) return;
    const Plantilla* p = pendiente_;
    d_.paginas.push_back({p, {}});
    abierta_ = true;
    const Marco& m = p->marco;
    arriba_ = doc_.alto - (m.y + m.alto) + m.relleno;
    abajo_ = doc_.alto - m.y - m.relleno;
    enCabeza_ = true;
  }
  void cierra() {
    // Closing a page nobody opened puts it in blank, so two page breaks in a row leave an empty
    // page.
    if (!abierta_) abre();
    abierta_ = false;
    // The order matters: the next template becomes the pending one, and only then does empieza()
    // work out the one after it. A switch therefore lasts one page when the document has a
    // template for later pages, and stays in force otherwise.
    pendiente_ = siguiente_;
    empieza();
  }
  double queda() const { return abajo_ - arriba_; }
  // Reads the last page, so a page must be open; the same holds for anchoUtil() and xAlineada().
  double izquierda() const {
    const Marco& m = d_.paginas.back().plantilla->marco;
    return m.x + m.relleno + sangriaIzq_;
  }
  double anchoUtil() const {
    const Marco& m = d_.paginas.back().plantilla->marco;
    return m.ancho - 2 * m.relleno - sangriaIzq_ - sangriaDer_;
  }
  double xAlineada(const Bloque& b, double ancho) const {
    const double util = anchoUtil();
    switch (b.alineacionH) {
      case Alineacion::Centro:
        // A block wider than the room overhangs equally on both sides: 520 in 500 starts 10 points
        // to the left.
        return izquierda() + (util - ancho) / 2.0;
      case Alineacion::Derecha:
        return izquierda() + util - ancho;
      default:
        return izquierda();
    }
  }
  // Records where a piece stands and moves the flow down by its height. The record has y upwards
  // from the page's bottom, the painter y downwards from its top: on a page 800 high, a piece 20
  // high at 100 is recorded at y 680 and painted at 100.
  void pon(const Bloque& b, double x, double ancho, double alto, Pintor p) {
    Colocacion c;
    c.pagina = static_cast<int>(d_.paginas.size()) - 1;
    c.x = x;
    c.y = doc_.alto - (arriba_ + alto);
    c.ancho = ancho;
    c.alto = alto;
    c.bloque = &b;
    c.plantilla = d_.paginas.back().plantilla->id;
    const double y = arriba_;
    // The position is captured now, because `arriba_` has moved on by the time the page is drawn.
    d_.paginas.back().piezas.emplace_back(c, [p, x, y](cairo_t* cr, double, double) {
      if (p) p(cr, x, y);
    });
    arriba_ += alto;
    // Even a piece of no height ends the head of the page, so space before a following paragraph
    // then counts.
    enCabeza_ = false;
  }

  // Blocks that only steer the flow are dealt with before abre(), so they do not open a page for
  // themselves; a page break is the one that can put in a blank page.
  void bloque(const Bloque& b) {
    switch (b.tipo()) {
      case TipoBloque::SaltoPagina:
        cierra();
        return;
      case TipoBloque::CambioPlantilla:
        siguiente_ = &plantillaDe(doc_, static_cast<const CambioPlantilla&>(b).plantilla);
        return;
      case TipoBloque::SaltoCondicional:
        // At the head of a page a break would gain no room, so the condition is ignored there. The
        // page is only closed; the next block that takes a place opens the new one.
        if (abierta_ && queda() + kFuzz < static_cast<const SaltoCondicional&>(b).alto && !enCabeza_) cierra();
        return;
      case TipoBloque::Sangria: {
        const auto& s = static_cast<const Sangria&>(b);
        // Indents add up and carry over to later pages until a block with the opposite amounts
        // cancels them.
        sangriaIzq_ += s.izquierda;
        sangriaDer_ += s.derecha;
        return;
      }
      default:
        break;
    }
    abre();
    if (b.tipo() == TipoBloque::Parrafo) return parrafo(static_cast<const Parrafo&>(b));
    if (b.tipo() == TipoBloque::Tabla) return tabla(b);
    Medida m = mide(b, caras_, anchoUtil());
    // At the head of a page a block that is too tall is placed anyway and runs past the frame,
    // since another page would only leave this one blank.
    if (m.alto > queda() + kFuzz && !enCabeza_) {
      cierra();
      abre();
      // Measured again because the new page's template may have a frame of another width.
      m = mide(b, caras_, anchoUtil());
    }
    pon(b, xAlineada(b, m.ancho), m.ancho, m.alto, m.pinta);
  }

  void parrafo(const Parrafo& p) {
    if (!enCabeza_) arriba_ += p.estilo.espacioAntes;
    // Shared by the painters of all the pieces, which run long after this function ends.
    auto pm = std::make_shared<ParrafoMedido>(mideParrafo(p, caras_, anchoUtil()));
    int desde = 0;
    while (true) {
      const int resto = pm->lineas - desde;
      const int caben = static_cast<int>(std::floor((queda() + kFuzz) / pm->interlineado));
      // With 50 points left and a leading of 12, four lines fit, so a paragraph of ten puts four
      // here and six on the next page if there is room. At the head of a page at least one line is
      // taken; otherwise a frame lower than a line would make the loop turn pages forever.
      const int n = enCabeza_ ? std::max(1, std::min(resto, caben)) : std::min(resto, caben);
      if (n <= 0 && resto > 0) {
        cierra();
        abre();
        continue;
      }
      const int d = desde;
      const int h = desde + n;
      pon(p, izquierda(), anchoUtil(), n * pm->interlineado,
          [pm, d, h](cairo_t* cr, double x, double y) { pintaLineas(cr, *pm, d, h, x, y); });
      desde = h;
      if (desde >= pm->lineas) break;
      cierra();
      abre();
    }
    arriba_ += p.estilo.espacioDespues;
  }

  void tabla(const Bloque& b) {
    auto tm = mideTabla(static_cast<const Tabla&>(b), caras_);
    int desde = 0;
    // A row merged with the next ones keeps them on its page.
    auto corteValido = [&](int f) {
      for (const Tabla::Rango& u : tm->t->uniones) {
        const RangoAbs a = absoluto(u, tm->columnas, tm->filas);
        // A cut at `f` falls between rows f-1 and f. With rows 2 to 4 merged, cuts at 3 and 4 are
        // refused, while 2 and 5 are allowed.
        if (f > a.f0 && f <= a.f1) return false;
      }
      return true;
    };
    // A table without rows still leaves a piece of no height, so it appears among the placements.
    if (tm->filas == 0) {
      pon(b, xAlineada(b, tm->x.back()), tm->x.back(), 0.0, {});
      return;
    }
    while (desde < tm->filas) {
      int hasta = desde;
      int ultimoValido = desde;
      double h = 0.0;
      // Takes rows while they fit and remembers the last allowed cut. With 70 points left, rows of
      // 20 and rows 2 and 3 merged, three rows fit but the cut goes back to 2.
      while (hasta < tm->filas && h + tm->alto[hasta] <= queda() + kFuzz) {
        h += tm->alto[hasta];
        ++hasta;
        if (corteValido(hasta) || hasta == tm->filas) ultimoValido = hasta;
      }
      hasta = ultimoValido;
      if (hasta == desde) {
        if (!enCabeza_) {
          cierra();
          abre();
          continue;
        }
        // A full empty page was not enough, so one row goes in with those merged to it, even past
        // the frame's bottom. Taking none would never end the loop.
        hasta = desde + 1;
        while (hasta < tm->filas && !corteValido(hasta)) ++hasta;
      }
      // Added up again, since `h` may include rows that the cut sent to the next page.
      const double alto = altoFilas(*tm, desde, hasta);
      const int d = desde;
      const int f = hasta;
      pon(b, xAlineada(b, tm->x.back()), tm->x.back(), alto,
          [tm, d, f](cairo_t* cr, double x, double y) { pintaTabla(cr, *tm, d, f, x, y); });
      desde = hasta;
      if (desde < tm->filas) {
        cierra();
        abre();
      }
    }
  }

  Maqueta::Datos& d_;
  const Documento& doc_;
  const Caras& caras_;
  const Plantilla* pendiente_ = nullptr;  // of the page begun and not yet put in
  const Plantilla* siguiente_ = nullptr;  // of the page after it
  bool abierta_ = false;
  // True until a piece is placed on the page. It guards against closing a page that has nothing on
  // it just to look for more room.
  bool enCabeza_ = true;
  double arriba_ = 0.0;  // y downwards from the page's top
  double abajo_ = 0.0;
  double sangriaIzq_ = 0.0;
  double sangriaDer_ = 0.0;
};

}  // namespace

Maqueta::Maqueta(const Documento& documento, const Caras& caras, const Historia& historia)
    : d_(std::make_unique<Datos>()) {
  // The copies must be in place before the pointers are set and the Paginador reads them. Copying
  // the story shares its blocks, so the block pointers in the placements stay valid while the
  // layout lives.
  d_->documento = documento;
  d_->carasPropias = caras;
  d_->historia = historia;
  d_->doc = &d_->documento;
  d_->caras = &d_->carasPropias;
  Paginador p(*d_);
  p.coloca(d_->historia);
}

// Defined here, where Datos is complete, as unique_ptr needs that to delete it. A moved-from
// layout has no Datos and may only be destroyed or assigned to.
Maqueta::~Maqueta() = default;
Maqueta::Maqueta(Maqueta&&) noexcept = default;
Maqueta& Maqueta::operator=(Maqueta&&) noexcept = default;

int Maqueta::paginas() const noexcept { return static_cast<int>(d_->paginas.size()); }

// An index out of range throws std::out_of_range, through at().
const std::string& Maqueta::plantilla(int pagina) const { return d_->paginas.at(pagina).plantilla->id; }

std::vector<Colocacion> Maqueta::colocaciones() const {
  std::vector<Colocacion> r;
  for (const auto& p : d_->paginas)
    for (const auto& [c, _] : p.piezas) r.push_back(c);
  return r;
}

// The template's drawing goes underneath, the pieces over it and the label on top. Each is wrapped
// in a save and restore, so a colour or transformation set by one does not reach the next.
void Maqueta::dibujaPagina(cairo_t* cr, int pagina) const {
  const Datos::Pagina& p = d_->paginas.at(pagina);
  const Documento& doc = *d_->doc;
  if (p.plantilla->alEmpezar) {
    cairo_save(cr);
    Lienzo l(cr, *d_->caras, doc.alto);
    p.plantilla->alEmpezar(l, pagina + 1);
    cairo_restore(cr);
  }
  for (const auto& [c, pinta] : p.piezas) {
    cairo_save(cr);
    pinta(cr, 0.0, 0.0);
    cairo_restore(cr);
  }
  if (doc.rotulo) {
    cairo_save(cr);
    Lienzo l(cr, *d_->caras, doc.alto);
    // The total is final here because the constructor has already laid out the whole story.
    doc.rotulo(l, pagina + 1, paginas());
    cairo_restore(cr);
  }
}

std::vector<unsigned char> Maqueta::pdf() const {
  // Declared outside the block so that it outlives the surface, which writes into it through a
  // pointer until it is finished.
  std::vector<unsigned char> bytes;
  {
    Superficie s(cairo_pdf_surface_create_for_stream(&graficas::acumula, &bytes, d_->doc->ancho, d_->doc->alto));
    graficas::compruebaEscritura(cairo_surface_status(s.get()), "PDF");
    if (!d_->doc->titulo.empty())
      cairo_pdf_surface_set_metadata(s.get(), CAIRO_PDF_METADATA_TITLE, d_->doc->titulo.c_str());
    if (!d_->doc->creador.empty())
      cairo_pdf_surface_set_metadata(s.get(), CAIRO_PDF_METADATA_CREATOR, d_->doc->creador.c_str());
    {
      Contexto cr(cairo_create(s.get()));
      for (int i = 0; i < paginas(); ++i) {
        dibujaPagina(cr.get(), i);
        cairo_show_page(cr.get());
      }
      // Errors in drawing stay in the context's status, so it is read before the context is
      // released.
      graficas::compruebaEscritura(cairo_status(cr.get()), "PDF");
    }
    // Finishing writes the rest of the PDF into `bytes`. The status is checked afterwards because
    // a failure in that last write shows only then.
    cairo_surface_finish(s.get());
    graficas::compruebaEscritura(cairo_surface_status(s.get()), "PDF");
  }
  return bytes;
}

}  // namespace report
