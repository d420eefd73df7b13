#include "library/utf8_text.h"

namespace rafton {
namespace {

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the well-formed character that starts at text[i], or 0 when
// none does. The second byte's range rules out overlong forms, surrogates
// and code points above U+10FFFF (the table of well-formed sequences of the
// Unicode standard).
std::size_t CharLength(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() - i < length) return 0;
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  if (b1 < low || b1 > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (!IsContinuation(static_cast<unsigned char>(text[i + k]))) return 0;
  }
  return length;
}

}  // namespace

std::string Utf8Prefix(std::string_view text, std::size_t maxChars, bool* cut) {
  std::string out;
  std::size_t i = 0;
  std::size_t chars = 0;
  while (i < text.size() && chars < maxChars) {
    const std::size_t length = CharLength(text, i);
    if (length == 0) {
      out += kReplacementChar;
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
    ++chars;
  }
  if (cut) *cut = i < text.size();
  return out;
}

std::string Utf8WithDirectionControlsShown(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    // All of them are two-byte (U+061C) or three-byte (U+20xx) characters.
    unsigned code = 0;
    if (b0 == 0xD8 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x9C) {
      code = 0x061C;
    } else if (b0 == 0xE2 && i + 2 < text.size()) {
      code = 0x2000u + ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) +
             (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      const bool controls = static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                            static_cast<unsigned char>(text[i + 1]) <= 0x81 &&
                            IsContinuation(static_cast<unsigned char>(text[i + 2]));
      const bool direction = code == 0x200E || code == 0x200F || (code >= 0x202A && code <= 0x202E) ||
                             (code >= 0x2066 && code <= 0x2069);
      if (!controls || !direction) code = 0;
    }
    if (code == 0) {
      out += text[i];
      continue;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "<U+";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xFu];
    out += '>';
    i += code == 0x061C ? 1 : 2;
  }
  return out;
}

std::size_t Utf8WholeLength(std::string_view text) {
  // The last character starts at most three bytes before the end.
  std::size_t start = text.size();
  while (start > 0 && text.size() - start < 3 && IsContinuation(static_cast<unsigned char>(text[start - 1]))) --start;
  if (start == 0) return text.size();
  const std::size_t lead = start - 1;
  const std::size_t have = text.size() - lead;
  const auto b0 = static_cast<unsigned char>(text[lead]);
  const std::size_t length = b0 > 0xF4 ? 1 : b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 ? 2 : 1;
  if (length == 1 || have >= length) return text.size();
  if (have == 1) return lead;
  // Cut off only what would be a well-formed character, were it whole; the
  // bytes it lacks could be any continuation bytes.
  std::string whole(text.substr(lead));
  whole.append(length - have, '\x80');
  return CharLength(whole, 0) == length ? lead : text.size();
}

}  // namespace rafton
