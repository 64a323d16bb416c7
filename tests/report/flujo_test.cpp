// The flow engine on small stories: where blocks land, how pages are cut and which template each
// is on, and what the PDF shows when read back.
#include "report/flujo.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "report/pdf_leido.hpp"
#include "support/carpeta_temporal.hpp"

namespace {

using namespace report;
using informetest::busca;
using informetest::palabrasPdf;

// A small page: 200 × 300 pt, one frame of 180 × 280 at (10, 10) with the default 6 pt padding,
// so blocks stand from x 16 and y 16 (from the top) down to y 284.
Documento documentoPequeno() {
  Documento d;
  d.ancho = 200;
  d.alto = 300;
  d.plantillas.push_back({"A", {"fa", 10, 10, 180, 280}, {}});
  d.plantillas.push_back({"B", {"fb", 10, 10, 180, 200}, {}});
  return d;
}

const Caras& caras() {
  static const Caras c = [] {
    Caras k;
    k.registra("Verdana", {{"", "Verdana", false, false}});
    k.registra("VerdanaB", {{"", "Verdana", true, false}});
    k.registra("VerdanaK", {{"", "Verdana", false, true}});
    k.registra("VerdanaBK", {{"", "Verdana", true, true}});
    k.familia("Verdana", "Verdana", "VerdanaB", "VerdanaK", "VerdanaBK");
    return k;
  }();
  return c;
}

EstiloParrafo estilo(double tamano = 10, double interlineado = 12) {
  EstiloParrafo e;
  e.tamano = tamano;
  e.interlineado = interlineado;
  return e;
}

std::filesystem::path escribe(const Maqueta& m, const std::filesystem::path& ruta) {
  const auto bytes = m.pdf();
  std::ofstream(ruta, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return ruta;
}

std::filesystem::path pngPrueba(const std::filesystem::path& carpeta, const char* nombre, int ancho, int alto) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, ancho, alto);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
  cairo_paint(cr);
  cairo_destroy(cr);
  const auto ruta = carpeta / nombre;
  cairo_surface_write_to_png(s, ruta.c_str());
  cairo_surface_destroy(s);
  return ruta;
}

TEST(FlujoPaginas, PlantillasYSaltosDanLasPaginasEsperadas) {
  // P: a short paragraph; S: page break; a/b: a switch to that template.
  struct Caso {
    const char* nombre;
    std::string historia;
    bool conPosteriores;
    std::vector<std::string> plantillas;
  };
  const Caso casos[] = {
      {"un salto final no abre página", "PS", false, {"A"}},
      {"dos saltos seguidos dejan una página vacía", "PSSP", false, {"A", "A", "A"}},
      {"sin diseño posterior la página sigue la anterior", "PSbPSP", false, {"A", "A", "B"}},
      {"el cambio nombra la siguiente página", "bPSP", false, {"A", "B"}},
      {"el último cambio de la página manda", "baPSP", false, {"A", "A"}},
      {"el diseño posterior salvo tras un cambio", "PSPbSPSP", true, {"A", "L", "B", "L"}},
      {"un cambio tras el salto es de la página de después", "PSbPSP", true, {"A", "L", "B"}},
      {"historia vacía", "", false, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Documento d = documentoPequeno();
    if (c.conPosteriores) d.posteriores = Plantilla{"L", {"fl", 20, 20, 160, 260}, {}};
    Historia h;
    for (char k : c.historia) {
      if (k == 'P') h.anade(parrafo("texto", estilo()));
      if (k == 'S') h.anade(saltoPagina());
      if (k == 'a') h.anade(cambioPlantilla("A"));
      if (k == 'b') h.anade(cambioPlantilla("B"));
    }
    const Maqueta m(d, caras(), h);
    std::vector<std::string> obtenidas;
    for (int i = 0; i < m.paginas(); ++i) obtenidas.push_back(m.plantilla(i));
    EXPECT_EQ(obtenidas, c.plantillas);
  }
}

TEST(FlujoPaginas, UnaPlantillaDesconocidaEsUnError) {
  Historia h;
  h.anade(cambioPlantilla("Z"));
  EXPECT_THROW(Maqueta(documentoPequeno(), caras(), h), core::UserDataError);
}

TEST(FlujoColocacion, EspaciosDibujadosSangriasEImagenesOcupanLoSuyo) {
  modeltest::CarpetaTemporal carpeta;
  const auto png = pngPrueba(carpeta.ruta(), "p.png", 40, 10);
  Historia h;
  h.anade(espacio(500, 20));          // only its height moves the flow
  h.anade(dibujado([](Lienzo&) {}));  // 0 × 0 at the left edge, y 36 from the top
  h.anade(imagen(png, 100, 30));      // centred, scaled to 100 × 30
  h.anade(sangria(10, 0));
  h.anade(imagen(png, 50, 10, Alineacion::Izquierda));  // at the indent
  h.anade(sangria(-10, 0));
  h.anade(imagen(png, 50, 10, Alineacion::Derecha));  // against the right padding
  const Maqueta m(documentoPequeno(), caras(), h);
  const auto c = m.colocaciones();
  ASSERT_EQ(c.size(), 5u);
  // y is from the page's bottom: the frame's top is at 290 - 6 = 284.
  EXPECT_DOUBLE_EQ(c[0].alto, 20);
  EXPECT_DOUBLE_EQ(c[0].y, 264);
  EXPECT_DOUBLE_EQ(c[1].x, 16);
  EXPECT_DOUBLE_EQ(c[1].y, 264);
  EXPECT_DOUBLE_EQ(c[1].ancho, 0);
  EXPECT_DOUBLE_EQ(c[2].x, 16 + (168 - 100) / 2.0);
  EXPECT_DOUBLE_EQ(c[2].y, 234);
  EXPECT_DOUBLE_EQ(c[2].ancho, 100);
  EXPECT_DOUBLE_EQ(c[2].alto, 30);
  EXPECT_DOUBLE_EQ(c[3].x, 26);
  EXPECT_DOUBLE_EQ(c[4].x, 184 - 50);
}

TEST(FlujoColocacion, ElSaltoCondicionalSoloCortaSiFaltaSitio) {
  struct Caso {
    double ocupado, pedido;
    int paginas;
  };
  // The frame holds 268 pt; a 20 pt spacer follows the break.
  const Caso casos[] = {{200, 60, 1}, {200, 68, 1}, {200, 69, 2}, {0, 500, 1} /* at a page's top: nothing */};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ocupado) + " " + std::to_string(c.pedido));
    Historia h;
    if (c.ocupado > 0) h.anade(espacio(0, c.ocupado));
    h.anade(saltoCondicional(c.pedido));
    h.anade(espacio(0, 20));
    EXPECT_EQ(Maqueta(documentoPequeno(), caras(), h).paginas(), c.paginas);
  }
}

