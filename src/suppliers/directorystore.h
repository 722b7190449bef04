#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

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

} // namespace qf

// Long lists of them grow by moving their bytes.
Q_DECLARE_TYPEINFO(qf::DirectoryPerson, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qf::DirectorySupplier, Q_RELOCATABLE_TYPE);

namespace qf {

// The directory's searches. A prefix matches the start of a name, letter case ignored,
// every character standing for itself; an empty prefix matches every name. Names are
// ordered ignoring case, then by id. Throws DbError.
class DirectoryStore {
public:
    explicit DirectoryStore(const QSqlDatabase& db) : db_(db) {}

    // Current employees (neither deleted nor left) by surname and first names, then
    // the contact persons by surname and first name.
    QList<DirectoryPerson> people(const QString& surnamePrefix) const;
    QList<DirectorySupplier> suppliers(const QString& namePrefix) const;
    // The suppliers that provide the service; without withPhone their phone is left "".
    QList<DirectorySupplier> suppliersOf(int serviceId, const QString& namePrefix, bool withPhone) const;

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
    int insert(const ContactRecord& r) const;
    // Writes only over the row as it was loaded (see claimRow).
    SaveOutcome update(int id, const ContactRecord& r, const RowVersion& loaded) const;
    void remove(int id) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
