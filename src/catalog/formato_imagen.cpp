// Pictures checked with gdk-pixbuf's decoders, fed in blocks of one size as the bytes arrive.
#include "catalog/formato_imagen.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "core/encoding.hpp"
#include "core/errors.hpp"

namespace catalog {
namespace {

enum class Formato { Png, Jpeg, Gif, Svg, Pdf };

struct DatosFormato {
  std::string_view extension;
  Formato formato;
  const char* decodificador;  // gdk-pixbuf's name of its loader; none for PDF
  std::string_view nombre;    // as the messages name it
};
constexpr DatosFormato kFormatos[] = {
    {"png", Formato::Png, "png", "PNG"},   {"jpg", Formato::Jpeg, "jpeg", "JPEG"},
    {"jpeg", Formato::Jpeg, "jpeg", "JPEG"}, {"gif", Formato::Gif, "gif", "GIF"},
    {"svg", Formato::Svg, "svg", "SVG"},   {"pdf", Formato::Pdf, nullptr, "PDF"},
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

}  // namespace

struct ComprobacionImagen::Estado {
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

  // Where a JPEG's segments lie, followed as its bytes arrive: after its start marker (FF D8), each
  // marker is FF (any number of them) and a code; the codes D0 to D7, 01 and D8 stand alone, every
  // other one is followed by its segment's length (2 bytes, most significant first, themselves
  // included) and its data; after a scan's segment (DA) comes its coded data, in which FF is
  // followed by 00 or by a restart code (D0 to D7), up to the next marker. Bytes where a marker
  // should be are passed over, as the decoder passes them. The picture is whole once its end marker
  // (D9) is met outside any segment's data: a thumbnail held in a segment, with its own end marker,
  // is passed over with the segment. What follows the end marker is no part of it.
  class FinJpeg {
   public:
    void anade(std::string_view bytes) {
      for (std::size_t i = 0; i < bytes.size() && paso_ != Paso::Fin && paso_ != Paso::Roto;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        switch (paso_) {
          case Paso::Inicio:
            paso_ = c == 0xFF ? Paso::InicioCodigo : Paso::Roto;
            break;
          case Paso::InicioCodigo:
            paso_ = c == 0xD8 ? Paso::Marca : Paso::Roto;
            break;
          case Paso::Marca:
            if (c == 0xFF) paso_ = Paso::Codigo;
            break;
          case Paso::Codigo:
            codigo(c);
            break;
          case Paso::Largo:
            largo_ = static_cast<std::uint32_t>(c) << 8;
            paso_ = Paso::Largo2;
            break;
          case Paso::Largo2:
            largo_ |= c;
            if (largo_ < 2) {
              paso_ = Paso::Roto;
              break;
            }
            restante_ = largo_ - 2;
            paso_ = restante_ > 0 ? Paso::Segmento : trasSegmento();
            break;
          case Paso::Segmento: {
            const std::size_t parte = std::min<std::size_t>(restante_, bytes.size() - i);
            restante_ -= static_cast<std::uint32_t>(parte);
            i += parte;
            if (restante_ == 0) paso_ = trasSegmento();
            continue;
          }
          case Paso::Datos: {
            const void* ff = std::memchr(bytes.data() + i, 0xFF, bytes.size() - i);
            if (ff == nullptr) {
              i = bytes.size();
              continue;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(ff) - bytes.data());
            paso_ = Paso::DatosFF;
            break;
          }
          case Paso::DatosFF:
            if (c == 0x00 || (c >= 0xD0 && c <= 0xD7)) {
              paso_ = Paso::Datos;
            } else if (c != 0xFF) {
              codigo(c);
            }
            break;
          case Paso::Fin:
          case Paso::Roto:
            break;
        }
        ++i;
      }
    }
    bool entera() const { return paso_ == Paso::Fin; }

   private:
    enum class Paso { Inicio, InicioCodigo, Marca, Codigo, Largo, Largo2, Segmento, Datos, DatosFF, Fin, Roto };

    void codigo(unsigned char c) {
      if (c == 0xFF) return;
      if (c == 0xD9) {
        paso_ = Paso::Fin;
      } else if (c == 0x00 || c == 0x01 || (c >= 0xD0 && c <= 0xD8)) {
        paso_ = Paso::Marca;
      } else {
        codigo_ = c;
        paso_ = Paso::Largo;
      }
    }
    Paso trasSegmento() const { return codigo_ == 0xDA ? Paso::Datos : Paso::Marca; }

    Paso paso_ = Paso::Inicio;
    unsigned char codigo_ = 0;
    std::uint32_t largo_ = 0;
    std::uint32_t restante_ = 0;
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
  bool jpeg = false;  // a JPEG, whose end marker is looked for
  FinJpeg finJpeg;

  void entrega() {
    const auto* datos = reinterpret_cast<const guchar*>(bloque.data());
    if (!fallido && !cerrado && !bloque.empty() &&
        !gdk_pixbuf_loader_write(decodificador, datos, bloque.size(), nullptr)) {
      fallido = true;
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
    return core::FileError("La imagen «" + core::escapeInvalidUtf8(nombre) + "» " + causa);
  }
  core::FileError demasiadoGrande() const {
    return error("mide " + std::to_string(ancho) + " × " + std::to_string(alto) + " píxeles, más de los " +
                 std::to_string(kMaxPixelesImagen) + " que se admiten");
  }
  core::FileError ilegible() const { return error("no es una imagen " + formato + " que se pueda leer"); }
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
  estado_->jpeg = formato->formato == Formato::Jpeg;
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
  if (e.jpeg) e.finJpeg.anade(bytes);
  while (!bytes.empty() && !e.fallido) {
    if (e.bloque.empty()) e.bloque.reserve(kBloqueImagen);
    const std::size_t parte = std::min(bytes.size(), kBloqueImagen - e.bloque.size());
    e.bloque.append(bytes.substr(0, parte));
    bytes.remove_prefix(parte);
    if (e.bloque.size() == kBloqueImagen) e.entrega();
  }
  if (e.grande) throw e.demasiadoGrande();
  if (e.fallido) throw e.ilegible();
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
  const bool leida = e.cerrar() && gdk_pixbuf_loader_get_pixbuf(e.decodificador) != nullptr;
  if (e.grande) throw e.demasiadoGrande();
  if (!leida) throw e.ilegible();
  if ((e.png && !e.finPng.entera()) || (e.jpeg && !e.finJpeg.entera())) {
    throw e.error("no es una imagen " + e.formato + " entera: se corta antes de su final");
  }
}

void compruebaImagen(std::string_view nombre, std::string_view bytes) {
  ComprobacionImagen comprobacion(nombre);
  comprobacion.anade(bytes);
  comprobacion.termina();
}

}  // namespace catalog
