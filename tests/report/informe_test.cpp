// The report's construction: its name, its faces, what happens to an older report, and the first
// pages of a set read back from the written PDF, a set not rated among them.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "addon/fixeddata.hpp"
#include "addon/medidas_fabricante.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/numtext.hpp"
#include "report/errores.hpp"
#include "report/estilos.hpp"
#include "report/generador.hpp"
#include "report/pdf_leido.hpp"
#include "resultados/resultado_mm.hpp"
#include "resultados/texto.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/disco_lleno.hpp"
#include "support/muestra_complemento_fixture.hpp"

namespace {

using namespace report;
namespace fs = std::filesystem;
using informetest::busca;
using informetest::palabrasPdf;
using informetest::textoPagina;

const char* const kFuenteAusente =
    "Falta la fuente Verdana. Debe instalarla en su ordenador para obtener el informe de certificación.";
const char* const kBorrado =
    "No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto con el mismo nombre debe "
    "cerrarlo.";

// A folder of font files under the names the report asks for, copied from the installed faces.
void copiaFuentes(const fs::path& carpeta, bool verdana, bool arial) {
  const fs::path veranda = "/usr/share/fonts/truetype/arkpandora";
  const fs::path liberation = "/usr/share/fonts/truetype/liberation2";
  const std::pair<const char*, fs::path> copias[] = {
      {"Verdana.ttf", veranda / "Veranda.ttf"},
      {"Verdanab.ttf", veranda / "VerandaBd.ttf"},
      {"Verdanai.ttf", veranda / "VerandaIt.ttf"},
      {"Verdanaz.ttf", veranda / "VerandaBdIt.ttf"},
      {"arial.ttf", liberation / "LiberationSans-Regular.ttf"},
      {"arialbd.ttf", liberation / "LiberationSans-Bold.ttf"},
      {"ariali.ttf", liberation / "LiberationSans-Italic.ttf"},
      {"arialbi.ttf", liberation / "LiberationSans-BoldItalic.ttf"},
  };
  for (const auto& [nombre, origen] : copias) {
    const bool esVerdana = std::string(nombre).starts_with("Verdana");
    if ((esVerdana && verdana) || (!esVerdana && arial)) fs::copy_file(origen, carpeta / nombre);
  }
}

// A report object with the report's styles and pictures and a plain building: what the page
// builders read, for a page built alone.
Informe informeDeUnaCasa() {
  Informe informe;
  informe.estilos = estilosInforme();
  informe.imagenesAddon = NV_IMAGENES_DIR;
  informe.imagenesInforme = fs::path(NV_IMAGENES_DIR) / "informe";
  informe.nombreProyecto = core::Value("");
  informe.direccionProyecto = "a, b, c (d)";
  informe.tipoEdificio = core::Value("Unifamiliar");
  informe.annoConstruccion = core::Value(1975);
  informe.superficieHabitable = core::Value(90.0);
  informe.referenciaCatastral = core::Value::makeList({core::Value("R1")});
  return informe;
}

// The laid-out story written as `pdf`, and its words read back.
std::vector<informetest::Palabra> palabrasDe(const Maqueta& m, const fs::path& pdf) {
  const auto bytes = m.pdf();
  std::ofstream(pdf, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return palabrasPdf(pdf);
}

TEST(NombreInforme, SoloUnTarvoFinalSeCambiaYNuncaEsElProyecto) {
  struct Caso {
    core::Value filename;
    const char* esperado;
  };
  const Caso casos[] = {
      {core::Value(), "/doc/informeNorvaneMedidasMejora.pdf"},  // never saved
      {core::Value(""), "/doc/informeNorvaneMedidasMejora.pdf"},
      {core::Value("/p/casa.tarvo"), "/p/casa_informeNorvaneMedidasMejora.pdf"},
      {core::Value("/p/a.tarvo.tarvo"), "/p/a.tarvo_informeNorvaneMedidasMejora.pdf"},
      {core::Value("/obra.tarvo/casa.tarvo"), "/obra.tarvo/casa_informeNorvaneMedidasMejora.pdf"},  // folders stay
      {core::Value("/p/casa.tarvo.bak"), "/p/casa.tarvo_informeNorvaneMedidasMejora.pdf"},
      {core::Value("/p/casa.TARVO"), "/p/casa_informeNorvaneMedidasMejora.pdf"},  // no ".tarvo": after the stem
      {core::Value("/p/casa"), "/p/casa_informeNorvaneMedidasMejora.pdf"},
      {core::Value("/p/casa_informeNorvaneMedidasMejora.pdf"),
       "/p/casa_informeNorvaneMedidasMejora_informeNorvaneMedidasMejora.pdf"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(core::toText(c.filename));
    const fs::path r = rutaInforme(c.filename, "/doc", "Norvane");
    EXPECT_EQ(r, fs::path(c.esperado));
    if (c.filename.isText() && !c.filename.text().empty()) {
      EXPECT_NE(r, fs::path(c.filename.text()));
    }
  }
}

TEST(DireccionProyecto, CalleCodigoMunicipioYProvincia) {
  auto lista = [](const char* calle, const char* municipio, const char* escrito) {
    core::List l(16, core::Value(""));
    l[1] = core::Value(calle);
    l[2] = core::Value(municipio);
    l[3] = core::Value("Sevilla");
    l[4] = core::Value(escrito);
    l[14] = core::Value(41001);
    return core::Value::makeList(l);
  };
  EXPECT_EQ(getDireccionProyecto(lista("Calle Mayor 1", "Sevilla", "Dos Hermanas")),
            "Calle Mayor 1, 41001, Sevilla (Sevilla)");
  EXPECT_EQ(getDireccionProyecto(lista("Calle Mayor 1", "Otro", "Dos Hermanas")),
            "Calle Mayor 1, 41001, Dos Hermanas (Sevilla)");
  EXPECT_EQ(getDireccionProyecto(lista("", "otro", "x")), ", 41001, otro (Sevilla)");
  EXPECT_THROW(getDireccionProyecto(core::Value::makeList({core::Value("solo nombre")})), core::IndexError);
}

// The host hands its rows over with cp1252 byte texts: they read as the characters they stand for,
// its "Otro" too.
TEST(DireccionProyecto, LosTextosDelHostSonSusCaracteres) {
  core::List l(26, core::Value::bytes(""));
  l[1] = core::Value::bytes(core::encodeCp1252("Calle Peñón 1"));
  l[2] = core::Value::bytes("Otro");
  l[3] = core::Value::bytes(core::encodeCp1252("Málaga"));
  l[4] = core::Value::bytes(core::encodeCp1252("Benalmádena"));
  l[14] = core::Value::bytes("29630");
  l[15] = core::Value::makeList();
  EXPECT_EQ(getDireccionProyecto(core::Value::makeList(l)), "Calle Peñón 1, 29630, Benalmádena (Málaga)");
}

TEST(DemandasYEconomia, EstrellasYTextosDeLasCifras) {
  struct Caso {
    std::optional<double> p;
    bool calefaccion;
    bool fabricante;
    int verdes;  // -1: no star row
    const char* porcentaje;
  };
  const Caso casos[] = {
      {14.96, true, true, 3, "15.0 %"},  // the stars read the unrounded value
      {15, true, true, 4, "15.0 %"},    {35, true, true, 5, "35.0 %"},  {0, true, true, 3, "-"},
      {0.04, false, true, 2, "-"},  // rounds to 0.0
      {5, false, true, 3, "5.0 %"},     {10, false, true, 4, "10.0 %"}, {20, false, true, 5, "20.0 %"},
      {100, false, true, 5, "100.0 %"}, {-0.01, true, true, -1, "-"},   {std::nullopt, true, true, -1, "-"},
      {50, true, false, -1, "50.0 %"},  // no maker measure: text but no stars
      {0.05, true, true, 3, "0.1 %"},   // the half rounds away from zero
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.p ? core::num::textoHost(*c.p) : std::string("ninguno"));
    const auto e = estrellas(c.p, c.calefaccion, c.fabricante);
    if (c.verdes < 0) {
      EXPECT_TRUE(e.empty());
    } else {
      ASSERT_EQ(e.size(), 5u);
      EXPECT_EQ(std::count(e.begin(), e.end(), Estrella::Verde), c.verdes);
      EXPECT_TRUE(std::is_sorted(e.begin(), e.end()));  // green first
    }
    EXPECT_EQ(resultados::porcentaje(c.p), c.porcentaje);
  }
  EXPECT_EQ(resultados::cifraInforme(987.25), "987.3 (€)");
  EXPECT_EQ(resultados::cifraInforme(450), "450.0 (€)");
  EXPECT_EQ(resultados::cifraInforme(0.04), "-");
  EXPECT_EQ(resultados::cifraInforme(-3), "-");
  EXPECT_EQ(resultados::cifraInforme(std::nullopt), "-");
}

// The certification arrows show their value as a whole number: one just below zero shows "0", never
// "-0".
TEST(CertificacionEnergetica, LaFlechaMuestraSuValorEntero) {
  modeltest::CarpetaTemporal carpeta;
  const Caras caras;
  for (const auto& [valor, texto] : {std::pair{-0.4, "0"}, {12.5, "13"}, {30.49, "30"}}) {
    SCOPED_TRACE(texto);
    Documento d;
    d.ancho = PAGE_WIDTH;
    d.alto = PAGE_HEIGHT;
    d.plantillas.push_back({"P", {"f", 0, 0, PAGE_WIDTH, PAGE_HEIGHT / 2}, {}});
    Historia h;
    h.anade(DibujaFlecha('A', valor, "primaria"));
    EXPECT_EQ(informetest::textoPagina(palabrasDe(Maqueta(d, caras, h), carpeta.ruta() / "flecha.pdf"), 1), texto);
  }
}

// The read-back check for words a figure covers, on stories made to show each case: a figure drawn
// over the words before it, words set over a figure that reaches out of its box, a rule struck
// through a word, a picture drawn over a word; and what it leaves alone: a figure's own label (drawn
// with it, wholly on it), a rule under a word's descenders, words set over a picture.
TEST(PalabrasTapadas, CadaPalabraBajoUnaFiguraSeEncuentraYLaEtiquetaDeLaFiguraNo) {
  const Informe informe = informeDeUnaCasa();
  const EstiloParrafo& estilo = informe.estilos.tabla1Contenidos;
  const fs::path estrella = informe.imagenesInforme / "estrella_verde.png";
  // A drawing with no box of its own, y upwards from where it stands.
  const auto figura = [](std::function<void(Lienzo&)> d) { return dibujado(std::move(d), 0, 0); };
  struct Caso {
    const char* nombre;
    std::vector<PBloque> bloques;
    std::vector<std::string> tapadas;
  };
  const Caso casos[] = {
      {"a figure drawn over the words before it",
       {parrafo("tapada", estilo), figura([](Lienzo& l) { l.rectangulo(0, 0, 60, 20, true, false); }),
        parrafo("libre", estilo)},
       {"tapada"}},
      // Painted right after the figure, as its label would be, but running out of it.
      {"words set over a figure that reaches below its box",
       {parrafo("libre", estilo), figura([](Lienzo& l) { l.rectangulo(0, -20, 30, 20, true, true); }),
        parrafo("tapada", estilo)},
       {"tapada"}},
      {"a rule struck through a word",
       {parrafo("tachada", estilo), figura([](Lienzo& l) {
          l.grosor(1.4);
          l.linea(0, 8, 80, 8);
        })},
       {"tachada"}},
      {"a picture drawn over the word before it",
       {parrafo("tapada", estilo), figura([estrella](Lienzo& l) { l.imagen(estrella, 0, 0, 60, 20); })},
       {"tapada"}},
      {"a figure's own label, a rule under a word's descenders, a word set over a picture",
       {figura([](Lienzo& l) {
          l.rectangulo(0, -30, 120, 30, true, false);
          l.colorRelleno(kBlanco);
          l.texto(10, -20, "propia");
        }),
        espacio(0, 30), parrafo("libre", estilo), figura([](Lienzo& l) {
          l.grosor(1.4);
          l.linea(0, 0, 80, 0);
        }),
        espacio(0, 10), figura([estrella](Lienzo& l) { l.imagen(estrella, 0, -20, 60, 20); }),
        parrafo("encima", estilo)},
       {}},
  };
  modeltest::CarpetaTemporal carpeta;
  const Caras caras = carasInforme({});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Historia h;
    for (const PBloque& b : c.bloques) h.anade(b);
    const fs::path pdf = carpeta.ruta() / "tapadas.pdf";
    palabrasDe(Maqueta(documentoInforme(informe, caras), caras, h), pdf);
    std::vector<std::string> tapadas;
    for (const informetest::PalabraTapada& t : informetest::palabrasTapadas(pdf)) tapadas.push_back(t.palabra.texto);
    EXPECT_EQ(tapadas, c.tapadas) << informetest::describe(informetest::palabrasTapadas(pdf));
  }
}

// A set the host prices by its own cost row says so under its figures: the paragraph stands below
// the saving arrow, which reaches below the table, every word of it clear of the arrow, and the
// arrow's own words on it.
TEST(AnalisisEconomico, ElAvisoDeLaFilaDeTarvoQuedaBajoLaFlechaDelAhorro) {
  Informe informe = informeDeUnaCasa();
  informe.datosEconomicosPreciosEnergia = {core::Value(0.1), core::Value(2.0), core::Value(3.5)};
  resultados::ResultadoMM r;
  r.vacio = false;
  r.ahorroEconomicoAnualTeorico.valor = 1930.7;
  r.vanTeorico.valor = 4988.7;
  r.costesTarvo = resultados::ResultadoMM::CostesTarvo{{30.0, 41000.0, 150.0}, {40.0, 35400.0, 150.0}};
  modeltest::CarpetaTemporal carpeta;
  const Caras caras = carasInforme({});
  const fs::path pdf = carpeta.ruta() / "economico.pdf";
  const auto pal = palabrasDe(Maqueta(documentoInforme(informe, caras), caras, analisisEconomico(informe, r)), pdf);
  const std::string texto = textoPagina(pal, 1);
  for (const char* t : {"Puedes ahorrar 1930.7 €", "al año en la factura energética",
                        "Las cifras económicas de este conjunto son las de su fila en la tabla de costes de Tarvo: "
                        "inversión 41000.0 €, vida útil 30.0 años, mantenimiento 150.0 €/año."}) {
    EXPECT_NE(texto.find(t), std::string::npos) << t << "\n" << texto;
  }
  EXPECT_EQ(informetest::describe(informetest::palabrasTapadas(pdf)), "");
  // The paragraph's first line below the arrow's last one, the arrow's foot lying under that.
  const auto* energetica = busca(pal, "energética");
  const auto* cifras = busca(pal, "Las");
  ASSERT_TRUE(energetica && cifras);
  EXPECT_GT(cifras->yMin, energetica->yMax);
}

TEST(CarasInforme, CadaCaraCaeEnSuArialYSinNingunaEsFuenteAusente) {
  modeltest::CarpetaTemporal carpeta;
  const fs::path todas = carpeta.ruta() / "todas";
  const fs::path soloArial = carpeta.ruta() / "arial";
  const fs::path mezcla = carpeta.ruta() / "mezcla";
  const fs::path sinCursiva = carpeta.ruta() / "sinCursiva";
  for (const fs::path& p : {todas, soloArial, mezcla, sinCursiva}) fs::create_directories(p);
  copiaFuentes(todas, true, false);
  copiaFuentes(soloArial, false, true);
  copiaFuentes(mezcla, true, true);
  fs::remove(mezcla / "Verdanab.ttf");
  copiaFuentes(sinCursiva, true, false);
  fs::remove(sinCursiva / "Verdanai.ttf");
  auto familias = [](const Caras& c) {
    std::string r;
    for (const char* cara : {"Verdana", "VerdanaB", "VerdanaK", "VerdanaBK"}) r += c.fuente(cara).familia + ";";
    return r;
  };
  EXPECT_EQ(familias(carasInforme({todas, false})), "Veranda;Veranda;Veranda;Veranda;");
  EXPECT_EQ(familias(carasInforme({soloArial, false})),
            "Liberation Sans;Liberation Sans;Liberation Sans;Liberation Sans;");
  const Caras m = carasInforme({mezcla, false});
  EXPECT_EQ(familias(m), "Veranda;Liberation Sans;Veranda;Veranda;");
  // Bold mark-up in a "Verdana" paragraph takes the bold face, wherever it came from.
  EXPECT_EQ(m.fuente("Verdana", true, false).familia, "Liberation Sans");
  EXPECT_TRUE(m.fuente("Verdana", true, false).negrita);
  EXPECT_EQ(m.fuente("VerdanaK", true, false).familia, "Veranda");
  EXPECT_TRUE(m.fuente("VerdanaK", true, false).cursiva);
  for (const fs::path& p : {sinCursiva, carpeta.ruta() / "no-existe"}) {
    SCOPED_TRACE(p.string());
    try {
      carasInforme({p, false});
      ADD_FAILURE() << "sin FuenteAusente";
    } catch (const FuenteAusente& e) {
      EXPECT_STREQ(e.what(), kFuenteAusente);
    }
  }
  // Installed faces stand in for files nobody has.
  EXPECT_EQ(familias(carasInforme({std::nullopt, true})), "Veranda;Veranda;Veranda;Veranda;");
}

TEST(CabeceraYTitulos, LaCabeceraLlenaElAnchoYElTituloQuedaEnLaFilaDelIcono) {
  modeltest::CarpetaTemporal carpeta;
  const Informe informe = informeDeUnaCasa();
  const Caras caras = carasInforme({});
  Historia h = cabecera(informe, core::Value("Conjunto <b>1</b> & co"));
  h.anade(titulosApartados(informe.imagenesInforme, "Análisis <b>económico</b>"));
  ASSERT_EQ(h.size(), 7u);  // picture, gap, name; icon, spacer, title, rule
  const Maqueta m(documentoInforme(informe, caras), caras, h);
  const auto c = m.colocaciones();
  ASSERT_EQ(c.size(), 7u);
  EXPECT_EQ(m.plantilla(0), "PagInicial");
  // The picture spans the page, its top 6 pt (the frame's padding) below the page's top edge.
  EXPECT_NEAR(c[0].x, 0.0, 1e-6);
  EXPECT_NEAR(c[0].ancho, PAGE_WIDTH, 1e-6);
  EXPECT_NEAR(c[0].y + c[0].alto, PAGE_HEIGHT - 6, 1e-6);
  EXPECT_NEAR(c[1].alto, 0.8 * kCm, 1e-6);
  // The heading row: icon at the frame's left, title and spacer on the icon's foot, rule below it.
  const double izquierda = kMargen + 6;
  EXPECT_NEAR(c[3].x, izquierda, 1e-6);
  EXPECT_NEAR(c[3].ancho, 50, 1e-6);
  EXPECT_NEAR(c[3].alto, 10, 1e-6);
  EXPECT_NEAR(c[4].alto, 0, 1e-6);
  EXPECT_NEAR(c[5].y, c[3].y, 1e-6);
  EXPECT_NEAR(c[5].x, izquierda, 1e-6);
  EXPECT_NEAR(c[6].y + c[6].alto, c[3].y, 1e-6);
  EXPECT_NEAR(c[6].ancho, 300, 1e-6);
  const auto pal = palabrasDe(m, carpeta.ruta() / "cabecera.pdf");
  EXPECT_NE(textoPagina(pal, 1).find("Conjunto <b>1</b> & co"), std::string::npos);
  EXPECT_NE(textoPagina(pal, 1).find("Análisis <b>económico</b>"), std::string::npos);  // drawn literally
  const auto* titulo = busca(pal, "Análisis");
  ASSERT_TRUE(titulo);
  EXPECT_NEAR(titulo->xMin, izquierda + 2.2 * kCm, 1.0);
  // Its baseline 0.1 cm above the icon's foot: the box's foot lies a descent (about 0.2 em) lower.
  const double pie = PAGE_HEIGHT - c[3].y;
  EXPECT_NEAR(titulo->yMax, pie - 0.1 * kCm + 0.21 * 12, 1.5);
}

// The user's names, however long: a set's name of 300 letters and one of words in the header, a
// building's name and address in its table. Each is whole on the page, within the frame's width (a
// word wider than it broken where it meets the edge), its lines clear of one another, and what comes
// after it below its last line.
TEST(CabeceraYTitulos, LosNombresLargosDelUsuarioQuedanEnLaPaginaSinPisarse) {
  const std::string palabras = "C10 " + informetest::palabrasNumeradas();
  const std::string letras = "C04 " + std::string(300, 'x');
  struct Caso {
    const char* nombre;
    std::string conjunto, inmueble, direccion;
    const char* despues;  // the first word after the long text
  };
  const Caso casos[] = {
      {"a set's name of one long word", letras, "Casa", "a, b, c (d)", "Datos"},
      {"a set's name of words", palabras, "Casa", "a, b, c (d)", "Datos"},
      {"a building's name of one long word", "C", letras, "a, b, c (d)", "Dirección"},
      {"a building's address of words", "C", "Casa", palabras, "Características"},
  };
  modeltest::CarpetaTemporal carpeta;
  const Caras caras = carasInforme({});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Informe informe = informeDeUnaCasa();
    informe.nombreProyecto = core::Value(c.inmueble);
    informe.direccionProyecto = c.direccion;
    // As a set's first page has them.
    Historia h = cabecera(informe, core::Value(c.conjunto));
    h.anade(espacio(0, 1.2 * kCm));
    h.anade(datosDelInmueble(informe));
    const Maqueta m(documentoInforme(informe, caras), caras, h);
    ASSERT_EQ(m.paginas(), 1);
    const auto pal = palabrasDe(m, carpeta.ruta() / "nombres.pdf");
    const std::string largo = c.conjunto.size() > 100 ? c.conjunto : c.inmueble.size() > 100 ? c.inmueble : c.direccion;
    // The long text's words, from its first to the word after it.
    const std::string primera = largo.substr(0, largo.find(' '));
    bool dentro = false;
    const informetest::Palabra* despues = nullptr;
    const auto [lineas, leido] = informetest::renglones(pal, [&](const informetest::Palabra& p) {
      if (dentro && !despues && p.texto == c.despues) despues = &p;
      dentro = !despues && (dentro || p.texto == primera);
      return dentro;
    });
    ASSERT_TRUE(despues) << "no «" << c.despues << "» after it";
    std::string escrito = largo;
    std::erase(escrito, ' ');
    EXPECT_EQ(leido, escrito) << "the whole text, in its order";
    ASSERT_GT(lineas.size(), 1u);
    for (std::size_t l = 0; l < lineas.size(); ++l) {
      SCOPED_TRACE(l);
      for (const auto* p : lineas[l]) {
        EXPECT_GE(p->xMin, kMargen + 6 - 0.5);
        EXPECT_LE(p->xMax, PAGE_WIDTH - kMargen - 6 + 0.5);
      }
      if (l > 0) {
        EXPECT_GE(lineas[l].front()->yMin, lineas[l - 1].front()->yMax - 0.5) << "set on the line above";
      }
    }
    EXPECT_GE(despues->yMin, lineas.back().front()->yMax - 0.5) << "«" << c.despues << "» set on its last line";
  }
}

