#pragma once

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

// A company's texts: name, address, telephone and fax, and five contacts.
struct CompanyRecord {
    QString name;
    QString address1;
    QString address2;
    QString address3;
    QString telNo;
    QString fax;
    QString mdName;
    QString mdPhone;
    QString paName;
    QString paPhone;
    QString complianceName;
    QString compliancePhone;
    QString itName;
    QString itPhone;
    QString financeName;
    QString financePhone;
};

// A stored company as read back (texts as stored, blanks included).
struct CompanyLoad {
    CompanyRecord record;
    // The columns that hold NULL (a row written by another program), in the order of
    // the table; their texts are empty.
    QStringList nullColumns;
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

    // Throws AppError NotFound, "This company has been deleted", when the company is not
    // stored (any more).
    CompanyLoad loadCompany(int companyId) const;
    // The same, nothing when the company is not stored.
    std::optional<CompanyLoad> findCompany(int companyId) const;
    int insertCompany(const CompanyRecord& company) const;
    // Writes only over the row as it was loaded (see writeOverStored); without writeRow
    // the row stays as it is stored.
    RowWritten updateCompany(int companyId, const CompanyRecord& company, const RowVersion& loaded,
                             bool writeRow = true) const;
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
