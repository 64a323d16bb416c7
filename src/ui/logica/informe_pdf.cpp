// The report's real writer.
#include "ui/logica/informe_pdf.hpp"

#include "addon/conjuntos_complemento.hpp"
#include "addon/fixeddata.hpp"
#include "resultados/resultado_mm.hpp"

namespace ui {

// `destino` is not set here; the caller puts it in afterwards when it wants a path of its own.
report::EntornoInforme entornoInforme(std::function<void(const std::filesystem::path&)> abrir,
                                      report::Caras::Origen fuentes) {
  const addon::fixeddata::DatosFijos& f = addon::fixeddata::datos();
  report::EntornoInforme e;
  e.fuentes = std::move(fuentes);
  e.imagenesAddon = f.DirectorioImagenes;
  e.imagenesDoc = f.DirectorioImagenesDoc;
  e.directorioDoc = f.DirectorioDoc;
  e.fabricanteVersionComplemento = f.fabricanteVersionComplemento;
  e.textoFabricante = f.textoFabricante;
  e.abrir = std::move(abrir);
  return e;
}

void EscritorInformePdf::generar(const DatosInforme& datos) {
  report::DatosGeneracion g;
  g.objDatosEdificioOriginal = datos.objDatosEdificioOriginal;
  g.filename = datos.filename;
  g.datosAdministrativos = datos.datosAdministrativos;
  g.datosGenerales = datos.datosGenerales;
  // Each set is rated here, on every writing, so the results follow the sets as they stand now. A
  // null list simply gives a report without sets.
  if (datos.listadoConjuntosMM)
    for (const addon::ConjuntoComplemento* c : *datos.listadoConjuntosMM)
      g.conjuntos.push_back({c, resultados::resultadoMM(*c, estado_.proyectoAuxiliar)});
  if (datos.datosEconomicosPreciosEnergia) g.datosEconomicosPreciosEnergia = *datos.datosEconomicosPreciosEnergia;
  // Passed as copies, so the writer keeps its opener and faces for the next report.
  report::EntornoInforme e = entornoInforme(abrir_, fuentes_);
  e.destino = destino;
  // Assigned only once the report has been written: when generaInforme throws, `escrito_` still
  // holds the previous one.
  escrito_ = report::generaInforme(g, e);
}

}  // namespace ui
