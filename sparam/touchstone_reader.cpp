#include "sparam/touchstone_reader.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <new>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "library/number_text.h"
#include "library/runtime_failure.h"
#include "library/shared_state.h"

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

// Lines end at CR LF, LF or CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n' || text[i] == '\r') {
      lines.push_back(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  lines.push_back(text.substr(start));
  return lines;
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

bool FitsSingle(double x) { return std::fabs(x) <= static_cast<double>(FLT_MAX); }

std::string Quoted(std::string_view tok) { return "\"" + std::string(tok) + "\""; }

struct OptionLine {
  std::string FreqUnit;
  double UnitFactor = 0.0;  // to MHz
  std::string ParamType;
  std::string Format;
  float RefZ = 0.0f;
};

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
  double z = 50.0;
  if (t.size() > 5) {
    if (ReadNumber(t[5], z) != NumberRead::Ok) return InLine(n, impedanceFormat);
  } else if (t.size() == 5 && Upper(t[4]) != "R") {
    return InLine(n, impedanceFormat);
  }
  if (z <= 0.0) return InLine(n, "  Characteristic impedance must be greater than zero");
  if (!FitsSingle(z)) return InLine(n, impedanceFormat);
  opt.RefZ = static_cast<float>(z);
  return {};
}

}  // namespace

bool ParseSnpText(const std::string& fileTitle, const std::string& text, SnpFileData& data,
                  std::string& boxText) {
  auto fail = [&](const std::string& message) {
    boxText = kLoadError + message;
    return false;
  };

  std::string message;
  const int ports = PortsFromName(fileTitle, message);
  if (ports == 0) return fail(message);

  std::string_view body(text);
  // A byte-order mark that an editor put in front of the first line is no
  // part of the data.
  if (body.substr(0, 3) == "\xEF\xBB\xBF") body.remove_prefix(3);
  const std::vector<std::string_view> lines = SplitLines(body);

  std::vector<std::string_view> tokens;
  bool anyOption = false;
  for (std::string_view line : lines) {
    Tokenize(line, tokens);
    if (!tokens.empty() && tokens[0][0] == '#') {
      anyOption = true;
      break;
    }
  }
  if (!anyOption) return fail(": misssing header (#) line in SnP file.");

  const long sCount = 1 + 2L * ports * ports;  // numbers on an S-data line
  const long noiseCount = 5;                   // numbers on a noise line

  OptionLine opt;
  bool haveOption = false;
  bool polar = false;
  bool inNoise = false;
  bool anyData = false;
  double previous = 0.0;  // frequency of the previous data line, as the file gives it
  std::vector<double> sFreq;
  std::vector<CplxNum> sPairs;  // ports * ports pairs per point, in file order
  std::vector<double> noiseFreq;
  std::vector<float> nfMin;
  std::vector<CplxNum> gammaOpt;
  std::vector<float> rn;
  std::vector<double> values;

  for (std::size_t index = 0; index < lines.size(); ++index) {
    const long n = static_cast<long>(index);
    Tokenize(lines[index], tokens);
    if (tokens.empty() || tokens[0] == "'") continue;
    if (tokens[0][0] == '#') {
      // Only the first option line counts, as the format prescribes.
      if (haveOption) continue;
      message = ReadOptionLine(tokens, n, opt);
      if (!message.empty()) return fail(message);
      haveOption = true;
      polar = opt.Format != "RI";
      continue;
    }

    // A data line.
    if (!haveOption) return fail(InLine(n, "  Data line before the option (#) line"));
    values.clear();
    for (std::string_view tok : tokens) {
      double v = 0.0;
      const NumberRead r = ReadNumber(tok, v);
      if (r == NumberRead::NotNumber) return fail(InLine(n, "  " + Quoted(tok) + " is not a number"));
      if (r == NumberRead::OutOfRange) return fail(InLine(n, "  Number out of range: " + Quoted(tok)));
      values.push_back(v);
    }
    const double freq = values[0];
    const double freqMHz = freq * opt.UnitFactor;
    if (!FitsSingle(freqMHz)) return fail(InLine(n, "  Number out of range: " + Quoted(tokens[0])));
    const long count = static_cast<long>(values.size());

    bool noiseLine = inNoise;
    if (anyData && !inNoise && !(freq > previous)) {
      // A frequency that does not rise ends the S data and opens the noise
      // block; unless the line has the shape of an S-data line, in which case
      // the S data repeat or go back in frequency.
      const bool sShaped = ports == 2 ? count >= sCount : count < noiseCount;
      if (sShaped) {
        return fail(InLine(n, freq == previous ? "  Repeated frequency in S data"
                                               : "  S-data frequencies must increase"));
      }
      noiseLine = true;
      inNoise = true;
    } else if (inNoise && !(freq > previous)) {
      return fail(InLine(n, "  Noise-data frequencies must increase"));
    }

    if (!noiseLine) {
      if (count < sCount) {
        return fail(InLine(n, "  An S-data line of a " + std::to_string(ports) + "-port file needs " +
                                  std::to_string(sCount) + " numbers"));
      }
      sFreq.push_back(freqMHz);
      // Pairs in file order: S11, then for two ports S21, S12, S22.
      for (long pair = 0; pair < static_cast<long>(ports) * ports; ++pair) {
        sPairs.push_back(CplxNum{values[1 + 2 * pair], values[2 + 2 * pair]});
      }
    } else {
      if (count < noiseCount) {
        return fail(InLine(n, "  A noise-data line needs " + std::to_string(noiseCount) + " numbers"));
      }
      if (!FitsSingle(values[1])) return fail(InLine(n, "  Number out of range: " + Quoted(tokens[1])));
      if (!FitsSingle(values[4])) return fail(InLine(n, "  Number out of range: " + Quoted(tokens[4])));
      noiseFreq.push_back(freqMHz);
      nfMin.push_back(static_cast<float>(values[1]));
      // The noise row always gives |Gopt| and its angle; the format governs
      // the S data only. Polar files keep the angle in 0 ... 360.
      double angle = values[3];
      if (angle < 0.0 && polar) angle += 360.0;
      gammaOpt.push_back(CplxNum{values[2], angle});
      rn.push_back(static_cast<float>(values[4]));
    }
    previous = freq;
    anyData = true;
  }

  if (sFreq.empty()) return fail(" in S data section of SnP file.");

  const long points = static_cast<long>(sFreq.size());
  SnpDataSet set;
  set.Format = opt.Format;
  set.FileTitle = fileTitle;
  set.FreqUnit = opt.FreqUnit;
  set.ParamType = opt.ParamType;
  set.NumPorts = static_cast<std::int16_t>(ports);
  set.RefZ = opt.RefZ;
  set.SLast = static_cast<std::int32_t>(points - 1);
  set.NoiseLast = static_cast<std::int32_t>(noiseFreq.size()) - 1;
  set.HasNoise = noiseFreq.empty() ? kFlagFalse : kFlagTrue;
  set.FileStart = sFreq.front();
  set.FileStop = sFreq.back();
  set.FileStep = points > 1 ? (set.FileStop - set.FileStart) / static_cast<double>(points - 1) : 0.0;
  set.SFreq = CheckedArray<double>(std::move(sFreq));
  set.NoiseFreq = CheckedArray<double>(std::move(noiseFreq));
  set.Loaded = kFlagTrue;
  set.ReadDone = kFlagTrue;

  SParamTable raw(points, ports);
  // File order of the pairs, as (i, j).
  static const int kOrder2[4][2] = {{1, 1}, {2, 1}, {1, 2}, {2, 2}};
  const long perPoint = static_cast<long>(ports) * ports;
  for (long p = 0; p < points; ++p) {
    for (long pair = 0; pair < perPoint; ++pair) {
      const int i = ports == 2 ? kOrder2[pair][0] : 1;
      const int j = ports == 2 ? kOrder2[pair][1] : 1;
      raw(p, i, j) = sPairs[static_cast<std::size_t>(p * perPoint + pair)];
    }
  }

  data.Set = std::move(set);
  data.RawS = std::move(raw);
  data.RawNoise.NFmin = CheckedArray<float>(std::move(nfMin));
  data.RawNoise.GammaOpt = CheckedArray<CplxNum>(std::move(gammaOpt));
  data.RawNoise.Rn = CheckedArray<float>(std::move(rn));
  return true;
}

