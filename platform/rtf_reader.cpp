#include "platform/rtf_reader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace rafton::platform {

namespace {

// The bytes 0x80 to 0x9F of Windows-1252; the rest of the page is Latin-1.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kLineSeparator = 0x2028;

// Destinations whose content no reader of the document sees.
constexpr std::string_view kSkippedDestinations[] = {
    "fonttbl",   "colortbl",     "stylesheet",   "info",       "pict",           "header",
    "headerl",   "headerr",      "headerf",      "footer",     "footerl",        "footerr",
    "footerf",   "footnote",     "fldinst",      "object",     "listtable",      "listoverridetable",
    "revtbl",    "rsidtbl",      "generator",    "themedata",  "colorschememapping", "datastore",
    "latentstyles", "xmlnstbl",  "pgdsctbl",     "filetbl",    "template",       "docvar",
    "bkmkstart", "bkmkend",      "pntxta",       "pntxtb",     "xe",             "tc",
    "txe",       "annotation",   "atnid",        "atnauthor",  "mmathPr",        "userprops",
    "nonshppict", "comment"};

char32_t FromCp1252(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kCp1252High[byte - 0x80];
  return byte;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// What a group carries: the look of its text, the alignment of its
// paragraphs, how many fallback characters follow a \u, and whether its text
// is shown at all.
struct GroupState {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int halfPoints = 24;
  RtfAlign align = RtfAlign::Left;
  int spaceBefore = 0;
  int spaceAfter = 0;
  int ucSkip = 1;
  bool skip = false;
};

class Reader {
 public:
  explicit Reader(std::string_view text) : in_(text) {}

  void Run(RtfDocument& doc) {
    stack_.push_back(GroupState{});
    while (pos_ < in_.size()) {
      const char c = in_[pos_];
      if (c == '{') {
        ++pos_;
        OpenGroup();
      } else if (c == '}') {
        ++pos_;
        CloseGroup();
      } else if (c == '\\') {
        ++pos_;
        ControlItem();
      } else if (c == '\r' || c == '\n') {
        ++pos_;
      } else {
        ++pos_;
        if (TakeFallback()) continue;
        if (c == '\t')
          Emit(U'\t');
        else if (static_cast<unsigned char>(c) >= 0x20)
          Emit(FromCp1252(static_cast<unsigned char>(c)));
      }
    }
    FlushSurrogate();
    if (!paragraph_.runs.empty()) EndParagraph();
    doc.paragraphs = std::move(paragraphs_);
  }

 private:
  GroupState& State() { return stack_.back(); }

  void OpenGroup() {
    FlushSurrogate();
    pendingFallback_ = 0;
    stack_.push_back(stack_.back());
    // "{\*\name ...}" marks a destination a reader may ignore; this reader
    // ignores all of them.
    if (in_.substr(pos_, 2) == "\\*") {
      State().skip = true;
      pos_ += 2;
    }
  }

  void CloseGroup() {
    FlushSurrogate();
    pendingFallback_ = 0;
    // A stray closing brace cannot pop the document's own state.
    if (stack_.size() > 1) stack_.pop_back();
  }

  // A \u's fallback characters are dropped; a control word, a \'hh or a
  // plain character each count as one.
  bool TakeFallback() {
    if (pendingFallback_ <= 0) return false;
    --pendingFallback_;
    return true;
  }

  void ControlItem() {
    if (pos_ >= in_.size()) return;
    const char c = in_[pos_];
    if (std::isalpha(static_cast<unsigned char>(c))) {
      ControlWord();
      return;
    }
    ++pos_;
    switch (c) {
      case '\'': {
        const int hi = pos_ < in_.size() ? HexDigit(in_[pos_]) : -1;
        const int lo = pos_ + 1 < in_.size() ? HexDigit(in_[pos_ + 1]) : -1;
        // A broken escape shows nothing of itself; what follows it is text.
        if (hi < 0) return;
        if (lo < 0) {
          ++pos_;
          return;
        }
        pos_ += 2;
        if (TakeFallback()) return;
        Emit(FromCp1252(static_cast<unsigned char>(hi * 16 + lo)));
        return;
      }
      case '\\':
      case '{':
      case '}':
        if (TakeFallback()) return;
        Emit(static_cast<unsigned char>(c));
        return;
      case '~':
        if (TakeFallback()) return;
        Emit(0x00A0);
        return;
      case '_':
        if (TakeFallback()) return;
        Emit(0x2011);
        return;
      case '\r':
      case '\n':
        EndParagraphIfShown();
        return;
      case '*':
        State().skip = true;
        return;
      default:
        // "\-" (optional hyphen), "\|", "\:" and unknown symbols show nothing.
        TakeFallback();
        return;
    }
  }

  void ControlWord() {
    const std::size_t start = pos_;
    while (pos_ < in_.size() && pos_ - start < 32 && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
    const std::string_view word = in_.substr(start, pos_ - start);
    // Skip the rest of an overlong word, so it cannot show as text.
    while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;

    bool hasParam = false;
    bool negative = false;
    long long param = 0;
    if (pos_ < in_.size() && in_[pos_] == '-' && pos_ + 1 < in_.size() &&
        std::isdigit(static_cast<unsigned char>(in_[pos_ + 1]))) {
      negative = true;
      ++pos_;
    }
    std::size_t digits = 0;
    while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
      if (digits < 10) param = param * 10 + (in_[pos_] - '0');
      ++digits;
      ++pos_;
    }
    hasParam = digits > 0;
    if (negative) param = -param;
    if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;  // the delimiting blank belongs to the word

    if (word == "bin") {
      // Raw bytes follow; they are never text.
      const auto count = static_cast<std::size_t>(std::max<long long>(0, param));
      pos_ += std::min(count, in_.size() - pos_);
      return;
    }
    if (word == "u") {
      // A \u ends the fallback count of the one before it.
      pendingFallback_ = 0;
      // The parameter is a signed 16-bit number: negative values stand for
      // the upper half of the range, anything beyond it is no character.
      long long code = param;
      if (code < 0) code += 65536;
      UnicodeChar(code >= 0 && code <= 0xFFFF ? static_cast<char32_t>(code) : kReplacement);
      pendingFallback_ = State().ucSkip;
      return;
    }
    if (TakeFallback()) return;
    const int value = static_cast<int>(std::clamp<long long>(param, -1000000, 1000000));
    Word(word, hasParam, value);
  }

  void Word(std::string_view word, bool hasParam, int value) {
    GroupState& s = State();
    const bool on = !hasParam || value != 0;
    if (std::find(std::begin(kSkippedDestinations), std::end(kSkippedDestinations), word) !=
        std::end(kSkippedDestinations)) {
      s.skip = true;
    } else if (word == "par" || word == "sect" || word == "page") {
      EndParagraphIfShown();
    } else if (word == "line") {
      Emit(kLineSeparator);
    } else if (word == "tab") {
      Emit(U'\t');
    } else if (word == "b") {
      s.bold = on;
    } else if (word == "i") {
      s.italic = on;
    } else if (word == "ul" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth" ||
               word == "uldash" || word == "ulwave") {
      s.underline = on;
    } else if (word == "ulnone") {
      s.underline = false;
    } else if (word == "fs") {
      s.halfPoints = hasParam ? std::clamp(value, 2, 400) : 24;
    } else if (word == "plain") {
      s.bold = s.italic = s.underline = false;
      s.halfPoints = 24;
    } else if (word == "pard") {
      s.align = RtfAlign::Left;
      s.spaceBefore = s.spaceAfter = 0;
    } else if (word == "sb") {
      s.spaceBefore = std::clamp(value, 0, 7200);
    } else if (word == "sa") {
      s.spaceAfter = std::clamp(value, 0, 7200);
    } else if (word == "ql") {
      s.align = RtfAlign::Left;
    } else if (word == "qc") {
      s.align = RtfAlign::Centre;
    } else if (word == "qr") {
      s.align = RtfAlign::Right;
    } else if (word == "qj") {
      s.align = RtfAlign::Justify;
    } else if (word == "uc") {
      s.ucSkip = std::clamp(value, 0, 16);
    } else if (word == "lquote") {
      Emit(0x2018);
    } else if (word == "rquote") {
      Emit(0x2019);
    } else if (word == "ldblquote") {
      Emit(0x201C);
    } else if (word == "rdblquote") {
      Emit(0x201D);
    } else if (word == "bullet") {
      Emit(0x2022);
    } else if (word == "endash") {
      Emit(0x2013);
    } else if (word == "emdash") {
      Emit(0x2014);
    } else if (word == "emspace" || word == "enspace" || word == "qmspace") {
      Emit(U' ');
    }
    // Every other word (fonts, colours, margins, the document's own header
    // words) changes nothing that this reader keeps.
  }

  void UnicodeChar(char32_t c) {
    if (c >= 0xD800 && c <= 0xDBFF) {
      FlushSurrogate();
      highSurrogate_ = c;
      return;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) {
      if (highSurrogate_) {
        const char32_t joined = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (c - 0xDC00);
        highSurrogate_ = 0;
        Emit(joined);
      } else {
        Emit(kReplacement);
      }
      return;
    }
    Emit(c);
  }

  // A high surrogate that no low one followed.
  void FlushSurrogate() {
    if (!highSurrogate_) return;
    highSurrogate_ = 0;
    EmitRaw(kReplacement);
  }

  void Emit(char32_t c) {
    FlushSurrogate();
    EmitRaw(c);
  }

  void EmitRaw(char32_t c) {
    const GroupState& s = State();
    if (s.skip) return;
    if (paragraph_.runs.empty() || paragraph_.runs.back().bold != s.bold ||
        paragraph_.runs.back().italic != s.italic || paragraph_.runs.back().underline != s.underline ||
        paragraph_.runs.back().halfPoints != s.halfPoints) {
      RtfRun run;
      run.bold = s.bold;
      run.italic = s.italic;
      run.underline = s.underline;
      run.halfPoints = s.halfPoints;
      paragraph_.runs.push_back(std::move(run));
    }
    AppendUtf8(paragraph_.runs.back().text, c);
  }

  void EndParagraphIfShown() {
    FlushSurrogate();
    if (State().skip) return;
    EndParagraph();
  }

  void EndParagraph() {
    // A paragraph takes the alignment and spacing in force at its end, as RTF
    // has it.
    paragraph_.align = State().align;
    paragraph_.spaceBeforeTwips = State().spaceBefore;
    paragraph_.spaceAfterTwips = State().spaceAfter;
    paragraphs_.push_back(std::move(paragraph_));
    paragraph_ = RtfParagraph{};
  }

  std::string_view in_;
  std::size_t pos_ = 0;
  std::vector<GroupState> stack_;
  std::vector<RtfParagraph> paragraphs_;
  RtfParagraph paragraph_;
  int pendingFallback_ = 0;
  char32_t highSurrogate_ = 0;
};

}  // namespace

bool ParseRtf(std::string_view rtf, RtfDocument& doc) {
  doc = RtfDocument{};
  std::size_t first = 0;
  // A UTF-8 byte-order mark some editors put in front, then blanks.
  if (rtf.substr(0, 3) == "\xEF\xBB\xBF") first = 3;
  while (first < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[first]))) ++first;
  if (rtf.substr(first, 5) != "{\\rtf") return false;
  Reader(rtf.substr(first)).Run(doc);
  return true;
}

std::string RtfPlainText(const RtfDocument& doc) {
  std::string out;
  for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
    if (i) out += '\n';
    for (const RtfRun& run : doc.paragraphs[i].runs) out += run.text;
  }
  return out;
}

}  // namespace rafton::platform
