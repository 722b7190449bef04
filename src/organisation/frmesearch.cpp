/*
 * Runs an employee search window with four tabs of criteria above one results list. The General
 * and Date tabs are built with the window. The Position/Location and Manager/Dept tabs are given
 * to LazyPages as builder functions. loadcombos reads their lookup rows during construction and
 * queues them with whenBuilt, so the combos are filled once their tab is made. Each Search button
 * clears the list, checks its own criteria and fills the list through PersonListStore and
 * showRows. OK or a double-click opens the selected employee through the navigator and closes the
 * search on success.
 */
#include "frmesearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "PersonList.h"
#include "dateorder.h"
#include "fitwidth.h"
#include "guard.h"
#include "lazypages.h"
#include "lookupcombo.h"
#include "lookupstore.h"
#include "organisationrules.h"
#include "rowmerge.h"
#include "session.h"
#include "shared.h"
#include "widgets.h"

namespace qf {

frmesearch::frmesearch(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmesearch"));
    setWindowTitle(QStringLiteral("Employee Search"));

    SSTab1 = make<QTabWidget>(this, "SSTab1");

    auto* general = make<QWidget>(SSTab1, "tabGeneral");
    Text4 = make<QLineEdit>(general, "Text4");
    Text4->setMaximumWidth(90);
    Text1 = make<QLineEdit>(general, "Text1");
    Check2 = make<QCheckBox>(general, "Check2", QStringLiteral("Include Leavers"));
    Command1 = make<QPushButton>(general, "Command1", QStringLiteral("Search"));
    auto* g = new QGridLayout(general);
    g->addWidget(make<QLabel>(general, "lblPersonnelNo", QStringLiteral("Personnel Number")), 0, 0);
    g->addWidget(Text4, 0, 1);
    g->addWidget(make<QLabel>(general, "lblSurname", QStringLiteral("Surname")), 1, 0);
    g->addWidget(Text1, 1, 1);
    g->addWidget(Check2, 2, 1);
    g->addWidget(Command1, 3, 1, Qt::AlignRight);
    SSTab1->addTab(general, QStringLiteral("General"));

    auto* dates = make<QWidget>(SSTab1, "tabDate");
    Text2 = make<QLineEdit>(dates, "Text2");
    Text3 = make<QLineEdit>(dates, "Text3");
    fitToLength(Text2, 10); // a date
    fitToLength(Text3, 10);
    followDateOrder(session_, Text2);
    followDateOrder(session_, Text3);
    Option1 = make<QRadioButton>(dates, "Option1", QStringLiteral("Started"));
    Option2 = make<QRadioButton>(dates, "Option2", QStringLiteral("Left"));
    // Start date is the default. Command2 reads only Option2, so c.left is false unless Left is
    // chosen.
    Option1->setChecked(true);
    Check1 = make<QCheckBox>(dates, "Check1", QStringLiteral("Include Leavers"));
    Command2 = make<QPushButton>(dates, "Command2", QStringLiteral("Search"));
    auto* d = new QGridLayout(dates);
    d->addWidget(make<QLabel>(dates, "lblDateFrom", QStringLiteral("Date from")), 0, 0);
    d->addWidget(Text2, 0, 1);
    d->addWidget(make<QLabel>(dates, "lblDateTo", QStringLiteral("Date to")), 1, 0);
    d->addWidget(Text3, 1, 1);
    d->addWidget(Option1, 2, 0);
    d->addWidget(Option2, 2, 1);
    d->addWidget(Check1, 3, 1);
    d->addWidget(Command2, 4, 1, Qt::AlignRight);
    SSTab1->addTab(dates, QStringLiteral("Date"));

    // The two tabs of lookup boxes are made when first shown: most searches are by name,
    // number or date. (The Date tab, the tallest, is made with the window, which it sizes.)
    lazy_ = new LazyPages(SSTab1);
    // The builder runs later, when the tab is first shown. Only then are Combo2, Combo3 and
    // Command5 assigned; they stay null until that point.
    [[maybe_unused]] const int positionLocation = lazy_->addTab(
        [this] {
            auto* posloc = make<QWidget>(nullptr, "tabPositionLocation");
            Combo2 = makeLookupCombo(posloc, "Combo2");
            Combo3 = makeLookupCombo(posloc, "Combo3");
            Command5 = make<QPushButton>(posloc, "Command5", QStringLiteral("Search"));
            auto* p = new QGridLayout(posloc);
            p->addWidget(make<QLabel>(posloc, "lblPosition", QStringLiteral("Position")), 0, 0);
            p->addWidget(Combo2, 0, 1);
            p->addWidget(make<QLabel>(posloc, "lblLocation", QStringLiteral("Location")), 1, 0);
            p->addWidget(Combo3, 1, 1);
            p->addWidget(Command5, 2, 1, Qt::AlignRight);
            // Connected inside the builder because Command5 does not exist before the tab is made.
            searchButton(Command5, &frmesearch::Command5_Click);
            return posloc;
        },
        QStringLiteral("Position/Location"));
    // Only a debug build checks this. In other builds the variable is otherwise unused, hence
    // [[maybe_unused]].
    Q_ASSERT(positionLocation == kPositionLocationTab);
    [[maybe_unused]] const int managerDept = lazy_->addTab(
        [this] {
            auto* mgrdept = make<QWidget>(nullptr, "tabManagerDept");
            Combo1 = makeLookupCombo(mgrdept, "Combo1");
            Combo4 = makeLookupCombo(mgrdept, "Combo4");
            Command6 = make<QPushButton>(mgrdept, "Command6", QStringLiteral("Search"));
            auto* m = new QGridLayout(mgrdept);
            m->addWidget(make<QLabel>(mgrdept, "lblLineManager", QStringLiteral("Line manager")), 0, 0);
            m->addWidget(Combo1, 0, 1);
            m->addWidget(make<QLabel>(mgrdept, "lblDepartment", QStringLiteral("Department")), 1, 0);
            m->addWidget(Combo4, 1, 1);
            m->addWidget(Command6, 2, 1, Qt::AlignRight);
            searchButton(Command6, &frmesearch::Command6_Click);
            return mgrdept;
        },
        QStringLiteral("Manager/Dept"));
    Q_ASSERT(managerDept == kManagerDeptTab);
    searchButton(Command1, &frmesearch::Command1_Click);
    searchButton(Command2, &frmesearch::Command2_Click);

    ListView1 = make<ReportList>(this, "ListView1",
                                 QStringList{QStringLiteral("Personnel No"), QStringLiteral("Surname"),
                                             QStringLiteral("Firstnames"), QStringLiteral("DOB")});
    // Sizes the DOB column to fit a sample date of ten characters.
    fitColumn(ListView1, 3, QStringLiteral("00/00/0000"));
    // A double-click behaves exactly like OK on the current row.
    onListDoubleClick(ListView1, [this] { ListView1_DblClick(); });

    Command4 = make<QPushButton>(this, "Command4", QStringLiteral("Cancel"));
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("OK"));
    // OK is the default button, and searchButton turns off autoDefault on each Search button, so
    // Enter in any field presses OK and never starts a search.
    setDefaultButton(Command3);
    setFirstFocus(Text4);

