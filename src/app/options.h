#pragma once

#include <optional>

#include <QDate>
#include <QString>

namespace qf {

// The user settings of the installation (the options row) as the session works with
// them: read at start-up, replaced whole when the options window saves.
struct Options {
    int optnodaysabsence = 0; // sick days in a year before the employee window warns; 0: never
    int optbaserate = 0;      // basic rate of tax, whole per cent
    int optsickbeforedoc = 0;
    QDate optfireexttest;    // the last fire-extinguisher test; null: none recorded
    int optfirelength = 0;   // months between those tests; 0: no reminder
    QDate optpattest;        // the last PAT test; null: none recorded
    int optpatlength = 0;    // months between those tests; 0: no reminder
    int optnodaysbackup = 0; // days without a backup before the start-up reminder; 0: none
    QString optlanguage;     // the regional setting, trimmed: "English (UK)" or "English (US)"
};

// What the options window's OK writes into the row. SickBeforeDoc is never written.
struct OptionsWrite {
    QString noDaysAbsence; // the trimmed whole number as typed ("7", "7.0")
    QString baserate;
    QDate pattest; // null: no test
    std::optional<int> patlength;
    QDate fireexttest;
    std::optional<int> firelength;
    QString nodaysbackup;
    std::optional<QString> language; // none: the stored language stays
};

} // namespace qf
