#include "seed.h"

#include <QStringList>

#include "db.h"

namespace qf::test {

namespace {
Sql prepareInsert(const QSqlDatabase& db, const char* table, Columns columns, const char* idColumn) {
    QStringList names;
    QStringList marks;
    for (const auto& c : columns) {
        names << QString::fromLatin1(c.first);
        marks << QStringLiteral("?");
    }
    QString sql = QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(QString::fromLatin1(table), names.join(u','), marks.join(u','));
    if (names.isEmpty())
        sql = QStringLiteral("insert into %1 default values").arg(QString::fromLatin1(table));
    if (idColumn)
        sql += QStringLiteral(" returning ") + QString::fromLatin1(idColumn);
    Sql q(db, sql);
    for (const auto& c : columns)
        q.bind(c.second);
    return q;
}
} // namespace

int insertRow(const QSqlDatabase& db, const char* table, Columns columns, const char* idColumn) {
    return prepareInsert(db, table, columns, idColumn).execReturningId();
}

void insertRowNoId(const QSqlDatabase& db, const char* table, Columns columns) {
    prepareInsert(db, table, columns, nullptr).exec();
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> binds) {
    Sql q(db, sql);
    for (const QVariant& v : binds)
        q.bind(v);
    return q.execScalar();
}

int count(const QSqlDatabase& db, const QString& sql, std::initializer_list<QVariant> binds) {
    return scalar(db, sql, binds).toInt();
}

int addPerson(const QSqlDatabase& db, const QString& surname, const QString& firstNames, Columns more) {
    QList<QPair<const char*, QVariant>> all{{"Surname", surname}, {"FirstNames", firstNames}};
    for (const auto& c : more)
        all.append(c);
    QStringList names;
    QStringList marks;
    for (const auto& c : all) {
        names << QString::fromLatin1(c.first);
        marks << QStringLiteral("?");
    }
    Sql q(db, QStringLiteral("insert into Person (%1) values (%2) returning Person_ID")
                  .arg(names.join(u','), marks.join(u',')));
    for (const auto& c : all)
        q.bind(c.second);
    return q.execReturningId();
}

} // namespace qf::test
