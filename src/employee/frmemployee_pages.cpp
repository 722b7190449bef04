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

#include "employeepages.h"
#include "employeerules.h"
#include "session.h"
#include "widgets.h"

namespace qf {

using namespace employee;

void frmemployee::buildPages() {
    auto* v = new QVBoxLayout(this);
    MultiPage1 = make<QTabWidget>(this, "MultiPage1");
    v->addWidget(MultiPage1);
    MultiPage1->addTab(general_ = new GeneralPage(session_), QStringLiteral("General"));
    MultiPage1->addTab(jobDetails_ = new JobDetailsPage(session_), QStringLiteral("Job Details"));
    MultiPage1->addTab(nextOfKin_ = new NextOfKinPage, QStringLiteral("Next Of Kin"));
    MultiPage1->addTab(notes_ = new NotesPage, QStringLiteral("Notes"));
    MultiPage1->addTab(jobHistory_ = new JobHistoryPage(session_), QStringLiteral("Job History"));
    MultiPage1->addTab(reprimands_ = new ReprimandsPage, QStringLiteral("Reprimands"));
    MultiPage1->addTab(holidays_ = new HolidaysPage, QStringLiteral("Holiday"));
    MultiPage1->addTab(bank_ = new BankPage, QStringLiteral("Bank Details"));
    MultiPage1->addTab(car_ = new CarPage(session_), QStringLiteral("Car Details"));
    MultiPage1->addTab(benefits_ = new BenefitsPage(session_), QStringLiteral("Benefits"));
    MultiPage1->addTab(appraisal_ = new AppraisalPage, QStringLiteral("Appraisal"));
    MultiPage1->addTab(absence_ = new AbsencePage, QStringLiteral("Absence"));
    MultiPage1->addTab(documents_ = new DocumentsPage, QStringLiteral("Documents"));
    MultiPage1->addTab(leaver_ = new LeaverPage(session_), QStringLiteral("Leaver"));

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
    jobDetails_->applyRegionalTexts(t);
    bank_->applyRegionalTexts(t);
    car_->applyRegionalTexts(t);
    benefits_->applyRegionalTexts(t);
}

const ReportList* frmemployee::absenceList() const {
    return absence_->ListView6;
}

// The pages are filled in this order: the pension figures are worked out from the
// salary of the Job Details page as they are ticked.
void frmemployee::fillPerson(const PersonLoad& row) {
    const Person& p = row.person;
    general_->fill(row);
    setWindowTitle(
        employeeCaption(general_->txtSurname->text(), general_->txtFname->text(), general_->Text3->text()));
    jobDetails_->fill(row);
    nextOfKin_->fill(p);
    jobHistory_->fill(p);
    benefits_->fill(p);
    bank_->fill(p);
    car_->fill(p);
    leaver_->fill(p);
}

Person frmemployee::saveValues(bool earlyInsert) const {
    Person p;
    general_->readBack(p);
    jobDetails_->readBack(p, state_, earlyInsert);
    nextOfKin_->readBack(p);
    jobHistory_->readBack(p);
    benefits_->readBack(p, earlyInsert);
    bank_->readBack(p);
    car_->readBack(p);
    leaver_->readBack(p);
    return p;
}

} // namespace qf
