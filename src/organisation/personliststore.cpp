#include "personliststore.h"

#include <QStringList>

#include "db.h"
#include "errors.h"

namespace qf {

namespace {

// Every query here selects Person_ID, Surname, FirstNames and one date, in that order.
QList<PersonRow> readPeople(Sql& q) {
    QList<PersonRow> rows;
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next())
        rows.append({q.toInt(0), q.value(1).toString(), q.value(2).toString(), q.toDate(3)});
    return rows;
}

const QString kPersonColumns = QStringLiteral("select Person_ID, Surname, FirstNames, DOB from Person ");

} // namespace

QList<PersonRow> PersonListStore::allEmployees() const {
    Sql q(db_,
          kPersonColumns + QStringLiteral("where BlnDeleted <> 1 order by Surname, FirstNames, Person_ID"));
    q.exec();
    return readPeople(q);
}

QList<PersonRow> PersonListStore::firstAiders() const {
    // In personnel-number order: the order the list has always come back in.
    Sql q(db_, QStringLiteral("select Person_ID, Surname, FirstNames, firstaiderdate from Person "
                              "where firstaider = 1 and BlnDeleted <> 1 and HasLeft = 0 order by Person_ID"));
    q.exec();
    return readPeople(q);
}

bool PersonListStore::isFirstAider(int personId) const {
    return Sql(db_, QStringLiteral("select coalesce(firstaider, 0) = 1 from Person where Person_ID = ?"))
        .bind(personId)
        .execScalar()
        .toBool();
}

void PersonListStore::deleteEmployee(int personId) const {
    WriteScope scope(db_);
    Sql(db_, QStringLiteral("update Computers set Person_ID = null where Person_ID = ?"))
        .bind(personId)
        .exec();
    Sql p(db_, QStringLiteral("update Person set BlnDeleted = 1, Company_ID = null where Person_ID = ?"));
    p.bind(personId).execOne(QStringLiteral("This employee no longer exists"));
    scope.commit();
}

QList<PersonRow> PersonListStore::searchGeneral(const GeneralCriteria& c) const {
    QString where = QStringLiteral("where BlnDeleted <> 1");
    if (!c.includeLeavers)
        where += QStringLiteral(" and HasLeft = 0");
    QString order = QStringLiteral(" order by Surname, FirstNames, Person_ID");
    if (c.personnelNo)
        where += QStringLiteral(" and Person_ID = ?");
    if (!c.surname.isEmpty()) {
        // With a number the text may stand anywhere in the surname; alone it is a
        // prefix, of the lower-cased name as citext compares it, which an index serves.
        where += c.personnelNo ? QStringLiteral(" and Surname like '%' || ? || '%'")
                               : QStringLiteral(" and lower(Surname::text) like lower(?) || '%'");
    }
    Sql q(db_, kPersonColumns + where + order);
    if (c.personnelNo)
        q.bind(*c.personnelNo);
    if (!c.surname.isEmpty())
        q.bind(likeEscape(c.surname));
    q.exec();
    return readPeople(q);
}

QList<PersonRow> PersonListStore::searchDates(const DateCriteria& c) const {
    QString where;
    if (c.left)
        where = QStringLiteral("where HasLeft = 1 and FinishDate between ? and ?");
    else if (c.includeLeavers)
        where = QStringLiteral("where StartDate between ? and ?");
    else
        where = QStringLiteral("where HasLeft = 0 and StartDate between ? and ?");
    Sql q(db_, kPersonColumns + where + QStringLiteral(" and BlnDeleted <> 1 order by Person_ID"));
    q.bind(c.from).bind(c.to).exec();
    return readPeople(q);
}

QList<PersonRow> PersonListStore::searchPositionLocation(std::optional<int> positionId,
                                                         std::optional<int> locationId) const {
    if (!positionId && !locationId)
        return {};
    QStringList filters;
    if (positionId)
        filters << QStringLiteral("Position_ID = ?");
    if (locationId)
        filters << QStringLiteral("Location_ID = ?");
    Sql q(db_, kPersonColumns + QStringLiteral("where ") + filters.join(QStringLiteral(" and ")) +
                   QStringLiteral(" and BlnDeleted <> 1 order by Surname, Person_ID"));
    if (positionId)
        q.bind(*positionId);
    if (locationId)
        q.bind(*locationId);
    q.exec();
    return readPeople(q);
}

QList<PersonRow> PersonListStore::searchManagerDepartment(const QString& manager,
                                                          std::optional<int> departmentId) const {
    if (manager.isEmpty() && !departmentId)
        return {};
    QStringList filters;
    if (!manager.isEmpty())
        filters << QStringLiteral("Line_Manager = ?");
    if (departmentId)
        filters << QStringLiteral("Department_ID = ?");
    Sql q(db_, kPersonColumns + QStringLiteral("where ") + filters.join(QStringLiteral(" and ")) +
                   QStringLiteral(" and BlnDeleted <> 1 order by Surname, Person_ID"));
    if (!manager.isEmpty())
        q.bind(manager);
    if (departmentId)
        q.bind(*departmentId);
    q.exec();
    return readPeople(q);
}

} // namespace qf
