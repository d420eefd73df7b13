#include "sparam/touchstone_reader.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "library/file_stamp.h"
#include "library/read_only_file.h"
#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/utf8_text.h"

namespace rafton::sparam {
namespace {

const std::string kLoadError = "File load error";

// A message that names its 0-based line: " in line number: 7." & rest.
std::string InLine(long n, const std::string& rest) {
  return " in line number: " + std::to_string(n) + "." + rest;
}

std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return u;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The port count from the last two characters of the name (".s1p", ".S2P"):
// the second-last must be the digit 1 or 2 and the pair must not form a
// number ("s12" does, "2p" does not). 0 with the message otherwise.
int PortsFromName(const std::string& title, std::string& message) {
  if (title.size() < 2 || !IsDigit(title[title.size() - 2])) {
    message = ": file extension does not conform to SnP convention";
    return 0;
  }
  const char digit = title[title.size() - 2];
  const char last = title.back();
  if (IsDigit(last) || last == '.' || (digit != '1' && digit != '2')) {
    message = ": SnP files currently limited to 1-port and 2-port devices ";
    return 0;
  }
  return digit - '0';
}

// Splits a line into tokens: blanks, tabs and commas separate (a run of them
// counts as one), an apostrophe is a token of its own and "!" starts a
// comment that runs to the end of the line.
void Tokenize(std::string_view line, std::vector<std::string_view>& tokens) {
  tokens.clear();
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    const char c = line[i];
    if (c == '!') return;
    if (c == ' ' || c == '\t' || c == ',') {
      ++i;
      continue;
    }
    if (c == '\'') {
      tokens.push_back(line.substr(i, 1));
      ++i;
      continue;
    }
    const std::size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != ',' && line[i] != '\'' &&
           line[i] != '!') {
      ++i;
    }
    tokens.push_back(line.substr(start, i - start));
  }
}

enum class NumberRead { Ok, NotNumber, OutOfRange };

// A token that as a whole is a decimal number: optional sign, digits with at
// most one "." (whatever the locale), optional exponent introduced by E or D
// (the Fortran form some instruments write). No "inf", "nan" or hex.
NumberRead ReadNumber(std::string_view tok, double& value) {
  char buf[128];
  std::size_t len = 0;
  std::size_t i = 0;
  if (tok.size() >= sizeof buf) return NumberRead::NotNumber;
  if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) {
    if (tok[i] == '-') buf[len++] = '-';
    ++i;
  }
  bool digits = false;
  bool point = false;
  for (; i < tok.size(); ++i) {
    const char c = tok[i];
    if (IsDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    buf[len++] = c;
  }
  if (!digits) return NumberRead::NotNumber;
  if (i < tok.size() && (tok[i] == 'E' || tok[i] == 'e' || tok[i] == 'D' || tok[i] == 'd')) {
    buf[len++] = 'e';
    ++i;
    if (i < tok.size() && (tok[i] == '+' || tok[i] == '-')) buf[len++] = tok[i++];
    bool expDigits = false;
    for (; i < tok.size() && IsDigit(tok[i]); ++i) {
      buf[len++] = tok[i];
      expDigits = true;
    }
    if (!expDigits) return NumberRead::NotNumber;
  }
  if (i != tok.size()) return NumberRead::NotNumber;
  const auto [end, ec] = std::from_chars(buf, buf + len, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) return NumberRead::OutOfRange;
  if (ec != std::errc() || end != buf + len || !std::isfinite(value)) return NumberRead::NotNumber;
  return NumberRead::Ok;
}

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }
// What ends a token: a separator, an apostrophe (a token of its own), the
// comment mark or the end of the line.
bool EndsToken(char c) { return IsSeparator(c) || c == '\'' || c == '!' || IsLineEnd(c); }

const char* ToLineEnd(const char* p, const char* end) {
  while (p < end && !IsLineEnd(*p)) ++p;
  return p;
}

// The longest token ReadNumber takes; a longer one is not a number.
constexpr std::ptrdiff_t kMaxNumberToken = 128;

