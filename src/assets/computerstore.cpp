/*
 * Reads and writes the Computers table for the asset register. find reads one computer with its
 * user, supplier and invoice through left joins, plus the row's xmin as a version. save does all
 * its work in one write scope: it claims that version first, writes or unlinks the invoice,
 * inserts or updates the row, adds the new peripherals and returns the new version. The lists are
 * ComputerRows over BulkSelect results: for one person they come from a single joined statement,
 * and for every computer the users come from a second statement matched by Person_ID. The
 * send-ahead methods send the same statements and parameters as ofPerson and names.
 */
#include "computerstore.h"

#include <QHash>

#include "assetrules.h"
#include "assetsql.h"

namespace qf {

namespace {

// The trailing blank lets a where clause follow. Person_ID, Surname and FirstNames are columns 6
// to 8, where ComputerRows::user reads them for joined rows.
const QString kListColumns =
    QStringLiteral("select c.Computer_ID, c.ComputerName, c.Model, c.Manufacturer, c.SerialNumber, "
                   "c.AssetNumber, p.Person_ID, p.Surname, p.FirstNames "
                   "from Computers c left join Person p on p.Person_ID = c.Person_ID ");

// The record's columns in the order both the insert and the update name them.
Sql& bindRecord(Sql& q, const ComputerRecord& r) {
    // The order must match the column lists of both the insert and the update; the links are bound
    // after this by each caller.
    return q.bind(textValue(r.computerName))
        .bind(textValue(r.manufacturer))
        .bind(textValue(r.model))
        .bind(textValue(r.serialNumber))
        .bind(textValue(r.assetNumber))
        .bind(textValue(r.ram))
        .bind(textValue(r.hardDrive))
        .bind(intOrNull(r.warrantyLength))
        .bind(textValue(r.warrantyRef))
        .bind(textValue(r.wcontactno))
        .bind(textValue(r.notes));
}

} // namespace

ComputerLoad ComputerStore::load(int computerId) const {
    std::optional<ComputerLoad> c = find(computerId);
    // load turns a missing row into a NotFound error, while find leaves the choice to its caller.
    if (!c)
        throw AppError(errnum::NotFound, QStringLiteral("This computer could not be found in the database"));
    return std::move(*c);
}

std::optional<ComputerLoad> ComputerStore::find(int computerId) const {
    // The indices read below follow this list: person at 12 to 14, supplier at 15 and 16, the
    // invoice's four columns from 17 and xmin as text at 21.
    Sql q(db_,
          QStringLiteral(
              "select c.Computer_ID, c.ComputerName, c.Manufacturer, c.Model, c.SerialNumber, c.AssetNumber, "
              "c.Ram, c.HardDrive, c.WarrantyLength, c.WarrantyRef, c.wcontactno, c.notes, "
              "p.Person_ID, p.Surname, p.FirstNames, s.Supplier_ID, s.Name, "
              "i.Invoice_ID, i.InvoiceDate, i.InvoiceNumber, i.Price, c.xmin::text "
              "from Computers c left join Person p on p.Person_ID = c.Person_ID "
              "left join Supplier s on s.Supplier_ID = c.Supplier_ID "
              "left join Invoices i on i.Invoice_ID = c.Invoice_ID where c.Computer_ID = ?"));
    q.bind(computerId).exec();
    if (!q.next())
        return std::nullopt;
    ComputerLoad out;
    out.computerId = q.toInt(0);
    ComputerRecord& r = out.record;
    r.computerName = q.text(1).trimmed();
    r.manufacturer = q.text(2).trimmed();
    r.model = q.text(3).trimmed();
    r.serialNumber = q.text(4).trimmed();
    r.assetNumber = q.text(5).trimmed();
    r.ram = q.text(6).trimmed();
    r.hardDrive = q.text(7).trimmed();
    r.warrantyLength = q.optionalInt(8);
    r.warrantyRef = q.text(9).trimmed();
    r.wcontactno = q.text(10).trimmed();
    r.notes = q.text(11).trimmed();
    out.personId = q.optionalInt(12);
    // The entry text is built only when a user is linked; otherwise personText keeps its default.
    if (out.personId)
        out.personText = personEntryText(*out.personId, q.text(13).trimmed(), q.text(14).trimmed());
    out.supplierId = q.optionalInt(15);
    out.supplierName = q.text(16).trimmed();
    // Columns 17 to 20 give the invoice, or none when Invoice_ID is null.
    out.invoice = readInvoice(q, 17);
    out.rowVersion = q.text(21);
    return out;
}

ComputerSaved ComputerStore::save(const ComputerSave& s) const {
    // The only commit is at the end, so a return after a failed claim ends without committing.
    WriteScope scope(db_);
    ComputerSaved out{SaveOutcome::Saved, s.computerId, s.invoiceId, {}, {}};
    // The computer row stands for its invoice and peripherals too: every save claims it.
    if (!s.isNew) {
        // The claim compares the row version the window loaded with the stored one. Any other
        // outcome returns at once, with the ids as the caller gave them.
        out.outcome = claimRow(db_, versioned::Computers, s.computerId, s.rowVersion);
        if (out.outcome != SaveOutcome::Saved)
            return out;
    }
    // An existing computer with writeRow false leaves the row and invoice alone, but it is still
    // claimed, gets its peripherals and gets a fresh version.
    if (s.isNew || s.writeRow) {
        // Emptied invoice boxes unlink the invoice; its row stays for whatever else refers
        // to it.
        out.invoiceId = s.invoice ? InvoiceStore(db_).write(s.isNew ? 0 : s.invoiceId, *s.invoice) : 0;
        const QVariant invoiceLink = out.invoiceId ? QVariant(out.invoiceId) : nullInt();
        const QVariant supplierLink = intOrNull(s.supplierId);
        const QVariant userLink = intOrNull(s.userId);
        if (s.isNew) {
            Sql q(db_, QStringLiteral(
                           "insert into Computers (ComputerName, Manufacturer, Model, SerialNumber, "
                           "AssetNumber, Ram, HardDrive, WarrantyLength, WarrantyRef, wcontactno, notes, "
                           "Supplier_ID, Invoice_ID, Person_ID) "
                           "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) returning Computer_ID"));
            bindRecord(q, s.record).bind(supplierLink).bind(invoiceLink).bind(userLink);
            // The returned Computer_ID is the id the new peripherals are linked to below.
            out.computerId = q.execReturningId();
        } else {
            Sql q(db_, QStringLiteral(
                           "update Computers set ComputerName = ?, Manufacturer = ?, Model = ?, "
                           "SerialNumber = ?, AssetNumber = ?, Ram = ?, HardDrive = ?, WarrantyLength = ?, "
                           "WarrantyRef = ?, wcontactno = ?, notes = ?, "
                           "Supplier_ID = ?, Invoice_ID = ?, Person_ID = ? where Computer_ID = ?"));
            bindRecord(q, s.record)
                .bind(supplierLink)
                .bind(invoiceLink)
                .bind(userLink)
                .bind(s.computerId)
                .exec();
        }
    }
    const PeripheralStore devices(db_);
    for (const NewPeripheral& d : s.newPeripherals)
        out.peripheralIds.append(devices.insertForComputer(out.computerId, d));
    // The version is read after every write, so it is the one the window's next save must claim.
    out.rowVersion = currentVersion(db_, versioned::Computers, out.computerId);
    scope.commit();
    return out;
}

namespace {

// Every computer in the order of an index on the listed column (the citext order of
// the other lists), with its user's name. Joined to Person in the statement, the rows
// would lose the index's order and the server would sort every case-insensitive name;
// so the users' names come in a second statement and meet their computers here.
ComputerRows everyComputer(const QSqlDatabase& db, const char* orderColumn) {
    // The column name goes into the SQL text, so only the fixed names from byName and
    // byAssetNumber reach it. Computer_ID orders rows with equal names.
    auto rows = std::make_shared<const BulkSelect>(
        db, QStringLiteral("select Computer_ID, ComputerName, Model, Manufacturer, SerialNumber, "
                           "AssetNumber, Person_ID from Computers order by %1, Computer_ID")
                .arg(QLatin1String(orderColumn)));
    auto users = std::make_shared<const BulkSelect>(
        db, QStringLiteral("select Person_ID, Surname, FirstNames from Person "
                           "where Person_ID in (select Person_ID from Computers)"));
    return ComputerRows(std::move(rows), std::move(users));
}

} // namespace

ComputerRows::ComputerRows(std::shared_ptr<const BulkSelect> rows, std::shared_ptr<const BulkSelect> users)
    : SharedRows(std::move(rows)), users_(std::move(users)) {
    // Rows of a joined statement come without users, and no id index is built for them.
    if (!users_)
        return;
    userAt_ = std::make_shared<const RowOfId>(*users_);
}

QString ComputerRows::user(int row) const {
    // A null Person_ID in column 6 means no user, so the cell is empty.
    if (result_->isNull(row, 6))
        return {};
    if (!users_)
        return assets::personName(result_->text(row, 7), result_->text(row, 8));
    const int at = userAt_->row(result_->toInt(row, 6));
    // A Person_ID missing from the users' result, such as a person deleted between the two
    // statements, gives an empty name.
    return at < 0 ? QString() : assets::personName(users_->text(at, 1), users_->text(at, 2));
}

ComputerRows ComputerStore::byName() const {
    return everyComputer(db_, "ComputerName");
}

ComputerRows ComputerStore::byAssetNumber() const {
    return everyComputer(db_, "AssetNumber");
}

namespace {
QString ofPersonSql() {
    // Equal asset numbers are ordered by Computer_ID, so the order stays the same from one load to
    // the next.
    return kListColumns + QStringLiteral("where c.Person_ID = $1 order by c.AssetNumber, c.Computer_ID");
}
} // namespace

ComputerRows ComputerStore::ofPerson(int personId) const {
    return ComputerRows(std::make_shared<const BulkSelect>(db_, ofPersonSql(), QVariantList{personId}));
}

void ComputerStore::sendOfPersonAhead(int personId) const {
    BulkSelect::sendAhead(db_, ofPersonSql(), {personId});
}

namespace {
const QString kNames =
    QStringLiteral("select Computer_ID, ComputerName from Computers order by ComputerName, Computer_ID");
} // namespace

LookupRows ComputerStore::names() const {
    return LookupRows(std::make_shared<const BulkSelect>(db_, kNames));
}

void ComputerStore::sendNamesAhead() const {
    BulkSelect::sendAhead(db_, kNames);
}

} // namespace qf
