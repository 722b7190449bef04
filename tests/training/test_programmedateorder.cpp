// A programme window open while its user changes the country: its dates are shown again
// in the new order, and they are still dates the user left alone, so a programme changed
// meanwhile by someone else is shown with their dates and OK keeps them.
#include <QComboBox>

#include "frmOptions.h"
#include "frmtraining.h"
#include "mainwindowtest.h"
#include "testsession.h"
#include "trainingfixture.h"

using namespace qf;
using namespace qf::test;
using namespace trainingtest;

class TestProgrammeDateOrder : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // B opens the programme (3 April 2026) and changes the country to US; A moves the
    // programme to start on 2 April; B books Bob over A's change: B's window then shows A's date, in
    // B's new order, and B's OK stores it.
    void untouchedDatesTakeTheStoredOnes() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        a.useLanguage("English (UK)");
        b.useLanguage("English (UK)");
        Sql(a.db(), "update options set language = 'English (UK)'").exec();
        const People p = seed(a.db());
        addProgramme(a.db(), p.aid, QDate(2026, 4, 3));
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmtraining* w = openFromList(mb);
            QVERIFY(w);
            QCOMPARE(shown(w, "Text1"), QString("03/04/2026"));

            QVERIFY(mb.choose("mnuToolsOptions"));
            frmOptions* options = mb.newest<frmOptions>();
            QVERIFY(options);
            type(options, "Combo3", "English (US)");
            press(options, "Command1");
            QCOMPARE(shown(w, "Text1"), QString("04/03/2026"));
            QCOMPARE(shown(w, "Text7"), QString("04/04/2026"));

            frmtraining* theirs = openFromList(ma);
            QVERIFY(theirs);
            type(theirs, "Text1", "02/04/2026");
            press(theirs, "Command2");
            QCOMPARE(ma.openFrames(), 0);

            b.prompter.answer(Prompter::Answer::Yes);
            schedule(w, p.text(p.bob));
            QCOMPARE(b.prompter.texts(),
                     QStringList{"This training programme has been changed by someone else since you opened "
                                 "it. Book the employee on the programme as it is stored now?"});
            QCOMPARE(shown(w, "Text1"), QString("04/02/2026"));
            QCOMPARE(shown(w, "Text7"), QString("04/04/2026"));
            press(w, "Command2");
            QCOMPARE(mb.windows<frmtraining>().size(), 0);
        }
        QCOMPARE(programmes(a.db()).value(0).section(u'|', 0, 1), QString("2026-04-02|2026-04-04"));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestProgrammeDateOrder)
#include "test_programmedateorder.moc"
