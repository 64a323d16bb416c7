// Pictures checked with gdk-pixbuf's decoders, fed in blocks of one size as the bytes arrive, and
// JPEGs with the JPEG library's, which reads a picture held whole in place and one that arrives on a
// thread of its own.
#include "catalog/formato_imagen.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

// After <cstdio>: the JPEG library's header needs FILE declared.
#include <jerror.h>
#include <jpeglib.h>

#include "catalog/cita.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace catalog {
// What the check reads pictures with, the same for a picture held whole and one that arrives.
namespace lectura {

enum class Formato { Png, Jpeg, Gif, Svg, Pdf };

struct DatosFormato {
  std::string_view extension;
  Formato formato;
  const char* decodificador;  // gdk-pixbuf's name of its loader; none for PDF, and for JPEG (LectorJpeg)
  std::string_view nombre;    // as the messages name it
};
constexpr DatosFormato kFormatos[] = {
    {"png", Formato::Png, "png", "PNG"},      {"jpg", Formato::Jpeg, nullptr, "JPEG"},
    {"jpeg", Formato::Jpeg, nullptr, "JPEG"}, {"gif", Formato::Gif, "gif", "GIF"},
    {"svg", Formato::Svg, "svg", "SVG"},      {"pdf", Formato::Pdf, nullptr, "PDF"},
};

const DatosFormato* formatoDe(std::string_view nombre) {
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string_view::npos) return nullptr;
  const std::string extension = core::asciiLower(nombre.substr(punto + 1));
  const auto it = std::find_if(std::begin(kFormatos), std::end(kFormatos),
                               [&](const DatosFormato& f) { return f.extension == extension; });
  return it == std::end(kFormatos) ? nullptr : &*it;
}

constexpr std::string_view kCabezaPdf = "%PDF-";

}  // namespace lectura

std::uint64_t pasadasAdmitidas(std::uint64_t pixeles) {
  return std::min(kMaxPasadasImagen, kMaxPixelesPorPasadas / std::max<std::uint64_t>(pixeles, 1));
}

namespace lectura {

// The most bytes the JPEG decoder is shown at a time: less than it needs ahead of it to decode a
// block of coded data by its faster road, which takes a code no table holds for a zero without a
// warning. Shown whole, a picture would be read by that road.
constexpr std::size_t kVentanaJpeg = 511;

// The colour spaces the JPEG library finds in a picture that the program's readers turn into
// colours (gdk-pixbuf's loader, and the toolkit's, which asks the library for RGB or CMYK): one
// component is grey, three are colour, four CMYK. The library takes a picture of any other number
// for one of no colour space, which neither reader shows.
constexpr J_COLOR_SPACE kEspaciosMostrables[] = {JCS_GRAYSCALE, JCS_YCbCr, JCS_RGB, JCS_CMYK, JCS_YCCK};

// A JPEG read by the JPEG library itself, to its end marker. Its data source hands the decoder the
// pieces of the picture a function gives it, the next one when it has read the last, never making
// it wait (the library's suspension): a decoder that waits starts the block it was reading again
// each time, and there are thousands. What the decoder reports of the data is heard: a fault ends
// the reading, and so does any warning of corrupt or missing data, which the decoder would otherwise
// pass over, filling what is missing (a picture cut short with its end marker put back after the
// cut is read as whole, its missing rows grey). The library's own texts are never shown: the
// message codes tell what it found.
class LectorJpeg {
 public:
  enum class Resultado {
    Leyendo,   // not yet read to its end
    Entera,    // decoded up to its end marker
    Ilegible,  // the decoder refused it
    Cortada,   // its data stop before the picture ends
    Danada,    // the decoder warned of corrupt data
    Grande,    // it declares more than kMaxPixelesImagen pixels
    Ancha,     // wider or taller than kMaxLadoImagen
    SinColor,  // of a number of components no reader shows
    Barridos,  // more scans than pasadasAdmitidas()
  };
  // The next piece of the picture; an empty one once there is no more.
  using Piezas = std::function<std::string_view()>;

