// The surname search reads an index of the lower-cased names: typed through the
// search window it must find what citext's case-blind comparison found, letters
// outside ASCII included, and nothing more.
#include <QAbstractItemView>
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include "mdimain.h"
#include "navigator.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

class TestSurnameSearch : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    void prefixIgnoresCaseOutsideAsciiToo_data() {
        // Each row gives the typed prefix and the surnames expected, in the order the list shows
        // them.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("lower case, cedilla") << "çel" << QStringList{"Çelik", "ÇELIK"};
        QTest::newRow("capitals, cedilla") << "ÇEL" << QStringList{"Çelik", "ÇELIK"};
        QTest::newRow("slashed o") << "øst" << QStringList{"Østergaard"};
        QTest::newRow("slashed O") << "ØST" << QStringList{"Østergaard"};
        // "emi" finds "Emil" but not "émile": é is a letter of its own, not e.
        QTest::newRow("accent is a letter of its own") << "emi" << QStringList{"Emil"};
        QTest::newRow("accented capital") << "ÉMI" << QStringList{"émile"};
        QTest::newRow("sharp s") << "STRAß" << QStringList{"Straßer"};
        // Lower-casing does not turn ß into ss, so "strass" finds nothing.
        QTest::newRow("ss is not sharp s") << "strass" << QStringList{};
        QTest::newRow("whole name") << "østergaard" << QStringList{"Østergaard"};
        // The underscore is taken as itself; read as a one-character wildcard it would match
        // "Østergaard".
        QTest::newRow("wildcard is a letter") << "_st" << QStringList{};
    }
    void prefixIgnoresCaseOutsideAsciiToo() {
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        TestSession ts;
        QF_CONNECT(ts);
        // "Celik" with a plain C must never match a ç prefix, and the deleted "Çelikdeleted" must
        // not appear although its surname matches.
        for (const char* surname : {"Çelik", "ÇELIK", "Østergaard", "Emil", "émile", "Straßer", "Celik"})
            addPerson(ts.db(), QString::fromUtf8(surname), "A");
        addPerson(ts.db(), "Çelikdeleted", "B", {{"BlnDeleted", 1}});

        mdiMain main(ts.session());
        MainNavigator nav(main);
        // The session opens its windows through this navigator while the test runs.
        ts->setNavigator(&nav);
        main.item("mnuEmployeeSearch")->trigger();
        QCOMPARE(openChildFrames(&main), 1);
        QWidget* search = main.mdiArea()->subWindowList().first()->widget();
        // QTest types only what a Latin keyboard has; the box takes the text as a paste would.
        QF_FIND(box, search, QLineEdit, "Text1");
        box->setText(typed);
        press(search, "Command1");
        QF_FIND(list, search, QAbstractItemView, "ListView1");
        QStringList surnames;
        // Column 1 of the result list holds the surname.
        for (int r = 0; r < list->model()->rowCount(); ++r)
            surnames << list->model()->index(r, 1).data().toString();
        QCOMPARE(surnames, expected);
        QCOMPARE(ts.prompter.texts(), QStringList());
        main.mdiArea()->closeAllSubWindows();
        flush();
        QCOMPARE(openChildFrames(&main), 0);
        // The session's own navigator is put back before the final check, since nav is destroyed
        // when the slot returns.
        ts->setNavigator(&ts.navigator);
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSurnameSearch)
#include "test_surnamesearch.moc"
