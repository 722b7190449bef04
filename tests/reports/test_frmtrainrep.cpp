// The training report: blocks per programme with separators, the report by employee, the
// tabs, and what each search says.
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>

#include "frmTrainRep.h"
#include "reportfixture.h"
#include "reportlist.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;
using namespace reporttest;

namespace {

// Four employees: Ann active, Bob a leaver, Cy deleted, Dee active. Three courses, and five
// programmes, two of them deleted. The searches below read every expected row and message off this
// data.
struct TrainingReportFixture {
    TestSession ts;
    int ann = 0, bob = 0, cy = 0, dee = 0;

    // Returns false when connect reports an error text, so each test stops at its QVERIFY before
    // touching the database.
    bool setUp() {
        if (!ts.connect().isEmpty())
            return false;
        const QSqlDatabase db = ts.db();
        ann = addPerson(db, "Archer", "Ann");
        bob = addPerson(db, "Baker", "Bob", {{"HasLeft", 1}});
        cy = addPerson(db, "Cole", "Cy", {{"BlnDeleted", 1}});
        dee = addPerson(db, "Dunn", "Dee");
        // The title is stored with spaces around it, yet the course box is expected to list it as
        // plain "Fire".
        const int fire = insertRow(db, "Courses", {{"Title", " Fire "}}, "Course_ID");
        const int aid = insertRow(db, "Courses", {{"Title", "First Aid"}}, "Course_ID");
        const int unused = insertRow(db, "Courses", {{"Title", "Unused"}}, "Course_ID");
        // Inserts one Training row, then one PersonTraining link per person in the order given.
        // The course is a QVariant so that nullInt() can stand for a programme without a course.
        auto programme = [&](QVariant course, const char* from, int deleted, QList<int> people) {
            const int t = insertRow(db, "Training",
                                    {{"tdate", d(from)}, {"Course_ID", course}, {"BlnDeleted", deleted}},
                                    "Training_ID");
            for (int p : people)
                insertRowNoId(db, "PersonTraining", {{"person_id", p}, {"Training_ID", t}});
        };
        // Bob is linked before Ann, yet the report lists Archer before Baker: attendees are
        // ordered by name, not by when they were linked.
        programme(fire, "2004-03-01", 0, {bob, ann});
        programme(aid, "2004-04-02", 0, {cy, ann});
        // Deleted, and Dee's only programme, so the search by Dee finds no rows and says "There
        // are no matching records".
        programme(fire, "2004-06-01", 1, {ann, dee});
        // No course and no attendees: under All it is a single row holding only its date,
        // 03/05/2004, with the title and name empty.
        programme(nullInt(), "2004-05-03", 0, {});
        // The only programme of Unused is deleted, so the course still appears in the box but its
        // report is empty, with no message.
        programme(unused, "2004-07-01", 1, {ann});
        return true;
    }
};

// The cells of every row; a row with a key shows up as "key:" followed by it, since the
// report's rows carry none.
QList<QStringList> rowsWithKeys(const ReportList* list) {
    QList<QStringList> out;
    for (const ReportRow& r : list->rows()->rows())
        out.append(r.key.isEmpty() ? r.cells : QStringList{"key:" + r.key});
    return out;
}

// The report by course of a new window for the choice typed into the course box.
QList<QStringList> courseReport(TestSession& ts, const QString& choice) {
    // Each call builds and destroys its own window; loadall fills the boxes before the choice is
    // typed.
    frmTrainRep w(ts.session());
    w.loadall();
    type(w.Combo1, choice);
    press(w.Command1);
    return rowsWithKeys(w.ListView1);
}

} // namespace

class TestFrmTrainRep : public QObject {
    Q_OBJECT
private slots:
    void init() { failOnDriverWarnings(); }

