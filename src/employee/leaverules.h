#pragma once

#include <optional>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dates.h"
#include "money.h"

// Rules of the employee's dated sub-records: date clashes, where a new list row goes,
// the holiday entitlement and the unpaid-leave split, the sickness count, the Absent
// button, the holiday years. Day counts are exact fixed-point amounts (Money), so half
// days never go through floating point.
namespace qf::leave {

// A listed period: its first and last day. Either may be invalid (a blank cell).
struct Period {
    QDate from;
    QDate to;
};

// ---- date clashes -------------------------------------------------------------------

// True when start..end shares a day with a listed period (both ends inclusive, so a
// period ending on the new start clashes, one ending the day before does not). Rows
// whose dates are blank cannot overlap anything and are passed over.
bool datesClash(const QDate& start, const QDate& end, const QList<Period>& rows);
// The same, raising AppError 445 "Dates Clash" at the first clash.
void datesclash(const QDate& start, const QDate& end, const QList<Period>& rows);

// ---- where a new list row goes ------------------------------------------------------

// Lists newest first: the new row goes in front of the first row whose date is earlier
// than its own, so rows of the same date stay in front of it; at the end when there is
// none. A row without a date counts as earlier than any date.
int insertPosition(const QList<QDate>& rowDates, const QDate& date);

// ---- days ---------------------------------------------------------------------------

// Day counts as text: "3", "0.5", "1.5" (no trailing zeros).
QString daysText(const Money& days);
std::optional<Money> parseDays(const QString& text);

// The days box of the holiday and absence dialogs.
enum class DaysCheck {
    Negative,      // fewer than no days: refused
    Whole,         // a whole number (zero included)
    Half,          // a half day; normalised is "0.5"
    HalfSeparate,  // "You have to enter half days seperately"
    EnterPointFive // "To enter half a day please enter 0.5"
};
// Call only with numeric text. normalised receives the text as the box should show it.
DaysCheck checkDays(const QString& text, QString* normalised = nullptr);

// ---- holidays -----------------------------------------------------------------------

// The holiday year of a page's year box: its last four characters.
QString yearOfText(const QString& text);
// True when a holiday starting on start belongs to the year the page's year box shows.
// Add and Edit refuse any other: a holiday lies in the year it is listed and counted in.
bool isHolidayYear(const QString& yearText, const QDate& start);

// The years offered by the Holiday page: from the earlier of the employee's first
// holiday year and five years back, to next year.
QStringList holidayYears(std::optional<int> earliestHolidayYear, int currentYear);

// True when taking days on top of taken goes beyond the entitlement (equal passes). No
// entitlement (blank) never goes beyond.
bool exceedsEntitlement(const std::optional<Money>& entitlement, const Money& taken, const Money& days);

// The unpaid-leave split of a holiday beyond the entitlement. The covered part keeps the
// entitlement that was left; the rest goes to an unpaid absence over the last working
// days of the holiday (a half-day excess takes the last working day as a half day).
// No row ever has zero days and the absence never starts before the holiday.
struct UnpaidSplit {
    bool hasHoliday = false;
    QDate holidayFrom;
    QDate holidayTo;
    Money holidayDays;
    QDate absenceFrom;
    QDate absenceTo;
    Money absenceDays;
};
UnpaidSplit splitUnpaid(const QDate& start, const QDate& end, const Money& days, const Money& entitlement,
                        const Money& taken);

// What a holiday Add does after its dialog, before anything is written.
enum class HolidayAddStep { WrongYear, Clash, AskUnpaid, Store };
struct HolidayAddPlan {
    HolidayAddStep step = HolidayAddStep::Store;
    int insertAt = 0;
};
// yearText is the year box's text; rows the listed holidays; rowStarts their start dates.
HolidayAddPlan planHolidayAdd(const QString& yearText, const QDate& start, const QDate& end,
                              const Money& days, const QList<Period>& rows,
                              const std::optional<Money>& entitlement, const Money& taken);

// The sum of the listed days (blank or non-numeric cells count nothing).
Money sumDays(const QStringList& dayCells);

// ---- absences -----------------------------------------------------------------------

struct TrainingBooking {
    QDate tdate;
    QDate edate;
    QString title;
};
// Does the booking share a day with start..end? A booking missing the date the test
// needs never overlaps.
bool bookingOverlaps(const TrainingBooking& b, const QDate& start, const QDate& end);
QList<TrainingBooking> overlappingBookings(const QList<TrainingBooking>& bookings, const QDate& start,
                                           const QDate& end);
// The warning shown for one overlapping booking.
QString trainingWarning(const TrainingBooking& b, const ShortDate& sd);

// The reason the Absent button files (code "S"), as the lists show it.
inline const QString kSickness = QStringLiteral("Sickness");
bool isSickness(const QString& reasonText);

// Sick days in the year of `year` over the listed absences, exactly.
struct AbsenceListRow {
    QDate from;
    QDate to;
    QString days;
    QString reason; // the reason text as listed
};
Money sicknessDays(const QList<AbsenceListRow>& rows, int year);
// The warning when the sick days of that year reach the threshold (0: never).
std::optional<QString> sicknessWarning(const QList<AbsenceListRow>& rows, const QDate& yearOf, int threshold);

// The Absent button, for today.
enum class AbsentStep {
    New,          // a new one-day sickness absence at the top of the list
    Extend,       // the top row is a sickness that ended yesterday: it ends today with one day more
    AlreadyToday, // "This person is already shown as being absent for today"
    AlreadyAbsent // today lies in a listed absence: "The employee is already down as absent today"
};
AbsentStep absentStep(const QList<AbsenceListRow>& rows, const QDate& today);

// What an absence Add does after its dialog: clash, or the row's place in the list.
struct AbsenceAddPlan {
    bool clash = false;
    int insertAt = 0;
};
AbsenceAddPlan planAbsenceAdd(const QList<AbsenceListRow>& rows, const QDate& start, const QDate& end);

} // namespace qf::leave
