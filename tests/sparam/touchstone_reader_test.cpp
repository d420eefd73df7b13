#include "sparam/touchstone_reader.h"

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include "library/number_text.h"
#include "library/read_only_file.h"
#include "library/text_file_lines.h"
#include "library/utf8_text.h"
#include "support/library_fixture.h"
#include "support/file_changes.h"
#include "support/path_swapped_for_pipe.h"
#include "support/scratch_folder.h"

namespace {

using namespace rafton;
using namespace rafton::sparam;
namespace fs = std::filesystem;

const std::string kTouchstoneFixtures = std::string(RAFTON_TEST_FIXTURES) + "/sparam/fixtures";

std::string Fixture(const std::string& name) { return kTouchstoneFixtures + "/" + name; }

class TouchstoneReaderTest : public LibraryTest {
 protected:
  SnpSlots slots = NewSnpSlots("/opt/rafton");
};

// Every refusal, with the exact box text.
TEST_F(TouchstoneReaderTest, RefusedFilesGiveTheirMessage) {
  struct Case {
    const char* file;
    const char* box;
  } const cases[] = {
      // The name's last two characters.
      {"wrong_extension.txt", "File load error: file extension does not conform to SnP convention"},
      {"three_port.s3p", "File load error: SnP files currently limited to 1-port and 2-port devices "},
      {"zero_port.s0p", "File load error: SnP files currently limited to 1-port and 2-port devices "},
      {"digits_at_end.s12", "File load error: SnP files currently limited to 1-port and 2-port devices "},
      // No option line at all.
      {"empty.s1p", "File load error: misssing header (#) line in SnP file."},
      {"comments_only.s2p", "File load error: misssing header (#) line in SnP file."},
      // The option line.
      {"unit_thz.s2p", "File load error in line number: 1.  Check frequency units for proper format"},
      {"mark_glued.s2p", "File load error in line number: 0.  Check frequency units for proper format"},
      {"type_g.s2p", "File load error:  S-parameter format only - this is a G-parameter file type"},
      {"type_h.s2p", "File load error:  S-parameter format only - this is a H-parameter file type"},
      {"type_y.s2p", "File load error:  S-parameter format only - this is a Y-parameter file type"},
      {"type_z.s2p", "File load error:  S-parameter format only - this is a Z-parameter file type"},
      {"type_missing.s2p",
       "File load error in line number: 2.   Missing parameter type (e.g., S, Y, Z, G, H)"},
      {"type_unknown.s2p", "File load error in line number: 0.   Check for proper parameter type format"},
      {"format_unknown.s2p",
       "File load error in line number: 0.   Check for proper S-parameter MA/DB/RI complex number "
       "format."},
      {"impedance_word.s2p",
       "File load error in line number: 0.  Check characteristic impedance for proper numeric format"},
      {"impedance_partly_numeric.s1p",
       "File load error in line number: 0.  Check characteristic impedance for proper numeric format"},
      {"impedance_misplaced.s1p",
       "File load error in line number: 0.  Check characteristic impedance for proper numeric format"},
      {"impedance_zero.s1p",
       "File load error in line number: 0.  Characteristic impedance must be greater than zero"},
      {"impedance_negative.s1p",
       "File load error in line number: 0.  Characteristic impedance must be greater than zero"},
      // Too small for the single precision the impedance is kept in: it
      // would be 0.
      {"impedance_below_single.s1p",
       "File load error in line number: 0.  Characteristic impedance out of range: \"1e-50\" (single precision "
       "holds about 1.2E-38 to 3.4E+38 ohms)"},
      {"impedance_below_single_d.s1p",
       "File load error in line number: 0.  Characteristic impedance out of range: \"1D-00102\" (single "
       "precision holds about 1.2E-38 to 3.4E+38 ohms)"},
      // The data.
      {"no_data.s2p", "File load error in S data section of SnP file."},
      {"data_before_option.s1p", "File load error in line number: 0.  Data line before the option (#) line"},
      {"token_not_number.s2p", "File load error in line number: 2.  \"O.1\" is not a number"},
      {"token_partly_numeric.s1p", "File load error in line number: 2.  \"0.4x\" is not a number"},
      {"apostrophe_in_row.s1p", "File load error in line number: 2.  \"'\" is not a number"},
      {"short_s2p_row.s2p", "File load error in line number: 2.  An S-data line of a 2-port file needs 9 numbers"},
      {"short_s1p_row.s1p", "File load error in line number: 2.  An S-data line of a 1-port file needs 3 numbers"},
      {"frequency_alone.s1p", "File load error in line number: 2.  An S-data line of a 1-port file needs 3 numbers"},
      {"short_noise_row.s2p", "File load error in line number: 3.  A noise-data line needs 5 numbers"},
      {"repeated_frequency.s2p", "File load error in line number: 3.  Repeated frequency in S data"},
      {"frequency_falls.s1p", "File load error in line number: 3.  S-data frequencies must increase"},
      {"noise_frequency_falls.s2p", "File load error in line number: 5.  Noise-data frequencies must increase"},
      {"frequency_overflow.s1p", "File load error in line number: 2.  Number out of range: \"1e400\""},
      {"frequency_beyond_single.s1p", "File load error in line number: 2.  Number out of range: \"1e36\""},
      {"noise_value_beyond_single.s2p", "File load error in line number: 3.  Number out of range: \"1e39\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const SnpReadOutcome r = ReadSnpFile(slots, 2, Fixture(c.file), true);
    EXPECT_FALSE(r.Loaded);
    EXPECT_EQ(r.BoxText, c.box);
    EXPECT_FALSE(r.SetFreqBoxes);
    EXPECT_EQ(slots.DataSets[2].Loaded, kFlagFalse);
    EXPECT_EQ(slots.DataSets[2].ReadDone, kFlagTrue);
  }
}

// The reference impedance is kept in single precision: a value it keeps to
// its digits (it rounds to a normal float) loads as that float; one it
// cannot keep, below the normal range (a subnormal float of a few digits, or
// 0) or beyond the largest float, is refused as out of range, whether or not
// the double range holds it; a value of no number format keeps its message.
TEST_F(TouchstoneReaderTest, ReferenceImpedanceAtTheEdgesOfSinglePrecision) {
  struct Case {
    const char* r;
    float refZ;  // 0: refused with the out-of-range message
  } const cases[] = {
      {"50", 50.0f},
      {"1.17549435e-38", FLT_MIN},
      {"1.1754943e-38", FLT_MIN},  // below FLT_MIN, nearer to it than to a subnormal
      {"1D-37", 1e-37f},
      {"3.40282347e38", FLT_MAX},
      {"3.4028235e38", FLT_MAX},  // beyond FLT_MAX, short of halfway to 2^128
      {"1.1754942e-38", 0.0f},    // nearer to the largest subnormal
      {"1e-40", 0.0f},
      {"7.1e-46", 0.0f},
      {"1e-50", 0.0f},
      {"1e-330", 0.0f},  // below the double range too
      {"3.4028236e38", 0.0f},
      {"3.5e38", 0.0f},
      {"1e39", 0.0f},
      {"1e300", 0.0f},
      {"1e400", 0.0f},  // beyond the double range too
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    const std::string text = std::string("# MHz S RI R ") + c.r + "\n100 0.5 -0.2\n200 0.4 -0.3\n";
    SnpFileData data;
    std::string box;
    const bool loaded = ParseSnpText("edge.s1p", text, data, box);
    EXPECT_EQ(loaded, c.refZ != 0.0f) << box;
    if (loaded) {
      EXPECT_EQ(data.Set.RefZ, c.refZ);
    } else {
      EXPECT_EQ(box, std::string("File load error in line number: 0.  Characteristic impedance out of range: \"") +
                         c.r + "\" (single precision holds about 1.2E-38 to 3.4E+38 ohms)");
    }
  }
  // Negative beyond the double range is not positive; a text that is no
  // number keeps the format message.
  for (const char* r : {"-1e400", "-1e-330"}) {
    SnpFileData data;
    std::string box;
    EXPECT_FALSE(ParseSnpText("edge.s1p", std::string("# MHz S RI R ") + r + "\n100 0.5 -0.2\n", data, box));
    EXPECT_EQ(box, "File load error in line number: 0.  Characteristic impedance must be greater than zero") << r;
  }
  SnpFileData data;
  std::string box;
  EXPECT_FALSE(ParseSnpText("edge.s1p", "# MHz S RI R 1e39x\n100 0.5 -0.2\n", data, box));
  EXPECT_EQ(box, "File load error in line number: 0.  Check characteristic impedance for proper numeric format");
}

TEST_F(TouchstoneReaderTest, FileThatCannotBeReadIsReported) {
  const fs::path missing = fs::path(kTouchstoneFixtures) / "no_such_file.s2p";
  SnpReadOutcome r = ReadSnpFile(slots, 1, missing.string(), true);
  EXPECT_FALSE(r.Loaded);
  EXPECT_EQ(r.BoxText, "File load error: the file cannot be opened or read: " + missing.string());

  const ScratchFolder scratch;
  const fs::path folder = scratch.path() / "rafton_snp_folder.s2p";
  fs::create_directories(folder);
  r = ReadSnpFile(slots, 1, folder.string(), true);
  EXPECT_EQ(r.BoxText, "File load error: the file cannot be opened or read: " + folder.string());
  EXPECT_EQ(slots.DataSets[1].ReadDone, kFlagTrue);
}

// Every accepted form, with what the slot holds afterwards.
TEST_F(TouchstoneReaderTest, AcceptedFormsFillTheSlot) {
  struct Case {
    const char* file;
    int ports;
    const char* format;
    const char* unit;
    float refZ;
    int sLast, noiseLast;
    double start, stop, step;  // MHz
    CplxNum s11;               // first point, as written
  } const cases[] = {
      {"one_port_ri.s1p", 1, "RI", "MHZ", 50, 2, -1, 100, 300, 100, {0.5, -0.25}},
      {"one_port_ma.s1p", 1, "MA", "MHZ", 50, 2, -1, 100, 300, 100, {0.5, -45}},
      {"one_port_db.s1p", 1, "DB", "MHZ", 50, 2, -1, 100, 300, 100, {-6.02, -45}},
      {"two_port_ri.s2p", 2, "RI", "GHZ", 50, 1, -1, 1000, 2000, 1000, {0.11, -0.12}},
      {"two_port_db.s2p", 2, "DB", "HZ", 75, 1, -1, 1, 2, 1, {-3, -10}},
      {"lower_case_khz.s1p", 1, "MA", "KHZ", 50, 1, -1, 100, 200, 100, {0.5, -45}},
      {"separators_crlf.s1p", 1, "RI", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -0.25}},
      {"line_ends_cr.s1p", 1, "RI", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -0.25}},
      {"apostrophe_line.s1p", 1, "RI", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -0.25}},
      {"exponents.s1p", 1, "RI", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -0.25}},
      // Missing option fields take the Touchstone defaults: GHz, S, MA, R 50.
      {"option_defaults.s2p", 2, "MA", "GHZ", 50, 1, -1, 1000, 2000, 1000, {0.5, -45}},
      {"option_no_impedance.s1p", 1, "RI", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -0.25}},
      {"option_r_without_value.s1p", 1, "RI", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -0.25}},
      {"option_word_before_impedance.s1p", 1, "MA", "MHZ", 75, 1, -1, 100, 200, 100, {0.5, -45}},
      // Only the first option line counts: 200 stays MHz.
      {"second_option_line.s1p", 1, "RI", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -0.25}},
      {"capitals.S2P", 2, "MA", "GHZ", 50, 1, -1, 1000, 2000, 1000, {0.5, -45}},
      {"longer_extension.s12p", 2, "MA", "GHZ", 50, 1, -1, 1000, 2000, 1000, {0.5, -45}},
      {"close_frequencies.s1p", 1, "RI", "HZ", 50, 2, -1, 1000, 1000.00002, 0.00001, {0.5, -0.25}},
      {"one_point.s1p", 1, "MA", "MHZ", 50, 0, -1, 2400, 2400, 0, {0.5, -45}},
      {"from_zero.s1p", 1, "RI", "MHZ", 50, 1, -1, 0, 100, 100, {1, 0}},
      {"Specsheet_data.s2p", 2, "MA", "MHZ", 50, 1, -1, 100, 200, 100, {0.5, -45}},
      {"noise_ma.s2p", 2, "MA", "GHZ", 50, 2, 1, 1000, 3000, 1000, {0.9, -45}},
      {"noise_ri.s2p", 2, "RI", "GHZ", 50, 1, 1, 1000, 2000, 1000, {0.5, -0.5}},
      {"noise_db.s2p", 2, "DB", "GHZ", 50, 1, 0, 1000, 2000, 1000, {-3, -45}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const SnpReadOutcome r = ReadSnpFile(slots, 4, Fixture(c.file), false);
    ASSERT_TRUE(r.Loaded) << r.BoxText;
    EXPECT_EQ(r.BoxText, "");
    const SnpDataSet& s = slots.DataSets[4];
    EXPECT_EQ(s.Loaded, kFlagTrue);
    EXPECT_EQ(s.ReadDone, kFlagTrue);
    EXPECT_EQ(s.FileTitle, c.file);
    EXPECT_EQ(s.Folder, kTouchstoneFixtures);
    EXPECT_EQ(s.ParamType, "S");
    EXPECT_EQ(s.NumPorts, c.ports);
    EXPECT_EQ(s.Format, c.format);
    EXPECT_EQ(s.FreqUnit, c.unit);
    EXPECT_EQ(s.RefZ, c.refZ);
    EXPECT_EQ(s.SLast, c.sLast);
    EXPECT_EQ(s.SFreq.size(), c.sLast + 1);
    EXPECT_EQ(s.NoiseLast, c.noiseLast);
    EXPECT_EQ(s.NoiseFreq.size(), c.noiseLast + 1);
    EXPECT_EQ(s.HasNoise, c.noiseLast >= 0 ? kFlagTrue : kFlagFalse);
    EXPECT_DOUBLE_EQ(s.FileStart, c.start);
    EXPECT_DOUBLE_EQ(s.FileStop, c.stop);
    EXPECT_NEAR(s.FileStep, c.step, 1e-9);
    EXPECT_EQ(slots.RawS[4].Points(), c.sLast + 1);
    EXPECT_EQ(slots.RawS[4].NumPorts(), c.ports);
    EXPECT_EQ(slots.RawS[4](0, 1, 1), c.s11);
    EXPECT_EQ(slots.RawNoise[4].GammaOpt.size(), c.noiseLast + 1);
    EXPECT_EQ(slots.NeedInterpolation, kFlagTrue);
    EXPECT_EQ(slots.DataFolder, kTouchstoneFixtures);
  }
}

