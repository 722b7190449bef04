// A call closed by someone else while its window is open: Update and Add Action there
// write nothing into it, and the window shows the call as stored, closed, keeping what
// its user typed and the action for Re-Open, after which they are stored once. The window
// is left with them only on its user's word.
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>

#include "helpdeskfixture.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

const QString kClosedBySomeoneElse = "This call has been closed by someone else since you opened it. ";
const QString kChangesKept =
    kClosedBySomeoneElse + "Your changes are kept: re-open the call and press Update to store them.";
const QString kActionKept =
    kClosedBySomeoneElse + "Your action is kept: re-open the call and press Add Action to add it.";
const QString kActionAndChangesKept =
    kClosedBySomeoneElse +
    "Your action and your changes are kept: re-open the call and press Add Action to store them.";
const QString kStoreTheChanges = "Store the changes to this call before the action is added?";

// The controls of the call window that change a box.
const char* const kChangingControls[] = {"Combo1", "Combo2", "Text7", "Text8",    "Command19",
                                         "Combo3", "Text6",  "Text1", "Command4", "ListView1"};

void pickEntry(QDialog& dlg, const QString& text) {
    auto* list = dlg.findChild<QListWidget*>("List1");
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    list->setCurrentItem(found.first());
    press(&dlg, "Command1");
}

// The dialogs of one Add Action: the action picked, the note typed after what it starts
// with, the status picked.
void expectActionDialogs(TestSession& ts, const QString& action, const QString& typed,
                         const QString& status) {
    ts.dialogs.expect("frmAction", [action](QDialog& dlg) { pickEntry(dlg, action); });
    ts.dialogs.expect("frmText", [typed](QDialog& dlg) {
        QTest::keyClicks(dlg.findChild<QPlainTextEdit*>("Text1"), typed);
        press(&dlg, "Command1");
    });
    ts.dialogs.expect("frmAction", [status](QDialog& dlg) { pickEntry(dlg, status); });
}

// The same for an action offered again: it starts selected and its note as typed.
void expectOfferedAction(TestSession& ts, const QString& action, const QString& note, const QString& status) {
    ts.dialogs.expect("frmAction", [action](QDialog& dlg) {
        const QList<QListWidgetItem*> selected = dlg.findChild<QListWidget*>("List1")->selectedItems();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first()->text(), action);
        press(&dlg, "Command1");
    });
    ts.dialogs.expect("frmText", [note](QDialog& dlg) {
        QCOMPARE(shown(&dlg, "Text1"), note);
        press(&dlg, "Command1");
    });
    ts.dialogs.expect("frmAction", [status](QDialog& dlg) { pickEntry(dlg, status); });
}

// B, in a session and main window of their own, closes the call with their resolution
// "theirs": through Update with the status "Closed", or through Add Action picking it.
void closeAsB(TestSession& b, int id, bool byAction) {
    MainWindow mb(b);
    QPointer<frmaddcall> wb = openCall(mb, b, id);
    QVERIFY(wb);
    type(wb, "Text1", "theirs");
    if (byAction) {
        b.prompter.answer(Prompter::Answer::Yes);
        expectActionDialogs(b, "Telephoned user", "fixed", "Closed");
        press(wb, "Command4");
        QCOMPARE(b.prompter.texts(), (QStringList{"Store the changes to this call before it is closed?",
                                                  "Call Has Been Closed"}));
    } else {
        type(wb, "Combo3", "Closed");
        press(wb, "Command1");
        QCOMPARE(b.prompter.texts(), QStringList());
    }
    QVERIFY(!wb);
    QCOMPARE(mb.frames(), 0);
    b.prompter.clear();
}

// A's window after the message: the call as stored, closed on B's day and read-only, with
// its history as stored (B's entry), Re-Open offered; A's boxes as the case says.
void verifyShownClosed(frmaddcall* w, const QString& problem, const QString& resolution,
                       const QString& entry) {
    QCOMPARE(w->Command1->text(), QString("Re-Open"));
    QCOMPARE(w->Command2->text(), QString("Exit"));
    for (const char* name : kChangingControls)
        QVERIFY2(!findControl(w, name)->isEnabled(), name);
    QCOMPARE(shown(w, "Combo3"), QString("Closed"));
    QCOMPARE(shown(w, "Label9"), QString("10/03/2026"));
    QCOMPARE(shown(w, "Text6"), problem);
    QCOMPARE(shown(w, "Text1"), resolution);
    QCOMPARE(column(w->ListView1(), 1), QStringList{"Closed"});
    QCOMPARE(column(w->ListView1(), 2), QStringList{entry});
}

