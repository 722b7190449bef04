#pragma once

#include <functional>
#include <optional>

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

    // Stores a confirmed note, as typed, with the picked status; true once stored, false
    // (said) offers the note again. No status: the status list could not be filled, and
    // the note goes back to the call window unstored.
    using EntryStore = std::function<bool(const QString& note, const std::optional<QString>& status)>;

    void CallID(int callId) { callId_ = callId; }
    // How the entry is stored: the call window's check and write.
    void setStore(EntryStore store) { store_ = std::move(store); }
    // The text the note box starts with, the caret after it.
    void start(const QString& text);
    // Runs the status picker and stores the entry and the call's status through the
    // store. False (said) when nothing was stored: the note is then offered again. A
    // status picker with nothing to pick, once left, hands the note to the store without
    // a status and ends the note.
    bool storeEntry();

    QPlainTextEdit* Text1;
    QPushButton* Command1;

public slots:
    void Command1_Click();

private:
    int callId_ = 0;
    EntryStore store_;
};

} // namespace qf
