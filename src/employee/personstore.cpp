#include "personstore.h"

#include <tuple>

#include <QSqlQuery>
#include <QSqlRecord>

#include "db.h"
#include "errors.h"
#include "subrecordstore.h"

namespace qf {

namespace {

void checkColumns(const PersonValues& values) {
    const QStringList& allowed = PersonStore::writableColumns();
    for (const auto& [column, value] : values) {
        Q_UNUSED(value);
        if (!allowed.contains(column, Qt::CaseInsensitive))
            throw AppError(errnum::CommandFailed, QStringLiteral("Unknown Person column ") + column);
    }
}

// An empty text is bound as "" and never as NULL (a null QString reaches the server as
// NULL, which the text columns refuse); an intended NULL comes as a null QVariant.
QVariant bindable(const QVariant& v) {
    if (!v.isNull() && v.metaType().id() == QMetaType::QString && v.toString().isNull())
        return QVariant(QStringLiteral(""));
    return v;
}

} // namespace

const QStringList& PersonStore::writableColumns() {
    static const QStringList columns = {
        "FirstNames",
        "Surname",
        "Title",
        "DOB",
        "MaritalStatus",
        "Dependents",
        "NI_Number",
        "address1",
        "address2",
        "address3",
        "PostCode",
        "phone",
        "Nationality",
        "EthOrigin",
        "firstaider",
        "firstaiderdate",
        "Company_ID",
        "Position_ID",
        "Department_ID",
        "Location_ID",
        "ExtNo",
        "Salary",
        "Employment_Type",
        "FullTime",
        "IsManager",
        "Line_Manager",
        "Recruitment",
        "StartDate",
        "EmpHours",
        "DaysHoliday",
        "JHDate",
        "jhnote",
        "MedCover",
        "MedCoCost",
        "MedEmpCost",
        "PensionEF",
        "CompCon",
        "EmpCon",
        "blncompfig",
        "blnempfig",
        "LifeCover",
        "LifeLevel",
        "PHICover",
        "PHILevel",
        "BankName",
        "BankADD1",
        "BankADD2",
        "BankADD3",
        "BankPC",
        "AccName",
        "AccNo",
        "SortCode",
        "AllocationDate",
        "DeAllocationDate",
        "RegNo",
        "CarGrade",
        "CarCategory",
        "CarTrade",
        "CarTradeMoney",
        "PetrolAllowance",
        "CarAllowance",
        "NOK1_Name",
        "NOK1_Relationship",
        "NOK1_Address",
        "NOK1_Home_PH",
        "NOK1_Mobile_PH",
        "NOK2_Name",
        "NOK2_Relationship",
        "NOK2_Address",
        "NOK2_Home_PH",
        "NOK2_Mobile_PH",
        "HasLeft",
        "FinishDate",
        "FinReason",
        "ExitIntDate",
        "ExitInt",
        "ExitNotes",
    };
    return columns;
}

std::optional<PersonLoad> PersonStore::load(int personId) const {
    Sql q(db_, QStringLiteral("select p.*, p.xmin::text as row_version, pos.Position_name as expr2, "
                              "c.Company_Name as expr1, "
                              "d.Department as expr3, l.Location as expr4 "
                              "from Person p "
                              "left join Position pos on pos.PositionID = p.Position_ID "
                              "left join Company c on c.Company_ID = p.Company_ID "
                              "left join Department d on d.Department_ID = p.Department_ID "
                              "left join Location l on l.Location_ID = p.Location_ID "
                              "where p.Person_ID = ?"));
    q.bind(personId).exec();
    if (!q.next())
        return std::nullopt;
    PersonLoad row;
    const QSqlRecord rec = q.query().record();
    for (int i = 0; i < rec.count(); ++i)
        row.columns.insert(rec.fieldName(i).toLower(), q.value(i));
    row.positionName = q.value(QStringLiteral("expr2"));
    row.companyName = q.value(QStringLiteral("expr1"));
    row.departmentName = q.value(QStringLiteral("expr3"));
    row.locationName = q.value(QStringLiteral("expr4"));
    row.version = q.value(QStringLiteral("row_version")).toString();
    return row;
}

int PersonStore::insertPerson(const PersonValues& values) const {
    checkColumns(values);
    return writeScoped(db_, [&] { return insertPersonRow(values); });
}

int PersonStore::insertPersonRow(const PersonValues& values) const {
    if (values.isEmpty())
        return Sql(db_, "insert into Person default values returning Person_ID").execReturningId();
    QStringList columns, marks;
    for (const auto& [column, value] : values) {
        Q_UNUSED(value);
        columns << column;
        marks << QStringLiteral("?");
    }
    Sql q(db_, QStringLiteral("insert into Person (") + columns.join(u", ") + QStringLiteral(") values (") +
                   marks.join(u", ") + QStringLiteral(") returning Person_ID"));
    for (const auto& [column, value] : values)
        q.bind(bindable(value));
    return q.execReturningId();
}

void PersonStore::updatePerson(int personId, const PersonValues& values) const {
    checkColumns(values);
    writeScoped(db_, [&] {
        if (updatePersonRow(personId, values) != 1)
            throw AppError(errnum::NotFound, QStringLiteral("The employee record could not be found."));
    });
}

int PersonStore::updatePersonRow(int personId, const PersonValues& values) const {
    QStringList sets;
    for (const auto& [column, value] : values) {
        Q_UNUSED(value);
        sets << column + QStringLiteral(" = ?");
    }
    if (sets.isEmpty())
        sets << QStringLiteral("Person_ID = Person_ID");
    // A deleted employee is hidden from every list: a save must not bring its edits back
    // into that row.
    Sql q(db_, QStringLiteral("update Person set ") + sets.join(u", ") +
                   QStringLiteral(" where Person_ID = ? and BlnDeleted <> 1"));
    for (const auto& [column, value] : values)
        q.bind(bindable(value));
    q.bind(personId);
    q.exec();
    return q.rowsAffected();
}

PersonStore::SaveResult PersonStore::savePerson(int personId, const PersonValues& values,
                                                const std::optional<subrecords::JobHistoryRow>& job,
                                                const RowVersion& loaded) const {
    checkColumns(values);
    WriteScope scope(db_);
    if (personId == 0) {
        personId = insertPersonRow(values);
    } else {
        // Nothing is written unless the row is as it was loaded; the scope rolls back.
        const SaveOutcome claimed = claimRow(db_, versioned::Person, personId, loaded);
        if (claimed != SaveOutcome::Saved)
            return {claimed, personId};
        updatePersonRow(personId, values);
    }
    if (job) {
        subrecords::JobHistoryRow row = *job;
        row.personId = personId;
        subrecords::SubrecordStore(db_).insertJobHistory(row);
    }
    scope.commit();
    return {SaveOutcome::Saved, personId};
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
        if (t.compare(table, Qt::CaseInsensitive) == 0 && c.compare(idcol, Qt::CaseInsensitive) == 0) {
            subrecords::SubrecordStore(db_).deleterecord(which, id);
            return;
        }
    }
    throw AppError(errnum::CommandFailed, QStringLiteral("Cannot delete from ") + table);
}

} // namespace qf