// An open call logged on 1 March, with the problem "It does not work" and no resolution.
int openCallOfA(const QSqlDatabase& db) {
    CallSeed seed;
    seed.logged = d("2026-03-01");
    return addCall(db, seed);
}

} // namespace

class TestCallClosedMeanwhile : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // A changes the problem (and maybe the status) of an open call, B closes it (by
    // Update or by an action), A presses Update: told, nothing written; A's window shows
    // the call closed with A's problem kept (A's status waiting behind "Closed") and B's
    // resolution in the box A left alone. Re-Open, then Update, stores A's changes once.
    void updateKeepsTheChangesForReOpen_data() {
        QTest::addColumn<bool>("byAction");
        QTest::addColumn<QString>("status"); // A's choice; empty: left alone
        QTest::newRow("closed by Update") << false << "";
        QTest::newRow("closed by an action") << true << "";
        QTest::newRow("A's own status") << false << "Awaiting User";
    }
    void updateKeepsTheChangesForReOpen() {
        QFETCH(bool, byAction);
        QFETCH(QString, status);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        a.clock.set(QDate(2026, 3, 11)); // A acts the day after B
        const int id = openCallOfA(a.db());
        const QString entry = byAction ? "Telephoned user - fixed" : "Closed Call";
        {
            MainWindow ma(a);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            type(wa, "Text6", "mine");
            if (!status.isEmpty())
                type(wa, "Combo3", status);
            closeAsB(b, id, byAction);
            if (QTest::currentTestFailed())
                return;
            const QString version = scalar(a.db(), "select xmin::text from HelpdeskCalls").toString();

            press(wa, "Command1");
            QCOMPARE(a.prompter.texts(), QStringList{kChangesKept});
            a.prompter.clear();
            QVERIFY(wa);
            QCOMPARE(ma.frames(), 1);
            verifyShownClosed(wa, "mine", "theirs", entry);
            QCOMPARE(scalar(a.db(), "select xmin::text from HelpdeskCalls").toString(), version);

            press(wa, "Command1"); // Re-Open
            QCOMPARE(wa->Command1->text(), QString("Update"));
            QCOMPARE(shown(wa, "Combo3"), status.isEmpty() ? QString("Open") : status);
            QCOMPARE(shown(wa, "Label9"), QString());
            QCOMPARE(shown(wa, "Text6"), QString("mine"));
            QCOMPARE(shown(wa, "Text1"), QString("theirs"));
            QVERIFY(wa->Text6->isEnabled());
            press(wa, "Command1"); // Update
            QVERIFY(!wa);
            QCOMPARE(ma.frames(), 0);
            QCOMPARE(a.prompter.texts(), QStringList());
        }
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.description, QString("mine"));
        QCOMPARE(s.resolution, QString("theirs"));
        QCOMPARE(s.status, status.isEmpty() ? QString("Open") : status);
        QVERIFY(s.closed.isNull());
        QCOMPARE(historyActions(a.db(), id), (QStringList{entry + "/Closed", "Reopened Call/Open"}));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A adds an action to a call B closed meanwhile, with A's change stored along (Yes),
    // the action alone (No), or nothing typed: told, nothing written; A's window shows the
    // call closed, A's change kept. After Re-Open the next Add Action offers the action as
    // typed and stores it once, with A's change when A says so (asked about a box B
    // changed too).
    void actionKeptForReOpen_data() {
        QTest::addColumn<QString>("box"); // A's change of "mine"; empty: none
        QTest::addColumn<int>("answer");  // to storing A's change with the first action
        const int yes = int(Prompter::Answer::Yes);
        const int no = int(Prompter::Answer::No);
        QTest::newRow("nothing typed") << "" << -1;
        QTest::newRow("problem, stored with the action") << "Text6" << yes;
        QTest::newRow("problem, the action alone") << "Text6" << no;
        QTest::newRow("resolution, changed by both") << "Text1" << yes;
    }
    void actionKeptForReOpen() {
        QFETCH(QString, box);
        QFETCH(int, answer);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        a.clock.set(QDate(2026, 3, 11));
        const int id = openCallOfA(a.db());
        const QString problem = box == u"Text6" ? "mine" : "It does not work";
        const QString resolution = box == u"Text1" ? "mine" : "theirs";
        {
            MainWindow ma(a);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            if (!box.isEmpty())
                type(wa, box.toLatin1(), "mine");
            closeAsB(b, id, false);
            if (QTest::currentTestFailed())
                return;

            QStringList said;
            if (!box.isEmpty()) {
                a.prompter.answer(Prompter::Answer(answer));
                said << kStoreTheChanges;
            }
            said << (box.isEmpty() ? kActionKept : kActionAndChangesKept);
            expectActionDialogs(a, "Visited user", "engaged", "In Progress");
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(), said);
            a.prompter.clear();
            QVERIFY(wa);
            verifyShownClosed(wa, problem, resolution, "Closed Call");
            QCOMPARE(historyActions(a.db(), id), QStringList{"Closed Call/Closed"});

            press(wa, "Command1"); // Re-Open
            QCOMPARE(wa->Command1->text(), QString("Update"));
            QVERIFY(wa->Command4->isEnabled());
            QStringList asked;
            if (!box.isEmpty()) {
                a.prompter.answer(Prompter::Answer::Yes);
                asked << kStoreTheChanges;
            }
            if (box == u"Text1") {
                a.prompter.answer(Prompter::Answer::Yes);
                asked << "This call's Resolution has been changed by someone else since you opened it. Save "
                         "yours over theirs?";
            }
            expectOfferedAction(a, "Visited user", "Visited user - engaged", "In Progress");
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(), asked);
            // The call shown afresh, with the action at the top of its history.
            QVERIFY(!wa);
            wa = ma.only<frmaddcall>();
            QVERIFY(wa);
            QCOMPARE(shown(wa, "Text6"), problem);
            QCOMPARE(shown(wa, "Text1"), resolution);
            QCOMPARE(shown(wa, "Combo3"), QString("In Progress"));
            QCOMPARE(column(wa->ListView1(), 2),
                     (QStringList{"Visited user - engaged", "Reopened Call", "Closed Call"}));
            press(wa, "Command2");
            QCOMPARE(ma.frames(), 0);
        }
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.description, problem);
        QCOMPARE(s.resolution, resolution);
        QCOMPARE(s.status, QString("In Progress"));
        QCOMPARE(historyActions(a.db(), id), (QStringList{"Closed Call/Closed", "Reopened Call/Open",
                                                          "Visited user - engaged/In Progress"}));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A's window keeps A's changes (Update over the closed call), the action (Add Action,
    // nothing typed) or both (Add Action storing A's change): Exit asks, No keeps the
    // window as it was, and the close box asks again, Yes closing it. Nothing is stored.
    void leavingKeptWorkAsks_data() {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("byAction");
        QTest::addColumn<QString>("question");
        QTest::newRow("changes") << true << false
                                 << "Your changes to this call are not stored. Close the window without "
                                    "storing them?";
        QTest::newRow("action") << false << true
                                << "The action you kept for this call has not been added. Close the window "
                                   "without it?";
        QTest::newRow("action and changes")
            << true << true
            << "The action you kept for this call has not been added, and your changes to it are not stored. "
               "Close the window without them?";
    }
    void leavingKeptWorkAsks() {
        QFETCH(bool, typed);
        QFETCH(bool, byAction);
        QFETCH(QString, question);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = openCallOfA(a.db());
        const QString problem = typed ? "mine" : "It does not work";
        {
            MainWindow ma(a);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            if (typed)
                type(wa, "Text6", "mine");
            closeAsB(b, id, false);
            if (QTest::currentTestFailed())
                return;
            if (byAction) {
                if (typed)
                    a.prompter.answer(Prompter::Answer::Yes);
                expectActionDialogs(a, "Visited user", "engaged", "In Progress");
                press(wa, "Command4");
            } else {
                press(wa, "Command1");
            }
            QStringList said;
            if (byAction && typed)
                said << kStoreTheChanges;
            said << (!byAction ? kChangesKept : typed ? kActionAndChangesKept : kActionKept);
            QCOMPARE(a.prompter.texts(), said);
            a.prompter.clear();

            a.prompter.answer(Prompter::Answer::No);
            press(wa, "Command2");
            QCOMPARE(a.prompter.texts(), QStringList{question});
            QCOMPARE(a.prompter.shown().first().buttons, Prompter::Buttons::YesNo);
            QCOMPARE(a.prompter.shown().first().defaultAnswer, Prompter::Answer::No);
            a.prompter.clear();
            QVERIFY(wa);
            QCOMPARE(ma.frames(), 1);
            verifyShownClosed(wa, problem, "theirs", "Closed Call");

            a.prompter.answer(Prompter::Answer::Yes);
            auto* frame = qobject_cast<QMdiSubWindow*>(wa->parentWidget());
            QVERIFY(frame);
            frame->close();
            flush();
            QCOMPARE(a.prompter.texts(), QStringList{question});
            QVERIFY(!wa);
            QCOMPARE(ma.frames(), 0);
        }
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.description, QString("It does not work"));
        QCOMPARE(s.status, QString("Closed"));
        QCOMPARE(historyActions(a.db(), id), QStringList{"Closed Call/Closed"});
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A's window keeps A's changes or the action from a call B closed, and the call is then
    // deleted: Re-Open tells it once, speaking of changes only where A typed some, and the
    // window closes without asking about what it kept.
    void reOpenOfADeletedCall_data() {
        QTest::addColumn<bool>("typed");
        QTest::newRow("changes kept") << true;
        QTest::newRow("action kept") << false;
    }
    void reOpenOfADeletedCall() {
        QFETCH(bool, typed);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = openCallOfA(a.db());
        {
            MainWindow ma(a);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            if (typed)
                type(wa, "Text6", "mine");
            closeAsB(b, id, false);
            if (QTest::currentTestFailed())
                return;
            if (typed) {
                press(wa, "Command1");
            } else {
                expectActionDialogs(a, "Visited user", "engaged", "In Progress");
                press(wa, "Command4");
            }
            QCOMPARE(a.prompter.texts(), QStringList{typed ? kChangesKept : kActionKept});
            a.prompter.clear();
            QVERIFY(wa);
            Sql(b.db(), "delete from CallHistory where Call_ID = ?").bind(id).exec();
            Sql(b.db(), "delete from HelpdeskCalls where Call_ID = ?").bind(id).exec();

            press(wa, "Command1"); // Re-Open
            QCOMPARE(a.prompter.texts(),
                     QStringList{"This call has been deleted by someone else since you opened it." +
                                 QString(typed ? " Your changes cannot be saved." : "")});
            QVERIFY(!wa);
            QCOMPARE(ma.frames(), 0);
        }
        QCOMPARE(count(a.db(), "select count(*) from HelpdeskCalls"), 0);
        QCOMPARE(count(a.db(), "select count(*) from CallHistory"), 0);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // An Update that would close the window over a kept action asks first: No stores
    // nothing and keeps the window; Yes stores the update without the action and closes
    // the window, asking nothing more.
    void updateOverAKeptActionAsks() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = openCallOfA(a.db());
        const QString question =
            "The action you kept for this call has not been added. Update the call without it?";
        {
            MainWindow ma(a);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            closeAsB(b, id, false);
            if (QTest::currentTestFailed())
                return;
            expectActionDialogs(a, "Visited user", "engaged", "In Progress");
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(), QStringList{kActionKept});
            a.prompter.clear();
            press(wa, "Command1"); // Re-Open
            type(wa, "Text6", "mine");

            a.prompter.answer(Prompter::Answer::No);
            press(wa, "Command1");
            QCOMPARE(a.prompter.texts(), QStringList{question});
            QCOMPARE(a.prompter.shown().first().defaultAnswer, Prompter::Answer::No);
            a.prompter.clear();
            QVERIFY(wa);
            QCOMPARE(shown(wa, "Text6"), QString("mine"));
            QCOMPARE(callState(a.db(), id).description, QString("It does not work"));

            a.prompter.answer(Prompter::Answer::Yes);
            press(wa, "Command1");
            QCOMPARE(a.prompter.texts(), QStringList{question});
            QVERIFY(!wa);
            QCOMPARE(ma.frames(), 0);
        }
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.description, QString("mine"));
        QCOMPARE(s.status, QString("Open"));
        QCOMPARE(historyActions(a.db(), id), (QStringList{"Closed Call/Closed", "Reopened Call/Open"}));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestCallClosedMeanwhile)
#include "test_callclosedmeanwhile.moc"
