// The petty-cash book's rules: amount texts, totals, funds checks and the entry checks.
#include <QTest>

#include "dates.h"
#include "pettycashrules.h"

using namespace qf;
using namespace qf::pettycash;

namespace {
// Builds Money from a literal for the funds table by dereferencing what Money::parse returns, so
// every literal passed here must be one that parse accepts.
Money m(const char* text) {
    return *Money::parse(QString::fromLatin1(text));
}
} // namespace

// QTest::addColumn and QFETCH carry values through QVariant, so custom column types such as Money
// and Operation must be registered as metatypes first.
Q_DECLARE_METATYPE(qf::Money)
Q_DECLARE_METATYPE(qf::pettycash::Operation)

class TestPettyCashRules : public QObject {
    Q_OBJECT
private slots:
    // Accepted rows show the rule: a non-negative decimal with at most four decimals, blanks
    // trimmed only at the ends, and the point allowed first or last. Signs, thousands separators,
    // a fifth decimal, letters, a second point and inner blanks are refused.
    void amountInput_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value"); // empty: refused
        QTest::newRow("whole") << "12"
                               << "12";
        QTest::newRow("blanks around") << " 12.50 "
                                       << "12.5";
        // The plain form always gains a leading digit, so ".5" prints as "0.5".
        QTest::newRow("point first") << ".5"
                                     << "0.5";
        // A trailing point carries no decimals and is dropped: "5." prints as "5".
        QTest::newRow("point last") << "5."
                                    << "5";
        QTest::newRow("four decimals") << "0.0001"
                                       << "0.0001";
        QTest::newRow("zero") << "0"
                              << "0";
        QTest::newRow("seven digits") << "9999999"
                                      << "9999999";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("point alone") << "."
                                     << "";
        QTest::newRow("minus") << "-5"
                               << "";
        QTest::newRow("plus") << "+5"
                              << "";
        QTest::newRow("thousands") << "1,000"
                                   << "";
        // One decimal past the four allowed is enough to refuse the whole text.
        QTest::newRow("five decimals") << "1.23456"
                                       << "";
        QTest::newRow("letters") << "12a"
                                 << "";
        QTest::newRow("two points") << "1.2.3"
                                    << "";
        QTest::newRow("inner blank") << "1 2"
                                     << "";
        // Only ASCII digits count: digits from another script are refused even though they are
        // numerals.
        QTest::newRow("other digits") << QString::fromUtf8("١٢") << "";
    }
    // Acceptance is checked first, and the value is read only when parsing succeeded, so a refused
    // row never dereferences an empty result.
    void amountInput() {
        QFETCH(QString, typed);
        QFETCH(QString, value);
        const auto parsed = parseAmountInput(typed);
        QCOMPARE(parsed.has_value(), !value.isEmpty());
        if (parsed)
            QCOMPARE(parsed->toPlainString(), value);
    }

    // Stored text -> what the list shows and what the total counts -> back from the list.
    void storedAndListed_data() {
        QTest::addColumn<QString>("stored");
        // moneyIn is true only for a leading '+': the "no sign" row reads as money out and counts
        // negative.
        QTest::addColumn<bool>("moneyIn");
        QTest::addColumn<QString>("listed");
        QTest::addColumn<QString>("counts");
        // The listed text keeps the stored digits exactly, while the counted value is normalised:
        // "+25.00" lists as "+ £25.00" but counts as 25.
        QTest::newRow("money in") << "+25.00" << true << QString::fromUtf8("+ £25.00") << "25";
        QTest::newRow("money out") << "-3.2" << false << QString::fromUtf8("- £3.2") << "-3.2";
        QTest::newRow("point first") << "-.5" << false << QString::fromUtf8("- £.5") << "-0.5";
        QTest::newRow("whole") << "+40" << true << QString::fromUtf8("+ £40") << "40";
        QTest::newRow("no sign") << "7" << false << QString::fromUtf8("- £7") << "-7";
        // An unreadable amount still lists its raw digits but counts as zero in totals rather than
        // failing: "+-5" shows "+ £-5" and adds 0.
        QTest::newRow("unreadable") << "+-5" << true << QString::fromUtf8("+ £-5") << "0";
        QTest::newRow("empty") << "" << false << QString::fromUtf8("- £") << "0";
        // Blanks between the sign and the digits, including tabs, are dropped from both the
        // listing and the count.
        QTest::newRow("spaces") << "+ \t12.5 " << true << QString::fromUtf8("+ £12.5") << "12.5";
        QTest::newRow("spaces, no sign") << " 4 " << false << QString::fromUtf8("- £4") << "-4";
        // A no-break space is treated as a blank just like an ordinary space.
        QTest::newRow("no-break space")
            << QString::fromUtf8("-\u00a09") << false << QString::fromUtf8("- £9") << "-9";
        // Text with more precision than the input rules allow, or with too many digits, lists
        // unchanged but counts as zero.
        QTest::newRow("five decimals") << "+1.00001" << true << QString::fromUtf8("+ £1.00001") << "0";
        QTest::newRow("fifteen digits")
            << "+123456789012345" << true << QString::fromUtf8("+ £123456789012345") << "0";
        QTest::newRow("two points") << "-1.2.3" << false << QString::fromUtf8("- £1.2.3") << "0";
        // A bare sign lists with no digits after the currency mark and counts zero.
        QTest::newRow("sign only") << "+" << true << QString::fromUtf8("+ £") << "0";
    }
    // Four views of one stored text are checked against each other, so the list, a movement's
    // signed value and the book's byte-level total can never disagree about an amount.
    void storedAndListed() {
        QFETCH(QString, stored);
        QFETCH(bool, moneyIn);
        QFETCH(QString, listed);
        QFETCH(QString, counts);
        const Movement mv = readStoredAmount(stored);
        QCOMPARE(mv.moneyIn, moneyIn);
        QCOMPARE(listAmount(mv), listed);
        QCOMPARE(mv.signedAmount().toPlainString(), counts);
        // The book's total reads the stored bytes: the same amount.
        QCOMPARE(storedSignedAmount(stored.toUtf8()).toPlainString(), counts);
    }

    // storedAmount prefixes '+' or '-' by direction and trims outer blanks but keeps the typed
    // digits: " 12.50 " is stored as "+12.50", not "+12.5".
    void storedForm() {
        QCOMPARE(storedAmount(true, " 12.50 "), QString("+12.50"));
        QCOMPARE(storedAmount(false, "12.50"), QString("-12.50"));
    }

    // Sums that binary floating point gets wrong come out exact.
    void totals_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("total");
        // An empty book sums to a default-constructed Money, which prints as "0".
        QTest::newRow("none") << QStringList() << "0";
        QTest::newRow("0.1 + 0.2") << QStringList{"+0.1", "+0.2"} << "0.3";
        QTest::newRow("in and out") << QStringList{"+10", "-2.5"} << "7.5";
        QTest::newRow("back to nothing") << QStringList{"+0.7", "-0.1", "-0.6"} << "0";
        QTest::newRow("negative") << QStringList{"+5", "-9.75"} << "-4.75";
        // QStringList(10, "+0.1") builds ten copies; ten tenths must total exactly 1.
        QTest::newRow("many tenths") << QStringList(10, "+0.1") << "1";
        // 1.0005 + 2.0005 = 3.0010, and totalText drops the trailing zero, giving "3.001".
        QTest::newRow("four decimals") << QStringList{"+1.0005", "+2.0005"} << "3.001";
    }
    // The sum starts from a default Money, which the "none" row shows is zero, and adds each
    // stored text's signed value in order.
    void totals() {
        QFETCH(QStringList, stored);
        QFETCH(QString, total);
        Money sum;
        for (const QString& s : stored)
            sum = sum + readStoredAmount(s).signedAmount();
        QCOMPARE(totalText(sum), total);
    }

    // Each row gives an operation, the current total, the entry's amount, the old amount used by
    // edits, the expected refusal message, and the total expected once accepted.
    void funds_data() {
        QTest::addColumn<Operation>("op");
        QTest::addColumn<Money>("total");
        QTest::addColumn<Money>("amount");
        QTest::addColumn<Money>("old");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("after"); // when not refused
        const QString none = "There are no funds available";
        const QString insufficient = "There are insufficient funds";
        // Before the dialog opens, removal is refused when the total is zero or below; any
        // positive total, even 0.0001, passes and is left unchanged.
        QTest::newRow("remove: nothing there")
            << Operation::RemoveBeforeDialog << m("0") << m("0") << m("0") << none << "";
        QTest::newRow("remove: below nothing")
            << Operation::RemoveBeforeDialog << m("-1") << m("0") << m("0") << none << "";
        QTest::newRow("remove: a little there")
            << Operation::RemoveBeforeDialog << m("0.0001") << m("0") << m("0") << ""
            << "0.0001";
        // Removal is refused only when the amount exceeds the total: 10 from 10 leaves 0, while
        // 10.01 from 10 is refused.
        QTest::newRow("remove the whole total") << Operation::Remove << m("10") << m("10") << m("0") << ""
                                                << "0";
        QTest::newRow("remove a penny more")
            << Operation::Remove << m("10") << m("10.01") << m("0") << insufficient << "";
        QTest::newRow("add") << Operation::Add << m("0") << m("0.1") << m("0") << ""
                             << "0.1";
        // Deleting money in subtracts it: 30 - 50 would go negative and is refused, while 50 - 50
        // = 0 is allowed.
        QTest::newRow("delete in beyond total")
            << Operation::DeleteIn << m("30") << m("50") << m("0") << insufficient << "";
        QTest::newRow("delete in equal to total") << Operation::DeleteIn << m("50") << m("50") << m("0") << ""
                                                  << "0";
        // Deleting money out gives it back: 30 + 50 = 80.
        QTest::newRow("delete out") << Operation::DeleteOut << m("30") << m("50") << m("0") << ""
                                    << "80";
        // Editing money in computes total - old + amount: 30 - 50 + 10 = -10 is refused, 30 - 40 +
        // 10 = 0 passes, and 30 - 50 + 60 = 40.
        QTest::newRow("edit in below nothing")
            << Operation::EditIn << m("30") << m("10") << m("50") << insufficient << "";
        QTest::newRow("edit in to exactly nothing")
            << Operation::EditIn << m("30") << m("10") << m("40") << ""
            << "0";
        QTest::newRow("edit in upwards") << Operation::EditIn << m("30") << m("60") << m("50") << ""
                                         << "40";
        // Editing money out computes total + old - amount: 30 + 5 - 100 is refused, 30 + 5 - 35 =
        // 0, and 30 + 50 - 10 = 70.
        QTest::newRow("edit out below nothing")
            << Operation::EditOut << m("30") << m("100") << m("5") << insufficient << "";
        QTest::newRow("edit out to exactly nothing")
            << Operation::EditOut << m("30") << m("35") << m("5") << ""
            << "0";
        QTest::newRow("edit out downwards") << Operation::EditOut << m("30") << m("10") << m("50") << ""
                                            << "70";
    }
    // refusal gives an optional message; value_or maps acceptance to an empty string so it
    // compares with the column, and totalAfter is checked only for accepted rows.
    void funds() {
        QFETCH(Operation, op);
        QFETCH(Money, total);
        QFETCH(Money, amount);
        QFETCH(Money, old);
        QFETCH(QString, refused);
        QFETCH(QString, after);
        QCOMPARE(refusal(op, total, amount, old).value_or(QString()), refused);
        if (refused.isEmpty())
            QCOMPARE(totalText(totalAfter(op, total, amount, old)), after);
    }

    // Today is 10 March 2026.
    void entry_data() {
        // The flag picks both the ShortDate order and the format named in the refusal message.
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("refused");
        const QString uk = "Please enter a date in the format DD/MM/YYYY and an amount";
        const QString us = "Please enter a date in the format MM/DD/YYYY and an amount";
        const QString future = "You cannot enter a date in the future";
        QTest::newRow("today") << false << "10/03/2026"
                               << "12.50"
                               << "";
        // Single-digit day and month are accepted.
        QTest::newRow("short forms") << false << "1/2/2004"
                                     << "5"
                                     << "";
        QTest::newRow("tomorrow") << false << "11/03/2026"
                                  << "5" << future;
        QTest::newRow("no date") << false << ""
                                 << "5" << uk;
        // A day the month does not have is a format refusal, not a future one.
        QTest::newRow("not a date") << false << "31/02/2026"
                                    << "5" << uk;
        QTest::newRow("no amount") << false << "10/03/2026"
                                   << "" << uk;
        QTest::newRow("letters") << false << "10/03/2026"
                                 << "12a" << uk;
        QTest::newRow("signed") << false << "10/03/2026"
                                << "-5" << uk;
        QTest::newRow("thousands") << false << "10/03/2026"
                                   << "1,000" << uk;
        QTest::newRow("five decimals") << false << "10/03/2026"
                                       << "1.23456" << uk;
        // When the amount is bad and the date lies ahead, the format message wins over the future
        // message.
        QTest::newRow("bad amount and future") << false << "11/03/2026"
                                               << "x" << uk;
        QTest::newRow("US today") << true << "03/10/2026"
                                  << "5"
                                  << "";
        // Read month first, this text falls after the fixed today, so it is refused as future.
        QTest::newRow("US: UK order is October") << true << "10/03/2026"
                                                 << "5" << future;
        // Month 13 does not exist, so the US format message is given.
        QTest::newRow("US: no such month") << true << "13/03/2026"
                                           << "5" << us;
        QTest::newRow("US: signed") << true << "03/10/2026"
                                    << "+5" << us;
    }
    // Today is passed in rather than read from the clock, so results do not change with the day
    // the tests run.
    void entry() {
        QFETCH(bool, us);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        QFETCH(QString, refused);
        const ShortDate dates = ShortDate::forLanguage(us ? "English (US)" : "English (UK)");
        QCOMPARE(entryRefusal(date, amount, dates, us, QDate(2026, 3, 10)).value_or(QString()), refused);
    }

    // A refused entry goes back to the date box when the date is at fault, else to the
    // amount box.
    void refusedBox_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("dateBox");
        QTest::newRow("today") << "10/03/2026" << false;
        QTest::newRow("no date") << "" << true;
        QTest::newRow("not a date") << "31/02/2026" << true;
        QTest::newRow("tomorrow") << "11/03/2026" << true;
    }
    // The "today" row passing shows the default ShortDate reads day first; dateRefused is true for
    // an empty, invalid or future date.
    void refusedBox() {
        QFETCH(QString, date);
        QFETCH(bool, dateBox);
        QCOMPARE(dateRefused(date, ShortDate(), QDate(2026, 3, 10)), dateBox);
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestPettyCashRules)
#include "test_pettycashrules.moc"
