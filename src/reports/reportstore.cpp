#include "reportstore.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <vector>

#include <QSet>
#include <QStringList>

#include "bulkselect.h"
#include "db.h"
#include "errors.h"

namespace qf::reports {

namespace {

// The order of surname and first names as the case-insensitive columns compare, with each
// name folded once per row instead of at every comparison of a sort (a sort of tens of
// thousands of rows takes a fraction of the time).
const QString kByName = QStringLiteral("lower(cast(p.Surname as text)), lower(cast(p.FirstNames as text))");

// The employees of the grid as one bound array, so that each painter is one query.
QString idArray(const QList<int>& ids) {
    // Written digit by digit into one buffer: the grid hands over thousands of ids to
    // each of its statements.
    QByteArray out;
    out.reserve(ids.size() * 8 + 2);
    out.append('{');
    char digits[16];
    for (qsizetype i = 0; i < ids.size(); ++i) {
        if (i > 0)
            out.append(',');
        const auto written = std::to_chars(digits, digits + sizeof digits, ids[i]);
        out.append(digits, written.ptr - digits);
    }
    out.append('}');
    return QString::fromLatin1(out);
}

// The days a booking covers as a range the GiST indexes of the booking tables hold. A
// booking that ends before it starts is held from its end to its start, so that the range
// still meets every range it could be listed for.
QString bookingRange(const QString& from, const QString& to) {
    return QStringLiteral("daterange(least(%1, %2), greatest(%1, %2), '[]')").arg(from, to);
}

// A booking table's names (program constants), its columns as "b.<name>".
struct BookingTable {
    QString table;
    QString id;
    QString from;
    QString to;
};

BookingTable bookingTable(LeaveTable t) {
    if (t == LeaveTable::Absence)
        return {QStringLiteral("Absence"), QStringLiteral("b.absence_ID"), QStringLiteral("b.startdate"),
                QStringLiteral("b.enddate")};
    return {QStringLiteral("Holiday"), QStringLiteral("b.holiday_ID"), QStringLiteral("b.date_from"),
            QStringLiteral("b.date_to")};
}

// Query columns: person_id, start, end, code, half day.
QList<PersonPeriod> readPeriods(const BulkSelect& q) {
    QList<PersonPeriod> out;
    out.reserve(q.size());
    for (int r = 0; r < q.size(); ++r)
        out.append({q.toInt(r, 0), q.toDate(r, 1), q.toDate(r, 2), q.isNull(r, 3) ? QString() : q.text(r, 3),
                    q.toBool(r, 4)});
    return out;
}

} // namespace

LookupRows LeaveReportStore::employees(bool leavers) const {
    const LookupStore lookups(db_);
    return leavers ? lookups.people() : lookups.currentPeople();
}

namespace {

// One employee's bookings that share a day with the range, newest first (an employee
// without bookings yields nothing).
// One employee's bookings, newest first, with the employee's names on every row.
std::shared_ptr<const BulkSelect> oneEmployeesBookings(const QSqlDatabase& db, const LeaveQuery& lq,
                                                       const BookingTable& b, bool absence) {
    QString sql =
        QStringLiteral("select %1, p.Person_ID, %2, %3, cast(trim_scale(b.days) as text), %4, p.Surname, "
                       "p.FirstNames from Person p join %5 b on b.person_id = p.Person_ID ")
            .arg(b.id, b.from, b.to, absence ? QStringLiteral("r.Reason") : QStringLiteral("''"), b.table);
    if (absence)
        sql += QStringLiteral("join Absence_Lookup r on r.Code = b.reason ");
    sql += QStringLiteral("where p.Person_ID = $1 and ") + bookingRange(b.from, b.to) +
           QStringLiteral(" && daterange($2, $3, '[]') order by %1 desc, %2 desc").arg(b.from, b.id);
    return std::make_shared<const BulkSelect>(db, sql, QVariantList{lq.id, lq.start, lq.end});
}

} // namespace

LeaveRows LeaveReportStore::bookings(const LeaveQuery& lq) const {
    if (!lq.start.isValid() || !lq.end.isValid() || lq.end < lq.start)
        return {};
    const bool absence = lq.table == LeaveTable::Absence;
    const BookingTable b = bookingTable(lq.table);
    LeaveRows out;
    if (lq.criterion == LeaveCriterion::ByEmployee) {
        out.bookings_ = oneEmployeesBookings(db_, lq, b, absence);
        out.people_ = out.bookings_;
        out.surnameColumn_ = 6;
        const BulkSelect& found = *out.bookings_;
        for (int r = 0; r < found.size(); ++r) {
            if (touchesRange(found.toDate(r, 2), found.toDate(r, 3), lq.start, lq.end))
                out.order_.emplace_back(r, r);
        }
        return out;
    }

    // The bookings of the range first, found through the range index, and then only the
    // employees they belong to, by name. Joined and ordered in one statement, the server
    // would read every employee and sort every booking by its case-insensitive name (at
    // a hundred thousand employees most of the report's time); here it sorts the names
    // of the employees with bookings once each, and the bookings meet them below.
    QString sql =
        QStringLiteral("select %1, b.person_id, %2, %3, cast(trim_scale(b.days) as text), %4 "
                       "from %5 b ")
            .arg(b.id, b.from, b.to, absence ? QStringLiteral("r.Reason") : QStringLiteral("''"), b.table);
    if (absence)
        sql += QStringLiteral("join Absence_Lookup r on r.Code = b.reason ");
    sql +=
        QStringLiteral("where ") + bookingRange(b.from, b.to) + QStringLiteral(" && daterange($1, $2, '[]')");
    out.bookings_ = std::make_shared<const BulkSelect>(db_, sql, QVariantList{lq.start, lq.end});
    const BulkSelect& found = *out.bookings_;

    // Every booking the date test lists shares a day with the range (see bookingRange);
    // the test itself is applied to what comes back.
    std::vector<int> listed;
    listed.reserve(size_t(found.size()));
    QSet<int> people;
    for (int r = 0; r < found.size(); ++r) {
        if (!touchesRange(found.toDate(r, 2), found.toDate(r, 3), lq.start, lq.end))
            continue;
        listed.push_back(r);
        people.insert(found.toInt(r, 1));
    }
    if (listed.empty())
        return out;
    const QList<int> ids(people.begin(), people.end());

    sql = QStringLiteral("select p.Person_ID, p.Surname, p.FirstNames from Person p ");
    if (lq.criterion == LeaveCriterion::ByDepartment)
        sql += QStringLiteral("left join Department d on d.Department_ID = p.Department_ID ");
    else if (lq.criterion == LeaveCriterion::ByLocation)
        sql += QStringLiteral("left join Location l on l.Location_ID = p.Location_ID ");
    // Each employee read through the primary key: a scan of every employee testing each
    // against the list took several times as long.
    sql +=
        QStringLiteral("where p.Person_ID in (select unnest(cast($1 as integer[]))) and p.BlnDeleted <> 1");
    if (!lq.leavers)
        sql += QStringLiteral(" and p.HasLeft = 0");
    if (lq.criterion == LeaveCriterion::ByDepartment)
        sql += QStringLiteral(" and d.Department_ID = $2");
    else if (lq.criterion == LeaveCriterion::ByLocation)
        sql += QStringLiteral(" and l.Location_ID = $2");
    sql += QStringLiteral(" order by ") + kByName + QStringLiteral(", p.Person_ID");
    QVariantList params{idArray(ids)};
    if (lq.criterion != LeaveCriterion::AllEmployees)
        params.append(lq.id);
    out.people_ = std::make_shared<const BulkSelect>(db_, sql, params);
    const BulkSelect& named = *out.people_;

    // The report's order: by name (the employees' order above), then each employee's
    // bookings by start date (a missing one last, as the server orders it) and id.
    const RowOfId rank(named);
    struct Listed {
        int rank;
        QDate from;
        int id;
        int row;
    };
    std::vector<Listed> order;
    order.reserve(listed.size());
    for (int r : listed) {
        const int person = rank.row(found.toInt(r, 1));
        if (person >= 0)
            order.push_back({person, found.toDate(r, 2), found.toInt(r, 0), r});
    }
    std::sort(order.begin(), order.end(), [](const Listed& x, const Listed& y) {
        if (x.rank != y.rank)
            return x.rank < y.rank;
        if (x.from != y.from)
            return x.from.isValid() && (!y.from.isValid() || x.from < y.from);
        return x.id < y.id;
    });

    out.order_.reserve(order.size());
    for (const Listed& l : order)
        out.order_.emplace_back(l.row, l.rank);
    return out;
}

namespace {

// The grid's employees' select and its values.
std::pair<QString, QVariantList> gridPeople(const QDate& cutoff, bool leavers, const QDate& firstDay) {
    QString sql = QStringLiteral("select Person_ID, Surname, FirstNames from Person "
                                 "where BlnDeleted <> 1 and StartDate <= $1");
    if (!leavers)
        sql += QStringLiteral(" and HasLeft = 0");
    QVariantList params = {cutoff};
    if (firstDay.isValid()) {
        sql += QStringLiteral(" and (FinishDate is null or FinishDate >= $2)");
        params.append(firstDay);
    }
    sql += QStringLiteral(" order by Surname, FirstNames, Person_ID");
    return {sql, params};
}

} // namespace

GridPeople AttendanceStore::people(const QDate& cutoff, bool leavers, const QDate& firstDay) const {
    const auto [sql, params] = gridPeople(cutoff, leavers, firstDay);
    return GridPeople(std::make_shared<const BulkSelect>(db_, sql, params));
}

void AttendanceStore::sendPeopleAhead(const QDate& cutoff, bool leavers, const QDate& firstDay) const {
    const auto [sql, params] = gridPeople(cutoff, leavers, firstDay);
    BulkSelect::sendAhead(db_, sql, params);
}

QHash<int, Employment> AttendanceStore::employment(const QList<int>& ids) const {
    const BulkSelect q(db_,
                       QStringLiteral("select p.Person_ID, p.StartDate, p.FinishDate "
                                      "from unnest(cast($1 as integer[])) as l(id) "
                                      "join Person p on p.Person_ID = l.id where p.StartDate is not null"),
                       {idArray(ids)});
    QHash<int, Employment> out;
    out.reserve(ids.size());
    for (int r = 0; r < q.size(); ++r)
        out.insert(q.toInt(r, 0), {q.toDate(r, 1), q.toDate(r, 2)});
    return out;
}

QList<PersonPeriod> AttendanceStore::training(const QList<int>& ids, const QDate& first,
                                              const QDate& last) const {
    // A programme without an end date is one day of training, its start day, as the
    // employee window's warning and the training report have it; one without a start
    // date paints nothing, and the comparisons leave it out.
    return readPeriods(BulkSelect(
        db_,
        QStringLiteral("select pt.person_id, t.tdate, coalesce(t.Edate, t.tdate), 'C', false "
                       "from unnest(cast($1 as integer[])) as l(id) "
                       "join PersonTraining pt on pt.person_id = l.id "
                       "join Training t on t.Training_ID = pt.Training_ID "
                       "where t.BlnDeleted <> 1 and t.tdate <= $2 and coalesce(t.Edate, t.tdate) >= $3 "
                       "order by t.tdate, t.Training_ID"),
        {idArray(ids), last, first}));
}

QList<PersonPeriod> AttendanceStore::absences(const QList<int>& ids, const QDate& first,
                                              const QDate& last) const {
    return monthPeriods(LeaveTable::Absence, QStringLiteral("trim(b.reason)"), ids, first, last);
}

QList<PersonPeriod> AttendanceStore::holidays(const QList<int>& ids, const QDate& first,
                                              const QDate& last) const {
    return monthPeriods(LeaveTable::Holiday, QStringLiteral("'H'"), ids, first, last);
}

QList<PersonPeriod> AttendanceStore::monthPeriods(LeaveTable table, const QString& code,
                                                  const QList<int>& ids, const QDate& first,
                                                  const QDate& last) const {
    const BookingTable b = bookingTable(table);
    return readPeriods(BulkSelect(
        db_,
        QStringLiteral("select b.person_id, %1, %2, %3, b.days = 0.5 "
                       "from unnest(cast($1 as integer[])) as l(id) join %4 b on b.person_id = l.id "
                       "where ")
                .arg(b.from, b.to, code, b.table) +
            bookingRange(b.from, b.to) +
            QStringLiteral(" && daterange($2, $3, '[]') order by %1, %2").arg(b.from, b.id),
        {idArray(ids), first, last}));
}

namespace {
const QString kEveryone = QStringLiteral(
    "select Person_ID, Surname, FirstNames from Person order by Surname, FirstNames, Person_ID");
} // namespace

LookupRows TrainingReportStore::everyone() const {
    return LookupRows(std::make_shared<const BulkSelect>(db_, kEveryone), LookupRows::personEntry);
}

void TrainingReportStore::sendEveryoneAhead() const {
    BulkSelect::sendAhead(db_, kEveryone);
}

namespace {

// Query columns: Training_ID, tdate, Title, person_id, Surname, FirstNames.
QList<TrainingBookingRow> readBookings(Sql& q) {
    QList<TrainingBookingRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next()) {
        TrainingBookingRow r{q.toInt(0), q.toDate(1), q.text(2), std::nullopt, q.text(4), q.text(5)};
        if (!q.isNull(3))
            r.personId = q.toInt(3);
        out.append(r);
    }
    return out;
}

} // namespace

