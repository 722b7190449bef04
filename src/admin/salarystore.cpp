#include "salarystore.h"

#include <QStringList>

#include "db.h"

namespace qf {

namespace {

// An array literal of program-made numbers, bound as one value.
QString arrayLiteral(const QStringList& items) {
    return u'{' + items.join(u',') + u'}';
}

// Rows written per statement.
constexpr qsizetype kBatch = 5000;

} // namespace

int SalaryStore::raiseSalaries(const admin::Percentage& percent, const QString& note,
                               const QDate& today) const {
    // Statements are made before the write scope and so outlive it: a statement the
    // server refused is freed only once its transaction is rolled back.
    // The rows stay locked until the end, so that what is raised is what was read.
    Sql read(db_, QStringLiteral("select Person_ID, Salary from Person "
                                 "where BlnDeleted <> 1 and HasLeft = 0 and Salary is not null "
                                 "order by Person_ID for update"));
    Sql close(
        db_, QStringLiteral("insert into JobHistory (person_id, date_from, date_to, Position, salary, notes) "
                            "select p.Person_ID, coalesce(p.JHDate, p.StartDate), ?, "
                            "pos.Position_name, p.Salary, btrim(p.jhnote) "
                            "from Person p left join Position pos on pos.PositionID = p.Position_ID "
                            "where p.Person_ID = any(?::integer[]) order by p.Person_ID"));
    Sql raise(db_, QStringLiteral("update Person p set Salary = v.salary, JHDate = ?, jhnote = ? "
                                  "from unnest(?::integer[], ?::numeric[]) as v(id, salary) "
                                  "where p.Person_ID = v.id"));
    WriteScope scope(db_);
    read.exec();
    QStringList ids;
    QStringList salaries;
    while (read.next()) {
        const int id = read.value(0).toInt();
        const auto salary = Money::fromVariant(read.value(1));
        const auto raised = salary ? admin::raiseSalary(*salary, percent) : std::nullopt;
        if (!raised)
            throw AppError(errnum::CommandFailed,
                           QStringLiteral("The new salary of employee %1 is too large to be stored").arg(id));
        ids << QString::number(id);
        salaries << raised->toString(4);
    }
    for (qsizetype at = 0; at < ids.size(); at += kBatch) {
        const QString batchIds = arrayLiteral(ids.mid(at, kBatch));
        close.bind(today).bind(batchIds).exec();
        raise.bind(today).bind(note).bind(batchIds).bind(arrayLiteral(salaries.mid(at, kBatch))).exec();
    }
    scope.commit();
    return int(ids.size());
}

} // namespace qf
