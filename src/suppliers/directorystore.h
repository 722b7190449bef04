#pragma once

#include <memory>
#include <optional>
#include <utility>

#include <QSqlDatabase>
#include <QString>

#include "bulkselect.h"
#include "rowversion.h"

namespace qf {

// A row of the directory's person list: an employee (number: the extension) or a
// contact person (number: the phone). name is the surname, ", " and the first names;
// every text is trimmed of blanks.
struct DirectoryPerson {
    int id = 0;
    bool contact = false;
    QString name;
    QString number;
};

// A row of the directory's supplier lists, texts trimmed of blanks.
struct DirectorySupplier {
    int id = 0;
    QString name;
    QString phone;
};

// The directory's person list read in place from its two results, the employees first
// and then the contact persons: a row's texts are made only when they are asked for, so
// that listing everybody costs no more than its queries. Copies share the results.
class DirectoryPeople {
public:
    DirectoryPeople() = default;
    // Each result holds an id, the name and the number, in that order.
    DirectoryPeople(std::shared_ptr<const BulkSelect> employees, std::shared_ptr<const BulkSelect> contacts)
        : employees_(std::move(employees)), contacts_(std::move(contacts)) {}

    int size() const { return employeeCount() + (contacts_ ? contacts_->size() : 0); }
    bool isEmpty() const { return size() == 0; }
    bool contact(int row) const { return row >= employeeCount(); }
    int id(int row) const {
        const auto [result, at] = cell(row);
        return result->toInt(at, 0);
    }
    QString name(int row) const {
        const auto [result, at] = cell(row);
        return result->text(at, 1);
    }
    QString number(int row) const {
        const auto [result, at] = cell(row);
        return result->text(at, 2);
    }
    DirectoryPerson operator[](int row) const { return {id(row), contact(row), name(row), number(row)}; }
    // The row, or an empty one for a row out of range.
    DirectoryPerson value(int row) const {
        return row >= 0 && row < size() ? (*this)[row] : DirectoryPerson();
    }

private:
    int employeeCount() const { return employees_ ? employees_->size() : 0; }
    // The result that holds a row, and the row's number in it.
    std::pair<const BulkSelect*, int> cell(int row) const {
        const int employees = employeeCount();
        return row < employees ? std::pair{employees_.get(), row}
                               : std::pair{contacts_.get(), row - employees};
    }

    std::shared_ptr<const BulkSelect> employees_;
    std::shared_ptr<const BulkSelect> contacts_;
};

// The directory's supplier lists read in place from the query's result (an id, the name
// and the phone); without the phone every phone reads "". Copies share the result.
class DirectorySuppliers : public SharedRows {
public:
    DirectorySuppliers() = default;
    DirectorySuppliers(std::shared_ptr<const BulkSelect> result, bool withPhone)
        : SharedRows(std::move(result)), withPhone_(withPhone) {}

    int id(int row) const { return result_->toInt(row, 0); }
    QString name(int row) const { return result_->text(row, 1); }
    QString phone(int row) const { return withPhone_ ? result_->text(row, 2) : QString(); }
    DirectorySupplier operator[](int row) const { return {id(row), name(row), phone(row)}; }
    // The row, or an empty one for a row out of range.
    DirectorySupplier value(int row) const {
        return row >= 0 && row < size() ? (*this)[row] : DirectorySupplier();
    }

private:
    bool withPhone_ = false;
};

// The directory's searches. A prefix matches the start of a name, letter case ignored,
// every character standing for itself; an empty prefix matches every name. Names are
// ordered ignoring case, then by id. Throws DbError.
class DirectoryStore {
public:
    explicit DirectoryStore(const QSqlDatabase& db) : db_(db) {}

    // Current employees (neither deleted nor left) by surname and first names, then
    // the contact persons by surname and first name.
    DirectoryPeople people(const QString& surnamePrefix) const;
    DirectorySuppliers suppliers(const QString& namePrefix) const;
    // The suppliers that provide the service; without withPhone their phone is left "".
    DirectorySuppliers suppliersOf(int serviceId, const QString& namePrefix, bool withPhone) const;

private:
    QSqlDatabase db_;
};

// A contact person's five texts.
struct ContactRecord {
    QString firstname;
    QString surname;
    QString email;
    QString fax;
    QString phone;

    bool operator==(const ContactRecord&) const = default;
};

// The contact table. Texts are stored exactly as given, never NULL; the program's
// contacts are all of the type "Person". Throws DbError.
class ContactStore {
public:
    explicit ContactStore(const QSqlDatabase& db) : db_(db) {}

    // NULLs read as "", with the row's version. Throws AppError NotFound, "This record
    // has been deleted", when there is no such contact.
    Versioned<ContactRecord> contact(int id) const;
    // The same, nothing when there is no such contact.
    std::optional<Versioned<ContactRecord>> find(int id) const;
    int insert(const ContactRecord& r) const;
    // Writes only over the row as it was loaded (see writeOverStored); without writeRow
    // the row stays as it is stored.
    RowWritten update(int id, const ContactRecord& r, const RowVersion& loaded, bool writeRow = true) const;
    void remove(int id) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