// The sample house with its sets, each given a result worked out by hand.
class InformeMuestra : public modeltest::MuestraComplementoTest {
 protected:
  void SetUp() override {
    MuestraComplementoTest::SetUp();
    fs::create_directories(fuentes());
    copiaFuentes(fuentes(), true, false);
    fs::create_directories(carpeta.ruta() / "doc");
  }
  fs::path fuentes() const { return carpeta.ruta() / "fuentes"; }

  DatosGeneracion datos(const core::Value& filename) {
    DatosGeneracion d;
    d.objDatosEdificioOriginal = estado.objDatosEdificioOriginal;
    core::List adm(16, core::Value(""));
    adm[0] = core::Value("Casa <Pérez> & hijos");
    adm[1] = core::Value("Calle Mayor 1");
    adm[2] = core::Value("Sevilla");
    adm[3] = core::Value("Sevilla");
    adm[14] = core::Value("41001");
    adm[15] = core::Value::makeList({core::Value("1234567AB1234C0001XY"), core::Value("otra")});
    d.datosAdministrativos = core::Value::makeList(adm);
    core::List gen(20, core::Value(""));
    gen[19] = core::Value(1975);
    d.datosGenerales = core::Value::makeList(gen);
    d.filename = filename;
    d.datosEconomicosPreciosEnergia = {core::Value(0.1), core::Value(2.0), core::Value(3.5)};
    resultados::ResultadoMM r;
    r.vacio = false;
    r.porcAhorroDdaCal.valor = 14.96;
    r.porcAhorroDdaRef.valor = -0.01;
    r.ahorroEconomicoAnualTeorico.valor = 987.25;
    r.vanTeorico.valor = 12.04;
    r.notaEmisionesAntes = tarvo::Letra::A;
    r.emisionesAntes = 12.5;
    r.notaEmisGlobales = tarvo::Letra::C;
    r.emisiones = 30.49;
    for (addon::ConjuntoComplemento* c : estado.listadoConjuntosMM) d.conjuntos.push_back({c, r});
    return d;
  }
  // The report of the state's sets, each with the result the read side gives it: each set's chapter
  // as the report's words read, by the set's name; `primera` is told the first page of each.
  std::map<std::string, std::string> capitulosDelInforme(
      const std::function<void(const std::string&, const fs::path&, int)>& primera = {}) {
    DatosGeneracion d = datos(core::Value((carpeta.ruta() / "muestra.tarvo").string()));
    d.conjuntos.clear();
    for (addon::ConjuntoComplemento* k : estado.listadoConjuntosMM)
      d.conjuntos.push_back({k, resultados::resultadoMM(*k, estado.proyectoAuxiliar)});
    const InformeEscrito escrito = generaInforme(d, entorno(fuentes()));
    const auto pal = informetest::palabrasPdf(escrito.ruta);
    std::map<std::string, std::string> r;
    std::string actual;
    for (int k = 1; k <= escrito.paginas; ++k) {
      const std::string pagina = informetest::textoPagina(pal, k);
      for (const addon::ConjuntoComplemento* k2 : estado.listadoConjuntosMM) {
        const std::string nombre = core::toText(k2->value(model::ConjuntoMedidaMejora::nombre));
        if (pagina.starts_with(nombre + " Datos del inmueble")) actual = nombre;
      }
      if (primera && !r.contains(actual)) primera(actual, escrito.ruta, k);
      r[actual] += pagina + " ";
    }
    return r;
  }
  EntornoInforme entorno(std::optional<fs::path> carpetaFuentes) {
    EntornoInforme e;
    e.fuentes = {std::move(carpetaFuentes), false};
    e.imagenesAddon = NV_IMAGENES_DIR;
    e.imagenesDoc = carpeta.ruta() / "productos";
    e.directorioDoc = carpeta.ruta() / "doc";
    e.fabricanteVersionComplemento = "Norvane";
    e.abrir = [this](const fs::path& p) { abiertos.push_back(p); };
    return e;
  }
  std::vector<fs::path> abiertos;
};

