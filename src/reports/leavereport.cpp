/*
 * Builds the holiday and absence report dialogs on one base, LeaveReport, whose table_ picks which
 * bookings are read, whether a Reason column is shown, the window style, the tab order and the
 * export template. The user types a date range and picks a criterion in Combo1; that criterion and
 * the leavers box decide what Combo2 lists. Run checks the dates and the choice, reads the
 * matching bookings and shows them lazily in the list, enabling the export only when rows
 * appeared. The export copies the list's cells into a workbook.
 */
#include "leavereport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dateorder.h"
#include "guard.h"
#include "listcolumns.h"
#include "lookupcombo.h"
#include "reportlist.h"
#include "reportsheets.h"
#include "reporttemplates.h"
#include "rowkey.h"
#include "session.h"
#include "sheetwriter.h"
#include "widgets.h"

namespace qf {

namespace {

// Several slots compare Combo1's current text with these strings, so the entries filled into
// Combo1 and these comparisons must stay the same text.
const QString kByEmployee = QStringLiteral("By Employee");
const QString kAllEmployees = QStringLiteral("All Employees");
const QString kByDepartment = QStringLiteral("By Department");
const QString kByLocation = QStringLiteral("By Location");

// Sets the tab order pairwise along the list: {A, B, C} makes Tab go from A to B, then from B to
// C.
void chain(std::initializer_list<QWidget*> order) {
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

} // namespace

LeaveReport::LeaveReport(Session& session, reports::LeaveTable table, QWidget* parent)
    : QDialog(parent), session_(session), table_(table) {
    const bool absence = table == reports::LeaveTable::Absence;

    Frame1 = make<QGroupBox>(this, "Frame1", QStringLiteral("Date Range"));
    Label1 = make<QLabel>(Frame1, "Label1", QStringLiteral("Date From"));
    Text1 = make<QLineEdit>(Frame1, "Text1");
    Label2 = make<QLabel>(Frame1, "Label2", QStringLiteral("Date To"));
    Text2 = make<QLineEdit>(Frame1, "Text2");
    followDateOrder(session_, Text1);
    followDateOrder(session_, Text2);
    auto* dates = new QGridLayout(Frame1);
    dates->addWidget(Label1, 0, 0);
    dates->addWidget(Text1, 0, 1);
    dates->addWidget(Label2, 1, 0);
    dates->addWidget(Text2, 1, 1);

    Frame2 = make<QGroupBox>(this, "Frame2", QStringLiteral("Selection Crireia"));
    Combo1 = makeLookupCombo(Frame2, "Combo1");
    fillLookupCombo(Combo1, QStringList{kByEmployee, kAllEmployees, kByDepartment, kByLocation});
    Combo2 = makeLookupCombo(Frame2, "Combo2");
    Check1 = make<QCheckBox>(Frame2, "Check1", QStringLiteral("Include Leavers"));
    auto* criteria = new QVBoxLayout(Frame2);
    criteria->addWidget(Combo1);
    criteria->addWidget(Combo2);
    criteria->addStretch();
    criteria->addWidget(Check1);

    // Only the absence report gets the sixth column, Reason, which Run fills from column 5.
    QStringList headers = {QStringLiteral("Emp ID"), QStringLiteral("Name"), QStringLiteral("Date From"),
                           QStringLiteral("Date To"), QStringLiteral("Days")};
    QList<int> widths = {53, 133, 96, 96, 53};
    if (absence) {
        headers << QStringLiteral("Reason");
        widths << 120;
    }
    ListView1 = make<ReportList>(this, "ListView1", headers);
    spreadColumns(ListView1, widths);

    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Export to Excel"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Run"));
    Command3->setEnabled(false);
    Command3->setFixedWidth(160);
    // Export is wider than the other two buttons; none of them takes Enter on focus, leaving Run
    // as the only default.
    for (QPushButton* b : {Command3, Command2, Command1}) {
        if (b != Command3)
            b->setFixedWidth(80);
        b->setAutoDefault(false);
    }
    Command1->setDefault(true);

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addWidget(Frame2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);
    buttons->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);

    // The absence report is a resizable window with minimise and maximise buttons; the holiday
    // report is a fixed-size dialog. Each has its own tab order.
    if (absence) {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        resize(559, 434);
        chain({Text1, Text2, Combo1, Combo2, ListView1, Command2, Command1, Check1, Command3});
    } else {
        setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint);
        setFixedSize(443, 441);
        chain({Text1, Text2, Command1, Command2, Combo1, Combo2, ListView1, Check1, Command3});
    }
    Text1->setFocus();

    // Picking an entry, also by typing its beginning, chooses the criterion.
    connect(Combo1, &QComboBox::activated, this, &LeaveReport::Combo1_Click);
    connect(Check1, &QCheckBox::toggled, this, &LeaveReport::Check1_Click);
    connect(Command1, &QPushButton::clicked, this, &LeaveReport::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &LeaveReport::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &LeaveReport::Command3_Click);
}

frmHolidayReport::frmHolidayReport(Session& session, QWidget* parent)
    : LeaveReport(session, reports::LeaveTable::Holiday, parent) {
    setObjectName(QStringLiteral("frmHolidayReport"));
    setWindowTitle(QStringLiteral("Holiday Report"));
}

frmAbsenceReport::frmAbsenceReport(Session& session, QWidget* parent)
    : LeaveReport(session, reports::LeaveTable::Absence, parent) {
    setObjectName(QStringLiteral("frmAbsenceReport"));
    setWindowTitle(QStringLiteral("Absence Report"));
}

