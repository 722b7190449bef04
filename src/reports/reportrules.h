#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "dates.h"
#include "money.h"

namespace qf::reports {

// ---- Holiday and absence reports --------------------------------------------------------

// Whether a booking from `from` to `to` is listed for the range start..end: a booking
// that starts on or before the start is listed when it ends on or after it; a later one
// when it ends or starts on or before the end. A comparison with a missing date is false.
// For a booking that does not end before it starts, this is "shares a day with the range".
bool touchesRange(const QDate& from, const QDate& to, const QDate& start, const QDate& end);

// ---- Attendance month grid ----------------------------------------------------------------

// "March : 2003": the caption of the grid's month, which is also its only record of it.
QString monthCaption(const QDate& day);
// The first day of the caption's month; nothing for a caption that names no month.
std::optional<QDate> captionMonth(const QString& caption);
// The captions of the month before and after; across year ends as well.
QString previousMonthCaption(const QString& caption);
QString nextMonthCaption(const QString& caption);

// The grid window's width in pixels for a month of that many days (the columns after the
// month's last day lie beyond the right edge).
int gridWindowWidth(int days);

// A dated period painted into one row of the grid.
struct GridPeriod {
    int row = 0;
    QDate from;
    QDate to;
    QString code;         // "C", the absence's reason letter, "H"
    bool halfDay = false; // days is 0.5: every day painted gets "/" after the code
};

struct GridInput {
    QDate firstDay; // of the month shown
    QDate today;
    QList<QDate> startDates;  // one per row; invalid: none
    QList<QDate> finishDates; // one per row, or missing; invalid: none
    QList<GridPeriod> training;
    QList<GridPeriod> absences;
    QList<GridPeriod> holidays;
};

// The codes of every row, one per day of the month: "W" on Saturdays and Sundays, "x" on a
// weekday from the row's start date up to today, " " after today, "" before the start
// date and after the finish date; then training, absences and holidays painted in that
// order, each over the one before, never over a "W". A period without both dates paints
// nothing; only the days of a period that fall in the month are visited.
QList<QStringList> gridCodes(const GridInput& in);

// ---- Training report ----------------------------------------------------------------------

// A booking of a programme as the report reads it; a programme without bookings comes as
// one row without a person.
struct TrainingBookingRow {
    int trainingId = 0;
    QDate tdate;
    QString title;
    std::optional<int> personId;
    QString surname;
    QString firstNames;
};

// The bookings the report by course lists, in its order: by programme, then attendee. A
// programme without bookings has one booking without a person.
class CourseBookings {
public:
    virtual ~CourseBookings() = default;
    virtual int size() const = 0;
    // The same number for the bookings of one programme, and only for them.
    virtual int programme(int booking) const = 0;
    virtual QDate tdate(int booking) const = 0;
    virtual QString title(int booking) const = 0;
    virtual bool hasPerson(int booking) const = 0;
    virtual QString surname(int booking) const = 0;
    virtual QString firstNames(int booking) const = 0;
};

// The report by course: a block per programme (date, course and the first attendee, then
// a row per further attendee with only the attendee), one empty row between programmes.
// A cell's text is made when it is asked for, so that a report of a hundred thousand
// bookings formats only what is shown.
class CourseReport {
public:
    CourseReport(std::shared_ptr<const CourseBookings> bookings, const ShortDate& dates);
    int size() const { return int(lines_.size()); }
    // Columns: date, course, attendee.
    QString text(int line, int column) const;

private:
    struct Line {
        int booking = -1;   // -1: the empty row between two programmes
        bool opens = false; // the programme's first row, with its date and course
    };
    std::shared_ptr<const CourseBookings> bookings_;
    ShortDate dates_;
    std::vector<Line> lines_;
};
// The whole report's cells at once.
QList<QStringList> courseReportRows(const QList<TrainingBookingRow>& rows, const ShortDate& dates);
// The report by employee: date and course of each booking.
QList<QStringList> employeeReportRows(const QList<TrainingBookingRow>& rows, const ShortDate& dates);

// ---- Monthly petty-cash report ------------------------------------------------------------

// The first day of the month named (the English month name, letter case ignored) in the
// year given (a whole number); nothing when the two make no month.
std::optional<QDate> reportMonth(const QString& monthText, const QString& yearText);

// The years offered: from the earliest year of the book (five years back when it is
// empty) to next year.
QStringList reportYears(std::optional<int> earliestYear, int currentYear);

struct PettyMovement {
    QDate date;
    QString amount; // as stored
    QString reason;
};

// The columns of a report row: Date, Purpose, Cash In, Cash Out, Balance.
struct PettyRow {
    QStringList cells;
    bool redBalance = false;
};

// The report of the month starting on firstDay: the opening row (dated the day before,
// the opening balance), one row per movement (its reason; its amount without the
// direction sign under Cash In or Cash Out), the closing row (the month's last day, the
// balance in red). Money texts carry the sign ("£" or "$").
QList<PettyRow> pettyCashRows(const QString& sign, const QDate& firstDay, const Money& opening,
                              const QList<PettyMovement>& movements, const ShortDate& dates);

} // namespace qf::reports
