// Text encodings through glibc iconv, with UTF-8 checked by hand so every bad byte is seen.
#include "core/encoding.hpp"

#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "core/errors.hpp"

namespace core {
namespace {

constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr std::size_t kNone = std::string_view::npos;

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

std::string hex(std::uint32_t value, int minDigits) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  while (value != 0 || static_cast<int>(text.size()) < minDigits) {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  }
  return text;
}

std::string byteName(unsigned char b) { return "0x" + hex(b, 2); }

struct Utf8Unit {
  std::size_t length;  // the whole character, or the longest start of a valid one (at least 1)
  bool valid;
  char32_t codePoint;
};

// Reads one character by the well-formed byte ranges of UTF-8; the second byte's range is
// narrowed after E0, ED, F0 and F4 to refuse overlong forms, surrogates and values past U+10FFFF.
Utf8Unit readUtf8(std::string_view s, std::size_t i) {
  const unsigned char lead = byteAt(s, i);
  if (lead < 0x80) return {1, true, lead};
  std::size_t trailing = 0;
  char32_t cp = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    trailing = 1;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    trailing = 2;
    cp = lead & 0x0F;
    if (lead == 0xE0) lo = 0xA0;
    if (lead == 0xED) hi = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    trailing = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;
    if (lead == 0xF4) hi = 0x8F;
  } else {
    return {1, false, 0};
  }
  for (std::size_t k = 1; k <= trailing; ++k) {
    if (i + k >= s.size()) return {k, false, 0};
    const unsigned char c = byteAt(s, i + k);
    if (c < lo || c > hi) return {k, false, 0};
    cp = (cp << 6) | (c & 0x3F);
    lo = 0x80;
    hi = 0xBF;
  }
  return {trailing + 1, true, cp};
}

// One descriptor per direction and thread: an iconv_t carries conversion state and must not be
// used by two threads at once. Opening one costs far more than a typical conversion.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) {
      throw InternalError(std::string("text conversion from ") + from + " to " + to + " is not available");
    }
  }
  ~Iconv() { ::iconv_close(cd_); }
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;

  // A conversion abandoned by an exception must not leak its shift state into the next one.
  void reset() { ::iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

  // Appends the conversion of `in` to `out`. Returns the offset of the first unit iconv refuses,
  // or kNone when all of `in` was converted.
  std::size_t convert(std::string_view in, std::string& out) {
    // iconv's interface is not const-correct; it only reads the input.
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char buffer[1024];
    while (inLeft > 0) {
      char* outPtr = buffer;
      std::size_t outLeft = sizeof buffer;
      const std::size_t rc = ::iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
      const int error = errno;
      out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
      if (rc != static_cast<std::size_t>(-1) || error == E2BIG) continue;
      if (error == EILSEQ || error == EINVAL) return static_cast<std::size_t>(inPtr - in.data());
      throw InternalError(std::string("text conversion failed: ") + std::strerror(error));
    }
    return kNone;
  }

  // Writes whatever closes the output (nothing for the single-byte encodings used here).
  void finish(std::string& out) {
    char buffer[64];
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    ::iconv(cd_, nullptr, nullptr, &outPtr, &outLeft);
    out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
  }

 private:
  iconv_t cd_;
};

Iconv& cp1252ToUtf8() {
  thread_local Iconv cv("UTF-8", "CP1252");
  return cv;
}
Iconv& utf8ToCp1252() {
  thread_local Iconv cv("CP1252", "UTF-8");
  return cv;
}
Iconv& latin9ToUtf8() {
  thread_local Iconv cv("UTF-8", "ISO-8859-15");
  return cv;
}
Iconv& utf8ToLatin9() {
  thread_local Iconv cv("ISO-8859-15", "UTF-8");
  return cv;
}

// Length of a unit at `i` that must be refused whatever the iconv tables say, or 0.
using ForcedBad = std::size_t (*)(std::string_view, std::size_t);

std::size_t nothingForced(std::string_view, std::size_t) { return 0; }

