/*
 * Holds the employee's dated sub-record rules as pure functions: callers pass listed rows as
 * dates, texts and Money day counts, and get back a verdict, a list position or a split, and
 * nothing is kept between calls. datesClash is the overlap test under the holiday Add plan, the
 * absence Add plan and the Absent button. insertPosition places a new row in the newest-first
 * lists. Day cells go through parseDays, so sums skip cells that are not numeric.
 */
#include "leaverules.h"

#include <algorithm>

#include "errors.h"
#include "shared.h"

namespace qf::leave {

namespace {
// One day in Money units; the unpaid split and the sickness threshold both scale by it.
const Money kOneDay = Money::fromUnits(10000);

bool isWorkingDay(const QDate& d) {
    return d.dayOfWeek() <= 5;
}

[[noreturn]] void raiseClash() {
    throw AppError(errnum::DatesClash, QStringLiteral("Dates Clash"));
}
} // namespace

// A row starting on or before start clashes only if its end reaches start, and a row starting
// later clashes if it starts by end. Listed days 1–5 and new days 5–7 clash; listed days 6–9 and
// new days 1–5 do not.
bool datesClash(const QDate& start, const QDate& end, const QList<Period>& rows) {
    for (const Period& row : rows) {
        if (!row.from.isValid())
            continue;
        if (row.from <= start) {
            if (row.to.isValid() && row.to >= start)
                return true;
        } else if (row.from <= end) {
            return true;
        }
    }
    return false;
}

void datesclash(const QDate& start, const QDate& end, const QList<Period>& rows) {
    if (datesClash(start, end, rows))
        raiseClash();
}

// Example: row dates of days 10, 5 and 1 with a new day 5 give 2, so the new row goes below the
// existing day 5.
int insertPosition(const QList<QDate>& rowDates, const QDate& date) {
    for (int i = 0; i < rowDates.size(); ++i) {
        if (!rowDates[i].isValid() || rowDates[i] < date)
            return i;
    }
    return int(rowDates.size());
}

QString daysText(const Money& days) {
    // Four decimals, then the trailing zeros come off: 1.5000 gives 1.5 and 3.0000 gives 3. Text
    // without a point is left whole, so 10 stays 10.
    QString t = days.toString(4);
    if (t.contains(u'.')) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t;
}

std::optional<Money> parseDays(const QString& text) {
    if (!isnumeric(text))
        return std::nullopt;
    return Money::parse(text.trimmed());
}

DaysCheck checkDays(const QString& text, QString* normalised) {
    QString t = text;
    // Set first so that every early return still leaves normalised filled.
    if (normalised)
        *normalised = t;
    const auto value = parseDays(t);
    if (value && value->units() < 0)
        return DaysCheck::Negative;
    if (readWholeNumber(t).isWhole())
        return DaysCheck::Whole;
    // A fraction on more than zero days, such as 1.5, goes no further.
    if (!t.startsWith(u'0') && !t.startsWith(u'.'))
        return DaysCheck::HalfSeparate;
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    if (normalised)
        *normalised = t;
    const int dot = int(t.indexOf(u'.'));
    QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    // Only the digits up to any second point count: .5 becomes 0.5 and gives Half, while 0.25
    // gives EnterPointFive.
    const int next = int(fraction.indexOf(u'.'));
    if (next >= 0)
        fraction = fraction.left(next);
    return fraction.trimmed() == u"5" ? DaysCheck::Half : DaysCheck::EnterPointFive;
}

QString yearOfText(const QString& text) {
    return text.right(4);
}

bool isHolidayYear(const QString& yearText, const QDate& start) {
    return yearText.trimmed() == QString::number(start.year()).rightJustified(4, u'0');
}

QStringList holidayYears(std::optional<int> earliestHolidayYear, int currentYear) {
    int first = currentYear - 5;
    // A year before 1901 can only be a mistyped date; it would fill the list for nothing.
    if (earliestHolidayYear) {
        const int earliest = *earliestHolidayYear;
        if (earliest > 1900 && earliest < first)
            first = earliest;
    }
    QStringList years;
    // With currentYear Y the list runs from Y-5 to Y+1, or starts at an earliest holiday year
    // between 1901 and Y-6.
    for (int y = first; y <= currentYear + 1; ++y)
        years.append(QString::number(y));
    return years;
}

bool exceedsEntitlement(const std::optional<Money>& entitlement, const Money& taken, const Money& days) {
    return entitlement && taken + days > *entitlement;
}

UnpaidSplit splitUnpaid(const QDate& start, const QDate& end, const Money& days, const Money& entitlement,
                        const Money& taken) {
    UnpaidSplit split;
    split.absenceTo = end;
    // Example: entitlement 20, taken 18 and days 3.5 give left 2 and excess 1.5.
    const Money left = entitlement - taken;
    const Money excess = days - left;
    auto wholeUnpaid = [&] {
        split.hasHoliday = false;
        split.absenceFrom = start;
        split.absenceDays = days;
        return split;
    };
    // When nothing is left to cover, or the excess is the whole request, everything becomes one
    // unpaid absence.
    if (left <= Money() || excess >= days)
        return wholeUnpaid();

    // Working days to walk back from the end: the excess rounded up, so a half day still
    // takes one day, on which it is the unpaid half.
    qint64 need = (excess.units() + kOneDay.units() - 1) / kOneDay.units();
    // An excess of 1.5 gives (15000 + 9999) / 10000 = 2 days. The floor of one keeps the walk
    // looking for at least one day.
    need = std::max<qint64>(need, 1);
    QDate d = end;
    qint64 count = 0;
    // Counts Monday–Friday days back from end. For a Monday–Thursday holiday with need 2 it stops
    // on Wednesday, and it never goes before start.
    for (;;) {
        if (isWorkingDay(d) && ++count == need)
            break;
        if (d <= start)
            break;
        d = d.addDays(-1);
    }
    // No day left before the unpaid part: the days typed go beyond the holiday's working
    // days, and there is no room for a covered part.
    if (count < need || d <= start)
        return wholeUnpaid();

    // In the example, the holiday runs Monday–Tuesday for 2 days and the absence
    // Wednesday–Thursday for 1.5 days.
    split.hasHoliday = true;
    split.holidayFrom = start;
    split.holidayTo = d.addDays(-1);
    split.holidayDays = left;
    split.absenceFrom = d;
    split.absenceDays = excess;
    return split;
}

HolidayAddPlan planHolidayAdd(const QString& yearText, const QDate& start, const QDate& end,
                              const Money& days, const QList<Period>& rows,
                              const std::optional<Money>& entitlement, const Money& taken) {
    HolidayAddPlan plan;
    // The year is checked before clashes, so a holiday in another year is refused for its year.
    if (!isHolidayYear(yearText, start)) {
        plan.step = HolidayAddStep::WrongYear;
        return plan;
    }
    if (datesClash(start, end, rows)) {
        plan.step = HolidayAddStep::Clash;
        return plan;
    }
    QList<QDate> starts;
    for (const Period& p : rows)
        starts.append(p.from);
    plan.insertAt = insertPosition(starts, start);
    plan.step =
        exceedsEntitlement(entitlement, taken, days) ? HolidayAddStep::AskUnpaid : HolidayAddStep::Store;
    return plan;
}

Money sumDays(const QStringList& dayCells) {
    Money total;
    for (const QString& cell : dayCells) {
        if (const auto d = parseDays(cell))
            total = total + *d;
    }
    return total;
}

bool bookingOverlaps(const TrainingBooking& b, const QDate& start, const QDate& end) {
    // A booking starting before the range needs an end that reaches start; without an end date it
    // overlaps only if it starts inside the range.
    if (!b.tdate.isValid())
        return false;
    if (b.tdate < start)
        return b.edate.isValid() && b.edate >= start;
    return b.tdate <= end;
}

QList<TrainingBooking> overlappingBookings(const QList<TrainingBooking>& bookings, const QDate& start,
                                           const QDate& end) {
    QList<TrainingBooking> out;
    for (const TrainingBooking& b : bookings) {
        if (bookingOverlaps(b, start, end))
            out.append(b);
    }
    return out;
}

QString trainingWarning(const TrainingBooking& b, const ShortDate& sd) {
    return QStringLiteral("This employee is booked on the following training course.\r\rCourse StartDate: ") +
           sd.format(b.tdate) + QStringLiteral("\r\rCourse Title: ") + b.title +
           QStringLiteral("\r\rPlease update training record");
}

bool isSickness(const QString& reasonText) {
    return reasonText.trimmed().compare(kSickness, Qt::CaseInsensitive) == 0;
}

Money sicknessDays(const QList<AbsenceListRow>& rows, int year) {
    Money total;
    for (const AbsenceListRow& r : rows) {
        // An absence counts wholly in the year of its first day, even if it runs into the next
        // year.
        if (r.from.isValid() && r.from.year() == year && isSickness(r.reason)) {
            if (const auto d = parseDays(r.days))
                total = total + *d;
        }
    }
    return total;
}

std::optional<QString> sicknessWarning(const QList<AbsenceListRow>& rows, const QDate& yearOf,
                                       int threshold) {
    if (threshold == 0 || !yearOf.isValid())
        return std::nullopt;
    const Money total = sicknessDays(rows, yearOf.year());
    // Reaching the threshold warns: a threshold of 5 and exactly 5 sick days give the warning.
    if (total < Money::fromUnits(qint64(threshold) * kOneDay.units()))
        return std::nullopt;
    return QStringLiteral("This employee has had ") + daysText(total) +
           QStringLiteral(" days off sick this year");
}

AbsentStep absentStep(const QList<AbsenceListRow>& rows, const QDate& today) {
    if (rows.isEmpty())
        return AbsentStep::New;
    QList<Period> periods;
    for (const AbsenceListRow& r : rows)
        periods.append({r.from, r.to});
    // Today inside a listed absence wins over the top-row tests below.
    if (datesClash(today, today, periods))
        return AbsentStep::AlreadyAbsent;
    // Only a sickness goes on into today; after any other absence today's sickness is
    // an absence of its own.
    if (rows.first().to == today.addDays(-1))
        return isSickness(rows.first().reason) ? AbsentStep::Extend : AbsentStep::New;
    if (rows.first().to == today)
        return AbsentStep::AlreadyToday;
    return AbsentStep::New;
}

AbsenceAddPlan planAbsenceAdd(const QList<AbsenceListRow>& rows, const QDate& start, const QDate& end) {
    AbsenceAddPlan plan;
    QList<Period> periods;
    QList<QDate> starts;
    for (const AbsenceListRow& r : rows) {
        periods.append({r.from, r.to});
        starts.append(r.from);
    }
    plan.clash = datesClash(start, end, periods);
    plan.insertAt = plan.clash ? -1 : insertPosition(starts, start);
    return plan;
}

} // namespace qf::leave
