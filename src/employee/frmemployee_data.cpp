// Loading, saving and the early insert of the employee window.
#include "frmemployee.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "db.h"
#include "guard.h"
#include "reportlist.h"
#include "saveoverstored.h"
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
    guarded(session_.prompter(), std::forward<F>(f), [this](const AppError& e) { loadError(e); });
}

void frmemployee::loadperson(const QString& personnelno) {
    state_.loading = true;
    state_.newEmployee = false;

    bool isNumber = false;
    const int id = personnelno.trimmed().toInt(&isNumber);
    std::optional<PersonLoad> row;
    bool failed = false;
    if (isNumber && id > 0) {
        failed = !guarded(
            session_.prompter(), [&] { row = PersonStore(session_.db()).load(id); },
            [this](const AppError& e) { loadError(e); });
    }
    if (!row) {
        // One report for a missing employee, not one per field.
        if (!failed)
            loadError(AppError(errnum::NotFound, QStringLiteral("No employee has the Personnel Number ") +
                                                     personnelno.trimmed()));
        // Nothing stored stands behind this window, so OK may only insert.
        state_.newEmployee = true;
        showWindow();
        state_.loading = false;
        return;
    }
    state_.storedAtOpen = true;
    state_.rowVersion = row->version;
    fillPerson(*row);
    fillLists(id);
    showWindow();
    lengthofservice();
    state_.loading = false;
}

void frmemployee::fillPerson(const PersonLoad& row) {
    const ShortDate& sd = session_.shortdate;
    const Person& p = row.person;
    // NULL text leaves the control as the new window has it.
    auto text = [](QLineEdit* e, const QString& v) {
        if (!v.isNull())
            e->setText(v.trimmed());
    };
    auto comboText = [](QComboBox* c, const QString& v) {
        if (!v.isNull())
            c->setEditText(v.trimmed());
    };
    // A missing date shows as one blank, which the save turns into NULL again. (A date
    // fills the ten characters the box holds.)
    auto dateAndBlank = [&](QLineEdit* e, const std::optional<QDate>& d) {
        e->setText(d && d->isValid() ? sd.format(*d) : QStringLiteral(" "));
    };
    auto validDate = [](const std::optional<QDate>& d) { return d.value_or(QDate()); };

    if (!p.phone.isNull())
        Text36->setText(p.phone);
    Text3->setText(QString::number(row.personId));
    text(txtFname, p.firstNames);
    text(txtSurname, p.surname);
    setWindowTitle(employeeCaption(txtSurname->text(), txtFname->text(), Text3->text()));
    dateAndBlank(txtDOB, p.dob);
    comboText(txtMaritalstatus, p.maritalStatus);
    comboText(txtDependents, p.dependents);
    if (const QString ni = p.niNumber.trimmed(); !ni.isEmpty())
        txtNI->setText(ni);
    text(txtAddress1, p.address1);
    text(txtAddress2, p.address2);
    text(txtAddress3, p.address3);
    text(txtPCode, p.postCode);
    text(txtNOK1Name, p.nok1.name);
    text(txtNOK1Rel, p.nok1.relationship);
    text(txtNOK1add, p.nok1.address);
    text(txtNOK1HoPh, p.nok1.homePhone);
    text(txtNOK1MoPh, p.nok1.mobilePhone);
    text(txtNOK2Name, p.nok2.name);
    text(txtNOK2Rel, p.nok2.relationship);
    text(txtNOK2add, p.nok2.address);
    text(txtNOK2HoPh, p.nok2.homePhone);
    text(txtNOK2MoPh, p.nok2.mobilePhone);
    dateAndBlank(txtStartDate, p.startDate);
    comboText(txtEmployment, p.employmentType);
    comboText(txtRecruitment, p.recruitment);
    comboText(txtethorigin, p.ethOrigin);
    text(txtNationality, p.nationality);
    comboText(Combo1, p.title);
    if (p.firstAider) {
        Check4->setChecked(true);
        if (const QDate d = validDate(p.firstAiderDate); d.isValid())
            Text35->setText(sd.format(d));
    }
    comboText(txtLocation, row.locationName);
    comboText(txtDepartment, row.departmentName);
    comboText(txtCompany, row.companyName);
    comboText(txtCompPos, row.positionName);
    if (const QDate jh = validDate(p.jhDate); jh.isValid())
        Text5->setText(sd.format(jh));
    comboText(Combo4, p.medCover);
    text(Text29, p.medCoCost);
    text(Text30, p.medEmpCost);
    // A salary that was never entered loads as an empty box.
    if (p.salary)
        Check1->setText(plainNumber(p.salary->toString(4)));
    dateAndBlank(Text28, p.pensionFrom);
    text(Text25, p.compCon);
    text(Text27, p.empCon);
    // The figures are worked out from the salary and percentages just loaded.
    if (p.companyFigure)
        chkComp->setChecked(true);
    if (p.employeeFigure)
        chkEmp->setChecked(true);
    comboText(Combo6, p.lifeCover);
    comboText(Combo5, p.lifeLevel);
    comboText(Combo7, p.phiCover);
    comboText(Combo8, p.phiLevel);
    text(Text17, p.bankName);
    text(Text18, p.bankAddress1);
    text(Text19, p.bankAddress2);
    text(Text20, p.bankAddress3);
    text(Text31, p.bankPostCode);
    text(Text21, p.accountName);
    text(Text22, p.accountNo);
    text(Text23, p.sortCode);
    if (p.isManager)
        Check2->setChecked(true);
    comboText(txtLineManager, p.lineManager);
    comboText(Combo3, p.fullTime);
    text(Text8, p.empHours);
    text(Text4, p.daysHoliday);
    dateAndBlank(Text13, p.allocationDate);
    dateAndBlank(Text14, p.deallocationDate);
    text(Text15, p.regNo);
    text(Text16, p.carGrade);
    comboText(combo9, p.carCategory);
    comboText(combo10, p.carTrade);
    text(Text32, p.carTradeMoney);
    text(Text33, p.petrolAllowance);
    text(Text34, p.carAllowance);
    text(Text1, p.extNo);
    if (!p.jhNote.isNull())
        Text12->setPlainText(p.jhNote);
    if (p.hasLeft) {
        Check3->setChecked(true);
        const QDate left = validDate(p.finishDate);
        Text6->setText(left.isValid() ? sd.format(left) : QString());
        text(Text7, p.finReason);
        if (const QDate interview = validDate(p.exitIntDate); interview.isValid())
            Text9->setText(sd.format(interview));
        if (p.exitInterviewer)
            comboText(Combo2, *p.exitInterviewer);
        if (!p.exitNotes.isNull())
            Text11->setPlainText(p.exitNotes.trimmed());
    }
}

