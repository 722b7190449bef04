#pragma once

#include <memory>
#include <optional>

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "bulkselect.h"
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

// One save of the computer window: every column is written, texts as given, a link that
// is none as NULL.
struct ComputerSave {
    bool isNew = false;
    int computerId = 0;    // the row to update when not new
    RowVersion rowVersion; // the row as the window loaded it; none: over whatever is stored
    bool writeRow = true;  // false: the row and its invoice stay as stored (new peripherals go in)
    int invoiceId = 0;     // the computer's invoice, 0 while it has none
    ComputerRecord record;
    std::optional<int> userId;
    std::optional<int> supplierId;
    std::optional<InvoiceWrite> invoice; // none: no invoice; a stored one is unlinked, its row kept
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
// Computers as the lists show them, read in place from the query's result: a row's texts
// (trimmed) are made only when they are asked for. Copies share the result.
class ComputerRows : public SharedRows {
public:
    ComputerRows() = default;
    // rows: Computer_ID, ComputerName, Model, Manufacturer, SerialNumber, AssetNumber,
    // Person_ID, and then either the user's Surname and FirstNames or, with users given,
    // nothing more: users then holds Person_ID, Surname and FirstNames of every user.
    explicit ComputerRows(std::shared_ptr<const BulkSelect> rows,
                          std::shared_ptr<const BulkSelect> users = {});

    int id(int row) const { return result_->toInt(row, 0); }
    QString name(int row) const { return result_->text(row, 1).trimmed(); }
    QString model(int row) const { return result_->text(row, 2).trimmed(); }
    QString manufacturer(int row) const { return result_->text(row, 3).trimmed(); }
    QString serialNumber(int row) const { return result_->text(row, 4).trimmed(); }
    QString assetNumber(int row) const { return result_->text(row, 5).trimmed(); }
    // "Surname, FirstNames"; empty when the computer has no user.
    QString user(int row) const;

private:
    std::shared_ptr<const BulkSelect> users_;
    std::shared_ptr<const RowOfId> userAt_; // Person_ID to its row in users_
};

// The SQL of Computers (with their invoices and new peripherals). Throws DbError.
class ComputerStore {
public:
    explicit ComputerStore(const QSqlDatabase& db) : db_(db) {}

    // Throws AppError NotFound, "This computer could not be found in the database", when
    // there is no such computer.
    ComputerLoad load(int computerId) const;
    // The same, nothing when there is no such computer.
    std::optional<ComputerLoad> find(int computerId) const;
    // The invoice, the computer row and the new peripherals in one transaction: all of
    // it or nothing. A stored computer is written only while its row is as it was loaded
    // (see claimRow); otherwise nothing is written and the outcome says why. Without
    // writeRow, only the new peripherals are stored, on a computer that is still there.
    ComputerSaved save(const ComputerSave& s) const;

    // Every computer with its user, by name.
    ComputerRows byName() const;
    // Every computer with its user, by asset number.
    ComputerRows byAssetNumber() const;
    // The person's computers, by asset number.
    ComputerRows ofPerson(int personId) const;
    // Sends ofPerson()'s select ahead (BulkSelect::sendAhead).
    void sendOfPersonAhead(int personId) const;
    // Every computer's name, trimmed, by name, with its Computer_ID.
    LookupRows names() const;
    // Sends names()'s select ahead (BulkSelect::sendAhead).
    void sendNamesAhead() const;

private:
    QSqlDatabase db_;
};

} // namespace qf
