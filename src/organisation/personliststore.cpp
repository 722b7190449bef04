/*
 * Builds the queries for the employee lists and the employee delete. Each list query selects the
 * id, surname, first names and one date, in that order, so PersonRows can read columns 0 to 3 by
 * position. people() wraps each select in a shared BulkSelect. The two fixed selects are kept as
 * constants, so the send-ahead calls send exactly the text that allEmployees and firstAiders run
 * later.
 */
#include "personliststore.h"

#include <QStringList>

#include "db.h"
#include "errors.h"

namespace qf {

namespace {

// Every query here selects Person_ID, Surname, FirstNames and one date, in that order.
PersonRows people(const QSqlDatabase& db, const QString& sql, const QVariantList& params = {}) {
    return PersonRows(std::make_shared<const BulkSelect>(db, sql, params));
}

const QString kPersonColumns = QStringLiteral("select Person_ID, Surname, FirstNames, DOB from Person ");

// The filters as "a = $1 and b = $2", numbered in the order given.
QString numbered(const QStringList& filters) {
    // For example, {"Position_ID = $%1", "Location_ID = $%1"} gives "Position_ID = $1 and
    // Location_ID = $2".
    QStringList out;
    for (qsizetype i = 0; i < filters.size(); ++i)
        out << filters.at(i).arg(i + 1);
    return out.join(QStringLiteral(" and "));
}

} // namespace

namespace {
// Person_ID comes last in the sort, so people with the same names always come back in one fixed
// order.
const QString kAllEmployees =
    kPersonColumns + QStringLiteral("where BlnDeleted <> 1 order by Surname, FirstNames, Person_ID");
} // namespace

PersonRows PersonListStore::allEmployees() const {
    return people(db_, kAllEmployees);
}

void PersonListStore::sendAllEmployeesAhead() const {
    BulkSelect::sendAhead(db_, kAllEmployees);
}

namespace {
// In personnel-number order: the order the list has always come back in.
const QString kFirstAiders =
    QStringLiteral("select Person_ID, Surname, FirstNames, firstaiderdate from Person "
                   "where firstaider = 1 and BlnDeleted <> 1 and HasLeft = 0 "
                   "order by Person_ID");
} // namespace

PersonRows PersonListStore::firstAiders() const {
    return people(db_, kFirstAiders);
}

void PersonListStore::sendFirstAidersAhead() const {
    BulkSelect::sendAhead(db_, kFirstAiders);
}

bool PersonListStore::isFirstAider(int personId) const {
    // coalesce makes a NULL firstaider read as false.
    return Sql(db_, QStringLiteral("select coalesce(firstaider, 0) = 1 from Person where Person_ID = ?"))
        .bind(personId)
        .execScalar()
        .toBool();
}

void PersonListStore::deleteEmployee(int personId) const {
    // Both updates share one scope, and the commit below is reached only if both succeed.
    WriteScope scope(db_);
    Sql(db_, QStringLiteral("update Computers set Person_ID = null where Person_ID = ?"))
        .bind(personId)
        .exec();
    Sql p(db_, QStringLiteral("update Person set BlnDeleted = 1, Company_ID = null where Person_ID = ?"));
    p.bind(personId).execOne(QStringLiteral("This employee no longer exists"));
    scope.commit();
}

PersonRows PersonListStore::searchGeneral(const GeneralCriteria& c) const {
    QString where = QStringLiteral("where BlnDeleted <> 1");
    if (!c.includeLeavers)
        where += QStringLiteral(" and HasLeft = 0");
    const QString order = QStringLiteral(" order by Surname, FirstNames, Person_ID");
    QVariantList params;
    // Each filter takes its placeholder number from params.size() after its own value is appended.
    // A number alone becomes $1, a surname alone becomes $1, and both together give $1 and $2.
    if (c.personnelNo) {
        params << *c.personnelNo;
        where += QStringLiteral(" and Person_ID = $%1").arg(params.size());
    }
    if (!c.surname.isEmpty()) {
        params << likeEscape(c.surname);
        // With a number the text may stand anywhere in the surname; alone it is a
        // prefix, of the lower-cased name as citext compares it, which an index serves.
        where += (c.personnelNo ? QStringLiteral(" and Surname like '%' || $%1 || '%'")
                                : QStringLiteral(" and lower(Surname::text) like lower($%1) || '%'"))
                     .arg(params.size());
    }
    // With neither a number nor a surname, only the deleted filter and the leavers filter apply,
    // so every matching employee is returned.
    return people(db_, kPersonColumns + where + order, params);
}

PersonRows PersonListStore::searchDates(const DateCriteria& c) const {
    QString where;
    // left takes precedence: when it is set, only leavers are returned, by FinishDate, whatever
    // includeLeavers says. Both bounds of between are included.
    if (c.left)
        where = QStringLiteral("where HasLeft = 1 and FinishDate between $1 and $2");
    else if (c.includeLeavers)
        where = QStringLiteral("where StartDate between $1 and $2");
    else
        where = QStringLiteral("where HasLeft = 0 and StartDate between $1 and $2");
    return people(db_, kPersonColumns + where + QStringLiteral(" and BlnDeleted <> 1 order by Person_ID"),
                  {c.from, c.to});
}

PersonRows PersonListStore::searchPositionLocation(std::optional<int> positionId,
                                                   std::optional<int> locationId) const {
    // Returns empty rows without running a query when neither id is given.
    if (!positionId && !locationId)
        return {};
    QStringList filters;
    QVariantList params;
    if (positionId) {
        filters << QStringLiteral("Position_ID = $%1");
        params << *positionId;
    }
    if (locationId) {
        filters << QStringLiteral("Location_ID = $%1");
        params << *locationId;
    }
    // Sorted by Surname and then Person_ID; first names are not used in the sort.
    return people(db_,
                  kPersonColumns + QStringLiteral("where ") + numbered(filters) +
                      QStringLiteral(" and BlnDeleted <> 1 order by Surname, Person_ID"),
                  params);
}

PersonRows PersonListStore::searchManagerDepartment(const QString& manager,
                                                    std::optional<int> departmentId) const {
    if (manager.isEmpty() && !departmentId)
        return {};
    QStringList filters;
    QVariantList params;
    if (!manager.isEmpty()) {
        filters << QStringLiteral("Line_Manager = $%1");
        params << manager;
    }
    if (departmentId) {
        filters << QStringLiteral("Department_ID = $%1");
        params << *departmentId;
    }
    return people(db_,
                  kPersonColumns + QStringLiteral("where ") + numbered(filters) +
                      QStringLiteral(" and BlnDeleted <> 1 order by Surname, Person_ID"),
                  params);
}

} // namespace qf
