/*
 * One read-only list serves two pickers: software products, or a person's printers, scanners or
 * monitors. Each load function sets headers and widths, then fill() runs the read and shows the
 * rows through showIndexed callbacks keyed by id. Show All works out the device kind again from
 * the window title, so it acts only under the three device captions. A double-click goes to
 * choose(), which first lets the open_ hook open the record and keeps the window open if that
 * fails. Close clears the selection before cancelling, so no row counts as chosen.
 */
#include "frmSoftwareSel.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "childwindow.h"
#include "formrows.h"
#include "listcolumns.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "softwarestore.h"
#include "widgets.h"

namespace qf {

frmSoftwareSel::frmSoftwareSel(Session& session, QWidget* parent)
    : PickList(session, "frmSoftwareSel", QStringLiteral("Select software"), parent) {
    ListView1 = makeList("ListView1", QStringList{QStringLiteral("Manufacturer"), QStringLiteral("Product"),
                                                  QStringLiteral("Version")});
    spreadColumns(ListView1, twips({2540, 4110, 1482}));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Show All"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Close"));
    // Neither button is auto-default, so Enter presses neither Show All nor Close.
    for (QPushButton* b : {Command1, Command2})
        b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &frmSoftwareSel::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmSoftwareSel::Command2_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttonRow({Command1}, {Command2}));
    makeFixed(QSize(560, 360));
}

bool frmSoftwareSel::loadall() {
    return fill([this] {
        const SoftwareRows rows = SoftwareStore(session_.db()).listed();
        ListView1->showIndexed(
            rows.size(), [rows](int r) { return rowKey(rows.id(r)); },
            [rows](int r, int column) {
                return column == 0 ? rows.manufacturer(r) : column == 1 ? rows.product(r) : rows.version(r);
            });
    });
}

bool frmSoftwareSel::loadPrinters(int personID) {
    return loadEquipment(EquipmentKind::Printer, personID);
}

bool frmSoftwareSel::loadScanners(int personID) {
    return loadEquipment(EquipmentKind::Scanner, personID);
}

bool frmSoftwareSel::loadmonitors(int personID) {
    return loadEquipment(EquipmentKind::Monitor, personID);
}

bool frmSoftwareSel::loadEquipment(EquipmentKind kind, int personID) {
    const bool monitors = kind == EquipmentKind::Monitor;
    // The third column is Size for monitors and Location for printers and scanners. Headers and
    // widths are set before the read, so they show even when the fill fails.
    ListView1->setHeaders({QStringLiteral("Manufacturer"), QStringLiteral("Model"),
                           monitors ? QStringLiteral("Size") : QStringLiteral("Location"),
                           QStringLiteral("Asset No")});
    spreadColumns(ListView1, monitors ? twips({1450, 1300, 800, 1000}) : twips({1100, 1300, 1300, 900}));
    // The old rows are cleared before the read, so a failed read leaves the list empty rather than
    // still showing the previous rows.
    ListView1->clear();
    return fill([&] {
        const PeripheralStore store(session_.db());
        EquipmentRows rows;
        // With personID 0 the person query is skipped and rows stays empty, so the next test falls
        // through to every device of the kind. A person with no scanners likewise gets all
        // scanners.
        if (personID != 0)
            rows = store.ofKindForPerson(kind, personID);
        if (rows.isEmpty())
            rows = store.ofKind(kind);
        showEquipment(kind, rows);
    });
}

void frmSoftwareSel::showEquipment(EquipmentKind kind, const EquipmentRows& rows) {
    const bool monitors = kind == EquipmentKind::Monitor;
    ListView1->showIndexed(
        rows.size(), [rows](int r) { return rowKey(rows.id(r)); },
        [rows, monitors](int r, int column) -> QString {
            switch (column) {
            case 0:
                return rows.manufacturer(r);
            case 1:
                return rows.model(r);
            case 2:
                return monitors ? rows.sizeText(r) : rows.location(r);
            default:
                return rows.assetNo(r);
            }
        });
}

// The window title is the only record of which kind was loaded. Any other title, such as "Edit
// Software", gives none, and Show All then does nothing.
std::optional<EquipmentKind> frmSoftwareSel::captionKind() const {
    const QString caption = windowTitle();
    if (caption == u"Select Printer")
        return EquipmentKind::Printer;
    if (caption == u"Select Scanner")
        return EquipmentKind::Scanner;
    if (caption == u"Select Monitor")
        return EquipmentKind::Monitor;
    return std::nullopt;
}

void frmSoftwareSel::Command1_Click() {
    const std::optional<EquipmentKind> kind = captionKind();
    if (!kind)
        return;
    ListView1->clear();
    fill([&] { showEquipment(*kind, PeripheralStore(session_.db()).ofKind(*kind)); });
}

bool frmSoftwareSel::choose() {
    const int at = ListView1->currentRow();
    const std::optional<int> id = ListView1->id(at);
    // With no hook or no id, the row goes straight to PickList::choose. If the hook fails, false
    // keeps the window open, and gone removes the row at position at.
    if (open_ && id && !open_(*id, [&] { ListView1->removeRow(at); }))
        return false;
    return PickList::choose();
}

void frmSoftwareSel::Command2_Click() {
    // Clearing the current row first means chosenId() gives none after Close.
    ListView1->setCurrentRow(-1);
    cancel();
}

} // namespace qf

#include "moc_frmSoftwareSel.cpp"
