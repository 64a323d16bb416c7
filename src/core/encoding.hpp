// Text encodings: UTF-8 inside the system, cp1252 and ISO-8859-15 at its edges.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// What a conversion does with a byte or character it cannot carry over.
enum class OnError {
  Strict,   // throw core::ValueError
  Ignore,   // drop it
  Replace,  // U+FFFD when decoding, '?' when encoding
};

// cp1252 bytes (the Windows host) to UTF-8. The five bytes cp1252 leaves undefined
// (0x81 0x8D 0x8F 0x90 0x9D) follow onError.
std::string decodeCp1252(std::string_view bytes, OnError onError = OnError::Ignore);

// UTF-8 to cp1252 bytes. Characters cp1252 cannot hold follow onError; invalid UTF-8 throws with
// Strict and its bad bytes are skipped otherwise.
std::string encodeCp1252(std::string_view utf8, OnError onError = OnError::Strict);

// The UTF-8 text with every character cp1252 cannot hold dropped: what encodeCp1252 with
// OnError::Ignore followed by decodeCp1252 gives, without leaving UTF-8. Invalid UTF-8 throws
// ValueError. `dropped`, when given, is set to whether a character was dropped.
std::string keepCp1252(std::string_view utf8, bool* dropped = nullptr);

// ISO-8859-15 bytes (the construction library) to UTF-8; every byte is defined.
std::string decodeLatin9(std::string_view bytes);

// UTF-8 to ISO-8859-15 bytes, with the same rules as encodeCp1252.
std::string encodeLatin9(std::string_view utf8, OnError onError = OnError::Strict);

// Appends the UTF-8 bytes of the code point `cp` (at most U+10FFFF, no surrogate) to `out`.
void appendUtf8(std::string& out, char32_t cp);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view text);

// Strict throws on invalid UTF-8; Ignore drops the bad bytes; Replace puts one U+FFFD for each
// bad sequence (the longest start of a valid sequence, or else one byte).
std::string sanitizeUtf8(std::string_view bytes, OnError onError);

// The bytes as a reader can see them, for showing a name the system keeps as bytes (a file's) that
// may not be UTF-8: valid UTF-8 as it is, and each byte of a bad sequence (cut as sanitizeUtf8 cuts
// them) as "\xNN", two upper-case hex digits. Never a name for the file system.
std::string escapeInvalidUtf8(std::string_view bytes);

// Length in UTF-16 code units, as the original program counts text length: characters outside
// the BMP count 2. Each bad sequence counts 1, as the U+FFFD it would become.
std::size_t utf16Length(std::string_view utf8);

// Lower-cases A-Z only, so UTF-8 sequences and the process locale never matter.
std::string asciiLower(std::string_view text);

}  // namespace core
