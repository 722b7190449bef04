#include "subrecordstore.h"

#include <QSqlDriver>

#include "db.h"

namespace qf::subrecords {

namespace {

QVariant money(const Money& m) {
    return m.toVariant();
}

QVariant moneyOrNull(const std::optional<Money>& m) {
    return m ? m->toVariant() : nullText();
}

Money readMoney(const QVariant& v) {
    return Money::fromVariant(v).value_or(Money());
}

QString text(const QVariant& v) {
    return v.toString();
}

// A table's values in the order both its insert (after person_id) and its update (before
// the id) name their columns, so the two statements bind them in one place.
Sql& bindValues(Sql& q, const JobHistoryRow& r) {
    return q.bind(dateOrNull(r.dateFrom))
        .bind(dateOrNull(r.dateTo))
        .bind(r.position)
        .bind(moneyOrNull(r.salary))
        .bind(r.notes);
}

Sql& bindValues(Sql& q, const AppraisalRow& r) {
    return q.bind(dateOrNull(r.adate)).bind(r.manager).bind(r.rating).bind(r.notes);
}

Sql& bindValues(Sql& q, const HolidayRow& r) {
    return q.bind(dateOrNull(r.dateFrom)).bind(dateOrNull(r.dateTo)).bind(money(r.days)).bind(r.notes);
}

Sql& bindValues(Sql& q, const AbsenceRow& r) {
    return q.bind(dateOrNull(r.startDate))
        .bind(dateOrNull(r.endDate))
        .bind(money(r.days))
        .bind(r.reason)
        .bind(r.notes ? QVariant(*r.notes) : nullText());
}

Sql& bindValues(Sql& q, const NoteRow& r) {
    return q.bind(dateOrNull(r.date)).bind(r.description);
}

Sql& bindValues(Sql& q, const ReprimandRow& r) {
    return q.bind(dateOrNull(r.date)).bind(r.action).bind(r.reason).bind(r.notes);
}

template <class Row> int insertRow(const QSqlDatabase& db, const char* sql, const Row& r) {
    Sql q(db, sql);
    return bindValues(q.bind(r.personId), r).execReturningId();
}

// False when the row is gone.
template <class Row> bool updateRow(const QSqlDatabase& db, const char* sql, const Row& r) {
    Sql q(db, sql);
    bindValues(q, r).bind(r.id).exec();
    return q.rowsAffected() > 0;
}

struct TableNames {
    const char* table;
    const char* idcol;
};

TableNames namesOf(Table t) {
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
    return {"", ""};
}

} // namespace

bool deleterecord(const QSqlDatabase& db, Table table, int id) {
    const TableNames n = namesOf(table);
    Sql q(db,
          QStringLiteral("delete from %1 where %2 = ?").arg(QLatin1String(n.table), QLatin1String(n.idcol)));
    q.bind(id).exec();
    return q.rowsAffected() > 0;
}

// ---- job history ----

int insertJobHistory(const QSqlDatabase& db, const JobHistoryRow& r) {
    return insertRow(db,
                     "insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
                     "values (?, ?, ?, ?, ?, ?) returning JobHistory_ID",
                     r);
}

bool updateJobHistory(const QSqlDatabase& db, const JobHistoryRow& r) {
    return updateRow(db,
                     "update JobHistory set date_from = ?, date_to = ?, Position = ?, salary = ?, notes = ? "
                     "where JobHistory_ID = ?",
                     r);
}

QList<JobHistoryRow> jobHistory(const QSqlDatabase& db, int personId) {
    Sql q(db, "select JobHistory_ID, date_from, date_to, Position, salary, notes from JobHistory "
              "where person_id = ? order by date_from desc, JobHistory_ID desc");
    q.bind(personId).exec();
    QList<JobHistoryRow> rows;
    while (q.next()) {
        JobHistoryRow r;
        r.id = q.value(0).toInt();
        r.personId = personId;
        r.dateFrom = q.value(1).toDate();
        r.dateTo = q.value(2).toDate();
        r.position = text(q.value(3));
        r.salary = q.value(4).isNull() ? std::nullopt : Money::fromVariant(q.value(4));
        r.notes = text(q.value(5));
        rows.append(r);
    }
    return rows;
}

// ---- appraisals ----

int insertAppraisal(const QSqlDatabase& db, const AppraisalRow& r) {
    return insertRow(
        db,
        "insert into Appraisal (person_id, ADate, Manager, Rating, notes) values (?, ?, ?, ?, ?) "
        "returning Appraisal_ID",
        r);
}

bool updateAppraisal(const QSqlDatabase& db, const AppraisalRow& r) {
    return updateRow(
        db, "update Appraisal set ADate = ?, Manager = ?, Rating = ?, notes = ? where Appraisal_ID = ?", r);
}

QList<AppraisalRow> appraisals(const QSqlDatabase& db, int personId) {
    Sql q(db, "select Appraisal_ID, ADate, Manager, Rating, notes from Appraisal where person_id = ? "
              "order by ADate desc nulls last, Appraisal_ID");
    q.bind(personId).exec();
    QList<AppraisalRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), personId, q.value(1).toDate(), text(q.value(2)), text(q.value(3)),
                     text(q.value(4))});
    return rows;
}

