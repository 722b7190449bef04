/*
 * A list picker with two modes, set by its window title: "Select action taken" makes it the action
 * picker, and any other title, the empty one it is built with included, makes it the status
 * picker. In the action mode a pick hides the window and runs the note dialog, whose store step
 * hands the action, the note and the status on to entryStore_. In the status mode a pick only
 * accepts, and the opener reads picked(). Call load() before offer() and hideCancel(), since both
 * depend on what the list holds.
 */
#include "frmAction.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "callstore.h"
#include "frmText.h"
#include "guard.h"
#include "helpdeskrules.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {
// statusMode() compares the window title with this caption, so the opener sets it before the
// dialog runs.
const QString kActionCaption = QStringLiteral("Select action taken");
}

// Built with no caption, the picker stays in the status mode until the opener gives it the action
// caption.
frmAction::frmAction(Session& session) : CallDialog(session, "frmAction", QString(), false) {
    List1 = make<QListWidget>(this, "List1");
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setMinimumSize(260, 220);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(List1);
    layout->addLayout(okCancelRow(Command1, Command2));
    connect(Command1, &QPushButton::clicked, this, &frmAction::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmAction::Command2_Click);
    // A double-click picks just as OK does.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { chooseaction(); });
}

void frmAction::load(const QString& table) {
    List1->clear();
    std::optional<PickTable> which;
    // Any other name returns with the list cleared and says nothing, before the Cancel button and
    // close box below are restored.
    if (table == u"CallAction")
        which = PickTable::CallAction;
    else if (table == u"CallStatus")
        which = PickTable::CallStatus;
    if (!which)
        return;
    Prompter& p = session_.prompter();
    const QString things =
        *which == PickTable::CallAction ? QStringLiteral("call actions") : QStringLiteral("call statuses");
    // The result is true only when the read threw no AppError; a failed read is reported by the
    // handler instead.
    const bool read = guarded(
        p, [&] { List1->addItems(CallStore(session_.db()).pickList(*which)); },
        [&](const AppError& e) {
            p.inform(QStringLiteral("The list of %1 could not be read, so there is nothing to choose "
                                    "from. %2")
                         .arg(things, e.description()),
                     errorCodeTitle(e.number()));
        });
    // An empty list is reported only after a read that succeeded, so a failed read is not reported
    // twice.
    if (read && !filled())
        p.inform(QStringLiteral("The list of %1 is empty, so there is nothing to choose from.").arg(things));
    // Nothing starts selected, so OK does nothing until the user picks; offer() may select an
    // entry afterwards.
    List1->setCurrentRow(-1);
    // Nothing to pick: the window must not hold the user, whatever its mode.
    if (!filled()) {
        setWindowFlag(Qt::WindowCloseButtonHint, true);
        Command2->show();
    }
}

void frmAction::offer(const QString& action, const QString& note) {
    // An action no longer in the list is not offered, and its note is dropped.
    const QList<QListWidgetItem*> found = List1->findItems(action, Qt::MatchExactly);
    if (found.isEmpty())
        return;
    List1->setCurrentItem(found.first());
    offeredAction_ = action;
    offeredNote_ = note;
}

void frmAction::hideCancel() {
    if (filled())
        Command2->hide();
}

QString frmAction::picked() const {
    const auto selected = List1->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

bool frmAction::filled() const {
    return List1->count() > 0;
}

bool frmAction::leavable() const {
    return !statusMode() || !filled();
}

bool frmAction::statusMode() const {
    // With an empty title this is true, so the picker is in the status mode.
    return windowTitle() != kActionCaption;
}

void frmAction::Command1_Click() {
    chooseaction();
}

void frmAction::Command2_Click() {
    done(QDialog::Rejected);
}

void frmAction::chooseaction() {
    // Nothing is picked until an entry is selected.
    if (List1->selectedItems().isEmpty())
        return;
    if (statusMode()) {
        accepted_();
        return;
    }
    const QString action = picked();
    // The picker is hidden while the note dialog runs.
    hide();
    frmText note(session_);
    note.CallID(callId_);
    if (entryStore_)
        note.setStore([&](const QString& text, const std::optional<QString>& status) {
            return entryStore_(action, text, status);
        });
    // The kept note comes back only when the same action is picked again; any other action starts
    // from noteStartText.
    const bool offered = !offeredAction_.isEmpty() && action == offeredAction_;
    note.start(offered ? offeredNote_ : helpdesk::noteStartText(action));
    note.runUntilStored([&] { return note.storeEntry(); });
}

void frmAction::reject() {
    // The status picker is left only through a pick, while it has one to offer.
    if (!leavable())
        return;
    QDialog::reject();
}

void frmAction::closeEvent(QCloseEvent* event) {
    if (!leavable()) {
        event->ignore();
        return;
    }
    CallDialog::closeEvent(event);
}

void frmAction::keyPressEvent(QKeyEvent* event) {
    // With nothing to pick Esc leaves, as it does any window the user cannot go on in.
    if (event->key() == Qt::Key_Escape && !filled()) {
        event->accept();
        // reject() allows this exit because leavable() is true when the list is empty.
        reject();
        return;
    }
    // Esc on a filled list goes to CallDialog; any reject() that results still passes the
    // leavable() check.
    CallDialog::keyPressEvent(event);
}

} // namespace qf

#include "moc_frmAction.cpp"
