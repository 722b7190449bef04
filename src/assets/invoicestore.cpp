/*
 * Reads and writes rows of Invoices on the connection the store holds. invoiceOfBoxes turns a
 * window's date, number and price boxes into an InvoiceWrite, or none when all three are blank.
 * write() then inserts when the window has no invoice id yet and updates the stored row otherwise,
 * returning the id the window keeps for its next save. update() goes through execOne with its
 * message, so a row gone meanwhile becomes an error, not a silent no-op.
 */
#include "invoicestore.h"

#include "assetsql.h"
#include "dates.h"
#include "db.h"
#include "errors.h"

namespace qf {

// Only the date is trimmed, for the blank test and the parse; number and price go on untrimmed.
// Example: date "", number " ", price "12.50" is not all blank, so an invoice is returned carrying
// price "12.50".
std::optional<InvoiceWrite> invoiceOfBoxes(const ShortDate& shortdate, const QString& date,
                                           const QString& number, const QString& price) {
    const QString day = date.trimmed();
    if (day.isEmpty() && number.trimmed().isEmpty() && price.trimmed().isEmpty())
        return std::nullopt;
    return InvoiceWrite{shortdate.parse(day), number, price};
}

std::optional<InvoiceRow> InvoiceStore::load(int invoiceId) const {
    Sql q(db_, QStringLiteral("select Invoice_ID, InvoiceDate, InvoiceNumber, Price from Invoices "
                              "where Invoice_ID = ?"));
    q.bind(invoiceId).exec();
    if (!q.next())
        return std::nullopt;
    // Columns start at 0 here; the device load reads the same four invoice columns from offset 13
    // of its join.
    return readInvoice(q, 0);
}

int InvoiceStore::insert(const InvoiceWrite& invoice) const {
    return Sql(db_,
               QStringLiteral("insert into Invoices (InvoiceDate, InvoiceNumber, Price) values (?, ?, ?) "
                              "returning Invoice_ID"))
        .bind(dateOrNull(invoice.date))
        .bind(textValue(invoice.number))
        .bind(textValue(invoice.price))
        .execReturningId();
}

void InvoiceStore::update(int invoiceId, const InvoiceWrite& invoice) const {
    Sql q(db_, QStringLiteral(
                   "update Invoices set InvoiceDate = ?, InvoiceNumber = ?, Price = ? where Invoice_ID = ?"));
    q.bind(dateOrNull(invoice.date))
        .bind(textValue(invoice.number))
        .bind(textValue(invoice.price))
        .bind(invoiceId)
        .execOne(QStringLiteral("The invoice of this record no longer exists"));
}

// An id of 0 means the window has no invoice row yet, so the first save inserts and every later
// save updates the id returned here.
int InvoiceStore::write(int invoiceId, const InvoiceWrite& invoice) const {
    if (invoiceId == 0)
        return insert(invoice);
    update(invoiceId, invoice);
    return invoiceId;
}

} // namespace qf
