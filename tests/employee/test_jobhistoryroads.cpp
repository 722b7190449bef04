// The employee window's job history on the roads a user takes through the main window:
// a new current job that waits for OK with the job it ends, the checks an Edit shares
// with Add, and the salary a job can be stored with.
#include <QComboBox>
#include <QDialog>
#include <QMdiSubWindow>
#include <QPushButton>

#include "employeefixture.h"
#include "mainwindowtest.h"
#include "money.h"
#include "reportlist.h"
#include "testdb.h"
#include "twousers.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// Ann Lee, a clerk since 2020 on 20000 in her current job since 2022, with the clerk's
// period before it filed.
int clerkWithAFiledPeriod(const QSqlDatabase& db) {
    const int id = fixture::storedEmployee(db, addPosition(db, "Clerk"), QDate(2022, 1, 1));
    fileClerkPeriod(db, id);
    return id;
}

// The job-history list as storedJobs reads the database: the current job (first row) as
// the employee's row stores it, then each period as filed. Dates are the list's
// dd/MM/yyyy, salaries amounts.
QStringList listedAsStored(const ReportList* jobs) {
    auto iso = [](const QString& text) {
        return QDate::fromString(text.trimmed(), "dd/MM/yyyy").toString(Qt::ISODate);
    };
    auto money = [](const QString& text) {
        const auto m = Money::parse(text);
        return text.trimmed().isEmpty() ? QString("null") : m ? m->toString(4) : "not a number: " + text;
    };
    QStringList out;
    for (int row = 0; row < jobs->count(); ++row) {
        const QString text = jobs->text(row, 0);
        const QString from = text.section(u'-', 0, 0);
        const QString position = jobs->text(row, 1).trimmed();
        const QString salary = money(jobs->text(row, 2));
        const QString notes = jobs->text(row, 3).trimmed();
        out << (row == 0 ? QStringList{position, salary, iso(from), notes}
                         : QStringList{iso(from), iso(text.section(u'-', 1, 1)), position, salary, notes})
                   .join(u'|');
    }
    return out;
}

// Personnel > Employee > New, filled in for Bob Ray, a clerk on 20000 from 1 February
// 2026: not stored yet.
frmemployee* newClerk(MainWindowTest& mw) {
    if (!mw.choose("mnuEmployeeNew"))
        return nullptr;
    frmemployee* w = mw.newest<frmemployee>();
    if (!w)
        return nullptr;
    type(w, "txtFname", "Bob");
    type(w, "txtSurname", "Ray");
    type(w, "txtStartDate", "01/02/2026");
    showPage(w, 1);
    type(w, "txtCompPos", "Clerk");
    type(w, "Check1", "20000");
    return w;
}

// The same, then the Job History page shown (which makes its list).
frmemployee* newClerkOnJobHistory(MainWindowTest& mw) {
    frmemployee* w = newClerk(mw);
    return w && showPage(w, 4) ? w : nullptr;
}

// A job typed into the job-history dialog, then Add pressed on the page shown.
void addJob(TestSession& ts, frmemployee* w, const FieldList& typed) {
    ts.dialogs.expect("frmJobHistory", fillAndPress(typed));
    press(w, "Command1");
}

// File > Log off, and the log-on again to the test session's database.
void logOffAndOn(TestSession& ts, MainWindowTest& mw) {
    SettingsValues settings;
    settings.database = ts.database()->name();
    QVERIFY(writeInstallSettings(ts, settings));
    ts.dialogs.expect("frmSplash", [](QDialog& d) { d.close(); });
    ts.dialogs.expect("frmLogin", fillAndPress({{"txtUserName", TestServer::admin().user},
                                                {"txtPassword", TestServer::admin().password}},
                                               "cmdOK"));
    QVERIFY(mw.choose("mnuFileLogoff"));
    QCOMPARE(ts.dialogs.pending(), 0);
}

const FieldList kPromoted = {
    {"Text1", "01/03/2026"}, {"Text3", "Manager"}, {"Text4", "25000"}, {"Text5", "promoted"}};

// Ann Lee's filed periods and current job as stored before any change.
const QString kAnnCurrent = "Clerk|20000.0000|2022-01-01|first job";
const QString kAnnFiled = "2020-03-01|2022-01-01|Clerk|18000.0000|";

// The user typing a salary on the Job Details page, then showing the Job History page.
void typeSalary(frmemployee* w, const QString& salary) {
    QVERIFY(showPage(w, 1));
    type(w, "Check1", salary);
    QVERIFY(showPage(w, 4));
}

// OK pressed, the list read just before as storedJobs reads the database: nothing is
// asked and the window closes.
void pressOkAsListed(TestSession& ts, MainWindowTest& mw, frmemployee* w, const ReportList* jobs,
                     QStringList& listed) {
    listed = listedAsStored(jobs);
    press(w, "cmdOK");
    QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
    QCOMPARE(mw.openFrames(), 0);
}

// The employee opened from the list, on its Job History page.
frmemployee* openedOnJobHistory(MainWindowTest& mw, int id) {
    frmemployee* w = openedFromTheList(mw, id);
    return w && showPage(w, 4) ? w : nullptr;
}

// The employee opened again from the list, its job-history list read (then Cancel).
QStringList listedWhenOpenedAgain(MainWindowTest& mw, int id,
                                  const std::function<QStringList(const ReportList*)>& read) {
    frmemployee* w = openedOnJobHistory(mw, id);
    if (!w)
        return {"not opened"};
    const QStringList out = read(findControl<ReportList>(w, "ListView2"));
    press(w, "Command30");
    return out;
}

// A user picking an entry of a lookup box by typing its beginning over the whole text.
void pickEntry(QWidget* w, const char* combo, const char* prefix) {
    auto* c = findControl<QComboBox>(w, combo);
    c->lineEdit()->selectAll();
    QTest::keyClicks(c, prefix);
}

} // namespace