TEST_F(TouchstoneReaderTest, TwoPortPairsAndNoiseRowsAreStoredAsWritten) {
  ASSERT_TRUE(ReadSnpFile(slots, 1, Fixture("noise_ma.s2p"), false).Loaded);
  const SnpDataSet& s = slots.DataSets[1];
  const SParamTable& raw = slots.RawS[1];
  EXPECT_EQ(s.SFreq.values(), (std::vector<double>{1000, 2000, 3000}));
  // File order S11, S21, S12, S22; S angles as written, negative ones too.
  EXPECT_EQ(raw(1, 1, 1), (CplxNum{0.8, -80}));
  EXPECT_EQ(raw(1, 2, 1), (CplxNum{4.5, 120}));
  EXPECT_EQ(raw(1, 1, 2), (CplxNum{0.03, 50}));
  EXPECT_EQ(raw(1, 2, 2), (CplxNum{0.55, -35}));
  EXPECT_EQ(raw(1, 0, 0), (CplxNum{0, 0}));
  // The line at 3 GHz repeats the last S frequency: the first noise line.
  EXPECT_EQ(s.NoiseFreq.values(), (std::vector<double>{3000, 4000}));
  const NoiseData& noise = slots.RawNoise[1];
  EXPECT_EQ(noise.NFmin.values(), (std::vector<float>{0.45f, 0.55f}));
  EXPECT_EQ(noise.Rn.values(), (std::vector<float>{0.20f, 0.25f}));
  // A polar file keeps the noise angle in 0 ... 360: -170 becomes 190.
  EXPECT_EQ(noise.GammaOpt[0], (CplxNum{0.60, 190}));
  EXPECT_EQ(noise.GammaOpt[1], (CplxNum{0.55, 60}));

  // An RI file stores the noise angle unchanged.
  ASSERT_TRUE(ReadSnpFile(slots, 2, Fixture("noise_ri.s2p"), false).Loaded);
  EXPECT_EQ(slots.RawNoise[2].GammaOpt[0], (CplxNum{0.60, -170}));
  EXPECT_EQ(slots.RawNoise[2].GammaOpt[1], (CplxNum{0.55, -45}));

  // In a DB file |Gopt| stays a plain magnitude; the angle gains 360.
  ASSERT_TRUE(ReadSnpFile(slots, 3, Fixture("noise_db.s2p"), false).Loaded);
  EXPECT_EQ(slots.RawNoise[3].GammaOpt[0], (CplxNum{0.60, 315}));
  EXPECT_EQ(slots.RawS[3](0, 2, 2), (CplxNum{-6, -45}));
}

