// A call changed and stored again as a user does it through the main window: the call
// found by its number, a box changed or emptied, OK, the call found again. What the
// boxes showed is what comes back and what the table holds; a box the call cannot be
// stored with is named, and nothing is stored.
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "helpdeskfixture.h"
#include "reportlist.h"
#include "rowkey.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

// "%1": the caller's text as cut short, their number.
const QString kCallerMessage = "\"%1\" is not in the list of employees. Please choose the caller from the "
                               "list, or leave User Name empty for a call without a caller.";
const QString kLoggedMessage = "Please enter Date Logged in the format DD/MM/YYYY";
const QString kRequiredMessage =
    "Please enter Date Required in the format DD/MM/YYYY, or empty the box for no date required";

// The caller box emptied with the keyboard, or cut back to what is typed before Delete
// takes the rest of the entry the type-ahead picked.
void emptyCaller(frmaddcall* w) {
    w->Combo1->setFocus();
    w->Combo1->lineEdit()->selectAll();
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Backspace);
}
void cutCaller(frmaddcall* w, const QString& keys) {
    typeAhead(w->Combo1, keys);
    QTest::keyClick(w->Combo1->lineEdit(), Qt::Key_Delete);
}

// The caller box emptied, then blanks pasted into it (no key the type-ahead takes puts
// them there).
void blankCaller(frmaddcall* w) {
    emptyCaller(w);
    QGuiApplication::clipboard()->setText("   ");
    QTest::keySequence(w->Combo1->lineEdit(), QKeySequence::Paste);
    QCOMPARE(w->Combo1->currentText(), QString("   "));
}

// Changes one box as the row says: "" in Combo1 empties it, "blanks" leaves blanks in
// it, "cut" cuts it back to the caller's number.
void changeCallBox(frmaddcall* w, const QByteArray& box, const QString& text, int caller) {
    if (box.isEmpty())
        return;
    if (box == "Combo1") {
        if (text.isEmpty())
            emptyCaller(w);
        else if (text == "blanks")
            blankCaller(w);
        else
            cutCaller(w, QString::number(caller));
        return;
    }
    type(findControl(w, box.constData()), text);
}

// The box a refusal puts the focus in, or the combo whose line edit holds it.
bool focusIsIn(frmaddcall* w, const QByteArray& box) {
    QWidget* control = findControl(w, box.constData());
    QWidget* focus = w->focusWidget();
    return focus && (focus == control || control->isAncestorOf(focus));
}

} // namespace

