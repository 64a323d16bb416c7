// Tests for the text encodings: cp1252 and ISO-8859-15 both ways, UTF-8 checks and lengths.
#include "core/encoding.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "core/errors.hpp"

namespace core {
namespace {

// Bytes as hex, so a failing row shows what a terminal would garble.
std::string hexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char b : bytes) {
    if (!out.empty()) out += ' ';
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return "[" + out + "]";
}

const char* modeName(OnError mode) {
  switch (mode) {
    case OnError::Strict:
      return "Strict";
    case OnError::Ignore:
      return "Ignore";
    case OnError::Replace:
      return "Replace";
  }
  return "?";
}

// Each text in UTF-8 and in both edge encodings.
struct SpanishCase {
  const char* name;
  std::string_view utf8;
  std::string_view cp1252;
  std::string_view latin9;
};

const SpanishCase kSpanishCases[] = {
    {"empty", "", "", ""},
    {"plain ascii", "Muro exterior 1", "Muro exterior 1", "Muro exterior 1"},
    {"ascii with controls and a zero byte", std::string_view("a\tb\r\n\0\x7F", 7), std::string_view("a\tb\r\n\0\x7F", 7),
     std::string_view("a\tb\r\n\0\x7F", 7)},
    // One letter past a long run of ASCII is still converted, and the euro its own byte in each.
    {"one accent after a long ascii run", "Cerramiento de fachada orientada al norte, planta baja: é €",
     "Cerramiento de fachada orientada al norte, planta baja: \xE9 \x80",
     "Cerramiento de fachada orientada al norte, planta baja: \xE9 \xA4"},
    {"acute vowels", "áéíóú ÁÉÍÓÚ", "\xE1\xE9\xED\xF3\xFA \xC1\xC9\xCD\xD3\xDA",
     "\xE1\xE9\xED\xF3\xFA \xC1\xC9\xCD\xD3\xDA"},
    {"eñe", "Año Ñandú", "A\xF1o \xD1\x61nd\xFA", "A\xF1o \xD1\x61nd\xFA"},
    {"diaeresis", "pingüino", "ping\xFCino", "ping\xFCino"},
    {"ordinals", "1º piso, 2ª planta", "1\xBA piso, 2\xAA planta", "1\xBA piso, 2\xAA planta"},
    {"inverted marks", "¿Qué? ¡Sí!", "\xBFQu\xE9? \xA1S\xED!", "\xBFQu\xE9? \xA1S\xED!"},
    // The euro sign sits at a different byte in each encoding.
    {"euro", "12 €/m²", "12 \x80/m\xB2", "12 \xA4/m\xB2"},
    // Both hold Š and Œ, at different bytes: cp1252 uses its 0x80-0x9F block.
    {"caron and ligature", "Šœ", "\x8A\x9C", "\xA6\xBD"},
};

TEST(EncodingTest, SpanishTextsRoundTripThroughBothEncodings) {
  for (const auto& c : kSpanishCases) {
    SCOPED_TRACE(std::string(c.name) + ": utf8=" + hexBytes(c.utf8) + " cp1252=" + hexBytes(c.cp1252) +
                 " latin9=" + hexBytes(c.latin9));
    EXPECT_EQ(hexBytes(decodeCp1252(c.cp1252, OnError::Strict)), hexBytes(c.utf8));
    EXPECT_EQ(hexBytes(encodeCp1252(c.utf8)), hexBytes(c.cp1252));
    EXPECT_EQ(hexBytes(decodeLatin9(c.latin9)), hexBytes(c.utf8));
    EXPECT_EQ(hexBytes(encodeLatin9(c.utf8)), hexBytes(c.latin9));
  }
}

TEST(EncodingTest, Latin9DecodesEveryByte) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  const std::string utf8 = decodeLatin9(all);
  EXPECT_TRUE(isValidUtf8(utf8));
  EXPECT_EQ(utf16Length(utf8), 256u);
  EXPECT_EQ(hexBytes(encodeLatin9(utf8)), hexBytes(all));
}

struct DecodeCase {
  const char* name;
  std::string_view bytes;
  OnError mode;
  std::string_view expected;  // UTF-8; unused when error is set
  const char* error;          // the ValueError message, or nullptr
};