  explicit LectorJpeg(Piezas piezas) : piezas_(std::move(piezas)) {
    // Kept by the library when it makes the decoder, which may already fail.
    info_.client_data = this;
    info_.err = jpeg_std_error(&errores_.gestor);
    errores_.gestor.error_exit = &LectorJpeg::alFallar;
    errores_.gestor.emit_message = &LectorJpeg::alAvisar;
    errores_.gestor.output_message = [](j_common_ptr) {};
    fuente_.init_source = [](j_decompress_ptr) {};
    fuente_.fill_input_buffer = &LectorJpeg::llena;
    fuente_.skip_input_data = &LectorJpeg::salta;
    fuente_.resync_to_restart = jpeg_resync_to_restart;
    fuente_.term_source = [](j_decompress_ptr) {};
    progreso_.progress_monitor = &LectorJpeg::alProgresar;
  }
  ~LectorJpeg() {
    if (creado_) jpeg_destroy_decompress(&info_);
  }
  LectorJpeg(const LectorJpeg&) = delete;
  LectorJpeg& operator=(const LectorJpeg&) = delete;

  // Reads the picture to its end marker or to the first fault. Nothing here but the library's calls
  // and plain values: a fault or warning leaves through std::longjmp, with resultado_ set.
  Resultado lee() {
    if (setjmp(errores_.salto) != 0) return resultado_;
    jpeg_create_decompress(&info_);
    creado_ = true;
    info_.src = &fuente_;
    info_.progress = &progreso_;
    jpeg_read_header(&info_, TRUE);
    const std::uint64_t pixeles = static_cast<std::uint64_t>(info_.image_width) * info_.image_height;
    if (pixeles > kMaxPixelesImagen) return resultado_ = Resultado::Grande;
    if (info_.image_width > kMaxLadoImagen || info_.image_height > kMaxLadoImagen) return resultado_ = Resultado::Ancha;
    if (std::find(std::begin(kEspaciosMostrables), std::end(kEspaciosMostrables), info_.jpeg_color_space) ==
        std::end(kEspaciosMostrables)) {
      return resultado_ = Resultado::SinColor;
    }
    barridosAdmitidos_ = pasadasAdmitidas(pixeles);
    // A picture of several scans is read whole here, before its first row.
    jpeg_start_decompress(&info_);
    if (!entera()) return resultado_ = Resultado::Cortada;
    fila_.resize(static_cast<std::size_t>(info_.output_width) * static_cast<std::size_t>(info_.output_components));
    while (info_.output_scanline < info_.output_height) {
      JSAMPROW fila = fila_.data();
      jpeg_read_scanlines(&info_, &fila, 1);
    }
    jpeg_finish_decompress(&info_);
    return resultado_ = Resultado::Entera;
  }

  JDIMENSION ancho() const noexcept { return info_.image_width; }
  JDIMENSION alto() const noexcept { return info_.image_height; }
  int componentes() const noexcept { return info_.num_components; }
  std::uint64_t barridosAdmitidos() const noexcept { return barridosAdmitidos_; }

 private:
  // The error manager the library is given, first in its own: the library passes it back.
  struct Errores {
    jpeg_error_mgr gestor;
    std::jmp_buf salto;
  };

  static LectorJpeg& de(j_common_ptr info) {
    return *static_cast<LectorJpeg*>(reinterpret_cast<j_decompress_ptr>(info)->client_data);
  }
  static LectorJpeg& de(j_decompress_ptr info) { return *static_cast<LectorJpeg*>(info->client_data); }
  [[noreturn]] void deja(Resultado r) {
    resultado_ = r;
    std::longjmp(errores_.salto, 1);
  }
  [[noreturn]] static void alFallar(j_common_ptr info) { de(info).deja(Resultado::Ilegible); }
  // Level -1 is a warning of corrupt data; the others only trace what is read.
  static void alAvisar(j_common_ptr info, int nivel) {
    if (nivel >= 0) return;
    const int codigo = info->err->msg_code;
    de(info).deja(codigo == JWRN_HIT_MARKER || codigo == JWRN_JPEG_EOF ? Resultado::Cortada : Resultado::Danada);
  }
  // Called at each scan the decoder begins (and as it goes through one): the scan past those
  // admitted is not read. The components each scan holds are noted for entera().
  static void alProgresar(j_common_ptr info) {
    LectorJpeg& l = de(info);
    const j_decompress_ptr d = &l.info_;
    if (static_cast<std::uint64_t>(std::max(d->input_scan_number, 0)) > l.barridosAdmitidos_) l.deja(Resultado::Barridos);
    l.leidos_ |= l.componentesDelBarrido();
  }
  // Whether the scans read, all of them once the decoder has started, give the whole picture: in a
  // progressive one, each coefficient of each component down to its last bit (a scan leaves in
  // coef_bits the bit it stops at, -1 for a coefficient none gave); in any other, each component
  // (one scan holds them all, or each of several some).
  bool entera() const {
    if (info_.progressive_mode) {
      for (int c = 0; c < info_.num_components; ++c) {
        for (int k = 0; k < DCTSIZE2; ++k) {
          if (info_.coef_bits[c][k] != 0) return false;
        }
      }
      return true;
    }
    return (componentesDelBarrido() | leidos_) == (std::uint64_t{1} << info_.num_components) - 1;
  }
  // The components of the scan last begun, a bit each.
  std::uint64_t componentesDelBarrido() const {
    std::uint64_t r = 0;
    for (int i = 0; i < info_.comps_in_scan; ++i) r |= std::uint64_t{1} << info_.cur_comp_info[i]->component_index;
    return r;
  }

