#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace qf {

// A device on the computer window's Peripherals tab, as stored (texts trimmed).
struct PeripheralRow {
    int id = 0;
    QString type;
    QString model;
    QString manufacturer;
    QString serialNo;
    QString assetNo;
};

// A device added on the computer window, stored with the computer's next save. Its
// texts are stored as typed.
struct NewPeripheral {
    QString type;
    QString model;
    QString manufacturer;
    QString serialNo;
    QString assetNo;
};

// The kinds of device with windows of their own.
enum class EquipmentKind { Printer, Scanner, Monitor };
// "Printer", "Scanner" or "Monitor": the Type those windows store.
QString equipmentType(EquipmentKind kind);

// A printer, scanner or monitor as the equipment selection list shows it (texts trimmed,
// NULL as empty). size is the monitor's size without trailing zeros ("17", "15.6").
struct EquipmentRow {
    int id = 0;
    QString manufacturer;
    QString model;
    QString location;
    QString size;
    QString assetNo;
};

// The SQL of Peripherals for the computer window and the equipment selection list.
// Devices marked deleted (BlnDeleted = 1) are never listed. Throws DbError.
class PeripheralStore {
public:
    explicit PeripheralStore(const QSqlDatabase& db) : db_(db) {}

    // The computer's devices not marked deleted, by type.
    QList<PeripheralRow> ofComputer(int computerId) const;
    // Stores a device of the computer; returns its peripheral_ID.
    int insertForComputer(int computerId, const NewPeripheral& device) const;
    // Marks the device deleted; false when there is no such device.
    bool markDeleted(int peripheralId) const;
    // The kinds the Add Peripheral dialog offers, trimmed, by name.
    QStringList types() const;

    // The devices of that kind on the person's computers (by manufacturer, model and
    // location, as the full list orders them).
    QList<EquipmentRow> ofKindForPerson(EquipmentKind kind, int personId) const;
    // Every device of that kind, by manufacturer, model and location.
    QList<EquipmentRow> ofKind(EquipmentKind kind) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
