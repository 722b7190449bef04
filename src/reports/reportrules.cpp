/*
 * Holds the report rules that need no window: month captions and their parsing, the overlap test
 * for a booking against a date range, the attendance grid's day codes, the course report's lines,
 * the year list and the petty cash statement rows. The grid starts from employment dates, one row
 * per start date, then takes training, absences and holidays in turn, each overwriting the one
 * before except on weekends. Course lines come from a CourseBookings view, here one over rows
 * already in order.
 */
#include "reportrules.h"

#include <algorithm>

#include "pettycashrules.h"

namespace qf::reports {

namespace {

// Index plus one is the month number; captions and reportMonth both use this table, so a caption
// parses back to its month.
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// Missing dates compare false, as the comparisons of the report always have.
bool onOrBefore(const QDate& a, const QDate& b) {
    return a.isValid() && b.isValid() && a <= b;
}

// Qt numbers Monday 1 to Sunday 7, so 6 and 7 are the weekend.
bool weekend(const QDate& d) {
    return d.dayOfWeek() >= Qt::Saturday;
}

// Writes each period's code into its days within the month, leaving W cells alone; a half day gets
// a slash, so H becomes "H/". Periods whose row is outside the grid or whose dates are missing are
// skipped.
void paint(QList<QStringList>& grid, const QList<GridPeriod>& periods, const QDate& first,
           const QDate& last) {
    for (const GridPeriod& p : periods) {
        if (p.row < 0 || p.row >= grid.size() || !p.from.isValid() || !p.to.isValid())
            continue;
        // Only the days of the period that fall in the month; a period ending before it
        // starts paints nothing.
        const QDate from = std::max(p.from, first);
        const QDate to = std::min(p.to, last);
        QStringList& cells = grid[p.row];
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            // The index stays in range because from and to were clamped to the month.
            QString& cell = cells[d.day() - 1];
            if (cell.trimmed() == u"W")
                continue;
            cell = p.halfDay ? p.code + u'/' : p.code;
        }
    }
}

} // namespace

// Starting on or before the range, a booking touches it unless it ends before the range starts;
// starting later, it touches when it starts or ends by the range's end. For 10 to 20 March against
// 1 to 5 March, from is after start and neither 20 nor 10 is on or before 5, so false.
bool touchesRange(const QDate& from, const QDate& to, const QDate& start, const QDate& end) {
    if (onOrBefore(from, start))
        return onOrBefore(start, to);
    return onOrBefore(to, end) || onOrBefore(from, end);
}

QString monthCaption(const QDate& day) {
    // An invalid date gives an empty caption; the year is padded to four digits, as in "March :
    // 2024".
    if (!day.isValid())
        return QString();
    return QString::fromLatin1(kMonths[day.month() - 1]) + QStringLiteral(" : ") +
           QString::number(day.year()).rightJustified(4, u'0');
}

std::optional<QDate> captionMonth(const QString& caption) {
    // Splits at the first colon, so "March : 2024" gives "March " and " 2024", which reportMonth
    // trims.
    const qsizetype colon = caption.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    return reportMonth(caption.left(colon), caption.mid(colon + 1));
}

QString previousMonthCaption(const QString& caption) {
    const auto first = captionMonth(caption);
    // A caption that does not parse comes back unchanged.
    return first ? monthCaption(first->addMonths(-1)) : caption;
}

QString nextMonthCaption(const QString& caption) {
    const auto first = captionMonth(caption);
    return first ? monthCaption(first->addMonths(1)) : caption;
}

int gridWindowWidth(int days) {
    // Window widths for the grid by day count; 31 and any other count take the widest.
    switch (days) {
    case 28:
        return 898;
    case 29:
        return 924;
    case 30:
        return 951;
    default:
        return 986;
    }
}

