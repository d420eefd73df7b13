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

// The characters that change how the text after them is laid out: those
// that set its direction (the embeddings and overrides U+202A to U+202E,
// the isolates U+2066 to U+2069, the marks U+200E, U+200F and U+061C) and
// the line and paragraph separators U+2028 and U+2029, which start a line
// whose direction is found anew. The code of the one that starts at
// text[i], or 0 when none does.
unsigned LayoutControlAt(std::string_view text, std::size_t i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  // All of them are two-byte (U+061C) or three-byte (U+20xx) characters.
  if (b0 == 0xD8) {
    return i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x9C ? 0x061Cu : 0u;
  }
  if (b0 != 0xE2 || text.size() - i < 3) return 0;
  const auto b1 = static_cast<unsigned char>(text[i + 1]);
  const auto b2 = static_cast<unsigned char>(text[i + 2]);
  if (b1 < 0x80 || b1 > 0x81 || !IsContinuation(b2)) return 0;
  const unsigned code = 0x2000u + ((b1 & 0x3Fu) << 6) + (b2 & 0x3Fu);
  const bool shown = code == 0x200E || code == 0x200F || code == 0x2028 || code == 0x2029 ||
                     (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069);
  return shown ? code : 0u;
}

std::size_t LayoutControlLength(unsigned code) { return code == 0x061C ? 2 : 3; }

// "<U+202E>": eight characters.
constexpr std::size_t kCodeTextChars = 8;

std::string CodeText(unsigned code) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "<U+";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(code >> shift) & 0xFu];
  out += '>';
  return out;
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
  for (std::size_t i = 0; i < text.size();) {
    const unsigned code = LayoutControlAt(text, i);
    if (code == 0) {
      out += text[i++];
      continue;
    }
    out += CodeText(code);
    i += LayoutControlLength(code);
  }
  return out;
}

std::string Utf8ShownPrefix(std::string_view text, std::size_t maxChars, bool* cut) {
  std::string out;
  std::size_t i = 0;
  std::size_t chars = 0;
  while (i < text.size()) {
    const unsigned code = LayoutControlAt(text, i);
    const std::size_t length = code != 0 ? LayoutControlLength(code) : CharLength(text, i);
    // A code is shown whole or not at all.
    const std::size_t shownChars = code != 0 ? kCodeTextChars : 1;
    if (chars + shownChars > maxChars) break;
    if (code != 0) {
      out += CodeText(code);
    } else if (length == 0) {
      out += kReplacementChar;
    } else {
      out.append(text.substr(i, length));
    }
    i += length == 0 ? 1 : length;
    chars += shownChars;
  }
  if (cut) *cut = i < text.size();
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