TEST_F(TouchstoneReaderTest, CloseFrequenciesStayApart) {
  ASSERT_TRUE(ReadSnpFile(slots, 1, Fixture("close_frequencies.s1p"), false).Loaded);
  const auto& f = slots.DataSets[1].SFreq;
  EXPECT_EQ(f[0], 1000.0);
  EXPECT_LT(f[0], f[1]);
  EXPECT_LT(f[1], f[2]);
  EXPECT_NEAR(f[1] - f[0], 1e-5, 1e-12);
}

TEST_F(TouchstoneReaderTest, FrequencyBoxesTakeTheFilesSweep) {
  struct Case {
    const char* file;
    bool freqFromFile;
    bool set;
    const char *start, *stop, *step, *points;
    float filePoints;
  } const cases[] = {
      {"option_no_impedance.s1p", true, true, "100", "200", "100", "2", 2},
      {"noise_ma.s2p", true, true, "1000", "3000", "1000", "3", 3},
      {"close_frequencies.s1p", true, true, "1000", "1000", "1E-05", "3", 3},
      // One point has no step: the step box keeps its text.
      {"one_point.s1p", true, true, "2400", "2400", "", "1", 1},
      // A data-sheet file (its name starts with those four letters in any case)
      // leaves the boxes alone.
      {"Specsheet_data.s2p", true, false, "", "", "", "", 7},
      {"noise_ma.s2p", false, false, "", "", "", "", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    slots.FilePoints = 7;
    const SnpReadOutcome r = ReadSnpFile(slots, 1, Fixture(c.file), c.freqFromFile);
    ASSERT_TRUE(r.Loaded);
    EXPECT_EQ(r.SetFreqBoxes, c.set);
    EXPECT_EQ(r.StartText, c.start);
    EXPECT_EQ(r.StopText, c.stop);
    EXPECT_EQ(r.StepText, c.step);
    EXPECT_EQ(r.PointsText, c.points);
    EXPECT_EQ(slots.FilePoints, c.filePoints);
  }
}

TEST_F(TouchstoneReaderTest, FailedReadEmptiesTheSlotAndNothingElse) {
  ASSERT_TRUE(ReadSnpFile(slots, 1, Fixture("one_port_ri.s1p"), true).Loaded);
  ASSERT_TRUE(ReadSnpFile(slots, 2, Fixture("noise_ma.s2p"), true).Loaded);
  slots.DataSets[2].PlotSlot = 5;
  slots.NeedInterpolation = kFlagFalse;
  slots.DataFolder = "/somewhere";
  const float filePoints = slots.FilePoints;

  // The file fails on its last line, after two S points and a noise point:
  // none of them may reach the slot.
  for (const char* file : {"noise_frequency_falls.s2p", "unit_thz.s2p"}) {
    SCOPED_TRACE(file);
    const SnpReadOutcome r = ReadSnpFile(slots, 2, Fixture(file), true);
    ASSERT_FALSE(r.Loaded);
    const SnpDataSet& s = slots.DataSets[2];
    EXPECT_EQ(s.Loaded, kFlagFalse);
    EXPECT_EQ(s.ReadDone, kFlagTrue);
    EXPECT_EQ(s.HasNoise, kFlagFalse);
    EXPECT_EQ(s.SLast, 0);
    EXPECT_EQ(s.NoiseLast, 0);
    EXPECT_EQ(s.FileTitle, "");
    EXPECT_EQ(s.Folder, "");
    EXPECT_TRUE(s.SFreq.empty());
    EXPECT_TRUE(s.NoiseFreq.empty());
    EXPECT_TRUE(slots.RawS[2].empty());
    EXPECT_TRUE(slots.RawNoise[2].GammaOpt.empty());
    EXPECT_EQ(s.PlotSlot, 5);  // the displays' own field
    EXPECT_FALSE(IsUsable(slots, 2));
  }
  EXPECT_EQ(slots.NeedInterpolation, kFlagFalse);
  EXPECT_EQ(slots.DataFolder, "/somewhere");
  EXPECT_EQ(slots.FilePoints, filePoints);
  EXPECT_TRUE(IsUsable(slots, 1));
  EXPECT_EQ(slots.DataSets[1].FileTitle, "one_port_ri.s1p");
}

TEST_F(TouchstoneReaderTest, ReadTouchesOnlyItsOwnSlot) {
  ASSERT_TRUE(ReadSnpFile(slots, 1, Fixture("one_port_ma.s1p"), false).Loaded);
  ASSERT_TRUE(ReadSnpFile(slots, 4, Fixture("noise_ma.s2p"), false).Loaded);
  ASSERT_TRUE(ReadSnpFile(slots, 3, Fixture("two_port_ri.s2p"), false).Loaded);
  EXPECT_EQ(slots.DataSets[1].FileTitle, "one_port_ma.s1p");
  EXPECT_EQ(slots.RawS[1](2, 1, 1), (CplxNum{0.3, -135}));
  EXPECT_EQ(slots.DataSets[4].FileTitle, "noise_ma.s2p");
  EXPECT_EQ(slots.RawNoise[4].GammaOpt.size(), 2);
  for (int k : {2, 5, 6}) {
    EXPECT_EQ(slots.DataSets[k].ReadDone, kFlagFalse);
    EXPECT_TRUE(slots.RawS[k].empty());
  }

  // A data-set number outside 1 ... 6 changes nothing.
  for (int k : {0, 7}) {
    const SnpReadOutcome r = ReadSnpFile(slots, k, Fixture("one_port_ma.s1p"), false);
    EXPECT_FALSE(r.Loaded);
    EXPECT_EQ(r.BoxText, "File load error: there is no data set " + std::to_string(k));
  }
  EXPECT_EQ(slots.DataSets[0].ReadDone, kFlagFalse);
}

TEST_F(TouchstoneReaderTest, RelativePathIsTakenFromTheCurrentFolder) {
  const fs::path saved = fs::current_path();
  fs::current_path(kTouchstoneFixtures);
  const SnpReadOutcome r = ReadSnpFile(slots, 1, "one_port_ri.s1p", false);
  fs::current_path(saved);
  ASSERT_TRUE(r.Loaded);
  EXPECT_EQ(slots.DataSets[1].Folder, kTouchstoneFixtures);
  EXPECT_EQ(slots.DataSets[1].FileTitle, "one_port_ri.s1p");
}

TEST_F(TouchstoneReaderTest, ErrorBoxCarriesTitleAndIcon) {
  const SnpReadOutcome bad = ReadSnpFile(slots, 1, Fixture("type_z.s2p"), false);
  ShowSnpFileError(bad);
  ASSERT_EQ(ui.boxes().size(), 1u);
  EXPECT_EQ(ui.boxes()[0].text, bad.BoxText);
  EXPECT_EQ(ui.boxes()[0].title, "SnP File Error");
  EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
  EXPECT_EQ(ui.boxes()[0].buttons, MsgButtons::OK);

  ShowSnpFileError(ReadSnpFile(slots, 1, Fixture("one_port_ri.s1p"), false));
  EXPECT_EQ(ui.boxes().size(), 1u);
  EXPECT_TRUE(ui.waves().empty());
}

TEST_F(TouchstoneReaderTest, NumbersDoNotDependOnTheProcessLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  const SnpReadOutcome r = ReadSnpFile(slots, 1, Fixture("exponents.s1p"), false);
  std::setlocale(LC_NUMERIC, saved.c_str());
  ASSERT_TRUE(r.Loaded) << r.BoxText;
  EXPECT_EQ(slots.RawS[1](0, 1, 1), (CplxNum{0.5, -0.25}));
  EXPECT_EQ(slots.RawS[1](1, 1, 1), (CplxNum{0.4, -0.3}));
}

// A modern analyser's sweep, far beyond 32,767 lines; a fault on a late line
// names that line.
TEST_F(TouchstoneReaderTest, LargeFileLoadsAndLateLinesAreNumbered) {
  const ScratchFolder scratch;
  const fs::path path = scratch.path() / "rafton_large_sweep.s1p";
  {
    std::ofstream out(path, std::ios::binary);
    out << "# MHz S RI R 50\n";
    char line[64];
    for (long p = 0; p <= 100000; ++p) {
      std::snprintf(line, sizeof line, "%ld 0.5 -0.25\n", 10 + p);
      out << line;
    }
  }
  SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), true);
  ASSERT_TRUE(r.Loaded) << r.BoxText;
  EXPECT_EQ(slots.DataSets[1].SLast, 100000);
  EXPECT_EQ(slots.DataSets[1].FileStop, 100010.0);
  EXPECT_EQ(r.PointsText, "100001");

  {
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << "100011 0.5 nan\n";
  }
  r = ReadSnpFile(slots, 1, path.string(), true);
  EXPECT_EQ(r.BoxText, "File load error in line number: 100002.  \"nan\" is not a number");
}

