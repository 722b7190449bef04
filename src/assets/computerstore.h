#pragma once

#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "invoicestore.h"
#include "lookupstore.h"
#include "peripheralstore.h"
#include "rowversion.h"

namespace qf {

// The texts of a Computers row that the computer window shows and writes.
struct ComputerRecord {
    QString computerName;
    QString manufacturer;
    QString model;
    QString serialNumber;
    QString assetNumber;
    QString ram;
    QString hardDrive;
    std::optional<int> warrantyLength; // months; none is NULL
    QString warrantyRef;
    QString wcontactno;
    QString notes;
};

// A stored computer with its user, supplier and invoice (texts trimmed).
struct ComputerLoad {
    int computerId = 0;
    ComputerRecord record;
    std::optional<int> personId;
    QString personText; // "id - surname, first names", as the user list shows a person
    std::optional<int> supplierId;
    QString supplierName;
    std::optional<InvoiceRow> invoice;
    QString rowVersion; // of the Computers row
};

// One save of the computer window. Links that are none are not written: a new row
// leaves them NULL, a stored row keeps what it has. Texts are written as given.
struct ComputerSave {
    bool isNew = false;
    int computerId = 0; // the row to update when not new
    RowVersion rowVersion; // the row as the window loaded it; none: over whatever is stored
    int invoiceId = 0;  // the computer's invoice, 0 while it has none
    ComputerRecord record;
    std::optional<int> userId;
    std::optional<int> supplierId;
    std::optional<InvoiceWrite> invoice; // none: the invoice and the link stay as they are
    QList<NewPeripheral> newPeripherals;
};

// What a save stored: the ids the window keeps for its next save.
struct ComputerSaved {
    SaveOutcome outcome = SaveOutcome::Saved; // anything else: nothing was written
    int computerId = 0;
    int invoiceId = 0;
    QList<int> peripheralIds; // one per new peripheral, in order
    QString rowVersion;       // of the Computers row as saved
};

// A computer as the computer search and the computer picker list it (texts trimmed).
struct ComputerRow {
    int id = 0;
    QString name;
    QString model;
    QString manufacturer;
    QString serialNumber;
    QString assetNumber;
    QString user; // "Surname, FirstNames"; empty when the computer has no user
};

// The SQL of Computers (with their invoices and new peripherals). Throws DbError.
class ComputerStore {
public:
    explicit ComputerStore(const QSqlDatabase& db) : db_(db) {}

    // Throws AppError NotFound, "This computer could not be found in the database", when
    // there is no such computer.
    ComputerLoad load(int computerId) const;
    // The invoice, the computer row and the new peripherals in one transaction: all of
    // it or nothing. A stored computer is written only while its row is as it was loaded
    // (see claimRow); otherwise nothing is written and the outcome says why.
    ComputerSaved save(const ComputerSave& s) const;

    // Every computer with its user, by name.
    QList<ComputerRow> byName() const;
    // Every computer with its user, by asset number.
    QList<ComputerRow> byAssetNumber() const;
    // The person's computers, by asset number.
    QList<ComputerRow> ofPerson(int personId) const;
    // Every computer's name, trimmed, by name, with its Computer_ID.
    QList<LookupRow> names() const;

private:
    QSqlDatabase db_;
};

} // namespace qf