void frmemployee::fillLists(int id) {
    const subrecords::SubrecordStore store(session_.db());
    const ShortDate& sd = session_.shortdate;

    loadStep([&] { pages::fillNotes(ListView1, store.notes(id), sd); });
    loadStep([&] { pages::fillAppraisals(ListView5, store.appraisals(id), sd); });

    text41->setText(Text4->text());
    state_.holidayYear = todayText().right(4);
    pages::fillHolidayYears(pageContext(), combo11);
    combo11->setCurrentIndex(-1);
    combo11->setEditText(state_.holidayYear);
    loadStep(
        [&] { pages::fillHolidays(ListView8, store.holidaysOfYear(id, state_.holidayYear.toInt()), sd); });
    holidaytotal();

    // The current job lives in the Person row; it heads the list without a key.
    ListView2->addRow(
        {QString(),
         {Text5->text().isEmpty() ? txtStartDate->text() : Text5->text(), txtCompPos->currentText().trimmed(),
          Check1->text(), Text12->toPlainText().trimmed()}});
    loadStep([&] { pages::fillJobHistory(ListView2, store.jobHistory(id), sd); });
    loadStep([&] { pages::fillReprimands(ListView3, store.reprimands(id), sd); });
    loadStep([&] { pages::fillAbsences(ListView6, store.absences(id), sd); });
    loadStep([&] { pages::fillDocuments(ListView7, store.documents(id), sd); });
}

void frmemployee::holidaytotal() {
    pages::holidaytotal(holidayPage());
}

// ---- Job history list -------------------------------------------------------------------

QList<JobRow> frmemployee::jobRows() const {
    return subrecords::jobRows(ListView2);
}

void frmemployee::setJobRows(const QList<JobRow>& rows) {
    QList<ReportRow> out;
    for (const JobRow& r : rows)
        out.append({r.key, {r.text, r.position, r.salary, r.notes}});
    ListView2->setRows(std::move(out));
}