    // Reports > Training as a user works it: all courses, then an employee, then Close.
    void roadThroughTheMainWindow() {
        TrainingReportFixture f;
        QVERIFY(f.setUp());
        // Swaps in the production navigator for the test and puts the test navigator back when m
        // goes out of scope.
        MainWindow m(f.ts);
        m.trigger("mnuReportsTraining");
        auto* w = m.onlyChild<frmTrainRep>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Training Report"));
        QCOMPARE(w->parentWidget()->pos(), QPoint(0, 0));
        QStringList courses;
        for (int i = 0; i < w->Combo1->count(); ++i)
            courses << w->Combo1->itemText(i);
        // All comes last, after the three courses, including Unused, whose only programme is
        // deleted.
        QCOMPARE(courses, QStringList({"Fire", "First Aid", "Unused", "All"}));
        // Four entries, one per employee added in setUp, the deleted Cy included.
        QCOMPARE(w->Combo2->count(), 4); // leavers and deleted employees too

        // No other entry begins with "Al", so the two keys select All.
        typeAhead(w->Combo1, "Al");
        press(w->Command1);
        // Each programme is a block: its first row carries the date as dd/MM/yyyy and the title,
        // and later attendees leave both empty. A blank row separates blocks, with none after the
        // last. The deleted June and July programmes are absent.
        const QList<QStringList> all = {
            {"01/03/2004", "Fire", "Archer, Ann"},
            {"", "", "Baker, Bob"},
            {"", "", ""},
            {"02/04/2004", "First Aid", "Archer, Ann"},
            {"", "", "Cole, Cy"},
            {"", "", ""},
            {"03/05/2004", "", ""},
        };
        QCOMPARE(rowsWithKeys(w->ListView1), all);

        // Switching to the employee tab empties the list and the course box.
        w->SSTab1->setCurrentIndex(1);
        QVERIFY(w->ListView1->isEmpty());
        QCOMPARE(w->Combo1->currentText(), QString());
        // Typing Cy's id picks the entry that begins with it, "<id> - Cole, Cy".
        typeAhead(w->Combo2, QString::number(f.cy));
        QCOMPARE(w->Combo2->currentText(), QString("%1 - Cole, Cy").arg(f.cy));
        press(w->Command3);
        // By employee, each row is one programme, and the name column stays empty.
        QCOMPARE(rowsWithKeys(w->ListView1), QList<QStringList>({{"02/04/2004", "First Aid", ""}}));
        QCOMPARE(f.ts.prompter.texts(), QStringList());

        // Command2 is pressed by object name; closing leaves no child frame in the main window.
        press(w, "Command2");
        QCOMPARE(openChildFrames(&m.main), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // Attendees of a programme by name whatever the letter case, the same name by
    // employee id: for all courses and for one.
    void attendeeOrder() {
        // A fresh session without the fixture, so the programme holds only these four attendees.
        TestSession ts;
        QVERIFY(ts.connect().isEmpty());
        const QSqlDatabase db = ts.db();
        const int bea = addPerson(db, "smith", "Bea");
        const int alan = addPerson(db, "Smith", "alan");
        const int alan2 = addPerson(db, "SMITH", "Alan");
        const int zoe = addPerson(db, "Adams", "Zoe");
        const int course = insertRow(db, "Courses", {{"Title", "Safety"}}, "Course_ID");
        const int t =
            insertRow(db, "Training", {{"tdate", d("2004-03-01")}, {"Course_ID", course}}, "Training_ID");
        // Linked out of name order. In the expected rows, "Smith, alan" and "SMITH, Alan", equal
        // apart from case, appear in the order the two were added.
        for (int p : {bea, alan2, zoe, alan})
            insertRowNoId(db, "PersonTraining", {{"person_id", p}, {"Training_ID", t}});
        const QList<QStringList> expected = {{"01/03/2004", "Safety", "Adams, Zoe"},
                                             {"", "", "Smith, alan"},
                                             {"", "", "SMITH, Alan"},
                                             {"", "", "smith, Bea"}};
        // Both the All report and the single-course report must give the same rows.
        for (const QString& choice : {QString("All"), QString("Safety")})
            QCOMPARE(courseReport(ts, choice), expected);
    }

    // Employees and programmes whose ids lie far apart: the same blocks, programmes in the
    // order they were made, attendees by name, for all courses and for one.
    void idsFarApart() {
        TestSession ts;
        QVERIFY(ts.connect().isEmpty());
        const QSqlDatabase db = ts.db();
        const int young = addPerson(db, "Young", "Yvonne");
        // Abbot's id is set near the int maximum of 2147483647, far from Young's.
        const int abbot = addPerson(db, "Abbot", "Al", {{"Person_ID", 2000000000}});
        const int course = insertRow(db, "Courses", {{"Title", "Safety"}}, "Course_ID");
        // The 2005 programme is given a large explicit id and is made first, yet its block comes
        // last: blocks follow tdate here.
        const int later = insertRow(
            db, "Training", {{"Training_ID", 1500000000}, {"tdate", d("2005-03-01")}, {"Course_ID", course}},
            "Training_ID");
        const int first =
            insertRow(db, "Training", {{"tdate", d("2004-03-01")}, {"Course_ID", course}}, "Training_ID");
        // A programme with no attendees still gets a block: its date and title with an empty name,
        // then the separator.
        insertRow(db, "Training", {{"Training_ID", 1000000000}, {"tdate", d("2004-09-01")}, {"Course_ID", course}},
                  "Training_ID");
        for (int t : {later, first})
            for (int p : {young, abbot})
                insertRowNoId(db, "PersonTraining", {{"person_id", p}, {"Training_ID", t}});
        const QList<QStringList> expected = {{"01/03/2004", "Safety", "Abbot, Al"},
                                             {"", "", "Young, Yvonne"},
                                             {"", "", ""},
                                             {"01/09/2004", "Safety", ""},
                                             {"", "", ""},
                                             {"01/03/2005", "Safety", "Abbot, Al"},
                                             {"", "", "Young, Yvonne"}};
        for (const QString& choice : {QString("All"), QString("Safety")})
            QCOMPARE(courseReport(ts, choice), expected);
    }

    void searches_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text"); // "#ann" and so on: that employee's entry
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("one course") << 0 << "Fire"
                                    << QList<QStringList>{{"01/03/2004", "Fire", "Archer, Ann"},
                                                          {"", "", "Baker, Bob"}}
                                    << "";
        QTest::newRow("course with only deleted programmes") << 0 << "Unused" << QList<QStringList>() << "";
        // A blank course choice gives the prompt instead of a report.
        QTest::newRow("no course") << 0 << " " << QList<QStringList>()
                                   << "Please select a course or select all to display all courses";
        // Text that is only the start of a course name matches nothing: no rows and no message.
        QTest::newRow("text that is no course") << 0 << "Fir" << QList<QStringList>() << "";
        // Ann's April programme before her March one. Her deleted June Fire and July Unused
        // programmes are left out.
        QTest::newRow("employee, newest first")
            << 1 << "#ann" << QList<QStringList>{{"02/04/2004", "First Aid", ""}, {"01/03/2004", "Fire", ""}}
            << "";
        // Leaving does not hide Bob's past training.
        QTest::newRow("leaver") << 1 << "#bob" << QList<QStringList>{{"01/03/2004", "Fire", ""}} << "";
        QTest::newRow("only deleted programmes")
            << 1 << "#dee" << QList<QStringList>() << "There are no matching records";
        QTest::newRow("no employee") << 1 << "" << QList<QStringList>()
                                     << "Please select an employee to report on";
    }
    void searches() {
        QFETCH(int, tab);
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, message);
        TrainingReportFixture f;
        QVERIFY(f.setUp());
        frmTrainRep w(f.ts.session());
        w.loadall();
        w.SSTab1->setCurrentIndex(tab);
        const QHash<QString, int> people = {{"#ann", f.ann}, {"#bob", f.bob}, {"#dee", f.dee}};
        // Turns a placeholder such as "#ann" into the text Combo2 shows for that employee, "<id> -
        // Archer, Ann".
        if (people.contains(text))
            text = QString("%1 - %2")
                       .arg(people.value(text))
                       .arg(text == "#ann"   ? "Archer, Ann"
                            : text == "#bob" ? "Baker, Bob"
                                             : "Dunn, Dee");
        // Tab 0 uses the course box and Command1; tab 1 uses the employee box and Command3.
        type(tab == 0 ? w.Combo1 : w.Combo2, text);
        press(tab == 0 ? w.Command1 : w.Command3);
        QCOMPARE(rowsWithKeys(w.ListView1), rows);
        // An empty message in the data means the search must show no prompt at all.
        QCOMPARE(f.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // A search whose read fails shows the error; the window stays usable.
    void failedSearch() {
        TrainingReportFixture f;
        QVERIFY(f.setUp());
        frmTrainRep w(f.ts.session());
        w.loadall();
        // With the link table renamed, the All report's read fails after the boxes were already
        // filled.
        execDirect(f.ts.db(), "alter table PersonTraining rename to gone");
        type(w.Combo1, "All");
        press(w.Command1);
        // Exactly one prompt, titled with an error code; the list is left empty rather than partly
        // filled.
        QCOMPARE(f.ts.prompter.shown().size(), 1);
        QVERIFY(f.ts.prompter.shown().first().title.startsWith("Error Code : "));
        QVERIFY(w.ListView1->isEmpty());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmTrainRep)
#include "test_frmtrainrep.moc"
