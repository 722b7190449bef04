/*
 * Holds the SQL of Peripherals: lists backed by BulkSelect results, a computer's devices, deletion
 * marks, and the load and save of one device with its invoice, supplier and computer. Deletion
 * only sets BlnDeleted to 1, and every select filters those rows out. saveDevice builds one column
 * list via deviceColumns, so insert and update share names, placeholders and values in one order.
 * It writes inside a WriteScope that commits only after the invoice, the row and the version read
 * have all succeeded.
 */
#include "peripheralstore.h"

#include "assetsql.h"
#include "lookupstore.h"

namespace qf {

namespace {

// The seven columns match EquipmentRows' accessors by index 0 to 6; trim_scale drops Size's
// trailing zeros, so 17.00 reads as "17".
const QString kEquipmentColumns =
    QStringLiteral("select p.peripheral_ID, p.Manufacturer, p.Model, p.Location, trim_scale(p.Size)::text, "
                   "p.AssetNo, p.SerialNo from Peripherals p ");
// Delivered in this order by peripherals_picklist_idx, without a sort.
const QString kEquipmentOrder =
    QStringLiteral(" order by p.Manufacturer, p.Model, p.Location, p.peripheral_ID");

// The columns a device save writes, with their values, in the order of the insert and
// the update; a box the window lacks is left out.
struct DeviceColumn {
    // The name goes straight into the SQL text, so only fixed column names belong here.
    const char* name;
    QVariant value;
    // Size overrides this with a cast so that its text value is stored as a numeric.
    const char* placeholder = "?";
};

// The append order sets both the column list and the bind order; optional columns are appended
// only when the window has the box, so an update leaves the stored value alone.
QList<DeviceColumn> deviceColumns(const DeviceSave& s, int invoiceId) {
    QList<DeviceColumn> out{{"Type", equipmentType(s.kind)},
                            {"Manufacturer", textValue(s.manufacturer)},
                            {"Model", textValue(s.model)},
                            {"SerialNo", textValue(s.serialNo)},
                            {"AssetNo", textValue(s.assetNo)}};
    if (s.location)
        out.append({"Location", textValue(*s.location)});
    if (s.printerType)
        out.append({"PrinterType", textValue(*s.printerType)});
    out.append({"warrantyl", textValue(s.warrantyl)});
    out.append({"warrantycon", textValue(s.warrantycon)});
    out.append({"WarrantyRef", textValue(s.warrantyRef)});
    out.append({"daterecieved", dateOrNull(s.dateReceived)});
    // Invoice id 0 stores NULL, which unlinks any invoice the row had.
    out.append({"Invoice_ID", invoiceId ? QVariant(invoiceId) : nullInt()});
    if (s.ipAddress)
        out.append({"ipaddress", textValue(*s.ipAddress)});
    // An empty size binds NULL text, which the cast turns into a NULL numeric.
    if (s.size)
        out.append({"Size", s.size->isEmpty() ? nullText() : QVariant(*s.size), "cast(? as numeric)"});
    out.append({"Supplier_ID", intOrNull(s.supplierId)});
    out.append({"Computer_ID", intOrNull(s.computerId)});
    return out;
}

} // namespace

QString equipmentType(EquipmentKind kind) {
    switch (kind) {
    case EquipmentKind::Printer:
        return QStringLiteral("Printer");
    case EquipmentKind::Scanner:
        return QStringLiteral("Scanner");
    case EquipmentKind::Monitor:
        return QStringLiteral("Monitor");
    }
    // Reached only for a value outside the three kinds; it yields an empty Type.
    return QString();
}

// Rows come ordered by Type, then id, with every text trimmed.
QList<PeripheralRow> PeripheralStore::ofComputer(int computerId) const {
    Sql q(db_, QStringLiteral(
                   "select peripheral_ID, Type, Model, Manufacturer, SerialNo, AssetNo from Peripherals "
                   "where Computer_ID = ? and BlnDeleted <> 1 order by Type, peripheral_ID"));
    q.bind(computerId).exec();
    QList<PeripheralRow> out;
    while (q.next())
        out.append({q.toInt(0), q.text(1).trimmed(), q.text(2).trimmed(), q.text(3).trimmed(),
                    q.text(4).trimmed(), q.text(5).trimmed()});
    return out;
}

int PeripheralStore::insertForComputer(int computerId, const NewPeripheral& d) const {
    return Sql(db_, QStringLiteral("insert into Peripherals (Type, Model, Manufacturer, SerialNo, AssetNo, "
                                   "Computer_ID) values (?, ?, ?, ?, ?, ?) returning peripheral_ID"))
        .bind(textValue(d.type))
        .bind(textValue(d.model))
        .bind(textValue(d.manufacturer))
        .bind(textValue(d.serialNo))
        .bind(textValue(d.assetNo))
        .bind(computerId)
        .execReturningId();
}

namespace {
// Shared by both markDeleted overloads; they differ only in how a missing row is treated.
constexpr const char* kMarkDeleted = "update Peripherals set BlnDeleted = 1 where peripheral_ID = ?";

// What a printer, scanner or monitor window reports of a device gone since it was listed.
QString notFound(EquipmentKind kind) {
    // Example: Scanner gives "This scanner could not be found in the database".
    return QStringLiteral("This %1 could not be found in the database").arg(equipmentType(kind).toLower());
}
} // namespace

void PeripheralStore::markDeleted(int peripheralId) const {
    // Plain exec, so a row already gone or already marked is not an error.
    Sql(db_, kMarkDeleted).bind(peripheralId).exec();
}

void PeripheralStore::markDeleted(EquipmentKind kind, int peripheralId) const {
    // execOne raises notFound's message when the update matches no row.
    Sql(db_, kMarkDeleted).bind(peripheralId).execOne(notFound(kind));
}

QStringList PeripheralStore::types() const {
    return LookupStore(db_).names(lookups::PeripheralType);
}

namespace {
// The inner join to Computers drops any device with no computer or with a computer of another
// person; $1 is the type, $2 the person.
QString ofKindForPersonSql() {
    return kEquipmentColumns +
           QStringLiteral("join Computers c on c.Computer_ID = p.Computer_ID "
                          "where p.Type = $1 and p.BlnDeleted <> 1 and c.Person_ID = $2") +
           kEquipmentOrder;
}

QString ofKindSql() {
    return kEquipmentColumns + QStringLiteral("where p.Type = $1 and p.BlnDeleted <> 1") + kEquipmentOrder;
}
} // namespace

EquipmentRows PeripheralStore::ofKindForPerson(EquipmentKind kind, int personId) const {
    // The result sits behind a shared pointer, so copies of the EquipmentRows read the same rows.
    return EquipmentRows(std::make_shared<const BulkSelect>(db_, ofKindForPersonSql(),
                                                            QVariantList{equipmentType(kind), personId}));
}

EquipmentRows PeripheralStore::ofKind(EquipmentKind kind) const {
    return EquipmentRows(
        std::make_shared<const BulkSelect>(db_, ofKindSql(), QVariantList{equipmentType(kind)}));
}

// The SQL and parameters here are built exactly as ofKindForPerson and ofKind build them, with
// personId 0 choosing the full list.
void PeripheralStore::sendPickListAhead(EquipmentKind kind, int personId) const {
    if (personId != 0)
        BulkSelect::sendAhead(db_, ofKindForPersonSql(), {equipmentType(kind), personId});
    else
        BulkSelect::sendAhead(db_, ofKindSql(), {equipmentType(kind)});
}

namespace {
// Delivered in this order by peripherals_type_idx, without a sort.
const QString kListed =
    kEquipmentColumns + QStringLiteral("where p.Type = $1 and p.BlnDeleted <> 1 "
                                       "order by p.Manufacturer, p.Model, p.peripheral_ID");
} // namespace

// Unlike the pick lists, this orders by manufacturer, model and id, with no location.
EquipmentRows PeripheralStore::listed(EquipmentKind kind) const {
    return EquipmentRows(std::make_shared<const BulkSelect>(db_, kListed, QVariantList{equipmentType(kind)}));
}

void PeripheralStore::sendListedAhead(EquipmentKind kind) const {
    BulkSelect::sendAhead(db_, kListed, {equipmentType(kind)});
}

// The one difference from findDevice is that a missing row becomes an AppError carrying the kind's
// message.
DeviceLoad PeripheralStore::loadDevice(EquipmentKind kind, int peripheralId) const {
    std::optional<DeviceLoad> d = findDevice(peripheralId);
    if (!d)
        throw AppError(errnum::NotFound, notFound(kind));
    return std::move(*d);
}

// Left joins keep the device when its invoice, supplier or computer is missing. Column offsets:
// invoice 13 to 16, supplier 17 to 23, computer 24 and 25, xmin 26.
std::optional<DeviceLoad> PeripheralStore::findDevice(int peripheralId) const {
    Sql q(db_, QStringLiteral(
                   "select p.peripheral_ID, p.Manufacturer, p.Model, p.SerialNo, p.AssetNo, p.Location, "
                   "p.PrinterType, p.ipaddress, trim_scale(p.Size)::text, p.warrantyl, p.warrantycon, "
                   "p.WarrantyRef, p.daterecieved, i.Invoice_ID, i.InvoiceDate, i.InvoiceNumber, i.Price, "
                   "s.Supplier_ID, s.Name, s.address1, s.address2, s.address3, s.pcode, s.phone, "
                   "c.Computer_ID, c.ComputerName, p.xmin::text from Peripherals p "
                   "left join Invoices i on i.Invoice_ID = p.Invoice_ID "
                   "left join Supplier s on s.Supplier_ID = p.Supplier_ID "
                   "left join Computers c on c.Computer_ID = p.Computer_ID "
                   "where p.peripheral_ID = ? and p.BlnDeleted <> 1"));
    q.bind(peripheralId).exec();
    if (!q.next())
        return std::nullopt;
    DeviceLoad d;
    d.id = q.toInt(0);
    d.manufacturer = q.text(1).trimmed();
    d.model = q.text(2).trimmed();
    d.serialNo = q.text(3).trimmed();
    d.assetNo = q.text(4).trimmed();
    d.location = q.text(5).trimmed();
    d.printerType = q.text(6).trimmed();
    d.ipAddress = q.text(7).trimmed();
    d.size = q.text(8).trimmed();
    d.warrantyl = q.text(9).trimmed();
    d.warrantycon = q.text(10).trimmed();
    d.warrantyRef = q.text(11).trimmed();
    d.dateReceived = q.toDate(12);
    d.invoice = readInvoice(q, 13);
    d.supplier = readSupplier(q, 17);
    d.computerId = q.optionalInt(24);
    d.computerName = q.text(25).trimmed();
    // The xmin text is the version that claimRow compares on the next save.
    d.rowVersion = q.text(26);
    return d;
}

DeviceSaved PeripheralStore::saveDevice(const DeviceSave& s) const {
    WriteScope scope(db_);
    // The outcome starts as Saved and the ids come from the request, so an early return reports
    // the ids unchanged.
    DeviceSaved out{SaveOutcome::Saved, s.peripheralId, s.invoiceId, {}};
    // The device row stands for its invoice too: every save claims it.
    if (!s.isNew) {
        // A stored row is claimed even without writeRow; a failed claim returns before anything is
        // written.
        out.outcome = claimRow(db_, versioned::Peripherals, s.peripheralId, s.rowVersion);
        if (out.outcome != SaveOutcome::Saved || !s.writeRow)
            return out;
    }
    // Emptied invoice boxes unlink the invoice; its row stays for whatever else refers to it.
    out.invoiceId = s.invoice ? InvoiceStore(db_).write(s.invoiceId, *s.invoice) : 0;
    const QList<DeviceColumn> columns = deviceColumns(s, out.invoiceId);
    // A single pass builds both the insert's name and placeholder lists and the update's
    // assignments.
    QStringList names, placeholders, assignments;
    for (const DeviceColumn& c : columns) {
        const QString name = QString::fromLatin1(c.name);
        const QString placeholder = QString::fromLatin1(c.placeholder);
        names << name;
        placeholders << placeholder;
        assignments << name + QStringLiteral(" = ") + placeholder;
    }
    if (s.isNew) {
        Sql q(db_, QStringLiteral("insert into Peripherals (%1) values (%2) returning peripheral_ID")
                       .arg(names.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", "))));
        for (const DeviceColumn& c : columns)
            q.bind(c.value);
        out.peripheralId = q.execReturningId();
    } else {
        Sql q(db_, QStringLiteral("update Peripherals set %1 where peripheral_ID = ?")
                       .arg(assignments.join(QStringLiteral(", "))));
        for (const DeviceColumn& c : columns)
            q.bind(c.value);
        // The peripheral id is bound last, matching the trailing where placeholder.
        q.bind(s.peripheralId).exec();
    }
    // The version is read after the write, inside the transaction, so the window holds the version
    // of what it just wrote.
    out.rowVersion = currentVersion(db_, versioned::Peripherals, out.peripheralId);
    // Commit comes last, so an exception at any earlier step leaves the invoice and the row
    // unwritten together.
    scope.commit();
    return out;
}

} // namespace qf
