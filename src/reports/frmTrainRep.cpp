/*
 * A child window reporting training bookings either by course or by employee, each on its own tab
 * with a combo and a search button, over one shared result list. loadall fills both combos, adding
 * an "All" entry with id 0 to the courses. Changing tab clears the list and both combos. The
 * course search hands the list a CourseReportSource; the employee search gives it plain keyless
 * rows and says so when none matched.
 */
#include "frmTrainRep.h"

#include <memory>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "guard.h"
#include "lookupcombo.h"
#include "reportlist.h"
#include "reportrules.h"
#include "reportstore.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {

// Text of the extra course entry meaning every course; Command1_Click recognises it by this text,
// not by its id.
const QString kAll = QStringLiteral("All");

// Puts label, combo and button in one row of a new page; stretching column 1 widens the combo and
// stretching row 1 keeps that row at the top.
QWidget* makeTab(QTabWidget* tabs, const char* name, QLabel* label, QComboBox* combo, QPushButton* search) {
    auto* page = make<QWidget>(tabs, name);
    auto* grid = new QGridLayout(page);
    grid->addWidget(label, 0, 0);
    grid->addWidget(combo, 0, 1);
    grid->addWidget(search, 0, 2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    return page;
}

// One row with an empty key per cell list, in the same order.
QList<ReportRow> keylessRows(const QList<QStringList>& cells) {
    QList<ReportRow> rows;
    rows.reserve(cells.size());
    for (const QStringList& c : cells)
        rows.append(ReportRow(QString(), c));
    return rows;
}

// The report by course in the list, its cells made as they are shown; its rows have no key.
class CourseReportSource final : public ReportSource {
public:
    // Takes the report by move; each cell text comes from the report's own text(), so nothing is
    // copied into ReportRows.
    explicit CourseReportSource(reports::CourseReport report) : report_(std::move(report)) {}
    int size() const override { return report_.size(); }
    QString key(int) const override { return QString(); }
    QString text(int row, int column) const override { return report_.text(row, column); }

private:
    reports::CourseReport report_;
};

} // namespace

frmTrainRep::frmTrainRep(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmTrainRep"));
    setWindowTitle(QStringLiteral("Training Report"));

    SSTab1 = make<QTabWidget>(this, "SSTab1");
    Label1 = make<QLabel>(this, "Label1", QStringLiteral("Select Course"));
    Combo1 = makeLookupCombo(this, "Combo1");
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Search"));
    SSTab1->addTab(makeTab(SSTab1, "tabByCourse", Label1, Combo1, Command1), QStringLiteral("By Course"));
    Label2 = make<QLabel>(this, "Label2", QStringLiteral("Select Person"));
    Combo2 = makeLookupCombo(this, "Combo2");
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Search"));
    SSTab1->addTab(makeTab(SSTab1, "tabByEmployee", Label2, Combo2, Command3), QStringLiteral("By Employee"));

    ListView1 = make<ReportList>(
        this, "ListView1",
        QStringList{QStringLiteral("Date"), QStringLiteral("Course"), QStringLiteral("Attendee")});
    ListView1->setColumnWidths({100, 220, 200});
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Close"));
    setCancelButton(Command2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(600, 480);
    setFirstFocus(Combo1);

    connect(SSTab1, &QTabWidget::currentChanged, this, &frmTrainRep::SSTab1_Click);
    connect(Command1, &QPushButton::clicked, this, &frmTrainRep::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &frmTrainRep::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &frmTrainRep::Command2_Click);
}

void frmTrainRep::loadall() {
    guarded(session_.prompter(), [&] {
        fillLookupCombo(Combo2, reports::TrainingReportStore(session_.db()).everyone());
        QList<LookupRow> courses = LookupStore(session_.db()).rows(lookups::Course);
        // The "All" entry is appended after the looked-up courses, with id 0.
        courses.append({0, kAll});
        fillLookupCombo(Combo1, courses);
    });
}

void frmTrainRep::SSTab1_Click() {
    // Both combos lose their selection and text on every tab change, so a search on the new tab is
    // refused until a choice is made there.
    ListView1->clear();
    for (QComboBox* combo : {Combo1, Combo2}) {
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
}

void frmTrainRep::Command1_Click() {
    ListView1->clear();
    // A blank choice gets a message; an empty id from lookupComboId ends the search without one.
    if (Combo1->currentText().trimmed().isEmpty()) {
        session_.prompter().inform(
            QStringLiteral("Please select a course or select all to display all courses"));
        return;
    }
    const auto course = lookupComboId(Combo1);
    if (!course)
        return;
    // Choosing "All" passes nullopt to byCourse rather than its id 0; any other course passes its
    // own id.
    const bool all = Combo1->currentText() == kAll;
    guarded(session_.prompter(), [&] {
        // Unlike the employee search, an empty course report gets no "no matching records"
        // message.
        ListView1->setSource(std::make_shared<CourseReportSource>(reports::CourseReport(
            reports::TrainingReportStore(session_.db()).byCourse(all ? std::nullopt : std::optional<int>(*course)),
            session_.shortdate)));
    });
}

void frmTrainRep::Command3_Click() {
    ListView1->clear();
    if (Combo2->currentText().trimmed().isEmpty()) {
        session_.prompter().inform(QStringLiteral("Please select an employee to report on"));
        return;
    }
    const auto person = lookupComboId(Combo2);
    if (!person)
        return;
    // The empty check runs only after a successful read, so a failed read gives no second message.
    if (!guarded(session_.prompter(), [&] {
            auto bookings = reports::TrainingReportStore(session_.db()).byEmployee(*person);
            ListView1->setRows(keylessRows(reports::employeeReportRows(bookings, session_.shortdate)));
        }))
        return;
    if (ListView1->isEmpty())
        session_.prompter().inform(QStringLiteral("There are no matching records"));
}

void frmTrainRep::Command2_Click() {
    unload();
}

} // namespace qf

#include "moc_frmTrainRep.cpp"
