// The employee window's OK with two users on one employee, each through their own main
// window: the current job lives in one copy, which the Job Details boxes change; OK asks
// over the page the user is on, stops on every refusal of what it planned, asks about a
// position or salary both users changed as about any box, and takes a tick box with the
// boxes it governs as one value. Afterwards the job history as stored holds each job once,
// none lost and none mixed.
#include <QTabWidget>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "reportlist.h"
#include "twousers.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// The Start Date as stored.
QString startAsStored(const QSqlDatabase& db, int id) {
    return scalar(db, "select StartDate from Person where Person_ID = ?", {id})
        .toDate()
        .toString(Qt::ISODate);
}

int currentPage(QWidget* w) {
    return findControl<QTabWidget>(w, "MultiPage1")->currentIndex();
}

// The other user opens the employee from the list, types into one box of a page and presses
// OK: stored, nothing said, the window closed.
void otherUserStores(MainWindowTest& mw, TestSession& ts, int id, int page, const char* box,
                     const QString& text) {
    frmemployee* w = openedFromTheList(mw, id);
    QVERIFY(w);
    QVERIFY(showPage(w, page));
    type(w, box, text);
    press(w, "cmdOK");
    QCOMPARE(ts.prompter.texts(), QStringList());
    QCOMPARE(mw.openFrames(), 0);
}

} // namespace