// The program's own example files, which the analyser's worked examples load.
TEST_F(TouchstoneReaderTest, ExampleFilesLoad) {
  const std::string folder = std::string(RAFTON_TEST_FIXTURES) + "/../resources/Database";
  struct Case {
    const char* file;
    int ports;
    const char* format;
    int points, noisePoints;
    double start, stop;
  } const cases[] = {
      {"example_lna_fet.s2p", 2, "MA", 36, 9, 500, 18000},
      {"example_bandpass_2g4.s2p", 2, "DB", 241, 0, 1800, 3000},
      {"example_patch_antenna.s1p", 1, "RI", 161, 0, 5000, 6600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const SnpReadOutcome r = ReadSnpFile(slots, 1, folder + "/" + c.file, true);
    ASSERT_TRUE(r.Loaded) << r.BoxText;
    const SnpDataSet& s = slots.DataSets[1];
    EXPECT_EQ(s.NumPorts, c.ports);
    EXPECT_EQ(s.Format, c.format);
    EXPECT_EQ(s.SLast + 1, c.points);
    EXPECT_EQ(s.NoiseLast + 1, c.noisePoints);
    EXPECT_DOUBLE_EQ(s.FileStart, c.start);
    EXPECT_DOUBLE_EQ(s.FileStop, c.stop);
    // Noise angles of a polar file lie in 0 ... 360.
    for (const CplxNum& g : slots.RawNoise[1].GammaOpt) {
      EXPECT_GE(g.Im, 0.0);
      EXPECT_LT(g.Im, 360.0);
    }
  }
}

}  // namespace

