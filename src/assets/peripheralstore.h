#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "bulkselect.h"
#include "invoicestore.h"
#include "rowversion.h"
#include "supplierpickstore.h"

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

// Printers, scanners or monitors as the equipment selection list and the peripheral list
// show them, read in place from the query's result: a row's texts (trimmed, NULL as
// empty) are made only when they are asked for. sizeText is the monitor's size without
// trailing zeros ("17", "15.6"). Copies share the result.
class EquipmentRows : public SharedRows {
public:
    using SharedRows::SharedRows;

    int id(int row) const { return result_->toInt(row, 0); }
    QString manufacturer(int row) const { return result_->text(row, 1).trimmed(); }
    QString model(int row) const { return result_->text(row, 2).trimmed(); }
    QString location(int row) const { return result_->text(row, 3).trimmed(); }
    QString sizeText(int row) const { return result_->text(row, 4).trimmed(); }
    QString assetNo(int row) const { return result_->text(row, 5).trimmed(); }
    QString serialNo(int row) const { return result_->text(row, 6).trimmed(); }
};

// A printer, scanner or monitor as its window shows it, with its invoice, supplier and
// computer (texts trimmed, NULL as empty, size without trailing zeros).
struct DeviceLoad {
    int id = 0;
    QString manufacturer;
    QString model;
    QString serialNo;
    QString assetNo;
    QString location;
    QString printerType;
    QString ipAddress;
    QString size;
    QString warrantyl;
    QString warrantycon;
    QString warrantyRef;
    QDate dateReceived; // invalid when none is stored
    std::optional<InvoiceRow> invoice;
    std::optional<SupplierRow> supplier;
    std::optional<int> computerId;
    QString computerName;
    QString rowVersion; // of the Peripherals row
};

// One save of a printer, scanner or monitor window. Texts are stored as given. A column
// of a box the window lacks is given as none and not written: a new row leaves it NULL,
// a stored row keeps it. Every other column is written, an empty box as no value.
struct DeviceSave {
    EquipmentKind kind = EquipmentKind::Printer; // the Type stored
    bool isNew = true;
    int peripheralId = 0;  // the row to update when not new
    RowVersion rowVersion; // the row as the window loaded it; none: over whatever is stored
    bool writeRow = true;  // false: the row and its invoice stay as stored
    int invoiceId = 0;     // the device's invoice, 0 while it has none
    QString manufacturer;
    QString model;
    QString serialNo;
    QString assetNo;
    std::optional<QString> location;
    std::optional<QString> printerType;
    std::optional<QString> ipAddress; // none also for a printer that is not a network one
    std::optional<QString> size;      // a number as text; empty: no size
    QString warrantyl;
    QString warrantycon;
    QString warrantyRef;
    QDate dateReceived;                  // invalid: no date
    std::optional<int> supplierId;       // none: no supplier
    std::optional<int> computerId;       // none: no computer
    std::optional<InvoiceWrite> invoice; // none: no invoice; a stored one is unlinked, its row kept
};

// What a device save stored: the ids the window keeps for its next save.
struct DeviceSaved {
    SaveOutcome outcome = SaveOutcome::Saved; // anything else: nothing was written
    int peripheralId = 0;
    int invoiceId = 0;
    QString rowVersion; // of the Peripherals row as written
};

// The SQL of Peripherals for the computer window, the equipment selection list, the
// printer, scanner and monitor windows and the peripheral list.
// Devices marked deleted (BlnDeleted = 1) are never listed. Throws DbError.
class PeripheralStore {
public:
    explicit PeripheralStore(const QSqlDatabase& db) : db_(db) {}

    // The computer's devices not marked deleted, by type.
    QList<PeripheralRow> ofComputer(int computerId) const;
    // Stores a device of the computer; returns its peripheral_ID.
    int insertForComputer(int computerId, const NewPeripheral& device) const;
    // Marks the device deleted; one that is gone already is left so.
    void markDeleted(int peripheralId) const;
    // Marks a device of that kind deleted. Throws AppError NotFound, "This printer could
    // not be found in the database" (scanner, monitor), when there is no such device.
    void markDeleted(EquipmentKind kind, int peripheralId) const;
    // The kinds the Add Peripheral dialog offers, trimmed, by name.
    QStringList types() const;

    // The devices of that kind on the person's computers (by manufacturer, model and
    // location, as the full list orders them).
    EquipmentRows ofKindForPerson(EquipmentKind kind, int personId) const;
    // Every device of that kind, by manufacturer, model and location.
    EquipmentRows ofKind(EquipmentKind kind) const;
    // Sends ahead (BulkSelect::sendAhead) the first select of a picker of that kind:
    // ofKindForPerson() for a person, ofKind() for none (personId 0).
    void sendPickListAhead(EquipmentKind kind, int personId) const;
    // Every device of that kind, by manufacturer, model and id: the peripheral list.
    EquipmentRows listed(EquipmentKind kind) const;
    // Sends listed()'s select ahead (BulkSelect::sendAhead).
    void sendListedAhead(EquipmentKind kind) const;

    // A device with its invoice, supplier and computer. Throws AppError NotFound as
    // markDeleted(kind, id) does when there is no such row, or when it is marked deleted:
    // a deleted device is gone for its window as it is for every list.
    DeviceLoad loadDevice(EquipmentKind kind, int peripheralId) const;
    // The same, nothing when there is no such row or it is marked deleted.
    std::optional<DeviceLoad> findDevice(int peripheralId) const;
    // The invoice and the device row in one transaction: all of it or nothing. A stored
    // device is written only while its row is as it was loaded and not marked deleted
    // (see claimRow); otherwise nothing is written and the outcome says why. Without
    // writeRow nothing is written, but the row is claimed all the same.
    DeviceSaved saveDevice(const DeviceSave& s) const;

private:
    QSqlDatabase db_;
};

} // namespace qf
