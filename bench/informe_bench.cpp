// The report's layout and drawing, timed apart, on twenty chapters of first pages and
// certifications with star rows, arrows and tables.
#include <chrono>
#include <iostream>

#include "programa/programa.hpp"
#include "report/estilos.hpp"
#include "report/generador.hpp"
#include "tarvo/host.hpp"
#include "tarvo/standin/host_standin.hpp"

// Fills one Informe and one ResultadoMM with fixed values, appends the same seven pieces to a
// Historia twenty times, lays that story out as a Maqueta and draws it to PDF bytes. Each stage
// consumes what the one before produced, and four clock readings bound them. Host setup, add-on
// loading and the choice of typefaces come before the first reading, so they count in none of the
// three figures.
int main() {
  using reloj = std::chrono::steady_clock;
  tarvo::standin::Host anfitrion;
  // Declared after the host it refers to, so it is destroyed before it.
  tarvo::HostInstalado conHost(anfitrion);
  const auto& fijos = programa::cargarComplemento(NV_TARVO_DIR);
  const report::Caras caras = report::carasInforme({});
  report::Informe informe;
  informe.estilos = report::estilosInforme();
  informe.imagenesInforme = fijos.DirectorioImagenes / "informe";
  informe.imagenesAddon = fijos.DirectorioImagenes;
  informe.nombreProyecto = core::Value("Vivienda de prueba");
  informe.direccionProyecto = "Calle Mayor 1, 41001, Sevilla (Sevilla)";
  informe.tipoEdificio = core::Value("Unifamiliar");
  informe.annoConstruccion = core::Value(1975);
  informe.superficieHabitable = core::Value(120.5);
  informe.referenciaCatastral = core::Value::makeList({core::Value("1234567AB1234C0001XY")});
  informe.datosEconomicosPreciosEnergia = {core::Value(2.0), core::Value(3.5)};
  informe.hayMedidasNorvane = true;
  resultados::ResultadoMM r;
  r.porcAhorroDdaCal.valor = 27.3;
  r.porcAhorroDdaRef.valor = 12.1;
  r.ahorroEconomicoAnualTeorico.valor = 987.25;
  r.vanTeorico.valor = 12000.5;
  r.notaEmisionesAntes = tarvo::Letra::E;
  r.emisionesAntes = 45.2;
  r.notaEmisGlobales = tarvo::Letra::B;
  r.emisiones = 12.4;

  const auto t0 = reloj::now();
  report::Historia historia;
  // Only the heading changes between chapters, from Conjunto 1 to Conjunto 20; the project data
  // and the results are shared.
  for (int k = 0; k < 20; ++k) {
    historia.anade(report::cabecera(informe, core::Value("Conjunto " + std::to_string(k + 1))));
    historia.anade(report::datosDelInmueble(informe));
    historia.anade(report::analisisDemandasEnergeticas(informe, r));
    historia.anade(report::analisisEconomico(informe, r));
    historia.anade(report::saltoPagina());
    historia.anade(report::certificacionEnergetica(informe, r));
    // Closes the chapter, so the next heading starts on a new page.
    historia.anade(report::saltoPagina());
  }
  const auto t1 = reloj::now();
  // Building the document description is counted as layout, together with the Maqueta constructor.
  const report::Documento documento = report::documentoInforme(informe, caras);
  const report::Maqueta maqueta(documento, caras, historia);
  const auto t2 = reloj::now();
  const auto bytes = maqueta.pdf();
  const auto t3 = reloj::now();
  // A floating-point duration keeps the fractions of a millisecond that an integer one would cut
  // off.
  auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
  std::cout << "pages " << maqueta.paginas() << ", " << bytes.size() << " bytes\n"
            << "story   " << ms(t1 - t0) << " ms\n"
            << "layout  " << ms(t2 - t1) << " ms\n"
            << "drawing " << ms(t3 - t2) << " ms\n";
  return 0;
}