// Reads the token that starts at p (not a separator, not a comment mark) and
// moves p past it; tok is the token's text. A plain decimal token, which is
// nearly every token of a data line, is parsed once where it lies; any other
// (a "+" sign, a D exponent, a word) goes through ReadNumber, so both ways
// take and refuse exactly the same tokens.
NumberRead ReadToken(const char*& p, const char* end, double& value, std::string_view& tok) {
  const char* const s = p;
  const bool plainStart =
      IsDigit(*s) || *s == '.' || (*s == '-' && s + 1 < end && (IsDigit(s[1]) || s[1] == '.'));
  if (plainStart) {
    const auto [q, ec] = std::from_chars(s, end, value, std::chars_format::general);
    if (ec == std::errc() && (q == end || EndsToken(*q)) && q - s < kMaxNumberToken &&
        std::isfinite(value)) {
      tok = std::string_view(s, static_cast<std::size_t>(q - s));
      p = q;
      return NumberRead::Ok;
    }
  }
  const char* e = s;
  while (e < end && !EndsToken(*e)) ++e;
  if (e == s) ++e;  // the apostrophe
  tok = std::string_view(s, static_cast<std::size_t>(e - s));
  p = e;
  return ReadNumber(tok, value);
}

bool FitsSingle(double x) { return std::fabs(x) <= static_cast<double>(FLT_MAX); }

// A refusal quotes the bad token; a token of thousands of characters would
// make a box nobody can read, so a long one is cut after this many
// characters as shown and "..." stands for the rest. Bytes that form no
// character show as U+FFFD, so that a token of such bytes is still seen, and
// a character that would turn the direction of the rest of the box's line,
// or start a new line, shows as its code ("<U+202E>"), so that the refusal
// reads as written; the codes count in the bound as the characters they are.
constexpr std::size_t kMaxQuotedToken = 40;

std::string Quoted(std::string_view tok) {
  bool cut = false;
  std::string q = "\"" + Utf8ShownPrefix(tok, kMaxQuotedToken, &cut);
  if (cut) q += "...";
  q += '"';
  return q;
}

// A line beyond the bound is not a Touchstone line, and is refused without
// being held whole.
constexpr std::size_t kMaxLineBytes = kMaxSnpLineBytes;

std::string LineTooLong(long n) {
  return InLine(n, "  line too long (more than " + std::to_string(kMaxLineBytes) + " characters)");
}

struct OptionLine {
  std::string FreqUnit;
  double UnitFactor = 0.0;  // to MHz
  std::string ParamType;
  std::string Format;
  float RefZ = 0.0f;
};

// A positive double as the conversion to float rounds it, to nearest with
// ties to even: beyond the largest float, up to halfway to 2^128, it rounds
// to the largest float, and from there on to infinity (the conversion of a
// value beyond the float range is not defined, so it is not made).
float RoundedToSingle(double x) {
  constexpr double kHalfwayBeyond = static_cast<double>(FLT_MAX) + 0x1p103;
  if (x >= kHalfwayBeyond) return std::numeric_limits<float>::infinity();
  if (x > static_cast<double>(FLT_MAX)) return FLT_MAX;
  return static_cast<float>(x);
}

std::string ImpedanceOutOfRange(std::string_view tok) {
  return "  Characteristic impedance out of range: " + Quoted(tok) +
         " (single precision holds about 1.2E-38 to 3.4E+38 ohms)";
}

