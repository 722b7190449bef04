#pragma once

#include <functional>
#include <optional>

#include "calldialog.h"
#include "frmText.h"

class QListWidget;
class QPushButton;

namespace qf {

// The help desk's list picker. Captioned "Select action taken" it picks a call's action
// and goes on to the note dialog, which stores the entry; under any other caption it
// picks the call's new status, and then it cannot be left without a pick while it has
// entries to pick.
class frmAction : public CallDialog {
    Q_OBJECT
public:
    explicit frmAction(Session& session);

    // Fills the list from "CallAction" or "CallStatus"; any other name lists nothing. A
    // list that cannot be read, or has no entry, is said, naming it; with nothing to pick
    // the window is left, in either mode, by Cancel, Esc or its close box.
    void load(const QString& table);
    // True once the list holds an entry to pick.
    bool filled() const;
    void CallID(int callId) { callId_ = callId; }
    // How the note dialog stores the entry: the action picked here, then the note as
    // typed and the status picked (frmText::setStore); no status when the status list
    // could not be filled.
    using ActionStore =
        std::function<bool(const QString& action, const QString& note, const std::optional<QString>& status)>;
    void setEntryStore(ActionStore store) { entryStore_ = std::move(store); }
    // An action the call could not take when it was typed: it starts selected, and picked
    // again it starts its note as typed. Call after load().
    void offer(const QString& action, const QString& note);
    // The status picker offers no Cancel while it has entries to pick.
    void hideCancel();
    // The entry picked in the status mode.
    QString picked() const;
    // Esc, the close box and reject() do nothing in the status mode, unless there is
    // nothing to pick.
    void reject() override;

    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool statusMode() const;
    // The window can be left without a pick: in the action mode, or with nothing to pick.
    bool leavable() const;
    void chooseaction();

    int callId_ = 0;
    ActionStore entryStore_;
    QString offeredAction_;
    QString offeredNote_;
};

} // namespace qf
