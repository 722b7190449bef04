// Licences: the top-up window, the software picker and the licence summary, and the
// error styles of the Edit Software and License Summary items.
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "assetfixture.h"
#include "frmCompSrch.h"
#include "frmLicense.h"
#include "frmSoftwareadd.h"
#include "frmaddcomputer.h"
#include "frmsoftware.h"
#include "mainwindowtest.h"
#include "mdimain.h"
#include "navigator.h"
#include "testsession.h"

using namespace qf;
using namespace qf::test;
using namespace assettest;

namespace {

struct LicenceFixture : AssetSession {
    QVariant licences(int id) const {
        return scalar(db(), "select Licenses from Software where Software_ID = ?", {id});
    }
    frmLicense* topUpWindow() {
        auto* w = new frmLicense(ts.session());
        ts.session().navigator().addChild(w);
        return w;
    }
};

// Edit Software from the main window, on the product Writer.
frmsoftware* editWriter(MainWindowTest& m, TestSession& ts) {
    ts.dialogs.expect("frmSoftwareSel", doubleClickOn(1, "Writer"));
    return m.choose("mnuAssetSoftEdit") ? m.newest<frmsoftware>() : nullptr;
}

// Add Licences from the main window, on the product Acme Writer 1, which shows that total,
// with the number to add typed.
void openTopUp(MainWindowTest& mw, QPointer<frmLicense>& w, const QString& total, const QString& typed) {
    QVERIFY(mw.choose("mnuSoftLic"));
    w = mw.newest<frmLicense>();
    QVERIFY(w);
    choose(w->findChild<QComboBox*>("Combo1"), "Acme Writer 1");
    QCOMPARE(qf::test::shown(w, "lblTotal"), total);
    type(w, "Text1", typed);
}

} // namespace

