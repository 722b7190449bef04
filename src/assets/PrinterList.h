#pragma once

#include <optional>

#include "picklist.h"
#include "peripheralstore.h"

class QPushButton;

namespace qf {

class ReportList;

// The modal list through which printers, scanners and monitors are edited or deleted.
// The opener sets the caption, which chooses what OK and a double-click do with the
// selected row: "Select Printer", "Select Scanner" and "Select Monitor" open the device
// in a new record window captioned "Edit ..." and close the list; "Delete Printer",
// "Delete Scanner" and "Delete Monitor" mark it deleted after the user confirms, and the
// list stays open. Any other caption does nothing.
//
//     PrinterList list(session);
//     list.setWindowTitle("Delete Scanner");
//     if (list.loadall(EquipmentKind::Scanner))
//         session.dialogs().run(list);
class PrinterList : public PickList {
    Q_OBJECT
public:
    explicit PrinterList(Session& session, QWidget* parent = nullptr);

    // Lists the devices of the kind not marked deleted, under the kind's headers. False
    // after a reported error (the list is then empty).
    bool loadall(EquipmentKind kind);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // OK and a double-click: the caption's action on the selected row. Nothing is handed
    // back.
    bool choose() override;

private slots:
    void Command1_Click();

private:
    // The selected row's action, by caption.
    void selectperipheral();
    void editperipheral(EquipmentKind kind, int at, int id);
    void deleteperipheral(EquipmentKind kind, int at, int id);

    ReportList* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace qf
