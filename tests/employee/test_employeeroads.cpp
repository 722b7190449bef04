// The employee window on the roads a user takes through the main window, and what it must
// survive there: a refused sub-record write inside an unsaved employee's transaction, a
// refused dialog entry, two users saving one employee, Log off.
#include <QAbstractEventDispatcher>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleHints>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include "documentrules.h"
#include "employeefixture.h"
#include "mainwindowtest.h"
#include "money.h"
#include "reportlist.h"
#include "settings.h"
#include "testdb.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// Personnel > Employee > New.
frmemployee* newEmployee(MainWindowTest& mw) {
    return mw.choose("mnuEmployeeNew") ? mw.newest<frmemployee>() : nullptr;
}

// A user picking an entry by typing its beginning over the whole text.
void pick(QWidget* w, const char* combo, const char* prefix) {
    auto* c = findControl<QComboBox>(w, combo);
    c->lineEdit()->selectAll();
    QTest::keyClicks(c, prefix);
}

// A job-history list as the user reads it, a row "dates|position|salary|notes"; the salary
// as an amount (the current job shows its salary as the Job Details box does, a filed
// period with two decimals).
QStringList jobsListed(const ReportList* jobs) {
    QStringList out;
    for (int row = 0; row < jobs->count(); ++row) {
        const auto salary = Money::parse(jobs->text(row, 2));
        out << QStringList{jobs->text(row, 0), jobs->text(row, 1),
                           salary ? salary->toString(2) : jobs->text(row, 2), jobs->text(row, 3)}
                   .join(u'|');
    }
    return out;
}

// The whole stored row of an employee, to tell that nothing of it changed.
QString personRow(const QSqlDatabase& db, int id) {
    return scalar(db, "select row_to_json(p)::text from Person p where Person_ID = ?", {id}).toString();
}

// The installation settings that make the main window's Log off log on again to the
// test session's database.
void settingsForLogOn(TestSession& ts) {
    const ConnectParams admin = TestServer::admin();
    InstallSettings::Initial init;
    init.server = admin.host + u':' + QString::number(admin.port);
    init.database = ts.database()->name();
    init.cleanInstall = QStringLiteral("No");
    init.lastBackup = QStringLiteral("09/03/2026");
    init.adminLogin = admin.user;
    init.adminPassword = admin.password;
    init.defaultUserName = admin.user;
    QVERIFY(ts->settings().writeInitial(init));
}

// File > Log off, up to the login window, and (when it is shown) the log-on as the test
// administrator. The splash comes first: the main window under test was shown directly.
void expectLogOn(TestSession& ts) {
    ts.dialogs.expect("frmSplash", [](QDialog& d) { d.close(); });
    ts.dialogs.expect("frmLogin", fillAndPress({{"txtUserName", TestServer::admin().user},
                                                {"txtPassword", TestServer::admin().password}},
                                               "cmdOK"));
}

// Names typed into a new employee window, and a note added: the employee is stored
// early, in the window's own transaction. False when it was not.
bool addEarlyNote(TestSession& ts, frmemployee* w, const QString& note) {
    type(w, "txtFname", "Ann");
    type(w, "txtSurname", "Lee");
    if (!showPage(w, 3))
        return false;
    ts.dialogs.expect("frmNotes", fillAndPress(FieldList{{"Text1", "01/03/2026"}, {"Text2", note}}));
    press(w, "Command7");
    return w->state().openTransaction;
}

// Counts the paints of the controls inside one window while it lives, but for labels whose
// text can be selected: Qt lays out such a label's text while painting it first, which
// asks for it to be painted once more.
class PaintsInside : public QObject {
public:
    explicit PaintsInside(const QWidget* window) : window_(window) { qApp->installEventFilter(this); }
    ~PaintsInside() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* o, QEvent* event) override {
        if (event->type() == QEvent::Paint && o->isWidgetType() &&
            window_->isAncestorOf(static_cast<QWidget*>(o))) {
            if (auto* label = qobject_cast<QLabel*>(o);
                !label || !(label->textInteractionFlags() & Qt::TextSelectableByMouse))
                ++paints;
        }
        return false;
    }

private:
    const QWidget* window_;
};

} // namespace