QList<QStringList> gridCodes(const GridInput& in) {
    QList<QStringList> grid;
    // An invalid first day yields no rows at all.
    if (!in.firstDay.isValid())
        return grid;
    const int days = in.firstDay.daysInMonth();
    const QDate last = in.firstDay.addDays(days - 1);
    // The month's days once, not once per employee.
    const QString weekendCode = QStringLiteral("W");
    const QString pastCode = QStringLiteral("x");
    const QString comingCode = QStringLiteral(" ");
    QList<QDate> monthDays;
    QList<const QString*> workdayCodes; // null on a weekend
    for (int d = 0; d < days; ++d) {
        const QDate day = in.firstDay.addDays(d);
        monthDays.append(day);
        // Workdays up to today get x and later ones a single space, so both differ from days
        // outside employment, which stay empty.
        workdayCodes.append(weekend(day) ? nullptr : day <= in.today ? &pastCode : &comingCode);
    }
    grid.reserve(in.startDates.size());
    for (qsizetype r = 0; r < in.startDates.size(); ++r) {
        const QDate& start = in.startDates.at(r);
        // A leaver is no more in work after the last day than before the first.
        const QDate finish = in.finishDates.value(r);
        QStringList cells;
        cells.reserve(days);
        for (int d = 0; d < days; ++d) {
            const QDate& day = monthDays.at(d);
            // Weekends get W whatever the employment; a missing start date leaves every workday
            // empty, and a missing finish date means still employed.
            if (!workdayCodes.at(d))
                cells.append(weekendCode);
            else if (onOrBefore(start, day) && (!finish.isValid() || day <= finish))
                cells.append(*workdayCodes.at(d));
            else
                cells.append(QString());
        }
        grid.append(cells);
    }
    // The order sets priority: on the same day a holiday overwrites an absence, which overwrites
    // training.
    paint(grid, in.training, in.firstDay, last);
    paint(grid, in.absences, in.firstDay, last);
    paint(grid, in.holidays, in.firstDay, last);
    return grid;
}

namespace {

// CourseBookings over rows already in the report's order.
class CourseBookingRows final : public CourseBookings {
public:
    explicit CourseBookingRows(QList<TrainingBookingRow> rows) : rows_(std::move(rows)) {}
    int size() const override { return int(rows_.size()); }
    int programme(int b) const override { return rows_.at(b).trainingId; }
    QDate tdate(int b) const override { return rows_.at(b).tdate; }
    QString title(int b) const override { return rows_.at(b).title; }
    bool hasPerson(int b) const override { return rows_.at(b).personId.has_value(); }
    QString surname(int b) const override { return rows_.at(b).surname; }
    QString firstNames(int b) const override { return rows_.at(b).firstNames; }

private:
    QList<TrainingBookingRow> rows_;
};

} // namespace

CourseReport::CourseReport(std::shared_ptr<const CourseBookings> bookings, const ShortDate& dates)
    : bookings_(std::move(bookings)), dates_(dates) {
    // One line per booking, plus a separator entry before each new programme; the first booking of
    // a programme opens it and shows its date and title. Programme ids 5, 5, 7 give: open 0, 1,
    // separator, open 2. Only adjacent bookings group, so a programme appearing again later opens
    // again.
    const int count = bookings_->size();
    lines_.reserve(size_t(count) + 1);
    std::optional<int> programme;
    for (int b = 0; b < count; ++b) {
        const int id = bookings_->programme(b);
        if (id != programme) {
            if (programme)
                lines_.push_back({});
            lines_.push_back({b, true});
            programme = id;
        } else {
            lines_.push_back({b, false});
        }
    }
}

