// Tools > Options: the settings row, the regional setting and the salary-increase run,
// through the main window; and what the options migration made of older values.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "adminfixture.h"
#include "frmOptions.h"
#include "mainwindowtest.h"
#include "migrations.h"
#include "seed.h"
#include "twousers.h"

using namespace qf;
using namespace qf::test;
using namespace admintest;

namespace {

// Opens Tools > Options through its menu item and returns the child window named frmOptions.
// Callers check the result where it matters.
QWidget* openOptions(MainFixture& f) {
    f.trigger("mnuToolsOptions");
    return f.child("frmOptions");
}

// The numeric columns are read as text through casts in the query, so tests compare exactly what
// the database stores. The date and interval columns stay QVariants, so a null can be told apart
// from a value.
struct OptionsRow {
    QString noDaysAbsence, baserate, nodaysbackup, language;
    QVariant pattest, patlength, fireexttest, firelength;
};

OptionsRow readOptions(const QSqlDatabase& db) {
    Sql q(db, "select NoDaysAbsence::text, baserate::text, nodaysbackup::text, language::text, pattest, "
              "patlength, fireexttest, firelength from options");
    q.exec();
    OptionsRow r;
    // With no options row every field keeps its default: empty strings and invalid QVariants.
    if (q.next())
        r = {q.value(0).toString(),
             q.value(1).toString(),
             q.value(2).toString(),
             q.value(3).toString(),
             q.value(4),
             q.value(5),
             q.value(6),
             q.value(7)};
    return r;
}

// Flattens a row for whole-row comparisons. A null QVariant becomes an empty string, so a null and
// an empty text compare alike here.
QStringList asList(const OptionsRow& r) {
    return {r.noDaysAbsence,          r.baserate,
            r.nodaysbackup,           r.language,
            r.pattest.toString(),     r.patlength.toString(),
            r.fireexttest.toString(), r.firelength.toString()};
}

// One administrator's OK in the options window (UserEdit), opened from their main window.
void editOptions(MainWindowTest& mw, TestSession&, int, const UserEdit& e) {
    // The window is opened through this administrator's own main window, so the row is loaded in
    // that session.
    QVERIFY(mw.choose("mnuToolsOptions"));
    QPointer<QWidget> w = mw.newest<frmOptions>();
    QVERIFY2(w, "the options did not open");
    // meanwhile runs after the window has loaded the row and before anything is typed. That puts
    // another session's change between opening and OK.
    if (e.meanwhile)
        e.meanwhile();
    if (e.box)
        type(w, e.box, e.text);
    // Command1 is OK.
    press(w, "Command1");
    // The QPointer becomes null once the window is destroyed, which is how both checks tell open
    // from closed. After stillOpen returns, the window must be gone, so that callback has to close
    // it.
    if (e.stillOpen) {
        QVERIFY2(w, "the window closed");
        e.stillOpen(w);
    }
    QVERIFY2(!w, "the window stayed open");
}

// The options row as two administrators take it: the first types 12 into the absence box,
// the second 14 into the backup box. The program deletes no options row.
SharedRecordCase sharedOptions() {
    // The options table is a single row, so the id handed to `stored` and `version` is ignored.
    // `version` reads xmin, which PostgreSQL changes on every update of the row, to tell whether
    // another session wrote it. `deletable` is false because there is no row to delete.
    return {.thing = "set of options",
            .seed =
                [](const QSqlDatabase& db) {
                    // Known starting values of 3 and 7 differ from the 12 and 14 the two
                    // administrators type, so each administrator's write can be seen.
                    Sql(db,
                        "update options set NoDaysAbsence = 3, nodaysbackup = 7, language = 'English (UK)'")
                        .exec();
                    return 0;
                },
            .stored =
                [](const QSqlDatabase& db, int) {
                    const OptionsRow r = readOptions(db);
                    // Only the two columns the administrators type into are compared.
                    return QStringList{r.noDaysAbsence, r.nodaysbackup};
                },
            .remove = {},
            .edit = editOptions,
            .boxA = "Text1",
            .typedA = "12",
            .storedA = "12",
            .boxB = "Text3",
            .typedB = "14",
            .storedB = "14",
            .cancel = "Command2",
            .deletable = false,
            .version = [](const QSqlDatabase& db,
                          int) { return scalar(db, "select xmin::text from options").toString(); },
            .whose = "These options'",
            .labelB = "Backup notification"};
}

// Every employee in the salary tests is named Pat; only the surname and the extra columns differ.
int addEmployee(const QSqlDatabase& db, const QString& surname, Columns more) {
    return addPerson(db, surname, "Pat", more);
}

} // namespace