TEST(FlujoParrafos, LineasAIntervalosFijosYCortadasEntrePaginas) {
  modeltest::CarpetaTemporal carpeta;
  std::string largo;
  for (int i = 0; i < 120; ++i) largo += "palabra" + std::to_string(i) + " ";
  Historia h;
  h.anade(parrafo("uno<br/>dos<br/>tres", estilo(10, 20)));
  h.anade(parrafo(largo, estilo(10, 12)));
  const Maqueta m(documentoPequeno(), caras(), h);
  const auto c = m.colocaciones();
  ASSERT_GE(c.size(), 2u);
  EXPECT_DOUBLE_EQ(c[0].alto, 60);  // three lines of 20
  const auto pdf = escribe(m, carpeta.ruta() / "p.pdf");
  const auto pal = palabrasPdf(pdf);
  const auto* uno = busca(pal, "uno");
  const auto* dos = busca(pal, "dos");
  ASSERT_TRUE(uno && dos);
  EXPECT_NEAR(dos->yMax - uno->yMax, 20, 0.5);
  EXPECT_NEAR(uno->xMin, 16, 0.5);
  // The long paragraph runs over the page's end and goes on at the next page's top, in whole lines.
  ASSERT_GE(m.paginas(), 2);
  double lineas = 0.0;
  for (std::size_t i = 1; i < c.size(); ++i) {
    EXPECT_EQ(c[i].pagina, static_cast<int>(i) - 1);
    if (i > 1) {
      EXPECT_DOUBLE_EQ(c[i].y + c[i].alto, 284.0);  // from the frame's top
    }
    lineas += c[i].alto / 12.0;
  }
  EXPECT_DOUBLE_EQ(lineas, std::round(lineas));
  const auto* ultima = busca(pal, "palabra119");
  ASSERT_TRUE(ultima);
  EXPECT_EQ(ultima->pagina, m.paginas());
}

