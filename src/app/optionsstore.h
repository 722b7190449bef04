#pragma once

#include <optional>

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include "options.h"
#include "rowversion.h"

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
        QString version; // for a save over the row as it was read
    };
    // Nothing when the table has no row.
    std::optional<Row> load() const;

    // What a save came to; once Saved, the row as it stands after it (nothing for a table
    // still without its row).
    struct Saved {
        SaveOutcome outcome = SaveOutcome::Saved;
        std::optional<Row> row;
    };
    // Writes what the options window's OK stores, over the row as it was loaded (its
    // version, "" for a table that had no row; none: over whatever is stored). The
    // language is written only when it changes; a row added to an empty table takes
    // newRowLanguage instead. Without writeRow the row is only claimed and read back, as
    // it is stored.
    Saved save(const OptionsWrite& values, const QString& newRowLanguage, const RowVersion& loaded,
               bool writeRow = true) const;
    // Stores the regional setting; a table without a row is left as it is.
    void saveLanguage(const QString& language) const;

private:
    QSqlDatabase db_;
};

// The options a stored row holds, each number read as the start-up reads it. A test date
// or interval the row does not hold is no test; a number that cannot be read keeps its
// value in from.
Options optionsFromRow(const OptionsStore::Row& row, const Options& from);

} // namespace qf
