#include "optionsstore.h"

#include "db.h"

namespace qf {

std::optional<OptionsStore::Row> OptionsStore::load() const {
    Sql q(db_,
          QStringLiteral("select NoDaysAbsence, baserate, SickBeforeDoc, fireexttest, pattest, firelength, "
                         "patlength, nodaysbackup, language from options limit 1"));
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
    return r;
}

void OptionsStore::save(const OptionsWrite& v, const QString& newRowLanguage) const {
    // Statements are made before the write scope and so outlive it: a statement the
    // server refused is freed only once its transaction is rolled back.
    Sql update(db_, QStringLiteral("update options set NoDaysAbsence = ?, baserate = ?, pattest = ?, "
                                   "patlength = ?, fireexttest = ?, firelength = ?, nodaysbackup = ?, "
                                   "language = coalesce(?, language)"));
    Sql insert(db_, QStringLiteral("insert into options (NoDaysAbsence, baserate, pattest, patlength, "
                                   "fireexttest, firelength, nodaysbackup, language) "
                                   "values (?, ?, ?, ?, ?, ?, ?, ?)"));
    WriteScope scope(db_);
    for (Sql* q : {&update, &insert}) {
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
    scope.commit();
}

void OptionsStore::saveLanguage(const QString& language) const {
    Sql(db_, QStringLiteral("update options set language = ?")).bind(language).exec();
}

} // namespace qf
