// The petty-cash book through the main window's Petty Cash item: money in and out,
// edits and deletes under the funds rules, and a total that always matches the table.
#include <future>
#include <memory>
#include <thread>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QThread>

#include "db.h"
#include "frmPettyCash.h"
#include "mainwindowtest.h"
#include "money.h"
#include "pettycashstore.h"
#include "reportlist.h"
#include "rowkey.h"
#include "seed.h"
#include "twousers.h"

using namespace qf;
using namespace qf::test;

namespace {

const QColor kRed(255, 0, 0);

QString pounds(const char* rest) {
    return QString::fromUtf8(rest);
}

int addEntry(const QSqlDatabase& db, const QDate& date, const QString& amount, const QString& reason = "") {
    return insertRow(db, "pettycash", {{"date", date}, {"amount", amount}, {"reason", reason}}, "pettyid");
}

// What the table holds, as "yyyy-MM-dd amount reason" lines by id.
QStringList table(const QSqlDatabase& db) {
    Sql q(db, "select date, amount, reason from pettycash order by pettyid");
    q.exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toDate().toString(Qt::ISODate) + u' ' + q.value(1).toString() + u' ' +
                   q.value(2).toString();
    return out;
}

QString tableTotal(const QSqlDatabase& db) {
    return Money::fromVariant(scalar(db, "select coalesce(sum(amount::numeric), 0) from pettycash"))
        ->toPlainString();
}

ReportList* listOf(QWidget* book) {
    return book->findChild<ReportList*>("ListView1");
}

// Petty Cash on the main window's menu: the new book.
frmPettyCash* openBook(MainWindowTest& mw) {
    return mw.choose("mnuPettyCash") ? mw.newest<frmPettyCash>() : nullptr;
}

// The list shows every stored row and the total is the table's.
void verifyInStep(QWidget* book, const QSqlDatabase& db) {
    QCOMPARE(listOf(book)->count(), count(db, "select count(*) from pettycash"));
    QCOMPARE(shown(book, "text1"), tableTotal(db));
}

// Answers the entry dialog of that caption with these boxes and presses OK.
std::function<void(QDialog&)> entry(const QString& caption, const QString& date, const QString& amount,
                                    const QString& reason = {}) {
    return [=](QDialog& dlg) {
        if (!caption.isEmpty())
            QCOMPARE(dlg.windowTitle(), caption);
        type(&dlg, "Text2", date);
        type(&dlg, "Text1", amount);
        type(&dlg, "Text3", reason);
        press(&dlg, "Command1");
    };
}

// The entry dialog shown again after the book refused what it holds: the boxes as typed,
// the focus in the amount; then the rest of the script runs (Cancel when none is given).
std::function<void(QDialog&)> refusedAsTyped(const QString& date, const QString& amount,
                                             const QString& reason = {},
                                             std::function<void(QDialog&)> then = {}) {
    return [=](QDialog& dlg) {
        QCOMPARE(shown(&dlg, "Text2"), date);
        QCOMPARE(shown(&dlg, "Text1"), amount);
        QCOMPARE(shown(&dlg, "Text3"), reason);
        QCOMPARE(dlg.focusWidget(), findControl(&dlg, "Text1"));
        if (then)
            then(dlg);
        else
            press(&dlg, "Command2");
    };
}

// One user's Edit of the entry (UserEdit) in a book of their own, opened from their main
// window; the book is closed afterwards unless the edit leaves it to the caller.
void editEntry(MainWindowTest& mw, TestSession& ts, int id, const UserEdit& e) {
    QPointer<frmPettyCash> book = openBook(mw);
    QVERIFY(book);
    clickRow(listOf(book), listOf(book)->findKey(rowKey(id)));
    ts.dialogs.expect("frmFunds", [&](QDialog& dlg) {
        if (e.meanwhile)
            e.meanwhile();
        if (e.box)
            type(&dlg, e.box, e.text);
        press(&dlg, "Command1");
    });
    if (e.stillOpen)
        ts.dialogs.expect("frmFunds", [&](QDialog& dlg) { e.stillOpen(&dlg); });
    press(book, "Command5");
    QCOMPARE(ts.dialogs.pending(), 0);
    if (e.left) {
        *e.left = book.data();
        return;
    }
    press(book, "Command3");
    QVERIFY2(!book, "the book stayed open");
}

// An entry of +20 "Float" (with +100 beside it) that two books edit: the first user types
// 30 into the amount, the second "Bravo" into the reason. The amount is compared without
// its sign, which an edit never changes: the book shows it after the edit.
SharedRecordCase sharedEntry() {
    // The book left open is checked against the table on the first user's connection (by
    // its name: a handle kept here would outlive the session).
    auto first = std::make_shared<QString>();
    return {.thing = "petty cash entry",
            .seed =
                [first](const QSqlDatabase& db) {
                    *first = db.connectionName();
                    addEntry(db, QDate(2004, 1, 1), "+100");
                    return addEntry(db, QDate(2004, 1, 1), "+20", "Float");
                },
            .stored =
                [](const QSqlDatabase& db, int id) {
                    Sql q(db, "select substr(amount, 2), reason from pettycash where pettyid = ?");
                    q.bind(id).exec();
                    return q.next() ? QStringList{q.value(0).toString(), q.value(1).toString()}
                                    : QStringList{"gone"};
                },
            .remove = [](const QSqlDatabase& db,
                         int id) { Sql(db, "delete from pettycash where pettyid = ?").bind(id).exec(); },
            .edit = editEntry,
            .boxA = "Text1",
            .typedA = "30",
            .storedA = "30",
            .boxB = "Text3",
            .typedB = "Bravo",
            .storedB = "Bravo",
            .cancel = "Command2",
            .afterSecond =
                [first](QWidget* book, bool deleted, bool) {
                    verifyInStep(book, QSqlDatabase::database(*first, false));
                    QCOMPARE(column(listOf(book), 1).filter(pounds("- £")), QStringList());
                    QCOMPARE(listOf(book)->count(), deleted ? 1 : 2);
                    press(book, "Command3");
                },
            .version =
                [](const QSqlDatabase& db, int id) {
                    return scalar(db, "select xmin::text from pettycash where pettyid = ?", {id}).toString();
                },
            .whose = "This petty cash entry's",
            .labelB = "Reason"};
}

} // namespace

