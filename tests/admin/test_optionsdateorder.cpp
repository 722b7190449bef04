// A country chosen in the Options window reaches the date boxes of every window open at
// the time, child windows and modal dialogs alike: each shows the date typed into it in
// the new order, so that its OK reads the day typed.
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "mainwindowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// The newest child window of the main window with that name, or nullptr.
QWidget* newestChild(MainWindowTest& mw, const QByteArray& name) {
    // The loop keeps overwriting the match, so the last matching entry in the subwindow list wins.
    // In the list's default creation order, that is the most recently opened window. Subwindows
    // without a widget are skipped.
    QWidget* found = nullptr;
    for (QMdiSubWindow* sub : mw.main.mdiArea()->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == QLatin1String(name))
            found = sub->widget();
    }
    return found;
}

// Tools > Options, English (US), OK.
void chooseUS(MainWindowTest& mw) {
    QVERIFY(mw.choose("mnuToolsOptions"));
    QWidget* options = newestChild(mw, "frmOptions");
    QVERIFY(options);
    type(options, "Combo3", "English (US)");
    press(options, "Command1");
}

// The session language and the stored options row are both set to English (UK), so windows opened
// afterwards start with day-first dates.
void startInUK(TestSession& ts) {
    ts.useLanguage("English (UK)");
    Sql(ts.db(), "update options set language = 'English (UK)'").exec();
}

// 3 April 2020 typed day first into each box, then shown month first.
void typeIntoEach(QObject* window, const QList<QByteArray>& boxes) {
    // Each box gets the same text. Under the UK order this reads as 3 April 2020.
    for (const QByteArray& box : boxes)
        type(window, box.constData(), "03/04/2020");
}
// After the switch to US order, 3 April must appear month first, as 04/03/2020, not as 03/04/2020.
void shownMonthFirstInEach(QObject* window, const QList<QByteArray>& boxes) {
    for (const QByteArray& box : boxes)
        QCOMPARE(shown(window, box.constData()), QString("04/03/2020"));
}

} // namespace

class TestOptionsDateOrder : public SessionTest {
    Q_OBJECT
private slots:
    // Each row gives the menu item that opens a child window, the objectName of that window, and
    // the names of its date boxes.
    void childWindowDatesFollow_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("window");
        QTest::addColumn<QList<QByteArray>>("boxes");
        QTest::newRow("employee search") << QByteArray("mnuEmployeeSearch") << QByteArray("frmesearch")
                                         << QList<QByteArray>{"Text2", "Text3"};
        QTest::newRow("computer") << QByteArray("mnuComputerAdd") << QByteArray("frmaddcomputer")
                                  << QList<QByteArray>{"Text13"};
        QTest::newRow("software") << QByteArray("mnuSoftware") << QByteArray("frmsoftware")
                                  << QList<QByteArray>{"Text5"};
        QTest::newRow("printer") << QByteArray("mnuAssetPrinterAdd") << QByteArray("frmprinter")
                                 << QList<QByteArray>{"Text7", "Text9"};
        QTest::newRow("call") << QByteArray("mnuHelpDeskAddItem") << QByteArray("frmaddcall")
                              << QList<QByteArray>{"Text7", "Text8"};
        QTest::newRow("programme") << QByteArray("mnuNewProgramme") << QByteArray("frmtraining")
                                   << QList<QByteArray>{"Text1", "Text7"};
        QTest::newRow("options") << QByteArray("mnuToolsOptions") << QByteArray("frmOptions")
                                 << QList<QByteArray>{"Text5", "Text6"};
    }
    void childWindowDatesFollow() {
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, window);
        QFETCH(QList<QByteArray>, boxes);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // This must run before MainWindowTest is built, so the window under test opens while the
        // order is still day first.
        startInUK(ts);
        MainWindowTest mw(ts);
        QVERIFY(mw.choose(item.constData()));
        QWidget* w = newestChild(mw, window);
        QVERIFY(w);
        typeIntoEach(w, boxes);
        chooseUS(mw);
        // Choosing the country must not replace the window under test. In the options row,
        // chooseUS reopens Options, and this check requires that the same frmOptions widget is
        // still the newest one.
        QCOMPARE(newestChild(mw, window), w);
        shownMonthFirstInEach(w, boxes);
        // The Options window also shows the date pattern itself, and that label must follow the
        // new order.
        if (window == "frmOptions")
            QCOMPARE(shown(w, "Label9"), QString("MM/DD/YYYY"));
    }

    // A modal dialog cannot be left for the Options window, but a new order reaches it
    // all the same.
    void dialogDatesFollow_data() {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<QByteArray>("dialog");
        QTest::addColumn<QList<QByteArray>>("boxes");
        QTest::newRow("holiday report") << QByteArray("mnuReportsHoliday") << QByteArray("frmHolidayReport")
                                        << QList<QByteArray>{"Text1", "Text2"};
        QTest::newRow("absence report") << QByteArray("mnuReportAbsence") << QByteArray("frmAbsenceReport")
                                        << QList<QByteArray>{"Text1", "Text2"};
        QTest::newRow("petty cash funds")
            << QByteArray("mnuPettyCash") << QByteArray("frmFunds") << QList<QByteArray>{"Text2"};
    }
    void dialogDatesFollow() {
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, dialog);
        QFETCH(QList<QByteArray>, boxes);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        startInUK(ts);
        MainWindowTest mw(ts);
        // The expectation is registered before the menu item is chosen, because the modal dialog
        // runs inside choose. The callback does all the work while the dialog is up, and reject
        // ends the dialog so that choose can return.
        ts.dialogs.expect(QString::fromLatin1(dialog), [&](QDialog& d) {
            typeIntoEach(&d, boxes);
            chooseUS(mw);
            shownMonthFirstInEach(&d, boxes);
            d.reject();
        });
        QVERIFY(mw.choose(item.constData()));
        // The funds dialog does not open directly from the menu. The petty cash child window opens
        // first, and its Command1 brings the dialog up.
        if (dialog == "frmFunds")
            press(newestChild(mw, "frmPettyCash"), "Command1");
        // A count of zero shows that the expected dialog appeared and its callback ran.
        QCOMPARE(ts.dialogs.pending(), 0);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestOptionsDateOrder)
#include "test_optionsdateorder.moc"