// The option line "# <unit> <type> <format> R <impedance>": fields at fixed
// places; fields missing at the end of the line take the Touchstone defaults
// GHz, S, MA and R 50. Returns the message, empty when the line is sound.
std::string ReadOptionLine(const std::vector<std::string_view>& t, long n, OptionLine& opt) {
  // A mark glued to the unit ("#GHz") leaves no unit where it belongs.
  if (t[0] != "#") return InLine(n, "  Check frequency units for proper format");

  opt.FreqUnit = t.size() > 1 ? Upper(t[1]) : "GHZ";
  if (opt.FreqUnit == "HZ") {
    opt.UnitFactor = 1e-6;
  } else if (opt.FreqUnit == "KHZ") {
    opt.UnitFactor = 0.001;
  } else if (opt.FreqUnit == "MHZ") {
    opt.UnitFactor = 1.0;
  } else if (opt.FreqUnit == "GHZ") {
    opt.UnitFactor = 1000.0;
  } else {
    return InLine(n, "  Check frequency units for proper format");
  }

  opt.ParamType = t.size() > 2 ? Upper(t[2]) : "S";
  if (opt.ParamType != "S") {
    if (opt.ParamType == "G" || opt.ParamType == "H" || opt.ParamType == "Y" ||
        opt.ParamType == "Z") {
      return ":  S-parameter format only - this is a " + opt.ParamType + "-parameter file type";
    }
    if (opt.ParamType == "RI" || opt.ParamType == "MA" || opt.ParamType == "DB") {
      return InLine(n, "   Missing parameter type (e.g., S, Y, Z, G, H)");
    }
    return InLine(n, "   Check for proper parameter type format");
  }

  opt.Format = t.size() > 3 ? Upper(t[3]) : "MA";
  if (opt.Format != "RI" && opt.Format != "MA" && opt.Format != "DB") {
    return InLine(n, "   Check for proper S-parameter MA/DB/RI complex number format.");
  }

  // The word before the impedance is not examined; but a line that stops
  // after a word other than "R" ("# GHz S MA 75") has put its impedance in
  // the wrong place, and defaulting it to 50 would give wrong numbers.
  const std::string impedanceFormat = "  Check characteristic impedance for proper numeric format";
  const std::string notPositive = "  Characteristic impedance must be greater than zero";
  double z = 50.0;
  const std::string_view zText = t.size() > 5 ? t[5] : std::string_view("50");
  if (t.size() > 5) {
    const NumberRead read = ReadNumber(t[5], z);
    // A number beyond the double range ("1e400", "1e-330") is a number in
    // its proper format, and out of range as a positive one.
    if (read == NumberRead::OutOfRange)
      return InLine(n, zText.front() == '-' ? notPositive : ImpedanceOutOfRange(zText));
    if (read != NumberRead::Ok) return InLine(n, impedanceFormat);
  } else if (t.size() == 5 && Upper(t[4]) != "R") {
    return InLine(n, impedanceFormat);
  }
  if (z <= 0.0) return InLine(n, notPositive);
  // The impedance is kept in single precision, which keeps its digits from
  // the smallest normal float to the largest: one that rounds below that
  // (to a subnormal float of a few digits, or to 0) or beyond it would be
  // kept as another number, and is refused.
  const float single = RoundedToSingle(z);
  if (!(single >= FLT_MIN) || !std::isfinite(single)) return InLine(n, ImpedanceOutOfRange(zText));
  opt.RefZ = single;
  return {};
}

// The Touchstone text, walked line by line where it lies. Each line is
// tokenised and its numbers parsed in one pass, and the S data go straight
// into the arrays the slot keeps: the frequencies and the pairs of every point
// in their final order, reserved from an estimate of the number of points
// (data lines, never blank or comment lines, which hold none).
class SnpParser {
 public:
  // ports: 1 or 2; textBytes: the length of the whole text.
  SnpParser(int ports, std::uintmax_t textBytes)
      : ports_(ports), sCount_(1 + 2L * ports * ports), textBytes_(textBytes) {}

  // Reserves the S arrays for about this many points. Should the text hold
  // more, the reservation is estimated again from the points per byte so
  // far: a long sweep is not moved again and again, nor held twice by
  // doubling, and a run of blank lines reserves nothing.
  void Reserve(std::size_t points) {
    sFreq_.reserve(points);
    sPairs_.reserve(points * static_cast<std::size_t>(ports_ * ports_));
  }

  // Walks the lines of [p, end). Unless final, the range ends just after a
  // line end and the text goes on in a later range; a final range ends with
  // the text. False when the text is refused (Message()).
  bool Walk(const char* p, const char* end, bool final);

  // After the last range: fills data, or gives false (Message()).
  bool Finish(const std::string& fileTitle, SnpFileData& data);

  const std::string& Message() const { return message_; }

  // The number of the line the next range starts with (or goes on with).
  long NextLine() const { return line_; }

  // Refuses the line that starts the next range for its length.
  bool RefuseLongLine() { return Refuse(LineTooLong(line_)); }

 private:
  bool Line(const char*& p, const char* end);
  bool WithinLineBound(const char* start, const char* end);
  bool DataLine(const char*& p, const char* end, long n);
  void Regrow();
  bool Refuse(std::string message) {
    message_ = std::move(message);
    return false;
  }

