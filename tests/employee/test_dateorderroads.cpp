// The country changed in the Options window while an employee window and a training
// programme window are open: both show their dates again in the new order, stored and
// typed, and OK stores the days they showed, not the days of their digits read the other
// way round.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "TrainingList.h"
#include "employeefixture.h"
#include "frmOptions.h"
#include "frmtraining.h"
#include "mainwindowtest.h"
#include "reportlist.h"

using namespace qf;
using namespace qf::test;
using namespace fixture;

namespace {

// A date as each country writes it, day first or month first.
QString dateShownIn(bool us, const QDate& d) {
    return d.toString(us ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("dd/MM/yyyy"));
}

QString countryOf(bool us) {
    return us ? QStringLiteral("English (US)") : QStringLiteral("English (UK)");
}

// Tools > Options, the country chosen, OK.
void chooseCountry(MainWindowTest& mw, bool us) {
    QVERIFY(mw.choose("mnuToolsOptions"));
    frmOptions* options = mw.newest<frmOptions>();
    QVERIFY(options);
    type(options, "Combo3", countryOf(us));
    press(options, "Command1");
    QVERIFY(mw.windows<frmOptions>().isEmpty());
}

// The session works in one country, as stored.
void startIn(TestSession& ts, bool us) {
    ts.useLanguage(countryOf(us));
    Sql(ts.db(), "update options set language = ?").bind(countryOf(us)).exec();
}

// A control of a page that is made with the window: found without making the others.
template <class T> T* madeControl(QWidget* w, const char* name) {
    return w->findChild<T*>(QString::fromLatin1(name));
}

const QDate kStart(2020, 4, 3);
const QDate kFiledFrom(2019, 1, 2);
const QDate kLeave(2026, 2, 3);

// Ann Lee, a clerk since 3 April 2020, born 1 February 1980, a car since 6 May 2021, a
// job filed before it, a holiday and a day of sickness in February of this year.
int dateOrderEmployee(const QSqlDatabase& db) {
    const int id = addPerson(db, "Lee", "Ann",
                             {{"StartDate", kStart},
                              {"JHDate", kStart},
                              {"DOB", QDate(1980, 2, 1)},
                              {"AllocationDate", QDate(2021, 5, 6)},
                              {"Salary", 20000},
                              {"Position_ID", addPosition(db, "Clerk")}});
    filePeriod(db, id, kFiledFrom, kStart, "Trainee", 15000);
    insertRow(db, "Holiday",
              {{"person_id", id}, {"date_from", kLeave}, {"date_to", kLeave.addDays(1)}, {"days", 2}},
              "holiday_ID");
    insertRow(db, "Absence",
              {{"person_id", id}, {"startdate", kLeave}, {"enddate", kLeave}, {"days", 1}, {"reason", "S"}},
              "absence_ID");
    return id;
}

// A First Aid programme from 3 to 5 April 2020.
int dateOrderProgramme(const QSqlDatabase& db) {
    const int course = insertRow(db, "Courses", {{"Title", "First Aid"}}, "Course_ID");
    return insertRow(db, "Training",
                     {{"tdate", kStart},
                      {"Edate", kStart.addDays(2)},
                      {"TTime", "09:30"},
                      {"Course_ID", course},
                      {"Location", "Room 1"},
                      {"Instructor", "Ms Teach"},
                      {"Description", ""},
                      {"price", "12.5"}},
                     "Training_ID");
}

QString datesStored(const QSqlDatabase& db, const QString& sql) {
    return scalar(db, sql).toString();
}

} // namespace

