#include "optionsstore.h"

#include "db.h"
#include "errors.h"
#include "shared.h"
#include "startuprules.h"

namespace qf {

std::optional<OptionsStore::Row> OptionsStore::load() const {
    Sql q(db_,
          QStringLiteral("select NoDaysAbsence, baserate, SickBeforeDoc, fireexttest, pattest, firelength, "
                         "patlength, nodaysbackup, language, xmin::text from options limit 1"));
    q.exec();
    if (!q.next())
        return std::nullopt;
    Row r;
    r.NoDaysAbsence = q.value(0);
    r.baserate = q.value(1);
    r.SickBeforeDoc = q.value(2);
    r.fireexttest = q.value(3);
    r.pattest = q.value(4);
    r.firelength = q.value(5);
    r.patlength = q.value(6);
    r.nodaysbackup = q.value(7);
    r.language = q.value(8);
    r.version = q.value(9).toString();
    return r;
}

OptionsStore::Saved OptionsStore::save(const OptionsWrite& v, const QString& newRowLanguage,
                                       const RowVersion& loaded, bool writeRow) const {
    // Statements are made before the write scope and so outlive it: a statement the
    // server refused is freed only once its transaction is rolled back.
    Sql update(db_, QStringLiteral("update options set NoDaysAbsence = ?, baserate = ?, pattest = ?, "
                                   "patlength = ?, fireexttest = ?, firelength = ?, nodaysbackup = ?, "
                                   "language = coalesce(?, language)"));
    Sql insert(db_, QStringLiteral("insert into options (NoDaysAbsence, baserate, pattest, patlength, "
                                   "fireexttest, firelength, nodaysbackup, language) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?)"));
    WriteScope scope(db_);
    Saved saved;
    saved.outcome = claimOnlyRow(db_, "options", loaded);
    if (saved.outcome != SaveOutcome::Saved)
        return saved;
    // A save that changes nothing of the row only claims it and reads it back.
    for (Sql* q : {&update, &insert}) {
        if (!writeRow)
            break;
        const QString language = v.language.value_or(q == &insert ? newRowLanguage : QString());
        q->bind(v.noDaysAbsence)
            .bind(v.baserate)
            .bind(dateOrNull(v.pattest))
            .bind(intOrNull(v.patlength))
            .bind(dateOrNull(v.fireexttest))
            .bind(intOrNull(v.firelength))
            .bind(v.nodaysbackup)
            .bind(language.isEmpty() ? nullText() : QVariant(language))
            .exec();
        // The program keeps one row; it adds it only to an empty table.
        if (q->rowsAffected() > 0)
            break;
    }
    // Read back inside the write, so that it is this save's row and not a later one.
    saved.row = load();
    scope.commit();
    return saved;
}

void OptionsStore::saveLanguage(const QString& language) const {
    Sql(db_, QStringLiteral("update options set language = ?")).bind(language).exec();
}

Options optionsFromRow(const OptionsStore::Row& row, const Options& from) {
    Options o = from;
    const auto number = [](const QVariant& value, int& option) {
        try {
            option = startup::toInt16(value);
        } catch (const AppError&) {
        }
    };
    number(row.NoDaysAbsence, o.optnodaysabsence);
    number(row.baserate, o.optbaserate);
    number(row.SickBeforeDoc, o.optsickbeforedoc);
    number(row.nodaysbackup, o.optnodaysbackup);
    o.optlanguage = row.language.toString().trimmed();
    // Test dates are date columns; a database the program did not set up may still hold
    // them as text typed in the format of the stored regional setting.
    const ShortDate format = ShortDate::forLanguage(o.optlanguage);
    const auto test = [&](const QVariant& date, const QVariant& months, QDate& day, int& length) {
        day = startup::testDate(date, format);
        length = 0;
        if (!months.isNull() && isnumeric(months.toString()))
            number(months, length);
    };
    test(row.pattest, row.patlength, o.optpattest, o.optpatlength);
    test(row.fireexttest, row.firelength, o.optfireexttest, o.optfirelength);
    return o;
}

} // namespace qf