  // The next piece, past the bytes of a segment passed over; at the end of the picture, the picture
  // is cut.
  void siguientePieza() {
    pieza_ = piezas_();
    if (pieza_.empty()) deja(Resultado::Cortada);
  }
  static boolean llena(j_decompress_ptr info) {
    LectorJpeg& l = de(info);
    if (l.pieza_.empty()) l.siguientePieza();
    const std::size_t n = std::min(l.pieza_.size(), kVentanaJpeg);
    l.fuente_.next_input_byte = reinterpret_cast<const JOCTET*>(l.pieza_.data());
    l.fuente_.bytes_in_buffer = n;
    l.pieza_.remove_prefix(n);
    return TRUE;
  }
  // A segment passed over may reach past the bytes shown, and past the piece.
  static void salta(j_decompress_ptr info, long cuantos) {
    if (cuantos <= 0) return;
    LectorJpeg& l = de(info);
    auto n = static_cast<std::size_t>(cuantos);
    const std::size_t mostrados = std::min(n, l.fuente_.bytes_in_buffer);
    l.fuente_.next_input_byte += mostrados;
    l.fuente_.bytes_in_buffer -= mostrados;
    n -= mostrados;
    while (n > 0) {
      if (l.pieza_.empty()) l.siguientePieza();
      const std::size_t aqui = std::min(n, l.pieza_.size());
      l.pieza_.remove_prefix(aqui);
      n -= aqui;
    }
  }

  Piezas piezas_;
  jpeg_decompress_struct info_{};
  Errores errores_{};
  jpeg_source_mgr fuente_{};
  jpeg_progress_mgr progreso_{};
  bool creado_ = false;
  Resultado resultado_ = Resultado::Leyendo;
  std::string_view pieza_;  // what the decoder has not been shown of the piece it reads
  std::uint64_t barridosAdmitidos_ = kMaxPasadasImagen;
  std::uint64_t leidos_ = 0;  // the components the scans begun hold, a bit each
  std::vector<JSAMPLE> fila_;
};

// A JPEG read as its bytes arrive: its decoder runs on a thread of its own, which waits for each
// block handed to it, so that the decoder itself never waits. anade() returns once the decoder has
// read all of the block (or has finished), so that the block may go and its answer is known.
class JpegEnCurso {
 public:
  JpegEnCurso() : lector_([this] { return siguiente(); }), hilo_([this] { lee(); }) {}
  // A picture let go before its end is, to its decoder, one cut there.
  ~JpegEnCurso() { acaba(); }
  JpegEnCurso(const JpegEnCurso&) = delete;
  JpegEnCurso& operator=(const JpegEnCurso&) = delete;

  void anade(std::string_view bytes) {
    std::unique_lock<std::mutex> l(m_);
    if (terminado_ || bytes.empty()) return;
    pieza_ = bytes;
    hayPieza_ = true;
    cambio_.notify_all();
    cambio_.wait(l, [&] { return terminado_ || (!hayPieza_ && esperando_); });
  }
  // Tells the decoder there is no more, and waits for its answer: a picture it still reads is cut.
  void termina() {
    acaba();
    if (fallo_) std::rethrow_exception(std::exchange(fallo_, nullptr));
  }
  LectorJpeg::Resultado estado() {
    std::lock_guard<std::mutex> l(m_);
    return terminado_ ? resultado_ : LectorJpeg::Resultado::Leyendo;
  }
  const LectorJpeg& lector() const noexcept { return lector_; }

