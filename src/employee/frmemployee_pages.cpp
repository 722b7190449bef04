// The employee window's tabs: the pages in their order and the window's own buttons.
#include "frmemployee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include "dateorder.h"
#include "employeepages.h"
#include "employeerules.h"
#include "lazypages.h"
#include "lookupcombo.h"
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
    // Registers a page to be made on demand through lazy_. The order of these calls fixes the
    // index each LazyTab constant must equal. The check runs only where Q_ASSERT is compiled in,
    // which is why the index is marked maybe_unused.
    auto later = [this](LazyTab tab, const QString& label, std::function<QWidget*()> make) {
        [[maybe_unused]] const int index = lazy_->addTab(std::move(make), label);
        Q_ASSERT(index == tab);
    };
    // General is made at once and added first, so it is index 0; addFields relies on that as
    // kGeneral.
    MultiPage1->addTab(general_ = new GeneralPage(session_), QStringLiteral("General"));
    // Each factory also stores the page in its member, so code such as applyRegionalTexts can tell
    // a made page from one not yet made by testing that member for null.
    later(kJobDetailsTab, QStringLiteral("Job Details"), [this] {
        jobDetails_ = new JobDetailsPage(session_);
        // A page made late takes its regional texts from the language option at the moment it is
        // made, so it never misses a language change that happened before it existed.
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
    // The history is drawn once as soon as its signals are wired, before the page is returned to
    // be shown.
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
    // Holiday is made at once, between the lazily made tabs, so its list can follow the date order
    // straight away.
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
        // The Leaver page has no connect helper of its own; its one tick box is wired here.
        connect(leaver_->Check3, &QCheckBox::toggled, this, &frmemployee::Check3_Click);
        return leaver_;
    });
    // endAdding closes the batch of tabs that beginAdding opened.
    tabs->endAdding();

    // The stretch keeps Previous Tab and Next Tab on the left and pushes Cancel and OK to the
    // right.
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

// Works the texts out again from the current language option. General always exists and is
// updated. Job Details and Benefits are updated only if they have been made; if not, their
// factories apply the texts when they are made.
void frmemployee::applyRegionalTexts() {
    const RegionalTexts t = regionalTexts(session_.options().optlanguage);
    general_->applyRegionalTexts(t);
    if (jobDetails_)
        jobDetails_->applyRegionalTexts(t);
    if (benefits_)
        benefits_->applyRegionalTexts(t);
}

// Callers get the page through lazy_, not through nextOfKin_, which stays null until the page's
// factory runs.
NextOfKinPage* frmemployee::nextOfKin() {
    return lazy_->built(kNextOfKinTab, nextOfKin_);
}

BankPage* frmemployee::bank() {
    return lazy_->built(kBankTab, bank_);
}

CarPage* frmemployee::car() {
    return lazy_->built(kCarTab, car_);
}

// The window's own event filter sees the events of the two car boxes.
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

// Runs once, from the Job Details factory, so each signal is connected only once for the page's
// life.
void frmemployee::connectJobDetails() {
    connect(jobDetails_->Command31, &QPushButton::clicked, this, &frmemployee::Command31_Click);
    connect(jobDetails_->Command26, &QPushButton::clicked, this, &frmemployee::Command26_Click);
    connect(jobDetails_->Command27, &QPushButton::clicked, this, &frmemployee::Command27_Click);
    connect(jobDetails_->Command28, &QPushButton::clicked, this, &frmemployee::Command28_Click);
    // Check1 is a line edit, so its changes arrive as textChanged.
    connect(jobDetails_->Check1, &QLineEdit::textChanged, this, &frmemployee::Check1_Change);
    // The position box changes its text as it is typed into, and its entry alone when
    // another entry of the same name is picked.
    connect(jobDetails_->txtCompPos, &QComboBox::currentTextChanged, this,
            [this] { jobBoxChanged(true, false); });
    connect(jobDetails_->txtCompPos, &QComboBox::currentIndexChanged, this,
            [this] { jobBoxChanged(true, false); });
    connect(jobDetails_->txtStartDate, &QLineEdit::textChanged, this, &frmemployee::startBoxChanged);
    // One lambda per combo captures that combo, so jobComboSelected can tell which of the four was
    // picked. activated fires only when the user picks an entry, not when code changes the
    // selection.
    for (QComboBox* c : {jobDetails_->txtCompany, jobDetails_->txtCompPos, jobDetails_->txtDepartment,
                         jobDetails_->txtLocation}) {
        connect(c, &QComboBox::activated, this, [this, c] { jobComboSelected(c); });
        c->installEventFilter(this);
    }
    // The start date box gets the window's event filter as well as its textChanged handler.
    for (QWidget* w : {jobDetails_->txtStartDate, jobDetails_->Text8})
        w->installEventFilter(this);
}

