// The measure pages rendered on the report's templates and read back from the PDF: the
// proposed-measures table with its "-" cells and row heights, an insulation page with its three
// product tables, and a window page with its glass tables and price note.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/medidas_fabricante.hpp"
#include "addon/productos.hpp"
#include "addon/traduccion.hpp"
#include "core/diagnostics.hpp"
#include "core/errors.hpp"
#include "model/proyecto/medidas.hpp"
#include "report/estilos.hpp"
#include "report/flujo.hpp"
#include "report/generador.hpp"
#include "report/informe.hpp"
#include "report/pdf_leido.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/complemento_fixture.hpp"

namespace report {
namespace {

namespace fs = std::filesystem;
using addon::MedidaFabricante;
using core::Value;
using informetest::busca;
using informetest::Palabra;
using informetest::palabrasPdf;
using informetest::textoPagina;
using model::MedidaMejora;
using modeltest::medidaEn;

constexpr double kTolerancia = 1.0;  // pt

// The words of pages `desde` to `hasta` joined, a page's last word and the next's first by a blank.
std::string textoPaginas(const std::vector<Palabra>& palabras, int desde, int hasta) {
  std::string r;
  for (int k = desde; k <= hasta; ++k) r += textoPagina(palabras, k) + " ";
  return r;
}

// The words of the page of `primera` whose vertical centre is that word's, left to right: one
// table row (whatever order the PDF reader gives its cells).
std::string fila(const std::vector<Palabra>& palabras, const Palabra& primera) {
  const double centro = (primera.yMin + primera.yMax) / 2;
  std::vector<const Palabra*> enFila;
  for (const Palabra& p : palabras)
    if (p.pagina == primera.pagina && std::abs((p.yMin + p.yMax) / 2 - centro) < 2.0) enFila.push_back(&p);
  std::sort(enFila.begin(), enFila.end(), [](const Palabra* a, const Palabra* b) { return a->xMin < b->xMin; });
  std::string r;
  for (const Palabra* p : enFila) r += (r.empty() ? "" : " ") + p->texto;
  return r;
}

class PaginasMedidasTest : public modeltest::ComplementoTest {
 protected:
  void SetUp() override {
    ComplementoTest::SetUp();
    fs::create_directories(carpeta.ruta() / "doc");
    for (const char* nombre : {"solucion_sate.png", "solucion_ventana.png", "lm035.png", "acabado.png"})
      fs::copy_file(fs::path(NV_IMAGENES_PRODUCTOS_DIR) / nombre, carpeta.ruta() / "doc" / nombre);
    informe.estilos = estilosInforme();
    informe.imagenesInforme = fs::path(NV_IMAGENES_DIR) / "informe";
    informe.imagenesAddon = NV_IMAGENES_DIR;
    informe.imagenesDoc = carpeta.ruta() / "doc";
    anterior = core::setDiagnosticHandler([this](const std::string& l) { registro.push_back(l); });
  }
  void TearDown() override {
    core::setDiagnosticHandler(anterior);
    ComplementoTest::TearDown();
  }

  static void costes(MedidaMejora& m, Value vida, Value inversion, Value mantenimiento) {
    m.set(MedidaMejora::vidaUtil, std::move(vida));
    m.set(MedidaMejora::inversion, std::move(inversion));
    m.set(MedidaMejora::costeMantenimiento, std::move(mantenimiento));
  }
  static void solucion(MedidaFabricante& m, const char* tipo, const char* imagen) {
    m.set(MedidaFabricante::tipoSolucion, Value(tipo));
    m.set(MedidaFabricante::descripcion, Value("Descripción <b>de catálogo</b> & más"));
    m.set(MedidaFabricante::imagen, Value(imagen));
    m.set(MedidaFabricante::ventajas, Value::makeList({Value("Primera ventaja"), Value("Segunda ventaja")}));
  }

