// The attendance month grid: who it lists for which month, the codes GO works out, the
// arrows across year ends, the export, and the double-click that opens an employee.
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

#include "frmsickness.h"
#include "reportfixture.h"
#include "reportlist.h"
#include "sheetreader.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using namespace reporttest;

namespace {

// Today is Tuesday 10 March 2026 (the test clock); 1 March 2026 is a Sunday.
struct SicknessFixture {
    TestSession ts;
    int ann = 0, ben = 0, cal = 0, dot = 0, eve = 0;

    bool setUp() {
        if (!ts.connect().isEmpty())
            return false;
        const QSqlDatabase db = ts.db();
        ann = addPerson(db, "Archer", "Ann", {{"StartDate", d("2020-01-01")}});
        ben = addPerson(db, "Baker", "Ben", {{"StartDate", d("2026-03-04")}});
        cal = addPerson(db, "Cole", "Cal", {{"StartDate", d("2026-03-20")}});
        dot = addPerson(db, "Dunn", "Dot",
                        {{"StartDate", d("2019-01-01")}, {"HasLeft", 1}, {"FinishDate", d("2026-03-05")}});
        eve = addPerson(db, "Eden", "Eve",
                        {{"StartDate", d("2019-01-01")}, {"HasLeft", 1}, {"FinishDate", d("2026-02-10")}});
        addPerson(db, "Fox", "Fay", {{"StartDate", d("2019-01-01")}, {"BlnDeleted", 1}});
        addPerson(db, "Gray", "Gus"); // no start date

        addHoliday(db, ann, "2026-03-02", "2026-03-02", "0.5");
        addAbsence(db, ann, "2026-03-03", "2026-03-03", "1", "S");
        addHoliday(db, ann, "2026-03-05", "2026-03-05", "1");
        addAbsence(db, ben, "2026-02-26", "2026-03-03", "4", "U");
        const int course = insertRow(db, "Courses", {{"Title", "Fire"}}, "Course_ID");
        auto programme = [&](const char* from, const char* to, int deleted) {
            const int t = insertRow(db, "Training",
                                    {{"tdate", d(from)},
                                     {"Edate", to ? QVariant(d(to)) : nullDate()},
                                     {"Course_ID", course},
                                     {"BlnDeleted", deleted}},
                                    "Training_ID");
            insertRowNoId(db, "PersonTraining", {{"person_id", ann}, {"Training_ID", t}});
        };
        programme("2026-03-04", "2026-03-06", 0);
        programme("2026-03-09", "2026-03-09", 1); // deleted: paints nothing
        programme("2026-03-11", nullptr, 0);      // no end date: its start day
        return true;
    }
};

QStringList names(const ReportList* list) {
    return column(list, 0);
}

// Presses GO, answering the one-second pause.
void go(TestSession& ts, frmsickness& w) {
    ts.dialogs.expect("frmprogress2", [](QDialog&) {});
    press(w.Command1);
}

void clickHeader(ReportList* list, int column) {
    QHeaderView* h = list->header();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(column) + 4, 4));
}

} // namespace

