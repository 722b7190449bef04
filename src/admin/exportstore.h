#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace qf {

// One current employee's name and address, as stored (a NULL as an empty text).
struct AddressRow {
    QString title;
    QString firstNames;
    QString surname;
    QString address1;
    QString address2;
    QString address3;
    QString postCode;
};

// One current employee's salary line. salary is the column's decimal text as the server
// gives it ("25000.5000"), empty when no salary is stored.
struct SalaryRow {
    int personId = 0;
    QString title;
    QString firstNames;
    QString surname;
    QString salary;
};

// What Tools > Export reads: the current employees (not deleted, not left). Throws DbError.
class ExportStore {
public:
    explicit ExportStore(const QSqlDatabase& db) : db_(db) {}

    // In the order they were added (by id).
    QList<AddressRow> namesAndAddresses() const;
    // By surname, then first names, then id.
    QList<SalaryRow> salaries() const;

private:
    QSqlDatabase db_;
};

} // namespace qf
