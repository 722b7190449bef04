#pragma once

#include <array>
#include <optional>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "lookupstore.h"
#include "rowversion.h"

namespace qf {

// The lookup tables the generic list may show and delete from (Company, Department,
// Location, Position), matched by name ignoring letter case (the database folds
// unquoted names, so "Position_Name" and "Position_name" are one column). Only the
// program's own triples exist; anything else a caller names is refused.
std::optional<LookupTable> findLookupTable(const QString& table, const QString& idColumn,
                                           const QString& nameColumn);
// The lookup table a lookup editor writes to: "Department", "Location" or "Position".
std::optional<LookupTable> lookupTableForKind(const QString& kind);

// The sixteen text columns of a company, in the order the company window reads and
// writes them (Company_Name first).
inline constexpr int kCompanyColumns = 16;
using CompanyTexts = std::array<QString, kCompanyColumns>;
const std::array<const char*, kCompanyColumns>& companyColumnNames();

// A company as read back: a column that holds NULL has no value.
struct CompanyRecord {
    bool found = false;
    std::array<std::optional<QString>, kCompanyColumns> columns;
    QString version; // of the row
};

// Error number shown when a company column holds no value (a row written by another program).
inline constexpr int kInvalidUseOfNull = 94;

// All SQL of the organisation lookups (Company, Department, Location, Position) and of
// the program's user list. Every write runs in a write scope. Throws DbError.
class OrganisationStore {
public:
    explicit OrganisationStore(const QSqlDatabase& db) : db_(db) {}

    // Companies whose name begins with the prefix (all for an empty one), by name; names
    // as stored, blanks included.
    QList<LookupRow> companies(const QString& prefix = QString()) const;
    QList<LookupRow> lookupRows(const LookupTable& table) const;

    CompanyRecord loadCompany(int companyId) const;
    int insertCompany(const CompanyTexts& texts) const;
    // Writes only over the row as it was loaded (see claimRow).
    SaveOutcome updateCompany(int companyId, const CompanyTexts& texts, const RowVersion& loaded) const;
    void deleteCompany(int companyId) const;

    // Adds a department, location or position with the name as typed; returns its id.
    int addLookup(const LookupTable& table, const QString& name) const;
    void deleteLookup(const LookupTable& table, int id) const;

    // The program's users, by name.
    QStringList users() const;
    // Removes a program user's login: its membership of Admin, the role itself and its
    // users row, all or nothing. Refuses (AppError) a name not listed in users, one that
    // is no login the program created, and the session's own login.
    void deleteUser(const QString& name, const QString& currentUser) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