// ---- holidays ----

int insertHoliday(const QSqlDatabase& db, const HolidayRow& r) {
    return insertRow(
        db,
        "insert into Holiday (person_id, date_from, date_to, days, notes) values (?, ?, ?, ?, ?) "
        "returning holiday_ID",
        r);
}

bool updateHoliday(const QSqlDatabase& db, const HolidayRow& r) {
    return updateRow(
        db, "update Holiday set date_from = ?, date_to = ?, days = ?, notes = ? where holiday_ID = ?", r);
}

QList<HolidayRow> holidaysOfYear(const QSqlDatabase& db, int personId, int year) {
    // A range on date_from rather than a year extraction, so the (person_id, date_from)
    // index serves it.
    Sql q(db, "select holiday_ID, date_from, date_to, days, notes from Holiday "
              "where person_id = ? and date_from >= ? and date_from < ? order by date_from desc, holiday_ID");
    q.bind(personId).bind(QDate(year, 1, 1)).bind(QDate(year + 1, 1, 1)).exec();
    QList<HolidayRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), personId, q.value(1).toDate(), q.value(2).toDate(),
                     readMoney(q.value(3)), text(q.value(4))});
    return rows;
}

std::optional<int> earliestHolidayYear(const QSqlDatabase& db, int personId) {
    const QVariant v =
        Sql(db, "select min(date_from) from Holiday where person_id = ?").bind(personId).execScalar();
    if (v.isNull())
        return std::nullopt;
    return v.toDate().year();
}

// ---- absences ----

int insertAbsence(const QSqlDatabase& db, const AbsenceRow& r) {
    return insertRow(db,
                     "insert into Absence (person_id, startdate, enddate, days, reason, notes) "
                     "values (?, ?, ?, ?, ?, ?) returning absence_ID",
                     r);
}

bool updateAbsence(const QSqlDatabase& db, const AbsenceRow& r) {
    return updateRow(db,
                     "update Absence set startdate = ?, enddate = ?, days = ?, reason = ?, notes = ? "
                     "where absence_ID = ?",
                     r);
}

bool extendAbsence(const QSqlDatabase& db, int id, const QDate& endDate, const Money& days) {
    Sql q(db, "update Absence set enddate = ?, days = ? where absence_ID = ?");
    q.bind(endDate).bind(money(days)).bind(id).exec();
    return q.rowsAffected() > 0;
}

QList<AbsenceRow> absences(const QSqlDatabase& db, int personId) {
    Sql q(db, "select a.absence_ID, a.startdate, a.enddate, a.days, a.reason, "
              "case when trim(a.reason) = 'A' then 'Unauthorised Absence' else trim(l.Reason) end, a.notes "
              "from Absence a left join Absence_Lookup l on l.Code = trim(a.reason) "
              "where a.person_id = ? order by a.startdate desc, a.absence_ID");
    q.bind(personId).exec();
    QList<AbsenceRow> rows;
    while (q.next()) {
        AbsenceRow r;
        r.id = q.value(0).toInt();
        r.personId = personId;
        r.startDate = q.value(1).toDate();
        r.endDate = q.value(2).toDate();
        r.days = readMoney(q.value(3));
        r.reason = text(q.value(4)).trimmed();
        r.reasonText = text(q.value(5));
        if (!q.value(6).isNull())
            r.notes = text(q.value(6));
        rows.append(r);
    }
    return rows;
}

QStringList absenceReasons(const QSqlDatabase& db) {
    Sql q(db, "select Reason from Absence_Lookup order by Reason");
    q.exec();
    QStringList out;
    while (q.next())
        out.append(text(q.value(0)).trimmed());
    return out;
}

std::optional<QString> reasonCode(const QSqlDatabase& db, const QString& reasonText) {
    // Compared trimmed and ignoring letter case; the first row wins.
    Sql q(db, "select Code from Absence_Lookup where lower(trim(Reason)) = lower(trim(?::text)) "
              "order by Code limit 1");
    const QVariant v = q.bind(reasonText).execScalar();
    if (v.isNull())
        return std::nullopt;
    return v.toString().trimmed();
}

// ---- notes and reprimands ----

int insertNote(const QSqlDatabase& db, const NoteRow& r) {
    return insertRow(
        db, "insert into Notes (person_id, Date, Description) values (?, ?, ?) returning Note_ID", r);
}

bool updateNote(const QSqlDatabase& db, const NoteRow& r) {
    return updateRow(db, "update Notes set Date = ?, Description = ? where Note_ID = ?", r);
}

QList<NoteRow> notes(const QSqlDatabase& db, int personId) {
    Sql q(db, "select Note_ID, Date, Description from Notes where person_id = ? "
              "order by Date desc nulls last, Note_ID");
    q.bind(personId).exec();
    QList<NoteRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), personId, q.value(1).toDate(), text(q.value(2))});
    return rows;
}

