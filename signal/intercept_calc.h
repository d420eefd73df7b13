#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "library/box_table.h"
#include "library/panel_shown.h"
#include "library/runtime_failure.h"

// The intercept-point calculator: a stage of gain G driven by two tones of
// equal level relates its third-order intercept point, the level of each tone
// and the level of each third-order product, all in dBm, each at the input or
// at the output. In output levels
//
//   OIP3 = (3 Sig - IM) / 2,   IM = 3 Sig - 2 OIP3,   Sig = (2 OIP3 + IM) / 3,
//
// and an input level is the output level less G. The window reads its boxes,
// calls RunCalcIntermods and writes the record; the input-mode rules that
// decide which boxes are shown and given are here as well.
namespace rafton::signal {

// ---------------------------------------------------------------- formulas
// Every flag is True for a level at the input, False for one at the output:
// for a given level where it was taken, for the result where it is wanted.

// Level of each IM product of two tones: 3 Sig - 2 IP (output levels). Tones
// that are unequal once referred to the output are not computed: 0.
double IMlarge(bool RefIM, double Sig1, double Sig2, bool RefSig, double IP, bool RefIP, double Gain);
// The unequal-tone form, never computed: 0.
double IMsmall(bool RefIM, double Sig1, double Sig2, bool RefSig, double IP, bool RefIP, double Gain);
// Level of each tone: (2 IP + IM1) / 3 (output levels); IM2 takes no part.
double SigLarge(bool RefSig, double IP, bool RefIP, double IM1, double IM2, bool RefIM, double Gain);
// The unequal-tone form, never computed: 0.
double SigSmall(bool RefIP, double IP, double Sig1, double Sig2, bool RefSig, double IM1, double IM2, bool RefIM,
                double Gain);
// Third-order intercept point (3 S - M) / 2 from the effective tone level S
// and product level M; for equal tones and products S = Sig and M = IM.
double IP3(bool RefIP, double Sig1, double Sig2, bool RefSig, double IM1, double IM2, bool RefIM, double Gain);

// ---------------------------------------------------------------- boxes and modes

// The six level boxes taking part in the modes, in the order the calculation
// checks them.
enum class LevelBox { OIP3, IIP3, IM1in, IM1out, Psig1In, Psig1Out };
inline constexpr std::array<LevelBox, 6> kCheckOrder = {LevelBox::OIP3,  LevelBox::IIP3,     LevelBox::IM1in,
                                                        LevelBox::IM1out, LevelBox::Psig1In, LevelBox::Psig1Out};

// The three quantities, each a pair of boxes (input column, output column),
// as the level boxes' table names them.
enum class Quantity { IP3 = 0, IMLevel = 1, PsigLevel = 2 };
LevelBox InputBox(Quantity quantity);
LevelBox OutputBox(Quantity quantity);
Quantity QuantityOf(LevelBox box);

// The state a box takes when the quantity to calculate is chosen: computed
// (disabled, flat, emptied) for both boxes of that quantity, given for the
// rest.
bool IsComputedFor(LevelBox box, Quantity calculated);

// The order the quantity choice sets the six boxes in.
inline constexpr std::array<LevelBox, 6> kQuantityRuleOrder = {
    LevelBox::OIP3, LevelBox::IIP3, LevelBox::Psig1In, LevelBox::Psig1Out, LevelBox::IM1in, LevelBox::IM1out};

// ---------------------------------------------------------------- calculation

// One level box as the calculation finds it.
struct LevelBoxState {
  std::string text;
  bool given = false;  // enabled and three-dimensional
  bool shown = false;
};

// The graph's value boxes.
enum class GraphBox { IP3, Psig1, IM1dBm, IM1dBc };

struct IntermodsInput {
  std::string gain;
  std::array<LevelBoxState, 6> boxes;  // by LevelBox
  // Each reference pair's selection: true "Input", false "Output", none when
  // neither option is selected.
  std::optional<bool> ip3AtInput, signalAtInput, imAtInput, graphAtInput;
  std::optional<Quantity> quantity;
  std::array<std::string, 4> graph;  // the graph boxes' texts, by GraphBox
  std::string decimalSep = ".";      // the locale's, for the levels the run writes
};

// The window's fields that the calculation sets.
struct IntermodsFields {
  bool IP3AtInput = false;
  bool SignalAtInput = false;
  bool IMAtInput = false;
  bool ErrorFlag = false;
  bool ErrorFlag2 = false;
  bool CautionFlag = false;
  bool WarningFlag = false;
  std::string ErrorText, CautionText, WarningText;
};

inline constexpr const char* kIntermodsNormal = "Normal";
inline constexpr const char* kSignalAboveIntercept = "Math correct but Signal level is > Intercept Point.";
inline constexpr const char* kIMAboveSignal = "Math correct but IM level > Signal level.";
inline constexpr double kLevelLimit = 300.0;  // dB and dBm, both signs

// Records a failure of one calculation step: a type mismatch (a text that
// holds no number) is passed over and leaves an error that an earlier step
// raised standing; any other failure raises the red error "Error IP2-...".
void TrapIntermodsFailure(const RuntimeFailure& failure, IntermodsFields& fields);

// What the status shows: panel 1 "Normal" or the caution, panel 3 the error.
// A panel's text and light are written even when it stays hidden, and an
// empty light shows none.
struct IntermodsStatus {
  PanelShown panel1, panel3;
  bool bannerVisible = false;
  std::vector<std::string> sounds;
};
// The red text is the fields' error text, three blanks and lastErrorText;
// a run words it with none and then ends it with the library's own text of
// the failure it watched.
IntermodsStatus IntermodsStatusOf(const IntermodsFields& fields, const std::string& lastErrorText);

// The six level boxes in the order they are checked, each within the level
// range and reaching its text in the input; a box the window hides or
// computes is passed over.
std::span<const BoxRow<LevelBox, IntermodsInput>> LevelBoxes();

// The first box refused by a check: the gain box when box is none.
struct IntermodsBadBox {
  std::optional<LevelBox> box;
  std::string message;
};

struct IntermodsRun {
  std::optional<IntermodsBadBox> bad;  // the calculation ended there, nothing written
  std::optional<LevelBox> resultBox;   // where the result goes, with its text
  std::string resultText;
  std::array<std::optional<std::string>, 4> graph;  // none: the box keeps its text
  std::optional<IntermodsStatus> status;             // none after a refused box
};

// The calculation: clears the status, reads
// the references, checks the gain and every level box that is shown and
// given (-300 to 300, zero allowed; a hidden box is never checked), computes
// the chosen quantity from the shown boxes, fills the graph boxes for the
// graph reference, raises the cautions and words the status.
IntermodsRun RunCalcIntermods(const IntermodsInput& input, IntermodsFields& fields);

}  // namespace rafton::signal
