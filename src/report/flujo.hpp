// The report's flow engine: a story of blocks laid out on page templates (Pango measures, the
// pages are cut), then drawn with cairo into a PDF file, so the page count is known before page 1.
//
// Coordinates handed to drawing callbacks are the PDF writer's usual ones: points, origin at the
// lower-left corner of the block (or of the page), y upwards.
#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace report {

inline constexpr double kCm = 72.0 / 2.54;
inline constexpr double kPulgada = 72.0;

struct Color {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
  double a = 1.0;
  // From components 0 to 255.
  static constexpr Color rgb255(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0, 1.0}; }
  friend bool operator==(const Color&, const Color&) = default;
};
inline constexpr Color kNegro{};
inline constexpr Color kBlanco{1.0, 1.0, 1.0, 1.0};

enum class Alineacion { Izquierda, Centro, Derecha, Justificada };
enum class AlineacionV { Arriba, Medio, Abajo };

// ------------------------------------------------------------------------------------------------
// Faces

// The faces a document may name: each face name stands for one font (a family with its weight and
// slant), and a family of faces lets bold and italic mark-up pick the matching face.
class Caras {
 public:
  // Where face files are looked for: `carpeta` first (file names compared ignoring case), then the
  // installed faces when `sistema`.
  struct Origen {
    std::optional<std::filesystem::path> carpeta;
    bool sistema = true;
  };
  // What a face may be backed by: a font file name, and the installed face of that file's design
  // (family as addon::caraInstalada gives it, weight and slant).
  struct Candidato {
    std::string archivo;
    std::string familia;
    bool negrita = false;
    bool cursiva = false;
  };

  Caras();
  explicit Caras(Origen origen);

  // Registers `nombre` from the first usable candidate (its file in the folder, else its installed
  // face); false when none is usable, nothing registered then. Registering a name again replaces it.
  bool registra(const std::string& nombre, const std::vector<Candidato>& candidatos);
  // Binds four registered faces into the family `nombre` (normal, bold, italic, bold italic).
  void familia(const std::string& nombre, const std::string& normal, const std::string& negrita,
               const std::string& cursiva, const std::string& negritaCursiva);

  // The font a face name with bold/italic mark-up resolves to. A face never registered is asked
  // of the system as it is (through addon::caraInstalada).
  struct Fuente {
    std::string familia;  // as the font system knows it
    bool negrita = false;
    bool cursiva = false;
    std::string archivo;  // the file that backs it; empty when asked of the system by name
  };
  Fuente fuente(const std::string& cara, bool negrita = false, bool cursiva = false) const;
  bool registrada(const std::string& cara) const;

 private:
  struct Familia {
    std::string nombre, normal, negrita, cursiva, negritaCursiva;
  };
  Origen origen_;
  std::vector<std::pair<std::string, Fuente>> caras_;
  std::vector<Familia> familias_;
};

// ------------------------------------------------------------------------------------------------
// Mark-up

// `texto` with "&", "<" and ">" written as entities: a data value that enters a paragraph shows as
// it is written.
std::string escapa(std::string_view texto);
// A catalogue text whose only mark-up kept is line breaks ("<saltoLinea>", "<br/>"), bold and
// italic; everything else is escaped.
std::string marcadoCatalogo(std::string_view texto);

// ------------------------------------------------------------------------------------------------
// Styles

struct EstiloParrafo {
  std::string nombre;
  std::string cara = "Verdana";  // a face name of the document's Caras
  double tamano = 10.0;
  double interlineado = 12.0;  // baseline to baseline
  // The lines stand their font's line height apart (its ascent and descent), whatever
  // `interlineado` says: a style whose leading is left to its font never sets its lines on one
  // another, and its paragraph takes the room its lines fill.
  bool alturaDeFuente = false;
  // A word wider than the line is broken where it meets the edge, so that the whole text stays
  // within its width (a name the user gave); otherwise lines break between words only, and such a
  // word stands whole on its line and runs past the edge.
  bool partePalabras = false;
  Alineacion alineacion = Alineacion::Izquierda;
  Color color = kNegro;
  double espacioAntes = 0.0;
  double espacioDespues = 0.0;
  double sangriaIzquierda = 0.0;
  double sangriaDerecha = 0.0;
  // Kept for the styles that set them; a paragraph draws no bullet of its own.
  std::string caraVineta = "Verdana";
  double tamanoVineta = 10.0;
  double rellenoBorde = 0.0;
};

// ------------------------------------------------------------------------------------------------
// Drawing on a block or a page

class Bloque;

// A canvas with its origin at a block's (or the page's) lower-left corner, y upwards. The engine
// saves the cairo state before a callback draws and restores it afterwards.
class Lienzo {
 public:
  Lienzo(cairo_t* cr, const Caras& caras, double alto) : cr_(cr), caras_(&caras), alto_(alto) {}
  cairo_t* cairo() const noexcept { return cr_; }
  const Caras& caras() const noexcept { return *caras_; }

