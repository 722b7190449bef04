/*
 * Helpers shared by the employee window's record dialogs: a modal dialog base whose OK sets ok
 * before accepting, calendar buttons that fill a date box in the session's short-date format, an
 * OK/Cancel row, and two input limits for boxes. A calendar opens on the session clock's today and
 * stays hidden until toggled. The limits are attached once and act from then on, through a signal
 * or through a filter parented to the box.
 */
#include "recorddialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "seams.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

RecordDialog::RecordDialog(Session& session, const char* name, const QString& caption, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setModal(true);
}

// ok_ is set before accept() so that a caller reading ok() after the dialog closes sees true.
void RecordDialog::accepted_() {
    ok_ = true;
    accept();
}

void RecordDialog::toggle(QCalendarWidget* calendar) {
    calendar->setHidden(!calendar->isHidden());
}

void RecordDialog::pick(QCalendarWidget* calendar, QLineEdit* box, const QDate& date) {
    box->setText(session_.shortdate.format(date));
    calendar->hide();
}

QCalendarWidget* RecordDialog::makeCalendar(const char* name) {
    auto* cal = make<QCalendarWidget>(this, name);
    cal->setSelectedDate(session_.clock().today());
    cal->setGridVisible(true);
    cal->hide();
    return cal;
}

void RecordDialog::dateFormatMessage() {
    dateformatmessage(session_);
}

void RecordDialog::inform(const QString& text) {
    session_.prompter().inform(text);
}

QHBoxLayout* RecordDialog::okCancelRow(QPushButton*& ok, QPushButton*& cancel) {
    auto* buttons = new QHBoxLayout;
    ok = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    ok->setDefault(true);
    cancel = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    return buttons;
}

void limitLength(QPlainTextEdit* box, int max) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max] {
        const QString t = box->toPlainText();
        if (t.size() <= max)
            return;
        // The blocker keeps setPlainText from firing textChanged into this handler again. For
        // example, max 5 and a pasted "abcdefg" leave "abcde" with the cursor at the end.
        QSignalBlocker block(box);
        box->setPlainText(t.left(max));
        box->moveCursor(QTextCursor::End);
    });
}

namespace {
class NumberKeyFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const QString t = static_cast<QKeyEvent*>(event)->text();
            // Only single printable characters are judged. Control characters below 32 (backspace
            // is 8) and keys with no text, such as arrows, pass through; returning true swallows
            // the key.
            if (t.size() == 1 && t.at(0).unicode() >= 32 && !isnumberkey(t.at(0).unicode()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void numberKeysOnly(QLineEdit* box) {
    box->installEventFilter(new NumberKeyFilter(box));
}

} // namespace qf
