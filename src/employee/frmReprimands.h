#pragma once

#include "recorddialog.h"

namespace qf {

// A reprimand as the dialog shows it: every text as typed.
struct ReprimandEntry {
    QString date;
    QString action;
    QString reason;
    QString notes;
};

// One reprimand: date, action, reason and notes.
class frmReprimands : public EntryDialog<ReprimandEntry> {
    Q_OBJECT
public:
    explicit frmReprimands(Session& session, QWidget* parent = nullptr);

    ReprimandEntry entry() const override;
    void setEntry(const ReprimandEntry& entry) override;
    // OK's checks of the boxes, each refusal said; true when they pass. An Edit runs them
    // again once the boxes show what someone else stored meanwhile.
    bool entryPasses();

public slots:
    void Command1_Click();

private:
    QLineEdit* Text1;      // date
    QLineEdit* Text2;      // action
    QLineEdit* Text3;      // reason
    QPlainTextEdit* Text4; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace qf