  void colorRelleno(const Color& c);
  void colorTrazo(const Color& c);
  void grosor(double puntos);
  void fuente(const std::string& cara, double tamano);
  // Plain text (no mark-up), its baseline starting at (x, y), ending at x, or centred on x.
  void texto(double x, double y, std::string_view texto);
  void textoDerecha(double x, double y, std::string_view texto);
  void textoCentrado(double x, double y, std::string_view texto);
  double anchoTexto(std::string_view texto) const;
  void rectangulo(double x, double y, double ancho, double alto, bool relleno, bool trazo);
  void linea(double x1, double y1, double x2, double y2);
  // Left open unless `cerrado` (a fill still covers the whole outline).
  void poligono(const std::vector<std::pair<double, double>>& puntos, bool relleno, bool trazo, bool cerrado = true);
  // A picture scaled to exactly `ancho` × `alto`, its lower-left corner at (x, y).
  void imagen(const std::filesystem::path& ruta, double x, double y, double ancho, double alto);
  // A block laid out within `ancho` (a table keeps its own width), its lower-left corner at (x, y).
  void dibujaBloque(const Bloque& bloque, double x, double y, double ancho);

 private:
  void escribe(double x, double y, std::string_view texto, double desplazamiento);
  void pintaTrayecto(bool relleno, bool trazo);
  cairo_t* cr_;
  const Caras* caras_;
  double alto_;  // of the block: y upwards from its bottom
  std::string cara_ = "Verdana";
  double tamano_ = 10.0;
  Color relleno_ = kNegro;
};

using Dibujo = std::function<void(Lienzo&)>;

// A plain text broken into lines no wider than `ancho` in a face at a size, as a drawing writes them
// one by one: between words, and inside a word wider than the line, without a hyphen. `interlineado`
// is the font's line height, at which the lines stand clear of one another.
struct LineasDeTexto {
  std::vector<std::string> lineas;
  double interlineado = 0.0;
};
LineasDeTexto parteEnLineas(const Caras& caras, const std::string& cara, double tamano, std::string_view texto,
                            double ancho);

// ------------------------------------------------------------------------------------------------
// Pictures

// The size a picture is drawn at, in points. A side not given follows the other in the picture's
// proportions; with neither, the picture is drawn a point a pixel.
struct TamanoDibujo {
  std::optional<double> ancho;
  std::optional<double> alto;
  auto operator<=>(const TamanoDibujo&) const = default;
};

// A picture file read once, at the size it is drawn at: PNG or JPEG (by content), read with no more
// pixels than kPixelesPorPunto a point of its drawing, nor than kMaxPixelesLeidos in all, nor than
// it has. Throws core::FileError naming the file when it is missing, not a readable picture, or of
// more pixels than a catalogue picture may have (catalog::kMaxPixelesImagen).
class Imagen {
 public:
  explicit Imagen(const std::filesystem::path& ruta, TamanoDibujo dibujo = {});
  int ancho() const noexcept { return ancho_; }  // natural size, in pixels
  int alto() const noexcept { return alto_; }
  cairo_surface_t* superficie() const noexcept { return superficie_.get(); }
  const std::filesystem::path& ruta() const noexcept { return ruta_; }

 private:
  std::filesystem::path ruta_;
  int ancho_ = 0;
  int alto_ = 0;
  std::shared_ptr<cairo_surface_t> superficie_;
};
// 600 dots an inch: a printer's finest, and more than the program's own pictures have.
inline constexpr double kPixelesPorPunto = 600.0 / 72.0;
// A product's picture, which the report draws 3.5 cm high at most, has some 3.5 million at
// kPixelesPorPunto were it as wide as the frame.
inline constexpr long kMaxPixelesLeidos = long{1} << 22;

// The picture at `ruta`, or none when it is missing or unreadable (for pictures whose absence
// leaves a blank cell).
std::optional<Imagen> leeImagenOpcional(const std::filesystem::path& ruta, TamanoDibujo dibujo = {});

// ------------------------------------------------------------------------------------------------
// Blocks

class Bloque;
using PBloque = std::shared_ptr<const Bloque>;

// An ordered list of blocks: a story, or a piece of one that a page builder returns.
class Historia {
 public:
  Historia& anade(PBloque b);
  Historia& anade(const Historia& otra);
  const std::vector<PBloque>& bloques() const noexcept { return bloques_; }
  std::size_t size() const noexcept { return bloques_.size(); }
  bool empty() const noexcept { return bloques_.empty(); }
  const Bloque& operator[](std::size_t i) const { return *bloques_[i]; }

 private:
  std::vector<PBloque> bloques_;
};

