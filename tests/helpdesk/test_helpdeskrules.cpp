// The help desk's rules: statuses, the equipment panel's two fill paths, warranty
// expiry, the software a problem names, history and list rows, the Job Number.
#include <QTest>

#include "helpdeskrules.h"
#include "testhelpers.h"

using namespace qf;
using namespace qf::helpdesk;

// Registering the help desk enums as metatypes lets them serve as QTest data columns, which
// addColumn and QFETCH carry through QVariant.
Q_DECLARE_METATYPE(qf::helpdesk::FillPath)
Q_DECLARE_METATYPE(qf::helpdesk::EquipmentPage)
Q_DECLARE_METATYPE(qf::helpdesk::Picker)
Q_DECLARE_METATYPE(qf::helpdesk::CallCheck)
Q_DECLARE_METATYPE(qf::helpdesk::CallRowCheck)

namespace {
using qf::test::d;
// These are day-first and month-first readers of short dates. Every check uses the day-first one
// unless a row asks for month-first.
const ShortDate uk(ShortDate::Order::DayFirst);
const ShortDate us(ShortDate::Order::MonthFirst);
} // namespace

class TestHelpdeskRules : public QObject {
    Q_OBJECT
private slots:
    // Only the exact text closes a call; the database's letter case does not count.
    void closedStatus_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("closed");
        QTest::newRow("exact") << "Closed" << true;
        QTest::newRow("blanks around") << "  Closed " << true;
        QTest::newRow("lower case") << "closed" << false;
        QTest::newRow("upper case") << "CLOSED" << false;
        QTest::newRow("longer") << "Closed Call" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("open") << "Open" << false;
    }
    // One rule drives three places: isClosedStatus, the red history row and the red call-list row.
    // Blanks around the text are ignored, but letter case and extra words are not.
    void closedStatus() {
        QFETCH(QString, status);
        QFETCH(bool, closed);
        QCOMPARE(isClosedStatus(status), closed);
        // This history row has id 7 and a fixed moment; only its colour is checked here.
        const ReportRow history = historyRow({7, QDateTime(d("2026-03-10"), QTime(9, 0)), status, "x"}, uk);
        QCOMPARE(history.color == QColor(Qt::red), closed);
        QCOMPARE(helpdesk::callListColor({7, {}, status, {}, {}, "x"}) == QColor(Qt::red), closed);
    }

    // What a save reads of the dates: an empty box is no date (a Date Logged left empty is
    // refused on the call to be stored, checkCallRow); text that is no date is refused, the
    // first box in the window's order named.
    void callBoxes_data() {
        QTest::addColumn<QString>("logged");
        QTest::addColumn<QString>("required");
        QTest::addColumn<bool>("usOrder");
        QTest::addColumn<CallCheck>("check");
        using C = CallCheck;
        QTest::newRow("both filled") << "01/03/2026"
                                     << "20/03/2026" << false << C::Passed;
        QTest::newRow("no date required") << "01/03/2026"
                                          << "" << false << C::Passed;
        QTest::newRow("date logged empty") << " "
                                           << "" << false << C::Passed;
        QTest::newRow("date logged no date") << "32/05/2024"
                                             << "" << false << C::DateLoggedNotDate;
        // Read month first, 25/03/2026 has month 25, so it is no date.
        QTest::newRow("date logged, day first in the US") << "25/03/2026"
                                                          << "" << true << C::DateLoggedNotDate;
        // February has no 31st, so a well-shaped text can still be refused.
        QTest::newRow("date required no date") << "01/03/2026"
                                               << "31/02/2026" << false << C::DateRequiredNotDate;
        QTest::newRow("date required text") << "01/03/2026"
                                            << "soon" << false << C::DateRequiredNotDate;
        QTest::newRow("US dates") << "03/25/2026"
                                  << "04/30/2026" << true << C::Passed;
        // Both boxes are bad, and the date logged is named because it comes first in the window's
        // order.
        QTest::newRow("date logged before date required") << "x"
                                                          << "y" << false << C::DateLoggedNotDate;
        // An empty date logged passes this check, so the bad date required is the one named.
        QTest::newRow("empty date logged, date required no date") << ""
                                                                  << "y" << false << C::DateRequiredNotDate;
    }
    void callBoxes() {
        QFETCH(QString, logged);
        QFETCH(QString, required);
        QFETCH(bool, usOrder);
        QFETCH(CallCheck, check);
        // checkCallBoxes gets the two box texts, date logged then date required, together with the
        // date reader for the row's order.
        QCOMPARE(checkCallBoxes({logged, required}, usOrder ? us : uk), check);
    }

    // What a call to be stored must hold, the first that is missing named: a fault type and
    // a problem (blanks are none), a status unless the call may keep having none, a date
    // logged.
    void callRow_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("mayHaveNoStatus");
        QTest::addColumn<QDate>("logged");
        QTest::addColumn<CallRowCheck>("check");
        using C = CallRowCheck;
        const QDate logged = d("2026-03-01");
        QTest::newRow("complete") << "Network"
                                  << "No network"
                                  << "Open" << false << logged << C::Passed;
        QTest::newRow("no fault type") << ""
                                       << "No network"
                                       << "Open" << false << logged << C::FaultOrProblemMissing;
        QTest::newRow("problem of blanks") << "Network"
                                           << "  "
                                           << "Open" << false << logged << C::FaultOrProblemMissing;
        // A status made only of blanks counts as missing, just like blank fault and problem texts.
        QTest::newRow("no status") << "Network"
                                   << "No network"
                                   << " " << false << logged << C::StatusMissing;
        // mayHaveNoStatus lets an empty status pass, and nothing else in this row is missing.
        QTest::newRow("no status, none stored") << "Network"
                                                << "No network"
                                                << "" << true << logged << C::Passed;
        QTest::newRow("no date logged") << "Network"
                                        << "No network"
                                        << "Open" << false << QDate() << C::DateLoggedMissing;
        QTest::newRow("all missing") << ""
                                     << ""
                                     << "" << false << QDate() << C::FaultOrProblemMissing;
        // The rows fix the order of the checks: fault or problem before status, and status before
        // date logged.
        QTest::newRow("status and date missing") << "Network"
                                                 << "No network"
                                                 << "" << false << QDate() << C::StatusMissing;
    }
    void callRow() {
        QFETCH(QString, fault);
        QFETCH(QString, problem);
        QFETCH(QString, status);
        QFETCH(bool, mayHaveNoStatus);
        QFETCH(QDate, logged);
        QFETCH(CallRowCheck, check);
        CallWrite call;
        call.faultType = fault;
        call.description = problem;
        call.status = status;
        call.dateLogged = logged;
        // Only the four fields that checkCallRow reads are set; the rest of CallWrite keeps its
        // defaults.
        QCOMPARE(checkCallRow(call, mayHaveNoStatus), check);
    }

    // The fault types that open a picker, and the page each path shows.
    void pickersAndPages_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<Picker>("picker");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<EquipmentPage>("afterPick");
        QTest::addColumn<EquipmentPage>("afterLoad");
        using P = Picker;
        using E = EquipmentPage;
        QTest::newRow("computer") << "Computer/Software" << P::Computer << "" << E::Computer << E::Computer;
        QTest::newRow("computer, blanks")
            << " Computer/Software " << P::Computer << "" << E::Computer << E::Computer;
        QTest::newRow("printer") << "Printer" << P::Printer << "Select Printer" << E::Peripherals
                                 << E::Peripherals;
        QTest::newRow("scanner") << "Scanner" << P::Scanner << "Select Scanner" << E::Peripherals
                                 << E::Peripherals;
        QTest::newRow("monitor") << "Monitor" << P::Monitor << "Select Monitor" << E::Peripherals
                                 << E::Peripherals;
        QTest::newRow("peripheral") << "Peripheral" << P::None << "" << E::Computer << E::Peripherals;
        QTest::newRow("other") << "Network" << P::None << "" << E::Computer << E::Peripherals;
        QTest::newRow("letter case") << "printer" << P::None << "" << E::Computer << E::Peripherals;
        QTest::newRow("prefix") << "Comp" << P::None << "" << E::Computer << E::Peripherals;
    }
    // pickerFor trims the fault type but matches it whole and with its letter case, so "printer"
    // and "Comp" open no picker. The computer picker has no caption, while each other picker reads
    // "Select" followed by the device.
    void pickersAndPages() {
        QFETCH(QString, fault);
        QFETCH(Picker, picker);
        QFETCH(QString, caption);
        QFETCH(EquipmentPage, afterPick);
        QFETCH(EquipmentPage, afterLoad);
        QCOMPARE(pickerFor(fault), picker);
        QCOMPARE(pickerCaption(picker), caption);
        // The pick and load paths disagree on the page. After a pick, only printer, scanner and
        // monitor show Peripherals. After a load, only Computer/Software shows Computer, and every
        // other type, "Peripheral" and "Network" included, shows Peripherals.
        QCOMPARE(pageFor(FillPath::Pick, fault), afterPick);
        QCOMPARE(pageFor(FillPath::Load, fault), afterLoad);
    }

    // Invoice date plus calendar months, clamped to the month's end; what is missing
    // shows "N/A" after a pick and nothing after a load.
    void computerExpiry_data() {
        QTest::addColumn<QDate>("invoice");
        QTest::addColumn<int>("months"); // -1: no warranty length
        QTest::addColumn<QString>("afterPick");
        QTest::addColumn<QString>("afterLoad");
        QTest::newRow("a year") << d("2024-03-15") << 12 << "15/03/2025"
                                << "15/03/2025";
        QTest::newRow("31 Jan + 1: end of a leap February") << d("2024-01-31") << 1 << "29/02/2024"
                                                            << "29/02/2024";
        QTest::newRow("31 Jan + 13: end of February") << d("2023-01-31") << 13 << "29/02/2024"
                                                      << "29/02/2024";
        QTest::newRow("31 Aug + 1") << d("2025-08-31") << 1 << "30/09/2025"
                                    << "30/09/2025";
        QTest::newRow("29 Feb + 12") << d("2024-02-29") << 12 << "28/02/2025"
                                     << "28/02/2025";
        QTest::newRow("zero months") << d("2024-03-15") << 0 << "15/03/2024"
                                     << "15/03/2024";
        QTest::newRow("length missing") << d("2024-03-15") << -1 << "N/A"
                                        << "";
        QTest::newRow("no invoice date") << QDate() << 12 << "N/A"
                                         << "";
    }
    // A months value of -1 in the table becomes an empty optional, meaning a missing warranty
    // length. For example, 31/01/2024 plus 1 month clamps to 29/02/2024 in a leap year, and
    // 29/02/2024 plus 12 clamps to 28/02/2025. Zero months gives the invoice date itself. The two
    // paths agree whenever both values are there.
    void computerExpiry() {
        QFETCH(QDate, invoice);
        QFETCH(int, months);
        QFETCH(QString, afterPick);
        QFETCH(QString, afterLoad);
        const std::optional<int> length = months < 0 ? std::nullopt : std::optional<int>(months);
        QCOMPARE(helpdesk::computerExpiry(FillPath::Pick, invoice, length, uk), afterPick);
        QCOMPARE(helpdesk::computerExpiry(FillPath::Load, invoice, length, uk), afterLoad);
    }

    void peripheralExpiry_data() {
        QTest::addColumn<int>("invoiceId"); // -1: none
        QTest::addColumn<QDate>("invoiceDate");
        QTest::addColumn<QString>("warrantyl");
        QTest::addColumn<QString>("expiry");
        QTest::newRow("all there") << 4 << d("2023-10-31") << "4"
                                   << "29/02/2024";
        QTest::newRow("blanks around the length") << 4 << d("2024-01-15") << " 24 "
                                                  << "15/01/2026";
        QTest::newRow("no invoice") << -1 << d("2024-01-15") << "12"
                                    << "";
        QTest::newRow("invoice 0") << 0 << d("2024-01-15") << "12"
                                   << "";
        QTest::newRow("invoice without date") << 4 << QDate() << "12"
                                              << "";
        QTest::newRow("no length") << 4 << d("2024-01-15") << ""
                                   << "";
        QTest::newRow("blank length") << 4 << d("2024-01-15") << "  "
                                      << "";
        QTest::newRow("length not a number") << 4 << d("2024-01-15") << "one year"
                                             << "";
    }
    // A peripheral holds its warranty length as text, which is trimmed and read as whole months.
    // So " 24 " from 15/01/2024 gives 15/01/2026, and 4 months from 31/10/2023 clamps to
    // 29/02/2024. The expiry is empty, not "N/A", when the invoice id is missing or 0, the invoice
    // has no date, or the length is empty, blank or not a number.
    void peripheralExpiry() {
        QFETCH(int, invoiceId);
        QFETCH(QDate, invoiceDate);
        QFETCH(QString, warrantyl);
        QFETCH(QString, expiry);
        PeripheralInfo p;
        // A table value of -1 becomes an empty optional. An id of 0 is passed as a real id, yet
        // the rows expect it treated as no invoice.
        p.invoiceId = invoiceId < 0 ? std::nullopt : std::optional<int>(invoiceId);
        p.invoiceDate = invoiceDate;
        p.warrantyl = warrantyl;
        QCOMPARE(helpdesk::peripheralExpiry(p, uk), expiry);
    }

    void peripheralLabels_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("afterPick");
        QTest::addColumn<QString>("afterLoad");
        QTest::newRow("plain") << "Acme"
                               << "Acme"
                               << "Acme ";
        QTest::newRow("blanks") << " Acme  "
                                << "Acme"
                                << " Acme   ";
        QTest::newRow("missing") << ""
                                 << ""
                                 << " ";
    }
    // A pick trims the stored label. A load keeps it exactly as stored and adds one blank, so even
    // an empty label becomes a single blank.
    void peripheralLabels() {
        QFETCH(QString, stored);
        QFETCH(QString, afterPick);
        QFETCH(QString, afterLoad);
        QCOMPARE(peripheralLabel(FillPath::Pick, stored), afterPick);
        QCOMPARE(peripheralLabel(FillPath::Load, stored), afterLoad);
    }

    // A product picked takes the place of an installed product that starts the problem,
    // or goes in front of it; what was typed after it stays. A product is its full name
    // followed by "-", with or without a blank, a hyphen in its name included (the longest
    // name first), so picked twice it is there once; a later load finds the product again
    // by the same rule.
    void softwareInTheProblem_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("result");
        // softwareRowText trims and joins its parts into "Acme Draw 1". An empty problem gets just
        // that name, a hyphen and a blank.
        QTest::newRow("empty problem") << "" << softwareRowText(" Acme", "Draw ", "1") << "Acme Draw 1- ";
        QTest::newRow("product replaced") << "Acme Writer 2- prints blank pages since Monday"
                                          << "Acme Draw 1"
                                          << "Acme Draw 1- prints blank pages since Monday";
        // Blanks before the name and before its hyphen are allowed. The blanks right after the
        // hyphen are dropped, and the rest of the text, its trailing blank included, stays.
        QTest::newRow("product with blanks around") << " Acme Writer 2 -  prints - twice "
                                                    << "Acme Draw 1"
                                                    << "Acme Draw 1- prints - twice ";
        QTest::newRow("product picked again") << "Acme Draw 1- slow"
                                              << "Acme Draw 1"
                                              << "Acme Draw 1- slow";
        QTest::newRow("product alone, as stored") << "Acme Writer 2-"
                                                  << "Acme Draw 1"
                                                  << "Acme Draw 1- ";
        QTest::newRow("no product named") << "prints blank pages"
                                          << "Acme Draw 1"
                                          << "Acme Draw 1- prints blank pages";
        // "Paper jam" is not an installed name, so the whole text stays behind the new product.
        QTest::newRow("text before a hyphen that is no product") << "Paper jam - tray 2"
                                                                 << "Acme Draw 1"
                                                                 << "Acme Draw 1- Paper jam - tray 2";
        // Without a following hyphen, a name is not taken as a product, so it stays as typed text.
        QTest::newRow("product without a hyphen") << "Acme Writer 2"
                                                  << "Acme Draw 1"
                                                  << "Acme Draw 1- Acme Writer 2";
        QTest::newRow("product run into the text") << "Acme Writer 2-prints"
                                                   << "Acme Draw 1"
                                                   << "Acme Draw 1- prints";
        QTest::newRow("product run into the text, picked again") << "Acme Draw 1-slow"
                                                                 << "Acme Draw 1"
                                                                 << "Acme Draw 1- slow";
        // "Acme Writer" is only part of an installed name, so nothing is replaced.
        QTest::newRow("product name cut short") << "Acme Writer- prints"
                                                << "Acme Draw 1"
                                                << "Acme Draw 1- Acme Writer- prints";
        QTest::newRow("hyphen in the product") << "slow"
                                               << "Acme Spread-Sheet 1"
                                               << "Acme Spread-Sheet 1- slow";
        QTest::newRow("hyphenated product picked again") << "Acme Spread-Sheet 1- slow"
                                                         << "Acme Spread-Sheet 1"
                                                         << "Acme Spread-Sheet 1- slow";
        QTest::newRow("hyphenated product replaced") << "Acme Spread-Sheet 1- slow"
                                                     << "Acme Draw 1"
                                                     << "Acme Draw 1- slow";
        // "Acme Spread" is installed too: the longest name that the text starts with goes.
        QTest::newRow("shorter product picked after a longer one") << "Acme Spread-Sheet 1- slow"
                                                                   << "Acme Spread"
                                                                   << "Acme Spread- slow";
        QTest::newRow("shorter product picked again") << "Acme Spread- Sheet missing"
                                                      << "Acme Spread"
                                                      << "Acme Spread- Sheet missing";
        // The longer match, "Acme Spread-Sheet 1", is taken here, so "1-" is not left behind in
        // the text.
        QTest::newRow("hyphenated product run into the text") << "Acme Spread-Sheet 1-slow"
                                                              << "Acme Draw 1"
                                                              << "Acme Draw 1- slow";
        // "Acme Spread-Sheet 1" does not match this text, but "Acme Spread" followed by a hyphen
        // does, so "Sheet missing" is left as the rest.
        QTest::newRow("shorter product run into the text") << "Acme Spread-Sheet missing"
                                                           << "Acme Draw 1"
                                                           << "Acme Draw 1- Sheet missing";
    }
    void softwareInTheProblem() {
        QFETCH(QString, problem);
        QFETCH(QString, row);
        QFETCH(QString, result);
        // One installed name has blanks around it. The rows that replace "Acme Writer 2" show that
        // installed names are matched trimmed.
        const QStringList installed{"Acme Draw 1", "Acme Spread", "Acme Spread-Sheet 1", " Acme Writer 2 "};
        const QString made = problemWithSoftware(problem, row, installed);
        QCOMPARE(made, result);
        // The built problem must give back the picked product as the trimmed row text, which
        // checks problemWithSoftware and problemSoftware against each other.
        QCOMPARE(problemSoftware(made, installed), row.trimmed());
    }

    // The product a problem names, for the red mark of a loaded call.
    void softwareNamed_data() {
        QTest::addColumn<QString>("problem");
        QTest::addColumn<QString>("named");
        QTest::newRow("product") << "Acme Writer 2- prints"
                                 << "Acme Writer 2";
        QTest::newRow("hyphenated product") << "Acme Spread-Sheet 1- slow"
                                            << "Acme Spread-Sheet 1";
        QTest::newRow("product run into the text") << "Acme Writer 2-prints"
                                                   << "Acme Writer 2";
        QTest::newRow("hyphenated product run into the text") << "Acme Spread-Sheet 1-slow"
                                                              << "Acme Spread-Sheet 1";
        QTest::newRow("no product") << "Paper jam - tray 2"
                                    << "";
        QTest::newRow("product not installed") << "Acme Paint 3- slow"
                                               << "";
        QTest::newRow("no hyphen") << "Acme Writer 2 prints"
                                   << "";
    }
    void softwareNamed() {
        QFETCH(QString, problem);
        QFETCH(QString, named);
        // This installed list has no "Acme Draw 1" and no padded names. A name that is not
        // installed, or has no hyphen after it, gives an empty result and so no red mark.
        QCOMPARE(problemSoftware(problem, {"Acme Spread", "Acme Spread-Sheet 1", "Acme Writer 2"}), named);
    }

    // Each part is trimmed and the three are joined by single blanks, so an empty version leaves a
    // trailing blank.
    void softwareRow() {
        QCOMPARE(softwareRowText(" Acme ", " Writer", "2 "), QString("Acme Writer 2"));
        QCOMPARE(softwareRowText("Acme", "Writer", ""), QString("Acme Writer "));
    }

    // The time is always there, 24-hour, also at midnight.
    void historyMoment_data() {
        QTest::addColumn<QDateTime>("moment");
        QTest::addColumn<bool>("monthFirst");
        QTest::addColumn<QString>("text");
        QTest::newRow("morning") << QDateTime(d("2026-03-10"), QTime(9, 5, 7)) << false
                                 << "10/03/2026 09:05:07";
        QTest::newRow("afternoon") << QDateTime(d("2026-03-10"), QTime(17, 0, 0)) << false
                                   << "10/03/2026 17:00:00";
        QTest::newRow("midnight") << QDateTime(d("2026-03-10"), QTime(0, 0, 0)) << false
                                  << "10/03/2026 00:00:00";
        // Month-first order swaps day and month but keeps the same 24-hour time after a blank.
        QTest::newRow("month first") << QDateTime(d("2026-03-10"), QTime(23, 59, 59)) << true
                                     << "03/10/2026 23:59:59";
    }
    void historyMoment() {
        QFETCH(QDateTime, moment);
        QFETCH(bool, monthFirst);
        QFETCH(QString, text);
        QCOMPARE(historyDateText(moment, monthFirst ? us : uk), text);
        // historyRow trims the status and the text and keys the row by the id followed by " k", so
        // 42 gives "42 k". The formatted moment goes in the first cell.
        const ReportRow row = historyRow({42, moment, " Open ", " Opened Call "}, monthFirst ? us : uk);
        QCOMPARE(row.key, QString("42 k"));
        QCOMPARE(row.cells, QStringList({text, "Open", "Opened Call"}));
    }

    // Dates in the short format, a missing one empty; each distinct date formatted once
    // and shared by the rows that show it.
    void callListCells_data() {
        QTest::addColumn<QString>("originator");
        QTest::addColumn<QDate>("logged");
        QTest::addColumn<QDate>("required");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("caller, both dates")
            << "Smith, Ann" << d("2026-03-01") << d("2026-03-09")
            << QStringList{"70001", "Smith, Ann", "Open", "01/03/2026", "09/03/2026", "it's 100% broken"};
        QTest::newRow("no caller, no dates")
            << "" << QDate() << QDate() << QStringList{"70001", "", "Open", "", "", "it's 100% broken"};
    }
    // Columns 0 to 5 hold the id as text, the originator, the status, date logged, date required
    // and the description, which passes through as it stands. An Open call has no colour, shown by
    // an invalid QColor.
    void callListCells() {
        QFETCH(QString, originator);
        QFETCH(QDate, logged);
        QFETCH(QDate, required);
        QFETCH(QStringList, cells);
        const CallListRow call{70001, originator, "Open", logged, required, "it's 100% broken"};
        QStringList shown;
        // All six cells are asked for one column at a time, using the day-first reader.
        for (int column = 0; column < 6; ++column)
            shown << helpdesk::callListCell(call, column, uk);
        QCOMPARE(shown, cells);
        QVERIFY(!helpdesk::callListColor(call).isValid());
    }

    // Trimmed ASCII digits are a number; a number beyond any call id stands for no call.
    void jobNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("isNumber");
        QTest::addColumn<int>("id"); // 0: none
        QTest::newRow("digits") << "12" << true << 12;
        QTest::newRow("blanks around") << " 12 " << true << 12;
        QTest::newRow("above 16 bits") << "70000" << true << 70000;
        QTest::newRow("largest id") << "2147483647" << true << 2147483647;
        QTest::newRow("beyond 32 bits") << "2147483648" << true << 0;
        QTest::newRow("far beyond") << "123456789012345678901234567890" << true << 0;
        QTest::newRow("zero") << "0" << true << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks") << "   " << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("exponent") << "1e3" << false << 0;
        QTest::newRow("decimal") << "12.5" << false << 0;
        QTest::newRow("negative") << "-4" << false << 0;
        QTest::newRow("plus") << "+4" << false << 0;
        QTest::newRow("inner blank") << "1 2" << false << 0;
        QTest::newRow("other digits") << QString::fromUtf8("\xef\xbc\x91\xef\xbc\x92") << false << 0;
    }
    // The value_or(0) check cannot tell an id of 0 from no id. 2147483647, the largest int, is
    // kept as an id, while one more is still a number but has no id. Signs, a decimal point, an
    // exponent and inner blanks each make the text no number.
    void jobNumber() {
        QFETCH(QString, text);
        QFETCH(bool, isNumber);
        QFETCH(int, id);
        const JobNumber n = parseJobNumber(text);
        QCOMPARE(n.isNumber, isNumber);
        QCOMPARE(n.id.value_or(0), id);
    }

    // A blank contact becomes "Not Known". noteStartText gives the start of a note: the action
    // followed by " - ". Only the exact "Note/Comment only" starts empty; its lower-case spelling
    // is treated like any other action.
    void contactAndNote() {
        QCOMPARE(contactText(""), QString("Not Known"));
        QCOMPARE(contactText("   "), QString("Not Known"));
        QCOMPARE(contactText("0800 123"), QString("0800 123"));
        QCOMPARE(noteStartText("Note/Comment only"), QString(""));
        QCOMPARE(noteStartText("note/comment only"), QString("note/comment only - "));
        QCOMPARE(noteStartText("Telephoned user"), QString("Telephoned user - "));
    }
};

#include "testmain.h"
QF_TEST_GUILESS_MAIN(TestHelpdeskRules)
#include "test_helpdeskrules.moc"