class TestFrmSickness : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Who is listed: from the menu (today, no leavers), then after the box and the arrows
    // (the last day of the month shown, leavers who finished on or after its first day).
    void whoIsListed_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("listed");
        for (const char* language : {"English (UK)", "English (US)"}) {
            const QString l = QString::fromLatin1(language);
            QTest::addRow("menu, %s", language)
                << l << QStringList() << QStringList{"Archer, Ann", "Baker, Ben"};
            QTest::addRow("leavers ticked, %s", language)
                << l << QStringList{"tick"}
                << QStringList{"Archer, Ann", "Baker, Ben", "Cole, Cal", "Dunn, Dot"};
            QTest::addRow("ticked and unticked, %s", language)
                << l << QStringList{"tick", "untick"}
                << QStringList{"Archer, Ann", "Baker, Ben", "Cole, Cal"};
            QTest::addRow("February with leavers, %s", language)
                << l << QStringList{"tick", "previous"}
                << QStringList{"Archer, Ann", "Dunn, Dot", "Eden, Eve"};
            QTest::addRow("back to March, %s", language)
                << l << QStringList{"tick", "previous", "next"}
                << QStringList{"Archer, Ann", "Baker, Ben", "Cole, Cal", "Dunn, Dot"};
        }
    }
    void whoIsListed() {
        QFETCH(QString, language);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, listed);
        SicknessFixture f;
        QVERIFY(f.setUp());
        f.ts.useLanguage(language);
        frmsickness w(f.ts.session());
        QVERIFY(w.loadall(f.ts.clock.today(), false));
        for (const QString& step : steps) {
            if (step == "tick" || step == "untick")
                w.Check1->setChecked(step == "tick");
            else
                press(step == "previous" ? w.Image1 : w.Image2);
        }
        QCOMPARE(names(w.ListView1), listed);
        QCOMPARE(f.ts.prompter.texts(), QStringList());
    }

    // Personnel > Employee > Attendance/Sickness Report as a user works it: GO, Export, then a
    // double-click that opens the employee and closes the grid.
    void roadThroughTheMainWindow() {
        SicknessFixture f;
        QVERIFY(f.setUp());
        MainWindow m(f.ts);
        m.trigger("mnuEmployeeSick");
        auto* w = m.onlyChild<frmsickness>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Attendance/Sickness report"));
        QCOMPARE(w->Label1->text(), QString("March : 2026"));
        QVERIFY(!w->Command2->isEnabled());
        QCOMPARE(names(w->ListView1), QStringList({"Archer, Ann", "Baker, Ben"}));

        go(f.ts, *w);
        QCOMPARE(f.ts.dialogs.ran(), QStringList{"frmprogress2"});
        QVERIFY(w->Command2->isEnabled());
        QCOMPARE(w->parentWidget()->width(), 986); // the frame around it
        auto row = [&](int r) { return w->ListView1->rows()->row(r).cells.mid(1, 12); };
        QCOMPARE(row(0), QStringList({"W", "H/", "S", "C", "H", "C", "W", "W", "x", "x", "C", " "}));
        QCOMPARE(row(1), QStringList({"W", "U", "U", "x", "x", "x", "W", "W", "x", "x", " ", " "}));
        const ReportRow& ann = w->ListView1->rows()->row(0);
        QCOMPARE(ann.cellColors.value(1), QColor(255, 0, 0));
        QCOMPARE(ann.cellColors.value(2), QColor());
        QCOMPARE(ann.cells.value(31), QString(" "));

        press(w->Command2);
        QCOMPARE(f.ts.desktop.documents.size(), 1);
        const SheetContents sheet = readSheet(f.ts.desktop.documents.first());
        QCOMPARE(sheet.title, QString("Attendance for the month of March : 2026"));
        QCOMPARE(sheet.cell(1, 1)->text, QString("Name/Day"));
        QCOMPARE(sheet.cell(1, 32)->number, 31.0);
        QVERIFY(!sheet.cell(1, 33));
        QVERIFY(sheet.cell(1, 2)->redFill && sheet.cell(2, 2)->redFill && sheet.cell(3, 2)->redFill);
        QVERIFY(!sheet.cell(1, 3)->redFill);
        QCOMPARE(sheet.cell(2, 1)->text, QString("Archer, Ann"));
        QCOMPARE(sheet.cell(2, 3)->text, QString("H/"));
        QCOMPARE(sheet.cell(2, 12)->text, QString("C")); // the programme without an end date
        QCOMPARE(sheet.cell(2, 13)->text, QString(" "));
        QCOMPARE(sheet.cell(3, 12)->text, QString(" "));
        for (const SheetCell& c : sheet.cells)
            QVERIFY(c.text != "W");
        QVERIFY(!sheet.cell(4, 1));

        clickRow(w->ListView1, 1);
        doubleClickRow(w->ListView1, 1);
        const auto after = m.main.mdiArea()->subWindowList();
        QCOMPARE(after.size(), 1);
        QCOMPARE(after.first()->widget()->objectName(), QString("frmemployee"));
        QCOMPARE(after.first()->widget()->windowTitle(), QString("Employee : Baker , Ben : %1").arg(f.ben));
        m.main.mdiArea()->closeAllSubWindows();
        flush();
        QCOMPARE(openChildFrames(&m.main), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // An employee another user deleted after the grid was filled: the double-click on the
    // row tells it as a message of its own, not as an error, opens nothing and drops the
    // row, from the export too; the grid stays, and opens the next employee chosen.
    void employeeDeletedMeanwhile() {
        SicknessFixture f;
        QVERIFY(f.setUp());
        TestSession other;
        QF_CONNECT_BESIDE(other, f.ts);
        MainWindow m(f.ts);
        m.trigger("mnuEmployeeSick");
        QPointer<frmsickness> w = m.onlyChild<frmsickness>();
        QVERIFY(w);
        go(f.ts, *w);
        Sql(other.db(), "update Person set BlnDeleted = 1 where Person_ID = ?").bind(f.ann).exec();
        doubleClickRow(w->ListView1, 0);
        QCOMPARE(
            f.ts.prompter.texts(),
            QStringList{QString("The employee could not be opened. There is no employee with the Personnel "
                                "Number %1: someone else may have deleted the employee.")
                            .arg(f.ann)});
        QCOMPARE(f.ts.prompter.shown().first().title, QString());
        QCOMPARE(m.onlyChild<frmsickness>(), w.data());
        QCOMPARE(names(w->ListView1), QStringList{"Baker, Ben"});
        press(w->Command2);
        QCOMPARE(f.ts.desktop.documents.size(), 1);
        const SheetContents sheet = readSheet(f.ts.desktop.documents.first());
        QCOMPARE(sheet.cell(2, 1)->text, QString("Baker, Ben"));
        QVERIFY(!sheet.cell(3, 1));

        doubleClickRow(w->ListView1, 0);
        QVERIFY(!w);
        const auto subs = m.main.mdiArea()->subWindowList();
        QCOMPARE(subs.size(), 1);
        QWidget* employee = subs.first()->widget();
        QCOMPARE(employee->objectName(), QString("frmemployee"));
        QCOMPARE(employee->windowTitle(), QString("Employee : Baker , Ben : %1").arg(f.ben));
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        m.main.mdiArea()->closeAllSubWindows();
        flush();
        QCOMPARE(openChildFrames(&m.main), 0);
        QF_VERIFY_CLEAN(f.ts);
        QF_VERIFY_CLEAN(other);
    }

    // A leaver listed through Include Leavers is in work up to the finish date and, like
    // before a start date, not after it: on screen and in the workbook.
    void leaverNotInWorkAfterFinishing() {
        SicknessFixture f;
        QVERIFY(f.setUp());
        addAbsence(f.ts.db(), f.dot, "2026-03-05", "2026-03-06", "2", "U"); // painted as before
        MainWindow m(f.ts);
        m.trigger("mnuEmployeeSick");
        auto* w = m.onlyChild<frmsickness>();
        QVERIFY(w);
        type(w->Check1, "ticked");
        go(f.ts, *w);
        QCOMPARE(w->ListView1->text(3, 0), QString("Dunn, Dot")); // left on Thursday the 5th
        const QStringList dot = w->ListView1->rows()->row(3).cells.mid(1, 31);
        QCOMPARE(dot.mid(0, 12), QStringList({"W", "x", "x", "x", "U", "U", "W", "W", "", "", "", ""}));
        QCOMPARE(dot.count("x"), 3);
        QCOMPARE(dot.count(" "), 0); // no day still to come in work either

        press(w->Command2);
        QCOMPARE(f.ts.desktop.documents.size(), 1);
        const SheetContents sheet = readSheet(f.ts.desktop.documents.first());
        auto text = [&](int day) {
            const SheetCell* c = sheet.cell(5, day + 1);
            return c ? c->text : QString();
        };
        QCOMPARE(sheet.cell(5, 1)->text, QString("Dunn, Dot"));
        QStringList exported;
        for (int day = 2; day <= 12; ++day)
            exported << text(day);
        QCOMPARE(exported, QStringList({"x", "x", "x", "U", "U", "", "", "", "", "", ""}));
        QCOMPARE(text(31), QString());
        QCOMPARE(sheet.cell(3, 12)->text, QString(" ")); // Ben, still employed, after today
        QF_VERIFY_CLEAN(f.ts);
    }

    // GO twice gives the same grid; a leap February makes the window narrower.
    void goAgainAndEmptyList() {
        SicknessFixture f;
        QVERIFY(f.setUp());
        frmsickness w(f.ts.session());
        w.loadall(f.ts.clock.today(), false);
        go(f.ts, w);
        const auto first = w.ListView1->rows()->rows();
        go(f.ts, w);
        QCOMPARE(w.ListView1->rows()->rows().size(), first.size());
        for (int r = 0; r < first.size(); ++r)
            QCOMPARE(w.ListView1->rows()->row(r).cells, first.at(r).cells);

        // GO on an empty list: both wait windows, nothing painted, Export enabled.
        f.ts.clock.set(d("2024-02-10"));
        frmsickness leap(f.ts.session());
        go(f.ts, leap);
        QVERIFY(leap.Command2->isEnabled());
        QCOMPARE(leap.width(), 924);
        QCOMPARE(leap.Label1->text(), QString("February : 2024"));
        QCOMPARE(f.ts.dialogs.ran().size(), 3);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Without the template the export says so; the grid stays as it was and no file is left.
    void exportWithoutTemplate() {
        SicknessFixture f;
        QVERIFY(f.setUp());
        frmsickness w(f.ts.session());
        w.loadall(f.ts.clock.today(), false);
        go(f.ts, w);
        const auto before = w.ListView1->rows()->rows();
        press(w.Command2);
        QCOMPARE(f.ts.prompter.texts(),
                 QStringList{"Please ensure you have excel on your machine and try again."});
        QCOMPARE(QDir(f.ts->paths().exports()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(f.ts.desktop.documents, QStringList());
        QCOMPARE(w.ListView1->rows()->rows().size(), before.size());
        QCOMPARE(w.ListView1->rows()->row(0).cells, before.first().cells);
        QVERIFY(w.Command2->isEnabled());
    }

    void arrowsAcrossYearEnds_data() {
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<QString>("caption");
        QTest::newRow("January, previous") << "2026-01-15"
                                           << "Image1"
                                           << "December : 2025";
        QTest::newRow("December, next") << "2025-12-31"
                                        << "Image2"
                                        << "January : 2026";
        QTest::newRow("March, previous") << "2026-03-10"
                                         << "Image1"
                                         << "February : 2026";
        QTest::newRow("March, next") << "2026-03-10"
                                     << "Image2"
                                     << "April : 2026";
    }
    void arrowsAcrossYearEnds() {
        QFETCH(QString, today);
        QFETCH(QString, arrow);
        QFETCH(QString, caption);
        SicknessFixture f;
        QVERIFY(f.setUp());
        f.ts.clock.set(QDate::fromString(today, Qt::ISODate));
        frmsickness w(f.ts.session());
        w.loadall(f.ts.clock.today(), false);
        go(f.ts, w);
        press(&w, arrow.toLatin1().constData());
        QCOMPARE(w.Label1->text(), caption);
        QVERIFY(!w.Command2->isEnabled());
        // Codes only after the next GO: every day cell is empty.
        QVERIFY(w.ListView1->count() > 0);
        for (int r = 0; r < w.ListView1->count(); ++r) {
            for (int c = 1; c < w.ListView1->rows()->columnCount(); ++c)
                QCOMPARE(w.ListView1->text(r, c), QString());
        }
        go(f.ts, w);
        QVERIFY(w.Command2->isEnabled());
    }

    // The list stays sorted by the column the user clicked, also when it is filled again.
    void sortKeptOnReload() {
        SicknessFixture f;
        QVERIFY(f.setUp());
        addPerson(f.ts.db(), " Zed", "Zoe", {{"StartDate", d("2020-01-01")}}); // first by the stored name
        frmsickness w(f.ts.session());
        w.show();
        w.loadall(f.ts.clock.today(), false);
        QCOMPARE(names(w.ListView1).first(), QString("Zed, Zoe"));
        clickHeader(w.ListView1, 0);
        QCOMPARE(names(w.ListView1).last(), QString("Zed, Zoe"));
        w.Check1->setChecked(true);
        QCOMPARE(names(w.ListView1),
                 QStringList({"Archer, Ann", "Baker, Ben", "Cole, Cal", "Dunn, Dot", "Zed, Zoe"}));
    }

    // A double-click on an empty list does nothing; on a row it opens that employee and
    // closes the grid.
    void doubleClick() {
        SicknessFixture f;
        QVERIFY(f.setUp());
        f.ts.clock.set(d("2000-01-10")); // nobody had started yet
        QPointer<frmsickness> empty = new frmsickness(f.ts.session());
        f.ts.navigator.addChild(empty);
        QVERIFY(empty->loadall(f.ts.clock.today(), false));
        QVERIFY(empty->ListView1->isEmpty());
        doubleClickRow(empty->ListView1, -1);
        QVERIFY(empty);
        QCOMPARE(f.ts.navigator.calls, QStringList{"addChild frmsickness"});
        empty->unload();

        f.ts.clock.set(d("2026-03-10"));
        QPointer<frmsickness> w = new frmsickness(f.ts.session());
        f.ts.navigator.addChild(w);
        QVERIFY(w->loadall(f.ts.clock.today(), false));
        clickRow(w->ListView1, 0);
        doubleClickRow(w->ListView1, 0);
        QCOMPARE(f.ts.navigator.calls.last(), QString("openEmployee %1").arg(f.ann));
        QVERIFY(!w);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A read that fails during GO is shown; the holidays fail alone, the rest stands.
    void goFailures_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("annWeek");
        QTest::newRow("holidays") << "Holiday" << QStringList({"W", "x", "S", "C", "C", "C", "W"});
        QTest::newRow("absences") << "Absence" << QStringList({"W", "x", "x", "x", "x", "x", "W"});
    }
    void goFailures() {
        QFETCH(QString, table);
        QFETCH(QStringList, annWeek);
        SicknessFixture f;
        QVERIFY(f.setUp());
        frmsickness w(f.ts.session());
        w.loadall(f.ts.clock.today(), false);
        execDirect(f.ts.db(), "alter table " + table + " rename to gone");
        go(f.ts, w);
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QVERIFY(f.ts.prompter.shown().first().title.startsWith("Error Code : "));
        QCOMPARE(w.ListView1->rows()->row(0).cells.mid(1, 7), annWeek);
        QVERIFY(w.Command2->isEnabled());
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmSickness)
#include "test_frmsickness.moc"
