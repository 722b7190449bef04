#pragma once

#include "recorddialog.h"

namespace qf {

// The help desk's small modal windows: fixed size, centred, Enter presses the default
// button and Esc presses nothing (no Cancel button of theirs answers it). Without a
// close box, only their own buttons end them.
class CallDialog : public RecordDialog {
    Q_OBJECT
public:
    CallDialog(Session& session, const char* name, const QString& caption, bool closeBox);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

} // namespace qf