// The two contribution tick boxes call their own handlers; the two figure boxes go through the
// window's event filter.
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

namespace {

using Value = std::function<QVariant(const Person&)>;

// A text as its box shows it: trimmed, none as "".
Value textOf(QString Person::*text) {
    // Takes a pointer to a Person member, so one helper serves every text field. For example "
    // Smith " becomes "Smith" before fieldValue, so spaces alone never count as a change.
    return [text](const Person& p) { return fieldValue((p.*text).trimmed()); };
}

} // namespace

// Registers one merge_ entry for each field the window can save. Each entry has a caption, the
// value as loaded, the value as a save reads it from a Person, and a show that puts the stored
// value into the field's box. Shows aimed at a page not yet made wait in lazy_ until that page
// exists.
void frmemployee::addFields() {
    // The postcode caption is the only regional text used here, for both the home and the bank
    // postcode.
    const RegionalTexts t = regionalTexts(session_.options().optlanguage);
    // Each field compares alike as loaded and as a save reads it from its box; its box shows
    // the stored value on its page, at once or when the page is made.
    auto field = [this](const QString& label, LazyTab tab, const Value& value,
                        std::function<void(const Person&)> show) {
        // The loaded side reads the PersonLoad's person through the same value function, so both
        // sides of a comparison are built the same way.
        merge_.add(
            label, [value](const PersonLoad& r) { return value(r.person); }, value,
            [this, tab, show](const PersonLoad& r) {
                // The person is copied into the lambda because whenBuilt may run it after this
                // call returns, when r is no longer valid.
                lazy_->whenBuilt(tab, [this, show, p = r.person] { asLoading([&] { show(p); }); });
            });
    };
    // The box is reached through a function, not a pointer, because the page member is still null
    // while fields are registered. The function is called only inside the show, after the page
    // exists.
    auto line = [&](const QString& label, LazyTab tab, std::function<QLineEdit*()> box,
                    QString Person::*text) {
        field(label, tab, textOf(text),
              [box, text](const Person& p) { box()->setText((p.*text).trimmed()); });
    };
    // A combo shows its stored text through showStoredText, not setText.
    auto list = [&](const QString& label, LazyTab tab, std::function<QComboBox*()> box,
                    QString Person::*text) {
        field(label, tab, textOf(text),
              [box, text](const Person& p) { showStoredText(box(), (p.*text).trimmed()); });
    };
    // The compared value is the optional date itself. The box shows a single space when there is
    // no date or the date is invalid.
    auto date = [&](const QString& label, LazyTab tab, std::function<QLineEdit*()> box,
                    std::optional<QDate> Person::*d) {
        field(
            label, tab, [d](const Person& p) { return fieldValue(p.*d); },
            [this, box, d](const Person& p) {
                const QDate day = (p.*d).value_or(QDate());
                box()->setText(day.isValid() ? session_.shortdate.format(day) : QStringLiteral(" "));
            });
    };
    // The bool is compared as an int: 0 or 1.
    auto tick = [&](const QString& label, LazyTab tab, std::function<QCheckBox*()> box, bool Person::*flag) {
        field(
            label, tab, [flag](const Person& p) { return fieldValue(int(p.*flag)); },
            [box, flag](const Person& p) { box()->setChecked(p.*flag); });
    };
    constexpr auto kGeneral = LazyTab(0);
    // A job link shows the stored entry's name, which then stands for the stored link.
    auto link = [&](const QString& label, std::optional<int> Person::*id, QString PersonLoad::*storedName,
                    QComboBox* JobDetailsPage::*box, QString LoadedJob::*loadedName, int LoadedJob::*loadedId,
                    std::optional<int> EmployeeState::*kept) {
        merge_.add(
            label, [id](const PersonLoad& r) { return fieldValue((r.person.*id).value_or(kNoId)); },
            [id](const Person& p) { return fieldValue((p.*id).value_or(kNoId)); },
            [=, this](const PersonLoad& r) {
                // The name comes from the load row, not from the person; it is copied so the
                // deferred show still holds it.
                const QString name = r.*storedName;
                state_.loadedJob.*loadedName = name.trimmed();
                state_.loadedJob.*loadedId = (r.person.*id).value_or(kNoId);
                (state_.*kept).reset();
                // The page member is read only inside the deferred lambda, once the page exists.
                lazy_->whenBuilt(kJobDetailsTab, [this, box, name] {
                    asLoading([&] { showStoredText(jobDetails_->*box, name.trimmed()); });
                });
            });
    };

    // General
    list(
        QStringLiteral("Title"), kGeneral, [this] { return general_->Combo1; }, &Person::title);
    line(
        QStringLiteral("First Name(s)"), kGeneral, [this] { return general_->txtFname; },
        &Person::firstNames);
    line(
        QStringLiteral("Surname"), kGeneral, [this] { return general_->txtSurname; }, &Person::surname);
    date(
        QStringLiteral("DOB"), kGeneral, [this] { return general_->txtDOB; }, &Person::dob);
    list(
        QStringLiteral("Marital Status"), kGeneral, [this] { return general_->txtMaritalstatus; },
        &Person::maritalStatus);
    list(
        QStringLiteral("Dependants"), kGeneral, [this] { return general_->txtDependents; },
        &Person::dependents);
    // The mask shows its hyphens whatever was stored with the letters and figures.
    field(
        QStringLiteral("NI Number"), kGeneral,
        [](const Person& p) {
            // Only letters and figures are compared, so "AB-12-34-56-C" and "AB123456C" give the
            // same value. The box is still set from the stored text as it stands.
            QString typed;
            for (const QChar c : p.niNumber)
                if (c.isLetterOrNumber())
                    typed += c;
            return fieldValue(typed);
        },
        [this](const Person& p) { general_->txtNI->setText(p.niNumber.trimmed()); });
    line(
        QStringLiteral("Address"), kGeneral, [this] { return general_->txtAddress1; }, &Person::address1);
    line(
        QStringLiteral("Address (line 2)"), kGeneral, [this] { return general_->txtAddress2; },
        &Person::address2);
    line(
        QStringLiteral("Address (line 3)"), kGeneral, [this] { return general_->txtAddress3; },
        &Person::address3);
    line(
        t.postcodeCaption, kGeneral, [this] { return general_->txtPCode; }, &Person::postCode);
    line(
        QStringLiteral("Phone No"), kGeneral, [this] { return general_->Text36; }, &Person::phone);
    line(
        QStringLiteral("Nationality"), kGeneral, [this] { return general_->txtNationality; },
        &Person::nationality);
    list(
        QStringLiteral("Ethnic origin"), kGeneral, [this] { return general_->txtethorigin; },
        &Person::ethOrigin);
    // A tick box and the boxes it governs are one value: a change of either is a change of
    // both, and a save writes or keeps them together. The date qualified is stored for a
    // first aider only.
    field(
        QStringLiteral("First Aider (with Date Qualified)"), kGeneral,
        [](const Person& p) {
            // Gives a pair of the tick and the date. When the tick is off, the date is an empty
            // QVariant, so a date left over from before never counts as a change; for example,
            // both sides give {0, empty}.
            return QVariant(
                QVariantList{int(p.firstAider), p.firstAider ? fieldValue(p.firstAiderDate) : QVariant()});
        },
        [this](const Person& p) {
            general_->Check4->setChecked(p.firstAider);
            // An unticked first aider empties Text35 even if a date is stored.
            const QDate d = p.firstAider ? p.firstAiderDate.value_or(QDate()) : QDate();
            general_->Text35->setText(d.isValid() ? session_.shortdate.format(d) : QString());
        });

    // Job Details: the position and salary belong to the current job (the job history).
    link(QStringLiteral("Company"), &Person::companyId, &PersonLoad::companyName, &JobDetailsPage::txtCompany,
         &LoadedJob::company, &LoadedJob::companyId, &EmployeeState::keptCompany);
    // The position and salary as the Job Details boxes change the current job, which the
    // job history holds: a save meets another user's current job there first (saveperson),
    // so that here only a box both changed asks. A current job made on the Job History page
    // is the job history's to merge: the boxes' fields then leave it out.
    const auto boxesMadeTheJob = [this](const Person&) { return jobs_.currentFromJobDetails(); };
    // The save side reads the current job through currentJobValue rather than from the Person. The
    // flag picks position (true) or salary (false), and showStoredJobDetail takes the same flag.
    // boxesMadeTheJob is passed as well.
    merge_.add(
        QStringLiteral("Position"),
        [](const PersonLoad& r) { return fieldValue(r.person.positionId.value_or(kNoId)); },
        [this](const Person&) { return currentJobValue(true); },
        [this](const PersonLoad& r) { showStoredJobDetail(r, true); }, boxesMadeTheJob);
    link(QStringLiteral("Department"), &Person::departmentId, &PersonLoad::departmentName,
         &JobDetailsPage::txtDepartment, &LoadedJob::department, &LoadedJob::departmentId,
         &EmployeeState::keptDepartment);
    link(QStringLiteral("Location"), &Person::locationId, &PersonLoad::locationName,
         &JobDetailsPage::txtLocation, &LoadedJob::location, &LoadedJob::locationId,
         &EmployeeState::keptLocation);
    line(
        QStringLiteral("Extension Number"), kJobDetailsTab, [this] { return jobDetails_->Text1; },
        &Person::extNo);
    // The loaded salary goes through salaryValue, not fieldValue.
    merge_.add(
        QStringLiteral("Salary"), [](const PersonLoad& r) { return salaryValue(r.person.salary); },
        [this](const Person&) { return currentJobValue(false); },
        [this](const PersonLoad& r) { showStoredJobDetail(r, false); }, boxesMadeTheJob);
    list(
        QStringLiteral("Employment type"), kJobDetailsTab, [this] { return jobDetails_->txtEmployment; },
        &Person::employmentType);
    list(
        QStringLiteral("Full/Part time"), kJobDetailsTab, [this] { return jobDetails_->Combo3; },
        &Person::fullTime);
    tick(
        QStringLiteral("Line Manager"), kJobDetailsTab, [this] { return jobDetails_->Check2; },
        &Person::isManager);
    line(
        QStringLiteral("Employee hours"), kJobDetailsTab, [this] { return jobDetails_->Text8; },
        &Person::empHours);
    list(
        QStringLiteral("Line manager"), kJobDetailsTab, [this] { return jobDetails_->txtLineManager; },
        &Person::lineManager);
    list(
        QStringLiteral("Recruitment"), kJobDetailsTab, [this] { return jobDetails_->txtRecruitment; },
        &Person::recruitment);
    // Length of service is worked out again from the date just shown.
    field(
        QStringLiteral("Start Date"), kJobDetailsTab, [](const Person& p) { return fieldValue(p.startDate); },
        [this](const Person& p) {
            const QDate d = p.startDate.value_or(QDate());
            jobDetails_->txtStartDate->setText(d.isValid() ? session_.shortdate.format(d)
                                                           : QStringLiteral(" "));
            jobDetails_->lengthofservice();
        });
    line(
        QStringLiteral("Days Holiday"), kJobDetailsTab, [this] { return jobDetails_->Text4; },
        &Person::daysHoliday);

    // Next Of Kin
    struct Kin {
        // One row per next-of-kin caption: the member of NextOfKin that holds the value and the
        // page's box for the first and for the second kin.
        const char* caption;
        QString NextOfKin::*member;
        QLineEdit* NextOfKinPage::*first;
        QLineEdit* NextOfKinPage::*second;
    };
    const Kin kin[] = {
        {"Name", &NextOfKin::name, &NextOfKinPage::txtNOK1Name, &NextOfKinPage::txtNOK2Name},
        {"Relationship", &NextOfKin::relationship, &NextOfKinPage::txtNOK1Rel, &NextOfKinPage::txtNOK2Rel},
        {"Address", &NextOfKin::address, &NextOfKinPage::txtNOK1add, &NextOfKinPage::txtNOK2add},
        {"Home phone", &NextOfKin::homePhone, &NextOfKinPage::txtNOK1HoPh, &NextOfKinPage::txtNOK2HoPh},
        {"Mobile phone", &NextOfKin::mobilePhone, &NextOfKinPage::txtNOK1MoPh, &NextOfKinPage::txtNOK2MoPh},
    };
    // The two kin times five rows give ten fields. Each caption joins its prefix and row caption,
    // for example "1st Next of Kin " + "Name" gives "1st Next of Kin Name".
    for (const auto& [which, person, boxOf] : {std::tuple{"1st Next of Kin ", &Person::nok1, &Kin::first},
                                               std::tuple{"2nd Next of Kin ", &Person::nok2, &Kin::second}}) {
        for (const Kin& k : kin) {
            // boxOf picks the first or second box member of the row, so one loop body serves both
            // kin.
            QLineEdit* NextOfKinPage::*box = k.*boxOf;
            QString NextOfKin::*member = k.member;
            // p.*person.*member reads left to right: first the kin, then its member.
            field(
                QLatin1String(which) + QLatin1String(k.caption), kNextOfKinTab,
                [person, member](const Person& p) { return fieldValue((p.*person.*member).trimmed()); },
                [this, person, member, box](const Person& p) {
                    (nextOfKin_->*box)->setText((p.*person.*member).trimmed());
                });
        }
    }

    // Bank Details
    line(
        QStringLiteral("Bank"), kBankTab, [this] { return bank_->Text17; }, &Person::bankName);
    line(
        QStringLiteral("Bank Address"), kBankTab, [this] { return bank_->Text18; }, &Person::bankAddress1);
    line(
        QStringLiteral("Bank Address (line 2)"), kBankTab, [this] { return bank_->Text19; },
        &Person::bankAddress2);
    line(
        QStringLiteral("Bank Address (line 3)"), kBankTab, [this] { return bank_->Text20; },
        &Person::bankAddress3);
    line(
        QStringLiteral("Bank ") + t.postcodeCaption, kBankTab, [this] { return bank_->Text31; },
        &Person::bankPostCode);
    line(
        QStringLiteral("Account Name"), kBankTab, [this] { return bank_->Text21; }, &Person::accountName);
    line(
        QStringLiteral("Account No"), kBankTab, [this] { return bank_->Text22; }, &Person::accountNo);
    line(
        QStringLiteral("Sort Code"), kBankTab, [this] { return bank_->Text23; }, &Person::sortCode);

    // Car Details
    date(
        QStringLiteral("Allocation Date"), kCarTab, [this] { return car_->Text13; }, &Person::allocationDate);
    date(
        QStringLiteral("Deallocation Date"), kCarTab, [this] { return car_->Text14; },
        &Person::deallocationDate);
    line(
        QStringLiteral("Registration No"), kCarTab, [this] { return car_->Text15; }, &Person::regNo);
    line(
        QStringLiteral("Grade of Car"), kCarTab, [this] { return car_->Text16; }, &Person::carGrade);
    list(
        QStringLiteral("Category"), kCarTab, [this] { return car_->combo9; }, &Person::carCategory);
    list(
        QStringLiteral("Car Trade"), kCarTab, [this] { return car_->combo10; }, &Person::carTrade);
    line(
        QStringLiteral("Car Trade amount"), kCarTab, [this] { return car_->Text32; }, &Person::carTradeMoney);
    line(
        QStringLiteral("Petrol Allowance"), kCarTab, [this] { return car_->Text33; },
        &Person::petrolAllowance);
    line(
        QStringLiteral("Car Allowance"), kCarTab, [this] { return car_->Text34; }, &Person::carAllowance);

    // Benefits: the figures are worked out again from what the boxes then show.
    auto figures = [this](const std::function<void(const Person&)>& show) {
        return [this, show](const Person& p) {
            show(p);
            refreshFigures();
        };
    };
    list(
        QStringLiteral("Medical Cover"), kBenefitsTab, [this] { return benefits_->Combo4; },
        &Person::medCover);
    line(
        QStringLiteral("Medical Co Cost"), kBenefitsTab, [this] { return benefits_->Text29; },
        &Person::medCoCost);
    line(
        QStringLiteral("Medical Emp Cost"), kBenefitsTab, [this] { return benefits_->Text30; },
        &Person::medEmpCost);
    date(
        QStringLiteral("Pension Effective From"), kBenefitsTab, [this] { return benefits_->Text28; },
        &Person::pensionFrom);
    field(QStringLiteral("Co Cont (Gross)"), kBenefitsTab, textOf(&Person::compCon),
          figures([this](const Person& p) { benefits_->Text25->setText(p.compCon.trimmed()); }));
    field(QStringLiteral("Emp Cont (Net)"), kBenefitsTab, textOf(&Person::empCon),
          figures([this](const Person& p) { benefits_->Text27->setText(p.empCon.trimmed()); }));
    // A stored tick shows its figure without a question.
    field(
        QStringLiteral("Use Company Contribution Calculation"), kBenefitsTab,
        [](const Person& p) { return fieldValue(int(p.companyFigure)); }, figures([this](const Person& p) {
            // The blocker keeps setChecked from emitting toggled, so chkComp_Click does not run.
            // It is released when this lambda returns, before refreshFigures runs.
            const QSignalBlocker block(benefits_->chkComp);
            benefits_->chkComp->setChecked(p.companyFigure);
        }));
    field(
        QStringLiteral("Use Employee Contribution Calculation"), kBenefitsTab,
        [](const Person& p) { return fieldValue(int(p.employeeFigure)); }, figures([this](const Person& p) {
            // Blocks the employee tick box in the same way, so chkEmp_Click does not run during
            // the load.
            const QSignalBlocker block(benefits_->chkEmp);
            benefits_->chkEmp->setChecked(p.employeeFigure);
        }));
    list(
        QStringLiteral("Life Cover"), kBenefitsTab, [this] { return benefits_->Combo6; }, &Person::lifeCover);
    list(
        QStringLiteral("Life Level"), kBenefitsTab, [this] { return benefits_->Combo5; }, &Person::lifeLevel);
    list(
        QStringLiteral("PHI Cover"), kBenefitsTab, [this] { return benefits_->Combo7; }, &Person::phiCover);
    list(
        QStringLiteral("PHI Level"), kBenefitsTab, [this] { return benefits_->Combo8; }, &Person::phiLevel);

    // Leaver: the tick box with the boxes it governs, whose values are stored for a leaver
    // only.
    auto leaverDate = [this](const std::optional<QDate>& d) {
        const QDate day = d.value_or(QDate());
        return day.isValid() ? session_.shortdate.format(day) : QString();
    };
    field(
        QStringLiteral("Leaver (with Date Left, Reason, Exit Interview date, Interviewed by and Notes)"),
        kLeaverTab,
        [](const Person& p) {
            // A non-leaver compares as {0} alone, so whatever the dependent boxes hold is ignored.
            // A leaver compares as {1, date left, reason, interview date, interviewer, notes}.
            QVariantList left{int(p.hasLeft)};
            if (p.hasLeft)
                left << fieldValue(p.finishDate) << fieldValue(p.finReason.trimmed())
                     << fieldValue(p.exitIntDate)
                     << fieldValue(p.exitInterviewer.value_or(QString()).trimmed())
                     << fieldValue(p.exitNotes.trimmed());
            return QVariant(left);
        },
        [this, leaverDate](const Person& p) {
            // Ticking puts today into Date Left, which the stored date then replaces.
            leaver_->Check3->setChecked(p.hasLeft);
            leaver_->Text6->setText(leaverDate(p.finishDate));
            leaver_->Text7->setText(p.finReason.trimmed());
            leaver_->Text9->setText(leaverDate(p.exitIntDate));
            // A missing interviewer shows as an empty text in the combo.
            showStoredText(leaver_->Combo2, p.exitInterviewer.value_or(QString()).trimmed());
            leaver_->Text11->setPlainText(p.exitNotes.trimmed());
        });
}