  // The set's measure pages on the report's templates, written to build/test/informe/<nombre>.pdf
  // with a PNG of each page beside it; the words read back.
  std::vector<Palabra> renderiza(const addon::ConjuntoComplemento& c, const std::string& nombre, int* paginas) {
    const Caras caras = carasInforme({});
    // As a set's chapter has them: after its first page, the table on "RestoPag", the
    // measure pages on the later pages' layout.
    Historia h;
    h.anade(cambioPlantilla("RestoPag"));
    h.anade(saltoPagina());
    h.anade(espacio(0, 2 * kCm));
    paginasMedidas(h, informe, c);
    const Documento documento = documentoInforme(informe, caras);
    const Maqueta m(documento, caras, h);
    *paginas = m.paginas();
    izquierdas.clear();
    derechas.clear();
    arribas.clear();
    for (int k = 0; k < m.paginas(); ++k) {
      const std::string& id = m.plantilla(k);
      const Marco* marco =
          documento.posteriores && documento.posteriores->id == id ? &documento.posteriores->marco : nullptr;
      for (const Plantilla& t : documento.plantillas)
        if (t.id == id) marco = &t.marco;
      izquierdas.push_back(marco ? marco->x + marco->relleno : 0.0);
      derechas.push_back(marco ? marco->x + marco->ancho - marco->relleno : documento.ancho);
      arribas.push_back(marco ? documento.alto - marco->y - marco->alto + marco->relleno : 0.0);
    }
    fs::create_directories(NV_INFORME_DIR);
    const fs::path pdf = fs::path(NV_INFORME_DIR) / (nombre + ".pdf");
    const std::vector<unsigned char> bytes = m.pdf();
    std::ofstream(pdf, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    for (int p = 1; p <= *paginas; ++p)
      informetest::pngDePagina(pdf, p, fs::path(NV_INFORME_DIR) / (nombre + "-" + std::to_string(p)), 80);
    std::vector<Palabra> palabras = palabrasPdf(pdf);
    // Whatever template a page is on, its 18 cm tables and every word stay within its frame.
    for (const Palabra& w : palabras) {
      const auto k = static_cast<std::size_t>(w.pagina - 1);
      EXPECT_GE(w.xMin, izquierdas[k] - kTolerancia) << w.texto << " on page " << w.pagina;
      EXPECT_LE(w.xMax, derechas[k] + kTolerancia) << w.texto << " on page " << w.pagina;
    }
    return palabras;
  }

  modeltest::CarpetaTemporal carpeta;
  Informe informe;
  std::vector<std::string> registro;
  core::DiagnosticHandler anterior;
  // The text's left, right and top edges on each page (y from the page's top), by its template's frame.
  std::vector<double> izquierdas;
  std::vector<double> derechas;
  std::vector<double> arribas;
};

// Every measure gets a row in the lists' order; a whole-number figure shows as the same real, a
// missing one "-"; names print as written; rows are 1.5 cm, or more for long names.
TEST_F(PaginasMedidasTest, TheProposedMeasuresTableShowsEveryMeasureWithItsCosts) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Tabla", modeltest::grupoHostVacio("Tabla"));
  costes(medidaEn<model::MedidaMejoraInstalaciones>(c, "Nuevas instalaciones"), Value(20.0), Value(9000.0),
         Value(150.0));
  costes(medidaEn<model::MedidaMejoraPT>(c, "Frentes de forjado"), Value(30.0), Value(std::int64_t{0}), Value());
  costes(medidaEn<model::MedidaMejoraAislamiento>(c, "Fachada <SATE> & lana"), Value(std::int64_t{40}), Value(14500.0),
         Value(12.34));
  // 110 characters: a 2.0 cm row.
  std::string largo = "Cubierta";
  while (largo.size() < 110) largo += " aislada";
  largo.resize(110);
  costes(medidaEn<model::MedidaMejoraAislamiento>(c, largo), Value(25.0), Value(3.5e15), Value(0.0));

