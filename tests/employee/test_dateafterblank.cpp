// The employee window's date boxes show a stored employee's missing date as one blank. A
// user who clicks into such a box and types a whole date gets that date, stored and shown
// again, however the blank stood beside the cursor.
#include <QLineEdit>
#include <QTest>

#include "db.h"
#include "employeefixture.h"
#include "mainwindowtest.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

class TestDateAfterBlank : public SessionTest {
    Q_OBJECT
private slots:
    void wholeDateTypedAfterTheBlank_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("clickAfterBlank"); // else before it
        QTest::newRow("DOB") << "txtDOB" << 0 << "DOB" << true;
        QTest::newRow("DOB, typed before the blank") << "txtDOB" << 0 << "DOB" << false;
        QTest::newRow("Start Date") << "txtStartDate" << 1 << "StartDate" << true;
        QTest::newRow("Allocation Date") << "Text13" << 8 << "AllocationDate" << true;
        QTest::newRow("Deallocation Date") << "Text14" << 8 << "DeAllocationDate" << true;
        QTest::newRow("Pension Effective From") << "Text28" << 9 << "PensionEF" << true;
    }
    void wholeDateTypedAfterTheBlank() {
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(QString, column);
        QFETCH(bool, clickAfterBlank);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = addPerson(ts.db(), "Lee", "Ann", {{"StartDate", QDate(1980, 1, 1)}});
        // A start date missing too (stored by another road): OK wants one, and this is it.
        if (column == u"StartDate")
            Sql(ts.db(), "update Person set StartDate = null where Person_ID = ?").bind(id).exec();
        const QByteArray name = box.toLatin1();
        const QString storedDate = "select " + column + "::text from Person where Person_ID = ?";
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, page));
            auto* date = findControl<QLineEdit>(w, name.constData());
            QVERIFY(date);
            QCOMPARE(date->text(), QString(" "));
            // The mouse puts the cursor after the blank where it clicks right of it, before
            // it at the box's left edge.
            const QPoint at = clickAfterBlank ? QPoint(date->width() - 4, date->height() / 2)
                                              : QPoint(2, date->height() / 2);
            QTest::mouseClick(date, Qt::LeftButton, {}, at);
            QCOMPARE(date->cursorPosition(), clickAfterBlank ? 1 : 0);
            QTest::keyClicks(date, "03/04/1990");
            QCOMPARE(date->text(), QString("03/04/1990"));
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(scalar(ts.db(), storedDate, {id}).toString(), QString("1990-04-03"));

            w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, page));
            QCOMPARE(shown(w, name.constData()), QString("03/04/1990"));
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QVERIFY(ts.prompter.shown().isEmpty());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestDateAfterBlank)
#include "test_dateafterblank.moc"