  const int ports_;
  const long sCount_;           // numbers on an S-data line
  static constexpr long kNoiseCount = 5;  // numbers on a noise line

  const std::uintmax_t textBytes_;
  long line_ = 0;               // number of the next line, from 0
  std::uintmax_t walked_ = 0;   // bytes of the text before the current range
  const char* rangeBegin_ = nullptr;
  // A line of the current range that starts at or before this place is
  // known to end within kMaxLineBytes.
  const char* boundChecked_ = nullptr;
  std::uintmax_t lineOffset_ = 0;  // where the current line starts in the text
  bool skipLineFeed_ = false;   // the previous range ended with a CR
  OptionLine opt_;
  bool haveOption_ = false;
  bool polar_ = false;
  // A data line came before any option line: the fault, unless the file has
  // no option line at all (then the header is missing).
  bool dataBeforeOption_ = false;
  std::string dataBeforeOptionText_;
  bool inNoise_ = false;
  bool anyData_ = false;
  double previous_ = 0.0;  // frequency of the previous data line, as the file gives it
  std::vector<std::string_view> tokens_;  // of an option line

  std::vector<double> sFreq_;
  std::vector<CplxNum> sPairs_;  // ports x ports pairs a point, row by row: S11, S12, S21, S22
  std::vector<double> noiseFreq_;
  std::vector<float> nfMin_;
  std::vector<CplxNum> gammaOpt_;
  std::vector<float> rn_;
  std::string message_;
};

bool SnpParser::Walk(const char* p, const char* end, bool final) {
  rangeBegin_ = p;
  boundChecked_ = nullptr;
  // A CR LF split between two ranges is one line end.
  if (skipLineFeed_) {
    skipLineFeed_ = false;
    if (p < end && *p == '\n') ++p;
  }
  while (p < end) {
    if (!Line(p, end)) return false;
    if (p == end) break;  // the last line of the text has no line end
    if (*p++ == '\r') {
      if (p < end) {
        if (*p == '\n') ++p;
      } else if (!final) {
        skipLineFeed_ = true;
      }
    }
  }
  walked_ += static_cast<std::uintmax_t>(end - rangeBegin_);
  return true;
}

void SnpParser::Regrow() {
  const double perByte =
      static_cast<double>(sFreq_.size()) / static_cast<double>(std::max<std::uintmax_t>(lineOffset_, 1));
  const auto estimate = static_cast<std::size_t>(perByte * static_cast<double>(textBytes_) * 1.02) + 16;
  Reserve(std::max(estimate, sFreq_.size() + sFreq_.size() / 8 + 16));
}

// Whether the line that starts at start ends within kMaxLineBytes. One look
// back from the farthest place its line end may stand finds the last line
// end there, which vouches for every line that starts before it: the cost is
// a few bytes a line, not a second pass over the text.
bool SnpParser::WithinLineBound(const char* start, const char* end) {
  if (boundChecked_ && start <= boundChecked_) return true;
  if (static_cast<std::size_t>(end - start) <= kMaxLineBytes) {
    boundChecked_ = end;
    return true;
  }
  const char* q = start + kMaxLineBytes;
  while (q > start && !IsLineEnd(*q)) --q;
  if (!IsLineEnd(*q)) return false;
  boundChecked_ = q;
  return true;
}

// One line from p; leaves p at its line end (or at end).
bool SnpParser::Line(const char*& p, const char* end) {
  const long n = line_++;
  const char* const start = p;
  if (!WithinLineBound(start, end)) return Refuse(LineTooLong(n));
  lineOffset_ = walked_ + static_cast<std::uintmax_t>(p - rangeBegin_);
  while (p < end && IsSeparator(*p)) ++p;
  if (p == end || IsLineEnd(*p)) return true;  // empty
  const char first = *p;
  if (first == '!' || first == '\'') {  // a comment, or a line that begins with "'"
    p = ToLineEnd(p, end);
    return true;
  }
  if (first == '#') {
    p = ToLineEnd(p, end);
    // Only the first option line counts, as the format prescribes.
    if (haveOption_) return true;
    if (dataBeforeOption_) return Refuse(dataBeforeOptionText_);
    Tokenize(std::string_view(start, static_cast<std::size_t>(p - start)), tokens_);
    std::string message = ReadOptionLine(tokens_, n, opt_);
    if (!message.empty()) return Refuse(std::move(message));
    haveOption_ = true;
    polar_ = opt_.Format != "RI";
    return true;
  }
  if (!haveOption_) {
    if (!dataBeforeOption_) {
      dataBeforeOption_ = true;
      dataBeforeOptionText_ = InLine(n, "  Data line before the option (#) line");
    }
    p = ToLineEnd(p, end);
    return true;
  }
  return DataLine(p, end, n);
}

