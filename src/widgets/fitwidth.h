#pragma once

#include <limits>

#include <QString>
#include <QStringList>

class QComboBox;
class QFontMetrics;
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

// How many of the widest estimates widestText measures exactly, at most.
inline constexpr int kWidestMeasured = 32;

// A text's width in that font (horizontalAdvance), remembered for the next time the same
// text is measured in the same font.
int textWidth(const QFontMetrics& metrics, const QString& text);

// The width of the widest of the texts in that font. Only a few of them are measured:
// each text's width is estimated from the widths of its characters first, and the
// texts whose estimates come nearest the widest are measured exactly (a list of every
// employee is measured in a fraction of a millisecond). A caller that uses no more than
// a width of enough is told so as soon as one text reaches it: the answer is then that
// text's width or more, and the rest are not measured.
int widestText(const QStringList& texts, const QFontMetrics& metrics,
               int enough = std::numeric_limits<int>::max());

// Whether each text is one line that the font draws with glyphs of its own. A list
// gives a row the height of the fonts that draw it, and a character the font lacks is
// drawn in another: rows of such texts are as high as each other. The font's own glyphs
// count, not those of the fonts the system falls back on for other scripts, which are
// often taller.
bool linesInFont(const QStringList& texts, const QFont& font);

// A combo's drop-down list wide enough for its longest entry; widest, where given, is
// the width of that entry in the list's font (widestText), measured already.
void fitDropDown(QComboBox* combo);
void fitDropDown(QComboBox* combo, int widest);

// A closed combo box wide enough to show its longest entry whole, but for entries longer
// than that many characters (a list of every employee need not make its box that wide).
void fitComboBox(QComboBox* combo, int characters = 20);
void fitComboBoxTo(QComboBox* combo, int widest, int characters = 20);

} // namespace qf