void frmemployee::syncJobHistory() {
    QList<JobRow> rows = jobRows();
    const QList<JobRow> before = rows;
    SyncInput in;
    in.storedAtOpen = state_.storedAtOpen;
    in.salaryChanged = state_.salaryChanged;
    in.positionChanged = state_.positionChanged;
    in.position = txtCompPos->currentText();
    in.salary = Check1->text();
    in.startDate = txtStartDate->text();
    in.today = session_.clock().today();
    SyncFlags flags{state_.jobHistoryChanged, state_.noSameDayChange};
    employee::syncJobHistory(rows, in, flags, session_.shortdate);
    state_.jobHistoryChanged = flags.jobHistoryChanged;
    state_.noSameDayChange = flags.noSameDayChange;
    if (rows != before) {
        // A change after a job-history Add is the save's to file again.
        state_.currentJobFiled = false;
        setJobRows(rows);
    }
}

// ---- Save -------------------------------------------------------------------------------

Person frmemployee::saveValues(bool earlyInsert) const {
    const ShortDate& sd = session_.shortdate;
    Person p;
    // Blank stores NULL, a date stores the date, anything else leaves the column alone.
    auto dateRule = [&](const QString& t) -> std::optional<QDate> {
        if (t.trimmed().isEmpty())
            return QDate();
        if (const QDate d = sd.parse(t); d.isValid())
            return d;
        return std::nullopt;
    };
    // A date stored when it is one; otherwise the column stays as it is.
    auto validOnly = [&](const QString& t) -> std::optional<QDate> {
        if (const QDate d = sd.parse(t); d.isValid())
            return d;
        return std::nullopt;
    };
    auto idRule = [&](QComboBox* c, const std::optional<int>& kept, bool useKept) {
        return useKept && kept ? kept : selectedId(c);
    };

    p.title = Combo1->currentText();
    p.firstNames = txtFname->text().trimmed();
    p.surname = txtSurname->text().trimmed();
    p.dob = dateRule(txtDOB->text());
    p.maritalStatus = txtMaritalstatus->currentText().trimmed();
    p.dependents = txtDependents->currentText().trimmed();
    // The mask's hyphens alone are no number.
    const QString ni = txtNI->text();
    bool anyTyped = false;
    for (const QChar c : ni)
        anyTyped = anyTyped || c.isLetterOrNumber();
    p.niNumber = anyTyped ? ni : QString();
    p.address1 = txtAddress1->text().trimmed();
    p.address2 = txtAddress2->text().trimmed();
    p.address3 = txtAddress3->text().trimmed();
    p.postCode = txtPCode->text().trimmed();
    p.phone = Text36->text();
    p.nationality = txtNationality->text().trimmed();
    p.ethOrigin = txtethorigin->currentText().trimmed();
    p.firstAider = Check4->isChecked();
    p.firstAiderDate = Check4->isChecked() ? validOnly(Text35->text().trimmed()) : QDate();
    p.companyId = idRule(txtCompany, state_.keptCompany, !earlyInsert);
    p.positionId = idRule(txtCompPos, state_.keptPosition, true);
    p.departmentId = idRule(txtDepartment, state_.keptDepartment, true);
    p.locationId = idRule(txtLocation, state_.keptLocation, true);
    p.extNo = Text1->text().trimmed();
    p.salary = numberValue(Check1->text());
    p.employmentType = txtEmployment->currentText().trimmed();
    p.fullTime = Combo3->currentText().trimmed();
    p.isManager = Check2->isChecked();
    p.lineManager = txtLineManager->currentText().trimmed();
    p.recruitment = txtRecruitment->currentText().trimmed();
    p.startDate = dateRule(txtStartDate->text());
    p.empHours = Text8->text().trimmed();
    p.daysHoliday = Text4->text().trimmed();
    p.jhDate = dateRule(Text5->text());
    p.jhNote = Text12->toPlainText().trimmed();
    p.medCover = Combo4->currentText().trimmed();
    p.medCoCost = Text29->text().trimmed();
    p.medEmpCost = Text30->text().trimmed();
    p.pensionFrom = dateRule(Text28->text());
    p.compCon = Text25->text().trimmed();
    p.empCon = Text27->text().trimmed();
    // The early insert stores no worked-out figures; OK stores them with the rest.
    p.companyFigure = !earlyInsert && chkComp->isChecked();
    p.employeeFigure = !earlyInsert && chkEmp->isChecked();
    p.lifeCover = Combo6->currentText().trimmed();
    p.lifeLevel = Combo5->currentText().trimmed();
    p.phiCover = Combo7->currentText().trimmed();
    p.phiLevel = Combo8->currentText().trimmed();
    p.bankName = Text17->text().trimmed();
    p.bankAddress1 = Text18->text().trimmed();
    p.bankAddress2 = Text19->text().trimmed();
    p.bankAddress3 = Text20->text().trimmed();
    p.bankPostCode = Text31->text().trimmed();
    p.accountName = Text21->text().trimmed();
    p.accountNo = Text22->text().trimmed();
    p.sortCode = Text23->text().trimmed();
    p.allocationDate = dateRule(Text13->text());
    p.deallocationDate = dateRule(Text14->text());
    p.regNo = Text15->text().trimmed();
    p.carGrade = Text16->text().trimmed();
    p.carCategory = combo9->currentText().trimmed();
    p.carTrade = combo10->currentText().trimmed();
    p.carTradeMoney = Text32->text().trimmed();
    p.petrolAllowance = Text33->text().trimmed();
    p.carAllowance = Text34->text().trimmed();
    p.nok1 = {txtNOK1Name->text().trimmed(), txtNOK1Rel->text().trimmed(), txtNOK1add->text().trimmed(),
              txtNOK1HoPh->text().trimmed(), txtNOK1MoPh->text().trimmed()};
    p.nok2 = {txtNOK2Name->text().trimmed(), txtNOK2Rel->text().trimmed(), txtNOK2add->text().trimmed(),
              txtNOK2HoPh->text().trimmed(), txtNOK2MoPh->text().trimmed()};
    p.hasLeft = Check3->isChecked();
    if (Check3->isChecked()) {
        p.finishDate = validOnly(Text6->text());
        p.finReason = Text7->text();
        p.exitIntDate = validOnly(Text9->text());
        p.exitInterviewer = Combo2->currentText();
        p.exitNotes = Text11->toPlainText();
    } else {
        // No leaver: no leaving date, reason, interview or notes.
        p.finishDate = QDate();
        p.exitIntDate = QDate();
    }
    return p;
}

