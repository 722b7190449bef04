#pragma once

#include <functional>
#include <optional>

#include <QSqlDatabase>
#include <QString>

namespace qf {

// Several people work on one database at once, so a record window saves over a stored
// row only as it loaded it. A row's version is PostgreSQL's xmin, which every write of
// the row, by any connection, renews: a load reads it with the row as `xmin::text`, and
// the save claims the row with it (claimRow) before writing. When someone else got there
// first, the window's save writes nothing; the widget toolkit then merges (RowMerge): the
// boxes its user left alone take what is stored, and only a box both users changed is
// asked about. An action that goes with the row as the window showed it (an action added
// to a call, a booking on a programme) asks before it goes on over the stored row
// (saveOverStored).

// What became of a save over a stored row.
enum class SaveOutcome {
    Saved,
    ChangedMeanwhile, // someone else wrote the row since it was loaded; nothing was written
    Deleted,          // the row is gone or marked deleted; nothing was written
};

// The version a save expects the row to have: the one loaded with it, or none once the
// user has chosen to write over whatever is stored.
using RowVersion = std::optional<QString>;

// A table whose rows record windows save over.
struct VersionedTable {
    const char* table;
    const char* idColumn;
    // Rows with BlnDeleted = 1 count as deleted: a save must not bring them back.
    bool softDelete = false;
};

namespace versioned {
inline constexpr VersionedTable Person{"Person", "Person_ID", true};
inline constexpr VersionedTable Computers{"Computers", "Computer_ID"};
inline constexpr VersionedTable Peripherals{"Peripherals", "peripheral_ID", true};
inline constexpr VersionedTable Software{"Software", "Software_ID"};
inline constexpr VersionedTable HelpdeskCalls{"HelpdeskCalls", "Call_ID"};
inline constexpr VersionedTable Supplier{"Supplier", "Supplier_ID"};
inline constexpr VersionedTable SupplierOffice{"supplieroffice", "supplieroffice_id"};
inline constexpr VersionedTable Contact{"contact", "contact_id"};
inline constexpr VersionedTable Company{"Company", "Company_ID"};
inline constexpr VersionedTable Training{"Training", "Training_ID", true};
inline constexpr VersionedTable PettyCash{"pettycash", "pettyid"};
} // namespace versioned

// A stored row as a window loads it, with its version.
template <class Row> struct Versioned {
    Row row;
    QString version;
};

// A row a store found (or nothing, for a row that is gone) with the version it carries.
template <class Row>
std::optional<Versioned<Row>> versionedOf(const std::optional<Row>& found, QString Row::*version) {
    if (!found)
        return std::nullopt;
    return Versioned<Row>{*found, (*found).*version};
}

// The first step of a save over a stored row, inside the write scope that then writes
// it: locks the row until that transaction ends, so that nobody writes it in between,
// and tells whether the save may go on. On anything but Saved the caller writes nothing
// and returns the outcome, letting its scope roll back. A lock that another user's open
// work holds is waited for as long as the session's lock timeout allows.
SaveOutcome claimRow(const QSqlDatabase& db, const VersionedTable& table, int id, const RowVersion& loaded);

// The same for a table that holds one row and has no key (the options row). A table
// without its row has the version "" (as loaded, and as found). The whole table is
// locked against other writers until the transaction ends, so that nobody adds the row
// in between either.
SaveOutcome claimOnlyRow(const QSqlDatabase& db, const char* table, const RowVersion& loaded);

// What a save over a stored row did, and the row's version as the save left it.
struct RowWritten {
    SaveOutcome outcome = SaveOutcome::Saved;
    QString version; // when Saved
};

// A save over a stored row in a write scope of its own: claims the row (claimRow) and, when
// the claim holds and writeRow is set, writes it through write. A save that leaves the row
// as it is stored still claims it, so that a change made meanwhile is found. The statements
// that write runs are best prepared before the call, so that they outlive the scope.
RowWritten writeOverStored(const QSqlDatabase& db, const VersionedTable& table, int id,
                           const RowVersion& loaded, bool writeRow, const std::function<void()>& write);

// The row's version as this connection sees it: read inside the transaction of a write,
// the version that write gave the row, which the window keeps for its next save. Empty
// when there is no such row.
QString currentVersion(const QSqlDatabase& db, const VersionedTable& table, int id);

} // namespace qf