namespace {

// The report by course over the programmes and the attendees' names as the statements
// returned them: each line is one number, the programme's row above the attendee's row,
// so that putting the report in order is one sort of plain numbers and a line's texts
// are read from the results when it is shown.
class BookingsByCourse final : public CourseBookings {
public:
    static constexpr quint32 kNobody = 0xFFFFFFFF; // a programme without bookings
    static constexpr quint32 kUnknown = kNobody - 1; // an attendee without a name

    BookingsByCourse(std::shared_ptr<const BulkSelect> programmes, std::shared_ptr<const BulkSelect> named,
                     std::vector<quint64> lines)
        : programmes_(std::move(programmes)), named_(std::move(named)), lines_(std::move(lines)) {}

    int size() const override { return int(lines_.size()); }
    int programme(int b) const override { return int(lines_[size_t(b)] >> 32); }
    QDate tdate(int b) const override { return programmes_->toDate(programme(b), 1); }
    QString title(int b) const override { return programmes_->text(programme(b), 2); }
    bool hasPerson(int b) const override { return attendee(b) != kNobody; }
    QString surname(int b) const override { return name(b, 1); }
    QString firstNames(int b) const override { return name(b, 2); }

private:
    quint32 attendee(int b) const { return quint32(lines_[size_t(b)]); }
    QString name(int b, int column) const {
        const quint32 rank = attendee(b);
        return rank < kUnknown ? named_->text(int(rank), column) : QString();
    }