 private:
  void acaba() {
    {
      std::lock_guard<std::mutex> l(m_);
      fin_ = true;
    }
    cambio_.notify_all();
    if (hilo_.joinable()) hilo_.join();
  }
  // On the decoder's thread.
  void lee() {
    LectorJpeg::Resultado r = LectorJpeg::Resultado::Ilegible;
    std::exception_ptr fallo;
    try {
      r = lector_.lee();
    } catch (...) {
      fallo = std::current_exception();
    }
    std::lock_guard<std::mutex> l(m_);
    resultado_ = r;
    fallo_ = fallo;
    terminado_ = true;
    cambio_.notify_all();
  }
  std::string_view siguiente() {
    std::unique_lock<std::mutex> l(m_);
    esperando_ = true;
    cambio_.notify_all();
    cambio_.wait(l, [&] { return hayPieza_ || fin_; });
    esperando_ = false;
    if (!hayPieza_) return {};
    hayPieza_ = false;
    return pieza_;
  }

  std::mutex m_;
  std::condition_variable cambio_;
  std::string_view pieza_;
  bool hayPieza_ = false;   // a block handed that the decoder has not taken
  bool esperando_ = false;  // the decoder waits for a block
  bool fin_ = false;
  bool terminado_ = false;
  LectorJpeg::Resultado resultado_ = LectorJpeg::Resultado::Leyendo;
  std::exception_ptr fallo_;
  LectorJpeg lector_;
  std::thread hilo_;  // last: it starts once the rest is made
};

// Why a picture is refused, with what its message says of it.
struct Rechazo {
  enum class Motivo { Ilegible, Cortada, Danada, Grande, Ancha, SinColor, Barridos, Fotogramas };
  Motivo motivo = Motivo::Ilegible;
  std::uint64_t ancho = 0;
  std::uint64_t alto = 0;
  int componentes = 0;
  std::uint64_t admitidas = 0;  // the scans or frames admitted
};

core::FileError error(std::string_view nombre, const std::string& causa) {
  return core::FileError("La imagen " + cita(nombre) + " " + causa);
}

core::FileError error(std::string_view nombre, std::string_view formato, const Rechazo& r) {
  using M = Rechazo::Motivo;
  const std::string f(formato);
  const std::string medida = std::to_string(r.ancho) + " × " + std::to_string(r.alto) + " píxeles";
  switch (r.motivo) {
    case M::Ilegible:
      break;
    case M::Cortada:
      return error(nombre, "no es una imagen " + f + " entera: se corta antes de su final");
    case M::Danada:
      return error(nombre, "no es una imagen " + f + " sana: tiene datos dañados");
    case M::Grande:
      return error(nombre, "mide " + medida + ", más de los " + std::to_string(kMaxPixelesImagen) + " que se admiten");
    case M::Ancha:
      return error(nombre, "mide " + medida + ", y no se puede mostrar una imagen de más de " +
                               std::to_string(kMaxLadoImagen) + " píxeles de ancho o de alto");
    case M::SinColor:
      return error(nombre, "es una imagen " + f + " de " + std::to_string(r.componentes) +
                               " componentes de color, que no se puede mostrar: se muestran las de 1 (grises), 3 "
                               "(color) o 4 (CMYK)");
    case M::Barridos:
      return error(nombre, "tiene más de " + std::to_string(r.admitidas) + " barridos, los que se admiten en una imagen " +
                               f + " de " + medida);
    case M::Fotogramas:
      return error(nombre, "tiene más de " + std::to_string(r.admitidas) +
                               " fotogramas, los que se admiten en una imagen " + f + " de " + medida);
  }
  return error(nombre, "no es una imagen " + f + " que se pueda leer");
}

// Why the JPEG library's decoder refused a JPEG; none for one it read whole.
std::optional<Rechazo> rechazoJpeg(const LectorJpeg& lector, LectorJpeg::Resultado resultado) {
  using R = LectorJpeg::Resultado;
  using M = Rechazo::Motivo;
  Rechazo r{.ancho = lector.ancho(), .alto = lector.alto(), .componentes = lector.componentes(),
            .admitidas = lector.barridosAdmitidos()};
  switch (resultado) {
    case R::Leyendo:
      // The decoder still waits for the rest of the picture.
    case R::Cortada:
      r.motivo = M::Cortada;
      return r;
    case R::Entera:
      return std::nullopt;
    case R::Ilegible:
      r.motivo = M::Ilegible;
      return r;
    case R::Danada:
      r.motivo = M::Danada;
      return r;
    case R::Grande:
      r.motivo = M::Grande;
      return r;
    case R::Ancha:
      r.motivo = M::Ancha;
      return r;
    case R::SinColor:
      r.motivo = M::SinColor;
      return r;
    case R::Barridos:
      r.motivo = M::Barridos;
      return r;
  }
  return r;
}

// Where a PNG's chunks lie, followed as its bytes arrive: after the 8 bytes of its signature, each
// chunk is its data's length (4 bytes, most significant first), its type (4), its data and its CRC
// (4). The picture is whole once its end chunk, IEND, is; what follows it is no part of it.
class FinPng {
 public:
  void anade(std::string_view bytes) {
    std::size_t i = 0;
    while (fin_ == 0 && i < bytes.size()) {
      const std::uint64_t aqui = leidos_ + i;
      if (aqui < siguiente_) {
        i += static_cast<std::size_t>(std::min<std::uint64_t>(bytes.size() - i, siguiente_ - aqui));
        continue;
      }
      cabeza_[enCabeza_++] = static_cast<unsigned char>(bytes[i++]);
      if (enCabeza_ < cabeza_.size()) continue;
      std::uint64_t largo = 0;
      for (std::size_t k = 0; k < 4; ++k) largo = (largo << 8) | cabeza_[k];
      siguiente_ += 12 + largo;
      enCabeza_ = 0;
      if (std::memcmp(cabeza_.data() + 4, "IEND", 4) == 0) fin_ = siguiente_;
    }
    leidos_ += bytes.size();
  }
  bool entera() const { return fin_ != 0 && leidos_ >= fin_; }

