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

namespace {

QString trimmedOrEmpty(const QVariant& v) {
    return v.isNull() ? QString() : v.toString().trimmed();
}

void setValue(PersonValues& values, const QString& column, const QVariant& value) {
    for (auto& pair : values) {
        if (pair.first.compare(column, Qt::CaseInsensitive) == 0) {
            pair.second = value;
            return;
        }
    }
    values.append({column, value});
}

} // namespace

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
    // NULL text leaves the control as the new window has it.
    auto text = [&](QLineEdit* e, const char* column) {
        const QVariant v = row.value(column);
        if (!v.isNull())
            e->setText(v.toString().trimmed());
    };
    auto comboText = [&](QComboBox* c, const QVariant& v) {
        if (!v.isNull())
            c->setEditText(v.toString().trimmed());
    };
    // A missing date shows as one blank, which the save turns into NULL again. (A date
    // fills the ten characters the box holds.)
    auto dateAndBlank = [&](QLineEdit* e, const char* column) {
        const QDate d = row.value(column).toDate();
        e->setText(d.isValid() ? sd.format(d) : QStringLiteral(" "));
    };
    auto tick = [&](QCheckBox* c, const char* column) {
        if (row.value(column).toInt() == 1)
            c->setChecked(true);
    };

    const QVariant phone = row.value("phone");
    if (!phone.isNull())
        Text36->setText(phone.toString());
    Text3->setText(row.value("Person_ID").toString().trimmed());
    text(txtFname, "FirstNames");
    text(txtSurname, "Surname");
    setWindowTitle(employeeCaption(txtSurname->text(), txtFname->text(), Text3->text()));
    dateAndBlank(txtDOB, "DOB");
    comboText(txtMaritalstatus, row.value("MaritalStatus"));
    comboText(txtDependents, row.value("Dependents"));
    const QString ni = trimmedOrEmpty(row.value("NI_Number"));
    if (!ni.isEmpty())
        txtNI->setText(ni);
    text(txtAddress1, "address1");
    text(txtAddress2, "address2");
    text(txtAddress3, "address3");
    text(txtPCode, "PostCode");
    text(txtNOK1Name, "NOK1_Name");
    text(txtNOK1Rel, "NOK1_Relationship");
    text(txtNOK1add, "NOK1_Address");
    text(txtNOK1HoPh, "NOK1_Home_PH");
    text(txtNOK1MoPh, "NOK1_Mobile_PH");
    text(txtNOK2Name, "NOK2_Name");
    text(txtNOK2Rel, "NOK2_Relationship");
    text(txtNOK2add, "NOK2_Address");
    text(txtNOK2HoPh, "NOK2_Home_PH");
    text(txtNOK2MoPh, "NOK2_Mobile_PH");
    dateAndBlank(txtStartDate, "StartDate");
    comboText(txtEmployment, row.value("Employment_Type"));
    comboText(txtRecruitment, row.value("Recruitment"));
    comboText(txtethorigin, row.value("EthOrigin"));
    text(txtNationality, "Nationality");
    comboText(Combo1, row.value("Title"));
    if (row.value("firstaider").toInt() == 1) {
        Check4->setChecked(true);
        const QDate d = row.value("firstaiderdate").toDate();
        if (d.isValid())
            Text35->setText(sd.format(d));
    }
    comboText(txtLocation, row.locationName);
    comboText(txtDepartment, row.departmentName);
    comboText(txtCompany, row.companyName);
    comboText(txtCompPos, row.positionName);
    const QDate jh = row.value("JHDate").toDate();
    if (jh.isValid())
        Text5->setText(sd.format(jh));
    comboText(Combo4, row.value("MedCover"));
    text(Text29, "MedCoCost");
    text(Text30, "MedEmpCost");
    // A salary that was never entered loads as an empty box.
    if (const auto salary = Money::fromVariant(row.value("Salary")))
        Check1->setText(plainNumber(salary->toString(4)));
    dateAndBlank(Text28, "PensionEF");
    text(Text25, "CompCon");
    text(Text27, "EmpCon");
    // The figures are worked out from the salary and percentages just loaded.
    tick(chkComp, "blncompfig");
    tick(chkEmp, "blnempfig");
    comboText(Combo6, row.value("LifeCover"));
    comboText(Combo5, row.value("LifeLevel"));
    comboText(Combo7, row.value("PHICover"));
    comboText(Combo8, row.value("PHILevel"));
    text(Text17, "BankName");
    text(Text18, "BankADD1");
    text(Text19, "BankADD2");
    text(Text20, "BankADD3");
    text(Text31, "BankPC");
    text(Text21, "AccName");
    text(Text22, "AccNo");
    text(Text23, "SortCode");
    tick(Check2, "IsManager");
    comboText(txtLineManager, row.value("Line_Manager"));
    comboText(Combo3, row.value("FullTime"));
    text(Text8, "EmpHours");
    text(Text4, "DaysHoliday");
    dateAndBlank(Text13, "AllocationDate");
    dateAndBlank(Text14, "DeAllocationDate");
    text(Text15, "RegNo");
    text(Text16, "CarGrade");
    comboText(combo9, row.value("CarCategory"));
    comboText(combo10, row.value("CarTrade"));
    text(Text32, "CarTradeMoney");
    text(Text33, "PetrolAllowance");
    text(Text34, "CarAllowance");
    text(Text1, "ExtNo");
    const QVariant note = row.value("jhnote");
    if (!note.isNull())
        Text12->setPlainText(note.toString());
    if (row.value("HasLeft").toInt() == 1) {
        Check3->setChecked(true);
        const QDate left = row.value("FinishDate").toDate();
        Text6->setText(left.isValid() ? sd.format(left) : QString());
        text(Text7, "FinReason");
        const QDate interview = row.value("ExitIntDate").toDate();
        if (interview.isValid())
            Text9->setText(sd.format(interview));
        comboText(Combo2, row.value("ExitInt"));
        const QVariant notes = row.value("ExitNotes");
        if (!notes.isNull())
            Text11->setPlainText(notes.toString().trimmed());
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

PersonValues frmemployee::saveValues(bool earlyInsert) const {
    const ShortDate& sd = session_.shortdate;
    PersonValues v;
    auto trim = [&](const char* column, const QString& t) {
        v.append({QString::fromLatin1(column), t.trimmed()});
    };
    auto asTyped = [&](const char* column, const QString& t) { v.append({QString::fromLatin1(column), t}); };
    auto flag = [&](const char* column, const QCheckBox* c) {
        v.append({QString::fromLatin1(column), c->isChecked() ? 1 : 0});
    };
    // Blank stores NULL, a date stores the date, anything else leaves the column alone.
    auto dateRule = [&](const char* column, const QString& t) {
        if (t.trimmed().isEmpty())
            v.append({QString::fromLatin1(column), nullDate()});
        else if (const QDate d = sd.parse(t); d.isValid())
            v.append({QString::fromLatin1(column), d});
    };
    auto idRule = [&](const char* column, QComboBox* c, const std::optional<int>& kept, bool useKept) {
        if (useKept && kept)
            v.append({QString::fromLatin1(column), *kept});
        else if (const auto id = selectedId(c))
            v.append({QString::fromLatin1(column), *id});
    };

    asTyped("Title", Combo1->currentText());
    trim("FirstNames", txtFname->text());
    trim("Surname", txtSurname->text());
    dateRule("DOB", txtDOB->text());
    trim("MaritalStatus", txtMaritalstatus->currentText());
    trim("Dependents", txtDependents->currentText());
    // The mask's hyphens alone are no number.
    const QString ni = txtNI->text();
    bool anyTyped = false;
    for (const QChar c : ni)
        anyTyped = anyTyped || c.isLetterOrNumber();
    asTyped("NI_Number", anyTyped ? ni : QString());
    trim("address1", txtAddress1->text());
    trim("address2", txtAddress2->text());
    trim("address3", txtAddress3->text());
    trim("PostCode", txtPCode->text());
    asTyped("phone", Text36->text());
    trim("Nationality", txtNationality->text());
    trim("EthOrigin", txtethorigin->currentText());
    flag("firstaider", Check4);
    if (Check4->isChecked()) {
        if (const QDate d = sd.parse(Text35->text().trimmed()); d.isValid())
            v.append({QStringLiteral("firstaiderdate"), d});
    } else {
        v.append({QStringLiteral("firstaiderdate"), nullDate()});
    }
    idRule("Company_ID", txtCompany, state_.keptCompany, !earlyInsert);
    idRule("Position_ID", txtCompPos, state_.keptPosition, true);
    idRule("Department_ID", txtDepartment, state_.keptDepartment, true);
    idRule("Location_ID", txtLocation, state_.keptLocation, true);
    trim("ExtNo", Text1->text());
    if (const auto salary = numberValue(Check1->text()))
        v.append({QStringLiteral("Salary"), salary->toVariant()});
    trim("Employment_Type", txtEmployment->currentText());
    trim("FullTime", Combo3->currentText());
    flag("IsManager", Check2);
    trim("Line_Manager", txtLineManager->currentText());
    trim("Recruitment", txtRecruitment->currentText());
    dateRule("StartDate", txtStartDate->text());
    trim("EmpHours", Text8->text());
    trim("DaysHoliday", Text4->text());
    dateRule("JHDate", Text5->text());
    trim("jhnote", Text12->toPlainText());
    trim("MedCover", Combo4->currentText());
    trim("MedCoCost", Text29->text());
    trim("MedEmpCost", Text30->text());
    dateRule("PensionEF", Text28->text());
    trim("CompCon", Text25->text());
    trim("EmpCon", Text27->text());
    if (!earlyInsert) {
        flag("blncompfig", chkComp);
        flag("blnempfig", chkEmp);
    }
    trim("LifeCover", Combo6->currentText());
    trim("LifeLevel", Combo5->currentText());
    trim("PHICover", Combo7->currentText());
    trim("PHILevel", Combo8->currentText());
    trim("BankName", Text17->text());
    trim("BankADD1", Text18->text());
    trim("BankADD2", Text19->text());
    trim("BankADD3", Text20->text());
    trim("BankPC", Text31->text());
    trim("AccName", Text21->text());
    trim("AccNo", Text22->text());
    trim("SortCode", Text23->text());
    dateRule("AllocationDate", Text13->text());
    dateRule("DeAllocationDate", Text14->text());
    trim("RegNo", Text15->text());
    trim("CarGrade", Text16->text());
    trim("CarCategory", combo9->currentText());
    trim("CarTrade", combo10->currentText());
    trim("CarTradeMoney", Text32->text());
    trim("PetrolAllowance", Text33->text());
    trim("CarAllowance", Text34->text());
    trim("NOK1_Name", txtNOK1Name->text());
    trim("NOK1_Relationship", txtNOK1Rel->text());
    trim("NOK1_Address", txtNOK1add->text());
    trim("NOK1_Home_PH", txtNOK1HoPh->text());
    trim("NOK1_Mobile_PH", txtNOK1MoPh->text());
    trim("NOK2_Name", txtNOK2Name->text());
    trim("NOK2_Relationship", txtNOK2Rel->text());
    trim("NOK2_Address", txtNOK2add->text());
    trim("NOK2_Home_PH", txtNOK2HoPh->text());
    trim("NOK2_Mobile_PH", txtNOK2MoPh->text());
    flag("HasLeft", Check3);
    if (Check3->isChecked()) {
        if (const QDate d = sd.parse(Text6->text()); d.isValid())
            v.append({QStringLiteral("FinishDate"), d});
        asTyped("FinReason", Text7->text());
        if (const QDate d = sd.parse(Text9->text()); d.isValid())
            v.append({QStringLiteral("ExitIntDate"), d});
        asTyped("ExitInt", Combo2->currentText());
        asTyped("ExitNotes", Text11->toPlainText());
    } else if (!earlyInsert) {
        v.append({QStringLiteral("FinishDate"), nullDate()});
        asTyped("FinReason", QString());
        v.append({QStringLiteral("ExitIntDate"), nullDate()});
        v.append({QStringLiteral("ExitInt"), nullText()});
        asTyped("ExitNotes", QString());
    }
    return v;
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

    PersonValues values = saveValues(false);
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
        setValue(values, QStringLiteral("JHDate"), today);
        setValue(values, QStringLiteral("jhnote"), QString());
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
