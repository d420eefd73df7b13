#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cascade/cascade_calc.h"

// What the cascade window sets up before it calculates: the built-in example
// chains, the stage count typed into its box, the stages that Clear and a
// longer chain bring, the stage limit of the maximum-stages dialog and the
// choices of the colour dialog. Plain data and checks; the window applies them.
namespace rafton::cascade {

// The rows of a stage column above its values.
inline constexpr int kRowPicture = 1, kRowName = 2;

// The window's plain caption, which a typed stage count and Clear bring back.
inline constexpr const char* kPlainCaption = "VuvezOver";
// The picture of a stage that has none of its own.
inline constexpr const char* kDefaultStagePicture = "stage.wmf";

// One stage as its grid column holds it: row 1 the picture file, row 2 the
// name, rows 3 to 7 the values (dB, dB, dBm, dB/degC, dB/degC).
struct StageSetup {
  const char* picture;
  const char* name;
  double nf, gain, ip3, nfTempco, gainTempco;
};

// A column the stage grid gains: no name and every value 0.
inline constexpr StageSetup kNewStage{kDefaultStagePicture, "", 0, 0, 0, 0, 0};
// A column after Clear: no name, zeros, and an intercept point of 100 dBm that
// keeps the cleared stage out of the chain's intercept point.
inline constexpr StageSetup kClearedStage{kDefaultStagePicture, "", 0, 0, 100, 0, 0};
// The system parameters after Clear (input grid rows 0 to 5): input power dBm,
// analysis temperature degC, noise bandwidth MHz, reference temperature degC,
// S/N dB, noise source K.
inline constexpr std::array<double, kInputRows> kClearedSystem{0, 25, 1, 25, 0, 290};

// ---------------------------------------------------------------- examples

enum class ExampleId { Startup, Example1, Example2, Example3 };

struct CascadeExample {
  const char* caption;
  std::vector<StageSetup> stages;             // stage 1 first
  std::array<double, kInputRows> system;      // input grid rows 0 to 5
  int currentRow;                             // the stage grid's current cell at the end
  int currentCol;
  bool setsIP3AtOutput;                       // the menu examples turn the option to output
  const char* failureText;                    // the box of an example that cannot load
};

const CascadeExample& Example(ExampleId id);

// ---------------------------------------------------------------- stage count

inline constexpr const char* kTooFewStagesMessage = "Must have at least one stage";
inline constexpr const char* kSetStagesError = "cmd Set Stages Error";
inline constexpr const char* kSetNumberOfStagesError = "Set Number of Stages Error";

// A real number as a 16-bit integer: the nearest whole number, a half going to
// the even neighbour (2.5 gives 2, 3.5 gives 4). A result outside -32768 to
// 32767 throws RuntimeFailure 6 (overflow).
std::int16_t ToInteger16(double value);

// What the text of the stage-count box asks for.
struct StageCountEntry {
  enum class Verdict {
    Flagged,   // a check refused the text: flag the box with message
    TooFew,    // it rounds to no stage at all: kTooFewStagesMessage, the old count back in the box
    Failed,    // it does not fit a 16-bit count: kSetStagesError
    Accepted,  // count holds the stages asked for
  };
  Verdict verdict = Verdict::Flagged;
  std::string message;
  int count = 0;
};
// Present and numeric, above 0, then rounded to a whole count.
StageCountEntry ReadStageCount(const std::string& text, const std::string& decimalSep);

// The size and place of the stage grid for a stage count, and the top of the
// two system grids below it, in twips. Up to eight stages the grid shows
// every column; from nine it shows the two label columns and eight stage
// columns, scrolls sideways and grows 260 twips for its scroll bar, and the
// system grids with their captions move down by as much, so that the scroll
// bar never covers a caption.
struct StageGridLayout {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  bool scrolls = false;
  int systemGridsTop = 0;
};
// How far above the system grids their captions stand, in twips.
inline constexpr int kSystemCaptionAbove = 280;
// colWidths: every column of the grid (two label columns, then the stages);
// rows, row0Height and row1Height: the grid's row count and its first two
// row heights.
StageGridLayout LayOutStageGrid(const std::vector<int>& colWidths, int rows, int row0Height, int row1Height);

// ---------------------------------------------------------------- clearing

inline constexpr const char* kClearQuestion =
    "This action will erase all stage data and reset system standard conditions. Do you want to continue ?";
inline constexpr const char* kClearTitle = "Erase data";
inline constexpr const char* kClearStageError = "Clear Stage Error";

// ---------------------------------------------------------------- dialogs

// The largest stage limit the maximum-stages dialog takes: a stage count is a
// 16-bit number.
inline constexpr int kLargestStageLimit = 32767;

// What the new-limit box of the maximum-stages dialog asks for: refused with
// the check's message, or the limit (1 to 32767, rounded to a whole number).
struct StageLimitEntry {
  bool accepted = false;
  std::string message;
  std::int16_t limit = 0;
};
StageLimitEntry ReadStageLimit(const std::string& text, const std::string& decimalSep);

// The choices of the colour dialog: caption and the intensity it sets.
struct IntensityOption {
  const char* caption;
  float intensity;
};
inline constexpr std::array<IntensityOption, 6> kIntensityOptions{{
    {"0%  (no color)", 0.0f},
    {"20%", 0.2f},
    {"40%  (default)", 0.4f},
    // The 60% and 80% steps set 0.5 and 0.6 on purpose, not by a slip: the
    // shades at these steps are the program's established ones.
    {"60%", 0.5f},
    {"80%", 0.6f},
    {"100%", 1.0f},
}};
// The option a new colour dialog starts with (the intensity the cascade
// window opens with).
inline constexpr int kDefaultIntensityOption = 2;

}  // namespace rafton::cascade
