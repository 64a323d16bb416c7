// The measure pages of a set: the proposed-measures table with the legal notice, then a page group
// for each of the maker's insulation and window measures.
#include <algorithm>
#include <string>
#include <vector>

#include "addon/conjuntos_complemento.hpp"
#include "addon/fixeddata.hpp"
#include "addon/traduccion.hpp"
#include "core/diagnostics.hpp"
#include "report/generador.hpp"
#include "report/informe.hpp"
#include "report/tablas_medidas.hpp"
#include "resultados/medidas.hpp"
#include "resultados/texto.hpp"

namespace report {
namespace {

using resultados::SolucionFabricante;
using resultados::VistaMedida;

constexpr Color kColorTituloMedida = Color::rgb255(130, 139, 136);
constexpr Color kColorVineta = Color::rgb255(79, 179, 206);

constexpr std::string_view kTextoLegal = addon::traducible(
    "El presente documento, tiene naturaleza meramente informativa, el contenido \nque aparece en el mismo, es "
    "consecuencia de los datos proporcionados por el usuario, \nla información contenida en el mismo tiene carácter "
    "meramente orientativo y en \nningún caso es de naturaleza vinculante, {0} cualquier responsabilidad, en "
    "particular por daños indirectos, lucro cesante, \nsalvo en casos de fraude o dolo imputable, y no garantizan el "
    "\ncontenido  de este documento en cuanto a su exactitud, fiabilidad exhaustividad. \nCualquier uso que pueda "
    "hacerse de dicha información es responsabilidad exclusiva del usuario.");

std::string _C(std::string_view texto) { return addon::traducir(texto); }

// A data value as a paragraph's text.
PBloque texto(std::string_view valor, const EstiloParrafo& estilo) { return parrafo(escapa(valor), estilo); }
// A catalogue text: its line breaks, bold and italic kept.
PBloque catalogo(std::string_view valor, const EstiloParrafo& estilo) {
  return parrafo(marcadoCatalogo(valor), estilo);
}

// A product or solution picture: the base name of `nombre` in the downloaded pictures' folder,
// scaled to `alto` keeping its proportions. None for an empty name; none with a log line for a
// picture missing or unreadable, whose cell stays blank.
struct Foto {
  PBloque bloque;
  double ancho = 0.0;
};
std::optional<Foto> imagenProducto(const Informe& informe, const std::string& nombre, double alto,
                                   Alineacion alineacion) {
  if (nombre.empty()) return std::nullopt;
  const std::filesystem::path ruta = informe.imagenesDoc / std::filesystem::path(nombre).filename();
  std::optional<Imagen> imagen = leeImagenOpcional(ruta, {.ancho = std::nullopt, .alto = alto});
  if (!imagen || imagen->alto() <= 0) {
    core::reportDiagnostic("El informe deja en blanco la imagen «" + nombre + "»: no se puede leer «" + ruta.string() +
                           "»");
    return std::nullopt;
  }
  const double ancho = alto * imagen->ancho() / imagen->alto();
  return Foto{std::make_shared<BloqueImagen>(std::move(*imagen), ancho, alto, alineacion), ancho};
}

// The report tables' grid: 1.4-point grey lines above the rows after the first, 0.2-point ones
// before the columns after the first, no top padding, cells centred vertically.
void rejillaGris(Tabla& t) {
  t.trazos.push_back({Tabla::Linea::Encima, {0, 1, -1, -1}, 1.4, kGrisInforme});
  t.trazos.push_back({Tabla::Linea::Antes, {1, 0, -1, -1}, 0.2, kGrisInforme});
  t.rellenos.push_back({{0, 0, -1, -1}, std::nullopt, std::nullopt, 0.0, std::nullopt});
  t.alineaciones.push_back({{0, 0, -1, -1}, std::nullopt, AlineacionV::Medio});
}

// The engine sizes a table before placing it, so a column that takes "the rest of the frame" is
// sized on the narrowest frame of the report's page templates: it never runs past a frame.
double anchoMarcoMasEstrecho(const Informe& informe) {
  const Documento d = documentoInforme(informe, Caras{});
  double ancho = anchoPag - 12.0;
  const auto mira = [&ancho](const Marco& m) { ancho = std::min(ancho, m.ancho - 2 * m.relleno); };
  for (const Plantilla& p : d.plantillas) mira(p.marco);
  if (d.posteriores) mira(d.posteriores->marco);
  return ancho;
}

std::vector<std::optional<double>> alturas(std::initializer_list<double> cm) {
  std::vector<std::optional<double>> r;
  for (const double c : cm) r.push_back(c * kCm);
  return r;
}

// --- proposed measures ---

Historia medidasMejoraPropuestas(const Informe& informe, const std::vector<VistaMedida>& vistas) {
  const Estilos& e = informe.estilos;
  Historia h;
  h.anade(titulosApartados(informe.imagenesInforme, "Medidas de mejora propuestas"));
  h.anade(espacio(0, 0.3 * kCm));
  std::vector<std::vector<Tabla::Celda>> filas{{
      texto(_C("Medidas de mejora"), e.tabla1ContenidosN),
      texto(_C("Coste inversión (€)"), e.tabla2ContenidosN),
      texto(_C("Vida útil (años)"), e.tabla2ContenidosN),
      texto(_C("Incremento coste mantenimiento anual (€)"), e.tabla2ContenidosN),
  }};
  std::vector<std::optional<double>> altos{1.0 * kCm};
  for (const medidas::FilaMedidaPropuesta& f : medidas::filasMedidasPropuestas(vistas)) {
    filas.push_back({parrafoDeUsuario(f.nombre, e.tabla1Contenidos), texto(f.coste, e.tabla2Contenidos),
                     texto(f.vidaUtil, e.tabla2Contenidos), texto(f.mantenimiento, e.tabla2Contenidos)});
    altos.push_back(f.altoCm * kCm);
  }
  Tabla t(std::move(filas), {7.0 * kCm, 3.1 * kCm, 2.4 * kCm, 5.5 * kCm}, std::move(altos));
  t.alineacionH = Alineacion::Centro;
  rejillaGris(t);
  h.anade(tabla(std::move(t)));
  h.anade(saltoCondicional(5 * kCm));
  h.anade(espacio(0, 2 * kCm));
  std::string legal(kTextoLegal);
  // The legal fragment is the same text whatever host and settings the add-on runs with.
  legal.replace(legal.find("{0}"), 3, addon::fixeddata::construir({}).variableLegalPDF);
  h.anade(texto(_C(legal), e.estiloTextoLegal));
  return h;
}

// --- title, description and advantages ---

Historia tituloMM(const Informe& informe, const std::string& nombre) {
  Historia h;
  h.anade(sangria(-0.2 * kPulgada));
  h.anade(imagen(informe.imagenesInforme / "imagenTexto.png", 40, 10, Alineacion::Izquierda));
  h.anade(sangria(0.2 * kPulgada));
  const double puntos = medidas::puntosTituloMedida(nombre);
  // The name the user gave, however long, stays within the frame: its first line on the icon's row,
  // the others a line height apart below it, moving the rule and what follows down.
  const double x = 1.5 * kCm;
  const LineasDeTexto partido =
      parteEnLineas(informe.caras, "Verdana", puntos, nombre, anchoMarcoMasEstrecho(informe) - x);
  const double alto = static_cast<double>(std::max<std::size_t>(partido.lineas.size(), 1) - 1) * partido.interlineado;
  h.anade(dibujado(
      [partido, puntos, alto, x](Lienzo& l) {
        l.fuente("Verdana", puntos);
        l.colorRelleno(kColorTituloMedida);
        for (std::size_t i = 0; i < partido.lineas.size(); ++i)
          l.texto(x, alto + 0.1 * kCm - static_cast<double>(i) * partido.interlineado, partido.lineas[i]);
      },
      0.0, alto));
  h.anade(imagen(informe.imagenesInforme / "linea.png", PAGE_WIDTH, 10, Alineacion::Centro));
  return h;
}

Historia mmApartadoDescripcion(const Informe& informe, const SolucionFabricante& s) {
  Historia h;
  h.anade(titulosApartados(informe.imagenesInforme, _C("Descripción")));
  h.anade(espacio(0, 0.3 * kCm));
  const std::optional<Foto> foto = imagenProducto(informe, s.imagen, 3.5 * kCm, Alineacion::Derecha);
  // The picture's column is as wide as the picture and its paddings; the text takes the rest.
  const double anchoFoto = foto ? foto->ancho + 12.0 : 0.0;
  Tabla t(
      {{catalogo(s.descripcion, informe.estilos.tablaContenidos), foto ? Tabla::Celda(foto->bloque) : Tabla::Celda()}},
      {anchoMarcoMasEstrecho(informe) - anchoFoto, anchoFoto});
  t.alineacionH = Alineacion::Centro;
  t.rellenos.push_back({{0, 0, -1, -1}, std::nullopt, std::nullopt, 0.0, std::nullopt});
  t.alineaciones.push_back({{0, 0, -1, -1}, Alineacion::Centro, AlineacionV::Arriba});
  h.anade(tabla(std::move(t)));
  return h;
}

Historia mmApartadoVentajas(const Informe& informe, const SolucionFabricante& s) {
  Historia h;
  // Not translated: it reads so in every language.
  h.anade(titulosApartados(informe.imagenesInforme, "Ventajas"));
  h.anade(espacio(0, 0.3 * kCm));
  Historia listas;
  for (const std::string& v : s.ventajas) {
    Lista l;
    Historia contenido;
    contenido.anade(catalogo(v, informe.estilos.tablaVentajas));
    l.elementos.push_back({std::move(contenido), kColorVineta});
    listas.anade(lista(std::move(l)));
  }
  Tabla t({{Tabla::Celda(""), Tabla::Celda(std::move(listas))}}, {0.75 * kCm, 17 * kCm});
  t.alineacionH = Alineacion::Izquierda;
  t.rellenos.push_back({{0, 0, -1, -1}, std::nullopt, std::nullopt, 0.0, std::nullopt});
  t.alineaciones.push_back({{0, 0, -1, -1}, std::nullopt, AlineacionV::Arriba});
  h.anade(tabla(std::move(t)));
  return h;
}

// --- insulation measure ---

// The insulation, board and finish tables share one grid: a header and a value row beside the
// picture, the description below them.
Historia tablaProducto(const Informe& informe, const medidas::TablaProducto& p) {
  const Estilos& e = informe.estilos;
  Historia h;
  if (p.separada) {
    h.anade(espacio(0, 0.5 * kCm));
    h.anade(saltoCondicional(3 * kCm));
  }
  const std::optional<Foto> foto = imagenProducto(informe, p.imagen, 2 * kCm, Alineacion::Izquierda);
  std::vector<std::vector<Tabla::Celda>> filas{
      {texto(_C(p.etiqueta), e.tabla2ContenidosNL),
       p.conValores ? texto(_C(p.etiquetaEspesor), e.tabla2ContenidosN) : texto("", e.tabla2ContenidosN),
       p.conValores ? texto(_C(p.etiquetaConductividad), e.tabla2ContenidosN) : texto("", e.tabla2ContenidosN),
       foto ? Tabla::Celda(foto->bloque) : Tabla::Celda()},
      {catalogo(p.nombre, e.tabla1ContenidosD),
       p.conValores ? texto(p.espesor, e.tabla1Contenidos2) : texto(" ", e.tabla1Contenidos2),
       p.conValores ? texto(p.conductividad, e.tabla1Contenidos2) : texto(" ", e.tabla1Contenidos2), Tabla::Celda()},
      {catalogo(p.descripcion, e.tabla1ContenidosD), Tabla::Celda(), Tabla::Celda(), Tabla::Celda()},
  };
  Tabla t(std::move(filas), {4.5 * kCm, 3 * kCm, 4 * kCm, 5 * kCm}, alturas({0.7, 1.0, p.altoDescripcionCm}));
  t.alineacionH = Alineacion::Izquierda;
  rejillaGris(t);
  t.uniones.push_back({0, 2, 2, 2});
  t.uniones.push_back({3, 0, 3, 2});
  if (!p.conValores) {
    t.uniones.push_back({0, 0, 2, 0});
    t.uniones.push_back({0, 1, 2, 1});
  }
  h.anade(tabla(std::move(t)));
  return h;
}

Historia cabeceraPagina(const Informe& informe, const VistaMedida& v) {
  Historia h;
  h.anade(saltoPagina());
  h.anade(espacio(0, 1 * kCm));
  h.anade(tituloMM(informe, v.nombre));
  h.anade(espacio(0, 1.2 * kCm));
  h.anade(mmApartadoDescripcion(informe, *v.fabricante));
  h.anade(espacio(0, 1.2 * kCm));
  h.anade(mmApartadoVentajas(informe, *v.fabricante));
  h.anade(espacio(0, 1.2 * kCm));
  h.anade(titulosApartados(informe.imagenesInforme, _C("Especificaciones técnicas")));
  h.anade(espacio(0, 0.3 * kCm));
  return h;
}

Historia mmAislamiento(const Informe& informe, const VistaMedida& v) {
  Historia h = cabeceraPagina(informe, v);
  for (const medidas::TablaProducto& p : medidas::tablasProducto(*v.fabricante)) h.anade(tablaProducto(informe, p));
  return h;
}

// --- window measure ---

PBloque tablaEspecificacionesHuecos(const Informe& informe, const medidas::TablaVidrios& tv, bool todas) {
  const Estilos& e = informe.estilos;
  std::vector<std::vector<Tabla::Celda>> filas(tv.conMarco ? 6 : 4);
  filas[0].push_back(texto("", e.tabla2ContenidosN));
  std::size_t fila = 1;
  for (const std::string_view etiqueta : medidas::kEtiquetasVidrio)
    filas[fila++].push_back(texto(_C(etiqueta), e.tabla2ContenidosN));
  if (tv.conMarco)
    for (const std::string_view etiqueta : medidas::kEtiquetasMarco)
      filas[fila++].push_back(texto(_C(etiqueta), e.tabla2ContenidosN));
  for (const medidas::ColumnaVidrio& c : tv.columnas) {
    const std::string encabezado = todas ? _C("Todas las orientaciones") : c.orientacion;
    filas[0].push_back(texto(addon::nombreOrientacion(encabezado), e.tabla2ContenidosN));
    filas[1].push_back(catalogo(c.vidrio.nombre, e.tabla1Contenidos2));
    filas[2].push_back(texto(resultados::textoHost(c.vidrio.U), e.tabla1Contenidos2));
    filas[3].push_back(texto(resultados::textoHost(c.vidrio.FS), e.tabla1Contenidos2));
    if (!tv.conMarco) continue;
    // A glass without its frame leaves the frame cells blank.
    filas[4].push_back(c.marco ? catalogo(c.marco->nombre, e.tabla1Contenidos2) : Tabla::Celda());
    filas[5].push_back(c.marco ? texto(resultados::textoHost(c.marco->U), e.tabla1Contenidos2) : Tabla::Celda());
  }
  const std::size_t columnas = 1 + tv.columnas.size();
  Tabla t(std::move(filas), std::vector<double>(columnas, 4.5 * kCm),
          std::vector<std::optional<double>>(tv.conMarco ? 6 : 4, 1.0 * kCm));
  t.alineacionH = Alineacion::Izquierda;
  rejillaGris(t);
  return tabla(std::move(t));
}

Historia mmHueco(const Informe& informe, const VistaMedida& v) {
  const SolucionFabricante& s = *v.fabricante;
  Historia h = cabeceraPagina(informe, v);
  const medidas::EspecificacionVidrios e = medidas::especificacionVidrios(s);
  for (const medidas::TablaVidrios& tv : e.tablas) {
    h.anade(saltoCondicional(tv.altoCm() * kCm));
    h.anade(tablaEspecificacionesHuecos(informe, tv, e.todas));
    if (!e.todas) h.anade(espacio(0, 0.8 * kCm));
  }
  h.anade(espacio(0, 0.5 * kCm));
  h.anade(saltoCondicional(1 * kCm));
  std::string nota;
  for (const std::string& t : medidas::textosNotaPrecios(s.tipoSolucion)) nota += _C(t);
  h.anade(texto(nota, informe.estilos.tablaContenidosMini));
  return h;
}

}  // namespace

void paginasMedidas(Historia& historia, const Informe& informe, const addon::ConjuntoComplemento& conjunto) {
  const std::vector<VistaMedida> vistas = resultados::medidasDe(conjunto);
  historia.anade(medidasMejoraPropuestas(informe, vistas));
  for (const VistaMedida* v : medidas::medidasConPaginas(vistas))
    historia.anade(v->fabricante->aislamiento ? mmAislamiento(informe, *v) : mmHueco(informe, *v));
}

}  // namespace report
