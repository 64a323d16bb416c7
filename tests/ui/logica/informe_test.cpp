// The report command: where its data come from, and what each outcome of the writer shows and logs.
#include "ui/logica/informe.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "support/registro_capturado.hpp"

namespace ui {
namespace {

using core::Value;

// A host data panel handing back its own text.
class PanelDatos : public tarvo::Panel {
 public:
  explicit PanelDatos(std::string datos) : datos_(std::move(datos)) {}
  Value cogerDatos() override {
    ++lecturas;
    if (falla) throw std::runtime_error("cogerDatos falla");
    return Value(datos_);
  }
  void cargarDatos(const Value&) override {}
  void OnVistaNormalBoton(const Value&) override {}
  void incluirConjuntosMedidas() override {}
  void onNotebookChanged(const Value&) override {}
  void abrirPanelMedidasMejora() override {}
  void Show(bool) override {}
  void calculoAnalisisEconomico(int) override {}
  int lecturas = 0;
  bool falla = false;

 private:
  std::string datos_;
};

// A host window offering what it is given.
class Ventana : public tarvo::VentanaHost {
 public:
  explicit Ventana(const std::string& nombre, Ventana* padre = nullptr)
      : administrativos(nombre + " administrativos"), generales(nombre + " generales"), padre_(padre) {}
  std::string_view nombreClase() const override { return "Ventana"; }
  VentanaHost* parent() override { return padre_; }
  tarvo::Panel* panelDatosAdministrativos() override { return conAdministrativos ? &administrativos : nullptr; }
  tarvo::Panel* panelDatosGenerales() override { return conGenerales ? &generales : nullptr; }
  std::optional<Value> filename() override { return archivo; }
  void Show() override {}
  void MakeModal(bool) override {}
  void Raise() override {}

  PanelDatos administrativos, generales;
  bool conAdministrativos = true, conGenerales = true;
  std::optional<Value> archivo;

