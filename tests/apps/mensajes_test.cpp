// The programs speak to the user in their own words: every message in Spanish, warnings and errors
// on standard error as plain lines (no time, no level, no logger's name, no library's English), a
// download's progress that never claims a failed download done, and every failure exits non-zero
// naming its file.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "support/carpeta_temporal.hpp"
#include "support/orden.hpp"

namespace {

namespace fs = std::filesystem;

using modeltest::Salida;

std::string citado(const fs::path& p) { return "'" + p.string() + "'"; }

// What neither output may hold: spdlog's level tags and time stamps, the mark of the add-on's log
// records, the libraries' own words; nor the messages an interpreter's value ("None"; the main
// program's dump of host rows shows host values in the host file's notation).
void sinTextosAjenos(const Salida& s) {
  for (const std::string* texto : {&s.salida, &s.errores}) {
    for (const char* ajeno : {"warning", "[info]", "Exception", "filesystem error", "Read-only file system",
                              "No such file", "Could not", "100%"})
      EXPECT_EQ(texto->find(ajeno), std::string::npos) << ajeno << " in:\n" << *texto;
    EXPECT_FALSE(std::regex_search(*texto, std::regex(R"(\[\d{4}-\d\d-\d\d )"))) << *texto;
  }
  EXPECT_EQ(s.errores.find("None"), std::string::npos) << s.errores;
}

class MensajesProgramas : public testing::Test {
 protected:
  // `orden` run in the test's folder with HOME in it (unless the command sets its own), its two
  // outputs apart.
  Salida corre(const std::string& orden) const { return modeltest::correEn(carpeta.ruta(), home, orden); }
  // A way to run a command where it cannot write into `soloLectura`: the text put before the
  // command, and the reason the system then gives. A test run as root writes into any folder
  // whatever its mode, so the folder is mounted read-only in a namespace of the command's own; where
  // the system refuses one (a chroot, most containers), the folder loses its write permission
  // instead and a superuser's command runs without the power to override it. The first way that
  // holds here, tried on a file of its own; none when neither does.
  struct SinEscritura {
    std::string prefijo;
    std::string motivo;
  };
  const std::optional<SinEscritura>& sinEscritura() {
    if (probada) return sinEscritura_;
    probada = true;
    const SinEscritura montada{
        "unshare -Urm sh -c 'mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"' " + citado(soloLectura) + " ",
        "el disco es de solo lectura"};
    if (niegaEscritura(montada.prefijo)) return sinEscritura_ = montada;
    fs::permissions(soloLectura, fs::perms::owner_read | fs::perms::owner_exec);
    const SinEscritura sinPermiso{
        ::geteuid() == 0 ? "setpriv --inh-caps=-dac_override --bounding-set=-dac_override " : "", "no hay permiso"};
    if (niegaEscritura(sinPermiso.prefijo)) return sinEscritura_ = sinPermiso;
    fs::permissions(soloLectura, fs::perms::owner_all);
    return sinEscritura_;
  }
  static constexpr const char* kSinCarpetaDeSoloLectura =
      "this machine offers neither a mount namespace (unshare -Urm) nor a way to run without the power to "
      "write into any folder (setpriv): no read-only folder can be made here";

  modeltest::CarpetaTemporal carpeta;
  const fs::path home = carpeta.ruta() / "home";
  const fs::path soloLectura = carpeta.ruta() / "solo-lectura";
  const fs::path datos = NV_DATA_DIR;
  const fs::path muestra = datos / "muestra.tarvo";
  void SetUp() override {
    fs::create_directories(home);
    fs::create_directories(soloLectura);
  }
  void TearDown() override { fs::permissions(soloLectura, fs::perms::owner_all); }

