#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace qf {

// Every message box of the program goes through here.
class Prompter {
public:
    enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };
    enum class Icon { None, Information, Warning, Critical, Question };

    virtual ~Prompter() = default;
    // A message with only an OK button. An empty title means the application's title.
    virtual void inform(const QString& text, const QString& title = QString(), Icon icon = Icon::None) = 0;
    // A question; defaultAnswer is the button that Enter presses.
    virtual Answer ask(const QString& text, Buttons buttons, Answer defaultAnswer,
                       const QString& title = QString(), Icon icon = Icon::Question) = 0;
};

// Every modal dialog is run through here. Returns QDialog::DialogCode.
class DialogRunner {
public:
    virtual ~DialogRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

// Reaches windows of other subsystems without linking to them.
class Navigator {
public:
    virtual ~Navigator() = default;
    // Places a new child window in the main window and shows it.
    virtual void addChild(QWidget* window) = 0;
    // Opens the employee in a new employee window (loadcombos, then loadperson).
    virtual void openEmployee(int personId) = 0;
    // Opens the lookup editor of the kind ("Company", "Department", "Location", "Position")
    // for an employee window, which gets called back with the new entry.
    virtual void openLookupEditor(const QString& kind, QWidget* employeeWindow) = 0;
    // Runs the whole start-up again (after a restore).
    virtual void restartSession() = 0;
};

// "Today" and "now" for every reminder, default date and log line.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QDateTime now() const = 0;
};

// The desktop's own programs: documents, mail, other programs, file choosers.
class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens a document with the program the desktop associates with it. False when the
    // desktop has no program for the document's type or the program could not be started.
    virtual bool openDocument(const QString& path) = 0;
    // Opens a mailto: address (or any URL) with the desktop's handler.
    virtual bool openUrl(const QString& url) = 0;
    // Starts a program without waiting for it; returns its process id, 0 on failure.
    virtual qint64 startProgram(const QString& program, const QStringList& arguments) = 0;
    // True while a program that startProgram started (its process id) still runs.
    virtual bool programRunning(qint64 id) = 0;
};

} // namespace qf
