#pragma once

// Driving real windows in tests: finding controls by their documented names, typing
// and pressing as a user does, scripted dialogs, and checking that a test leaves
// nothing behind.

#include <functional>
#include <initializer_list>
#include <memory>
#include <source_location>
#include <type_traits>

#include <QAbstractButton>
#include <QDialog>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include "lazypages.h"

namespace qf {
class ReportList;
}

namespace qf::test {

class TestSession;

// The window (a pointer, or what points to it), with every tab page inside it that is
// made only when first shown made now: the tests look controls up by name wherever they
// are.
template <class W> const W& withAllPages(const W& window) {
    if constexpr (std::is_pointer_v<W>)
        qf::buildAllPages(window);
    else
        qf::buildAllPages(window.operator->());
    return window;
}

// Declares var as the control of that type and documented name inside window; fails
// the test (instead of ending the test binary) when there is none.
//     QF_FIND(ok, w, QPushButton, "Command1");
#define QF_FIND(var, window, Type, name)                                                                     \
    Type* var = qf::test::withAllPages(window)->template findChild<Type*>(QStringLiteral(name));             \
    QVERIFY2(var != nullptr, "no control " name)

// The control, or nullptr (for checks of absence).
template <class T = QWidget> T* findControl(const QObject* window, const char* name) {
    return withAllPages(window)->template findChild<T*>(QString::fromLatin1(name));
}

// Records a failure of the running test at the place a helper was called from.
void failAt(const QString& what, const std::source_location& where);

// The control that must be there: when it is not, the running test fails at the caller's
// line (the way QF_FIND does) and nullptr comes back. For helpers that cannot use QVERIFY.
template <class T = QWidget>
T* needControl(const QObject* window, const char* name,
               const std::source_location& where = std::source_location::current()) {
    T* c = window ? findControl<T>(window, name) : nullptr;
    if (!c)
        failAt(QStringLiteral("no control ") + QString::fromLatin1(name), where);
    return c;
}

// The list of a list window, by the name most of them give it.
ReportList* listOf(const QObject* window, const char* name = "ListView1");

// Turns a window's tabs (by the name most of them give them) to the page at index; false
// when the window has no such tabs.
bool showPage(QWidget* window, int index, const char* tabs = "MultiPage1");

// Types into a control as a user would: a line edit gets the keys (an input mask
// starts at its first position), a combo its edit text (or, when not editable, the
// entry with that text), a multi-line box its text, a tick box "ticked" or anything
// else for unticked, a radio button "ticked" to choose it. The helpers that take a
// control's name fail the test at the caller's line when the window has no such control,
// so a renamed control never turns a case into one that does nothing.
void type(QWidget* control, const QString& text);
void type(QObject* window, const char* name, const QString& text,
          const std::source_location& where = std::source_location::current());
// The text a control shows ("ticked" or "" for tick boxes and radio buttons).
QString shown(const QWidget* control);
QString shown(const QObject* window, const char* name,
              const std::source_location& where = std::source_location::current());
// Moves the focus away from a control, as Tab does (runs its lost-focus checks).
void leave(QWidget* control);
void leave(QObject* window, const char* name,
           const std::source_location& where = std::source_location::current());
// Clicks a button as a mouse does: the focus moves to it first (where it takes the focus
// on a click), so the box that had it runs its lost-focus checks, then the button acts.
void press(QAbstractButton* button);
// The same for a button by name, and lets closed windows finish going.
void press(QObject* window, const char* name,
           const std::source_location& where = std::source_location::current());
// Lets windows that closed themselves (deleteLater) go.
void flush();

// A dialog script for ScriptedDialogRunner::expect: types each (name, text) pair into
// the dialog, then presses the button (none: nothing is pressed).
using Fields = std::initializer_list<QPair<const char*, QString>>;
std::function<void(QDialog&)>
fillAndPress(Fields fields, const char* button = "Command1",
             const std::source_location& where = std::source_location::current());
// The same for fields known only when the test runs (a column of a _data table).
using FieldList = QList<QPair<QByteArray, QString>>;
std::function<void(QDialog&)>
fillAndPress(const FieldList& fields, const char* button = "Command1",
             const std::source_location& where = std::source_location::current());

// The texts of one column of a report list, top to bottom.
QStringList column(const ReportList* list, int col = 0);
// The keys of its rows, top to bottom.
QStringList keys(const ReportList* list);
// A real double-click on a row (the press first, as a user's mouse sends it); row -1
// double-clicks the empty space below the rows.
void doubleClickRow(ReportList* list, int row);
// Whether a cell's text fits its column whole, with the margins the list draws beside it.
bool showsWhole(const ReportList* list, int row, int col);
void clickRow(ReportList* list, int row);

// Fails the running test on any warning of Qt's SQL driver (a failed statement that
// the program did not notice, a statement left open in an aborted transaction).
void failOnDriverWarnings();

// Fails the running test when it left scripted answers or dialogs unused, or a window
// of the program open. Call at the end of a test (or from cleanup()).
void verifyClean(TestSession& ts, const char* file, int line);
#define QF_VERIFY_CLEAN(ts) qf::test::verifyClean((ts), __FILE__, __LINE__)

// The number of open child windows (frames) of the main window's work area.
int openChildFrames(const QWidget* mainWindow);

// The base of a test class whose every test function gets a fresh test session
// (testSession(), not yet connected): the database driver's warnings fail the test, and
// afterwards the test fails when it left scripted answers or dialogs unused or a window
// of the program open.
class SessionTest : public QObject {
    Q_OBJECT
public:
    SessionTest();
    ~SessionTest() override;

protected:
    TestSession& testSession() { return *session_; }

private slots:
    void init();
    void cleanup();

private:
    std::unique_ptr<TestSession> session_;
};

} // namespace qf::test