std::vector<std::string> nombres(const fs::path& carpeta) {
  std::vector<std::string> r;
  for (const auto& e : fs::directory_iterator(carpeta)) r.push_back(e.path().filename().string());
  std::sort(r.begin(), r.end());
  return r;
}

std::string contenido(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST_F(InformeMuestra, PrimeraPaginaYCertificacionConSusCifras) {
  ASSERT_FALSE(estado.listadoConjuntosMM.empty());
  const core::Value proyecto((carpeta.ruta() / "muestra.tarvo").string());
  const InformeEscrito escrito = generaInforme(datos(proyecto), entorno(fuentes()));
  EXPECT_EQ(escrito.ruta, carpeta.ruta() / "muestra_informeNorvaneMedidasMejora.pdf");
  EXPECT_EQ(abiertos, std::vector<fs::path>{escrito.ruta});
  const int n = informetest::paginasPdf(escrito.ruta);
  EXPECT_EQ(n, escrito.paginas);
  // Two pages a set at least (first page, certification); the measure pages add their own.
  EXPECT_GE(n, 2 * static_cast<int>(estado.listadoConjuntosMM.size()));
  const auto pal = palabrasPdf(escrito.ruta);
  // Every page carries "k / N", ending 19.5 cm from the left edge, its baseline 1.25 cm up.
  for (int k = 1; k <= n; ++k) {
    SCOPED_TRACE(k);
    const std::string total = std::to_string(n);
    const informetest::Palabra* ultimo = nullptr;
    for (const auto& p : pal)
      if (p.pagina == k && p.texto == total && p.xMax > 540) ultimo = &p;
    ASSERT_TRUE(ultimo);
    EXPECT_NEAR(ultimo->xMax, 19.5 * kCm, 1.0);
    EXPECT_NEAR(ultimo->yMax, PAGE_HEIGHT - 1.25 * kCm, 2.5);  // the box's foot lies just under the baseline
    EXPECT_NE(textoPagina(pal, k).find(std::to_string(k) + " / " + total), std::string::npos);
  }
  const std::string primera = textoPagina(pal, 1);
  for (const char* t : {"Datos del inmueble", "Casa <Pérez> & hijos", "Calle Mayor 1, 41001, Sevilla (Sevilla)", "1975",
                        "Análisis demandas energéticas", "15.0 %", "Análisis económico", "987.3 (€)", "12.0 (€)",
                        "Puedes ahorrar 987.3 €", "al año en la factura", "energética", "de 2.0 % .", "de 3.5 %."}) {
    EXPECT_NE(primera.find(t), std::string::npos) << t;
  }
  EXPECT_EQ(primera.find("otra"), std::string::npos);  // only the first cadastral reference
  // The reference is wider than its 5 cm cell (the lower table's last, ending 18 cm into the
  // frame): one word, it stands whole on its line and runs past the cell's edge, within the page.
  const auto* referencia = busca(pal, "1234567AB1234C0001XY", 1);
  ASSERT_TRUE(referencia) << primera;
  EXPECT_GT(referencia->xMax, kMargen + 6 + 18 * kCm - 6);
  EXPECT_LT(referencia->xMax, PAGE_WIDTH);
  const std::string segunda = textoPagina(pal, 2);
  EXPECT_NE(segunda.find("Certificación energética"), std::string::npos);
  // The arrows: 13 at 4.6 cm on row A, 30 at 6.05 cm on row C, right-aligned on x + 0.9 cm.
  const auto* trece = busca(pal, "13", 2);
  const auto* treinta = busca(pal, "30", 2);
  ASSERT_TRUE(trece && treinta);
  // The certification page is on the later-pages layout, whose frame has the report's side margins.
  EXPECT_NEAR(trece->xMax, kMargen + 6 + 5.5 * kCm, 1.5);
  EXPECT_NEAR(treinta->xMax, kMargen + 6 + 6.95 * kCm, 1.5);
  EXPECT_NEAR(treinta->yMax - trece->yMax, 2 * 0.69 * kCm, 1.0);
  // The two rating headings over the arrows, too wide for their 1.5 cm columns: each wraps at its
  // blank onto two lines of whole words, centred on its column and spilling over its edges.
  const auto* titulo = busca(pal, "energética", 2);
  ASSERT_TRUE(titulo);
  struct Rotulo {
    std::vector<std::string> palabras;
    double columna;  // cm into the frame
  };
  for (const Rotulo& r : {Rotulo{{"Certificación", "actual"}, 4.3}, Rotulo{{"Certificación", "rehabilitación"}, 5.8}}) {
    SCOPED_TRACE(r.palabras.back());
    const double centro = kMargen + 6 + (r.columna + 0.75) * kCm;
    std::vector<const informetest::Palabra*> leidas;
    for (const auto& p : pal)
      if (p.pagina == 2 && p.yMin > titulo->yMax && p.yMax < trece->yMin &&
          std::abs((p.xMin + p.xMax) / 2 - centro) < 2)
        leidas.push_back(&p);
    ASSERT_EQ(leidas.size(), r.palabras.size());
    for (std::size_t i = 0; i < leidas.size(); ++i) EXPECT_EQ(leidas[i]->texto, r.palabras[i]);
    EXPECT_NEAR(leidas[1]->yMin - leidas[0]->yMin, 5, 0.5);  // one word a line, on the 5 pt leading
  }
  // Each set's chapter starts a page of its own, in the sets' order, with its building data.
  int anterior = 0;
  for (const addon::ConjuntoComplemento* c : estado.listadoConjuntosMM) {
    const std::string nombre = core::toText(c->value(model::ConjuntoMedidaMejora::nombre));
    SCOPED_TRACE(nombre);
    int pagina = 0;
    for (int k = anterior + 1; k <= n && pagina == 0; ++k)
      if (textoPagina(pal, k).starts_with(nombre + " Datos del inmueble")) pagina = k;
    EXPECT_GT(pagina, anterior);
    anterior = pagina;
  }
  fs::create_directories(NV_INFORME_DIR);
  const fs::path png1 = fs::path(NV_INFORME_DIR) / "primera_pagina";
  const fs::path png2 = fs::path(NV_INFORME_DIR) / "certificacion";
  ASSERT_TRUE(informetest::pngDePagina(escrito.ruta, 1, png1));
  ASSERT_TRUE(informetest::pngDePagina(escrito.ruta, 2, png2));
  // The footer's band (its blue bar, 24.5 to 27.5 pt up, from x 40 pt) is on the later page only.
  auto azul = [](const fs::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png((png.string() + ".png").c_str());
    const double escala = 60.0 / 72.0;
    const int x = static_cast<int>(100 * escala);
    const int y = static_cast<int>((PAGE_HEIGHT - 26) * escala);
    const auto* fila = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    std::uint32_t p = 0;
    std::memcpy(&p, fila + 4 * x, 4);
    cairo_surface_destroy(s);
    return (p & 0xff) > ((p >> 16) & 0xff) + 60;  // blue well above red
  };
  EXPECT_FALSE(azul(png1));
  EXPECT_TRUE(azul(png2));
  fs::copy_file(escrito.ruta, fs::path(NV_INFORME_DIR) / "muestra.pdf", fs::copy_options::overwrite_existing);
}

// The renovated-building set's chapter: its facade measure's page lists the board with the
// insulation and finish, its window measure's page a column per orientation it renovates, each with
// its own glass and frame, and no column for all orientations.
TEST_F(InformeMuestra, ElConjuntoRehabilitadoMuestraSuPlacaYSusVentanasPorOrientacion) {
  const core::Value proyecto((carpeta.ruta() / "muestra.tarvo").string());
  const InformeEscrito escrito = generaInforme(datos(proyecto), entorno(fuentes()));
  const auto pal = palabrasPdf(escrito.ruta);
  int desde = 0;
  for (int k = 1; k <= escrito.paginas && desde == 0; ++k)
    if (textoPagina(pal, k).starts_with("muestra-rehabilitada Datos del inmueble")) desde = k;
  ASSERT_GT(desde, 0);
  std::string capitulo;
  for (int k = desde; k <= escrito.paginas; ++k) capitulo += textoPagina(pal, k) + " ";
  for (const char* esperado :
       {"Aislamiento Espesor (cm) Conductividad (W/mK) Panel LM 035", "Placa Placa de yeso 15",
        "Mortero o acabado Mortero acrílico",
        "Norte Sur Oeste Acristalamiento Doble bajo emisivo Doble bajo emisivo Control solar Transmitancia térmica "
        "vidrio 1.1 1.1 1.0 Factor solar 0.6 0.6 0.35 Marco PVC 5 cámaras PVC 5 cámaras PVC 5 cámaras Transmitancia "
        "térmica marco 1.3 1.3 1.3"}) {
    SCOPED_TRACE(esperado);
    EXPECT_NE(capitulo.find(esperado), std::string::npos) << capitulo;
  }
  EXPECT_EQ(capitulo.find("Todas las orientaciones"), std::string::npos);
  fs::create_directories(NV_INFORME_DIR);
  for (int k = desde; k <= escrito.paginas; ++k)
    ASSERT_TRUE(informetest::pngDePagina(escrito.ruta, k,
                                         fs::path(NV_INFORME_DIR) / ("muestra_rehabilitada-" + std::to_string(k))));
}

TEST_F(InformeMuestra, UnInformeAnteriorSeReemplazaEnteroONoSeToca) {
  const core::Value proyecto((carpeta.ruta() / "muestra.tarvo").string());
  const fs::path ruta = carpeta.ruta() / "muestra_informeNorvaneMedidasMejora.pdf";
  const auto antes = nombres(carpeta.ruta());
  // An older report is replaced whole.
  std::ofstream(ruta) << "informe anterior";
  generaInforme(datos(proyecto), entorno(fuentes()));
  EXPECT_TRUE(contenido(ruta).starts_with("%PDF"));
  // A failed build (a picture of its own missing) leaves it as it was.
  std::ofstream(ruta) << "informe anterior";
  EntornoInforme sinImagenes = entorno(fuentes());
  sinImagenes.imagenesAddon = carpeta.ruta() / "sin-imagenes";
  EXPECT_THROW(generaInforme(datos(proyecto), sinImagenes), core::FileError);
  EXPECT_EQ(contenido(ruta), "informe anterior");
  // Missing faces: nothing is touched at all.
  try {
    generaInforme(datos(proyecto), entorno(carpeta.ruta() / "vacia"));
    ADD_FAILURE() << "sin FuenteAusente";
  } catch (const FuenteAusente& e) {
    EXPECT_STREQ(e.what(), kFuenteAusente);
  }
  EXPECT_EQ(contenido(ruta), "informe anterior");
  // What stands at the report's path and cannot be replaced stays, and nothing is left beside it.
  fs::remove(ruta);
  fs::create_directories(ruta / "dentro");
  try {
    generaInforme(datos(proyecto), entorno(fuentes()));
    ADD_FAILURE() << "sin BorradoInformeCertificacion";
  } catch (const BorradoInformeCertificacion& e) {
    EXPECT_STREQ(e.what(), kBorrado);
    EXPECT_EQ(e.detalle(),
              "No se ha podido guardar «" + ruta.string() + "»: existe y no es un archivo que se pueda reemplazar");
  }
  EXPECT_TRUE(fs::is_directory(ruta / "dentro"));
  auto despues = nombres(carpeta.ruta());
  auto esperados = antes;
  esperados.push_back(ruta.filename().string());
  std::sort(esperados.begin(), esperados.end());
  EXPECT_EQ(despues, esperados);
  EXPECT_TRUE(abiertos.size() == 1u);
}

// A fresh account has no documents folder yet: the report makes it. Any other folder it needs is
// not made, and a report that cannot be written names its file and the cause.
TEST_F(InformeMuestra, LaCarpetaDeDocumentosSeHaceYLoQueNoSeEscribeSeNombra) {
  EntornoInforme nueva = entorno(fuentes());
  nueva.directorioDoc = carpeta.ruta() / "cuenta" / "Documents";
  const InformeEscrito escrito = generaInforme(datos(core::Value()), nueva);
  EXPECT_EQ(escrito.ruta, carpeta.ruta() / "cuenta" / "Documents" / "informeNorvaneMedidasMejora.pdf");
  EXPECT_TRUE(contenido(escrito.ruta).starts_with("%PDF"));

  std::ofstream(carpeta.ruta() / "no-carpeta") << "un archivo";
  const struct {
    const char* nombre;
    core::Value filename;
    fs::path directorioDoc;
    fs::path informe;
    std::string motivo;
  } casos[] = {
      {"a file where the documents folder should be", core::Value(), carpeta.ruta() / "no-carpeta",
       carpeta.ruta() / "no-carpeta" / "informeNorvaneMedidasMejora.pdf", "una parte de la ruta no es una carpeta"},
      {"a saved project's folder that is gone", core::Value((carpeta.ruta() / "ida" / "casa.tarvo").string()),
       carpeta.ruta() / "doc", carpeta.ruta() / "ida" / "casa_informeNorvaneMedidasMejora.pdf",
       "no existe el archivo o la carpeta"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EntornoInforme e = entorno(fuentes());
    e.directorioDoc = c.directorioDoc;
    try {
      generaInforme(datos(c.filename), e);
      ADD_FAILURE() << "written";
    } catch (const core::IoError& error) {
      EXPECT_EQ(std::string(error.what()), "No se ha podido guardar «" + c.informe.string() + "»: " + c.motivo);
    }
  }
  EXPECT_FALSE(fs::exists(carpeta.ruta() / "ida"));
  EXPECT_EQ(contenido(carpeta.ruta() / "no-carpeta"), "un archivo");

  // A disk that fills while the new report is written: no fault of the older report, which stays
  // whole, with nothing left beside it.
  const core::Value proyecto((carpeta.ruta() / "muestra.tarvo").string());
  const fs::path ruta = carpeta.ruta() / "muestra_informeNorvaneMedidasMejora.pdf";
  std::ofstream(ruta) << "informe anterior";
  const auto antes = nombres(carpeta.ruta());
  try {
    const modeltest::DiscoLleno lleno(4096);
    generaInforme(datos(proyecto), entorno(fuentes()));
    ADD_FAILURE() << "written on a full disk";
  } catch (const BorradoInformeCertificacion&) {
    ADD_FAILURE() << "blamed on the older report";
  } catch (const core::IoError& error) {
    EXPECT_EQ(std::string(error.what()),
              "No se ha podido guardar «" + ruta.string() + "»: el archivo supera el tamaño que admite el disco");
  }
  EXPECT_EQ(contenido(ruta), "informe anterior");
  EXPECT_EQ(nombres(carpeta.ruta()), antes);
  EXPECT_EQ(abiertos.size(), 1u) << "only the report written";
}

// A set whose rating stopped on the way (its own host group rated with its facade, its renovated
// building not written) keeps its chapter, whose first page says it is not rated and gives none of
// the figures its group holds, nor a certification; its measures are still there. Rated once its
// file can be written, its chapter has its figures again; the other sets' have theirs throughout.
// The sample's whole-building set has the host cost row 41000.0 € over 30 years, and its measures
// cost 33300.0 € over up to 40: its chapter gives the value increase the host gives it (as the main
// program rates the sample) and says that its measures' own costs, listed in it, are others; the
// other chapters say nothing of it. The report had given the measures' value increase (23520.8 €).
TEST_F(InformeMuestra, UnConjuntoQueTarvoValoraPorSuFilaDaLasCifrasDeEllaYLoDice) {
  const std::map<std::string, std::string> leidos = capitulosDelInforme();
  const std::string aviso = "Las cifras económicas de este conjunto son las de su fila en la tabla de costes de Tarvo";
  ASSERT_TRUE(leidos.contains("muestra-rehabilitada"));
  const std::string& rehabilitada = leidos.at("muestra-rehabilitada");
  EXPECT_NE(rehabilitada.find("Incremento valor inmueble 4988.7 (€)"), std::string::npos) << rehabilitada;
  EXPECT_NE(rehabilitada.find(aviso + ": inversión 41000.0 €, vida útil 30.0 años, mantenimiento 150.0 €/año. Los "
                                      "costes de sus medidas son otros (inversión 33300.0 €, vida útil 40.0 años, "
                                      "mantenimiento 150.0 €/año): si cambia las medidas, el conjunto toma los suyos."),
            std::string::npos)
      << rehabilitada;
  for (const auto& [nombre, texto] : leidos) {
    if (nombre != "muestra-rehabilitada") {
      EXPECT_EQ(texto.find(aviso), std::string::npos) << nombre;
    }
  }
}

TEST_F(InformeMuestra, UnConjuntoSinCalificarNoDaCifrasYSuPaginaLoDice) {
  addon::ConjuntoComplemento& c = instalacionesConFachada();
  const fs::path sets = sinCarpetaDeConjuntos();
  EXPECT_THROW(c.calificarPaso0(estado), core::IoError);
  // What the set's host group holds, rated with the facade before the file failed: no rating of the
  // set's, which the report must not print.
  c.set(addon::ConjuntoComplemento::calificacionSinTerminar, core::Value(false));
  const std::string delGrupo =
      resultados::cifraInforme(resultados::resultadoMM(c, estado.proyectoAuxiliar).ahorroEconomicoAnualTeorico.valor);
  c.set(addon::ConjuntoComplemento::calificacionSinTerminar, core::Value(true));
  ASSERT_NE(delGrupo, "-");
  // Each set's chapter as the report's words read, by the set's name; the first page of the set
  // not rated as a picture, with `captura`.
  const auto capitulos = [&](bool captura) {
    return capitulosDelInforme([&](const std::string& conjunto, const fs::path& pdf, int pagina) {
      if (!captura || conjunto != "Instalaciones") return;
      fs::create_directories(NV_INFORME_DIR);
      EXPECT_TRUE(informetest::pngDePagina(pdf, pagina, fs::path(NV_INFORME_DIR) / "sin_calificar"));
    });
  };
  const char* const kCifras[] = {"Reducción demanda calefacción", "Ahorro económico anual", "Incremento valor inmueble",
                                 "Certificación energética"};
  std::map<std::string, std::string> leidos = capitulos(true);
  ASSERT_EQ(leidos.size(), estado.listadoConjuntosMM.size());
  const std::string& sinCalificar = leidos.at("Instalaciones");
  EXPECT_NE(sinCalificar.find(kConjuntoSinCalificar), std::string::npos) << sinCalificar;
  EXPECT_NE(sinCalificar.find("Datos del inmueble"), std::string::npos);
  EXPECT_NE(sinCalificar.find("Fachada aislada por el exterior"), std::string::npos)
      << "its measures stay: " << sinCalificar;
  for (const char* t : kCifras) EXPECT_EQ(sinCalificar.find(t), std::string::npos) << t << ": " << sinCalificar;
  EXPECT_EQ(sinCalificar.find(delGrupo), std::string::npos) << delGrupo;
  for (const auto& [nombre, texto] : leidos) {
    if (nombre == "Instalaciones") continue;
    for (const char* t : kCifras) EXPECT_NE(texto.find(t), std::string::npos) << nombre << ": " << t;
    EXPECT_EQ(texto.find(kConjuntoSinCalificar), std::string::npos) << nombre;
  }

  fs::remove(sets);
  c.calificarPaso0(estado);
  leidos = capitulos(false);
  for (const char* t : kCifras) EXPECT_NE(leidos.at("Instalaciones").find(t), std::string::npos) << t;
  EXPECT_EQ(leidos.at("Instalaciones").find(kConjuntoSinCalificar), std::string::npos);
}

// The PDF's document information: the report's title, as the first page's banner shows it, and the
// add-on's name as its windows show it.
TEST_F(InformeMuestra, ElPdfLlevaElTituloDelInformeYElNombreDelComplemento) {
  EntornoInforme e = entorno(fuentes());
  e.textoFabricante = "Norvane";
  const InformeEscrito escrito = generaInforme(datos(core::Value()), e);
  EXPECT_EQ(informetest::campoPdf(escrito.ruta, "Title"), "Informe de medidas de mejora");
  EXPECT_EQ(informetest::campoPdf(escrito.ruta, "Creator"), "Norvane");
}

TEST_F(InformeMuestra, SinGuardarVaALaCarpetaDeDocumentosEnArial) {
  fs::create_directories(carpeta.ruta() / "arial");
  copiaFuentes(carpeta.ruta() / "arial", false, true);
  const InformeEscrito e = generaInforme(datos(core::Value()), entorno(carpeta.ruta() / "arial"));
  EXPECT_EQ(e.ruta, carpeta.ruta() / "doc" / "informeNorvaneMedidasMejora.pdf");
  const auto f = informetest::fuentesPdf(e.ruta);
  EXPECT_NE(std::find(f.begin(), f.end(), "LiberationSans-Bold"), f.end()) << ::testing::PrintToString(f);
  EXPECT_EQ(std::find_if(f.begin(), f.end(), [](const std::string& s) { return s.starts_with("Veranda"); }), f.end());
}

}  // namespace

namespace {

TEST_F(InformeMuestra, LasMedidasDelFabricanteSeReconocenPorSuClase) {
  addon::ConjuntoComplemento& c = conjunto("Instalaciones");
  const bool antes = comprobacionHayMedidasNorvane(c);
  EXPECT_FALSE(antes);
  addon::ArgumentosHuecoFabricante a;
  a.conjunto = &c;
  a.nombre = core::Value("Ventana del fabricante");
  addon::nuevaMedidaMejoraHuecoFabricante(a);
  EXPECT_TRUE(comprobacionHayMedidasNorvane(c));
}

}  // namespace

namespace {

TEST(DatosDelInmueble, TextosDeLosValoresYReferenciaCatastralVacia) {
  struct Caso {
    core::Value superficie;
    core::Value referencias;
    const char* texto;  // what the lower table reads
  };
  const Caso casos[] = {
      {core::Value(120.5), core::Value::makeList({core::Value("R1"), core::Value("R2")}),
       "Características Unifamiliar Referencia catastral R1 Año construcción 1975 Superficie habitable 120.5 m2"},
      {core::Value(120.0), core::Value::makeList({core::Value("R1")}), "Superficie habitable 120.0 m2"},
      {core::Value(120), core::Value::makeList({core::Value("R1")}), "Superficie habitable 120 m2"},
      // No cadastral reference: an empty cell, not a failed report.
      {core::Value(90.0), core::Value::makeList(), "Referencia catastral Año construcción"},
  };
  modeltest::CarpetaTemporal carpeta;
  const Caras caras = carasInforme({});
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    Informe informe = informeDeUnaCasa();
    informe.superficieHabitable = c.superficie;
    informe.referenciaCatastral = c.referencias;
    const Maqueta m(documentoInforme(informe, caras), caras, datosDelInmueble(informe));
    const std::string texto = textoPagina(palabrasDe(m, carpeta.ruta() / "datos.pdf"), 1);
    EXPECT_NE(texto.find(c.texto), std::string::npos) << texto;
  }
}

}  // namespace