// The Job Details and Benefits pages are made when first shown or needed: what the load
// reads of them is worked out from the row, and the pension figures from the salary as
// loaded, with the message about a figure that cannot be worked out said now.
void frmemployee::fillPerson(const PersonLoad& row) {
    // The person is taken once from the row and used by the deferred fills below.
    const Person& p = row.person;
    // General exists from the start, so it is filled now. The window title is then built from the
    // boxes it has just filled.
    general_->fill(row);
    setWindowTitle(
        employeeCaption(general_->txtSurname->text(), general_->txtFname->text(), general_->Text3->text()));
    // The loaded job details are worked out from the row now. This lets daysHolidayShown and the
    // links use them before Job Details is made.
    state_.loadedJob = JobDetailsPage::shownOf(row, session_.shortdate);
    lazy_->whenBuilt(kJobDetailsTab, [this, row] {
        asLoading([&] {
            jobDetails_->fill(row);
            jobDetails_->lengthofservice();
        });
        // The position and salary are the current job's as the job history now holds it.
        showCurrentJob();
    });
    // Next of kin is filled from a copy of the person whenever the page is made.
    lazy_->whenBuilt(kNextOfKinTab, [this, p] { nextOfKin_->fill(p); });

    // A ticked figure is worked out without a question; without a salary and a
    // percentage it is unticked, with the message.
    const QString salary = salaryShownOf(p);
    // An unticked figure returns the Figure as constructed. For example, a ticked company figure
    // with an empty salary has no number value, so the message is given now and the unchanged
    // Figure is returned.
    auto figure = [&](bool ticked, const QString& stored, bool company) {
        BenefitsPage::Figure f;
        if (!ticked)
            return f;
        const QString percent = BenefitsPage::percentShown(stored);
        if (!numberValue(salary) || !numberValue(percent)) {
            session_.prompter().inform(company ? kCompanyFigureWanting : kEmployeeFigureWanting);
            return f;
        }
        // Only a figure with both a salary and a percentage is ticked and given its worked-out
        // text.
        f.ticked = true;
        f.text = pensionFigure(company, salary, percent);
        return f;
    };
    // Both figures, and any messages about them, are worked out at load time, not when the
    // Benefits page is first shown.
    const BenefitsPage::Figure company = figure(p.companyFigure, p.compCon, true);
    const BenefitsPage::Figure employee = figure(p.employeeFigure, p.empCon, false);
    // The figures are captured by value, ready for whenever the page is made.
    lazy_->whenBuilt(kBenefitsTab, [this, p, company, employee] {
        asLoading([&] { benefits_->fill(p, company, employee); });
        // The salary may have been changed before the page was made.
        refreshFigures();
    });

    // Bank and Car are filled directly inside their deferred lambdas, without asLoading.
    lazy_->whenBuilt(kBankTab, [this, p] { bank_->fill(p); });
    lazy_->whenBuilt(kCarTab, [this, p] { car_->fill(p); });
    // Ticking the leaver box as the page is filled is part of the load: it warns about
    // a first aider only when the user ticks it.
    lazy_->whenBuilt(kLeaverTab, [this, p] { asLoading([&] { leaver_->fill(p); }); });
}

// Reads the box if Job Details has been made, and otherwise the value as loaded, so asking never
// makes the page.
QString frmemployee::daysHolidayShown() const {
    return jobDetails_ ? jobDetails_->Text4->text() : state_.loadedJob.daysHoliday;
}

// Goes through the accessors rather than the members, so a page not yet shown is made before it is
// read. General is read first. Job Details also takes state_ and earlyInsert; currentJobValues
// runs right after it.
Person frmemployee::saveValues(bool earlyInsert) {
    Person p;
    general_->readBack(p);
    jobDetails()->readBack(p, state_, earlyInsert);
    currentJobValues(p);
    nextOfKin()->readBack(p);
    // earlyInsert reaches only the Job Details and Benefits reads.
    benefits()->readBack(p, earlyInsert);
    bank()->readBack(p);
    car()->readBack(p);
    leaver()->readBack(p);
    return p;
}

} // namespace qf