enum class TipoBloque {
  Parrafo,
  Espacio,
  Tabla,
  Imagen,
  SaltoPagina,
  CambioPlantilla,
  SaltoCondicional,
  Sangria,
  Lista,
  Dibujado,
};

class Motor;

class Bloque {
 public:
  virtual ~Bloque() = default;
  virtual TipoBloque tipo() const noexcept = 0;
  Alineacion alineacionH = Alineacion::Izquierda;
};

// A paragraph of mark-up ("<b>", "<i>", "<br/>", "<font name= size= color=>", entities) in a style.
class Parrafo : public Bloque {
 public:
  Parrafo(std::string marcado, const EstiloParrafo& estilo) : marcado(std::move(marcado)), estilo(estilo) {}
  TipoBloque tipo() const noexcept override { return TipoBloque::Parrafo; }
  std::string marcado;
  EstiloParrafo estilo;
};

// Only the height moves the flow down.
class Espacio : public Bloque {
 public:
  Espacio(double ancho, double alto) : ancho(ancho), alto(alto) {}
  TipoBloque tipo() const noexcept override { return TipoBloque::Espacio; }
  double ancho, alto;
};

// A picture scaled to exactly `ancho` × `alto`; centred in a frame unless told otherwise.
class BloqueImagen : public Bloque {
 public:
  BloqueImagen(Imagen imagen, double ancho, double alto, Alineacion a = Alineacion::Centro)
      : imagen(std::move(imagen)), ancho(ancho), alto(alto) {
    alineacionH = a;
  }
  TipoBloque tipo() const noexcept override { return TipoBloque::Imagen; }
  Imagen imagen;
  double ancho, alto;
};

// Ends the page; the last block of a story starts no page.
class SaltoPagina : public Bloque {
 public:
  TipoBloque tipo() const noexcept override { return TipoBloque::SaltoPagina; }
};

// Names the template of the next page that begins; takes no room. The last one on a page holds.
class CambioPlantilla : public Bloque {
 public:
  explicit CambioPlantilla(std::string plantilla) : plantilla(std::move(plantilla)) {}
  TipoBloque tipo() const noexcept override { return TipoBloque::CambioPlantilla; }
  std::string plantilla;
};

// A new page when less than `alto` is left in the frame.
class SaltoCondicional : public Bloque {
 public:
  explicit SaltoCondicional(double alto) : alto(alto) {}
  TipoBloque tipo() const noexcept override { return TipoBloque::SaltoCondicional; }
  double alto;
};

// Moves the frame's left and right indents by these amounts for the blocks that follow.
class Sangria : public Bloque {
 public:
  Sangria(double izquierda, double derecha = 0.0) : izquierda(izquierda), derecha(derecha) {}
  TipoBloque tipo() const noexcept override { return TipoBloque::Sangria; }
  double izquierda, derecha;
};

// A bullet list: each item a list of blocks after a filled square bullet.
class Lista : public Bloque {
 public:
  struct Elemento {
    Historia contenido;
    Color colorVineta = kNegro;
  };
  TipoBloque tipo() const noexcept override { return TipoBloque::Lista; }
  std::vector<Elemento> elementos;
  double tamanoVineta = 5.0;  // side of the square
  double sangria = 18.0;      // of the items' text from the list's left edge
};

// A block that draws itself: 0 × 0 (taking no room, standing at the frame's left edge where the
// previous block ended) unless given a size.
class Dibujado : public Bloque {
 public:
  explicit Dibujado(Dibujo dibujo, double ancho = 0.0, double alto = 0.0)
      : dibujo(std::move(dibujo)), ancho(ancho), alto(alto) {}
  TipoBloque tipo() const noexcept override { return TipoBloque::Dibujado; }
  Dibujo dibujo;
  double ancho, alto;
};

// A table of fixed column widths; rows of fixed or content height. Cell content runs over the
// cell's edges, never clipped.
class Tabla : public Bloque {
 public:
  // A cell: nothing, a plain text (drawn in the table's cell face), or blocks stacked down.
  struct Celda {
    Celda() = default;
    Celda(const char* t) : texto(t) {}
    Celda(std::string t) : texto(std::move(t)) {}
    Celda(PBloque b) { bloques.anade(std::move(b)); }
    Celda(Historia h) : bloques(std::move(h)) {}
    std::string texto;
    Historia bloques;
  };
  // A cell range: (column, row) corners, negative counted from the end (-1 the last).
  struct Rango {
    int c0 = 0, f0 = 0, c1 = -1, f1 = -1;
  };
  enum class Linea { Cuadricula, Caja, Interior, Encima, Debajo, Antes, Despues, InteriorH, InteriorV };
  struct Trazo {
    Linea linea;
    Rango rango;
    double grosor;
    Color color = kNegro;
  };
  struct Fondo {
    Rango rango;
    Color color;
  };
  struct Relleno {
    Rango rango;
    std::optional<double> izquierda, derecha, arriba, abajo;
  };
  struct AlineacionCeldas {
    Rango rango;
    std::optional<Alineacion> h;
    std::optional<AlineacionV> v;
  };
  struct FuenteCeldas {
    Rango rango;
    std::string cara = "Verdana";
    double tamano = 10.0;
    Color color = kNegro;
  };

