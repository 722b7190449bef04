#include "frmText.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "formrows.h"
#include "frmAction.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {
// The longest note a history entry holds.
constexpr int kNoteLength = 300;
} // namespace

frmText::frmText(Session& session) : CallDialog(session, "frmText", QStringLiteral("Add Note"), true) {
    Text1 = make<QPlainTextEdit>(this, "Text1");
    Text1->setTabChangesFocus(true);
    Text1->setMinimumSize(360, 140);
    limitLength(Text1, kNoteLength);
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text1);
    layout->addLayout(buttonRow({}, {Command1}));
    connect(Command1, &QPushButton::clicked, this, &frmText::Command1_Click);
    Text1->setFocus();
}

void frmText::start(const QString& text) {
    // A starting text is offered, not stored: it takes no more room than the note has.
    Text1->setPlainText(text.left(kNoteLength));
    Text1->moveCursor(QTextCursor::End);
}

void frmText::Command1_Click() {
    accepted_();
}

bool frmText::storeEntry() {
    frmAction status(session_);
    status.setWindowTitle(QStringLiteral("Select current status"));
    status.load(QStringLiteral("CallStatus"));
    status.hideCancel();
    session_.dialogs().run(status);
    Q_ASSERT(store_);
    if (!store_)
        return false;
    if (!status.filled())
        return store_(Text1->toPlainText(), std::nullopt);
    const QString picked = status.picked();
    if (picked.isEmpty())
        return false;
    // The call window stores it, checked against the call as it loaded it.
    return store_(Text1->toPlainText(), picked);
}

} // namespace qf

#include "moc_frmText.cpp"