TEST(FlujoParrafos, ElMarcadoSeLeeYLoEscapadoSaleTalCual) {
  modeltest::CarpetaTemporal carpeta;
  Historia h;
  h.anade(parrafo("<b>negrita</b> <i>cursiva</i> " + escapa("a<b & c>d"), estilo()));
  h.anade(parrafo(marcadoCatalogo("uno<saltoLinea>dos <script>x</script>"), estilo()));
  const auto pdf = escribe(Maqueta(documentoPequeno(), caras(), h), carpeta.ruta() / "m.pdf");
  const auto pal = palabrasPdf(pdf);
  EXPECT_EQ(informetest::textoPagina(pal, 1), "negrita cursiva a<b & c>d uno dos <script>x</script>");
  ASSERT_TRUE(busca(pal, "uno") && busca(pal, "dos"));
  EXPECT_GT(busca(pal, "dos")->yMin, busca(pal, "uno")->yMax - 1);  // the line break kept
  const auto fuentes = informetest::fuentesPdf(pdf);
  const auto tiene = [&](const std::string& f) {
    return std::find(fuentes.begin(), fuentes.end(), f) != fuentes.end();
  };
  EXPECT_TRUE(tiene("VerandaBd")) << ::testing::PrintToString(fuentes);
  EXPECT_TRUE(tiene("VerandaIt")) << ::testing::PrintToString(fuentes);
}

// The document information carries the title and creator given, accents and all; without them the
// PDF has no title and cairo's own creator.
TEST(FlujoDocumento, ElTituloYElCreadorVanALaInformacionDelPdf) {
  modeltest::CarpetaTemporal carpeta;
  Historia h;
  h.anade(parrafo("uno", estilo()));
  Documento d = documentoPequeno();
  const auto sin = escribe(Maqueta(d, caras(), h), carpeta.ruta() / "sin.pdf");
  EXPECT_EQ(informetest::campoPdf(sin, "Title"), std::nullopt);
  EXPECT_NE(informetest::campoPdf(sin, "Creator"), std::optional<std::string>("Norvane"));
  d.titulo = "Informe de mesures de millora: l'edifici «Peñón»";
  d.creador = "Norvane";
  const auto con = escribe(Maqueta(d, caras(), h), carpeta.ruta() / "con.pdf");
  EXPECT_EQ(informetest::campoPdf(con, "Title"), d.titulo);
  EXPECT_EQ(informetest::campoPdf(con, "Creator"), d.creador);
  EXPECT_EQ(informetest::textoPagina(palabrasPdf(con), 1), "uno");
}

// A justified paragraph spreads its full lines to the width, but a line that holds one word (here a
// word too long to share its line) and the last line stand flush left, set as a left-aligned
// paragraph sets them: each word as wide as there, never spread letter by letter.
TEST(FlujoParrafos, LaJustificadaNoEspaciaLetrasEnLineasDeUnaPalabraNiEnLaUltima) {
  modeltest::CarpetaTemporal carpeta;
  const std::string texto = "uno dos tres cuatro cinco Electroencefalografista seis siete ocho";
  EstiloParrafo justificada = estilo();
  justificada.alineacion = Alineacion::Justificada;
  Historia h;
  h.anade(parrafo(texto, justificada));
  h.anade(espacio(0, 30));
  h.anade(parrafo(texto, estilo()));
  Documento d = documentoPequeno();
  d.plantillas[0].marco.ancho = 130 + 12;  // 130 pt of text from x 16 to 146
  const auto pal = palabrasPdf(escribe(Maqueta(d, caras(), h), carpeta.ruta() / "j.pdf"));
  auto dos = [&](const std::string& w) {
    std::vector<const informetest::Palabra*> r;
    for (const auto& p : pal)
      if (p.texto == w) r.push_back(&p);
    return r;
  };
  const auto largo = dos("Electroencefalografista");
  ASSERT_EQ(largo.size(), 2u) << informetest::textoPagina(pal, 1);
  const auto* uno = busca(pal, "uno");
  ASSERT_TRUE(uno);
  // The long word sits alone on the second line.
  EXPECT_GT(largo[0]->yMin, uno->yMax - 1);
  EXPECT_NEAR(largo[0]->xMin, 16, 0.5);
  EXPECT_NEAR(largo[0]->xMax - largo[0]->xMin, largo[1]->xMax - largo[1]->xMin, 0.5) << "letters spread";
  for (const char* w : {"seis", "siete", "ocho"}) {
    SCOPED_TRACE(w);
    const auto v = dos(w);
    ASSERT_EQ(v.size(), 2u);
    EXPECT_NEAR(v[0]->xMin, v[1]->xMin, 0.5) << "the last line as the left-aligned one";
    EXPECT_NEAR(v[0]->xMax - v[0]->xMin, v[1]->xMax - v[1]->xMin, 0.5);
  }
  // The first line is still spread to the full width.
  const auto cinco = dos("cinco");
  ASSERT_EQ(cinco.size(), 2u);
  EXPECT_NEAR(cinco[0]->xMax, 146, 1.0);
  EXPECT_LT(cinco[1]->xMax, 143.5);  // flush left, the same words end some 4 pt short of it
}

