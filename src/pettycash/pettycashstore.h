#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace qf {

// One movement of the petty-cash book as stored: amount is the signed text ("+25.00").
struct PettyCashRow {
    int id = 0;
    QDate date;
    QString amount;
    QString reason;
};

// All SQL of the petty-cash book. Every write is one statement; an edit or delete of a
// row that is no longer there throws AppError NotFound. Throws DbError.
class PettyCashStore {
public:
    explicit PettyCashStore(const QSqlDatabase& db) : db_(db) {}

    // Every movement, newest day first and, within a day, the latest entered first.
    QList<PettyCashRow> book() const;
    // Stores a movement and returns its pettyid.
    int add(const QDate& date, const QString& amount, const QString& reason) const;
    void update(int id, const QDate& date, const QString& amount, const QString& reason) const;
    void remove(int id) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
