#pragma once

#include <string>
#include <string_view>
#include <vector>

// A small reader of rich text (RTF) for the documents the program ships, such
// as its licence. It keeps what a reader of such a document sees: paragraphs,
// their alignment, bold, italic, underline and the font size; it drops fonts,
// colours, pictures, fields' instructions and every other destination. Plain
// C++; the Qt side (rtf_view.h) turns the result into a text document.
namespace rafton::platform {

enum class RtfAlign { Left, Centre, Right, Justify };

struct RtfRun {
  std::string text;  // UTF-8; a line break inside a paragraph is U+2028
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 24;  // font size in half points (\fs), 12 pt unless set
};

struct RtfParagraph {
  RtfAlign align = RtfAlign::Left;
  int spaceBeforeTwips = 0;  // \sb
  int spaceAfterTwips = 0;   // \sa
  std::vector<RtfRun> runs;  // neighbouring runs always differ in their look
};

struct RtfDocument {
  std::vector<RtfParagraph> paragraphs;
};

// Reads an RTF text. Returns false, leaving doc empty, when the text does not
// begin with "{\rtf" (leading blanks aside). A damaged document (unbalanced
// braces, a cut-off control word, an unknown control) is read as far as it
// makes sense; nothing in it can make the reader fail or loop.
// Understood: groups; \par \line \tab \sect \page; \b \i \ul \ulnone \fs
// \plain; \pard \ql \qc \qr \qj \sb \sa; \'hh (Windows-1252); \uN with \ucN (also
// surrogate pairs); \~ \- \_ \\ \{ \}; \lquote \rquote \ldblquote \rdblquote
// \bullet \endash \emdash \emspace \enspace; \binN. Skipped: \* groups and
// the destinations \fonttbl \colortbl \stylesheet \info \pict \header...
// \footer... \footnote \fldinst \object and the other tables of the format.
bool ParseRtf(std::string_view rtf, RtfDocument& doc);

// The document's text alone, one line per paragraph, for checks and copies.
std::string RtfPlainText(const RtfDocument& doc);

}  // namespace rafton::platform