  Tabla(std::vector<std::vector<Celda>> filas, std::vector<double> anchos,
        std::vector<std::optional<double>> altos = {})
      : filas(std::move(filas)), anchos(std::move(anchos)), altos(std::move(altos)) {
    alineacionH = Alineacion::Centro;
  }
  TipoBloque tipo() const noexcept override { return TipoBloque::Tabla; }

  std::vector<std::vector<Celda>> filas;
  std::vector<double> anchos;
  std::vector<std::optional<double>> altos;  // none or missing: the content's height
  // The heights fixed are the least the rows take: a row whose content is taller (a long text of the
  // user's wrapped onto more lines) grows to hold it, moving the rows below down.
  bool altosMinimos = false;
  std::vector<Rango> uniones;  // merged cells, content in the range's first cell
  std::vector<Trazo> trazos;
  std::vector<Fondo> fondos;
  std::vector<Relleno> rellenos;               // default 6 left and right, 3 top and bottom
  std::vector<AlineacionCeldas> alineaciones;  // default left, bottom
  std::vector<FuenteCeldas> fuentes;
};

// Builders, for stories written in a line each.
PBloque parrafo(std::string marcado, const EstiloParrafo& estilo);
// A text of the user's (a name, an address) as a paragraph in `estilo`: shown as it is written, and
// all of it within the width (a word wider than the line broken where it meets the edge).
PBloque parrafoDeUsuario(std::string_view texto, EstiloParrafo estilo);
PBloque espacio(double ancho, double alto);
PBloque imagen(const std::filesystem::path& ruta, double ancho, double alto, Alineacion a = Alineacion::Centro);
PBloque saltoPagina();
PBloque cambioPlantilla(std::string plantilla);
PBloque saltoCondicional(double alto);
PBloque sangria(double izquierda, double derecha = 0.0);
PBloque dibujado(Dibujo dibujo, double ancho = 0.0, double alto = 0.0, Alineacion a = Alineacion::Izquierda);
PBloque tabla(Tabla t);
PBloque lista(Lista l);

// ------------------------------------------------------------------------------------------------
// Pages

// A frame, its lower-left corner from the page's lower-left corner; blocks stand within its inner
// padding.
struct Marco {
  std::string id;
  double x = 0.0, y = 0.0, ancho = 0.0, alto = 0.0;
  double relleno = 6.0;
};

struct Plantilla {
  std::string id;
  Marco marco;
  // Drawn at the start of each page on this template, before its blocks (page number from 1).
  std::function<void(Lienzo& pagina, int numero)> alEmpezar;
};

struct Documento {
  double ancho = 595.2756;
  double alto = 841.8898;
  // The first page is on the first; a switch names another by its id.
  std::vector<Plantilla> plantillas;
  // The template every page after the first is on unless a switch on the page before named one;
  // none: a page keeps the template of the page before.
  std::optional<Plantilla> posteriores;
  // Drawn on each page last, once the page count is known.
  std::function<void(Lienzo& pagina, int numero, int total)> rotulo;
  // The PDF's title and creator in its document information; empty: not set (cairo names itself
  // the creator).
  std::string titulo;
  std::string creador;
};

// Where a block was put: its page, its lower-left corner on the page and its size.
struct Colocacion {
  int pagina = 0;  // from 0
  double x = 0.0, y = 0.0, ancho = 0.0, alto = 0.0;
  const Bloque* bloque = nullptr;
  std::string plantilla;
};

// The story laid out on pages; drawn afterwards. It keeps the document, the faces and the story's
// blocks it was given. Throws core::FileError for a picture or face
// that cannot be read, core::UserError for a template id no document has.
class Maqueta {
 public:
  Maqueta(const Documento& documento, const Caras& caras, const Historia& historia);
  ~Maqueta();
  Maqueta(Maqueta&&) noexcept;
  Maqueta& operator=(Maqueta&&) noexcept;

  int paginas() const noexcept;
  // The template each page is on.
  const std::string& plantilla(int pagina) const;
  // Every top-level block placed (a split paragraph or table once per piece).
  std::vector<Colocacion> colocaciones() const;

  // Every page drawn as a PDF file's bytes, in memory.
  std::vector<unsigned char> pdf() const;
  // Draws page `pagina` onto `cr`, whose user space is the page in points, y downwards.
  void dibujaPagina(cairo_t* cr, int pagina) const;

  struct Datos;

 private:
  std::unique_ptr<Datos> d_;
};

}  // namespace report
