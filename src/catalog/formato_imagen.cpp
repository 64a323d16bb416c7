// Pictures checked with gdk-pixbuf's decoders, and JPEGs with the JPEG library's, fed in blocks of
// one size as the bytes arrive.
#include "catalog/formato_imagen.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

// After <cstdio>: the JPEG library's header needs FILE declared.
#include <jerror.h>
#include <jpeglib.h>

#include "catalog/cita.hpp"
#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace catalog {
namespace {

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

// Less than a block of coded data (LectorJpeg).
constexpr std::size_t kVentanaJpeg = 64;

}  // namespace

struct ComprobacionImagen::Estado {
  // A JPEG read by the JPEG library itself, as its bytes arrive: its data source hands the decoder
  // what has come and, when that is spent, asks it to wait for more (the library's suspension), so
  // that the picture is decoded whole, each of its rows, without being held whole. What the decoder
  // reports of the data is heard: a fault ends the reading, and so does any warning of corrupt or
  // missing data, which the decoder would otherwise pass over, filling what is missing (a picture cut
  // short with its end marker put back after the cut is read as whole, its missing rows grey). The
  // library's own texts are never shown: the message codes tell what it found.
  // The decoder is shown kVentanaJpeg bytes more each time it waits, not all that has come: with
  // many bytes ahead of it the library decodes its coded data by a faster road that takes a code no
  // table holds for a zero without a warning, and with few it takes the road that warns.
  class LectorJpeg {
   public:
    enum class Resultado {
      Leyendo,   // waiting for more bytes
      Entera,    // decoded up to its end marker
      Ilegible,  // the decoder refused it
      Cortada,   // its data stop before the picture ends (the decoder warned of a premature end)
      Danada,    // the decoder warned of corrupt data
      Grande,    // it declares more than kMaxPixelesImagen pixels
    };

    LectorJpeg() {
      info_.err = jpeg_std_error(&errores_.gestor);
      errores_.gestor.error_exit = &LectorJpeg::alFallar;
      errores_.gestor.emit_message = &LectorJpeg::alAvisar;
      errores_.gestor.output_message = [](j_common_ptr) {};
      if (setjmp(errores_.salto) != 0) {
        estado_ = Resultado::Ilegible;
        return;
      }
      jpeg_create_decompress(&info_);
      creado_ = true;
      fuente_.init_source = [](j_decompress_ptr) {};
      fuente_.fill_input_buffer = [](j_decompress_ptr) -> boolean { return FALSE; };
      fuente_.skip_input_data = &LectorJpeg::salta;
      fuente_.resync_to_restart = jpeg_resync_to_restart;
      fuente_.term_source = [](j_decompress_ptr) {};
      info_.src = &fuente_;
      info_.client_data = this;
    }
    ~LectorJpeg() {
      if (creado_) jpeg_destroy_decompress(&info_);
    }
    LectorJpeg(const LectorJpeg&) = delete;
    LectorJpeg& operator=(const LectorJpeg&) = delete;

    // Hands the decoder `bytes` after those it has not read yet, and lets it read as far as they go.
    void anade(std::string_view bytes) {
      if (estado_ != Resultado::Leyendo) return;
      // What the decoder has not taken stays: a suspended read takes it again.
      const std::size_t tomados = leido();
      datos_.erase(0, tomados);
      visible_ -= tomados;
      const std::size_t saltados = std::min<std::size_t>(saltar_, bytes.size());
      saltar_ -= saltados;
      datos_.append(bytes.substr(saltados));
      base_ = reinterpret_cast<const JOCTET*>(datos_.data());
      fuente_.next_input_byte = base_;
      muestra(0);
      avanza();
    }

    Resultado estado() const noexcept { return estado_; }
    JDIMENSION ancho() const noexcept { return info_.image_width; }
    JDIMENSION alto() const noexcept { return info_.image_height; }

   private:
    enum class Paso { Cabecera, Inicio, Filas, Final };

    // The error manager the library is given, first in its own: the library passes it back.
    struct Errores {
      jpeg_error_mgr gestor;
      std::jmp_buf salto;
      bool aviso = false;
      int codigo = 0;
    };

    static LectorJpeg& de(j_common_ptr info) {
      return *static_cast<LectorJpeg*>(reinterpret_cast<j_decompress_ptr>(info)->client_data);
    }
    [[noreturn]] static void alFallar(j_common_ptr info) {
      Errores& e = *reinterpret_cast<Errores*>(info->err);
      e.codigo = e.gestor.msg_code;
      std::longjmp(e.salto, 1);
    }
    // Level -1 is a warning of corrupt data; the others only trace what is read.
    static void alAvisar(j_common_ptr info, int nivel) {
      if (nivel >= 0) return;
      Errores& e = *reinterpret_cast<Errores*>(info->err);
      e.aviso = true;
      e.codigo = e.gestor.msg_code;
      std::longjmp(e.salto, 1);
    }
    // Where the decoder is in datos_.
    std::size_t leido() const { return static_cast<std::size_t>(fuente_.next_input_byte - base_); }
    // Shows the decoder, from where it is, up to `mas` bytes beyond those it was shown.
    void muestra(std::size_t mas) {
      const std::size_t aqui = leido();
      visible_ = std::min(datos_.size(), std::max(visible_, aqui) + mas);
      fuente_.bytes_in_buffer = visible_ - aqui;
    }

