#pragma once

#include <QDate>
#include <QString>

#include "money.h"

class QComboBox;

namespace qf {

class Prompter;
class Session;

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

// True for a date in the program's short-date format, or for text that is blank.
bool isdateorblank(const Session& session, const QString& text);

// True for backspace, "." and the digits.
bool isnumberkey(int keyAscii);

// Monday-to-Friday dates from the first to the last inclusive; 0 when the first
// comes after the last or the count is out of range.
int workingdays(const QDate& from, const QDate& to);

// The number of days of that date's month.
int daysinmonth(const QDate& date);

// Rounds to two decimals, half up by magnitude (negative amounts away from zero);
// amounts with at most two decimals are returned unchanged.
Money roundcurrency(const Money& amount);

// The date-format messages.
void dateformatus(Prompter& prompter);
void dateformatuk(Prompter& prompter);
// The one of the two that suits the session's regional setting.
void dateformatmessage(const Session& session);

// Appends "date time number text source" to log/errlog.txt in the program folder.
// Line breaks in the text are folded into blanks; a log that cannot be written is
// passed over, since the caller is already handling an error.
void logerror(const Session& session, int number, const QString& text, const QString& source);

// The program's test for numeric text: optional blanks and sign, digits with at most
// one decimal point.
bool isnumeric(const QString& text);

} // namespace qf