class TestCallEdits : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // A stored call with a caller and both dates; one box changed (none: OK with no
    // change). Stored: the window closes and the call found again shows what the box
    // showed. Refused: the message names the box, the focus is there, the window stays as
    // typed and the table is as it was.
    void updateStoresWhatTheBoxesShow_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasCaller");
        QTest::addColumn<QDate>("logged");
        QTest::addColumn<QDate>("required");
        const QDate logged = d("2026-03-01");
        const QDate required = d("2026-03-20");
        QTest::newRow("nothing changed") << QByteArray() << ""
                                         << "" << true << logged << required;
        QTest::newRow("caller emptied") << QByteArray("Combo1") << ""
                                        << "" << false << logged << required;
        QTest::newRow("caller of blanks") << QByteArray("Combo1") << "blanks"
                                          << "" << false << logged << required;
        QTest::newRow("date logged changed") << QByteArray("Text7") << "02/03/2026"
                                             << "" << true << d("2026-03-02") << required;
        QTest::newRow("date required changed") << QByteArray("Text8") << "25/03/2026"
                                               << "" << true << logged << d("2026-03-25");
        QTest::newRow("date required emptied") << QByteArray("Text8") << ""
                                               << "" << true << logged << QDate();
        QTest::newRow("caller cut short")
            << QByteArray("Combo1") << "cut" << kCallerMessage << true << logged << required;
        QTest::newRow("date logged emptied")
            << QByteArray("Text7") << "" << kLoggedMessage << true << logged << required;
        QTest::newRow("date logged no date")
            << QByteArray("Text7") << "32/05/2024" << kLoggedMessage << true << logged << required;
        QTest::newRow("date required no date")
            << QByteArray("Text8") << "31/02/2026" << kRequiredMessage << true << logged << required;
    }
    void updateStoresWhatTheBoxesShow() {
        QFETCH(QByteArray, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(bool, hasCaller);
        QFETCH(QDate, logged);
        QFETCH(QDate, required);
        TestSession ts;
        QF_CONNECT(ts);
        const int smith = addPerson(ts.db(), "Smith", "Ann", {{"ExtNo", "4321"}});
        CallSeed seed;
        seed.personId = smith;
        seed.logged = d("2026-03-01");
        seed.required = d("2026-03-20");
        seed.resolution = "Cable checked";
        const int id = addCall(ts.db(), seed);
        const QString ann = QString("%1 - Smith, Ann").arg(smith);
        MainWindow m(ts);
        QPointer<frmaddcall> w = openCall(m, ts, id);
        QVERIFY(w);
        QCOMPARE(shown(w, "Combo1"), ann);
        changeCallBox(w, box, text, smith);
        const QString typed = box.isEmpty() ? QString() : shown(w, box.constData());
        press(w, "Command1");

        const CallState s = callState(ts.db(), id);
        QCOMPARE(s.person.isNull(), !hasCaller);
        if (hasCaller)
            QCOMPARE(s.person.toInt(), smith);
        QCOMPARE(s.logged, logged);
        QCOMPARE(s.required, required);
        QCOMPARE(s.resolution, QString("Cable checked"));
        QCOMPARE(s.entries, 0);
        if (!message.isEmpty()) {
            QCOMPARE(ts.prompter.texts(), QStringList{message.contains("%1") ? message.arg(smith) : message});
            QVERIFY(w);
            QCOMPARE(m.frames(), 1);
            QVERIFY(focusIsIn(w, box));
            QCOMPARE(shown(w, box.constData()), typed);
            QCOMPARE(w->Command1->text(), QString("Update"));
            press(w, "Command2");
            QCOMPARE(m.frames(), 0);
            QCOMPARE(callState(ts.db(), id).logged, logged);
            QF_VERIFY_CLEAN(ts);
            return;
        }
        QVERIFY(ts.prompter.texts().isEmpty());
        QCOMPARE(m.frames(), 0);
        w = openCall(m, ts, id);
        QVERIFY(w);
        QCOMPARE(shown(w, "Combo1"), hasCaller ? ann : QString());
        QCOMPARE(shown(w, "Text4"), hasCaller ? QString("4321") : QString());
        QCOMPARE(shown(w, "Text7"), ts.session().shortdate.format(logged));
        QCOMPARE(shown(w, "Text8"), required.isValid() ? ts.session().shortdate.format(required) : QString());
        if (!box.isEmpty())
            QCOMPARE(shown(w, box.constData()), typed.trimmed());
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Log Call takes the same checks: a call is logged with a date, and a Date Required
    // that is no date is not dropped. An emptied caller logs the call without one.
    void logCallChecksTheBoxes_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("date logged emptied") << QByteArray("Text7") << "" << kLoggedMessage;
        QTest::newRow("date logged no date") << QByteArray("Text7") << "31/02/2026" << kLoggedMessage;
        QTest::newRow("date required no date") << QByteArray("Text8") << "soon" << kRequiredMessage;
        QTest::newRow("caller cut short") << QByteArray("Combo1") << "cut" << kCallerMessage;
        QTest::newRow("caller emptied") << QByteArray("Combo1") << ""
                                        << "";
        QTest::newRow("caller of blanks") << QByteArray("Combo1") << "blanks"
                                          << "";
    }
    void logCallChecksTheBoxes() {
        QFETCH(QByteArray, box);
        QFETCH(QString, text);
        QFETCH(QString, message);
        TestSession ts;
        QF_CONNECT(ts);
        const int smith = addPerson(ts.db(), "Smith", "Ann", {{"ExtNo", "4321"}});
        MainWindow m(ts);
        QPointer<frmaddcall> w = m.newCall();
        QVERIFY(w);
        typeAhead(w->Combo1, QString::number(smith));
        QCOMPARE(shown(w, "Text4"), QString("4321"));
        type(w, "Combo2", "Network");
        type(w, "Text6", "No network");
        changeCallBox(w, box, text, smith);
        const QString typed = shown(w, box.constData());
        press(w, "Command1");
        if (message.isEmpty()) {
            QCOMPARE(shown(w, "Text4"), QString());
            const int id = scalar(ts.db(), "select Call_ID from HelpdeskCalls").toInt();
            QCOMPARE(ts.prompter.texts(), QStringList{QString("Call Log number is %1").arg(id)});
            QVERIFY(callState(ts.db(), id).person.isNull());
        } else {
            QCOMPARE(ts.prompter.texts(), QStringList{message.contains("%1") ? message.arg(smith) : message});
            QVERIFY(focusIsIn(w, box));
            QCOMPARE(shown(w, box.constData()), typed);
            QCOMPARE(w->Command1->text(), QString("Log Call"));
            QCOMPARE(count(ts.db(), "select count(*) from HelpdeskCalls"), 0);
            QCOMPARE(count(ts.db(), "select count(*) from CallHistory"), 0);
        }
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // An action that takes the window's changes with it checks them too: a Date Required
    // that is no date is named, the note is offered again, and given up there the window
    // keeps what was typed; nothing is stored.
    void actionWithChangesChecksTheBoxes() {
        TestSession ts;
        QF_CONNECT(ts);
        // No date required is stored: the box typed with no date reads as none as well.
        CallSeed seed;
        seed.logged = d("2026-03-01");
        const int id = addCall(ts.db(), seed);
        MainWindow m(ts);
        QPointer<frmaddcall> w = openCall(m, ts, id);
        QVERIFY(w);
        type(w->Text8, "31/02/2026");
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            auto* list = dlg.findChild<QListWidget*>("List1");
            list->setCurrentItem(list->findItems("Telephoned user", Qt::MatchExactly).first());
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmText", [](QDialog& dlg) {
            QTest::keyClicks(dlg.findChild<QPlainTextEdit*>("Text1"), "engaged");
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            auto* list = dlg.findChild<QListWidget*>("List1");
            list->setCurrentItem(list->findItems("Awaiting User", Qt::MatchExactly).first());
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmText", [](QDialog& dlg) {
            QCOMPARE(shown(&dlg, "Text1"), QString("Telephoned user - engaged"));
            dlg.close();
        });
        ts.prompter.answer(Prompter::Answer::Yes);
        press(w, "Command4");
        QCOMPARE(
            ts.prompter.texts(),
            (QStringList{"Store the changes to this call before the action is added?", kRequiredMessage}));
        QVERIFY(w);
        QCOMPARE(shown(w, "Text8"), QString("31/02/2026"));
        const CallState s = callState(ts.db(), id);
        QVERIFY(s.required.isNull());
        QCOMPARE(s.status, QString("Open"));
        QCOMPARE(s.entries, 0);
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // Two users, each through their own main window, on a call stored without a problem: A
    // types one and stores it; B, who left the problem alone, changes the resolution and
    // stores it by Update or with an action. B's save checks the call it would store,
    // which holds A's problem: stored, nothing refused, both changes kept.
    void checksTheCallItWouldStore_data() {
        QTest::addColumn<bool>("byAction");
        QTest::newRow("update") << false;
        QTest::newRow("action with the changes") << true;
    }
    void checksTheCallItWouldStore() {
        QFETCH(bool, byAction);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        CallSeed seed;
        seed.logged = d("2026-03-01");
        seed.description = "";
        const int id = addCall(a.db(), seed);
        {
            MainWindow ma(a);
            MainWindow mb(b);
            QPointer<frmaddcall> wa = openCall(ma, a, id);
            QPointer<frmaddcall> wb = openCall(mb, b, id);
            QVERIFY(wa && wb);
            type(wa, "Text6", "No network");
            press(wa, "Command1");
            QVERIFY(!wa);
            type(wb, "Text1", "Cable replaced");
            if (byAction) {
                b.prompter.answer(Prompter::Answer::Yes);
                const auto pick = [](const QString& text) {
                    return [text](QDialog& dlg) {
                        auto* list = dlg.findChild<QListWidget*>("List1");
                        list->setCurrentItem(list->findItems(text, Qt::MatchExactly).first());
                        press(&dlg, "Command1");
                    };
                };
                b.dialogs.expect("frmAction", pick("Telephoned user"));
                b.dialogs.expect("frmText", [](QDialog& dlg) {
                    QTest::keyClicks(dlg.findChild<QPlainTextEdit*>("Text1"), "engaged");
                    press(&dlg, "Command1");
                });
                b.dialogs.expect("frmAction", pick("Awaiting User"));
                press(wb, "Command4");
                QCOMPARE(b.prompter.texts(),
                         QStringList{"Store the changes to this call before the action is added?"});
                QVERIFY(!wb);
                wb = mb.only<frmaddcall>();
                QVERIFY(wb);
                QCOMPARE(shown(wb, "Text6"), QString("No network"));
                QCOMPARE(shown(wb, "Text1"), QString("Cable replaced"));
                press(wb, "Command2");
            } else {
                press(wb, "Command1");
                QCOMPARE(b.prompter.texts(), QStringList());
            }
            QVERIFY(!wb);
            QCOMPARE(ma.frames(), 0);
            QCOMPARE(mb.frames(), 0);
        }
        const CallState s = callState(a.db(), id);
        QCOMPARE(s.description, QString("No network"));
        QCOMPARE(s.resolution, QString("Cable replaced"));
        QCOMPARE(s.status, byAction ? QString("Awaiting User") : QString("Open"));
        QCOMPARE(historyActions(a.db(), id),
                 byAction ? QStringList{"Telephoned user - engaged/Awaiting User"} : QStringList());
        QCOMPARE(a.prompter.texts(), QStringList());
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A product double-clicked in the installed software takes the place of the product
    // the problem starts with (marked red as the call opens), or goes in front of it; what
    // was typed stays, in the table and in the call found again. Where the box has no
    // room, it is said and the problem stays.
    void softwarePickKeepsTheProblem_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<int>("named"); // the row of the installed software marked red at first, -1: none
        QTest::addColumn<int>("pick");  // the row double-clicked
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");
        QTest::newRow("product replaced") << "Acme Writer 2- prints blank pages since Monday" << 2 << 0
                                          << "Acme Draw 1- prints blank pages since Monday"
                                          << "";
        QTest::newRow("product run into the problem")
            << "Acme Writer 2-prints blank pages" << 2 << 0 << "Acme Draw 1- prints blank pages"
            << "";
        QTest::newRow("no product named")
            << "prints blank pages" << -1 << 0 << "Acme Draw 1- prints blank pages"
            << "";
        QTest::newRow("hyphenated product picked again")
            << "Acme Spread-Sheet 1- slow" << 1 << 1 << "Acme Spread-Sheet 1- slow"
            << "";
        const QString full(390, QChar('x'));
        QTest::newRow("no room")
            << full << -1 << 0 << full
            << "There is no room to put Acme Draw 1 in front of the problem, which holds "
               "at most 400 characters. Shorten the problem first.";
    }
    void softwarePickKeepsTheProblem() {
        QFETCH(QString, problem);
        QFETCH(int, named);
        QFETCH(int, pick);
        QFETCH(QString, result);
        QFETCH(QString, message);
        TestSession ts;
        QF_CONNECT(ts);
        const int id = addCall(ts.db(), softwareCall(ts.db(), problem));
        MainWindow m(ts);
        QPointer<frmaddcall> w = openCall(m, ts, id);
        QVERIFY(w);
        QCOMPARE(w->ListView2->item(0)->text(), QString("Acme Draw 1"));
        QCOMPARE(w->ListView2->item(1)->text(), QString("Acme Spread-Sheet 1"));
        for (int row = 0; row < w->ListView2->count(); ++row)
            QCOMPARE(w->ListView2->item(row)->foreground().color() == QColor(Qt::red), row == named);
        const QPoint at = w->ListView2->visualItemRect(w->ListView2->item(pick)).center();
        QTest::mouseClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(shown(w, "Text6"), result);
        press(w, "Command1");
        QCOMPARE(m.frames(), 0);
        QCOMPARE(callState(ts.db(), id).description, result);
        w = openCall(m, ts, id);
        QVERIFY(w);
        QCOMPARE(shown(w, "Text6"), result);
        for (int row = 0; row < w->ListView2->count(); ++row)
            QCOMPARE(w->ListView2->item(row)->foreground().color() == QColor(Qt::red),
                     message.isEmpty() && row == pick);
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }

    // The call stores the equipment its window shows: a fault type chosen empties the
    // panel, and the computer and printer the call was about go with it unless one is
    // picked again; a panel left alone keeps both.
    void equipmentShownIsStored_data() {
        QTest::addColumn<QString>("fault"); // typed into the fault-type box; "" for none
        QTest::addColumn<int>("pick");      // the printer list: 0 closed, 1 the first, 2 another
        QTest::addColumn<bool>("computer"); // stored after Update
        QTest::addColumn<int>("printer");   // 0 none, 1 the first, 2 the other
        QTest::newRow("panel left alone") << "" << 0 << true << 1;
        QTest::newRow("another fault type") << "Ne" << 0 << false << 0;
        QTest::newRow("printer list closed") << "Pr" << 0 << false << 0;
        QTest::newRow("another printer picked") << "Pr" << 2 << false << 2;
    }
    void equipmentShownIsStored() {
        QFETCH(QString, fault);
        QFETCH(int, pick);
        QFETCH(bool, computer);
        QFETCH(int, printer);
        TestSession ts;
        QF_CONNECT(ts);
        const int pc = addComputer(ts.db(), {});
        PeripheralSeed other;
        other.model = "DeskJet";
        other.asset = "P002";
        const int first = addPeripheral(ts.db(), PeripheralSeed{});
        const int printers[] = {0, first, addPeripheral(ts.db(), other)};
        CallSeed seed;
        seed.faultType = "Computer/Software";
        seed.logged = d("2026-03-01");
        seed.computerId = pc;
        seed.peripheralId = printers[1];
        const int id = addCall(ts.db(), seed);
        MainWindow m(ts);
        QPointer<frmaddcall> w = openCall(m, ts, id);
        QVERIFY(w);
        QCOMPARE(shown(w, "Combo7"), QString("Dell"));
        QCOMPARE(shown(w, "combo15"), QString("LaserJet "));
        if (!fault.isEmpty()) {
            if (fault == "Pr") {
                const int chosen = printers[pick];
                ts.dialogs.expect("frmSoftwareSel", [chosen](QDialog& dlg) {
                    auto* list = dlg.findChild<ReportList*>("ListView1");
                    if (chosen == 0)
                        press(&dlg, "Command2");
                    else
                        doubleClickRow(list, list->findKey(rowKey(chosen)));
                });
            }
            typeAhead(w->Combo2, fault);
        }
        press(w, "Command1");
        QCOMPARE(m.frames(), 0);
        const QVariant storedComputer = scalar(ts.db(), "select computer_id from HelpdeskCalls");
        const QVariant storedPrinter = scalar(ts.db(), "select peripheral_ID from HelpdeskCalls");
        QCOMPARE(storedComputer.isNull(), !computer);
        QCOMPARE(storedPrinter.isNull(), printer == 0);
        if (printer != 0)
            QCOMPARE(storedPrinter.toInt(), printers[printer]);
        w = openCall(m, ts, id);
        QVERIFY(w);
        QCOMPARE(shown(w, "Combo7"), computer ? QString("Dell") : QString());
        QCOMPARE(shown(w, "combo15"), printer == 0 ? QString() : printer == 1 ? "LaserJet " : "DeskJet ");
        press(w, "Command2");
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestCallEdits)
#include "test_calledits.moc"
