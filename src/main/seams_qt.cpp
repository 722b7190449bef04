/*
 * Implements the production seams over Qt and the platform layer. Prompts become modal message
 * boxes over the stored parent widget, dialogs run modally, the clock reads the system time, and
 * desktop actions go to platform functions. A prompt with an empty title shows the application
 * title.
 */
#include "seams_qt.h"

#include <QDialog>
#include <QMessageBox>

#include "platform/system.h"

namespace qf {

// Icon::None and any value not listed here fall through to NoIcon.
static QMessageBox::Icon toIcon(Prompter::Icon icon) {
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

void MessageBoxPrompter::inform(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(toIcon(icon), title.isEmpty() ? kAppTitle : title, text, QMessageBox::Ok, parent_);
    box.exec();
}

Prompter::Answer MessageBoxPrompter::ask(const QString& text, Buttons buttons, Answer defaultAnswer,
                                         const QString& title, Icon icon) {
    // Any button choice other than the three named gets a lone Ok button.
    QMessageBox::StandardButtons set = buttons == Buttons::YesNo      ? QMessageBox::Yes | QMessageBox::No
                                       : buttons == Buttons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                       : buttons == Buttons::YesNoCancel
                                           ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                           : QMessageBox::Ok;
    QMessageBox box(toIcon(icon), title.isEmpty() ? kAppTitle : title, text, set, parent_);
    // Any default answer other than Yes, No or Cancel selects Ok.
    const auto def = defaultAnswer == Answer::Yes      ? QMessageBox::Yes
                     : defaultAnswer == Answer::No     ? QMessageBox::No
                     : defaultAnswer == Answer::Cancel ? QMessageBox::Cancel
                                                       : QMessageBox::Ok;
    box.setDefaultButton(def);
    // Cancel and any other result take the default branch down to the fallback answer.
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    default:
        break;
    }
    // Escape or closing the box: the "no" side of the question.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
}

// Returns exec()'s own result code, so the caller sees whether the dialog was accepted or
// rejected.
int ExecDialogRunner::run(QDialog& dialog) {
    return dialog.exec();
}

// Both read local time, so today() follows the machine's time zone.
QDate SystemClock::today() const {
    return QDate::currentDate();
}
QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

bool SystemDesktop::openDocument(const QString& path) {
    return platform::openDocument(path);
}
bool SystemDesktop::openUrl(const QString& url) {
    return platform::openWithDesktop(url);
}
// The returned id is the one programRunning checks later; the start-up keeps waiting for its
// server while that program still runs.
qint64 SystemDesktop::startProgram(const QString& program, const QStringList& arguments) {
    return platform::startDetached(program, arguments);
}

bool SystemDesktop::programRunning(qint64 id) {
    return platform::processRunning(id);
}

} // namespace qf
