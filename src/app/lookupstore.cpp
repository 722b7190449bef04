#include "lookupstore.h"

#include "db.h"

namespace qf {

namespace {

QString text(const QVariant& v) {
    return v.isNull() ? QString() : v.toString();
}

} // namespace

QString personEntryText(int id, const QString& surname, const QString& firstNames) {
    return QString::number(id) + QStringLiteral(" - ") + surname.trimmed() + QStringLiteral(", ") +
           firstNames.trimmed();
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
        out.append({q.value(0).toInt(), text(q.value(1)).trimmed()});
    return out;
}

QStringList LookupStore::names(const LookupTable& t) const {
    QStringList out;
    for (const LookupRow& r : rows(t))
        out.append(r.name);
    return out;
}

QList<LookupRow> LookupStore::people() const {
    Sql q(db_, "select Person_ID, Surname, FirstNames from Person where BlnDeleted <> 1 "
               "order by Surname, FirstNames, Person_ID");
    q.exec();
    QList<LookupRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next()) {
        const int id = q.value(0).toInt();
        out.append({id, personEntryText(id, text(q.value(1)), text(q.value(2)))});
    }
    return out;
}

QList<LookupRow> LookupStore::peopleByName() const {
    Sql q(db_, "select Person_ID, Surname, FirstNames from Person where BlnDeleted <> 1 "
               "order by Surname, FirstNames, Person_ID");
    q.exec();
    QList<LookupRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next())
        out.append({q.value(0).toInt(),
                    text(q.value(1)).trimmed() + QStringLiteral(", ") + text(q.value(2)).trimmed()});
    return out;
}

} // namespace qf
