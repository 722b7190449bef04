// The reports' rules as tables of cases: the date test of the holiday and absence reports,
// the month captions and codes of the attendance grid, the training report's blocks, the
// petty-cash rows and balances, and what each export writes where.
#include <QTest>

#include "pettycashrules.h"
#include "recordingsheet.h"
#include "reportrules.h"
#include "reportsheets.h"

using namespace qf;
using namespace qf::reports;
using qf::test::RecordingSheetWriter;

namespace {

// An empty text gives an invalid QDate, which the cases use for a missing date.
QDate d(const QString& iso) {
    return iso.isEmpty() ? QDate() : QDate::fromString(iso, Qt::ISODate);
}

// "H 2026-03-04 2026-03-05", "H / 2026-03-02 2026-03-02" (half), "A S/ 2026-03-03 2026-03-03", "T 2026-03-02
// -" (no end): the painter, for absences the code (with "/" for a half day) and the dates.
void addPeriod(GridInput& in, const QString& text) {
    // The first word picks the kind. For "A" the second word is the code, "H" gives "H" and any
    // other kind gives "C". A trailing "/" on a longer code, as in "S/", leaves "S" and marks a
    // half day. For "H", a lone "/" word marks the half day. A "-" gives an invalid date. The
    // period then goes to training, absences or holidays by kind. Its row is set later by
    // gridCodes.
    QStringList p = text.split(u' ');
    const QString kind = p.takeFirst();
    GridPeriod g;
    g.code = kind == u"A" ? p.takeFirst() : kind == u"H" ? QStringLiteral("H") : QStringLiteral("C");
    if (g.code.endsWith(u'/') && g.code.size() > 1) {
        g.code.chop(1);
        g.halfDay = true;
    }
    if (kind == u"H" && p.first() == u"/") {
        p.removeFirst();
        g.halfDay = true;
    }
    g.from = d(p.at(0) == u"-" ? QString() : p.at(0));
    g.to = d(p.at(1) == u"-" ? QString() : p.at(1));
    (kind == u"T" ? in.training : kind == u"A" ? in.absences : in.holidays).append(g);
}

// Day-first and month-first short dates. 1 March 2004 prints as "01/03/2004" with uk and
// "03/01/2004" with us.
const ShortDate uk(ShortDate::Order::DayFirst);
const ShortDate us(ShortDate::Order::MonthFirst);

} // namespace

