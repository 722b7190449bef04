// One request from start to end, as a new user takes it through the main window: a call
// logged against a caller's computer, an action, closed, found again by number, re-opened,
// found by caller and in the two lists.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "frmListCall.h"
#include "helpdeskfixture.h"
#include "reportlist.h"
#include "rowkey.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

class TestHelpdeskRoad : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function, so the driver-warning check is switched on
    // again for each one.
    void init() { failOnDriverWarnings(); }

    void oneRequest() {
        TestSession ts;
        QF_CONNECT(ts);
        // The caller's ExtNo is what Text4 is expected to show once this person is chosen in
        // Combo1.
        const int smith = addPerson(ts.db(), "Smith", "Ann", {{"ExtNo", "2201"}});
        ComputerSeed seed;
        seed.personId = smith;
        seed.invoiceId = addInvoice(ts.db(), QDate(2025, 1, 31), "INV-42");
        // From the invoice of 31/01/2025, 13 months reaches a 31 February that does not exist and
        // clamps to the month's end, so combo11 is expected to show 28/02/2026.
        seed.warrantyLength = 13;
        const int pc = addComputer(ts.db(), seed);
        install(ts.db(), pc, addSoftware(ts.db(), "Acme", "Writer", "2"));
        MainWindow m(ts);

        // Log Helpdesk Call: the caller, the caller's computer, the product, the problem.
        m.choose("frmaddcall");
        QPointer<frmaddcall> w = m.only<frmaddcall>();
        QVERIFY(w);
        typeAhead(w->Combo1, QString::number(smith));
        QCOMPARE(shown(w, "Text4"), QString("2201"));
        // The handler is registered before Combo2 is typed into, the step the test expects to open
        // this dialog. The list must hold only the one seeded computer, and then Command2 is
        // pressed.
        ts.dialogs.expect("computerList", [pc](QDialog& dlg) {
            auto* list = dlg.findChild<ReportList*>("ListView1");
            QCOMPARE(keys(list), QStringList{rowKey(pc)});
            press(&dlg, "Command2");
        });
        typeAhead(w->Combo2, "C");
        QCOMPARE(shown(w, "combo11"), QString("28/02/2026"));
        QCOMPARE(w->ListView2->item(0)->text(), QString("Acme Writer 2"));
        const QPoint at = w->ListView2->visualItemRect(w->ListView2->item(0)).center();
        QTest::mouseClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
        // A click followed by a double-click on the row's centre picks the installed product.
        // After the reload, that row is expected in red, the mark a loaded call gives the product
        // its problem names.
        QTest::mouseDClick(w->ListView2->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClicks(w->Text6, "prints blank pages");
        QTest::keyClick(w->Text6->viewport(), Qt::Key_Tab);
        press(w, "Command1");
        // Only one call exists, so this query needs no condition to read the new call's id.
        const int id = scalar(ts.db(), "select Call_ID from HelpdeskCalls").toInt();
        // The prompter must have recorded exactly one message, the one giving the new call's
        // number.
        QCOMPARE(ts.prompter.texts(), QStringList{QString("Call Log number is %1").arg(id)});
        QCOMPARE(shown(w, "Text10"), QString::number(id));
        QCOMPARE(column(w->ListView1(), 2), QStringList{"Opened Call"});

        // An action with a new status: the call comes back in a new window.
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            auto* list = dlg.findChild<QListWidget*>("List1");
            list->setCurrentItem(list->findItems("Telephoned user", Qt::MatchExactly).first());
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmText", [](QDialog& dlg) {
            QTest::keyClicks(dlg.findChild<QPlainTextEdit*>("Text1"), "no answer");
            press(&dlg, "Command1");
        });
        ts.dialogs.expect("frmAction", [](QDialog& dlg) {
            auto* list = dlg.findChild<QListWidget*>("List1");
            list->setCurrentItem(list->findItems("Awaiting User", Qt::MatchExactly).first());
            press(&dlg, "Command1");
        });
        // Pressing Command4 deletes the old window, so the QPointer turns null. The call is
        // expected back in a fresh frmaddcall.
        press(w, "Command4");
        QVERIFY(!w);
        w = m.only<frmaddcall>();
        QVERIFY(w);
        // History is newest first. The note reads as the action's text, a dash, then what was
        // typed.
        QCOMPARE(column(w->ListView1(), 2), (QStringList{"Telephoned user - no answer", "Opened Call"}));
        QCOMPARE(w->ListView2->item(0)->foreground().color(), QColor(Qt::red));

        // Closed with Update.
        type(w, "Combo3", "Closed");
        type(w, "Text1", "Toner replaced");
        press(w, "Command1");
        // No frame left open means saving the closed call also closed its window.
        QCOMPARE(m.frames(), 0);
        QCOMPARE(scalar(ts.db(), "select DateClosed from HelpdeskCalls").toDate(), QDate(2026, 3, 10));

        // Found by its number: closed, read-only; Re-Open.
        ts.dialogs.expect("frmCallUpdate", fillAndPress({{"Text1", QString::number(id)}}));
        m.choose("frmupdatecall");
        w = m.only<frmaddcall>();
        QVERIFY(w);
        // A closed call opens with Text6 disabled and Command1 offering Re-Open. Pressing that
        // button turns it back to Update.
        QCOMPARE(w->Command1->text(), QString("Re-Open"));
        QVERIFY(!w->Text6->isEnabled());
        QCOMPARE(column(w->ListView1(), 2).first(), QString("Closed Call"));
        press(w, "Command1");
        QCOMPARE(w->Command1->text(), QString("Update"));
        press(w, "Command2");
        // After Re-Open and Command2, the stored call is Open again and its close date is cleared.
        QCOMPARE(scalar(ts.db(), "select CurrentStatus from HelpdeskCalls").toString(), QString("Open"));
        QVERIFY(scalar(ts.db(), "select DateClosed from HelpdeskCalls").isNull());

        // Found by its caller, opened from the list.
        ts.dialogs.expect("frmCallUpdate", [smith](QDialog& dlg) {
            typeAhead(dlg.findChild<QComboBox*>("Text2"), QString::number(smith));
            press(&dlg, "Command1");
        });
        m.choose("mnuHelpdeskupdatecall");
        auto* list = m.only<frmListCall>();
        QVERIFY(list);
        QCOMPARE(list->windowTitle(), QString("Select call"));
        // Only this call belongs to the caller, so the list shows its id alone.
        QCOMPARE(column(list->ListView1, 0), QStringList{QString::number(id)});
        doubleClickRow(list->ListView1, 0);
        w = m.only<frmaddcall>();
        QVERIFY(w);
        press(w, "Command2");

        // In both lists, open again.
        for (const char* item : {"mnuViewAllCalls", "mnuViewAllOpenCalls"}) {
            m.choose(item);
            list = m.only<frmListCall>();
            QVERIFY(list);
            QCOMPARE(column(list->ListView1, 1), QStringList{"Smith, Ann"});
            QCOMPARE(column(list->ListView1, 2), QStringList{"Open"});
            QVERIFY(!list->ListView1->rows()->row(0).color.isValid());
            press(list, "Command2");
        }
        // Four history rows were written for the call over the whole run.
        QCOMPARE(count(ts.db(), "select count(*) from CallHistory where Call_ID = ?", {id}), 4);
        QCOMPARE(m.frames(), 0);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestHelpdeskRoad)
#include "test_helpdeskroad.moc"
