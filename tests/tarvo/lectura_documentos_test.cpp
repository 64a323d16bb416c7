// The host reading an exchange-document pair from its files: the prefixes bound to the roots'
// namespaces, the picture folder, and what it refuses (a DTD, a file beyond the cap, a malformed or
// missing file).
#include "tarvo/lectura_documentos.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/carpeta_temporal.hpp"
#include "core/errors.hpp"

namespace tarvo {
namespace {

namespace doc = documentosIntercambio;
namespace fs = std::filesystem;

// Binary mode keeps the bytes on disk equal to the text's length, which the size cases rely on.
// The stream is a temporary, so the file is closed, and its contents written, before the function
// returns. Writing the same path again replaces the old contents.
void escribe(const fs::path& ruta, const std::string& texto) {
  fs::create_directories(ruta.parent_path());
  std::ofstream(ruta, std::ios::binary) << texto;
}

// One root uses a default namespace and the other the prefix q, so the fixed prefixes g and d must
// come from the roots' namespaces and not from the documents' own prefixes.
const char* const kGbXML = R"(<gbXML xmlns="http://www.gbxml.org/schema" version="6.01"><Campus id="C"/></gbXML>)";
const char* const kQuenta = R"(<q:Quentaxml xmlns:q="urn:norvane:quenta"><q:City>Soria</q:City></q:Quentaxml>)";

TEST(LecturaDocumentos, APairBindsItsPrefixesToTheRootsNamespacesAndItsPicturesToTheQuentaFolder) {
  modeltest::CarpetaTemporal carpeta;
  // The two files lie in different folders, so rutaSource can be told apart as the folder of the
  // Quenta document.
  escribe(carpeta.ruta() / "gb" / "obra.gbxml", kGbXML);
  escribe(carpeta.ruta() / "q" / "obra.xml", kQuenta);
  const doc::ParLeido par = doc::leerPar(carpeta.ruta() / "gb" / "obra.gbxml", carpeta.ruta() / "q" / "obra.xml");
  EXPECT_EQ(par.gbXML.localName(), "gbXML");
  EXPECT_EQ(par.quenta.localName(), "Quentaxml");
  EXPECT_EQ(par.prefijos.at("g"), "http://www.gbxml.org/schema");
  EXPECT_EQ(par.prefijos.at("d"), "urn:norvane:quenta");
  EXPECT_EQ(par.prefijos.size(), 2u);
  EXPECT_EQ(par.rutaSource, fs::absolute(carpeta.ruta() / "q"));
}

TEST(LecturaDocumentos, RefusesADtdAFileBeyondTheCapAndWhatIsNoDocument) {
  modeltest::CarpetaTemporal carpeta;
  // The file named by the external entity exists, so that case cannot fail merely because its
  // target is missing.
  escribe(carpeta.ruta() / "secreto.txt", "secreto");
  struct Caso {
    const char* que;
    std::string texto;
    std::uintmax_t cap;
    std::string mensaje;
  };
  const std::string ruta = (carpeta.ruta() / "doc.xml").string();
  // The DTD rows use the normal cap so that size plays no part. The last row sets the cap one byte
  // below the document's own length.
  const Caso casos[] = {
      {"an external entity",
       "<!DOCTYPE gbXML [<!ENTITY s SYSTEM \"secreto.txt\">]><gbXML xmlns=\"http://www.gbxml.org/schema\">&s;</gbXML>",
       doc::kMaxBytesDocumento, "El documento gbXML declara un DTD; los documentos de intercambio no llevan ninguno"},
      {"an internal entity", "<!DOCTYPE a [<!ENTITY x \"xx\">]><a>&x;</a>", doc::kMaxBytesDocumento,
       "El documento gbXML declara un DTD; los documentos de intercambio no llevan ninguno"},
      {"one byte beyond the cap", kGbXML, std::string(kGbXML).size() - 1,
       "El documento gbXML «" + ruta + "» ocupa " + std::to_string(std::string(kGbXML).size()) + " bytes, más de los " +
           std::to_string(std::string(kGbXML).size() - 1) + " que se admiten"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    escribe(carpeta.ruta() / "doc.xml", c.texto);
    try {
      // Reaching the next line means the document was accepted. An exception other than FileError
      // is not caught and fails the test too.
      doc::leerArchivo(carpeta.ruta() / "doc.xml", "gbXML", c.cap);
      ADD_FAILURE() << "read";
    } catch (const core::FileError& e) {
      EXPECT_EQ(std::string(e.what()), c.mensaje);
    }
  }
  // At the cap it is read.
  escribe(carpeta.ruta() / "doc.xml", kGbXML);
  // The cap is inclusive: the same document that was refused at its length minus one is read at
  // exactly its length.
  EXPECT_NO_THROW(doc::leerArchivo(carpeta.ruta() / "doc.xml", "gbXML", std::string(kGbXML).size()));
  // Campus is never closed, so the document is malformed. This and the missing file below give the
  // same error type as the refusals above.
  escribe(carpeta.ruta() / "doc.xml", "<gbXML><Campus></gbXML>");
  EXPECT_THROW(doc::leerArchivo(carpeta.ruta() / "doc.xml", "gbXML"), core::FileError);
  EXPECT_THROW(doc::leerArchivo(carpeta.ruta() / "no-esta.xml", "gbXML"), core::FileError);
}

}  // namespace
}  // namespace tarvo