class TestFrmPettyCash : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    void loadListsNewestFirstWithTheTotal_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("UK") << "English (UK)" << pounds("Current petty cash total:   £")
                            << QStringList{"05/03/2004", "05/03/2004", "01/02/2004", "01/02/2004"};
        QTest::newRow("US") << "English (US)"
                            << "Current petty cash total:   $"
                            << QStringList{"03/05/2004", "03/05/2004", "02/01/2004", "02/01/2004"};
    }
    void loadListsNewestFirstWithTheTotal() {
        QFETCH(QString, language);
        QFETCH(QString, label);
        QFETCH(QStringList, dates);
        TestSession ts;
        QF_CONNECT(ts);
        ts.useLanguage(language);
        const int a = addEntry(ts.db(), QDate(2004, 2, 1), "+10", "Float");
        const int b = addEntry(ts.db(), QDate(2004, 2, 1), "-2.5", "Stamps");
        const int c = addEntry(ts.db(), QDate(2004, 3, 5), "+0.1");
        const int d = addEntry(ts.db(), QDate(2004, 3, 5), "+0.2", " Tea\n");
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            QVERIFY(book);
            QCOMPARE(book->windowTitle(), QString("Petty Cash Information"));
            QCOMPARE(shown(book, "Label1"), label);
            ReportList* list = listOf(book);
            QCOMPARE(keys(list), QStringList({rowKey(d), rowKey(c), rowKey(b), rowKey(a)}));
            QCOMPARE(column(list, 0), dates);
            QCOMPARE(column(list, 1),
                     QStringList({pounds("+ £0.2"), pounds("+ £0.1"), pounds("- £2.5"), pounds("+ £10")}));
            QCOMPARE(column(list, 2), QStringList({"Tea", "", "Stamps", "Float"}));
            for (int i = 0; i < list->count(); ++i)
                QCOMPARE(list->rows()->row(i).color, i == 2 ? kRed : QColor());
            QCOMPARE(shown(book, "text1"), QString("7.8"));
            press(book, "Command3");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    void emptyBook() {
        TestSession ts;
        QF_CONNECT(ts);
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            QCOMPARE(shown(book, "text1"), QString("0"));
            press(book, "Command2");
            QCOMPARE(ts.prompter.texts(), QStringList({"There are no funds available"}));
            press(book, "Command5");
            press(book, "Command4");
            doubleClickRow(listOf(book), -1);
            QCOMPARE(ts.prompter.shown().size(), 1);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Money in, then out up to the whole total and not a penny more.
    void addAndRemoveFunds() {
        TestSession ts;
        QF_CONNECT(ts);
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            ReportList* list = listOf(book);

            ts.dialogs.expect("frmFunds", entry("Add funds", "1/2/2004", " 12.50 ", " Float "));
            press(book, "Command1");
            QCOMPARE(table(ts.db()), QStringList({"2004-02-01 +12.50 Float"}));
            QCOMPARE(column(list, 0), QStringList({"01/02/2004"}));
            QCOMPARE(column(list, 1), QStringList({pounds("+ £12.50")}));
            QCOMPARE(keys(list),
                     QStringList({rowKey(scalar(ts.db(), "select max(pettyid) from pettycash").toInt())}));
            QCOMPARE(shown(book, "text1"), QString("12.5"));

            ts.dialogs.expect("frmFunds", entry("Remove funds", "10/03/2026", "12.51"));
            ts.dialogs.expect("frmFunds", refusedAsTyped("10/03/2026", "12.51"));
            press(book, "Command2");
            QCOMPARE(ts.prompter.texts(), QStringList({"There are insufficient funds"}));
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(list->count(), 1);
            verifyInStep(book, ts.db());

            ts.dialogs.expect("frmFunds", entry("Remove funds", "10/03/2026", "12.5", "Stamps"));
            press(book, "Command2");
            QCOMPARE(table(ts.db()).last(), QString("2026-03-10 -12.5 Stamps"));
            // The newer day first; the new entry is the selected one.
            QCOMPARE(column(list, 1), QStringList({pounds("- £12.5"), pounds("+ £12.50")}));
            QCOMPARE(list->rows()->row(0).color, kRed);
            QCOMPARE(list->rows()->row(1).color, QColor());
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(shown(book, "text1"), QString("0"));
            verifyInStep(book, ts.db());

            // Nothing left: no dialog opens.
            press(book, "Command2");
            QCOMPARE(ts.prompter.last(), QString("There are no funds available"));

            // Cancel stores nothing.
            ts.dialogs.expect("frmFunds", [](QDialog& dlg) {
                type(&dlg, "Text1", "5");
                press(&dlg, "Command2");
            });
            press(book, "Command1");
            QCOMPARE(table(ts.db()).size(), 2);
            verifyInStep(book, ts.db());
            press(book, "Command3");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Enter presses OK wherever the typing ends, the reason box included; Ctrl+Enter
    // there starts a new line of the reason instead.
    void enterAnswersTheEntryDialog_data() {
        QTest::addColumn<QString>("lastBox");
        QTest::addColumn<QString>("stored");
        QTest::newRow("in the amount") << "Text1"
                                       << "+5 Stamps";
        QTest::newRow("in the reason") << "Text3"
                                       << "+5 Stamps";
        QTest::newRow("new line, then in the reason") << "Text3, new line"
                                                      << "+5 Stamps\nand tape";
    }
    void enterAnswersTheEntryDialog() {
        QFETCH(QString, lastBox);
        QFETCH(QString, stored);
        TestSession ts;
        QF_CONNECT(ts);
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            ts.dialogs.expect("frmFunds", [&](QDialog& dlg) {
                QF_FIND(reason, &dlg, QPlainTextEdit, "Text3");
                QF_FIND(amount, &dlg, QLineEdit, "Text1");
                QTest::keyClicks(reason, "Stamps");
                if (lastBox.endsWith("new line")) {
                    QTest::keyClick(reason, Qt::Key_Return, Qt::ControlModifier);
                    QTest::keyClicks(reason, "and tape");
                }
                QTest::keyClicks(amount, "5");
                QTest::keyClick(lastBox.startsWith("Text3") ? static_cast<QWidget*>(reason) : amount,
                                Qt::Key_Return);
                QVERIFY(!dlg.isVisible());
            });
            press(book, "Command1");
            QCOMPARE(table(ts.db()), QStringList({"2026-03-10 " + stored}));
            verifyInStep(book, ts.db());
            press(book, "Command3");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // The typed date is read in the regional order and stored as that day; the new row
    // shows it in the regional pattern.
    void typedDateStoredAsTheRightDay_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored");
        QTest::addColumn<QString>("listed");
        QTest::newRow("UK") << "English (UK)"
                            << "1/2/2004" << QDate(2004, 2, 1) << "01/02/2004";
        QTest::newRow("UK day past 12") << "English (UK)"
                                        << "13.2.04" << QDate(2004, 2, 13) << "13/02/2004";
        QTest::newRow("US") << "English (US)"
                            << "1/2/2004" << QDate(2004, 1, 2) << "01/02/2004";
        QTest::newRow("US day past 12") << "English (US)"
                                        << "2/13/2004" << QDate(2004, 2, 13) << "02/13/2004";
    }
    void typedDateStoredAsTheRightDay() {
        QFETCH(QString, language);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        QFETCH(QString, listed);
        TestSession ts;
        QF_CONNECT(ts);
        ts.useLanguage(language);
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            ts.dialogs.expect("frmFunds", entry("Add funds", typed, "1"));
            press(book, "Command1");
            QCOMPARE(scalar(ts.db(), "select date from pettycash").toDate(), stored);
            QCOMPARE(listOf(book)->text(0, 0), listed);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Total 30 from +50, -15 and -5. An edit that would take the book below nothing is
    // refused, whichever way its money goes: the dialog shows again as typed, with the focus
    // in the amount, for another try; the book and the table stay as they were.
    void editUnderTheFundsRules() {
        TestSession ts;
        QF_CONNECT(ts);
        addEntry(ts.db(), QDate(2004, 1, 3), "+50", "In");
        addEntry(ts.db(), QDate(2004, 1, 2), "-15", "Out");
        const int five = addEntry(ts.db(), QDate(2004, 1, 1), "-5", "Small");
        const QString insufficient = "There are insufficient funds";
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            ReportList* list = listOf(book);
            QCOMPARE(shown(book, "text1"), QString("30"));
            const QStringList before = table(ts.db());
            const QStringList amounts = column(list, 1);
            // The book and the table while the refused dialog is up.
            auto asBefore = [&] {
                QCOMPARE(table(ts.db()), before);
                QCOMPARE(column(list, 1), amounts);
                QCOMPARE(shown(book, "text1"), QString("30"));
            };

            // Money in from 50 to 10 would leave -10.
            clickRow(list, 0);
            ts.dialogs.expect("frmFunds", [](QDialog& dlg) {
                QCOMPARE(dlg.windowTitle(), QString("Edit entry"));
                QCOMPARE(shown(&dlg, "Text2"), QString("03/01/2004"));
                QCOMPARE(shown(&dlg, "Text1"), QString("50"));
                QCOMPARE(shown(&dlg, "Text3"), QString("In"));
                type(&dlg, "Text1", "10");
                press(&dlg, "Command1");
            });
            ts.dialogs.expect("frmFunds", refusedAsTyped("03/01/2004", "10", "In", [&](QDialog& dlg) {
                                  asBefore();
                                  press(&dlg, "Command2");
                              }));
            press(book, "Command5");
            QCOMPARE(ts.prompter.texts(), QStringList({insufficient}));
            QCOMPARE(ts.dialogs.pending(), 0);
            asBefore();

            // Money out from 5 to 100 would leave -65; the same dialog then takes 35, which
            // leaves nothing. The book is read again, so the row moves to its new day, selected.
            ts.dialogs.expect("frmFunds", entry("Edit entry", "5/1/2004", "100", "Large"));
            ts.dialogs.expect("frmFunds", refusedAsTyped("5/1/2004", "100", "Large", [&](QDialog& dlg) {
                                  asBefore();
                                  type(&dlg, "Text1", "35");
                                  press(&dlg, "Command1");
                              }));
            doubleClickRow(list, 2);
            QCOMPARE(ts.prompter.texts(), QStringList({insufficient, insufficient}));
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(column(list, 0), QStringList({"05/01/2004", "03/01/2004", "02/01/2004"}));
            QCOMPARE(list->text(0, 1), pounds("- £35"));
            QCOMPARE(list->text(0, 2), QString("Large"));
            QCOMPARE(list->key(0), rowKey(five));
            QCOMPARE(list->currentRow(), 0);
            QCOMPARE(list->rows()->row(0).color, kRed);
            QCOMPARE(shown(book, "text1"), QString("0"));
            QCOMPARE(table(ts.db()).last(), QString("2004-01-05 -35 Large"));
            verifyInStep(book, ts.db());
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Total 30 from +50, -50 and +30.
    void deleteUnderTheFundsRules() {
        TestSession ts;
        QF_CONNECT(ts);
        addEntry(ts.db(), QDate(2004, 1, 3), "+50");
        addEntry(ts.db(), QDate(2004, 1, 2), "-50");
        addEntry(ts.db(), QDate(2004, 1, 1), "+30");
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            ReportList* list = listOf(book);

            clickRow(list, 1);
            ts.prompter.answer(Prompter::Answer::No);
            press(book, "Command4");
            QCOMPARE(ts.prompter.shown().last().text, QString("Are you sure you want to delete this entry?"));
            QCOMPARE(int(ts.prompter.shown().last().buttons), int(Prompter::Buttons::YesNo));
            QCOMPARE(list->count(), 3);

            clickRow(list, 0);
            ts.prompter.answer(Prompter::Answer::Yes);
            press(book, "Command4");
            QCOMPARE(ts.prompter.last(), QString("There are insufficient funds"));
            verifyInStep(book, ts.db());
            QCOMPARE(list->count(), 3);

            clickRow(list, 1);
            ts.prompter.answer(Prompter::Answer::Yes);
            press(book, "Command4");
            QCOMPARE(column(list, 1), QStringList({pounds("+ £50"), pounds("+ £30")}));
            QCOMPARE(shown(book, "text1"), QString("80"));
            verifyInStep(book, ts.db());
        }
        QF_VERIFY_CLEAN(ts);
    }

    // A refused write shows the error, then (for the dialog's operations) the dialog
    // again as typed; list, total and table stay as they were.
    void refusedWritesChangeNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("event");
        QTest::newRow("add") << "Command1"
                             << "insert";
        QTest::newRow("remove") << "Command2"
                                << "insert";
        QTest::newRow("edit") << "Command5"
                              << "update";
        QTest::newRow("delete") << "Command4"
                                << "delete";
    }
    void refusedWritesChangeNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, event);
        TestSession ts;
        QF_CONNECT(ts);
        addEntry(ts.db(), QDate(2004, 1, 1), "+20", "Float");
        execDirect(ts.db(), "create function refuse() returns trigger language plpgsql as "
                            "$$ begin raise exception 'the book is closed'; end $$");
        execDirect(ts.db(), QString("create trigger refuse before %1 on pettycash for each row "
                                    "execute function refuse()")
                                .arg(event));
        const QStringList before = table(ts.db());
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            ReportList* list = listOf(book);
            if (operation == "Command4") {
                ts.prompter.answer(Prompter::Answer::Yes);
            } else {
                ts.dialogs.expect("frmFunds", entry(QString(), "2/1/2004", "5", "Tea"));
                ts.dialogs.expect("frmFunds", [](QDialog& dlg) {
                    QCOMPARE(shown(&dlg, "Text2"), QString("2/1/2004"));
                    QCOMPARE(shown(&dlg, "Text1"), QString("5"));
                    QCOMPARE(shown(&dlg, "Text3"), QString("Tea"));
                    press(&dlg, "Command2");
                });
            }
            press(book, qPrintable(operation));
            QVERIFY(ts.prompter.shown().last().title.startsWith("Error Code : "));
            QVERIFY(ts.prompter.last().contains("the book is closed"));
            QCOMPARE(table(ts.db()), before);
            QCOMPARE(column(list, 1), QStringList({pounds("+ £20")}));
            QCOMPARE(shown(book, "text1"), QString("20"));
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Another book deleted the entry before Edit or Delete was pressed: no dialog opens,
    // nothing is stored, the user is told (Edit as a message of its own, not as an error),
    // and the book shows it gone.
    void entryDeletedElsewhere_data() {
        QTest::addColumn<bool>("edit");
        QTest::newRow("edit") << true;
        QTest::newRow("delete") << false;
    }
    void entryDeletedElsewhere() {
        QFETCH(bool, edit);
        TestSession ts;
        QF_CONNECT(ts);
        const int gone = addEntry(ts.db(), QDate(2004, 1, 1), "-5");
        addEntry(ts.db(), QDate(2003, 1, 1), "+20");
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            Sql(ts.db(), "delete from pettycash where pettyid = ?").bind(gone).exec();
            clickRow(listOf(book), 0);
            if (!edit)
                ts.prompter.answer(Prompter::Answer::Yes);
            press(book, edit ? "Command5" : "Command4");
            QCOMPARE(ts.prompter.last(), QString("This record has been deleted"));
            QCOMPARE(ts.prompter.shown().last().title, edit ? QString() : QString("Error Code : 447"));
            QCOMPARE(ts.prompter.shown().size(), edit ? 1 : 2); // a delete asks first
            // The book shows the entry gone.
            QCOMPARE(column(listOf(book), 1), QStringList({pounds("+ £20")}));
            QCOMPARE(shown(book, "text1"), QString("20"));
            QCOMPARE(table(ts.db()), QStringList({"2003-01-01 +20 "}));
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Two books on one entry: the second's Edit writes only what its user changed; what the
    // first changed meanwhile stays, and only a box both changed asks.
    void twoBooksEditOneEntry_data() { twoUsersRows({{"entry", sharedEntry()}}); }
    void twoBooksEditOneEntry() {
        QFETCH(int, road);
        twoUsersOnOneRecord(sharedEntry(), SecondSave(road));
    }

    // An amount typed again as the same amount ("1.50" over a stored 1.5) is no change: alone
    // it writes nothing, and beside another book's new amount it asks nothing and keeps
    // theirs, while the reason typed with it is stored.
    void sameAmountRetypedIsNoChange_data() {
        QTest::addColumn<QString>("theirs"); // the other book's amount meanwhile; empty: none
        QTest::addColumn<QString>("reason"); // typed with the amount
        QTest::addColumn<QString>("stored");
        QTest::newRow("alone") << ""
                               << "Float"
                               << "2004-01-01 +1.5 Float";
        QTest::newRow("beside another book's amount") << "2"
                                                      << "Bravo"
                                                      << "2004-01-01 +2 Bravo";
    }
    void sameAmountRetypedIsNoChange() {
        QFETCH(QString, theirs);
        QFETCH(QString, reason);
        QFETCH(QString, stored);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int entryId = addEntry(a.db(), QDate(2004, 1, 1), "+1.5", "Float");
        const auto version = [&] {
            return scalar(a.db(), "select xmin::text from pettycash where pettyid = ?", {entryId}).toString();
        };
        QString before;
        {
            MainWindowTest mwA(a);
            MainWindowTest mwB(b);
            frmPettyCash* bookB = openBook(mwB);
            QVERIFY(bookB);
            clickRow(listOf(bookB), 0);
            b.dialogs.expect("frmFunds", [&](QDialog& dlg) {
                QCOMPARE(shown(&dlg, "Text1"), QString("1.5"));
                if (!theirs.isEmpty())
                    editEntry(mwA, a, entryId, {"Text1", theirs});
                before = version();
                type(&dlg, "Text1", "1.50");
                type(&dlg, "Text3", reason);
                press(&dlg, "Command1");
            });
            press(bookB, "Command5");
            QCOMPARE(b.dialogs.pending(), 0);
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(table(a.db()), QStringList{stored});
            if (theirs.isEmpty())
                QCOMPARE(version(), before);
            verifyInStep(bookB, b.db());
        }
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Edit opens on the entry as stored, another book's change made before it included.
    void editOpensOnTheStoredEntry() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int entryId = addEntry(a.db(), QDate(2004, 1, 1), "+20", "Float");
        {
            MainWindowTest mwA(a);
            MainWindowTest mwB(b);
            frmPettyCash* bookA = openBook(mwA);
            QVERIFY(bookA);
            editEntry(mwB, b, entryId, {"Text3", "Corrected"});
            QCOMPARE(column(listOf(bookA), 2), QStringList{"Float"});
            clickRow(listOf(bookA), 0);
            a.dialogs.expect("frmFunds", [](QDialog& dlg) {
                QCOMPARE(shown(&dlg, "Text3"), QString("Corrected"));
                type(&dlg, "Text1", "25");
                press(&dlg, "Command1");
            });
            press(bookA, "Command5");
            QCOMPARE(a.prompter.texts(), QStringList());
            QCOMPARE(table(a.db()), QStringList{"2004-01-01 +25 Corrected"});
            QCOMPARE(column(listOf(bookA), 2), QStringList{"Corrected"});
            verifyInStep(bookA, a.db());
        }
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Total 40 (+50 "Float", -10). Another book raises the +50 to +60 while this one's Edit
    // lowers it to 5: asked about the amount, Yes is then refused by the funds rules against
    // the stored book (50 - 60 + 5 < 0), the dialog as typed; 25 then fits and is stored
    // without asking again.
    void bothChangedTheAmountThenRefusedByTheFunds() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int entryId = addEntry(a.db(), QDate(2004, 1, 2), "+50", "Float");
        addEntry(a.db(), QDate(2004, 1, 1), "-10", "Stamps");
        {
            MainWindowTest mwA(a);
            MainWindowTest mwB(b);
            frmPettyCash* bookB = openBook(mwB);
            QVERIFY(bookB);
            clickRow(listOf(bookB), listOf(bookB)->findKey(rowKey(entryId)));
            b.dialogs.expect("frmFunds", [&](QDialog& dlg) {
                editEntry(mwA, a, entryId, {"Text1", "60"});
                type(&dlg, "Text1", "5");
                b.prompter.answer(Prompter::Answer::Yes);
                press(&dlg, "Command1");
            });
            b.dialogs.expect(
                "frmFunds", refusedAsTyped("02/01/2004", "5", "Float", [&](QDialog& dlg) {
                    QCOMPARE(table(a.db()), QStringList({"2004-01-02 +60 Float", "2004-01-01 -10 Stamps"}));
                    type(&dlg, "Text1", "25");
                    press(&dlg, "Command1");
                }));
            press(bookB, "Command5");
            QCOMPARE(b.dialogs.pending(), 0);
            QCOMPARE(b.prompter.texts(),
                     QStringList({"This petty cash entry's Amount has been changed by someone else since you "
                                  "opened it. Save yours over theirs?",
                                  "There are insufficient funds"}));
            QCOMPARE(table(a.db()), QStringList({"2004-01-02 +25 Float", "2004-01-01 -10 Stamps"}));
            QCOMPARE(shown(bookB, "text1"), QString("15"));
            verifyInStep(bookB, b.db());
        }
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    void noSelectedRowDoesNothing() {
        TestSession ts;
        QF_CONNECT(ts);
        addEntry(ts.db(), QDate(2004, 1, 1), "+20");
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            listOf(book)->setCurrentRow(-1);
            press(book, "Command5");
            press(book, "Command4");
            doubleClickRow(listOf(book), -1);
            QVERIFY(ts.prompter.shown().isEmpty());
            QCOMPARE(ts.dialogs.ran(), QStringList());
        }
        QF_VERIFY_CLEAN(ts);
    }

    // One order at every reading of the book: newest day first, and within a day the
    // latest entry first, whether the list was read after an entry or on opening, and
    // however often it is opened.
    void oneOrderAtEveryLoad() {
        TestSession ts;
        QF_CONNECT(ts);
        addEntry(ts.db(), QDate(2026, 3, 1), "+1", "Older");
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            const QStringList reasons{"First", "Second", "Third"};
            for (const QString& reason : reasons) {
                ts.dialogs.expect("frmFunds", entry("Add funds", "9/3/2026", "10", reason));
                press(book, "Command1");
            }
            const QStringList order{"Third", "Second", "First", "Older"};
            QCOMPARE(column(listOf(book), 2), order);
            QCOMPARE(listOf(book)->currentRow(), 0);
            ts.dialogs.expect("frmFunds", entry("Remove funds", "9/3/2026", "4", "Out"));
            press(book, "Command2");
            QCOMPARE(column(listOf(book), 2), QStringList{"Out"} + order);
            QCOMPARE(listOf(book)->rows()->row(0).color, kRed);
            for (int again = 0; again < 3; ++again) {
                frmPettyCash* reopened = openBook(mw);
                QVERIFY(reopened && reopened != book);
                QCOMPARE(column(listOf(reopened), 2), QStringList{"Out"} + order);
                QCOMPARE(shown(reopened, "text1"), QString("27"));
                press(reopened, "Command3");
            }
            press(book, "Command3");
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }

    // Two users, each with a book open on 100.00, each take out 80.00: the second is told
    // that the funds are insufficient and nothing of it is stored; after each write a
    // book shows what is stored, the other user's row included.
    void twoUsersSpendOneBook() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        addEntry(a.db(), QDate(2026, 3, 1), "+100", "Float");
        {
            MainWindowTest mwA(a);
            MainWindowTest mwB(b);
            frmPettyCash* bookA = openBook(mwA);
            frmPettyCash* bookB = openBook(mwB);
            QVERIFY(bookA && bookB);
            QCOMPARE(shown(bookB, "text1"), QString("100"));

            a.dialogs.expect("frmFunds", entry("Remove funds", "9/3/2026", "80", "Printer"));
            press(bookA, "Command2");
            QCOMPARE(shown(bookA, "text1"), QString("20"));
            b.dialogs.expect("frmFunds", entry("Remove funds", "9/3/2026", "80", "Paper"));
            b.dialogs.expect("frmFunds", refusedAsTyped("9/3/2026", "80", "Paper"));
            press(bookB, "Command2");
            QCOMPARE(b.prompter.texts(), QStringList{"There are insufficient funds"});
            QCOMPARE(table(a.db()), QStringList({"2026-03-01 +100 Float", "2026-03-09 -80 Printer"}));
            for (frmPettyCash* book : {bookA, bookB}) {
                QCOMPARE(column(listOf(book), 2), QStringList({"Printer", "Float"}));
                QCOMPARE(shown(book, "text1"), QString("20"));
            }

            // B adds funds; A's next entry shows B's row and the total they make together.
            b.dialogs.expect("frmFunds", entry("Add funds", "9/3/2026", "50", "Top-up"));
            press(bookB, "Command1");
            a.dialogs.expect("frmFunds", entry("Add funds", "9/3/2026", "5", "Change"));
            press(bookA, "Command1");
            QCOMPARE(column(listOf(bookA), 2), QStringList({"Change", "Top-up", "Printer", "Float"}));
            QCOMPARE(shown(bookA, "text1"), QString("75"));
            verifyInStep(bookA, a.db());
        }
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Two users with a book open on 30 (+50, -15, -5). B takes out 25; A, whose book still
    // shows 30, edits the out of 5 to 15, which its book could bear but the stored book
    // (5) cannot: refused, the dialog as typed, nothing of it stored.
    void editOutCheckedAgainstTheStoredBook() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        addEntry(a.db(), QDate(2026, 3, 1), "+50", "Float");
        addEntry(a.db(), QDate(2026, 3, 2), "-15", "Paper");
        addEntry(a.db(), QDate(2026, 3, 3), "-5", "Stamps");
        {
            MainWindowTest mwA(a);
            MainWindowTest mwB(b);
            frmPettyCash* bookA = openBook(mwA);
            frmPettyCash* bookB = openBook(mwB);
            QVERIFY(bookA && bookB);
            b.dialogs.expect("frmFunds", entry("Remove funds", "9/3/2026", "25", "Printer"));
            press(bookB, "Command2");
            QCOMPARE(shown(bookB, "text1"), QString("5"));
            QCOMPARE(shown(bookA, "text1"), QString("30"));
            const QStringList stored = table(a.db());

            a.dialogs.expect("frmFunds", entry("Edit entry", "3/3/2026", "15", "Stamps"));
            a.dialogs.expect("frmFunds", refusedAsTyped("3/3/2026", "15", "Stamps", [&](QDialog& dlg) {
                                 QCOMPARE(table(a.db()), stored);
                                 press(&dlg, "Command2");
                             }));
            doubleClickRow(listOf(bookA), 0);
            QCOMPARE(a.prompter.texts(), QStringList{"There are insufficient funds"});
            QCOMPARE(table(a.db()), stored);
            // A's book shows what is stored now, B's row and all.
            QCOMPARE(column(listOf(bookA), 2), QStringList({"Printer", "Stamps", "Paper", "Float"}));
            QCOMPARE(shown(bookA, "text1"), QString("5"));
            verifyInStep(bookA, a.db());
        }
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // The same removal while another user's removal is being written and not yet
    // committed: this one waits for it and then finds the funds gone, instead of
    // reading the total from before it.
    void removalWaitsForTheOneBeingWritten() {
        TestSession ts;
        QF_CONNECT(ts);
        addEntry(ts.db(), QDate(2026, 3, 1), "+100", "Float");
        const ConnectParams params = ts.database()->adminParams();
        std::promise<void> writing;
        // The other user's write: stored, and committed only once this one is waiting.
        std::thread other([&] {
            {
                const QSqlDatabase db = openConnection("qf_other_user", params);
                Transaction tx(db);
                PettyCashStore(db).add(QDate(2026, 3, 9), false, "80", *Money::parse("80"), "Printer");
                writing.set_value();
                for (int i = 0; i < 500; ++i) {
                    if (Sql(db, "select count(*) from pg_locks l join pg_database d on d.oid = l.database "
                                "where d.datname = current_database() and not l.granted")
                            .execScalar()
                            .toInt() > 0)
                        break;
                    QThread::msleep(20);
                }
                tx.commit();
            }
            dropConnection("qf_other_user");
        });
        struct Joiner {
            std::thread& t;
            ~Joiner() {
                if (t.joinable())
                    t.join();
            }
        } joiner{other};
        writing.get_future().wait();
        {
            MainWindowTest mw(ts);
            frmPettyCash* book = openBook(mw);
            QVERIFY(book);
            QCOMPARE(shown(book, "text1"), QString("100")); // the other write is not committed
            ts.dialogs.expect("frmFunds", entry("Remove funds", "9/3/2026", "80", "Paper"));
            ts.dialogs.expect("frmFunds", refusedAsTyped("9/3/2026", "80", "Paper"));
            press(book, "Command2");
            other.join();
            QCOMPARE(ts.prompter.texts(), QStringList{"There are insufficient funds"});
            QCOMPARE(column(listOf(book), 2), QStringList({"Printer", "Float"}));
            QCOMPARE(shown(book, "text1"), QString("20"));
            verifyInStep(book, ts.db());
        }
        QF_VERIFY_CLEAN(ts);
    }

    void unreadableBookOpensNoWindow() {
        TestSession ts;
        QF_CONNECT(ts);
        execDirect(ts.db(), "alter table pettycash rename to pettycash_gone");
        {
            MainWindowTest mw(ts);
            QVERIFY(mw.choose("mnuPettyCash"));
            QCOMPARE(ts.prompter.shown().size(), 1);
            QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
            QCOMPARE(mw.openFrames(), 0);
        }
        QF_VERIFY_CLEAN(ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmPettyCash)
#include "test_frmpettycash.moc"
