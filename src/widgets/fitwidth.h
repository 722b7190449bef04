#pragma once

#include <QString>

class QComboBox;
class QLineEdit;
class QTreeView;

namespace qf {

// Widths that show what a control holds whole, measured in the control's own font. A
// layout may still make a control wider; these only keep it from being narrower.

// A one-line box wide enough for that many characters (a box that takes at most 25
// characters shows an address of 25 whole). Long limits count as kWidestBox.
inline constexpr int kWidestBox = 50;
void fitToLength(QLineEdit* box, int characters);

// A list column wide enough for the text, for example a date range.
void fitColumn(QTreeView* list, int column, const QString& widest);

// A combo's drop-down list wide enough for its longest entry.
void fitDropDown(QComboBox* combo);

// A closed combo box wide enough to show its longest entry whole, but for entries longer
// than that many characters (a list of every employee need not make its box that wide).
void fitComboBox(QComboBox* combo, int characters = 20);

} // namespace qf
