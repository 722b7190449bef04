// The employee window's tabs: the pages in their order and the window's own buttons.
#include "frmemployee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dateorder.h"
#include "employeepages.h"
#include "employeerules.h"
#include "lazypages.h"
#include "session.h"
#include "tabwidget.h"
#include "widgets.h"

namespace qf {

using namespace employee;

void frmemployee::buildPages() {
    auto* v = new QVBoxLayout(this);
    auto* tabs = make<TabWidget>(this, "MultiPage1");
    MultiPage1 = tabs;
    v->addWidget(MultiPage1);
    tabs->beginAdding();
    // Every page but General (shown first) and Holiday (the widest: the window's width goes
    // by it) is made when first shown or needed: making all fourteen was most of the time
    // the window took to open.
    lazy_ = new LazyPages(MultiPage1);
    auto later = [this](LazyTab tab, const QString& label, std::function<QWidget*()> make) {
        [[maybe_unused]] const int index = lazy_->addTab(std::move(make), label);
        Q_ASSERT(index == tab);
    };
    MultiPage1->addTab(general_ = new GeneralPage(session_), QStringLiteral("General"));
    later(kJobDetailsTab, QStringLiteral("Job Details"), [this] {
        jobDetails_ = new JobDetailsPage(session_);
        jobDetails_->applyRegionalTexts(regionalTexts(session_.options().optlanguage));
        connectJobDetails();
        return jobDetails_;
    });
    later(kNextOfKinTab, QStringLiteral("Next Of Kin"), [this] { return nextOfKin_ = new NextOfKinPage; });
    later(kNotesTab, QStringLiteral("Notes"), [this] {
        notes_ = new NotesPage;
        followDateOrder(session_, notes_->ListView1, {0});
        connectNotes();
        return notes_;
    });
    later(kJobHistoryTab, QStringLiteral("Job History"), [this] {
        jobHistory_ = new JobHistoryPage(session_);
        connectJobHistory();
        showJobHistory();
        // The list is shown from the jobs' dates, not read back from its cells.
        onDateOrderChange(session_, jobHistory_,
                          [this](const ShortDate&, const ShortDate&) { showJobHistory(); });
        return jobHistory_;
    });
    later(kReprimandsTab, QStringLiteral("Reprimands"), [this] {
        reprimands_ = new ReprimandsPage;
        followDateOrder(session_, reprimands_->ListView3, {0});
        connectReprimands();
        return reprimands_;
    });
    MultiPage1->addTab(holidays_ = new HolidaysPage, QStringLiteral("Holiday"));
    followDateOrder(session_, holidays_->ListView8, {0, 1});
    later(kBankTab, QStringLiteral("Bank Details"), [this] {
        bank_ = new BankPage;
        bank_->applyRegionalTexts(regionalTexts(session_.options().optlanguage));
        return bank_;
    });
    later(kCarTab, QStringLiteral("Car Details"), [this] {
        car_ = new CarPage(session_);
        car_->applyRegionalTexts(regionalTexts(session_.options().optlanguage));
        connectCar();
        return car_;
    });
    later(kBenefitsTab, QStringLiteral("Benefits"), [this] {
        benefits_ = new BenefitsPage(session_);
        benefits_->applyRegionalTexts(regionalTexts(session_.options().optlanguage));
        connectBenefits();
        return benefits_;
    });
    later(kAppraisalTab, QStringLiteral("Appraisal"), [this] {
        appraisal_ = new AppraisalPage;
        followDateOrder(session_, appraisal_->ListView5, {0});
        connectAppraisal();
        return appraisal_;
    });
    later(kAbsenceTab, QStringLiteral("Absence"), [this] {
        absence_ = new AbsencePage;
        followDateOrder(session_, absence_->ListView6, {0, 1});
        connectAbsence();
        return absence_;
    });
    later(kDocumentsTab, QStringLiteral("Documents"), [this] {
        documents_ = new DocumentsPage;
        followDateOrder(session_, documents_->ListView7, {0});
        connectDocuments();
        return documents_;
    });
    later(kLeaverTab, QStringLiteral("Leaver"), [this] {
        leaver_ = new LeaverPage(session_);
        connect(leaver_->Check3, &QCheckBox::toggled, this, &frmemployee::Check3_Click);
        return leaver_;
    });
    tabs->endAdding();

    auto* buttons = new QHBoxLayout;
    Command44 = make<QPushButton>(this, "Command44", QStringLiteral("Previous Tab"));
    Command29 = make<QPushButton>(this, "Command29", QStringLiteral("Next Tab"));
    Command30 = make<QPushButton>(this, "Command30", QStringLiteral("Cancel"));
    cmdOK = make<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    buttons->addWidget(Command44);
    buttons->addWidget(Command29);
    buttons->addStretch();
    buttons->addWidget(Command30);
    buttons->addWidget(cmdOK);
    v->addLayout(buttons);
}

void frmemployee::applyRegionalTexts() {
    const RegionalTexts t = regionalTexts(session_.options().optlanguage);
    general_->applyRegionalTexts(t);
    if (jobDetails_)
        jobDetails_->applyRegionalTexts(t);
    if (benefits_)
        benefits_->applyRegionalTexts(t);
}

NextOfKinPage* frmemployee::nextOfKin() {
    return lazy_->built(kNextOfKinTab, nextOfKin_);
}

BankPage* frmemployee::bank() {
    return lazy_->built(kBankTab, bank_);
}

CarPage* frmemployee::car() {
    return lazy_->built(kCarTab, car_);
}

void frmemployee::connectCar() {
    connect(car_, &CarPage::MonthView3_DateClick, this, &frmemployee::MonthView3_DateClick);
    for (QWidget* w : {car_->Text15, car_->Text16})
        w->installEventFilter(this);
}

JobDetailsPage* frmemployee::jobDetails() {
    return lazy_->built(kJobDetailsTab, jobDetails_);
}

BenefitsPage* frmemployee::benefits() {
    return lazy_->built(kBenefitsTab, benefits_);
}

void frmemployee::connectJobDetails() {
    connect(jobDetails_->Command31, &QPushButton::clicked, this, &frmemployee::Command31_Click);
    connect(jobDetails_->Command26, &QPushButton::clicked, this, &frmemployee::Command26_Click);
    connect(jobDetails_->Command27, &QPushButton::clicked, this, &frmemployee::Command27_Click);
    connect(jobDetails_->Command28, &QPushButton::clicked, this, &frmemployee::Command28_Click);
    connect(jobDetails_->Check1, &QLineEdit::textChanged, this, &frmemployee::Check1_Change);
    for (QComboBox* c : {jobDetails_->txtCompany, jobDetails_->txtCompPos, jobDetails_->txtDepartment,
                         jobDetails_->txtLocation}) {
        connect(c, &QComboBox::activated, this, [this, c] { jobComboSelected(c); });
        c->installEventFilter(this);
    }
    for (QWidget* w : {jobDetails_->txtStartDate, jobDetails_->Text8})
        w->installEventFilter(this);
}

void frmemployee::connectBenefits() {
    connect(benefits_->chkComp, &QCheckBox::toggled, this, &frmemployee::chkComp_Click);
    connect(benefits_->chkEmp, &QCheckBox::toggled, this, &frmemployee::chkEmp_Click);
    for (QWidget* w : {benefits_->Text25, benefits_->Text27})
        w->installEventFilter(this);
}

JobHistoryPage* frmemployee::jobHistory() {
    return lazy_->built(kJobHistoryTab, jobHistory_);
}

LeaverPage* frmemployee::leaver() {
    return lazy_->built(kLeaverTab, leaver_);
}

AbsencePage* frmemployee::absence() {
    return lazy_->built(kAbsenceTab, absence_);
}

template <class F> void frmemployee::asLoading(F&& f) {
    const bool loading = state_.loading;
    state_.loading = true;
    f();
    state_.loading = loading;
}

// The Job Details and Benefits pages are made when first shown or needed: what the load
// reads of them is worked out from the row, and the pension figures from the salary as
// loaded, with the message about a figure that cannot be worked out said now.
void frmemployee::fillPerson(const PersonLoad& row) {
    const Person& p = row.person;
    general_->fill(row);
    setWindowTitle(
        employeeCaption(general_->txtSurname->text(), general_->txtFname->text(), general_->Text3->text()));
    state_.loadedJob = JobDetailsPage::shownOf(row, session_.shortdate);
    lazy_->whenBuilt(kJobDetailsTab, [this, row] {
        asLoading([&] {
            jobDetails_->fill(row);
            jobDetails_->lengthofservice();
        });
    });
    lazy_->whenBuilt(kNextOfKinTab, [this, p] { nextOfKin_->fill(p); });
    lazy_->whenBuilt(kJobHistoryTab, [this, p] { jobHistory_->fill(p); });

    // A ticked figure is worked out without a question; without a salary and a
    // percentage it is unticked, with the message.
    const QString salary = state_.loadedJob.salary;
    auto figure = [&](bool ticked, const QString& stored, bool company) {
        BenefitsPage::Figure f;
        if (!ticked)
            return f;
        const QString percent = BenefitsPage::percentShown(stored);
        if (!numberValue(salary) || !numberValue(percent)) {
            session_.prompter().inform(company ? kCompanyFigureWanting : kEmployeeFigureWanting);
            return f;
        }
        f.ticked = true;
        f.text = pensionFigure(company, salary, percent);
        return f;
    };
    const BenefitsPage::Figure company = figure(p.companyFigure, p.compCon, true);
    const BenefitsPage::Figure employee = figure(p.employeeFigure, p.empCon, false);
    lazy_->whenBuilt(kBenefitsTab, [this, p, company, employee] {
        asLoading([&] { benefits_->fill(p, company, employee); });
        // The salary may have been changed before the page was made.
        refreshFigures();
    });

    lazy_->whenBuilt(kBankTab, [this, p] { bank_->fill(p); });
    lazy_->whenBuilt(kCarTab, [this, p] { car_->fill(p); });
    // Ticking the leaver box as the page is filled is part of the load: it warns about
    // a first aider only when the user ticks it.
    lazy_->whenBuilt(kLeaverTab, [this, p] { asLoading([&] { leaver_->fill(p); }); });
}

QString frmemployee::daysHolidayShown() const {
    return jobDetails_ ? jobDetails_->Text4->text() : state_.loadedJob.daysHoliday;
}

Person frmemployee::saveValues(bool earlyInsert) {
    Person p;
    general_->readBack(p);
    jobDetails()->readBack(p, state_, earlyInsert);
    nextOfKin()->readBack(p);
    jobHistory()->readBack(p);
    benefits()->readBack(p, earlyInsert);
    bank()->readBack(p);
    car()->readBack(p);
    leaver()->readBack(p);
    return p;
}

} // namespace qf
