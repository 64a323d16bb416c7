// The report's construction, its document and the first pages of a set's chapter.
#include "report/generador.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "addon/conjuntos_complemento.hpp"
#include "addon/traduccion.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "model/proyecto/datos_administrativos.hpp"
#include "model/proyecto/registro_modelo.hpp"
#include "report/errores.hpp"
#include "resultados/medidas.hpp"
#include "resultados/texto.hpp"

namespace report {
namespace {

namespace fs = std::filesystem;

std::string _C(std::string_view t) { return addon::traducir(t); }

// The members of the host's rating object the report reads.
constexpr std::string_view kDatosIniciales = "datosIniciales";
constexpr std::string_view kTipoEdificio = "tipoEdificio";
constexpr std::string_view kArea = "area";

// Every value the report prints through this wrapper takes the form core::toText gives it,
// whatever type the value holds.
std::string texto(const core::Value& v) { return core::toText(v); }

// Builds "Calle Mayor 1, 28001, Madrid (Madrid)". The parts are joined without looking at them, so
// an empty one still leaves its comma or brackets in the text.
std::string direccion(const model::EdificioTarvo& e) {
  return texto(e.direccion) + ", " + texto(e.codigoPostal) + ", " + texto(e.localidadEscrita()) + " (" +
         texto(e.provincia) + ")";
}

// Turns centimetres into the page's own unit, 72 to 2.54 cm: 0.7 cm, the usual row height, is
// about 19.8. Sizes written without cm() or kCm, as the footer's are, are already in that unit.
double cm(double v) { return v * kCm; }

const Color kGrisLineas = kGrisInforme;

// The grey rules of the report's tables.
Tabla::Trazo regla(Tabla::Linea linea, Tabla::Rango rango, double grosor) {
  // Fixes the colour, so that a caller gives just the side of the cells, the range and the
  // thickness. A range reads as first column, first row, last column, last row, and a negative
  // number counts back from the end.
  return {linea, rango, grosor, kGrisLineas};
}

// Gives every row a height. The element type is optional because a table may also be made without
// heights, as the second table of certificacionEnergetica is.
std::vector<std::optional<double>> altos(std::initializer_list<double> v) {
  return std::vector<std::optional<double>>(v.begin(), v.end());
}

// Top padding 0 and content centred vertically in every cell: the report's tables' common rules.
void sinRellenoArribaCentrado(Tabla& t) {
  // The empty range stands for the whole table. A nullopt leaves that side's padding, and below it
  // the horizontal alignment, as the table already has them; just the top padding and the vertical
  // alignment are set.
  t.rellenos.push_back({{}, std::nullopt, std::nullopt, 0.0, std::nullopt});
  t.alineaciones.push_back({{}, std::nullopt, AlineacionV::Medio});
}

std::filesystem::path imagenesInforme(const EntornoInforme& e) { return e.imagenesAddon / "informe"; }

// The host's documents folder, the report's place for a project never saved, made when missing (a
// fresh account has none yet); any other folder must exist. Throws core::IoError naming the report.
void haceCarpetaDocumentos(const fs::path& informe, const fs::path& directorioDoc) {
  // The paths are compared as written, so the folder is made just when the report lies directly in
  // directorioDoc. A report in a subfolder of it, or beside a saved project, returns here and a
  // missing folder shows up later, when the file is written.
  const fs::path carpeta = informe.parent_path();
  if (directorioDoc.empty() || carpeta != directorioDoc) return;
  std::error_code ec;
  if (fs::is_directory(carpeta, ec)) return;
  fs::create_directories(carpeta, ec);
  // A folder that another program made between the check above and the call is no error for
  // create_directories, so ec is clear and the work goes on.
  if (!ec) return;
  // What stands in the way is named as the file system would name it for the report itself.
  if (ec == std::errc::file_exists) ec = std::make_error_code(std::errc::not_a_directory);
  throw core::IoError(core::mensajeNoSeGuarda(informe, core::mensajeMotivoSistema(ec)));
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// Naming, address, maker measures

fs::path rutaInforme(const core::Value& filename, const fs::path& directorioDoc, std::string_view fabricante) {
  // With maker "X", "/obra/casa.tarvo" gives "/obra/casa_informeXMedidasMejora.pdf". Without a
  // project file the name is "informeXMedidasMejora.pdf" in the documents folder, with no leading
  // underscore since no project name comes before it.
  std::string sufijo = "_informe" + std::string(fabricante) + "MedidasMejora.pdf";
  if (filename.isNull() || (filename.isText() && filename.text().empty()))
    return directorioDoc / ("informe" + std::string(fabricante) + "MedidasMejora.pdf");
  const fs::path proyecto(filename.isText() ? filename.text() : texto(filename));
  const std::string nombre = proyecto.filename().string();
  constexpr std::string_view kExtension = ".tarvo";
  // The project's extension is cut by hand and any other ending is left to stem(). The two differ
  // for a file called just ".tarvo": stem() would keep the whole name, while the cut leaves an
  // empty base. For "casa.v2", stem() gives "casa".
  std::string base = nombre;
  if (base.size() >= kExtension.size() &&
      base.compare(base.size() - kExtension.size(), kExtension.size(), kExtension) == 0)
    base.resize(base.size() - kExtension.size());
  else
    base = proyecto.stem().string();
  // The report goes next to its project. A project name without a folder has an empty parent path,
  // so the result is then a relative path too.
  return proyecto.parent_path() / (base + sufijo);
}

// Gives the same form of address as the building's data page, but from the administrative data
// alone; generaInforme also hands the general data to edificioDeTarvo.
std::string getDireccionProyecto(const core::Value& administrativos) {
  return direccion(model::edificioDeTarvo(administrativos));
}

// The answer is kept per set by capituloConjunto and decides whether the demand table shows stars.
bool comprobacionHayMedidasNorvane(const addon::ConjuntoComplemento& conjunto) {
  return resultados::hayMedidasFabricante(conjunto);
}

// ------------------------------------------------------------------------------------------------
// Header, footer, page label, document

Historia cabecera(const Informe& informe, const core::Value& nombreConjunto) {
  Historia h;
  h.anade(imagen(addon::enSuIdioma(informe.imagenesInforme / "Imagen3.png"), PAGE_WIDTH, 191));
  h.anade(espacio(0, cm(0.8)));
  // The set's name is the user's text, so it goes through parrafoDeUsuario; the report's own
  // sentences go through parrafo with escapa.
  h.anade(parrafoDeUsuario(texto(nombreConjunto), informe.estilos.titulo1));
  return h;
}

PBloque pie1(const Informe& informe) {
  using C = Tabla::Celda;
  const C vacia("");
  // The picture is 500 wide in a column of 150, so once centred it overhangs by 175 on each side.
  // The columns add up to 600, with 225 before the middle one, which puts the picture from 50 to
  // 550. The empty cells give it that room: changing a width shifts the footer.
  Tabla t(
      {{vacia, vacia, vacia, vacia, vacia},
       {vacia, vacia, vacia, vacia, vacia},
       {vacia, C("  "), C(imagen(addon::enSuIdioma(informe.imagenesAddon / "pie_pagina.png"), 500, 80)), vacia, vacia}},
      {50, 175, 150, 175, 50}, altos({1, 20, 35}));
  // This centring is what shares the picture's overhang equally between both sides, and between
  // above and below its row of 35.
  t.alineaciones.push_back({{}, Alineacion::Centro, AlineacionV::Medio});
  return tabla(std::move(t));
}

Documento documentoInforme(const Informe& informe, const Caras&) {
  Documento d;
  d.ancho = PAGE_WIDTH;
  d.alto = PAGE_HEIGHT;
  // The names "PagInicial" and "RestoPag" are the ones capituloConjunto passes to cambioPlantilla,
  // so they must change together. The two templates share margins and width and differ in the
  // height of their frames.
  d.plantillas.push_back({"PagInicial", {"framePagInicial", kMargen, kMargen, anchoPag, altoPagInicial}, {}});
  d.plantillas.push_back({"RestoPag", {"frameRestoPag", kMargen, kMargen, anchoPag, altoRestoPag}, {}});
  // The later-pages layout carries the footer: it keeps 2.54 cm free above and below (the footer's
  // band), and the report's own side margins, so the report's 18 cm tables fit its frame as they fit
  // the templates'.
  const PBloque pie = pie1(informe);
  // The footer's drawing made before the template: built inside it, GCC 12 takes the frame's id for
  // unset on the way out should it throw (-Wmaybe-uninitialized), which it is not.
  std::function<void(Lienzo&, int)> alEmpezar = [pie](Lienzo& pagina, int) { pagina.dibujaBloque(*pie, -10, 10, 50); };
  d.posteriores = Plantilla{"Later", {"normal", kMargen, 72, anchoPag, PAGE_HEIGHT - 144}, std::move(alEmpezar)};
  // The banner of the first page shows this title in its picture.
  d.titulo = _C("Informe de medidas de mejora");
  // Prints, for example, "3 / 12". The text is aligned by its right end at 19.5 cm, so longer
  // numbers grow to the left and the edge stays put.
  d.rotulo = [](Lienzo& pagina, int numero, int total) {
    pagina.fuente("Verdana", 7);
    pagina.colorRelleno(kNegro);
    pagina.textoDerecha(19.5 * kCm, 1.25 * kCm, std::to_string(numero) + " / " + std::to_string(total));
  };
  return d;
}

// ------------------------------------------------------------------------------------------------
// Building data

Historia datosDelInmueble(const Informe& informe) {
  // Two tables make up the section: the upper one holds what the user typed and may grow, the
  // lower one keeps fixed rows for short data.
  const Estilos& e = informe.estilos;
  Historia h = titulosApartados(informe.imagenesInforme, "Datos del inmueble");
  h.anade(espacio(0, cm(0.3)));
  Tabla arriba(
      {{parrafo(escapa(_C("Nombre del inmueble ")), e.tabla1Contenidos),
        parrafoDeUsuario(texto(informe.nombreProyecto), e.titulo2)},
       {parrafo(escapa(_C("Dirección ")), e.tabla1Contenidos), parrafoDeUsuario(informe.direccionProyecto, e.titulo2)}},
      {cm(4.5), cm(13.5)}, altos({cm(0.7), cm(0.7)}));
  // The building's name and address are the user's: however long, each keeps clear of the other.
  arriba.altosMinimos = true;
  sinRellenoArribaCentrado(arriba);
  h.anade(tabla(std::move(arriba)));
  h.anade(espacio(0, cm(0.3)));
  // An empty list of cadastral references leaves its cell empty.
  std::string referencia;
  // Of several cadastral references just the first is printed, because the cell has room for one
  // line. A value that is neither list nor tuple is printed whole.
  const core::Value& refs = informe.referenciaCatastral;
  if ((refs.isList() || refs.isTuple()) && !refs.items().empty())
    referencia = texto(refs.items().front());
  else if (!refs.isList() && !refs.isTuple())
    referencia = texto(refs);
  // The columns add up to 18 cm (3.5 + 5.5 + 4 + 5), as those of the table above do (4.5 + 13.5),
  // so both tables keep the same edges.
  Tabla abajo({{parrafo(escapa(_C("Características")), e.tabla1Contenidos),
                parrafo(escapa(texto(informe.tipoEdificio)), e.tabla1ContenidosN),
                parrafo(escapa(_C("Referencia catastral")), e.tabla1Contenidos),
                parrafo(escapa(referencia), e.tabla1ContenidosN)},
               {parrafo(escapa(_C("Año construcción")), e.tabla1Contenidos),
                parrafo(escapa(texto(informe.annoConstruccion)), e.tabla1ContenidosN),
                parrafo(escapa(_C("Superficie habitable")), e.tabla1Contenidos),
                parrafo(escapa(texto(informe.superficieHabitable) + " m2"), e.tabla1ContenidosN)}},
              {cm(3.5), cm(5.5), cm(4.0), cm(5.0)}, altos({cm(0.7), cm(0.7)}));
  // Row 1 is the last one, so this is the single line between the two rows, across the full width.
  abajo.trazos.push_back(regla(Tabla::Linea::Encima, {0, 1, -1, -1}, 1.4));
  // With four columns, -2 is column 2 again: this thick upright separates the left pair of label
  // and value from the right pair.
  abajo.trazos.push_back(regla(Tabla::Linea::Antes, {2, 0, -2, -1}, 1.4));
  // Thin uprights stand before columns 1, 2 and 3. The one before column 2 falls on the thick rule
  // and, being of the same grey, does not show.
  abajo.trazos.push_back(regla(Tabla::Linea::Antes, {1, 0, -1, -1}, 0.2));
  sinRellenoArribaCentrado(abajo);
  h.anade(tabla(std::move(abajo)));
  return h;
}

// ------------------------------------------------------------------------------------------------
// Demand analysis

std::vector<Estrella> estrellas(std::optional<double> p, bool esCalefaccion, bool hayMedidasNorvane) {
  // An empty result means "no stars at all", which the caller draws as an empty cell; it is not
  // the same as five white ones. It is given for a missing or negative saving and for a set
  // without the maker's measures.
  if (!p || *p < 0 || !hayMedidasNorvane) return {};
  int verdes = 2;
  if (esCalefaccion) {
    // Heating starts at three green stars: a saving of 14.9 gives 3, 15 gives 4, and 35 or more
    // gives 5. A limit belongs to the higher step.
    verdes = 3 + (*p < 15 ? 0 : *p < 35 ? 1 : 2);
  } else {
    // Cooling starts at two and has lower limits: 4 gives 2, 5 gives 3, 10 gives 4, and 20 or more
    // gives 5.
    verdes += *p < 5 ? 0 : *p < 10 ? 1 : *p < 20 ? 2 : 3;
  }
  // The row is five stars long and neither scale goes above 5, which keeps the fill below inside
  // the vector. A new step must respect that, or the row must grow with it.
  std::vector<Estrella> r(5, Estrella::Blanca);
  std::fill(r.begin(), r.begin() + verdes, Estrella::Verde);
  return r;
}

Historia analisisDemandasEnergeticas(const Informe& informe, const resultados::ResultadoMM& resultado) {
  const Estilos& e = informe.estilos;
  Historia h = titulosApartados(informe.imagenesInforme, _C("Análisis demandas energéticas"));
  h.anade(espacio(0, cm(0.3)));
  // Both pictures are loaded once here and reused for every star of the two rows.
  const Imagen verde(informe.imagenesInforme / "estrella_verde.png");
  const Imagen blanca(informe.imagenesInforme / "estrella_blanca.png");
  auto celdaEstrellas = [&](const std::vector<Estrella>& fila) -> Tabla::Celda {
    if (fila.empty()) return Tabla::Celda(Historia{});
    std::vector<Tabla::Celda> celdas;
    for (Estrella s : fila)
      celdas.emplace_back(std::make_shared<BloqueImagen>(s == Estrella::Verde ? verde : blanca, 15, 15));
    // The stars sit in a table of their own, five columns of 1.25 cm, so 6.25 cm in all, which
    // fits the 7 cm column that receives it.
    return Tabla::Celda(tabla(Tabla({celdas}, std::vector<double>(5, cm(1.25)), altos({cm(1)}))));
  };
  const std::optional<double> cal = resultado.porcAhorroDdaCal.valor;
  const std::optional<double> ref = resultado.porcAhorroDdaRef.valor;
  // The percentage is printed whether or not there are stars: without the maker's measures the row
  // keeps its figure and loses only its last cell.
  Tabla t({{parrafo(escapa(_C("Reducción demanda calefacción")), e.tabla1Contenidos),
            parrafo(escapa(resultados::porcentaje(cal)), e.tabla2ContenidosN),
            celdaEstrellas(estrellas(cal, true, informe.hayMedidasNorvane))},
           {parrafo(escapa(_C("Reducción demanda refrigeración")), e.tabla1Contenidos),
            parrafo(escapa(resultados::porcentaje(ref)), e.tabla2ContenidosN),
            celdaEstrellas(estrellas(ref, false, informe.hayMedidasNorvane))}},
          {cm(6.5), cm(4.5), cm(7)}, altos({cm(0.7), cm(0.7)}));
  t.trazos.push_back(regla(Tabla::Linea::Encima, {0, 1, -1, 1}, 1.4));
  t.trazos.push_back(regla(Tabla::Linea::Antes, {1, 0, 2, -1}, 0.2));
  sinRellenoArribaCentrado(t);
  h.anade(tabla(std::move(t)));
  return h;
}

// ------------------------------------------------------------------------------------------------
// Economic analysis

namespace {

// The saving arrow's drawing: the height of its box, the foot of its body (the lowest it draws, y
// upwards from the box's foot) and the width of its outline.
constexpr double kAltoFlecha = 200;
// Both the drawing and flechaBajoLaTabla use this value, so moving the arrow's body also moves the
// note below the table.
constexpr double kPieFlecha = 60;
constexpr double kGrosorFlecha = 1;
// The economic table: two rows of 0.7 cm; the arrow's cell spans both, with no padding on top and
// this much below.
constexpr double kFilaEconomica = 0.7 * kCm;
constexpr double kRellenoAbajoEconomico = 3;

// How far the arrow reaches below the economic table: its box is taller than the two rows and
// centred on its cell.
double flechaBajoLaTabla() {
  // The height in which the arrow is centred: both rows, about 39.7, less the bottom padding,
  // about 36.7. The top padding is 0 and takes nothing off.
  const double celda = 2 * kFilaEconomica - kRellenoAbajoEconomico;
  // Measured down from the table's top, the box ends at (36.7 + 200) / 2 = 118.3. The lowest ink
  // is 59.5 above that, the body's foot less half its outline, so at 58.8. Taking off the table's
  // 39.7 leaves about 19.2 below it. The max keeps the gap from turning negative if the rows grow.
  return std::max(0.0, (celda + kAltoFlecha) / 2 - (kPieFlecha - kGrosorFlecha / 2) - 2 * kFilaEconomica);
}

}  // namespace

PBloque dibujaFlechaAhorroEnergetico(double ahorro) {
  // The three lines are made here and copied into the drawing, which thus needs nothing from this
  // call once it has returned.
  const std::string linea1 =
      addon::traducir(core::Mensaje(addon::traducible("Puedes ahorrar %s €"), {resultados::textoHost(ahorro)}));
  const std::string linea2 = _C("al año en la factura");
  const std::string linea3 = _C("energética");
  return dibujado(
      [=](Lienzo& l) {
        const Color verde = Color::rgb255(0, 176, 80);
        l.colorRelleno(verde);
        l.colorTrazo(verde);
        l.grosor(kGrosorFlecha);
        // The head of the arrow, with its point at 140. Its base lies at 100, and the body drawn
        // next reaches up to 110, so the two overlap and no gap shows between them.
        l.poligono({{10, 100}, {90, 140}, {180, 100}, {10, 100}}, true, true);
        l.rectangulo(35, kPieFlecha, 120, 50, true, true);
        l.fuente("Verdana", 10);
        // Text is painted in the fill colour, so white is set only after the green shapes are
        // done. The three lines then go downwards, at 102, 82 and 62, within the body.
        l.colorRelleno(kBlanco);
        l.texto(35, 102, linea1);
        l.texto(45, 82, linea2);
        l.texto(70, 62, linea3);
      },
      400, kAltoFlecha);
}

Historia analisisEconomico(const Informe& informe, const resultados::ResultadoMM& resultado) {
  const Estilos& e = informe.estilos;
  Historia h = titulosApartados(informe.imagenesInforme, _C("Análisis económico"));
  h.anade(espacio(0, cm(0.3)));
  // The figure is kept both as a number, for the arrow, and as text, for the table. Without a
  // number no arrow is drawn and its cell stays empty.
  const std::optional<double> ahorro = resultados::cifraInformeRedondeada(resultado.ahorroEconomicoAnualTeorico.valor);
  const std::string textoAhorro = resultados::cifraInforme(resultado.ahorroEconomicoAnualTeorico.valor);
  const std::string textoVan = resultados::cifraInforme(resultado.vanTeorico.valor);
  Tabla::Celda flecha("");
  if (ahorro) flecha = Tabla::Celda(dibujaFlechaAhorroEnergetico(*ahorro));
  Tabla t({{parrafo(escapa(_C("Ahorro económico anual")), e.tabla1Contenidos),
            parrafo(escapa(textoAhorro), e.tabla2ContenidosN), flecha},
           {parrafo(escapa(_C("Incremento valor inmueble")), e.tabla1Contenidos),
            parrafo(escapa(textoVan), e.tabla2ContenidosN), ""}},
          {cm(6.5), cm(3.5), cm(8)}, altos({kFilaEconomica, kFilaEconomica}));
  t.alineacionH = Alineacion::Izquierda;
  t.trazos.push_back(regla(Tabla::Linea::Encima, {0, 1, 1, 1}, 1.4));
  t.trazos.push_back(regla(Tabla::Linea::Antes, {1, 0, 1, 1}, 0.2));
  // Must match what flechaBajoLaTabla assumes: top padding 0 and this same constant below, with
  // rows of kFilaEconomica. Otherwise the note under the table no longer clears the arrow.
  t.rellenos.push_back({{}, std::nullopt, std::nullopt, 0.0, kRellenoAbajoEconomico});
  // Joins column 2 over both rows for the arrow; the empty text given as the second row's last
  // cell just keeps the row complete.
  t.uniones.push_back({2, 0, 2, 1});
  t.alineaciones.push_back({{}, std::nullopt, AlineacionV::Medio});
  h.anade(tabla(std::move(t)));
  // The figures are the host's cost row's, and the measures' own costs, listed further on, others:
  // said below the arrow's foot, which reaches below the table.
  if (resultado.costesTarvo) {
    // With the arrow the gap is about 19.2 + 8.5 = 27.7; without it, the plain 0.3 cm. The arrow
    // overflows its table, so the flow does not count that part and the note would be printed over
    // it.
    h.anade(espacio(0, (ahorro ? flechaBajoLaTabla() : 0.0) + cm(0.3)));
    h.anade(parrafo(escapa(addon::traducir(resultados::avisoCostesTarvo(*resultado.costesTarvo))), e.tablaContenidosMini));
  }
  // Why the value increase is "-" when its costs give no year to analyse.
  if (resultado.sinAnalisisEconomico) {
    h.anade(espacio(0, cm(0.3)));
    h.anade(parrafo(escapa(addon::traducir(*resultado.sinAnalisisEconomico)), e.tablaContenidosMini));
  }
  // These notes explain how the value increase was worked out, so they are left out when the table
  // shows "-" for it.
  if (textoVan != "-") {
    const auto& precios = informe.datosEconomicosPreciosEnergia;
    // The two figures are read from the end of the list: the rise in energy prices, then the
    // interest. A list ending in 3, 5 prints 3 % and 5 %. A shorter list stops the report, but
    // just when these notes are due.
    if (precios.size() < 2) throw core::IndexError("datosEconomicosPreciosEnergia: faltan el incremento y el interés");
    h.anade(espacio(0, cm(1.0)));
    h.anade(parrafo(
        escapa(_C("El incremento de valor del inmueble corresponde al VAN (Valor actual neto), el cual estima \n"
                  "            el valor actual de los desembolsos y de los ingresos en euros, actualizándolos al "
                  "momento inicial \n            y aplicando un tipo de descuento en función del riesgo que "
                  "conlleva el proyecto.")),
        e.tablaContenidosMini));
    h.anade(espacio(0, cm(0.1)));
    h.anade(parrafo(escapa(addon::traducir(core::Mensaje(
                        addon::traducible("Se ha considerado un incremento anual del precio de la energía de %s %%\n."),
                        {resultados::formaDeTexto(precios[precios.size() - 2])}))),
                    e.tablaContenidosMini));
    h.anade(espacio(0, cm(0.1)));
    h.anade(parrafo(escapa(addon::traducir(core::Mensaje(
                        addon::traducible("Se ha considerado un tipo de interés o coste de oportunidad de %s %%."),
                        {resultados::formaDeTexto(precios.back())}))),
                    e.tablaContenidosMini));
  }
  return h;
}

// ------------------------------------------------------------------------------------------------
// Energy certification

PBloque DibujaFlecha(char letra, double valor, std::string_view primariaOEmisiones) {
  // A gives 0 and G gives 6. The letter is not checked here: the caller must pass one from A to G,
  // or the arrow lands off the scale.
  const int k = letra - 'A';
  // Any text other than "primaria" picks the right-hand column, 1.45 cm further on.
  const double x = primariaOEmisiones == "primaria" ? cm(4.6) : cm(6.05);
  // Each letter stands 0.69 cm below the one before: A at 4.55 cm, C at 3.17 cm, G at 0.41 cm.
  // These numbers follow the scale's picture, so a picture of another size needs others.
  const double y = cm(4.55) - k * cm(0.69);
  const std::string t = resultados::entero(valor);
  return dibujado([=](Lienzo& l) {
    // The outline makes the arrow's body: the polygon is just 0.1 cm high, and a line of 0.5 cm
    // adds 0.25 cm on each side. The result is about 0.6 cm high, less than the 0.69 cm between
    // letters.
    l.grosor(cm(0.5));
    l.colorTrazo(kNegro);
    l.colorRelleno(kNegro);
    // With an outline this thick, mitred joins would shoot out of the polygon's sharp corners;
    // round ones give it a soft tip.
    cairo_set_line_join(l.cairo(), CAIRO_LINE_JOIN_ROUND);
    l.poligono({{x + cm(0.15), y},
                {x + cm(0.9), y},
                {x + cm(0.9), y + cm(0.1)},
                {x + cm(0.15), y + cm(0.1)},
                {x, y + cm(0.05)},
                {x + cm(0.15), y},
                {x + cm(0.5), y}},
               true, true, false);
    l.fuente("Verdana", 14);
    l.colorRelleno(kBlanco);
    // The baseline is 0.15 cm under the polygon, which centres the white figure roughly on the
    // black body; its right end stays fixed for any number of digits.
    l.textoDerecha(x + cm(0.9), y - cm(0.15), t);
  });
}

Historia certificacionEnergetica(const Informe& informe, const resultados::ResultadoMM& resultado) {
  const Estilos& e = informe.estilos;
  Historia h = titulosApartados(informe.imagenesInforme, _C("Certificación energética"));
  h.anade(espacio(0, cm(0.1)));
  // The last two columns start at 4.3 and 5.8 cm, and DibujaFlecha draws from 4.6 and 6.05 cm, so
  // each heading stands over its arrow. The widths here and the positions there go together.
  Tabla cabeza({{parrafo("", e.tabla3Contenidos), parrafo(escapa(_C("Certificación actual")), e.tabla3Contenidos),
                 parrafo(escapa(_C("Certificación rehabilitación")), e.tabla3Contenidos)}},
               {cm(4.3), cm(1.5), cm(1.5)}, altos({cm(0.3)}));
  cabeza.alineacionH = Alineacion::Izquierda;
  sinRellenoArribaCentrado(cabeza);
  h.anade(tabla(std::move(cabeza)));
  h.anade(espacio(0, cm(0.1)));
  const Imagen escala(informe.imagenesInforme / "escalaCertificacion.png");
  const double util = anchoPag - 12;
  Tabla tabla2(
      {{Tabla::Celda(std::make_shared<BloqueImagen>(escala, escala.ancho(), escala.alto())),
        parrafo(escapa(_C("Certificación energética al implementar las medidas de mejora propuestas.")),
                e.tabla1Contenidos)},
       {"", parrafo(escapa(_C("La estimación del ahorro energético y económico para los consumos asociados a "
                              "calefacción, refrigeración y agua caliente sanitaria se ha realizado bajo unas "
                              "condiciones de uso y funcionamiento estándar. \nSe excluyen consumos sociados a TV, "
                              "electrodomésticos u otros.")),
                    e.tabla1Contenidos)}},
      {util / 2, util / 2});
  sinRellenoArribaCentrado(tabla2);
  // The scale's picture takes column 0 over both rows, with the two texts one above the other
  // beside it. No heights are given, so the rows follow their contents.
  tabla2.uniones.push_back({0, 0, 0, 1});
  h.anade(tabla(std::move(tabla2)));
  // An arrow whose letter is not one of the scale's or whose value is no number is left out.
  auto flecha = [&](const std::optional<tarvo::Letra>& nota, const std::optional<double>& valor, const char* columna) {
    const std::string letra = nota ? std::string(tarvo::texto(*nota)) : std::string();
    // This is the check DibujaFlecha relies on: exactly one character from A to G, and a finite
    // value to round to an integer.
    if (letra.size() != 1 || letra[0] < 'A' || letra[0] > 'G' || !valor || !std::isfinite(*valor)) {
      spdlog::info("Flecha de certificación omitida: letra «{}», valor {}", letra,
                   valor ? resultados::textoHost(*valor) : std::string("ninguno"));
      return;
    }
    h.anade(DibujaFlecha(letra[0], *valor, columna));
  };
  // The last argument only chooses the column. "primaria" is the one for the current certification
  // and "emisiones" the one for the renovated building; both arrows show emissions. They are added
  // right after the table because they are drawn over its picture: anything put in between would
  // move them off the scale.
  flecha(resultado.notaEmisionesAntes, resultado.emisionesAntes, "primaria");
  flecha(resultado.notaEmisGlobales, resultado.emisiones, "emisiones");
  return h;
}

// ------------------------------------------------------------------------------------------------
// The chapter

Historia conjuntoSinCalificar(const Informe& informe) {
  Historia h = titulosApartados(informe.imagenesInforme, _C("Resultados"));
  h.anade(espacio(0, cm(0.3)));
  h.anade(parrafo(escapa(_C(kConjuntoSinCalificar)), informe.estilos.tabla1Contenidos));
  return h;
}

Historia paginaInicialConjuntoMM(const Informe& informe, const ConjuntoInforme& c) {
  Historia h = cabecera(informe, c.conjunto->value(model::RegistroModelo::nombre));
  h.anade(espacio(0, cm(1.2)));
  h.anade(datosDelInmueble(informe));
  h.anade(espacio(0, cm(1.2)));
  // No figure of a rating stands for a set not rated, nor its label: the page says why.
  if (c.resultado.sinCalificar) {
    // Leaves out the demand, economic and certification sections together. The chapter itself goes
    // on, and capituloConjunto still adds the pages of the set's measures.
    h.anade(conjuntoSinCalificar(informe));
    return h;
  }
  h.anade(analisisDemandasEnergeticas(informe, c.resultado));
  h.anade(espacio(0, cm(1.2)));
  h.anade(analisisEconomico(informe, c.resultado));
  h.anade(saltoPagina());
  h.anade(certificacionEnergetica(informe, c.resultado));
  return h;
}

Historia capituloConjunto(Informe& informe, const ConjuntoInforme& c) {
  // Has to come before the first page is built, since the demand table reads it from the report.
  // It is overwritten for each set, which is why the report is taken by a reference that can be
  // changed.
  informe.hayMedidasNorvane = comprobacionHayMedidasNorvane(*c.conjunto);
  Historia h = paginaInicialConjuntoMM(informe, c);
  h.anade(cambioPlantilla("RestoPag"));
  h.anade(espacio(0, cm(2)));
  // Adds its pages to h itself instead of returning a story of its own.
  paginasMedidas(h, informe, *c.conjunto);
  // The change is asked for before the break, so that the page the break opens, where the next set
  // starts, uses the first-page template.
  h.anade(cambioPlantilla("PagInicial"));
  h.anade(saltoPagina());
  return h;
}

// ------------------------------------------------------------------------------------------------
// The construction

InformeEscrito generaInforme(const DatosGeneracion& datos, const EntornoInforme& entorno) {
  const Caras caras = carasInforme(entorno.fuentes);
  Informe informe;
  informe.estilos = estilosInforme();
  informe.caras = caras;
  // A destination given by the caller wins; the name is worked out from the project only without
  // one.
  informe.filename = entorno.destino
                         ? *entorno.destino
                         : rutaInforme(datos.filename, entorno.directorioDoc, entorno.fabricanteVersionComplemento);
  // What cannot be replaced is found before anything is built.
  std::error_code ec;
  // symlink_status looks at the link itself and not at its target, so a symbolic link is refused
  // here just as a folder is, even if it leads to a regular file. When nothing is there the test
  // below does not hold and the work goes on.
  const fs::file_status estado = fs::symlink_status(informe.filename, ec);
  if (fs::exists(estado) && !fs::is_regular_file(estado)) {
    const core::Mensaje detalle = core::mensajeNoSeGuarda(
        informe.filename, core::Mensaje(addon::traducible("existe y no es un archivo que se pueda reemplazar")));
    spdlog::info("Exception: {}", detalle.texto());
    throw BorradoInformeCertificacion(detalle);
  }
  // A write-protected older report is one the file system would not let go of either.
  try {
    // Turned into the same exception as above, so the caller has one type to handle for an older
    // report that cannot be replaced, with the reason in its message.
    core::compruebaReemplazable(informe.filename);
  } catch (const core::IoError& e) {
    spdlog::info("Exception: {}", e.what());
    throw BorradoInformeCertificacion(e.mensaje());
  }
  informe.imagenesInforme = imagenesInforme(entorno);
  informe.imagenesAddon = entorno.imagenesAddon;
  informe.imagenesDoc = entorno.imagenesDoc;
  // The address, name, year and cadastral references come from this one reading; the building type
  // and the area come from the original building's object further down.
  const model::EdificioTarvo edificio = model::edificioDeTarvo(datos.datosAdministrativos, &datos.datosGenerales);
  informe.objDatosEdificioOriginal = datos.objDatosEdificioOriginal;
  informe.nombreProyecto = edificio.nombre;
  informe.direccionProyecto = direccion(edificio);
  const core::Value& iniciales = datos.objDatosEdificioOriginal.object().get(kDatosIniciales);
  informe.tipoEdificio = iniciales.object().get(kTipoEdificio);
  informe.annoConstruccion = edificio.anyoConstruccion;
  informe.superficieHabitable = iniciales.object().get(kArea);
  informe.referenciaCatastral = edificio.referenciasCatastrales;
  informe.datosEconomicosPreciosEnergia = datos.datosEconomicosPreciosEnergia;

  Historia historia;
  // The chapters are built in the order of the sets and share one report object, whose per-set
  // flag each call renews.
  for (const ConjuntoInforme& c : datos.conjuntos) historia.anade(capituloConjunto(informe, c));
  Documento documento = documentoInforme(informe, caras);
  documento.creador = entorno.textoFabricante;
  // Layout and PDF are finished in memory before the disk is touched, so a failure in either
  // leaves an older report as it was.
  const Maqueta maqueta(documento, caras, historia);
  const std::vector<unsigned char> bytes = maqueta.pdf();
  // Done this late so that a report that fails to build does not leave a new, empty documents
  // folder behind.
  haceCarpetaDocumentos(informe.filename, entorno.directorioDoc);
  // Noted before the new file takes its place, as afterwards the path would exist in either case.
  // The catch below needs it to tell a failed replacement from a failed first save.
  const bool habia = fs::exists(informe.filename, ec);
  // A new report that cannot be written (a full or read-only disk) is any other failure; only one
  // written whole that cannot take the older one's place is the older report's.
  core::EscrituraPreparada escritura(informe.filename,
                                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  try {
    escritura.coloca();
  } catch (const core::IoError& e) {
    // With no older report the original error goes on unchanged, as an IoError and not as a
    // failure to replace.
    if (!habia) throw;
    spdlog::info("Exception: {}", e.what());
    throw BorradoInformeCertificacion(e.mensaje());
  }
  // The opener is optional, and it runs once the finished file is in place under its final name.
  if (entorno.abrir) entorno.abrir(informe.filename);
  return {informe.filename, maqueta.paginas()};
}

}  // namespace report
