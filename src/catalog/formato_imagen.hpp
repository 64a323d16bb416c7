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

// The size of the blocks a picture's decoder is handed.
inline constexpr std::size_t kBloqueImagen = std::size_t{1} << 16;

// Reads a picture as its bytes arrive, with the decoder of the format its name's extension gives:
// PNG, JPEG (".jpg", ".jpeg"), GIF and SVG are decoded whole; a PDF data sheet is only checked for
// the header its format begins with, as no PDF reader is at hand. A name of any other extension is
// not checked. The decoder is handed the bytes in blocks of one size (kBloqueImagen), however they
// arrive: some decoders answer by the pieces they are given, and a picture has one answer whether
// it comes from an archive's blocks or a transfer's. A PNG must reach the end of its end chunk
// (IEND): its decoder takes one cut short for a picture whose missing rows are blank. A JPEG is
// decoded whole by the JPEG library, up to its end marker, and any warning of corrupt or missing
// data its decoder gives refuses it: that decoder fills what is missing or damaged (a picture cut
// short with its end marker put back after the cut) and goes on. termina() throws core::FileError
// naming the picture when it is empty, does not decode as its format, is a PNG or JPEG cut short,
// is a JPEG with damaged data, or declares more than kMaxPixelesImagen pixels (refused before they
// are made).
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
