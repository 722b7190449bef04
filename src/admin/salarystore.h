#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "adminrules.h"

namespace qf {

// The salary-increase run of the options window. Throws DbError.
class SalaryStore {
public:
    explicit SalaryStore(const QSqlDatabase& db) : db_(db) {}

    // Raises the salary of every current employee who has one (not deleted, not left)
    // by the percentage: each first gets a job-history row closing the period at the
    // old salary, then the new salary dated today with the note. One transaction:
    // all employees or none. Returns how many were raised.
    int raiseSalaries(const admin::Percentage& percent, const QString& note, const QDate& today) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
