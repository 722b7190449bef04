/*
 * A RecordDialog whose window shows only a title bar, with a close button only when closeBox is
 * set. It ignores Esc, and when shown it fixes its size to what its layout asks for.
 */
#include "calldialog.h"

#include <QKeyEvent>
#include <QLayout>

namespace qf {

CallDialog::CallDialog(Session& session, const char* name, const QString& caption, bool closeBox)
    : RecordDialog(session, name, caption, nullptr) {
    Qt::WindowFlags flags =
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
}

void CallDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Accepted and not passed to the base class, so Esc never reaches the dialog's own
        // handling and cannot close it.
        event->accept();
        return;
    }
    RecordDialog::keyPressEvent(event);
}

void CallDialog::showEvent(QShowEvent* event) {
    // Fixed at the size its contents ask for.
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    RecordDialog::showEvent(event);
}

} // namespace qf

#include "moc_calldialog.cpp"
