#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include "adminrules.h"

namespace qf {

// The options row and the salary-increase run. Throws DbError.
class OptionsStore {
public:
    explicit OptionsStore(const QSqlDatabase& db) : db_(db) {}

    // Writes what the options window's OK stores. The language is written only when
    // it changes; a row added to an empty table takes newRowLanguage instead.
    void save(const admin::OptionsValues& values, const QString& newRowLanguage) const;

    // Raises the salary of every current employee who has one (not deleted, not left)
    // by the percentage: each first gets a job-history row closing the period at the
    // old salary, then the new salary dated today with the note. One transaction:
    // all employees or none. Returns how many were raised.
    int raiseSalaries(const admin::Percentage& percent, const QString& note, const QDate& today) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
