// A call window open while its user changes the country: its dates are shown again in the
// new order and are no change of the user's, so Add Action asks nothing about changes and
// the call keeps its dates.
#include <QListWidget>
#include <QPlainTextEdit>

#include "frmOptions.h"
#include "helpdeskfixture.h"

using namespace qf;
using namespace qf::test;
using namespace hdtest;

namespace {

// Picks an entry of the action or status picker and presses OK.
std::function<void(QDialog&)> pickEntry(const QString& text) {
    return [text](QDialog& dlg) {
        auto* list = dlg.findChild<QListWidget*>("List1");
        const auto found = list->findItems(text, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        list->setCurrentItem(found.first());
        press(&dlg, "Command1");
    };
}

} // namespace

class TestCallDateOrder : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    void datesShownAgainAreNoChange() {
        TestSession ts;
        QF_CONNECT(ts);
        ts.useLanguage("English (UK)");
        Sql(ts.db(), "update options set language = 'English (UK)'").exec();
        CallSeed seed;
        seed.logged = QDate(2026, 3, 2);
        seed.required = QDate(2026, 3, 9);
        const int id = addCall(ts.db(), seed);
        {
            MainWindow m(ts);
            QPointer<frmaddcall> w = openCall(m, ts, id);
            QVERIFY(w);
            QCOMPARE(shown(w, "Text7"), QString("02/03/2026"));
            QCOMPARE(shown(w, "Text8"), QString("09/03/2026"));

            m.choose("mnuToolsOptions");
            auto* options = m.main.findChild<frmOptions*>();
            QVERIFY(options);
            type(options, "Combo3", "English (US)");
            press(options, "Command1");
            QCOMPARE(shown(w, "Text7"), QString("03/02/2026"));
            QCOMPARE(shown(w, "Text8"), QString("03/09/2026"));

            ts.dialogs.expect("frmAction", pickEntry("Note/Comment only"));
            ts.dialogs.expect("frmText", fillAndPress({{"Text1", "rang back"}}));
            ts.dialogs.expect("frmAction", pickEntry("Open"));
            press(w, "Command4");
            QVERIFY(!w);
            QCOMPARE(ts.prompter.texts(), QStringList());
            auto* fresh = m.only<frmaddcall>();
            QVERIFY(fresh);
            QCOMPARE(shown(fresh, "Text7"), QString("03/02/2026"));
            press(fresh, "Command2");
            QCOMPARE(m.frames(), 0);
        }
        const CallState s = callState(ts.db(), id);
        QCOMPARE(s.logged, QDate(2026, 3, 2));
        QCOMPARE(s.required, QDate(2026, 3, 9));
        QCOMPARE(s.entries, 1);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestCallDateOrder)
#include "test_calldateorder.moc"
