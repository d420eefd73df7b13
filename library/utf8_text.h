#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8 texts as a user reads them: counted in characters, never in bytes.
namespace rafton {

// The replacement character U+FFFD, which stands for a byte that is no part
// of a well-formed character.
inline constexpr std::string_view kReplacementChar = "\xEF\xBF\xBD";

// The first maxChars characters of text, as well-formed UTF-8: each byte
// that begins no well-formed character (a stray continuation byte, a
// sequence cut short, an overlong or surrogate form) counts as one character
// and shows as U+FFFD, so that no byte of the text is silently dropped.
// cut, when given, tells whether characters were left off.
std::string Utf8Prefix(std::string_view text, std::size_t maxChars, bool* cut = nullptr);

// Well-formed UTF-8 text with each character that changes how the text
// after it is laid out written out as its code, "<U+202E>": those that set
// the direction of what follows (the embeddings and overrides U+202A to
// U+202E, the isolates U+2066 to U+2069, the marks U+200E, U+200F and
// U+061C) and the line and paragraph separators U+2028 and U+2029, after
// which a line finds its direction anew. A text quoted from a file, or a
// path, can then neither reorder the rest of the message nor split it, nor
// hide what it holds.
std::string Utf8WithDirectionControlsShown(std::string_view text);

// The first maxChars characters of text as they are shown: bytes that begin
// no well-formed character as U+FFFD (as Utf8Prefix), the characters above
// as their codes (as Utf8WithDirectionControlsShown), each code counted as
// the eight characters it shows as and never cut in two. cut, when given,
// tells whether characters of text were left off.
std::string Utf8ShownPrefix(std::string_view text, std::size_t maxChars, bool* cut = nullptr);

// The length of text without the bytes of a character that a cut at its end
// split: what is left of a text cut at a byte count, ready to show.
std::size_t Utf8WholeLength(std::string_view text);

}  // namespace rafton
