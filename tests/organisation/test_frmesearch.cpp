// The employee search: every criterion of its four tabs, and opening a result.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "frmesearch.h"
#include "reportlist.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

namespace {

// Ids run 1.. in the order of insertion in a fresh database.
void people(const QSqlDatabase& db) {
    // Stored with surrounding spaces, yet the combo lists Clerk and the position search matches
    // Clerk, so lookup names are trimmed.
    const int p1 = insertRow(db, "Position", {{"Position_name", " Clerk "}}, "PositionID");
    const int p2 = insertRow(db, "Position", {{"Position_name", "Manager"}}, "PositionID");
    const int l1 = insertRow(db, "Location", {{"Location", "Leeds"}}, "Location_ID");
    const int l2 = insertRow(db, "Location", {{"Location", "York"}}, "Location_ID");
    const int d1 = insertRow(db, "Department", {{"Department", "Sales"}}, "Department_ID");
    const int d2 = insertRow(db, "Department", {{"Department", "IT"}}, "Department_ID");
    // Every Smith-like row shares department, position, location, line manager and start date,
    // differing only in the deleted and manager flags; row 8 thus meets every criterion row 1
    // does, and a result holding Smith once shows deleted rows are left out.
    auto smithLike = [&](const QString& firstNames, int deleted, int isManager) {
        return addPerson(db, "Smith", firstNames,
                         {{"DOB", QDate(1970, 5, 6)},
                          {"BlnDeleted", deleted},
                          {"IsManager", isManager},
                          {"Department_ID", d1},
                          {"Position_ID", p1},
                          {"Location_ID", l1},
                          {"Line_Manager", "Boss, Big"},
                          {"StartDate", QDate(2020, 3, 1)}});
    };
    smithLike("John", 0, 0); // 1
    // A lower-case surname that starts with Smith, a leaver, with other lookups and its line
    // manager in lower case, so case handling and the leavers boxes each change whether it is
    // found.
    addPerson(db, "smithers", "Anne",
              {{"HasLeft", 1},
               {"Department_ID", d2},
               {"Position_ID", p1},
               {"Location_ID", l2},
               {"Line_Manager", "boss, big"},
               {"StartDate", QDate(2019, 1, 15)},
               {"FinishDate", QDate(2023, 6, 30)}}); // 2
    addPerson(db, "O'Brien", "Pat",
              {{"Position_ID", p2}, {"Location_ID", l1}, {"StartDate", QDate(2021, 2, 1)}}); // 3
    // Rows 4 to 7 come in pairs that differ only where the first has % or _, so a search reading
    // those as LIKE wildcards would return both rows of a pair.
    addPerson(db, "100%Jones", "Al");                                                        // 4
    addPerson(db, "100xJones", "Bo");                                                        // 5
    addPerson(db, "a_b", "Cy");                                                              // 6
    addPerson(db, "axb", "Di");                                                              // 7
    smithLike("Deleted", 1, 1);                                          // 8: matches everything, but deleted
    addPerson(db, "Boss", "Big", {{"IsManager", 1}});                    // 9
    // A manager who has left; the manager combo must still list him.
    addPerson(db, "Old", "Manager", {{"HasLeft", 1}, {"IsManager", 1}}); // 10
}

// Connects, sets the language, seeds the people and opens the search window; the destructor
// deletes the window, which is a no-op if it already closed itself and the QPointer is null.
struct Search {
    TestSession& ts;
    QPointer<frmesearch> w;
    bool ok = false;
    explicit Search(TestSession& session, const QString& language = "English (UK)") : ts(session) {
        // A non-empty result from connect leaves ok false and w null, and each test checks ok
        // before touching the window.
        if (!ts.connect().isEmpty())
            return;
        ts.useLanguage(language);
        people(ts.db());
        w = new frmesearch(ts.session());
        ts.session().navigator().addChild(w);
        ok = true;
    }
    ~Search() { delete w; }
    template <class T> T* get(const char* name) { return needControl<T>(w, name); }
    QLineEdit* edit(const char* name) { return get<QLineEdit>(name); }
    void click(const char* name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    ReportList* list() { return get<ReportList>("ListView1"); }
    // Column 1 of the result list joined with commas, in the order shown, so each expected string
    // fixes the order too.
    QString surnames() { return column(list(), 1).join(u','); }
    // Picks the item with exactly that text if one exists, otherwise types it into the edit, so
    // tests can enter text the list lacks, such as Cler or clerk.
    void choose(const char* comboName, const QString& text) {
        QComboBox* c = get<QComboBox>(comboName);
        const int i = c->findText(text);
        if (i >= 0)
            c->setCurrentIndex(i);
        else
            c->setEditText(text);
    }
};

} // namespace

class TestFrmESearch : public SessionTest {
    Q_OBJECT
private slots:
    // Columns: personnel number, surname text, whether leavers are ticked, the expected surnames
    // in list order, and the single expected message or empty for none.
    void general_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        // Without criteria every current, undeleted person is listed; a_b comes before Boss, which
        // an order by character code with upper case first would not give.
        QTest::newRow("everyone current") << ""
                                          << "" << false << "100%Jones,100xJones,a_b,axb,Boss,O'Brien,Smith"
                                          << "";
        QTest::newRow("everyone") << ""
                                  << "" << true
                                  << "100%Jones,100xJones,a_b,axb,Boss,O'Brien,Old,Smith,smithers"
                                  << "";
        // A surname prefix is matched whatever its case; with leavers unticked, smithers, who has
        // left, drops out.
        QTest::newRow("prefix, current only") << ""
                                              << "smith" << false << "Smith"
                                              << "";
        QTest::newRow("prefix, mixed case") << ""
                                            << "SmItH" << true << "Smith,smithers"
                                            << "";
        // mith occurs inside Smith but does not begin it, so nothing is found: the surname text
        // matches from the start only.
        QTest::newRow("prefix only, not inside") << ""
                                                 << "mith" << true << ""
                                                 << "";
        QTest::newRow("apostrophe") << ""
                                    << "o'b" << false << "O'Brien"
                                    << "";
        // Only 100%Jones is found, not 100xJones, so % is matched as itself; likewise a_ finds a_b
        // but not axb.
        QTest::newRow("percent matches itself") << ""
                                                << "100%" << false << "100%Jones"
                                                << "";
        QTest::newRow("underscore matches itself") << ""
                                                   << "a_" << false << "a_b"
                                                   << "";
        // No surname begins with %, so nothing is found; read as a wildcard it would have matched
        // everyone.
        QTest::newRow("lone percent") << ""
                                      << "%" << true << ""
                                      << "";
        QTest::newRow("backslash") << ""
                                   << "\\" << true << ""
                                   << "";
        QTest::newRow("number") << "1"
                                << "" << false << "Smith"
                                << "";
        // Blanks around the number are ignored.
        QTest::newRow("number with blanks") << " 1 "
                                            << "" << false << "Smith"
                                            << "";
        // Number 2 belongs to smithers, a leaver, found only when leavers are ticked; number 8 is
        // deleted and is never found.
        QTest::newRow("leaver's number") << "2"
                                         << "" << false << ""
                                         << "";
        QTest::newRow("leaver's number, leavers ticked") << "2"
                                                         << "" << true << "smithers"
                                                         << "";
        QTest::newRow("deleted employee's number") << "8"
                                                   << "" << true << ""
                                                   << "";
        // With a number given, MIT matches inside Smith, whereas mith alone found nothing, and a
        // surname that does not fit excludes the row.
        QTest::newRow("number and text inside surname") << "1"
                                                        << "MIT" << false << "Smith"
                                                        << "";
        QTest::newRow("number and other surname") << "1"
                                                  << "Jones" << false << ""
                                                  << "";
        // Anything but a whole number is refused with a message and no results, whether it carries
        // extra words or a decimal point.
        QTest::newRow("number that is no number") << "1 or 1=1"
                                                  << "" << true << ""
                                                  << "Please enter the personnel number as a whole number";
        QTest::newRow("decimal number") << "1.5"
                                        << "" << true << ""
                                        << "Please enter the personnel number as a whole number";
    }
    void general() {
        QFETCH(QString, number);
        QFETCH(QString, surname);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        Search s(testSession());
        QVERIFY(s.ok);
        s.edit("Text4")->setText(number);
        s.edit("Text1")->setText(surname);
        s.get<QCheckBox>("Check2")->setChecked(leavers);
        s.click("Command1");
        QCOMPARE(s.surnames(), expected);
        QCOMPARE(s.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        // With results, the first row is selected.
        if (!expected.isEmpty())
            QCOMPARE(s.list()->currentRow(), 0);
    }

    // The language decides whether dates are read day-first or month-first; left picks Option2 and
    // so searches finish dates instead of start dates, and leavers ticks Check1.
    void dates_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("leavers");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("message");
        const QString uk = "English (UK)", us = "English (US)";
        // Start dates: Smith 1 Mar 2020, smithers 15 Jan 2019, O'Brien 1 Feb 2021; all fall in
        // range, smithers only with leavers ticked, and the expected order follows ids 1, 2, 3.
        QTest::newRow("started, current") << uk << "01/01/2019"
                                          << "31/12/2021" << false << false << "Smith,O'Brien"
                                          << "";
        QTest::newRow("started, leavers ticked") << uk << "01/01/2019"
                                                 << "31/12/2021" << false << true << "Smith,smithers,O'Brien"
                                                 << "";
        // The range runs from Smith's start date to O'Brien's, and both are found, so both bounds
        // are inclusive.
        QTest::newRow("bounds inclusive") << uk << "01/03/2020"
                                          << "01/02/2021" << false << false << "Smith,O'Brien"
                                          << "";
        // The search by finish date finds smithers even with leavers unticked.
        QTest::newRow("left") << uk << "01/06/2023"
                              << "30/06/2023" << true << false << "smithers"
                              << "";
        QTest::newRow("left, ticked the same") << uk << "30/06/2023"
                                               << "30/06/2023" << true << true << "smithers"
                                               << "";
        // In the UK 01/03/20 is read as 1 March 2020, Smith's start; in the US the same text is 3
        // January 2020 and matches no one, while 03/01/2020 there is 1 March.
        QTest::newRow("day first in the UK") << uk << "01/03/20"
                                             << "01/03/20" << false << false << "Smith"
                                             << "";
        QTest::newRow("month first in the US") << us << "01/03/20"
                                               << "01/03/20" << false << false << ""
                                               << "";
        QTest::newRow("US dates") << us << "03/01/2020"
                                  << "03/01/2020" << false << false << "Smith"
                                  << "";
        // With one date left empty the search asks for both dates.
        QTest::newRow("one date empty") << uk << "01/01/2019"
                                        << "" << false << false << ""
                                        << "Please enter a start and finish date";
        // 31/02/2020 is no real date, and the message gives the format for the chosen language.
        QTest::newRow("not a date") << uk << "31/02/2020"
                                    << "01/01/2021" << false << false << ""
                                    << "Please enter the date in the format DD/MM/YYYY";
        QTest::newRow("quote in a date") << us << "01/01/2020'"
                                         << "01/01/2021" << false << false << ""
                                         << "Please enter the date in the format MM/DD/YYYY";
        // A single space draws the format message, not the missing-date one, so it counts as
        // entered but invalid.
        QTest::newRow("blank is no date") << uk << " "
                                          << "01/01/2021" << false << false << ""
                                          << "Please enter the date in the format DD/MM/YYYY";
    }
    void dates() {
        QFETCH(QString, language);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, left);
        QFETCH(bool, leavers);
        QFETCH(QString, expected);
        QFETCH(QString, message);
        Search s(testSession(), language);
        QVERIFY(s.ok);
        s.edit("Text2")->setText(from);
        s.edit("Text3")->setText(to);
        s.get<QRadioButton>(left ? "Option2" : "Option1")->setChecked(true);
        s.get<QCheckBox>("Check1")->setChecked(leavers);
        s.click("Command2");
        QCOMPARE(s.surnames(), expected);
        QCOMPARE(s.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    // The position search includes leavers without any tick, so smithers appears for Clerk; the
    // deleted Smith never does.
    void positionLocation_data() {
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("expected");
        QTest::newRow("position, leavers included") << "Clerk"
                                                    << ""
                                                    << "Smith,smithers";
        QTest::newRow("position and location") << "Clerk"
                                               << "Leeds"
                                               << "Smith";
        QTest::newRow("location") << ""
                                  << "Leeds"
                                  << "O'Brien,Smith";
        // Typed text in another case is not an item of the combo, since the match in choose
        // respects case, yet the search still finds smithers.
        QTest::newRow("typed in other case") << "clerk"
                                             << "YORK"
                                             << "smithers";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
        // A position's start alone finds nothing: the whole name must match.
        QTest::newRow("no such entry") << "Cler"
                                       << ""
                                       << "";
    }
    void positionLocation() {
        QFETCH(QString, position);
        QFETCH(QString, location);
        QFETCH(QString, expected);
        Search s(testSession());
        QVERIFY(s.ok);
        s.choose("Combo2", position);
        s.choose("Combo3", location);
        s.click("Command5");
        QCOMPARE(s.surnames(), expected);
        QVERIFY(s.ts.prompter.shown().isEmpty());
    }

    void managerDepartment_data() {
        QTest::addColumn<QString>("manager");
        QTest::addColumn<QString>("department");
        QTest::addColumn<QString>("expected");
        // smithers's line manager is stored in lower case yet matches Boss, Big, so the manager
        // comparison ignores case.
        QTest::newRow("manager, any case stored") << "Boss, Big"
                                                  << ""
                                                  << "Smith,smithers";
        QTest::newRow("manager and department") << "Boss, Big"
                                                << "IT"
                                                << "smithers";
        QTest::newRow("department") << ""
                                    << "Sales"
                                    << "Smith";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
        // A quote in the manager's name yields no rows and no message.
        QTest::newRow("manager with a quote") << "O'Boss, X"
                                              << ""
                                              << "";
    }
    void managerDepartment() {
        QFETCH(QString, manager);
        QFETCH(QString, department);
        QFETCH(QString, expected);
        Search s(testSession());
        QVERIFY(s.ok);
        s.choose("Combo1", manager);
        s.choose("Combo4", department);
        s.click("Command6");
        QCOMPARE(s.surnames(), expected);
        QVERIFY(s.ts.prompter.shown().isEmpty());
    }

    // Each lookup lists its names once, trimmed and sorted.
    void comboEntries() {
        Search s(testSession());
        QVERIFY(s.ok);
        auto entries = [&](const char* name) {
            QStringList out;
            for (int i = 0; i < s.get<QComboBox>(name)->count(); ++i)
                out << s.get<QComboBox>(name)->itemText(i);
            return out;
        };
        QCOMPARE(entries("Combo2"), QStringList({"Clerk", "Manager"}));
        QCOMPARE(entries("Combo3"), QStringList({"Leeds", "York"}));
        QCOMPARE(entries("Combo4"), QStringList({"IT", "Sales"}));
        // Managers, leavers included, deleted ones never.
        QCOMPARE(entries("Combo1"), QStringList({"Boss, Big", "Old, Manager"}));
        // Nothing is selected at first.
        QCOMPARE(s.get<QComboBox>("Combo2")->currentText(), QString());
    }

    // The two tabs of lookup boxes are made when they first come up; the lookups are read
    // with the window and fill their boxes then. The window is laid out as with every tab
    // made.
    void tabsMadeWhenFirstShown() {
        Search s(testSession());
        QVERIFY(s.ok);
        s.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.w));
        // Looked up without the tests' own making of every tab.
        auto* tabs = s.w->findChild<QTabWidget*>("SSTab1");
        QVERIFY(tabs);
        // None of these controls exist after the window is shown; they belong to tabs 2 and 3.
        for (const char* name : {"Combo2", "Combo3", "Command5", "Combo1", "Combo4", "Command6"})
            QVERIFY2(!s.w->findChild<QWidget*>(name), name);
        // Sizes taken before any lazy tab is built, for comparison after every tab has been made.
        const QSize window = s.w->size();
        const QRect tabsAt = tabs->geometry();
        const QSize hint = tabs->sizeHint();
        const QSize least = tabs->minimumSizeHint();

