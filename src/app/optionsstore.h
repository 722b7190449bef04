#pragma once

#include <optional>

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "options.h"

namespace qf {

// All SQL of the options row, which the program keeps one of. Throws DbError.
class OptionsStore {
public:
    explicit OptionsStore(const QSqlDatabase& db) : db_(db) {}

    // The row as stored (each value as the server hands it over, or null). A database the
    // program did not set up may hold text where ours holds numbers and dates, so the
    // start-up reads each value itself.
    struct Row {
        QVariant NoDaysAbsence, baserate, SickBeforeDoc, fireexttest, pattest, firelength, patlength,
            nodaysbackup, language;
    };
    // Nothing when the table has no row.
    std::optional<Row> load() const;

    // Writes what the options window's OK stores. The language is written only when it
    // changes; a row added to an empty table takes newRowLanguage instead.
    void save(const OptionsWrite& values, const QString& newRowLanguage) const;
    // Stores the regional setting; a table without a row is left as it is.
    void saveLanguage(const QString& language) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
