/*
 * Checks the pure leave rules in qf::leave and the document-key and document-opening rules in
 * qf::documents, using Qt Test's data-driven slots. Each `_data` slot declares columns and adds
 * named rows. The matching slot fetches one row, calls the rule and compares the result. Dates are
 * ISO strings passed through `d`, and day counts are Money values parsed from text. The opening
 * tests run against a TestSession whose desktop and prompter record what would have been opened or
 * shown, so no real file is launched.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "documentrules.h"
#include "errors.h"
#include "leaverules.h"
#include "testhelpers.h"
#include "testsession.h"

using namespace qf;
using namespace qf::leave;

namespace {
using qf::test::d;
// Dereferences the parse result without a check, so it is only given text that parses as a number.
Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}
// An empty string becomes an invalid QDate, which stands for a listed row without a date. The
// order of the input is kept, so callers pass rows newest first.
QList<QDate> dates(const QStringList& isos) {
    QList<QDate> out;
    for (const QString& s : isos)
        out.append(s.isEmpty() ? QDate() : QDate::fromString(s, Qt::ISODate));
    return out;
}
} // namespace

class TestLeaveRules : public QObject {
    Q_OBJECT
private slots:
    // A holiday from 5 to 9 March 2004 is listed, and one from 20 to 20 March.
    void datesClash_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("clash");
        // Both ends of a period count inclusively. A request ending on 5 March, the listed start,
        // clashes. One ending on 4 March does not.
        QTest::newRow("ends on listed start") << d("2004-03-01") << d("2004-03-05") << true;
        QTest::newRow("ends the day before") << d("2004-03-01") << d("2004-03-04") << false;
        QTest::newRow("starts on listed end") << d("2004-03-09") << d("2004-03-12") << true;
        QTest::newRow("starts the day after") << d("2004-03-10") << d("2004-03-19") << false;
        QTest::newRow("inside") << d("2004-03-07") << d("2004-03-07") << true;
        QTest::newRow("covers both") << d("2004-03-01") << d("2004-03-31") << true;
        QTest::newRow("single-day row hit") << d("2004-03-20") << d("2004-03-20") << true;
        QTest::newRow("between") << d("2004-03-12") << d("2004-03-19") << false;
    }
    void datesClash() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, clash);
        // The single-day row on 20 March comes before the earlier 5 to 9 March row, so the lookup
        // is exercised with rows that are not in ascending order.
        const QList<Period> rows = {{d("2004-03-20"), d("2004-03-20")}, {d("2004-03-05"), d("2004-03-09")}};
        QCOMPARE(leave::datesClash(start, end, rows), clash);
        // datesclash is the throwing form of datesClash. It must throw AppError 445 "Dates Clash"
        // exactly when datesClash returns true, and return normally otherwise.
        try {
            leave::datesclash(start, end, rows);
            QVERIFY(!clash);
        } catch (const AppError& e) {
            QVERIFY(clash);
            QCOMPARE(e.number(), 445);
            QCOMPARE(e.description(), QString("Dates Clash"));
        }
    }

    void insertPosition_data() {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("descending");
        // The rows run newest first and include 2004-03-01 twice. The expected index keeps that
        // descending order and places a new date after any rows with the same date. For example,
        // 2004-03-01 goes to index 3, behind both duplicates, and 2004-05-01 goes to index 1.
        const QStringList rows = {"2004-05-01", "2004-03-01", "2004-03-01", "2004-01-01"};
        QTest::newRow("empty list") << QStringList() << d("2004-03-01") << 0;
        QTest::newRow("newest") << rows << d("2004-06-01") << 0;
        QTest::newRow("same date stays in front") << rows << d("2004-03-01") << 3;
        QTest::newRow("between") << rows << d("2004-04-01") << 1;
        QTest::newRow("oldest goes last") << rows << d("2003-01-01") << 4;
        QTest::newRow("same as top") << rows << d("2004-05-01") << 1;
        // The dateless middle row does not stop the search. 2004-02-01 is placed at index 1, ahead
        // of it.
        QTest::newRow("row without a date")
            << QStringList{"2004-05-01", "", "2004-01-01"} << d("2004-02-01") << 1;
    }
    void insertPosition() {
        QFETCH(QStringList, rows);
        QFETCH(QDate, date);
        QFETCH(int, descending);
        QCOMPARE(leave::insertPosition(dates(rows), date), descending);
    }

    void checkDays_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("shown");
        // Besides the category, checkDays writes the text to show. A leading ".5" or ".25" gains a
        // zero, but the negative "-.5" is shown as typed. Only 0.5 on its own is Half; 1.5 is
        // HalfSeparate; fractions other than a half are EnterPointFive.
        QTest::newRow("whole") << "5" << int(DaysCheck::Whole) << "5";
        QTest::newRow("zero") << "0" << int(DaysCheck::Whole) << "0";
        QTest::newRow("negative") << "-9" << int(DaysCheck::Negative) << "-9";
        QTest::newRow("negative half") << "-0.5" << int(DaysCheck::Negative) << "-0.5";
        QTest::newRow("negative point five") << "-.5" << int(DaysCheck::Negative) << "-.5";
        QTest::newRow("999") << "999" << int(DaysCheck::Whole) << "999";
        QTest::newRow("half") << "0.5" << int(DaysCheck::Half) << "0.5";
        QTest::newRow("point five") << ".5" << int(DaysCheck::Half) << "0.5";
        QTest::newRow("one and a half") << "1.5" << int(DaysCheck::HalfSeparate) << "1.5";
        QTest::newRow("0.7") << "0.7" << int(DaysCheck::EnterPointFive) << "0.7";
        QTest::newRow(".25") << ".25" << int(DaysCheck::EnterPointFive) << "0.25";
    }
    void checkDays() {
        QFETCH(QString, text);
        QFETCH(int, result);
        QFETCH(QString, shown);
        QString normalised;
        QCOMPARE(int(leave::checkDays(text, &normalised)), result);
        QCOMPARE(normalised, shown);
    }

    void daysText() {
        // Whole values print without decimals, and fractions print without trailing zeros, keeping
        // up to the quarter in 0.25.
        QCOMPARE(leave::daysText(m("3")), QString("3"));
        QCOMPARE(leave::daysText(m("1.5")), QString("1.5"));
        QCOMPARE(leave::daysText(m("0.25")), QString("0.25"));
        QCOMPARE(leave::daysText(m("-2")), QString("-2"));
    }

    void holidayYears() {
        // With no first year and 2026 as the current year, the list runs from five years back to
        // one year ahead.
        QCOMPARE(leave::holidayYears(std::nullopt, 2026),
                 QStringList({"2021", "2022", "2023", "2024", "2025", "2026", "2027"}));
        // A first year earlier than that window, such as 2018, moves the start back to it. A later
        // one, such as 2024, leaves the start at 2021. The list still ends one year after the
        // current year.
        QCOMPARE(leave::holidayYears(2018, 2026).first(), QString("2018"));
        QCOMPARE(leave::holidayYears(2024, 2026).first(), QString("2021"));
        QCOMPARE(leave::holidayYears(2018, 2026).last(), QString("2027"));
    }

    void exceedsEntitlement_data() {
        QTest::addColumn<QString>("entitlement");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("days");
        QTest::addColumn<bool>("exceeds");
        // Exceeding means taken plus requested is above the entitlement. For example, 17 + 3 = 20
        // does not exceed, while 17 + 3.5 = 20.5 does.
        QTest::newRow("exactly reaches") << "20"
                                         << "17"
                                         << "3" << false;
        QTest::newRow("half a day more") << "20"
                                         << "17"
                                         << "3.5" << true;
        QTest::newRow("half days exactly") << "20"
                                           << "19.5"
                                           << "0.5" << false;
        // The empty entitlement is passed as its parse result, not dereferenced. With no
        // entitlement, even 40 taken never exceeds.
        QTest::newRow("no entitlement") << ""
                                        << "40"
                                        << "3" << false;
    }
    void exceedsEntitlement() {
        QFETCH(QString, entitlement);
        QFETCH(QString, taken);
        QFETCH(QString, days);
        QFETCH(bool, exceeds);
        QCOMPARE(
            leave::exceedsEntitlement(Money::parse(entitlement), *Money::parse(taken), *Money::parse(days)),
            exceeds);
    }

    void splitUnpaid_data() {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("taken");
        // An invalid date here means the whole request is expected as unpaid absence, so the
        // holiday days column is left empty.
        QTest::addColumn<QDate>("holidayTo"); // invalid: no holiday part
        QTest::addColumn<QString>("holidayDays");
        QTest::addColumn<QDate>("absenceFrom");
        QTest::addColumn<QString>("absenceDays");
        // Entitlement 20 in every case.
        QTest::newRow("worked example") << d("2004-03-01") << d("2004-03-12") << "10"
                                        << "17" << d("2004-03-03") << "3" << d("2004-03-04") << "7";
        // 1 March 2004 is a Monday. With 9 days left, the holiday covers 1 to 5 March (5 days) and
        // 8 to 11 March (4 days). The absence takes the single working day left, 12 March, while
        // still ending on Sunday the 14th.
        QTest::newRow("ends on a Sunday") << d("2004-03-01") << d("2004-03-14") << "10"
                                          << "11" << d("2004-03-11") << "9" << d("2004-03-12") << "1";
        // With 5 days left, the holiday runs through the weekend to Sunday 7 March, and unpaid
        // absence starts on Monday the 8th.
        QTest::newRow("first unpaid day a Monday")
            << d("2004-03-01") << d("2004-03-12") << "10"
            << "15" << d("2004-03-07") << "5" << d("2004-03-08") << "5";
        QTest::newRow("nothing left") << d("2004-03-01") << d("2004-03-03") << "3"
                                      << "20" << QDate() << "" << d("2004-03-01") << "3";
        QTest::newRow("already beyond") << d("2004-03-01") << d("2004-03-03") << "3"
                                        << "22" << QDate() << "" << d("2004-03-01") << "3";
        // With 1.5 days left, the holiday ends on 1 March with 1.5 days. The absence takes the
        // next day onward, carrying the other 1.5 of the 3.
        QTest::newRow("half day left") << d("2004-03-01") << d("2004-03-03") << "3"
                                       << "18.5" << d("2004-03-01") << "1.5" << d("2004-03-02") << "1.5";
        QTest::newRow("half-day excess") << d("2004-03-01") << d("2004-03-05") << "5"
                                         << "15.5" << d("2004-03-04") << "4.5" << d("2004-03-05") << "0.5";
        QTest::newRow("half-day excess ending on a weekend")
            << d("2004-03-01") << d("2004-03-07") << "5"
            << "15.5" << d("2004-03-04") << "4.5" << d("2004-03-05") << "0.5";
        // Nine days asked over three working days with 3 left still yields no holiday part: all 9
        // days are unpaid.
        QTest::newRow("more days than working days") << d("2004-03-01") << d("2004-03-03") << "9"
                                                     << "17" << QDate() << "" << d("2004-03-01") << "9";
    }
    void splitUnpaid() {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, days);
        QFETCH(QString, taken);
        QFETCH(QDate, holidayTo);
        QFETCH(QString, holidayDays);
        QFETCH(QDate, absenceFrom);
        QFETCH(QString, absenceDays);
        const UnpaidSplit s =
            leave::splitUnpaid(start, end, *Money::parse(days), m("20"), *Money::parse(taken));
        QCOMPARE(s.hasHoliday, holidayTo.isValid());
        if (s.hasHoliday) {
            QCOMPARE(s.holidayFrom, start);
            QCOMPARE(s.holidayTo, holidayTo);
            QCOMPARE(leave::daysText(s.holidayDays), holidayDays);
            // The holiday part, when present, always starts at the request's start and ends
            // strictly before the absence begins.
            QVERIFY(s.holidayTo < s.absenceFrom);
        }
        QCOMPARE(s.absenceFrom, absenceFrom);
        // The absence part always ends at the request's end, carries a positive day count, and
        // never starts before the request.
        QCOMPARE(s.absenceTo, end);
        QCOMPARE(leave::daysText(s.absenceDays), absenceDays);
        QVERIFY(s.absenceDays > Money());
        QVERIFY(s.absenceFrom >= start);
    }

    void planHolidayAdd() {
        const QList<Period> rows = {{d("2004-03-05"), d("2004-03-09")}};
        // Every plan uses 2 requested days, an entitlement of 20, and one listed holiday from 5 to
        // 9 March 2004.
        auto plan = [&](const char* year, const char* start, const char* end, const char* taken) {
            return leave::planHolidayAdd(QString::fromLatin1(year), d(start), d(end), m("2"), rows, m("20"),
                                         m(taken));
        };
        // The year text must match the start date's year. Both another year and an empty year give
        // WrongYear.
        QCOMPARE(plan("2005", "2004-03-01", "2004-03-02", "0").step, HolidayAddStep::WrongYear);
        QCOMPARE(plan("", "2004-03-01", "2004-03-02", "0").step, HolidayAddStep::WrongYear);
        QCOMPARE(plan("2004", "2004-03-01", "2004-03-05", "0").step, HolidayAddStep::Clash);
        // 18 taken plus 2 requested reaches exactly 20, so the row is stored. It goes at index 0
        // because 10 March is newer than the listed row.
        QCOMPARE(plan("2004", "2004-03-10", "2004-03-11", "18").step, HolidayAddStep::Store);
        QCOMPARE(plan("2004", "2004-03-10", "2004-03-11", "18").insertAt, 0);
        // 18.5 + 2 = 20.5 is over the entitlement, so the user is asked about unpaid leave. The
        // insert index is still worked out: 1, after the newer listed row.
        QCOMPARE(plan("2004", "2004-03-01", "2004-03-02", "18.5").step, HolidayAddStep::AskUnpaid);
        QCOMPARE(plan("2004", "2004-03-01", "2004-03-02", "18.5").insertAt, 1);
    }

    // Empty and non-numeric entries are skipped, so the sum is 3 + 0.5 + 1.25 = 4.75.
    void sumDays() { QCOMPARE(leave::sumDays({"3", "0.5", "", "x", "1.25"}).toString(2), QString("4.75")); }

    void sicknessWarning_data() {
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("reasons");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("warning");
        // Half days add up: 0.5 + 0.5 reaches a threshold of 1. The message reports the total.
        QTest::newRow("two half days make one")
            << QStringList{"0.5", "0.5"} << QStringList{"Sickness", "Sickness"} << 1
            << "This employee has had 1 days off sick this year";
        QTest::newRow("one and a half is below two")
            << QStringList{"1", "0.5"} << QStringList{"Sickness", "Sickness"} << 2 << "";
        // The reason is matched after surrounding blanks are removed, so " Sickness " counts.
        QTest::newRow("five reached") << QStringList{"3", "2"} << QStringList{"Sickness", " Sickness "} << 5
                                      << "This employee has had 5 days off sick this year";
        QTest::newRow("shown with its half") << QStringList{"3", "2.5"} << QStringList{"Sickness", "Sickness"}
                                             << 5 << "This employee has had 5.5 days off sick this year";
        QTest::newRow("other reasons not counted")
            << QStringList{"3", "4"} << QStringList{"Sickness", "Unpaid Leave"} << 5 << "";
        // A threshold of 0 switches the warning off, however many sick days there are.
        QTest::newRow("threshold 0 never warns") << QStringList{"30"} << QStringList{"Sickness"} << 0 << "";
    }
    void sicknessWarning() {
        QFETCH(QStringList, days);
        QFETCH(QStringList, reasons);
        QFETCH(int, threshold);
        QFETCH(QString, warning);
        QList<AbsenceListRow> rows;
        // Each row is one day long and a week after the previous one from 1 February 2004, so only
        // the day counts and reasons matter.
        for (int i = 0; i < days.size(); ++i)
            rows.append(
                {d("2004-02-01").addDays(i * 7), d("2004-02-01").addDays(i * 7), days[i], reasons[i]});
        // A sick row of another year never counts.
        rows.append({d("2003-12-01"), d("2003-12-05"), "5", "Sickness"});
        // The reference date fixes the year counted, 2004, which is why the December 2003 row is
        // left out.
        const auto w = leave::sicknessWarning(rows, d("2004-06-01"), threshold);
        QCOMPARE(w.value_or(QString()), warning);
    }

    void absentStep_data() {
        QTest::addColumn<QDate>("topFrom");
        QTest::addColumn<QDate>("topTo");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("step");
        // 2004-03-09 is a Tuesday.
        QTest::newRow("ended yesterday")
            << d("2004-03-04") << d("2004-03-08") << d("2004-03-09") << int(AbsentStep::Extend);
        // A row ending on Friday 5 March with today Monday the 8th starts a new row. A weekend gap
        // is not treated as continuous.
        QTest::newRow("weekend not bridged")
            << d("2004-03-04") << d("2004-03-05") << d("2004-03-08") << int(AbsentStep::New);
        QTest::newRow("today listed")
            << d("2004-03-04") << d("2004-03-10") << d("2004-03-09") << int(AbsentStep::AlreadyAbsent);
        // Today falling anywhere from the top row's start to its end, inclusive, means the
        // employee is already marked absent.
        QTest::newRow("ends today") << d("2004-03-04") << d("2004-03-09") << d("2004-03-09")
                                    << int(AbsentStep::AlreadyAbsent);
        QTest::newRow("long ago") << d("2004-01-04") << d("2004-01-05") << d("2004-03-09")
                                  << int(AbsentStep::New);
    }
    void absentStep() {
        QFETCH(QDate, topFrom);
        QFETCH(QDate, topTo);
        QFETCH(QDate, today);
        QFETCH(int, step);
        const QList<AbsenceListRow> rows = {{topFrom, topTo, "3", "Sickness"},
                                            {d("2003-01-01"), d("2003-01-02"), "2", "Sickness"}};
        QCOMPARE(int(leave::absentStep(rows, today)), step);
        // With no rows at all, the only step is a new row.
        QCOMPARE(leave::absentStep({}, today), AbsentStep::New);
    }

    void planAbsenceAdd() {
        // The rows are newest first. The 1 March row is a single day.
        const QList<AbsenceListRow> rows = {{d("2004-03-10"), d("2004-03-12"), "3", "Sickness"},
                                            {d("2004-03-01"), d("2004-03-01"), "1", "Sickness"}};
        // Sharing just the 12th with the 10 to 12 March row is a clash.
        QVERIFY(leave::planAbsenceAdd(rows, d("2004-03-12"), d("2004-03-15")).clash);
        const auto sameStart = leave::planAbsenceAdd(rows, d("2004-03-01"), d("2004-03-01"));
        QVERIFY(sameStart.clash);
        // Insert indices keep the newest-first order: early March goes between the rows, February
        // goes at the end, and April goes at the front.
        QCOMPARE(leave::planAbsenceAdd(rows, d("2004-03-03"), d("2004-03-04")).insertAt, 1);
        QCOMPARE(leave::planAbsenceAdd(rows, d("2004-02-03"), d("2004-02-04")).insertAt, 2);
        QCOMPARE(leave::planAbsenceAdd(rows, d("2004-04-03"), d("2004-04-04")).insertAt, 0);
    }

    void bookingOverlaps_data() {
        QTest::addColumn<QDate>("tdate");
        QTest::addColumn<QDate>("edate");
        QTest::addColumn<bool>("overlaps");
        // The absence runs from 10 to 12 March 2004.
        QTest::newRow("ends the day before") << d("2004-03-08") << d("2004-03-09") << false;
        QTest::newRow("ends on the first day") << d("2004-03-08") << d("2004-03-10") << true;
        QTest::newRow("starts on the last day") << d("2004-03-12") << d("2004-03-14") << true;
        QTest::newRow("starts after") << d("2004-03-13") << d("2004-03-14") << false;
        // A booking without an end date behaves in these rows as its start day alone. The 8th
        // misses the absence, while the 11th falls inside it.
        QTest::newRow("earlier without an end") << d("2004-03-08") << QDate() << false;
        QTest::newRow("inside without an end") << d("2004-03-11") << QDate() << true;
        // A booking without a start never overlaps.
        QTest::newRow("no start") << QDate() << d("2004-03-11") << false;
    }
    void bookingOverlaps() {
        QFETCH(QDate, tdate);
        QFETCH(QDate, edate);
        QFETCH(bool, overlaps);
        QCOMPARE(leave::bookingOverlaps({tdate, edate, "First Aid"}, d("2004-03-10"), d("2004-03-12")),
                 overlaps);
    }

    void trainingWarning() {
        const ShortDate uk(ShortDate::Order::DayFirst);
        // The start date is shown in the day-first short form. The parts of the message are
        // separated by two carriage returns.
        QCOMPARE(leave::trainingWarning({d("2004-03-08"), d("2004-03-10"), "First Aid"}, uk),
                 QString("This employee is booked on the following training course.\r\rCourse StartDate: "
                         "08/03/2004\r\rCourse Title: First Aid\r\rPlease update training record"));
    }

    void documentKey_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("path");
        // A key is the decimal id, a blank and "k", then the path followed by a blank and "k".
        // Blanks and " k" inside the path are kept.
        QTest::newRow("plain") << "12 k/home/letters/offer.odt k" << 12 << "/home/letters/offer.odt";
        QTest::newRow("path with blank k")
            << "7 k/home/letters/to kate.odt k" << 7 << "/home/letters/to kate.odt";
        // Only the final " k" ends the path, so "/tmp/a k k" yields the path "/tmp/a k".
        QTest::newRow("path ending in blank k") << "70000 k/tmp/a k k" << 70000 << "/tmp/a k";
        // An id of 0 in these rows marks keys that must fail to parse: an empty key, one with no
        // path, a signed id, or an id that does not fit in 32 bits.
        QTest::newRow("no key") << "" << 0 << "";
        QTest::newRow("id only") << "5 k" << 0 << "";
        QTest::newRow("signed id") << "-3 k/tmp/a k" << 0 << "";
        QTest::newRow("id beyond 32 bits") << "4294967308 k/tmp/a k" << 0 << "";
    }
    void documentKey() {
        QFETCH(QString, key);
        QFETCH(int, id);
        QFETCH(QString, path);
        const auto parsed = documents::parseDocumentKey(key);
        QCOMPARE(parsed.has_value(), id != 0);
        if (parsed) {
            QCOMPARE(parsed->id, id);
            QCOMPARE(parsed->path, path);
            // Building the key back from the id and the path padded with blanks must give the
            // original key, so documentKey trims blanks around the path.
            QCOMPARE(documents::documentKey(id, " " + path + " "), key);
        }
    }

    void openDocument_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("message");
        QTest::newRow("document") << "offer letter.odt" << false << true << "";
        // An empty name means no file is created, so the path names a document that does not
        // exist. The message gets the path in place of %1.
        QTest::newRow("missing")
            << "" << false << false
            << "Cannot find the specified document at location %1. Please check and try again.";
        // Every file on a drive mounted from another system carries the run bit.
        QTest::newRow("run bit on a document") << "report.pdf" << true << true << "";
        QTest::newRow("launcher")
            << "offer.desktop" << false << false
            << "The document at location %1 is a program or script and will not be opened.";
        // The upper-case ".SH" is still refused, so the extension check does not depend on case.
        QTest::newRow("script")
            << "tidy.SH" << false << false
            << "The document at location %1 is a program or script and will not be opened.";
    }
    void openDocument() {
        QFETCH(QString, name);
        QFETCH(bool, executable);
        QFETCH(bool, opened);
        QFETCH(QString, message);
        // The session's desktop records each path handed over to be opened, and its prompter
        // records the messages shown. This lets the test inspect both without any window.
        test::TestSession ts;
        QTemporaryDir dir;
        QString path = dir.filePath(name.isEmpty() ? "gone.odt" : name);
        if (!name.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            // The owner's execute bit is added after the file is closed, on top of its existing
            // permissions.
            if (executable)
                f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        QCOMPARE(documents::opendocument(ts.session(), path), opened);
        // A path reaches the desktop only when opening succeeds. A refused or missing file leaves
        // the list empty.
        QCOMPARE(ts.desktop.documents, opened ? QStringList{path} : QStringList{});
        QCOMPARE(ts.prompter.last(), message.isEmpty() ? QString() : message.arg(path));
    }

    void openDocumentRefusesFoldersAndLinks() {
        test::TestSession ts;
        QTemporaryDir dir;
        // A folder is refused even though it exists.
        QVERIFY(!documents::opendocument(ts.session(), dir.path()));
        QFile script(dir.filePath("run.sh"));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.close();
        // A harmless-looking name that links to a script.
        QVERIFY(QFile::link(script.fileName(), dir.filePath("letter.odt")));
        QCOMPARE(documents::checkDocument(dir.filePath("letter.odt")), documents::OpenCheck::Refused);
        QVERIFY(ts.desktop.documents.isEmpty());
    }
};

#include "testmain.h"
// QF_TEST_MAIN comes from testmain.h. The moc include that follows supplies the meta-object code
// that Q_OBJECT needs for a class declared in a .cpp file.
QF_TEST_MAIN(TestLeaveRules)
#include "test_leaverules.moc"
