// Loading, saving and the early insert of the employee window.
#include "frmemployee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "db.h"
#include "employeepages.h"
#include "formrows.h"
#include "guard.h"
#include "jobhistorypage.h"
#include "lazypages.h"
#include "lookupcombo.h"
#include "picklink.h"
#include "reportlist.h"
#include "session.h"
#include "shared.h"
#include "subrecordlists.h"
#include "subrecordpages.h"

namespace qf {

using namespace employee;

// ---- Load -------------------------------------------------------------------------------

void frmemployee::loadError(const AppError& error) {
    session_.prompter().inform(QStringLiteral("An error has occured"), errorCodeTitle(error.number()));
    logerror(session_, error.number(), error.description(), windowTitle());
}

template <class F> void frmemployee::loadStep(F&& f) {
    // Without the database nothing further can be read: the load ends there.
    std::optional<AppError> lost;
    guarded(session_.prompter(), std::forward<F>(f), [&](const AppError& e) {
        if (e.number() == errnum::Unreachable)
            lost = e;
        else
            loadError(e);
    });
    if (lost)
        throw *lost;
}

void frmemployee::loadperson(const QString& personnelno) {
    state_.loading = true;
    state_.newEmployee = false;
    bool isNumber = false;
    const int id = personnelno.trimmed().toInt(&isNumber);
    try {
        std::optional<PersonLoad> row;
        if (isNumber && id > 0)
            row = PersonStore(session_.db()).load(id);
        if (!row)
            throw AppError(errnum::NotFound,
                           QStringLiteral("There is no employee with the Personnel Number ") +
                               personnelno.trimmed() +
                               QStringLiteral(": someone else may have deleted the employee."));
        state_.storedAtOpen = true;
        takeStoredJob(*row);
        state_.salaryStored = row->person.salary.has_value();
        state_.positionStored = row->person.positionId.has_value();
        fillPerson(*row);
        merge_.loaded(*row, row->version);
        fillLists(*row);
    } catch (const AppError& e) {
        logerror(session_, e.number(), e.description(), windowTitle());
        state_.loading = false;
        throw;
    }
    showWindow();
    state_.loading = false;
}

void frmemployee::fillLists(const PersonLoad& row) {
    const int id = row.personId;
    const subrecords::SubrecordStore store(session_.db());
    const ShortDate& sd = session_.shortdate;

    // The lists of pages not made yet are read now and shown when their page is made, in
    // the date order of that moment: the page reads its list back in the session's order,
    // which may change in between.
    loadStep([&] {
        lazy_->whenBuilt(kNotesTab, [this, rows = store.notes(id)] {
            pages::fillNotes(notes_->ListView1, rows, session_.shortdate);
        });
    });
    loadStep([&] {
        lazy_->whenBuilt(kAppraisalTab, [this, rows = store.appraisals(id)] {
            pages::fillAppraisals(appraisal_->ListView5, rows, session_.shortdate);
        });
    });

    holidays_->text41->setText(daysHolidayShown());
    state_.holidayYear = todayText().right(4);
    loadStep([&] { pages::fillHolidayYears(pageContext(), holidays_->combo11); });
    holidays_->combo11->setCurrentIndex(-1);
    holidays_->combo11->setEditText(state_.holidayYear);
    loadStep([&] {
        pages::fillHolidays(holidays_->ListView8, store.holidaysOfYear(id, state_.holidayYear.toInt()), sd);
    });
    holidaytotal();

    // The current job lives in the Person row; it heads the list without a key.
    QList<jobhistory::Row> filed;
    loadStep([&] { filed = storedJobRows(id); });
    loadJobHistory(row, filed);
    loadStep([&] {
        lazy_->whenBuilt(kReprimandsTab, [this, rows = store.reprimands(id)] {
            pages::fillReprimands(reprimands_->ListView3, rows, session_.shortdate);
        });
    });
    loadStep([&] {
        lazy_->whenBuilt(kAbsenceTab, [this, rows = store.absences(id)] {
            pages::fillAbsences(absence_->ListView6, rows, session_.shortdate);
        });
    });
    loadStep([&] {
        lazy_->whenBuilt(kDocumentsTab, [this, rows = store.documents(id)] {
            pages::fillDocuments(documents_->ListView7, rows, session_.shortdate);
        });
    });
}

void frmemployee::holidaytotal() {
    pages::holidaytotal(holidayPage());
}

// ---- Job history list -------------------------------------------------------------------

void frmemployee::loadJobHistory(const PersonLoad& row, const QList<jobhistory::Row>& stored) {
    const LoadedJob& loaded = state_.loadedJob;
    jobs_.load(currentJobRow(row), stored, {session_.shortdate.parse(loaded.startDate), loaded.startDate});
    showJobHistory();
}

void frmemployee::showJobHistory() {
    if (!jobHistory_)
        return;
    pages::showJobHistory(jobs_, jobHistory_->ListView2, session_.shortdate);
    jobHistory_->Text5->setText(jobDateText());
    jobHistory_->Text12->setPlainText(jobs_.isEmpty() ? QString() : jobs_.at(0).notes);
}

QString frmemployee::jobDateText() const {
    const QDate d = jobs_.jobDate();
    return d.isValid() ? session_.shortdate.format(d) : QString();
}

QDate frmemployee::employeeStart() {
    return session_.shortdate.parse(jobDetails()->txtStartDate->text().trimmed());
}

void frmemployee::jobBoxChanged(bool position, bool salary) {
    // What the load (or the window showing the current job) puts into the boxes is no
    // change of the job.
    if (state_.loading)
        return;
    syncJobHistory(position, salary);
    // The monthly pension figures are worked out from the salary shown.
    if (salary)
        refreshFigures();
}

void frmemployee::startBoxChanged() {
    // Also as another user's start date is shown: the jobs that began with the employee
    // begin then.
    syncJobHistory(false, false);
}

void frmemployee::syncJobHistory(bool positionChanged, bool salaryChanged) {
    const JobDetailsPage* job = jobDetails_;
    if (!job)
        return;
    jobhistory::JobDetails in;
    in.salaryChanged = salaryChanged;
    in.positionChanged = positionChanged;
    in.position = job->txtCompPos->currentText();
    in.positionLink = positionChanged || jobs_.isEmpty() ? positionBoxLink() : jobs_.at(0).link;
    in.salary = job->Check1->text();
    syncJobDetails(in);
}

void frmemployee::syncJobDetails(jobhistory::JobDetails in) {
    in.storedAtOpen = state_.storedAtOpen;
    in.start = {employeeStart(), jobDetails()->txtStartDate->text()};
    if (jobs_.sync(in, session_.clock().today()))
        showJobHistory();
}

std::optional<int> frmemployee::positionBoxLink() {
    const PickLink link = pickedLink(jobPickBox(jobDetails()->txtCompPos, jobBaseName_, jobBase_.positionId));
    if (link.refused)
        return std::nullopt;
    return link.id.value_or(kNoId);
}

jobhistory::Row frmemployee::currentJobRow(const PersonLoad& row) const {
    const Person& p = row.person;
    jobhistory::Row current;
    current.from = p.jhDate.value_or(QDate());
    current.position = row.positionName.trimmed();
    current.link = p.positionId.value_or(kNoId);
    current.salary = salaryShownOf(p);
    current.notes = p.jhNote.trimmed();
    return current;
}

QList<jobhistory::Row> frmemployee::storedJobRows(int id) const {
    return pages::jobModelRows(subrecords::SubrecordStore(writeDb()).jobHistory(id));
}

void frmemployee::takeStoredJob(const PersonLoad& row) {
    jobBase_ = PersonStore::currentJobOf(row.person);
    jobBaseName_ = row.positionName.trimmed();
}

void frmemployee::showCurrentJob() {
    if (jobs_.isEmpty())
        return;
    const jobhistory::Row current = jobs_.at(0);
    JobDetailsPage* job = jobDetails();
    QComboBox* box = job->txtCompPos;
    // Shown, not typed: the job history holds them already.
    asLoading([&] {
        if (box->currentText() != current.position || positionBoxLink() != current.link) {
            // A link other than the stored one is shown by its entry, which an entry added
            // since the lists were read is among once they are read again; the stored link
            // (or a name that is no entry) by its name.
            const bool stored =
                current.position.trimmed() == jobBaseName_ && current.link == jobBase_.positionId;
            const int id = current.link.value_or(kNoId);
            bool picked = false;
            if (!stored && id != kNoId) {
                picked = comboselectid(box, id);
                if (!picked && guarded(session_.prompter(), [this] { loadcombos(); }))
                    picked = comboselectid(box, id);
            }
            if (!picked) {
                box->setCurrentIndex(-1);
                showStoredText(box, current.position);
            }
        }
        if (job->Check1->text() != current.salary)
            job->Check1->setText(current.salary);
    });
    refreshFigures();
}

PickBox frmemployee::currentPositionBox() {
    if (jobs_.isEmpty())
        return jobPickBox(jobDetails()->txtCompPos, jobBaseName_, jobBase_.positionId);
    const jobhistory::Row& current = jobs_.at(0);
    // The current job's link stands for its name; a name that is no entry has none.
    PickBox box;
    box.text = current.position.trimmed();
    if (current.link) {
        box.loadedText = box.text;
        box.loadedId = *current.link;
    }
    return box;
}

QString frmemployee::currentSalaryText() {
    return jobs_.isEmpty() ? jobDetails()->Check1->text() : jobs_.at(0).salary;
}

void frmemployee::currentJobValues(Person& p) {
    const PickLink link = pickedLink(currentPositionBox());
    // A position that is no entry is left as stored (OK refuses it first).
    if (!link.refused)
        p.positionId = link.id.value_or(kNoId);
    const SalaryReading salary = readSalary(currentSalaryText());
    p.salary = salary.amount;
    p.salaryBlank = salary.kind == SalaryReading::Blank;
    // A job that began with the employee has no start of its own (NULL).
    p.jhDate = jobs_.jobDate();
    p.jhNote = jobs_.isEmpty() ? QString() : jobs_.at(0).notes.trimmed();
}

QVariant frmemployee::salaryValue(const std::optional<Money>& salary) {
    return salary ? fieldValue(salary->toPlainString()) : QVariant();
}

QVariant frmemployee::currentJobValue(bool position) const {
    if (jobs_.isEmpty())
        return position ? fieldValue(kNoId) : QVariant();
    const jobhistory::Row& current = jobs_.at(0);
    return position ? fieldValue(current.link.value_or(kNoId))
                    : salaryValue(readSalary(current.salary).amount);
}

void frmemployee::showStoredJobDetail(const PersonLoad& row, bool position) {
    // A job made on the Job History page: the job history shows the current job as stored
    // already, with the user's jobs put back on it.
    if (!jobs_.currentFromJobDetails())
        return;
    const jobhistory::Row current = jobs_.at(0);
    jobhistory::JobDetails in;
    in.positionChanged = position;
    in.salaryChanged = !position;
    in.position = position ? row.positionName.trimmed() : current.position;
    in.positionLink = position ? row.person.positionId.value_or(kNoId) : current.link;
    in.salary = position ? current.salary : salaryShownOf(row.person);
    syncJobDetails(in);
    showCurrentJob();
}

void frmemployee::jobDetailsOnStoredJob(const PersonLoad& row, const QList<jobhistory::Row>& stored) {
    // What the boxes changed of the job this window loaded.
    const bool fromBoxes = jobs_.currentFromJobDetails();
    const jobhistory::Row mine = jobs_.at(0);
    const bool position = fromBoxes && mine.link != std::optional<int>(jobBase_.positionId);
    const bool salary = fromBoxes && readSalary(mine.salary).amount != jobBase_.salary;
    showStoredJobHistory(row, stored);
    if (!position && !salary)
        return;
    // Changed on the job as stored, as the boxes change any job: in place, or from today.
    const jobhistory::Row theirs = jobs_.at(0);
    jobhistory::JobDetails in;
    in.positionChanged = position;
    in.salaryChanged = salary;
    in.position = position ? mine.position : theirs.position;
    in.positionLink = position ? mine.link : theirs.link;
    in.salary = salary ? mine.salary : theirs.salary;
    syncJobDetails(in);
    showCurrentJob();
}

void frmemployee::showStoredJobHistory(const PersonLoad& row, const QList<jobhistory::Row>& stored) {
    takeStoredJob(row);
    jobs_.load(currentJobRow(row), stored, {employeeStart(), jobDetails()->txtStartDate->text()});
    showCurrentJob();
    showJobHistory();
}

namespace {

// A job as the messages name it: its position and start.
QString jobNamed(const jobhistory::Row& job, const ShortDate& sd) {
    const QString from = job.from.isValid() ? sd.format(job.from) : job.fromText.trimmed();
    QStringList parts;
    if (!job.position.trimmed().isEmpty())
        parts << job.position.trimmed();
    if (!from.isEmpty())
        parts << QStringLiteral("from ") + from;
    return parts.join(u' ');
}

// Why a job the user made could not be put back on the job history as stored.
QString notPutBack(const jobhistory::Rebased& b, const ShortDate& sd) {
    using jobhistory::PutBack;
    using jobhistory::Refusal;
    const QString theirs =
        QStringLiteral("the job ") + jobNamed(b.met, sd) + QStringLiteral(" that someone else stored");
    switch (b.putBack) {
    case PutBack::Done:
        return {};
    case PutBack::SameDay:
        return theirs + QStringLiteral(" begins on the same day");
    case PutBack::Earlier:
        return QStringLiteral("it begins before ") + theirs;
    case PutBack::Lost:
        return QStringLiteral("that job is no longer the employee's current job");
    case PutBack::Refused:
        break;
    }
    switch (b.refusal) {
    case Refusal::BeforeEmployee:
        return QStringLiteral("it begins before the employee's start date");
    case Refusal::EndedSalary:
        return QStringLiteral("the salary of the job it ends cannot be stored");
    case Refusal::Clash:
        return QStringLiteral("its dates clash with dates previously entered");
    default:
        return QStringLiteral("it does not fit the job history as stored");
    }
}

// What the user made of a job through the Job Details boxes, told as those boxes: "Your
// salary of 22000", "Your position Manager", "Your position Manager and salary of 22000",
// the change starting on the day the job history shows. Nothing for a job made otherwise.
QString boxesChanged(const jobhistory::Row& made, const jobhistory::Row& ended, const ShortDate& sd) {
    const bool position =
        made.position.trimmed().compare(ended.position.trimmed(), Qt::CaseInsensitive) != 0 ||
        made.link != ended.link;
    const bool salary = employee::readSalary(made.salary).amount != employee::readSalary(ended.salary).amount;
    QStringList changed;
    if (position)
        changed << QStringLiteral("position ") + made.position.trimmed();
    if (salary)
        changed << QStringLiteral("salary of ") + made.salary.trimmed();
    if (changed.isEmpty())
        return {};
    return QStringLiteral("Your ") + changed.join(QStringLiteral(" and ")) + QStringLiteral(" from ") +
           sd.format(made.from);
}

} // namespace

void frmemployee::jobHistoryChangedMeanwhile(const PersonLoad& stored, const QList<jobhistory::Row>& filed) {
    const ShortDate& sd = session_.shortdate;
    const QString theirs = jobNamed(currentJobRow(stored), sd);
    // A change the Job Details boxes made (a job started today) is told as those boxes.
    QHash<int, QString> byBoxes;
    for (int i = 0; i + 1 < jobs_.count(); ++i) {
        const jobhistory::Row& r = jobs_.at(i);
        const jobhistory::Origin made = r.waitsForOk() ? r.wasOrigin : r.origin;
        if (made == jobhistory::Origin::SyncCurrent && !r.edited)
            byBoxes.insert(r.serial, boxesChanged(r, jobs_.at(i + 1), sd));
    }
    takeStoredJob(stored);
    const QList<jobhistory::Rebased> rebased = jobs_.rebase(
        currentJobRow(stored), filed, {employeeStart(), jobDetails()->txtStartDate->text()}, employeeStart());
    showCurrentJob();
    showJobHistory();

    QString message =
        QStringLiteral("The job history of this employee has been changed by someone else since "
                       "you opened it: the current job is now ") +
        theirs + QStringLiteral(". Nothing was saved.");
    for (const jobhistory::Rebased& b : rebased) {
        QString yours = byBoxes.value(b.row.serial);
        if (yours.isEmpty())
            yours = (b.putBack == jobhistory::PutBack::Lost ? QStringLiteral("Your change to the job ")
                                                            : QStringLiteral("Your new job ")) +
                    jobNamed(b.row, sd);
        if (b.putBack == jobhistory::PutBack::Done)
            message += u' ' + yours + QStringLiteral(" is put back on the job history as stored.");
        else
            message += u' ' + yours + QStringLiteral(" was not stored: ") + notPutBack(b, sd) + u'.';
    }
    message +=
        QStringLiteral(" The Job History page now shows the job history as stored, and the Job Details "
                       "page its current job; what you typed on the other pages is still here. Press OK "
                       "to save the employee as shown.");
    session_.prompter().inform(message);
}

// ---- Save -------------------------------------------------------------------------------

namespace {

// A job the list shows as ended, as the row the save files for it: its dates, position,
// salary and note as listed.
subrecords::JobHistoryRow closingJob(const jobhistory::Row& row) {
    if (!row.from.isValid())
        throw AppError(errnum::CommandFailed,
                       QStringLiteral("The start date of the previous job is not a date: ") + row.fromText);
    const auto job = subrecords::filedJob(row, 0);
    if (!job)
        throw AppError(errnum::CommandFailed,
                       QStringLiteral("The salary of the previous job cannot be stored as listed: ") +
                           row.salary);
    return *job;
}

} // namespace

void frmemployee::cmdOK_Click() {
    saveAndClose();
}

bool frmemployee::saveAndClose() {
    Prompter& p = session_.prompter();
    if (earlyInsertLost())
        return false;
    // A save that failed or was refused keeps the window, and the user's edits, open for
    // another try or Cancel; an employee deleted by someone else closes it, once told.
    const SaveEnd end = saveRecord(p, [this] {
        try {
            return saveperson();
        } catch (const std::exception&) {
            // A lost early insert is told once, with what it means for this employee.
            if (earlyInsertLost())
                return SaveEnd::Kept;
            throw;
        }
    });
    switch (end) {
    case SaveEnd::Saved:
        saved_ = true;
        unload();
        return true;
    case SaveEnd::Gone:
        return true;
    case SaveEnd::Kept:
        break;
    }
    show();
    return false;
}

bool frmemployee::boxesReadable() {
    Prompter& p = session_.prompter();
    // A first aider's date qualified and the start date are read as dates; left empty,
    // the row's rules refuse them (rowPasses).
    QLineEdit* qualified = general_->Text35;
    if (general_->Check4->isChecked() && !qualified->text().trimmed().isEmpty() &&
        !isDate(qualified->text())) {
        refuseBox(p, qualified,
                  QStringLiteral("Please enter First Aider Qualification Date in the format ") +
                      session_.shortdate.hint());
        return false;
    }
    QLineEdit* start = jobDetails()->txtStartDate;
    if (!start->text().trimmed().isEmpty() && !isDate(start->text())) {
        refuseBox(p, start,
                  QStringLiteral("The Start Date \"") + start->text() +
                      QStringLiteral("\" is not a date. Please enter it in the format ") +
                      session_.shortdate.hint());
        return false;
    }
    return storedBoxesPass(CheckScope::Boxes);
}

bool frmemployee::rowPasses() {
    Prompter& p = session_.prompter();
    // The boxes have been read: a date box holds a date or nothing.
    if (general_->Check4->isChecked() && general_->Text35->text().trimmed().isEmpty()) {
        refuseBox(p, general_->Text35,
                  QStringLiteral("If you specify this employee as a first aider you must must enter the date "
                                 "they qualified"));
        return false;
    }
    if (general_->txtSurname->text().trimmed().isEmpty() || general_->txtFname->text().trimmed().isEmpty() ||
        jobDetails()->txtStartDate->text().trimmed().isEmpty()) {
        p.inform(
            QStringLiteral("You need to enter a Firstname,Surname and Startdate before saving an employee"));
        return false;
    }
    return storedBoxesPass(CheckScope::All) && jobHistoryPasses();
}

bool frmemployee::jobHistoryPasses() {
    const jobhistory::History::SavePlan plan = jobs_.planSave(employeeStart());
    if (plan.refusal == jobhistory::Refusal::None)
        return true;
    refuseSavePlan(plan);
    return false;
}

void frmemployee::refuseSavePlan(const jobhistory::History::SavePlan& plan) {
    QLineEdit* start = jobDetails()->txtStartDate;
    const QString with = QStringLiteral("With the Start Date ") + start->text().trimmed();
    const QString mend = QStringLiteral("Please correct the Start Date, or that job.");
    QString message;
    switch (plan.refusal) {
    case jobhistory::Refusal::NoDays:
        message = with +
                  QStringLiteral(" the job the employee began with would end on the day it begins, and a job "
                                 "of no days cannot be filed. Please correct the Start Date, or delete that "
                                 "job on the Job History page.");
        break;
    case jobhistory::Refusal::Clash:
        message = with +
                  QStringLiteral(" the job the employee began with would run over another job on the Job "
                                 "History page. ") +
                  mend;
        break;
    default:
        message = QStringLiteral("The job from ") + session_.shortdate.format(jobs_.at(plan.row).from) +
                  QStringLiteral(" on the Job History page starts before the Start Date ") +
                  start->text().trimmed() + QStringLiteral(": no job can begin before the employee. ") + mend;
        break;
    }
    refuseBox(session_.prompter(), start, message);
}

bool frmemployee::storedBoxesPass(CheckScope scope) {
    StoredBoxes boxes;
    boxes.dob = general_->txtDOB->text();
    JobDetailsPage* job = jobDetails();
    const LoadedJob& loaded = state_.loadedJob;
    boxes.company = jobPickBox(job->txtCompany, loaded.company, loaded.companyId);
    // The position and salary the job history's current job holds, which their boxes show.
    boxes.position = currentPositionBox();
    boxes.positionStored = state_.positionStored;
    boxes.department = jobPickBox(job->txtDepartment, loaded.department, loaded.departmentId);
    boxes.location = jobPickBox(job->txtLocation, loaded.location, loaded.locationId);
    boxes.salary = currentSalaryText();
    boxes.salaryStored = state_.salaryStored;
    boxes.daysHoliday = job->Text4->text();
    boxes.startDate = job->txtStartDate->text();
    boxes.allocationDate = car()->Text13->text();
    boxes.deallocationDate = car()->Text14->text();
    boxes.pensionFrom = benefits()->Text28->text();
    boxes.companyPercent = benefits()->Text25->text();
    boxes.employeePercent = benefits()->Text27->text();
    boxes.leaver = leaver()->Check3->isChecked();
    boxes.dateLeft = leaver()->Text6->text();
    boxes.exitInterviewDate = leaver()->Text9->text();

    // A box that cannot be stored as it stands is named, with what to type, and gets the
    // focus; the window stays as typed.
    auto refuse = [this](QWidget* box, const QString& message) {
        refuseBox(session_.prompter(), box, message);
        return false;
    };
    auto notInList = [&](QComboBox* box, const QString& things, const QString& thing,
                         const QString& otherwise) {
        return refuse(box, notListedMessage(box->currentText(), things, thing, otherwise));
    };
    auto notDate = [&](QLineEdit* box, const QString& caption) {
        return refuse(box, QStringLiteral("The ") + caption + QStringLiteral(" \"") + box->text() +
                               QStringLiteral("\" is not a date. Please enter it in the format ") +
                               session_.shortdate.hint() + QStringLiteral(", or leave the box empty"));
    };
    auto notPercent = [&](QLineEdit* box, const QString& caption) {
        return refuse(box, QStringLiteral("The ") + caption + QStringLiteral(" \"") + box->text() +
                               QStringLiteral("\" is not a number. Please enter the percentage in figures, "
                                              "for example 5, or leave the box empty"));
    };
    switch (checkStoredBoxes(boxes, session_.shortdate, scope)) {
    case StoredBoxCheck::Passed:
        return listBoxesPass();
    case StoredBoxCheck::DobNotDate:
        return notDate(general_->txtDOB, QStringLiteral("DOB"));
    case StoredBoxCheck::CompanyNotInList:
        return notInList(job->txtCompany, QStringLiteral("companies"), QStringLiteral("company"),
                         leaveEmpty(QStringLiteral("Company")));
    case StoredBoxCheck::PositionNotInList:
        // A stored position is changed, never emptied.
        return notInList(job->txtCompPos, QStringLiteral("positions"), QStringLiteral("position"),
                         boxes.positionStored ? QStringLiteral("add it with the New.. button beside it")
                                              : leaveEmpty(QStringLiteral("Position")));
    case StoredBoxCheck::PositionEmptied:
        return refuse(
            job->txtCompPos,
            QStringLiteral("The Position box cannot be left empty: the job history keeps each position "
                           "this employee held. Please pick the position from the list"));
    case StoredBoxCheck::DepartmentNotInList:
        return notInList(job->txtDepartment, QStringLiteral("departments"), QStringLiteral("department"),
                         leaveEmpty(QStringLiteral("Department")));
    case StoredBoxCheck::LocationNotInList:
        return notInList(job->txtLocation, QStringLiteral("locations"), QStringLiteral("location"),
                         leaveEmpty(QStringLiteral("Location")));
    case StoredBoxCheck::SalaryNotNumber:
    case StoredBoxCheck::SalaryTooManyDecimals:
        return refuse(job->Check1, salaryRefusal(readSalary(boxes.salary), boxes.salary));
    case StoredBoxCheck::SalaryEmptied:
        return refuse(job->Check1,
                      QStringLiteral("The Salary box cannot be left empty: the job history keeps each salary "
                                     "this employee was paid. Please enter the salary in figures, or 0 "
                                     "where none is paid"));
    case StoredBoxCheck::DaysHolidayNotWhole:
        return refuse(job->Text4,
                      QStringLiteral("The Days Holiday \"") + boxes.daysHoliday +
                          QStringLiteral("\" is not a whole number of days. Please enter the days "
                                         "in figures, for example 25, or leave the box empty"));
    case StoredBoxCheck::AllocationNotDate:
        return notDate(car_->Text13, QStringLiteral("Allocation Date"));
    case StoredBoxCheck::AllocationBeforeStart:
        return refuse(
            car_->Text13,
            QStringLiteral("You cannot enter a car allocation date before the employees startdate ") +
                boxes.startDate);
    case StoredBoxCheck::DeallocationNotDate:
        return notDate(car_->Text14, QStringLiteral("Deallocation Date"));
    case StoredBoxCheck::PensionFromNotDate:
        return notDate(benefits_->Text28, QStringLiteral("pension's Effective From date"));
    case StoredBoxCheck::CompanyPercentNotNumber:
        return notPercent(benefits_->Text25, QStringLiteral("Co Cont (Gross)"));
    case StoredBoxCheck::EmployeePercentNotNumber:
        return notPercent(benefits_->Text27, QStringLiteral("Emp Cont (Net)"));
    case StoredBoxCheck::DateLeftNotDate:
        return notDate(leaver_->Text6, QStringLiteral("Date Left"));
    case StoredBoxCheck::ExitInterviewNotDate:
        return notDate(leaver_->Text9, QStringLiteral("Exit Interview date"));
    }
    return false;
}

bool frmemployee::listBoxesPass() {
    struct ListBoxOf {
        QComboBox* box;
        const char* things;
        const char* caption;
    };
    const GeneralPage* g = general_;
    const JobDetailsPage* job = jobDetails();
    const CarPage* c = car();
    const BenefitsPage* b = benefits();
    QList<ListBoxOf> boxes = {
        {g->Combo1, "titles", "Title"},
        {g->txtMaritalstatus, "marital statuses", "Marital Status"},
        {g->txtDependents, "numbers of dependants", "Dependants"},
        {g->txtethorigin, "ethnic origins", "Ethnic origin"},
        {job->txtEmployment, "employment types", "Employment type"},
        {job->Combo3, "working hours", "Full/Part time"},
        {job->txtLineManager, "line managers", "Line manager"},
        {job->txtRecruitment, "recruitment methods", "Recruitment"},
        {c->combo9, "car categories", "Category"},
        {c->combo10, "car trades", "Car Trade"},
        {b->Combo4, "medical covers", "Medical Cover"},
        {b->Combo6, "life covers", "Life Cover"},
        {b->Combo5, "life levels", "Life Level"},
        {b->Combo7, "PHI covers", "PHI Cover"},
        {b->Combo8, "PHI levels", "PHI Level"},
    };
    // Only a leaver's interviewer is stored.
    if (leaver()->Check3->isChecked())
        boxes.append({leaver_->Combo2, "employees", "Interviewed by"});
    for (const ListBoxOf& l : boxes) {
        if (!listBoxPasses(session_.prompter(), l.box, QString::fromLatin1(l.things),
                           QString::fromLatin1(l.caption), true))
            return false;
    }
    return true;
}

namespace {

// Someone else changed the employee's current job since the job history this window changed
// was read (the employee's row and its filed periods as read then): the save stops, having
// written nothing.
struct CurrentJobMoved {
    PersonLoad stored;
    QList<jobhistory::Row> filed;
};

// The job history cannot be filed as it stands with the employee's row as the save would
// write it: the save stops, having written nothing. (OK's checks refuse such a row first.)
struct SavePlanRefused {
    jobhistory::History::SavePlan plan;
};

} // namespace

SaveEnd frmemployee::saveperson() {
    // Inside the early insert's transaction the save and the sub-records commit together.
    // A stored employee's current job is written only when this window changed it, and
    // then only over the current job its job history started from; the jobs it ends with
    // it.
    PersonStore::SaveResult result;
    const auto readBoxes = [this]() -> std::optional<Person> {
        if (!boxesReadable())
            return std::nullopt;
        return saveValues(false);
    };
    // The boxes then show the row the save would store, another user's values among them.
    const auto check = [this](const Person&) { return rowPasses(); };
    const auto write = [&](const Person& typed, const RowVersion& claim, bool writeRow) {
        // Planned with the start date the boxes show now, another user's among them.
        const jobhistory::History::SavePlan plan = jobs_.planSave(employeeStart());
        if (plan.refusal != jobhistory::Refusal::None)
            throw SavePlanRefused{plan};
        QList<subrecords::JobHistoryRow> filing;
        for (const jobhistory::Row& ended : plan.filing)
            filing.append(closingJob(ended));
        // The current job as the job history holds it now: meeting another user's current
        // job may have changed it since the boxes were read.
        Person person = typed;
        currentJobValues(person);
        // The current job's columns are written when they change what is stored, or jobs
        // end with them.
        const bool writeJob =
            !state_.storedAtOpen || !filing.isEmpty() || PersonStore::currentJobOf(person) != jobBase_;
        std::optional<PersonStore::CurrentJob> jobBase;
        if (state_.storedAtOpen && writeJob)
            jobBase = jobBase_;
        result = PersonStore(writeDb()).savePerson(state_.newEmployee ? 0 : personId(), person, filing, claim,
                                                   jobBase, writeRow, writeJob);
        // A current job changed under the row as read: read again, which tells what
        // became of the job history.
        if (result.currentJobChanged)
            return RowWritten{SaveOutcome::ChangedMeanwhile, {}};
        return RowWritten{result.outcome, result.version};
    };
    const auto readStored = [&]() -> std::optional<Versioned<PersonLoad>> {
        const int id = personId();
        std::optional<PersonLoad> row = PersonStore(writeDb()).load(id);
        if (!row)
            return std::nullopt;
        if (PersonStore::currentJobOf(row->person) != jobBase_) {
            const QList<jobhistory::Row> filed = storedJobRows(id);
            // A job made on the Job History page was worked out from the job the list
            // started from: it is put back on the job history as stored, and told.
            if (jobs_.hasPageChanges())
                throw CurrentJobMoved{*row, filed};
            // What the Job Details boxes changed meets the other user's current job as any
            // box does: the merge asks about a position or salary both changed.
            jobDetailsOnStoredJob(*row, filed);
        }
        return Versioned<PersonLoad>{*row, row->version};
    };
    SaveEnd end = SaveEnd::Kept;
    try {
        end = merge_.saveOver(session_.prompter(), readBoxes, check, write, readStored);
    } catch (const CurrentJobMoved& moved) {
        jobHistoryChangedMeanwhile(moved.stored, moved.filed);
        return SaveEnd::Kept;
    } catch (const SavePlanRefused& refused) {
        refuseSavePlan(refused.plan);
        return SaveEnd::Kept;
    }
    if (end != SaveEnd::Saved)
        return end;
    if (state_.openTransaction)
        commitPrivate();
    general_->Text3->setText(QString::number(result.personId));
    state_.newEmployee = false;
    return SaveEnd::Saved;
}

// ---- Early insert -----------------------------------------------------------------------

bool frmemployee::insertperson() {
    // Stored already (early or at load): a second row would duplicate the employee.
    if (!general_->Text3->text().trimmed().isEmpty())
        return true;
    const bool ok = guarded(session_.prompter(), [this] {
        if (privateConn_.isEmpty())
            privateConn_ = session_.openPrivateConnection();
        earlyInsert_.emplace(writeDb());
        state_.openTransaction = true;
        const Person values = saveValues(true);
        const int id = PersonStore(writeDb()).insertPerson(values);
        general_->Text3->setText(QString::number(id));
        state_.newEmployee = false;
    });
    if (!ok)
        rollbackPrivate();
    return ok;
}

void frmemployee::commitPrivate() {
    try {
        earlyInsert_->commit();
    } catch (const AppError&) {
        // A commit that fails ends the transaction: the early insert and its sub-records
        // are gone, and what the window shows can be saved as a new employee. (A lost
        // connection is left for the caller to find and tell.)
        if (Session::privateConnectionAlive(privateConn_))
            dropEarlyInsert();
        throw;
    }
    earlyInsert_.reset();
    Session::closePrivateConnection(privateConn_);
    privateConn_.clear();
    state_.openTransaction = false;
}

void frmemployee::rollbackPrivate() {
    // Rolls back without throwing: this runs while the window closes.
    earlyInsert_.reset();
    if (!privateConn_.isEmpty()) {
        Session::closePrivateConnection(privateConn_);
        privateConn_.clear();
    }
    state_.openTransaction = false;
}

bool frmemployee::earlyInsertLost() {
    if (privateConn_.isEmpty() || Session::privateConnectionAlive(privateConn_))
        return false;
    const QString name =
        QStringList{general_->txtFname->text().trimmed(), general_->txtSurname->text().trimmed()}.join(u' ');
    dropEarlyInsert();
    session_.prompter().inform(
        QStringLiteral("The connection to the database was lost, and with it the new employee ") + name +
        QStringLiteral(" and the records added to it: none of them were stored. What you typed on the pages "
                       "is still here; press OK to store the employee again, then add its records again."));
    return true;
}

void frmemployee::dropEarlyInsert() {
    rollbackPrivate();
    general_->Text3->clear();
    state_.newEmployee = true;
    state_.storedAtOpen = false;
    state_.salaryStored = false;
    state_.positionStored = false;
    // A row with a key stands for a record stored in the transaction that is gone. (A page
    // not made yet has shown no such row.)
    for (int row = jobs_.count() - 1; row > 0; --row) {
        if (jobs_.at(row).origin == jobhistory::Origin::Stored)
            jobs_.remove(row);
    }
    showJobHistory();
    for (ReportList* list :
         {notes_ ? notes_->ListView1 : nullptr, reprimands_ ? reprimands_->ListView3 : nullptr,
          appraisal_ ? appraisal_->ListView5 : nullptr, absence_ ? absence_->ListView6 : nullptr,
          documents_ ? documents_->ListView7 : nullptr, holidays_->ListView8}) {
        if (!list)
            continue;
        for (int row = list->count() - 1; row >= 0; --row) {
            if (!list->key(row).isEmpty())
                list->removeRow(row);
        }
    }
    holidaytotal();
}

void frmemployee::onPage(const std::function<void()>& op) {
    if (earlyInsertLost())
        return;
    op();
    earlyInsertLost();
}

} // namespace qf