bool SnpParser::DataLine(const char*& p, const char* end, long n) {
  // Every token must be a number, those beyond the ones a line needs too.
  double v[9] = {};
  std::string_view tok[5];
  long count = 0;
  for (;;) {
    while (p < end && IsSeparator(*p)) ++p;
    if (p == end || IsLineEnd(*p)) break;
    if (*p == '!') {
      p = ToLineEnd(p, end);
      break;
    }
    double x = 0.0;
    std::string_view t;
    const NumberRead r = ReadToken(p, end, x, t);
    if (r == NumberRead::NotNumber) return Refuse(InLine(n, "  " + Quoted(t) + " is not a number"));
    if (r == NumberRead::OutOfRange) return Refuse(InLine(n, "  Number out of range: " + Quoted(t)));
    if (count < 9) v[count] = x;
    if (count < 5) tok[count] = t;
    ++count;
  }

  const double freq = v[0];
  // + 0.0 turns a frequency of -0 into 0.
  const double freqMHz = freq * opt_.UnitFactor + 0.0;
  if (!FitsSingle(freqMHz)) return Refuse(InLine(n, "  Number out of range: " + Quoted(tok[0])));
  // Touchstone frequencies are not negative; a negative one is a corrupt
  // file, and letting it through would give sweeps no analyser measures.
  if (freq < 0.0) return Refuse(InLine(n, "  Frequency below 0: " + Quoted(tok[0])));

  bool noiseLine = inNoise_;
  if (anyData_ && !inNoise_ && !(freq > previous_)) {
    // A frequency that does not rise ends the S data and opens the noise
    // block; unless the line has the shape of an S-data line, in which case
    // the S data repeat or go back in frequency.
    const bool sShaped = ports_ == 2 ? count >= sCount_ : count < kNoiseCount;
    if (sShaped) {
      return Refuse(InLine(n, freq == previous_ ? "  Repeated frequency in S data"
                                                : "  S-data frequencies must increase"));
    }
    noiseLine = true;
    inNoise_ = true;
  } else if (inNoise_ && !(freq > previous_)) {
    return Refuse(InLine(n, "  Noise-data frequencies must increase"));
  }

  if (!noiseLine) {
    if (count < sCount_) {
      return Refuse(InLine(n, "  An S-data line of a " + std::to_string(ports_) + "-port file needs " +
                                  std::to_string(sCount_) + " numbers"));
    }
    if (sFreq_.size() == sFreq_.capacity()) Regrow();
    sFreq_.push_back(freqMHz);
    // The file gives S11, then for two ports S21, S12, S22; the table keeps
    // them row by row.
    sPairs_.push_back(CplxNum{v[1], v[2]});
    if (ports_ == 2) {
      sPairs_.push_back(CplxNum{v[5], v[6]});
      sPairs_.push_back(CplxNum{v[3], v[4]});
      sPairs_.push_back(CplxNum{v[7], v[8]});
    }
  } else {
    if (count < kNoiseCount) {
      return Refuse(InLine(n, "  A noise-data line needs " + std::to_string(kNoiseCount) + " numbers"));
    }
    if (!FitsSingle(v[1])) return Refuse(InLine(n, "  Number out of range: " + Quoted(tok[1])));
    if (!FitsSingle(v[4])) return Refuse(InLine(n, "  Number out of range: " + Quoted(tok[4])));
    noiseFreq_.push_back(freqMHz);
    nfMin_.push_back(static_cast<float>(v[1]));
    // The noise row always gives |Gopt| and its angle; the format governs
    // the S data only. Polar files keep the angle in 0 ... 360.
    double angle = v[3];
    if (angle < 0.0 && polar_) angle += 360.0;
    gammaOpt_.push_back(CplxNum{v[2], angle});
    rn_.push_back(static_cast<float>(v[4]));
  }
  previous_ = freq;
  anyData_ = true;
  return true;
}