namespace {

using namespace rafton;
using namespace rafton::sparam;
namespace fs = std::filesystem;

class TouchstoneBlockTest : public LibraryTest {
 protected:
  SnpSlots slots = NewSnpSlots("/opt/rafton");
  ScratchFolder folder;
};

// The file is read in blocks (16 KiB for a file this size); whatever the
// blocks cut (a CR LF, a number, a long header that makes the first block a
// poor sample of the lines) it must read as the same text read whole.
TEST_F(TouchstoneBlockTest, BlocksReadAsTheWholeText) {
  std::string text = "! " + std::string(16380, 'x') + "\r\n";  // CR ends byte 16382... LF at 16383
  text.insert(0, std::string(1, ' '));  // now the CR is byte 16383, the LF byte 16384
  ASSERT_EQ(text[16383], '\r');
  ASSERT_EQ(text[16384], '\n');
  // More long comment lines, so the first block holds few lines per byte.
  for (int i = 0; i < 3; ++i) text += "! " + std::string(3000, 'c') + "\r\n";
  text += "# MHz S MA R 50\r\n";
  char line[64];
  for (int p = 0; p < 60000; ++p) {
    std::snprintf(line, sizeof line, "%d %.3f %d\r\n", 1 + p, 0.001 * (p % 997), -(p % 360));
    text += line;
  }
  text += "70000 0.5 1D2";  // last line: no line end, a D exponent

  const fs::path path = folder.Write("rafton_blocks.s1p", text);
  const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), false);
  ASSERT_TRUE(r.Loaded) << r.BoxText;

  SnpFileData whole;
  std::string box;
  ASSERT_TRUE(ParseSnpText(path.filename().string(), text, whole, box)) << box;
  const SnpDataSet& s = slots.DataSets[1];
  ASSERT_EQ(s.SLast, 60000);
  EXPECT_EQ(s.SFreq.values(), whole.Set.SFreq.values());
  for (long p = 0; p <= s.SLast; ++p) {
    ASSERT_EQ(slots.RawS[1](p, 1, 1), whole.RawS(p, 1, 1)) << "point " << p;
  }
  EXPECT_EQ(slots.RawS[1](60000, 1, 1), (CplxNum{0.5, 100}));
  EXPECT_EQ(slots.RawS[1](997, 1, 1), (CplxNum{0.0, -277}));

  // A fault on the last line names it, counted across every block.
  text += "\r\n70001 0.5 x";
  folder.Write("rafton_blocks.s1p", text);
  const SnpReadOutcome bad = ReadSnpFile(slots, 1, path.string(), false);
  EXPECT_EQ(bad.BoxText, "File load error in line number: 60006.  \"x\" is not a number");
}

