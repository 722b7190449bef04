/*
 * Runs TrainingStore's SQL on the database handle it holds. Reads return rows or plain values, and
 * lookups of people and courses go through LookupStore. Each write runs inside a WriteScope that
 * commits only at its end, so the statements of one user action commit together or not at all.
 * Writes to a stored programme pass through onLoadedProgramme, which first claims the Training row
 * against the version the window loaded; when the claim fails it returns that outcome without
 * running the statement. The insert returns the new id and, when asked, the new row's version.
 */
#include "trainingstore.h"

#include <QStringList>

#include "db.h"
#include "trainingrules.h"

namespace qf {

namespace {

QList<LookupRow> readPeople(Sql& q) {
    QList<LookupRow> out;
    // Reserves only when size reports a positive count. Column 0 is used both as the id and as the
    // start of the shown text.
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next()) {
        const int id = q.toInt(0);
        out.append({id, training::personText(id, q.value(1).toString(), q.value(2).toString())});
    }
    return out;
}

QVariant priceOrNull(const std::optional<Money>& price) {
    return price ? price->toVariant() : nullText();
}

// The programme's columns in the order both its insert and its update name them: the
// update stores every field it is given, as the insert does.
Sql& bindProgramme(Sql& q, const Programme& p) {
    // These eight binds fill the columns in order. Callers append any further parameters after
    // them, as updateProgramme does with the id for its where clause.
    return q.bind(dateOrNull(p.start))
        .bind(dateOrNull(p.end))
        .bind(textValue(p.time))
        .bind(p.courseId)
        .bind(textValue(p.location))
        .bind(textValue(p.instructor))
        .bind(textValue(p.description))
        .bind(priceOrNull(p.price));
}

// Runs the prepared statement (unless told not to) on the programme only as it was loaded
// (see claimRow), in one write scope with the claim; version, when given, receives the
// row's version as it is then.
SaveOutcome onLoadedProgramme(const QSqlDatabase& db, int trainingId, const RowVersion& loaded, Sql& write,
                              bool run = true, QString* version = nullptr) {
    // The claim, the write and the version read share this scope. Returning early on a failed
    // claim skips commit, so nothing is written.
    WriteScope scope(db);
    const SaveOutcome claimed = claimRow(db, versioned::Training, trainingId, loaded);
    if (claimed != SaveOutcome::Saved)
        return claimed;
    if (run)
        write.exec();
    if (version)
        *version = currentVersion(db, versioned::Training, trainingId);
    scope.commit();
    return SaveOutcome::Saved;
}

} // namespace

LookupRows TrainingStore::bookableEmployees() const {
    return LookupStore(db_).currentPeople();
}

void TrainingStore::sendBookableEmployeesAhead() const {
    LookupStore(db_).sendCurrentPeopleAhead();
}

QList<LookupRow> TrainingStore::courses() const {
    return LookupStore(db_).rows(lookups::Course);
}

int TrainingStore::addCourse(const QString& title) const {
    return Sql(db_, QStringLiteral("insert into Courses (Title) values (?) returning Course_ID"))
        .bind(textValue(title.trimmed()))
        .execReturningId();
}

std::optional<Programme> TrainingStore::programme(int id) const {
    // The left join keeps a programme whose course row is gone: the last column then reads false
    // and the title is null. xmin::text is PostgreSQL's row version, kept in p.version.
    Sql q(db_, QStringLiteral("select t.Training_ID, t.tdate, t.Edate, t.TTime, t.Course_ID, c.Title, "
                              "t.Location, t.Instructor, t.Description, t.price, t.xmin::text, "
                              "c.Course_ID is not null "
                              "from Training t left join Courses c on c.Course_ID = t.Course_ID "
                              "where t.Training_ID = ? and t.BlnDeleted <> 1"));
    q.bind(id).exec();
    if (!q.next())
        return std::nullopt;
    Programme p;
    p.id = q.toInt(0);
    p.start = q.toDate(1);
    p.end = q.toDate(2);
    p.time = q.value(3).toString();
    p.courseId = q.toInt(4);
    p.title = q.value(5).toString();
    p.location = q.value(6).toString();
    p.instructor = q.value(7).toString();
    p.description = q.value(8).toString();
    p.price = Money::fromVariant(q.value(9));
    p.version = q.value(10).toString();
    p.courseListed = q.toBool(11);
    return p;
}

