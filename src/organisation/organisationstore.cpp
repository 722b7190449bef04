/*
 * Reads and writes the company, department, location and position tables and the program's user
 * list. Table and column names reach the SQL text only through kKnownTables: findLookupTable
 * matches a caller's names against it, and knownTable checks any LookupTable again before its
 * identifiers are spliced into a query. Company reads and writes take their columns from
 * kCompanyColumns, so the positions in a select, the placeholders of an insert and the bindings of
 * an update follow one order. Writes run inside writeScoped or a WriteScope, and deleteUser
 * commits only after every step has succeeded.
 */
#include "organisationstore.h"

#include <array>

#include "db.h"
#include "errors.h"

namespace qf {

namespace {

// These are the only table, id column and name column triples that a lookup query may name;
// findLookupTable and lookupTableForKind search them in this order.
constexpr std::array<LookupTable, 4> kKnownTables{lookups::Company, lookups::Department, lookups::Location,
                                                  lookups::Position};

// Letter case is ignored, so "position" matches "Position".
bool same(const char* a, const QString& b) {
    return b.compare(QLatin1String(a), Qt::CaseInsensitive) == 0;
}

QString name(const char* identifier) {
    return QString::fromLatin1(identifier);
}

// Expects column 0 to hold the name and column 1 the id, which is the order both selects here use.
// It reserves space only when the query reports a positive row count.
QList<LookupRow> readNamedRows(Sql& q) {
    QList<LookupRow> rows;
    if (q.size() > 0)
        rows.reserve(q.size());
    while (q.next())
        rows.append({q.toInt(1), q.text(0)});
    return rows;
}

} // namespace

std::optional<LookupTable> findLookupTable(const QString& table, const QString& idColumn,
                                           const QString& nameColumn) {
    for (const LookupTable& t : kKnownTables)
        if (same(t.table, table) && same(t.idColumn, idColumn) && same(t.nameColumn, nameColumn))
            return t;
    return std::nullopt;
}

// kind is compared with exact case, unlike in findLookupTable, so "department" finds nothing.
// "Company" is in the list but is skipped.
std::optional<LookupTable> lookupTableForKind(const QString& kind) {
    // Companies have a window of their own; the one-box editors cover the other three.
    for (const LookupTable& t : kKnownTables)
        if (kind == QLatin1String(t.table) && kind != u"Company")
            return t;
    return std::nullopt;
}

namespace {
// Identifiers come from the program's own tables only, never from the caller's text.
LookupTable knownTable(const LookupTable& t) {
    // Even a LookupTable built by hand must match a known triple. The copy returned carries the
    // list's own identifiers, not the caller's spelling of them.
    const auto known =
        findLookupTable(QLatin1String(t.table), QLatin1String(t.idColumn), QLatin1String(t.nameColumn));
    if (!known)
        throw AppError(errnum::CommandFailed, QStringLiteral("Unknown list: ") + QLatin1String(t.table));
    return *known;
}
} // namespace

QList<LookupRow> OrganisationStore::companies(const QString& prefix) const {
    Sql q(db_, QStringLiteral("select Company_Name, Company_ID from Company where Company_Name like ? "
                              "order by Company_Name, Company_ID"));
    // The prefix passes through likeEscape before the trailing % is added, so an empty prefix
    // becomes "%" and lists every company.
    q.bind(likeEscape(prefix) + u'%').exec();
    return readNamedRows(q);
}

QList<LookupRow> OrganisationStore::lookupRows(const LookupTable& t) const {
    const auto known = knownTable(t);
    // %1 is used twice: the name column is selected first and sorted first, and the id breaks ties
    // between equal names.
    Sql q(db_, QStringLiteral("select %1, %2 from %3 order by %1, %2")
                   .arg(name(known.nameColumn), name(known.idColumn), name(known.table)));
    q.exec();
    return readNamedRows(q);
}

namespace {

// The company's columns in the order of the table, each with the text it holds. Reading,
// inserting and updating all name them from here.
struct CompanyColumn {
    const char* name;
    QString CompanyRecord::*text;
};
// The order matters: findCompany reads the i-th result column into the i-th entry, and bindCompany
// binds values in the order in which companyColumnList names the columns.
constexpr std::array<CompanyColumn, 16> kCompanyColumns{{
    {"Company_Name", &CompanyRecord::name},
    {"address1", &CompanyRecord::address1},
    {"address2", &CompanyRecord::address2},
    {"address3", &CompanyRecord::address3},
    {"Tel_NO", &CompanyRecord::telNo},
    {"fax", &CompanyRecord::fax},
    {"MD_Name", &CompanyRecord::mdName},
    {"MD_Phone", &CompanyRecord::mdPhone},
    {"PA_Name", &CompanyRecord::paName},
    {"PA_Phone", &CompanyRecord::paPhone},
    {"Compliance_name", &CompanyRecord::complianceName},
    {"Compliance_Phone", &CompanyRecord::compliancePhone},
    {"IT_Name", &CompanyRecord::itName},
    {"IT_Phone", &CompanyRecord::itPhone},
    {"Finance_Name", &CompanyRecord::financeName},
    {"Finance_Phone", &CompanyRecord::financePhone},
}};

// The column names joined, each followed by the suffix (" = ?" for an update).
QString companyColumnList(const QString& suffix = QString()) {
    QStringList cols;
    for (const CompanyColumn& c : kCompanyColumns)
        cols << name(c.name) + suffix;
    return cols.join(u", ");
}

// Binds only the sixteen texts; updateCompany binds the id after them for its where clause.
Sql& bindCompany(Sql& q, const CompanyRecord& company) {
    for (const CompanyColumn& c : kCompanyColumns)
        q.bind(company.*c.text);
    return q;
}

} // namespace

CompanyLoad OrganisationStore::loadCompany(int companyId) const {
    std::optional<CompanyLoad> stored = findCompany(companyId);
    if (!stored)
        throw AppError(errnum::NotFound, QStringLiteral("This company has been deleted"));
    return std::move(*stored);
}

std::optional<CompanyLoad> OrganisationStore::findCompany(int companyId) const {
    // xmin::text is selected after the sixteen columns, at index 16. This system column of
    // PostgreSQL changes with each write to the row, and it becomes the version that a later
    // updateCompany is checked against.
    Sql q(db_,
          QStringLiteral("select %1, xmin::text from Company where Company_ID = ?").arg(companyColumnList()));
    q.bind(companyId).exec();
    if (!q.next())
        return std::nullopt;
    CompanyLoad out;
    for (int i = 0; i < int(kCompanyColumns.size()); ++i) {
        const CompanyColumn& c = kCompanyColumns[size_t(i)];
        // A NULL column leaves its text empty and is listed by name, so a caller can tell a stored
        // NULL from an empty string.
        if (q.isNull(i))
            out.nullColumns << name(c.name);
        else
            out.record.*c.text = q.text(i);
    }
    out.version = q.text(int(kCompanyColumns.size()));
    return out;
}

int OrganisationStore::insertCompany(const CompanyRecord& company) const {
    // Makes sixteen "?" marks, one per column, which are joined as "?, ?, …".
    const QStringList marks(qsizetype(kCompanyColumns.size()), QStringLiteral("?"));
    return writeScoped(db_, [&] {
        Sql q(db_, QStringLiteral("insert into Company (%1) values (%2) returning Company_ID")
                       .arg(companyColumnList(), marks.join(u", ")));
        return bindCompany(q, company).execReturningId();
    });
}

RowWritten OrganisationStore::updateCompany(int companyId, const CompanyRecord& company,
                                            const RowVersion& loaded, bool writeRow) const {
    Sql q(db_, QStringLiteral("update Company set %1 where Company_ID = ?")
                   .arg(companyColumnList(QStringLiteral(" = ?"))));
    // The statement binds the sixteen texts and then companyId, matching its placeholders from
    // left to right; the check against the loaded version belongs to writeOverStored.
    return writeOverStored(db_, versioned::Company, companyId, loaded, writeRow,
                           [&] { bindCompany(q, company).bind(companyId).exec(); });
}

void OrganisationStore::deleteCompany(int companyId) const {
    writeScoped(db_, [&] {
        Sql(db_, QStringLiteral("delete from Company where Company_ID = ?")).bind(companyId).exec();
    });
}

int OrganisationStore::addLookup(const LookupTable& t, const QString& text) const {
    const LookupTable known = knownTable(t);
    return writeScoped(db_, [&] {
        return Sql(db_, QStringLiteral("insert into %1 (%2) values (?) returning %3")
                            .arg(name(known.table), name(known.nameColumn), name(known.idColumn)))
            .bind(text)
            .execReturningId();
    });
}

void OrganisationStore::deleteLookup(const LookupTable& t, int id) const {
    const LookupTable known = knownTable(t);
    writeScoped(db_, [&] {
        Sql(db_, QStringLiteral("delete from %1 where %2 = ?").arg(name(known.table), name(known.idColumn)))
            .bind(id)
            .exec();
    });
}

QStringList OrganisationStore::users() const {
    Sql q(db_, QStringLiteral("select users from users order by users"));
    q.exec();
    QStringList out;
    while (q.next())
        out << q.text(0);
    return out;
}

void OrganisationStore::deleteUser(const QString& name, const QString& currentUser) const {
    // The same error is thrown for every refusal, so the caller cannot tell which check failed.
    const AppError refused(errnum::CommandFailed, QStringLiteral("Cannot delete this user"));
    if (name.isEmpty() || name == currentUser)
        throw refused;
    WriteScope scope(db_);
    // Refuses the session's login as the server reports it, even when currentUser spells it
    // differently.
    if (Sql(db_, QStringLiteral("select session_user::text = ?")).bind(name).execScalar().toBool())
        throw refused;
    // Only a login the program created: listed in users, a member of Admin, and no
    // superuser. The role name is compared exactly, as the server spells it.
    const bool listed = Sql(db_, QStringLiteral("select count(*) from users where users::text = ?"))
                            .bind(name)
                            .execScalar()
                            .toInt() > 0;
    // Counts memberships of Admin held by a role of exactly this name that is not a superuser.
    const bool programLogin =
        Sql(db_, QStringLiteral("select count(*) from pg_roles r "
                                "join pg_auth_members m on m.member = r.oid "
                                "join pg_roles a on a.oid = m.roleid "
                                "where r.rolname = ? and a.rolname = 'Admin' and not r.rolsuper"))
            .bind(name)
            .execScalar()
            .toInt() > 0;
    if (!listed || !programLogin)
        throw refused;
    // quoteIdent keeps the name a single identifier when it is spliced into the revoke, because
    // that statement takes no bound parameters.
    const QString role = quoteIdent(name);
    // The database access first (logins made by earlier versions were given it by
    // name), then the login itself.
    const QString database = Sql(db_, QStringLiteral("select current_database()")).execScalar().toString();
    execDirect(
        db_, QStringLiteral("revoke all privileges on database %1 from %2").arg(quoteIdent(database), role));
    // No login may drop roles: the database's function does, as a role that cannot log on.
    Sql(db_, QStringLiteral("select qf_drop_login(?)")).bind(name).exec();
    Sql(db_, QStringLiteral("delete from users where users::text = ?")).bind(name).exec();
    // Nothing is committed until this line, so a throw from any step above leaves the scope
    // uncommitted.
    scope.commit();
}

} // namespace qf