// Frequencies are never negative; and whatever span a file has, the texts
// the reader gives the frequency boxes are numbers.
TEST_F(TouchstoneBlockTest, NegativeFrequenciesAreRefusedAndBoxTextsAreNumbers) {
  struct Refused {
    const char* text;
    const char* box;
  } const refused[] = {
      {"# MHz S RI R 50\n-3e38 0.5 0\n3e38 0.5 0\n",
       "File load error in line number: 1.  Frequency below 0: \"-3e38\""},
      {"# GHz S MA R 50\n1 0.5 0\n2 0.5 0\n-1 0.5 0 0.5 0.5\n",
       "File load error in line number: 3.  Frequency below 0: \"-1\""},
      {"! noise\n# GHz S MA R 50\n1 0.5 0\n2 0.5 0\n2 0.5 0.4 10 0.5\n-0.5 0.5 0.4 10 0.5\n",
       "File load error in line number: 5.  Frequency below 0: \"-0.5\""},
  };
  for (const Refused& c : refused) {
    SCOPED_TRACE(c.text);
    const fs::path path = folder.Write("rafton_span.s1p", c.text);
    const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), true);
    EXPECT_FALSE(r.Loaded);
    EXPECT_EQ(r.BoxText, c.box);
  }

  struct Loaded {
    const char* text;
    const char *start, *stop, *step;
  } const loaded[] = {
      // The widest span a file can have: 0 to the single-precision maximum.
      {"# MHz S RI R 50\n0 0.5 0\n3.4028234e38 0.5 0\n", "0", "3.402823E+38", "3.402823E+38"},
      {"# MHz S RI R 50\n-0 0.5 0\n1e38 0.5 0\n3e38 0.5 0\n", "0", "3E+38", "1.5E+38"},
      {"# HZ S RI R 50\n1e-30 0.5 0\n2e-30 0.5 0\n", "1E-36", "2E-36", "1E-36"},
  };
  for (const Loaded& c : loaded) {
    SCOPED_TRACE(c.text);
    const fs::path path = folder.Write("rafton_span.s1p", c.text);
    const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), true);
    ASSERT_TRUE(r.Loaded) << r.BoxText;
    EXPECT_EQ(r.StartText, c.start);
    EXPECT_EQ(r.StopText, c.stop);
    EXPECT_EQ(r.StepText, c.step);
    for (const std::string& t : {r.StartText, r.StopText, r.StepText, r.PointsText}) {
      double v = 0;
      EXPECT_TRUE(ReadGeneralText(t, ".", v) && std::isfinite(v)) << t;
    }
  }
}

// The frequency boxes' texts carry the separator the reader is given, not
// the one the library holds ("." here), and only the boxes' texts do: the
// file's own numbers are read with "." whatever either separator is.
TEST_F(TouchstoneBlockTest, FrequencyBoxTextsTakeTheGivenSeparator) {
  const fs::path path = folder.Write("rafton_comma.s1p", "# MHz S RI R 50\n100.5 0.5 0\n102.75 0.5 0\n105 0.5 0\n");
  const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), true, ",");
  ASSERT_TRUE(r.Loaded) << r.BoxText;
  EXPECT_EQ(r.StartText, "100,5");
  EXPECT_EQ(r.StopText, "105");
  EXPECT_EQ(r.StepText, "2,25");
  EXPECT_EQ(r.PointsText, "3");
  EXPECT_EQ(rafton::DecimalSep, ".");
}

// Whatever a user picks, the read ends at once: a line past the bound is
// refused where it starts, read in blocks or whole, and one at the bound
// still loads.
TEST_F(TouchstoneBlockTest, OverlongLineIsRefusedWithItsNumber) {
  const std::string head = "# MHz S RI R 50\n1 0.5 0\n";
  const std::string tooLong = "File load error in line number: 2.  line too long (more than 65536 characters)";
  struct Case {
    std::string text;
    const char* box;  // empty: loads
  } const cases[] = {
      {head + std::string(1 << 20, '7'), tooLong.c_str()},                  // 1 MiB, no line end
      {head + std::string(1 << 20, '7') + "\n2 0.5 0\n", tooLong.c_str()},
      {head + "2 " + std::string(65535, '0') + "\r", tooLong.c_str()},      // 65537 before its CR
      {head + "! " + std::string(65534, 'c') + "\r\n2 0.5 0\n", ""},         // 65536 exactly
      {head + "2 0.5 0 ! " + std::string(65526, 'c'), ""},                  // 65536, the last line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.size());
    const fs::path path = folder.Write("rafton_long_line.s1p", c.text);
    const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), false);
    SnpFileData whole;
    std::string box;
    const bool parsed = ParseSnpText(path.filename().string(), c.text, whole, box);
    if (*c.box == '\0') {
      EXPECT_TRUE(r.Loaded) << r.BoxText;
      EXPECT_TRUE(parsed) << box;
    } else {
      EXPECT_EQ(r.BoxText, c.box);
      EXPECT_EQ(box, c.box);
    }
  }
}

