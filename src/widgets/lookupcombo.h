#pragma once

#include <optional>

#include <QList>
#include <QStringList>

#include "lookupstore.h"
#include "picklink.h"

class QComboBox;
class QWidget;

namespace qf {

class Prompter;

// Type-ahead for lookup combos: a printable key (32-127) extends the typed prefix,
// the first entry starting with it (ignoring case) is selected with the rest of its
// text highlighted, and the key is consumed (set to 0), so only prefixes of list
// entries can be typed. Any other key passes through unchanged.
void comboautocomplete(int& keyAscii, QComboBox* combo);

// Lets a combo box's key presses go through comboautocomplete.
void installComboAutocomplete(QComboBox* combo);

// Selects the entry equal to the text (ignoring case) and returns its index as text,
// "0.5" for the first entry, "" when there is none (the box is then unchanged).
QString comboselecttext(QComboBox* combo, const QString& text);
// The same for the entry whose id (Qt::UserRole) is id: an entry found by its name may
// be an older one of the same name. False when there is none (the box is then unchanged).
bool comboselectid(QComboBox* combo, int id);

// An editable lookup combo with type-ahead (comboautocomplete): only prefixes of its
// entries can be typed, and what is typed is never added to the list. Leaving the box or
// pressing Enter in it picks no entry by its text.
QComboBox* makeLookupCombo(QWidget* parent, const char* name);
// The same box without type-ahead: any text can be typed, and it is never added to the
// list.
QComboBox* makeEditableCombo(QWidget* parent, const char* name);

// Fills the combo in one batch through a model of its own (tens of thousands of
// entries stay quick), ids under Qt::UserRole, names as the entries' texts. No entry is
// selected afterwards and the edit text is kept as it was, without a selection signal.
// The drop-down list is made wide enough for the longest entry, and the box itself for
// entries of up to 20 characters.
void fillLookupCombo(QComboBox* combo, const QList<LookupRow>& rows);
void fillLookupCombo(QComboBox* combo, const QStringList& names);
// The same for entries read in place from a query's result: an entry's text is made when
// the box shows it, or, for every entry at once, when the box first looks one up by its
// text or drops its list down.
void fillLookupCombo(QComboBox* combo, const LookupRows& rows);

// The entry the box's text stands for: the current entry when its text equals the box
// text, else the first entry with exactly that text (letter case ignored); -1 for none.
int lookupComboIndex(const QComboBox* combo);
// That entry's id; none when the text is no entry.
std::optional<int> lookupComboId(const QComboBox* combo);

// The entry the user picked in an editable combo: its current entry while the box still
// shows that entry's text, -1 once the text was edited (or nothing was picked).
int pickedEntry(const QComboBox* combo);

// The box as OK finds it, for pickedLink(): its text, the entry that text names, and
// the link the window loaded with the text it showed for it. While the box shows the
// loaded text and no entry was picked since, the text names no entry: the stored link
// stands, even where another entry has the same text.
PickBox pickBoxOf(const QComboBox* combo, const QString& loadedText = {}, int loadedId = 0);

// A box whose text is stored and must be an entry of its list (storableListText): shows
// the stored value, which the box keeps while it is left as it is, whether or not its
// list holds it.
void showStoredText(QComboBox* combo, const QString& text);
// The box as OK finds it, for storableListText(): its text, whether that is an entry,
// and the stored value showStoredText() showed last.
ListBox listBoxOf(const QComboBox* combo);
// OK's check of such a box: true when its text can be stored; otherwise the box is
// refused (refuseBox) with notAnEntryMessage, naming its list (things) and itself
// (caption), and false.
bool listBoxPasses(Prompter& prompter, QComboBox* combo, const QString& things, const QString& caption,
                   bool mayBeEmpty);

} // namespace qf
