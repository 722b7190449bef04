#include "lookupstore.h"

#include <QStringBuilder>

#include "db.h"

namespace qf {

QString personEntryText(int id, const QString& surname, const QString& firstNames) {
    // Built in one allocation: lists of every employee make one per entry.
    return QString::number(id) % QLatin1String(" - ") % surname.trimmed() % QLatin1String(", ") %
           firstNames.trimmed();
}

QStringList LookupRows::names() const {
    QStringList out;
    out.reserve(size());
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
    return personEntryText(result.toInt(row, 0), result.text(row, 1), result.text(row, 2));
}

QList<LookupRow> LookupStore::rows(const LookupTable& t) const {
    const QString id = t.idColumn ? QString::fromLatin1(t.idColumn) : QStringLiteral("0");
    const QString name = QString::fromLatin1(t.nameColumn);
    QString order = name;
    if (t.idColumn)
        order += QStringLiteral(", ") + id;
    Sql q(db_, QStringLiteral("select %1, %2 from %3 order by %4")
                   .arg(id, name, QString::fromLatin1(t.table), order));
    q.exec();
    QList<LookupRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next())
        out.append({q.toInt(0), q.text(1).trimmed()});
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

// Employees chosen by a condition of the program's own, by surname, first names and id,
// each named by the given form of (id, trimmed surname, trimmed first names).
template <class Name>
QList<LookupRow> personRows(const QSqlDatabase& db, const char* where, const Name& name) {
    Sql q(db, QStringLiteral("select Person_ID, Surname, FirstNames from Person where %1 "
                             "order by Surname, FirstNames, Person_ID")
                  .arg(QLatin1String(where)));
    q.exec();
    QList<LookupRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next()) {
        const int id = q.toInt(0);
        out.append({id, name(id, q.text(1).trimmed(), q.text(2).trimmed())});
    }
    return out;
}

QString surnameFirst(int, const QString& surname, const QString& firstNames) {
    return surname + QStringLiteral(", ") + firstNames;
}

// Employees chosen by a condition of the program's own, as "id - surname, first names",
// read in place.
LookupRows peopleInPlace(const QSqlDatabase& db, const char* where) {
    return LookupRows(std::make_shared<const BulkSelect>(
                          db, QStringLiteral("select Person_ID, Surname, FirstNames from Person where %1 "
                                             "order by Surname, FirstNames, Person_ID")
                                  .arg(QLatin1String(where))),
                      LookupRows::personEntry);
}

} // namespace

LookupRows LookupStore::people() const {
    return peopleInPlace(db_, "BlnDeleted <> 1");
}

LookupRows LookupStore::currentPeople() const {
    return peopleInPlace(db_, "HasLeft = 0 and BlnDeleted <> 1");
}

QList<LookupRow> LookupStore::peopleByName() const {
    return personRows(db_, "BlnDeleted <> 1", surnameFirst);
}

QList<LookupRow> LookupStore::managers() const {
    return personRows(db_, "IsManager = 1 and BlnDeleted <> 1", surnameFirst);
}

QList<LookupRow> LookupStore::appraisers() const {
    return personRows(db_, "IsManager = 1", surnameFirst);
}

} // namespace qf