  int paginas = 0;
  const std::vector<Palabra> p = renderiza(c, "medidas_tabla", &paginas);
  EXPECT_EQ(paginas, 2) << "no maker measure: no page group";
  const std::string texto = textoPagina(p, 2);
  for (const char* esperado : {"Medidas de mejora propuestas", "Coste inversión (€)", "Vida útil (años)",
                               "responsabilidad exclusiva del usuario."}) {
    SCOPED_TRACE(esperado);
    EXPECT_NE(texto.find(esperado), std::string::npos) << texto;
  }
  const Palabra* fachada = busca(p, "Fachada");
  const Palabra* cubierta = busca(p, "Cubierta");
  const Palabra* frentes = busca(p, "Frentes");
  const Palabra* nuevas = busca(p, "Nuevas");
  ASSERT_TRUE(fachada && cubierta && frentes && nuevas);
  // Each row's cells, a whole-number figure as the same real, a missing maintenance as "-", names as
  // written.
  EXPECT_EQ(fila(p, *fachada), "Fachada <SATE> & lana 14500.0 40.0 12.34");
  EXPECT_EQ(fila(p, *frentes), "Frentes de forjado 0.0 30.0 -");
  EXPECT_EQ(fila(p, *nuevas), "Nuevas instalaciones 9000.0 20.0 150.0");
  EXPECT_NE(texto.find("3.5e+15 25.0 0.0"), std::string::npos) << texto;
  // Row centres: 0.75 + 2.0 + 0.75 cm from the first name to the bridge's, then 1.5 cm.
  EXPECT_NEAR(frentes->yMin - fachada->yMin, 3.5 * kCm, kTolerancia);
  EXPECT_NEAR(nuevas->yMin - frentes->yMin, 1.5 * kCm, kTolerancia);
  // The legal notice stands below the table after the 2 cm spacer.
  const Palabra* presente = busca(p, "presente");
  ASSERT_TRUE(presente);
  EXPECT_GT(presente->yMin, nuevas->yMax + 2 * kCm);
}

// A measure's name is the user's: however long, one word of 300 letters or many words, it is whole
// in its row of the table and in its page's title, within the frame (renderiza checks every word),
// the title's lines clear of one another and of the section below it.
TEST_F(PaginasMedidasTest, ALongMeasureNameStaysWholeWithinTheFrame) {
  for (const std::string& nombre : {std::string(300, 'x'), informetest::palabrasNumeradas()}) {
    SCOPED_TRACE(nombre.substr(0, 12));
    orm::Store::instance().clear();
    addon::ConjuntoComplemento& c = addon::nuevoConjunto("Largo", modeltest::grupoHostVacio("Largo"));
    MedidaFabricante& m = medidaEn<addon::MedidaMejoraAislamientoFabricante>(c, nombre);
    solucion(m, "Sate", "solucion_sate.png");
    int paginas = 0;
    const std::vector<Palabra> p = renderiza(c, "medidas_nombre_largo", &paginas);
    ASSERT_GE(paginas, 3);
    std::string escrito = nombre;
    std::erase(escrito, ' ');
    // The words of page `pagina` that `dentro` takes, in lines: the whole name.
    const auto lineas = [&](int pagina, auto dentro) {
      informetest::Renglones r =
          informetest::renglones(p, [&](const Palabra& w) { return w.pagina == pagina && dentro(w); });
      EXPECT_EQ(r.texto, escrito) << "on page " << pagina;
      return r.lineas;
    };
    // The table's first column (7 of its 18 cm, the table centred), between its heading row and the
    // legal notice.
    const Palabra* cabeza = busca(p, "inversión", 2);
    const Palabra* aviso = busca(p, "presente", 2);
    const Palabra* descripcion = busca(p, "Descripción", 3);
    ASSERT_TRUE(cabeza && aviso && descripcion);
    const double columna = izquierdas[1] + (derechas[1] - izquierdas[1] - 18 * kCm) / 2 + 7 * kCm;
    EXPECT_GT(
        lineas(2, [&](const Palabra& w) { return w.yMin > cabeza->yMax && w.yMax < aviso->yMin && w.xMax < columna; })
            .size(),
        1u);
    // The title: all that stands above the description's heading.
    const auto titulo = lineas(3, [&](const Palabra& w) { return w.yMax < descripcion->yMin; });
    ASSERT_GT(titulo.size(), 1u);
    for (std::size_t i = 1; i < titulo.size(); ++i)
      EXPECT_GE(titulo[i].front()->yMin, titulo[i - 1].front()->yMax - 0.5) << "line " << i << " set on the one above";
    EXPECT_GT(descripcion->yMin, titulo.back().front()->yMax + 0.5 * kCm) << "the description set on the title";
  }
}

// The legal notice follows the table on its page while 5 cm of the frame are left under the table,
// else it starts the next page: 10 rows of 1.5 cm leave about 7.7 cm, 14 rows about 1.7 cm.
TEST_F(PaginasMedidasTest, TheLegalNoticeGoesOverWhenLessThan5CmAreLeft) {
  const struct {
    int medidas;
    int paginaAviso;
  } casos[] = {{10, 2}, {14, 3}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.medidas);
    orm::Store::instance().clear();
    addon::ConjuntoComplemento& c = addon::nuevoConjunto("Muchas", modeltest::grupoHostVacio("Muchas"));
    for (int i = 0; i < caso.medidas; ++i) medidaEn<model::MedidaMejoraPT>(c, "Puente " + std::to_string(i + 1));
    int paginas = 0;
    const std::vector<Palabra> p = renderiza(c, "medidas_aviso_" + std::to_string(caso.medidas), &paginas);
    const Palabra* aviso = busca(p, "presente");
    const Palabra* ultima = busca(p, std::to_string(caso.medidas));  // the last name's number
    ASSERT_TRUE(aviso && ultima);
    EXPECT_EQ(ultima->pagina, 2) << "the table fits its page";
    EXPECT_EQ(aviso->pagina, caso.paginaAviso);
    EXPECT_EQ(paginas, caso.paginaAviso);
  }
}

// An insulation page: its title, description and advantages, then the insulation, board and
// finish tables; a board picture that is missing leaves its cell blank and is logged, and a
// picture named with folders is looked for by its base name in the pictures folder.
TEST_F(PaginasMedidasTest, AnInsulationPageShowsItsThreeProductTables) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Fachadas", modeltest::grupoHostVacio("Fachadas"));
  auto aislante = std::make_shared<addon::Producto>("Panel LM 035", std::vector<double>{6, 8}, 0.032,
                                                    "Panel rígido de lana mineral.");
  aislante->espesor = 8.0;
  aislante->imagen = "lm035.png";
  auto placa = std::make_shared<addon::ProductoPlaca>();
  placa->nombre = "Placa de yeso 15";
  placa->memoria = "Placa de yeso laminado.";
  placa->imagen = "falta.png";
  auto acabado = std::make_shared<addon::ProductoAcabado>();
  acabado->nombre = "Mortero acrílico";
  acabado->memoria = "Acabado<saltoLinea>Transpirable.";
  acabado->imagen = "../fuera/acabado.png";  // only its base name is looked for
  MedidaFabricante& m = medidaEn<addon::MedidaMejoraAislamientoFabricante>(c, "Fachada aislada por el exterior");
  solucion(m, "Sate", "solucion_sate.png");
  m.set(MedidaFabricante::productoSeleccionado, Value(aislante.get()));
  m.set(MedidaFabricante::placaSeleccionado, Value(placa.get()));
  m.set(MedidaFabricante::acabadoSeleccionado, Value(acabado.get()));
  costes(m, Value(std::int64_t{40}), Value(14500.0), Value(0.0));