// Gives back what a reservation or a doubling left unused, when that is much.
template <class T>
void Trim(std::vector<T>& v) {
  if (v.capacity() - v.size() > v.size() / 8 + 64) v.shrink_to_fit();
}

bool SnpParser::Finish(const std::string& fileTitle, SnpFileData& data) {
  if (!haveOption_) return Refuse(": misssing header (#) line in SnP file.");
  if (sFreq_.empty()) return Refuse(" in S data section of SnP file.");

  Trim(sFreq_);
  Trim(sPairs_);
  Trim(noiseFreq_);
  Trim(nfMin_);
  Trim(gammaOpt_);
  Trim(rn_);

  const long points = static_cast<long>(sFreq_.size());
  SnpDataSet set;
  set.Format = opt_.Format;
  set.FileTitle = fileTitle;
  set.FreqUnit = opt_.FreqUnit;
  set.ParamType = opt_.ParamType;
  set.NumPorts = static_cast<std::int16_t>(ports_);
  set.RefZ = opt_.RefZ;
  set.SLast = static_cast<std::int32_t>(points - 1);
  set.NoiseLast = static_cast<std::int32_t>(noiseFreq_.size()) - 1;
  set.HasNoise = noiseFreq_.empty() ? kFlagFalse : kFlagTrue;
  set.FileStart = sFreq_.front();
  set.FileStop = sFreq_.back();
  // Frequencies lie in 0 ... the single-precision maximum and rise, so the
  // step is positive and never beyond that maximum either.
  set.FileStep = points > 1 ? (set.FileStop - set.FileStart) / static_cast<double>(points - 1) : 0.0;
  set.SFreq = CheckedArray<double>(std::move(sFreq_));
  set.NoiseFreq = CheckedArray<double>(std::move(noiseFreq_));
  set.Loaded = kFlagTrue;
  set.ReadDone = kFlagTrue;

  data.RawS = SParamTable(points, ports_, std::move(sPairs_));
  data.Set = std::move(set);
  data.RawNoise.NFmin = CheckedArray<float>(std::move(nfMin_));
  data.RawNoise.GammaOpt = CheckedArray<CplxNum>(std::move(gammaOpt_));
  data.RawNoise.Rn = CheckedArray<float>(std::move(rn_));
  return true;
}

// A byte-order mark that an editor put in front of the first line is no part
// of the data.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The lines that hold a point: those that begin, after any separators, with
// anything but a line end, a comment or the option mark. The first block's
// count is all a reservation needs; blank and comment lines, however many,
// ask for no room.
struct DataLineCount {
  std::size_t lines = 0;
  void Add(const char* p, const char* end) {
    bool atStart = true;  // no character of the line but separators so far
    for (; p < end; ++p) {
      const char c = *p;
      if (IsLineEnd(c)) {
        atStart = true;
      } else if (atStart && !IsSeparator(c)) {
        atStart = false;
        lines += c != '!' && c != '\'' && c != '#';
      }
    }
  }
};

}  // namespace

bool ParseSnpText(const std::string& fileTitle, const std::string& text, SnpFileData& data,
                  std::string& boxText) {
  std::string message;
  const int ports = PortsFromName(fileTitle, message);
  if (ports == 0) {
    boxText = kLoadError + message;
    return false;
  }
  std::string_view body(text);
  if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) body.remove_prefix(kByteOrderMark.size());
  DataLineCount count;
  count.Add(body.data(), body.data() + body.size());
  SnpParser parser(ports, body.size());
  parser.Reserve(count.lines);
  if (!parser.Walk(body.data(), body.data() + body.size(), true) || !parser.Finish(fileTitle, data)) {
    boxText = kLoadError + parser.Message();
    return false;
  }
  return true;
}