class TestJobHistoryRoads : public SessionTest {
    Q_OBJECT
private slots:
    // A new current job added on the Job History page stores nothing until OK: however
    // else the window ends (Cancel, its close box, after a log-off, or the log-off's
    // question about an unsaved employee answered No), the employee keeps the job it had,
    // and the job the Add ended is not filed.
    void newCurrentJobThenTheWindowEnds_data() {
        QTest::addColumn<QString>("ending");
        QTest::newRow("Cancel") << "Cancel";
        QTest::newRow("close box") << "close box";
        QTest::newRow("log off, then Cancel") << "log off";
        QTest::newRow("unsaved employee, log off answered No") << "log off No";
    }
    void newCurrentJobThenTheWindowEnds() {
        QFETCH(QString, ending);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        addPosition(ts.db(), "Manager");
        const QStringList before = storedJobs(ts.db(), id);
        const bool unsaved = ending == "log off No";
        {
            MainWindowTest mw(ts);
            frmemployee* w = unsaved ? newClerk(mw) : openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 4));
            addJob(ts, w, kPromoted);
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(findControl<ReportList>(w, "ListView2")->text(0, 1), QString("Manager"));
            // Nothing is stored yet, for this session or another.
            QCOMPARE(storedJobs(ts.db(), id), before);
            QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 1);

            if (ending == "Cancel") {
                press(w, "Command30");
            } else if (ending == "close box") {
                auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget());
                QVERIFY(frame);
                frame->close();
                flush();
            } else {
                // A stored employee's window goes on with the new session, asking nothing.
                if (unsaved)
                    ts.prompter.answer(Prompter::Answer::No);
                logOffAndOn(ts, mw);
                QCOMPARE(ts.prompter.texts(), unsaved ? QStringList{"Save the new employee Bob Ray before "
                                                                    "logging off?"}
                                                      : QStringList());
                ts.prompter.clear();
                if (!unsaved)
                    press(w, "Command30");
            }
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(storedJobs(ts.db(), id), before);
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 1);
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
    }

    // OK files every job the list shows as ended, exactly as listed, together with the
    // employee's row, which holds the current job as the first row shows it: after one Add
    // of a new current job, after a later change on the Job Details page that ends the
    // added job today, after a second Add, and after the ended job was deleted from the list.
    void jobsEndedByAnAddAreFiledAtOk_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QStringList>("stored");
        const QString clerk = "2020-03-01|2022-01-01|Clerk|18000.0000|";
        const QString ended = "2022-01-01|2026-03-01|Clerk|20000.0000|first job";
        QTest::newRow("OK") << "" << QStringList{"Manager|25000.0000|2026-03-01|promoted", ended, clerk};
        QTest::newRow("salary changed on Job Details")
            << "salary"
            << QStringList{"Manager|26000.0000|2026-03-10|",
                           "2026-03-01|2026-03-10|Manager|25000.0000|promoted", ended, clerk};
        QTest::newRow("a second Add")
            << "add"
            << QStringList{"Director|30000.0000|2026-04-01|again",
                           "2026-03-01|2026-04-01|Manager|25000.0000|promoted", ended, clerk};
        QTest::newRow("the ended job deleted")
            << "delete" << QStringList{"Manager|25000.0000|2026-03-01|promoted", clerk};
    }
    void jobsEndedByAnAddAreFiledAtOk() {
        QFETCH(QString, then);
        QFETCH(QStringList, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        addPosition(ts.db(), "Manager");
        addPosition(ts.db(), "Director");
        QStringList listed;
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedOnJobHistory(mw, id);
            QVERIFY(w);
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            addJob(ts, w, kPromoted);
            if (then == "salary") {
                QVERIFY(showPage(w, 1));
                type(w, "Check1", "26000");
                QVERIFY(showPage(w, 4));
            } else if (then == "add") {
                addJob(
                    ts, w,
                    {{"Text1", "01/04/2026"}, {"Text3", "Director"}, {"Text4", "30000"}, {"Text5", "again"}});
            } else if (then == "delete") {
                clickRow(jobs, 1);
                press(w, "Command2");
            }
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(ts.dialogs.pending(), 0);
            pressOkAsListed(ts, mw, w, jobs, listed);
        }
        QCOMPARE(storedJobs(ts.db(), id), stored);
        QCOMPARE(listed, stored);
    }

    // An unsaved employee whose early insert was lost after an Add of a new current job: the
    // job it ended is still listed, and the OK that stores the employee again files it.
    void jobEndedByAnAddSurvivesALostEarlyInsert() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        {
            MainWindowTest mw(ts);
            frmemployee* w = newClerkOnJobHistory(mw);
            QVERIFY(w);
            addJob(ts, w, kPromoted);
            QVERIFY(w->state().openTransaction);
            terminateBackend(w->writeDb());
            press(w, "cmdOK");
            QCOMPARE(ts.prompter.texts().size(), 1);
            QVERIFY2(ts.prompter.last().startsWith("The connection to the database was lost"),
                     qPrintable(ts.prompter.last()));
            ts.prompter.clear();
            QCOMPARE(mw.openFrames(), 1);
            QCOMPARE(column(findControl<ReportList>(w, "ListView2")),
                     QStringList({"01/03/2026", "01/02/2026-01/03/2026"}));
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        const int id = scalar(ts.db(), "select Person_ID from Person where Surname = 'Ray'").toInt();
        QCOMPARE(storedJobs(ts.db(), id), QStringList({"Manager|25000.0000|2026-03-01|promoted",
                                                       "2026-02-01|2026-03-01|Clerk|20000.0000|"}));
    }

    // Edit runs Add's checks: a period edited over another one (not its own dates), or to
    // start before the employee, is refused with Add's message; the dialog comes back as
    // typed and nothing is stored or listed. So is a job without an end that is not the
    // current one, also one that waits for OK (ended by a salary change on Job Details).
    void editRunsAddsChecks_data() {
        QTest::addColumn<bool>("salaryChanged"); // 22000 typed on Job Details: row 1 waits for OK
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        const QString clash = "Those dates clash with dates previously entered";
        const QString before = "You cannot enter a history where the startdate of this position comes before "
                               "the employees startdate.";
        const QString noEnd = "Please enter the date this job ended";
        QTest::newRow("filed period over another") << false << 2 << "01/01/2020"
                                                   << "01/04/2020" << clash;
        QTest::newRow("filed period into the current job") << false << 1 << "01/03/2020"
                                                           << "01/06/2022" << clash;
        QTest::newRow("filed period before the employee") << false << 1 << "01/06/2019"
                                                          << "01/01/2022" << before;
        QTest::newRow("current job over a filed period") << false << 0 << "01/06/2021"
                                                         << "" << clash;
        QTest::newRow("current job before the employee") << false << 0 << "01/06/2019"
                                                         << "" << before;
        QTest::newRow("waiting job over a filed period") << true << 1 << "01/06/2021"
                                                         << "10/03/2026" << clash;
        QTest::newRow("waiting job without an end") << true << 1 << "01/01/2022"
                                                    << "" << noEnd;
    }
    void editRunsAddsChecks() {
        QFETCH(bool, salaryChanged);
        QFETCH(int, row);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        filePeriod(ts.db(), id, QDate(2020, 1, 1), QDate(2020, 3, 1), "Trainee", 15000);
        const QStringList before = storedJobs(ts.db(), id);
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            if (salaryChanged) {
                QVERIFY(showPage(w, 1));
                type(w, "Check1", "22000");
            }
            QVERIFY(showPage(w, 4));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            const QStringList listed = column(jobs);
            const FieldList typed = {{"Text1", from}, {"Text2", to}};
            ts.dialogs.expect("frmJobHistory", fillAndPress(typed));
            ts.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                QCOMPARE(ts.prompter.texts(), QStringList{message});
                QCOMPARE(storedJobs(ts.db(), id), before);
                QCOMPARE(column(jobs), listed);
                shownAgain(typed)(d);
            });
            clickRow(jobs, row);
            press(w, "Command3");
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(ts.prompter.texts(), QStringList{message});
            ts.prompter.clear();
            QCOMPARE(column(jobs), listed);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(storedJobs(ts.db(), id), before);
    }

    // A job ended by a change on the Job Details page waits in the list for OK; the end
    // date edited into it (here over its own dates, and the current job's start with it)
    // is the one OK files.
    void waitingJobKeepsItsEditedEnd() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        QStringList listed;
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            type(w, "Check1", "22000");
            QVERIFY(showPage(w, 4));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            QCOMPARE(column(jobs),
                     QStringList({"10/03/2026", "01/01/2022-10/03/2026", "01/03/2020-01/01/2022"}));
            ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text2", "01/03/2026"}}));
            clickRow(jobs, 1);
            press(w, "Command3");
            ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text1", "01/03/2026"}}));
            clickRow(jobs, 0);
            press(w, "Command3");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(column(jobs),
                     QStringList({"01/03/2026", "01/01/2022-01/03/2026", "01/03/2020-01/01/2022"}));
            pressOkAsListed(ts, mw, w, jobs, listed);
        }
        const QStringList stored = {"Clerk|22000.0000|2026-03-01|",
                                    "2022-01-01|2026-03-01|Clerk|20000.0000|first job",
                                    "2020-03-01|2022-01-01|Clerk|18000.0000|"};
        QCOMPARE(storedJobs(ts.db(), id), stored);
        QCOMPARE(listed, stored);
    }

    // Two users end one job: A adds a new current job from a day after today and saves it
    // while B has the employee open; B then makes a job of its own on the Job History page
    // (an Add, after which B may change the salary on Job Details), edits the note of the
    // job A ended, or changes only the address, and presses OK. What B made was worked out
    // from the job A ended, so nothing is saved: the job history is read again as stored,
    // B's job is put back on it as an Add would put it, or named as not stored (a change
    // made on Job Details named as that), and the Job Details page shows the current job.
    // The next OK stores it, nothing asked; an address alone is stored at once. Afterwards
    // each job is stored once, none mixed.
    void twoUsersEndOneJob_data() {
        QTest::addColumn<QString>(
            "bMakes"); // "add", "add, salary" or "note" (an Edit); none: the address only
        QTest::addColumn<FieldList>("bJob");         // the job B adds
        QTest::addColumn<QString>("fate");           // what B is told became of it
        QTest::addColumn<QStringList>("jobDetails"); // position and salary shown afterwards
        QTest::addColumn<QStringList>("stored");
        const QString managerFiled = "2022-01-01|2027-07-01|Clerk|20000.0000|first job";
        const QStringList afterA = {"Manager|25000.0000|2027-07-01|promoted", managerFiled, kAnnFiled};
        const QStringList manager = {"Manager", "25000"};
        QTest::newRow("B adds a later job")
            << "add"
            << FieldList{{"Text1", "01/08/2027"},
                         {"Text3", "Director"},
                         {"Text4", "30000"},
                         {"Text5", "director"}}
            << "Your new job Director from 01/08/2027 is put back on the job history as stored."
            << QStringList{"Director", "30000"}
            << QStringList{"Director|30000.0000|2027-08-01|director",
                           "2027-07-01|2027-08-01|Manager|25000.0000|promoted", managerFiled, kAnnFiled};
        QTest::newRow("B adds a job from the same day")
            << "add"
            << FieldList{{"Text1", "01/07/2027"},
                         {"Text3", "Director"},
                         {"Text4", "30000"},
                         {"Text5", "director"}}
            << "Your new job Director from 01/07/2027 was not stored: the job Manager from 01/07/2027 that "
               "someone else stored begins on the same day."
            << manager << afterA;
        QTest::newRow("B adds an earlier job")
            << "add"
            << FieldList{{"Text1", "01/05/2027"},
                         {"Text3", "Director"},
                         {"Text4", "30000"},
                         {"Text5", "director"}}
            << "Your new job Director from 01/05/2027 was not stored: it begins before the job Manager from "
               "01/07/2027 that someone else stored."
            << manager << afterA;
        // The salary change on Job Details started a job today, before A's: the sync does not
        // write it over A's job afterwards.
        QTest::newRow("B adds an earlier job and changes its salary")
            << "add, salary"
            << FieldList{{"Text1", "01/03/2026"},
                         {"Text3", "Director"},
                         {"Text4", "30000"},
                         {"Text5", "director"}}
            << "Your new job Director from 01/03/2026 was not stored: it begins before the job Manager from "
               "01/07/2027 that someone else stored. Your salary of 22000 from 10/03/2026 was not stored: it "
               "begins before the job Manager from 01/07/2027 that someone else stored."
            << manager << afterA;
        QTest::newRow("B edits the current job's note") << "note" << FieldList{}
                                                        << "Your change to the job Clerk from 01/01/2022 was "
                                                           "not stored: that job is no longer the employee's "
                                                           "current job."
                                                        << manager << afterA;
        QTest::newRow("B changes the address") << "" << FieldList{} << "" << manager << afterA;
    }
    void twoUsersEndOneJob() {
        QFETCH(QString, bMakes);
        QFETCH(FieldList, bJob);
        QFETCH(QString, fate);
        QFETCH(QStringList, jobDetails);
        QFETCH(QStringList, stored);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = clerkWithAFiledPeriod(a.db());
        addPosition(a.db(), "Manager");
        addPosition(a.db(), "Director");
        const FieldList promoted = {
            {"Text1", "01/07/2027"}, {"Text3", "Manager"}, {"Text4", "25000"}, {"Text5", "promoted"}};
        const QStringList afterA = {"Manager|25000.0000|2027-07-01|promoted",
                                    "2022-01-01|2027-07-01|Clerk|20000.0000|first job", kAnnFiled};
        const QString told =
            "The job history of this employee has been changed by someone else since you opened it: the "
            "current "
            "job is now Manager from 01/07/2027. Nothing was saved. " +
            fate +
            " The Job History page now shows the job history as stored, and the Job Details page its current "
            "job; what you typed on the other pages is still here. Press OK to save the employee as shown.";
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            frmemployee* wa = openedFromTheList(ma, id);
            QVERIFY(wa && wb);
            QVERIFY(showPage(wa, 4));
            addJob(a, wa, promoted);
            press(wa, "cmdOK");
            QCOMPARE(ma.openFrames(), 0);
            QCOMPARE(storedJobs(a.db(), id), afterA);

            QVERIFY(showPage(wb, 4));
            if (bMakes.startsWith("add"))
                addJob(b, wb, bJob);
            if (bMakes.endsWith("salary"))
                typeSalary(wb, "22000");
            else if (bMakes == "note") {
                b.dialogs.expect("frmJobHistory", fillAndPress({{"Text5", "moved desk"}}));
                clickRow(findControl<ReportList>(wb, "ListView2"), 0);
                press(wb, "Command3");
            }
            type(wb, "txtAddress1", "2 New St");
            press(wb, "cmdOK");
            if (!bMakes.isEmpty()) {
                QCOMPARE(b.prompter.texts(), QStringList{told});
                b.prompter.clear();
                // Nothing filed twice, nothing lost; the window keeps what B typed elsewhere.
                QCOMPARE(storedJobs(a.db(), id), afterA);
                QCOMPARE(mb.openFrames(), 1);
                QCOMPARE(shown(wb, "txtAddress1"), QString("2 New St"));
                QCOMPARE(QStringList({shown(wb, "txtCompPos"), shown(wb, "Check1")}), jobDetails);
                auto* jobs = findControl<ReportList>(wb, "ListView2");
                QCOMPARE(listedAsStored(jobs), stored);
                // Showing the pages again changes nothing; OK stores the job history as shown.
                QVERIFY(showPage(wb, 1));
                QVERIFY(showPage(wb, 4));
                QCOMPARE(listedAsStored(jobs), stored);
                press(wb, "cmdOK");
            }
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id), stored);
        QCOMPARE(count(a.db(), "select count(*) from Person where address1 = '2 New St'"), 1);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A's change of a current job not yet begun keeps its start and position (its salary
    // changed in place, or its note edited) while B adds a later job, which ends it. B's
    // OK finds the current job changed all the same: B's job is put back on it, and the job
    // it ends is filed with A's salary and note, not with those B read.
    void currentJobChangedInPlaceMeanwhile_data() {
        QTest::addColumn<QString>("aChanges");
        QTest::addColumn<QString>("ended"); // the job B's ends, as filed
        QTest::newRow("its salary") << "salary"
                                    << "2027-01-01|2027-08-01|Clerk|26000.0000|first job";
        QTest::newRow("its note") << "note"
                                  << "2027-01-01|2027-08-01|Clerk|20000.0000|moved desk";
    }
    void currentJobChangedInPlaceMeanwhile() {
        QFETCH(QString, aChanges);
        QFETCH(QString, ended);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = fixture::storedEmployee(a.db(), addPosition(a.db(), "Clerk"), QDate(2027, 1, 1));
        fileClerkPeriod(a.db(), id);
        addPosition(a.db(), "Director");
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedFromTheList(mb, id);
            frmemployee* wa = openedFromTheList(ma, id);
            QVERIFY(wa && wb);
            if (aChanges == "salary") {
                typeSalary(wa, "26000");
            } else {
                QVERIFY(showPage(wa, 4));
                a.dialogs.expect("frmJobHistory", fillAndPress({{"Text5", "moved desk"}}));
                clickRow(findControl<ReportList>(wa, "ListView2"), 0);
                press(wa, "Command3");
            }
            press(wa, "cmdOK");
            QCOMPARE(ma.openFrames(), 0);
            const QStringList afterA = storedJobs(a.db(), id);

            QVERIFY(showPage(wb, 4));
            addJob(
                b, wb,
                {{"Text1", "01/08/2027"}, {"Text3", "Director"}, {"Text4", "30000"}, {"Text5", "director"}});
            press(wb, "cmdOK");
            QCOMPARE(b.prompter.texts(),
                     QStringList{
                         "The job history of this employee has been changed by someone else since you "
                         "opened it: the current job is now Clerk from 01/01/2027. Nothing was saved. Your "
                         "new job Director from 01/08/2027 is put back on the job history as stored. The "
                         "Job History page now shows the job history as stored, and the Job Details page "
                         "its current job; what you typed on the other pages is still here. Press OK to "
                         "save the employee as shown."});
            b.prompter.clear();
            QCOMPARE(storedJobs(a.db(), id), afterA);
            press(wb, "cmdOK");
            QCOMPARE(b.prompter.texts(), QStringList());
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id),
                 QStringList({"Director|30000.0000|2027-08-01|director", ended, kAnnFiled}));
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // Refused Adds: the message, the dialog back as typed, nothing stored or listed. An
    // earlier job that runs into the current job clashes with it; a new current job whose
    // ended job cannot be filed with the Job Details salary names that box, which has the
    // focus, on its page, once the dialog is gone.
    void refusedAddKeepsWhatWasTyped_data() {
        QTest::addColumn<QString>("salary"); // typed on Job Details first, when not empty
        QTest::addColumn<FieldList>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus"); // the box with the focus afterwards, when the window's
        QTest::newRow("earlier job into the current one")
            << "" << FieldList{{"Text1", "01/06/2022"}, {"Text2", "01/06/2023"}, {"Text3", "Trainee"}}
            << "Those dates clash with dates previously entered"
            << "";
        // The salary change ended the current job today; the new one begins after it.
        const FieldList promoted = {{"Text1", "01/04/2026"}, {"Text3", "Manager"}, {"Text4", "25000"}};
        QTest::newRow("Job Details salary with more decimals than kept")
            << "1000.12345" << promoted
            << "The job this one ends is filed with the Salary on the Job Details page. The salary "
               "\"1000.12345\" has more than four decimals, which cannot be stored. Please enter it with at "
               "most four, for example 25000.50"
            << "Check1";
        QTest::newRow("Job Details salary not a number")
            << "100a" << promoted
            << "The job this one ends is filed with the Salary on the Job Details page. The salary \"100a\" "
               "is "
               "not a number. Please enter it in figures only, for example 25000.50"
            << "Check1";
    }
    void refusedAddKeepsWhatWasTyped() {
        QFETCH(QString, salary);
        QFETCH(FieldList, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // In her current job since 2023, the Clerk period before it filed up to 2022.
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"), QDate(2023, 1, 1));
        fileClerkPeriod(ts.db(), id);
        addPosition(ts.db(), "Manager");
        const QStringList before = storedJobs(ts.db(), id);
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            if (!salary.isEmpty())
                typeSalary(w, salary);
            QVERIFY(showPage(w, 4));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            const QStringList listed = column(jobs);
            ts.dialogs.expect("frmJobHistory", fillAndPress(typed));
            ts.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                QCOMPARE(ts.prompter.texts(), QStringList{message});
                QCOMPARE(column(jobs), listed);
                shownAgain(typed)(d);
            });
            press(w, "Command1");
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(ts.prompter.texts(), QStringList{message});
            ts.prompter.clear();
            QCOMPARE(column(jobs), listed);
            QCOMPARE(storedJobs(ts.db(), id), before);
            if (!focus.isEmpty()) {
                QCOMPARE(findControl<QTabWidget>(w, "MultiPage1")->currentIndex(), 1);
                QVERIFY(w->focusWidget() == findControl(w, focus.toUtf8().constData()));
                QCOMPARE(shown(w, "Check1"), salary);
            }
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(storedJobs(ts.db(), id), before);
    }

    // The Job Details page and the job history tell one story at OK: a change on a job
    // that has not begun changes it (its start kept); an Add from the day the current job
    // began (here the day a salary change started it) replaces it, no period of no days;
    // a new current job the user added is never taken back by picking its position again;
    // a new employee's list follows the page after an Add.
    void jobDetailsAndTheListAgreeAtOk_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("stored");
        const QString ended = "2022-01-01|2026-03-10|Clerk|20000.0000|first job";
        QTest::newRow("a job not yet begun")
            << "not begun" << QStringList{"Clerk|26000.0000|2027-01-01|first job", kAnnFiled};
        QTest::newRow("the same day twice")
            << "same day" << QStringList{"Manager|25000.0000|2026-03-10|", ended, kAnnFiled};
        QTest::newRow("an added job with the figures it ended")
            << "same figures" << QStringList{"Clerk|20000.0000|2026-03-10|", ended, kAnnFiled};
    }
    void jobDetailsAndTheListAgreeAtOk() {
        QFETCH(QString, road);
        QFETCH(QStringList, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        const int id = fixture::storedEmployee(ts.db(), clerk,
                                               road == "not begun" ? QDate(2027, 1, 1) : QDate(2022, 1, 1));
        fileClerkPeriod(ts.db(), id);
        QStringList listed;
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            auto* jobs = findControl<ReportList>(w, "ListView2");
            if (road == "not begun") {
                typeSalary(w, "26000");
                jobs = findControl<ReportList>(w, "ListView2");
                QCOMPARE(column(jobs), QStringList({"01/01/2027", "01/03/2020-01/01/2022"}));
            } else if (road == "same day") {
                typeSalary(w, "22000");
                jobs = findControl<ReportList>(w, "ListView2");
                QCOMPARE(column(jobs),
                         QStringList({"10/03/2026", "01/01/2022-10/03/2026", "01/03/2020-01/01/2022"}));
                addJob(ts, w, {{"Text1", "10/03/2026"}, {"Text3", "Manager"}, {"Text4", "25000"}});
                QCOMPARE(column(jobs),
                         QStringList({"10/03/2026", "01/01/2022-10/03/2026", "01/03/2020-01/01/2022"}));
            } else {
                QVERIFY(showPage(w, 4));
                jobs = findControl<ReportList>(w, "ListView2");
                addJob(ts, w, {{"Text1", "10/03/2026"}, {"Text3", "Clerk"}, {"Text4", "20000"}});
                QVERIFY(showPage(w, 1));
                pickEntry(w, "txtCompPos", "Cl");
                QVERIFY(showPage(w, 4));
                QCOMPARE(column(jobs),
                         QStringList({"10/03/2026", "01/01/2022-10/03/2026", "01/03/2020-01/01/2022"}));
            }
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            pressOkAsListed(ts, mw, w, jobs, listed);
        }
        QCOMPARE(storedJobs(ts.db(), id), stored);
        QCOMPARE(listed, stored);
    }

    // The model holds the page's rules: a current job whose row holds no start of its own
    // (it began with the employee) keeps none through an Edit of its note, and is listed
    // from the employee's start before and after OK; Delete waits for a row the model lets
    // go (never the current job), here a job that waits for OK, which leaves the list only.
    void pageAsksTheModel() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        const int id = addPerson(ts.db(), "Lee", "Ann",
                                 {{"StartDate", QDate(2020, 1, 1)},
                                  {"jhnote", "first job"},
                                  {"Salary", 20000},
                                  {"Position_ID", clerk}});
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            typeSalary(w, "22000");
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QCOMPARE(column(jobs), QStringList({"10/03/2026", "01/01/2020-10/03/2026"}));
            clickRow(jobs, 0);
            QVERIFY(!findControl<QPushButton>(w, "Command2")->isEnabled());
            clickRow(jobs, 1);
            QVERIFY(findControl<QPushButton>(w, "Command2")->isEnabled());
            press(w, "Command2");
            QCOMPARE(column(jobs), QStringList{"10/03/2026"});
            QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);

            w = openedOnJobHistory(mw, id);
            QVERIFY(w);
            ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text5", "moved desk"}}));
            clickRow(findControl<ReportList>(w, "ListView2"), 0);
            press(w, "Command3");
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(listedWhenOpenedAgain(mw, id, [](const ReportList* l) { return column(l); }),
                     QStringList{"01/01/2020"});
        }
        QCOMPARE(storedJobs(ts.db(), id), QStringList{"Clerk|20000.0000||moved desk"});
    }

    // A job filled in later: an employee stored with names and a start date only has no
    // job to end. The first position and salary fill the current job, which begins with
    // the employee (no start of its own is stored), and nothing is filed, whichever way
    // the user goes; an Add of a new current job replaces the job that was none.
    void jobFilledInLater_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QStringList>("listed"); // the first column of the list at OK
        QTest::addColumn<QString>("stored");     // position|salary|JHDate|jhnote
        QTest::newRow("OK on Job Details") << "ok" << QStringList{"01/06/2025"} << "Clerk|20000.0000||";
        QTest::newRow("the Job History page shown first")
            << "shown" << QStringList{"01/06/2025"} << "Clerk|20000.0000||";
        QTest::newRow("the salary first, then the position")
            << "salary first" << QStringList{"01/06/2025"} << "Clerk|20000.0000||";
        QTest::newRow("an Add of a new current job")
            << "add" << QStringList{"01/03/2026"} << "Manager|25000.0000|2026-03-01|promoted";
    }
    void jobFilledInLater() {
        QFETCH(QString, road);
        QFETCH(QStringList, listed);
        QFETCH(QString, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        const int id = addPerson(ts.db(), "Ray", "Bob", {{"StartDate", QDate(2025, 6, 1)}});
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            if (road == "salary first") {
                type(w, "Check1", "20000");
                QVERIFY(showPage(w, 4));
                QCOMPARE(column(findControl<ReportList>(w, "ListView2")), QStringList{"01/06/2025"});
                QVERIFY(showPage(w, 1));
                pickEntry(w, "txtCompPos", "Cl");
            } else if (road == "add") {
                QVERIFY(showPage(w, 4));
                addJob(ts, w, kPromoted);
            } else {
                pickEntry(w, "txtCompPos", "Cl");
                type(w, "Check1", "20000");
            }
            if (road != "ok")
                QVERIFY(showPage(w, 4));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            QCOMPARE(column(jobs), listed);
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);

            // Opened again, the list shows what OK was pressed on.
            QCOMPARE(listedWhenOpenedAgain(mw, id, [](const ReportList* l) { return column(l); }), listed);
        }
        QCOMPARE(storedJobs(ts.db(), id), QStringList{stored});
    }

    // A new employee's start follows its box: the start date corrected after the Job
    // History page was shown moves the job the employee began with, in the list and in what
    // OK stores, also once an Add has ended it. A start that would leave a job before the
    // employee, or the first job of no days, is refused by OK naming the Start Date (the
    // window kept as typed): no period before the employee's start is ever filed.
    void newEmployeeStartFollowsItsBox_data() {
        QTest::addColumn<bool>("adds"); // a new current job added first
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("listed"); // at OK
        QTest::addColumn<QString>("refused");    // OK's message
        QTest::addColumn<QStringList>("stored"); // after OK (after the first job deleted, when refused)
        const QString manager = "Manager|25000.0000|2026-03-01|promoted";
        QTest::newRow("the start corrected")
            << false << "15/02/2026" << QStringList{"15/02/2026"} << "" << QStringList{"Clerk|20000.0000||"};
        QTest::newRow("the start of the job an Add ended")
            << true << "15/02/2026" << QStringList{"01/03/2026", "15/02/2026-01/03/2026"} << ""
            << QStringList{manager, "2026-02-15|2026-03-01|Clerk|20000.0000|"};
        QTest::newRow("the start after the job added")
            << true << "05/03/2026" << QStringList{"01/03/2026", "05/03/2026-01/03/2026"}
            << "The job from 01/03/2026 on the Job History page starts before the Start Date 05/03/2026: no "
               "job can begin before the employee. Please correct the Start Date, or that job."
            << QStringList{};
        QTest::newRow("the start on the day the job added begins")
            << true << "01/03/2026" << QStringList{"01/03/2026", "01/03/2026-01/03/2026"}
            << "With the Start Date 01/03/2026 the job the employee began with would end on the day it "
               "begins, "
               "and a job of no days cannot be filed. Please correct the Start Date, or delete that job on "
               "the "
               "Job History page."
            << QStringList{manager};
    }
    void newEmployeeStartFollowsItsBox() {
        QFETCH(bool, adds);
        QFETCH(QString, start);
        QFETCH(QStringList, listed);
        QFETCH(QString, refused);
        QFETCH(QStringList, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        {
            MainWindowTest mw(ts);
            frmemployee* w = newClerkOnJobHistory(mw);
            QVERIFY(w);
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            QCOMPARE(column(jobs), QStringList{"01/02/2026"});
            if (adds)
                addJob(ts, w, kPromoted);
            QVERIFY(showPage(w, 1));
            type(w, "txtStartDate", start);
            QVERIFY(showPage(w, 4));
            QCOMPARE(column(jobs), listed);
            QVERIFY(showPage(w, 1));
            press(w, "cmdOK");
            if (!refused.isEmpty()) {
                QCOMPARE(ts.prompter.texts(), QStringList{refused});
                ts.prompter.clear();
                QCOMPARE(mw.openFrames(), 1);
                QCOMPARE(shown(w, "txtStartDate"), start);
                QVERIFY(w->focusWidget() == findControl(w, "txtStartDate"));
                QCOMPARE(column(jobs), listed);
                QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0);
                if (stored.isEmpty()) {
                    press(w, "Command30");
                } else {
                    // The first job deleted: the employee began with the job added.
                    QVERIFY(showPage(w, 4));
                    clickRow(jobs, 1);
                    press(w, "Command2");
                    press(w, "cmdOK");
                }
            }
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            if (stored.isEmpty()) {
                QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
                return;
            }
            const int id = scalar(ts.db(), "select Person_ID from Person where Surname = 'Ray'").toInt();
            QCOMPARE(storedJobs(ts.db(), id), stored);
            QCOMPARE(scalar(ts.db(), "select StartDate from Person").toDate(),
                     QDate::fromString(start, "dd/MM/yyyy"));
            // Opened again, the list shows what OK was pressed on.
            QCOMPARE(listedWhenOpenedAgain(mw, id, [](const ReportList* l) { return column(l); }),
                     refused.isEmpty() ? listed : QStringList{"01/03/2026"});
        }
    }

    // The current job keeps its link: two positions are named Clerk and Ann Lee is linked to
    // the second. An Edit or Add of her current job that leaves the position as it was (her
    // note edited, the position left empty, or its name typed as it stands) keeps that
    // link; the first Clerk picked in the dialog is linked by its id; a name that is no
    // entry is refused naming the position, the dialog back as typed.
    void currentJobKeepsItsLink_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<FieldList>("typed");
        QTest::addColumn<QString>("linked"); // "second", "first", or "" when refused
        QTest::addColumn<QString>("stored"); // the current job after OK
        const FieldList rise = {{"Text1", "01/03/2026"}, {"Text4", "25000"}};
        QTest::newRow("its note edited") << "edit" << FieldList{{"Text5", "moved desk"}} << "second"
                                         << "Clerk|20000.0000|2022-01-01|moved desk";
        QTest::newRow("a rise with the position left empty") << "add" << rise << "second"
                                                             << "Clerk|25000.0000|2026-03-01|";
        QTest::newRow("a rise with the position typed as it stands")
            << "add" << FieldList{rise.at(0), rise.at(1), {"Text3", "Clerk"}} << "second"
            << "Clerk|25000.0000|2026-03-01|";
        QTest::newRow("the namesake picked") << "pick" << FieldList{} << "first"
                                             << "Clerk|20000.0000|2022-01-01|first job";
        QTest::newRow("a name that is no entry") << "edit" << FieldList{{"Text3", "Clark"}} << ""
                                                 << "Clerk|20000.0000|2022-01-01|first job";
    }
    void currentJobKeepsItsLink() {
        QFETCH(QString, road);
        QFETCH(FieldList, typed);
        QFETCH(QString, linked);
        QFETCH(QString, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int first = addPosition(ts.db(), "Clerk");
        const int second = addPosition(ts.db(), "Clerk");
        const int id = fixture::storedEmployee(ts.db(), second, QDate(2022, 1, 1));
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedOnJobHistory(mw, id);
            QVERIFY(w);
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            const QString refused =
                "\"Clark\" is not in the list of positions. Please choose the position from "
                "the list, or add it with the New.. button beside the Position box on the "
                "Job Details page.";
            if (road == "pick") {
                ts.dialogs.expect("frmJobHistory", [](QDialog& d) {
                    auto* box = findControl<QComboBox>(&d, "Text3");
                    QVERIFY(box);
                    QCOMPARE(box->itemText(0), QString("Clerk"));
                    clickListEntry(box, 0);
                    press(&d, "Command1");
                });
            } else {
                ts.dialogs.expect("frmJobHistory", fillAndPress(typed));
            }
            if (linked.isEmpty())
                ts.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                    QCOMPARE(ts.prompter.texts(), QStringList{refused});
                    auto* box = findControl<QComboBox>(&d, "Text3");
                    QVERIFY(d.focusWidget() == box || d.focusWidget() == box->lineEdit());
                    shownAgain(typed)(d);
                });
            if (road == "add") {
                press(w, "Command1");
            } else {
                clickRow(jobs, 0);
                press(w, "Command3");
            }
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(ts.prompter.texts(), linked.isEmpty() ? QStringList{refused} : QStringList());
            ts.prompter.clear();
            QCOMPARE(shown(w, "txtCompPos"), QString("Clerk"));
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(storedJobs(ts.db(), id).first(), stored);
        QCOMPARE(scalar(ts.db(), "select Position_ID from Person where Person_ID = ?", {id}).toInt(),
                 linked == "first" ? first : second);
    }

    // Two users file earlier periods of one employee at once: A files a trainee's period
    // while B has the employee open; B's period, checked against the periods stored then
    // (under the employee's row lock), is refused with the clash message when it runs over
    // A's: the dialog comes back as typed, B's list shows the periods as stored, and only
    // A's period is filed. A period that only touches A's is filed beside it.
    void twoUsersFileEarlierPeriods_data() {
        QTest::addColumn<FieldList>("byA");
        QTest::addColumn<FieldList>("byB");
        QTest::addColumn<bool>("clash");
        QTest::addColumn<QStringList>("filed"); // the periods before Ann Lee's filed Clerk period
        const FieldList trainee = {{"Text1", "01/01/2020"}, {"Text2", "01/03/2020"}, {"Text3", "Trainee"}};
        QTest::newRow("over A's period")
            << trainee << FieldList{{"Text1", "01/02/2020"}, {"Text2", "01/03/2020"}, {"Text3", "Temp"}}
            << true << QStringList{"2020-01-01|2020-03-01|Trainee|null|"};
        QTest::newRow("touching A's period")
            << FieldList{{"Text1", "01/02/2020"}, {"Text2", "01/03/2020"}, {"Text3", "Trainee"}}
            << FieldList{{"Text1", "01/01/2020"}, {"Text2", "01/02/2020"}, {"Text3", "Temp"}} << false
            << QStringList{"2020-02-01|2020-03-01|Trainee|null|", "2020-01-01|2020-02-01|Temp|null|"};
    }
    void twoUsersFileEarlierPeriods() {
        QFETCH(FieldList, byA);
        QFETCH(FieldList, byB);
        QFETCH(bool, clash);
        QFETCH(QStringList, filed);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = clerkWithAFiledPeriod(a.db());
        const QString told = "Those dates clash with dates previously entered";
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedOnJobHistory(mb, id);
            frmemployee* wa = openedOnJobHistory(ma, id);
            QVERIFY(wa && wb);
            addJob(a, wa, byA);
            QVERIFY2(a.prompter.shown().isEmpty(), qPrintable(a.prompter.last()));

            auto* jobs = findControl<ReportList>(wb, "ListView2");
            QCOMPARE(column(jobs), QStringList({"01/01/2022", "01/03/2020-01/01/2022"}));
            b.dialogs.expect("frmJobHistory", fillAndPress(byB));
            if (clash)
                b.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                    QCOMPARE(b.prompter.texts(), QStringList{told});
                    // B sees the periods as stored while the dialog is back.
                    QCOMPARE(column(jobs),
                             QStringList({"01/01/2022", "01/03/2020-01/01/2022", "01/01/2020-01/03/2020"}));
                    shownAgain(byB)(d);
                });
            press(wb, "Command1");
            QCOMPARE(b.dialogs.pending(), 0);
            QCOMPARE(b.prompter.texts(), clash ? QStringList{told} : QStringList());
            b.prompter.clear();
            // A's period was filed at once: A leaves with Cancel, B saves.
            press(wa, "Command30");
            press(wb, "cmdOK");
            QVERIFY2(a.prompter.shown().isEmpty(), qPrintable(a.prompter.last()));
            QVERIFY2(b.prompter.shown().isEmpty(), qPrintable(b.prompter.last()));
            QCOMPARE(ma.openFrames(), 0);
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id), QStringList({kAnnCurrent, kAnnFiled}) + filed);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A filed period moved by B's Edit over a period A filed meanwhile: B's list knows
    // nothing of A's period, so the write checks the new dates against the periods stored
    // then (under the employee's row lock) and refuses them with the clash message: the
    // dialog comes back as typed, B's list shows the periods as stored, and Cancel leaves
    // B's period as filed. Moved only up to A's period, it is stored.
    void twoUsersMoveFiledPeriods_data() {
        QTest::addColumn<FieldList>("byA");
        QTest::addColumn<bool>("clash");
        QTest::addColumn<QStringList>("filed"); // the periods as stored afterwards, newest first
        QTest::newRow("over A's period")
            << FieldList{{"Text1", "01/01/2020"}, {"Text2", "01/03/2020"}, {"Text3", "Trainee"}} << true
            << QStringList{kAnnFiled, "2020-01-01|2020-03-01|Trainee|null|"};
        QTest::newRow("up to A's period")
            << FieldList{{"Text1", "01/01/2020"}, {"Text2", "01/02/2020"}, {"Text3", "Trainee"}} << false
            << QStringList{"2020-02-01|2022-01-01|Clerk|18000.0000|", "2020-01-01|2020-02-01|Trainee|null|"};
    }
    void twoUsersMoveFiledPeriods() {
        QFETCH(FieldList, byA);
        QFETCH(bool, clash);
        QFETCH(QStringList, filed);
        TestSession a;
        QF_CONNECT(a);
        TestSession b;
        QF_CONNECT_BESIDE(b, a);
        const int id = clerkWithAFiledPeriod(a.db());
        const QString told = "Those dates clash with dates previously entered";
        const FieldList moved = {{"Text1", "01/02/2020"}};
        {
            MainWindowTest ma(a);
            MainWindowTest mb(b);
            frmemployee* wb = openedOnJobHistory(mb, id);
            frmemployee* wa = openedOnJobHistory(ma, id);
            QVERIFY(wa && wb);
            addJob(a, wa, byA);
            QVERIFY2(a.prompter.shown().isEmpty(), qPrintable(a.prompter.last()));
            press(wa, "Command30");

            auto* jobs = findControl<ReportList>(wb, "ListView2");
            QCOMPARE(column(jobs), QStringList({"01/01/2022", "01/03/2020-01/01/2022"}));
            b.dialogs.expect("frmJobHistory", fillAndPress(moved));
            if (clash)
                b.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                    QCOMPARE(b.prompter.texts(), QStringList{told});
                    QCOMPARE(column(jobs),
                             QStringList({"01/01/2022", "01/03/2020-01/01/2022", "01/01/2020-01/03/2020"}));
                    shownAgain(moved)(d);
                });
            clickRow(jobs, 1);
            press(wb, "Command3");
            QCOMPARE(b.dialogs.pending(), 0);
            QCOMPARE(b.prompter.texts(), clash ? QStringList{told} : QStringList());
            b.prompter.clear();
            press(wb, "cmdOK");
            QVERIFY2(b.prompter.shown().isEmpty(), qPrintable(b.prompter.last()));
            QCOMPARE(ma.openFrames(), 0);
            QCOMPARE(mb.openFrames(), 0);
        }
        QCOMPARE(storedJobs(a.db(), id), QStringList{kAnnCurrent} + filed);
        QF_VERIFY_CLEAN(a);
        QF_VERIFY_CLEAN(b);
    }

    // A period filed long ago over another keeps its dates through an Edit of its note: the
    // write checks dates only when they move.
    void noteOfAnOverlappingPeriodIsStored() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        filePeriod(ts.db(), id, QDate(2020, 6, 1), QDate(2020, 9, 1), "Temp", 15000);
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedOnJobHistory(mw, id);
            QVERIFY(w);
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QCOMPARE(column(jobs),
                     QStringList({"01/01/2022", "01/06/2020-01/09/2020", "01/03/2020-01/01/2022"}));
            ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text5", "covering"}}));
            clickRow(jobs, 1);
            press(w, "Command3");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            press(w, "Command30");
        }
        QCOMPARE(storedJobs(ts.db(), id),
                 QStringList({kAnnCurrent, "2020-06-01|2020-09-01|Temp|15000.0000|covering", kAnnFiled}));
    }

    // A new employee: a salary changed on Job Details after a job-history Add is the one
    // the list shows and OK stores.
    void newEmployeeListFollowsJobDetails() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        QStringList listed;
        {
            MainWindowTest mw(ts);
            frmemployee* w = newClerkOnJobHistory(mw);
            QVERIFY(w);
            addJob(ts, w, kPromoted);
            typeSalary(w, "26000");
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QCOMPARE(jobs->text(0, 2), QString("26000"));
            pressOkAsListed(ts, mw, w, jobs, listed);
        }
        const int id = scalar(ts.db(), "select Person_ID from Person where Surname = 'Ray'").toInt();
        const QStringList stored = {"Manager|26000.0000|2026-03-01|promoted",
                                    "2026-02-01|2026-03-01|Clerk|20000.0000|"};
        QCOMPARE(storedJobs(ts.db(), id), stored);
        QCOMPARE(listed, stored);
    }

    // A period filed before the employee's start date (a re-hire) can still be edited: an
    // Edit of its note alone is stored; one that changes its dates gets Add's checks.
    void editOfAPeriodBeforeTheEmployee_data() {
        QTest::addColumn<FieldList>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("filed"); // the period as stored afterwards
        const QString before = "You cannot enter a history where the startdate of this position comes before "
                               "the employees startdate.";
        QTest::newRow("its note") << FieldList{{"Text5", "rehired"}} << ""
                                  << "2018-01-01|2019-06-01|Temp|9000.0000|rehired";
        QTest::newRow("its dates") << FieldList{{"Text2", "01/07/2019"}} << before
                                   << "2018-01-01|2019-06-01|Temp|9000.0000|";
    }
    void editOfAPeriodBeforeTheEmployee() {
        QFETCH(FieldList, typed);
        QFETCH(QString, message);
        QFETCH(QString, filed);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        filePeriod(ts.db(), id, QDate(2018, 1, 1), QDate(2019, 6, 1), "Temp", 9000);
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedOnJobHistory(mw, id);
            QVERIFY(w);
            auto* jobs = findControl<ReportList>(w, "ListView2");
            const QStringList listed = column(jobs);
            ts.dialogs.expect("frmJobHistory", fillAndPress(typed));
            if (!message.isEmpty())
                ts.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                    QCOMPARE(ts.prompter.texts(), QStringList{message});
                    shownAgain(typed)(d);
                });
            clickRow(jobs, 2);
            press(w, "Command3");
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            // The row stays chosen for the next Edit or Delete.
            QCOMPARE(jobs->currentRow(), 2);
            ts.prompter.clear();
            QCOMPARE(column(jobs), listed);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(storedJobs(ts.db(), id), QStringList({kAnnCurrent, kAnnFiled, filed}));
    }

    // A new employee stored early by a sub-record's Add is checked at OK as a new employee
    // is: an emptied salary or position is stored as empty, not refused for a job history
    // it does not have.
    void earlyStoredEmployeeEmptiesItsJob_data() {
        QTest::addColumn<QString>("box");
        QTest::newRow("salary") << "Check1";
        QTest::newRow("position") << "txtCompPos";
    }
    void earlyStoredEmployeeEmptiesItsJob() {
        QFETCH(QString, box);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        {
            MainWindowTest mw(ts);
            frmemployee* w = newClerk(mw);
            QVERIFY(w);
            pickEntry(w, "txtCompPos", "Cl");
            QVERIFY(showPage(w, 3));
            ts.dialogs.expect("frmNotes",
                              fillAndPress(FieldList{{"Text1", "01/03/2026"}, {"Text2", "hired"}}));
            press(w, "Command7");
            QVERIFY(w->state().openTransaction);
            QVERIFY(showPage(w, 1));
            type(w, box.toUtf8().constData(), "");
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        Sql q(ts.db(), "select Salary is null, Position_ID is null from Person where Surname = 'Ray'");
        q.exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toBool(), box == "Check1");
        QCOMPARE(q.value(1).toBool(), box == "txtCompPos");
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 1);
    }

    // A salary with more decimals than the money column keeps is refused by the job
    // dialog, in Add and Edit alike, naming the salary; the dialog stays as typed, and the
    // salary corrected there is stored exactly, and shown so when the employee is opened
    // again.
    void salaryWithMoreDecimalsThanKept_data() {
        QTest::addColumn<int>("row"); // the row edited; -1: Add
        QTest::addColumn<QStringList>("stored");
        const QString current = "Clerk|20000.0000|2022-01-01|first job";
        const QString clerk = "2020-03-01|2022-01-01|Clerk|18000.0000|";
        QTest::newRow("Add of an earlier job")
            << -1 << QStringList{current, clerk, "2020-01-01|2020-03-01|Trainee|1000.1234|"};
        QTest::newRow("Edit of a filed period")
            << 1 << QStringList{current, "2020-03-01|2022-01-01|Clerk|1000.1234|"};
        QTest::newRow("Edit of the current job")
            << 0 << QStringList{"Clerk|1000.1234|2022-01-01|first job", clerk};
    }
    void salaryWithMoreDecimalsThanKept() {
        QFETCH(int, row);
        QFETCH(QStringList, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = clerkWithAFiledPeriod(ts.db());
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedOnJobHistory(mw, id);
            QVERIFY(w);
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            FieldList typed = {{"Text4", "1000.12345"}};
            if (row < 0)
                typed = {
                    {"Text1", "01/01/2020"}, {"Text2", "01/03/2020"}, {"Text3", "Trainee"}, typed.first()};
            ts.dialogs.expect("frmJobHistory", [&](QDialog& d) {
                fillAndPress(typed)(d);
                QCOMPARE(ts.prompter.texts(),
                         QStringList{"The salary \"1000.12345\" has more than four decimals, which cannot be "
                                     "stored. Please enter it with at most four, for example 25000.50"});
                for (const auto& [box, text] : typed)
                    QCOMPARE(shown(&d, box.constData()), text);
                fillAndPress({{"Text4", "1000.1234"}})(d);
            });
            if (row < 0) {
                press(w, "Command1");
            } else {
                clickRow(jobs, row);
                press(w, "Command3");
            }
            QCOMPARE(ts.dialogs.pending(), 0);
            ts.prompter.clear();
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);

            // Opened again, the list shows the salaries as stored, for the next Edit to keep.
            QCOMPARE(listedWhenOpenedAgain(mw, id, listedAsStored), stored);
        }
        QCOMPARE(storedJobs(ts.db(), id), stored);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestJobHistoryRoads)
#include "test_jobhistoryroads.moc"
