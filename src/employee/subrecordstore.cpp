/*
 * Implements SubrecordStore's SQL on the one connection it was given. Inserts bind person_id and
 * then the row's values through the bindValues overloads that the updates share. Each update first
 * claims the row against the version read with it and writes only when that claim comes back
 * Saved. A read by id goes through readOne, which takes the row's PostgreSQL xmin, read as text in
 * the last column, as its version. Every write runs inside writeScoped. Job history writes lock
 * the employee's Person row and check the new dates against the periods stored at that moment.
 */
#include "subrecordstore.h"

#include <QSqlDriver>

#include "bulkselect.h"
#include "db.h"
#include "jobhistory.h"

namespace qf::subrecords {

namespace {

QVariant money(const Money& m) {
    return m.toVariant();
}

QVariant moneyOrNull(const std::optional<Money>& m) {
    return m ? m->toVariant() : nullText();
}

// A NULL amount, or one Money cannot read, becomes a default-constructed Money, so a row with such
// an amount still loads instead of failing.
Money readMoney(const QVariant& v) {
    return Money::fromVariant(v).value_or(Money());
}

// A table's values in the order both its insert (after person_id) and its update (before
// the id) name their columns, so the two statements bind them in one place. Text goes
// through textValue: the text columns take "" for nothing, never NULL, whichever box or
// list cell a value came from.
Sql& bindValues(Sql& q, const JobHistoryRow& r) {
    return q.bind(dateOrNull(r.dateFrom))
        .bind(dateOrNull(r.dateTo))
        .bind(textValue(r.position))
        .bind(moneyOrNull(r.salary))
        .bind(textValue(r.notes));
}

Sql& bindValues(Sql& q, const AppraisalRow& r) {
    return q.bind(dateOrNull(r.adate))
        .bind(textValue(r.manager))
        .bind(textValue(r.rating))
        .bind(textValue(r.notes));
}

Sql& bindValues(Sql& q, const HolidayRow& r) {
    return q.bind(dateOrNull(r.dateFrom))
        .bind(dateOrNull(r.dateTo))
        .bind(money(r.days))
        .bind(textValue(r.notes));
}

// The reason code is bound as it stands, not through textValue, and notes stay NULL when the row
// has none, so an absence from the Absent button keeps its NULL notes through an Edit.
Sql& bindValues(Sql& q, const AbsenceRow& r) {
    return q.bind(dateOrNull(r.startDate))
        .bind(dateOrNull(r.endDate))
        .bind(money(r.days))
        .bind(r.reason)
        .bind(r.notes ? textValue(*r.notes) : nullText());
}

Sql& bindValues(Sql& q, const NoteRow& r) {
    return q.bind(dateOrNull(r.date)).bind(textValue(r.description));
}

Sql& bindValues(Sql& q, const ReprimandRow& r) {
    return q.bind(dateOrNull(r.date))
        .bind(textValue(r.action))
        .bind(textValue(r.reason))
        .bind(textValue(r.notes));
}

// person_id is always the first placeholder and bindValues fills the rest. For example, insertNote
// binds personId, then the date, then the description, for its three placeholders. Running inside
// writeScoped means a refused insert rolls back alone inside the window's open transaction.
template <class Row> int insertRow(const QSqlDatabase& db, const char* sql, const Row& r) {
    return writeScoped(db, [&] {
        Sql q(db, sql);
        return bindValues(q.bind(r.personId), r).execReturningId();
    });
}

// A read of a row that another window or user has deleted meanwhile.
const QString kGone = QStringLiteral("This record has been deleted");

// These names are spliced into deleterecord's SQL text and handed to claimRow. Because they are
// constants, only these seven pairs ever reach the statement text.
VersionedTable tableOf(Table t) {
    switch (t) {
    case Table::Holiday:
        return {"Holiday", "Holiday_ID"};
    case Table::Appraisal:
        return {"Appraisal", "Appraisal_ID"};
    case Table::Absence:
        return {"Absence", "Absence_ID"};
    case Table::JobHistory:
        return {"JobHistory", "JobHistory_ID"};
    case Table::Reprimands:
        return {"Reprimands", "Reprimand_ID"};
    case Table::Notes:
        return {"Notes", "Note_ID"};
    case Table::Document:
        return {"Document", "document_id"};
    }
    // This is reached only by a value outside the seven enumerators, since the switch handles each
    // of them.
    return {"", ""};
}

// An update over the row as it was read (loaded: its version then; none to write over
// whatever is stored now).
template <class Row>
SaveOutcome updateRow(const QSqlDatabase& db, Table table, const char* sql, const Row& r,
                      const RowVersion& loaded) {
    // The claim and the write share one scope, and the claim comes first, so the version it
    // compares is the one stored before this update. Any claim result other than Saved is returned
    // as it is, and nothing is written.
    return writeScoped(db, [&] {
        const SaveOutcome claimed = claimRow(db, tableOf(table), r.id, loaded);
        if (claimed != SaveOutcome::Saved)
            return claimed;
        Sql q(db, sql);
        // The id is bound after the row's values because every update names its id column in the
        // last placeholder, "where ..._ID = ?".
        bindValues(q, r).bind(r.id).exec();
        return SaveOutcome::Saved;
    });
}

// One row with its version, read by its id; AppError NotFound when it is gone.
template <class Row, class Read>
Versioned<Row> readOne(const QSqlDatabase& db, const QString& sql, int id, const Read& read) {
    Sql q(db, sql);
    q.bind(id).execOne(kGone);
    Row row = read(q);
    return {row, q.text(q.record().count() - 1)};
}

} // namespace

// The table and column names come from tableOf, and only the id is bound. A row someone else
// already deleted affects 0 rows and gives false, not an error.
bool SubrecordStore::deleterecord(Table table, int id) const {
    const VersionedTable n = tableOf(table);
    return writeScoped(db_, [&] {
        Sql q(db_, QStringLiteral("delete from %1 where %2 = ?")
                       .arg(QLatin1String(n.table), QLatin1String(n.idColumn)));
        q.bind(id).exec();
        return q.rowsAffected() > 0;
    });
}

// This is the same check updateRow makes before writing, run in its own scope. It lets an Edit
// with no changed column still find a row that was saved over meanwhile.
SaveOutcome SubrecordStore::claim(Table table, int id, const RowVersion& loaded) const {
    return writeScoped(db_, [&] { return claimRow(db_, tableOf(table), id, loaded); });
}

// ---- job history ----

int SubrecordStore::insertJobHistory(const JobHistoryRow& r) const {
    return insertRow(db_,
                     "insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
                     "values (?, ?, ?, ?, ?, ?) returning JobHistory_ID",
                     r);
}

// Each inner insert's scope runs inside this outer one, which is how the header's all-or-none
// holds: a failure on the third row leaves none of the rows stored. The ids are appended in the
// same order as rows.
QList<int> SubrecordStore::insertJobHistory(const QList<JobHistoryRow>& rows) const {
    return writeScoped(db_, [&] {
        QList<int> ids;
        ids.reserve(rows.size());
        for (const JobHistoryRow& r : rows)
            ids.append(insertJobHistory(r));
        return ids;
    });
}

// The FOR UPDATE select holds the Person row lock until the transaction ends. Both callers run
// this inside writeScoped, so two writers of one employee's periods wait for each other between
// the check and the write.
bool SubrecordStore::runsOverStoredPeriods(int personId, const QDate& from, const QDate& to,
                                           int except) const {
    Sql(db_, "select 1 from Person where Person_ID = ? for update").bind(personId).exec();
    // The current job is the window's to check: the one stored may not be the one the
    // window is about to store.
    QList<jobhistory::Row> filed;
    // A new period (except 0) always counts as moved, so it is always checked.
    bool moved = except == 0;
    for (const JobHistoryRow& stored : jobHistory(personId)) {
        // The period being edited is left out of the comparison. If its new dates equal its stored
        // ones, moved becomes false and no clash is reported, even when it already overlaps
        // another period. If that id is no longer stored, moved stays false as well, and the claim
        // in updateRow then reports the row as gone.
        if (stored.id == except) {
            moved = stored.dateFrom != from || stored.dateTo != to;
            continue;
        }
        jobhistory::Row period;
        period.id = stored.id;
        period.from = stored.dateFrom;
        period.to = stored.dateTo;
        filed.append(period);
    }
    if (!moved)
        return false;
    jobhistory::History periods;
    // History is loaded with an empty first argument and the other stored periods. runsOver then
    // applies the job history's own clash rule, not a comparison written here.
    periods.load({}, filed);
    return periods.runsOver(from, to);
}

// The clash check and the insert share one scope under the Person lock, so no other filing can
// land between them. nullopt means nothing was written.
std::optional<int> SubrecordStore::fileEarlierJob(const JobHistoryRow& r) const {
    return writeScoped(db_, [&]() -> std::optional<int> {
        if (runsOverStoredPeriods(r.personId, r.dateFrom, r.dateTo, 0))
            return std::nullopt;
        return insertJobHistory(r);
    });
}

// The clash check comes before the version claim, so a clash is reported even when the row has
// also changed meanwhile. The throw leaves the scope, so the update never runs.
SaveOutcome SubrecordStore::updateJobHistory(const JobHistoryRow& r, const RowVersion& loaded) const {
    return writeScoped(db_, [&] {
        if (runsOverStoredPeriods(r.personId, r.dateFrom, r.dateTo, r.id))
            throw JobDatesClash{};
        return updateRow(db_, Table::JobHistory,
                         "update JobHistory set date_from = ?, date_to = ?, Position = ?, salary = ?, "
                         "notes = ? where JobHistory_ID = ?",
                         r, loaded);
    });
}

namespace {
// The column positions 0 to 6 must match both job() and jobHistory(). A NULL salary gives none,
// and so does a non-NULL value that Money::fromVariant cannot read.
JobHistoryRow readJob(const Sql& q) {
    JobHistoryRow r;
    r.id = q.toInt(0);
    r.personId = q.toInt(1);
    r.dateFrom = q.toDate(2);
    r.dateTo = q.toDate(3);
    r.position = q.text(4);
    r.salary = q.isNull(5) ? std::nullopt : Money::fromVariant(q.value(5));
    r.notes = q.text(6);
    return r;
}
} // namespace

Versioned<JobHistoryRow> SubrecordStore::job(int id) const {
    return readOne<JobHistoryRow>(
        db_,
        "select JobHistory_ID, person_id, date_from, date_to, Position, salary, notes, "
        "xmin::text from JobHistory where JobHistory_ID = ?",
        id, readJob);
}

// Newest first. Periods starting on the same date are ordered by descending id, so the order stays
// stable from one load to the next.
QList<JobHistoryRow> SubrecordStore::jobHistory(int personId) const {
    Sql q(db_, "select JobHistory_ID, person_id, date_from, date_to, Position, salary, notes from JobHistory "
               "where person_id = ? order by date_from desc, JobHistory_ID desc");
    q.bind(personId).exec();
    QList<JobHistoryRow> rows;
    while (q.next())
        rows.append(readJob(q));
    return rows;
}

// ---- appraisals ----

int SubrecordStore::insertAppraisal(const AppraisalRow& r) const {
    return insertRow(
        db_,
        "insert into Appraisal (person_id, ADate, Manager, Rating, notes) values (?, ?, ?, ?, ?) "
        "returning Appraisal_ID",
        r);
}

SaveOutcome SubrecordStore::updateAppraisal(const AppraisalRow& r, const RowVersion& loaded) const {
    return updateRow(
        db_, Table::Appraisal,
        "update Appraisal set ADate = ?, Manager = ?, Rating = ?, notes = ? where Appraisal_ID = ?", r,
        loaded);
}

namespace {
// This is positional aggregate initialisation, so the select's column order must follow
// AppraisalRow's field order: id, personId, adate, manager, rating, notes.
AppraisalRow readAppraisal(const Sql& q) {
    return {q.toInt(0), q.toInt(1), q.toDate(2), q.text(3), q.text(4), q.text(5)};
}
} // namespace

Versioned<AppraisalRow> SubrecordStore::appraisal(int id) const {
    return readOne<AppraisalRow>(db_,
                                 "select Appraisal_ID, person_id, ADate, Manager, Rating, notes, xmin::text "
                                 "from Appraisal where Appraisal_ID = ?",
                                 id, readAppraisal);
}

// Undated appraisals go after all dated ones, and same-date rows are ordered by ascending id.
QList<AppraisalRow> SubrecordStore::appraisals(int personId) const {
    Sql q(db_,
          "select Appraisal_ID, person_id, ADate, Manager, Rating, notes from Appraisal where person_id = ? "
          "order by ADate desc nulls last, Appraisal_ID");
    q.bind(personId).exec();
    QList<AppraisalRow> rows;
    while (q.next())
        rows.append(readAppraisal(q));
    return rows;
}

// ---- holidays ----

int SubrecordStore::insertHoliday(const HolidayRow& r) const {
    return insertRow(
        db_,
        "insert into Holiday (person_id, date_from, date_to, days, notes) values (?, ?, ?, ?, ?) "
        "returning holiday_ID",
        r);
}

SaveOutcome SubrecordStore::updateHoliday(const HolidayRow& r, const RowVersion& loaded) const {
    return updateRow(
        db_, Table::Holiday,
        "update Holiday set date_from = ?, date_to = ?, days = ?, notes = ? where holiday_ID = ?", r, loaded);
}

namespace {
HolidayRow readHoliday(const Sql& q) {
    return {q.toInt(0), q.toInt(1), q.toDate(2), q.toDate(3), readMoney(q.value(4)), q.text(5)};
}
} // namespace

Versioned<HolidayRow> SubrecordStore::holiday(int id) const {
    return readOne<HolidayRow>(db_,
                               "select holiday_ID, person_id, date_from, date_to, days, notes, xmin::text "
                               "from Holiday where holiday_ID = ?",
                               id, readHoliday);
}

QList<HolidayRow> SubrecordStore::holidaysOfYear(int personId, int year) const {
    // A range on date_from rather than a year extraction, so the (person_id, date_from)
    // index serves it.
    Sql q(db_,
          "select holiday_ID, person_id, date_from, date_to, days, notes from Holiday "
          "where person_id = ? and date_from >= ? and date_from < ? order by date_from desc, holiday_ID");
    // The range is half-open: year 2023 takes date_from from 2023-01-01 up to but not including
    // 2024-01-01. A holiday running from late December into January therefore counts only in the
    // year it starts.
    q.bind(personId).bind(QDate(year, 1, 1)).bind(QDate(year + 1, 1, 1)).exec();
    QList<HolidayRow> rows;
    while (q.next())
        rows.append(readHoliday(q));
    return rows;
}

// min over no rows gives one NULL, so an employee with no holidays gets nullopt, and the year list
// has to start from another year.
std::optional<int> SubrecordStore::earliestHolidayYear(int personId) const {
    const QVariant v =
        Sql(db_, "select min(date_from) from Holiday where person_id = ?").bind(personId).execScalar();
    if (v.isNull())
        return std::nullopt;
    return v.toDate().year();
}

// ---- absences ----

int SubrecordStore::insertAbsence(const AbsenceRow& r) const {
    return insertRow(db_,
                     "insert into Absence (person_id, startdate, enddate, days, reason, notes) "
                     "values (?, ?, ?, ?, ?, ?) returning absence_ID",
                     r);
}

SaveOutcome SubrecordStore::updateAbsence(const AbsenceRow& r, const RowVersion& loaded) const {
    return updateRow(db_, Table::Absence,
                     "update Absence set startdate = ?, enddate = ?, days = ?, reason = ?, notes = ? "
                     "where absence_ID = ?",
                     r, loaded);
}

std::optional<Money> SubrecordStore::extendSickness(int id, const QDate& today) const {
    // The row is extended only as it is stored now, so a change another user made
    // meanwhile is neither undone nor counted twice.
    return writeScoped(db_, [&]() -> std::optional<Money> {
        // The WHERE clause matches only while the row still ends yesterday with reason S, trimmed.
        // For example, a sickness ending the 4th with 2 days becomes one ending the 5th with 3
        // days, and 3 is returned.
        Sql q(db_, "update Absence set enddate = ?, days = days + 1 where absence_ID = ? and enddate = ? "
                   "and trim(reason) = 'S' returning days");
        q.bind(today).bind(id).bind(today.addDays(-1)).exec();
        // No returned row means another user moved the end date or changed the reason, so nothing
        // was updated.
        if (!q.next())
            return std::nullopt;
        return readMoney(q.value(0));
    });
}

namespace {
// The absences with their reason's text, as the list shows them.
const char* const kAbsenceColumns =
    "select a.absence_ID, a.startdate, a.enddate, a.days, a.reason, "
    "case when trim(a.reason) = 'A' then 'Unauthorised Absence' else trim(l.Reason) end, a.notes, "
    "a.person_id, a.xmin::text from Absence a left join Absence_Lookup l on l.Code = trim(a.reason) ";
} // namespace

// person_id is read at index 7 because the version must stay in the last column, index 8, for
// readOne. The code is trimmed because the SQL compares trim(reason).
Versioned<AbsenceRow> SubrecordStore::absence(int id) const {
    return readOne<AbsenceRow>(db_, QString::fromLatin1(kAbsenceColumns) + "where a.absence_ID = ?", id,
                               [](const Sql& q) {
                                   AbsenceRow r;
                                   r.id = q.toInt(0);
                                   r.personId = q.toInt(7);
                                   r.startDate = q.toDate(1);
                                   r.endDate = q.toDate(2);
                                   r.days = readMoney(q.value(3));
                                   r.reason = q.text(4).trimmed();
                                   r.reasonText = q.text(5);
                                   if (!q.isNull(6))
                                       r.notes = q.text(6);
                                   return r;
                               });
}

// BulkSelect uses $1 placeholders and hands back text. person_id is not read from a column because
// every row matches the argument.
QList<AbsenceRow> SubrecordStore::absences(int personId) const {
    // Read in one pass (an employee can have hundreds of absences).
    const BulkSelect q(db_,
                       QString::fromLatin1(kAbsenceColumns) +
                           "where a.person_id = $1 order by a.startdate desc, a.absence_ID",
                       {personId});
    QList<AbsenceRow> rows;
    rows.reserve(q.size());
    for (int i = 0; i < q.size(); ++i) {
        AbsenceRow r;
        r.id = q.toInt(i, 0);
        r.personId = personId;
        r.startDate = q.toDate(i, 1);
        r.endDate = q.toDate(i, 2);
        // The days come as text: NULL becomes an empty QVariant, which readMoney turns into a
        // default Money.
        r.days = readMoney(q.isNull(i, 3) ? QVariant() : QVariant(q.text(i, 3)));
        r.reason = q.text(i, 4).trimmed();
        r.reasonText = q.text(i, 5);
        if (!q.isNull(i, 6))
            r.notes = q.text(i, 6);
        rows.append(r);
    }
    return rows;
}

std::optional<QString> SubrecordStore::reasonCode(const QString& reasonText) const {
    // Compared trimmed and ignoring letter case; the first row wins.
    Sql q(db_, "select Code from Absence_Lookup where lower(trim(Reason)) = lower(trim(?::text)) "
               "order by Code limit 1");
    // The ?::text cast makes the parameter text, so lower and trim apply to it. An unknown reason
    // gives NULL and so nullopt.
    const QVariant v = q.bind(reasonText).execScalar();
    if (v.isNull())
        return std::nullopt;
    return v.toString().trimmed();
}

// ---- notes and reprimands ----

int SubrecordStore::insertNote(const NoteRow& r) const {
    return insertRow(
        db_, "insert into Notes (person_id, Date, Description) values (?, ?, ?) returning Note_ID", r);
}

SaveOutcome SubrecordStore::updateNote(const NoteRow& r, const RowVersion& loaded) const {
    return updateRow(db_, Table::Notes, "update Notes set Date = ?, Description = ? where Note_ID = ?", r,
                     loaded);
}

// Here the version sits at index 4, the last column of this shorter select.
Versioned<NoteRow> SubrecordStore::note(int id) const {
    return readOne<NoteRow>(
        db_, "select Note_ID, person_id, Date, Description, xmin::text from Notes where Note_ID = ?", id,
        [](const Sql& q) {
            return NoteRow{q.toInt(0), q.toInt(1), q.toDate(2), q.text(3)};
        });
}

// The rows are read in one pass like absences, with the person id taken from the argument. Undated
// notes come last, and same-date notes go by ascending id.
QList<NoteRow> SubrecordStore::notes(int personId) const {
    const BulkSelect q(db_,
                       "select Note_ID, Date, Description from Notes where person_id = $1 "
                       "order by Date desc nulls last, Note_ID",
                       {personId});
    QList<NoteRow> rows;
    rows.reserve(q.size());
    for (int i = 0; i < q.size(); ++i)
        rows.append({q.toInt(i, 0), personId, q.toDate(i, 1), q.text(i, 2)});
    return rows;
}

int SubrecordStore::insertReprimand(const ReprimandRow& r) const {
    return insertRow(db_,
                     "insert into Reprimands (person_id, Date, Action, reason, notes) values (?, ?, ?, ?, ?) "
                     "returning Reprimand_ID",
                     r);
}

SaveOutcome SubrecordStore::updateReprimand(const ReprimandRow& r, const RowVersion& loaded) const {
    return updateRow(
        db_, Table::Reprimands,
        "update Reprimands set Date = ?, Action = ?, reason = ?, notes = ? where Reprimand_ID = ?", r,
        loaded);
}

namespace {
ReprimandRow readReprimand(const Sql& q) {
    return {q.toInt(0), q.toInt(1), q.toDate(2), q.text(3), q.text(4), q.text(5)};
}
} // namespace

Versioned<ReprimandRow> SubrecordStore::reprimand(int id) const {
    return readOne<ReprimandRow>(db_,
                                 "select Reprimand_ID, person_id, Date, Action, reason, notes, xmin::text "
                                 "from Reprimands where Reprimand_ID = ?",
                                 id, readReprimand);
}

QList<ReprimandRow> SubrecordStore::reprimands(int personId) const {
    Sql q(db_,
          "select Reprimand_ID, person_id, Date, Action, reason, notes from Reprimands where person_id = ? "
          "order by Date desc nulls last, Reprimand_ID");
    q.bind(personId).exec();
    QList<ReprimandRow> rows;
    while (q.next())
        rows.append(readReprimand(q));
    return rows;
}

// ---- documents ----

int SubrecordStore::insertDocument(const DocumentRow& r) const {
    // The columns are bound inline rather than through insertRow, because there is no bindValues
    // for DocumentRow. The date is written here only: updateDocument never changes it.
    return writeScoped(db_, [&] {
        return Sql(db_,
                   "insert into Document (person_id, Date, Document, Title, notes) values (?, ?, ?, ?, ?) "
                   "returning document_id")
            .bind(r.personId)
            .bind(dateOrNull(r.date))
            .bind(textValue(r.path))
            .bind(textValue(r.title))
            .bind(textValue(r.notes))
            .execReturningId();
    });
}

// This is updateRow's claim-then-write, spelled out so that the statement can leave the Date
// column out.
SaveOutcome SubrecordStore::updateDocument(const DocumentRow& r, const RowVersion& loaded) const {
    return writeScoped(db_, [&] {
        const SaveOutcome claimed = claimRow(db_, tableOf(Table::Document), r.id, loaded);
        if (claimed != SaveOutcome::Saved)
            return claimed;
        Sql(db_, "update Document set Document = ?, Title = ?, notes = ? where document_id = ?")
            .bind(textValue(r.path))
            .bind(textValue(r.title))
            .bind(textValue(r.notes))
            .bind(r.id)
            .exec();
        return SaveOutcome::Saved;
    });
}

namespace {
// This is positional, so the order is id, personId, date, path, title, notes, as in both document
// selects.
DocumentRow readDocument(const Sql& q) {
    return {q.toInt(0), q.toInt(1), q.toDate(2), q.text(3), q.text(4), q.text(5)};
}
} // namespace

Versioned<DocumentRow> SubrecordStore::document(int id) const {
    return readOne<DocumentRow>(db_,
                                "select document_id, person_id, Date, Document, Title, notes, xmin::text "
                                "from Document where document_id = ?",
                                id, readDocument);
}

// Oldest first, unlike the other lists. Undated documents come first, then rows by ascending id
// within a date.
QList<DocumentRow> SubrecordStore::documents(int personId) const {
    Sql q(db_,
          "select document_id, person_id, Date, Document, Title, notes from Document where person_id = ? "
          "order by Date nulls first, document_id");
    q.bind(personId).exec();
    QList<DocumentRow> rows;
    while (q.next())
        rows.append(readDocument(q));
    return rows;
}

// ---- training bookings ----

QList<leave::TrainingBooking> SubrecordStore::trainingBookings(int personId) const {
    // The left join with coalesce gives a booking without a course an empty title instead of a
    // NULL one. The title is trimmed on read.
    Sql q(db_, "select t.tdate, t.Edate, coalesce(c.Title, '') from PersonTraining pt "
               "join Training t on t.Training_ID = pt.Training_ID "
               "left join Courses c on c.Course_ID = t.Course_ID "
               "where pt.person_id = ? and t.BlnDeleted <> 1 order by t.tdate, t.Training_ID");
    q.bind(personId).exec();
    QList<leave::TrainingBooking> out;
    while (q.next())
        out.append({q.toDate(0), q.toDate(1), q.text(2).trimmed()});
    return out;
}

// This reads all of the employee's bookings, then leaves the choice of which share a day with
// start..end to leave::overlappingBookings.
QList<leave::TrainingBooking> SubrecordStore::trainingBookingsOverlapping(int personId, const QDate& start,
                                                                          const QDate& end) const {
    return leave::overlappingBookings(trainingBookings(personId), start, end);
}

// ---- line managers ----

bool SubrecordStore::haslinemanagers() const {
    // limit 1 stops at the first match. No row makes execScalar null, and so false.
    return !Sql(db_, "select 1 from Person where BlnDeleted <> 1 and HasLeft = 0 and IsManager = 1 limit 1")
                .execScalar()
                .isNull();
}

// ---- the unpaid-leave split ----

SplitIds SubrecordStore::writeUnpaidSplit(int personId, const leave::UnpaidSplit& split,
                                          const QString& notes) const {
    // Both inserts share this one scope, so either both rows are stored or neither is. holidayId
    // stays 0 when the split has no holiday part.
    return writeScoped(db_, [&] {
        SplitIds ids;
        if (split.hasHoliday)
            ids.holidayId = insertHoliday(
                {0, personId, split.holidayFrom, split.holidayTo, split.holidayDays, notes.trimmed()});
        AbsenceRow a;
        a.personId = personId;
        a.startDate = split.absenceFrom;
        a.endDate = split.absenceTo;
        a.days = split.absenceDays;
        // The unpaid part is always stored as an absence with reason U. The holiday row gets the
        // trimmed notes even when they are empty, while the absence keeps NULL for empty notes.
        a.reason = QStringLiteral("U");
        // The notes belong to the unpaid days as much as to the paid ones; none typed
        // stays NULL, as the Absent button leaves it.
        if (const QString trimmed = notes.trimmed(); !trimmed.isEmpty())
            a.notes = trimmed;
        ids.absenceId = insertAbsence(a);
        return ids;
    });
}

} // namespace qf::subrecords
