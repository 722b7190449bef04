#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QQueue>
#include <QString>
#include <QStringList>

#include "seams.h"

class QDialog;

namespace qf::test {

// Records every message and answers questions from a script. A question with no
// scripted answer fails the running test.
class RecordingPrompter : public Prompter {
public:
    struct Shown {
        QString text;
        QString title; // as passed: empty means the application's title
        bool question = false;
        Buttons buttons = Buttons::Ok;
        Answer defaultAnswer = Answer::Ok;
    };

    void inform(const QString& text, const QString& title, Icon icon) override;
    Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer, const QString& title,
               Icon icon) override;

    // Queues the answer to the next question.
    void answer(Answer a) { answers_.enqueue(a); }
    // Called with each message as it is shown (for example to react to it).
    std::function<void(const Shown&)> onShow;

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;
    QString last() const { return shown_.isEmpty() ? QString() : shown_.last().text; }
    void clear() { shown_.clear(); }
    int pendingAnswers() const { return int(answers_.size()); }

private:
    QList<Shown> shown_;
    QQueue<Answer> answers_;
};

// Runs modal dialogs from a script: one entry per expected dialog, matched by the
// dialog's objectName. An unexpected dialog fails the running test and is rejected.
class ScriptedDialogRunner : public DialogRunner {
public:
    // The script fills the dialog's fields and presses its buttons. The dialog is
    // shown (offscreen) before the script runs and hidden afterwards; run() returns
    // the dialog's result.
    void expect(const QString& objectName, std::function<void(QDialog&)> script);
    int run(QDialog& dialog) override;

    int pending() const { return int(scripts_.size()); }
    const QStringList& ran() const { return ran_; }

private:
    QQueue<QPair<QString, std::function<void(QDialog&)>>> scripts_;
    QStringList ran_;
};

class RecordingNavigator : public Navigator {
public:
    void addChild(QWidget* window) override;
    void openEmployee(int personId) override;
    void openLookupEditor(const QString& kind, QWidget* employeeWindow) override;
    void restartSession() override;

    QStringList calls;
    QList<QWidget*> children;
};

class FakeClock : public Clock {
public:
    FakeClock() : now_(QDateTime(QDate(2026, 3, 10), QTime(9, 30, 0))) {}
    QDate today() const override { return now_.date(); }
    QDateTime now() const override { return now_; }
    void set(const QDate& d, const QTime& t = QTime(9, 30, 0)) { now_ = QDateTime(d, t); }

private:
    QDateTime now_;
};

class RecordingDesktop : public Desktop {
public:
    bool openDocument(const QString& path) override;
    bool openUrl(const QString& url) override;
    qint64 startProgram(const QString& program, const QStringList& arguments) override;
    // A started program runs for its first runningChecks questions of programRunning.
    bool programRunning(qint64 id) override;

    QStringList documents;
    QStringList urls;
    QStringList programs; // program followed by its arguments, joined by blanks
    bool succeed = true;
    int runningChecks = 0;
    int startedWhileRunning = 0; // programs started while the one before still ran
    int stillRunning = 0;
};

} // namespace qf::test
