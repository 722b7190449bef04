#pragma once

#include "recorddialog.h"

namespace qf {

// A holiday as the dialog shows it: every text as typed.
struct HolidayEntry {
    QString from;
    QString to;
    QString days;
    QString notes;
};

// One holiday: start, end, days and notes. OK leaves both dates in the four-digit
// short-date form and ".5" as "0.5".
class frmHoliday : public EntryDialog<HolidayEntry> {
    Q_OBJECT
public:
    explicit frmHoliday(Session& session, QWidget* parent = nullptr);

    HolidayEntry entry() const override;
    void setEntry(const HolidayEntry& entry) override;
    // OK's checks of the boxes, each refusal said; true when they pass. An Edit runs them
    // again once the boxes show what someone else stored meanwhile.
    bool entryPasses();

public slots:
    void Command1_Click();

private:
    QLineEdit* Text1;      // start date
    QLineEdit* Text2;      // end date
    QLineEdit* Text3;      // days
    QPlainTextEdit* Text4; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QString shownDays_; // the record's own day count, as setEntry showed it
};

} // namespace qf