void LeaveReport::Combo1_Click() {
    // A new criterion always starts from an empty choice.
    fillLookupCombo(Combo2, QList<LookupRow>());
    Combo2->setEditText(QString());
    // Re-enabled here because All Employees may have disabled it earlier.
    Combo2->setEnabled(true);
    const QString criterion = Combo1->currentText();
    // All Employees needs no second choice, so Combo2 stays empty and disabled.
    if (criterion == kAllEmployees) {
        Combo2->setEnabled(false);
        return;
    }
    // A read failure is reported by the guard and leaves Combo2 empty; text matching none of the
    // criteria also leaves it empty, but enabled.
    guarded(session_.prompter(), [&] {
        if (criterion == kByDepartment)
            fillLookupCombo(Combo2, LookupStore(session_.db()).rows(lookups::Department));
        else if (criterion == kByLocation)
            fillLookupCombo(Combo2, LookupStore(session_.db()).rows(lookups::Location));
        else if (criterion == kByEmployee)
            loadEmployees();
    });
}

void LeaveReport::loadEmployees() {
    // Leavers are listed only while the box is ticked, so the list depends on Check1 at the moment
    // of the call.
    fillLookupCombo(Combo2, reports::LeaveReportStore(session_.db()).employees(Check1->isChecked()));
}

void LeaveReport::Check1_Click() {
    // The leaver flag only changes the employee list, so the other criteria keep their Combo2
    // choice.
    if (Combo1->currentText().trimmed() != kByEmployee)
        return;
    fillLookupCombo(Combo2, QList<LookupRow>());
    Combo2->setEditText(QString());
    guarded(session_.prompter(), [&] { loadEmployees(); });
}

void LeaveReport::Command1_Click() {
    reports::LeaveQuery q;
    q.table = table_;
    // An empty or malformed box stops Run before the list is cleared, so the earlier results stay
    // shown.
    q.start = session_.shortdate.parse(Text1->text());
    q.end = session_.shortdate.parse(Text2->text());
    if (!q.start.isValid() || !q.end.isValid()) {
        session_.prompter().inform(QStringLiteral("Please enter a start date and an end date."));
        return;
    }
    // Equal dates pass, giving a one-day range.
    if (q.end < q.start) {
        session_.prompter().inform(QStringLiteral("Startdate has to be before the enddate"));
        return;
    }
    ListView1->clear();

    // Each specific criterion carries the prompt shown when its Combo2 choice is missing.
    const QString criterion = Combo1->currentText();
    QString missing;
    if (criterion == kAllEmployees) {
        q.criterion = reports::LeaveCriterion::AllEmployees;
    } else if (criterion == kByEmployee) {
        q.criterion = reports::LeaveCriterion::ByEmployee;
        missing = QStringLiteral("Please select the employee you want to run the report on");
    } else if (criterion == kByDepartment) {
        q.criterion = reports::LeaveCriterion::ByDepartment;
        missing = QStringLiteral("Please select the department you want to run the report on");
    } else if (criterion == kByLocation) {
        q.criterion = reports::LeaveCriterion::ByLocation;
        missing = QStringLiteral("Please select the location you want to run the report on");
    } else {
        session_.prompter().inform(QStringLiteral("Please select a criteria"));
        return;
    }
    if (q.criterion != reports::LeaveCriterion::AllEmployees) {
        // Both text and id are needed: typed text matching no entry has no id, and an id with
        // blank text is refused too.
        const auto id = lookupComboId(Combo2);
        if (Combo2->currentText().trimmed().isEmpty() || !id) {
            session_.prompter().inform(missing);
            return;
        }
        q.id = *id;
    }
    q.leavers = Check1->isChecked();

    reports::LeaveRows rows;
    // The query runs in one guard; on failure the list, already cleared, stays empty and the
    // export is disabled.
    const bool read =
        guarded(session_.prompter(), [&] { rows = reports::LeaveReportStore(session_.db()).bookings(q); });
    if (!read) {
        Command3->setEnabled(false);
        return;
    }
    // The cells are written when the list shows them.
    const ShortDate dates = session_.shortdate;
    ListView1->showIndexed(
        rows.size(), [rows](int i) { return rowKey(rows.id(i)); },
        [rows, dates](int i, int column) {
            // Column 0 is the employee id, 1 the trimmed "Surname, First names", 2 and 3 the dates
            // in the session's short format, 4 the days and 5 the reason.
            switch (column) {
            case 0:
                return QString::number(rows.personId(i));
            case 1:
                return rows.surname(i).trimmed() + QStringLiteral(", ") + rows.firstNames(i).trimmed();
            case 2:
                return dates.format(rows.from(i));
            case 3:
                return dates.format(rows.to(i));
            case 4:
                return rows.days(i);
            case 5:
                return rows.reason(i);
            default:
                return QString();
            }
        });
    // An empty result is reported and the export disabled, so the export is enabled only over a
    // filled list.
    if (ListView1->isEmpty()) {
        session_.prompter().inform(QStringLiteral("There are no matching records"));
        Command3->setEnabled(false);
        return;
    }
    Command3->setEnabled(true);
}

void LeaveReport::Command2_Click() {
    reject();
}

void LeaveReport::Command3_Click() {
    // The flag picks both the template and the export name; every row's cells go out as shown,
    // with Reason for absences.
    const bool absence = table_ == reports::LeaveTable::Absence;
    QList<QStringList> rows;
    for (const ReportRow& r : ListView1->rows()->rows())
        rows.append(r.cells);
    exportSheet(session_,
                {QString::fromLatin1(absence ? reports::kAbsenceTemplate : reports::kHolidayTemplate),
                 absence ? QStringLiteral("absence") : QStringLiteral("holiday"),
                 QStringLiteral("Please ensure you have Excel installed on your machine and try again.")},
                [&](SheetWriter& sheet) { reports::writeLeaveSheet(sheet, rows); });
}

LeaveReport::~LeaveReport() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_leavereport.cpp"
