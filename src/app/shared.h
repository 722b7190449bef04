#pragma once

#include <QDate>
#include <QString>

#include "dates.h"
#include "money.h"

namespace qf {

class Prompter;
class Session;

// What a date box holds. Blanks alone are an empty box, which stores no date; any other
// text is a date in the short-date setting (read as ShortDate::parse reads it) or none.
// Every check of a date box that may be left empty reads it here.
struct DateReading {
    enum Reading { Empty, Date, NotDate };
    Reading reading = Empty;
    QDate date; // the date, when Date
    bool isNotDate() const { return reading == NotDate; }
};
DateReading readDate(const QString& text, const ShortDate& dates);

// True for a date in the program's short-date format, or for text that is blank.
bool isdateorblank(const Session& session, const QString& text);
bool isdateorblank(const ShortDate& dates, const QString& text);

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

// Opens a file with the program the desktop has for its type. When it cannot be shown
// (no such file, no program for its type, or the program would not start) the user is
// told failure, which says where the file is. Returns whether it was opened.
bool openOrTell(const Session& session, const QString& path, const QString& failure);

// Appends "date time number text source" to log/errlog.txt in the program folder.
// Line breaks in the text are folded into blanks; a log that cannot be written is
// passed over, since the caller is already handling an error.
void logerror(const Session& session, int number, const QString& text, const QString& source);

// The program's test for numeric text: optional blanks and sign, digits with at most
// one decimal point.
bool isnumeric(const QString& text);
// What a box of whole numbers holds: numeric text (isnumeric) whose point, if it has one,
// has only zeros after it (" 7 ", "7.0", "-3") is a whole number; a number with another
// digit after its point ("2.5", ".5") is a fraction, which the box refuses rather than
// round it to a number the user never typed; anything else, and a number of more than
// 15 digits, is no number. The caller checks the range its column takes.
struct WholeNumber {
    enum Reading { Whole, Fraction, NotNumber };
    Reading reading = NotNumber;
    qint64 value = 0; // the number, when Whole
    bool isWhole() const { return reading == Whole; }
};
WholeNumber readWholeNumber(const QString& text);

} // namespace qf
