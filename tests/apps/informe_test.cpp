// The report program: the report of a project's sets and its page count, or, when none can be made,
// what the main window's notice says, on standard error with exit 1, and no file written.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "report/pdf_leido.hpp"
#include "support/carpeta_temporal.hpp"
#include "support/orden.hpp"

namespace {

namespace fs = std::filesystem;

std::string leer(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using modeltest::Salida;

const char* const kBorrado =
    "No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto con el mismo nombre debe "
    "cerrarlo.";

class ProgramaInforme : public testing::Test {
 protected:
  // The program run in the test's folder, on a documents folder of its own, with its two outputs.
  Salida corre(const std::string& argumentos) const {
    return modeltest::correEn(carpeta.ruta(), home, "'" NV_INFORME "' " + argumentos);
  }
  static std::string citado(const fs::path& p) { return "'" + p.string() + "'"; }

  modeltest::CarpetaTemporal carpeta;
  const fs::path home = carpeta.ruta() / "home";
  const fs::path datos = NV_DATA_DIR;
};

TEST_F(ProgramaInforme, WritesTheReportAndItsPageCountWithTheCataloguesPictures) {
  const fs::path pdf = carpeta.ruta() / "informe.pdf";
  const Salida s = corre(citado(datos / "muestra.tarvo") + " " + citado(pdf));
  ASSERT_EQ(s.estado, 0) << s.errores;
  const std::string primera = pdf.string() + "\n";
  ASSERT_TRUE(s.salida.starts_with(primera)) << s.salida;
  EXPECT_GT(std::stoi(s.salida.substr(primera.size())), 0) << s.salida;
  EXPECT_TRUE(leer(pdf).starts_with("%PDF"));
  // The sample catalogue's pictures, where the report read them: none is left blank.
  EXPECT_TRUE(fs::is_regular_file(home / "Documents" / "Norvane" / "imagenes" / "solucion_sate.png"));
  EXPECT_EQ(s.errores.find("deja en blanco la imagen «solucion_sate.png»"), std::string::npos) << s.errores;
}

// The catalogue's pictures the report shows, each far larger than it draws them, are read at the size
// they are drawn at, 600 dots an inch: five pictures at the pixel cap filled the report's memory
// (1.2 GB), and the PDF held each at its own size. The solutions' pictures are drawn 3.5 cm high, the
// products' 2 cm.
TEST_F(ProgramaInforme, TheCataloguesLargePicturesAreReadAtTheSizeTheReportDrawsThem) {
  const fs::path pdf = carpeta.ruta() / "informe.pdf";
  ASSERT_EQ(corre(citado(datos / "muestra.tarvo") + " " + citado(pdf)).estado, 0);
  const fs::path imagenes = home / "Documents" / "Norvane" / "imagenes";
  GdkPixbuf* pb = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 1200, 1200);
  gdk_pixbuf_fill(pb, 0x3366ccff);
  for (const char* nombre : {"solucion_sate.png", "lm035.png", "solucion_ventana.png", "placa15.png", "acabado.png"}) {
    ASSERT_TRUE(fs::is_regular_file(imagenes / nombre)) << nombre;
    ASSERT_TRUE(gdk_pixbuf_save(pb, (imagenes / nombre).c_str(), "png", nullptr, nullptr)) << nombre;
  }
  g_object_unref(pb);
  const Salida s = corre(citado(datos / "muestra.tarvo") + " " + citado(pdf));
  ASSERT_EQ(s.estado, 0) << s.errores;
  EXPECT_EQ(s.errores.find("deja en blanco"), std::string::npos) << s.errores;
  // The pictures the PDF holds, by their size in pixels: none of 1200.
  std::map<std::string, int> tamanos;
  std::istringstream lista(informetest::salidaDe("pdfimages -list " + citado(pdf) + " | tail -n +3"));
  for (std::string linea; std::getline(lista, linea);) {
    std::istringstream campos(linea);
    std::string pagina, numero, tipo, ancho, alto;
    campos >> pagina >> numero >> tipo >> ancho >> alto;
    if (tipo == "image") ++tamanos[ancho + " × " + alto];
  }
  EXPECT_EQ(tamanos.count("1200 × 1200"), 0u) << ::testing::PrintToString(tamanos);
  // 3.5 cm at 600 dots an inch is 826.8 pixels, 2 cm 472.4.
  EXPECT_GT(tamanos["827 × 827"], 0) << ::testing::PrintToString(tamanos);
  EXPECT_GT(tamanos["473 × 473"], 0) << ::testing::PrintToString(tamanos);
}

// With the host in Catalan the report's texts are the Catalan catalogue's, on every kind of page; the
// three headings that read the same in every language stay as written. The first page's picture:
// NV_CAPTURAS_DIR/informe-ca-1.png.
TEST_F(ProgramaInforme, InCatalanTheReportsTextsAreCatalan) {
  const fs::path pdf = carpeta.ruta() / "informe.pdf";
  const Salida s = corre("--idioma ca " + citado(datos / "muestra.tarvo") + " " + citado(pdf));
  ASSERT_EQ(s.estado, 0) << s.errores;
  const std::vector<informetest::Palabra> palabras = informetest::palabrasPdf(pdf);
  std::string todo;
  for (int p = 1; !informetest::textoPagina(palabras, p).empty(); ++p)
    todo += informetest::textoPagina(palabras, p) + "\n";
  for (const char* catalan :
       {"Nom de l'immoble", "Ref. cadastral", "Anàlisi de les demandes energètiques", "Pots estalviar",
        "Anàlisi econòmica", "Estalvi econòmic anual", "Certificació energètica", "Mesures de millora",
        "Cost d'inversió (€)", "Increment del cost de manteniment anual (€)", "El present document",
        "Especificacions tècniques", "Transmitància tèrmica del vidre", "Preus orientatius"})
    EXPECT_NE(todo.find(catalan), std::string::npos) << catalan << "\n" << todo;
  for (const char* castellano : {"Nombre del inmueble", "Análisis económico", "Reducción demanda", "Coste inversión",
                                 "El presente documento", "Especificaciones técnicas", "Precios orientativos"})
    EXPECT_EQ(todo.find(castellano), std::string::npos) << castellano;
  for (const char* fijo : {"Datos del inmueble", "Medidas de mejora propuestas", "Ventajas"})
    EXPECT_NE(todo.find(fijo), std::string::npos) << fijo;
  EXPECT_TRUE(informetest::pngDePagina(pdf, 1, fs::path(NV_CAPTURAS_DIR) / "informe-ca-1"));
}

// No word of the report lies under a figure drawn on its page, on any page, in either language: the
// sample's whole-building set, priced by the host's cost row, says so in a paragraph under its
// figures, where the saving arrow reaches. Its first page's picture: NV_CAPTURAS_DIR/informe-<code>-fila.png.
TEST_F(ProgramaInforme, NoWordLiesUnderADrawnFigureInEitherLanguage) {
  const struct {
    const char* idioma;
    const char* aviso;
  } casos[] = {
      {"es", "Las cifras económicas de este conjunto son las de su fila en la tabla de costes de Tarvo"},
      {"ca", "Les xifres econòmiques d'aquest conjunt són les de la seva fila a la taula de costos de Tarvo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idioma);
    const fs::path pdf = carpeta.ruta() / (std::string(c.idioma) + ".pdf");
    const Salida s = corre(std::string("--idioma ") + c.idioma + " " + citado(datos / "muestra.tarvo") + " " + citado(pdf));
    ASSERT_EQ(s.estado, 0) << s.errores;
    const std::vector<informetest::Palabra> palabras = informetest::palabrasPdf(pdf);
    int pagina = 0;
    for (int p = 1; pagina == 0 && !informetest::textoPagina(palabras, p).empty(); ++p)
      if (informetest::textoPagina(palabras, p).find(c.aviso) != std::string::npos) pagina = p;
    ASSERT_GT(pagina, 0) << "no page says the set is priced by the host's row";
    EXPECT_EQ(informetest::describe(informetest::palabrasTapadas(pdf)), "");
    EXPECT_TRUE(informetest::pngDePagina(pdf, pagina, fs::path(NV_CAPTURAS_DIR) / ("informe-" + std::string(c.idioma) + "-fila")));
  }
}

// The pixels of page `pagina` of a PDF as pdftoppm draws it (PPM, 40 pixels per inch), read as rows of
// RGB bytes; empty when it cannot be drawn.
std::vector<std::string> filasDePagina(const fs::path& pdf, int pagina, const fs::path& destino) {
  const std::string orden = "pdftoppm -r 40 -f " + std::to_string(pagina) + " -l " + std::to_string(pagina) +
                            " -singlefile '" + pdf.string() + "' '" + destino.string() + "'";
  if (std::system(orden.c_str()) != 0) return {};
  std::ifstream in(destino.string() + ".ppm", std::ios::binary);
  std::string magia;
  int ancho = 0, alto = 0, maximo = 0;
  in >> magia >> ancho >> alto >> maximo;
  in.get();
  if (magia != "P6" || ancho <= 0 || alto <= 0) return {};
  std::vector<std::string> filas(static_cast<std::size_t>(alto),
                                 std::string(static_cast<std::size_t>(ancho) * 3, '\0'));
  for (std::string& f : filas) in.read(f.data(), static_cast<std::streamsize>(f.size()));
  return in ? filas : std::vector<std::string>{};
}

// The first page's header and the later pages' footer are pictures with words: in Catalan each is
// the one drawn in Catalan, not the Spanish one (the page's band where only that picture lies
// differs between the two reports), and neither is left blank.
TEST_F(ProgramaInforme, InCatalanTheHeaderAndTheFooterAreTheCatalanPictures) {
  const struct {
    const char* nombre;
    int pagina;
    double desde, hasta;  // the band, as fractions of the page's height from its top
  } casos[] = {
      {"header", 1, 6 / 841.89, (6 + 191) / 841.89},
      {"footer", 2, 19 / 20.0, 1.0},
  };
  std::map<std::string, fs::path> pdfs;
  for (const char* idioma : {"es", "ca"}) {
    const fs::path pdf = carpeta.ruta() / (std::string("informe-") + idioma + ".pdf");
    const Salida s =
        corre(std::string("--idioma ") + idioma + " " + citado(datos / "muestra.tarvo") + " " + citado(pdf));
    ASSERT_EQ(s.estado, 0) << idioma << ": " << s.errores;
    pdfs[idioma] = pdf;
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::map<std::string, std::vector<std::string>> banda;
    for (const auto& [idioma, pdf] : pdfs) {
      SCOPED_TRACE(idioma);
      const std::vector<std::string> filas =
          filasDePagina(pdf, c.pagina, carpeta.ruta() / ("pagina-" + idioma + "-" + c.nombre));
      ASSERT_GT(filas.size(), 20u);
      const auto fila = [&](double f) { return filas.begin() + static_cast<std::ptrdiff_t>(f * filas.size()); };
      banda[idioma].assign(fila(c.desde), fila(c.hasta));
      EXPECT_TRUE(std::any_of(banda[idioma].begin(), banda[idioma].end(), [](const std::string& f) {
        return f.find_first_not_of('\xff') != std::string::npos;
      })) << "the picture is blank";
    }
    EXPECT_TRUE(banda["es"] != banda["ca"]) << "the Catalan report's picture is the Spanish one";
  }
}

// The figures of a report page, in their order: its numbers (costs, ratings, thicknesses, U and
// solar factors, page numbers), which no language changes.
std::vector<std::string> cifras(const std::string& pagina) {
  std::vector<std::string> r;
  for (std::size_t i = 0; i < pagina.size();) {
    if (!std::isdigit(static_cast<unsigned char>(pagina[i]))) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < pagina.size() && (std::isdigit(static_cast<unsigned char>(pagina[j])) || pagina[j] == '.' || pagina[j] == ','))
      ++j;
    r.push_back(pagina.substr(i, j - i));
    i = j;
  }
  return r;
}

// The sample's whole-building set, stored by a Spanish session, reported with the host in Catalan:
// its products and airtightness classes are found in the catalogue read in Catalan, so the report
// has the same pages with the same figures on each, and the window measure's page the glass and
// frame of every orientation the set chose, only their texts Catalan.
TEST_F(ProgramaInforme, TheSameSetsGiveTheSamePagesAndFiguresInEitherLanguage) {
  struct Informe {
    int paginas = 0;
    std::vector<std::vector<std::string>> cifras;
    std::string texto;
  };
  std::map<std::string, Informe> informes;
  for (const char* idioma : {"es", "ca"}) {
    SCOPED_TRACE(idioma);
    const fs::path pdf = carpeta.ruta() / (std::string(idioma) + ".pdf");
    const Salida s = corre(std::string("--idioma ") + idioma + " " + citado(datos / "muestra.tarvo") + " " + citado(pdf));
    ASSERT_EQ(s.estado, 0) << s.errores;
    Informe& i = informes[idioma];
    i.paginas = informetest::paginasPdf(pdf);
    const std::vector<informetest::Palabra> palabras = informetest::palabrasPdf(pdf);
    for (int p = 1; p <= i.paginas; ++p) {
      const std::string pagina = informetest::textoPagina(palabras, p);
      i.cifras.push_back(cifras(pagina));
      i.texto += pagina + "\n";
    }
  }
  const Informe& es = informes["es"];
  const Informe& ca = informes["ca"];
  ASSERT_GT(es.paginas, 0);
  EXPECT_EQ(ca.paginas, es.paginas);
  for (std::size_t p = 0; p < std::min(es.cifras.size(), ca.cifras.size()); ++p)
    EXPECT_EQ(ca.cifras[p], es.cifras[p]) << "page " << p + 1;
  // The products of both measures and the three orientations' glasses, frames and headings.
  const struct {
    const char* es;
    const char* ca;
  } textos[] = {{"Panel LM 035", "Panell LM 035"}, {"Placa de yeso 15", "Placa de guix 15"},
                {"Mortero acrílico", "Morter acrílic"}, {"Doble bajo emisivo", "Doble baix emissiu"},
                {"Control solar", "Control solar"},     {"PVC 5 cámaras", "PVC 5 cambres"},
                {"Norte", "Nord"},                       {"Sur", "Sud"},
                {"Oeste", "Oest"}};
  for (const auto& t : textos) {
    EXPECT_NE(es.texto.find(t.es), std::string::npos) << t.es;
    EXPECT_NE(ca.texto.find(t.ca), std::string::npos) << t.ca << "\n" << ca.texto;
  }
}

TEST_F(ProgramaInforme, ALanguageItDoesNotKnowIsAUsageError) {
  for (const char* argumentos : {"--idioma fr", "--idioma", "--idioma ca --idioma es"}) {
    const Salida s = corre(argumentos);
    EXPECT_EQ(s.estado, 2) << argumentos;
    EXPECT_NE(s.errores.find("uso:"), std::string::npos) << argumentos << ": " << s.errores;
  }
}

// Every refusal: its text alone on standard error, nothing on standard output, exit 1, and the
// report's path as it was.
TEST_F(ProgramaInforme, WhenNoReportCanBeMadeItSaysWhyAndWritesNothing) {
  const fs::path pdf = carpeta.ruta() / "t.pdf";
  const fs::path carpetaProyecto = carpeta.ruta() / "obra";
  fs::create_directories(carpetaProyecto);
  const fs::path ocupado = carpeta.ruta() / "ocupado.pdf";
  fs::create_directories(ocupado / "dentro");
  const fs::path protegido = carpeta.ruta() / "protegido.pdf";
  std::ofstream(protegido) << "informe protegido";
  fs::permissions(protegido, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const struct {
    const char* nombre;
    std::string argumentos;
    std::string errores;
  } casos[] = {
      {"a project without sets", citado(datos / "terciario.tarvo") + " " + citado(pdf),
       "Es necesario definir algún conjunto de medidas de mejora para poder obtener el informe complementario.\n"},
      // As the window program and the main program tell a folder given for a project.
      {"a folder given as the project", citado(carpetaProyecto) + " " + citado(pdf),
       "No se ha podido abrir el complemento sobre el proyecto «" + carpetaProyecto.string() + "»: es una carpeta\n"},
      // The notice's sentence, then the file and why; the record the report logs is not printed.
      {"a report path that cannot be replaced", citado(datos / "muestra.tarvo") + " " + citado(ocupado),
       std::string(kBorrado) + "\n\nNo se ha podido guardar «" + ocupado.string() +
           "»: existe y no es un archivo que se pueda reemplazar\n"},
      {"a write-protected report", citado(datos / "muestra.tarvo") + " " + citado(protegido),
       std::string(kBorrado) + "\n\nNo se ha podido guardar «" + protegido.string() + "»: no hay permiso\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const Salida s = corre(c.argumentos);
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, c.errores);
    EXPECT_EQ(s.salida, "");
    EXPECT_FALSE(fs::exists(pdf));
  }
  EXPECT_TRUE(fs::is_directory(ocupado / "dentro"));
  std::ifstream leido(protegido);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(leido), {}), "informe protegido");
  EXPECT_EQ(fs::status(protegido).permissions(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

}  // namespace
