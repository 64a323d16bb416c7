// Fuzz target of the text encodings: decoded text is UTF-8, and encodes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "check.hpp"
#include "core/encoding.hpp"

// Takes the same input bytes as ISO-8859-15, as cp1252 and as possible UTF-8, and checks each
// reading independently. Calls that may refuse the input run inside fuzz::reads, whose result
// decides whether the round trip is checked; the others must succeed on whatever bytes come.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using core::OnError;
  const std::string_view bytes = fuzz::asText(data, size);

  const std::string latin9 = core::decodeLatin9(bytes);
  fuzz::require(core::isValidUtf8(latin9), "ISO-8859-15 decodes to UTF-8");
  fuzz::require(core::encodeLatin9(latin9) == bytes, "ISO-8859-15 encodes back to its bytes");

  std::string cp1252;
  // cp1252 leaves some bytes unassigned, such as 0x81, so the round trip is required only of input
  // the strict decode accepts.
  if (fuzz::reads([&] { cp1252 = core::decodeCp1252(bytes, OnError::Strict); })) {
    fuzz::require(core::isValidUtf8(cp1252), "cp1252 decodes to UTF-8");
    fuzz::require(core::encodeCp1252(cp1252) == bytes, "cp1252 encodes back to its bytes");
  }
  for (OnError mode : {OnError::Ignore, OnError::Replace}) {
    fuzz::require(core::isValidUtf8(core::decodeCp1252(bytes, mode)), "cp1252 decodes to UTF-8, lenient");
    fuzz::require(core::isValidUtf8(core::sanitizeUtf8(bytes, mode)), "sanitized text is UTF-8");
    // The bytes may not be UTF-8 here, so the result is dropped and only the kind of failure
    // matters.
    fuzz::reads([&] { core::encodeCp1252(bytes, mode); });
    fuzz::reads([&] { core::encodeLatin9(bytes, mode); });
  }
  if (core::isValidUtf8(bytes)) {
    fuzz::require(core::sanitizeUtf8(bytes, OnError::Strict) == bytes, "valid UTF-8 is kept as is");
    const std::size_t units = core::utf16Length(bytes);
    // A sequence of one to three bytes is one unit and one of four bytes is two, so "é" gives 1
    // unit for 2 bytes.
    fuzz::require(units <= bytes.size(), "UTF-16 length never exceeds the bytes");
    std::string encoded;
    // The opposite direction, from text to bytes: a character cp1252 lacks, such as a Greek alpha,
    // ends the check here.
    if (fuzz::reads([&] { encoded = core::encodeCp1252(bytes, OnError::Strict); }))
      fuzz::require(core::decodeCp1252(encoded, OnError::Strict) == bytes, "cp1252 text decodes back");
  } else {
    fuzz::require(!fuzz::reads([&] { core::sanitizeUtf8(bytes, OnError::Strict); }), "invalid UTF-8 is refused");
  }
  core::asciiLower(bytes);
  return 0;
}