class TestEmployeeSaveRoads : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Ann Lee, a clerk on 20000 since 01/01/2020. B types a salary of 25000 on Job Details
    // (OK would file the clerk's job and start a new one today) while A moves her start
    // date. Moved to a day after today, the job B's salary starts today would begin before
    // her: B's OK is refused naming the Start Date, which shows A's date; nothing is
    // written, the window keeps what B typed, and once B corrects the date OK files the
    // clerk's job. Moved a month later (before today), B's OK files it at once.
    void startDateMovedMeanwhile_data() {
        QTest::addColumn<QString>("theirs"); // the start date A stores
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("storedStart"); // after B's last OK
        QTest::newRow("a day after today")
            << "11/03/2026"
            << "The job from 10/03/2026 on the Job History page starts before the Start Date 11/03/2026: no "
               "job "
               "can begin before the employee. Please correct the Start Date, or that job."
            << "2020-01-01";
        QTest::newRow("a month later, before today") << "01/02/2020"
                                                     << ""
                                                     << "2020-02-01";
    }
    void startDateMovedMeanwhile() {
        QFETCH(QString, theirs);
        QFETCH(QString, refused);
        QFETCH(QString, storedStart);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        const QStringList before = storedJobs(a.db(), id);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            QVERIFY(wb);
            QVERIFY(showPage(wb, 1));
            type(wb, "Check1", "25000");

            otherUserStores(ma, a, id, 1, "txtStartDate", theirs);
            if (QTest::currentTestFailed())
                return;

            press(wb, "cmdOK");
            if (!refused.isEmpty()) {
                QCOMPARE(b.prompter.texts(), QStringList{refused});
                b.prompter.clear();
                QCOMPARE(storedJobs(a.db(), id), before);
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(currentPage(wb), 1);
                QVERIFY(wb->focusWidget() == findControl(wb, "txtStartDate"));
                QCOMPARE(shown(wb, "txtStartDate"), theirs);
                QCOMPARE(shown(wb, "Check1"), QString("25000"));
                QCOMPARE(column(findControl<ReportList>(wb, "ListView2")),
                         QStringList({"10/03/2026", "01/01/2020-10/03/2026"}));
                type(wb, "txtStartDate", "01/01/2020");
                press(wb, "cmdOK");
            }
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id), QStringList({"Clerk|25000.0000|2026-03-10|",
                                                      "2020-01-01|2026-03-10|Clerk|20000.0000|first job"}));
        QCOMPARE(startAsStored(a.db(), id), storedStart);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // The current job lives in one copy, which the Job Details boxes change at once: the
    // Job History list, made before, follows each change of the salary or position box
    // without its page being shown again (a change taken back takes back the job it
    // started), and OK, pressed on Job Details, stores the job the list shows.
    void jobDetailsChangeTheListAtOnce() {
        TestSession ts;
        QF_CONNECT(ts);
        const int id = storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        addPosition(ts.db(), "Manager");
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 4));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            QVERIFY(showPage(w, 1));
            type(w, "Check1", "25000");
            QCOMPARE(column(jobs), QStringList({"10/03/2026", "01/01/2020-10/03/2026"}));
            QCOMPARE(jobs->text(0, 2), QString("25000"));
            type(w, "txtCompPos", "Manager");
            QCOMPARE(jobs->text(0, 1), QString("Manager"));
            type(w, "txtCompPos", "Clerk");
            type(w, "Check1", "20000");
            QCOMPARE(column(jobs), QStringList{"01/01/2020"});
            type(w, "Check1", "26000");
            press(w, "cmdOK");
            QCOMPARE(ts.prompter.texts(), QStringList());
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(storedJobs(ts.db(), id), QStringList({"Clerk|26000.0000|2026-03-10|",
                                                       "2020-01-01|2026-03-10|Clerk|20000.0000|first job"}));
    }

    // Both users change Ann Lee's salary on Job Details (a clerk on 20000 since 01/01/2020):
    // A to 26000 first. B's OK asks about the Salary; Yes is followed by a refusal of B's car
    // allocation date, which is before her start. B then takes A's salary into the box,
    // empties the date, and A changes the salary again, to 27000. B has left the salary as A
    // stored it: OK asks nothing more, and A's newest salary stays.
    void salaryTakenBackAfterYes() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            QVERIFY(wb);
            // B's salary on Job Details and car allocation date on Car Details.
            const auto bTypes = [&](const char* salary, const char* allocated) {
                QVERIFY(showPage(wb, 1));
                type(wb, "Check1", salary);
                QVERIFY(showPage(wb, 8));
                type(wb, "Text13", allocated);
            };
            bTypes("25000", "01/03/2019");
            otherUserStores(ma, a, id, 1, "Check1", "26000");
            if (QTest::currentTestFailed())
                return;

            b.prompter.answer(Prompter::Answer::Yes);
            press(wb, "cmdOK");
            QCOMPARE(b.prompter.texts(),
                     QStringList({bothChangedQuestion("This employee's", "Salary"),
                                  "You cannot enter a car allocation date before the employees startdate "
                                  "01/01/2020"}));
            b.prompter.clear();
            QCOMPARE(mb.openFrames(), 1);

            bTypes("26000", "");
            otherUserStores(ma, a, id, 1, "Check1", "27000");
            if (QTest::currentTestFailed())
                return;
            press(wb, "cmdOK");
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id), QStringList({"Clerk|27000.0000|2026-03-10|",
                                                      "2020-01-01|2026-03-10|Clerk|20000.0000|first job"}));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Both users change the Address, B on the General page. B's OK asks over the page B is
    // on and, after No, leaves the window there showing A's address; nothing of the job
    // history changes.
    void questionOverThePageTheUserIsOn() {
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        const QStringList jobs = storedJobs(a.db(), id);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            QVERIFY(wb);
            QCOMPARE(currentPage(wb), 0);
            type(wb, "txtAddress1", "2 Mine St");

            otherUserStores(ma, a, id, 0, "txtAddress1", "1 Theirs St");
            if (QTest::currentTestFailed())
                return;

            int askedOn = -1;
            b.prompter.onShow = [&](const RecordingPrompter::Shown&) { askedOn = currentPage(wb); };
            b.prompter.answer(Prompter::Answer::No);
            press(wb, "cmdOK");
            QCOMPARE(b.prompter.texts(), QStringList{bothChangedQuestion("This employee's", "Address")});
            b.prompter.clear();
            QCOMPARE(askedOn, 0);
            QCOMPARE(currentPage(wb), 0);
            QCOMPARE(mb.openFrames(), 1);
            QCOMPARE(shown(wb, "txtAddress1"), QString("1 Theirs St"));
            press(wb, "Command30");
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(scalar(a.db(), "select address1 from Person where Person_ID = ?", {id}).toString(),
                 QString("1 Theirs St"));
        QCOMPARE(storedJobs(a.db(), id), jobs);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Both users change Ann Lee's current job (a clerk on 20000 since 01/01/2020): A her
    // salary to 126000 on Job Details, which files the clerk's job today, or by an Add a new
    // job as manager from 01/07/2027 on 25000; B her salary to 127000 on Job Details. B's OK
    // asks about the Salary, as about any box both changed: Yes stores B's salary on the job
    // as stored (changed in place, as it begins today or later), No keeps A's and shows it,
    // the window open on the page B is on. When A changed her position instead, nothing is
    // asked: B's salary goes with A's position. The clerk's job is filed once.
    void bothChangeTheCurrentJob_data() {
        QTest::addColumn<QString>("aChanges"); // "salary", "position" or "add"
        QTest::addColumn<bool>("yes");         // B's answer, when asked
        QTest::addColumn<QStringList>("stored");
        const QString filedToday = "2020-01-01|2026-03-10|Clerk|20000.0000|first job";
        const QString filedLater = "2020-01-01|2027-07-01|Clerk|20000.0000|first job";
        QTest::newRow("A's salary, Yes")
            << "salary" << true << QStringList{"Clerk|127000.0000|2026-03-10|", filedToday};
        QTest::newRow("A's salary, No")
            << "salary" << false << QStringList{"Clerk|126000.0000|2026-03-10|", filedToday};
        QTest::newRow("A's new job, Yes")
            << "add" << true << QStringList{"Manager|127000.0000|2027-07-01|promoted", filedLater};
        QTest::newRow("A's new job, No")
            << "add" << false << QStringList{"Manager|25000.0000|2027-07-01|promoted", filedLater};
        QTest::newRow("A's position")
            << "position" << true << QStringList{"Manager|127000.0000|2026-03-10|", filedToday};
    }
    void bothChangeTheCurrentJob() {
        QFETCH(QString, aChanges);
        QFETCH(bool, yes);
        QFETCH(QStringList, stored);
        const bool aAdds = aChanges == "add";
        const bool asked = aChanges != "position";
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        addPosition(a.db(), "Manager");
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            QVERIFY(wb);
            QVERIFY(showPage(wb, 1));
            type(wb, "Check1", "127000");

            frmemployee* wa = openedFromTheList(ma, id);
            QVERIFY(wa);
            if (aAdds) {
                QVERIFY(showPage(wa, 4));
                a.dialogs.expect("frmJobHistory", fillAndPress({{"Text1", "01/07/2027"},
                                                                {"Text3", "Manager"},
                                                                {"Text4", "25000"},
                                                                {"Text5", "promoted"}}));
                press(wa, "Command1");
                QCOMPARE(a.dialogs.pending(), 0);
            } else if (aChanges == "salary") {
                QVERIFY(showPage(wa, 1));
                type(wa, "Check1", "126000");
            } else {
                QVERIFY(showPage(wa, 1));
                type(wa, "txtCompPos", "Manager");
            }
            press(wa, "cmdOK");
            QCOMPARE(a.prompter.texts(), QStringList());
            QCOMPARE(ma.openFrames(), 0);
            const QStringList theirs = storedJobs(a.db(), id);

            if (asked)
                b.prompter.answer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
            press(wb, "cmdOK");
            QCOMPARE(b.prompter.texts(),
                     asked ? QStringList{bothChangedQuestion("This employee's", "Salary")} : QStringList());
            b.prompter.clear();
            if (!yes) {
                QCOMPARE(storedJobs(a.db(), id), theirs);
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(currentPage(wb), 1);
                QCOMPARE(shown(wb, "txtCompPos"), QString(aAdds ? "Manager" : "Clerk"));
                QCOMPARE(shown(wb, "Check1"), QString(aAdds ? "25000" : "126000"));
                QVERIFY(showPage(wb, 4));
                QCOMPARE(column(findControl<ReportList>(wb, "ListView2")),
                         aAdds ? QStringList({"01/07/2027", "01/01/2020-01/07/2027"})
                               : QStringList({"10/03/2026", "01/01/2020-10/03/2026"}));
                press(wb, "Command30");
            }
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id), stored);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Ann Lee is a first aider and a leaver. B changes a box the tick box governs (Date
    // Qualified, or the leaver's Reason) while A unticks it. The tick box and its boxes are
    // one value, which both changed: B is asked about the tick box with its boxes; Yes stores
    // B's tick and values together, No keeps A's and shows them, the window open.
    void tickBoxWithItsBoxes_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("tick");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("column"); // the box's column, as stored
        QTest::addColumn<bool>("yes");
        const QString leaver =
            "Leaver (with Date Left, Reason, Exit Interview date, Interviewed by and Notes)";
        for (const bool yes : {true, false}) {
            const char* answer = yes ? "Yes" : "No";
            QTest::addRow("first aider, %s", answer) << 0 << "Check4"
                                                     << "Text35"
                                                     << "01/05/2022"
                                                     << "First Aider (with Date Qualified)"
                                                     << "firstaiderdate" << yes;
            QTest::addRow("leaver, %s", answer) << 13 << "Check3"
                                                << "Text7"
                                                << "Retired" << leaver << "FinReason" << yes;
        }
    }
    void tickBoxWithItsBoxes() {
        QFETCH(int, page);
        QFETCH(QString, tick);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(QString, label);
        QFETCH(QString, column);
        QFETCH(bool, yes);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = storedEmployee(a.db(), addPosition(a.db(), "Clerk"));
        Sql(a.db(), "update Person set firstaider = 1, firstaiderdate = '2021-04-05', HasLeft = 1, "
                    "FinishDate = '2026-01-30', FinReason = 'Moved away' where Person_ID = ?")
            .bind(id)
            .exec();
        // The tick box and the box, as stored: "1|2021-04-05" or "0|".
        const QString flag = tick == "Check4" ? "firstaider" : "HasLeft";
        auto stored = [&] {
            return scalar(
                       a.db(),
                       QString("select %1 || '|' || coalesce(%2::text, '') from Person where Person_ID = ?")
                           .arg(flag, column),
                       {id})
                .toString();
        };
        const QString typedStored = tick == "Check4" ? "1|2022-05-01" : "1|Retired";
        const QStringList jobs = storedJobs(a.db(), id);
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            QVERIFY(wb);
            QVERIFY(showPage(wb, page));
            type(wb, box.toUtf8().constData(), typed);

            otherUserStores(ma, a, id, page, tick.toUtf8().constData(), "");
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(stored(), QString("0|"));

            b.prompter.answer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
            press(wb, "cmdOK");
            QCOMPARE(b.prompter.texts(), QStringList{bothChangedQuestion("This employee's", label)});
            b.prompter.clear();
            if (!yes) {
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(shown(wb, tick.toUtf8().constData()), QString());
                QCOMPARE(shown(wb, box.toUtf8().constData()), QString());
                press(wb, "Command30");
            }
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(stored(), yes ? typedStored : QString("0|"));
        QCOMPARE(storedJobs(a.db(), id), jobs);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestEmployeeSaveRoads)
#include "test_employeesaveroads.moc"
