/*
 * Drives the start-up dialogs (login, country choice, splash, about) and the wait windows through
 * QTest, checking their texts, focus and tab order, key and mouse handling, fixed sizes and
 * self-closing timers. Each slot builds its own windows on the stack, so nothing carries over from
 * one slot to the next. The fixed-size and about slots also make a test::TestSession, whose
 * prompter and desktop record the messages the about window shows and the programs it starts.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "frmabout.h"
#include "frmlogin.h"
#include "frmregional.h"
#include "frmsplash.h"
#include "platform/sysinfo.h"
#include "testsession.h"
#include "waitwindows.h"

using namespace qf;

class TestStartWindows : public QObject {
    Q_OBJECT
private slots:
    // The constructor's argument is the user name to offer: it must land in the user box while
    // focus starts in the password box.
    void loginOpensWithDefaultUserAndFocusInPassword() {
        frmLogin w("clerk");
        w.show();
        // Focus is only given once the window is on screen, so the focus check waits for exposure
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QString("Login"));
        QCOMPARE(w.findChild<QLineEdit*>("txtUserName")->text(), QString("clerk"));
        QCOMPARE(QApplication::focusWidget(), w.findChild<QLineEdit*>("txtPassword"));
        QCOMPARE(w.findChild<QLineEdit*>("txtPassword")->echoMode(), QLineEdit::Password);
        // Password echo hides the input without changing text(): three typed characters display as
        // three asterisks.
        w.txtPassword->setText("abc");
        QCOMPARE(w.txtPassword->displayText(), QString("***"));
        w.txtPassword->clear();
        QVERIFY(!(w.windowFlags() & Qt::WindowCloseButtonHint));
        QCOMPARE(w.findChild<QLabel*>("lblLabels_0")->text(), QString("&User Name:"));
        QCOMPARE(w.findChild<QLabel*>("lblLabels_1")->text(), QString("&Password:"));
        QCOMPARE(w.findChild<QLabel*>("lblLabels_2")->text(), QString("Restore Mode"));
        // The tick box has no caption of its own; lblLabels_2 serves as one, as
        // restoreLabelOnlyTicks shows.
        QVERIFY(w.findChild<QCheckBox*>("Check1")->text().isEmpty());
        // Tab order: password, Cancel, OK, user name, tick box.
        QCOMPARE(w.txtPassword->nextInFocusChain(), static_cast<QWidget*>(w.cmdCancel));
        QCOMPARE(w.cmdCancel->nextInFocusChain(), static_cast<QWidget*>(w.cmdOK));
        QCOMPARE(w.cmdOK->nextInFocusChain(), static_cast<QWidget*>(w.txtUserName));
        QCOMPARE(w.txtUserName->nextInFocusChain(), static_cast<QWidget*>(w.Check1));
    }

    // Typing stops at 15 characters: the 21 letters a to u leave "abcdefghijklmno", and 19 digits
    // leave 15.
    void loginTrimsAndLimitsEntries() {
        frmLogin w("");
        w.show();
        QTest::keyClicks(w.txtUserName, "abcdefghijklmnopqrstu");
        QCOMPARE(w.txtUserName->text(), QString("abcdefghijklmno"));
        QTest::keyClicks(w.txtPassword, "1234567890123456789");
        QCOMPARE(w.txtPassword->text().size(), 15);
        // The getters trim only outer spaces: "  o'neil; x  " comes back as "o'neil; x" with the
        // inner space, quote and semicolon kept, and " p w " as "p w".
        w.txtUserName->setText("  o'neil; x  ");
        w.txtPassword->setText(" p w ");
        QCOMPARE(w.username(), QString("o'neil; x"));
        QCOMPARE(w.Password(), QString("p w"));
    }

    void loginEnterIsOkEscapeIsCancel() {
        {
            // Each case sits in its own block, so the first dialog is destroyed before the second
            // is built.
            frmLogin w("u");
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Ticking the box before Return makes restore() report true for an accepted login.
            w.Check1->setChecked(true);
            QTest::keyClick(w.txtPassword, Qt::Key_Return);
            QCOMPARE(w.result(), int(QDialog::Accepted));
            QVERIFY(!w.logout());
            QVERIFY(w.restore());
            QVERIFY(!w.isVisible());
        }
        {
            frmLogin w("u");
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Escape acts as Cancel: logout() turns true and restore() stays false.
            QTest::keyClick(w.txtPassword, Qt::Key_Escape);
            QVERIFY(w.logout());
            QVERIFY(!w.restore());
            QVERIFY(!w.isVisible());
        }
    }

    void restoreLabelOnlyTicks() {
        frmLogin w("u");
        w.show();
        // A click on the user-name label leaves the tick box alone; only the third label ticks it.
        QTest::mouseClick(w.lblLabels[0], Qt::LeftButton);
        QVERIFY(!w.Check1->isChecked());
        QTest::mouseClick(w.lblLabels[2], Qt::LeftButton);
        QVERIFY(w.Check1->isChecked());
        // A second click keeps it ticked: the label sets the box rather than toggling it.
        QTest::mouseClick(w.lblLabels[2], Qt::LeftButton);
        QVERIFY(w.Check1->isChecked());
    }

    void countryNeedsAChoice() {
        frmRegional w;
        w.show();
        QCOMPARE(w.windowTitle(), QString("Select Country Settings"));
        QCOMPARE(w.Combo1->count(), 2);
        QCOMPARE(w.Combo1->itemText(0), QString("English (US)"));
        QCOMPARE(w.Combo1->itemText(1), QString("English (UK)"));
        QCOMPARE(w.Combo1->currentIndex(), -1);
        QCOMPARE(w.Label2->text(),
                 QString("You can change this setting at any time by going into the options menu item."));
        // With the index still -1, OK leaves the dialog open; after picking index 1 the same press
        // accepts it and choice() returns that item's text.
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(w.isVisible());
        w.Combo1->setCurrentIndex(1);
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(w.choice(), QString("English (UK)"));
    }

    // The login, country and about windows are fixed dialogs: the user cannot resize them.
    void fixedDialogs_data() {
        // Each row names the dialog class, which must also be the shown window's objectName.
        QTest::addColumn<QString>("window");
        QTest::newRow("login") << "frmLogin";
        QTest::newRow("country") << "frmRegional";
        QTest::newRow("about") << "frmAbout";
    }
    void fixedDialogs() {
        QFETCH(QString, window);
        // The about dialog needs a session, so every row makes one even where it goes unused.
        test::TestSession ts;
        std::unique_ptr<QDialog> w;
        if (window == "frmLogin")
            w = std::make_unique<frmLogin>("u");
        else if (window == "frmRegional")
            w = std::make_unique<frmRegional>();
        else
            w = std::make_unique<frmAbout>(ts.session());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->objectName(), window);
        // Equal minimum and maximum sizes mean the user cannot resize; the next line checks the
        // window opened at that size.
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(w->size(), w->minimumSize());
    }

    void countryClosedLeavesNoChoice() {
        frmRegional w;
        w.show();
        w.Combo1->setCurrentIndex(0);
        // Closing instead of pressing OK gives an empty choice even though the first item was
        // selected.
        w.close();
        QCOMPARE(w.choice(), QString());
    }

    void splashClosesOnKeyOrAfterFourSeconds() {
        {
            frmSplash w;
            QCOMPARE(w.Timer1->interval(), 4000);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.Timer1->isActive());
            // Any key closes the splash at once, without waiting for the timer.
            QTest::keyClick(&w, Qt::Key_Space);
            QVERIFY(!w.isVisible());
        }
        {
            frmSplash w;
            w.Timer1->setInterval(50); // the real four seconds are checked above
            w.show();
            // Polls for up to 2000 ms while the 50 ms timer fires and hides the splash.
            QTRY_VERIFY_WITH_TIMEOUT(!w.isVisible(), 2000);
        }
    }

    void selfClosingWaitWindows() {
        Form2 f2;
        frmprogress2 p2;
        QCOMPARE(f2.Timer1->interval(), 1000);
        QCOMPARE(p2.Timer1->interval(), 1000);
        QVERIFY(!f2.Timer1->isActive());
        // The zero-delay single shot runs inside exec()'s own event loop, so it sees the window
        // while exec() waits; the timer is idle until then.
        QTimer::singleShot(0, [&] { QVERIFY(f2.isVisible()); });
        QElapsedTimer t;
        t.start();
        f2.exec(); // ends by itself
        // At least 900 ms of the 1000 ms interval must pass before exec() returns.
        QVERIFY(t.elapsed() >= 900);
        t.restart();
        p2.exec();
        QVERIFY(t.elapsed() >= 900);
        QCOMPARE(p2.Label1->text(), QString("Calculating Report"));
    }

    void waitWindowTexts() {
        Form1 f1;
        Form2 f2;
        frmprogress p;
        const QString wait =
            "Please wait. This process may take a couple of minutes depending on the size of database.";
        QCOMPARE(f1.findChild<QLabel*>("Label1")->text(), wait);
        QCOMPARE(f2.findChild<QLabel*>("Label1")->text(), wait);
        QCOMPARE(p.findChild<QLabel*>("Label1")->text(), QString("Calculating Report"));
        QVERIFY(p.findChild<QProgressBar*>("ProgressBar1"));
        QVERIFY(f1.windowFlags() & Qt::FramelessWindowHint);
        // frmprogress has no timer of its own: its opener closes it.
        p.show();
        // 1200 ms is longer than the 1000 ms after which Form2 and frmprogress2 close, yet
        // frmprogress is still shown.
        QTest::qWait(1200);
        QVERIFY(p.isVisible());
    }

    void aboutShowsVersionAndRevision() {
        test::TestSession ts;
        InstallSettings::Initial init;
        init.version = "2.4";
        init.revision = "17";
        // The values must be written before the about window is built, as it reads them when
        // constructed.
        QVERIFY(ts->settings().writeInitial(init));
        frmAbout w(ts.session());
        QCOMPARE(w.windowTitle(), QString("About Tarvane Quillfen"));
        QCOMPARE(w.lblTitle->text(), QString("Tarvane Quillfen"));
        // Label7 shows the version and Label6 the revision, with Label4 as the revision's caption.
        QCOMPARE(w.Label7->text(), QString("2.4"));
        QCOMPARE(w.Label4->text(), QString("Revision : "));
        QCOMPARE(w.Label6->text(), QString("17"));
        QCOMPARE(w.cmdSysInfo->text(), QString("&System Info..."));
    }

    void aboutWithoutValuesAndSystemInfo() {
        test::TestSession ts; // no settings file at all
        frmAbout w(ts.session());
        QVERIFY(w.Label7->text().isEmpty());
        QVERIFY(w.Label6->text().isEmpty());
        QTest::mouseClick(w.cmdSysInfo, Qt::LeftButton);
        // Whether the platform has a system information program decides the outcome: with none,
        // the prompter records the one message and nothing starts; with one, the desktop stub
        // records exactly that program and no message is shown.
        const QString program = platform::systemInfoProgram();
        if (program.isEmpty()) {
            QCOMPARE(ts.prompter.texts(), QStringList{"System Information Is Unavailable At This Time"});
            QVERIFY(ts.desktop.programs.isEmpty());
        } else {
            QCOMPARE(ts.desktop.programs, QStringList{program});
            QVERIFY(ts.prompter.texts().isEmpty());
        }
        // A program that cannot be started is reported the same way.
        ts.desktop.succeed = false;
        ts.prompter.clear();
        w.StartSysInfo();
        QCOMPARE(ts.prompter.texts(), QStringList{"System Information Is Unavailable At This Time"});
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestStartWindows)
#include "test_startwindows.moc"