class TestEmployeeRoads : public SessionTest {
    Q_OBJECT
private slots:
    // A new employee's first job-history Add makes a new current job, with the note typed
    // for it: the job it ends waits in the list, and OK files it with an empty note (the
    // current job of a new employee has none) together with the employee.
    void jobHistoryAddOnANewEmployee() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        {
            MainWindowTest mw(ts);
            frmemployee* w = newEmployee(mw);
            QVERIFY(w);
            type(w, "txtFname", "Ann");
            type(w, "txtSurname", "Lee");
            type(w, "txtStartDate", "01/02/2026");
            QVERIFY(showPage(w, 1));
            pick(w, "txtCompPos", "Cl");
            type(w, "Check1", "20000");
            QVERIFY(showPage(w, 4));
            ts.dialogs.expect("frmJobHistory", fillAndPress({{"Text1", "01/03/2026"},
                                                             {"Text3", "Manager"},
                                                             {"Text4", "25000"},
                                                             {"Text5", "promoted"}}));
            press(w, "Command1");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QCOMPARE(column(jobs), QStringList({"01/03/2026", "01/02/2026-01/03/2026"}));
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person p join Position pos on pos.PositionID = "
                                "p.Position_ID where p.Surname = 'Lee' and pos.Position_name = 'Manager' "
                                "and p.Salary = 25000 and p.JHDate = '2026-03-01' and p.jhnote = 'promoted'"),
                 1);
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory where Position = 'Clerk' and salary = 20000 "
                                "and date_from = '2026-02-01' and date_to = '2026-03-01' and notes = ''"),
                 1);
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 1);
    }

    // Personnel > Employee > New opens without its Notes, Absence and Job Details pages; the
    // Notes tab makes its page as it comes up, whose Add stores the employee early with the
    // note (and today's start date, which waited for the Job Details page); OK stores both
    // and leaves no window open.
    void pageMadeOnTheRoad() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        {
            MainWindowTest mw(ts);
            frmemployee* w = newEmployee(mw);
            QVERIFY(w);
            // Looked up without the tests' own making of every page.
            for (const char* name : {"ListView1", "ListView6", "txtStartDate"})
                QVERIFY2(!w->findChild<QWidget*>(name), name);
            auto* tabs = w->findChild<QTabWidget*>("MultiPage1");
            QVERIFY(tabs);
            for (auto [name, text] : {std::pair{"txtFname", "Ann"}, std::pair{"txtSurname", "Lee"}})
                type(w->findChild<QLineEdit*>(name), QString::fromLatin1(text));
            tabs->setCurrentIndex(3);
            auto* notes = w->findChild<ReportList*>("ListView1");
            QVERIFY(notes);
            QVERIFY(notes->isVisible());
            ts.dialogs.expect("frmNotes",
                              fillAndPress(FieldList{{"Text1", "01/03/2026"}, {"Text2", "first"}}));
            press(w->findChild<QPushButton*>("Command7"));
            QVERIFY(w->state().openTransaction);
            QCOMPARE(column(notes, 1), QStringList{"first"});
            QVERIFY(!w->findChild<QWidget*>("ListView6"));
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(),
                       "select count(*) from Notes n join Person p on p.Person_ID = n.person_id "
                       "where p.Surname = 'Lee' and n.Description = 'first' and p.StartDate = '2026-03-10'"),
                 1);
    }

    // A stored employee's Job Details and Benefits pages show what was stored whenever they
    // are first shown: the pension figures as the load worked them out (one that cannot be
    // worked out is unticked, with its message as the window opens), the days holiday on the
    // Holiday page before Job Details is made. Showing them is no editing: OK stores the
    // employee as it stood.
    void storedPagesAsLoaded_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("figures"); // chkComp, text24, chkEmp, text26
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("figures worked out")
            << "Salary = 30000, blncompfig = 1, CompCon = '5', blnempfig = 1, EmpCon = '4', DaysHoliday = "
               "'25'"
            << QStringList() << QStringList{"ticked", "125", "ticked", "80"} << "25"
            << "Salary = 30000 and blncompfig = 1 and blnempfig = 1 and DaysHoliday = '25'";
        QTest::newRow("no salary") << "Salary = null, blncompfig = 1, CompCon = '5'"
                                   << QStringList{employee::kCompanyFigureWanting}
                                   << QStringList{"", "", "", ""} << ""
                                   << "Salary is null and blncompfig = 0 and CompCon = '5'";
        QTest::newRow("no employee percentage, company out of range")
            << "blncompfig = 1, CompCon = '0', blnempfig = 1, EmpCon = ''"
            << QStringList{employee::kEmployeeFigureWanting} << QStringList{"ticked", "", "", ""} << ""
            << "blncompfig = 1 and blnempfig = 0 and Salary = 20000";
        QTest::newRow("three-figure days")
            << "DaysHoliday = '123'" << QStringList() << QStringList{"", "", "", ""} << "123"
            << "DaysHoliday = '123'";
    }
    void storedPagesAsLoaded() {
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, figures);
        QFETCH(QString, days);
        QFETCH(QString, storedAfter);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        ts.changeOptions([](Options& o) { o.optbaserate = 20; });
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        execDirect(ts.db(), "update Person set " + stored + " where Person_ID = " + QString::number(id));
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QCOMPARE(ts.prompter.texts(), messages);
            auto* tabs = w->findChild<QTabWidget*>("MultiPage1");
            QVERIFY(tabs);
            tabs->setCurrentIndex(6);
            QVERIFY(!w->findChild<QWidget*>("Text4")); // Job Details is not made yet
            QCOMPARE(w->findChild<QLabel*>("text41")->text(), days);
            tabs->setCurrentIndex(1);
            QCOMPARE(w->findChild<QLineEdit*>("Text4")->text(), days);
            QCOMPARE(w->findChild<QLabel*>("Text10")->text(), QStringLiteral("6")); // years since 2020
            tabs->setCurrentIndex(9);
            QCOMPARE((QStringList{shown(w, "chkComp"), shown(w, "text24"), shown(w, "chkEmp"),
                                  shown(w, "text26")}),
                     figures);
            press(w, "cmdOK");
            QCOMPARE(ts.prompter.texts(), messages);
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person where Person_ID = " + QString::number(id) +
                                    " and " + storedAfter),
                 1);
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), 0);
    }

    // A stored employee's window comes up laid out: what its first paint shows stands,
    // nothing is laid out afresh and painted again a moment later.
    void storedEmployeePaintedOnce() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        // A blinking cursor repaints its box (and what lies under it) every half second; on
        // a loaded machine the window's first paint alone can take that long.
        QStyleHints* hints = QGuiApplication::styleHints();
        const int flashTime = hints->cursorFlashTime();
        hints->setCursorFlashTime(0);
        const auto restore = qScopeGuard([&] { hints->setCursorFlashTime(flashTime); });
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        {
            MainWindowTest mw(ts);
            flush();
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            PaintsInside count(w);
            for (int round = 0; round < 1000 && count.paints == 0; ++round)
                QCoreApplication::processEvents();
            QVERIFY(count.paints > 0);
            const int first = count.paints;
            const QRect page = w->findChild<QTabWidget*>("MultiPage1")->currentWidget()->geometry();
            for (int round = 0;
                 round < 1000 && QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
                 ++round) {
            }
            QCOMPARE(count.paints, first);
            QCOMPARE(w->findChild<QTabWidget*>("MultiPage1")->currentWidget()->geometry(), page);
            QCOMPARE(findControl<QLineEdit>(w, "txtSurname")->text(), QStringLiteral("Lee"));
        }
    }

    // A sub-record the database refuses inside an unsaved employee's transaction is rolled
    // back alone: the dialog comes back as typed, the corrected entry is stored, and OK
    // stores the employee with every row stored before and after.
    void refusedSubrecordInsideTheEarlyInsert_data() {
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused by a trigger") << "refuse me"
                                              << "notes about refusals are refused";
        QTest::newRow("NUL byte") << QString("bad") + QChar(0) + "byte"
                                  << "0x00";
    }
    void refusedSubrecordInsideTheEarlyInsert() {
        QFETCH(QString, refused);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        execDirect(ts.db(), "create function qf_refuse_note() returns trigger language plpgsql as $$ begin "
                            "if new.Description like '%refuse%' then raise exception 'notes about refusals "
                            "are refused'; end if; return new; end $$");
        execDirect(ts.db(), "create trigger qf_refuse_note before insert on Notes for each row execute "
                            "function qf_refuse_note()");
        {
            MainWindowTest mw(ts);
            frmemployee* w = newEmployee(mw);
            QVERIFY(w);
            QVERIFY(addEarlyNote(ts, w, "first"));

            const FieldList typed = {{"Text1", "02/03/2026"}, {"Text2", refused}};
            ts.dialogs.expect("frmNotes", fillAndPress(typed));
            ts.dialogs.expect("frmNotes", shownAgain(typed, fillAndPress({{"Text2", "second"}})));
            press(w, "Command7");
            QCOMPARE(ts.prompter.shown().size(), 1);
            QVERIFY2(ts.prompter.last().contains(message), qPrintable(ts.prompter.last()));
            QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
            QCOMPARE(column(findControl<ReportList>(w, "ListView1"), 1), QStringList({"second", "first"}));
            ts.prompter.clear();

            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Lee'"), 1);
        QCOMPARE(count(ts.db(), "select count(*) from Notes n join Person p on p.Person_ID = n.person_id "
                                "where p.Surname = 'Lee' and n.Description in ('first', 'second')"),
                 2);
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 2);
    }

    // A job that starts before the employee is refused: the dialog comes back as typed,
    // and its OK checks the corrected entry again.
    void refusedJobComesBackAsTyped() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        // Employed since 2020, in the current job since 2022.
        const int id = fixture::storedEmployee(ts.db(), clerk, QDate(2022, 1, 1));
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 4));
            const FieldList typed = {{"Text1", "01/06/2019"},
                                     {"Text2", "31/12/2019"},
                                     {"Text3", "Clerk"},
                                     {"Text4", "15000"},
                                     {"Text5", "temp"}};
            ts.dialogs.expect("frmJobHistory", fillAndPress(typed));
            ts.dialogs.expect("frmJobHistory", shownAgain(typed, fillAndPress({{"Text1", "15/12/2019"}})));
            ts.dialogs.expect("frmJobHistory",
                              shownAgain({{"Text1", "15/12/2019"}, {"Text2", "31/12/2019"}},
                                         fillAndPress({{"Text1", "01/01/2021"}, {"Text2", "31/05/2021"}})));
            press(w, "Command1");
            const QString before = "You cannot enter a history where the startdate of this position comes "
                                   "before the employees startdate.";
            QCOMPARE(ts.prompter.texts(), QStringList({before, before}));
            QCOMPARE(ts.dialogs.pending(), 0);
            ts.prompter.clear();
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(),
                       "select count(*) from JobHistory where date_from = '2021-01-01' and date_to = "
                       "'2021-05-31' and salary = 15000 and notes = 'temp'"),
                 1);
    }

    // What the job-history list shows before OK is what OK stores, and what the employee
    // shows when opened again. A new current job keeps its note. The current job has no
    // end date: an Add that would make the current job, or an Edit of the current job,
    // with one is refused, its dialog comes back as typed, and nothing is stored. An
    // earlier job without an end date is filed, and listed at once, up to the next newer
    // job, and is refused when that period clashes with a filed one. A job that a salary
    // change ended today, waiting in the list for the save, is filed with the job that a
    // new current job closes.
    void jobHistoryShownIsStored_data() {
        QTest::addColumn<bool>("newEmployee");  // typed into a new window, else stored (Clerk since 2022)
        QTest::addColumn<QString>("salary");    // typed on Job Details first
        QTest::addColumn<bool>("edit");         // Edit of the current job, else Add
        QTest::addColumn<QStringList>("typed"); // from, to, position, salary, notes
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QStringList>("listed"); // before OK
        QTest::addColumn<QStringList>("reopened");
        QTest::addColumn<QString>("person");    // position|salary|JHDate|jhnote
        QTest::addColumn<QStringList>("filed"); // JobHistory, newest first
        QTest::addColumn<bool>("clerkFiled");   // a Clerk period 01/03/2020-01/01/2022 is filed first

        const QString note = "Promoted after probation review.";
        const QStringList promoted = {"01/06/2022|IT Analyst|21000.00|" + note,
                                      "01/03/2020-01/06/2022|IT Analyst|32500.50|"};
        QTest::newRow("new current job with a note")
            << true << "32500.50" << false << QStringList{"01/06/2022", "", "IT Analyst", "21000", note}
            << QString() << promoted << promoted << "IT Analyst|21000.00|2022-06-01|" + note
            << QStringList{"IT Analyst|32500.50|2020-03-01|2022-06-01|"} << false;

        const QStringList typedOnly = {"01/03/2020|IT Analyst|32500.50|"};
        QTest::newRow("end date on a job that would become current")
            << true << "32500.50" << false
            << QStringList{"01/06/2022", "31/12/2023", "IT Analyst", "21000", note}
            << "This job starts on or after the current job's start date, so it becomes the current job, "
               "which has no end date. Leave the end date empty, or give dates that end on or before "
               "01/03/2020."
            << typedOnly << typedOnly << "IT Analyst|32500.50||" << QStringList() << false;

        const QStringList stored = {"01/01/2022|Clerk|20000.00|first job"};
        QTest::newRow("end date on the current job")
            << false << "" << true << QStringList{"01/01/2022", "31/12/2023", "Clerk", "20000", "first job"}
            << "This is the current job, which has no end date. Leave the end date empty; to end this job, "
               "add the job that follows it."
            << stored << stored << "Clerk|20000.00|2022-01-01|first job" << QStringList() << false;

        const QStringList earlier = {stored.first(), "01/06/2020-31/12/2021|Trainee|15000.00|temp"};
        QTest::newRow("earlier job with an end date")
            << false << "" << false << QStringList{"01/06/2020", "31/12/2021", "Trainee", "15000", "temp"}
            << QString() << earlier << earlier << "Clerk|20000.00|2022-01-01|first job"
            << QStringList{"Trainee|15000.00|2020-06-01|2021-12-31|temp"} << false;

        // Filed, and listed, up to the current job's start.
        const QStringList upToCurrent = {stored.first(), "01/06/2020-01/01/2022|Trainee|15000.00|temp"};
        QTest::newRow("earlier job without an end date")
            << false << "" << false << QStringList{"01/06/2020", "", "Trainee", "15000", "temp"} << QString()
            << upToCurrent << upToCurrent << "Clerk|20000.00|2022-01-01|first job"
            << QStringList{"Trainee|15000.00|2020-06-01|2022-01-01|temp"} << false;

        // Filed up to the current job's start, it would lie over the Clerk period.
        const QStringList clerk = {stored.first(), "01/03/2020-01/01/2022|Clerk|18000.00|"};
        QTest::newRow("earlier job without an end date over a filed one")
            << false << "" << false << QStringList{"01/01/2021", "", "Trainee", "15000", "temp"}
            << "Those dates clash with dates previously entered" << clerk << clerk
            << "Clerk|20000.00|2022-01-01|first job" << QStringList{"Clerk|18000.00|2020-03-01|2022-01-01|"}
            << true;
        const QStringList before = {stored.first(), clerk.last(),
                                    "01/01/2020-01/03/2020|Trainee|15000.00|temp"};
        QTest::newRow("earlier job without an end date before a filed one")
            << false << "" << false << QStringList{"01/01/2020", "", "Trainee", "15000", "temp"} << QString()
            << before << before << "Clerk|20000.00|2022-01-01|first job"
            << QStringList{"Clerk|18000.00|2020-03-01|2022-01-01|",
                           "Trainee|15000.00|2020-01-01|2020-03-01|temp"}
            << true;

        const QStringList twice = {"01/04/2026|IT Analyst|25000.00|next",
                                   "10/03/2026-01/04/2026|Clerk|22000.00|",
                                   "01/01/2022-10/03/2026|Clerk|20000.00|first job"};
        QTest::newRow("new current job after a salary change")
            << false << "22000" << false << QStringList{"01/04/2026", "", "IT Analyst", "25000", "next"}
            << QString() << twice << twice << "IT Analyst|25000.00|2026-04-01|next"
            << QStringList{"Clerk|22000.00|2026-03-10|2026-04-01|",
                           "Clerk|20000.00|2022-01-01|2026-03-10|first job"}
            << false;
    }
    void jobHistoryShownIsStored() {
        QFETCH(bool, newEmployee);
        QFETCH(QString, salary);
        QFETCH(bool, edit);
        QFETCH(QStringList, typed);
        QFETCH(QString, refusal);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, reopened);
        QFETCH(QString, person);
        QFETCH(QStringList, filed);
        QFETCH(bool, clerkFiled);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "IT Analyst");
        addPosition(ts.db(), "Trainee");
        int id = newEmployee ? 0 : fixture::storedEmployee(ts.db(), clerk, QDate(2022, 1, 1));
        if (clerkFiled)
            fixture::fileClerkPeriod(ts.db(), id);
        {
            MainWindowTest mw(ts);
            frmemployee* w = newEmployee ? ::newEmployee(mw) : openedFromTheList(mw, id);
            QVERIFY(w);
            if (newEmployee) {
                type(w, "txtFname", "Ann");
                type(w, "txtSurname", "Lee");
                type(w, "txtStartDate", "01/03/2020");
                QVERIFY(showPage(w, 1));
                pick(w, "txtCompPos", "IT");
            }
            if (!salary.isEmpty()) {
                QVERIFY(showPage(w, 1));
                type(w, "Check1", salary);
            }
            QVERIFY(showPage(w, 4));
            auto* jobs = findControl<ReportList>(w, "ListView2");
            QVERIFY(jobs);
            FieldList fields;
            for (int i = 0; i < 5; ++i)
                fields.append({"Text" + QByteArray::number(i + 1), typed.at(i)});
            ts.dialogs.expect("frmJobHistory", fillAndPress(fields));
            if (!refusal.isEmpty())
                ts.dialogs.expect("frmJobHistory", shownAgain(fields));
            if (edit) {
                clickRow(jobs, 0);
                press(w, "Command3");
            } else {
                press(w, "Command1");
            }
            QCOMPARE(ts.prompter.texts(), refusal.isEmpty() ? QStringList() : QStringList{refusal});
            QCOMPARE(ts.dialogs.pending(), 0);
            ts.prompter.clear();
            QCOMPARE(jobsListed(jobs), listed);
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);

            if (newEmployee)
                id = scalar(ts.db(), "select Person_ID from Person where Surname = 'Lee'").toInt();
            w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 4));
            QCOMPARE(jobsListed(findControl<ReportList>(w, "ListView2")), reopened);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person"), 1);
        Sql p(ts.db(), "select pos.Position_name, p.Salary, p.JHDate, p.jhnote from Person p "
                       "left join Position pos on pos.PositionID = p.Position_ID where p.Person_ID = ?");
        p.bind(id).exec();
        QVERIFY(p.next());
        QCOMPARE((QStringList{p.value(0).toString(), Money::fromVariant(p.value(1))->toString(2),
                              p.value(2).toDate().toString(Qt::ISODate), p.value(3).toString()}
                      .join(u'|')),
                 person);
        Sql q(ts.db(),
              "select Position, salary, date_from, date_to, notes from JobHistory where person_id = ? "
              "order by date_from desc");
        q.bind(id).exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toString(), Money::fromVariant(q.value(1))->toString(2),
                                q.value(2).toDate().toString(Qt::ISODate),
                                q.value(3).toDate().toString(Qt::ISODate), q.value(4).toString()}
                        .join(u'|');
        QCOMPARE(rows, filed);
    }

    // A stored employee's box changed and OK pressed: the box's column stores what the box
    // shows (an emptied date stores no date) and the employee opened again shows it; or OK
    // refuses the box, naming it and what to type, with the focus on it and the window as
    // typed, and stores nothing.
    void storedBoxEdited_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("stored"); // the column's text after OK; <NULL> for NULL
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("refusal");
        auto stores = [](const char* tag, const char* box, int page, const QString& typed,
                         const QString& column, const QString& stored, const QString& shownAfter) {
            QTest::newRow(tag) << box << page << typed << column << stored << shownAfter << QString();
        };
        auto refuses = [](const char* tag, const char* box, int page, const QString& typed,
                          const QString& column, const QString& kept, const QString& refusal) {
            QTest::newRow(tag) << box << page << typed << column << kept << QString() << refusal;
        };
        stores("date left changed", "Text6", 13, "05/03/2026", "FinishDate", "2026-03-05", "05/03/2026");
        stores("date left emptied", "Text6", 13, "", "FinishDate", "<NULL>", "");
        stores("exit interview emptied", "Text9", 13, "", "ExitIntDate", "<NULL>", "");
        stores("date of birth emptied", "txtDOB", 0, "", "DOB", "<NULL>", " ");
        stores("car returned emptied", "Text14", 8, "", "DeAllocationDate", "<NULL>", " ");
        stores("pension start emptied", "Text28", 9, "", "PensionEF", "<NULL>", " ");
        stores("salary where none is paid", "Check1", 1, "0", "Salary", "0.0000", "0");
        stores("company emptied", "txtCompany", 1, "", "Company_ID", "<NULL>", "");
        stores("department emptied", "txtDepartment", 1, "", "Department_ID", "<NULL>", "");
        // Boxes whose text is stored take an entry of their list, or nothing; a stored value
        // the list does not hold stays while its box is left alone.
        stores("title picked", "Combo1", 0, "Ms", "Title", "Ms", "Ms");
        stores("title emptied", "Combo1", 0, "", "Title", "", "");
        stores("title not listed, left alone", "txtNationality", 0, "Irish", "Title", "Dr", "Irish");
        const auto notListed = [](const char* text, const char* things, const char* caption) {
            return QString("\"%1\" is not in the list of %2. Please choose the %3 from the list, or leave %3 "
                           "empty.")
                .arg(text, things, caption);
        };
        refuses("title fragment", "Combo1", 0, "Mi", "Title", "Dr", notListed("Mi", "titles", "Title"));
        refuses("line manager fragment", "txtLineManager", 1, "Br", "Line_Manager", "Brown, Zoe",
                notListed("Br", "line managers", "Line manager"));
        refuses("PHI level fragment", "Combo8", 9, "7", "PHILevel", "50 %",
                notListed("7", "PHI levels", "PHI Level"));
        refuses("interviewer fragment", "Combo2", 13, "Bro", "ExitInt", "Brown, Zoe",
                notListed("Bro", "employees", "Interviewed by"));
        const QString notDate =
            "\" is not a date. Please enter it in the format DD/MM/YYYY, or leave the box empty";
        refuses("date left no date", "Text6", 13, "31/02/2024", "FinishDate", "2026-03-01",
                "The Date Left \"31/02/2024" + notDate);
        refuses("exit interview no date", "Text9", 13, "32/01/2024", "ExitIntDate", "2026-03-02",
                "The Exit Interview date \"32/01/2024" + notDate);
        refuses("date of birth no date", "txtDOB", 0, "30/02/1980", "DOB", "1980-05-04",
                "The DOB \"30/02/1980" + notDate);
        refuses("start date no date", "txtStartDate", 1, "31/02/2020", "StartDate", "2020-01-01",
                "The Start Date \"31/02/2020\" is not a date. Please enter it in the format DD/MM/YYYY");
        refuses("days holiday no number", "Text4", 1, "2o", "DaysHoliday", "25",
                "The Days Holiday \"2o\" is not a whole number of days. Please enter the days in figures, "
                "for example 25, or leave the box empty");
        refuses("car allocated no date", "Text13", 8, "31/02/2021", "AllocationDate", "2020-06-01",
                "The Allocation Date \"31/02/2021" + notDate);
        refuses("car returned no date", "Text14", 8, "31/02/2025", "DeAllocationDate", "2025-06-01",
                "The Deallocation Date \"31/02/2025" + notDate);
        refuses("pension start no date", "Text28", 9, "31/04/2021", "PensionEF", "2021-04-01",
                "The pension's Effective From date \"31/04/2021" + notDate);
        refuses("company percentage no number", "Text25", 9, "x", "CompCon", "5",
                "The Co Cont (Gross) \"x\" is not a number. Please enter the percentage in figures, for "
                "example 5, or leave the box empty");
        const QString position = "(select Position_name from Position where PositionID = Position_ID)";
        refuses("position emptied", "txtCompPos", 1, "", position, "Clerk",
                "The Position box cannot be left empty: the job history keeps each position this employee "
                "held. Please pick the position from the list");
        refuses("department not in the list", "txtDepartment", 1, "Salez",
                "(select Department from Department d where d.Department_ID = Person.Department_ID)", "Sales",
                "\"Salez\" is not in the list of departments. Please choose the department from the list, or "
                "leave Department empty.");
        refuses("salary emptied", "Check1", 1, "", "Salary", "20000.0000",
                "The Salary box cannot be left empty: the job history keeps each salary this employee was "
                "paid. Please enter the salary in figures, or 0 where none is paid");
        refuses("salary to five decimals", "Check1", 1, "2050.12345", "Salary", "20000.0000",
                "The salary \"2050.12345\" has more than four decimals, which cannot be stored. Please enter "
                "it with at most four, for example 25000.50");
    }
    void storedBoxEdited() {
        QFETCH(QString, box);
        QFETCH(int, page);
        QFETCH(QString, typed);
        QFETCH(QString, column);
        QFETCH(QString, stored);
        QFETCH(QString, shownAfter);
        QFETCH(QString, refusal);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        const int acme = addCompany(ts.db(), "Acme");
        const int sales = insertRow(ts.db(), "Department", {{"Department", "Sales"}}, "Department_ID");
        // A leaver with every date filled.
        const int id = addPerson(ts.db(), "Lee", "Ann",
                                 {{"Company_ID", acme},
                                  {"Department_ID", sales},
                                  {"StartDate", QDate(2020, 1, 1)},
                                  {"JHDate", QDate(2020, 1, 1)},
                                  {"Salary", 20000},
                                  {"Position_ID", clerk},
                                  {"DOB", QDate(1980, 5, 4)},
                                  {"DaysHoliday", "25"},
                                  {"AllocationDate", QDate(2020, 6, 1)},
                                  {"DeAllocationDate", QDate(2025, 6, 1)},
                                  {"CompCon", "5"},
                                  {"PensionEF", QDate(2021, 4, 1)},
                                  {"HasLeft", 1},
                                  {"FinishDate", QDate(2026, 3, 1)},
                                  {"FinReason", "Moved away"},
                                  {"ExitIntDate", QDate(2026, 3, 2)},
                                  {"ExitInt", "Brown, Zoe"},
                                  {"Title", "Dr"},
                                  {"Line_Manager", "Brown, Zoe"},
                                  {"PHILevel", "50 %"}});
        addManager(ts.db());
        const QString columnText = "select " + column + "::text from Person where Person_ID = ?";
        auto storedNow = [&] {
            const QVariant v = scalar(ts.db(), columnText, {id});
            return v.isNull() ? QString("<NULL>") : v.toString();
        };
        const QString rowBefore = personRow(ts.db(), id);
        const QByteArray name = box.toLatin1();
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, page));
            type(w, name.constData(), typed);
            press(w, "cmdOK");
            if (!refusal.isEmpty()) {
                QCOMPARE(ts.prompter.texts(), QStringList{refusal});
                QCOMPARE(personRow(ts.db(), id), rowBefore);
                QCOMPARE(mw.openFrames(), 1);
                QCOMPARE(findControl<QTabWidget>(w, "MultiPage1")->currentIndex(), page);
                QWidget* refused = findControl(w, name.constData());
                QVERIFY(w->focusWidget() == refused || refused->isAncestorOf(w->focusWidget()));
                QCOMPARE(shown(w, name.constData()), typed);
                QCOMPARE(storedNow(), stored);
                press(w, "Command30");
                QCOMPARE(mw.openFrames(), 0);
                QCOMPARE(storedNow(), stored);
                return;
            }
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
            QCOMPARE(storedNow(), stored);

            w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, page));
            QCOMPARE(shown(w, name.constData()), shownAfter);
            press(w, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QVERIFY(ts.prompter.shown().isEmpty());
    }

    // The start date moved after a stored car allocation date: OK refuses the allocation
    // with its message, on the Car page with the focus in the allocation box, and stores
    // nothing; the stored date stays until the user changes it.
    void carAllocatedBeforeTheStartDate() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = addPerson(ts.db(), "Lee", "Ann",
                                 {{"StartDate", QDate(2020, 1, 1)}, {"AllocationDate", QDate(2020, 6, 1)}});
        const QString before = personRow(ts.db(), id);
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            type(w, "txtStartDate", "01/07/2020");
            press(w, "cmdOK");
            QCOMPARE(ts.prompter.texts(), QStringList{"You cannot enter a car allocation date before the "
                                                      "employees startdate 01/07/2020"});
            QCOMPARE(mw.openFrames(), 1);
            QCOMPARE(findControl<QTabWidget>(w, "MultiPage1")->currentIndex(), 8);
            QVERIFY(w->focusWidget() == findControl(w, "Text13"));
            QCOMPARE(shown(w, "Text13"), QString("01/06/2020"));
            QCOMPARE(personRow(ts.db(), id), before);
            ts.prompter.clear();
            type(w, "Text13", "01/08/2020");
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person where StartDate = '2020-07-01' and "
                                "AllocationDate = '2020-08-01'"),
                 1);
    }

    // Edit of a holiday or an absence refuses dates that share a day with the employee's
    // other rows, with Add's message, and brings the dialog back as typed; the row itself
    // is no clash, so dates that overlap only its own are stored.
    void editRefusesAClash_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("message");
        QTest::newRow("holiday") << "Holiday"
                                 << "Those dates clash with dates previously entered";
        QTest::newRow("absence") << "Absence"
                                 << "Those dates are already booked as absent";
    }
    void editRefusesAClash() {
        QFETCH(QString, table);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        const bool holiday = table == "Holiday";
        for (const auto& [from, to] : {std::pair{QDate(2026, 3, 2), QDate(2026, 3, 4)},
                                       std::pair{QDate(2026, 3, 9), QDate(2026, 3, 10)}}) {
            if (holiday)
                insertRow(ts.db(), "Holiday",
                          {{"person_id", id}, {"date_from", from}, {"date_to", to}, {"days", 2}},
                          "holiday_ID");
            else
                insertRow(
                    ts.db(), "Absence",
                    {{"person_id", id}, {"startdate", from}, {"enddate", to}, {"days", 2}, {"reason", "S"}},
                    "absence_ID");
        }
        auto stored = [&] {
            return scalar(ts.db(), holiday ? "select string_agg(date_from || '-' || date_to, ',' order by "
                                             "date_from) from Holiday"
                                           : "select string_agg(startdate || '-' || enddate, ',' order by "
                                             "startdate) from Absence")
                .toString();
        };
        const QString before = stored();
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, holiday ? 6 : 11));
            auto* list = findControl<ReportList>(w, holiday ? "ListView8" : "ListView6");
            QVERIFY(list);
            QCOMPARE(list->text(0, 0), QString("09/03/2026"));
            const FieldList clash = {{"Text1", "04/03/2026"}, {"Text2", "10/03/2026"}};
            ts.dialogs.expect(holiday ? "frmHoliday" : "frmabsence", fillAndPress(clash));
            ts.dialogs.expect(holiday ? "frmHoliday" : "frmabsence", [&](QDialog& d) {
                QCOMPARE(ts.prompter.texts(), QStringList{message});
                QCOMPARE(stored(), before);
                shownAgain(clash, fillAndPress({{"Text1", "05/03/2026"}, {"Text2", "11/03/2026"}}))(d);
            });
            clickRow(list, 0);
            press(w, holiday ? "Command11" : "Command18");
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(ts.prompter.texts(), QStringList{message});
            QCOMPARE(column(list), QStringList({"05/03/2026", "02/03/2026"}));
            press(w, "Command30");
        }
        QCOMPARE(stored(), QString("2026-03-02-2026-03-04,2026-03-05-2026-03-11"));
    }

    // Absent goes on with the newest absence only when it is a sickness that ended
    // yesterday; after any other absence today's sickness is filed as its own.
    void absentAfterAnotherAbsence_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QStringList>("stored"); // start|end|days|reason, newest first
        QTest::newRow("after maternity leave")
            << "M" << QStringList{"2026-03-10|2026-03-10|1.00|S", "2026-03-02|2026-03-09|6.00|M"};
        QTest::newRow("after a sickness") << "S" << QStringList{"2026-03-02|2026-03-10|7.00|S"};
    }
    void absentAfterAnotherAbsence() {
        QFETCH(QString, reason);
        QFETCH(QStringList, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        insertRow(ts.db(), "Absence",
                  {{"person_id", id},
                   {"startdate", QDate(2026, 3, 2)},
                   {"enddate", QDate(2026, 3, 9)},
                   {"days", 6},
                   {"reason", reason}},
                  "absence_ID");
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 11));
            press(w, "Command42");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(column(findControl<ReportList>(w, "ListView6"), 2).size(), stored.size());
            press(w, "Command30");
        }
        Sql q(ts.db(), "select startdate, enddate, days, reason from Absence order by startdate desc");
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringList{q.value(0).toDate().toString(Qt::ISODate),
                                q.value(1).toDate().toString(Qt::ISODate), q.value(2).toString(),
                                q.value(3).toString()}
                        .join(u'|');
        QCOMPARE(rows, stored);
    }

    // A file dropped on the Documents page is attached as Attach attaches one: the dialog
    // opens on its path and name, OK stores it and lists it as stored; Cancel lists nothing.
    void droppedFileIsAttached() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        QTemporaryDir dir(QStringLiteral("/tmp/qfXXXXXX"));
        QVERIFY(dir.isValid());
        const QString path = dir.path() + "/scan.pdf";
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 12));
            auto* docs = findControl<ReportList>(w, "ListView7");
            QVERIFY(docs);
            auto drop = [&] {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                const QPoint at = docs->viewport()->rect().center();
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(docs->viewport(), &enter);
                QVERIFY(enter.isAccepted());
                QDropEvent event(at, Qt::CopyAction, &data, Qt::LeftButton, {});
                QApplication::sendEvent(docs->viewport(), &event);
                QVERIFY(event.isAccepted());
                QCoreApplication::processEvents();
            };
            ts.dialogs.expect("frmAddDoc", [&](QDialog& d) {
                QCOMPARE(shown(&d, "Text1"), QString("scan.pdf"));
                QCOMPARE(shown(&d, "Text2"), path);
                fillAndPress({{"Text3", "signed"}})(d);
            });
            drop();
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(column(docs, 1), QStringList{"scan.pdf"});
            QCOMPARE(docs->key(0), documents::documentKey(
                                       scalar(ts.db(), "select document_id from Document").toInt(), path));
            ts.dialogs.expect("frmAddDoc", fillAndPress({}, "Command2"));
            drop();
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(docs->count(), 1);
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            press(w, "Command30");
        }
        QCOMPARE(count(ts.db(),
                       "select count(*) from Document where person_id = ? and Title = 'scan.pdf' and notes = "
                       "'signed' and Date = '2026-03-10' and Document = ?",
                       {id, path}),
                 1);
        QCOMPARE(count(ts.db(), "select count(*) from Document"), 1);
    }

    // A salary typed again as it is stored files nothing and keeps the current job's start
    // and note; a change files the job it ends; a second change on the day the new job
    // began gives it the new figures instead of filing a period of no days.
    void salaryChangesOfOneDay() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"), QDate(2022, 1, 1));
        auto salaryTyped = [&](const QString& salary) {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            type(w, "Check1", salary);
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        };
        auto stored = [&] {
            QStringList out{scalar(ts.db(),
                                   "select Salary::text || '|' || JHDate || '|' || jhnote from Person "
                                   "where Person_ID = ?",
                                   {id})
                                .toString()};
            Sql q(ts.db(), "select salary::text || '|' || date_from || '|' || date_to from JobHistory "
                           "order by date_from");
            q.exec();
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        salaryTyped("20000.00");
        QCOMPARE(stored(), QStringList{"20000.0000|2022-01-01|first job"});
        salaryTyped("22000");
        QCOMPARE(stored(), QStringList({"22000.0000|2026-03-10|", "20000.0000|2022-01-01|2026-03-10"}));
        salaryTyped("23000");
        QCOMPARE(stored(), QStringList({"23000.0000|2026-03-10|", "20000.0000|2022-01-01|2026-03-10"}));
    }

    // The monthly pension figures follow the salary as it is typed, also when the Benefits
    // page is made after the change; OK stores the salary with the figure still chosen.
    void pensionFiguresFollowTheSalary() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int id = addPerson(ts.db(), "Lee", "Ann",
                                 {{"StartDate", QDate(2020, 1, 1)},
                                  {"Salary", 30000},
                                  {"blncompfig", 1},
                                  {"CompCon", "5"},
                                  {"blnempfig", 1},
                                  {"EmpCon", "5"}});
        ts.changeOptions([](Options& o) { o.optbaserate = 20; });
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            QVERIFY(showPage(w, 1));
            type(w, "Check1", "60000");
            QVERIFY(showPage(w, 9));
            QCOMPARE(shown(w, "text24"), QString("250"));
            QCOMPARE(shown(w, "text26"), QString("200"));
            QVERIFY(showPage(w, 1));
            type(w, "Check1", "36000");
            QCOMPARE(shown(w, "text24"), QString("150"));
            QCOMPARE(shown(w, "text26"), QString("120"));
            press(w, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person where Salary = 36000 and blncompfig = 1 and "
                                "blnempfig = 1"),
                 1);
    }

    // Two windows on one employee: the second OK finds the row changed (or gone) since it
    // was loaded. A's change of another box stays A's and B's is stored with the job it
    // ends, nothing asked; a deleted employee is told once, nothing is written, and the
    // window closes.
    void twoWindowsSaveOneEmployee_data() {
        QTest::addColumn<QString>("meanwhile"); // what happens to the row after window B opened
        QTest::addColumn<QString>("message");   // told to B, when anything
        const QString deleted = "This employee has been deleted by someone else since you opened it. Your "
                                "changes cannot be saved.";
        QTest::newRow("saved by A") << "saved"
                                    << "";
        QTest::newRow("marked deleted") << "soft delete" << deleted;
        QTest::newRow("removed") << "hard delete" << deleted;
    }
    void twoWindowsSaveOneEmployee() {
        QFETCH(QString, meanwhile);
        QFETCH(QString, message);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int clerk = addPosition(ts.db(), "Clerk");
        addPosition(ts.db(), "Manager");
        const int id = fixture::storedEmployee(ts.db(), clerk);
        const bool aSaved = meanwhile == "saved";
        {
            MainWindowTest mw(ts);
            frmemployee* a = openedFromTheList(mw, id);
            frmemployee* b = openedFromTheList(mw, id);
            QVERIFY(a && b && a != b);
            if (aSaved) {
                type(a, "txtSurname", "Leigh");
                press(a, "cmdOK");
            } else if (meanwhile == "soft delete") {
                Sql(ts.db(), "update Person set BlnDeleted = 1 where Person_ID = ?").bind(id).exec();
                press(a, "Command30");
            } else {
                Sql(ts.db(), "delete from Person where Person_ID = ?").bind(id).exec();
                press(a, "Command30");
            }
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 1);

            // B moves the employee to another job: the job it ends is filed with its save.
            type(b, "txtAddress1", "2 New St");
            QVERIFY(showPage(b, 1));
            pick(b, "txtCompPos", "Ma");
            press(b, "cmdOK");
            QCOMPARE(ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
            QCOMPARE(mw.openFrames(), 0);
        }
        if (meanwhile == "hard delete") {
            QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
            return;
        }
        Sql q(ts.db(),
              "select Surname, address1, BlnDeleted, pos.Position_name from Person p left join Position "
              "pos on pos.PositionID = p.Position_ID where Person_ID = ?");
        q.bind(id).exec();
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QString(aSaved ? "Leigh" : "Lee"));
        QCOMPARE(q.value(1).toString(), QString(aSaved ? "2 New St" : ""));
        QCOMPARE(q.value(2).toInt(), meanwhile == "soft delete" ? 1 : 0);
        QCOMPARE(q.value(3).toString(), QString(aSaved ? "Manager" : "Clerk"));
        QCOMPARE(count(ts.db(), "select count(*) from JobHistory"), aSaved ? 1 : 0);
    }

    // Log off keeps employee windows without an early insert as they are, edits and all;
    // after the log-on they save on the new session connection.
    void logOffKeepsPlainEmployeeWindows() {
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        settingsForLogOn(ts);
        const int id = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        const QString before = ts.db().connectionName();
        {
            MainWindowTest mw(ts);
            frmemployee* stored = openedFromTheList(mw, id);
            frmemployee* fresh = newEmployee(mw);
            QVERIFY(stored && fresh);
            type(stored, "txtSurname", "Leigh");
            type(fresh, "txtFname", "Bob");
            type(fresh, "txtSurname", "Ray");
            expectLogOn(ts);
            QVERIFY(mw.choose("mnuFileLogoff"));
            QCOMPARE(ts.dialogs.pending(), 0);
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QVERIFY(ts.db().connectionName() != before);
            QCOMPARE(mw.windows<frmemployee>(), QList<frmemployee*>({stored, fresh}));
            QCOMPARE(shown(stored, "txtSurname"), QString("Leigh"));
            press(stored, "cmdOK");
            press(fresh, "cmdOK");
            QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(scalar(ts.db(), "select Surname from Person where Person_ID = ?", {id}).toString(),
                 QString("Leigh"));
        QCOMPARE(count(ts.db(), "select count(*) from Person where Surname = 'Ray'"), 1);
    }

    // An employee window with an early insert holds a transaction of the user who logs
    // off: it asks first. Yes saves (a refused save refuses the log-off), No rolls the
    // employee back, Cancel refuses the log-off. A plain window beside it stays.
    void logOffAsksAboutAnEarlyInsert_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refusedOk"); // the OK that Yes runs fails its checks
        QTest::addColumn<bool>("loggedOff");
        QTest::addColumn<int>("stored"); // employees Lee with their note, after the test
        QTest::newRow("Yes saves") << int(Prompter::Answer::Yes) << false << true << 1;
        QTest::newRow("No rolls back") << int(Prompter::Answer::No) << false << true << 0;
        QTest::newRow("Cancel stays") << int(Prompter::Answer::Cancel) << false << false << 1;
        QTest::newRow("Yes, OK refused") << int(Prompter::Answer::Yes) << true << false << 1;
    }
    void logOffAsksAboutAnEarlyInsert() {
        QFETCH(int, answer);
        QFETCH(bool, refusedOk);
        QFETCH(bool, loggedOff);
        QFETCH(int, stored);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        settingsForLogOn(ts);
        const QString before = ts.db().connectionName();
        {
            MainWindowTest mw(ts);
            frmemployee* plain = newEmployee(mw);
            frmemployee* w = newEmployee(mw);
            QVERIFY(plain && w);
            QVERIFY(addEarlyNote(ts, w, "hired"));
            if (refusedOk)
                type(w, "txtStartDate", "");

            ts.prompter.answer(Prompter::Answer(answer));
            if (loggedOff)
                expectLogOn(ts);
            QVERIFY(mw.choose("mnuFileLogoff"));
            QCOMPARE(ts.dialogs.pending(), 0);
            const auto& question = ts.prompter.shown().first();
            QCOMPARE(question.text, QString("Save the new employee Ann Lee before logging off?"));
            QCOMPARE(question.buttons, Prompter::Buttons::YesNoCancel);
            if (refusedOk)
                QCOMPARE(ts.prompter.texts().mid(1),
                         QStringList{"You need to enter a Firstname,Surname and Startdate before saving an "
                                     "employee"});
            else
                QCOMPARE(ts.prompter.shown().size(), 1);
            QCOMPARE(ts.db().connectionName() != before, loggedOff);
            QVERIFY(mw.windows<frmemployee>().contains(plain));
            QCOMPARE(mw.openFrames(), loggedOff ? 1 : 2);
            if (!loggedOff) {
                // Still open, with its transaction: nobody else sees the employee yet.
                QVERIFY(w->state().openTransaction);
                QCOMPARE(count(ts.db(), "select count(*) from Person"), 0);
                if (refusedOk)
                    type(w, "txtStartDate", "01/02/2026");
                ts.prompter.clear();
                press(w, "cmdOK");
                QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
            }
            press(plain, "Command30");
            QCOMPARE(mw.openFrames(), 0);
        }
        QCOMPARE(count(ts.db(), "select count(*) from Person p join Notes n on n.person_id = p.Person_ID "
                                "where p.Surname = 'Lee' and n.Description = 'hired'"),
                 stored);
        QCOMPARE(count(ts.db(), "select count(*) from Person"), stored);
    }

    // The server ends the connection under an open employee window. The session's own
    // connection is opened again at the next action; an early insert's connection took
    // the unsaved employee and its records along: the window says so, keeps what was
    // typed, and OK stores the employee on a new connection.
    void connectionEndedUnderTheWindow_data() {
        QTest::addColumn<bool>("early");   // an unsaved employee with a note stored early
        QTest::addColumn<QString>("next"); // the action after the connection ended
        QTest::newRow("session connection, then Add and OK") << false << "Command7";
        QTest::newRow("early insert, then Add") << true << "Command7";
        QTest::newRow("early insert, then OK") << true << "cmdOK";
        QTest::newRow("early insert, then Cancel") << true << "Command30";
    }
    void connectionEndedUnderTheWindow() {
        QFETCH(bool, early);
        QFETCH(QString, next);
        const QString lost =
            "The connection to the database was lost, and with it the new employee Ann Lee and "
            "the records added to it: none of them were stored. What you typed on the pages is "
            "still here; press OK to store the employee again, then add its records again.";
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        const int stored = fixture::storedEmployee(ts.db(), addPosition(ts.db(), "Clerk"));
        {
            MainWindowTest mw(ts);
            frmemployee* w = early ? newEmployee(mw) : openedFromTheList(mw, stored);
            QVERIFY(w);
            type(w, "txtAddress1", "1 High St");
            auto* notes = findControl<ReportList>(w, "ListView1");
            if (early) {
                QVERIFY(showPage(w, 1));
                type(w, "Check1", "20000");
                QVERIFY(addEarlyNote(ts, w, "early"));
                QCOMPARE(notes->count(), 1);
            } else {
                QVERIFY(showPage(w, 3));
            }
            terminateBackend(w->writeDb());

            if (!early) {
                // Nothing but the session's connection was in use: the next action just works.
                ts.dialogs.expect("frmNotes", fillAndPress({{"Text1", "02/03/2026"}, {"Text2", "later"}}));
                press(w, "Command7");
                QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
                press(w, "cmdOK");
                QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
                QCOMPARE(mw.openFrames(), 0);
            } else {
                press(w, next.toLatin1().constData());
                if (next == "Command30") {
                    // Closing asks nothing: there is nothing left to roll back.
                    QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
                    QCOMPARE(mw.openFrames(), 0);
                } else {
                    QCOMPARE(ts.prompter.texts(), QStringList{lost});
                    QCOMPARE(ts.dialogs.pending(), 0); // Add stopped at the message
                    QCOMPARE(mw.openFrames(), 1);
                    QVERIFY(!w->state().openTransaction);
                    QVERIFY(w->state().newEmployee);
                    QCOMPARE(shown(w, "Text3"), QString());
                    QCOMPARE(notes->count(), 0);
                    QCOMPARE(shown(w, "txtSurname"), QString("Lee"));
                    QCOMPARE(shown(w, "txtAddress1"), QString("1 High St"));
                    ts.prompter.clear();
                    // The salary stored early went with the lost insert: the box may be emptied.
                    type(w, "Check1", "");
                    press(w, "cmdOK");
                    QVERIFY2(ts.prompter.shown().isEmpty(), qPrintable(ts.prompter.last()));
                    QCOMPARE(mw.openFrames(), 0);
                }
            }
        }
        if (!early) {
            QCOMPARE(count(ts.db(),
                           "select count(*) from Person where Person_ID = ? and address1 = '1 High St'",
                           {stored}),
                     1);
            QCOMPARE(count(ts.db(),
                           "select count(*) from Notes where person_id = ? and Description = 'later'",
                           {stored}),
                     1);
            return;
        }
        QCOMPARE(count(ts.db(), "select count(*) from Notes"), 0);
        QCOMPARE(
            count(ts.db(), "select count(*) from Person where address1 = '1 High St' and Salary is null"),
            next == "Command30" ? 0 : 1);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestEmployeeRoads)
#include "test_employeeroads.moc"
