// The rules of administration, without a window or a database.
#include <QTest>

#include "adminrules.h"

using namespace qf;
using namespace qf::admin;

namespace {
// Shorthand for the Money a literal parses to. The parse result is dereferenced as it comes, so
// callers pass only literals that parse.
Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

// Drives the rule functions of qf::admin with no window or database. Each *_data slot builds a
// table of rows, and its partner slot fetches one row, runs the rule and compares the result, so a
// new case needs only a new row.
class TestAdminRules : public QObject {
    Q_OBJECT
private slots:
    void newUser_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("clear");
        const QString mismatch =
            "Your passwords do not match. Please enter your new password and confirm it below.";
        // The passwords differ here too, yet the name refusal is expected, so the name is checked
        // before the passwords.
        QTest::newRow("blank name first") << "   "
                                          << "x"
                                          << "y"
                                          << "please enter a login name" << false;
        // Sixteen letters are one over the fifteen-character limit for a login name.
        QTest::newRow("name of 16") << "abcdefghijklmnop"
                                    << "secret1"
                                    << "secret1"
                                    << "The login name can be at most 15 characters long" << false;
        // Fifteen letters padded to eighteen characters pass, so the name's length is measured
        // after trimming.
        QTest::newRow("name of 15, blanks around") << "  abcdefghijklmno "
                                                   << "secret1"
                                                   << "secret1"
                                                   << "" << false;
        // " 12345 " is seven characters but five after trimming, so it falls below the
        // six-character minimum.
        QTest::newRow("five after trimming") << "ann"
                                             << " 12345 "
                                             << " 12345 "
                                             << "Please enter a password of at least 6 characters" << false;
        QTest::newRow("six") << "ann"
                             << "123456"
                             << "123456"
                             << "" << false;
        // Password and confirmation differ only by a leading blank and are accepted, so the two
        // are compared after trimming.
        QTest::newRow("leading blank trimmed") << "ann"
                                               << " 123456"
                                               << "123456"
                                               << "" << false;
        // Sixteen characters are one over the password limit of fifteen.
        QTest::newRow("password of 16") << "ann"
                                        << "1234567890123456"
                                        << "1234567890123456"
                                        << "The password can be at most 15 characters long" << false;
        // Differing passwords of valid length form the only row in this table where clear is true,
        // asking for both password boxes to be emptied.
        QTest::newRow("mismatch") << "ann"
                                  << "1234567"
                                  << "1234568" << mismatch << true;
        // A name holding a non-ASCII letter is accepted.
        QTest::newRow("non-ascii name") << QString::fromUtf8("Zoë") << "secret1"
                                        << "secret1"
                                        << "" << false;
    }
    // An empty message stands for acceptance: a missing result compares as an empty message with
    // clear false.
    void newUser() {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(bool, clear);
        const auto r = checkNewUser(name, password, confirm);
        QCOMPARE(r ? r->message : QString(), message);
        QCOMPARE(r ? r->clearPasswords : false, clear);
    }

