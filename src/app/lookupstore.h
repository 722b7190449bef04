#pragma once

#include <memory>

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "bulkselect.h"

namespace qf {

// One entry of a lookup list: the record's id and its name as shown (trimmed).
struct LookupRow {
    int id = 0;
    QString name;
};

// The names of lookup rows, in their order (for a list whose entries carry no id).
QStringList lookupNames(const QList<LookupRow>& rows);

// Lookup entries read in place from a query's result whose first column is the id: an
// entry's text is made only when it is asked for, so that a list of every employee costs
// little more to fill than its query. Copies share the result.
class LookupRows : public SharedRows {
public:
    // The text of a row's entry, made from the row's columns.
    using Text = QString (*)(const BulkSelect& result, int row);

    LookupRows() = default;
    // Entries whose texts are a column's text trimmed.
    explicit LookupRows(std::shared_ptr<const BulkSelect> result, int nameColumn = 1)
        : SharedRows(std::move(result)), nameColumn_(nameColumn) {}
    // Entries whose texts are made by text. Without ids every entry's id reads 0, as in
    // a list of names.
    LookupRows(std::shared_ptr<const BulkSelect> result, Text text, bool withIds = true)
        : SharedRows(std::move(result)), text_(text), withIds_(withIds) {}

    int id(int row) const { return withIds_ ? result_->toInt(row, 0) : 0; }
    QString name(int row) const {
        return text_ ? text_(*result_, row) : result_->text(row, nameColumn_).trimmed();
    }
    // Every entry's text, in order.
    QStringList names() const;
    QList<LookupRow> toList() const;

    // Whether an entry's text is a column's text trimmed; nameChars is then that column
    // as the result holds it (UTF-8, untrimmed, ended by a NUL), for reading without
    // making the text.
    bool namedByColumn() const { return !text_; }
    const char* nameChars(int row) const { return result_->chars(row, nameColumn_); }

    // "id - surname, first names" of (id, surname, first names), the names trimmed.
    static QString personEntry(const BulkSelect& result, int row);
    // "surname, first names" of (id, surname, first names), the names trimmed.
    static QString surnameFirst(const BulkSelect& result, int row);

private:
    int nameColumn_ = 1;
    Text text_ = nullptr;
    bool withIds_ = true;
};

// A lookup table as the program reads it. Identifiers only ever come from these
// program constants, never from user input.
struct LookupTable {
    const char* table;
    const char* idColumn; // nullptr: the table has no id column (ids read as 0)
    const char* nameColumn;
};

namespace lookups {
inline constexpr LookupTable Company{"Company", "Company_ID", "Company_Name"};
inline constexpr LookupTable Department{"Department", "Department_ID", "Department"};
inline constexpr LookupTable Location{"Location", "Location_ID", "Location"};
inline constexpr LookupTable Position{"Position", "PositionID", "Position_name"};
inline constexpr LookupTable EthOrigin{"EthOrigin", nullptr, "origin"};
inline constexpr LookupTable AbsenceReason{"Absence_Lookup", nullptr, "Reason"};
inline constexpr LookupTable Supplier{"Supplier", "Supplier_ID", "Name"};
inline constexpr LookupTable Course{"Courses", "Course_ID", "Title"};
inline constexpr LookupTable PeripheralType{"PeripheralType", nullptr, "Type"};
inline constexpr LookupTable Faults{"Faults", nullptr, "Fault_Types"};
inline constexpr LookupTable CallStatus{"CallStatus", nullptr, "Status"};
} // namespace lookups

// A person as the pick lists show one: "id - surname, first names", the names trimmed.
QString personEntryText(int id, const QString& surname, const QString& firstNames);

// All reads of the lookup tables: one query, ordered by name (letter case ignored, as
// the name columns are citext) and then by id, so equal names keep one order.
// Throws DbError.
class LookupStore {
public:
    explicit LookupStore(const QSqlDatabase& db) : db_(db) {}

    QList<LookupRow> rows(const LookupTable& table) const;
    QStringList names(const LookupTable& table) const;

    // Employees not marked deleted, as pick lists show them: "id - surname, first names",
    // by surname, first names and id.
    LookupRows people() const;
    // Sends people()'s select ahead (BulkSelect::sendAhead).
    void sendPeopleAhead() const;
    // Those of them who have not left, in the same form and order.
    LookupRows currentPeople() const;
    // Sends currentPeople()'s select ahead.
    void sendCurrentPeopleAhead() const;
    // The same employees as "surname, first names" (how a person is stored as text),
    // names only (ids read 0), read in place.
    LookupRows peopleByName() const;
    // Line managers not marked deleted, leavers included, as "surname, first names" (the
    // form in which Person.Line_Manager stores a manager), in the same order, names only
    // (ids read 0), read in place.
    LookupRows managers() const;
    // Everyone ever marked as a line manager, deleted employees and leavers included:
    // the appraisers an appraisal may name.
    QList<LookupRow> appraisers() const;

private:
    QSqlDatabase db_;
};

} // namespace qf