class TestLicences : public QObject {
    Q_OBJECT
private slots:
    void topUp_data() {
        QTest::addColumn<int>("licenses"); // -1: unlicensed
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("available");
        QTest::addColumn<int>("stored"); // -1: NULL
        QTest::addColumn<QString>("message");
        QTest::newRow("unlicensed plus five") << -1 << 3 << "5"
                                              << "0"
                                              << "0" << 5 << "";
        QTest::newRow("ten, four used, plus two") << 10 << 4 << "2"
                                                  << "10"
                                                  << "6" << 12 << "";
        QTest::newRow("2.5 adds 2") << 10 << 0 << "2.5"
                                    << "10"
                                    << "10" << 12 << "";
        QTest::newRow("3.5 adds 4") << 10 << 0 << "3.5"
                                    << "10"
                                    << "10" << 14 << "";
        QTest::newRow("minus three lowers the total") << 10 << 0 << "-3"
                                                      << "10"
                                                      << "10" << 7 << "";
        QTest::newRow("not a number") << 10 << 0 << "two"
                                      << "10"
                                      << "10" << 10 << "Please enter the number of licenses to add";
        QTest::newRow("empty") << 10 << 0 << ""
                               << "10"
                               << "10" << 10 << "Please enter the number of licenses to add";
        QTest::newRow("beyond 16 bits")
            << 10 << 0 << "40000"
            << "10"
            << "10" << 10 << "Please enter a number of licenses from -32768 to 32767";
        QTest::newRow("total beyond 16 bits")
            << 32000 << 0 << "1000"
            << "32000"
            << "32000" << 32000
            << "That would make 33000 licenses; a product can have from 0 to 32767 licenses";
    }
    void topUp() {
        QFETCH(int, licenses);
        QFETCH(int, used);
        QFETCH(QString, typed);
        QFETCH(QString, total);
        QFETCH(QString, available);
        QFETCH(int, stored);
        QFETCH(QString, message);
        LicenceFixture f;
        QVERIFY(f.ok);
        addSoftware(f.db(), "Zeta", "Draw", "1", 1);
        const int id = addSoftware(f.db(), "Acme", "Writer", "2", licenses, used);
        QPointer<frmLicense> w = f.topUpWindow();
        QCOMPARE(w->windowTitle(), QString("Add Licenses"));
        QCOMPARE(qf::test::shown(w, "lblTotal"), QString());
        choose(w->findChild<QComboBox*>("Combo1"), "Acme Writer 2");
        QCOMPARE(qf::test::shown(w, "lblTotal"), total);
        QCOMPARE(qf::test::shown(w, "lblAvailable"), available);
        type(w, "Text1", typed);
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.licences(id).isNull() ? -1 : f.licences(id).toInt(), stored);
        QCOMPARE(w.isNull(), message.isEmpty());
        if (w)
            press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // OK with no product chosen stores nothing; the entry of a product without a version
    // ends in a blank, and one typed whole is chosen too.
    void productChoice() {
        LicenceFixture f;
        QVERIFY(f.ok);
        const int id = addSoftware(f.db(), "Acme", "Writer", "", 1);
        QPointer<frmLicense> w = f.topUpWindow();
        auto* combo = w->findChild<QComboBox*>("Combo1");
        QCOMPARE(combo->itemText(0), QString("Acme Writer "));
        type(w, "Text1", "1");
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), QStringList{"Please select the software to add licenses to"});
        type(combo, "Acme Writer ");
        press(w, "Command1");
        QVERIFY(!w);
        QCOMPARE(f.licences(id).toInt(), 2);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Add Licences from the main window's menu: the product picked shows its counts, OK
    // adds what was typed and closes the window with its frame; a second opening's Cancel
    // and the close box leave the count as it is and no frame behind.
    void topUpFromTheMenu() {
        LicenceFixture f;
        QVERIFY(f.ok);
        addSoftware(f.db(), "Zeta", "Draw", "1", 1);
        const int id = addSoftware(f.db(), "Acme", "Writer", "2", 10, 4);
        MainWindowTest mw(f.ts);
        QVERIFY(mw.choose("mnuSoftLic"));
        QPointer<frmLicense> w = mw.newest<frmLicense>();
        QVERIFY(w);
        QCOMPARE(mw.openFrames(), 1);
        choose(w->findChild<QComboBox*>("Combo1"), "Zeta Draw 1");
        QCOMPARE(qf::test::shown(w, "lblTotal"), QString("1"));
        choose(w->findChild<QComboBox*>("Combo1"), "Acme Writer 2");
        QCOMPARE(qf::test::shown(w, "lblTotal"), QString("10"));
        QCOMPARE(qf::test::shown(w, "lblAvailable"), QString("6"));
        type(w, "Text1", "5");
        press(w, "Command1");
        flush();
        QVERIFY(!w);
        QCOMPARE(mw.openFrames(), 0);
        QCOMPARE(f.licences(id).toInt(), 15);

        for (const bool closeBox : {false, true}) {
            QVERIFY(mw.choose("mnuSoftLic"));
            w = mw.newest<frmLicense>();
            QVERIFY(w);
            choose(w->findChild<QComboBox*>("Combo1"), "Acme Writer 2");
            QCOMPARE(qf::test::shown(w, "lblTotal"), QString("15"));
            type(w, "Text1", "3");
            if (closeBox)
                w->parentWidget()->close();
            else
                press(w, "Command2");
            flush();
            QVERIFY(!w);
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(f.licences(id).toInt(), 15);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Two windows opened on one product before either adds: both top-ups count.
    void twoTopUpsBothCount() {
        LicenceFixture f;
        QVERIFY(f.ok);
        const int id = addSoftware(f.db(), "Acme", "Writer", "1", 10);
        QPointer<frmLicense> a = f.topUpWindow();
        QPointer<frmLicense> b = f.topUpWindow();
        for (frmLicense* w : {a.data(), b.data()}) {
            choose(w->findChild<QComboBox*>("Combo1"), "Acme Writer 1");
            type(w, "Text1", "5");
        }
        press(a, "Command1");
        press(b, "Command1");
        QVERIFY(!a && !b);
        QCOMPARE(f.licences(id).toInt(), 20);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A licence total below zero is refused on both roads from the main window, the top-up
    // and the software window's Licenses box, naming the box, with the window kept as typed
    // and the focus in the box; a total of exactly 0 is taken. A count below zero stored
    // before (by an older top-up) stays while its box is left alone.
    void totalBelowZero_data() {
        QTest::addColumn<int>("licences"); // stored before
        QTest::addColumn<QString>("box");  // Text1: the top-up; else a box of the software window
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // after OK
        QTest::addColumn<QString>("message");
        const QString licencesBox = "A product cannot have fewer than 0 licenses. Please enter the number of "
                                    "licenses you have purchased in the Licenses box, 0 or more";
        QTest::newRow("top-up below zero") << 1 << "Text1"
                                           << "-3" << 1
                                           << "That would leave -2 licenses: a product cannot have fewer "
                                              "than 0. Please enter at least -1 in "
                                              "No of licenses to add";
        QTest::newRow("top-up down to 0") << 1 << "Text1"
                                          << "-1" << 0 << "";
        QTest::newRow("Licenses box below zero") << 1 << "Text8"
                                                 << "-3" << 1 << licencesBox;
        QTest::newRow("Licenses box 0") << 1 << "Text8"
                                        << "0" << 0 << "";
        QTest::newRow("stored below zero, Licenses left alone") << -2 << "Text9"
                                                                << "2" << -2 << "";
        QTest::newRow("stored below zero, Licenses lowered") << -2 << "Text8"
                                                             << "-3" << -2 << licencesBox;
    }
    void totalBelowZero() {
        QFETCH(int, licences);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        QFETCH(QString, message);
        LicenceFixture f;
        QVERIFY(f.ok);
        const int id = addSoftware(f.db(), "Acme", "Writer", "1");
        Sql(f.db(), "update Software set Licenses = ? where Software_ID = ?").bind(licences).bind(id).exec();
        const QByteArray name = box.toLatin1();
        {
            MainWindowTest mw(f.ts);
            QPointer<QWidget> w;
            if (box == u"Text1") {
                QPointer<frmLicense> topUp;
                openTopUp(mw, topUp, QString::number(licences), typed);
                if (QTest::currentTestFailed())
                    return;
                w = topUp.data();
            } else {
                w = editWriter(mw, f.ts);
                QVERIFY(w);
                type(w, name.constData(), typed);
            }
            press(w, "Command1");
            QCOMPARE(f.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            QCOMPARE(f.licences(id).toInt(), stored);
            QCOMPARE(w.isNull(), message.isEmpty());
            if (w) {
                QCOMPARE(qf::test::shown(w, name.constData()), typed);
                QCOMPARE(w->focusWidget(), findControl(w, name.constData()));
                press(w, "Command2");
            }
            QVERIFY(!w);
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(f.licences(id).toInt(), stored);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Two users top up one product whose window showed 1 licence: the second user's -1
    // would leave below zero once the first user's -1 is stored, and is refused, counted
    // from the total as stored.
    void topUpBelowZeroAfterAnotherUser() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        failOnDriverWarnings();
        const int id = addSoftware(a.db(), "Acme", "Writer", "1", 1);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            QPointer<frmLicense> topUps[2];
            openTopUp(ma, topUps[0], "1", "-1");
            openTopUp(mb, topUps[1], "1", "-1");
            if (QTest::currentTestFailed())
                return;
            press(topUps[1], "Command1");
            QVERIFY(!topUps[1]);
            press(topUps[0], "Command1");
            QCOMPARE(
                a.prompter.texts(),
                QStringList{"That would leave -1 licenses: a product cannot have fewer than 0. Please enter "
                            "at least 0 in No of licenses to add"});
            QVERIFY(topUps[0]);
            QCOMPARE(qf::test::shown(topUps[0], "Text1"), QString("-1"));
            press(topUps[0], "Command2");
            QCOMPARE(ma.openFrames() + mb.openFrames(), 0);
        }
        QCOMPARE(scalar(a.db(), "select Licenses from Software where Software_ID = ?", {id}).toInt(), 0);
        QVERIFY(b.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Two users at once, each in a session of their own: a top-up adds to the count as it
    // is stored when OK is pressed, so both users' top-ups count. The software window,
    // opened on the product before them, writes only what its user changed: its version
    // goes in beside their count without a question. A count typed there too is asked
    // about; No shows their count in the box, and the next OK stores the version with it
    // and asks nothing again.
    void topUpsBesideAnotherUser_data() {
        QTest::addColumn<QString>("licences"); // typed in the software window; empty: untouched
        QTest::newRow("count untouched") << "";
        QTest::newRow("count typed too") << "12";
    }
    void topUpsBesideAnotherUser() {
        QFETCH(QString, licences);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        failOnDriverWarnings();
        const int id = addSoftware(a.db(), "Acme", "Writer", "1", 10);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            QPointer<frmsoftware> product = editWriter(ma, a);
            QVERIFY(product);
            QCOMPARE(qf::test::shown(product, "Text8"), QString("10"));
            type(product, "Text9", "2");
            if (!licences.isEmpty())
                type(product, "Text8", licences);

            QPointer<frmLicense> topUps[2];
            openTopUp(ma, topUps[0], "10", "3");
            openTopUp(mb, topUps[1], "10", "5");
            if (QTest::currentTestFailed())
                return;
            press(topUps[1], "Command1");
            press(topUps[0], "Command1");
            QVERIFY(!topUps[0] && !topUps[1]);
            QCOMPARE(scalar(a.db(), "select Licenses from Software where Software_ID = ?", {id}).toInt(), 18);

            if (!licences.isEmpty()) {
                a.prompter.answer(Prompter::Answer::No);
                press(product, "Command1");
                QCOMPARE(
                    a.prompter.texts(),
                    QStringList{"This software product's Licenses has been changed by someone else since "
                                "you opened it. Save yours over theirs?"});
                QVERIFY(product);
                QCOMPARE(qf::test::shown(product, "Text9") + "|" + qf::test::shown(product, "Text8"),
                         QString("2|18"));
                a.prompter.clear();
            }
            press(product, "Command1");
            QVERIFY(!product);
            QCOMPARE(ma.openFrames() + mb.openFrames(), 0);
        }
        QCOMPARE(scalar(a.db(),
                        "select concat_ws('|', Version, Licenses) from Software where Software_ID = ?", {id})
                     .toString(),
                 QString("2|18"));
        QVERIFY(a.prompter.texts().isEmpty());
        QVERIFY(b.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A licence counted used or freed by another user's computer window is no change to
    // what the software window writes: its OK asks nothing, stores what was typed and
    // leaves the count as the other user left it.
    void installsBesideTheSoftwareWindow_data() {
        QTest::addColumn<bool>("removed"); // false: installed on a new computer
        QTest::addColumn<int>("used");     // the count after the other user's change
        QTest::newRow("installed") << false << 1;
        QTest::newRow("removed") << true << 0;
    }
    void installsBesideTheSoftwareWindow() {
        QFETCH(bool, removed);
        QFETCH(int, used);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        failOnDriverWarnings();
        const int id = addSoftware(a.db(), "Acme", "Writer", "1", 10, removed ? 1 : 0);
        if (removed)
            install(a.db(), addComputer(a.db(), "PC-1"), id);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            QPointer<frmsoftware> product = editWriter(ma, a);
            QVERIFY(product);
            type(product, "Text9", "2");

            if (removed) {
                QVERIFY(mb.choose("mnuComputerEdit"));
                QPointer<frmCompSrch> search = mb.newest<frmCompSrch>();
                QVERIFY(search);
                doubleClickRow(search->findChild<ReportList*>("ListView1"), 0);
            } else {
                QVERIFY(mb.choose("mnuComputerAdd"));
            }
            QPointer<frmaddcomputer> computer = mb.newest<frmaddcomputer>();
            QVERIFY(computer);
            if (!removed)
                type(computer, "Text1", "PC-2");
            computer->findChild<QTabWidget*>("SSTab1")->setCurrentIndex(1);
            if (removed) {
                clickRow(computer->findChild<ReportList*>("ListView1"), 0);
                press(computer, "Command5");
            } else {
                b.dialogs.expect("frmSoftwareadd", selectAndPress(1, "Writer", "Command2"));
                press(computer, "Command3");
            }
            press(computer, "Command1");
            QVERIFY(!computer);
            QCOMPARE(scalar(a.db(), "select licensesused from Software where Software_ID = ?", {id}).toInt(),
                     used);

            press(product, "Command1");
            QVERIFY(!product);
            QCOMPARE(ma.openFrames() + mb.openFrames(), 0);
        }
        QCOMPARE(scalar(a.db(),
                        "select concat_ws('|', Version, Licenses, licensesused) from Software "
                        "where Software_ID = ?",
                        {id})
                     .toString(),
                 QString("2|10|%1").arg(used));
        QVERIFY(a.prompter.texts().isEmpty());
        QVERIFY(b.prompter.texts().isEmpty());
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // The summary only shows; the picker chooses on OK or a click on a row.
    void summaryAndPicker_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("action"); // ok, click, close
        QTest::addColumn<QString>("product");
        QTest::addColumn<int>("chosen"); // index of the chosen product in the seed, -1: none
        QTest::addColumn<QString>("message");
        const QString warning = "This software is not licensed please purchase extra licenses.";
        QTest::newRow("summary OK") << "License Summary"
                                    << "ok"
                                    << "" << -1 << "";
        QTest::newRow("summary click") << "License Summary"
                                       << "click"
                                       << "Writer" << -1 << "";
        QTest::newRow("summary close") << "License Summary"
                                       << "close"
                                       << "" << -1 << "";
        QTest::newRow("picker OK takes the first row") << "Add Software"
                                                       << "ok"
                                                       << "" << 0 << "";
        QTest::newRow("picker click") << "Add Software"
                                      << "click"
                                      << "Sheets" << 1 << "";
        QTest::newRow("picker none left") << "Add Software"
                                          << "click"
                                          << "Writer" << 2 << warning;
        QTest::newRow("picker overused") << "Add Software"
                                         << "click"
                                         << "Draw" << 3 << warning;
        QTest::newRow("picker unlicensed") << "Add Software"
                                           << "click"
                                           << "Paint" << 4 << "";
        QTest::newRow("picker close") << "Add Software"
                                      << "close"
                                      << "" << -1 << "";
    }
    void summaryAndPicker() {
        QFETCH(QString, caption);
        QFETCH(QString, action);
        QFETCH(QString, product);
        QFETCH(int, chosen);
        QFETCH(QString, message);
        LicenceFixture f;
        QVERIFY(f.ok);
        const QList<int> ids{
            addSoftware(f.db(), "Acme", "Calc", "1", 10, 1), addSoftware(f.db(), "Acme", "Sheets", "", 2),
            addSoftware(f.db(), "Acme", "Writer", "2", 5, 5), addSoftware(f.db(), "Bits", "Draw", "", 3, 5),
            addSoftware(f.db(), "Bits", "Paint", "7")};
        frmSoftwareadd w(f.ts.session());
        QVERIFY(w.loadall());
        w.setWindowTitle(caption);
        f.ts.dialogs.expect("frmSoftwareadd", [&](QDialog& d) {
            auto* list = d.findChild<ReportList*>("ListView1");
            QCOMPARE(column(list, 3), (QStringList{"9", "2", "0", "-2", "Unlicensed"}));
            QCOMPARE(list->currentRow(), 0);
            if (action == u"ok")
                press(d.findChild<QPushButton*>("Command2"));
            else if (action == u"close")
                press(d.findChild<QPushButton*>("Command1"));
            else
                clickRow(list, rowWith(list, 1, product));
            // A click in the summary does nothing; Close ends it.
            if (d.isVisible() && caption == u"License Summary" && action == u"click")
                press(d.findChild<QPushButton*>("Command1"));
            QVERIFY(!d.isVisible());
        });
        f.ts.session().dialogs().run(w);
        QCOMPARE(f.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w.chosen().has_value(), chosen >= 0);
        if (chosen >= 0) {
            QCOMPARE(w.chosen()->softwareId, ids.at(chosen));
            QCOMPARE(w.chosen()->product, product.isEmpty() ? QString("Calc") : product);
        }
        QF_VERIFY_CLEAN(f.ts);
    }

    // An empty list: OK does nothing in either mode; headers sort the texts, so "10"
    // comes before "9".
    void emptyListAndTextSort() {
        LicenceFixture f;
        QVERIFY(f.ok);
        frmSoftwareadd w(f.ts.session());
        QVERIFY(w.loadall());
        f.ts.dialogs.expect("frmSoftwareadd", [](QDialog& d) {
            press(d.findChild<QPushButton*>("Command2"));
            QVERIFY(d.isVisible());
            press(d.findChild<QPushButton*>("Command1"));
        });
        f.ts.session().dialogs().run(w);
        QVERIFY(!w.chosen());
        addSoftware(f.db(), "A", "Nine", "", 9);
        addSoftware(f.db(), "B", "Ten", "", 10);
        QVERIFY(w.loadall());
        auto* list = w.findChild<ReportList*>("ListView1");
        list->sortByColumn(3, Qt::AscendingOrder);
        QCOMPARE(column(list, 3), (QStringList{"10", "9"}));
        QF_VERIFY_CLEAN(f.ts);
    }

    // License Summary from the main window, and the items' error styles: License Summary
    // shows the number followed at once by the description, Edit Software the number, a
    // blank and the description.
    void menuItemsAndTheirErrorStyles() {
        LicenceFixture f;
        QVERIFY(f.ok);
        addSoftware(f.db(), "Acme", "Writer", "", 4, 1);
        mdiMain main(f.ts.session());
        MainNavigator nav(main);
        f.ts->setNavigator(&nav);
        f.ts.dialogs.expect("frmSoftwareadd", [](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("License Summary"));
            QCOMPARE(column(d.findChild<ReportList*>("ListView1"), 3), QStringList{"3"});
            clickRow(d.findChild<ReportList*>("ListView1"), 0); // nothing in this mode
            QVERIFY(d.isVisible());
            press(d.findChild<QPushButton*>("Command2"));
        });
        main.item("mnuAssetsSoftwareSummmary")->trigger();
        QCOMPARE(f.ts.dialogs.pending(), 0);
        QVERIFY(f.ts.prompter.texts().isEmpty());

        // A role that may not read the products (roles belong to the whole server, hence
        // the database's name in it).
        const QString role = "qf_reader_" + f.ts.database()->name();
        execDirect(f.db(), "create role " + role);
        execDirect(f.db(), "set role " + role);
        main.item("mnuAssetsSoftwareSummmary")->trigger();
        main.item("mnuAssetSoftEdit")->trigger();
        execDirect(f.db(), "reset role");
        execDirect(f.db(), "drop role " + role);
        const QStringList texts = f.ts.prompter.texts();
        QCOMPARE(texts.size(), 2);
        QVERIFY2(texts.at(0).startsWith("-2147217911ERROR:  permission denied"), qPrintable(texts.at(0)));
        QVERIFY2(texts.at(1).startsWith("-2147217911 ERROR:  permission denied"), qPrintable(texts.at(1)));
        QCOMPARE(f.ts.prompter.shown().at(0).title, QString());
        QCOMPARE(openChildFrames(&main), 0);
        f.ts->setNavigator(&f.ts.navigator);
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestLicences)
#include "test_licences.moc"
