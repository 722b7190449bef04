/*
 * Shows the attendance month grid and works out its day codes. The caption in Label1 is the
 * window's only record of the month: the arrows rewrite it, and the leavers box, the arrows and GO
 * each read it back through readMonth before doing anything. A reload empties the list and fills
 * it with names only. GO then reads employment dates, training, absences and holidays for the
 * listed rows, turns them into codes with reports::gridCodes and writes them back into the same
 * rows. The export copies what the last GO left in the list, bounded by the row and day counts GO
 * recorded.
 */
#include "frmsickness.h"

#include <QCheckBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "guard.h"
#include "reportlist.h"
#include "reportrules.h"
#include "reportsheets.h"
#include "reportstore.h"
#include "reporttemplates.h"
#include "rowkey.h"
#include "rowmerge.h"
#include "session.h"
#include "sheetwriter.h"
#include "waitwindows.h"
#include "widgets.h"

namespace qf {

namespace {

// One column per possible day of a month; shorter months leave their last columns blank instead of
// removing them, so the header set never changes.
constexpr int kDayColumns = 31;
const QColor kRed(255, 0, 0);

// The name column and then "1" to "31", 32 columns in all, the same count as the widths list below
// and the colour list GO builds.
QStringList gridHeaders() {
    QStringList h = {QStringLiteral("Name/Day")};
    for (int d = 1; d <= kDayColumns; ++d)
        h << QString::number(d);
    return h;
}

} // namespace

frmsickness::frmsickness(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmsickness"));
    setWindowTitle(QStringLiteral("Attendance/Sickness report"));

    Image1 = make<QToolButton>(this, "Image1");
    Image1->setArrowType(Qt::LeftArrow);
    Image1->setAutoRaise(true);
    Label1 = make<QLabel>(this, "Label1");
    Label1->setFont(QFont(QStringLiteral("Arial"), 14));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFixedWidth(265);
    Image2 = make<QToolButton>(this, "Image2");
    Image2->setArrowType(Qt::RightArrow);
    Image2->setAutoRaise(true);
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("GO"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Export to Excel"));
    Command2->setEnabled(false);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Exit"));
    Label20 = make<QLabel>(this, "Label20", QStringLiteral("Include Leavers"));
    Check1 = make<QCheckBox>(this, "Check1");
    // Export and exit are kept from becoming default when focused, so Enter stays with GO.
    for (QPushButton* b : {Command2, Command3})
        b->setAutoDefault(false);
    setDefaultButton(Command1);
    setCancelButton(Command3);

    ListView1 = make<ReportList>(this, "ListView1", gridHeaders());
    // 133 pixels for names, then 27 for each of the 31 day columns.
    QList<int> widths = {133};
    for (int d = 1; d <= kDayColumns; ++d)
        widths << 27;
    ListView1->setColumnWidths(widths);
    onListDoubleClick(ListView1, [this] { ListView1_DblClick(); });

    // The legend: three columns of three lines, each letter left of its text.
    struct Entry {
        const char* letter;
        const char* text;
    };
    const Entry legend[] = {{"W", "Weekend"},         {"D", "Doctors/Dentist"}, {"H", "Holiday"},
                            {"M", "Maternity Leave"}, {"P", "Parental leave"},  {"R", "Paternity Leave"},
                            {"S", "Sickness"},        {"U", "Unpaid leave"},    {"X", "In Work"}};
    auto* legendGrid = new QGridLayout;
    // Entry i goes to row i % 3 and column pair (i / 3) * 2: i = 5 (Paternity Leave) lands in row
    // 2, its letter in column 2 and its text in column 3.
    for (int i = 0; i < 9; ++i) {
        auto* letter = makeIndexed<QLabel>(this, "lblLegend", i, QString::fromLatin1(legend[i].letter));
        auto* text = makeIndexed<QLabel>(this, "lblLegendText", i, QString::fromLatin1(legend[i].text));
        // Only the weekend letter is red, matching the red weekend cells GO paints.
        if (i == 0)
            letter->setStyleSheet(QStringLiteral("color: red"));
        legendGrid->addWidget(letter, i % 3, (i / 3) * 2);
        legendGrid->addWidget(text, i % 3, (i / 3) * 2 + 1);
    }
    // Columns 0 to 5 hold the legend; stretching the empty column 6 keeps it packed to the left.
    legendGrid->setColumnStretch(6, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addWidget(Label1);
    top->addWidget(Image2);
    top->addWidget(Command1);
    top->addWidget(Command2);
    top->addWidget(Command3);
    top->addSpacing(40);
    top->addWidget(Label20);
    top->addWidget(Check1);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ListView1, 1);
    layout->addLayout(legendGrid);
    resize(980, 374);

    connect(Command1, &QPushButton::clicked, this, &frmsickness::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmsickness::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmsickness::Command3_Click);
    connect(Check1, &QCheckBox::toggled, this, &frmsickness::Check1_Click);
    connect(Image1, &QToolButton::clicked, this, &frmsickness::Image1_Click);
    connect(Image2, &QToolButton::clicked, this, &frmsickness::Image2_Click);

    // Only the caption is set here; the list stays empty until the box, an arrow or a caller of
    // loadall fills it.
    Label1->setText(reports::monthCaption(session_.clock().today()));
}

bool frmsickness::loadall(const QDate& start, bool leavers) {
    return guarded(session_.prompter(), [&] {
        const reports::GridPeople people = reports::AttendanceStore(session_.db()).people(start, leavers, firstDay_);
        // Captures people by value, so the lazy cell callbacks below stay valid after loadall
        // returns.
        auto name = [people](int r) {
            return people.surname(r).trimmed() + QStringLiteral(", ") + people.firstNames(r).trimmed();
        };
        // The list stays sorted by the column the user chose, also when it is filled again.
        const int sorted = ListView1->sortColumn();
        if (ListView1->isEmpty()) {
            // Shown in place: a name is made when its row is shown (GO reads them all).
            ListView1->showIndexed(
                people.size(), [people](int r) { return rowKey(people.id(r)); },
                [name](int r, int column) { return column == 0 ? name(r) : QString(); });
        } else {
            QList<ReportRow> rows = ListView1->rows()->rows();
            rows.reserve(rows.size() + people.size());
            for (int r = 0; r < people.size(); ++r)
                rows.append(ReportRow(rowKey(people.id(r)), {name(r)}));
            ListView1->setRows(std::move(rows));
        }
        // A negative column leaves the rows in the order they were read.
        if (sorted >= 0)
            ListView1->sortByColumn(sorted, Qt::AscendingOrder);
    });
}

bool frmsickness::readMonth() {
    // For example "February : 2024" gives 1 February 2024 and 29 days; a caption that does not
    // parse leaves firstDay_ and days_ as they were.
    const auto first = reports::captionMonth(Label1->text());
    if (!first)
        return false;
    firstDay_ = *first;
    days_ = first->daysInMonth();
    return true;
}

void frmsickness::reload() {
    ListView1->clear();
    if (readMonth())
        loadall(firstDay_.addDays(days_ - 1), Check1->isChecked());
}

void frmsickness::Check1_Click() {
    reload();
    // The filter changes the rows, so an earlier GO no longer matches them and the export waits
    // for the next GO.
    Command2->setEnabled(false);
}

void frmsickness::moveMonth(const QString& caption) {
    Command2->setEnabled(false);
    // The caption is set before the reload because the reload reads the month back from it.
    Label1->setText(caption);
    reload();
}

void frmsickness::Image1_Click() {
    // A caption that does not parse comes back unchanged, so the arrow then just reloads the same
    // month.
    moveMonth(reports::previousMonthCaption(Label1->text()));
}

void frmsickness::Image2_Click() {
    moveMonth(reports::nextMonthCaption(Label1->text()));
}

void frmsickness::Command1_Click() {
    Command2->setEnabled(true);
    if (!readMonth())
        return;
    // Recorded for the export, which copies at most this many rows and day cells even if the list
    // changes afterwards.
    goRows_ = ListView1->count();
    goDays_ = days_;
    const QDate last = firstDay_.addDays(days_ - 1);

    // The employees in the list's order; the codes go back into the same rows.
    QList<ReportRow> rows = ListView1->rows()->rows();
    QList<int> ids;
    QHash<int, QList<int>> rowsOf;
    for (int r = 0; r < rows.size(); ++r) {
        // A row without an id is filed under 0. Rows sharing an id all receive that employee's
        // periods, since rowsOf keeps every row index.
        const int id = ListView1->id(r).value_or(0);
        ids.append(id);
        rowsOf[id].append(r);
    }
    // Weekends come red from the first pass, and no painter writes over them.
    QList<QColor> colors = {QColor()};
    // Entry 0 is the name column and entry d + 1 is day d + 1, red on a Saturday or Sunday within
    // the month; columns 29 to 31 of a 28-day February stay uncoloured.
    for (int d = 0; d < kDayColumns; ++d)
        colors.append(d < days_ && firstDay_.addDays(d).dayOfWeek() >= Qt::Saturday ? kRed : QColor());
    // Keeps each row's name, sets its colours and fills its day cells from the codes row by row; a
    // missing codes row or a day past the month gives an empty cell, so show({}) blanks every day
    // cell.
    auto show = [&](const QList<QStringList>& codes) {
        const QStringList none;
        for (int r = 0; r < rows.size(); ++r) {
            ReportRow& row = rows[r];
            QStringList shown;
            shown.reserve(1 + kDayColumns);
            if (!row.cells.isEmpty())
                shown.append(row.cells.first());
            row.cellColors = colors;
            const QStringList& cells = r < codes.size() ? codes.at(r) : none;
            for (int d = 0; d < kDayColumns; ++d)
                shown.append(d < days_ && d < cells.size() ? cells.at(d) : QString());
            row.cells = std::move(shown);
        }
        // Straight into the model: the rows keep their order, and the list its sort column.
        ListView1->rows()->setRows(rows);
    };

    // Sized to the month's day count; inside an MDI area the subwindow frame is resized instead of
    // the child.
    const int width = reports::gridWindowWidth(days_);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->resize(width, frame->height());
    else
        resize(width, height());

    frmprogress progress(this);
    progress.show();
    frmprogress2 pause(this);
    session_.dialogs().run(pause);
    // The bar runs from 1 to rows + 1: it shows 1 before any read, then r + 2 for row r, so the
    // last row reaches the maximum.
    progress.ProgressBar1->setMaximum(int(rows.size()) + 1);
    progress.ProgressBar1->setValue(1);

    reports::GridInput in;
    in.firstDay = firstDay_;
    in.today = session_.clock().today();
    const reports::AttendanceStore store(session_.db());
    // Turns periods keyed by person into periods keyed by row, one for each row the person appears
    // in; a person with no row yields nothing.
    auto periods = [&](const QList<reports::PersonPeriod>& found) {
        QList<reports::GridPeriod> out;
        for (const reports::PersonPeriod& p : found) {
            for (int r : rowsOf.value(p.personId))
                out.append({r, p.from, p.to, p.code, p.halfDay});
        }
        return out;
    };
    // A failed read ends GO with the cells cleared (the employment dates), or with the first
    // pass's codes (training, absences); the holidays have a handler of their own, and
    // without them the rest of the grid stands.
    if (!guarded(session_.prompter(), [&] {
            // Start and finish dates go in ids order, so index r of each list matches list row r,
            // which gridCodes relies on. An id with no employment record gets a
            // default-constructed Employment.
            const QHash<int, reports::Employment> employed = store.employment(ids);
            for (int id : ids) {
                const reports::Employment e = employed.value(id);
                in.startDates.append(e.start);
                in.finishDates.append(e.finish);
            }
        })) {
        show({});
        return;
    }
    // With the start dates read, the first pass is done row by row; the bar counts the rows.
    // Nothing happens between two steps, so the bar is drawn once, at the last one, not
    // at every step.
    progress.ProgressBar1->setUpdatesEnabled(false);
    for (int r = 0; r < rows.size(); ++r)
        progress.ProgressBar1->setValue(r + 2);
    progress.ProgressBar1->setUpdatesEnabled(true);
    if (guarded(session_.prompter(), [&] {
            in.training = periods(store.training(ids, firstDay_, last));
            in.absences = periods(store.absences(ids, firstDay_, last));
        })) {
        // Holidays are read only after training and absences were both read.
        guarded(session_.prompter(), [&] { in.holidays = periods(store.holidays(ids, firstDay_, last)); });
    } else {
        // Both are cleared because the absence read can fail after the training read succeeded.
        in.training.clear();
        in.absences.clear();
    }
    // Codes come back one list per start date, in row order, so they land in the rows they were
    // read for.
    show(reports::gridCodes(in));
}

void frmsickness::Command2_Click() {
    QList<reports::GridSheetRow> rows;
    // Stops at the smaller of the row count at the last GO and the current one, so rows removed
    // since then are not read past the end.
    for (int r = 0; r < goRows_ && r < ListView1->count(); ++r) {
        const ReportRow& row = ListView1->rows()->row(r);
        // Cell 0 is the name; the next goDays_ cells are the day codes, cells 1 to 30 for a 30-day
        // month.
        rows.append({row.cells.value(0), row.cells.mid(1, goDays_)});
    }
    exportSheet(session_,
                {QString::fromLatin1(reports::kSicknessTemplate), QStringLiteral("attendance"),
                 QStringLiteral("Please ensure you have excel on your machine and try again.")},
                [&](SheetWriter& sheet) { reports::writeGridSheet(sheet, Label1->text(), goDays_, rows); });
}

void frmsickness::Command3_Click() {
    unload();
}

void frmsickness::ListView1_DblClick() {
    if (ListView1->isEmpty())
        return;
    // The row index is taken before opening, so the removal callback drops the row that was
    // double-clicked.
    const int at = ListView1->currentRow();
    const auto id = ListView1->id(at);
    if (!id)
        return;
    // An employee someone else deleted is told once and leaves the grid (and its export),
    // which stays open.
    if (openStored(
            session_.prompter(), [&] { session_.navigator().openEmployee(*id); },
            [&] { ListView1->removeRow(at); }))
        unload();
}

} // namespace qf

#include "moc_frmsickness.cpp"
