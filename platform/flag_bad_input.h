#pragma once

#include <string>

#include <QColor>

class QLineEdit;

// The window side of the input checks (library/box_table.h): the box whose
// check failed is marked and the user told, and typing into a marked box
// clears the mark.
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

// What a box's Change handler does about the mark: the box, and the other box
// of its ratio pair when there is one, turn white again.
void WhitenBoxes(QLineEdit* box, QLineEdit* partner = nullptr);
// Connects WhitenBoxes(box, partner) to the box's textChanged, which also fires
// when the program sets the text. For a ratio pair call it for each box with
// the other as partner.
void WhitenOnChange(QLineEdit* box, QLineEdit* partner = nullptr);

}  // namespace rafton::platform