// A named pipe would block the read for good waiting for a writer; it is
// refused at once.
TEST_F(TouchstoneBlockTest, NamedPipeIsRefusedUnopened) {
  const fs::path path = folder.path() / "rafton_pipe.s2p";
  ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
  const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), true);
  EXPECT_FALSE(r.Loaded);
  EXPECT_EQ(r.BoxText, "File load error: not a regular file (a pipe, a device or a socket): " + path.string());
  EXPECT_EQ(slots.DataSets[1].ReadDone, kFlagTrue);
  // A device that never ends, under a Touchstone name.
  const fs::path device = folder.path() / "rafton_device.s1p";
  fs::create_symlink("/dev/zero", device);
  const SnpReadOutcome d = ReadSnpFile(slots, 1, device.string(), true);
  EXPECT_EQ(d.BoxText, "File load error: not a regular file (a pipe, a device or a socket): " + device.string());
}

// The path is opened once and what was opened is checked and read: a path
// that turns into a named pipe between a look at it and the open never
// holds the read waiting for a writer.
TEST_F(TouchstoneBlockTest, PathSwappedForAPipeNeverWaits) {
  PathSwappedForPipe path(folder.path(), "rafton_swapped.s1p", "# MHz S RI R 50\n1 0 0\n2 0 0\n");
  const std::string pipeRefusal =
      "File load error: not a regular file (a pipe, a device or a socket): " + path.Target().string();
  int loaded = 0;
  int refused = 0;
  const bool neverWaited = path.NoAttemptWaits(
      [&] {
        const SnpReadOutcome r = ReadSnpFile(slots, 1, path.Target().string(), false);
        loaded += r.Loaded;
        refused += r.BoxText == pipeRefusal;
      },
      400);
  EXPECT_TRUE(neverWaited);
  EXPECT_EQ(loaded + refused, 400);
}

std::string ChangedWhileReadBox(const fs::path& path) {
  return "File load error: the file " + path.string() +
         " has changed while it was read (its size or time differ), so it is not loaded.";
}

// The box for a file of the system's whose stated size is not what it holds.
std::string SizeNotContentBox(const fs::path& path) {
  return "File load error: the file " + path.string() + " is not loaded: its size as stated is not its content.";
}

// What loads is the file as it was opened: one that grows, is rewritten at
// its size or is cut short while it is read is refused and nothing of it
// loaded; and no read starts beyond its size at opening, however fast it
// grows.
TEST_F(TouchstoneBlockTest, FileChangedWhileItIsReadIsRefused) {
  // Twenty thousand points: a read of several blocks.
  const auto sweep = [](const char* s11) {
    std::string text = "# MHz S MA R 50\n";
    for (int p = 1; p <= 20000; ++p) text += std::to_string(p) + " " + s11 + " 0\n";
    return text;
  };
  const std::string text = sweep("0.1");
  for (const FileChangeCase& c : kFileChanges) {
    SCOPED_TRACE(c.what);
    const fs::path path = folder.Write("rafton_changing.s1p", text);
    SetWriteTimeBackADay(path);
    std::uintmax_t furthest = 0;
    int reads = 0;
    int nextPoint = 20001;
    SnpReadOutcome r;
    {
      // Each change lands after the first block, in the middle of the read.
      const FileReadSeam seam([&](std::uintmax_t offset) {
        furthest = std::max(furthest, offset);
        if (offset == 0 || ++reads > 50) return;
        ApplyFileChange(c.change, {.grow =
                                       [&] {
                                         std::ofstream out(path, std::ios::binary | std::ios::app);
                                         for (int i = 0; i < 2000; ++i) out << nextPoint++ << " 0.1 0\n";
                                       },
                                   .rewrite =
                                       [&] {
                                         if (reads == 1) folder.Write("rafton_changing.s1p", sweep("0.2"));
                                       },
                                   .cutShort = [&] { if (reads == 1) fs::resize_file(path, text.size() / 2); }});
      });
      r = ReadSnpFile(slots, 1, path.string(), false);
    }
    EXPECT_GT(reads, 0);
    EXPECT_FALSE(r.Loaded);
    EXPECT_EQ(r.BoxText, ChangedWhileReadBox(path));
    EXPECT_EQ(slots.DataSets[1].Loaded, kFlagFalse);
    EXPECT_EQ(slots.RawS[1].Points(), 0);
    EXPECT_LE(furthest, text.size());
  }
}

// A file of the system's whose size reads 0 though it gives bytes (here a
// process's command line, written to read as a Touchstone file) is no file
// as stamped: the reader refuses it as the view does, rather than loading a
// file the view would then refuse to show.
TEST_F(TouchstoneBlockTest, FileLongerThanItsSizeIsRefusedByReaderAndView) {
  std::string touchstone = "# MHz S RI R 50\n1 0.5 0\n2 0.5 0\n!";
  std::string seconds = "60";
  char* const argv[] = {touchstone.data(), seconds.data(), nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, "/bin/sleep", nullptr, nullptr, argv, environ), 0);
  const fs::path cmdline = "/proc/" + std::to_string(child) + "/cmdline";
  // The command line shows once the new program has started.
  const std::string started = touchstone + '\0' + seconds + '\0';
  std::string shown;
  for (int i = 0; i < 10000 && shown != started; ++i) {
    if (i > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::ifstream in(cmdline, std::ios::binary);
    shown.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const fs::path path = folder.path() / "rafton_cmdline.s1p";
  fs::create_symlink(cmdline, path);
  const std::uintmax_t size = fs::file_size(path);
  const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), false);
  TextFileLines lines;
  const std::optional<FileStamp> stamp = StampOfRegularFile(path);
  const TextFileLines::Open viewed = stamp ? lines.Load(path, *stamp, kMaxSnpLineBytes) : TextFileLines::Open::Gone;
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_EQ(shown, started);
  EXPECT_EQ(size, 0u);
  // It has not changed: the box says what is so.
  EXPECT_EQ(r.BoxText, SizeNotContentBox(path));
  EXPECT_EQ(slots.DataSets[1].Loaded, kFlagFalse);
  EXPECT_EQ(viewed, TextFileLines::Open::Changed);
}