class TestReportRules : public QObject {
    Q_OBJECT
private slots:
    // Range 10 to 20 March 2004.
    void touchesRange_data() {
        // A booking is listed when it meets the range at all, and both range ends count as inside.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("listed");
        QTest::newRow("ends on the range start") << "2004-03-01"
                                                 << "2004-03-10" << true;
        QTest::newRow("ends the day before") << "2004-03-01"
                                             << "2004-03-09" << false;
        QTest::newRow("starts on the range end") << "2004-03-20"
                                                 << "2004-03-25" << true;
        QTest::newRow("starts the day after") << "2004-03-21"
                                              << "2004-03-25" << false;
        QTest::newRow("inside") << "2004-03-12"
                                << "2004-03-14" << true;
        QTest::newRow("around it") << "2004-02-01"
                                   << "2004-04-30" << true;
        QTest::newRow("starts on the start") << "2004-03-10"
                                             << "2004-03-10" << true;
        QTest::newRow("long before") << "2003-03-01"
                                     << "2003-03-31" << false;
        // Two invalid dates, as a left join gives for an employee with no booking, are never
        // listed.
        QTest::newRow("no booking (left join)") << ""
                                                << "" << false;
        // With no end date, a start inside the range is enough.
        QTest::newRow("no end date") << "2004-03-12"
                                     << "" << true; // starts within
        // The start lies after the range, but the end (15 March) falls inside it, and that alone
        // lists it.
        QTest::newRow("ends before it starts, after the range") << "2004-03-25"
                                                                << "2004-03-15" << true;
    }
    void touchesRange() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, listed);
        QCOMPARE(reports::touchesRange(d(from), d(to), d("2004-03-10"), d("2004-03-20")), listed);
    }

    // A range of one day: a booking around it or on it is listed, one just before or just after is
    // not.
    void oneDayRange() {
        const QDate day = d("2004-03-10");
        QVERIFY(reports::touchesRange(d("2004-03-01"), d("2004-03-31"), day, day));
        QVERIFY(reports::touchesRange(day, day, day, day));
        QVERIFY(!reports::touchesRange(d("2004-03-11"), d("2004-03-12"), day, day));
        QVERIFY(!reports::touchesRange(d("2004-03-08"), d("2004-03-09"), day, day));
    }

    // Captions read "Month : yyyy". Previous and next roll over the year, and the day count covers
    // leap years.
    void monthCaptions_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("previous");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("days");
        QTest::newRow("January") << "January : 2004"
                                 << "December : 2003"
                                 << "February : 2004" << 31;
        QTest::newRow("December") << "December : 2004"
                                  << "November : 2004"
                                  << "January : 2005" << 31;
        QTest::newRow("leap February") << "February : 2024"
                                       << "January : 2024"
                                       << "March : 2024" << 29;
        QTest::newRow("February") << "February : 2023"
                                  << "January : 2023"
                                  << "March : 2023" << 28;
        QTest::newRow("March") << "March : 2003"
                               << "February : 2003"
                               << "April : 2003" << 31;
        QTest::newRow("September") << "September : 2026"
                                   << "August : 2026"
                                   << "October : 2026" << 30;
    }
    // captionMonth gives the month's first day. The last day maps back to the same caption, so a
    // caption depends only on the month.
    void monthCaptions() {
        QFETCH(QString, caption);
        QFETCH(QString, previous);
        QFETCH(QString, next);
        QFETCH(int, days);
        QCOMPARE(previousMonthCaption(caption), previous);
        QCOMPARE(nextMonthCaption(caption), next);
        const auto first = captionMonth(caption);
        QVERIFY(first);
        QCOMPARE(first->day(), 1);
        QCOMPARE(monthCaption(*first), caption);
        QCOMPARE(first->daysInMonth(), days);
        QCOMPARE(monthCaption(first->addDays(days - 1)), caption);
    }

    // The grid window's width for each possible month length. The steps between them are not
    // equal, so each length is checked.
    void gridWidths() {
        QCOMPARE(gridWindowWidth(28), 898);
        QCOMPARE(gridWindowWidth(29), 924);
        QCOMPARE(gridWindowWidth(30), 951);
        QCOMPARE(gridWindowWidth(31), 986);
    }

    // March 2026 starts on a Sunday; today is Tuesday 10 March.
    void gridCodes_data() {
        // Codes per day: "W" marks weekends. Before the start date a working day is "". From the
        // start up to and including today it is "x", and after today it is " ". Painted periods
        // replace these.
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<QStringList>("cells"); // "day=code"
        const QString march = "2026-03-01";
        // 1 March is a Sunday ("W"). The 2nd and 3rd come before the start, the 4th and the 10th
        // (today) are "x", and the 11th onwards is " ".
        QTest::newRow("starts on the 4th")
            << march << "2026-03-04" << QStringList()
            << QStringList{"1=W", "2=", "3=", "4=x", "7=W", "10=x", "11= ", "31= "};
        // Every working day of April lies after today, so all are " ". 4 April is a Saturday.
        QTest::newRow("month after today")
            << "2026-04-01"
            << "2020-01-01" << QStringList() << QStringList{"1= ", "4=W", "30= "};
        // An invalid start date leaves every working day "", before and after today alike.
        QTest::newRow("no start date")
            << march << "" << QStringList() << QStringList{"1=W", "2=", "9=", "11="};
        // Where periods overlap, a holiday beats an absence and an absence beats training. The 7th
        // stays "W", because weekends are never painted.
        QTest::newRow("holiday over absence over training")
            << march << "2020-01-01"
            << QStringList{"T 2026-03-02 2026-03-06", "A S 2026-03-03 2026-03-04", "H 2026-03-04 2026-03-05"}
            << QStringList{"2=C", "3=S", "4=H", "5=H", "6=C", "7=W", "9=x"};
        // A half day adds "/" to its code. The half-day absence's Saturday stays "W".
        QTest::newRow("half days") << march << "2020-01-01"
                                   << QStringList{"H / 2026-03-02 2026-03-02", "A S/ 2026-03-06 2026-03-07"}
                                   << QStringList{"2=H/", "3=x", "6=S/", "7=W"};
        // The holiday wins, and the absence's half-day mark goes with it.
        QTest::newRow("half-day absence under a holiday")
            << march << "2020-01-01" << QStringList{"A S/ 2026-03-03 2026-03-03", "H 2026-03-03 2026-03-03"}
            << QStringList{"3=H"};
        QTest::newRow("holiday Friday to Monday")
            << march << "2020-01-01" << QStringList{"H 2026-03-06 2026-03-09"}
            << QStringList{"5=x", "6=H", "7=W", "8=W", "9=H", "10=x"};
        // Days before the month are dropped, and the painting starts on 2 March because the 1st is
        // a Sunday.
        QTest::newRow("absence from February")
            << march << "2020-01-01" << QStringList{"A U 2026-02-26 2026-03-03"}
            << QStringList{"1=W", "2=U", "3=U", "4=x"};
        // 28 February 2026 is a Saturday, so the absence stops there in February's grid.
        QTest::newRow("absence into March, seen in February")
            << "2026-02-01"
            << "2020-01-01" << QStringList{"A U 2026-02-26 2026-03-03"}
            << QStringList{"26=U", "27=U", "28=W", "25=x"};
        QTest::newRow("training from the year before")
            << march << "2020-01-01" << QStringList{"T 2025-03-10 2026-03-05"}
            << QStringList{"2=C", "5=C", "6=x"};
        // A period with no end date is not painted.
        QTest::newRow("period without an end date")
            << march << "2020-01-01" << QStringList{"T 2026-03-02 -"} << QStringList{"2=x", "3=x"};
        // A period that ends before it starts is not painted either, unlike in touchesRange.
        QTest::newRow("ends before it starts")
            << march << "2020-01-01" << QStringList{"H 2026-03-05 2026-03-02"} << QStringList{"2=x", "5=x"};
        QTest::newRow("twenty years of holiday")
            << march << "2020-01-01" << QStringList{"H 2016-01-01 2036-01-01"}
            << QStringList{"1=W", "2=H", "31=H"};
        // 3 February 2024 is a Saturday. The absence fills 28 and 29 February.
        QTest::newRow("leap February") << "2024-02-01"
                                       << "2020-01-01" << QStringList{"A S 2024-02-28 2024-03-03"}
                                       << QStringList{"28=S", "29=S", "3=W", "27=x"};
    }
    void gridCodes() {
        QFETCH(QString, month);
        QFETCH(QString, start);
        QFETCH(QStringList, periods);
        QFETCH(QStringList, cells);
        GridInput in;
        in.firstDay = d(month);
        in.today = d("2026-03-10");
        // Each period's row indexes startDates, so the periods for row 1 use the start date under
        // test.
        in.startDates = {d("2020-01-01"), d(start), d("2020-01-01")}; // the row under test between two others
        for (const QString& p : periods)
            addPeriod(in, p);
        for (QList<GridPeriod>* list : {&in.training, &in.absences, &in.holidays})
            for (GridPeriod& p : *list)
                p.row = 1;
        // Returns one list of day codes per start date.
        const QList<QStringList> grid = reports::gridCodes(in);
        QCOMPARE(grid.size(), 3);
        QCOMPARE(grid.at(1).size(), in.firstDay.daysInMonth());
        for (const QString& c : cells) {
            // Each expected cell reads "day=code", for example "4=H" means the code on day 4 is
            // "H".
            const qsizetype eq = c.indexOf(u'=');
            const int day = c.left(eq).toInt();
            QVERIFY2(grid.at(1).at(day - 1) == c.mid(eq + 1),
                     qPrintable(QString("day %1: \"%2\"").arg(day).arg(grid.at(1).at(day - 1))));
        }
        // The rows around it are never painted.
        QVERIFY(!grid.at(0).contains("H") && !grid.at(2).contains("C") && !grid.at(2).contains("S"));
    }

    void gridOfNoRows() {
        GridInput in;
        in.firstDay = d("2026-03-01");
        in.today = d("2026-03-10");
        // GridPeriod fields are row, from, to, code and halfDay. Without start dates there are no
        // rows, so the holiday has no row to paint.
        in.holidays = {{0, d("2026-03-02"), d("2026-03-02"), "H", false}};
        QVERIFY(reports::gridCodes(in).isEmpty());
    }

    void courseReportBlocks() {
        // Fields are course id, date, course name, employee id or none, surname and first name.
        const QList<TrainingBookingRow> rows = {
            {1, d("2004-03-01"), " First Aid ", 7, " Archer ", " Ann "},
            {1, d("2004-03-01"), "First Aid", 8, "Baker", "Bob"},
            {2, d("2004-04-02"), "Fire", 9, "Cole", "Cy"},
            {2, d("2004-04-02"), "Fire", 7, "Archer", "Ann"},
            {3, QDate(), QString(), std::nullopt, QString(), QString()}, // no course, no date, no bookings
            {4, d("2004-05-03"), "Excel", std::nullopt, QString(), QString()},
        };
        // A course's first booking carries the date and course. Later bookings show only the name.
        // One empty row separates courses, but none follows the last. Course 3 has no date, name
        // or booking and becomes a row of blanks, and course 4 without bookings keeps its date and
        // name. Names and course titles are trimmed.
        const QList<QStringList> expected = {
            {"01/03/2004", "First Aid", "Archer, Ann"},
            {"", "", "Baker, Bob"},
            {"", "", ""},
            {"02/04/2004", "Fire", "Cole, Cy"},
            {"", "", "Archer, Ann"},
            {"", "", ""},
            {"", "", ""},
            {"", "", ""},
            {"03/05/2004", "Excel", ""},
        };
        QCOMPARE(courseReportRows(rows, uk), expected);
        // With us dates the same booking shows month first.
        QCOMPARE(courseReportRows(rows.mid(0, 1), us),
                 QList<QStringList>({{"03/01/2004", "First Aid", "Archer, Ann"}}));
        QVERIFY(courseReportRows({}, uk).isEmpty());
        // Per employee, each booking gives its date and course with the name column empty, and no
        // separator rows are added. The course without date or name becomes all blanks.
        QCOMPARE(employeeReportRows(rows.mid(2, 1) + rows.mid(4, 1), uk),
                 QList<QStringList>({{"02/04/2004", "Fire", ""}, {"", "", ""}}));
    }

    void storedAmounts_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<qint64>("units");
        // Units are ten-thousandths, so "+25.00" gives 250000 and "-0.0001" gives -1. A second
        // sign makes the amount read as zero.
        QTest::newRow("money in") << "+25.00" << qint64(250000);
        QTest::newRow("money out") << "-3.2" << qint64(-32000);
        QTest::newRow("whole") << "+40" << qint64(400000);
        QTest::newRow("four decimals") << "-0.0001" << qint64(-1);
        QTest::newRow("two signs count nothing") << "+-5" << qint64(0);
    }
    // The report sums the amounts as the petty-cash book reads them.
    void storedAmounts() {
        QFETCH(QString, stored);
        QFETCH(qint64, units);
        QCOMPARE(pettycash::readStoredAmount(stored).signedAmount().units(), units);
    }

    void plainMoney_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("text");
        // Trailing zeros and a bare point are dropped, and up to four decimals are kept. For
        // example 218000 units prints as "21.8".
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("whole") << qint64(250000) << "25";
        QTest::newRow("one decimal") << qint64(218000) << "21.8";
        QTest::newRow("negative") << qint64(-47500) << "-4.75";
        QTest::newRow("four decimals") << qint64(12345) << "1.2345";
        QTest::newRow("large") << qint64(123456780000) << "12345678";
    }
    void plainMoney() {
        QFETCH(qint64, units);
        QFETCH(QString, text);
        QCOMPARE(Money::fromUnits(units).toPlainString(), text);
    }

    void reportMonth_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("first"); // empty: refused
        QTest::newRow("March 2004") << "March"
                                    << "2004"
                                    << "2004-03-01";
        // The month name ignores letter case and both names are trimmed. A shortened month, a year
        // with letters, more than four digits, zero or an empty part is refused, yet "200" is read
        // as year 200.
        QTest::newRow("letter case and blanks") << " december "
                                                << " 2004 "
                                                << "2004-12-01";
        QTest::newRow("shortened month") << "Marc"
                                         << "2004"
                                         << "";
        QTest::newRow("shortened year") << "March"
                                        << "200"
                                        << "0200-03-01";
        QTest::newRow("year with letters") << "March"
                                           << "20o4"
                                           << "";
        QTest::newRow("year too long") << "March"
                                       << "20044"
                                       << "";
        QTest::newRow("year zero") << "March"
                                   << "0"
                                   << "";
        QTest::newRow("empty month") << ""
                                     << "2004"
                                     << "";
        QTest::newRow("empty year") << "March"
                                    << ""
                                    << "";
    }
    void reportMonth() {
        QFETCH(QString, month);
        QFETCH(QString, year);
        QFETCH(QString, first);
        const auto m = reports::reportMonth(month, year);
        QCOMPARE(m.has_value(), !first.isEmpty());
        if (m)
            QCOMPARE(*m, d(first));
    }

    void reportYears() {
        // With no year given, the list runs from five years before the current year to one after.
        // Given a year, it runs from that year to one after the current year.
        QCOMPARE(reports::reportYears(std::nullopt, 2026),
                 QStringList({"2021", "2022", "2023", "2024", "2025", "2026", "2027"}));
        QCOMPARE(reports::reportYears(2002, 2005), QStringList({"2002", "2003", "2004", "2005", "2006"}));
        QCOMPARE(reports::reportYears(2026, 2026), QStringList({"2026", "2027"}));
    }

    void pettyCashRows_data() {
        QTest::addColumn<QString>("month");
        QTest::addColumn<qint64>("opening");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<bool>("usSign");
        QTest::addColumn<QList<QStringList>>("rows");
        // The first row is the day before the month with the opening balance. Each movement then
        // gets a row with its trimmed reason, the stored text in the in column when positive or in
        // the out column when negative, with the sign dropped. The last row is the month's last
        // day with the closing balance: 10 + 25 - 3.2 = 31.8.
        QTest::newRow("March 2004") << "2004-03-01" << qint64(100000) << QStringList{"+25.00", "-3.2"}
                                    << false
                                    << QList<QStringList>{{"29/02/2004", "", "", "", "£10"},
                                                          {"", "reason 1", "£25.00", "", ""},
                                                          {"", "reason 2", "", "£3.2", ""},
                                                          {"31/03/2004", "", "", "", "£31.8"}};
        QTest::newRow("January, nothing moved")
            << "2004-01-01" << qint64(0) << QStringList() << false
            << QList<QStringList>{{"31/12/2003", "", "", "", "£0"}, {"31/01/2004", "", "", "", "£0"}};
        // The close can go negative: 10 + 5 - 20 prints as "£-5".
        QTest::newRow("December, negative close")
            << "2004-12-01" << qint64(100000) << QStringList{"+5", "-20"} << false
            << QList<QStringList>{{"30/11/2004", "", "", "", "£10"},
                                  {"", "reason 1", "£5", "", ""},
                                  {"", "reason 2", "", "£20", ""},
                                  {"31/12/2004", "", "", "", "£-5"}};
        // The US sign and month-first dates are used. The stored "+.5" keeps its form, and -2.5 +
        // 0.5 closes at -2.
        QTest::newRow("US sign") << "2004-02-01" << qint64(-25000) << QStringList{"+.5"} << true
                                 << QList<QStringList>{{"01/31/2004", "", "", "", "$-2.5"},
                                                       {"", "reason 1", "$.5", "", ""},
                                                       {"02/29/2004", "", "", "", "$-2"}};
    }
    void pettyCashRows() {
        QFETCH(QString, month);
        QFETCH(qint64, opening);
        QFETCH(QStringList, amounts);
        QFETCH(bool, usSign);
        QFETCH(QList<QStringList>, rows);
        QList<PettyMovement> movements;
        for (int i = 0; i < amounts.size(); ++i)
            movements.append({d(month), amounts.at(i), QString(" reason %1 ").arg(i + 1)});
        const QList<PettyRow> out =
            reports::pettyCashRows(usSign ? "$" : QString::fromUtf8("£"), d(month), Money::fromUnits(opening),
                                   movements, usSign ? us : uk);
        QList<QStringList> cells;
        for (const PettyRow& r : out) {
            cells.append(r.cells);
            // Only the closing row is marked for a red balance.
            QCOMPARE(r.redBalance, &r == &out.last());
        }
        QCOMPARE(cells, rows);
    }

    // ---- What the exports write where ----

    void leaveSheet() {
        RecordingSheetWriter sheet;
        writeLeaveSheet(sheet, {{"12", "Archer, Ann", "01/03/2004", "05/03/2004", "0.5", "Sickness"},
                                {"13", "Baker, Bob", "02/03/2004", "02/03/2004", "1", "Unpaid Leave"}});
        // Two rows of six cells each are written from row 3, column 2, as text even when they look
        // like numbers. Nothing goes in column 1, row 2 or column 8.
        QCOMPARE(sheet.cellCount(), 12);
        QCOMPARE(sheet.text(3, 2), QString("12"));
        QVERIFY(!sheet.isNumber(3, 2));
        QCOMPARE(sheet.text(3, 6), QString("0.5"));
        QCOMPARE(sheet.text(3, 7), QString("Sickness"));
        QCOMPARE(sheet.text(4, 3), QString("Baker, Bob"));
        QCOMPARE(sheet.lastRow(), 4);
        QVERIFY(!sheet.has(3, 1) && !sheet.has(2, 2) && !sheet.has(3, 8));
    }

    void gridSheet() {
        RecordingSheetWriter sheet;
        QStringList ann(28, "x");
        QStringList bob(28, " ");
        // Both rows get "W" on the same days, so any weekend column can be checked against either
        // row.
        for (int day : {1, 7, 8, 14, 15, 21, 22, 28}) // February 2004 weekends
            ann[day - 1] = bob[day - 1] = "W";
        ann[1] = "H/";
        bob[2] = "";
        // The caption is trimmed into the title. Row 1 holds the day numbers as numbers from
        // column 2, and each person's row starts with the name in column 1.
        writeGridSheet(sheet, " February : 2004 ", 28, {{"Archer, Ann", ann}, {"Baker, Bob", bob}});
        QCOMPARE(sheet.title(), QString("Attendance for the month of February : 2004"));
        for (int day = 1; day <= 28; ++day) {
            QVERIFY(sheet.isNumber(1, day + 1));
            QCOMPARE(sheet.text(1, day + 1), QString::number(day));
            const bool weekend = ann[day - 1] == "W";
            // A weekend column is filled red in every row, and its cells are left empty instead of
            // showing "W".
            QCOMPARE(sheet.redFill(1, day + 1), weekend);
            QCOMPARE(sheet.redFill(2, day + 1), weekend);
            QCOMPARE(sheet.redFill(3, day + 1), weekend);
            if (weekend)
                QVERIFY(sheet.text(2, day + 1).isEmpty() && sheet.text(3, day + 1).isEmpty());
        }
        QVERIFY(!sheet.has(1, 30) && !sheet.has(2, 30));
        QCOMPARE(sheet.text(2, 1), QString("Archer, Ann"));
        QCOMPARE(sheet.text(3, 1), QString("Baker, Bob"));
        QCOMPARE(sheet.text(2, 3), QString("H/"));
        QCOMPARE(sheet.text(2, 4), QString("x"));
        // Other codes are written as they come. An empty code is still written as a cell, while
        // the corner cell (1, 1) is never written.
        QCOMPARE(sheet.text(3, 3), QString(" "));
        QVERIFY(sheet.has(3, 4));
        QCOMPARE(sheet.text(3, 4), QString(""));
        QVERIFY(!sheet.has(1, 1));

        RecordingSheetWriter empty;
        writeGridSheet(empty, "March : 2004", 31, {});
        // Without people only the 31 day headings are written, all in row 1.
        QCOMPARE(empty.cellCount(), 31);
        QCOMPARE(empty.lastRow(), 1);
    }

    void pettyCashSheet() {
        RecordingSheetWriter sheet;
        writePettyCashSheet(sheet, {{"29/02/2004", "", "", "", "£10"},
                                    {"", "Stamps", "", "£3.2", ""},
                                    {"", "Float", "£25.00", "", ""},
                                    {"31/03/2004", "", "", "", "£31.8"}});
        // Rows go down from row 3 in columns 2 to 6, in the order given.
        QCOMPARE(sheet.text(3, 2), QString("29/02/2004"));
        QCOMPARE(sheet.text(3, 6), QString("£10"));
        QCOMPARE(sheet.text(4, 3), QString("Stamps"));
        QCOMPARE(sheet.text(4, 5), QString("£3.2"));
        QCOMPARE(sheet.text(5, 4), QString("£25.00"));
        QCOMPARE(sheet.text(6, 2), QString("31/03/2004"));
        QCOMPARE(sheet.text(6, 6), QString("£31.8"));
        // Only the closing balance, in the last row, is in red.
        QVERIFY(sheet.redFont(6, 6));
        QVERIFY(!sheet.redFont(3, 6));
        // The empty cells of the closing row are not written at all.
        QVERIFY(!sheet.has(6, 3) && !sheet.has(6, 4) && !sheet.has(6, 5));
        QCOMPARE(sheet.lastRow(), 6);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestReportRules)
#include "test_reportrules.moc"
