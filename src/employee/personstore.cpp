/*
 * Maps the Person struct onto the Person table through tables of column names and member pointers.
 * The load's select list, its reading and a save's column list all come from the same arrays in
 * the same order. load selects the row together with its version and lookup names. insertPerson
 * and updatePerson each write inside a write scope. savePerson adds the version claim, the
 * current-job recheck and the job-history rows, all in one scope that is committed only at its
 * end. An optional member left empty means a save leaves that column as stored.
 */
#include "personstore.h"

#include <tuple>
#include <utility>

#include <QList>
#include <QStringList>

#include "db.h"
#include "errors.h"
#include "subrecordstore.h"

namespace qf {

namespace {

// Every column of the Person row that the window reads and writes, each named once with
// its member. The load selects them in this order; a save writes them under these names.
struct TextColumn {
    const char* name;
    QString Person::*member;
};
// The order here is the order of the select list and of readPerson's reads. A column added to any
// of these arrays joins the load and every save without further code.
const TextColumn kTexts[] = {
    {"Title", &Person::title},
    {"FirstNames", &Person::firstNames},
    {"Surname", &Person::surname},
    {"MaritalStatus", &Person::maritalStatus},
    {"Dependents", &Person::dependents},
    {"NI_Number", &Person::niNumber},
    {"address1", &Person::address1},
    {"address2", &Person::address2},
    {"address3", &Person::address3},
    {"PostCode", &Person::postCode},
    {"phone", &Person::phone},
    {"Nationality", &Person::nationality},
    {"EthOrigin", &Person::ethOrigin},
    {"ExtNo", &Person::extNo},
    {"Employment_Type", &Person::employmentType},
    {"FullTime", &Person::fullTime},
    {"Line_Manager", &Person::lineManager},
    {"Recruitment", &Person::recruitment},
    {"EmpHours", &Person::empHours},
    {"DaysHoliday", &Person::daysHoliday},
    {"jhnote", &Person::jhNote},
    {"MedCover", &Person::medCover},
    {"MedCoCost", &Person::medCoCost},
    {"MedEmpCost", &Person::medEmpCost},
    {"CompCon", &Person::compCon},
    {"EmpCon", &Person::empCon},
    {"LifeCover", &Person::lifeCover},
    {"LifeLevel", &Person::lifeLevel},
    {"PHICover", &Person::phiCover},
    {"PHILevel", &Person::phiLevel},
    {"BankName", &Person::bankName},
    {"BankADD1", &Person::bankAddress1},
    {"BankADD2", &Person::bankAddress2},
    {"BankADD3", &Person::bankAddress3},
    {"BankPC", &Person::bankPostCode},
    {"AccName", &Person::accountName},
    {"AccNo", &Person::accountNo},
    {"SortCode", &Person::sortCode},
    {"RegNo", &Person::regNo},
    {"CarGrade", &Person::carGrade},
    {"CarCategory", &Person::carCategory},
    {"CarTrade", &Person::carTrade},
    {"CarTradeMoney", &Person::carTradeMoney},
    {"PetrolAllowance", &Person::petrolAllowance},
    {"CarAllowance", &Person::carAllowance},
    {"FinReason", &Person::finReason},
    {"ExitNotes", &Person::exitNotes},
};

// Two steps of member pointer: kin picks nok1 or nok2 from the Person, and member picks the field
// within it.
struct KinColumn {
    const char* name;
    NextOfKin Person::*kin;
    QString NextOfKin::*member;
};
const KinColumn kKin[] = {
    {"NOK1_Name", &Person::nok1, &NextOfKin::name},
    {"NOK1_Relationship", &Person::nok1, &NextOfKin::relationship},
    {"NOK1_Address", &Person::nok1, &NextOfKin::address},
    {"NOK1_Home_PH", &Person::nok1, &NextOfKin::homePhone},
    {"NOK1_Mobile_PH", &Person::nok1, &NextOfKin::mobilePhone},
    {"NOK2_Name", &Person::nok2, &NextOfKin::name},
    {"NOK2_Relationship", &Person::nok2, &NextOfKin::relationship},
    {"NOK2_Address", &Person::nok2, &NextOfKin::address},
    {"NOK2_Home_PH", &Person::nok2, &NextOfKin::homePhone},
    {"NOK2_Mobile_PH", &Person::nok2, &NextOfKin::mobilePhone},
};

// Empty leaves the column as stored; a present date is written through dateOrNull.
struct DateColumn {
    const char* name;
    std::optional<QDate> Person::*member;
};
const DateColumn kDates[] = {
    {"DOB", &Person::dob},
    {"firstaiderdate", &Person::firstAiderDate},
    {"StartDate", &Person::startDate},
    {"JHDate", &Person::jhDate},
    {"PensionEF", &Person::pensionFrom},
    {"AllocationDate", &Person::allocationDate},
    {"DeAllocationDate", &Person::deallocationDate},
    {"FinishDate", &Person::finishDate},
    {"ExitIntDate", &Person::exitIntDate},
};

struct FlagColumn {
    const char* name;
    bool Person::*member;
};
const FlagColumn kFlags[] = {
    {"firstaider", &Person::firstAider},    {"IsManager", &Person::isManager},
    {"blncompfig", &Person::companyFigure}, {"blnempfig", &Person::employeeFigure},
    {"HasLeft", &Person::hasLeft},
};

// Empty leaves the column as stored; kNoId writes a null id, and any other value writes the id.
struct IdColumn {
    const char* name;
    std::optional<int> Person::*member;
};
const IdColumn kIds[] = {
    {"Company_ID", &Person::companyId},
    {"Position_ID", &Person::positionId},
    {"Department_ID", &Person::departmentId},
    {"Location_ID", &Person::locationId},
};

// Salary has three states on save: a salary writes its value, no salary with salaryBlank writes a
// null, and neither leaves the stored value.
constexpr const char* kSalary = "Salary";
// Written on every save: when there is no interviewer, a null is written.
constexpr const char* kExitInterviewer = "ExitInt";

// The columns above, in the order the load reads them.
QString selectedColumns() {
    QStringList out;
    // The p. prefix matches the Person alias in load's query.
    auto add = [&](const char* name) { out << QStringLiteral("p.") + QLatin1String(name); };
    for (const TextColumn& c : kTexts)
        add(c.name);
    for (const KinColumn& c : kKin)
        add(c.name);
    for (const DateColumn& c : kDates)
        add(c.name);
    for (const FlagColumn& c : kFlags)
        add(c.name);
    for (const IdColumn& c : kIds)
        add(c.name);
    add(kSalary);
    add(kExitInterviewer);
    return out.join(u", ");
}

// A NULL text reads as a null text, a stored empty one as "".
QString nullableText(const QVariant& v) {
    if (v.isNull())
        return QString();
    const QString s = v.toString();
    // A non-null value whose text is null still reads as an empty text.
    return s.isNull() ? QStringLiteral("") : s;
}

// Reads the columns of selectedColumns() from that column on.
Person readPerson(const Sql& q, int column) {
    Person p;
    // column advances once per read in the arrays' order, which keeps it in step with
    // selectedColumns(); reading in any other order would put values into the wrong members.
    for (const TextColumn& c : kTexts)
        p.*c.member = nullableText(q.value(column++));
    for (const KinColumn& c : kKin)
        (p.*c.kin).*c.member = nullableText(q.value(column++));
    // A NULL date reads as an invalid QDate that still fills the optional, so a loaded person
    // saved back writes every date column.
    for (const DateColumn& c : kDates)
        p.*c.member = q.value(column++).toDate();
    // Only a stored 1 is true; NULL or any other number reads as false.
    for (const FlagColumn& c : kFlags)
        p.*c.member = q.value(column++).toInt() == 1;
    for (const IdColumn& c : kIds) {
        const QVariant v = q.value(column++);
        // A NULL id stays empty, so saving the loaded person back leaves that column as it is.
        p.*c.member = v.isNull() ? std::nullopt : std::optional<int>(v.toInt());
    }
    p.salary = Money::fromVariant(q.value(column++));
    const QVariant interviewer = q.value(column++);
    if (!interviewer.isNull())
        p.exitInterviewer = nullableText(interviewer);
    return p;
}

// The columns a save writes with their values; a column the save leaves as stored is
// not among them.
QList<std::pair<const char*, QVariant>> writtenColumns(const Person& p) {
    QList<std::pair<const char*, QVariant>> out;
    for (const TextColumn& c : kTexts)
        out.append({c.name, textValue(p.*c.member)});
    for (const KinColumn& c : kKin)
        out.append({c.name, textValue((p.*c.kin).*c.member)});
    for (const DateColumn& c : kDates) {
        if (const std::optional<QDate>& d = p.*c.member)
            out.append({c.name, dateOrNull(*d)});
    }
    for (const FlagColumn& c : kFlags)
        out.append({c.name, p.*c.member ? 1 : 0});
    for (const IdColumn& c : kIds) {
        if (const std::optional<int>& id = p.*c.member)
            out.append({c.name, *id == kNoId ? nullInt() : QVariant(*id)});
    }
    if (p.salary)
        out.append({kSalary, p.salary->toVariant()});
    else if (p.salaryBlank)
        out.append({kSalary, nullText()});
    out.append({kExitInterviewer, p.exitInterviewer ? textValue(*p.exitInterviewer) : nullText()});
    return out;
}

// The columns of the current job, which the job history heads.
bool isJobColumn(const char* name) {
    // These four columns go with the job flag of updatePersonRow, and every other column goes with
    // the row flag.
    for (const char* job : {"JHDate", "jhnote", "Position_ID", kSalary}) {
        if (qstrcmp(name, job) == 0)
            return true;
    }
    return false;
}

} // namespace

QStringList PersonStore::writtenColumnNames() {
    // A row that gives every column a save may leave as stored.
    Person every;
    for (const DateColumn& c : kDates)
        every.*c.member = QDate();
    for (const IdColumn& c : kIds)
        every.*c.member = kNoId;
    // salaryBlank puts Salary in the list even when there is no salary.
    every.salaryBlank = true;
    QStringList out;
    for (const auto& [column, value] : writtenColumns(every)) {
        Q_UNUSED(value);
        out << QLatin1String(column);
    }
    return out;
}

PersonStore::CurrentJob PersonStore::currentJobOf(const Person& person) {
    // An absent date or id becomes an invalid QDate or kNoId, so two jobs compare by value. The
    // note is trimmed, so a change of spacing alone does not count as a change.
    return {person.jhDate.value_or(QDate()), person.positionId.value_or(kNoId), person.salary,
            person.jhNote.trimmed()};
}

std::optional<PersonLoad> PersonStore::load(int personId) const {
    // xmin is the PostgreSQL row version, read as text for the save's claim. The left joins keep a
    // person whose lookup ids match no row, and those names then read as null texts. Columns from
    // index 6 on are selectedColumns().
    Sql q(db_, QStringLiteral("select p.Person_ID, p.xmin::text, pos.Position_name, c.Company_Name, "
                              "d.Department, l.Location, ") +
                   selectedColumns() +
                   QStringLiteral(" from Person p "
                                  "left join Position pos on pos.PositionID = p.Position_ID "
                                  "left join Company c on c.Company_ID = p.Company_ID "
                                  "left join Department d on d.Department_ID = p.Department_ID "
                                  "left join Location l on l.Location_ID = p.Location_ID "
                                  "where p.Person_ID = ? and p.BlnDeleted <> 1"));
    q.bind(personId).exec();
    // No row, or a deleted one, gives no load.
    if (!q.next())
        return std::nullopt;
    PersonLoad row;
    row.personId = q.value(0).toInt();
    row.version = q.value(1).toString();
    row.positionName = nullableText(q.value(2));
    row.companyName = nullableText(q.value(3));
    row.departmentName = nullableText(q.value(4));
    row.locationName = nullableText(q.value(5));
    row.person = readPerson(q, 6);
    return row;
}

int PersonStore::insertPerson(const Person& person) const {
    // insertPersonRow has no scope of its own, so savePerson can run it inside its scope.
    return writeScoped(db_, [&] { return insertPersonRow(person); });
}

int PersonStore::insertPersonRow(const Person& person) const {
    const auto columns = writtenColumns(person);
    QStringList names, marks;
    for (const auto& [column, value] : columns) {
        Q_UNUSED(value);
        names << QLatin1String(column);
        marks << QStringLiteral("?");
    }
    Sql q(db_, QStringLiteral("insert into Person (") + names.join(u", ") + QStringLiteral(") values (") +
                   marks.join(u", ") + QStringLiteral(") returning Person_ID"));
    for (const auto& [column, value] : columns)
        q.bind(value);
    // The returning clause gives the new Person_ID.
    return q.execReturningId();
}

void PersonStore::updatePerson(int personId, const Person& person) const {
    writeScoped(db_, [&] {
        // Any count but one, including a deleted employee, is refused as not found.
        if (updatePersonRow(personId, person) != 1)
            throw AppError(errnum::NotFound, QStringLiteral("The employee record could not be found."));
    });
}

int PersonStore::updatePersonRow(int personId, const Person& person, bool row, bool job) const {
    auto columns = writtenColumns(person);
    // Keeps job columns only when job is set and the other columns only when row is set. With row
    // false and job true, only the present ones of JHDate, jhnote, Position_ID and Salary are
    // written.
    columns.removeIf([&](const auto& c) { return !(isJobColumn(c.first) ? job : row); });
    // With nothing to write, no statement runs and no row is reported as changed.
    if (columns.isEmpty())
        return 0;
    QStringList sets;
    for (const auto& [column, value] : columns) {
        Q_UNUSED(value);
        sets << QLatin1String(column) + QStringLiteral(" = ?");
    }
    // A deleted employee is hidden from every list: a save must not bring its edits back
    // into that row.
    Sql q(db_, QStringLiteral("update Person set ") + sets.join(u", ") +
                   QStringLiteral(" where Person_ID = ? and BlnDeleted <> 1"));
    for (const auto& [column, value] : columns)
        q.bind(value);
    // The id binds last, to the placeholder of the where clause.
    q.bind(personId);
    q.exec();
    return q.rowsAffected();
}

PersonStore::SaveResult PersonStore::savePerson(int personId, const Person& person,
                                                const QList<subrecords::JobHistoryRow>& jobs,
                                                const RowVersion& loaded,
                                                const std::optional<CurrentJob>& loadedJob, bool writeRow,
                                                bool writeJob) const {
    WriteScope scope(db_);
    // Id 0 is a new employee: it is inserted with every written column, without a claim or a
    // current-job check.
    if (personId == 0) {
        personId = insertPersonRow(person);
    } else {
        // Nothing is written unless the row is as it was loaded; the scope rolls back.
        const SaveOutcome claimed = claimRow(db_, versioned::Person, personId, loaded);
        if (claimed != SaveOutcome::Saved)
            return {claimed, personId, false, {}};
        if (loadedJob) {
            // The row is locked by the claim: its current job stays as read here.
            const std::optional<PersonLoad> now = load(personId);
            // A row gone meanwhile, or a reloaded current job that differs from the one read with
            // the page, refuses the whole save as ChangedMeanwhile.
            if (!now || currentJobOf(now->person) != *loadedJob)
                return {SaveOutcome::ChangedMeanwhile, personId, true, {}};
        }
        // With neither flag set the claim still runs, but the row is not updated.
        if (writeRow || writeJob)
            updatePersonRow(personId, person, writeRow, writeJob);
    }
    if (!jobs.isEmpty()) {
        QList<subrecords::JobHistoryRow> rows = jobs;
        // Each job row takes the employee's id, which for a new employee is known only after the
        // insert above.
        for (subrecords::JobHistoryRow& row : rows)
            row.personId = personId;
        subrecords::SubrecordStore(db_).insertJobHistory(rows);
    }
    // The version is read inside the same scope, before the commit.
    SaveResult out{SaveOutcome::Saved, personId, false, currentVersion(db_, versioned::Person, personId)};
    scope.commit();
    return out;
}

void PersonStore::deleterecord(const QString& table, const QString& idcol, int id) const {
    using subrecords::Table;
    // Only these pairs: table and column names go into the statement.
    static const QList<std::tuple<QString, QString, Table>> allowed = {
        {"Holiday", "Holiday_ID", Table::Holiday},         {"Appraisal", "Appraisal_ID", Table::Appraisal},
        {"Absence", "Absence_ID", Table::Absence},         {"JobHistory", "JobHistory_ID", Table::JobHistory},
        {"Reprimands", "Reprimand_ID", Table::Reprimands}, {"Notes", "Note_ID", Table::Notes},
        {"Document", "document_id", Table::Document},
    };
    for (const auto& [t, c, which] : allowed) {
        // Table and column names match without regard to case. The match only picks the Table
        // value that is passed on.
        if (t.compare(table, Qt::CaseInsensitive) == 0 && c.compare(idcol, Qt::CaseInsensitive) == 0) {
            subrecords::SubrecordStore(db_).deleterecord(which, id);
            return;
        }
    }
    // Any other pair is refused with CommandFailed, and nothing is deleted.
    throw AppError(errnum::CommandFailed, QStringLiteral("Cannot delete from ") + table);
}

} // namespace qf