// A file of the system's that states more than it holds (sysfs states 4096
// bytes for a few) is refused in the same words; a regular file cut short
// while it is read is still one that changed (FileChangedWhileItIsReadIsRefused).
TEST_F(TouchstoneBlockTest, FileShorterThanItsSizeIsRefusedAsNotItsContent) {
  const fs::path stating = "/sys/devices/system/cpu/online";
  std::error_code ec;
  if (fs::file_size(stating, ec) <= 64 || ec) GTEST_SKIP() << "no sysfs file that states more than it holds";
  const fs::path path = folder.path() / "rafton_sysfs.s1p";
  fs::create_symlink(stating, path);
  const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), false);
  EXPECT_EQ(r.BoxText, SizeNotContentBox(path));
  EXPECT_EQ(slots.DataSets[1].Loaded, kFlagFalse);
}

// Room is reserved for the points a file holds, never for its blank or
// comment lines: ten points followed by twelve million blank lines load
// under an address-space limit a quarter of a gigabyte above what the
// process holds, which room for every line (72 bytes each) would exceed.
TEST_F(TouchstoneBlockTest, BlankLinesReserveNoRoom) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's shadow memory needs more address space than the limit leaves";
#else
  std::string text = "# MHz S RI R 50\n";
  for (int p = 1; p <= 10; ++p) text += std::to_string(p) + " 0.1 0 0.9 0 0.01 0 0.2 0\n";
  text.append(12'000'000, '\n');
  text += "! end\n";
  const fs::path path = folder.Write("rafton_blank_lines.s2p", text);
  std::string().swap(text);
  const auto readUnderTheLimit = [&] {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const auto cap = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{256} << 20);
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
    const SnpReadOutcome r = ReadSnpFile(slots, 1, path.string(), false);
    std::fprintf(stderr, "%s|%d\n", r.BoxText.c_str(), static_cast<int>(slots.DataSets[1].SLast));
    std::_Exit(r.Loaded && slots.DataSets[1].SLast == 9 ? 0 : 1);
  };
  EXPECT_EXIT(readUnderTheLimit(),
      ::testing::ExitedWithCode(0), "^\\|9\n$");
#endif
}

std::string RepeatedText(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.append(s);
  return out;
}

// A refusal quotes 40 characters of a long token and "..." for the rest; a
// short one whole, as before.
TEST_F(TouchstoneBlockTest, LongBadTokenIsQuotedShort) {
  const std::string digits(10000, '9');
  const std::string forty(40, '9');
  struct Case {
    std::string line;
    std::string box;
  } const cases[] = {
      {"1 " + digits + " 0", "File load error in line number: 1.  \"" + forty + "...\" is not a number"},
      {"1 1" + std::string(99, '0') + "e300 0", "File load error in line number: 1.  Number out of range: \"1" +
                                                    std::string(39, '0') + "...\""},
      {"1 " + std::string(40, 'x') + " 0", "File load error in line number: 1.  \"" + std::string(40, 'x') +
                                               "\" is not a number"},
      // Characters are counted, not bytes: 39 letters and a µ are 40.
      {"1 " + std::string(39, 'x') + "\xC2\xB5x 0", "File load error in line number: 1.  \"" +
                                                       std::string(39, 'x') + "\xC2\xB5...\" is not a number"},
      {"1 " + RepeatedText("\xC3\xBC", 50) + " 0", "File load error in line number: 1.  \"" + RepeatedText("\xC3\xBC", 40) +
                                                 "...\" is not a number"},
      {"1 " + RepeatedText("\xF0\x9F\x98\x80", 40) + " 0",
       "File load error in line number: 1.  \"" + RepeatedText("\xF0\x9F\x98\x80", 40) + "\" is not a number"},
      // Bytes that form no character are shown, one U+FFFD each.
      {"1 " + std::string(50, '\x80') + " 0",
       "File load error in line number: 1.  \"" + RepeatedText(rafton::kReplacementChar, 40) + "...\" is not a number"},
      {"1 a\xFF\xC3 0", "File load error in line number: 1.  \"a" + RepeatedText(rafton::kReplacementChar, 2) + "\" is not a number"},
      // A right-to-left override would turn the rest of the box's line
      // around: it shows as its code, and the line reads as written.
      {"1 0.5\xE2\x80\xAE" "abc 0", "File load error in line number: 1.  \"0.5<U+202E>abc\" is not a number"},
      {"1 \xE2\x81\xA7" "1e999\xE2\x80\x8F 0", "File load error in line number: 1.  \"<U+2067>1e999<U+200F>\" is not a number"},
      // Line and paragraph separators would split the box's line in two.
      {"1 0.5\xE2\x80\xA8" "a\xE2\x80\xA9 0", "File load error in line number: 1.  \"0.5<U+2028>a<U+2029>\" is not a number"},
      // The bound holds for what is shown: forty overrides are five codes.
      {"1 " + RepeatedText("\xE2\x80\xAE", 40) + " 0",
       "File load error in line number: 1.  \"" + RepeatedText("<U+202E>", 5) + "...\" is not a number"},
  };
  for (const Case& c : cases) {
    SnpFileData data;
    std::string box;
    EXPECT_FALSE(ParseSnpText("long.s1p", "# MHz S RI R 50\n" + c.line + "\n", data, box));
    EXPECT_EQ(box, c.box);
  }
}

}  // namespace