namespace {

// The list row of a job that ends, as the row the save files for it.
subrecords::JobHistoryRow closingJob(const JobRow& row, const ClosingRow& plan, const ShortDate& sd,
                                     const QDate& today) {
    auto date = [&](const QString& text, const QString& what) {
        if (text.trimmed().isEmpty())
            return QDate();
        const QDate d = sd.parse(text);
        if (!d.isValid())
            throw AppError(errnum::CommandFailed, QStringLiteral("The ") + what +
                                                      QStringLiteral(" of the previous job is not a date: ") +
                                                      text);
        return d;
    };
    const QDate from = date(plan.fromText, QStringLiteral("start date"));
    const QDate to = plan.toText.isEmpty() ? today : date(plan.toText, QStringLiteral("end date"));
    const auto job = subrecords::filedJob(row, 0, from, to);
    if (!job)
        throw AppError(errnum::CommandFailed,
                       QStringLiteral("The salary of the previous job is not a number: ") + row.salary);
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
    if (Check4->isChecked() && !isDate(Text35->text())) {
        p.inform(QStringLiteral(
            "If you specify this employee as a first aider you must must enter the date they qualified"));
        return false;
    }
    if (txtSurname->text().trimmed().isEmpty() || txtFname->text().trimmed().isEmpty() ||
        !isDate(txtStartDate->text())) {
        p.inform(
            QStringLiteral("You need to enter a Firstname,Surname and Startdate before saving an employee"));
        return false;
    }
    // A salary that is no number would be left unsaved without a word ("£25,000", "1e5").
    if (!Check1->text().trimmed().isEmpty() && !numberValue(Check1->text())) {
        p.inform(QStringLiteral("The salary \"") + Check1->text() +
                 QStringLiteral("\" is not a number. Please enter it in figures only, for example 25000.50"));
        MultiPage1->setCurrentIndex(1);
        Check1->setFocus();
        return false;
    }
    const QDate allocated = session_.shortdate.parse(Text13->text());
    const QDate start = session_.shortdate.parse(txtStartDate->text());
    if (allocated.isValid() && start.isValid() && start > allocated) {
        p.inform(QStringLiteral("You cannot enter a car allocation date before the employees startdate ") +
                 txtStartDate->text());
        Text13->clear();
    }
    // A save that failed or was refused keeps the window, and the user's edits, open for
    // another try or Cancel.
    bool stored = false;
    const bool ok = guarded(
        p, [&] { stored = saveperson(); },
        [&](const AppError& error) {
            // A lost early insert is told once, with what it means for this employee.
            if (!earlyInsertLost())
                showErrorCode(p, error);
        });
    if (!ok || !stored) {
        show();
        return false;
    }
    saved_ = true;
    unload();
    return true;
}

bool frmemployee::saveperson() {
    // Showing the Job History page runs the sync, which the closing row is taken from.
    if (MultiPage1->currentIndex() != 4)
        MultiPage1->setCurrentIndex(4);

    Person values = saveValues(false);
    const QList<JobRow> rows = jobRows();
    ClosingInput in;
    in.storedAtOpen = state_.storedAtOpen;
    in.salaryChanged = state_.salaryChanged;
    in.positionChanged = state_.positionChanged;
    in.jobHistoryChanged = state_.jobHistoryChanged;
    in.noSameDayChange = state_.noSameDayChange;
    in.positionKept = state_.keptPosition.has_value();
    in.positionSelected = selectedId(txtCompPos).has_value();
    in.salaryIsNumber = numberValue(Check1->text()).has_value();
    // A job change that the job-history page has filed already has no closing row left.
    const ClosingPlan plan = state_.currentJobFiled ? ClosingPlan{} : planClosingRow(rows, in);
    const QDate today = session_.clock().today();
    std::optional<subrecords::JobHistoryRow> job;
    if (plan.row)
        job = closingJob(rows.at(plan.row->sourceRow), *plan.row, session_.shortdate, today);
    if (plan.resetCurrentJob) {
        values.jhDate = today;
        values.jhNote = QString();
    }

    // Inside the early insert's transaction the save and the sub-records commit together.
    // An employee loaded from the database is saved only over the row as it was loaded,
    // unless the user chooses to write over what someone else saved meanwhile.
    const int id = state_.newEmployee ? 0 : personId();
    RowVersion loaded;
    if (!state_.rowVersion.isEmpty())
        loaded = state_.rowVersion;
    PersonStore::SaveResult result;
    if (!saveOverStored(session_.prompter(), QStringLiteral("employee"), loaded, [&](const RowVersion& version) {
            result = PersonStore(writeDb()).savePerson(id, values, job, version);
            return result.outcome;
        }))
        return false;
    if (state_.openTransaction)
        commitPrivate();
    Text3->setText(QString::number(result.personId));
    state_.newEmployee = false;
    return true;
}

// ---- Early insert -----------------------------------------------------------------------

bool frmemployee::insertperson() {
    // Stored already (early or at load): a second row would duplicate the employee.
    if (!Text3->text().trimmed().isEmpty())
        return true;
    const bool ok = guarded(session_.prompter(), [this] {
        if (privateConn_.isEmpty())
            privateConn_ = session_.openPrivateConnection();
        earlyInsert_.emplace(writeDb());
        state_.openTransaction = true;
        const int id = PersonStore(writeDb()).insertPerson(saveValues(true));
        Text3->setText(QString::number(id));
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
    const QString name = QStringList{txtFname->text().trimmed(), txtSurname->text().trimmed()}.join(u' ');
    dropEarlyInsert();
    session_.prompter().inform(
        QStringLiteral("The connection to the database was lost, and with it the new employee ") + name +
        QStringLiteral(" and the records added to it: none of them were stored. What you typed on the pages "
                       "is still here; press OK to store the employee again, then add its records again."));
    return true;
}

void frmemployee::dropEarlyInsert() {
    rollbackPrivate();
    Text3->clear();
    state_.newEmployee = true;
    state_.storedAtOpen = false;
    // A row with a key stands for a record stored in the transaction that is gone.
    for (ReportList* list : {ListView1, ListView2, ListView3, ListView5, ListView6, ListView7, ListView8}) {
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