QString CourseReport::text(int line, int column) const {
    const Line& l = lines_.at(size_t(line));
    // Separator lines show empty cells.
    if (l.booking < 0)
        return QString();
    switch (column) {
    case 0:
        return l.opens ? dates_.format(bookings_->tdate(l.booking)) : QString();
    case 1:
        return l.opens ? bookings_->title(l.booking).trimmed() : QString();
    case 2:
        // A booking without a person still shows date and title on its opening line, with an empty
        // name.
        return bookings_->hasPerson(l.booking) ? bookings_->surname(l.booking).trimmed() + QStringLiteral(", ") +
                                                     bookings_->firstNames(l.booking).trimmed()
                                               : QString();
    default:
        return QString();
    }
}

QList<QStringList> courseReportRows(const QList<TrainingBookingRow>& rows, const ShortDate& dates) {
    const CourseReport report(std::make_shared<CourseBookingRows>(rows), dates);
    QList<QStringList> out;
    out.reserve(report.size());
    for (int l = 0; l < report.size(); ++l)
        out.append({report.text(l, 0), report.text(l, 1), report.text(l, 2)});
    return out;
}

QList<QStringList> employeeReportRows(const QList<TrainingBookingRow>& rows, const ShortDate& dates) {
    QList<QStringList> out;
    out.reserve(rows.size());
    for (const TrainingBookingRow& r : rows)
        out.append({dates.format(r.tdate), r.title.trimmed(), QString()});
    return out;
}

std::optional<QDate> reportMonth(const QString& monthText, const QString& yearText) {
    const QString month = monthText.trimmed();
    const QString year = yearText.trimmed();
    // The year must be one to four digits: "2024" passes, "20245" and "-5" do not.
    if (year.isEmpty() || year.size() > 4 ||
        !std::all_of(year.begin(), year.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    for (int m = 0; m < 12; ++m) {
        // Month names match whole and case-insensitively, so "march" works but "Mar" does not.
        if (month.compare(QLatin1StringView(kMonths[m]), Qt::CaseInsensitive) == 0) {
            const QDate first(year.toInt(), m + 1, 1);
            // A year Qt rejects, such as 0, gives no month.
            return first.isValid() ? std::optional<QDate>(first) : std::nullopt;
        }
    }
    return std::nullopt;
}

QStringList reportYears(std::optional<int> earliestYear, int currentYear) {
    // From the earliest year, or five years back when none is known, but never after this year, up
    // to next year: with 2024 and no earliest year, 2019 to 2025; with 2030 as earliest, 2024 and
    // 2025.
    const int from = std::min(earliestYear.value_or(currentYear - 5), currentYear);
    QStringList out;
    for (int y = from; y <= currentYear + 1; ++y)
        out.append(QString::number(y));
    return out;
}

QList<PettyRow> pettyCashRows(const QString& sign, const QDate& firstDay, const Money& opening,
                              const QList<PettyMovement>& movements, const ShortDate& dates) {
    QList<PettyRow> out;
    out.reserve(movements.size() + 2);
    // The opening line is dated the day before the month, 29 February 2024 for March 2024, with
    // the opening balance in the last column.
    out.append({{dates.format(firstDay.addDays(-1)), QString(), QString(), QString(),
                 sign + opening.toPlainString()},
                false});
    Money balance = opening;
    for (const PettyMovement& m : movements) {
        const QString amount = m.amount.trimmed();
        // Drops the stored sign character and puts sign in its place; an amount starting with "+"
        // goes in the in column, any other in the out column.
        const QString shown = sign + amount.mid(1);
        const bool in = amount.startsWith(u'+');
        out.append(
            {{QString(), m.reason.trimmed(), in ? shown : QString(), in ? QString() : shown, QString()},
             false});
        // Every stored amount is readable (the table allows no other); one that were not
        // would count as nothing.
        balance = balance + pettycash::readStoredAmount(amount).signedAmount();
    }
    // The closing line is dated the month's last day and shows the running balance; it alone is
    // flagged true.
    out.append({{dates.format(firstDay.addDays(firstDay.daysInMonth() - 1)), QString(), QString(), QString(),
                 sign + balance.toPlainString()},
                true});
    return out;
}

} // namespace qf::reports
