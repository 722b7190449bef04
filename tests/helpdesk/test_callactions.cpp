// Add Action: the action picker, the note, the status picker that cannot be left without
// a pick, and the call shown afresh in a new window (or closed).
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frmAction.h"
#include "frmText.h"
#include "helpdeskfixture.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

QListWidget* list1(QDialog& dlg) {
    return dlg.findChild<QListWidget*>("List1");
}

void select(QDialog& dlg, const QString& text) {
    const auto found = list1(dlg)->findItems(text, Qt::MatchExactly);
    if (found.size() != 1) {
        QTest::qFail(qPrintable("no entry " + text), __FILE__, __LINE__);
        return;
    }
    list1(dlg)->setCurrentItem(found.first());
}

QStringList entries(QDialog& dlg) {
    QStringList out;
    for (int i = 0; i < list1(dlg)->count(); ++i)
        out << list1(dlg)->item(i)->text();
    return out;
}

// The three dialogs of one Add Action: the action, the note (typed at the end of what
// it starts with), the status.
void expectChain(TestSession& ts, const QString& action, const QString& startsWith, const QString& typed,
                 const QString& status) {
    ts.dialogs.expect("frmAction", [action](QDialog& dlg) {
        QCOMPARE(dlg.windowTitle(), QString("Select action taken"));
        QCOMPARE(entries(dlg).first(), QString("Note/Comment only"));
        select(dlg, action);
        press(&dlg, "Command1");
    });
    ts.dialogs.expect("frmText", [startsWith, typed](QDialog& dlg) {
        QCOMPARE(dlg.windowTitle(), QString("Add Note"));
        auto* box = dlg.findChild<QPlainTextEdit*>("Text1");
        QCOMPARE(box->toPlainText(), startsWith);
        QCOMPARE(box->textCursor().position(), int(startsWith.size()));
        QTest::keyClicks(box, typed);
        press(&dlg, "Command1");
    });
    ts.dialogs.expect("frmAction", [status](QDialog& dlg) {
        QCOMPARE(dlg.windowTitle(), QString("Select current status"));
        QVERIFY(dlg.findChild<QPushButton*>("Command2")->isHidden());
        QCOMPARE(entries(dlg).first(), QString("Open"));
        select(dlg, status);
        press(&dlg, "Command1");
    });
}

// The Add Action that offers an action the call did not take: the action starts selected
// and its note as typed; OK goes on with them, and the status "In Progress" is picked.
void expectKeptAction(TestSession& ts, const QString& action, const QString& note) {
    ts.dialogs.expect("frmAction", [action](QDialog& dlg) {
        QCOMPARE(list1(dlg)->selectedItems().size(), 1);
        QCOMPARE(list1(dlg)->selectedItems().first()->text(), action);
        press(&dlg, "Command1");
    });
    ts.dialogs.expect("frmText", [note](QDialog& dlg) {
        QCOMPARE(shown(&dlg, "Text1"), note);
        press(&dlg, "Command1");
    });
    ts.dialogs.expect("frmAction", [](QDialog& dlg) {
        select(dlg, "In Progress");
        press(&dlg, "Command1");
    });
}

// An open call whose resolution is "stored".
int storedCall(const QSqlDatabase& db) {
    CallSeed seed;
    seed.resolution = "stored";
    return addCall(db, seed);
}

int stored(const QSqlDatabase& db) {
    return count(db, "select count(*) from CallHistory");
}

} // namespace