  int paginas = 0;
  const std::vector<Palabra> p = renderiza(c, "medidas_aislamiento", &paginas);
  ASSERT_GE(paginas, 3);
  const std::string resto = textoPaginas(p, 3, paginas);
  for (const char* esperado :
       {"Fachada aislada por el exterior Descripción Descripción de catálogo & más",
        "Ventajas Primera ventaja Segunda ventaja", "Especificaciones técnicas",
        "Aislamiento Espesor (cm) Conductividad (W/mK) Panel LM 035 8.0 0.032", "Panel rígido de lana mineral.",
        "Placa Placa de yeso 15 Placa de yeso laminado.", "Mortero o acabado Mortero acrílico Acabado"}) {
    SCOPED_TRACE(esperado);
    EXPECT_NE(resto.find(esperado), std::string::npos) << resto;
  }
  EXPECT_EQ(textoPagina(p, 2).find("Descripción"), std::string::npos) << "the group begins on a page of its own";
  // The title's first word sits 1.5 cm in from the frame's text edge.
  const Palabra* titulo = busca(p, "Fachada", 3);
  ASSERT_TRUE(titulo);
  EXPECT_NEAR(titulo->xMin, izquierdas[2] + 1.5 * kCm, kTolerancia);
  // The description starts within the frame.
  const Palabra* descripcion = busca(p, "catálogo", 3);
  ASSERT_TRUE(descripcion);
  EXPECT_GT(descripcion->xMin, izquierdas[2]);
  // The finish's mark is a blank line: two 10 pt lines down.
  const Palabra* antes = busca(p, "Acabado");
  const Palabra* despues = busca(p, "Transpirable.");
  ASSERT_TRUE(antes && despues);
  EXPECT_EQ(antes->pagina, despues->pagina);
  EXPECT_NEAR(despues->yMin - antes->yMin, 20.0, kTolerancia);
  // The insulation values are centred in their 3 and 4 cm columns.
  const Palabra* espesor = busca(p, "8.0");
  const Palabra* conductividad = busca(p, "0.032");
  ASSERT_TRUE(espesor && conductividad);
  const double izquierda = izquierdas[static_cast<std::size_t>(espesor->pagina - 1)];
  EXPECT_NEAR((espesor->xMin + espesor->xMax) / 2, izquierda + 6.0 * kCm, kTolerancia);
  EXPECT_NEAR((conductividad->xMin + conductividad->xMax) / 2, izquierda + 9.5 * kCm, kTolerancia);
  ASSERT_EQ(registro.size(), 1u);
  EXPECT_NE(registro[0].find("falta.png"), std::string::npos) << registro[0];
}