    // A segment passed over may reach past the bytes that have come: the rest of it goes from the
    // next ones.
    static void salta(j_decompress_ptr info, long cuantos) {
      if (cuantos <= 0) return;
      LectorJpeg& l = de(reinterpret_cast<j_common_ptr>(info));
      const auto n = static_cast<std::size_t>(cuantos);
      const std::size_t aqui = std::min(n, l.datos_.size() - l.leido());
      l.fuente_.next_input_byte += aqui;
      l.saltar_ += n - aqui;
      l.muestra(0);
    }

    // Lets the decoder read all that has come, kVentanaJpeg bytes more at a time. Nothing here but the
    // library's calls and plain values: a fault or warning leaves through std::longjmp.
    void avanza() {
      if (setjmp(errores_.salto) != 0) {
        estado_ = !errores_.aviso                                                          ? Resultado::Ilegible
                  : errores_.codigo == JWRN_HIT_MARKER || errores_.codigo == JWRN_JPEG_EOF ? Resultado::Cortada
                                                                                           : Resultado::Danada;
        return;
      }
      while (!sigue()) {
        if (visible_ == datos_.size()) return;
        muestra(kVentanaJpeg);
      }
    }

    // Each step returns when the decoder waits for more bytes: false then, true once it has finished.
    bool sigue() {
      while (true) {
        switch (paso_) {
          case Paso::Cabecera:
            if (jpeg_read_header(&info_, TRUE) == JPEG_SUSPENDED) return false;
            if (static_cast<std::uint64_t>(info_.image_width) * info_.image_height > kMaxPixelesImagen) {
              estado_ = Resultado::Grande;
              return true;
            }
            paso_ = Paso::Inicio;
            break;
          case Paso::Inicio:
            if (!jpeg_start_decompress(&info_)) return false;
            fila_.resize(static_cast<std::size_t>(info_.output_width) *
                         static_cast<std::size_t>(info_.output_components));
            paso_ = Paso::Filas;
            break;
          case Paso::Filas:
            while (info_.output_scanline < info_.output_height) {
              JSAMPROW fila = fila_.data();
              if (jpeg_read_scanlines(&info_, &fila, 1) == 0) return false;
            }
            paso_ = Paso::Final;
            break;
          case Paso::Final:
            if (!jpeg_finish_decompress(&info_)) return false;
            estado_ = Resultado::Entera;
            return true;
        }
      }
    }

    jpeg_decompress_struct info_{};
    Errores errores_{};
    jpeg_source_mgr fuente_{};
    bool creado_ = false;
    Resultado estado_ = Resultado::Leyendo;
    Paso paso_ = Paso::Cabecera;
    std::string datos_;             // the bytes from the first the decoder has not taken
    std::size_t visible_ = 0;       // how many of them the decoder is shown
    const JOCTET* base_ = nullptr;  // where they begin, as the decoder was shown them
    std::size_t saltar_ = 0;        // of a segment passed over, the bytes still to come
    std::vector<JSAMPLE> fila_;
  };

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

  std::string nombre;
  bool comprobada = false;  // a name of a format that is checked
  bool pdf = false;
  std::string formato;  // as the messages name it
  GdkPixbufLoader* decodificador = nullptr;
  bool cerrado = false;
  bool fallido = false;
  bool vacio = true;
  bool grande = false;
  int ancho = 0;
  int alto = 0;
  std::string cabeza;  // a PDF's first bytes
  std::string bloque;  // what the decoder has not been handed yet
  bool png = false;  // a PNG, whose end chunk is looked for
  FinPng finPng;
  std::unique_ptr<LectorJpeg> jpeg;  // a JPEG's own decoder, in place of gdk-pixbuf's

  void entrega() {
    if (jpeg) {
      if (!bloque.empty()) jpeg->anade(bloque);
      const LectorJpeg::Resultado estado = jpeg->estado();
      fallido = estado != LectorJpeg::Resultado::Leyendo && estado != LectorJpeg::Resultado::Entera;
      if (estado == LectorJpeg::Resultado::Grande) {
        grande = true;
        ancho = static_cast<int>(jpeg->ancho());
        alto = static_cast<int>(jpeg->alto());
      }
    } else {
      const auto* datos = reinterpret_cast<const guchar*>(bloque.data());
      if (!fallido && !cerrado && !bloque.empty() &&
          !gdk_pixbuf_loader_write(decodificador, datos, bloque.size(), nullptr)) {
        fallido = true;
      }
    }
    bloque.clear();
  }

  // The loader is always closed before it is let go: gdk-pixbuf warns on the terminal otherwise.
  bool cerrar() {
    if (decodificador == nullptr || cerrado) return false;
    cerrado = true;
    const bool cerrada = gdk_pixbuf_loader_close(decodificador, nullptr) != FALSE;
    return cerrada && !fallido;
  }

