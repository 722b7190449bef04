/*
 * Implements the recording fakes declared in fakes.h, which stand in for the prompter, dialog
 * runner, navigator and desktop seams. Tests queue answers and dialog scripts before the code
 * under test runs, and then read back what was logged. A question or dialog with nothing queued
 * for it calls QTest::qFail and returns a refusal. RecordingDesktop's startProgram and
 * programRunning share stillRunning, so a started program reports itself running for a set number
 * of checks.
 */
#include "fakes.h"

#include <QDialog>
#include <QTest>
#include <QWidget>

namespace qf::test {

void RecordingPrompter::inform(const QString& text, const QString& title, Icon) {
    // Nothing is asked here, so the record is marked as not a question and takes Ok as both its
    // buttons and its answer.
    Shown s{text, title, false, Buttons::Ok, Answer::Ok};
    shown_.append(s);
    if (onShow)
        onShow(s);
}

Prompter::Answer RecordingPrompter::ask(const QString& text, Buttons buttons, Answer defaultAnswer,
                                        const QString& title, Icon) {
    Shown s{text, title, true, buttons, defaultAnswer};
    shown_.append(s);
    // onShow runs before the queue is checked, so a callback can still queue the answer to this
    // very question.
    if (onShow)
        onShow(s);
    if (answers_.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("Unexpected question: ") + text), __FILE__, __LINE__);
        // The fallback refuses: No for a Yes/No question and Cancel for any other buttons.
        return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
    return answers_.dequeue();
}

QStringList RecordingPrompter::texts() const {
    QStringList out;
    for (const Shown& s : shown_)
        out << s.text;
    return out;
}

void ScriptedDialogRunner::expect(const QString& objectName, std::function<void(QDialog&)> script) {
    scripts_.enqueue({objectName, std::move(script)});
}

int ScriptedDialogRunner::run(QDialog& dialog) {
    const QString name = dialog.objectName();
    // Scripts are used strictly in order. When the dialog's name differs from the head's, nothing
    // is dequeued, so that script stays pending.
    if (scripts_.isEmpty() || scripts_.head().first != name) {
        QTest::qFail(qPrintable(QStringLiteral("Unexpected dialog: ") + name), __FILE__, __LINE__);
        return QDialog::Rejected;
    }
    auto script = scripts_.dequeue().second;
    ran_ << name;
    // A script that presses no button leaves this preset, so run() returns Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    script(dialog);
    dialog.hide();
    return dialog.result();
}

void RecordingNavigator::addChild(QWidget* window) {
    calls << QStringLiteral("addChild ") + window->objectName();
    children << window;
    window->show();
}

void RecordingNavigator::openEmployee(int personId) {
    calls << QStringLiteral("openEmployee %1").arg(personId);
}

void RecordingNavigator::openLookupEditor(const QString& kind, QWidget*) {
    calls << QStringLiteral("openLookupEditor ") + kind;
}

void RecordingNavigator::restartSession() {
    calls << QStringLiteral("restartSession");
}

bool RecordingDesktop::openDocument(const QString& path) {
    documents << path;
    return succeed;
}

bool RecordingDesktop::openUrl(const QString& url) {
    urls << url;
    return succeed;
}

qint64 RecordingDesktop::startProgram(const QString& program, const QStringList& arguments) {
    programs << (QStringList{program} + arguments).join(u' ');
    // This counts a start made while the previous program still had running checks left.
    if (stillRunning > 0)
        ++startedWhileRunning;
    // For example, with runningChecks 2, programRunning(4242) answers true twice and then false. A
    // failed start leaves nothing running.
    stillRunning = succeed ? runningChecks : 0;
    // The fixed id is the only one that programRunning recognises.
    return succeed ? 4242 : 0;
}

bool RecordingDesktop::programRunning(qint64 id) {
    if (id != 4242 || stillRunning <= 0)
        return false;
    --stillRunning;
    return true;
}

} // namespace qf::test