// A window page whose glasses were chosen per orientation: two tables of three and two
// orientations, the frame of an orientation without glass nowhere, and both price texts.
TEST_F(PaginasMedidasTest, AWindowPageShowsItsGlassesThreeOrientationsToATable) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Ventanas", modeltest::grupoHostVacio("Ventanas"));
  std::vector<std::shared_ptr<addon::ProductoVidrio>> vidrios;
  auto marco = std::make_shared<addon::ProductoMarco>();
  marco->nombre = "PVC 5 cámaras";
  marco->U = 1.3;
  auto huerfano = std::make_shared<addon::ProductoMarco>();
  huerfano->nombre = "Huérfano";
  huerfano->U = 2.2;
  MedidaFabricante& m = medidaEn<addon::MedidaMejoraHuecoFabricante>(c, "Ventana nueva");
  solucion(m, "VidrioYMarco", "solucion_ventana.png");
  for (const auto& [vidrio, marcoHandle, U] :
       {std::tuple{&MedidaFabricante::vidrioSeleccionadoNorte, &MedidaFabricante::marcoSeleccionadoNorte, 1.1},
        std::tuple{&MedidaFabricante::vidrioSeleccionadoEste, &MedidaFabricante::marcoSeleccionadoEste, 1.0},
        std::tuple{&MedidaFabricante::vidrioSeleccionadoSur, &MedidaFabricante::marcoSeleccionadoSur, 0.7},
        std::tuple{&MedidaFabricante::vidrioSeleccionadoOeste, &MedidaFabricante::marcoSeleccionadoOeste, 1.0},
        std::tuple{&MedidaFabricante::vidrioSeleccionadoLucernarios, &MedidaFabricante::marcoSeleccionadoLucernarios,
                   1.1}}) {
    auto v = std::make_shared<addon::ProductoVidrio>();
    v->nombre = "Doble";
    v->U = U;
    v->FS = 0.6;
    m.set(*vidrio, Value(v.get()));
    m.set(*marcoHandle, Value(marco.get()));
    vidrios.push_back(v);
  }
  m.set(MedidaFabricante::marcoSeleccionadoNE, Value(huerfano.get()));

  int paginas = 0;
  const std::vector<Palabra> p = renderiza(c, "medidas_ventana", &paginas);
  ASSERT_GE(paginas, 3);
  const std::string resto = textoPaginas(p, 3, paginas);
  for (const char* esperado :
       {"Norte Este Sur Acristalamiento Doble Doble Doble Transmitancia térmica vidrio 1.1 1.0 0.7 Factor solar 0.6 "
        "0.6 0.6 Marco PVC 5 cámaras PVC 5 cámaras PVC 5 cámaras Transmitancia térmica marco 1.3 1.3 1.3",
        "Oeste Lucernarios Acristalamiento Doble Doble", "Precios orientativos estimados", "sistema de fachada, etc;",
        "estimado para una relación marco vidrio estándar y sin considerar ni cajón ni ventana."}) {
    SCOPED_TRACE(esperado);
    EXPECT_NE(resto.find(esperado), std::string::npos) << resto;
  }
  EXPECT_EQ(resto.find("Huérfano"), std::string::npos);
  EXPECT_EQ(resto.find("2.2"), std::string::npos);
  // 4.5 cm columns; the second table starts below the first's 6 cm and its 0.8 cm spacer.
  const Palabra* norte = busca(p, "Norte");
  const Palabra* este = busca(p, "Este");
  const Palabra* oeste = busca(p, "Oeste");
  ASSERT_TRUE(norte && este && oeste);
  EXPECT_NEAR((este->xMin + este->xMax) / 2 - (norte->xMin + norte->xMax) / 2, 4.5 * kCm, kTolerancia);
  if (oeste->pagina == norte->pagina) {
    EXPECT_NEAR(oeste->yMin - norte->yMin, 6.8 * kCm, kTolerancia);
  }
}