// cp1252 leaves these five bytes undefined; some converters pass them through as C1 controls.
bool isCp1252Hole(unsigned char b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

std::size_t cp1252HoleByte(std::string_view s, std::size_t i) { return isCp1252Hole(byteAt(s, i)) ? 1 : 0; }

// The same five as characters U+0081 ... U+009D, whose UTF-8 form is C2 followed by the byte.
std::size_t cp1252HoleChar(std::string_view s, std::size_t i) {
  return byteAt(s, i) == 0xC2 && i + 1 < s.size() && isCp1252Hole(byteAt(s, i + 1)) ? 2 : 0;
}

// Runs iconv over `in`, handing each refused unit to `onBad`, which throws or appends a
// replacement and returns how many input bytes the unit takes.
template <class OnBad>
std::string transcode(Iconv& cv, std::string_view in, ForcedBad forcedBad, OnBad onBad) {
  std::string out;
  out.reserve(in.size() + in.size() / 4);
  cv.reset();
  std::size_t pos = 0;
  while (pos < in.size()) {
    std::size_t end = pos;
    while (end < in.size() && forcedBad(in, end) == 0) ++end;
    const std::size_t stop = cv.convert(in.substr(pos, end - pos), out);
    const std::size_t bad = stop == kNone ? end : pos + stop;
    if (bad >= in.size()) break;
    pos = bad + onBad(bad, out);
  }
  cv.finish(out);
  return out;
}

// Whether every byte is ASCII, which both single-byte encodings here and UTF-8 write alike.
bool isAscii(std::string_view s) {
  unsigned char any = 0;
  for (const char c : s) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

std::string decodeSingleByte(Iconv& cv, std::string_view bytes, OnError onError, const char* encoding,
                             ForcedBad forcedBad) {
  // Most of a project's texts are plain ASCII: they are their own UTF-8.
  if (isAscii(bytes)) return std::string(bytes);
  return transcode(cv, bytes, forcedBad, [&](std::size_t bad, std::string& out) -> std::size_t {
    if (onError == OnError::Strict) {
      throw ValueError("cannot decode byte " + byteName(byteAt(bytes, bad)) + " at position " + std::to_string(bad) +
                       ": it is not defined in " + encoding);
    }
    if (onError == OnError::Replace) out += kReplacementChar;
    return 1;
  });
}

std::string encodeSingleByte(Iconv& cv, std::string_view utf8, OnError onError, const char* encoding,
                             ForcedBad forcedBad) {
  if (isAscii(utf8)) return std::string(utf8);
  // Invalid UTF-8 is skipped even with Replace: a '?' would stand for a character nobody wrote.
  const std::string clean = sanitizeUtf8(utf8, onError == OnError::Strict ? OnError::Strict : OnError::Ignore);
  return transcode(cv, clean, forcedBad, [&](std::size_t bad, std::string& out) -> std::size_t {
    const Utf8Unit unit = readUtf8(clean, bad);
    if (onError == OnError::Strict) {
      throw ValueError("cannot encode character '" + clean.substr(bad, unit.length) + "' (U+" +
                       hex(static_cast<std::uint32_t>(unit.codePoint), 4) + ") in " + encoding);
    }
    if (onError == OnError::Replace) out += '?';
    return unit.length;
  });
}

// What cp1252 holds: ASCII, U+00A0 to U+00FF, and the 27 characters it places at 0x80 to 0x9F.
bool inCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
  switch (cp) {
    case 0x20AC: case 0x201A: case 0x0192: case 0x201E: case 0x2026: case 0x2020: case 0x2021:
    case 0x02C6: case 0x2030: case 0x0160: case 0x2039: case 0x0152: case 0x017D: case 0x2018:
    case 0x2019: case 0x201C: case 0x201D: case 0x2022: case 0x2013: case 0x2014: case 0x02DC:
    case 0x2122: case 0x0161: case 0x203A: case 0x0153: case 0x017E: case 0x0178:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string decodeCp1252(std::string_view bytes, OnError onError) {
  return decodeSingleByte(cp1252ToUtf8(), bytes, onError, "cp1252", cp1252HoleByte);
}

std::string keepCp1252(std::string_view utf8, bool* dropped) {
  std::string out;
  out.reserve(utf8.size());
  bool any = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Unit unit = readUtf8(utf8, i);
    if (!unit.valid) {
      throw ValueError("invalid UTF-8 byte " + byteName(byteAt(utf8, i)) + " at position " + std::to_string(i));
    }
    if (inCp1252(unit.codePoint)) {
      out.append(utf8.substr(i, unit.length));
    } else {
      any = true;
    }
    i += unit.length;
  }
  if (dropped) *dropped = any;
  return out;
}

std::string encodeCp1252(std::string_view utf8, OnError onError) {
  return encodeSingleByte(utf8ToCp1252(), utf8, onError, "cp1252", cp1252HoleChar);
}

std::string decodeLatin9(std::string_view bytes) {
  return decodeSingleByte(latin9ToUtf8(), bytes, OnError::Strict, "ISO-8859-15", nothingForced);
}

std::string encodeLatin9(std::string_view utf8, OnError onError) {
  return encodeSingleByte(utf8ToLatin9(), utf8, onError, "ISO-8859-15", nothingForced);
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Unit unit = readUtf8(text, i);
    if (!unit.valid) return false;
    i += unit.length;
  }
  return true;
}

namespace {

// Copies the valid UTF-8 of `bytes`, handing each bad sequence (its place and length) to `malo`,
// which appends what stands for it.
template <class AlMalo>
std::string copiaUtf8(std::string_view bytes, AlMalo malo) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size();) {
    const Utf8Unit unit = readUtf8(bytes, i);
    if (unit.valid)
      out.append(bytes.substr(i, unit.length));
    else
      malo(out, i, unit.length);
    i += unit.length;
  }
  return out;
}

}  // namespace

std::string sanitizeUtf8(std::string_view bytes, OnError onError) {
  return copiaUtf8(bytes, [&](std::string& out, std::size_t i, std::size_t) {
    if (onError == OnError::Strict)
      throw ValueError("invalid UTF-8 byte " + byteName(byteAt(bytes, i)) + " at position " + std::to_string(i));
    if (onError == OnError::Replace) out += kReplacementChar;
  });
}

std::string escapeInvalidUtf8(std::string_view bytes) {
  return copiaUtf8(bytes, [&](std::string& out, std::size_t i, std::size_t longitud) {
    for (std::size_t k = i; k < i + longitud; ++k) out += "\\x" + hex(byteAt(bytes, k), 2);
  });
}

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Unit unit = readUtf8(utf8, i);
    // A character past the BMP is a surrogate pair in UTF-16.
    units += unit.valid && unit.codePoint > 0xFFFF ? 2 : 1;
    i += unit.length;
  }
  return units;
}

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

}  // namespace core
