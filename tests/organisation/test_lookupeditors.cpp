// The department, location and position editors, and their call-back to the employee window.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "fakecaller.h"
#include "guard.h"
#include "lookupeditor.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using orgtest::FakeEmployeeWindow;

namespace {

// Builds the editor the main menu opens for kind. Anything other than "Department" or "Location"
// falls through to frmPosition, so an unexpected kind gives a position editor, never a null
// pointer.
ChildWindow* menuEditor(Session& s, const QString& kind) {
    if (kind == "Department")
        return new frmDept(s);
    if (kind == "Location")
        return new frmLocation(s);
    return new frmPosition(s);
}

// Department and Location keep their name in a column named after the table, while Position uses
// Position_name. For example, "Location" gives "Location" and "Position" gives "Position_name".
// kinds() uses this to build its length query.
QString nameColumn(const QString& kind) {
    return kind == "Position" ? "Position_name" : kind;
}

// Does the two steps a user takes to add a name: fill the name box Text1, then press the add
// button Command1. Callers then check the prompter, the table and whether the editor closed.
void typeAndAdd(QWidget* editor, const QString& text) {
    type(editor, "Text1", text);
    press(editor, "Command1");
}

} // namespace

// Each test opens an editor through the session's navigator, drives it with simulated input, then
// checks the rows written, the prompter's recorded messages and whether the window was destroyed.
class TestLookupEditors : public SessionTest {
    Q_OBJECT
private slots:
    // One row per menu editor: its object name, its caption, the text of Label1, how many
    // characters the name box accepts, and the message shown when the box holds only blanks.
    void kinds_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<QString>("emptyMessage");
        QTest::newRow("department") << "Department"
                                    << "frmDept"
                                    << "Add Dept"
                                    << "Dept Name" << 35 << "You must enter a valid department";
        QTest::newRow("location") << "Location"
                                  << "frmLocation"
                                  << "New Location"
                                  << "Location" << 35 << "You must enter a valid location";
        QTest::newRow("position") << "Position"
                                  << "frmPosition"
                                  << "Add Position"
                                  << "Position" << 25 << "You must enter a valid position";
    }
    // Runs two passes on one editor. A blank name must be refused and leave the window open. An
    // over-long name must be cut to the box's limit, stored, and then close the window.
    void kinds() {
        QFETCH(QString, kind);
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(int, maxLength);
        QFETCH(QString, emptyMessage);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // The QPointer clears itself when the widget is destroyed, so the final !editor check can
        // prove the add closed the window.
        QPointer<ChildWindow> editor = menuEditor(ts.session(), kind);
        ts.session().navigator().addChild(editor);
        QCOMPARE(editor->objectName(), className);
        QCOMPARE(editor->windowTitle(), caption);
        QCOMPARE(shown(editor, "Label1"), label);
        QF_FIND(cancel, editor, QPushButton, "Command2");
        QCOMPARE(cancel->text(), QString("Cancel"));

        // Blanks only: the message, nothing written, the window stays with the name box
        // to type in.
        type(editor, "Text1", "   ");
        // The blank add is made with a real mouse click on Command1, so the refusal comes through
        // the button's normal click handling.
        QTest::mouseClick(needControl<QPushButton>(editor, "Command1"), Qt::LeftButton);
        QCOMPARE(ts.prompter.texts(), QStringList({emptyMessage}));
        // After the refusal, keyboard focus must be back in the name box so the user can retype
        // straight away.
        QCOMPARE(editor->focusWidget(), findControl(editor, "Text1"));
        // The blank-name message is recorded with an empty title.
        QCOMPARE(ts.prompter.shown()[0].title, QString());
        // A refused add writes nothing: the table named by kind is still empty.
        QCOMPARE(count(ts.db(), "select count(*) from " + kind), 0);
        QVERIFY(editor && editor->isVisible());

        // One character more than the box allows cannot be typed.
        typeAndAdd(editor, QString(maxLength + 1, u'x'));
        // Measures the stored name in the column nameColumn picks. For Position that is
        // Position_name, checked against length 25.
        QCOMPARE(count(ts.db(),
                       QString("select count(*) from %1 where length(%2) = ?").arg(kind, nameColumn(kind)),
                       {maxLength}),
                 1);
        // After flush() the editor must be gone: a successful add closes and destroys the window.
        flush();
        QVERIFY(!editor);
    }

    // Company is included here but not in kinds(), because the company editor is reached only
    // through newLookupEditorFor.
    void callsBackTheEmployeeWindow_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("department") << "Department";
        QTest::newRow("location") << "Location";
        QTest::newRow("position") << "Position";
        QTest::newRow("company") << "Company";
    }
    // Seeds two names and sets a selection in the employee window's combo. It then adds "middle"
    // through a linked editor. The employee window must reload its combos, select the new row's
    // id, and show "middle" as the current entry.
    void callsBackTheEmployeeWindow() {
        QFETCH(QString, kind);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Column names differ by kind. Company uses Company_Name. Position uses Position_name with
        // the id column PositionID. Department and Location use the kind as the name column and
        // kind + "_ID" as the id column.
        const QString nameCol = kind == "Company" ? "Company_Name" : nameColumn(kind);
        const QString idCol = kind == "Position" ? "PositionID" : kind + "_ID";
        // "Alpha" and "Zulu" are chosen so that "middle" falls between them once it is added.
        for (const char* name : {"Alpha", "Zulu"})
            insertRow(ts.db(), kind.toLatin1().constData(), {{nameCol.toLatin1().constData(), name}},
                      idCol.toLatin1().constData());
        FakeEmployeeWindow employee(ts.db());
        // A selection is made before the add; afterwards the combo must show the new name, not
        // this earlier choice.
        employee.combos[kind]->setCurrentIndex(1);

        QPointer<ChildWindow> editor = newLookupEditorFor(ts.session(), kind, &employee);
        ts.session().navigator().addChild(editor);
        // The company editor names its box txtCompany; the other three use Text1.
        auto* box = findControl<QLineEdit>(editor, kind == "Company" ? "txtCompany" : "Text1");
        QVERIFY(box);
        QTest::keyClicks(box, "middle");
        QTest::keyClick(box, Qt::Key_Return); // Enter presses the default button
        // count() here reads back the id of the row holding "middle". The query returns that
        // single value, not a count, and it is compared with the id sent to the employee window.
        const int middle =
            count(ts.db(), QString("select %1 from %2 where %3 = 'middle'").arg(idCol, kind, nameCol));
        // Exactly two calls, in this order: reload the combos, then select the new id for this
        // kind, for example "setnew Position 3".
        QCOMPARE(employee.calls,
                 QStringList({"loadcombos", "setnew " + kind + " " + QString::number(middle)}));
        // After the reload the combo holds three entries: the two seeded names and "middle", which
        // is selected at index 1.
        QCOMPARE(employee.combos[kind]->count(), 3);
        QCOMPARE(employee.combos[kind]->currentText(), QString("middle"));
        QCOMPARE(employee.combos[kind]->currentIndex(), 1);
        // A successful add shows no message at all.
        QVERIFY(ts.prompter.shown().isEmpty());
        flush();
        QVERIFY(!editor);
    }

    // Two cases where the employee window must not be called back: an editor opened from the menu,
    // and an editor whose employee window was deleted before the add.
    void noCallBackFromTheMenuOrToAClosedWindow() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        FakeEmployeeWindow employee(ts.db());
        // The menu's editor has no employee window.
        QPointer<ChildWindow> editor = new frmDept(ts.session());
        ts.session().navigator().addChild(editor);
        // The menu's editor still adds "Sales", but employee.calls stays empty because this editor
        // was never given the window.
        typeAndAdd(editor, "Sales");
        QVERIFY(employee.calls.isEmpty());

        // An employee window closed while its editor was open is skipped.
        auto* gone = new FakeEmployeeWindow(ts.db());
        editor = newLookupEditorFor(ts.session(), "Location", gone);
        // The window is deleted before the editor is even shown. The add that follows must still
        // store the name without touching the deleted window.
        delete gone;
        ts.session().navigator().addChild(editor);
        typeAndAdd(editor, " Leeds");
        // The leading blank is kept: the row is stored as " Leeds", not trimmed.
        QCOMPARE(count(ts.db(), "select count(*) from Location where Location = ?", {QString(" Leeds")}), 1);
        flush();
        QVERIFY(!editor);
    }

    // Adding the same name twice stores two rows. Cancel on a linked editor closes it without
    // writing a row or calling the employee window.
    void sameNameTwiceAndCancel() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // Each pass uses a new editor that adds "Clerk". Nothing stops the second, identical name.
        for (int i = 0; i < 2; ++i) {
            auto* editor = new frmPosition(ts.session());
            ts.session().navigator().addChild(editor);
            typeAndAdd(editor, "Clerk");
        }
        // Two distinct PositionID values prove both adds wrote their own row.
        QCOMPARE(
            count(ts.db(), "select count(distinct PositionID) from Position where Position_name = 'clerk'"),
            2);
        FakeEmployeeWindow employee(ts.db());
        QPointer<ChildWindow> editor = newLookupEditorFor(ts.session(), "Position", &employee);
        ts.session().navigator().addChild(editor);
        type(editor, "Text1", "Typist");
        // Command2 is Cancel. "Typist" is discarded, the window closes, employee.calls stays empty
        // and Position still has only the two rows.
        press(editor, "Command2");
        flush();
        QVERIFY(!editor);
        QVERIFY(employee.calls.isEmpty());
        QCOMPARE(count(ts.db(), "select count(*) from Position"), 2);
    }

    void failedAddIsReported() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        FakeEmployeeWindow employee(ts.db());
        // A check constraint makes the database reject the name "X", so the editor's insert fails.
        execDirect(ts.db(), "alter table Department add constraint no_x check (Department <> 'X')");
        QPointer<ChildWindow> editor = newLookupEditorFor(ts.session(), "Department", &employee);
        ts.session().navigator().addChild(editor);
        typeAndAdd(editor, "X");
        QCOMPARE(ts.prompter.shown().size(), 1);
        // The failure is reported once, under the title errorCodeTitle gives for
        // errnum::CommandFailed.
        QCOMPARE(ts.prompter.shown()[0].title, errorCodeTitle(errnum::CommandFailed));
        // On failure the editor stays open with "X" still in the box, and the employee window is
        // not called back.
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(shown(editor, "Text1"), QString("X"));
        QVERIFY(employee.calls.isEmpty());
        // The editor is still open, so the test deletes it itself.
        delete editor;
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestLookupEditors)
#include "test_lookupeditors.moc"