class TestCallActions : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    void addAction_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("startsWith");
        QTest::addColumn<QString>("storedAction");
        QTest::newRow("action with a note") << "Telephoned user"
                                            << "no answer"
                                            << "Awaiting User"
                                            << "Telephoned user - "
                                            << "Telephoned user - no answer";
        QTest::newRow("action alone") << "Visited user"
                                      << ""
                                      << "In Progress"
                                      << "Visited user - "
                                      << "Visited user -";
        QTest::newRow("bare note") << "Note/Comment only"
                                   << " it's 50% done "
                                   << "Open"
                                   << ""
                                   << "it's 50% done";
        QTest::newRow("empty note") << "Note/Comment only"
                                    << ""
                                    << "Open"
                                    << ""
                                    << "";
    }
    // The entry and the new status are stored; the call comes back in a new window with
    // the entry at the top of its history, and the old window is gone.
    void addAction() {
        QFETCH(QString, action);
        QFETCH(QString, typed);
        QFETCH(QString, status);
        QFETCH(QString, startsWith);
        QFETCH(QString, storedAction);
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), {});
        addEntry(ts.db(), id, QDateTime(QDate(2026, 3, 9), QTime(8, 0)), "Open", "Opened Call");
        MainWindow m(ts);
        QPointer<frmaddcall> old = showCall(ts.session(), id);
        QVERIFY(old);
        expectChain(ts, action, startsWith, typed, status);
        press(old, "Command4");
        QVERIFY(!old);
        QCOMPARE(ts.dialogs.ran(), (QStringList{"frmAction", "frmText", "frmAction"}));
        QCOMPARE(scalar(ts.db(), "select CurrentStatus from HelpdeskCalls").toString(), status);
        QCOMPARE(scalar(ts.db(), "select Action from CallHistory order by CallHistory_ID desc").toString(),
                 storedAction);
        QCOMPARE(stored(ts.db()), 2);
        QVERIFY(scalar(ts.db(), "select DateClosed from HelpdeskCalls").isNull());
        auto* fresh = m.only<frmaddcall>();
        QVERIFY(fresh);
        QCOMPARE(fresh->windowTitle(), QString("Edit Call"));
        QCOMPARE(shown(fresh, "Combo3"), status);
        QCOMPARE(column(fresh->ListView1(), 2).first(), storedAction);
        QCOMPARE(column(fresh->ListView1(), 0).first(), QString("10/03/2026 09:30:00"));
        QCOMPARE(fresh->parentWidget()->pos(), QPoint(0, 0));
        press(fresh, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // "Closed" through an action: dated, said, and both windows gone; the call then loads
    // closed.
    void closeThroughAnAction() {
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), {});
        MainWindow m(ts);
        QPointer<frmaddcall> old = showCall(ts.session(), id);
        expectChain(ts, "Replaced hardware", "Replaced hardware - ", "new disk", "Closed");
        press(old, "Command4");
        QVERIFY(!old);
        QCOMPARE(ts.prompter.texts(), QStringList{"Call Has Been Closed"});
        QCOMPARE(m.frames(), 0);
        QCOMPARE(scalar(ts.db(), "select DateClosed from HelpdeskCalls").toDate(), QDate(2026, 3, 10));
        QCOMPARE(scalar(ts.db(), "select Status from CallHistory").toString(), QString("Closed"));
        frmaddcall* again = showCall(ts.session(), id);
        QVERIFY(again);
        QCOMPARE(again->Command1->text(), QString("Re-Open"));
        press(again, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // Cancel in the action picker, or the note's close box: nothing stored, and the call
    // window stays as it was, with what was typed in it.
    void givingUpKeepsTheWindow_data() {
        QTest::addColumn<bool>("atTheNote");
        QTest::newRow("cancel in the action picker") << false;
        QTest::newRow("close box of the note") << true;
    }
    void givingUpKeepsTheWindow() {
        QFETCH(bool, atTheNote);
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        const int id = storedCall(ts.db());
        QPointer<frmaddcall> old = showCall(ts.session(), id);
        type(old, "Text1", "typed, not stored");
        if (atTheNote) {
            ts.dialogs.expect("frmAction", [](QDialog& dlg) {
                select(dlg, "Telephoned user");
                press(&dlg, "Command1");
            });
            ts.dialogs.expect("frmText", [](QDialog& dlg) {
                type(&dlg, "Text1", "never stored");
                dlg.close();
            });
        } else {
            ts.dialogs.expect("frmAction", [](QDialog& dlg) {
                // OK with nothing selected does nothing; Esc does not cancel.
                press(&dlg, "Command1");
                QTest::keyClick(&dlg, Qt::Key_Escape);
                QVERIFY(dlg.isVisible());
                press(&dlg, "Command2");
            });
        }
        press(old, "Command4");
        QCOMPARE(stored(ts.db()), 0);
        QCOMPARE(m.only<frmaddcall>(), old.data());
        QCOMPARE(shown(old, "Text1"), QString("typed, not stored"));
        press(old, "Command2");
        QCOMPARE(m.frames(), 0);
        QCOMPARE(callState(ts.db(), id).resolution, QString("stored"));
        QF_VERIFY_CLEAN(ts);
    }

    // An action on a call window that holds changes not stored: the user says first
    // whether they go with it. Yes stores them with the action, No leaves them out, and
    // Cancel stores nothing and offers the note again, whose close box then keeps the
    // call window with the changes.
    void changesNotStoredAtAnAction_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("question");
        const QString closing = "Store the changes to this call before it is closed?";
        const QString adding = "Store the changes to this call before the action is added?";
        QTest::newRow("closed, stored") << "Closed" << int(Prompter::Answer::Yes) << closing;
        QTest::newRow("closed, dropped") << "Closed" << int(Prompter::Answer::No) << closing;
        QTest::newRow("closed, cancelled") << "Closed" << int(Prompter::Answer::Cancel) << closing;
        QTest::newRow("other status, stored") << "Awaiting Parts" << int(Prompter::Answer::Yes) << adding;
        QTest::newRow("other status, dropped") << "Awaiting Parts" << int(Prompter::Answer::No) << adding;
    }
    void changesNotStoredAtAnAction() {
        QFETCH(QString, status);
        QFETCH(int, answer);
        QFETCH(QString, question);
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        const int id = storedCall(ts.db());
        QPointer<frmaddcall> old = showCall(ts.session(), id);
        type(old, "Text1", "typed resolution");
        expectChain(ts, "Replaced hardware", "Replaced hardware - ", "new disk", status);
        ts.prompter.answer(Prompter::Answer(answer));
        const bool cancelled = answer == int(Prompter::Answer::Cancel);
        if (cancelled) {
            ts.dialogs.expect("frmText", [](QDialog& dlg) {
                QCOMPARE(shown(&dlg, "Text1"), QString("Replaced hardware - new disk"));
                dlg.close();
            });
        }
        press(old, "Command4");
        const RecordingPrompter::Shown asked = ts.prompter.shown().value(0);
        QCOMPARE(asked.text, question);
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNoCancel);
        QCOMPARE(asked.defaultAnswer, Prompter::Answer::Yes);
        const CallState s = callState(ts.db(), id);
        if (cancelled) {
            QCOMPARE(ts.prompter.texts().size(), 1);
            QCOMPARE(s.entries, 0);
            QCOMPARE(s.resolution, QString("stored"));
            QCOMPARE(shown(old, "Text1"), QString("typed resolution"));
            press(old, "Command2");
        } else {
            QVERIFY(!old);
            QCOMPARE(s.entries, 1);
            QCOMPARE(s.status, status);
            QCOMPARE(s.resolution,
                     answer == int(Prompter::Answer::Yes) ? QString("typed resolution") : QString("stored"));
            QCOMPARE(scalar(ts.db(), "select Action from CallHistory").toString(),
                     QString("Replaced hardware - new disk"));
            if (status == "Closed") {
                QCOMPARE(ts.prompter.texts(), (QStringList{question, "Call Has Been Closed"}));
            } else {
                auto* fresh = m.only<frmaddcall>();
                QVERIFY(fresh);
                QCOMPARE(shown(fresh, "Text1"), s.resolution);
                press(fresh, "Command2");
            }
        }
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Two users on one call, each opening it through HelpDesk > Update Call: while A's
    // window is open, B leaves the call as it is, changes its resolution, closes it, or it
    // is deleted; A then adds an action, checked as Update is. Unchanged: nothing is asked.
    // Changed: A is asked whether to add the action to the call as it is stored now; Yes
    // stores it over B's change, No stores nothing and A sees the call as stored. A who
    // changed the resolution too and stores it with the action is asked about that box:
    // Yes stores A's, No stores nothing and A's window stays, showing B's. Closed: A is
    // told, the action neither re-opens the call nor closes it again, and A's window shows
    // it closed, A's change kept in its box. Deleted: A is told once and the window closes,
    // asking nothing. An action the call did not take is kept: the next Add
    // Action (after Re-Open) offers it, its note as typed, and asks nothing more than about
    // A's change.
    void actionOnACallChangedMeanwhile_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("status"); // A's pick
        QTest::addColumn<int>("answer");     // to the question over B's change
        QTest::addColumn<bool>("ownChanges");
        const int yes = int(Prompter::Answer::Yes);
        const int no = int(Prompter::Answer::No);
        QTest::newRow("unchanged") << "unchanged"
                                   << "Awaiting User" << -1 << false;
        QTest::newRow("changed, action over theirs") << "changed"
                                                     << "Awaiting User" << yes << false;
        QTest::newRow("changed, theirs kept") << "changed"
                                              << "Awaiting User" << no << false;
        QTest::newRow("changed, own changes over theirs") << "changed"
                                                          << "Awaiting User" << yes << true;
        QTest::newRow("changed, theirs kept, own changes") << "changed"
                                                           << "Awaiting User" << no << true;
        QTest::newRow("closed") << "closed"
                                << "In Progress" << -1 << false;
        QTest::newRow("closed, closing again") << "closed"
                                               << "Closed" << -1 << false;
        QTest::newRow("closed, own changes") << "closed"
                                             << "In Progress" << -1 << true;
        QTest::newRow("deleted") << "deleted"
                                 << "In Progress" << -1 << false;
        QTest::newRow("deleted, own changes") << "deleted"
                                              << "In Progress" << -1 << true;
    }
    void actionOnACallChangedMeanwhile() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, status);
        QFETCH(int, answer);
        QFETCH(bool, ownChanges);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        a.clock.set(QDate(2026, 3, 11)); // A acts the day after B
        const int id = storedCall(a.db());
        {
            MainWindow ma(a);
            MainWindow mb(b);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            QPointer<frmaddcall> wb;
            if (meanwhile == "deleted") {
                execDirect(b.db(), QString("delete from HelpdeskCalls where Call_ID = %1").arg(id));
            } else {
                wb = openCall(mb, b, id);
                QVERIFY(wb);
                if (meanwhile != "unchanged") {
                    type(wb, "Text1", "theirs");
                    if (meanwhile == "closed")
                        type(wb, "Combo3", "Closed");
                    press(wb, "Command1");
                    QVERIFY(!wb);
                }
            }
            QStringList said;
            if (ownChanges) {
                type(wa, "Text1", "mine");
                a.prompter.answer(Prompter::Answer::Yes);
                said << "Store the changes to this call before the action is added?";
            }
            if (meanwhile == "changed") {
                a.prompter.answer(Prompter::Answer(answer));
                said << (ownChanges
                             ? "This call's Resolution has been changed by someone else since you opened it. "
                               "Save yours over theirs?"
                             : "This call has been changed by someone else since you opened it. Add the "
                               "action to the call as it is stored now?");
            } else if (meanwhile == "closed") {
                said << (ownChanges
                             ? "This call has been closed by someone else since you opened it. Your action "
                               "and your changes are kept: re-open the call and press Add Action to "
                               "store them."
                             : "This call has been closed by someone else since you opened it. Your action "
                               "is kept: re-open the call and press Add Action to add it.");
            } else if (meanwhile == "deleted") {
                said << "This call has been deleted by someone else since you opened it. Your changes cannot "
                        "be saved.";
            }
            expectChain(a, "Telephoned user", "Telephoned user - ", "engaged", status);
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(), said);
            a.prompter.clear();

            const bool actionStored = meanwhile == "unchanged" || answer == int(Prompter::Answer::Yes);
            const QString resolution = meanwhile == "unchanged"     ? QString("stored")
                                       : ownChanges && actionStored ? "mine"
                                                                    : "theirs";
            const CallState s = callState(a.db(), id);
            if (meanwhile == "deleted") {
                QVERIFY(s.status.isEmpty());
            } else if (meanwhile == "closed") {
                QCOMPARE(s.status, QString("Closed"));
                QCOMPARE(s.closed, QDate(2026, 3, 10));
                QCOMPARE(historyActions(a.db(), id), QStringList{"Closed Call/Closed"});
            } else {
                QCOMPARE(s.status, actionStored ? status : QString("Open"));
                QVERIFY(s.closed.isNull());
                QCOMPARE(historyActions(a.db(), id),
                         actionStored ? QStringList{"Telephoned user - engaged/" + status} : QStringList());
            }
            QCOMPARE(count(a.db(), "select count(*) from CallHistory"), s.entries);
            if (meanwhile != "deleted")
                QCOMPARE(s.resolution, resolution);

            if (meanwhile == "closed") {
                // Shown closed in the same window: A's change stays as typed, B's shows in
                // the box A left alone.
                QVERIFY(wa);
                QCOMPARE(shown(wa, "Text1"), ownChanges ? QString("mine") : QString("theirs"));
                QCOMPARE(shown(wa, "Combo3"), QString("Closed"));
                QCOMPARE(wa->Command1->text(), QString("Re-Open"));
            } else if (meanwhile == "deleted") {
                QVERIFY(!wa);
                QCOMPARE(ma.frames(), 0);
            } else if (ownChanges && !actionStored) {
                QVERIFY(wa);
                QCOMPARE(shown(wa, "Text1"), QString("theirs"));
            } else {
                QVERIFY(!wa);
                wa = ma.only<frmaddcall>();
                QVERIFY(wa);
                QCOMPARE(shown(wa, "Text1"), resolution);
                QCOMPARE(shown(wa, "Combo3"), s.status);
                QCOMPARE(wa->Command1->text(), QString("Update"));
            }

            // Not taken, the action waits in the window showing the call as stored (once
            // the call is open again) for the next Add Action, which offers it as typed and
            // now stores it, asking only about A's change of the box B changed too.
            if (!actionStored && meanwhile != "deleted") {
                QStringList asked;
                if (meanwhile == "closed") {
                    press(wa, "Command1");
                    QCOMPARE(wa->Command1->text(), QString("Update"));
                    if (ownChanges) {
                        a.prompter.answer(Prompter::Answer::Yes);
                        a.prompter.answer(Prompter::Answer::Yes);
                        asked
                            << "Store the changes to this call before the action is added?"
                            << "This call's Resolution has been changed by someone else since you opened it. "
                               "Save yours over theirs?";
                    }
                }
                expectKeptAction(a, "Telephoned user", "Telephoned user - engaged");
                press(wa, "Command4");
                QCOMPARE(a.prompter.texts(), asked);
                const QStringList entries = historyActions(a.db(), id);
                QCOMPARE(entries.value(entries.size() - 1), QString("Telephoned user - engaged/In Progress"));
                QVERIFY(!wa);
                wa = ma.only<frmaddcall>();
                QVERIFY(wa);
            }
            if (wa)
                press(wa, "Command2");
            if (wb)
                press(wb, "Command2");
            QCOMPARE(ma.frames(), 0);
            QCOMPARE(mb.frames(), 0);
        }
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Two users on one call, each through HelpDesk > Update Call: B stores a change of one
    // box while A's window is open; A changes the resolution and the date required and adds
    // an action, storing the changes with it. What B changed and A did not stays B's; a box
    // both changed to different values asks, naming it (the action's status is A's change
    // of the Current Status): Yes stores A's with the action; No stores nothing and A's
    // window stays, showing B's value in that box and A's in the others, the action kept
    // for the next Add Action, which then stores it with what is left of A's changes and
    // asks about nobody's box again.
    void actionWithChangesBesideAnotherUsers_data() {
        QTest::addColumn<QString>("bBox");
        QTest::addColumn<QString>("bText");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("answer");
        const QString asked =
            " has been changed by someone else since you opened it. Save yours over theirs?";
        const QString resolution = "This call's Resolution" + asked;
        const int yes = int(Prompter::Answer::Yes);
        const int no = int(Prompter::Answer::No);
        QTest::newRow("other box") << "Text6"
                                   << "their problem"
                                   << "" << -1;
        QTest::newRow("same box, same text") << "Text1"
                                             << "mine"
                                             << "" << -1;
        QTest::newRow("same box, Yes") << "Text1"
                                       << "theirs" << resolution << yes;
        QTest::newRow("same box, No") << "Text1"
                                      << "theirs" << resolution << no;
        QTest::newRow("status, No") << "Combo3"
                                    << "Awaiting Parts"
                                    << "This call's Current Status" + asked << no;
    }
    void actionWithChangesBesideAnotherUsers() {
        QFETCH(QString, bBox);
        QFETCH(QString, bText);
        QFETCH(QString, question);
        QFETCH(int, answer);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedCall(a.db());
        const QString storeChanges = "Store the changes to this call before the action is added?";
        const bool refused = answer == int(Prompter::Answer::No);
        // What the call ends with: B's box, unless A's Yes or a box left to A.
        const QString resolution = bBox == u"Text1" && refused ? bText : QString("mine");
        const QString problem = bBox == u"Text6" ? bText : QString("It does not work");
        {
            MainWindow ma(a);
            MainWindow mb(b);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            QPointer<frmaddcall> wb = openCall(mb, b, id);
            QVERIFY(wb);
            type(wb, bBox.toLatin1(), bText);
            press(wb, "Command1");
            QVERIFY(!wb);

            type(wa, "Text1", "mine");
            type(wa, "Text8", "20/03/2026");
            a.prompter.answer(Prompter::Answer::Yes);
            QStringList said{storeChanges};
            if (!question.isEmpty()) {
                a.prompter.answer(Prompter::Answer(answer));
                said << question;
            }
            expectChain(a, "Telephoned user", "Telephoned user - ", "engaged", "In Progress");
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(), said);
            a.prompter.clear();
            if (refused) {
                QVERIFY(wa);
                QCOMPARE(stored(a.db()), 0);
                QCOMPARE(callState(a.db(), id).resolution, bBox == u"Text1" ? bText : QString("stored"));
                QCOMPARE(shown(wa, bBox.toLatin1()), bText);
                QCOMPARE(shown(wa, "Text1"), resolution);
                QCOMPARE(shown(wa, "Text8"), QString("20/03/2026"));
                a.prompter.answer(Prompter::Answer::Yes);
                expectKeptAction(a, "Telephoned user", "Telephoned user - engaged");
                press(wa, "Command4");
                QCOMPARE(a.prompter.texts(), QStringList{storeChanges});
            }
            QVERIFY(!wa);
            wa = ma.only<frmaddcall>();
            QVERIFY(wa);
            QCOMPARE(shown(wa, "Text1"), resolution);
            QCOMPARE(shown(wa, "Text6"), problem);
            QCOMPARE(shown(wa, "Text8"), QString("20/03/2026"));
            QCOMPARE(shown(wa, "Combo3"), QString("In Progress"));
            press(wa, "Command2");
            QCOMPARE(ma.frames(), 0);
            QCOMPARE(mb.frames(), 0);
        }
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.resolution, resolution);
        QCOMPARE(s.description, problem);
        QCOMPARE(s.required, QDate(2026, 3, 20));
        QCOMPARE(s.status, QString("In Progress"));
        QCOMPARE(historyActions(a.db(), id), QStringList{"Telephoned user - engaged/In Progress"});
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A's Add Action over B's change shows the call as stored: the action alone taken with
    // Yes to adding it to the call as stored now, or with A's change of another box stored
    // along, which asks nothing more. A's next Add Action asks nothing; once B changes the
    // call again, the one after asks again.
    void yesTakesTheCallAsStored_data() {
        QTest::addColumn<bool>("ownChanges");
        QTest::newRow("the call as stored") << false;
        QTest::newRow("own changes beside theirs") << true;
    }
    void yesTakesTheCallAsStored() {
        QFETCH(bool, ownChanges);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedCall(a.db());
        const QString changed = "This call has been changed by someone else since you opened it. ";
        {
            MainWindow ma(a);
            MainWindow mb(b);
            const auto bChanges = [&](const QString& resolution) {
                QPointer<frmaddcall> wb = openCall(mb, b, id);
                QVERIFY(wb);
                type(wb, "Text1", resolution);
                press(wb, "Command1");
                QVERIFY(!wb);
            };
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QVERIFY(wa);
            bChanges("theirs");
            QStringList said;
            a.prompter.answer(Prompter::Answer::Yes);
            if (ownChanges) {
                type(wa, "Text8", "20/03/2026");
                said << "Store the changes to this call before the action is added?";
            } else {
                said << changed + "Add the action to the call as it is stored now?";
            }
            expectChain(a, "Telephoned user", "Telephoned user - ", "first", "In Progress");
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(), said);
            a.prompter.clear();
            wa = ma.only<frmaddcall>();
            QVERIFY(wa);
            // A's change goes in beside B's: the resolution stays B's.
            QCOMPARE(shown(wa, "Text1"), QString("theirs"));
            QCOMPARE(shown(wa, "Text8"), ownChanges ? QString("20/03/2026") : QString());
            QCOMPARE(shown(wa, "Combo3"), QString("In Progress"));

            // Nobody changed it since: nothing is asked.
            expectChain(a, "Visited user", "Visited user - ", "second", "Awaiting User");
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(), QStringList());
            wa = ma.only<frmaddcall>();
            QVERIFY(wa);

            // B changes it again: asked again.
            bChanges("again");
            a.prompter.answer(Prompter::Answer::Yes);
            expectChain(a, "Remote session", "Remote session - ", "third", "Awaiting Parts");
            press(wa, "Command4");
            QCOMPARE(a.prompter.texts(),
                     QStringList{changed + "Add the action to the call as it is stored now?"});
            wa = ma.only<frmaddcall>();
            QVERIFY(wa);
            QCOMPARE(shown(wa, "Text1"), QString("again"));
            press(wa, "Command2");
            QCOMPARE(ma.frames(), 0);
            QCOMPARE(mb.frames(), 0);
        }
        QCOMPARE(historyActions(a.db(), id),
                 (QStringList{"Telephoned user - first/In Progress", "Visited user - second/Awaiting User",
                              "Remote session - third/Awaiting Parts"}));
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.resolution, QString("again"));
        QCOMPARE(s.required, ownChanges ? QDate(2026, 3, 20) : QDate());
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // The status picker is left only through a pick: not by Esc, its close, reject() or
    // OK with nothing selected.
    void statusPickerNeedsAPick() {
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), {});
        MainWindow m(ts);
        QPointer<frmaddcall> old = showCall(ts.session(), id);
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            // A double-click on an action picks it.
            QListWidget* list = list1(dlg);
            QListWidgetItem* item = list->findItems("Remote session", Qt::MatchExactly).first();
            const QPoint at = list->visualItemRect(item).center();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        });
        ts.dialogs.expect("frmText", [](QDialog& dlg) { press(&dlg, "Command1"); });
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            QTest::keyClick(&dlg, Qt::Key_Escape);
            dlg.close();
            dlg.reject();
            press(&dlg, "Command1");
            QVERIFY(dlg.isVisible());
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            select(dlg, "In Progress");
            QTest::keyClick(list1(dlg), Qt::Key_Return);
            QVERIFY(!dlg.isVisible());
        });
        press(old, "Command4");
        QCOMPARE(ts.dialogs.ran(), (QStringList{"frmAction", "frmText", "frmAction"}));
        QCOMPARE(scalar(ts.db(), "select Action || '/' || Status from CallHistory").toString(),
                 QString("Remote session -/In Progress"));
        auto* fresh = m.only<frmaddcall>();
        QVERIFY(fresh);
        press(fresh, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // A picker whose list cannot be read (the server gone, its table unreadable) or is
    // empty says so, naming the list, and is left by Esc, its close box or Cancel, the
    // status picker too. Nothing is stored and the call window stays as typed; an action
    // whose status could not be picked is kept, with its note, for the next Add Action,
    // which stores it once the list is back.
    void pickerWithNothingToPickIsLeft_data() {
        QTest::addColumn<QString>("picker");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("leave");
        QTest::newRow("status, server gone, Esc") << "status"
                                                  << "server gone"
                                                  << "Esc";
        QTest::newRow("status, table unreadable, close box") << "status"
                                                             << "unreadable"
                                                             << "close box";
        QTest::newRow("status, no entries, Cancel") << "status"
                                                    << "empty"
                                                    << "Cancel";
        QTest::newRow("action, table unreadable, Esc") << "action"
                                                       << "unreadable"
                                                       << "Esc";
        QTest::newRow("action, server gone, close box") << "action"
                                                        << "server gone"
                                                        << "close box";
    }
    void pickerWithNothingToPickIsLeft() {
        QFETCH(QString, picker);
        QFETCH(QString, fault);
        QFETCH(QString, leave);
        TestSession ts;
        QF_CONNECT(ts);
        const int id = storedCall(ts.db());
        const QString database = ts.database()->name();
        const bool status = picker == u"status";
        const QString table = status ? "CallStatus" : "CallAction";
        const QString things = status ? "call statuses" : "call actions";
        const auto breakList = [&] {
            if (fault == u"server gone") {
                allowConnections(database, false);
                terminateBackend(ts.db());
            } else if (fault == u"unreadable") {
                execDirect(ts.db(), "alter table " + table + " rename to qf_gone");
            } else {
                execDirect(ts.db(), "delete from " + table);
            }
        };
        const auto mendList = [&] {
            if (fault == u"server gone") {
                allowConnections(database, true);
                // The user's next action connects again.
                QCoreApplication::processEvents();
            } else if (fault == u"unreadable") {
                execDirect(ts.db(), "alter table qf_gone rename to " + table);
            } else {
                execDirect(ts.db(), "insert into " + table + " values ('In Progress', 20)");
            }
        };
        const auto leaveIt = [leave](QDialog& dlg) {
            QCOMPARE(list1(dlg)->count(), 0);
            press(&dlg, "Command1");
            QVERIFY(dlg.isVisible());
            if (leave == u"Esc") {
                QTest::keyClick(&dlg, Qt::Key_Escape);
            } else if (leave == u"close box") {
                QVERIFY(dlg.windowFlags() & Qt::WindowCloseButtonHint);
                dlg.close();
            } else {
                auto* cancel = dlg.findChild<QPushButton*>("Command2");
                QVERIFY(!cancel->isHidden());
                press(cancel);
            }
            QVERIFY(!dlg.isVisible());
        };

        MainWindow m(ts);
        QPointer<frmaddcall> w = openCall(m, ts, id);
        QVERIFY(w);
        type(w, "Text1", "typed, not stored");
        if (status) {
            ts.dialogs.expect("frmAction", [](QDialog& dlg) {
                select(dlg, "Telephoned user");
                press(&dlg, "Command1");
            });
            ts.dialogs.expect("frmText", [&](QDialog& dlg) {
                QTest::keyClicks(dlg.findChild<QPlainTextEdit*>("Text1"), "engaged");
                breakList();
                press(&dlg, "Command1");
            });
        } else {
            breakList();
        }
        ts.dialogs.expect("frmAction", leaveIt);
        press(w, "Command4");

        const QStringList said = ts.prompter.texts();
        QCOMPARE(said.size(), status ? 2 : 1);
        const QString couldNot =
            "The list of " + things + " could not be read, so there is nothing to choose from. ";
        if (fault == u"server gone") {
            QCOMPARE(said.first(), couldNot +
                                       "The connection to the database was lost. What you just did may "
                                       "not have been stored: please check it and try again.");
            QCOMPARE(ts.prompter.shown().first().title, QString("Error Code : -2147467259"));
        } else if (fault == u"unreadable") {
            QVERIFY2(said.first().startsWith(couldNot), qPrintable(said.first()));
        } else {
            QCOMPARE(said.first(),
                     "The list of " + things + " is empty, so there is nothing to choose from.");
        }
        if (status)
            QCOMPARE(said.last(),
                     QString("The action was not added to the call. Your action and note are kept: "
                             "press Add Action to add them."));
        ts.prompter.clear();
        QCOMPARE(m.only<frmaddcall>(), w.data());
        QCOMPARE(shown(w, "Text1"), QString("typed, not stored"));
        mendList();
        QCOMPARE(stored(ts.db()), 0);
        QCOMPARE(callState(ts.db(), id).resolution, QString("stored"));

        if (status) {
            expectKeptAction(ts, "Telephoned user", "Telephoned user - engaged");
            ts.prompter.answer(Prompter::Answer::No);
            press(w, "Command4");
            QCOMPARE(ts.prompter.texts(),
                     QStringList{"Store the changes to this call before the action is added?"});
            QCOMPARE(historyActions(ts.db(), id), QStringList{"Telephoned user - engaged/In Progress"});
            QVERIFY(!w);
            w = m.only<frmaddcall>();
            QVERIFY(w);
        }
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // A refused write shows the error and offers the note again as typed: OK asks for the
    // status and writes again, the close box gives up.
    void failedWriteOffersTheNoteAgain_data() {
        QTest::addColumn<bool>("retry");
        QTest::newRow("retry") << true;
        QTest::newRow("give up") << false;
    }
    void failedWriteOffersTheNoteAgain() {
        QFETCH(bool, retry);
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), {});
        MainWindow m(ts);
        QPointer<frmaddcall> old = showCall(ts.session(), id);
        refuseHistoryInserts(ts.db());
        const QSqlDatabase db = ts.db();
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            select(dlg, "Telephoned user");
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmText", [](QDialog& dlg) {
            QTest::keyClicks(dlg.findChild<QPlainTextEdit*>("Text1"), "engaged");
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            select(dlg, "Awaiting User");
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmText", [db, retry](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Text1"), QString("Telephoned user - engaged"));
            if (!retry) {
                dlg.close();
                return;
            }
            allowHistoryInserts(db);
            press(&dlg, "Command1");
        });
        if (retry) {
            ts.dialogs.expect("frmAction", [](QDialog& dlg) {
                select(dlg, "Awaiting Parts");
                press(&dlg, "Command1");
            });
        }
        press(old, "Command4");
        QCOMPARE(ts.prompter.shown().size(), 1);
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
        QCOMPARE(stored(ts.db()), retry ? 1 : 0);
        QCOMPARE(scalar(ts.db(), "select CurrentStatus from HelpdeskCalls").toString(),
                 retry ? QString("Awaiting Parts") : QString("Open"));
        auto* fresh = m.only<frmaddcall>();
        QVERIFY(fresh);
        QCOMPARE(shown(fresh, "Combo3"), retry ? QString("Awaiting Parts") : QString("Open"));
        press(fresh, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // A call just logged takes its actions in the same window.
    void actionAfterLogCall() {
        TestSession ts;
        QF_CONNECT(ts);
        MainWindow m(ts);
        QPointer<frmaddcall> w = m.newCall();
        QVERIFY(w);
        type(w, "Combo2", "Other");
        type(w, "Text6", "Desk lamp");
        press(w, "Command1");
        expectChain(ts, "Note/Comment only", "", "ordered", "In Progress");
        press(w, "Command4");
        QVERIFY(!w);
        auto* fresh = m.only<frmaddcall>();
        QVERIFY(fresh);
        QCOMPARE(column(fresh->ListView1(), 2), (QStringList{"ordered", "Opened Call"}));
        press(fresh, "Command2");
        QF_VERIFY_CLEAN(ts);
    }

    // The note takes at most 300 characters, however it comes in.
    void noteLimit() {
        TestSession ts;
        frmText note(ts.session());
        note.Text1->insertPlainText(QString(310, QChar('n')));
        QCOMPARE(note.Text1->toPlainText().size(), 300);
        note.start(QString(299, QChar('a')) + "bcd");
        QCOMPARE(note.Text1->toPlainText().size(), 300);
    }

    // The picker reads only its two tables.
    void pickerTables_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("first");
        QTest::newRow("actions") << "CallAction"
                                 << "Note/Comment only";
        QTest::newRow("statuses") << "CallStatus"
                                  << "Open";
        QTest::newRow("another table") << "Person"
                                       << "";
        QTest::newRow("letter case") << "callstatus"
                                     << "";
        QTest::newRow("statement") << "CallStatus; delete from Person"
                                   << "";
    }
    void pickerTables() {
        QFETCH(QString, table);
        QFETCH(QString, first);
        TestSession ts;
        QF_CONNECT(ts);
        addPerson(ts.db(), "Smith", "Ann");
        frmAction picker(ts.session());
        picker.load(table);
        QCOMPARE(picker.List1->count() ? picker.List1->item(0)->text() : QString(), first);
        QVERIFY(picker.List1->selectedItems().isEmpty());
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
        QVERIFY(ts.prompter.shown().isEmpty());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestCallActions)
#include "test_callactions.moc"