const DecodeCase kCp1252HoleCases[] = {
    {"holes ignored",
     "a\x81"
     "b\x8D\x8F\x90\x9D"
     "c",
     OnError::Ignore, "abc", nullptr},
    {"holes replaced one each",
     "a\x81"
     "b\x8D\x8F\x90\x9D"
     "c",
     OnError::Replace,
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
     "c",
     nullptr},
    {"hole at the end replaced", "x\x9D", OnError::Replace, "x\xEF\xBF\xBD", nullptr},
    {"strict names the byte and its position", "ab\x8F", OnError::Strict, "",
     "cannot decode byte 0x8F at position 2: it is not defined in cp1252"},
    {"strict on the first hole", "\x90\x81", OnError::Strict, "",
     "cannot decode byte 0x90 at position 0: it is not defined in cp1252"},
    // The neighbours of the holes are real characters: € ‚ Ž ‘ ž Ÿ.
    {"neighbours of the holes", "\x80\x82\x8E\x91\x9E\x9F", OnError::Strict, "€‚Ž‘žŸ", nullptr},
};

TEST(EncodingTest, Cp1252UndefinedBytesFollowTheMode) {
  for (const auto& c : kCp1252HoleCases) {
    SCOPED_TRACE(std::string(c.name) + ": bytes=" + hexBytes(c.bytes) + " mode=" + modeName(c.mode));
    if (c.error) {
      try {
        decodeCp1252(c.bytes, c.mode);
        ADD_FAILURE() << "no ValueError";
      } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    } else {
      EXPECT_EQ(hexBytes(decodeCp1252(c.bytes, c.mode)), hexBytes(c.expected));
    }
  }
}

TEST(EncodingTest, Cp1252DecodeDefaultsToIgnore) { EXPECT_EQ(decodeCp1252("a\x81z"), "az"); }

using Encoder = std::function<std::string(std::string_view, OnError)>;

struct EncodeCase {
  const char* name;
  const char* encoding;
  std::string_view utf8;
  OnError mode;
  std::string_view expected;  // bytes; unused when error is set
  const char* error;          // the ValueError message, or nullptr
};

const EncodeCase kUnencodableCases[] = {
    {"polish s strict", "cp1252", "aśb", OnError::Strict, "", "cannot encode character 'ś' (U+015B) in cp1252"},
    {"polish s ignored", "cp1252", "aśb", OnError::Ignore, "ab", nullptr},
    {"polish s replaced", "cp1252", "aśb", OnError::Replace, "a?b", nullptr},
    // A character outside the BMP is one character: one '?', not two.
    {"emoji replaced once", "cp1252", "ñ😀", OnError::Replace, "\xF1?", nullptr},
    {"emoji strict", "cp1252", "😀", OnError::Strict, "", "cannot encode character '😀' (U+1F600) in cp1252"},
    // U+0081 is one of cp1252's holes even though a C1 control exists at that code point.
    {"hole character strict", "cp1252", "\xC2\x81", OnError::Strict, "",
     "cannot encode character '\xC2\x81' (U+0081) in cp1252"},
    {"hole character replaced", "cp1252", "x\xC2\x9Dy", OnError::Replace, "x?y", nullptr},
    // ISO-8859-15 swapped the currency sign out for the euro.
    {"currency sign strict", "ISO-8859-15", "¤", OnError::Strict, "",
     "cannot encode character '¤' (U+00A4) in ISO-8859-15"},
    {"currency sign replaced", "ISO-8859-15", "5¤", OnError::Replace, "5?", nullptr},
    {"smart quotes ignored", "ISO-8859-15", "“sí”", OnError::Ignore, "s\xED", nullptr},
    {"ellipsis replaced", "ISO-8859-15", "fin…", OnError::Replace, "fin?", nullptr},
    // ISO-8859-15 keeps the C1 controls that cp1252 lacks.
    {"C1 control kept", "ISO-8859-15", "\xC2\x81", OnError::Strict, "\x81", nullptr},
};

Encoder encoderFor(std::string_view encoding) {
  if (encoding == "cp1252") return [](std::string_view s, OnError m) { return encodeCp1252(s, m); };
  return [](std::string_view s, OnError m) { return encodeLatin9(s, m); };
}

TEST(EncodingTest, CharactersOutsideTheEncodingFollowTheMode) {
  for (const auto& c : kUnencodableCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.encoding + " utf8=" + hexBytes(c.utf8) + " mode=" + modeName(c.mode));
    const Encoder encode = encoderFor(c.encoding);
    if (c.error) {
      try {
        encode(c.utf8, c.mode);
        ADD_FAILURE() << "no ValueError";
      } catch (const ValueError& e) {
        EXPECT_STREQ(e.what(), c.error);
      }
    } else {
      EXPECT_EQ(hexBytes(encode(c.utf8, c.mode)), hexBytes(c.expected));
    }
  }
}

TEST(EncodingTest, EncodingDefaultsToStrict) {
  EXPECT_THROW(encodeCp1252("ś"), ValueError);
  EXPECT_THROW(encodeLatin9("ś"), ValueError);
}

