#pragma once

#include "calldialog.h"

class QPlainTextEdit;
class QPushButton;

namespace qf {

// The note of an action. OK asks for the call's new status and stores the entry with
// it; the close box gives up without storing.
class frmText : public CallDialog {
    Q_OBJECT
public:
    explicit frmText(Session& session);

    void CallID(int callId) { callId_ = callId; }
    // The text the note box starts with, the caret after it.
    void start(const QString& text);
    // Runs the status picker and stores the entry and the call's status in one step.
    // False (the error shown) when the write failed: the note is then offered again.
    bool storeEntry();

    QPlainTextEdit* Text1;
    QPushButton* Command1;

public slots:
    void Command1_Click();

private:
    int callId_ = 0;
};

} // namespace qf
