// nv-informe [--idioma código] [proyecto.tarvo] [salida.pdf]: the add-on started on a project (the sample when none
// is named) as the window program starts it, then the PDF report of its measure sets, written to
// `salida.pdf` or beside the project as the report names itself; prints its path and page count.
// When no report can be made it prints what the main window's notice says and exits 1.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/errors.hpp"
#include "core/proceso.hpp"
#include "programa/programa.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"
#include "ui/logica/informe_pdf.hpp"

int main(int argc, char** argv) {
  core::preparaPrograma();
  namespace fs = std::filesystem;
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  // --idioma <código>: the host's language ("es" by default, "ca": Catalan), as the main program takes it.
  std::string idioma = "es";
  bool malUso = false, conIdioma = false;
  for (auto a = argumentos.begin(); a != argumentos.end();) {
    if (*a != "--idioma") {
      ++a;
    } else if (a + 1 == argumentos.end() || conIdioma || (a[1] != "es" && a[1] != "ca")) {
      malUso = true;
      break;
    } else {
      idioma = a[1];
      conIdioma = true;
      a = argumentos.erase(a, a + 2);
    }
  }
  if (malUso || argumentos.size() > 2 || (!argumentos.empty() && argumentos[0].starts_with("-"))) {
    std::cerr << "uso: " << argv[0] << " [--idioma es|ca] [proyecto.tarvo] [salida.pdf]\n";
    return 2;
  }
  const fs::path proyecto = argumentos.empty() ? fs::path(NV_DATA_DIR) / "muestra.tarvo" : fs::path(argumentos[0]);
  tarvo::standin::Host anfitrion;
  anfitrion.fijaIdioma(idioma);
  tarvo::HostInstalado conHost(anfitrion);
  try {
    programa::cargarComplemento(NV_TARVO_DIR);
    programa::SesionVentanas sesion({.archivo = proyecto, .entrada = programa::Entrada::Complemento},
                                    {fs::path(NV_DATA_DIR) / "catalogo.sql", NV_IMAGENES_PRODUCTOS_DIR});
    if (const auto aviso = sesion.arrancar()) std::cerr << *aviso << "\n";
    addon::EstadoComplemento& estado = sesion.sesion().estado();
    tarvo::MainWindow& ventana = sesion.sesion().ventana();
    ui::DatosInforme datos;
    datos.objDatosEdificioOriginal = estado.objDatosEdificioOriginal;
    datos.datosAdministrativos = ventana.panel(tarvo::PanelId::DatosAdministrativos).cogerDatos();
    datos.datosGenerales = ventana.panel(tarvo::PanelId::DatosGenerales).cogerDatos();
    // Named after the project given, in the current folder: the sample's folder is the sources'.
    datos.filename = core::Value((fs::current_path() / proyecto.filename()).string());
    datos.listadoConjuntosMM = &estado.listadoConjuntosMM;
    datos.datosEconomicosPreciosEnergia = &estado.datosEconomicosPreciosEnergia;
    ui::EscritorInformePdf escritor(estado, {});
    if (argumentos.size() == 2) escritor.destino = fs::absolute(argumentos[1]);
    const ui::DesenlaceInforme desenlace = ui::generarInforme(datos, escritor);
    if (desenlace.aviso) {
      std::cerr << ui::textoAviso(desenlace) << "\n";
      return 1;
    }
    std::cout << escritor.escrito()->ruta.string() << "\n" << escritor.escrito()->paginas << "\n";
  } catch (const std::exception& e) {
    std::cerr << core::textoDelError(std::current_exception()) << "\n";
    return 1;
  }
  return 0;
}