// A failed strict conversion leaves the cached converter usable for the next text.
TEST(EncodingTest, ConverterRecoversAfterAnError) {
  EXPECT_THROW(encodeCp1252("ñś"), ValueError);
  EXPECT_EQ(hexBytes(encodeCp1252("ñ")), hexBytes("\xF1"));
  EXPECT_THROW(decodeCp1252("\xF1\x81", OnError::Strict), ValueError);
  EXPECT_EQ(decodeCp1252("\xF1"), "ñ");
}

// Texts longer than any internal buffer, with the bad unit well past the first chunk.
TEST(EncodingTest, LongTextsKeepPositionsAcrossChunks) {
  std::string bytes(5000, '\xF1');  // ñ in both encodings
  std::string utf8;
  for (int i = 0; i < 5000; ++i) utf8 += "ñ";
  EXPECT_EQ(decodeCp1252(bytes), utf8);
  EXPECT_EQ(encodeLatin9(utf8), bytes);

  bytes[4321] = '\x81';
  try {
    decodeCp1252(bytes, OnError::Strict);
    ADD_FAILURE() << "no ValueError";
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), "cannot decode byte 0x81 at position 4321: it is not defined in cp1252");
  }
  EXPECT_EQ(utf16Length(decodeCp1252(bytes, OnError::Replace)), 5000u);
  EXPECT_EQ(utf16Length(decodeCp1252(bytes, OnError::Ignore)), 4999u);

  std::string withPolish = utf8;
  withPolish.replace(2 * 3000, 2, "ś");
  const std::string replaced = encodeCp1252(withPolish, OnError::Replace);
  ASSERT_EQ(replaced.size(), 5000u);
  EXPECT_EQ(replaced[3000], '?');
  EXPECT_EQ(replaced[2999], '\xF1');
  EXPECT_EQ(replaced[3001], '\xF1');
}

struct Utf8Case {
  const char* name;
  std::string_view bytes;
  std::string_view ignored;   // sanitizeUtf8 with Ignore
  std::string_view replaced;  // sanitizeUtf8 with Replace
};

#define FFFD "\xEF\xBF\xBD"
const Utf8Case kInvalidUtf8Cases[] = {
    {"lone continuation byte", "a\x80z", "az", "a" FFFD "z"},
    {"byte never used", "a\xFFz", "az", "a" FFFD "z"},
    // A cut-off sequence is one bad sequence, not one per byte.
    {"truncated euro at the end", "1\xE2\x82", "1", "1" FFFD},
    {"truncated emoji before text",
     "\xF0\x9F\x98"
     "ok",
     "ok", FFFD "ok"},
    // C0 can only start an overlong form, so each byte stands alone.
    {"overlong slash", "\xC0\xAF", "", FFFD FFFD},
    {"overlong three bytes", "\xE0\x80\xAF", "", FFFD FFFD FFFD},
    {"encoded surrogate", "\xED\xA0\x80", "", FFFD FFFD FFFD},
    {"past U+10FFFF", "\xF4\x90\x80\x80", "", FFFD FFFD FFFD FFFD},
    {"latin1 text", "a\xF1o", "ao", "a" FFFD "o"},
};

TEST(EncodingTest, InvalidUtf8IsFoundAndRepaired) {
  for (const auto& c : kInvalidUtf8Cases) {
    SCOPED_TRACE(std::string(c.name) + ": bytes=" + hexBytes(c.bytes) + " ignored=" + hexBytes(c.ignored) +
                 " replaced=" + hexBytes(c.replaced));
    EXPECT_FALSE(isValidUtf8(c.bytes));
    EXPECT_THROW(sanitizeUtf8(c.bytes, OnError::Strict), ValueError);
    EXPECT_EQ(hexBytes(sanitizeUtf8(c.bytes, OnError::Ignore)), hexBytes(c.ignored));
    EXPECT_EQ(hexBytes(sanitizeUtf8(c.bytes, OnError::Replace)), hexBytes(c.replaced));
    // Encoding skips bad input bytes outside Strict, even with Replace.
    EXPECT_THROW(encodeCp1252(c.bytes, OnError::Strict), ValueError);
    const std::string expected = encodeCp1252(c.ignored, OnError::Strict);
    EXPECT_EQ(hexBytes(encodeCp1252(c.bytes, OnError::Ignore)), hexBytes(expected));
    EXPECT_EQ(hexBytes(encodeCp1252(c.bytes, OnError::Replace)), hexBytes(expected));
    EXPECT_EQ(hexBytes(encodeLatin9(c.bytes, OnError::Replace)), hexBytes(expected));
  }
}
#undef FFFD