class TestDateOrderRoads : public SessionTest {
    Q_OBJECT
private slots:
    // Both ways, with the employee's pages made before the change (shown again) or after
    // it (filled in the new order).
    void openWindowsShowTheNewOrder_data() {
        QTest::addColumn<bool>("us");
        QTest::addColumn<bool>("pagesFirst");
        QTest::newRow("UK to US, pages made before") << false << true;
        QTest::newRow("UK to US, pages made after") << false << false;
        QTest::newRow("US to UK, pages made before") << true << true;
        QTest::newRow("US to UK, pages made after") << true << false;
    }
    void openWindowsShowTheNewOrder() {
        QFETCH(bool, us);
        QFETCH(bool, pagesFirst);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        startIn(ts, us);
        const int id = dateOrderEmployee(ts.db());
        dateOrderProgramme(ts.db());
        const QDate bornTyped(1980, 2, 5);
        const QDate endTyped = kStart.addDays(3);
        const bool now = !us;
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            if (pagesFirst)
                buildAllPages(w);
            // Typed, not stored yet.
            auto* born = madeControl<QLineEdit>(w, "txtDOB");
            QCOMPARE(born->text(), dateShownIn(us, QDate(1980, 2, 1)));
            type(born, dateShownIn(us, bornTyped));

            QVERIFY(mw.choose("mnuTrainingEdit"));
            doubleClickRow(listOf(mw.newest<TrainingList>()), 0);
            frmtraining* t = mw.newest<frmtraining>();
            QVERIFY(t);
            QCOMPARE(shown(t, "Text1"), dateShownIn(us, kStart));
            type(t, "Text7", dateShownIn(us, endTyped));

            chooseCountry(mw, now);
            QCOMPARE(ts->shortdate.monthFirst(), now);

            QCOMPARE(born->text(), dateShownIn(now, bornTyped));
            QCOMPARE(madeControl<QLabel>(w, "Label32")->text(),
                     now ? QString("MM/DD/YYYY") : QString("DD/MM/YYYY"));
            QCOMPARE(shown(w, "txtStartDate"), dateShownIn(now, kStart));
            QCOMPARE(shown(w, "Text13"), dateShownIn(now, QDate(2021, 5, 6)));
            QCOMPARE(column(findControl<ReportList>(w, "ListView2")),
                     (QStringList{dateShownIn(now, kStart),
                                  dateShownIn(now, kFiledFrom) + u'-' + dateShownIn(now, kStart)}));
            QCOMPARE(column(findControl<ReportList>(w, "ListView8"), 0),
                     QStringList{dateShownIn(now, kLeave)});
            QCOMPARE(column(findControl<ReportList>(w, "ListView8"), 1),
                     QStringList{dateShownIn(now, kLeave.addDays(1))});
            auto* absences = findControl<ReportList>(w, "ListView6");
            QCOMPARE(column(absences, 0), QStringList{dateShownIn(now, kLeave)});
            QCOMPARE(shown(t, "Text1"), dateShownIn(now, kStart));
            QCOMPARE(shown(t, "Text7"), dateShownIn(now, endTyped));

            // The absence list is read as it shows: the day of sickness typed as it is now
            // written is the one listed.
            const FieldList sick{{"Text1", dateShownIn(now, kLeave)},
                                 {"Text2", dateShownIn(now, kLeave)},
                                 {"Text3", "1"},
                                 {"Text4", "Sickness"}};
            ts.dialogs.expect("frmabsence", fillAndPress(sick));
            ts.dialogs.expect("frmabsence", shownAgain(sick));
            QVERIFY(showPage(w, 11));
            press(w, "Command16");
            QCOMPARE(ts.prompter.texts(), QStringList{"Those dates are already booked as absent"});

            press(w, "cmdOK");
            QVERIFY(mw.windows<frmemployee>().isEmpty());
            press(t, "Command2");
            QVERIFY(mw.windows<frmtraining>().isEmpty());
            QCOMPARE(ts.prompter.texts().size(), 1);
        }
        QCOMPARE(datesStored(
                     ts.db(),
                     "select StartDate || ' ' || JHDate || ' ' || DOB || ' ' || AllocationDate from Person"),
                 QString("2020-04-03 2020-04-03 1980-02-05 2021-05-06"));
        QCOMPARE(datesStored(ts.db(), "select string_agg(date_from || ' ' || date_to, ',') from JobHistory"),
                 QString("2019-01-02 2020-04-03"));
        QCOMPARE(datesStored(ts.db(), "select string_agg(startdate || ' ' || enddate, ',') from Absence"),
                 QString("2026-02-03 2026-02-03"));
        QCOMPARE(datesStored(ts.db(), "select tdate || ' ' || Edate from Training"),
                 QString("2020-04-03 2020-04-06"));
    }

    // A new employee's start is today, written when its page is made: a page made after
    // the change writes it in the new order, and OK stores today.
    void newEmployeeStartsToday_data() {
        QTest::addColumn<bool>("us");
        QTest::newRow("UK to US") << false;
        QTest::newRow("US to UK") << true;
    }
    void newEmployeeStartsToday() {
        QFETCH(bool, us);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        startIn(ts, us);
        {
            MainWindowTest mw(ts);
            QVERIFY(mw.choose("mnuEmployeeNew"));
            frmemployee* w = mw.newest<frmemployee>();
            QVERIFY(w);
            type(madeControl<QLineEdit>(w, "txtFname"), "Ann");
            type(madeControl<QLineEdit>(w, "txtSurname"), "Lee");
            chooseCountry(mw, !us);
            QCOMPARE(shown(w, "txtStartDate"), dateShownIn(!us, ts.clock.today()));
            press(w, "cmdOK");
            QVERIFY(mw.windows<frmemployee>().isEmpty());
        }
        QCOMPARE(scalar(ts.db(), "select StartDate from Person").toDate(), ts.clock.today());
    }

    // A record dialog open with a typed date when the country changes shows it in the new
    // order, and OK stores the day typed.
    void openDialogShowsTheNewOrder_data() {
        QTest::addColumn<bool>("us");
        QTest::newRow("UK to US") << false;
        QTest::newRow("US to UK") << true;
    }
    void openDialogShowsTheNewOrder() {
        QFETCH(bool, us);
        TestSession& ts = testSession();
        QF_CONNECT(ts);
        startIn(ts, us);
        const int id = dateOrderEmployee(ts.db());
        const QDate from(2026, 6, 5), to(2026, 6, 8);
        {
            MainWindowTest mw(ts);
            frmemployee* w = openedFromTheList(mw, id);
            QVERIFY(w);
            ts.dialogs.expect("frmabsence", [&](QDialog& dlg) {
                type(&dlg, "Text1", dateShownIn(us, from));
                type(&dlg, "Text2", dateShownIn(us, to));
                chooseCountry(mw, !us);
                QCOMPARE(shown(&dlg, "Text1"), dateShownIn(!us, from));
                QCOMPARE(shown(&dlg, "Text2"), dateShownIn(!us, to));
                fillAndPress({{"Text3", "2"}, {"Text4", "Sickness"}})(dlg);
            });
            QVERIFY(showPage(w, 11));
            press(w, "Command16");
            QCOMPARE(ts.dialogs.pending(), 0);
            QCOMPARE(column(findControl<ReportList>(w, "ListView6"), 0),
                     (QStringList{dateShownIn(!us, from), dateShownIn(!us, kLeave)}));
            press(w, "Command30");
        }
        QCOMPARE(datesStored(ts.db(),
                             "select string_agg(startdate || ' ' || enddate, ',' order by startdate) "
                             "from Absence"),
                 QString("2026-02-03 2026-02-03,2026-06-05 2026-06-08"));
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestDateOrderRoads)
#include "test_dateorderroads.moc"