QList<LookupRow> TrainingStore::bookings(int trainingId) const {
    Sql q(db_, QStringLiteral("select p.Person_ID, p.Surname, p.FirstNames from PersonTraining b "
                              "join Person p on p.Person_ID = b.person_id where b.Training_ID = ? "
                              "order by p.Surname, p.FirstNames, p.Person_ID"));
    q.bind(trainingId).exec();
    return readPeople(q);
}

int TrainingStore::insertProgramme(const Programme& p, const QList<int>& personIds, QString* version) const {
    // Both statements are prepared before the transaction begins, so that they are
    // released only after a refused booking has rolled it back.
    Sql programme(db_, QStringLiteral("insert into Training (tdate, Edate, TTime, Course_ID, Location, "
                                      "Instructor, Description, price) values (?, ?, ?, ?, ?, ?, ?, ?) "
                                      "returning Training_ID"));
    Sql booking(db_, QStringLiteral("insert into PersonTraining (person_id, Training_ID) "
                                    "select unnest(?::integer[]), ?"));
    WriteScope scope(db_);
    // The id returned here is bound as the Training_ID of every booking below.
    const int id = bindProgramme(programme, p).execReturningId();
    if (!personIds.isEmpty()) {
        QStringList ids;
        for (int personId : personIds)
            ids << QString::number(personId);
        // All employees go in one statement as a PostgreSQL array literal: ids 12 and 40 give
        // "{12,40}". unnest then yields one row per id, each paired with the new programme's id.
        booking.bind(u'{' + ids.join(u',') + u'}').bind(id).exec();
    }
    if (version)
        *version = currentVersion(db_, versioned::Training, id);
    scope.commit();
    return id;
}

SaveOutcome TrainingStore::updateProgramme(int id, const Programme& p, const RowVersion& loaded,
                                           bool writeRow, QString* version) const {
    Sql q(db_, QStringLiteral("update Training set tdate = ?, Edate = ?, TTime = ?, Course_ID = ?, "
                              "Location = ?, Instructor = ?, Description = ?, price = ? "
                              "where Training_ID = ?"));
    // The id is bound ninth, after bindProgramme's eight values, to match the where clause.
    bindProgramme(q, p).bind(id);
    return onLoadedProgramme(db_, id, loaded, q, writeRow, version);
}

SaveOutcome TrainingStore::book(int trainingId, int personId, const RowVersion& loaded) const {
    Sql q(db_, QStringLiteral("insert into PersonTraining (person_id, Training_ID) values (?, ?)"));
    q.bind(personId).bind(trainingId);
    return onLoadedProgramme(db_, trainingId, loaded, q);
}

SaveOutcome TrainingStore::unbook(int trainingId, int personId, const RowVersion& loaded) const {
    // Deleting a booking that is not there affects no rows, and the call still returns Saved once
    // the claim succeeds.
    Sql q(db_, QStringLiteral("delete from PersonTraining where person_id = ? and Training_ID = ?"));
    q.bind(personId).bind(trainingId);
    return onLoadedProgramme(db_, trainingId, loaded, q);
}

namespace {
// Same-day programmes come newest first too, so the order is the same at every load.
const QString kProgrammeList =
    QStringLiteral("select t.Training_ID, c.Title, t.tdate, t.TTime, t.Location, t.Instructor "
                   "from Training t join Courses c on c.Course_ID = t.Course_ID "
                   "where t.BlnDeleted <> 1 order by t.tdate desc nulls last, t.Training_ID desc");
} // namespace

ProgrammeRows TrainingStore::programmeList() const {
    // The result is held in a shared BulkSelect, so copies of ProgrammeRows read the same rows.
    return ProgrammeRows(std::make_shared<const BulkSelect>(db_, kProgrammeList));
}

void TrainingStore::sendProgrammeListAhead() const {
    // This uses the same kProgrammeList text as programmeList, so the select sent here is the one
    // the list reads next.
    BulkSelect::sendAhead(db_, kProgrammeList);
}

void TrainingStore::markDeleted(int id) const {
    // Only the flag changes. programme() and the list query skip the row from then on through
    // BlnDeleted <> 1, and its PersonTraining rows are left in place.
    Sql(db_, QStringLiteral("update Training set BlnDeleted = 1 where Training_ID = ?")).bind(id).exec();
}

} // namespace qf
