// The printer, scanner and monitor windows' checks and decisions.
#include <QTest>

#include "dates.h"
#include "peripheralrules.h"

using namespace qf;
using namespace qf::assets;

// Registers PeripheralCheck with Qt's metatype system, which addColumn<PeripheralCheck> and QFETCH
// in checks need in order to store and read the expected result of each row.
Q_DECLARE_METATYPE(qf::assets::PeripheralCheck)

class TestPeripheralRules : public QObject {
    Q_OBJECT
private slots:
    // Which boxes a printer type opens, and whether OK then writes the IP box.
    void printerType_data() {
        // Each row gives the raw type text, the boxes it opens when it is the type loaded from a
        // stored printer (Assigned To, IP), whether choosing that same text in the list opens
        // Assigned To, and whether OK then writes ipaddress.
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("storedAssigned");
        QTest::addColumn<bool>("storedIp");
        QTest::addColumn<bool>("chosenAssigned");
        QTest::addColumn<bool>("writesIp");
        // Only the exact texts Local and Network are printer types here; every other text,
        // including the empty one, opens nothing when loaded and writes no address.
        QTest::newRow("Local") << "Local" << true << false << true << false;
        QTest::newRow("Network") << "Network" << false << true << false << true;
        // Blanks around Network are ignored both when loading and when deciding whether to write
        // the address.
        QTest::newRow("Network with blanks") << " Network " << false << true << false << true;
        // Loaded, "Local " still opens Assigned To. Chosen, it is not exactly Local, so the IP box
        // opens instead, as it does for every chosen text other than Local.
        QTest::newRow("Local with blanks") << "Local " << true << false << false << false;
        QTest::newRow("empty") << "" << false << false << false << false;
        // The match is case-sensitive, so a lower-case network counts as no type at all.
        QTest::newRow("other letter case") << "network" << false << false << false << false;
        QTest::newRow("another text") << "USB" << false << false << false << false;
    }
    void printerType() {
        QFETCH(QString, type);
        QFETCH(bool, storedAssigned);
        QFETCH(bool, storedIp);
        QFETCH(bool, chosenAssigned);
        QFETCH(bool, writesIp);
        // PrinterBoxes is compared as {assigned, ip}. The extra parentheses keep QCOMPARE from
        // splitting the braced value at its comma.
        QCOMPARE(boxesForStoredType(type), (PrinterBoxes{storedAssigned, storedIp}));
        // A chosen entry always opens exactly one of the two boxes.
        QCOMPARE(boxesForChosenType(type), (PrinterBoxes{chosenAssigned, !chosenAssigned}));
        QCOMPARE(writesIpAddress(type), writesIp);
    }

    // What OK stores in Computer_ID; never 0.
    void assignedComputer_data() {
        // The text shown in Assigned To, the list entry it names (if any), the text and id the box
        // was loaded with, then what OK does: refuse, or store an id or NULL.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("entry"); // -1: the text names no entry
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<int>("computerId");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<int>("stored"); // -1: NULL
        // A new window has an empty loaded text and id 0, so nothing loaded can be kept; only an
        // empty box or a chosen entry is accepted.
        QTest::newRow("new, empty") << "" << -1 << "" << 0 << false << -1;
        QTest::newRow("new, entry chosen") << "PC1" << 70001 << "" << 0 << false << 70001;
        QTest::newRow("new, typed text of no entry") << "PC9" << -1 << "" << 0 << true << -1;
        // Blanks alone count as an empty box: NULL is stored and nothing is refused.
        QTest::newRow("new, only blanks") << "  " << -1 << "" << 0 << false << -1;
        // The loaded name has a trailing blank and names no list entry. While the box still shows
        // exactly that text, the loaded id 70001 is kept.
        QTest::newRow("edit, untouched") << "PC1 " << -1 << "PC1 " << 70001 << false << 70001;
        QTest::newRow("edit, emptied") << "" << -1 << "PC1 " << 70001 << false << -1;
        QTest::newRow("edit, another entry") << "PC2" << 70002 << "PC1 " << 70001 << false << 70002;
        // Choosing the entry the record already had stores the same id, 70001, again.
        QTest::newRow("edit, the same entry chosen") << "PC1" << 70001 << "PC1 " << 70001 << false << 70001;
        // The text is not trimmed before it is compared with the loaded text, so "PC1" differs
        // from "PC1 ", names no entry and is refused.
        QTest::newRow("edit, name without its blank") << "PC1" << -1 << "PC1 " << 70001 << true << -1;
        QTest::newRow("edit, typed text of no entry") << "PC" << -1 << "PC1 " << 70001 << true << -1;
        // Unlike the new window's blanks-only row, this text equals the loaded text, so id 5 is
        // kept rather than NULL stored.
        QTest::newRow("edit, computer without a name") << " " << -1 << " " << 5 << false << 5;
    }
    void assignedComputer() {
        QFETCH(QString, text);
        QFETCH(int, entry);
        QFETCH(QString, loaded);
        QFETCH(int, computerId);
        QFETCH(bool, refused);
        QFETCH(int, stored);
        // An entry of -1 becomes nullopt, meaning no list entry is chosen. The loaded text and id
        // complete the box as the window would have it.
        const PickBox box{text, entry < 0 ? std::nullopt : std::optional<int>(entry), loaded, computerId};
        const PickLink link = pickedLink(box);
        QCOMPARE(link.refused, refused);
        // value_or(-1) turns a NULL link into the -1 the data column uses for NULL.
        QCOMPARE(link.id.value_or(-1), stored);
        // An empty optional compares unequal to 0, so this fails only when the link holds the id
        // 0, which no row may store.
        QVERIFY(link.id != 0);
    }