// The width of `texto` set on one line in the face "Verdana" at `tamano`.
double anchoDe(const std::string& texto, double tamano) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(s);
  Lienzo l(cr, caras(), 1);
  l.fuente("Verdana", tamano);
  const double ancho = l.anchoTexto(texto);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  return ancho;
}

// Lines break between words only: a word wider than its cell stands whole on a line of its own and
// runs past the cell's edges, nothing clipped, the next cell where it was; a narrow heading wraps at
// its blank and spills over its fixed row, its lines centred on the row.
TEST(FlujoTablas, UnaPalabraMasAnchaQueSuCeldaQuedaEnteraYLaDesborda) {
  struct Caso {
    const char* nombre;
    std::string texto;
    double tamano, interlineado;
    Alineacion alineacion;
    double ancho;                // of the cell, whose text runs from 6 pt inside either edge
    std::optional<double> alto;  // of the row
    std::vector<std::string> lineas;
  };
  const Caso casos[] = {
      {"sola en su celda",
       "Polimetilmetacrilato",
       10,
       12,
       Alineacion::Izquierda,
       50,
       std::nullopt,
       {"Polimetilmetacrilato"}},
      {"rótulo estrecho",
       "Certificación rehabilitación",
       6,
       5,
       Alineacion::Centro,
       1.5 * kCm,
       0.3 * kCm,
       {"Certificación", "rehabilitación"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    modeltest::CarpetaTemporal carpeta;
    EstiloParrafo e = estilo(c.tamano, c.interlineado);
    e.alineacion = c.alineacion;
    Tabla t({{parrafo(c.texto, e), parrafo("vecina", estilo())}}, {c.ancho, 80}, {c.alto});
    t.alineacionH = Alineacion::Izquierda;
    t.rellenos.push_back({{}, std::nullopt, std::nullopt, 0.0, std::nullopt});  // no top padding
    t.alineaciones.push_back({{}, std::nullopt, AlineacionV::Medio});
    Historia h;
    h.anade(tabla(t));
    const Maqueta m(documentoPequeno(), caras(), h);
    const auto pal = palabrasPdf(escribe(m, carpeta.ruta() / "c.pdf"));
    const double izquierda = 16 + 6;
    const double derecha = 16 + c.ancho - 6;
    std::vector<const informetest::Palabra*> lineas;
    for (const auto& p : pal)
      if (p.texto != "vecina") lineas.push_back(&p);
    ASSERT_EQ(lineas.size(), c.lineas.size());
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const auto& p = *lineas[i];
      SCOPED_TRACE(p.texto);
      EXPECT_EQ(p.texto, c.lineas[i]);
      // Whole and wider than the cell's text: past its right edge (and its left one when centred),
      // as wide as its letters (no hyphen added, the advances unrounded as the font gives them).
      EXPECT_GT(p.xMax, derecha);
      EXPECT_NEAR(p.xMax - p.xMin, anchoDe(p.texto, c.tamano), 0.3);
      if (c.alineacion == Alineacion::Izquierda) { EXPECT_NEAR(p.xMin, izquierda, 0.5); }
      if (c.alineacion == Alineacion::Centro) { EXPECT_NEAR((p.xMin + p.xMax) / 2, (izquierda + derecha) / 2, 0.5); }
      if (i > 0) { EXPECT_NEAR(p.yMin - lineas[i - 1]->yMin, c.interlineado, 0.5); }
    }
    // On a fixed row the lines stand centred between its top and its 3 pt bottom padding, running
    // over both.
    if (c.alto) {
      const double n = static_cast<double>(lineas.size());
      EXPECT_NEAR(lineas.front()->yMin, 16 + (*c.alto - 3) / 2 - n * c.interlineado / 2, 0.5);
    }
    const auto* vecina = busca(pal, "vecina");
    ASSERT_TRUE(vecina);
    EXPECT_NEAR(vecina->xMin, 16 + c.ancho + 6, 0.5);
  }
}

// A text of the user's keeps within its width, however long its words: a word wider than the line
// is broken where it meets the edge, the rest wrap at their blanks. A style that leaves its leading
// to its font stands its lines a font's line height apart, never on one another, and what follows
// stands below its last line: in the frame as in a table's cell, whose row grows when it may.
TEST(FlujoParrafos, UnTextoDelUsuarioQuedaEnSuAnchoYSusLineasNoSePisan) {
  const std::string palabras = informetest::palabrasNumeradas();
  struct Caso {
    const char* nombre;
    std::string texto;
    double tamano, interlineado;
    bool alturaDeFuente;
    Alineacion alineacion;
    std::optional<double> celda;  // the width of the cell it stands in, on a row of 20 pt at least
  };
  const Caso casos[] = {
      {"one word of 300 letters, a title", std::string(300, 'x'), 16, 12, true, Alineacion::Izquierda, std::nullopt},
      {"words, a title", palabras, 16, 12, true, Alineacion::Izquierda, std::nullopt},
      // Justified: the pieces of the broken word stand flush left, their letters not spread.
      {"one word, justified at its leading", std::string(300, 'x'), 10, 10, false, Alineacion::Justificada,
       std::nullopt},
      {"one word in a cell", std::string(120, 'x'), 10, 12, true, Alineacion::Izquierda, 120.0},
  };
  Documento d;
  d.ancho = 300;
  d.alto = 800;
  d.plantillas.push_back({"A", {"fa", 10, 10, 280, 780}, {}});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    modeltest::CarpetaTemporal carpeta;
    EstiloParrafo e = estilo(c.tamano, c.interlineado);
    e.alturaDeFuente = c.alturaDeFuente;
    e.alineacion = c.alineacion;
    Historia h;
    double izquierda = 16, derecha = 16 + 268;
    if (c.celda) {
      Tabla t({{parrafoDeUsuario(c.texto, e)}, {parrafo("siguiente", estilo())}}, {*c.celda}, {20.0, 20.0});
      t.altosMinimos = true;
      t.alineacionH = Alineacion::Izquierda;
      h.anade(tabla(t));
      izquierda += 6;
      derecha = 16 + *c.celda - 6;
    } else {
      h.anade(parrafoDeUsuario(c.texto, e));
      h.anade(parrafo("siguiente", estilo()));
    }
    const Maqueta m(d, caras(), h);
    ASSERT_EQ(m.paginas(), 1);
    const auto pal = palabrasPdf(escribe(m, carpeta.ruta() / "u.pdf"));
    const auto* siguiente = busca(pal, "siguiente");
    ASSERT_TRUE(siguiente);
    const auto [lineas, leido] =
        informetest::renglones(pal, [&](const informetest::Palabra& p) { return p.yMin < siguiente->yMin - 1; });
    ASSERT_GT(lineas.size(), 1u);
    std::string escrito = c.texto;
    std::erase(escrito, ' ');
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      SCOPED_TRACE(i);
      for (const auto* p : lineas[i]) {
        EXPECT_GE(p->xMin, izquierda - 0.5);
        EXPECT_LE(p->xMax, derecha + 0.5);
      }
      if (i == 0) continue;
      // A style of its own leading keeps it (set solid, the boxes of its letters touch).
      if (c.alturaDeFuente) {
        EXPECT_GE(lineas[i].front()->yMin, lineas[i - 1].front()->yMax - 0.5) << "set on the line above";
      } else {
        EXPECT_NEAR(lineas[i].front()->yMin - lineas[i - 1].front()->yMin, c.interlineado, 0.5);
      }
    }
    EXPECT_EQ(leido, escrito) << "the whole text, in its order, no hyphen added";
    if (c.alturaDeFuente) {
      EXPECT_GE(siguiente->yMin, lineas.back().front()->yMax - 0.5) << "what follows is set on its last line";
    }
    if (c.alineacion == Alineacion::Justificada) {
      EXPECT_NEAR(lineas[0].front()->xMin, izquierda, 0.5);
      EXPECT_NEAR(lineas[0].front()->xMax - lineas[0].front()->xMin,
                  anchoDe(lineas[0].front()->texto, c.tamano), 0.5);
    }
  }
}

