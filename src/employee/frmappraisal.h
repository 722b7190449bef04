#pragma once

#include "recorddialog.h"

class QComboBox;

namespace qf {

// An appraisal as the dialog shows it: every text as typed.
struct AppraisalEntry {
    QString date;
    QString manager;
    QString rating;
    QString notes;
};

// One appraisal: date, appraiser (a line manager's name), rating and notes.
class frmappraisal : public EntryDialog<AppraisalEntry> {
    Q_OBJECT
public:
    explicit frmappraisal(Session& session, QWidget* parent = nullptr);

    AppraisalEntry entry() const override;
    void setEntry(const AppraisalEntry& entry) override;
    // OK's checks of the boxes, each refusal said; true when they pass. An Edit runs them
    // again once the boxes show what someone else stored meanwhile.
    bool entryPasses();

public slots:
    void Command1_Click();

private:
    QLineEdit* Text1;      // date
    QComboBox* Text2;      // manager
    QLineEdit* Text3;      // rating
    QPlainTextEdit* Text4; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace qf