 private:
  std::uint64_t leidos_ = 0;
  std::uint64_t siguiente_ = 8;  // where the next chunk begins
  std::array<unsigned char, 8> cabeza_{};
  std::size_t enCabeza_ = 0;
  std::uint64_t fin_ = 0;  // where the end chunk ends, once its head is read
};

// A GIF's frames, counted as its bytes arrive. After its 6-byte signature comes its screen: its
// width and height (2 bytes each, least significant first), the flags of its colour table (which,
// when their high bit is set, follows: 3 bytes a colour, 2 to the power of the low 3 bits plus one
// colours) and 2 bytes more. Then blocks: an extension (0x21, its label, sub-blocks), a frame (0x2C,
// its place and size in 8 bytes, its flags, which give a colour table of its own as the screen's
// do, the size of its codes, sub-blocks) or the end (0x3B). Sub-blocks are a byte of length and that
// many bytes, up to one of length 0. Past a byte of another kind the decoder refuses the picture,
// and the count stops.
class FotogramasGif {
 public:
  void anade(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size() && paso_ != Paso::Fin;) {
      if (saltar_ > 0) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(saltar_, bytes.size() - i));
        saltar_ -= n;
        i += n;
        continue;
      }
      const auto b = static_cast<unsigned char>(bytes[i++]);
      switch (paso_) {
        case Paso::Pantalla:
          pantalla_[enPantalla_++] = b;
          if (enPantalla_ < pantalla_.size()) break;
          ancho_ = pantalla_[6] | (pantalla_[7] << 8);
          alto_ = pantalla_[8] | (pantalla_[9] << 8);
          saltar_ = 2 + tablaDe(pantalla_[10]);
          paso_ = Paso::Bloque;
          break;
        case Paso::Bloque:
          if (b == 0x21) {
            paso_ = Paso::Etiqueta;
          } else if (b == 0x2C) {
            ++fotogramas_;
            saltar_ = 8;
            paso_ = Paso::Marco;
          } else {
            paso_ = Paso::Fin;
          }
          break;
        case Paso::Etiqueta:
          paso_ = Paso::Longitud;
          break;
        case Paso::Marco:
          saltar_ = tablaDe(b) + 1;  // the colour table, then the size of the codes
          paso_ = Paso::Longitud;
          break;
        case Paso::Longitud:
          saltar_ = b;
          if (b == 0) paso_ = Paso::Bloque;
          break;
        case Paso::Fin:
          break;
      }
    }
  }
  std::uint64_t fotogramas() const noexcept { return fotogramas_; }
  std::uint64_t ancho() const noexcept { return ancho_; }
  std::uint64_t alto() const noexcept { return alto_; }

 private:
  enum class Paso { Pantalla, Bloque, Etiqueta, Marco, Longitud, Fin };
  static std::uint64_t tablaDe(unsigned char banderas) {
    return (banderas & 0x80) != 0 ? 3 * (std::uint64_t{2} << (banderas & 7)) : 0;
  }

  Paso paso_ = Paso::Pantalla;
  std::array<unsigned char, 11> pantalla_{};  // the signature, the size and the flags
  std::size_t enPantalla_ = 0;
  std::uint64_t saltar_ = 0;
  std::uint64_t ancho_ = 0;
  std::uint64_t alto_ = 0;
  std::uint64_t fotogramas_ = 0;
};

}  // namespace lectura