// Each slot builds its own MainFixture. Windows are closed with Command2 (Cancel) before the final
// check, so no frame outlives its test.
class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // The window shows the row as stored when it opens, not what the session read at
    // log-on; the dates in the session's order.
    void opensOnTheStoredRow_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("pat");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("taxEnabled");
        // The UK row expects day-first dates and an enabled tax box. The US row expects
        // month-first dates and a disabled tax box.
        QTest::newRow("UK") << "English (UK)"
                            << "15/01/2025"
                            << "DD/MM/YYYY" << true;
        QTest::newRow("US") << "English (US)"
                            << "01/15/2025"
                            << "MM/DD/YYYY" << false;
    }
    void opensOnTheStoredRow() {
        QFETCH(QString, language);
        QFETCH(QString, pat);
        QFETCH(QString, hint);
        QFETCH(bool, taxEnabled);
        MainFixture f;
        QF_MAIN(f);
        f.ts.useLanguage(language);
        // What the session read at log-on, since written over.
        f.ts.changeOptions([](Options& o) {
            o.optnodaysabsence = 9;
            o.optbaserate = 30;
            o.optfireexttest = QDate(2020, 2, 2);
            o.optfirelength = 6;
            o.optnodaysbackup = 4;
        });
        // With fireexttest and firelength null, the fire boxes must show empty instead of the
        // session's 2020 date and 6 months. nodaysbackup 0 must show as "0", not as empty.
        Sql(f.ts.db(),
            "update options set NoDaysAbsence = 5, baserate = 22, pattest = '2025-01-15', "
            "patlength = 12, fireexttest = null, firelength = null, nodaysbackup = 0, language = ?")
            .bind(language)
            .exec();
        QWidget* w = openOptions(f);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Options"));
        QCOMPARE(shown(w, "Text1"), QString("5"));
        QCOMPARE(shown(w, "Text4"), QString("22"));
        // The stored 2025-01-15 is shown in the language's order: 15/01/2025 for UK and 01/15/2025
        // for US.
        QCOMPARE(shown(w, "Text5"), pat);
        QCOMPARE(shown(w, "Combo1"), QString("12"));
        QCOMPARE(shown(w, "Text6"), QString()); // no test recorded
        QCOMPARE(shown(w, "Combo2"), QString());
        QCOMPARE(shown(w, "Text3"), QString("0"));
        QCOMPARE(shown(w, "Combo3"), language);
        QCOMPARE(shown(w, "Label9"), hint);
        QCOMPARE(findControl(w, "Text4")->isEnabled(), taxEnabled);
        // The frame's title has a trailing space and is compared exactly.
        QCOMPARE(findControl<QGroupBox>(w, "Frame5")->title(), QString("Backup "));
        // Command3 runs the salary increase. It stays disabled while the percentage box is empty.
        QVERIFY(!findControl(w, "Command3")->isEnabled());
        press(w, "Command2");
        QCOMPARE(openChildFrames(f.main.get()), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // The backup box is checked first, then the absence box; a refusal writes nothing
    // and puts the focus in the box.
    void refusedInOrder_data() {
        QTest::addColumn<QString>("absence");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("absenceAfter");
        const QString backup = "Please enter a number in the Backup notification box";
        // With both boxes empty only the backup message appears, which proves the backup box is
        // checked before the absence box.
        QTest::newRow("both empty") << ""
                                    << "0"
                                    << "" << backup << "Text3"
                                    << "";
        // 99999 is above 32767 and gets the range message, while the valid absence of 4 is left as
        // typed.
        QTest::newRow("backup overflows")
            << "4"
            << "0"
            << "99999"
            << "Please enter a number of days from 0 to 32767 in the Backup notification box"
            << "Text3"
            << "4";
        QTest::newRow("absence not a number")
            << "x"
            << "0"
            << "7"
            << "Please enter a number in the days absent notification box only"
            << "Text1"
            << "x";
        // The tax box is checked after the backup box, which here holds a valid 7.
        QTest::newRow("tax overflows") << "4"
                                       << "99999"
                                       << "7"
                                       << "Please enter a basic rate of tax from 0 to 32767"
                                       << "Text4"
                                       << "4";
    }
    void refusedInOrder() {
        QFETCH(QString, absence);
        QFETCH(QString, tax);
        QFETCH(QString, backup);
        QFETCH(QString, message);
        QFETCH(QString, box);
        QFETCH(QString, absenceAfter);
        MainFixture f;
        QF_MAIN(f);
        f.ts.changeOptions([](Options& o) { o.optlanguage = "English (UK)"; });
        const OptionsRow before = readOptions(f.ts.db());
        QWidget* w = openOptions(f);
        type(w, "Text1", absence);
        type(w, "Text4", tax);
        type(w, "Text3", backup);
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        // The focus moves to the refused box, whichever box that is.
        QCOMPARE(w->focusWidget(), findControl(w, box.toLatin1().constData()));
        QCOMPARE(shown(w, "Text1"), absenceAfter);
        // Neither column is written by a refused OK.
        QCOMPARE(readOptions(f.ts.db()).nodaysbackup, before.nodaysbackup);
        QCOMPARE(readOptions(f.ts.db()).noDaysAbsence, before.noDaysAbsence);
        // The window stays open after a refusal.
        QCOMPARE(openChildFrames(f.main.get()), 1);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A box that OK cannot store as it shows it is refused: leaving it keeps what was typed,
    // and OK clicked with the mouse shows a message that names the box, puts the focus in
    // it, keeps the window as typed and stores nothing. What is typed over it then is
    // stored and shown again.
    void refusedAsTypedThenStored_data() {
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("fixed");
        const QString wholeTax = "Please enter the basic rate of tax as a whole number, for example 20";
        // `fixed` is typed after the refusal and must then be stored and shown on reopening. An
        // empty base rate is stored and shown as 0.
        QTest::newRow("base rate a fraction") << QByteArray("Text4") << "2.5" << wholeTax << "3";
        QTest::newRow("base rate no number") << QByteArray("Text4") << "abc" << wholeTax << "";
        QTest::newRow("absence a fraction")
            << QByteArray("Text1") << ".5"
            << "Please enter a whole number of days in the days absent notification box"
            << "1";
        QTest::newRow("backup a fraction")
            << QByteArray("Text3") << "7.5"
            << "Please enter a whole number of days in the Backup notification box"
            << "8";
        // 31/02/2020 has the right shape but names no real day. Its fix is an empty box, which
        // clears the PAT date.
        QTest::newRow("PAT date no date")
            << QByteArray("Text5") << "31/02/2020"
            << "Please enter the PAT testing completed date in the format DD/MM/YYYY"
            << "";
        QTest::newRow("fire date no date")
            << QByteArray("Text6") << "32/01/2020"
            << "Please enter the fire extinguishers tested date in the format DD/MM/YYYY"
            << "15/01/2025";
        // 40000 is a number but lies outside the 0 to 32767 range.
        QTest::newRow("backup beyond its column")
            << QByteArray("Text3") << "40000"
            << "Please enter a number of days from 0 to 32767 in the Backup notification box"
            << "45";
        QTest::newRow("absence negative")
            << QByteArray("Text1") << "-1"
            << "Please enter a number of days from 0 to 32767 in the days absent notification box"
            << "6";
        QTest::newRow("absence no number") << QByteArray("Text1") << "x"
                                           << "Please enter a number in the days absent notification box only"
                                           << "4";
        // A combo text that is only the start of a choice is refused; it is not completed to that
        // choice.
        QTest::newRow("language cut short")
            << QByteArray("Combo3") << "English (U"
            << "Please choose English (UK) or English (US) in the Language box"
            << "English (US)";
    }
    void refusedAsTypedThenStored() {
        QFETCH(QByteArray, box);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, fixed);
        MainFixture f;
        QF_MAIN(f);
        f.ts.useLanguage("English (UK)");
        f.ts.changeOptions([](Options& o) {
            o.optbaserate = 20;
            o.optpattest = QDate(2024, 5, 1);
            o.optpatlength = 6;
        });
        // The row and the session start from the same values, so a later difference can only come
        // from the window.
        Sql(f.ts.db(), "update options set baserate = 20, pattest = '2024-05-01', patlength = 6, "
                       "fireexttest = '2023-09-30', firelength = 12, language = 'English (UK)'")
            .exec();
        const OptionsRow before = readOptions(f.ts.db());
        QWidget* w = openOptions(f);
        QVERIFY(w);
        // The control is found before typing. For an editable combo, the focus can land on its
        // line edit, so both are accepted below.
        QWidget* control = findControl(w, box.constData());
        type(w, box.constData(), typed);
        auto* combo = qobject_cast<QComboBox*>(control);
        // Leaving the box must not reformat or revert it: it still shows exactly what was typed.
        leave(control);
        QCOMPARE(shown(w, box.constData()), typed);
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), QStringList{message});
        f.ts.prompter.clear();
        QVERIFY(w->focusWidget() == control || (combo && w->focusWidget() == combo->lineEdit()));
        QCOMPARE(openChildFrames(f.main.get()), 1);
        QCOMPARE(shown(w, box.constData()), typed);
        // The whole row, the session's base rate and the session's language all stay as before the
        // refused OK.
        QCOMPARE(asList(readOptions(f.ts.db())), asList(before));
        QCOMPARE(f.ts->options().optbaserate, 20);
        QCOMPARE(f.ts->options().optlanguage, QString("English (UK)"));

        type(w, box.constData(), fixed);
        press(w, "Command1");
        // The prompter's last text is printed if this OK shows anything.
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.last()));
        QCOMPARE(openChildFrames(f.main.get()), 0);
        // The row now differs from before, so the second OK did store.
        QVERIFY(asList(readOptions(f.ts.db())) != asList(before));
        w = openOptions(f);
        // An empty base rate shows as 0 on reopening; every other box shows what was typed.
        QCOMPARE(shown(w, box.constData()), box == "Text4" && fixed.isEmpty() ? QString("0") : fixed);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // OK stores the row and the session takes it at once, the backup days included; a
    // new window shows it all again. A cleared PAT date stores no test and no interval.
    void saveAndReopen() {
        MainFixture f;
        QF_MAIN(f);
        f.ts.changeOptions([](Options& o) {
            o.optlanguage = "English (UK)";
            o.optpattest = QDate(2024, 5, 1);
            o.optpatlength = 6;
        });
        QWidget* w = openOptions(f);
        type(w, "Text1", "3");
        // The cleared tax box is stored as 0, both in the row and in the session.
        type(w, "Text4", "");
        // Clearing the PAT date while 12 is typed as its interval stores null for both, so Combo1
        // shows empty on reopening.
        type(w, "Text5", "");
        type(w, "Combo1", "12");
        type(w, "Text6", "15/01/2025");
        type(w, "Combo2", "36");
        type(w, "Text3", "14");
        press(w, "Command1");
        // OK must show no message; if it does, the text is printed.
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.last()));
        QCOMPARE(openChildFrames(f.main.get()), 0);

        const OptionsRow r = readOptions(f.ts.db());
        QCOMPARE(r.noDaysAbsence, QString("3"));
        QCOMPARE(r.baserate, QString("0"));
        QVERIFY(r.pattest.isNull());
        QVERIFY(r.patlength.isNull());
        QCOMPARE(r.fireexttest.toDate(), QDate(2025, 1, 15));
        QCOMPARE(r.firelength.toInt(), 36);
        QCOMPARE(r.nodaysbackup, QString("14"));
        // The session takes the new values at once, without a new log-on.
        const Options& s = f.ts->options();
        QCOMPARE(s.optnodaysabsence, 3);
        QCOMPARE(s.optbaserate, 0);
        // No PAT test means an invalid date in the session and 0 months.
        QVERIFY(!s.optpattest.isValid());
        QCOMPARE(s.optpatlength, 0);
        QCOMPARE(s.optfireexttest, QDate(2025, 1, 15));
        QCOMPARE(s.optfirelength, 36);
        QCOMPARE(s.optnodaysbackup, 14);

        w = openOptions(f);
        QCOMPARE(shown(w, "Text1"), QString("3"));
        QCOMPARE(shown(w, "Text4"), QString("0"));
        QCOMPARE(shown(w, "Text5"), QString());
        QCOMPARE(shown(w, "Combo1"), QString());
        QCOMPARE(shown(w, "Text6"), QString("15/01/2025"));
        QCOMPARE(shown(w, "Combo2"), QString("36"));
        QCOMPARE(shown(w, "Text3"), QString("14"));
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // The language is written only when it changes; a change reaches the dates at once.
    void language_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("monthFirst");
        // The unchanged UK row keeps day-first dates. Changing to US makes the session
        // month-first.
        QTest::newRow("unchanged") << "English (UK)" << false;
        QTest::newRow("changed") << "English (US)" << true;
    }
    void language() {
        QFETCH(QString, chosen);
        QFETCH(bool, monthFirst);
        MainFixture f;
        QF_MAIN(f);
        f.ts.useLanguage("English (UK)");
        Sql(f.ts.db(), "update options set language = 'English (UK)'").exec();
        QWidget* w = openOptions(f);
        type(w, "Combo3", chosen);
        // The same text is typed in both rows, and both must store 2 March. This OK therefore
        // reads the date in the order the window opened with, even after the language box was
        // changed.
        type(w, "Text5", "02/03/2025");
        press(w, "Command1");
        QCOMPARE(readOptions(f.ts.db()).language, chosen);
        QCOMPARE(f.ts->options().optlanguage, chosen);
        // The change reaches the session's short date format and isUS without a new log-on.
        QCOMPARE(f.ts->shortdate.monthFirst(), monthFirst);
        QCOMPARE(f.ts->isUS(), monthFirst);
        // The date was typed in the order the window showed: 2 March.
        QCOMPARE(f.ts->options().optpattest, QDate(2025, 3, 2));
        QF_VERIFY_CLEAN(f.ts);
    }

    // A stored setting that is neither of the two (blank where the country window was
    // closed with its close box) shows as the one the session works with, English (UK),
    // and OK stores that: dates stay day first.
    void languageNoneOfTheTwo_data() {
        QTest::addColumn<QString>("stored");
        QTest::newRow("blank") << "";
        QTest::newRow("unknown") << "Welsh";
    }
    void languageNoneOfTheTwo() {
        QFETCH(QString, stored);
        MainFixture f;
        QF_MAIN(f);
        // The session is given the same blank or unknown setting as the row.
        f.ts.useLanguage(stored);
        Sql(f.ts.db(), "update options set language = ?").bind(stored).exec();
        QWidget* w = openOptions(f);
        QCOMPARE(shown(w, "Combo3"), QString("English (UK)"));
        QCOMPARE(shown(w, "Label9"), QString("DD/MM/YYYY"));
        // 05/04/2025 read day first gives 5 April, which is checked below.
        type(w, "Text5", "05/04/2025");
        type(w, "Text3", "9");
        // Other boxes are changed, so this OK writes the row and stores the language shown with
        // it. With nothing typed, untouchedWritesNothing expects a blank language to stay blank.
        press(w, "Command1");
        QVERIFY2(f.ts.prompter.texts().isEmpty(), qPrintable(f.ts.prompter.last()));
        QCOMPARE(readOptions(f.ts.db()).language, QString("English (UK)"));
        QCOMPARE(readOptions(f.ts.db()).pattest.toDate(), QDate(2025, 4, 5));
        QCOMPARE(f.ts->options().optlanguage, QString("English (UK)"));
        QVERIFY(!f.ts->shortdate.monthFirst());
        QF_VERIFY_CLEAN(f.ts);
    }

    // Two administrators, each in a session of their own, on the options row: the second's
    // OK writes only what its window changed.
    void twoUsersOnTheOptions_data() { twoUsersRows({{"options", sharedOptions()}}); }
    // Each data row's road is passed through SecondSave with the same shared case that built the
    // data rows.
    void twoUsersOnTheOptions() {
        QFETCH(int, road);
        twoUsersOnOneRecord(sharedOptions(), SecondSave(road));
    }

    // Another administrator records a PAT test (01/03/2026, 12 months) while this one works.
    // Before this one opens the window, it shows their test; while it is open, OK keeps their
    // test beside this one's backup days, unasked, unless this one recorded a test too: then
    // it asks about both boxes, and No shows theirs there and keeps the window, whose next OK
    // stores the backup days without asking again. After OK the session works with what was
    // stored.
    void twoAdministrators_data() {
        QTest::addColumn<bool>("whileOpen");
        QTest::addColumn<bool>("mine");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QDate>("pat");
        QTest::addColumn<int>("months");
        const QDate theirs(2026, 3, 1);
        // An answer of -1 queues nothing, because no question is expected in the first two rows.
        QTest::newRow("before it opens") << false << false << -1 << theirs << 12;
        QTest::newRow("while open") << true << false << -1 << theirs << 12;
        // With No, the other administrator's test of 01/03/2026 and 12 months stays. With Yes,
        // this one's 02/03/2026 and 6 months replace it.
        QTest::newRow("both record a test, No") << true << true << int(Prompter::Answer::No) << theirs << 12;
        QTest::newRow("both record a test, Yes")
            << true << true << int(Prompter::Answer::Yes) << QDate(2026, 3, 2) << 6;
    }
    void twoAdministrators() {
        QFETCH(bool, whileOpen);
        QFETCH(bool, mine);
        QFETCH(int, answer);
        QFETCH(QDate, pat);
        QFETCH(int, months);
        MainFixture f;
        QF_MAIN(f);
        f.ts.useLanguage("English (UK)");
        Sql(f.ts.db(), "update options set nodaysbackup = 7, language = 'English (UK)'").exec();
        f.ts.changeOptions([](Options& o) { o.optnodaysbackup = 7; });
        // A second TestSession connected to the same database plays the other administrator.
        TestSession other;
        QCOMPARE(other.connect(f.ts), QString());
        other.useLanguage("English (UK)");
        {
            // The other administrator's main window lives only in this block, which ends before
            // the row is read at the end.
            MainWindowTest theirs(other);
            const auto recordTheirTest = [&] {
                QVERIFY(theirs.choose("mnuToolsOptions"));
                QWidget* o = theirs.newest<frmOptions>();
                QVERIFY(o);
                type(o, "Text5", "01/03/2026");
                type(o, "Combo1", "12");
                press(o, "Command1");
                QCOMPARE(theirs.openFrames(), 0);
            };
            if (!whileOpen)
                recordTheirTest();
            QWidget* w = openOptions(f);
            QVERIFY(w);
            // Opened after their test, the window shows it. Opened before, it shows the empty PAT
            // date it loaded.
            QCOMPARE(shown(w, "Text5"), whileOpen ? QString() : QString("01/03/2026"));
            if (whileOpen)
                recordTheirTest();
            if (mine) {
                type(w, "Text5", "02/03/2026");
                type(w, "Combo1", "6");
            }
            // The backup days are typed in every row. They must be stored alongside the other
            // administrator's test.
            type(w, "Text3", "14");
            // The answer is queued before OK is pressed, because the question is asked during the
            // press.
            if (answer >= 0)
                f.ts.prompter.answer(Prompter::Answer(answer));
            press(w, "Command1");
            if (mine) {
                QCOMPARE(
                    f.ts.prompter.texts(),
                    QStringList{"These options' PAT testing completed and PAT interval have been changed "
                                "by someone else since you opened it. Save yours over theirs?"});
                f.ts.prompter.clear();
            }
            // After No nothing is written. The row and the session keep 7 backup days and no PAT
            // test, and the window shows their test beside the 14 typed.
            if (answer == int(Prompter::Answer::No)) {
                QCOMPARE(openChildFrames(f.main.get()), 1);
                QCOMPARE(shown(w, "Text5"), QString("01/03/2026"));
                QCOMPARE(shown(w, "Combo1"), QString("12"));
                QCOMPARE(shown(w, "Text3"), QString("14"));
                QCOMPARE(readOptions(f.ts.db()).nodaysbackup, QString("7"));
                QCOMPARE(f.ts->options().optnodaysbackup, 7);
                QVERIFY(!f.ts->options().optpattest.isValid());
                // This second OK must store without asking again; that is checked just below.
                press(w, "Command1");
            }
            QCOMPARE(f.ts.prompter.texts(), QStringList());
            QCOMPARE(openChildFrames(f.main.get()), 0);
        }
        const OptionsRow r = readOptions(f.ts.db());
        QCOMPARE(r.nodaysbackup, QString("14"));
        QCOMPARE(r.pattest.toDate(), pat);
        QCOMPARE(r.patlength.toInt(), months);
        // The session takes what was stored, including the other administrator's test when it was
        // kept.
        QCOMPARE(f.ts->options().optnodaysbackup, 14);
        QCOMPARE(f.ts->options().optpattest, pat);
        QCOMPARE(f.ts->options().optpatlength, months);
        QF_VERIFY_CLEAN(other);
        QF_VERIFY_CLEAN(f.ts);
    }

    // OK adds the row to an empty table, from what the window shows, whether anything was
    // typed or not.
    void emptyTableGetsARow_data() {
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("stored");
        QTest::newRow("typed") << "3"
                               << "3";
        // A null backup means nothing is typed. The inserted row then gets 0 in nodaysbackup.
        QTest::newRow("nothing typed") << QString() << "0";
    }
    void emptyTableGetsARow() {
        QFETCH(QString, backup);
        QFETCH(QString, stored);
        MainFixture f;
        QF_MAIN(f);
        f.ts.changeOptions([](Options& o) { o.optlanguage = "English (UK)"; });
        // Deleting the only row makes OK insert a row instead of updating one.
        Sql(f.ts.db(), "delete from options").exec();
        QWidget* w = openOptions(f);
        if (!backup.isNull())
            type(w, "Text3", backup);
        press(w, "Command1");
        QCOMPARE(openChildFrames(f.main.get()), 0);
        // Exactly one row afterwards, not two.
        QCOMPARE(count(f.ts.db(), "select count(*) from options"), 1);
        const OptionsRow r = readOptions(f.ts.db());
        QCOMPARE(r.nodaysbackup, stored);
        QCOMPARE(r.language, QString("English (UK)"));
        // SickBeforeDoc, which is not in the window, is 0 in the new row too.
        QCOMPARE(scalar(f.ts.db(), "select SickBeforeDoc::text from options").toString(), QString("0"));
        QF_VERIFY_CLEAN(f.ts);
    }

    // A box left alone gives the value it was loaded with, whatever the row holds that the
    // window shows otherwise: OK with nothing typed writes nothing and asks nothing.
    void untouchedWritesNothing_data() {
        QTest::addColumn<QString>("stored");
        // A patlength without a pattest: the window shows no interval, yet an untouched OK must
        // not clear it.
        QTest::newRow("interval without a test")
            << "pattest = null, patlength = 12, language = 'English (UK)'";
        // A blank language shows as English (UK) but must not be written when the box is left
        // alone.
        QTest::newRow("blank language") << "language = ''";
    }
    void untouchedWritesNothing() {
        QFETCH(QString, stored);
        MainFixture f;
        QF_MAIN(f);
        Sql(f.ts.db(), "update options set " + stored).exec();
        const QStringList before = asList(readOptions(f.ts.db()));
        const QString version = scalar(f.ts.db(), "select xmin::text from options").toString();
        QWidget* w = openOptions(f);
        QVERIFY(w);
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.texts(), QStringList());
        QCOMPARE(openChildFrames(f.main.get()), 0);
        QCOMPARE(asList(readOptions(f.ts.db())), before);
        // An unchanged xmin proves no update ran at all, not just that the values came out the
        // same.
        QCOMPARE(scalar(f.ts.db(), "select xmin::text from options").toString(), version);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A save the database refuses is reported; the window stays, as typed.
    void refusedSaveKeepsTheWindow() {
        MainFixture f;
        QF_MAIN(f);
        // A check constraint makes the database refuse 2000 backup days, which the window's own 0
        // to 32767 range allows.
        execDirect(f.ts.db(), "alter table options add constraint few_days check (nodaysbackup < 1000)");
        QWidget* w = openOptions(f);
        type(w, "Text3", "2000");
        type(w, "Text1", "9");
        press(w, "Command1");
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        // The database's refusal is shown with a title starting "Error Code : ".
        QVERIFY(f.ts.prompter.shown().first().title.startsWith("Error Code : "));
        QCOMPARE(openChildFrames(f.main.get()), 1);
        QCOMPARE(shown(w, "Text3"), QString("2000"));
        QCOMPARE(shown(w, "Text1"), QString("9"));
        // The session keeps its previous 0 for both values, because the save failed.
        QCOMPARE(f.ts->options().optnodaysbackup, 0);
        QCOMPARE(f.ts->options().optnodaysabsence, 0);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Command3 is enabled only for a nonzero number. Empty, 0, 0.0 and text leave it disabled,
    // while 2.5 and -5 enable it.
    void updateNowFollowsThePercentage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("zero") << "0" << false;
        QTest::newRow("zero point zero") << "0.0" << false;
        QTest::newRow("text") << "abc" << false;
        QTest::newRow("number") << "2.5" << true;
        QTest::newRow("negative") << "-5" << true;
    }
    void updateNowFollowsThePercentage() {
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        MainFixture f;
        QF_MAIN(f);
        QWidget* w = openOptions(f);
        type(w, "Text2", typed);
        QCOMPARE(findControl(w, "Command3")->isEnabled(), enabled);
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Who is raised, the job-history row that closes their period, and the message.
    void salaryRun() {
        MainFixture f;
        QF_MAIN(f);
        const QSqlDatabase db = f.ts.db();
        // With the clock fixed at 10 March 2026, that date becomes the closed period's end and
        // each raised employee's new period start.
        f.ts.clock.set(QDate(2026, 3, 10));
        const int clerk = insertRow(db, "Position", {{"Position_name", "Clerk"}}, "PositionID");
        // Able has a period start, a position and a padded note. The closed history row carries
        // each of them over, with the note trimmed.
        const int a = addEmployee(db, "Able",
                                  {{"Salary", "1000.10"},
                                   {"JHDate", QDate(2024, 1, 1)},
                                   {"StartDate", QDate(2020, 1, 1)},
                                   {"Position_ID", clerk},
                                   {"jhnote", " promoted "}});
        // Baker has no JHDate and no position. His history row falls back to his start date and a
        // null position.
        const int b = addEmployee(db, "Baker", {{"Salary", "12345.67"}, {"StartDate", QDate(2021, 6, 1)}});
        const int left = addEmployee(db, "Gone", {{"Salary", "500"}, {"HasLeft", 1}});
        const int deleted = addEmployee(db, "Deleted", {{"Salary", "500"}, {"BlnDeleted", 1}});
        // Volunteer has no salary, so he is not counted and his salary stays null.
        const int unpaid = addEmployee(db, "Volunteer", {});
        QWidget* w = openOptions(f);
        // The leading space is accepted, and the percentage reads as 2.5.
        type(w, "Text2", " 2.5");
        f.ts.prompter.answer(Prompter::Answer::Yes);
        press(w, "Command3");
        const auto& asked = f.ts.prompter.shown().first();
        QCOMPARE(asked.text,
                 QString("Are you sure you want to increase all employees salary by 2.5%. Make sure all "
                         "employee records are closed before running this salary update "));
        // The question is Yes/No with No as the default.
        QCOMPARE(asked.buttons, Prompter::Buttons::YesNo);
        QCOMPARE(asked.defaultAnswer, Prompter::Answer::No);
        // Two records are updated, Able and Baker. The left, deleted and unpaid employees are
        // skipped.
        QCOMPARE(f.ts.prompter.last(), QString("2 records updated"));
        // After a run the percentage box is emptied, which disables Command3 again.
        QCOMPARE(shown(w, "Text2"), QString());
        QVERIFY(!findControl(w, "Command3")->isEnabled());

        Sql p(db, "select Salary::text, JHDate, jhnote from Person where Person_ID = ?");
        p.bind(a).exec();
        QVERIFY(p.next());
        // 1000.10 times 1.025 gives 1025.1025.
        QCOMPARE(p.value(0).toString(), QString("1025.1000")); // 1025.1025 rounded to the cent
        QCOMPARE(p.value(1).toDate(), QDate(2026, 3, 10));
        // Each raised employee's new period note is the percentage followed by this fixed text.
        QCOMPARE(p.value(2).toString(), QString("2.5% Salary increase"));
        // 12345.67 times 1.025 gives 12654.31175, which is stored as 12654.3100.
        QCOMPARE(scalar(db, "select Salary::text from Person where Person_ID = ?", {b}).toString(),
                 QString("12654.3100"));
        for (int untouched : {left, deleted})
            QCOMPARE(
                scalar(db, "select Salary::text from Person where Person_ID = ?", {untouched}).toString(),
                QString("500.0000"));
        // A null salary stays null, not 0.
        QVERIFY(scalar(db, "select Salary from Person where Person_ID = ?", {unpaid}).isNull());

        Sql h(db, "select person_id, date_from, date_to, Position::text, salary::text, notes from JobHistory "
                  "order by person_id");
        h.exec();
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toInt(), a);
        QCOMPARE(h.value(1).toDate(), QDate(2024, 1, 1));
        QCOMPARE(h.value(2).toDate(), QDate(2026, 3, 10));
        QCOMPARE(h.value(3).toString(), QString("Clerk"));
        // The closed period records the salary from before the increase.
        QCOMPARE(h.value(4).toString(), QString("1000.1000"));
        QCOMPARE(h.value(5).toString(), QString("promoted"));
        QVERIFY(h.next());
        QCOMPARE(h.value(0).toInt(), b);
        QCOMPARE(h.value(1).toDate(), QDate(2021, 6, 1)); // no period start: the start date
        QVERIFY(h.value(3).isNull());                     // no position: none, not an empty name
        QCOMPARE(h.value(4).toString(), QString("12345.6700"));
        QVERIFY(!h.next());
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Two runs of 10% compound: 1000 becomes 1100, then 1210. Each run writes one history row, and
    // the message counts only the last run's single record.
    void runsCompound() {
        MainFixture f;
        QF_MAIN(f);
        const int a = addEmployee(f.ts.db(), "Able", {{"Salary", "1000"}});
        QWidget* w = openOptions(f);
        // The box is emptied after each run, so the percentage is typed again each time.
        for (int run = 0; run < 2; ++run) {
            type(w, "Text2", "10");
            f.ts.prompter.answer(Prompter::Answer::Yes);
            press(w, "Command3");
        }
        QCOMPARE(scalar(f.ts.db(), "select Salary::text from Person where Person_ID = ?", {a}).toString(),
                 QString("1210.0000"));
        QCOMPARE(count(f.ts.db(), "select count(*) from JobHistory where person_id = ?", {a}), 2);
        QCOMPARE(f.ts.prompter.last(), QString("1 records updated"));
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // No, a percentage below -100, and a failure on the way: nothing changes, and the
    // percentage stays for another try.
    void nothingChanges_data() {
        QTest::addColumn<QString>("percent");
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("failOnSecond");
        QTest::addColumn<QString>("message");
        QTest::newRow("No") << "5" << true << false << "";
        // -101% is refused before any question is asked. Its answer column is false, so no answer
        // is queued.
        QTest::newRow("below -100")
            << "-101" << false << false
            << "The percentage cannot be below -100: the salaries would become negative";
        // A trigger raises on the second employee's update, and the first employee's update must
        // be undone with it.
        QTest::newRow("failure midway") << "5" << true << true << "stop here";
    }
    void nothingChanges() {
        QFETCH(QString, percent);
        QFETCH(bool, answer);
        QFETCH(bool, failOnSecond);
        QFETCH(QString, message);
        MainFixture f;
        QF_MAIN(f);
        const QSqlDatabase db = f.ts.db();
        const int first = addEmployee(db, "Able", {{"Salary", "1000"}});
        const int second = addEmployee(db, "Baker", {{"Salary", "2000"}});
        if (failOnSecond) {
            execDirect(db, QString("create function refuse() returns trigger language plpgsql as $$ begin "
                                   "if new.person_id = %1 then raise exception 'stop here'; end if; "
                                   "return new; end $$")
                               .arg(second));
            execDirect(
                db, "create trigger refuse before update on Person for each row execute function refuse()");
        }
        QWidget* w = openOptions(f);
        type(w, "Text2", percent);
        if (answer)
            f.ts.prompter.answer(message.isEmpty() ? Prompter::Answer::No : Prompter::Answer::Yes);
        press(w, "Command3");
        if (!message.isEmpty()) {
            QVERIFY2(f.ts.prompter.last().contains(message), qPrintable(f.ts.prompter.last()));
            if (failOnSecond)
                QVERIFY(f.ts.prompter.shown().last().title.startsWith("Error Code : "));
        }
        // Both salaries and the empty JobHistory table show that the run is all or nothing.
        QCOMPARE(scalar(db, "select Salary::text from Person where Person_ID = ?", {first}).toString(),
                 QString("1000.0000"));
        QCOMPARE(scalar(db, "select Salary::text from Person where Person_ID = ?", {second}).toString(),
                 QString("2000.0000"));
        QCOMPARE(count(db, "select count(*) from JobHistory"), 0);
        // The percentage and the enabled button stay, so the user can try again.
        QCOMPARE(shown(w, "Text2"), percent);
        QVERIFY(findControl(w, "Command3")->isEnabled());
        press(w, "Command2");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Values an older version stored as text, as the migration carries them over.
    void migrationCarriesOldValues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("fireexttest");
        QTest::addColumn<QString>("firelength");
        QTest::addColumn<QString>("noDaysAbsence");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QVariant>("months");
        QTest::addColumn<QString>("number");
        // The options row gets old-style text in a database built up to migration 7.
        // migrations::apply must then convert it: " 5 " is trimmed to 5, and 12 months is kept.
        QTest::newRow("UK date") << "English (UK)"
                                 << "15/01/2025"
                                 << "12"
                                 << " 5 " << QDate(2025, 1, 15) << QVariant(12) << "5";
        // In the US row 01/15/2025 is read month first, and 2.5 days stays 2.5.
        QTest::newRow("US date") << "English (US)"
                                 << "01/15/2025"
                                 << "6"
                                 << "2.5" << QDate(2025, 1, 15) << QVariant(6) << "2.5";
        // The text "00:00:0000" and an empty length give a null date and null months.
        QTest::newRow("no test") << "English (UK)"
                                 << "00:00:0000"
                                 << ""
                                 << "0" << QDate() << QVariant() << "0";
        // 31/02/2020 names no real day, and "x" gives null months and 0 days.
        QTest::newRow("not a day") << "English (UK)"
                                   << "31/02/2020"
                                   << "x"
                                   << "x" << QDate() << QVariant() << "0";
        // An empty language is read day first: 1-3-29 becomes 1 March 2029, 12.5 months comes out
        // as 12, and empty days become 0.
        QTest::newRow("two-digit year, dashes") << ""
                                                << "1-3-29"
                                                << "12.5"
                                                << "" << QDate(2029, 3, 1) << QVariant(12) << "0";
        // In the US order, 15/01/2025 has month 15 and gives no date. 99999 months gives null, and
        // "+7" gives 7.
        QTest::newRow("month out of range") << "English (US)"
                                            << "15/01/2025"
                                            << "99999"
                                            << "+7" << QDate() << QVariant() << "7";
    }
    void migrationCarriesOldValues() {
        QFETCH(QString, language);
        QFETCH(QString, fireexttest);
        QFETCH(QString, firelength);
        QFETCH(QString, noDaysAbsence);
        QFETCH(QDate, date);
        QFETCH(QVariant, months);
        QFETCH(QString, number);
        // The database name includes the process id, and any database left under that name by an
        // earlier run is dropped first.
        const QString name = QString("t_optmig_%1").arg(QCoreApplication::applicationPid());
        adminExec("drop database if exists " + name);
        adminExec("create database " + name);
        {
            QSqlDatabase db = openConnection("qf_optmig", TestServer::admin(name));
            // schema_version is created by hand because migrations are run one at a time here.
            // Each one is recorded, so migrations::apply carries on from what is recorded.
            execDirect(db, "create table schema_version (version integer primary key, name text not null, "
                           "applied_at timestamptz not null default now())");
            for (const auto& m : migrations::available()) {
                // This break relies on available() listing migrations in ascending version order.
                if (m.version > 7)
                    break;
                runScript(db, m.sql);
                Sql(db, "insert into schema_version (version, name) values (?, ?)")
                    .bind(m.version)
                    .bind(m.name)
                    .exec();
            }
            // nodaysbackup is set to null here, and after the migration it must read 0.
            Sql(db, "update options set language = ?, fireexttest = ?, firelength = ?, NoDaysAbsence = ?, "
                    "nodaysbackup = null")
                .bind(language)
                .bind(fireexttest)
                .bind(firelength)
                .bind(noDaysAbsence)
                .exec();
            migrations::apply(db);
            Sql q(db,
                  "select fireexttest, firelength, NoDaysAbsence::text, nodaysbackup::text, language::text "
                  "from options");
            q.exec();
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toDate(), date);
            QCOMPARE(q.value(1).isNull(), !months.isValid());
            if (months.isValid())
                QCOMPARE(q.value(1).toInt(), months.toInt());
            QCOMPARE(q.value(2).toString(), number);
            QCOMPARE(q.value(3).toString(), QString("0"));
            QCOMPARE(q.value(4).toString(), language);
        }
        // The connection is dropped only after the block has released its QSqlDatabase handle, and
        // the database is dropped after that.
        dropConnection("qf_optmig");
        adminExec("drop database " + name);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestOptions)
#include "test_options.moc"