    std::shared_ptr<const BulkSelect> programmes_;
    std::shared_ptr<const BulkSelect> named_;
    std::vector<quint64> lines_;
};

} // namespace

std::shared_ptr<const CourseBookings> TrainingReportStore::byCourse(std::optional<int> courseId) const {
    // The programmes in the order they were made, and their bookings unordered: ordered in
    // the statement, the server would sort every booking by its attendee's case-insensitive
    // name, which with all courses was most of the report's time. Each booking comes as
    // two numbers; a programme's date and course are read once.
    QString programmesSql = QStringLiteral("select t.Training_ID, t.tdate, c.Title from Training t "
                                           "left join Courses c on c.Course_ID = t.Course_ID "
                                           "where t.BlnDeleted <> 1");
    QString bookingsSql = QStringLiteral("select pt.Training_ID, pt.person_id from PersonTraining pt "
                                         "join Training t on t.Training_ID = pt.Training_ID "
                                         "where t.BlnDeleted <> 1");
    QVariantList params;
    if (courseId) {
        programmesSql += QStringLiteral(" and c.Course_ID = $1");
        bookingsSql += QStringLiteral(" and t.Course_ID = $1");
        params.append(*courseId);
    }
    programmesSql += QStringLiteral(" order by t.Training_ID");
    auto programmes = std::make_shared<const BulkSelect>(db_, programmesSql, params);
    const BulkSelect bookings(db_, bookingsSql, params);

    // The attendees by name (the order of the name index). For all courses, where most
    // employees are booked, every employee is read in the index's order, which needs no
    // sort at all; for one course only its attendees, sorted.
    const bool most = !courseId;
    QVariantList ids;
    if (!most) {
        QSet<int> booked;
        for (int r = 0; r < bookings.size(); ++r)
            booked.insert(bookings.toInt(r, 1));
        ids.append(idArray(QList<int>(booked.begin(), booked.end())));
    }
    auto named = std::make_shared<const BulkSelect>(
        db_,
        most ? QStringLiteral("select Person_ID, Surname, FirstNames from Person "
                              "order by Surname, FirstNames, Person_ID")
             : QStringLiteral("select Person_ID, Surname, FirstNames from Person "
                              "where Person_ID in (select unnest(cast($1 as integer[]))) "
                              "order by Surname, FirstNames, Person_ID"),
        ids);

    // By programme, then attendee by name; a programme without bookings has one line.
    const RowOfId programmeRow(*programmes);
    const RowOfId nameRow(*named);
    std::vector<quint64> lines;
    lines.reserve(size_t(bookings.size() + programmes->size()));
    std::vector<bool> booked(size_t(programmes->size()), false);
    for (int r = 0; r < bookings.size(); ++r) {
        const int p = programmeRow.row(bookings.toInt(r, 0));
        if (p < 0)
            continue;
        const int n = nameRow.row(bookings.toInt(r, 1));
        booked[size_t(p)] = true;
        lines.push_back(quint64(p) << 32 | (n < 0 ? BookingsByCourse::kUnknown : quint32(n)));
    }
    for (int p = 0; p < programmes->size(); ++p)
        if (!booked[size_t(p)])
            lines.push_back(quint64(p) << 32 | BookingsByCourse::kNobody);
    std::sort(lines.begin(), lines.end());
    return std::make_shared<const BookingsByCourse>(std::move(programmes), std::move(named), std::move(lines));
}

