#pragma once

#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "bulkselect.h"
#include "invoicestore.h"
#include "lookupstore.h"
#include "rowversion.h"
#include "supplierpickstore.h"

namespace qf {

// A software product with its licence counts (texts trimmed). licenses none: unlicensed.
struct SoftwareRow {
    int id = 0;
    QString manufacturer;
    QString product;
    QString version;
    std::optional<int> licenses;
    int licensesUsed = 0;
};

// Every product as the software lists show it, read in place (texts trimmed; licenses
// none: unlicensed).
class SoftwareRows : public SharedRows {
public:
    using SharedRows::SharedRows;

    int id(int row) const { return result_->toInt(row, 0); }
    QString manufacturer(int row) const { return result_->text(row, 1).trimmed(); }
    QString product(int row) const { return result_->text(row, 2).trimmed(); }
    QString version(int row) const { return result_->text(row, 3).trimmed(); }
    std::optional<int> licenses(int row) const {
        return result_->isNull(row, 4) ? std::nullopt : std::optional<int>(result_->toInt(row, 4));
    }
    int licensesUsed(int row) const { return result_->toInt(row, 5); }
    // The same products as the entries of a lookup box, "manufacturer product version",
    // each text made when the box shows it.
    LookupRows entries() const;
};

// A stored product with its invoice and supplier, for the software window.
struct SoftwareLoad {
    SoftwareRow product;
    std::optional<InvoiceRow> invoice;
    std::optional<SupplierRow> supplier;
    QString rowVersion; // of the Software row
};

// One OK of the software window, stored as given on a new product as on a stored one:
// licenses none is an unlicensed product, supplierId none a product without supplier,
// invoice none a product without invoice (a stored invoice row is unlinked, not
// removed). The invoice row is inserted for a new product (and for a stored one that
// has none) and updated otherwise.
struct SoftwareSave {
    bool isNew = false;
    int softwareId = 0;
    RowVersion rowVersion; // the row as the window loaded it; none: over whatever is stored
    bool writeRow = true;  // false: the product and its invoice stay as stored
    int invoiceId = 0;
    QString manufacturer;
    QString product;
    QString version;
    std::optional<int> licenses;
    std::optional<int> supplierId;
    std::optional<InvoiceWrite> invoice;
};

struct SoftwareSaved {
    SaveOutcome outcome = SaveOutcome::Saved; // anything else: nothing was written
    int softwareId = 0;
    int invoiceId = 0;
    QString rowVersion; // of the product as written, as load() reads it
};

// A product installed on a computer (texts trimmed).
struct InstalledRow {
    int softwareId = 0;
    QString manufacturer;
    QString product;
    QString version;
};

enum class InstallResult { Installed, AlreadyInstalled };

struct TopUpResult {
    enum Outcome { Added, BelowZero, OutOfRange } outcome = Added;
    qint64 total = 0; // the new total; refused, the total it would have been
};

// The SQL of Software, its installations (ComputerSoftware) and its licence counts.
// Throws DbError.
class SoftwareStore {
public:
    explicit SoftwareStore(const QSqlDatabase& db) : db_(db) {}

    // Every product, by manufacturer, product and id.
    SoftwareRows listed() const;
    // Sends listed()'s select ahead (BulkSelect::sendAhead).
    void sendListedAhead() const;
    // Throws AppError NotFound, "This software product could not be found in the
    // database", when there is no such product.
    SoftwareLoad load(int softwareId) const;
    // The same, nothing when there is no such product.
    std::optional<SoftwareLoad> find(int softwareId) const;
    // The invoice and the product in one transaction. A stored product is written only
    // while its row is as it was loaded (see claimRow); otherwise nothing is written and
    // the outcome says why. Without writeRow nothing is written, but the product is
    // claimed all the same.
    SoftwareSaved save(const SoftwareSave& s) const;

    // Adds n to the stored licence count (an unlicensed product counts 0), in one
    // statement so that a top-up made meanwhile is kept. A total below zero or beyond the
    // 16-bit licence range is refused and nothing changes. A product that is gone throws
    // as load() does.
    TopUpResult addLicences(int softwareId, int n) const;

    // The computer's installed products, in the order they were installed.
    QList<InstalledRow> installedOn(int computerId) const;
    // Records the installation and counts one more licence used, together. A product
    // already installed on the computer (by another window, too) changes nothing.
    InstallResult install(int computerId, int softwareId) const;
    // Removes the installation and counts one licence used less, together; false (and
    // nothing changed) when the product was not installed there.
    bool uninstall(int computerId, int softwareId) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