        // Turning to tab 3 builds that tab alone, with its combo already holding both managers,
        // while tab 2 stays unbuilt.
        tabs->setCurrentIndex(3);
        auto* managers = s.w->findChild<QComboBox*>("Combo1");
        QVERIFY(managers);
        QVERIFY(managers->isVisible());
        QCOMPARE(managers->count(), 2);
        QCOMPARE(managers->itemText(0), QString("Boss, Big"));
        QVERIFY(!s.w->findChild<QWidget*>("Combo2"));

        // Unchanged sizes and geometry after building the remaining tabs show the window was laid
        // out for every tab from the start.
        buildAllPages(s.w.data());
        QCOMPARE(tabs->sizeHint(), hint);
        QCOMPARE(tabs->minimumSizeHint(), least);
        QCOMPARE(s.w->size(), window);
        QCOMPARE(tabs->geometry(), tabsAt);
    }

    void enterOpensTheSelectedEmployee() {
        Search s(testSession());
        QVERIFY(s.ok);
        // With no results Enter does nothing and the window stays.
        QTest::keyClicks(s.edit("Text1"), "Nobody");
        QTest::keyClick(s.edit("Text1"), Qt::Key_Return);
        // A double click on the empty list opens nothing either; the navigator saw only the window
        // being added.
        QTest::mouseDClick(s.list()->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(s.list()->count() == 0);
        QVERIFY(s.w && s.w->isVisible());
        QCOMPARE(s.ts.navigator.calls, QStringList({"addChild frmesearch"}));

        s.edit("Text1")->setText("smith");
        s.get<QCheckBox>("Check2")->setChecked(true);
        s.click("Command1");
        QCOMPARE(s.surnames(), QString("Smith,smithers"));
        // Enter opens the selected row, the first one after a search, here John Smith with number
        // 1, and the window then closes.
        QTest::keyClick(s.edit("Text1"), Qt::Key_Return);
        QCOMPARE(s.ts.navigator.calls.last(), QString("openEmployee 1"));
        flush();
        QVERIFY(!s.w);
    }

    void tabClickEmptiesAndDoubleClickOpens() {
        Search s(testSession());
        QVERIFY(s.ok);
        s.click("Command1");
        QVERIFY(s.list()->count() > 0);
        QTabBar* bar = s.get<QTabWidget>("SSTab1")->tabBar();
        // Clicking tab 2 clears the results left from the search on the first tab.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QCOMPARE(s.list()->count(), 0);
        // Turning to another tab from the keyboard empties the list as well.
        s.click("Command5");
        s.choose("Combo3", "Leeds");
        s.click("Command5");
        QVERIFY(s.list()->count() > 0);
        // Moving from tab 2 to tab 3 with the arrow key clears the list too.
        QTest::keyClick(bar, Qt::Key_Right);
        QCOMPARE(s.get<QTabWidget>("SSTab1")->currentIndex(), 3);
        QCOMPARE(s.list()->count(), 0);
        QTest::keyClick(bar, Qt::Key_Left);
        s.choose("Combo3", "York");
        s.click("Command5");
        QCOMPARE(s.surnames(), QString("smithers"));
        // Column 0 holds the personnel number, and the double click opens that number.
        QCOMPARE(column(s.list(), 0), QStringList({"2"}));
        doubleClickRow(s.list(), 0);
        QCOMPARE(s.ts.navigator.calls.last(), QString("openEmployee 2"));
        flush();
        QVERIFY(!s.w);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestFrmESearch)
#include "test_frmesearch.moc"