namespace {

// A file whose title starts with "spec", in any case, holds the limits or the
// mask a measurement is judged against rather than a measurement: its
// frequencies are not copied into the boxes.
constexpr std::string_view kLimitFileTitlePrefix = "spec";

bool IsLimitFileTitle(const std::string& title) {
  if (title.size() < kLimitFileTitlePrefix.size()) return false;
  for (std::size_t i = 0; i < kLimitFileTitlePrefix.size(); ++i) {
    const char c = title[i];
    const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower != kLimitFileTitlePrefix[i]) return false;
  }
  return true;
}

// The file is read in blocks rather than whole, so that a long sweep never
// holds its text and its numbers at once: a block is a small fraction of a
// large file and small beside the numbers of a short one.
constexpr std::size_t kMinBlock = 16 * 1024;
constexpr std::size_t kMaxBlock = 1024 * 1024;

// NotAsStated: a file of the system's whose bytes are not as many as its
// size states, though it has not changed.
enum class FileRead { Parsed, Refused, Unreadable, NotRegular, Changed, NotAsStated };

// Reads the file block by block into the parser, each block's whole lines
// walked where they lie and a line cut by the block's end carried to the
// front of the next. The data lines of the first block give the estimate of
// the points the arrays are reserved for.
FileRead ParseSnpFile(const std::filesystem::path& path, int ports, const std::string& title,
                      SnpFileData& data, std::string& message, std::optional<FileStamp>& stamp) {
  // A named pipe, a device or a socket is never read: a pipe waits for a
  // writer that may never come, and a device may never end. The path is
  // opened once, without waiting, and what was opened is what is checked,
  // stamped and read.
  ReadOnlyFile in;
  switch (in.OpenRegular(path)) {
    case ReadOnlyFile::Open::Opened: break;
    case ReadOnlyFile::Open::NotRegular: return FileRead::NotRegular;
    case ReadOnlyFile::Open::Missing:
    case ReadOnlyFile::Open::Folder:
    case ReadOnlyFile::Open::Unreadable: return FileRead::Unreadable;
  }
  stamp = in.Stamp();
  const std::uintmax_t size = in.Stamp().Bytes;
  const std::size_t block = std::clamp<std::size_t>(static_cast<std::size_t>(size / 64), kMinBlock, kMaxBlock);
  std::vector<char> buf(block);

  SnpParser parser(ports, size);
  std::size_t have = 0;  // bytes carried at the front of buf
  std::uintmax_t read = 0;  // bytes of the file read so far
  bool first = true;
  FileRead outcome = FileRead::Refused;
  for (;;) {
    if (have == buf.size()) buf.resize(buf.size() * 2);  // a line longer than a block, within the bound
    const std::optional<std::size_t> got = in.Read(buf.data() + have, buf.size() - have);
    if (!got) return FileRead::Unreadable;
    read += *got;
    const std::size_t filled = have + *got;
    const bool last = filled < buf.size();
    const char* from = buf.data();
    const char* const end = buf.data() + filled;
    if (first) {
      first = false;
      if (std::string_view(from, filled).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        from += kByteOrderMark.size();
      }
      DataLineCount count;
      count.Add(from, end);
      double points = static_cast<double>(count.lines);
      if (!last) points = points * static_cast<double>(size) / static_cast<double>(filled) * 1.02 + 16;
      parser.Reserve(static_cast<std::size_t>(points));
    }
    if (last) {
      // Read to its end, the file must have been as long as its stamp.
      if (read != size) return in.StampUnchanged() ? FileRead::NotAsStated : FileRead::Changed;
      if (parser.Walk(from, end, true) && parser.Finish(title, data)) outcome = FileRead::Parsed;
      break;
    }
    const char* cut = end;
    while (cut > from && !IsLineEnd(cut[-1])) --cut;
    if (cut > from && !parser.Walk(from, cut, false)) break;
    have = static_cast<std::size_t>(end - cut);
    // The rest of the block is the start of a line without its end so far.
    if (have > kMaxLineBytes) {
      parser.RefuseLongLine();
      break;
    }
    std::memmove(buf.data(), cut, have);
  }
  // What was read, and what the parser made of it, stands only for the file
  // as it was stamped: one rewritten while it was read would load as a mix
  // of its old and new bytes.
  if (!in.Unchanged()) return in.StampUnchanged() ? FileRead::NotAsStated : FileRead::Changed;
  if (outcome == FileRead::Refused) message = parser.Message();
  return outcome;
}

}  // namespace

