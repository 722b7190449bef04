#pragma once

#include "picklink.h"
#include "recorddialog.h"

class QComboBox;
class QLabel;

namespace qf {

// A job period as the dialog shows it: every text as typed; the end may stay empty.
struct JobEntry {
    QString from;
    QString to;
    QString position;
    QString salary;
    QString notes;
};

// One job period: start, optional end, position, salary and notes.
class frmJobHistory : public EntryDialog<JobEntry> {
    Q_OBJECT
public:
    explicit frmJobHistory(Session& session, QWidget* parent = nullptr);

    JobEntry entry() const override;
    void setEntry(const JobEntry& entry) override;
    // The position box as a lookup box stands at OK (pickBoxOf): for a current job, whose
    // position is a link, loaded is the position it has and its link.
    PickBox positionBox(const QString& loadedText, int loadedId) const;
    // A position that cannot be stored as typed: said, the box focused, the rest as typed.
    void refusePosition(const QString& message);

public slots:
    void Command1_Click();

private:
    QLineEdit* Text1;      // date from
    QLineEdit* Text2;      // date to, may stay empty
    QComboBox* Text3;      // position name
    QLineEdit* Text4;      // salary
    QPlainTextEdit* Text5; // notes
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QLabel* Label5; // currency sign
};

} // namespace qf
