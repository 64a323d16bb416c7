// The system's refusals in the user's words: the causes a write meets that a test run as root cannot
// bring about for real (a read-only or full disk, a quota), and any other by its number; and the
// messages held as words and fills, which a window shows in the user's language.
#include "core/errors.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

namespace {

TEST(MotivoSistema, TheCausesOfAFailedWriteReadInSpanish) {
  const struct {
    int codigo;
    const char* motivo;
  } casos[] = {
      {EROFS, "el disco es de solo lectura"},
      {ENOSPC, "no queda espacio en el disco"},
      {EDQUOT, "se ha superado la cuota del disco"},
      {EACCES, "no hay permiso"},
      {ENOTDIR, "una parte de la ruta no es una carpeta"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(core::motivoSistema(std::error_code(c.codigo, std::generic_category())), c.motivo);
    // The same code as the file system library reports it.
    EXPECT_EQ(core::motivoSistema(std::error_code(c.codigo, std::system_category())), c.motivo);
  }
  // A cause outside the list is named by its number, not by the system's English text.
  EXPECT_EQ(core::motivoSistema(std::error_code(ENOEXEC, std::generic_category())),
            "error " + std::to_string(ENOEXEC) + " del sistema");
}

// What reaches a program's last catch: a file-system error of the standard library names its paths
// and the reason in Spanish, with none of the library's own words.
TEST(TextoDelError, AFileSystemErrorReadsAsThePathAndTheReason) {
  namespace fs = std::filesystem;
  const struct {
    const char* name;
    fs::filesystem_error error;
    std::string texto;
  } casos[] = {
      {"one path", fs::filesystem_error("cannot create directories", "/d/Documents", std::make_error_code(std::errc::read_only_file_system)),
       "No se puede usar «/d/Documents»: el disco es de solo lectura"},
      {"two paths",
       fs::filesystem_error("cannot copy file", "/a/x.tarvo", "/t/x.tarvo", std::make_error_code(std::errc::no_such_file_or_directory)),
       "No se puede usar «/a/x.tarvo» y «/t/x.tarvo»: no existe el archivo o la carpeta"},
      {"no path", fs::filesystem_error("temp_directory_path", std::make_error_code(std::errc::not_a_directory)),
       "No se puede usar un archivo: una parte de la ruta no es una carpeta"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(core::textoDelError(std::make_exception_ptr(c.error)), c.texto);
  }
  // The system's own errors keep their text.
  EXPECT_EQ(core::textoDelError(std::make_exception_ptr(core::IoError("No se ha podido guardar «/p»: no hay permiso"))),
            "No se ha podido guardar «/p»: no hay permiso");
}

// A translation of a few words, as a catalogue gives one: words it lacks stay as they are.
std::string alCatalan(std::string_view palabras) {
  static const std::map<std::string, std::string, std::less<>> kCatalogo = {
      {"No se ha podido guardar «%s»: %s", "No s'ha pogut desar «%s»: %s"},
      {"no hay permiso", "no hi ha permís"},
      {"No se ha podido devolver a Tarvo el conjunto «%s»: %s", "No s'ha pogut retornar a Tarvo el conjunt «%s»: %s"},
      // A name that happens to be words of the catalogue is a name all the same.
      {"Envolvente", "Envolupant"},
  };
  const auto t = kCatalogo.find(palabras);
  return t == kCatalogo.end() ? std::string(palabras) : t->second;
}

// A message's words are looked up whole and filled after, in order; a cause is a message of its own,
// translated in its turn, and a name or a path goes in as it is. The error's text is the Spanish.
TEST(Mensaje, ItsWordsAndItsCausesAreTranslatedAndItsNamesAreNot) {
  const core::Mensaje guardar("No se ha podido guardar «%s»: %s",
                              {"/obra/Envolvente.tarvo", core::Mensaje("no hay permiso")});
  const core::Mensaje devolver("No se ha podido devolver a Tarvo el conjunto «%s»: %s", {"Envolvente", guardar});
  const struct {
    const char* nombre;
    core::Mensaje mensaje;
    std::string espanol;
    std::string catalan;
  } casos[] = {
      {"a cause inside a cause", devolver,
       "No se ha podido devolver a Tarvo el conjunto «Envolvente»: No se ha podido guardar «/obra/Envolvente.tarvo»: "
       "no hay permiso",
       "No s'ha pogut retornar a Tarvo el conjunt «Envolvente»: No s'ha pogut desar «/obra/Envolvente.tarvo»: no hi "
       "ha permís"},
      {"words the catalogue lacks", core::Mensaje("Otra cosa «%s»", {"x"}), "Otra cosa «x»", "Otra cosa «x»"},
      // A text looked up whole keeps its "%s"; one more "%s" than fills keeps it, one fewer leaves the last fill out.
      {"a text without fills", core::Mensaje("al 5 %s"), "al 5 %s", "al 5 %s"},
      {"a fill short", core::Mensaje("«%s» y «%s»", {"a"}), "«a» y «%s»", "«a» y «%s»"},
      {"a fill over", core::Mensaje("«%s»", {"a", "b"}), "«a»", "«a»"},
      {"a fill holding \"%s\"", core::Mensaje("«%s»: %s", {"%s", "b"}), "«%s»: b", "«%s»: b"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(c.mensaje.texto(), c.espanol);
    EXPECT_EQ(c.mensaje.texto(alCatalan), c.catalan);
  }
  const core::IoError error(devolver);
  EXPECT_EQ(std::string(error.what()), casos[0].espanol);
  EXPECT_EQ(error.mensaje().texto(alCatalan), casos[0].catalan);
  // A file error's place goes in as it is, after the message.
  const core::FileError archivo(core::Mensaje("no hay permiso"), "C:\\obra.tarvo");
  EXPECT_EQ(std::string(archivo.what()), "no hay permiso (C:\\obra.tarvo)");
  EXPECT_EQ(archivo.mensaje().texto(alCatalan), "no hi ha permís (C:\\obra.tarvo)");
  EXPECT_EQ(core::IoError("no hay permiso").mensaje().texto(alCatalan), "no hi ha permís");
}

// What a window tells of a failure keeps the words apart from the names: a file-system error's paths
// and reason, an error of the system's own with its causes, a lack of memory.
TEST(MensajeDelError, EveryFailureCaughtIsAMessageOfWordsAndNames) {
  namespace fs = std::filesystem;
  const struct {
    const char* nombre;
    std::exception_ptr error;
    std::string palabras;
  } casos[] = {
      {"a file-system error",
       std::make_exception_ptr(fs::filesystem_error("x", "/a", std::make_error_code(std::errc::permission_denied))),
       "No se puede usar «%s»: %s"},
      {"the system's own",
       std::make_exception_ptr(core::IoError(core::Mensaje("No se ha podido guardar «%s»: %s", {"/p", "x"}))),
       "No se ha podido guardar «%s»: %s"},
      {"no memory", std::make_exception_ptr(std::bad_alloc()), "No queda memoria para seguir"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(core::mensajeDelError(c.error).palabras(), c.palabras);
    EXPECT_EQ(core::mensajeDelError(c.error).texto(), core::textoDelError(c.error));
  }
  EXPECT_EQ(core::mensajeDelError(casos[0].error).texto(alCatalan), "No se puede usar «/a»: no hi ha permís");
}

}  // namespace