TEST(FlujoTablas, TamanosFijosUnionesYFilasEntrePaginas) {
  modeltest::CarpetaTemporal carpeta;
  Tabla t({{parrafo("A1", estilo()), parrafo("B1", estilo())},
           {parrafo("un texto que no cabe en su celda y la desborda", estilo()), ""},
           {parrafo("A3", estilo()), parrafo("B3", estilo())}},
          {60, 40}, {20, 20, std::nullopt});
  t.uniones.push_back({0, 1, 1, 1});
  t.trazos.push_back({Tabla::Linea::Cuadricula, {}, 1.0});
  t.alineacionH = Alineacion::Izquierda;
  Historia h;
  h.anade(tabla(t));
  const Maqueta m(documentoPequeno(), caras(), h);
  const auto c = m.colocaciones();
  ASSERT_EQ(c.size(), 1u);
  EXPECT_DOUBLE_EQ(c[0].ancho, 100);
  EXPECT_DOUBLE_EQ(c[0].alto, 20 + 20 + 12 + 6);  // the last row: one line and 3 + 3 of padding
  const auto pal = palabrasPdf(escribe(m, carpeta.ruta() / "t.pdf"));
  // Content stands at the cell's left padding and bottom padding, and is not clipped.
  const auto* a1 = busca(pal, "A1");
  ASSERT_TRUE(a1);
  EXPECT_NEAR(a1->xMin, 16 + 6, 0.5);
  EXPECT_TRUE(busca(pal, "desborda"));

  // Twenty rows of 20 pt on a 268 pt frame: 13 rows, then 7 on the next page.
  std::vector<std::vector<Tabla::Celda>> filas(20, std::vector<Tabla::Celda>{"x"});
  Historia larga;
  larga.anade(tabla(Tabla(filas, {50}, std::vector<std::optional<double>>(20, 20.0))));
  const Maqueta ml(documentoPequeno(), caras(), larga);
  const auto cl = ml.colocaciones();
  ASSERT_EQ(cl.size(), 2u);
  EXPECT_DOUBLE_EQ(cl[0].alto, 13 * 20);
  EXPECT_DOUBLE_EQ(cl[1].alto, 7 * 20);
  EXPECT_EQ(cl[1].pagina, 1);
}

