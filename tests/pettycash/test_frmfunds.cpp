// The petty-cash entry dialog on its own: what it shows, what it takes, what it refuses.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "frmFunds.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

class TestFrmFunds : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a language with today's date, 10 March 2026, in that region's day and month
    // order, and with the currency sign that the amount label ends in.
    void opensOnTodayWithTheAmountFirst_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("label");
        QTest::newRow("UK") << "English (UK)"
                            << "10/03/2026" << QString::fromUtf8("Amount    £");
        QTest::newRow("US") << "English (US)"
                            << "03/10/2026"
                            << "Amount    $";
    }
    void opensOnTodayWithTheAmountFirst() {
        QFETCH(QString, language);
        QFETCH(QString, today);
        QFETCH(QString, label);
        TestSession ts;
        ts.useLanguage(language);
        frmFunds dlg(ts.session(), "Add funds");
        QCOMPARE(dlg.windowTitle(), QString("Add funds"));
        QCOMPARE(shown(&dlg, "Text2"), today);
        QCOMPARE(shown(&dlg, "Label2"), label);
        // A new dialog already counts as dirty, yet ok() stays false until OK is accepted.
        QVERIFY(dlg.dirty());
        QVERIFY(!dlg.ok());
        QF_FIND(amount, &dlg, QLineEdit, "Text1");
        QF_FIND(ok, &dlg, QPushButton, "Command1");
        QVERIFY(ok->isDefault());
        dlg.show();
        // Only a widget in the active window can hold the focus, so the dialog is activated and
        // awaited before the first focus check.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QCOMPARE(QApplication::focusWidget(), amount);
        // Tab runs amount, reason, Cancel, OK, date.
        QStringList order;
        // The name is recorded before each Tab press, so the five presses visit all five controls
        // once; the last press moves on from the date and is not checked.
        for (int i = 0; i < 5; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"Text1", "Text3", "Command2", "Command1", "Text2"}));
        dlg.hide();
    }

    void boxesTakeNoMoreThanTheirLimit() {
        TestSession ts;
        frmFunds dlg(ts.session(), "Add funds");
        // Each box gets one character more than it takes: the amount keeps 7 characters and the
        // date 10, and the extra last character is dropped.
        type(&dlg, "Text1", "12345678");
        type(&dlg, "Text2", "01/01/20201");
        QCOMPARE(shown(&dlg, "Text1"), QString("1234567"));
        QCOMPARE(shown(&dlg, "Text2"), QString("01/01/2020"));
        QF_FIND(reason, &dlg, QPlainTextEdit, "Text3");
        // The text is inserted directly rather than typed. The box's cap of 200 still cuts the
        // 201st character.
        reason->insertPlainText(QString(201, u'r'));
        QCOMPARE(reason->toPlainText().size(), 200);
    }

    // A refused OK keeps the dialog as typed, puts the focus in the box at fault and
    // reports nothing to the caller.
    void okChecksWhatWasTyped_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const QString format = "Please enter a date in the format DD/MM/YYYY and an amount";
        // An empty message means the entry is taken: no prompt, ok() true and the dialog hidden.
        // The other rows fail the format check on a signed amount, on five decimals or on a day
        // that doesn't exist, or fail the check against the session's today on the next day.
        QTest::newRow("taken") << "12.50"
                               << "10/03/2026"
                               << ""
                               << "";
        QTest::newRow("signed") << "-5"
                                << "10/03/2026" << format << "Text1";
        QTest::newRow("five decimals") << "1.23456"
                                       << "10/03/2026" << format << "Text1";
        QTest::newRow("not a date") << "5"
                                    << "31/02/2026" << format << "Text2";
        QTest::newRow("tomorrow") << "5"
                                  << "11/03/2026"
                                  << "You cannot enter a date in the future"
                                  << "Text2";
    }
    void okChecksWhatWasTyped() {
        QFETCH(QString, amount);
        QFETCH(QString, date);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestSession ts;
        frmFunds dlg(ts.session(), "Add funds");
        dlg.show();
        type(&dlg, "Text1", amount);
        type(&dlg, "Text2", date);
        type(&dlg, "Text3", "Float");
        // As a click on OK takes the focus.
        findControl(&dlg, "Command1")->setFocus();
        press(&dlg, "Command1");
        QCOMPARE(ts.prompter.last(), message);
        QCOMPARE(dlg.ok(), message.isEmpty());
        QCOMPARE(dlg.isVisible(), !message.isEmpty());
        // entry() returns the boxes exactly as typed, whether OK was taken or refused, so amount
        // and date compare with the raw input.
        const FundsEntry e = dlg.entry();
        QCOMPARE(e.amount, amount);
        QCOMPARE(e.date, date);
        QCOMPARE(e.reason, QString("Float"));
        if (!focus.isEmpty())
            QCOMPARE(dlg.focusWidget(), findControl(&dlg, focus.toLatin1().constData()));
        dlg.hide();
    }

    void cancelAndCloseBoxLeaveOkFalse() {
        TestSession ts;
        // Cancel and the close box run in turn on one session. Across both, the prompter must
        // record nothing, so leaving with a typed amount asks no question.
        for (bool closeBox : {false, true}) {
            frmFunds dlg(ts.session(), "Remove funds");
            dlg.show();
            type(&dlg, "Text1", "5");
            if (closeBox)
                dlg.close();
            else
                press(&dlg, "Command2");
            QVERIFY(!dlg.ok());
            QVERIFY(!dlg.isVisible());
        }
        QVERIFY(ts.prompter.shown().isEmpty());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmFunds)
#include "test_frmfunds.moc"