// Two window measures: each group starts a page of its own; a glass for all orientations gives one
// two-column table headed "Todas las orientaciones", without frame rows for a glass-only
// solution, whose price note has the first text only.
TEST_F(PaginasMedidasTest, AGlassForAllOrientationsGivesOneColumnAndItsOwnPage) {
  addon::ConjuntoComplemento& c = addon::nuevoConjunto("Vidrios", modeltest::grupoHostVacio("Vidrios"));
  auto vidrio = std::make_shared<addon::ProductoVidrio>();
  vidrio->nombre = "Control solar";
  vidrio->U = 1.0;
  vidrio->FS = 0.35;
  auto marco = std::make_shared<addon::ProductoMarco>();
  marco->nombre = "Aluminio con rotura";
  marco->U = 2.2;
  for (const char* nombre : {"Primer vidrio", "Segundo vidrio"}) {
    MedidaFabricante& m = medidaEn<addon::MedidaMejoraHuecoFabricante>(c, nombre);
    solucion(m, "Vidrio", "solucion_ventana.png");
    m.set(MedidaFabricante::vidrioSeleccionadoTodas, Value(vidrio.get()));
    m.set(MedidaFabricante::marcoSeleccionadoTodas, Value(marco.get()));
  }

  int paginas = 0;
  const std::vector<Palabra> p = renderiza(c, "medidas_vidrio_todas", &paginas);
  // The table on page 2, then one page per measure, its title first.
  EXPECT_EQ(paginas, 4);
  const Palabra* primero = busca(p, "Primer", 3);
  const Palabra* segundo = busca(p, "Segundo", 4);
  ASSERT_TRUE(primero && segundo);
  EXPECT_NEAR(primero->yMin - arribas[2], segundo->yMin - arribas[3], kTolerancia)
      << "both titles as far below the top of their frame";
  const std::string texto = textoPagina(p, primero->pagina);
  EXPECT_NE(texto.find("Todas las orientaciones Acristalamiento Control solar Transmitancia térmica vidrio 1.0 "
                       "Factor solar 0.35"),
            std::string::npos)
      << texto;
  const std::string todo = textoPaginas(p, 1, paginas);
  EXPECT_EQ(todo.find("Aluminio"), std::string::npos);
  EXPECT_EQ(todo.find("Transmitancia térmica marco"), std::string::npos);
  EXPECT_NE(todo.find("Precios orientativos"), std::string::npos);
  EXPECT_EQ(todo.find("cajón"), std::string::npos);
  // Two columns of 4.5 cm: the glass's values centred in the second.
  const Palabra* fs = busca(p, "0.35", primero->pagina);
  ASSERT_TRUE(fs);
  EXPECT_NEAR((fs->xMin + fs->xMax) / 2, izquierdas[static_cast<std::size_t>(fs->pagina - 1)] + 6.75 * kCm,
              kTolerancia);
}

}  // namespace
}  // namespace report