 private:
  Ventana* padre_;
};

// A writer that keeps what it was given and raises what it is told to.
class Escritor : public GeneraInforme {
 public:
  std::function<void()> falla;
  std::vector<DatosInforme> llamadas;
  void generar(const DatosInforme& d) override {
    llamadas.push_back(d);
    if (falla) falla();
  }
};

// Main frame (far), a wizard frame, and the set-list panel the add-on was opened on (near).
struct Host {
  Ventana lejana{"lejana"};
  Ventana medio{"medio", &lejana};
  Ventana cercana{"cercana", &medio};
};

class InformeTest : public testing::Test {
 protected:
  void SetUp() override {
    estado.listadoConjuntosMM.push_back(nullptr);
    estado.objDatosEdificioOriginal = Value("edificio");
    host.lejana.archivo = Value("/proyectos/casa.tarvo");
  }
  addon::EstadoComplemento estado;
  Host host;
  Escritor escritor;
};

TEST_F(InformeTest, WithoutSetsOnlyTheNoticeShowsAndNothingIsRead) {
  estado.listadoConjuntosMM.clear();
  EXPECT_EQ(OnButtonInformeMM(estado, &host.cercana, escritor),
            (DesenlaceInforme{.aviso = std::string(kSinConjuntosInforme)}));
  EXPECT_TRUE(escritor.llamadas.empty());
  EXPECT_EQ(host.cercana.administrativos.lecturas + host.lejana.administrativos.lecturas, 0);
}

// The program without windows hands its own data over: without sets in them the writer is not
// called, and what it would be told is the command's notice.
TEST_F(InformeTest, DataWithoutSetsAreNeverWritten) {
  const std::vector<addon::ConjuntoComplemento*> ninguno;
  DatosInforme d;
  EXPECT_EQ(generarInforme(d, escritor), (DesenlaceInforme{.aviso = std::string(kSinConjuntosInforme)}));
  d.listadoConjuntosMM = &ninguno;
  const DesenlaceInforme sinConjuntos = generarInforme(d, escritor);
  EXPECT_EQ(textoAviso(sinConjuntos), std::string(kSinConjuntosInforme));
  EXPECT_TRUE(escritor.llamadas.empty());
  d.listadoConjuntosMM = &estado.listadoConjuntosMM;
  EXPECT_EQ(generarInforme(d, escritor), DesenlaceInforme{});
  EXPECT_EQ(escritor.llamadas.size(), 1u);
  EXPECT_EQ(textoAviso(DesenlaceInforme{}), "");
}

// Each member is taken from the near window when it offers it, else from the far one, on its own.
TEST_F(InformeTest, EachDatumComesFromTheNearWindowOrElseTheFarOne) {
  host.cercana.conAdministrativos = false;
  host.cercana.archivo = Value("");  // offered, though empty: a project never saved
  ASSERT_EQ(OnButtonInformeMM(estado, &host.cercana, escritor), DesenlaceInforme{});
  ASSERT_EQ(escritor.llamadas.size(), 1u);
  const DatosInforme& d = escritor.llamadas[0];
  EXPECT_EQ(d.datosAdministrativos, Value("lejana administrativos"));
  EXPECT_EQ(d.datosGenerales, Value("cercana generales"));
  EXPECT_EQ(d.filename, Value(""));
  EXPECT_EQ(d.objDatosEdificioOriginal, Value("edificio"));
  EXPECT_EQ(d.listadoConjuntosMM, &estado.listadoConjuntosMM);
  EXPECT_EQ(d.datosEconomicosPreciosEnergia, &estado.datosEconomicosPreciosEnergia);

  host.cercana.conGenerales = false;
  host.cercana.archivo.reset();
  OnButtonInformeMM(estado, &host.cercana, escritor);
  EXPECT_EQ(escritor.llamadas.back().datosGenerales, Value("lejana generales"));
  EXPECT_EQ(escritor.llamadas.back().filename, Value("/proyectos/casa.tarvo"));
}

// The host windows' failures are not the writer's: they go on, and no report is asked for.
TEST_F(InformeTest, HostReadsThatFailGoOnWithoutAReport) {
  host.cercana.generales.falla = true;
  EXPECT_THROW(OnButtonInformeMM(estado, &host.cercana, escritor), std::runtime_error);
  host.cercana.generales.falla = false;
  host.cercana.conAdministrativos = host.lejana.conAdministrativos = false;
  try {
    OnButtonInformeMM(estado, &host.cercana, escritor);
    FAIL() << "no error";
  } catch (const core::InternalError& e) {
    EXPECT_EQ(std::string(e.what()),
              "VentanaHost::panelDatosAdministrativos: la ventana dos pasos por encima no lo ofrece");
  }
  // A near window with no far one above it.
  Ventana sola("sola");
  sola.conGenerales = false;
  EXPECT_THROW(OnButtonInformeMM(estado, &sola, escritor), core::InternalError);
  EXPECT_TRUE(escritor.llamadas.empty());
}

TEST_F(InformeTest, TheWritersFailuresAreMatchedByClass) {
  using R = DesenlaceInforme::Registro;
  const std::string fuente =
      "Falta la fuente Verdana. Debe instalarla en su ordenador para obtener el informe de certificación.";
  const std::string borrado =
      "No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto con el mismo nombre "
      "debe cerrarlo.";
  const struct {
    const char* nombre;
    std::function<void()> falla;
    DesenlaceInforme esperado;
  } casos[] = {
      {"success shows nothing", nullptr, {}},
      {"fonts missing: its own text, then an information record",
       [] { throw FuenteAusente(); },
       {.aviso = fuente, .avisoTraducido = true, .registro = R::InformacionDespues, .causa = fuente}},
      {"an earlier report in use: its own text, then an information record",
       [] { throw BorradoInformeCertificacion(); },
       {.aviso = borrado, .avisoTraducido = true, .registro = R::InformacionDespues, .causa = borrado}},
      {"an earlier report that cannot be replaced names it after its own text",
       [] { throw BorradoInformeCertificacion("No se ha podido guardar «/p/i.pdf»: es una carpeta"); },
       {.aviso = borrado,
        .avisoTraducido = true,
        .detalle = "No se ha podido guardar «/p/i.pdf»: es una carpeta",
        .registro = R::InformacionDespues,
        .causa = "No se ha podido guardar «/p/i.pdf»: es una carpeta"}},
      // An I/O or file error names its file in the user's words: it follows the general text.
      {"a report that cannot be written: the general text, then the file and why",
       [] { throw core::IoError("No se ha podido guardar «/p/i.pdf»: no queda espacio en el disco"); },
       {.aviso = std::string(kErrorInforme),
        .detalle = "No se ha podido guardar «/p/i.pdf»: no queda espacio en el disco",
        .registro = R::AvisoAntes,
        .causa = "No se ha podido guardar «/p/i.pdf»: no queda espacio en el disco"}},
      {"a picture that cannot be read",
       [] { throw core::FileError("No se puede leer la imagen «/i/x.png»: no existe o está vacía."); },
       {.aviso = std::string(kErrorInforme),
        .detalle = "No se puede leer la imagen «/i/x.png»: no existe o está vacía.",
        .registro = R::AvisoAntes,
        .causa = "No se puede leer la imagen «/i/x.png»: no existe o está vacía."}},
      // A fault's or a library's text is no user's: the general text alone.
      {"an internal fault",
       [] { throw core::IndexError("datosAdministrativos: no hay posición 0"); },
       {.aviso = std::string(kErrorInforme),
        .registro = R::AvisoAntes,
        .causa = "datosAdministrativos: no hay posición 0"}},
      {"a library's failure",
       [] { throw std::runtime_error("basic_filebuf::open"); },
       {.aviso = std::string(kErrorInforme), .registro = R::AvisoAntes, .causa = "basic_filebuf::open"}},
      {"something that is no std::exception is any other failure too",
       [] { throw 42; },
       {.aviso = std::string(kErrorInforme), .registro = R::AvisoAntes, .causa = std::string(kExcepcionDesconocida)}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    escritor.falla = c.falla;
    DesenlaceInforme d;
    ASSERT_NO_THROW(d = OnButtonInformeMM(estado, &host.cercana, escritor));
    EXPECT_EQ(d, c.esperado);
  }
}

// What the user sees and the log holds, in the order they come: the two report failures' record
// at information level after the notice is closed, any other failure's at warning level before it.
TEST_F(InformeTest, EachOutcomeWritesItsRecordOnItsSideOfTheNotice) {
  const std::string fuente =
      "Falta la fuente Verdana. Debe instalarla en su ordenador para obtener el informe de certificación.";
  const std::string borrado =
      "No se ha podido generar el informe de medidas de mejora. Si hay algún documento abierto con el mismo nombre "
      "debe cerrarlo.";
  const std::string general(kErrorInforme);
  const struct {
    const char* nombre;
    std::function<void()> falla;
    std::vector<std::string> secuencia;
  } casos[] = {
      {"success: no notice, no record", nullptr, {}},
      {"fonts missing", [] { throw FuenteAusente(); }, {"notice: " + fuente, "info: Exception: " + fuente}},
      {"an earlier report in use",
       [] { throw BorradoInformeCertificacion(); },
       {"notice: " + borrado, "info: Exception: " + borrado}},
      {"an earlier report that cannot be replaced, named",
       [] { throw BorradoInformeCertificacion("No se ha podido guardar «/p/i.pdf»: es una carpeta"); },
       {"notice: " + borrado + "\n\nNo se ha podido guardar «/p/i.pdf»: es una carpeta",
        "info: Exception: No se ha podido guardar «/p/i.pdf»: es una carpeta"}},
      {"a report that cannot be written",
       [] { throw core::IoError("No se ha podido guardar «/p/i.pdf»: el disco es de solo lectura"); },
       {"warning: Exception: No se ha podido guardar «/p/i.pdf»: el disco es de solo lectura",
        "notice: " + general + "\n\nNo se ha podido guardar «/p/i.pdf»: el disco es de solo lectura"}},
      {"any other failure",
       [] { throw std::runtime_error("disco lleno"); },
       {"warning: Exception: disco lleno", "notice: " + general}},
      {"a failure that is no std::exception",
       [] { throw 42; },
       {"warning: Exception: " + std::string(kExcepcionDesconocida), "notice: " + general}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    escritor.falla = c.falla;
    std::vector<std::string> secuencia;
    {
      nvtest::RegistroCapturado registro(secuencia);
      comunicarDesenlace(OnButtonInformeMM(estado, &host.cercana, escritor),
                         [&](const std::string& texto) { secuencia.push_back("notice: " + texto); });
    }
    EXPECT_EQ(secuencia, c.secuencia);
  }
  // Without sets: the notice alone, no record.
  estado.listadoConjuntosMM.clear();
  std::vector<std::string> secuencia;
  {
    nvtest::RegistroCapturado registro(secuencia);
    comunicarDesenlace(OnButtonInformeMM(estado, &host.cercana, escritor),
                       [&](const std::string& texto) { secuencia.push_back("notice: " + texto); });
  }
  EXPECT_EQ(secuencia, std::vector<std::string>{"notice: " + std::string(kSinConjuntosInforme)});
}

}  // namespace
}  // namespace ui