namespace {

// A file whose title starts with these four letters, in any case, is a data
// sheet: its frequencies are not copied into the boxes.
constexpr char kDataSheetTitleStart[] = {'S', 'P', 'E', 'C'};

bool IsDataSheetTitle(const std::string& title) {
  return Upper(title.substr(0, 4)) == std::string(kDataSheetTitleStart, sizeof kDataSheetTitleStart);
}

// The whole file as bytes; false when it cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& text) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return false;
  std::ifstream in(path, std::ios::in | std::ios::binary);
  if (!in) return false;
  text.clear();
  char buf[1 << 16];
  while (in.read(buf, sizeof buf) || in.gcount() > 0) {
    text.append(buf, static_cast<std::size_t>(in.gcount()));
  }
  return !in.bad();
}

}  // namespace

SnpReadOutcome ReadSnpFile(SnpSlots& slots, int dataSet, const std::string& fileName,
                           bool freqFromFile) {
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
    if (PortsFromName(title, message) == 0) return fail(kLoadError + message);

    std::string text;
    if (!ReadWholeFile(path, text)) {
      return fail(kLoadError + ": the file cannot be opened or read: " + path.string());
    }

    SnpFileData data;
    std::string boxText;
    if (!ParseSnpText(title, text, data, boxText)) return fail(boxText);
    text.clear();

    data.Set.Folder = folder;
    data.Set.PlotSlot = plotSlot;
    SnpDataSet& set = data.Set;
    if (freqFromFile && !IsDataSheetTitle(title)) {
      out.SetFreqBoxes = true;
      out.StartText = SingleText(static_cast<float>(set.FileStart), DecimalSep);
      out.StopText = SingleText(static_cast<float>(set.FileStop), DecimalSep);
      if (set.SLast > 0) out.StepText = SingleText(static_cast<float>(set.FileStep), DecimalSep);
      slots.FilePoints = static_cast<float>(set.SLast) + 1.0f;
      out.PointsText = SingleText(slots.FilePoints, DecimalSep);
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
