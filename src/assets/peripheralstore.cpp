#include "peripheralstore.h"

#include "assetsql.h"
#include "lookupstore.h"

namespace qf {

namespace {

const QString kEquipmentColumns =
    QStringLiteral("select p.peripheral_ID, p.Manufacturer, p.Model, p.Location, trim_scale(p.Size)::text, "
                   "p.AssetNo from Peripherals p ");
const QString kEquipmentOrder =
    QStringLiteral(" order by p.Manufacturer, p.Model, p.Location, p.peripheral_ID");

QList<EquipmentRow> readEquipment(Sql& q) {
    QList<EquipmentRow> out;
    if (q.size() > 0)
        out.reserve(q.size());
    while (q.next())
        out.append({q.value(0).toInt(), cell(q, 1), cell(q, 2), cell(q, 3), cell(q, 4), cell(q, 5)});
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
    return QString();
}

QList<PeripheralRow> PeripheralStore::ofComputer(int computerId) const {
    Sql q(db_, QStringLiteral(
                   "select peripheral_ID, Type, Model, Manufacturer, SerialNo, AssetNo from Peripherals "
                   "where Computer_ID = ? and BlnDeleted <> 1 order by Type, peripheral_ID"));
    q.bind(computerId).exec();
    QList<PeripheralRow> out;
    while (q.next())
        out.append({q.value(0).toInt(), cell(q, 1), cell(q, 2), cell(q, 3), cell(q, 4), cell(q, 5)});
    return out;
}

int PeripheralStore::insertForComputer(int computerId, const NewPeripheral& d) const {
    return Sql(db_, QStringLiteral("insert into Peripherals (Type, Model, Manufacturer, SerialNo, AssetNo, "
                                   "Computer_ID) values (?, ?, ?, ?, ?, ?) returning peripheral_ID"))
        .bind(notNull(d.type))
        .bind(notNull(d.model))
        .bind(notNull(d.manufacturer))
        .bind(notNull(d.serialNo))
        .bind(notNull(d.assetNo))
        .bind(computerId)
        .execReturningId();
}

bool PeripheralStore::markDeleted(int peripheralId) const {
    Sql q(db_, QStringLiteral("update Peripherals set BlnDeleted = 1 where peripheral_ID = ?"));
    q.bind(peripheralId).exec();
    return q.rowsAffected() > 0;
}

QStringList PeripheralStore::types() const {
    return LookupStore(db_).names(lookups::PeripheralType);
}

QList<EquipmentRow> PeripheralStore::ofKindForPerson(EquipmentKind kind, int personId) const {
    Sql q(db_, kEquipmentColumns +
                   QStringLiteral("join Computers c on c.Computer_ID = p.Computer_ID "
                                  "where p.Type = ? and p.BlnDeleted <> 1 and c.Person_ID = ?") +
                   kEquipmentOrder);
    q.bind(equipmentType(kind)).bind(personId).exec();
    return readEquipment(q);
}

QList<EquipmentRow> PeripheralStore::ofKind(EquipmentKind kind) const {
    Sql q(db_,
          kEquipmentColumns + QStringLiteral("where p.Type = ? and p.BlnDeleted <> 1") + kEquipmentOrder);
    q.bind(equipmentType(kind)).exec();
    return readEquipment(q);
}

} // namespace qf