struct ComprobacionImagen::Estado {
  using DatosFormato = lectura::DatosFormato;
  using Formato = lectura::Formato;
  using Rechazo = lectura::Rechazo;
  using LectorJpeg = lectura::LectorJpeg;

  std::string nombre;
  const DatosFormato* formato = nullptr;  // none for a name of a format that is not checked
  GdkPixbufLoader* decodificador = nullptr;
  bool cerrado = false;
  bool vacio = true;
  std::optional<Rechazo> rechazo;  // once the decoder has stopped short
  std::string cabeza;  // a PDF's first bytes
  std::string bloque;  // what the decoder has not been handed yet
  lectura::FinPng finPng;
  lectura::FotogramasGif fotogramasGif;
  std::unique_ptr<lectura::JpegEnCurso> jpeg;  // a JPEG's own decoder, in place of gdk-pixbuf's

  bool es(Formato f) const { return formato != nullptr && formato->formato == f; }

  void entrega() {
    if (jpeg) {
      jpeg->anade(bloque);
      const LectorJpeg::Resultado estado = jpeg->estado();
      if (estado != LectorJpeg::Resultado::Leyendo) rechazo = lectura::rechazoJpeg(jpeg->lector(), estado);
    } else {
      const auto* datos = reinterpret_cast<const guchar*>(bloque.data());
      // The write fails once the size it gave is refused, and the refusal is noted first.
      if (!rechazo && !cerrado && !bloque.empty() &&
          !gdk_pixbuf_loader_write(decodificador, datos, bloque.size(), nullptr) && !rechazo) {
        rechazo = Rechazo{};
      }
    }
    bloque.clear();
  }

  // The loader is always closed before it is let go: gdk-pixbuf warns on the terminal otherwise.
  bool cerrar() {
    if (decodificador == nullptr || cerrado) return false;
    cerrado = true;
    const bool cerrada = gdk_pixbuf_loader_close(decodificador, nullptr) != FALSE;
    return cerrada && !rechazo;
  }

  // The size is known before any pixel is made: a zero size tells the decoder to stop there, and an
  // SVG's loader then draws nothing.
  static void alConocerTamano(GdkPixbufLoader* decodificador, gint ancho, gint alto, gpointer datos) {
    auto* e = static_cast<Estado*>(datos);
    const auto w = static_cast<std::uint64_t>(std::max(ancho, 0));
    const auto h = static_cast<std::uint64_t>(std::max(alto, 0));
    if (e->es(Formato::Svg)) gdk_pixbuf_loader_set_size(decodificador, 0, 0);
    std::optional<Rechazo::Motivo> motivo;
    if (w * h > kMaxPixelesImagen) {
      motivo = Rechazo::Motivo::Grande;
    } else if (w > kMaxLadoImagen || h > kMaxLadoImagen) {
      motivo = Rechazo::Motivo::Ancha;
    }
    if (!motivo) return;
    if (!e->rechazo) e->rechazo = Rechazo{.motivo = *motivo, .ancho = w, .alto = h};
    gdk_pixbuf_loader_set_size(decodificador, 0, 0);
  }

  // A GIF whose frames pass those its screen admits stops at the one past them.
  void cuentaFotogramas(std::string_view bytes) {
    fotogramasGif.anade(bytes);
    const std::uint64_t admitidos =
        pasadasAdmitidas(fotogramasGif.ancho() * fotogramasGif.alto());
    if (rechazo || fotogramasGif.fotogramas() <= admitidos) return;
    rechazo = Rechazo{.motivo = Rechazo::Motivo::Fotogramas, .ancho = fotogramasGif.ancho(),
                      .alto = fotogramasGif.alto(), .admitidas = admitidos};
  }

