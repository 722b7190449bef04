/*
 * Tests the employee rules as plain functions with no widgets: length of service against a pinned
 * today, monthly pension contributions and their confirmation texts, percentage and number
 * parsing, salary readings, the ordered refusals of checkStoredBoxes, regional captions and the
 * holiday year range. Each data-driven slot pairs a _data method, which declares columns and named
 * rows, with a body that fetches one row at a time and compares the rule's answer. Date text is
 * read day first through the shared ShortDate below.
 */
#include <QTest>

#include "employeerules.h"
#include "leaverules.h"

using namespace qf;
using namespace qf::employee;

namespace {

// Day-first reader shared by storedBoxes, so "31/12/2019" is a date while "1/13/2020" is not;
// captions() declares a local uk of another type that hides it.
const ShortDate uk(ShortDate::Order::DayFirst);
// Pinned today, so the expected service lengths do not drift with the real clock.
const QDate today(2026, 3, 10);

} // namespace

class TestEmployeeRules : public QObject {
    Q_OBJECT
private slots:
    void lengthOfService_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("years");
        QTest::addColumn<int>("months");
        // Only the calendar month counts: 28 Feb to 10 Mar is one month although just ten days
        // pass.
        QTest::newRow("one month") << QDate(2026, 2, 28) << 0 << 1;
        QTest::newRow("days ignored") << QDate(2026, 2, 1) << 0 << 1;
        // Exactly twelve months is still reported as 0 years 12 months; the split into years
        // starts above twelve, so thirteen gives 1 and 1.
        QTest::newRow("twelve months stay months") << QDate(2025, 3, 31) << 0 << 12;
        QTest::newRow("thirteen months") << QDate(2025, 2, 1) << 1 << 1;
        // Nov 2015 to Mar 2026 is 11*12 - 8 = 124 months, which is 10 years 4 months.
        QTest::newRow("years and months") << QDate(2015, 11, 20) << 10 << 4;
        // A start after today still yields a value, with both parts zero.
        QTest::newRow("start still to come") << QDate(2026, 5, 1) << 0 << 0;
    }
    void lengthOfService() {
        QFETCH(QDate, start);
        QFETCH(int, years);
        QFETCH(int, months);
        const auto s = employee::lengthOfService(start, today);
        QVERIFY(s.has_value());
        QCOMPARE(s->years, years);
        QCOMPARE(s->months, months);
        // Only an invalid start date yields no value.
        QVERIFY(!employee::lengthOfService(QDate(), today).has_value());
    }

    void contributions_data() {
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("employee");
        // Company is salary/100*percent/12: 30000*5/100/12 = 125. Employee takes the rate off that
        // yearly amount before dividing by 12: 1500 - 22% = 1170, /12 = 97.5. plainAmount drops
        // trailing zeros.
        QTest::newRow("whole pounds") << "30000"
                                      << "5" << 22 << "125"
                                      << "97.5";
        QTest::newRow("halves") << "25000"
                                << "3" << 20 << "62.5"
                                << "50";
        // 12345.67*7/100 = 864.1969, /12 = 72.0164 which rounds to 72.02; with 22% off,
        // 674.0736/12 = 56.1728 rounds to 56.17.
        QTest::newRow("pence rounded up") << "12345.67"
                                          << "7" << 22 << "72.02"
                                          << "56.17";
        // 1206 x 1% / 12 is exactly 1.005: binary floating point would give 1.00.
        QTest::newRow("exact half penny") << "1206"
                                          << "1" << 0 << "1.01"
                                          << "1.01";
        // Blanks around both texts are ignored: 1000*3/100 = 30, /12 = 2.5, and 30*0.78/12 = 1.95.
        QTest::newRow("blanks around") << " 1000 "
                                       << " 3 " << 22 << "2.5"
                                       << "1.95";
    }
    void contributions() {
        QFETCH(QString, salary);
        QFETCH(QString, percent);
        QFETCH(int, rate);
        QFETCH(QString, company);
        QFETCH(QString, employee);
        const auto c = companyContribution(salary, percent);
        const auto e = employeeContribution(salary, percent, rate);
        QVERIFY(c && e);
        QCOMPARE(plainAmount(*c), company);
        QCOMPARE(plainAmount(*e), employee);
    }
    void contributionsNeedNumbers() {
        // A blank salary, a worded percent or a thousands separator with trailing text gives an
        // empty result rather than zero.
        QVERIFY(!companyContribution("", "5"));
        QVERIFY(!companyContribution("30000", "five"));
        QVERIFY(!employeeContribution("30,000x", "5", 22));
    }

    void percentRange_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("company");
        QTest::addColumn<bool>("employee");
        // The percent text is rounded to a whole number before the range check, with halves going
        // to the even neighbour, so .5 becomes 0 and is refused like zero.
        QTest::newRow("zero") << "0" << false << false;
        QTest::newRow("half rounds to even 0") << ".5" << false << false;
        QTest::newRow("1.5 rounds to 2") << "1.5" << true << true;
        QTest::newRow("99") << "99" << true << true;
        // 100 passes only against the employee limit; the company limit stops at 99.
        QTest::newRow("100 employee only") << "100" << false << true;
        QTest::newRow("101") << "101" << false << false;
        QTest::newRow("blank") << "" << false << false;
        QTest::newRow("text") << "x" << false << false;
    }
    void percentRange() {
        QFETCH(QString, text);
        QFETCH(bool, company);
        QFETCH(bool, employee);
        QCOMPARE(percentInRange(text, kCompanyPercentMax), company);
        QCOMPARE(percentInRange(text, kEmployeePercentMax), employee);
    }

    void questions() {
        // The company text shows salary and percent trimmed of blanks.
        QCOMPARE(companyQuestion(" 30000", "5 "),
                 QString("The calculation used to show the monthly amount contributed by the company is\n"
                         "(30000/100 * 5) / 12\nWould you like to use this calculation?"));
        // The employee text repeats percent/100*salary inside the rate term, mirroring how
        // employeeContribution works it out.
        QCOMPARE(employeeQuestion("30000", "5", 22),
                 QString("The calculation used to show the monthly amount contributed by the employee is\n"
                         "(5 / 100 * 30000) - ( 22 / 100 * (5 / 100 * 30000))\n"
                         "Would you like to use this calculation?"));
    }

    void fieldChecks() {
        // Only the first character is raised; the rest stays as typed, so "o'neil" becomes
        // "O'neil". Empty text stays empty.
        QCOMPARE(capitaliseFirst("smith"), QString("Smith"));
        QCOMPARE(capitaliseFirst("o'neil"), QString("O'neil"));
        QCOMPARE(capitaliseFirst(""), QString(""));
        // The warning comes only for the UK region and only for a number above 48; 48 itself, the
        // US region and non-numbers give none.
        QVERIFY(!needsOptOutWarning("English (UK)", "48"));
        QVERIFY(needsOptOutWarning("English (UK)", "48.5"));
        QVERIFY(!needsOptOutWarning("English (US)", "60"));
        QVERIFY(!needsOptOutWarning("English (UK)", "lots"));
        // Trailing zeros after the point are dropped, and so is the point when nothing follows it.
        QCOMPARE(plainNumber("0.50"), QString("0.5"));
        QCOMPARE(plainNumber("3.00"), QString("3"));
        QCOMPARE(plainNumber("30000.0000"), QString("30000"));
        QCOMPARE(plainNumber("120"), QString("120"));
    }

    void numbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("value"); // empty: not a number
        QTest::newRow("whole") << "30000"
                               << "30000.0000";
        QTest::newRow("blanks around") << " 12.5 "
                                       << "12.5000";
        QTest::newRow("four decimals") << "1.2345"
                                       << "1.2345";
        // Values are kept to four decimals, the fifth rounding half away from zero: 30000.12345
        // becomes 30000.1235 and -1.00005 becomes -1.0001.
        QTest::newRow("fifth decimal rounds up") << "30000.12345"
                                                 << "30000.1235";
        QTest::newRow("fifth decimal rounds down") << "1.23454"
                                                   << "1.2345";
        QTest::newRow("negative rounds away from zero") << "-1.00005"
                                                        << "-1.0001";
        QTest::newRow("blank") << ""
                               << "";
        QTest::newRow("text") << "lots"
                              << "";
        QTest::newRow("two points") << "1.2.3"
                                    << "";
    }
    void numbers() {
        QFETCH(QString, text);
        QFETCH(QString, value);
        const auto got = numberValue(text);
        // An empty expected value stands for no number, matched by the empty QString used when
        // numberValue gives nothing.
        QCOMPARE(got ? got->toString(4) : QString(), value);
    }

    // The first box OK refuses, in the order of the pages; an empty date box and an
    // employee's first empty salary pass, and the leaver's dates count only for a leaver.
    // One reading for every salary box: what the money columns hold exactly as typed.
    void salaryReading_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("amount");
        // A salary of blanks only is its own kind, Blank, with no amount, unlike numberValue which
        // simply fails.
        QTest::newRow("blank") << "  " << int(SalaryReading::Blank) << "";
        QTest::newRow("number") << " 21000.50 " << int(SalaryReading::Amount) << "21000.5000";
        QTest::newRow("four decimals") << "1000.1234" << int(SalaryReading::Amount) << "1000.1234";
        // A fifth decimal is refused here, where numberValue would round it, so a salary is never
        // stored other than as typed.
        QTest::newRow("five decimals") << "1000.12345" << int(SalaryReading::TooManyDecimals) << "";
        QTest::newRow("text") << "about 20k" << int(SalaryReading::NotNumber) << "";
        // A thousands separator makes the salary NotNumber.
        QTest::newRow("thousands separator") << "25,000" << int(SalaryReading::NotNumber) << "";
    }
    void salaryReading() {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, amount);
        const SalaryReading r = readSalary(text);
        QCOMPARE(int(r.kind), kind);
        QCOMPARE(r.amount ? r.amount->toString(4) : QString(), amount);
        // refused() is true for exactly the NotNumber and TooManyDecimals kinds; Blank and Amount
        // both pass.
        QCOMPARE(r.refused(), kind == SalaryReading::NotNumber || kind == SalaryReading::TooManyDecimals);
    }

    void storedBoxes_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("salaryStored");
        QTest::addColumn<bool>("leaver");
        QTest::addColumn<int>("check");
        // Adds one row; the StoredBoxCheck goes in as an int to match the column type.
        auto row = [](const char* tag, const char* box, const char* text, bool salaryStored, bool leaver,
                      StoredBoxCheck check) {
            QTest::newRow(tag) << box << text << salaryStored << leaver << int(check);
        };
        // An empty box name leaves every box as loaded, which must pass for a leaver.
        row("all as loaded", "", "", true, true, StoredBoxCheck::Passed);
        row("date of birth emptied", "dob", "", true, true, StoredBoxCheck::Passed);
        // An emptied or blank date of birth passes; only text that is not a date is refused.
        row("date of birth blanks", "dob", "  ", true, true, StoredBoxCheck::Passed);
        row("date of birth no date", "dob", "30/02/1980", true, true, StoredBoxCheck::DobNotDate);
        // Emptying the company or location passes, but emptying the position, stored earlier, is
        // refused.
        row("company emptied", "company", "", true, false, StoredBoxCheck::Passed);
        row("company edited", "company", "Acm", true, false, StoredBoxCheck::CompanyNotInList);
        row("position emptied", "position", "", true, false, StoredBoxCheck::PositionEmptied);
        row("position edited", "position", "Cler", true, false, StoredBoxCheck::PositionNotInList);
        row("department edited", "department", "Sale", true, false, StoredBoxCheck::DepartmentNotInList);
        row("location emptied", "location", "", true, false, StoredBoxCheck::Passed);
        row("location edited", "location", "Leed", true, false, StoredBoxCheck::LocationNotInList);
        // Blanking a stored salary is refused, while a salary never stored may stay empty; zero is
        // a valid amount.
        row("salary emptied", "salary", "", true, false, StoredBoxCheck::SalaryEmptied);
        row("salary blanks", "salary", " ", true, false, StoredBoxCheck::SalaryEmptied);
        row("salary never stored", "salary", "", false, false, StoredBoxCheck::Passed);
        row("salary zero", "salary", "0", true, false, StoredBoxCheck::Passed);
        row("salary no number", "salary", "25,000", false, false, StoredBoxCheck::SalaryNotNumber);
        row("salary to four decimals", "salary", " 25000.1234 ", true, false, StoredBoxCheck::Passed);
        row("salary to five decimals", "salary", "25000.12345", true, false,
            StoredBoxCheck::SalaryTooManyDecimals);
        row("days holiday emptied", "days", "", true, false, StoredBoxCheck::Passed);
        // Days of holiday must be a whole number of at least zero; empty passes.
        row("days holiday no number", "days", "2o", true, false, StoredBoxCheck::DaysHolidayNotWhole);
        row("days holiday a fraction", "days", ".5", true, false, StoredBoxCheck::DaysHolidayNotWhole);
        row("days holiday below none", "days", "-1", true, false, StoredBoxCheck::DaysHolidayNotWhole);
        row("days holiday none", "days", "0", true, false, StoredBoxCheck::Passed);
        row("car allocated no date", "allocation", "1/13/2020", true, false,
            StoredBoxCheck::AllocationNotDate);
        // The allocation may fall on the start day but not before it; with an unreadable start the
        // comparison is skipped and the row passes.
        row("car allocated before the start", "allocation", "31/12/2019", true, false,
            StoredBoxCheck::AllocationBeforeStart);
        row("car allocated on the start day", "allocation", "01/01/2020", true, false,
            StoredBoxCheck::Passed);
        row("car allocated, start no date", "start", "x", true, false, StoredBoxCheck::Passed);
        row("car returned no date", "deallocation", "x", true, false, StoredBoxCheck::DeallocationNotDate);
        // Day 00 is not a date.
        row("pension start no date", "pension", "00/01/2021", true, false,
            StoredBoxCheck::PensionFromNotDate);
        row("company percentage no number", "company %", "5%", true, false,
            StoredBoxCheck::CompanyPercentNotNumber);
        row("employee percentage no number", "employee %", "x", true, false,
            StoredBoxCheck::EmployeePercentNotNumber);
        row("employee percentage emptied", "employee %", "", true, false, StoredBoxCheck::Passed);
        // Date left and exit interview are checked only when the row is a leaver; the same bad
        // text passes for a non-leaver.
        row("date left no date", "left", "31/02/2024", true, true, StoredBoxCheck::DateLeftNotDate);
        row("date left emptied", "left", "", true, true, StoredBoxCheck::Passed);
        row("date left of no leaver", "left", "31/02/2024", true, false, StoredBoxCheck::Passed);
        row("exit interview no date", "interview", "32/01/2024", true, true,
            StoredBoxCheck::ExitInterviewNotDate);
        row("exit interview of no leaver", "interview", "32/01/2024", true, false, StoredBoxCheck::Passed);
    }
    void storedBoxes() {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(bool, salaryStored);
        QFETCH(bool, leaver);
        QFETCH(int, check);
        // Every box as a loaded leaver shows it, but the one under test; the job combos
        // show their stored names, none picked.
        StoredBoxes b;
        b.dob = "04/05/1980";
        // Each job combo starts with its stored name as its text and nothing picked, as a loaded
        // row shows it.
        b.company = {"Acme", std::nullopt, "Acme", 1};
        b.position = {"Clerk", std::nullopt, "Clerk", 2};
        b.positionStored = true;
        b.department = {"Sales", std::nullopt, "Sales", 3};
        b.location = {"Leeds", std::nullopt, "Leeds", 4};
        b.salary = "20000";
        b.salaryStored = salaryStored;
        b.daysHoliday = "25";
        b.startDate = "01/01/2020";
        b.allocationDate = "01/03/2020";
        b.companyPercent = "5";
        b.employeePercent = "4";
        b.deallocationDate = "01/06/2025";
        b.pensionFrom = "01/04/2021";
        b.leaver = leaver;
        b.dateLeft = "01/03/2026";
        b.exitInterviewDate = "02/03/2026";
        // Maps each row's box name to the field it edits; every box name used in the rows is a
        // key, so the lookup below never gives a null pointer.
        const QHash<QString, QString*> boxes = {
            {"dob", &b.dob},
            {"company", &b.company.text},
            {"position", &b.position.text},
            {"department", &b.department.text},
            {"location", &b.location.text},
            {"salary", &b.salary},
            {"days", &b.daysHoliday},
            {"start", &b.startDate},
            {"allocation", &b.allocationDate},
            {"deallocation", &b.deallocationDate},
            {"pension", &b.pensionFrom},
            {"company %", &b.companyPercent},
            {"employee %", &b.employeePercent},
            {"left", &b.dateLeft},
            {"interview", &b.exitInterviewDate},
        };
        // An empty box name skips the edit and tests the boxes exactly as loaded.
        if (!box.isEmpty())
            *boxes.value(box) = text;
        QCOMPARE(int(checkStoredBoxes(b, uk)), check);
        // Read before the save meets what someone else stored, a box is refused only when its
        // text cannot be read at all: the rules of the row wait for the row it would store.
        const bool rowRule = check == int(StoredBoxCheck::PositionEmptied) ||
                             check == int(StoredBoxCheck::SalaryEmptied) ||
                             check == int(StoredBoxCheck::AllocationBeforeStart);
        QCOMPARE(int(checkStoredBoxes(b, uk, CheckScope::Boxes)),
                 rowRule ? int(StoredBoxCheck::Passed) : check);
        // The same text naming an entry of the list is stored.
        for (PickBox* l : {&b.company, &b.position, &b.department, &b.location})
            l->entryId = l->text.trimmed().isEmpty() ? std::nullopt : std::optional<int>(9);
        const bool edited = box == "company" || box == "position" || box == "department" || box == "location";
        if (edited && !text.isEmpty())
            QCOMPARE(checkStoredBoxes(b, uk), StoredBoxCheck::Passed);
        // Refusals come in the order of the pages: a wrong date of birth before a wrong leaving date.
        b.dob = "x";
        b.dateLeft = "x";
        // The date of birth refusal wins on every row, even against an unreadable leaving date or
        // a bad box under test, because checks run in page order and stop at the first failure.
        QCOMPARE(checkStoredBoxes(b, uk), StoredBoxCheck::DobNotDate);
    }

    void captions() {
        // Surname, first name and number are trimmed and joined with " , " and " : ".
        QCOMPARE(employeeCaption(" Smith ", "John ", "12"), QString("Employee : Smith , John : 12"));
        // The region text is trimmed before matching, so a trailing blank still selects the US
        // texts.
        const RegionalTexts us = regionalTexts("English (US) ");
        QCOMPARE(us.dateHint, QString("MM/DD/YYYY"));
        QCOMPARE(us.postcodeCaption, QString("Zip Code"));
        QCOMPARE(us.salaryCaption, QString("Salary                         $"));
        QCOMPARE(us.currency, QString("$"));
        // Pension calculations are offered for the UK texts and not for the US ones.
        QVERIFY(!us.pensionCalculations);
        const RegionalTexts uk = regionalTexts("English (UK)");
        QCOMPARE(uk.dateHint, QString("DD/MM/YYYY"));
        QCOMPARE(uk.postcodeCaption, QString("Postcode"));
        QCOMPARE(uk.salaryCaption, QString("Salary                         \u00a3"));
        QCOMPARE(uk.currency, QString("\u00a3"));
        QVERIFY(uk.pensionCalculations);
    }

    // The window's year box uses the holiday page's range.
    void holidayYearRange() {
        // With no start year the range runs from five years before the current year to one after
        // it.
        QCOMPARE(leave::holidayYears(std::nullopt, 2026),
                 QStringList({"2021", "2022", "2023", "2024", "2025", "2026", "2027"}));
        QCOMPARE(leave::holidayYears(2019, 2026).first(), QString("2019"));
        // A start year earlier than five years back moves the first year back to it; a later one
        // leaves the range starting five years back.
        QCOMPARE(leave::holidayYears(2024, 2026).first(), QString("2021"));
    }
};

#include "testmain.h"
QF_TEST_APPLESS_MAIN(TestEmployeeRules)
#include "test_employeerules.moc"