TEST(EncodingTest, StrictSanitizeNamesTheBadByte) {
  try {
    sanitizeUtf8("año\xE2\x82", OnError::Strict);
    ADD_FAILURE() << "no ValueError";
  } catch (const ValueError& e) {
    EXPECT_STREQ(e.what(), "invalid UTF-8 byte 0xE2 at position 4");
  }
}

TEST(EncodingTest, ValidUtf8PassesUnchanged) {
  // The edges of each sequence length: U+007F, U+0080, U+07FF, U+0800, U+FFFF, U+10000, U+10FFFF.
  const std::string_view edges = "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
  for (std::string_view text : {std::string_view(""), std::string_view("Ñandú €"), edges}) {
    SCOPED_TRACE(hexBytes(text));
    EXPECT_TRUE(isValidUtf8(text));
    for (OnError mode : {OnError::Strict, OnError::Ignore, OnError::Replace}) {
      EXPECT_EQ(sanitizeUtf8(text, mode), text);
    }
  }
}

// A name kept as bytes, shown: what is UTF-8 as it is, each byte of a bad sequence as "\xNN", so that
// the text shown is always UTF-8 and no byte of the name is lost.
TEST(EncodingTest, BadBytesOfANameAreShownAsHexEscapes) {
  const struct {
    const char* name;
    std::string_view bytes;
    std::string_view shown;
  } cases[] = {
      {"valid text", "Muro ñandú 5 € 😀.tarvo", "Muro ñandú 5 € 😀.tarvo"},
      {"empty", "", ""},
      {"lone latin-1 byte", "casa\xE9.tarvo", "casa\\xE9.tarvo"},
      {"cut sequence at the end", "a\xC3", "a\\xC3"},
      {"cut sequence before text",
       "\xF0\x9F\x98"
       "ok.tarvo",
       "\\xF0\\x9F\\x98ok.tarvo"},
      {"overlong slash", "a\xC0\xAFz", "a\\xC0\\xAFz"},
      {"overlong three bytes", "\xE0\x80\xAF", "\\xE0\\x80\\xAF"},
      {"encoded surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"all bad bytes", "\xE9\xF1\xFF\x80\xFE", "\\xE9\\xF1\\xFF\\x80\\xFE"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string shown = escapeInvalidUtf8(c.bytes);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(isValidUtf8(shown));
  }
}

struct LengthCase {
  const char* name;
  std::string_view utf8;
  std::size_t units;
};

const LengthCase kLengthCases[] = {
    {"empty", "", 0},
    {"ascii", "abc", 3},
    {"two-byte characters", "ñandú", 5},
    {"three-byte euro", "5 €", 3},
    // Outside the BMP: a surrogate pair in UTF-16.
    {"emoji", "😀", 2},
    {"emoji inside text", "a😀b", 4},
    {"bad bytes count as replacement characters", "a\xFF\xE2\x82", 3},
};

TEST(EncodingTest, Utf16LengthCountsCodeUnits) {
  for (const auto& c : kLengthCases) {
    SCOPED_TRACE(std::string(c.name) + ": " + hexBytes(c.utf8) + " -> " + std::to_string(c.units));
    EXPECT_EQ(utf16Length(c.utf8), c.units);
  }
}

// UTF-8 of one code point.
std::string utf8De(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

TEST(EncodingTest, KeepCp1252KeepsWhatARoundTripThroughCp1252Keeps) {
  // Every character of the first planes' blocks cp1252 draws from, and one past the BMP.
  for (char32_t cp = 1; cp < 0x3000; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const std::string c = "a" + utf8De(cp) + "z";
    bool perdido = false;
    const std::string conservado = keepCp1252(c, &perdido);
    ASSERT_EQ(conservado, decodeCp1252(encodeCp1252(c, OnError::Ignore))) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
    ASSERT_EQ(perdido, conservado != c) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
  }
  EXPECT_EQ(keepCp1252("a😀b"), "ab");
  EXPECT_THROW(keepCp1252("ca\xC3"), ValueError);
  EXPECT_THROW(keepCp1252("\xED\xA0\x80"), ValueError);  // a surrogate
}

TEST(EncodingTest, AsciiLowerLeavesOtherBytesAlone) {
  EXPECT_EQ(asciiLower("ÁRBOL Ñu @[`{ XYZ"), "Árbol Ñu @[`{ xyz");
  EXPECT_EQ(hexBytes(asciiLower("\xC3\x81\xD1")), hexBytes("\xC3\x81\xD1"));
}

}  // namespace
}  // namespace core
