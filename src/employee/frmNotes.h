#pragma once

#include "recorddialog.h"

namespace qf {

// A dated note as the dialog shows it: both texts as typed.
struct NoteEntry {
    QString date;
    QString notes;
};

// One dated note of an employee.
class frmNotes : public EntryDialog<NoteEntry> {
    Q_OBJECT
public:
    explicit frmNotes(Session& session, QWidget* parent = nullptr);

    NoteEntry entry() const override;
    void setEntry(const NoteEntry& entry) override;
    // OK's checks of the boxes, each refusal said; true when they pass. An Edit runs them
    // again once the boxes show what someone else stored meanwhile.
    bool entryPasses();

public slots:
    void Command1_Click();

private:
    QLineEdit* Text1;      // date
    QPlainTextEdit* Text2; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace qf
