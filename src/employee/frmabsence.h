#pragma once

#include "recorddialog.h"

class QComboBox;

namespace qf {

// An absence as the dialog shows it: every text as typed (the reason as its text).
struct AbsenceEntry {
    QString from;
    QString to;
    QString days;
    QString reason;
    QString notes;
};

// One absence: start, end, days, reason and notes. The reason list comes from
// Absence_Lookup; picking a date proposes the working days between the two dates.
class frmabsence : public EntryDialog<AbsenceEntry> {
    Q_OBJECT
public:
    explicit frmabsence(Session& session, QWidget* parent = nullptr);

    AbsenceEntry entry() const override;
    void setEntry(const AbsenceEntry& entry) override;
    // OK's checks of the boxes, each refusal said; true when they pass. An Edit runs them
    // again once the boxes show what someone else stored meanwhile.
    bool entryPasses();

    // After a reason that is none of the list's was refused: the focus on the reason box,
    // its text selected for typing over.
    void focusReason();

public slots:
    void Command1_Click();

private:
    QLineEdit* Text1;      // start date
    QLineEdit* Text2;      // end date
    QLineEdit* Text3;      // days
    QComboBox* Text4;      // reason text
    QPlainTextEdit* Text5; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QString shownDays_; // the record's own day count, as setEntry showed it
};

} // namespace qf
