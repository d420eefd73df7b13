#pragma once

#include <optional>
#include <string>

#include <QColor>

class QLineEdit;

// The window side of the input checks (library/validation.h): a check that
// fails marks its box and tells the user, and typing into a marked box clears
// the mark.
namespace rafton::platform {

// The highlight of a bad box and the colour of a box in good standing.
inline const QColor kBadInputColor{255, 255, 0};
inline const QColor kBoxColor{255, 255, 255};

// A box's background colour (the palette's base colour).
void SetBoxBackColor(QLineEdit* box, const QColor& color);
QColor BoxBackColor(const QLineEdit* box);

// Marks a bad box: yellow, focused, its whole text selected; a second box
// (the other half of a ratio) gets the same, so the focus ends on it. Then
// "ding.wav" and the message in the "Oops... Invalid input." box; returns
// when the user has closed it.
void FlagBadInput(QLineEdit* box, const std::string& message, QLineEdit* secondBox = nullptr);

// The checks on a box's current text. A failed check flags the box (both
// boxes of a ratio) and returns false. CheckRange and CheckRatio throw
// RuntimeFailure 13 for a text that does not read: run ValidateInput first.
bool ValidateInput(QLineEdit* box, bool blankAllowed);
bool CheckRange(QLineEdit* box, double minimum, double maximum, bool zeroAllowed);
bool CheckRatio(QLineEdit* box1, QLineEdit* box2, double minRatio, double maxRatio,
                bool unityAllowed, const std::optional<std::string>& name1 = std::nullopt,
                const std::optional<std::string>& name2 = std::nullopt);

// The number in a box that passed ValidateInput, read by the reader the check
// used (throws RuntimeFailure 13 otherwise).
double BoxValue(const QLineEdit* box);

// What a box's Change handler does about the mark: the box, and the other box
// of its ratio pair when there is one, turn white again.
void WhitenBoxes(QLineEdit* box, QLineEdit* partner = nullptr);
// Connects WhitenBoxes(box, partner) to the box's textChanged, which also fires
// when the program sets the text. For a ratio pair call it for each box with
// the other as partner.
void WhitenOnChange(QLineEdit* box, QLineEdit* partner = nullptr);

}  // namespace rafton::platform
