/*
 * Table-driven checks of the shared helpers: currency rounding and Money parsing, working days and
 * month lengths, the number-key filter, short dates parsed, formatted and reordered by language,
 * combo box autocomplete and selection, the error log, the number and date readers, and the
 * pick-link choice behind lookup fields. Most pairs are a _data slot listing rows and a slot that
 * fetches one row and checks a single call. Tests that need a session use test::TestSession for
 * its language, clock, prompter and log folder. Money values are compared through toString or
 * units(), not through floating point.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "lookupcombo.h"
#include "picklink.h"
#include "shared.h"
#include "testsession.h"

using namespace qf;

class TestShared : public QObject {
    Q_OBJECT
private slots:
    // Rounds to two decimals, half away from zero, shown with four decimals so that a stray third
    // or fourth digit would show.
    void roundcurrency_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals unchanged") << "1.2"
                                                << "1.2000";
        QTest::newRow("drop third") << "1.234"
                                    << "1.2300";
        QTest::newRow("half up") << "1.235"
                                 << "1.2400";
        // A double cannot hold 1.005 exactly and stores it slightly below, so rounding through a
        // double would give 1.00. Only rounding the exact decimal gives the expected 1.01, and the
        // same holds for 1.245.
        QTest::newRow("binary 1.005") << "1.005"
                                      << "1.0100";
        QTest::newRow("binary 1.245") << "1.245"
                                      << "1.2500";
        QTest::newRow("tiny") << "0.005"
                              << "0.0100";
        // Rounding the third decimal up carries through both decimals into the whole part: 9.995
        // becomes 10.00.
        QTest::newRow("carry into whole") << "9.995"
                                          << "10.0000";
        QTest::newRow("1.995") << "1.995"
                               << "2.0000";
        // Only the third decimal decides. In 1.2349 it is 4, so the result is 1.23 even though the
        // fourth digit would round the third up.
        QTest::newRow("fourth never matters") << "1.2349"
                                              << "1.2300";
        // Negative halves go away from zero, -1.235 to -1.24, so the rounding mirrors that of
        // positive amounts.
        QTest::newRow("negative away from zero") << "-1.235"
                                                 << "-1.2400";
        QTest::newRow("negative drop") << "-1.2349"
                                       << "-1.2300";
        QTest::newRow("large") << "123456789012.3450"
                               << "123456789012.3500";
    }
    void roundcurrency() {
        QFETCH(QString, amount);
        QFETCH(QString, expected);
        const auto m = Money::parse(amount);
        QVERIFY(m.has_value());
        QCOMPARE(qf::roundcurrency(*m).toString(4), expected);
    }

    void moneyParse_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("asText");
        // parse trims blanks and allows one leading minus, commas only as groups of three, and at
        // most four decimals. toString(2) then rounds, so 1,234.5678 shows as 1234.57.
        QTest::newRow("plain") << "12" << true << "12.00";
        QTest::newRow("blanks and sign") << " -3.5 " << true << "-3.50";
        QTest::newRow("thousands") << "1,234.5678" << true << "1234.57";
        QTest::newRow("leading dot") << ".5" << true << "0.50";
        QTest::newRow("five decimals") << "1.23456" << false << "";
        QTest::newRow("letters") << "12a" << false << "";
        QTest::newRow("empty") << "" << false << "";
        // "1,23" is refused because the group after the comma has only two digits.
        QTest::newRow("bad commas") << "1,23" << false << "";
        // The plain forms, read without the pattern, as the pattern reads them.
        QTest::newRow("minus and point") << "-12.5" << true << "-12.50";
        QTest::newRow("point at the end") << "5." << true << "5.00";
        QTest::newRow("leading noughts") << "007.25" << true << "7.25";
        QTest::newRow("four decimals") << "3.2500" << true << "3.25";
        QTest::newRow("plain five decimals") << "1.50000" << false << "";
        // Fourteen whole digits are the most accepted, and fifteen are refused.
        QTest::newRow("fourteen digits") << "12345678901234" << true << "12345678901234.00";
        QTest::newRow("fifteen digits") << "123456789012345" << false << "";
        QTest::newRow("minus alone") << "-" << false << "";
        QTest::newRow("two minuses") << "--5" << false << "";
    }
    void moneyParse() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, asText);
        const auto m = Money::parse(text);
        QCOMPARE(m.has_value(), valid);
        if (valid)
            QCOMPARE(m->toString(2), asText);
    }

    // A numeric column's value reads as parse() reads its text, decimals beyond four cut.
    void moneyFromVariant_data() {
        // Each plain row hands the same text to both readers. Only the two extra rows differ:
        // there fromVariant cuts the fifth decimal without rounding, so -1.99999 reads as -1.9999.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("same"); // what parse() is given for the same amount
        for (const char* t : {"0", "12.3400", "-12.3400", "0.0001", "-0.5000", "99999999999999.9999",
                              "-99999999999999.9999", "7", "007.25", "1.", ".5", "-.5", "1,234.50", " 3.5",
                              "3.5 ", "NaN", "", "-", ".", "1.2.3", "+4.0000", "123456789012345", "1e5",
                              "12345678901234567890123456789.5"})
            QTest::newRow(t) << t << t;
        QTest::newRow("five decimals cut") << "1.23456" << "1.2345";
        QTest::newRow("negative five decimals cut") << "-1.99999" << "-1.9999";
    }
    void moneyFromVariant() {
        QFETCH(QString, text);
        QFETCH(QString, same);
        const auto read = Money::fromVariant(QVariant(text));
        const auto parsed = Money::parse(same);
        QCOMPARE(read.has_value(), parsed.has_value());
        if (read)
            QCOMPARE(read->units(), parsed->units());
        // A null variant gives no value at all, not zero.
        QVERIFY(!Money::fromVariant(QVariant()).has_value());
    }

    void workingdays_data() {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<int>("expected");
        // 2026-03-09 is a Monday.
        QTest::newRow("mon-fri") << QDate(2026, 3, 9) << QDate(2026, 3, 13) << 5;
        QTest::newRow("fri-mon") << QDate(2026, 3, 13) << QDate(2026, 3, 16) << 2;
        QTest::newRow("sat-sun") << QDate(2026, 3, 14) << QDate(2026, 3, 15) << 0;
        QTest::newRow("same weekday") << QDate(2026, 3, 11) << QDate(2026, 3, 11) << 1;
        // A range whose end comes before its start gives 0, even when the gap is a single day.
        QTest::newRow("reversed by a day") << QDate(2026, 3, 12) << QDate(2026, 3, 11) << 0;
        QTest::newRow("reversed") << QDate(2026, 3, 20) << QDate(2026, 3, 11) << 0;
        // Four whole weeks give 20, and the closing Monday adds 1, making 21.
        QTest::newRow("four weeks and a day") << QDate(2026, 3, 9) << QDate(2026, 4, 6) << 21;
        // That year's 52 whole weeks give 260 working days, and its one extra day is a weekday, so
        // the total is 261.
        QTest::newRow("whole year 2026") << QDate(2026, 1, 1) << QDate(2026, 12, 31) << 261;
        // A span of two centuries gives 0 instead of a count.
        QTest::newRow("too many") << QDate(1900, 1, 1) << QDate(2100, 1, 1) << 0;
    }
    void workingdays() {
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(int, expected);
        QCOMPARE(qf::workingdays(from, to), expected);
    }

    void daysinmonth_data() {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("expected");
        QTest::newRow("leap february") << QDate(2024, 2, 10) << 29;
        QTest::newRow("february") << QDate(2023, 2, 28) << 28;
        // A century year is a leap year only when it divides by 400, so 1900 has a 28-day February
        // and 2000 a 29-day one.
        QTest::newRow("century not leap") << QDate(1900, 2, 1) << 28;
        QTest::newRow("2000 leap") << QDate(2000, 2, 1) << 29;
        QTest::newRow("january") << QDate(2023, 1, 31) << 31;
        QTest::newRow("april") << QDate(2023, 4, 5) << 30;
    }
    void daysinmonth() {
        QFETCH(QDate, date);
        QFETCH(int, expected);
        QCOMPARE(qf::daysinmonth(date), expected);
    }

    void isnumberkey() {
        for (int k = 0; k < 256; ++k) {
            // Exactly 256 key codes are checked. Only backspace (8), the full stop (46) and the
            // ten digits pass.
            const bool expected = k == 8 || k == 46 || (k >= '0' && k <= '9');
            QVERIFY2(qf::isnumberkey(k) == expected, qPrintable(QString::number(k)));
        }
    }

    void shortDateParse_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("expected");
        // The language decides the order of day and month: the same text reads as two different
        // days for UK and US.
        QTest::newRow("uk") << "English (UK)"
                            << "03/04/2026" << QDate(2026, 4, 3);
        QTest::newRow("us") << "English (US)"
                            << "03/04/2026" << QDate(2026, 3, 4);
        QTest::newRow("single digits") << "English (UK)"
                                       << "3/4/2026" << QDate(2026, 4, 3);
        QTest::newRow("dashes") << "English (UK)"
                                << "3-4-2026" << QDate(2026, 4, 3);
        // A two-digit year of 29 or below falls in the 2000s, and 30 or above in the 1900s.
        QTest::newRow("two-digit 29") << "English (UK)"
                                      << "1/1/29" << QDate(2029, 1, 1);
        QTest::newRow("two-digit 30") << "English (UK)"
                                      << "1/1/30" << QDate(1930, 1, 1);
        QTest::newRow("leap day") << "English (UK)"
                                  << "29/02/2024" << QDate(2024, 2, 29);
        // Days and months are checked against the calendar, so a 29 February outside a leap year,
        // a 31 February or a month 13 gives a null date instead of a date rolled over.
        QTest::newRow("no leap day") << "English (UK)"
                                     << "29/02/2023" << QDate();
        QTest::newRow("31 feb") << "English (UK)"
                                << "31/02/2024" << QDate();
        QTest::newRow("month 13") << "English (UK)"
                                  << "01/13/2024" << QDate();
        QTest::newRow("us month 13") << "English (US)"
                                     << "13/01/2024" << QDate();
        QTest::newRow("words") << "English (UK)"
                               << "tomorrow" << QDate();
        // A three-digit year and the all-zero date are refused as well.
        QTest::newRow("three-digit year") << "English (UK)"
                                          << "1/1/202" << QDate();
        QTest::newRow("zero date") << "English (UK)"
                                   << "00/00/0000" << QDate();
    }
    void shortDateParse() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QDate, expected);
        QCOMPARE(ShortDate::forLanguage(language).parse(text), expected);
    }

    // Dates are shown as Qt writes them in the setting's pattern, also far outside the
    // years the quick writing covers.
    void shortDateFormat() {
        // The dates include year 1, a negative year, year 10000 and an invalid date. Each must
        // come out exactly as QDate::toString writes it with the setting's pattern, and an invalid
        // date as an empty string.
        const QList<QDate> dates{
            QDate(2026, 4, 3),   QDate(1999, 12, 31), QDate(1, 1, 1),    QDate(9, 10, 11),   QDate(987, 6, 5),
            QDate(9999, 12, 31), QDate(10000, 1, 1),  QDate(-44, 3, 15), QDate(2024, 2, 29), QDate()};
        for (const QString& language : {QStringLiteral("English (UK)"), QStringLiteral("English (US)")}) {
            const ShortDate setting = ShortDate::forLanguage(language);
            for (const QDate& d : dates)
                QCOMPARE(setting.format(d), d.isValid() ? d.toString(setting.pattern()) : QString());
        }
        // UK puts the day first and US the month first, both with two-digit padding.
        QCOMPARE(ShortDate::forLanguage("English (UK)").format(QDate(2026, 4, 3)),
                 QStringLiteral("03/04/2026"));
        QCOMPARE(ShortDate::forLanguage("English (US)").format(QDate(2026, 4, 3)),
                 QStringLiteral("04/03/2026"));
    }

    // A date written again in another order is the same day; what is no date in the old
    // order stays as typed, for OK to refuse.
    void reorderedDate_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("uk to us") << "English (UK)"
                                  << "03/04/2020"
                                  << "04/03/2020";
        QTest::newRow("us to uk") << "English (US)"
                                  << "04/03/2020"
                                  << "03/04/2020";
        // The text is trimmed, its two-digit year is widened and both parts are padded, so "
        // 3/4/20 " becomes a full date in the other order.
        QTest::newRow("as typed, short") << "English (UK)"
                                         << " 3/4/20 "
                                         << "04/03/2020";
        QTest::newRow("same both ways") << "English (UK)"
                                        << "05/05/2021"
                                        << "05/05/2021";
        // Month 25 makes this no date in day-first order, so the text is returned as typed,
        // leaving OK to refuse it later.
        QTest::newRow("no date in the old order") << "English (UK)"
                                                  << "12/25/2020"
                                                  << "12/25/2020";
        QTest::newRow("no date at all") << "English (US)"
                                        << "soon"
                                        << "soon";
        QTest::newRow("blank") << "English (UK)"
                               << " "
                               << " ";
    }
    void reorderedDate() {
        QFETCH(QString, from);
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const ShortDate before = ShortDate::forLanguage(from);
        // The new setting always takes the order opposite to the old one, so each row converts one
        // way only.
        const ShortDate after(before.monthFirst() ? ShortDate::Order::DayFirst
                                                  : ShortDate::Order::MonthFirst);
        QCOMPARE(qf::reorderedDate(text, before, after), expected);
    }

    void isdateorblank() {
        test::TestSession ts;
        // Blank and empty text both pass. The session starts day first, so a 25 in the second
        // place fails until the language is switched to US.
        QVERIFY(qf::isdateorblank(ts.session(), "   "));
        QVERIFY(qf::isdateorblank(ts.session(), ""));
        QVERIFY(qf::isdateorblank(ts.session(), "25/12/2026"));
        QVERIFY(!qf::isdateorblank(ts.session(), "12/25/2026"));
        QVERIFY(!qf::isdateorblank(ts.session(), "no date"));
        ts.useLanguage("English (US)");
        QVERIFY(qf::isdateorblank(ts.session(), "12/25/2026"));
        // Switching the language also switches the session's own short-date format to month first.
        QCOMPARE(ts->shortdate.format(QDate(2026, 12, 25)), QString("12/25/2026"));
    }

    void addMonthsClamps() {
        // Adding a month to the 31st clamps to the last day of the shorter month: the 28th, or the
        // 29th in a leap year.
        QCOMPARE(qf::addMonths(QDate(2025, 1, 31), 1), QDate(2025, 2, 28));
        QCOMPARE(qf::addMonths(QDate(2024, 1, 31), 1), QDate(2024, 2, 29));
        QCOMPARE(qf::addMonths(QDate(2025, 1, 15), 11), QDate(2025, 12, 15));
    }

    void dateFormatMessages() {
        test::TestSession ts;
        dateformatmessage(ts.session());
        ts.changeOptions([](Options& o) { o.optlanguage = "English (US)"; });
        dateformatmessage(ts.session());
        // The message follows the language in force at each call, and it is shown with an empty
        // title.
        QCOMPARE(ts.prompter.texts(), (QStringList{"Please enter the date in the format DD/MM/YYYY",
                                                   "Please enter the date in the format MM/DD/YYYY"}));
        QCOMPARE(ts.prompter.shown().first().title, QString());
    }

    void comboautocomplete() {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Accounts", "Admin"});
        combo.setCurrentIndex(-1);
        combo.lineEdit()->clear();
        QSignalSpy activated(&combo, &QComboBox::activated);

        int key = 'A';
        // A printable key that completes an entry is used up by setting it to 0. The first
        // matching entry is selected and the rest of its text is left highlighted after the typed
        // prefix.
        qf::comboautocomplete(key, &combo);
        QCOMPARE(key, 0);
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(combo.lineEdit()->selectionStart(), 1);
        QCOMPARE(combo.lineEdit()->selectedText(), QString("ccounts"));

        key = 'd'; // the highlighted rest is replaced, so the prefix is "Ad"
        qf::comboautocomplete(key, &combo);
        QCOMPARE(key, 0);
        QCOMPARE(combo.currentText(), QString("Admin"));
        QCOMPARE(combo.lineEdit()->selectedText(), QString("min"));

        // With no match for the new prefix the key is still set to 0, so nothing is typed, and the
        // text stays as it was.
        key = 'X'; // no entry starts with "AdX": nothing changes, nothing typed
        qf::comboautocomplete(key, &combo);
        QCOMPARE(key, 0);
        QCOMPARE(combo.currentText(), QString("Admin"));
        // activated fired once for each successful completion, and not for the key that matched
        // nothing.
        QCOMPARE(activated.count(), 2);

        // Backspace and codes outside the printable range go through unchanged, so the line edit
        // handles them itself.
        key = 8; // backspace passes through
        qf::comboautocomplete(key, &combo);
        QCOMPARE(key, 8);
        key = 200;
        qf::comboautocomplete(key, &combo);
        QCOMPARE(key, 200);
    }

    void comboautocompleteThroughKeys() {
        QComboBox combo;
        combo.setEditable(true);
        combo.addItems({"Accounts", "Admin"});
        combo.setCurrentIndex(-1);
        combo.lineEdit()->clear();
        // Once installed, real key presses drive the same completion. Matching ignores case, so
        // lower-case "ad" completes Admin, and the 'z' that matches nothing is swallowed.
        installComboAutocomplete(&combo);
        combo.show();
        QTest::keyClicks(combo.lineEdit(), "adz");
        QCOMPARE(combo.currentText(), QString("Admin"));
        QCOMPARE(combo.lineEdit()->selectedText(), QString("min"));
    }

    void comboselecttext() {
        QComboBox combo;
        combo.addItems({"Accounts", "Admin", "Sales", "Support"});
        // A match that differs only in case selects the item but returns a different string from
        // an exact match, which returns the index. A prefix alone matches nothing, returns an
        // empty string and leaves the current item as it was.
        QCOMPARE(qf::comboselecttext(&combo, "accounts"), QString("0.5"));
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(qf::comboselecttext(&combo, "Support"), QString("3"));
        QCOMPARE(combo.currentIndex(), 3);
        QCOMPARE(qf::comboselecttext(&combo, "Sal"), QString());
        QCOMPARE(combo.currentIndex(), 3);
    }

    void logerror() {
        test::TestSession ts;
        // The clock is fixed, so each line starts with a known day-first date and a 24-hour time.
        ts.clock.set(QDate(2026, 3, 10), QTime(14, 5, 9));
        qf::logerror(ts.session(), -2147217900, "Line one\nline two", "Employee : Smith , Ann : 12");
        qf::logerror(ts.session(), 445, "Dates Clash", "src");
        QFile f(ts->paths().log() + "/errlog.txt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Each call appends one line: date, time, code, message and source. A line break inside
        // the message becomes a space, so every entry stays on a single line.
        const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines,
                 (QStringList{"10/03/2026 14:05:09 -2147217900 Line one line two Employee : Smith , Ann : 12",
                              "10/03/2026 14:05:09 445 Dates Clash src"}));
    }

    void logerrorWithoutFolder() {
        test::TestSession ts;
        // With the log folder gone, logerror must not create the folder or the file.
        QDir(ts->paths().log()).removeRecursively();
        qf::logerror(ts.session(), 1, "lost", "nowhere"); // must not throw or crash
        QVERIFY(!QFile::exists(ts->paths().log() + "/errlog.txt"));
    }

    void isnumeric_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // The text is trimmed and allows one leading minus and at most one point, and it needs at
        // least one digit. A minus after the number, a lone minus and blank text all fail.
        QTest::newRow("int") << "12" << true;
        QTest::newRow("decimal") << " 12.50 " << true;
        QTest::newRow("sign") << "-3" << true;
        QTest::newRow("letters") << "12a" << false;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("two points") << "1.2.3" << false;
        QTest::newRow("point at the end") << "5." << true;
        QTest::newRow("leading point") << ".5" << true;
        QTest::newRow("minus and point") << "-0.5" << true;
        QTest::newRow("minus alone") << "-" << false;
        QTest::newRow("minus after") << "5-" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isnumeric() {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(qf::isnumeric(text), expected);
    }

    void readWholeNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("reading");
        QTest::addColumn<qint64>("value");
        const int whole = qf::WholeNumber::Whole, fraction = qf::WholeNumber::Fraction,
                  none = qf::WholeNumber::NotNumber;
        // readWholeNumber gives one of three readings, and a value only for Whole; every other
        // reading leaves it at 0.
        QTest::newRow("whole, blanks around") << " 12 " << whole << qint64(12);
        // Digits after the point that are all zeros still read as whole, so 12.00 gives 12 and
        // ".0" gives 0.
        QTest::newRow("zeros after the point") << "12.00" << whole << qint64(12);
        QTest::newRow("point at the end") << "5." << whole << qint64(5);
        QTest::newRow("signed") << "-3" << whole << qint64(-3);
        QTest::newRow("point and zero alone") << ".0" << whole << qint64(0);
        QTest::newRow("fifteen digits") << "999999999999999" << whole << qint64(999999999999999);
        // Any non-zero decimal makes it a Fraction and nothing is rounded: 2.5 never becomes 2 or
        // 3.
        QTest::newRow("half: never rounded") << "2.5" << fraction << qint64(0);
        QTest::newRow("leading point") << " .5 " << fraction << qint64(0);
        QTest::newRow("a digit after zeros") << "-3.001" << fraction << qint64(0);
        QTest::newRow("letters") << "2o" << none << qint64(0);
        // Anything that is not a number overrides a fraction, and sixteen digits are beyond the
        // fifteen accepted.
        QTest::newRow("no number after a fraction") << "2.5a" << none << qint64(0);
        QTest::newRow("sixteen digits") << "1000000000000000" << none << qint64(0);
        QTest::newRow("empty") << "" << none << qint64(0);
    }
    void readWholeNumber() {
        QFETCH(QString, text);
        QFETCH(int, reading);
        QFETCH(qint64, value);
        const qf::WholeNumber n = qf::readWholeNumber(text);
        QCOMPARE(int(n.reading), reading);
        QCOMPARE(n.value, value);
    }

    void readDate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("monthFirst");
        QTest::addColumn<int>("reading");
        QTest::addColumn<QDate>("date");
        const int empty = qf::DateReading::Empty, date = qf::DateReading::Date,
                  none = qf::DateReading::NotDate;
        // Blank text counts as Empty, not as NotDate, and a date is read after trimming in the
        // order the ShortDate gives.
        QTest::newRow("empty") << "" << false << empty << QDate();
        QTest::newRow("blanks alone") << "   " << false << empty << QDate();
        QTest::newRow("day first, blanks around") << " 05/03/2024 " << false << date << QDate(2024, 3, 5);
        QTest::newRow("month first") << "05/03/2024" << true << date << QDate(2024, 5, 3);
        QTest::newRow("no such day") << "31/02/2024" << false << none << QDate();
        QTest::newRow("words") << "soon" << false << none << QDate();
    }
    void readDate() {
        QFETCH(QString, text);
        QFETCH(bool, monthFirst);
        QFETCH(int, reading);
        QFETCH(QDate, date);
        const qf::ShortDate dates(monthFirst ? qf::ShortDate::Order::MonthFirst
                                             : qf::ShortDate::Order::DayFirst);
        const qf::DateReading read = qf::readDate(text, dates);
        QCOMPARE(int(read.reading), reading);
        QCOMPARE(read.date, date);
        // The isdateorblank overload that takes a ShortDate agrees with readDate: it is true for
        // an empty or valid reading and false only for NotDate.
        QCOMPARE(qf::isdateorblank(dates, text), reading != int(qf::DateReading::NotDate));
    }

    void pickedLink_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entryId"); // 0: none
        QTest::addColumn<QString>("loadedText");
        QTest::addColumn<int>("loadedId");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("id"); // 0: no link
        // Typed text, the id of an entry picked in the list (0 for none), and the text and id
        // loaded with the record, decide the link. Blank text clears the link unless an entry was
        // picked or the blanks are exactly the loaded text.
        QTest::newRow("emptied") << "" << 0 << "Acme" << 7 << false << 0;
        QTest::newRow("blanks only: emptied") << "  " << 0 << "Acme" << 7 << false << 0;
        QTest::newRow("blanks only, new window") << " \t" << 0 << "" << 0 << false << 0;
        QTest::newRow("blanks of an entry chosen") << " " << 5 << "Acme" << 7 << false << 5;
        QTest::newRow("blanks of the loaded link, untouched") << " " << 0 << " " << 7 << false << 7;
        // A picked entry always wins. Text left exactly as loaded keeps the loaded id, even when
        // that entry is no longer in the list.
        QTest::newRow("entry chosen") << "Bolt" << 9 << "Acme" << 7 << false << 9;
        QTest::newRow("loaded, untouched") << "Acme" << 0 << "Acme" << 7 << false << 7;
        QTest::newRow("loaded, no longer listed, untouched") << "Gone Ltd" << 0 << "Gone Ltd" << 3 << false << 3;
        QTest::newRow("loaded text without a link") << "Acme" << 0 << "Acme" << 0 << false << 0;
        // Any other text is refused with no link, whether it was cut short or never listed.
        QTest::newRow("cut short") << "Acm" << 0 << "Acme" << 7 << true << 0;
        QTest::newRow("not listed, new window") << "Zed" << 0 << "" << 0 << true << 0;
    }
    void pickedLink() {
        QFETCH(QString, text);
        QFETCH(int, entryId);
        QFETCH(QString, loadedText);
        QFETCH(int, loadedId);
        QFETCH(bool, refused);
        QFETCH(int, id);
        const qf::PickLink link = qf::pickedLink(
            {text, entryId ? std::optional<int>(entryId) : std::nullopt, loadedText, loadedId});
        QCOMPARE(link.refused, refused);
        QCOMPARE(link.id.value_or(0), id);
    }

    void notListedMessage() {
        // The typed text is trimmed and quoted, followed by the list and item names, and the
        // leaveEmpty phrase closes the sentence.
        QCOMPARE(qf::notListedMessage(QStringLiteral("Salez "), QStringLiteral("departments"),
                                      QStringLiteral("department"), qf::leaveEmpty(QStringLiteral("Department"))),
                 QStringLiteral("\"Salez\" is not in the list of departments. Please choose the department from "
                                "the list, or leave Department empty."));
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestShared)
#include "test_shared.moc"
