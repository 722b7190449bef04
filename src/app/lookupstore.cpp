/*
 * Reads lookup tables and employee pick lists. LookupStore::rows reads a small table whole into
 * LookupRow values. The people lists instead keep one shared BulkSelect inside a LookupRows and
 * make each entry's text only when it is asked for. Table names, column names and where conditions
 * are program constants pasted into the SQL text, with nothing bound. The send-ahead calls pass
 * the same select text as the matching readers.
 */
#include "lookupstore.h"

#include <QStringBuilder>

#include "db.h"

namespace qf {

// For example, id 12 with " Smith " and "Ann " gives "12 - Smith, Ann".
QString personEntryText(int id, const QString& surname, const QString& firstNames) {
    // Built in one allocation: lists of every employee make one per entry.
    return QString::number(id) % QLatin1String(" - ") % surname.trimmed() % QLatin1String(", ") %
           firstNames.trimmed();
}

QStringList LookupRows::names() const {
    QStringList out;
    out.reserve(size());
    // Each entry's text is made in turn, through the row's text function or its name column.
    for (int r = 0; r < size(); ++r)
        out.append(name(r));
    return out;
}

QList<LookupRow> LookupRows::toList() const {
    QList<LookupRow> out;
    out.reserve(size());
    for (int r = 0; r < size(); ++r)
        out.append({id(r), name(r)});
    return out;
}

QString LookupRows::personEntry(const BulkSelect& result, int row) {
    // Column 0 is the id, 1 the surname and 2 the first names, as peopleSelect orders them.
    return personEntryText(result.toInt(row, 0), result.text(row, 1), result.text(row, 2));
}

QString LookupRows::surnameFirst(const BulkSelect& result, int row) {
    // Built in one allocation, as personEntryText is.
    return result.text(row, 1).trimmed() % QLatin1String(", ") % result.text(row, 2).trimmed();
}

namespace {

// A name column's text, trimmed; a missing name stays null, as the row-by-row reads had it.
QString textOf(const BulkSelect& q, int row, int column) {
    return q.isNull(row, column) ? QString() : q.text(row, column).trimmed();
}

} // namespace

QList<LookupRow> LookupStore::rows(const LookupTable& t) const {
    // A table without an id column selects the literal 0, so every id reads 0 and the order is by
    // name alone.
    const QString id = t.idColumn ? QString::fromLatin1(t.idColumn) : QStringLiteral("0");
    const QString name = QString::fromLatin1(t.nameColumn);
    QString order = name;
    if (t.idColumn)
        order += QStringLiteral(", ") + id;
    // For example, Company gives "select Company_ID, Company_Name from Company order by
    // Company_Name, Company_ID".
    const BulkSelect q(db_, QStringLiteral("select %1, %2 from %3 order by %4")
                                .arg(id, name, QString::fromLatin1(t.table), order));
    QList<LookupRow> out;
    out.reserve(q.size());
    for (int r = 0; r < q.size(); ++r)
        out.append({q.toInt(r, 0), textOf(q, r, 1)});
    return out;
}

QStringList lookupNames(const QList<LookupRow>& rows) {
    QStringList out;
    out.reserve(rows.size());
    for (const LookupRow& r : rows)
        out.append(r.name);
    return out;
}

QStringList LookupStore::names(const LookupTable& t) const {
    return lookupNames(rows(t));
}

namespace {

// The condition is pasted as given; the trailing Person_ID keeps equal names in a fixed order.
QString peopleSelect(const char* where) {
    return QStringLiteral("select Person_ID, Surname, FirstNames from Person where %1 "
                          "order by Surname, FirstNames, Person_ID")
        .arg(QLatin1String(where));
}

// Employees chosen by a condition of the program's own, each named by text, read in
// place.
LookupRows peopleInPlace(const QSqlDatabase& db, const char* where, LookupRows::Text text = LookupRows::personEntry,
                         bool withIds = true) {
    // The result is shared, so copies of the returned LookupRows keep it alive.
    return LookupRows(std::make_shared<const BulkSelect>(db, peopleSelect(where)), text, withIds);
}

const char* const kNotDeleted = "BlnDeleted <> 1";
const char* const kCurrent = "HasLeft = 0 and BlnDeleted <> 1";

} // namespace

LookupRows LookupStore::people() const {
    return peopleInPlace(db_, kNotDeleted);
}

void LookupStore::sendPeopleAhead() const {
    BulkSelect::sendAhead(db_, peopleSelect(kNotDeleted));
}

LookupRows LookupStore::currentPeople() const {
    return peopleInPlace(db_, kCurrent);
}

void LookupStore::sendCurrentPeopleAhead() const {
    BulkSelect::sendAhead(db_, peopleSelect(kCurrent));
}

LookupRows LookupStore::peopleByName() const {
    return peopleInPlace(db_, "BlnDeleted <> 1", LookupRows::surnameFirst, false);
}

LookupRows LookupStore::managers() const {
    return peopleInPlace(db_, "IsManager = 1 and BlnDeleted <> 1", LookupRows::surnameFirst, false);
}

QList<LookupRow> LookupStore::appraisers() const {
    // Converted to plain LookupRow values, so the query result is freed when this returns.
    return peopleInPlace(db_, "IsManager = 1", LookupRows::surnameFirst).toList();
}

} // namespace qf