int insertReprimand(const QSqlDatabase& db, const ReprimandRow& r) {
    return insertRow(db,
                     "insert into Reprimands (person_id, Date, Action, reason, notes) values (?, ?, ?, ?, ?) "
                     "returning Reprimand_ID",
                     r);
}

bool updateReprimand(const QSqlDatabase& db, const ReprimandRow& r) {
    return updateRow(
        db, "update Reprimands set Date = ?, Action = ?, reason = ?, notes = ? where Reprimand_ID = ?", r);
}

QList<ReprimandRow> reprimands(const QSqlDatabase& db, int personId) {
    Sql q(db, "select Reprimand_ID, Date, Action, reason, notes from Reprimands where person_id = ? "
              "order by Date desc nulls last, Reprimand_ID");
    q.bind(personId).exec();
    QList<ReprimandRow> rows;
    while (q.next())
        rows.append({q.value(0).toInt(), personId, q.value(1).toDate(), text(q.value(2)), text(q.value(3)),
                     text(q.value(4))});
    return rows;
}

// ---- documents ----

int insertDocument(const QSqlDatabase& db, const DocumentRow& r) {
    return Sql(db, "insert into Document (person_id, Date, Document, Title, notes) values (?, ?, ?, ?, ?) "
                   "returning document_id")
        .bind(r.personId)
        .bind(dateOrNull(r.date))
        .bind(r.path)
        .bind(r.title)
        .bind(r.notes)
        .execReturningId();
}

bool updateDocument(const QSqlDatabase& db, const DocumentRow& r) {
    Sql q(db, "update Document set Document = ?, Title = ?, notes = ? where document_id = ?");
    q.bind(r.path).bind(r.title).bind(r.notes).bind(r.id).exec();
    return q.rowsAffected() > 0;
}

namespace {
DocumentRow readDocument(Sql& q) {
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toDate(),
            text(q.value(3)),   text(q.value(4)),   text(q.value(5))};
}
} // namespace

std::optional<DocumentRow> document(const QSqlDatabase& db, int id) {
    Sql q(db,
          "select document_id, person_id, Date, Document, Title, notes from Document where document_id = ?");
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    return readDocument(q);
}

QList<DocumentRow> documents(const QSqlDatabase& db, int personId) {
    Sql q(db, "select document_id, person_id, Date, Document, Title, notes from Document where person_id = ? "
              "order by Date nulls first, document_id");
    q.bind(personId).exec();
    QList<DocumentRow> rows;
    while (q.next())
        rows.append(readDocument(q));
    return rows;
}

// ---- training bookings ----

QList<leave::TrainingBooking> trainingBookings(const QSqlDatabase& db, int personId) {
    Sql q(db, "select t.tdate, t.Edate, coalesce(c.Title, '') from PersonTraining pt "
              "join Training t on t.Training_ID = pt.Training_ID "
              "left join Courses c on c.Course_ID = t.Course_ID "
              "where pt.person_id = ? order by t.tdate, t.Training_ID");
    q.bind(personId).exec();
    QList<leave::TrainingBooking> out;
    while (q.next())
        out.append({q.value(0).toDate(), q.value(1).toDate(), text(q.value(2)).trimmed()});
    return out;
}

QList<leave::TrainingBooking> trainingBookingsOverlapping(const QSqlDatabase& db, int personId,
                                                          const QDate& start, const QDate& end) {
    return leave::overlappingBookings(trainingBookings(db, personId), start, end);
}

// ---- lists of the dialogs ----

QStringList lineManagerNames(const QSqlDatabase& db) {
    Sql q(db, "select trim(Surname) || ', ' || trim(FirstNames) from Person where IsManager = 1 "
              "order by Surname, FirstNames");
    q.exec();
    QStringList out;
    while (q.next())
        out.append(text(q.value(0)));
    return out;
}

bool haslinemanagers(const QSqlDatabase& db) {
    return !Sql(db, "select 1 from Person where BlnDeleted <> 1 and HasLeft = 0 and IsManager = 1 limit 1")
                .execScalar()
                .isNull();
}

QStringList positionNames(const QSqlDatabase& db) {
    Sql q(db, "select Position_name from Position order by Position_name");
    q.exec();
    QStringList out;
    while (q.next())
        out.append(text(q.value(0)).trimmed());
    return out;
}

// ---- the unpaid-leave split ----

SplitIds writeUnpaidSplit(const QSqlDatabase& db, int personId, const leave::UnpaidSplit& split,
                          const QString& notes) {
    auto write = [&] {
        SplitIds ids;
        if (split.hasHoliday)
            ids.holidayId = insertHoliday(
                db, {0, personId, split.holidayFrom, split.holidayTo, split.holidayDays, notes.trimmed()});
        AbsenceRow a;
        a.personId = personId;
        a.startDate = split.absenceFrom;
        a.endDate = split.absenceTo;
        a.days = split.absenceDays;
        a.reason = QStringLiteral("U");
        ids.absenceId = insertAbsence(db, a);
        return ids;
    };
    WriteScope scope(db);
    const SplitIds ids = write();
    scope.commit();
    return ids;
}

} // namespace qf::subrecords
