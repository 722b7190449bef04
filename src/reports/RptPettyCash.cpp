/*
 * A dialog that reports one month of petty cash. Form_Load fills the year combo from the earliest
 * year the store knows up to the current year. Run Report checks the month and year, reads the
 * opening balance and the month's movements inside guarded, and turns them into rows whose balance
 * may be shown in red. Export copies the rows as shown into a workbook built from the petty-cash
 * template. The export button is enabled only after a run succeeds and disabled again when a run
 * is refused or fails.
 */
#include "RptPettyCash.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "guard.h"
#include "lookupcombo.h"
#include "reportlist.h"
#include "reportrules.h"
#include "reportsheets.h"
#include "reportstore.h"
#include "reporttemplates.h"
#include "session.h"
#include "sheetwriter.h"
#include "widgets.h"

namespace qf {

RptPettyCash::RptPettyCash(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("RptPettyCash"));
    setWindowTitle(QStringLiteral("Petty Cash Report"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    Frame1 = make<QGroupBox>(this, "Frame1", QStringLiteral("Period"));
    Label1 = make<QLabel>(Frame1, "Label1", QStringLiteral("Month"));
    Combo1 = makeLookupCombo(Frame1, "Combo1");
    fillLookupCombo(Combo1,
                    QStringList{QStringLiteral("January"), QStringLiteral("February"),
                                QStringLiteral("March"), QStringLiteral("April"), QStringLiteral("May"),
                                QStringLiteral("June"), QStringLiteral("July"), QStringLiteral("August"),
                                QStringLiteral("September"), QStringLiteral("October"),
                                QStringLiteral("November"), QStringLiteral("December")});
    Label2 = make<QLabel>(Frame1, "Label2", QStringLiteral("Year"));
    Combo2 = makeLookupCombo(Frame1, "Combo2");
    Command1 = make<QPushButton>(Frame1, "Command1", QStringLiteral("Run Report"));
    auto* period = new QHBoxLayout(Frame1);
    period->addWidget(Label1);
    period->addWidget(Combo1, 1);
    period->addWidget(Label2);
    period->addWidget(Combo2);
    period->addWidget(Command1);

    ListView1 = make<ReportList>(this, "ListView1",
                                 QStringList{QStringLiteral("Date"), QStringLiteral("Purpose"),
                                             QStringLiteral("Cash In"), QStringLiteral("Cash Out"),
                                             QStringLiteral("Balance")});
    ListView1->setColumnWidths({90, 200, 80, 80, 80});
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Export to Excel"));
    // Nothing is shown yet, so export is disabled until a successful run.
    Command3->setEnabled(false);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Close"));
    // With no button auto-default, pressing Enter in a combo presses no button.
    for (QPushButton* b : {Command1, Command3, Command2})
        b->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    // The fixed size goes with the MSWindowsFixedSizeDialogHint set above.
    setFixedSize(600, 420);

    // The month is what the user types first.
    Combo1->setFocus();

    connect(Command1, &QPushButton::clicked, this, &RptPettyCash::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &RptPettyCash::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &RptPettyCash::Command3_Click);
    Form_Load();
}

void RptPettyCash::Form_Load() {
    // The current year is taken from session_.clock().
    const int year = session_.clock().today().year();
    std::optional<int> earliest;
    // earliest stays empty when the read does not complete, and reportYears is then given nullopt.
    guarded(session_.prompter(),
            [&] { earliest = reports::PettyCashReportStore(session_.db()).earliestYear(); });
    fillLookupCombo(Combo2, reports::reportYears(earliest, year));
    // The year combo starts on the current year, so usually only the month must be chosen.
    Combo2->setEditText(QString::number(year));
}

void RptPettyCash::Command1_Click() {
    // The list is cleared first, so a refused or failed run leaves nothing shown.
    ListView1->clear();
    // A month or year shortened by backspace names no month and is refused like an empty one.
    const auto first = reports::reportMonth(Combo1->currentText(), Combo2->currentText());
    if (!first) {
        session_.prompter().inform(
            QStringLiteral("Please enter the month and year of the report you wish to run."));
        Command3->setEnabled(false);
        return;
    }
    // The currency sign follows session_.isUS(): "$" or "£".
    const QString sign = session_.isUS() ? QStringLiteral("$") : QStringLiteral("£");
    QList<ReportRow> rows;
    const bool read = guarded(session_.prompter(), [&] {
        const reports::PettyCashReportStore store(session_.db());
        // The opening balance covers everything before the month's first day, and movements run
        // from that day up to the first day of the next month; e.g. 1 March gives 1 March to 1
        // April.
        const Money opening = store.balanceBefore(*first);
        const auto movements = store.movements(*first, first->addMonths(1));
        for (const reports::PettyRow& r :
             reports::pettyCashRows(sign, *first, opening, movements, session_.shortdate)) {
            ReportRow row(QString(), r.cells);
            // Only the fifth column, Balance, turns red; the four invalid colours leave the other
            // cells as they are.
            if (r.redBalance)
                row.cellColors = {QColor(), QColor(), QColor(), QColor(), QColor(255, 0, 0)};
            rows.append(row);
        }
    });
    if (!read) {
        Command3->setEnabled(false);
        return;
    }
    // Rows are shown only after the whole read succeeded, so a failure midway shows no partial
    // report.
    ListView1->setRows(std::move(rows));
    Command3->setEnabled(true);
}

void RptPettyCash::Command2_Click() {
    reject();
}

void RptPettyCash::Command3_Click() {
    QList<QStringList> rows;
    // The export copies the cells as they are shown in the list, without reading the database
    // again.
    for (const ReportRow& r : ListView1->rows()->rows())
        rows.append(r.cells);
    exportSheet(session_,
                {QString::fromLatin1(reports::kPettyCashTemplate), QStringLiteral("pettycash"),
                 QStringLiteral("Please ensure you have excel on your machine and try again.")},
                [&](SheetWriter& sheet) { reports::writePettyCashSheet(sheet, rows); });
}

RptPettyCash::~RptPettyCash() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_RptPettyCash.cpp"
