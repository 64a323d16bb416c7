// The check that a product picture or data sheet is what its name says before it takes the place of
// the one the windows and the report read: an error page or a program saved under a picture's name
// would otherwise replace a good picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace catalog {

// The most pixels a picture may have: reading one takes four bytes a pixel, and a few kilobytes of
// compressed data may declare millions.
inline constexpr std::uint64_t kMaxPixelesImagen = std::uint64_t{50} << 20;

// The widest and tallest a picture may be: the report draws each picture from a cairo image surface,
// and cairo makes none wider or taller.
inline constexpr std::uint64_t kMaxLadoImagen = 32767;

// How many times reading a picture may go over its pixels: a JPEG's decoder goes over them at each
// of its scans, a GIF's at each of its frames, and a few kilobytes may hold thousands of either. A
// picture at the pixel cap may have 32 of them, a smaller one more, in proportion, up to
// kMaxPasadasImagen: past that many, each costs what it holds and not what it covers.
inline constexpr std::uint64_t kMaxPixelesPorPasadas = 32 * kMaxPixelesImagen;
inline constexpr std::uint64_t kMaxPasadasImagen = 1000;
// The scans or frames a picture of `pixeles` pixels may have.
std::uint64_t pasadasAdmitidas(std::uint64_t pixeles);

// The size of the blocks a picture's decoder is handed.
inline constexpr std::size_t kBloqueImagen = std::size_t{1} << 16;

// Reads a picture as its bytes arrive, with the decoder of the format its name's extension gives:
// PNG, JPEG (".jpg", ".jpeg") and GIF are decoded whole, an SVG is read whole but not drawn (its
// drawing costs what its author wants: filters, and elements its references repeat, past any bound
// its size sets, and no reader of the program draws one); a PDF data sheet is only checked for the
// header its format begins with, as no PDF reader is at hand. A name of any other extension is not
// checked. The decoder is handed the bytes in blocks of one size (kBloqueImagen), however they
// arrive: some decoders answer by the pieces they are given, and a picture has one answer whether
// it comes from an archive's blocks or a transfer's. A PNG must reach the end of its end chunk
// (IEND): its decoder takes one cut short for a picture whose missing rows are blank. A JPEG is
// decoded whole by the JPEG library, up to its end marker, and any warning of corrupt or missing
// data its decoder gives refuses it: that decoder fills what is missing or damaged (a picture cut
// short with its end marker put back after the cut) and goes on; a progressive JPEG whose scans
// stop before every coefficient of every component is whole, or one of several scans whose scans
// leave out a component, is cut as much. A picture is refused when the program's readers could not
// show it: wider or taller than kMaxLadoImagen, or a JPEG of other than 1 (grey), 3 (colour) or 4
// (CMYK) components. termina() throws core::FileError naming the picture when it is empty, does not
// decode as its format, is a PNG or JPEG cut short, is a JPEG with damaged data, declares more
// than kMaxPixelesImagen pixels (refused before they are made), is one the readers cannot show, or
// has more scans or frames than pasadasAdmitidas() (refused before the one past them is read).
class ComprobacionImagen {
 public:
  explicit ComprobacionImagen(std::string_view nombre);
  ~ComprobacionImagen();
  ComprobacionImagen(const ComprobacionImagen&) = delete;
  ComprobacionImagen& operator=(const ComprobacionImagen&) = delete;

  // Throws what termina() would once the decoder has refused a block, so that a caller stops there.
  void anade(std::string_view bytes);
  void termina();

 private:
  struct Estado;
  std::unique_ptr<Estado> estado_;
};

// The check of a picture held whole.
void compruebaImagen(std::string_view nombre, std::string_view bytes);

}  // namespace catalog