    // OK's checks, in order: the first that fails is the one reported.
    void checks_data() {
        // us picks month-first dates. boxes holds seven texts in the checks' field order. unlisted
        // names which pick box, if either, holds text that names no entry.
        QTest::addColumn<bool>("us");
        QTest::addColumn<QStringList>("boxes"); // manufacturer, model, warranty, invoice date,
                                                // price, date received, size ("-": no size box)
        QTest::addColumn<QString>("unlisted");  // the box whose text names no entry
        QTest::addColumn<PeripheralCheck>("expected");
        using C = PeripheralCheck;
        // A baseline that passes every check; most rows change one box of it through with().
        const QStringList ok{"Epson", "FX80", "12", "01/02/2024", "99.50", "03/02/2024", "-"};
        // Copies the baseline and replaces the text at one index, so each row differs from a
        // passing set in a single box.
        auto with = [&](int at, const QString& text) {
            QStringList b = ok;
            b[at] = text;
            return b;
        };
        QTest::newRow("all given") << false << ok << "" << C::Passed;
        // Only manufacturer and model are required; empty warranty, dates and price all pass.
        QTest::newRow("names only") << false << QStringList{"Epson", "FX80", "", "", "", "", "-"} << ""
                                    << C::Passed;
        // Blanks around a name are accepted; only a blank-only name is missing.
        QTest::newRow("names with blanks") << false << with(0, " Epson ") << "" << C::Passed;
        QTest::newRow("manufacturer blank") << false << with(0, "") << "" << C::NameMissing;
        QTest::newRow("model only blanks") << false << with(1, "   ") << "" << C::NameMissing;
        // Every other box is bad and the computer is unlisted, yet the missing names are reported,
        // because that check runs first.
        QTest::newRow("missing name comes first")
            << false << QStringList{"", "", "ab", "x", "y", "z", "q"} << "computer" << C::NameMissing;
        // An invoice date made only of blanks counts as missing once a warranty length is given.
        QTest::newRow("warranty without invoice date")
            << false << with(3, " ") << "" << C::WarrantyNeedsInvoiceDate;
        // The warranty text is not a number, but the missing invoice date is reported first: any
        // non-blank warranty needs a date before its digits are checked.
        QTest::newRow("no number, no date: the date is asked for")
            << false << QStringList{"Epson", "FX80", "ab", "", "x", "", "-"} << ""
            << C::WarrantyNeedsInvoiceDate;
        // A day that does not exist in its month fails the date check even though the text has the
        // right shape.
        QTest::newRow("invoice date not a date")
            << false << with(3, "31/02/2024") << "" << C::InvoiceDateNotDate;
        // The same text is a valid day-first date but fails month-first, because its month field
        // would be 13.
        QTest::newRow("day-first date, UK") << false << with(3, "13/01/2024") << "" << C::Passed;
        QTest::newRow("day-first date, US") << true << with(3, "13/01/2024") << "" << C::InvoiceDateNotDate;
        // A comma decimal separator is not accepted as a price.
        QTest::newRow("price not a number") << false << with(4, "12,50") << "" << C::PriceNotNumber;
        // The price check runs before the warranty-number check, so the price is reported although
        // the warranty is also bad.
        QTest::newRow("price before warranty")
            << false << QStringList{"Epson", "FX80", "ab", "01/02/2024", "£5", "", "-"} << ""
            << C::PriceNotNumber;
        QTest::newRow("warranty letters") << false << with(2, "ab") << "" << C::WarrantyNotNumber;
        // The warranty must be whole digits: a trailing point or a minus sign fails, while zero
        // passes.
        QTest::newRow("warranty with a point") << false << with(2, "1.") << "" << C::WarrantyNotNumber;
        QTest::newRow("warranty negative") << false << with(2, "-1") << "" << C::WarrantyNotNumber;
        QTest::newRow("warranty zero") << false << with(2, "0") << "" << C::Passed;
        QTest::newRow("date received not a date")
            << false << with(5, "yesterday") << "" << C::DateReceivedNotDate;
        // With month-first order, a day above 12 in the second field is a valid received date.
        QTest::newRow("date received, US order")
            << true << QStringList{"Epson", "FX80", "", "", "", "02/28/2024", "-"} << "" << C::Passed;
        QTest::newRow("monitor size") << false << with(6, "17") << "" << C::Passed;
        // An empty size box passes, just as an absent one does.
        QTest::newRow("monitor size blank") << false << with(6, "") << "" << C::Passed;
        QTest::newRow("monitor size not a number") << false << with(6, "ab") << "" << C::SizeNotNumber;
        // The received-date check comes before the size check.
        QTest::newRow("bad date received before size")
            << false << QStringList{"Epson", "FX80", "", "", "", "x", "ab"} << "" << C::DateReceivedNotDate;
        // Pick-box checks run only after every typed box has passed.
        QTest::newRow("computer not listed") << false << ok << "computer" << C::ComputerNotListed;
        QTest::newRow("supplier not listed") << false << ok << "supplier" << C::SupplierNotListed;
        // When both pick boxes are unlisted, the computer is reported before the supplier.
        QTest::newRow("computer before supplier") << false << ok << "both" << C::ComputerNotListed;
        // A bad size is reported before the unlisted computer.
        QTest::newRow("size before computer") << false << with(6, "x") << "computer" << C::SizeNotNumber;
    }
    void checks() {
        QFETCH(bool, us);
        QFETCH(QStringList, boxes);
        QFETCH(QString, unlisted);
        QFETCH(PeripheralCheck, expected);
        // The six texts fill the first fields. size starts as nullopt, which means no size box
        // (printer and scanner), and both pick boxes start empty.
        PeripheralChecks c{boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], std::nullopt, {}, {}};
        // "-" marks a window with no size box; any other text, even an empty one, becomes the size
        // text to check.
        if (boxes[6] != u"-")
            c.size = boxes[6];
        if (unlisted == u"computer" || unlisted == u"both")
            c.assignedTo.text = QStringLiteral("NO SUCH PC");
        if (unlisted == u"supplier" || unlisted == u"both")
            c.supplier = {QStringLiteral("Nobody Ltd"), std::nullopt, QStringLiteral("Acme Ltd"), 7};
        // us selects month-first parsing; otherwise dates are read day-first.
        const ShortDate shortdate(us ? ShortDate::Order::MonthFirst : ShortDate::Order::DayFirst);
        QCOMPARE(checkPeripheral(c, shortdate), expected);
    }

    // monitorSize gives the text to store, or nullopt when nothing is written; "-" stands for
    // nullopt in the data.
    void size_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // "-": not written
        QTest::newRow("whole") << "17"
                               << "17";
        // Blanks around the number are trimmed before storing.
        QTest::newRow("blanks around") << " 9 "
                                       << "9";
        // A leading point is stored as typed; no zero is added in front.
        QTest::newRow("a half") << ".5"
                                << ".5";
        QTest::newRow("blank") << ""
                               << "-";
        // Text that is not a number stores nothing here, just as an empty box does.
        QTest::newRow("letters") << "ab"
                                 << "-";
    }
    void size() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        QCOMPARE(monitorSize(text).value_or("-"), stored);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestPeripheralRules)
#include "test_peripheralrules.moc"