 private:
  // Whether a command run behind `prefijo` starts and finds `soloLectura` unwritable.
  bool niegaEscritura(const std::string& prefijo) const {
    const fs::path prueba = soloLectura / "prueba";
    const std::string orden = prefijo + "sh -c '! touch \"$0\"' " + citado(prueba) + " >/dev/null 2>&1";
    const bool niega = std::system(orden.c_str()) == 0 && !fs::exists(prueba);
    fs::remove(prueba);
    return niega;
  }
  bool probada = false;
  std::optional<SinEscritura> sinEscritura_;
};

// A folder the program cannot write, or a temporary folder that is not there: the file and the
// reason in Spanish on standard error alone, exit 1. The reason is the one the system gives for the
// way this machine lets the folder be made unwritable (the table of reasons holds each one).
TEST_F(MensajesProgramas, AFolderThatCannotBeUsedIsNamedWithTheReasonInSpanish) {
  const fs::path sinTemporal = carpeta.ruta() / "no-esta";
  const std::string norvane = NV_NORVANE;
  // The message for the folder's reason `motivo`.
  using Errores = std::function<std::string(const std::string& motivo)>;
  const struct {
    const char* nombre;
    std::string orden;
    bool soloLectura;
    Errores errores;
  } casos[] = {
      {"a missing temporary folder", "TMPDIR=" + citado(sinTemporal) + " " + citado(norvane) + " --complemento", false,
       [&](const std::string&) {
         return "No se ha podido arrancar el complemento sobre " + muestra.string() +
                ": No se puede usar la carpeta de archivos temporales «" + sinTemporal.string() +
                "»: no existe el archivo o la carpeta\n";
       }},
      {"documents into a read-only folder", citado(norvane) + " --documentos " + citado(soloLectura), true,
       [&](const std::string& motivo) {
         return "No se han podido escribir los documentos de intercambio de " + muestra.string() +
                ": No se puede escribir en la carpeta «" + soloLectura.string() + "»: " + motivo + "\n";
       }},
      {"documents into a folder to be made in a read-only one",
       citado(norvane) + " --documentos " + citado(soloLectura / "sub"), true,
       [&](const std::string& motivo) {
         return "No se puede crear la carpeta «" + (soloLectura / "sub").string() +
                "» para los documentos de intercambio: " + motivo + "\n";
       }},
      {"a catalogue archive into a read-only documents folder",
       "env HOME=" + citado(soloLectura) + " " + citado(norvane) + " --catalogo-desde-archivo " +
           citado(carpeta.ruta() / "catalogo.zip"),
       true,
       [&](const std::string& motivo) {
         return "No se puede crear la carpeta de documentos «" + (soloLectura / "Documents").string() +
                "», donde va el catálogo: " + motivo + "\n";
       }},
  };
  bool saltados = false;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::optional<SinEscritura> como = c.soloLectura ? sinEscritura() : SinEscritura{};
    if (!como) {
      saltados = true;
      continue;
    }
    const Salida s = corre(como->prefijo + c.orden);
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores, c.errores(como->motivo));
    sinTextosAjenos(s);
  }
  EXPECT_TRUE(fs::is_empty(soloLectura));
  if (saltados) GTEST_SKIP() << "the cases of a read-only folder are left out: " << kSinCarpetaDeSoloLectura;
}