// The colour of the pixel at (x, y) pt, y from the top, of page 1 drawn at 72 pixels per inch.
std::uint32_t pixel(const Maqueta& m, int x, int y) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 300);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  m.dibujaPagina(cr, 0);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  std::uint32_t p = 0;
  std::memcpy(&p, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + 4 * x, 4);
  cairo_surface_destroy(s);
  return p & 0xffffff;
}

TEST(FlujoTablas, ListasEnCeldasYNingunaLineaDentroDeUnaUnion) {
  Lista l;
  const Color azul = Color::rgb255(79, 179, 206);
  l.elementos.push_back({Historia().anade(parrafo("primero", estilo())), azul});
  l.elementos.push_back({Historia().anade(parrafo("segundo", estilo())), azul});
  // A 2 × 2 grid whose left column is one merged cell: the line between its rows is not drawn.
  Tabla t({{lista(l), "a"}, {"", "b"}}, {100, 60}, {40, 40});
  t.uniones.push_back({0, 0, 0, 1});
  t.trazos.push_back({Tabla::Linea::Cuadricula, {}, 2.0});
  t.alineacionH = Alineacion::Izquierda;
  t.alineaciones.push_back({{}, std::nullopt, AlineacionV::Arriba});
  Historia h;
  h.anade(tabla(t));
  const Maqueta m(documentoPequeno(), caras(), h);
  // The table stands at (16, 16) from the top: rows end at y 56 and 96, columns at x 116 and 176.
  EXPECT_EQ(pixel(m, 60, 56), 0xffffffu);   // inside the merged cell
  EXPECT_EQ(pixel(m, 140, 56), 0x000000u);  // between the right column's rows
  EXPECT_EQ(pixel(m, 60, 96), 0x000000u);   // the outer box
  // The first item's square bullet, in its colour, left of its text (the cell's padding is 6).
  EXPECT_EQ(pixel(m, 16 + 6 + 9, 16 + 3 + 7), 0x4fb3ceu);
}

TEST(FlujoImagenes, PngYJpegSeLeenYLoQueFaltaEsUnErrorDeArchivo) {
  modeltest::CarpetaTemporal carpeta;
  const auto png = pngPrueba(carpeta.ruta(), "a.png", 30, 20);
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 8);
  gdk_pixbuf_fill(pb, 0xff000000);
  const auto jpg = carpeta.ruta() / "b.jpg";
  ASSERT_TRUE(gdk_pixbuf_save(pb, jpg.c_str(), "jpeg", nullptr, nullptr));
  g_object_unref(pb);
  EXPECT_EQ(Imagen(png).ancho(), 30);
  EXPECT_EQ(Imagen(jpg).ancho(), 16);
  EXPECT_EQ(Imagen(jpg).alto(), 8);
  EXPECT_THROW(Imagen(carpeta.ruta() / "no.png"), core::FileError);
  std::ofstream(carpeta.ruta() / "malo.png") << "no es una imagen";
  EXPECT_THROW(Imagen(carpeta.ruta() / "malo.png"), core::FileError);
  EXPECT_FALSE(leeImagenOpcional(carpeta.ruta() / "malo.png"));
}

