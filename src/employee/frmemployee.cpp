#include "frmemployee.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include "documentrules.h"
#include "employeepages.h"
#include "guard.h"
#include "lazypages.h"
#include "lookupcombo.h"
#include "reportlist.h"
#include "session.h"
#include "shared.h"
#include "subrecordpages.h"

namespace qf {

using namespace employee;

frmemployee::frmemployee(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmemployee"));
    setWindowTitle(QStringLiteral("Employee : New"));
    buildPages();
    addFields();
    connectHandlers();
    applyRegionalTexts();
    // OK is no default button here: Enter in a box must not save and close the employee.
    setFirstFocus(general_->Combo1);

    pages::fillHolidayYears(pageContext(), holidays_->combo11);
    holidays_->combo11->setCurrentIndex(-1);
    holidays_->combo11->setEditText(QString());
    MultiPage1->setCurrentIndex(0);
}

frmemployee::~frmemployee() {
    rollbackPrivate();
}

void frmemployee::connectHandlers() {
    connect(MultiPage1, &QTabWidget::currentChanged, this, &frmemployee::MultiPage1_Change);
    connect(Command29, &QPushButton::clicked, this, &frmemployee::nexttab);
    connect(Command44, &QPushButton::clicked, this, &frmemployee::previoustab);
    connect(cmdOK, &QPushButton::clicked, this, &frmemployee::cmdOK_Click);
    connect(Command30, &QPushButton::clicked, this, &frmemployee::Command30_Click);
    connect(holidays_->combo11, &QComboBox::activated, this, &frmemployee::combo11_Click);
    for (QWidget* w : {static_cast<QWidget*>(general_->txtFname), static_cast<QWidget*>(general_->txtSurname),
                       static_cast<QWidget*>(general_->txtPCode), static_cast<QWidget*>(holidays_->combo11)})
        w->installEventFilter(this);

    // The buttons of the pages made later are wired as those are made.
    const QList<QPair<QPushButton*, void (frmemployee::*)()>> subrecord = {
        {holidays_->Command10, &frmemployee::Command10_Click},
        {holidays_->Command11, &frmemployee::Command11_Click},
        {holidays_->Command12, &frmemployee::Command12_Click},
    };
    for (const auto& [b, slot] : subrecord)
        connect(b, &QPushButton::clicked, this, slot);
    connectSubrecordLists();
}

bool frmemployee::eventFilter(QObject* watched, QEvent* event) {
    // Leaving a combo picks no entry by its text: the lookup box itself sees to that.
    if (event->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(event);
        // A popup (the combo's list, a menu) taking the focus is no leaving of the field.
        if (fe->reason() != Qt::PopupFocusReason)
            lostFocus(static_cast<QWidget*>(watched));
    }
    return ChildWindow::eventFilter(watched, event);
}

// ---- Public interface -------------------------------------------------------------------

int frmemployee::startdoc(const QString& DocName) {
    // The one rule for what may be opened lives with the documents.
    return documents::opendocument(session_, DocName) ? 42 : 0;
}

void frmemployee::isnew(bool value) {
    state_.newEmployee = value;
    placeOnLoadcombos_ = true;
    // Written when the page is made, in the date order of that moment.
    lazy_->whenBuilt(kJobDetailsTab, [this] { jobDetails_->txtStartDate->setText(todayText()); });
    holidays_->combo11->setEditText(todayText().right(4));
}

void frmemployee::showWindow() {
    if (shown_)
        return;
    shown_ = true;
    session_.navigator().addChild(this);
}

bool frmemployee::prepareLogoff() {
    // An early insert whose connection died is told and dropped; the window stays.
    if (earlyInsertLost() || !state_.openTransaction)
        return true;
    // The question is about this window: bring it to the front.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea())
        frame->mdiArea()->setActiveSubWindow(frame);
    const QString name =
        QStringList{general_->txtFname->text().trimmed(), general_->txtSurname->text().trimmed()}.join(u' ');
    switch (session_.prompter().ask(QStringLiteral("Save the new employee ") + name +
                                        QStringLiteral(" before logging off?"),
                                    Prompter::Buttons::YesNoCancel, Prompter::Answer::Yes)) {
    case Prompter::Answer::Yes:
        return saveAndClose();
    case Prompter::Answer::No:
        // Closing rolls the employee and its sub-records back.
        unload();
        return true;
    default:
        return false;
    }
}

void frmemployee::closeEvent(QCloseEvent* event) {
    // Anything but a completed OK discards the early insert and its sub-records.
    if (!saved_)
        rollbackPrivate();
    event->accept();
    ChildWindow::closeEvent(event);
}

int frmemployee::personId() const {
    bool ok = false;
    const int id = general_->Text3->text().trimmed().toInt(&ok);
    return ok ? id : 0;
}

QSqlDatabase frmemployee::writeDb() const {
    if (!privateConn_.isEmpty())
        return QSqlDatabase::database(privateConn_, false);
    return session_.db();
}

void frmemployee::deleterecord(const QString& table, const QString& idcol, int id) {
    PersonStore(writeDb()).deleterecord(table, idcol, id);
}

// ---- Pages and tabs ---------------------------------------------------------------------

void frmemployee::MultiPage1_Change(int index) {
    if (index == 6) {
        holidays_->text41->setText(daysHolidayShown());
    } else if (index == 13 && !interviewersWanted_) {
        interviewersWanted_ = true;
        guarded(session_.prompter(), [this] { leaver()->fillInterviewers(); });
    }
}

void frmemployee::nexttab() {
    const int next = MultiPage1->currentIndex() + 1;
    MultiPage1->setCurrentIndex(next < MultiPage1->count() ? next : 0);
}

void frmemployee::previoustab() {
    const int current = MultiPage1->currentIndex();
    MultiPage1->setCurrentIndex(current == 0 ? MultiPage1->count() - 1 : current - 1);
}

void frmemployee::Command30_Click() {
    unload();
}

// ---- Lookups ----------------------------------------------------------------------------

std::optional<int>* frmemployee::keptFor(QComboBox* combo) {
    if (!jobDetails_)
        return nullptr;
    if (combo == jobDetails_->txtCompany)
        return &state_.keptCompany;
    if (combo == jobDetails_->txtDepartment)
        return &state_.keptDepartment;
    if (combo == jobDetails_->txtLocation)
        return &state_.keptLocation;
    return nullptr;
}

void frmemployee::jobComboSelected(QComboBox* combo) {
    if (auto* kept = keptFor(combo))
        kept->reset();
}

void frmemployee::fillLookup(QComboBox* combo, const QList<LookupRow>& rows) {
    const QString text = combo->currentText();
    // The entry picked before the refresh is found again by its id: its index may have
    // moved when another window added a row that sorts earlier.
    std::optional<int> picked = employee::selectedId(combo);
    if (auto* kept = keptFor(combo); kept && kept->has_value())
        picked = *kept;
    fillLookupCombo(combo, rows);
    if (picked) {
        const int index = combo->findData(*picked);
        if (index >= 0 && combo->itemText(index).compare(text.trimmed(), Qt::CaseInsensitive) == 0) {
            const QSignalBlocker block(combo);
            combo->setCurrentIndex(index);
        }
    }
}

void frmemployee::loadcombos() {
    const LookupStore store(session_.db());
    const QList<LookupRow> positions = store.rows(lookups::Position);
    fillLookupCombo(general_->txtethorigin, store.names(lookups::EthOrigin));
    const QList<LookupRow> locations = store.rows(lookups::Location);
    const QList<LookupRow> departments = store.rows(lookups::Department);
    const QList<LookupRow> companies = store.rows(lookups::Company);
    // Managers and interviewers are stored as text: the lists carry the names only.
    lazy_->whenBuilt(kJobDetailsTab,
                     [this, positions, locations, departments, companies, managers = store.managers()] {
                         fillLookup(jobDetails_->txtCompPos, positions);
                         fillLookup(jobDetails_->txtLocation, locations);
                         fillLookup(jobDetails_->txtDepartment, departments);
                         fillLookup(jobDetails_->txtCompany, companies);
                         fillLookupCombo(jobDetails_->txtLineManager, managers);
                     });
    if (interviewersWanted_)
        leaver()->fillInterviewers();
    // Placed only once its lists are read: a window that cannot read them is not left behind.
    if (placeOnLoadcombos_)
        showWindow();
}

QComboBox* frmemployee::jobComboFor(const QString& kind) {
    if (kind == u"Position")
        return jobDetails()->txtCompPos;
    if (kind == u"Department")
        return jobDetails()->txtDepartment;
    if (kind == u"Location")
        return jobDetails()->txtLocation;
    if (kind == u"Company")
        return jobDetails()->txtCompany;
    return nullptr;
}

// The entry just selected in a job combo is kept by its id for the save; none when
// nothing was selected. (The position's selection is the current job's link, which the
// selection itself hands to the job history.)
void frmemployee::keepSelection(QComboBox* combo, bool selected) {
    std::optional<int>* kept = keptFor(combo);
    if (!kept)
        return;
    if (selected)
        *kept = employee::selectedId(combo);
    else
        kept->reset();
}

void frmemployee::setnew(const QString& kind, const QString& name) {
    if (QComboBox* combo = jobComboFor(kind))
        keepSelection(combo, !comboselecttext(combo, name).isEmpty());
}

void frmemployee::setnew(const QString& kind, int id) {
    QComboBox* combo = jobComboFor(kind);
    if (!combo)
        return;
    // Found by its id: the list shows the name trimmed, and an older entry may share it.
    keepSelection(combo, comboselectid(combo, id));
}

// An editor that cannot be opened reports why; the employee window carries on.
void frmemployee::Command31_Click() {
    guarded(session_.prompter(),
            [this] { session_.navigator().openLookupEditor(QStringLiteral("Company"), this); });
}
void frmemployee::Command26_Click() {
    guarded(session_.prompter(),
            [this] { session_.navigator().openLookupEditor(QStringLiteral("Position"), this); });
}
void frmemployee::Command27_Click() {
    guarded(session_.prompter(),
            [this] { session_.navigator().openLookupEditor(QStringLiteral("Department"), this); });
}
void frmemployee::Command28_Click() {
    guarded(session_.prompter(),
            [this] { session_.navigator().openLookupEditor(QStringLiteral("Location"), this); });
}

// ---- Field checks -----------------------------------------------------------------------

bool frmemployee::isDate(const QString& text) const {
    return session_.shortdate.isDate(text);
}

QString frmemployee::todayText() const {
    return session_.shortdate.format(session_.clock().today());
}

// Leaving a box only tidies what it shows (capitals, upper case) or works out what
// follows from it: a text that is no date or number stays as typed, for OK to refuse
// with a message naming the box.
void frmemployee::lostFocus(QWidget* control) {
    if (control == general_->txtFname || control == general_->txtSurname) {
        auto* e = static_cast<QLineEdit*>(control);
        e->setText(capitaliseFirst(e->text()));
    } else if (control == general_->txtPCode ||
               (car_ && (control == car_->Text15 || control == car_->Text16))) {
        auto* e = static_cast<QLineEdit*>(control);
        e->setText(e->text().toUpper());
    } else if (jobDetails_ && control == jobDetails_->txtStartDate) {
        if (isDate(jobDetails()->txtStartDate->text()))
            jobDetails()->lengthofservice();
    } else if (jobDetails_ && control == jobDetails_->Text8) {
        if (needsOptOutWarning(session_.options().optlanguage, jobDetails()->Text8->text()))
            session_.prompter().inform(QStringLiteral(
                "Under the working time regulations (1998) this employee is required to 'Opt Out' if "
                "he/she is to work on average more than 48 hours per week."));
    } else if (benefits_ && control == benefits_->Text25) {
        percentLostFocus(true);
    } else if (benefits_ && control == benefits_->Text27) {
        percentLostFocus(false);
    }
}

void frmemployee::Check1_Change() {
    jobBoxChanged(false, true);
}

void frmemployee::Check3_Click(bool ticked) {
    if (ticked && !state_.loading && general_->Check4->isChecked())
        session_.prompter().inform(QStringLiteral(
            "Warning, This employee is a first aider. Please ensure that there is a replacement"));
    if (ticked)
        leaver_->Text6->setText(todayText());
    // The disabled palette stands for the leaver colours.
    for (QWidget* w : {static_cast<QWidget*>(leaver_->Text6), static_cast<QWidget*>(leaver_->Text7),
                       static_cast<QWidget*>(leaver_->Text9), static_cast<QWidget*>(leaver_->Text11),
                       static_cast<QWidget*>(leaver_->Combo2), static_cast<QWidget*>(leaver_->Command40),
                       static_cast<QWidget*>(leaver_->Command41)})
        w->setEnabled(ticked);
}

QString frmemployee::pensionFigure(bool company, const QString& salary, const QString& percent) const {
    if (!numberValue(salary) || !numberValue(percent) ||
        !percentInRange(percent, company ? kCompanyPercentMax : kEmployeePercentMax))
        return {};
    return plainAmount((company ? companyContribution(salary, percent)
                                : employeeContribution(salary, percent, session_.options().optbaserate))
                           .value_or(Money()));
}

void frmemployee::chkComp_Click(bool ticked) {
    figureTicked(true, ticked);
}

void frmemployee::chkEmp_Click(bool ticked) {
    figureTicked(false, ticked);
}

void frmemployee::figureTicked(bool company, bool ticked) {
    QLabel* figure = company ? benefits_->text24 : benefits_->text26;
    QCheckBox* tick = company ? benefits_->chkComp : benefits_->chkEmp;
    if (!ticked) {
        figure->clear();
        return;
    }
    const QString salary = jobDetails()->Check1->text();
    const QString percent = (company ? benefits_->Text25 : benefits_->Text27)->text();
    if (!numberValue(salary) || !numberValue(percent)) {
        session_.prompter().inform(company ? kCompanyFigureWanting : kEmployeeFigureWanting);
        figure->clear();
        tick->setChecked(false);
        return;
    }
    if (!state_.loading &&
        session_.prompter().ask(company ? companyQuestion(salary, percent)
                                        : employeeQuestion(salary, percent, session_.options().optbaserate),
                                Prompter::Buttons::YesNo, Prompter::Answer::No,
                                QStringLiteral("Confirm")) != Prompter::Answer::Yes) {
        tick->setChecked(false);
        return;
    }
    figure->setText(pensionFigure(company, salary, percent));
}

QString frmemployee::salaryShown() const {
    if (jobDetails_)
        return jobDetails_->Check1->text();
    return jobs_.isEmpty() ? QString() : jobs_.at(0).salary;
}

void frmemployee::refreshFigures() {
    if (!benefits_)
        return;
    for (const bool company : {true, false}) {
        const QCheckBox* tick = company ? benefits_->chkComp : benefits_->chkEmp;
        const QString percent = (company ? benefits_->Text25 : benefits_->Text27)->text();
        (company ? benefits_->text24 : benefits_->text26)
            ->setText(tick->isChecked() ? pensionFigure(company, salaryShown(), percent) : QString());
    }
}

void frmemployee::percentLostFocus(bool company) {
    if (state_.loading)
        return;
    const QString salary = salaryShown();
    const QString percent = (company ? benefits_->Text25 : benefits_->Text27)->text();
    QCheckBox* tick = company ? benefits_->chkComp : benefits_->chkEmp;
    refreshFigures();
    // A figure that cannot be worked out from a salary and a percentage is withdrawn.
    // A box holding what is no number keeps its tick: OK refuses that text, and the tick
    // stays the user's choice once it is mended.
    auto typo = [](const QString& text) { return !text.trimmed().isEmpty() && !numberValue(text); };
    if (typo(salary) || typo(percent))
        return;
    const int maxPercent = company ? kCompanyPercentMax : kEmployeePercentMax;
    if (!numberValue(salary) || !numberValue(percent) || !percentInRange(percent, maxPercent))
        // Unticking runs the box's handler, which only empties the figure.
        tick->setChecked(false);
}

void frmemployee::MonthView3_DateClick(const QDate& date) {
    const QDate start = session_.shortdate.parse(jobDetails()->txtStartDate->text());
    if (!start.isValid()) {
        session_.prompter().inform(
            QStringLiteral("Please ensure that you have entered a start date for this employee"));
        return;
    }
    if (date >= start)
        car_->Text13->setText(session_.shortdate.format(date));
    else
        session_.prompter().inform(
            QStringLiteral("You cannot allocate a car to an employee before their start date ") +
            jobDetails()->txtStartDate->text());
}

// ---- Holiday year -----------------------------------------------------------------------

void frmemployee::combo11_Click(int) {
    holidays_->ListView8->clear();
    if (general_->txtFname->text().trimmed().isEmpty() || general_->txtSurname->text().trimmed().isEmpty()) {
        session_.prompter().inform(QStringLiteral(
            "Please enter first and last name of employee before entering holiday information"));
        return;
    }
    state_.holidayYear = holidays_->combo11->currentText().right(4);
    onPage([this] {
        if (state_.newEmployee && !insertperson())
            return;
        // Without a stored employee there is nothing to list.
        pages::holidayyear(pageContext(), holidayPage());
    });
}

} // namespace qf

#include "moc_frmemployee.cpp"
