#pragma once

#include <functional>
#include <optional>

#include "picklist.h"
#include "peripheralstore.h"

class QPushButton;

namespace qf {

class ReportList;

// The equipment selection list: a software product to edit (loadall, caption "Edit
// Software"), or a person's printer, scanner or monitor for a help-desk call
// (loadPrinters, loadScanners, loadmonitors, caption "Select Printer", "Select Scanner"
// or "Select Monitor"). It never writes the database. Only a double-click on a row
// chooses it; Close and the close box choose nothing. Show All lists every device of the
// kind when the caption is one of the three device captions, and does nothing otherwise.
//
//     frmSoftwareSel list(session, this);
//     list.setWindowTitle("Select Printer");
//     list.loadPrinters(personId);
//     session.dialogs().run(list);
//     if (std::optional<int> peripheralId = list.chosenId()) ...
class frmSoftwareSel : public PickList {
    Q_OBJECT
public:
    explicit frmSoftwareSel(Session& session, QWidget* parent = nullptr);

    // Every software product, by manufacturer and product; rows keyed by Software_ID.
    bool loadall();
    // The devices of the kind on the person's computers; every device of the kind when
    // personID is 0 or the person has none. Rows keyed by peripheral_ID; devices marked
    // deleted are never listed. False after a reported error (the list is then empty).
    bool loadPrinters(int personID);
    bool loadScanners(int personID);
    bool loadmonitors(int personID);

    // chosenId(): the row the user double-clicked; none when nothing was chosen (Close,
    // the close box, an empty list, a failed fill).

    // What opens the record of a row before the row counts as chosen (Edit Software opens
    // the product): false when it could not be opened (said), and the window stays for
    // another choice; gone takes the row of a record someone else deleted out of the list.
    using Open = std::function<bool(int id, const std::function<void()>& gone)>;
    void setOpen(Open open) { open_ = std::move(open); }

protected:
    bool choose() override;

private slots:
    void Command1_Click();
    void Command2_Click();

private:
    bool loadEquipment(EquipmentKind kind, int personID);
    void showEquipment(EquipmentKind kind, const EquipmentRows& rows);
    std::optional<EquipmentKind> captionKind() const;

    ReportList* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
    Open open_;
};

} // namespace qf