  core::FileError fallo(const Rechazo& r) const { return lectura::error(nombre, formato->nombre, r); }
};

ComprobacionImagen::ComprobacionImagen(std::string_view nombre) : estado_(std::make_unique<Estado>()) {
  Estado& e = *estado_;
  e.nombre = std::string(nombre);
  e.formato = lectura::formatoDe(nombre);
  if (e.formato == nullptr || e.es(Estado::Formato::Pdf)) return;
  if (e.es(Estado::Formato::Jpeg)) {
    e.jpeg = std::make_unique<lectura::JpegEnCurso>();
    return;
  }
  e.decodificador = gdk_pixbuf_loader_new_with_type(e.formato->decodificador, nullptr);
  if (e.decodificador == nullptr) {
    throw lectura::error(nombre, "no se puede comprobar: falta el lector de imágenes " + std::string(e.formato->nombre));
  }
  g_signal_connect(e.decodificador, "size-prepared", G_CALLBACK(&Estado::alConocerTamano), estado_.get());
}

ComprobacionImagen::~ComprobacionImagen() {
  if (estado_->decodificador != nullptr) {
    estado_->cerrar();
    g_object_unref(estado_->decodificador);
  }
}

void ComprobacionImagen::anade(std::string_view bytes) {
  Estado& e = *estado_;
  if (e.formato == nullptr || bytes.empty()) return;
  e.vacio = false;
  if (e.es(Estado::Formato::Pdf)) {
    if (e.cabeza.size() < lectura::kCabezaPdf.size()) e.cabeza.append(bytes.substr(0, lectura::kCabezaPdf.size() - e.cabeza.size()));
    return;
  }
  if (e.es(Estado::Formato::Png)) e.finPng.anade(bytes);
  if (e.es(Estado::Formato::Gif)) e.cuentaFotogramas(bytes);
  while (!bytes.empty() && !e.rechazo) {
    if (e.bloque.empty()) e.bloque.reserve(kBloqueImagen);
    const std::size_t parte = std::min(bytes.size(), kBloqueImagen - e.bloque.size());
    e.bloque.append(bytes.substr(0, parte));
    bytes.remove_prefix(parte);
    if (e.bloque.size() == kBloqueImagen) e.entrega();
  }
  if (e.rechazo) throw e.fallo(*e.rechazo);
}

void ComprobacionImagen::termina() {
  Estado& e = *estado_;
  if (e.formato == nullptr) return;
  if (e.vacio) throw lectura::error(e.nombre, "está vacía");
  if (e.es(Estado::Formato::Pdf)) {
    if (e.cabeza != lectura::kCabezaPdf) throw lectura::error(e.nombre, "no es un documento " + std::string(e.formato->nombre));
    return;
  }
  if (!e.rechazo) e.entrega();
  if (e.jpeg) {
    e.jpeg->termina();
    if (!e.rechazo) e.rechazo = lectura::rechazoJpeg(e.jpeg->lector(), e.jpeg->estado());
    if (e.rechazo) throw e.fallo(*e.rechazo);
    return;
  }
  const bool leida = e.cerrar() && gdk_pixbuf_loader_get_pixbuf(e.decodificador) != nullptr;
  if (e.rechazo) throw e.fallo(*e.rechazo);
  if (!leida) throw e.fallo(Estado::Rechazo{});
  if (e.es(Estado::Formato::Png) && !e.finPng.entera()) throw e.fallo(Estado::Rechazo{.motivo = Estado::Rechazo::Motivo::Cortada});
}

void compruebaImagen(std::string_view nombre, std::string_view bytes) {
  const lectura::DatosFormato* formato = lectura::formatoDe(nombre);
  if (formato != nullptr && formato->formato == lectura::Formato::Jpeg && !bytes.empty()) {
    // Held whole, it is read in place, on this thread.
    bool dada = false;
    lectura::LectorJpeg lector([&] { return std::exchange(dada, true) ? std::string_view() : bytes; });
    const lectura::LectorJpeg::Resultado resultado = lector.lee();
    if (const std::optional<lectura::Rechazo> r = lectura::rechazoJpeg(lector, resultado)) {
      throw lectura::error(nombre, formato->nombre, *r);
    }
    return;
  }
  ComprobacionImagen comprobacion(nombre);
  comprobacion.anade(bytes);
  comprobacion.termina();
}

}  // namespace catalog