// A PNG of `ancho` × `alto` pixels written with libpng, row by row (so that a large one takes no
// memory), of 8-bit red, green, blue and opacity: `pixel(x, y)` gives each, 0xRRGGBBAA.
template <typename Pixel>
std::filesystem::path pngEscrito(const std::filesystem::path& ruta, int ancho, int alto, bool entrelazada, Pixel pixel) {
  std::FILE* f = std::fopen(ruta.c_str(), "wb");
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, ancho, alto, 8, PNG_COLOR_TYPE_RGB_ALPHA,
               entrelazada ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const int pasadas = png_set_interlace_handling(png);
  std::vector<png_byte> fila(static_cast<std::size_t>(ancho) * 4);
  for (int p = 0; p < pasadas; ++p) {
    for (int y = 0; y < alto; ++y) {
      for (int x = 0; x < ancho; ++x) {
        const std::uint32_t v = pixel(x, y);
        for (int k = 0; k < 4; ++k) fila[static_cast<std::size_t>(x) * 4 + k] = static_cast<png_byte>(v >> (24 - 8 * k));
      }
      png_write_row(png, fila.data());
    }
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return ruta;
}

// The pixel of a surface at (x, y), 0xAARRGGBB as cairo keeps it (its colours premultiplied).
std::uint32_t pixelDe(cairo_surface_t* s, int x, int y) {
  std::uint32_t v = 0;
  std::memcpy(&v, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, 4);
  return cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? v | 0xff000000u : v;
}

// A picture is read with no more pixels than the report draws it at (kPixelesPorPunto a point), each
// the mean of those it covers, its colours premultiplied; an interlaced PNG reads as the same
// picture not interlaced. Its own size stays what the picture says, for its proportions. One smaller
// than its drawing keeps its pixels.
TEST(FlujoImagenes, APictureIsReadAtTheSizeItIsDrawnAt) {
  modeltest::CarpetaTemporal carpeta;
  // Red on the left half, a half-transparent blue on the right; grey in the 2 × 2 at the top left,
  // which reading at a sixth averages away.
  const auto pixel = [](int x, int y) -> std::uint32_t {
    if (x < 2 && y < 2) return 0x808080ffu;
    return x < 500 ? 0xff0000ffu : 0x0000ff80u;
  };
  const auto plana = pngEscrito(carpeta.ruta() / "plana.png", 1000, 500, false, pixel);
  const auto entrelazada = pngEscrito(carpeta.ruta() / "entrelazada.png", 1000, 500, true, pixel);
  const struct {
    const char* name;
    TamanoDibujo dibujo;
    int ancho;  // pixels read
    int alto;
  } casos[] = {
      // 20 × 8.33 = 166.7 pixels, 10 × 8.33 = 83.3.
      {"a_box", {20.0, 10.0}, 167, 84},
      {"a_height", {std::nullopt, 10.0}, 167, 84},
      {"a_width", {20.0, std::nullopt}, 167, 84},
      {"a_box_of_other_proportions", {20.0, 40.0}, 167, 334},
      // A point a pixel: read whole.
      {"no_size", {}, 1000, 500},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    const Imagen a(plana, c.dibujo);
    const Imagen b(entrelazada, c.dibujo);
    EXPECT_EQ(a.ancho(), 1000);
    EXPECT_EQ(a.alto(), 500);
    ASSERT_EQ(cairo_image_surface_get_width(a.superficie()), c.ancho);
    ASSERT_EQ(cairo_image_surface_get_height(a.superficie()), c.alto);
    EXPECT_EQ(pixelDe(a.superficie(), c.ancho / 4, c.alto - 1), 0xffff0000u);
    EXPECT_EQ(pixelDe(a.superficie(), c.ancho - 1, c.alto / 2), 0x80000080u);
    for (int y = 0; y < c.alto; ++y) {
      for (int x = 0; x < c.ancho; ++x) ASSERT_EQ(pixelDe(b.superficie(), x, y), pixelDe(a.superficie(), x, y));
    }
  }
  // Smaller than its drawing: its pixels as they are.
  const Imagen pequena(pngPrueba(carpeta.ruta(), "p.png", 30, 20), {100.0, 100.0});
  EXPECT_EQ(cairo_image_surface_get_width(pequena.superficie()), 30);
  EXPECT_EQ(cairo_image_surface_get_height(pequena.superficie()), 20);
}

// A picture wider than a cairo surface is read within one, in its proportions, whatever its
// drawing: the JPEG reader made a surface of the picture's size, which cairo refused, and wrote its
// pixels through the surface's missing data. One of more pixels than a catalogue picture may have is
// not read: a picture left blank.
TEST(FlujoImagenes, APictureWiderThanASurfaceIsReadWithinOne) {
  modeltest::CarpetaTemporal carpeta;
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 33000, 8);
  gdk_pixbuf_fill(pb, 0x2060a0ff);
  const auto jpg = carpeta.ruta() / "ancha.jpg";
  const auto png = carpeta.ruta() / "ancha.png";
  ASSERT_TRUE(gdk_pixbuf_save(pb, jpg.c_str(), "jpeg", nullptr, nullptr));
  ASSERT_TRUE(gdk_pixbuf_save(pb, png.c_str(), "png", nullptr, nullptr));
  g_object_unref(pb);
  for (const auto& ruta : {jpg, png}) {
    for (const TamanoDibujo dibujo : {TamanoDibujo{}, TamanoDibujo{std::nullopt, 10.0}}) {
      SCOPED_TRACE(ruta.filename().string() + (dibujo.alto ? " drawn 10 high" : ""));
      const std::optional<Imagen> i = leeImagenOpcional(ruta, dibujo);
      ASSERT_TRUE(i);
      EXPECT_EQ(i->ancho(), 33000);
      EXPECT_EQ(i->alto(), 8);
      EXPECT_EQ(cairo_image_surface_get_width(i->superficie()), 32767);
      EXPECT_EQ(cairo_image_surface_get_height(i->superficie()), 7);
    }
  }
  // 8000 × 6600 pixels, past the 52428800 of the cap, a bit each.
  const auto enorme = carpeta.ruta() / "enorme.png";
  {
    std::FILE* f = std::fopen(enorme.c_str(), "wb");
    png_structp escritura = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(escritura);
    png_init_io(escritura, f);
    png_set_IHDR(escritura, info, 8000, 6600, 1, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(escritura, info);
    const std::vector<png_byte> fila(1000, 0xff);
    for (int y = 0; y < 6600; ++y) png_write_row(escritura, fila.data());
    png_write_end(escritura, nullptr);
    png_destroy_write_struct(&escritura, &info);
    std::fclose(f);
  }
  try {
    Imagen{enorme, {std::nullopt, 10.0}};
    ADD_FAILURE() << "read";
  } catch (const core::FileError& e) {
    EXPECT_EQ(std::string(e.what()), "No se puede leer la imagen «" + enorme.string() +
                                         "»: mide 8000 × 6600 píxeles, más de los 52428800 que se leen.");
  }
}

// A JPEG is read as one whatever its first kilobyte holds: gdk-pixbuf guessed the format of a file
// by it, and took a JPEG whose comment (or tables) held "%PDF-" for a PDF file, which it cannot read
// (found by fuzzing: a picture the catalogue's check takes that the report left blank).
TEST(FlujoImagenes, AJpegIsReadAsOneWhateverItsFirstBytesHold) {
  modeltest::CarpetaTemporal carpeta;
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 16, 8);
  gdk_pixbuf_fill(pb, 0x2060a0ff);
  gchar* bytes = nullptr;
  gsize largo = 0;
  ASSERT_TRUE(gdk_pixbuf_save_to_buffer(pb, &bytes, &largo, "jpeg", nullptr, nullptr));
  g_object_unref(pb);
  const std::string jpeg(bytes, largo);
  g_free(bytes);
  // A comment segment (FF FE, its length, its text) after the start marker.
  const std::string comentario = "%PDF-1.4";
  const std::string conComentario = jpeg.substr(0, 2) + "\xFF\xFE" + std::string(1, '\0') +
                                    static_cast<char>(comentario.size() + 2) + comentario + jpeg.substr(2);
  const auto ruta = carpeta.ruta() / "comentada.jpg";
  std::ofstream(ruta, std::ios::binary) << conComentario;
  const std::optional<Imagen> i = leeImagenOpcional(ruta, {std::nullopt, 10.0});
  ASSERT_TRUE(i);
  EXPECT_EQ(i->ancho(), 16);
  EXPECT_EQ(i->alto(), 8);
}

}  // namespace
