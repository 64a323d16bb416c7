// The product data sheet: the names it shows of each kind of product, the description's paragraphs,
// and where more-info leads for web addresses, documents and everything else.
#include "ui/logica/ficha_producto.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/carpeta_temporal.hpp"
#include "ui/logica/enlaces.hpp"

namespace ui {
namespace {

// Glass and finish carry a nombreCompleto beside their nombre, and the heading takes the full one.
// For the frame, the board and the plain product the heading repeats nombre.
TEST(FichaProducto, AGlassAndAFinishShowTheirFullNameInTheHeadingTheOthersTheirName) {
  addon::ProductoVidrio vidrio;
  vidrio.nombre = "BE 4-16-4";
  vidrio.nombreCompleto = "Vidrio bajo emisivo 4-16-4";
  vidrio.url = "http://127.0.0.1/vidrio";
  vidrio.imagen = "vidrio.png";
  const FichaProducto f = fichaProducto(vidrio);
  // The short name is kept beside the heading's, so the sheet carries both for a glass.
  EXPECT_EQ(f.nombre, "BE 4-16-4");
  EXPECT_EQ(f.nombreCabecera, "Vidrio bajo emisivo 4-16-4");
  EXPECT_EQ(f.url, "http://127.0.0.1/vidrio");
  EXPECT_EQ(f.imagen, "vidrio.png");
  addon::ProductoAcabado acabado;
  acabado.nombre = "Mortero";
  acabado.nombreCompleto = "Mortero acrílico";
  EXPECT_EQ(fichaProducto(acabado).nombreCabecera, "Mortero acrílico");
  addon::ProductoMarco marco;
  marco.nombre = "PVC Norvane";
  EXPECT_EQ(fichaProducto(marco).nombreCabecera, "PVC Norvane");
  addon::ProductoPlaca placa;
  placa.nombre = "Placa de yeso";
  EXPECT_EQ(fichaProducto(placa).nombreCabecera, "Placa de yeso");
  // The last argument is the description, which the sheet hands on as `memoria`.
  addon::Producto aislante("Lana de roca", {4, 6}, 0.035, "Panel rígido");
  EXPECT_EQ(fichaProducto(aislante).nombreCabecera, "Lana de roca");
  EXPECT_EQ(fichaProducto(aislante).memoria, "Panel rígido");
}

TEST(FichaProducto, EachParagraphMarkBecomesAnEmptyLine) {
  struct Caso {
    const char* memoria;
    const char* mostrada;
  };
  // Each mark is replaced on its own by two line breaks, with no merging: two marks in a row give
  // four. Line breaks already in the text stay single, and a mark in another case or without its
  // closing bracket is left as plain text.
  const std::vector<Caso> casos = {
      {"Uno<saltoLinea>Dos", "Uno\n\nDos"},
      {"Uno<saltoLinea><saltoLinea>Dos", "Uno\n\n\n\nDos"},
      {"Sin marca\ncon su salto", "Sin marca\ncon su salto"},
      // The mark is matched exactly.
      {"Uno<SaltoLinea>Dos<saltoLinea", "Uno<SaltoLinea>Dos<saltoLinea"},
      {"<saltoLinea>", "\n\n"},
      {"", ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.memoria);
    EXPECT_EQ(memoriaConParrafos(c.memoria), c.mostrada);
  }
}

// masInfo chooses among three ends: the browser, a document of the folder, or a notice. An address
// that starts as a web address but is malformed gets the link notice; it is not then tried as a
// file name.
TEST(FichaProducto, MoreInfoOpensOnlyWellFormedWebAddressesAndExistingDocumentsOfTheFolder) {
  modeltest::CarpetaTemporal carpeta;
  const std::filesystem::path docs = carpeta.ruta() / "imagenes";
  std::filesystem::create_directories(docs / "sub");
  // The stream is a temporary, closed at the end of the statement, so the file is complete on disk
  // before masInfo looks for it.
  std::ofstream(docs / "ficha tecnica.pdf") << "%PDF";
  std::ofstream(docs / "sub" / "otra.pdf") << "%PDF";
  // This file and "sub/otra.pdf" do exist, so their refusal below comes from where they are and
  // not from their absence.
  std::ofstream(carpeta.ruta() / "fuera.pdf") << "%PDF";
  const std::string enlace(kEnlaceFallido);
  // The notice repeats the text as it was given: "../fuera.pdf" comes back with its dots, not as a
  // resolved path.
  const auto documento = [](const std::string& nombre) { return "No se ha podido abrir el documento " + nombre; };
  struct Caso {
    std::string url;
    DestinoMasInfo destino;
    std::string direccion;
    std::string aviso;
  };
  const std::vector<Caso> casos = {
      {"https://127.0.0.1/ficha?id=3", DestinoMasInfo::Navegador, "https://127.0.0.1/ficha?id=3", ""},
      {"http://127.0.0.1", DestinoMasInfo::Navegador, "http://127.0.0.1", ""},
      // The scheme in any case is a web address, and only as the text's beginning.
      {"HTTPS://WWW.NORVANE.EXAMPLE", DestinoMasInfo::Navegador, "HTTPS://WWW.NORVANE.EXAMPLE", ""},
      {"https://mal host/", DestinoMasInfo::Aviso, "", enlace},
      {"https://", DestinoMasInfo::Aviso, "", enlace},
      {"ver https://127.0.0.1", DestinoMasInfo::Aviso, "", documento("ver https://127.0.0.1")},
      {"ficha tecnica.pdf", DestinoMasInfo::Documento, (docs / "ficha tecnica.pdf").string(), ""},
      {"falta.pdf", DestinoMasInfo::Aviso, "", documento("falta.pdf")},
      // Nothing outside the folder, nor in a folder of it, nor the folder itself.
      {"../fuera.pdf", DestinoMasInfo::Aviso, "", documento("../fuera.pdf")},
      {(carpeta.ruta() / "fuera.pdf").string(), DestinoMasInfo::Aviso, "",
       documento((carpeta.ruta() / "fuera.pdf").string())},
      {"sub/otra.pdf", DestinoMasInfo::Aviso, "", documento("sub/otra.pdf")},
      {"sub", DestinoMasInfo::Aviso, "", documento("sub")},
      {".", DestinoMasInfo::Aviso, "", documento(".")},
      {"file:///etc/passwd", DestinoMasInfo::Aviso, "", documento("file:///etc/passwd")},
      {"", DestinoMasInfo::Aviso, "", documento("")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.url);
    // The folder goes in as an argument; the path expected for a document is that folder joined
    // with the name, while a web address comes back as it was written.
    const MasInfo m = masInfo(c.url, docs);
    EXPECT_EQ(m.destino, c.destino);
    EXPECT_EQ(m.direccion, c.direccion);
    EXPECT_EQ(m.aviso, c.aviso);
  }
}

}  // namespace
}  // namespace ui