  // The size is known before any pixel is made: a zero size tells the decoder to stop there.
  static void alConocerTamano(GdkPixbufLoader* decodificador, gint ancho, gint alto, gpointer datos) {
    auto* e = static_cast<Estado*>(datos);
    const std::uint64_t pixeles = static_cast<std::uint64_t>(std::max(ancho, 0)) * static_cast<std::uint64_t>(std::max(alto, 0));
    if (pixeles <= kMaxPixelesImagen) return;
    e->grande = true;
    e->ancho = ancho;
    e->alto = alto;
    gdk_pixbuf_loader_set_size(decodificador, 0, 0);
  }

  core::FileError error(const std::string& causa) const {
    return core::FileError("La imagen " + cita(nombre) + " " + causa);
  }
  core::FileError demasiadoGrande() const {
    return error("mide " + std::to_string(ancho) + " × " + std::to_string(alto) + " píxeles, más de los " +
                 std::to_string(kMaxPixelesImagen) + " que se admiten");
  }
  core::FileError ilegible() const { return error("no es una imagen " + formato + " que se pueda leer"); }
  core::FileError cortada() const {
    return error("no es una imagen " + formato + " entera: se corta antes de su final");
  }
  // Why a picture whose decoder stopped is refused.
  core::FileError rechazo() const {
    if (grande) return demasiadoGrande();
    if (jpeg && jpeg->estado() == LectorJpeg::Resultado::Cortada) return cortada();
    if (jpeg && jpeg->estado() == LectorJpeg::Resultado::Danada) {
      return error("no es una imagen " + formato + " sana: tiene datos dañados");
    }
    return ilegible();
  }
};

ComprobacionImagen::ComprobacionImagen(std::string_view nombre) : estado_(std::make_unique<Estado>()) {
  estado_->nombre = std::string(nombre);
  const DatosFormato* formato = formatoDe(nombre);
  if (formato == nullptr) return;
  estado_->comprobada = true;
  estado_->pdf = formato->formato == Formato::Pdf;
  estado_->formato = std::string(formato->nombre);
  if (estado_->pdf) return;
  estado_->png = formato->formato == Formato::Png;
  if (formato->formato == Formato::Jpeg) {
    estado_->jpeg = std::make_unique<Estado::LectorJpeg>();
    return;
  }
  estado_->decodificador = gdk_pixbuf_loader_new_with_type(formato->decodificador, nullptr);
  if (estado_->decodificador == nullptr) {
    throw estado_->error("no se puede comprobar: falta el lector de imágenes " + estado_->formato);
  }
  g_signal_connect(estado_->decodificador, "size-prepared", G_CALLBACK(&Estado::alConocerTamano), estado_.get());
}

ComprobacionImagen::~ComprobacionImagen() {
  if (estado_->decodificador != nullptr) {
    estado_->cerrar();
    g_object_unref(estado_->decodificador);
  }
}

void ComprobacionImagen::anade(std::string_view bytes) {
  Estado& e = *estado_;
  if (!e.comprobada || bytes.empty()) return;
  e.vacio = false;
  if (e.pdf) {
    if (e.cabeza.size() < kCabezaPdf.size()) e.cabeza.append(bytes.substr(0, kCabezaPdf.size() - e.cabeza.size()));
    return;
  }
  if (e.png) e.finPng.anade(bytes);
  while (!bytes.empty() && !e.fallido) {
    if (e.bloque.empty()) e.bloque.reserve(kBloqueImagen);
    const std::size_t parte = std::min(bytes.size(), kBloqueImagen - e.bloque.size());
    e.bloque.append(bytes.substr(0, parte));
    bytes.remove_prefix(parte);
    if (e.bloque.size() == kBloqueImagen) e.entrega();
  }
  if (e.grande || e.fallido) throw e.rechazo();
}

void ComprobacionImagen::termina() {
  Estado& e = *estado_;
  if (!e.comprobada) return;
  if (e.vacio) throw e.error("está vacía");
  if (e.pdf) {
    if (e.cabeza != kCabezaPdf) throw e.error("no es un documento " + e.formato);
    return;
  }
  e.entrega();
  if (e.jpeg) {
    if (e.grande || e.fallido) throw e.rechazo();
    // The decoder still waits for the rest of the picture.
    if (e.jpeg->estado() != Estado::LectorJpeg::Resultado::Entera) throw e.cortada();
    return;
  }
  const bool leida = e.cerrar() && gdk_pixbuf_loader_get_pixbuf(e.decodificador) != nullptr;
  if (e.grande) throw e.demasiadoGrande();
  if (!leida) throw e.ilegible();
  if (e.png && !e.finPng.entera()) throw e.cortada();
}

void compruebaImagen(std::string_view nombre, std::string_view bytes) {
  ComprobacionImagen comprobacion(nombre);
  comprobacion.anade(bytes);
  comprobacion.termina();
}

}  // namespace catalog