    connect(Command3, &QPushButton::clicked, this, &frmesearch::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmesearch::Command4_Click);
    // A click on any tab empties the results, and so does turning to another tab from
    // the keyboard: the rows of one tab's search never stand under another tab.
    connect(SSTab1, &QTabWidget::tabBarClicked, this, [this](int) { ListView1->clear(); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { ListView1->clear(); });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(520, 520);

    // A failed lookup read is reported and the window is still built. The lookup combos then stay
    // unfilled when their tabs are made.
    guarded(session_.prompter(), [this] { loadcombos(); });
}

void frmesearch::loadcombos() {
    // Read with the window; the boxes are filled when their tab is made.
    const LookupStore store(session_.db());
    // Each init-capture runs now, so all four lookups are read while the window is made and the
    // rows are held by value in the lambdas. Only the filling waits for the tab. Two fills are
    // queued for each tab.
    lazy_->whenBuilt(kPositionLocationTab,
                     [this, rows = store.rows(lookups::Position)] { fillLookupCombo(Combo2, rows); });
    lazy_->whenBuilt(kPositionLocationTab,
                     [this, rows = store.rows(lookups::Location)] { fillLookupCombo(Combo3, rows); });
    lazy_->whenBuilt(kManagerDeptTab,
                     [this, rows = store.rows(lookups::Department)] { fillLookupCombo(Combo4, rows); });
    // A manager is matched by the text of the entry.
    lazy_->whenBuilt(kManagerDeptTab,
                     [this, managers = store.managers()] { fillLookupCombo(Combo1, managers); });
}

void frmesearch::searchButton(QPushButton* button, void (frmesearch::*search)()) {
    // The Search buttons are not default buttons: Enter presses OK from any field.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, search);
}

frmesearch::Choice frmesearch::chosen(QComboBox* combo) const {
    // Nothing typed gives the default Choice: empty is true and there is no id. Both searches then
    // treat that box as unused.
    if (combo->currentText().isEmpty())
        return {};
    // The entry the user picked, or else the first entry with that text; a text that
    // is no entry chooses nothing, and the search then finds no one.
    return {false, lookupComboId(combo)};
}

void frmesearch::showRows(const PersonRows& rows) {
    // The one place every search fills the list.
    fillPersonRows(ListView1, rows, session_, false);
}

// Searches by personnel number, surname and leavers. The number box may be empty. Text that
// parsePersonnelNumber rejects stops the search with a message and leaves the list cleared.
void frmesearch::Command1_Click() {
    ListView1->clear();
    GeneralCriteria c;
    if (!Text4->text().isEmpty()) {
        c.personnelNo = parsePersonnelNumber(Text4->text());
        if (!c.personnelNo) {
            session_.prompter().inform(QStringLiteral("Please enter the personnel number as a whole number"));
            return;
        }
    }
    // The surname goes in as typed, empty included.
    c.surname = Text1->text();
    c.includeLeavers = Check2->isChecked();
    guarded(session_.prompter(), [&] { showRows(PersonListStore(session_.db()).searchGeneral(c)); });
}

// Both dates must be typed and must parse with the session's short date format. Otherwise the user
// is told, and the list stays empty.
void frmesearch::Command2_Click() {
    ListView1->clear();
    if (Text2->text().isEmpty() || Text3->text().isEmpty()) {
        session_.prompter().inform(QStringLiteral("Please enter a start and finish date"));
        return;
    }
    DateCriteria c;
    c.from = session_.shortdate.parse(Text2->text());
    c.to = session_.shortdate.parse(Text3->text());
    if (!c.from.isValid() || !c.to.isValid()) {
        dateformatmessage(session_);
        return;
    }
    // True searches by leaving date, false by start date.
    c.left = Option2->isChecked();
    c.includeLeavers = Check1->isChecked();
    guarded(session_.prompter(), [&] { showRows(PersonListStore(session_.db()).searchDates(c)); });
}

// Searches by position and location; either may be left empty.
void frmesearch::Command5_Click() {
    ListView1->clear();
    const Choice position = chosen(Combo2);
    const Choice location = chosen(Combo3);
    // With both combos empty there is nothing to search on, so the list stays empty and nothing is
    // said.
    if (position.empty && location.empty)
        return;
    // Text that matches no entry ends the search silently with an empty list. For example,
    // position "Clerk" with id 4 and an empty location passes (4, nullopt); typed text that is no
    // entry passes nothing at all.
    if ((!position.empty && !position.id) || (!location.empty && !location.id))
        return;
    guarded(session_.prompter(), [&] {
        showRows(PersonListStore(session_.db()).searchPositionLocation(position.id, location.id));
    });
}

void frmesearch::Command6_Click() {
    ListView1->clear();
    // The manager is passed as the typed text, not an id, since managers are matched by text. An
    // empty manager with a department chosen searches by department alone.
    const QString manager = Combo1->currentText();
    const Choice department = chosen(Combo4);
    if (manager.isEmpty() && department.empty)
        return;
    if (!department.empty && !department.id)
        return;
    guarded(session_.prompter(), [&] {
        showRows(PersonListStore(session_.db()).searchManagerDepartment(manager, department.id));
    });
}

void frmesearch::Command3_Click() {
    // Read before openStored, so the gone callback removes the row that was selected when OK was
    // pressed.
    const int row = ListView1->currentRow();
    const auto id = ListView1->currentId();
    // No selected row, or a row without an id, does nothing.
    if (!id)
        return;
    // An employee that cannot be opened is told; the search stays open for another try,
    // without the row of an employee someone else deleted.
    if (!openStored(
            session_.prompter(), [&] { session_.navigator().openEmployee(*id); },
            [&] { ListView1->removeRow(row); }))
        return;
    // Reached only when the employee opened; the search then closes.
    unload();
}

void frmesearch::ListView1_DblClick() {
    Command3_Click();
}

void frmesearch::Command4_Click() {
    // Closes the search without opening anyone.
    unload();
}

} // namespace qf

#include "moc_frmesearch.cpp"
