// The asset windows' checks and licence arithmetic.
#include <limits>

#include <QTest>

#include "assetrules.h"
#include "dates.h"

using namespace qf;
using namespace qf::assets;

// The enum types are declared as metatypes so that addColumn and QFETCH can carry them as test
// data.
Q_DECLARE_METATYPE(qf::assets::ComputerCheck)
Q_DECLARE_METATYPE(qf::assets::SoftwareCheck)
Q_DECLARE_METATYPE(qf::assets::TopUpCheck)

class TestAssetRules : public QObject {
    Q_OBJECT
private slots:
    // A warranty is one or two digits, 0 to 99. Leading blanks are allowed. A sign, a decimal
    // point, a third digit or no digits at all give no length.
    void warranty_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("months"); // -1: no warranty length
        QTest::newRow("twelve") << "12" << 12;
        QTest::newRow("blanks around") << " 6" << 6;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("largest") << "99" << 99;
        QTest::newRow("blank") << "" << -1;
        QTest::newRow("only blanks") << "  " << -1;
        QTest::newRow("letters") << "ab" << -1;
        QTest::newRow("negative") << "-1" << -1;
        QTest::newRow("decimal") << "1." << -1;
        QTest::newRow("three digits") << "100" << -1;
        QTest::newRow("plus sign") << "+5" << -1;
    }
    void warranty() {
        QFETCH(QString, text);
        QFETCH(int, months);
        QCOMPARE(warrantyMonths(text).value_or(-1), months);
    }

    // OK's checks run in order; the first that fails is reported.
    void computerChecks_data() {
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("warranty");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<ComputerCheck>("expected");
        using C = ComputerCheck;
        // When editing, an all-empty form passes. A new computer fails only because it has no
        // name.
        QTest::newRow("all empty, edit") << false << ""
                                         << ""
                                         << ""
                                         << "" << false << C::Passed;
        QTest::newRow("all empty, new") << false << ""
                                        << ""
                                        << ""
                                        << "" << true << C::NameMissing;
        QTest::newRow("name of blanks, new") << false << ""
                                             << ""
                                             << ""
                                             << "  " << true << C::NameMissing;
        QTest::newRow("full, UK") << false << "12"
                                  << "31/01/2024"
                                  << "12.50"
                                  << "PC1" << true << C::Passed;
        QTest::newRow("full, US") << true << "12"
                                  << "01/31/2024"
                                  << "12.50"
                                  << "PC1" << true << C::Passed;
        QTest::newRow("US date read as UK") << false << "12"
                                            << "01/31/2024"
                                            << ""
                                            << "PC1" << true << C::InvoiceDateFormat;
        // A date of only blanks counts as no date, so a warranty length still calls for one.
        QTest::newRow("warranty with blanks for a date") << false << "12"
                                                         << "  "
                                                         << ""
                                                         << "PC1" << true << C::InvoiceDateForWarranty;
        // The price is not a number and the name is missing, yet the warranty's need for a date is
        // reported. This shows that check runs before the price and name checks.
        QTest::newRow("warranty without date") << false << "12"
                                               << ""
                                               << "12a"
                                               << "" << true << C::InvoiceDateForWarranty;
        // A warranty that is not a number comes before its missing date.
        QTest::newRow("warranty not a number") << false << "ab"
                                               << ""
                                               << "12a"
                                               << "" << true << C::WarrantyNotNumber;
        // The price fails before the missing name of a new computer. So the name is checked last.
        QTest::newRow("price not a number") << false << ""
                                            << ""
                                            << "12a"
                                            << "" << true << C::PriceNotNumber;
        // For computers a price of only blanks passes, and so does a signed price. Contrast the
        // software check at "price of a blank".
        QTest::newRow("price of blanks passes") << false << ""
                                                << ""
                                                << "   "
                                                << "PC" << true << C::Passed;
        QTest::newRow("signed price") << false << ""
                                      << ""
                                      << "-3"
                                      << "PC" << true << C::Passed;
        QTest::newRow("date not a date") << false << ""
                                         << "32/01/2024"
                                         << ""
                                         << "PC" << true << C::InvoiceDateFormat;
        // Month-first reading still refuses month 13. A failed date is reported even when editing.
        QTest::newRow("date not a date, edit") << true << ""
                                               << "13/13/2024"
                                               << ""
                                               << "" << false << C::InvoiceDateFormat;
    }
    void computerChecks() {
        QFETCH(bool, us);
        QFETCH(QString, warranty);
        QFETCH(QString, date);
        QFETCH(QString, price);
        QFETCH(QString, name);
        QFETCH(bool, isNew);
        QFETCH(ComputerCheck, expected);
        // The ShortDate order decides how the date box is read. For example, 01/31/2024 passes
        // month-first but fails day-first.
        const ShortDate shortdate(us ? ShortDate::Order::MonthFirst : ShortDate::Order::DayFirst);
        QCOMPARE(checkComputer({warranty, date, price, name, isNew}, shortdate), expected);
    }

    void softwareChecks_data() {
        QTest::addColumn<QString>("manufacturer");
        QTest::addColumn<QString>("product");
        QTest::addColumn<QString>("licenses");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("price");
        QTest::addColumn<SoftwareCheck>("expected");
        using C = SoftwareCheck;
        QTest::newRow("names only") << "Acme"
                                    << "Writer"
                                    << ""
                                    << ""
                                    << "" << C::Passed;
        QTest::newRow("full") << "Acme"
                              << "Writer"
                              << "10"
                              << "05/03/2024"
                              << "99.99" << C::Passed;
        // A blank manufacturer is reported first, although every later box holds "x".
        QTest::newRow("manufacturer blank") << "  "
                                            << "Writer"
                                            << "x"
                                            << "x"
                                            << "x" << C::NameMissing;
        QTest::newRow("product blank") << "Acme"
                                       << ""
                                       << ""
                                       << ""
                                       << "" << C::NameMissing;
        QTest::newRow("licences of a blank") << "Acme"
                                             << "Writer"
                                             << " "
                                             << ""
                                             << "" << C::LicensesNotNumber;
        // The licence count fails before the date "x" is looked at, so licences are checked before
        // the date.
        QTest::newRow("licences text") << "Acme"
                                       << "Writer"
                                       << "ten"
                                       << "x"
                                       << "" << C::LicensesNotNumber;
        QTest::newRow("licences decimal") << "Acme"
                                          << "Writer"
                                          << "2.5"
                                          << "x"
                                          << "" << C::LicensesNotWhole;
        // Zeros after the point leave a whole number, so 12.00 passes.
        QTest::newRow("licences with zeros after a point") << "Acme"
                                                           << "Writer"
                                                           << "12.00"
                                                           << ""
                                                           << "" << C::Passed;
        // 99999 is refused as not a number, not as too large.
        QTest::newRow("licences beyond any count") << "Acme"
                                                   << "Writer"
                                                   << "99999"
                                                   << ""
                                                   << "" << C::LicensesNotNumber;
        QTest::newRow("date of blanks: an empty box") << "Acme"
                                                      << "Writer"
                                                      << ""
                                                      << " "
                                                      << "" << C::Passed;
        // 31/02/2024 is no real date under either order. The price "x" is not reached, so the date
        // is checked before the price.
        QTest::newRow("date not a date") << "Acme"
                                         << "Writer"
                                         << ""
                                         << "31/02/2024"
                                         << "x" << C::InvoiceDateNotDate;
        // Unlike the computer check, a price of one blank is refused here.
        QTest::newRow("price of a blank") << "Acme"
                                          << "Writer"
                                          << ""
                                          << ""
                                          << " " << C::PriceNotNumber;
        QTest::newRow("price text") << "Acme"
                                    << "Writer"
                                    << ""
                                    << ""
                                    << "£5" << C::PriceNotNumber;
    }
    void softwareChecks() {
        QFETCH(QString, manufacturer);
        QFETCH(QString, product);
        QFETCH(QString, licenses);
        QFETCH(QString, date);
        QFETCH(QString, price);
        QFETCH(SoftwareCheck, expected);
        // The default ShortDate is used. No row's outcome depends on the order, because 05/03/2024
        // is valid both ways and 31/02/2024 is valid neither way.
        QCOMPARE(checkSoftware({manufacturer, product, licenses, date, price}, ShortDate()), expected);
    }

    // A licence count below zero is refused, unless it is the count the box showed as stored
    // (one an older top-up left), still as it was.
    void licencesBelowZero_data() {
        QTest::addColumn<QString>("licenses");
        QTest::addColumn<int>("stored"); // what the box showed as stored; INT_MIN: nothing
        QTest::addColumn<SoftwareCheck>("expected");
        using C = SoftwareCheck;
        // INT_MIN marks a row with no stored count, so storedLicenses is left unset.
        const int none = std::numeric_limits<int>::min();
        QTest::newRow("minus one, new product") << "-1" << none << C::LicensesBelowZero;
        QTest::newRow("zero") << "0" << none << C::Passed;
        QTest::newRow("minus one over a stored five") << "-1" << 5 << C::LicensesBelowZero;
        // The typed " -2" equals the stored -2 once blanks are ignored, so it passes. Any other
        // negative value is refused, as the next row shows.
        QTest::newRow("a stored minus two left as it is") << " -2" << -2 << C::Passed;
        QTest::newRow("minus three over a stored minus two") << "-3" << -2 << C::LicensesBelowZero;
    }
    void licencesBelowZero() {
        QFETCH(QString, licenses);
        QFETCH(int, stored);
        QFETCH(SoftwareCheck, expected);
        SoftwareChecks boxes{"Acme", "Writer", licenses, "", ""};
        if (stored != std::numeric_limits<int>::min())
            boxes.storedLicenses = stored;
        QCOMPARE(checkSoftware(boxes, ShortDate()), expected);
    }

    // roundLicences rounds halves to the even neighbour. For example, 2.5 gives 2, 3.5 gives 4,
    // -2.5 gives -2, -3.5 gives -4 and .5 gives 0. Anything past the half rounds away, so 2.51
    // gives 3. Empty text, exponents and values beyond qint64 give no number.
    void rounding_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected"); // the smallest qint64: no number
        const qint64 none = std::numeric_limits<qint64>::min();
        QTest::newRow("whole") << "5" << qint64(5);
        QTest::newRow("half down to even") << "2.5" << qint64(2);
        QTest::newRow("half up to even") << "3.5" << qint64(4);
        QTest::newRow("over half") << "2.51" << qint64(3);
        QTest::newRow("half with zeros") << "2.500" << qint64(2);
        QTest::newRow("under half") << "2.49" << qint64(2);
        QTest::newRow("negative half") << "-2.5" << qint64(-2);
        QTest::newRow("negative odd half") << "-3.5" << qint64(-4);
        QTest::newRow("point half") << ".5" << qint64(0);
        QTest::newRow("blanks and sign") << " +7 " << qint64(7);
        QTest::newRow("leading zeros") << "0007" << qint64(7);
        QTest::newRow("empty") << "" << none;
        QTest::newRow("text") << "1e5" << none;
        QTest::newRow("beyond any count") << "99999999999999999999" << none;
    }
    void rounding() {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        // value_or maps no number to qint64's minimum, the value the data uses for "none".
        QCOMPARE(roundLicences(text).value_or(std::numeric_limits<qint64>::min()), expected);
    }

    // licencesLeft is the count minus the used ones, as text: 3 - 5 gives "-2". warnNoLicencesLeft
    // is true at "0" and below. With no licence count the result is "Unlicensed", there is no
    // warning, and both totals are "0".
    void licencesLeftAndWarning_data() {
        QTest::addColumn<int>("licenses"); // -1: unlicensed
        QTest::addColumn<int>("used");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("warn");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("available");
        QTest::newRow("some left") << 10 << 4 << "6" << false << "10"
                                   << "6";
        QTest::newRow("one left") << 5 << 4 << "1" << false << "5"
                                  << "1";
        QTest::newRow("none left") << 5 << 5 << "0" << true << "5"
                                   << "0";
        QTest::newRow("overused") << 3 << 5 << "-2" << true << "3"
                                  << "-2";
        QTest::newRow("unlicensed") << -1 << 7 << "Unlicensed" << false << "0"
                                    << "0";
    }
    void licencesLeftAndWarning() {
        QFETCH(int, licenses);
        QFETCH(int, used);
        QFETCH(QString, left);
        QFETCH(bool, warn);
        QFETCH(QString, total);
        QFETCH(QString, available);
        // The data's -1 stands for no licence count and becomes nullopt.
        const std::optional<int> l = licenses < 0 ? std::nullopt : std::optional<int>(licenses);
        QCOMPARE(licencesLeft(l, used), left);
        QCOMPARE(warnNoLicencesLeft(left), warn);
        QCOMPARE(licenceTotals(l, used).total, total);
        QCOMPARE(licenceTotals(l, used).available, available);
    }

    // A top-up is rounded like roundLicences and must then fall within -32768 to 32767. For
    // example, 32767.5 rounds to the even 32768 and is refused. Every failure adds 0. Without a
    // chosen product, NoProduct is reported even for valid text.
    void topUp_data() {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<TopUpCheck>("check");
        QTest::addColumn<int>("add");
        using C = TopUpCheck;
        QTest::newRow("two") << true << "2" << C::Passed << 2;
        QTest::newRow("2.5 adds 2") << true << "2.5" << C::Passed << 2;
        QTest::newRow("3.5 adds 4") << true << "3.5" << C::Passed << 4;
        QTest::newRow("minus three") << true << "-3" << C::Passed << -3;
        QTest::newRow("largest") << true << "32767" << C::Passed << 32767;
        QTest::newRow("smallest") << true << "-32768" << C::Passed << -32768;
        QTest::newRow("too many") << true << "32768" << C::OutOfRange << 0;
        QTest::newRow("rounds beyond") << true << "32767.5" << C::OutOfRange << 0;
        QTest::newRow("far too many") << true << "99999999999999999999" << C::OutOfRange << 0;
        QTest::newRow("empty") << true << "" << C::NotNumber << 0;
        QTest::newRow("blanks") << true << "  " << C::NotNumber << 0;
        QTest::newRow("text") << true << "five" << C::NotNumber << 0;
        QTest::newRow("no product") << false << "2" << C::NoProduct << 0;
    }
    void topUp() {
        QFETCH(bool, chosen);
        QFETCH(QString, typed);
        QFETCH(TopUpCheck, check);
        QFETCH(int, add);
        const TopUp t = checkTopUp(chosen, typed);
        QCOMPARE(t.check, check);
        QCOMPARE(t.add, add);
    }

    // The software window's Licenses box: a whole number is the count, an empty box none;
    // a fraction is refused rather than rounded.
    void licencesBox_data() {
        // The box accepts a whole number. Zeros after the point, or a bare point, still count as
        // whole. Any other digits after the point are a fraction, such as 2.1, .5 or -0.5. Blanks
        // only, text, two points or 40000 are no number, while a truly empty box is empty.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("verdict"); // the count, or what is refused
        QTest::newRow("empty") << ""
                               << "empty";
        QTest::newRow("twelve") << "12"
                                << "12";
        QTest::newRow("blanks around") << " 12 "
                                       << "12";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("negative") << "-3"
                                  << "-3";
        QTest::newRow("zeros after the point") << "12.0"
                                               << "12";
        QTest::newRow("point alone") << "12."
                                     << "12";
        QTest::newRow("a half") << "12.5"
                                << "fraction";
        QTest::newRow("below a half") << "2.1"
                                      << "fraction";
        QTest::newRow("fraction after zeros") << "3.01"
                                              << "fraction";
        QTest::newRow("fraction alone") << ".5"
                                        << "fraction";
        QTest::newRow("negative fraction") << "-0.5"
                                           << "fraction";
        QTest::newRow("only blanks") << " "
                                     << "no number";
        QTest::newRow("text") << "ten"
                              << "no number";
        QTest::newRow("two points") << "1.2.3"
                                    << "no number";
        QTest::newRow("beyond any count") << "40000"
                                          << "no number";
    }
    void licencesBox() {
        QFETCH(QString, typed);
        QFETCH(QString, verdict);
        const LicencesBox box = assets::licencesBox(typed);
        // Turns the result into the verdict text the data compares against, with the count itself
        // for a Count entry.
        const QString got = box.entry == LicencesEntry::Count      ? QString::number(box.count)
                            : box.entry == LicencesEntry::Empty    ? QStringLiteral("empty")
                            : box.entry == LicencesEntry::NotWhole ? QStringLiteral("fraction")
                                                                   : QStringLiteral("no number");
        QCOMPARE(got, verdict);
        // For every entry other than Count, the count must be 0.
        if (box.entry != LicencesEntry::Count)
            QCOMPARE(box.count, 0);
    }
};

#include "testmain.h"
QF_TEST_APPLESS_MAIN(TestAssetRules)
#include "test_assetrules.moc"