SnpReadOutcome ReadSnpFile(SnpSlots& slots, int dataSet, const std::string& fileName,
                           bool freqFromFile, const std::string& decimalSep) {
  SnpReadOutcome out;
  if (dataSet < 1 || dataSet > NumDataSets) {
    out.BoxText = kLoadError + ": there is no data set " + std::to_string(dataSet);
    return out;
  }
  const int k = dataSet;
  const std::int16_t plotSlot = slots.DataSets[k].PlotSlot;

  // A failed read leaves the slot empty and marked as read.
  auto fail = [&](const std::string& boxText) {
    SnpDataSet failed;
    failed.PlotSlot = plotSlot;
    failed.ReadDone = kFlagTrue;
    slots.DataSets[k] = std::move(failed);
    slots.RawS[k] = SParamTable();
    slots.RawNoise[k] = NoiseData();
    out = SnpReadOutcome();
    out.BoxText = boxText;
    return out;
  };

  try {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path path = fs::absolute(fs::path(fileName), ec);
    if (ec) path = fs::path(fileName);
    const std::string title = path.filename().string();
    const std::string folder = path.parent_path().string();

    std::string message;
    const int ports = PortsFromName(title, message);
    if (ports == 0) return fail(kLoadError + message);

    SnpFileData data;
    // Taken when the file was opened, and still the file's after the read:
    // a file written to while it is read is refused.
    std::optional<FileStamp> stamp;
    const FileRead read = ParseSnpFile(path, ports, title, data, message, stamp);
    // A path is shown as it is, but for the characters that would reorder
    // or split the rest of the box's sentence.
    const std::string shownPath = Utf8WithDirectionControlsShown(path.string());
    if (read == FileRead::Unreadable) {
      return fail(kLoadError + ": the file cannot be opened or read: " + shownPath);
    }
    if (read == FileRead::NotRegular) {
      return fail(kLoadError + ": not a regular file (a pipe, a device or a socket): " + shownPath);
    }
    if (read == FileRead::Changed) {
      return fail(kLoadError + ": the file " + shownPath +
                  " has changed while it was read (its size or time differ), so it is not loaded.");
    }
    if (read == FileRead::NotAsStated) {
      return fail(kLoadError + ": the file " + shownPath + " is not loaded: its size as stated is not its content.");
    }
    if (read == FileRead::Refused) return fail(kLoadError + message);

    data.Set.Folder = folder;
    data.Set.Stamp = stamp;
    data.Set.PlotSlot = plotSlot;
    SnpDataSet& set = data.Set;
    if (freqFromFile && !IsLimitFileTitle(title)) {
      out.SetFreqBoxes = true;
      out.StartText = SingleText(static_cast<float>(set.FileStart), decimalSep);
      out.StopText = SingleText(static_cast<float>(set.FileStop), decimalSep);
      if (set.SLast > 0) out.StepText = SingleText(static_cast<float>(set.FileStep), decimalSep);
      slots.FilePoints = static_cast<float>(set.SLast) + 1.0f;
      out.PointsText = SingleText(slots.FilePoints, decimalSep);
    }
    slots.DataSets[k] = std::move(data.Set);
    slots.RawS[k] = std::move(data.RawS);
    slots.RawNoise[k] = std::move(data.RawNoise);
    slots.NeedInterpolation = kFlagTrue;
    slots.DataFolder = folder;
    out.Loaded = true;
    return out;
  } catch (const RuntimeFailure& f) {
    return fail(ErrorText("File Load Error SP25 - ", f.number()));
  } catch (const std::bad_alloc&) {
    return fail(kLoadError + ": not enough memory to read the file");
  } catch (const std::exception& e) {
    return fail(kLoadError + ": " + e.what());
  }
}

MsgResult ShowSnpFileError(const SnpReadOutcome& outcome) {
  if (outcome.Loaded) return MsgResult::OK;
  return MsgBox(outcome.BoxText, MsgButtons::OK, MsgIcon::Exclamation, kSnpErrorTitle);
}

}  // namespace rafton::sparam