QList<TrainingBookingRow> TrainingReportStore::byEmployee(int personId) const {
    Sql q = Sql(db_, QStringLiteral("select t.Training_ID, t.tdate, c.Title, pt.person_id, '', '' "
                                    "from PersonTraining pt "
                                    "join Training t on t.Training_ID = pt.Training_ID "
                                    "left join Courses c on c.Course_ID = t.Course_ID "
                                    "where t.BlnDeleted <> 1 and pt.person_id = ? "
                                    "order by t.tdate desc nulls last, t.Training_ID desc"));
    q.bind(personId).exec();
    return readBookings(q);
}

std::optional<int> PettyCashReportStore::earliestYear() const {
    const QVariant v =
        Sql(db_, QStringLiteral("select cast(extract(year from min(date)) as integer) from pettycash"))
            .execScalar();
    if (v.isNull())
        return std::nullopt;
    return v.toInt();
}

Money PettyCashReportStore::balanceBefore(const QDate& day) const {
    // The table allows only signed decimal amounts, so the server sums them exactly.
    const QVariant v =
        Sql(db_, QStringLiteral("select cast(coalesce(sum(cast(amount as numeric)), 0) as text) "
                                "from pettycash where date < ?"))
            .bind(day)
            .execScalar();
    const auto sum = Money::fromVariant(v);
    if (!sum)
        throw AppError(errnum::CommandFailed, QStringLiteral("The petty cash balance is too large to show"));
    return *sum;
}

QList<PettyMovement> PettyCashReportStore::movements(const QDate& from, const QDate& until) const {
    Sql q = Sql(db_, QStringLiteral("select date, amount, reason from pettycash where date >= ? and date < ? "
                                    "order by date, pettyid"));
    q.bind(from).bind(until).exec();
    QList<PettyMovement> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next())
        out.append({q.toDate(0), q.text(1), q.text(2)});
    return out;
}

} // namespace qf::reports