    void newPassword_data() {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("clear");
        const QString shortOne = "The new password needs to be at least 6 characters";
        // Either box being too short gives the same refusal, and it wins over the two texts
        // differing, so length is checked on both before they are compared.
        QTest::newRow("six and five") << "123456"
                                      << "12345" << shortOne << false;
        QTest::newRow("five and six") << "12345"
                                      << "123456" << shortOne << false;
        // Nine characters with blanks are five without, and the minimum counts the trimmed text.
        QTest::newRow("blanks do not count") << "  12345  "
                                             << "  12345  " << shortOne << false;
        QTest::newRow("too long") << "1234567890123456"
                                  << "1234567890123456"
                                  << "The new password can be at most 15 characters long" << false;
        // Differing passwords ask for both boxes to be cleared, unlike the length refusals.
        QTest::newRow("differ") << "1234567"
                                << "7654321"
                                << "Passswords do not match" << true;
        // Blanks on opposite sides make the raw texts differ, yet they match once trimmed and are
        // accepted.
        QTest::newRow("trimmed alike") << " 1234567"
                                       << "1234567 "
                                       << "" << false;
    }
    // Same mapping as newUser: no result reads as an empty message and clear false.
    void newPassword() {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, message);
        QFETCH(bool, clear);
        const auto r = checkNewPassword(password, confirm);
        QCOMPARE(r ? r->message : QString(), message);
        QCOMPARE(r ? r->clearPasswords : false, clear);
    }

    // The order of the checks and the box each refusal goes back to.
    void optionsChecks_data() {
        // Each row gives the absence, tax and backup texts, the refusal expected and the
        // OptionsBox the refusal points back to. Box is 0 in accepted rows and is then not read.
        QTest::addColumn<QString>("absence");
        QTest::addColumn<QString>("tax");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("box");
        const QString backup = "Please enter a number in the Backup notification box";
        const QString absence = "Please enter a number in the days absent notification box only";
        const QString tax = "Please enter a basic rate of tax from 0 to 32767";
        const int b = int(OptionsBox::Backup), a = int(OptionsBox::Absence), t = int(OptionsBox::Tax);
        // Absence and backup are both empty, yet the backup refusal comes first, so the backup box
        // is checked before the absence box.
        QTest::newRow("both empty: backup first") << ""
                                                  << ""
                                                  << "" << backup << b;
        QTest::newRow("backup not a number") << "3"
                                             << ""
                                             << "7x" << backup << b;
        // A number the column cannot hold is refused with the range, not as no number.
        const QString backupRange =
            "Please enter a number of days from 0 to 32767 in the Backup notification box";
        const QString absenceRange =
            "Please enter a number of days from 0 to 32767 in the days absent notification box";
        // 40000 is above 32767, the largest value a signed 16-bit column holds.
        QTest::newRow("backup beyond 16 bits") << "3"
                                               << ""
                                               << "40000" << backupRange << b;
        // Nineteen digits overflow a 64-bit whole number too, and are still reported with the
        // range message rather than as no number.
        QTest::newRow("backup of more digits than a whole number reads")
            << "3"
            << ""
            << "1234567890123456789" << backupRange << b;
        // 32767 itself is accepted, so the upper bound is inclusive.
        QTest::newRow("backup at the top") << "3"
                                           << ""
                                           << "32767"
                                           << "" << 0;
        // 32767.5 gets the whole-number message, not the range one. It is neither rounded down to
        // 32767 and accepted nor rounded up and refused as out of range.
        QTest::newRow("backup fraction beyond, never rounded")
            << "3"
            << ""
            << "32767.5"
            << "Please enter a whole number of days in the Backup notification box" << b;
        // A negative backup gets the range message, not the no-number one.
        QTest::newRow("backup negative") << "3"
                                         << ""
                                         << "-1" << backupRange << b;
        // A blank absence gets the plain absence message, while a negative one gets the range
        // message.
        QTest::newRow("absence blank") << "  "
                                       << ""
                                       << "7" << absence << a;
        QTest::newRow("absence text") << "x"
                                      << ""
                                      << "7" << absence << a;
        QTest::newRow("absence negative") << "-1"
                                          << ""
                                          << "7" << absenceRange << a;
        // Both tax refusals carry the range 0 to 32767, whether the value is too high or negative.
        QTest::newRow("tax beyond 16 bits") << "3"
                                            << "99999"
                                            << "7" << tax << t;
        QTest::newRow("tax negative") << "3"
                                      << "-2"
                                      << "7" << tax << t;
        // A fraction is refused rather than stored and read back rounded; so is a tax rate
        // that is no number, rather than stored as 0.
        const QString wholeTax = "Please enter the basic rate of tax as a whole number, for example 20";
        QTest::newRow("backup fraction")
            << "3"
            << ""
            << "7.5"
            << "Please enter a whole number of days in the Backup notification box" << b;
        // ".5" has no digit before the point and is still read as a fraction, not as text.
        QTest::newRow("absence fraction")
            << ".5"
            << ""
            << "7"
            << "Please enter a whole number of days in the days absent notification box" << a;
        QTest::newRow("tax fraction") << "3"
                                      << "2.5"
                                      << "7" << wholeTax << t;
        QTest::newRow("tax negative fraction") << "3"
                                               << "-0.5"
                                               << "7" << wholeTax << t;
        // Text in the tax box gets the whole-number tax message, not the range one.
        QTest::newRow("tax not a number") << "3"
                                          << "abc"
                                          << "7" << wholeTax << t;
        // A blank tax is accepted; optionsValues shows it is written as "0".
        QTest::newRow("tax empty is 0") << "3"
                                        << "  "
                                        << "7"
                                        << "" << 0;
        // A trailing point or zeros after it leave a whole number, so "3.", "20.00" and "7.0" all
        // pass.
        QTest::newRow("whole numbers written with a point") << "3."
                                                            << "20.00"
                                                            << "7.0"
                                                            << "" << 0;
        QTest::newRow("all fine") << "3"
                                  << "22"
                                  << "32767"
                                  << "" << 0;
    }
    // Fills only the three number boxes of a default OptionsForm and checks it against a UK
    // session with a default ShortDate. An accepted row only needs an OptionsWrite back, while a
    // refused row must match both the text and the box.
    void optionsChecks() {
        QFETCH(QString, absence);
        QFETCH(QString, tax);
        QFETCH(QString, backup);
        QFETCH(QString, message);
        QFETCH(int, box);
        OptionsForm f;
        f.absence = absence;
        f.tax = tax;
        f.backupDays = backup;
        const auto r = checkOptions(f, "English (UK)", ShortDate());
        if (message.isEmpty()) {
            QVERIFY(std::holds_alternative<OptionsWrite>(r));
            return;
        }
        const auto* refused = std::get_if<OptionsRefusal>(&r);
        QVERIFY(refused);
        QCOMPARE(refused->message, message);
        QCOMPARE(int(refused->box), box);
    }

    // The test dates, their intervals and the language, after the numbers: a date that is
    // no date, an interval that is no whole number of months beside a date, and a language
    // that is neither setting are refused; an empty date is no test, whatever the interval
    // shows, and an empty language keeps the current one.
    void optionsTestsAndLanguage_data() {
        QTest::addColumn<QString>("patDate");
        QTest::addColumn<QString>("patMonths");
        QTest::addColumn<QString>("fireDate");
        QTest::addColumn<QString>("fireMonths");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("box");
        // Each refused row expects the box of the field at fault. The us column switches the
        // session to English (US) with month-first dates.
        const int pd = int(OptionsBox::PatDate), pm = int(OptionsBox::PatMonths);
        const int fd = int(OptionsBox::FireDate), fm = int(OptionsBox::FireMonths);
        const int l = int(OptionsBox::Language);
        // 31 February fits the format but is no calendar date, and is refused.
        QTest::newRow("PAT date no date")
            << "31/02/2020"
            << "12"
            << ""
            << ""
            << "" << false << "Please enter the PAT testing completed date in the format DD/MM/YYYY" << pd;
        // Read month-first, 15/01/2025 would be month 15, so the US session refuses it and its
        // message shows MM/DD/YYYY.
        QTest::newRow("US: PAT date no date")
            << "15/01/2025"
            << ""
            << ""
            << ""
            << "" << true << "Please enter the PAT testing completed date in the format MM/DD/YYYY" << pd;
        QTest::newRow("fire date no date")
            << ""
            << ""
            << "abc"
            << ""
            << "" << false << "Please enter the fire extinguishers tested date in the format DD/MM/YYYY"
            << fd;
        // An interval beside a valid fire date must fit 16 bits, and 40000 is over 32767.
        QTest::newRow("fire months beyond 16 bits")
            << ""
            << ""
            << "15/01/2025"
            << "40000"
            << "" << false
            << "Please enter the months the fire extinguisher test is valid for as a number from 0 to 32767"
            << fm;
        // A negative interval gets the range message, as the number boxes do.
        QTest::newRow("PAT months negative")
            << "15/01/2025"
            << "-1"
            << ""
            << ""
            << "" << false << "Please enter the months the PAT test is valid for as a number from 0 to 32767"
            << pm;
        // A fractional interval gets the whole-number message with its example, not the range one.
        QTest::newRow("PAT months a fraction")
            << "15/01/2025"
            << "2.5"
            << ""
            << ""
            << "" << false
            << "Please enter the months the PAT test is valid for as a whole number, for example 12" << pm;
        QTest::newRow("fire months no number")
            << ""
            << ""
            << "15/01/2025"
            << "x"
            << "" << false
            << "Please enter the months the fire extinguisher test is valid for as a whole number, for "
               "example 12"
            << fm;
        // Blank or empty dates make the intervals "x" and "2.5" irrelevant: there is no refusal
        // and, as the test slot checks, nothing is written for either test.
        QTest::newRow("months without a date are no test") << " "
                                                           << "x"
                                                           << ""
                                                           << "2.5"
                                                           << "" << false << "" << 0;
        // A prefix of a valid setting is refused, so the language must match one of the two names
        // in full.
        QTest::newRow("language cut short")
            << ""
            << ""
            << ""
            << ""
            << "English (U" << false << "Please choose English (UK) or English (US) in the Language box" << l;
        // A blank language box is accepted and writes no language.
        QTest::newRow("language empty keeps it") << ""
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "  " << false << "" << 0;
    }
    // The form holds absence 3, empty tax and backup 7, so the number checks pass and only the
    // dates, intervals and language decide. Every accepted row here has empty dates and language,
    // so no test date, no interval and no language may come back.
    void optionsTestsAndLanguage() {
        QFETCH(QString, patDate);
        QFETCH(QString, patMonths);
        QFETCH(QString, fireDate);
        QFETCH(QString, fireMonths);
        QFETCH(QString, language);
        QFETCH(bool, us);
        QFETCH(QString, message);
        QFETCH(int, box);
        const OptionsForm f{"3", "", patDate, patMonths, fireDate, fireMonths, "7", language};
        const auto r =
            checkOptions(f, us ? "English (US)" : "English (UK)",
                         ShortDate(us ? ShortDate::Order::MonthFirst : ShortDate::Order::DayFirst));
        if (message.isEmpty()) {
            const auto* v = std::get_if<OptionsWrite>(&r);
            QVERIFY(v);
            QVERIFY(!v->pattest.isValid());
            QVERIFY(!v->patlength.has_value());
            QVERIFY(!v->firelength.has_value());
            QVERIFY(!v->language.has_value());
            return;
        }
        const auto* refused = std::get_if<OptionsRefusal>(&r);
        QVERIFY(refused);
        QCOMPARE(refused->message, message);
        QCOMPARE(int(refused->box), box);
    }

    void optionsValues() {
        // In brace order the fields are absence, tax, PAT date, PAT months, fire date, fire
        // months, backup days and language. The padded absence and language come back trimmed, and
        // the empty tax comes back as "0".
        OptionsForm f{" 2 ", "", "", "12", "15/01/2025", "36", "7", " English (US) "};
        const OptionsWrite v = std::get<OptionsWrite>(checkOptions(f, "English (UK)", ShortDate()));
        QCOMPARE(v.noDaysAbsence, QString("2"));
        QCOMPARE(v.baserate, QString("0"));
        // No PAT date: no test, and no interval whatever the combo shows.
        QVERIFY(!v.pattest.isValid());
        QVERIFY(!v.patlength.has_value());
        // 15/01/2025 is read day-first by the default ShortDate.
        QCOMPARE(v.fireexttest, QDate(2025, 1, 15));
        QCOMPARE(v.firelength, std::optional<int>(36));
        QCOMPARE(v.nodaysbackup, QString("7"));
        // The trimmed language differs from the current "English (UK)", so it is written.
        QCOMPARE(v.language, std::optional<QString>("English (US)"));

        f.language = "English (UK)";
        f.fireMonths = "";
        f.tax = " 4 ";
        // The current setting " English (UK)" is compared after trimming, so choosing the same
        // language writes nothing.
        const OptionsWrite same = std::get<OptionsWrite>(checkOptions(f, " English (UK)", ShortDate()));
        QVERIFY(!same.language.has_value());
        // An empty interval beside a valid fire date is written as no interval, not as 0.
        QCOMPARE(same.firelength, std::optional<int>());
        QCOMPARE(same.baserate, QString("4"));
        // A stored setting that is neither of the two is written over by the one chosen.
        QCOMPARE(std::get<OptionsWrite>(checkOptions(f, "", ShortDate())).language,
                 std::optional<QString>("English (UK)"));
        // Dates are read in the session's order.
        f.fireDate = "01/15/2025";
        const OptionsWrite us =
            std::get<OptionsWrite>(checkOptions(f, "English (US)", ShortDate(ShortDate::Order::MonthFirst)));
        // "01/15/2025" read month-first gives the same 15 January as "15/01/2025" did day-first.
        QCOMPARE(us.fireexttest, QDate(2025, 1, 15));
    }

    // Worked examples, the halves at both roundings, negatives and the limits.
    void raise_data() {
        // Each row raises the salary by the percentage and compares the result printed to two
        // decimals.
        QTest::addColumn<QString>("salary");
        QTest::addColumn<QString>("percent");
        QTest::addColumn<QString>("raised");
        QTest::newRow("2.5 of 1000") << "1000.00"
                                     << "2.5"
                                     << "1025.00";
        // 1000.10 × 1.05 = 1050.105, and the half cent goes up to 1050.11.
        QTest::newRow("half a cent up") << "1000.10"
                                        << "5"
                                        << "1050.11";
        // 12345.67 × 1.025 = 12654.31175, which rounds down to 12654.31.
        QTest::newRow("12345.67 by 2.5") << "12345.67"
                                         << "2.5"
                                         << "12654.31";
        QTest::newRow("lowered by 5") << "1000.00"
                                      << "-5"
                                      << "950.00";
        // -1000.10 × 1.05 = -1050.105 becomes -1050.11, so halves round away from zero, not toward
        // positive infinity.
        QTest::newRow("negative half cent") << "-1000.10"
                                            << "5"
                                            << "-1050.11";
        // -100 percent brings the salary to exactly zero, printed "0.00".
        QTest::newRow("to zero") << "1234.56"
                                 << "-100"
                                 << "0.00";
        // With no raise, 10.0049 gives 10.00: the 9 in the fourth place does not carry into the
        // third.
        QTest::newRow("fourth decimal decides nothing") << "10.0049"
                                                        << "0"
                                                        << "10.00";
        // 10.005 exactly rounds up to 10.01.
        QTest::newRow("third decimal five") << "10.005"
                                            << "0"
                                            << "10.01";
        // 1.57 * 1.035 = 1.62495 exactly: four decimals give 1.6250, then 1.63. Cut at
        // four decimals (or near it in floating point) it would be 1.6249 and 1.62.
        QTest::newRow("fifth decimal carries") << "1.57"
                                               << "3.5"
                                               << "1.63";
        // 2.99 × 1.005 = 3.00495. Four decimals give 3.0050, then two give 3.01, so the carry runs
        // through two places.
        QTest::newRow("fifth decimal carries twice") << "2.99"
                                                     << "0.5"
                                                     << "3.01";
        // A percent with no leading digit parses: 20000 × 0.00125 = 25, giving 20025.00.
        QTest::newRow("fractional percent") << "20000"
                                            << ".125"
                                            << "20025.00";
        // 99999999999.99 × 1.1 = 109999999999.989, which rounds to .99, so eleven integer digits
        // must come through without loss.
        QTest::newRow("big salary") << "99999999999.99"
                                    << "10"
                                    << "109999999999.99";
    }
    // Both parses must succeed in every row; a failed one fails the row rather than being
    // compared.
    void raise() {
        QFETCH(QString, salary);
        QFETCH(QString, percent);
        QFETCH(QString, raised);
        const auto p = parsePercentage(percent);
        QVERIFY(p.has_value());
        const auto r = raiseSalary(*Money::parse(salary), *p);
        QVERIFY(r.has_value());
        QCOMPARE(r->toString(2), raised);
    }

    void raiseCompoundsAndRefusesOverflow() {
        const Percentage ten = *parsePercentage("10");
        // Raises compose: 1000 raised 10 percent is 1100, and raised again is 1210.
        QCOMPARE(raiseSalary(*raiseSalary(m("1000"), ten), ten)->toString(2), QString("1210.00"));
        // Fourteen nines raised by 99999 percent are multiplied by 1000.99, and the test expects
        // no value rather than a wrapped or clipped amount.
        QVERIFY(!raiseSalary(m("99999999999999"), *parsePercentage("99999")).has_value());
    }

    // Each row gives the text, whether it parses, whether it is zero and whether it lies below
    // -100.
    void percentage_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("zero");
        QTest::addColumn<bool>("belowMinus100");
        QTest::newRow("empty") << "" << false << false << false;
        QTest::newRow("text") << "abc" << false << false << false;
        QTest::newRow("zero") << "0" << true << true << false;
        QTest::newRow("zero point") << "0.00" << true << true << false;
        // -100 itself is not below -100 but -100.5 is, so the bound is exclusive and fractions
        // count.
        QTest::newRow("minus 100") << "-100" << true << false << false;
        QTest::newRow("minus 100.5") << "-100.5" << true << false << true;
        // Blanks around the number are allowed.
        QTest::newRow("minus 101") << " -101 " << true << false << true;
        // A leading plus sign and a trailing point are both accepted.
        QTest::newRow("plus sign") << "+2.5" << true << false << false;
        QTest::newRow("trailing point") << "5." << true << false << false;
    }
    // isZero and belowMinus100 are checked only when the text parsed.
    void percentage() {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(bool, zero);
        QFETCH(bool, belowMinus100);
        const auto p = parsePercentage(text);
        QCOMPARE(p.has_value(), valid);
        if (p) {
            QCOMPARE(p->isZero(), zero);
            QCOMPARE(p->belowMinus100(), belowMinus100);
        }
    }

    void backupName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The full stop is dropped, along with the characters in the next row.
        QTest::newRow("full stop") << "a.b"
                                   << "ab";
        QTest::newRow("forbidden") << "a\"b'c*d/e:f<g>h?i\\j"
                                   << "abcdefghij";
        // Braces, tilde and bar lie above 'z' in ASCII and are dropped.
        QTest::newRow("above z") << "a{b}c~d|e"
                                 << "abcde";
        // Tab and newline are dropped.
        QTest::newRow("control") << QString("a\tb\nc") << "abc";
        // Blanks, digits, comma, '!', '#' and parentheses are all kept.
        QTest::newRow("allowed punctuation") << "Jan 2026, full!#(1)"
                                             << "Jan 2026, full!#(1)";
        // Non-ASCII letters are dropped, so "Zoë" keeps "Zo".
        QTest::newRow("non-ascii") << QString::fromUtf8("Zoë") << "Zo";
    }
    void backupName() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(filterBackupName(typed), kept);
    }

    void target_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // The path is the folder, one separator, the name and ".dat". A folder already ending in a
        // separator, the root included, gets no second one.
        QTest::newRow("folder") << "/srv/backups"
                                << "monday"
                                << "/srv/backups/monday.dat";
        QTest::newRow("root") << "/"
                              << "monday"
                              << "/monday.dat";
        QTest::newRow("trailing separator") << "/srv/"
                                            << "x"
                                            << "/srv/x.dat";
        // An empty name still yields a path, "/srv/.dat", and a trailing blank in the name is kept
        // untrimmed.
        QTest::newRow("empty name") << "/srv"
                                    << ""
                                    << "/srv/.dat";
        QTest::newRow("blank kept") << "/srv"
                                    << "x "
                                    << "/srv/x .dat";
    }
    void target() {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(backupTarget(folder, name), path);
    }

    // What the log reader makes of lines the program writes and lines older versions wrote.
    void logRead_data() {
        // Each row gives raw log text and the paths and descriptions of the entries the reader
        // should make of it, in file order.
        QTest::addColumn<QString>("content");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("descriptions");
        // Unquoted fields are taken as they stand, so the description " " keeps its blank.
        QTest::newRow("old lines") << "01/03/2026 10:00:00,monday,/b/monday.dat,1234\r\n"
                                      "02/03/2026 10:00:00, ,/b/tuesday.dat,99\r\n"
                                   << QStringList{"/b/monday.dat", "/b/tuesday.dat"}
                                   << QStringList{"monday", " "};
        // Empty lines and lines of fewer than four fields are skipped, and a last line with no
        // line ending is still read.
        QTest::newRow("short lines skipped")
            << "\r\nhand edit\r\na,b,c\r\nw,d,/p.dat,1" << QStringList{"/p.dat"} << QStringList{"d"};
        // A quoted field may hold commas and doubled quotes, each pair read as one quote.
        QTest::newRow("quoted commas and quotes")
            << "w,\"full, \"\"final\"\"\",\"/b/a,b.dat\",7\r\n"
            << QStringList{"/b/a,b.dat"} << QStringList{"full, \"final\""};
        // A line break inside quotes belongs to the field, CRLF or LF alike, and does not end the
        // entry.
        QTest::newRow("quoted line break")
            << "w,\"two\r\nlines\",\"/b/x\ny.dat\",7\r\nv,d,/b/z.dat,8\r\n"
            << QStringList{"/b/x\ny.dat", "/b/z.dat"} << QStringList{"two\r\nlines", "d"};
        // A bare LF also ends an entry.
        QTest::newRow("lf only") << "w,d,/b/a.dat,1\nw,e,/b/b.dat,2\n"
                                 << QStringList{"/b/a.dat", "/b/b.dat"} << QStringList{"d", "e"};
        // An unquoted line of five fields is split at every comma and only the first four pieces
        // count, so the path is "b" and "/b/x.dat" is not read.
        QTest::newRow("old line with extra commas: first four pieces")
            << "w,a,b,/b/x.dat,5\r\n"
            << QStringList{"b"} << QStringList{"a"};
    }
    void logRead() {
        QFETCH(QString, content);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, descriptions);
        QStringList gotPaths, gotDescriptions;
        for (const BackupLogEntry& e : logEntries(content)) {
            gotPaths << e.path;
            gotDescriptions << e.description;
        }
        QCOMPARE(gotPaths, paths);
        QCOMPARE(gotDescriptions, descriptions);
    }

    void logWriteReadsBack() {
        // The description holds quotes and a comma and the path holds a comma, so both need
        // quoting.
        const BackupLogEntry e{"10/03/2026 09:30:00", "end of \"Q1\", before audit", "/srv/b,1/q1.dat",
                               "4096"};
        const QString line = formatLogLine(e);
        // Only the fields holding a comma or quote are quoted, with inner quotes doubled. The date
        // and time, with its blank and colons, stays bare, and the line ends in CRLF.
        QCOMPARE(line, QString("10/03/2026 09:30:00,\"end of \"\"Q1\"\", before audit\",\"/srv/b,1/q1.dat\","
                               "4096\r\n"));
        const auto back = logEntries(line);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().description, e.description);
        QCOMPARE(back.first().path, e.path);
        QCOMPARE(back.first().size, e.size);
        // Fields with nothing to escape are written bare.
        QCOMPARE(formatLogLine({"w", "plain", "/p.dat", "1"}), QString("w,plain,/p.dat,1\r\n"));
    }

    // An overwrite drops the earlier lines of exactly that path; other lines stay as
    // they were, a new file only adds.
    void logRewrite_data() {
        // Both rows start from the same log: two lines for /b/x.dat, one for /b/X.dat and a
        // hand-edited line.
        QTest::addColumn<bool>("overwrote");
        QTest::addColumn<QString>("expected");
        const QString before = "w1,a,/b/x.dat,1\r\nhand edit\r\nw2,b,/b/X.dat,2\r\nw3,c,/b/x.dat,3\r\n";
        // With an overwrite, w1 and w3 go because their path is exactly /b/x.dat. The differently
        // cased /b/X.dat and the hand edit stay in place, and the new line goes at the end.
        QTest::newRow("overwrite") << true << "hand edit\r\nw2,b,/b/X.dat,2\r\nw9,new,/b/x.dat,9\r\n";
        // Without an overwrite the new line is only appended.
        QTest::newRow("new file") << false << before + "w9,new,/b/x.dat,9\r\n";
    }
    void logRewrite() {
        QFETCH(bool, overwrote);
        QFETCH(QString, expected);
        // Same text as before in logRewrite_data; the two must stay equal for the expected texts
        // to hold.
        const QString before = "w1,a,/b/x.dat,1\r\nhand edit\r\nw2,b,/b/X.dat,2\r\nw3,c,/b/x.dat,3\r\n";
        QCOMPARE(rewriteLog(before, {"w9", "new", "/b/x.dat", "9"}, overwrote), expected);
        // An empty log that is overwritten gives just the new line.
        QCOMPARE(rewriteLog(QString(), {"w", "d", "/p.dat", "1"}, true), QString("w,d,/p.dat,1\r\n"));
    }

    // Each row gives a filesystem type, whether it is mounted read-only, and whether the backup
    // may go there.
    void localDisk_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("local");
        QTest::newRow("ext4") << "ext4" << false << true;
        QTest::newRow("xfs") << "xfs" << false << true;
        QTest::newRow("overlay") << "overlay" << false << true;
        // A local type mounted read-only is refused.
        QTest::newRow("read-only ext4") << "ext4" << true << false;
        // Network, FUSE, RAM and proc filesystems are refused, as is an empty type.
        QTest::newRow("nfs") << "nfs4" << false << false;
        QTest::newRow("cifs") << "cifs" << false << false;
        QTest::newRow("sshfs") << "fuse.sshfs" << false << false;
        QTest::newRow("fuseblk") << "fuseblk" << false << false;
        QTest::newRow("ram disk") << "tmpfs" << false << false;
        QTest::newRow("proc") << "proc" << false << false;
        QTest::newRow("unknown") << "" << false << false;
    }
    void localDisk() {
        QFETCH(QString, type);
        QFETCH(bool, readOnly);
        QFETCH(bool, local);
        QCOMPARE(isLocalDisk(type, readOnly), local);
    }

    void permissionDenied_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("denied");
        // Texts about missing permission, ownership or role membership count as denied; a missing
        // database or a bad archive does not.
        QTest::newRow("table") << "pg_dump: error: query failed: ERROR:  permission denied for table person"
                               << true;
        QTest::newRow("owner") << "ERROR:  must be owner of database personnel" << true;
        QTest::newRow("role") << "ERROR:  must be member of role \"Admin\"" << true;
        QTest::newRow("missing database") << "FATAL:  database \"x\" does not exist" << false;
        QTest::newRow("not an archive")
            << "pg_restore: error: input file does not appear to be a valid archive" << false;
    }
    void permissionDenied() {
        QFETCH(QString, text);
        QFETCH(bool, denied);
        QCOMPARE(isPermissionDenied(text), denied);
    }

    void scratchName() {
        const QDateTime now(QDate(2026, 3, 10), QTime(9, 30, 5));
        // A scratch name is the database name, "_restore_" and the time as yyyyMMddhhmmss, and a
        // name already taken gets "_2".
        QCOMPARE(scratchDatabaseName("personnel", now, {}), QString("personnel_restore_20260310093005"));
        QCOMPARE(scratchDatabaseName("personnel", now, {"personnel_restore_20260310093005"}),
                 QString("personnel_restore_20260310093005_2"));
        const QString longName = scratchDatabaseName(QString(60, u'p'), now, {});
        // Sixty characters plus the 23-character suffix would be 83 bytes, so the name must be cut
        // to at most 63 UTF-8 bytes, PostgreSQL's identifier limit, while keeping the suffix
        // whole.
        QVERIFY(longName.toUtf8().size() <= 63);
        QVERIFY(longName.endsWith("_restore_20260310093005"));
        // Sixty 'é' take 120 bytes in UTF-8, so the limit is counted in bytes, not characters.
        QVERIFY(scratchDatabaseName(QString(60, u'é'), now, {}).toUtf8().size() <= 63);
    }

    void copyVersion() {
        // A version of 0 is NotOurs, one above the second argument is Newer, and equal or lower
        // ones are Usable.
        QCOMPARE(checkCopyVersion(0, 12), CopyVersion::NotOurs);
        QCOMPARE(checkCopyVersion(13, 12), CopyVersion::Newer);
        QCOMPARE(checkCopyVersion(12, 12), CopyVersion::Usable);
        QCOMPARE(checkCopyVersion(7, 12), CopyVersion::Usable);
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestAdminRules)
#include "test_adminrules.moc"
