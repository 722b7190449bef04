#pragma once

#include <optional>

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace qf {

// One purchase invoice as stored. Number and price are the texts the windows stored.
struct InvoiceRow {
    int id = 0;
    QDate date; // invalid when none was entered
    QString number;
    QString price;
};

// What a window writes to its invoice row. An invalid date stores no date, on a new row
// as on a stored one.
struct InvoiceWrite {
    QDate date;
    QString number;
    QString price;
};

class ShortDate;

// The invoice a window's three boxes give, the number and the price as the window stores
// them: none when every box is blank, so that no empty invoice is stored. A date box that
// holds no date stores no date.
std::optional<InvoiceWrite> invoiceOfBoxes(const ShortDate& shortdate, const QString& date,
                                           const QString& number, const QString& price);

// The SQL of Invoices. Each computer, software product, printer, scanner and monitor
// has an invoice row of its own, which its window inserts once and then updates
// through the stored id. Throws DbError.
class InvoiceStore {
public:
    explicit InvoiceStore(const QSqlDatabase& db) : db_(db) {}

    std::optional<InvoiceRow> load(int invoiceId) const;
    // Returns the new Invoice_ID.
    int insert(const InvoiceWrite& invoice) const;
    // Throws AppError NotFound when there is no such row.
    void update(int invoiceId, const InvoiceWrite& invoice) const;
    // Inserts when invoiceId is 0, updates otherwise; returns the row's id.
    int write(int invoiceId, const InvoiceWrite& invoice) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