// A project whose exchange-document pair its own reader refuses (a hot-water tank of multiplier 0,
// which its bounds refuse and the host file's save leaves out): exit 1, the project, the record and
// the bound named, and no document of the pair in the folder; a pair an earlier run left there stays
// as it was.
TEST_F(MensajesProgramas, APairItsReaderRefusesIsNotLeftInTheFolder) {
  const fs::path proyecto = carpeta.ruta() / "deposito-multiplicador-cero.tarvo";
  fs::copy_file(fs::path(NV_DANADOS) / "deposito-multiplicador-cero.tarvo", proyecto);
  // The renovated building its whole-building set names, found beside it.
  fs::copy_file(datos / "muestra-rehabilitada.tarvo", carpeta.ruta() / "muestra-rehabilitada.tarvo");
  const fs::path documentos = carpeta.ruta() / "documentos";
  const std::string orden = citado(NV_NORVANE) + " --documentos " + citado(documentos) + " " + citado(proyecto);
  const std::string error = "No se han podido escribir los documentos de intercambio de " + proyecto.string() +
                            ": El documento de intercambio da la instalación «Bomba de calor de ACS» (id "
                            "«ConstantEfficiencyEquipment_2») con un dato no válido: Multiplicador: El valor debe "
                            "ser superior a 0.0\n";
  Salida s = corre(orden);
  EXPECT_EQ(s.estado, 1);
  EXPECT_EQ(s.errores, error);
  EXPECT_EQ(s.salida, "");
  sinTextosAjenos(s);
  EXPECT_TRUE(fs::is_empty(documentos));

  for (const char* extension : {".gbxml", ".xml"}) {
    std::ofstream antes(documentos / (std::string("deposito-multiplicador-cero") + extension), std::ios::binary);
    antes << "de antes " << extension;
  }
  s = corre(orden);
  EXPECT_EQ(s.estado, 1);
  EXPECT_EQ(s.errores, error);
  std::vector<std::string> quedan;
  for (const fs::directory_entry& e : fs::directory_iterator(documentos)) {
    std::ifstream in(e.path(), std::ios::binary);
    quedan.push_back(e.path().filename().string() + ": " +
                     std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  std::sort(quedan.begin(), quedan.end());
  EXPECT_EQ(quedan, (std::vector<std::string>{"deposito-multiplicador-cero.gbxml: de antes .gbxml",
                                              "deposito-multiplicador-cero.xml: de antes .xml"}));
}

// The warnings of a run that goes on: on standard error, one plain line each, none on standard
// output among the program's own lines.
TEST_F(MensajesProgramas, WarningsGoToStandardErrorAsPlainLines) {
  // A project whose facade names an orientation the host does not have: the record is left out of
  // the save, said on standard error; the run fails once everything is printed.
  const fs::path danado = fs::path(NV_DANADOS) / "crash-fachada-orientacion-invalida.tarvo";
  const Salida p = corre("'" NV_NORVANE "' " + citado(danado));
  EXPECT_EQ(p.estado, 1);
  const std::string aviso =
      "«Sud» no es ninguna de las opciones de «Orientación» (elemento de la envolvente 2 «Fachada Sur» del "
      "proyecto de Tarvo): el registro no pasa su comprobación y no se guarda con el proyecto, ni lo que depende "
      "de él\n";
  EXPECT_TRUE(p.errores.starts_with(aviso)) << p.errores;
  EXPECT_NE(p.errores.find("El proyecto " + danado.string() + " se ha guardado en un archivo temporal sin 6 registros"),
            std::string::npos)
      << p.errores;
  sinTextosAjenos(p);

  // The report on a documents folder it cannot put the catalogue's pictures in: made all the same,
  // with each picture it leaves blank said.
  const std::optional<SinEscritura>& como = sinEscritura();
  if (!como) GTEST_SKIP() << "the report on a read-only folder is left out: " << kSinCarpetaDeSoloLectura;
  const Salida r = corre(como->prefijo + "env HOME=" + citado(soloLectura) + " '" NV_INFORME "' " + citado(muestra) +
                         " " + citado(carpeta.ruta() / "i.pdf"));
  EXPECT_EQ(r.estado, 0) << r.errores;
  EXPECT_TRUE(r.salida.starts_with((carpeta.ruta() / "i.pdf").string() + "\n")) << r.salida;
  const fs::path imagenes = soloLectura / "Documents" / "Norvane" / "imagenes";
  EXPECT_TRUE(r.errores.starts_with("No se puede crear la carpeta de imágenes «" + imagenes.string() +
                                    "»: " + como->motivo + "\n"))
      << r.errores;
  EXPECT_NE(r.errores.find("\nEl informe deja en blanco la imagen «solucion_sate.png»: no se puede leer «" +
                           (imagenes / "solucion_sate.png").string() + "»\n"),
            std::string::npos)
      << r.errores;
  sinTextosAjenos(r);
}

// A catalogue download from a server that refuses the connection, on a documents folder that has
// never held a catalogue: the progress stops where the download did, the failure is said in Spanish,
// and the placeholder version that cannot be written says why in the user's terms.
TEST_F(MensajesProgramas, AFailedDownloadSaysSoAndNeverReachesAHundredPercent) {
  // A port on which nothing listens: one the system gave and took back.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(s, 0);
  sockaddr_in direccion{};
  direccion.sin_family = AF_INET;
  direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&direccion), sizeof direccion), 0);
  socklen_t largo = sizeof direccion;
  ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&direccion), &largo), 0);
  const std::string servidor = "127.0.0.1:" + std::to_string(ntohs(direccion.sin_port));
  ::close(s);

  const Salida d = corre("NV_HOST_APLICACIONES=" + servidor + " NV_ESQUEMA_APLICACIONES=http '" NV_NORVANE
                         "' --actualizar-catalogo");
  EXPECT_EQ(d.estado, 1);
  for (const std::string& linea :
       {std::string("\n3% interrumpida\n"),
        "La petición a http://" + servidor +
            "/libreriasNorvane/descargaDatosProveedor/Norvane ha fallado: el servidor no acepta la conexión\n",
        std::string("No se puede poner la versión provisional del catálogo: el catálogo no tiene todavía ningún "
                    "proveedor\n")})
    EXPECT_NE(d.errores.find(linea), std::string::npos) << linea << "\nin:\n" << d.errores;
  EXPECT_TRUE(d.errores.ends_with("No se ha podido actualizar el catálogo desde el servidor\n")) << d.errores;
  EXPECT_NE(d.salida.find("Aviso: No se ha podido actualizar la base de datos de productos Norvane. Existen problemas "
                          "de conexión con internet.\n"),
            std::string::npos)
      << d.salida;
  sinTextosAjenos(d);
}

}  // namespace
