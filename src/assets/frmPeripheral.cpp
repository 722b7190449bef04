/*
 * Collects one new peripheral for the computer window without writing it to the database. The type
 * box is filled from PeripheralStore's types. entry() reads the five texts back as a
 * NewPeripheral, and setEntry() puts an existing one back into the boxes. OK accepts only when a
 * type is given and passes listBoxPasses; Cancel rejects.
 */
#include "frmPeripheral.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "formrows.h"
#include "guard.h"
#include "lookupcombo.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmPeripheral::frmPeripheral(Session& session, QWidget* parent)
    : EntryDialog<NewPeripheral>(session, "frmPeripheral", QStringLiteral("Add Peripheral"), parent) {
    auto* grid = new QGridLayout;
    grid->addWidget(make<QLabel>(this, "lblType", QStringLiteral("Type")), 0, 0);
    Combo1 = makeLookupCombo(this, "Combo1");
    grid->addWidget(Combo1, 0, 1);
    // Each table entry holds a label name, its caption, the line edit's object name and where to
    // store the edit once made. The loop turns the entries into grid rows 1 to 4 under Type, in
    // table order.
    const struct {
        const char* label;
        const char* caption;
        const char* box;
        QLineEdit** field;
    } rows[] = {{"lblModel", "Model", "Text1", &Text1},
                {"lblManufacturer", "Manufacturer", "Text3", &Text3},
                {"lblSerialNo", "Serial No", "Text4", &Text4},
                {"lblAssetNo", "Asset No", "Text5", &Text5}};
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(make<QLabel>(this, r.label, QString::fromLatin1(r.caption)), row, 0);
        *r.field = make<QLineEdit>(this, r.box);
        // Each of the four texts is limited to 20 characters as typed.
        limitLength(*r.field, 20);
        grid->addWidget(*r.field, row++, 1);
    }

    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("OK"));
    Command2->setDefault(true);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Cancel"));
    // Cancel is not auto-default, so Enter in any box presses OK, the default button.
    Command3->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &frmPeripheral::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmPeripheral::Command3_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonRow({}, {Command2, Command3}));

    guarded(session_.prompter(), [this] { fillLookupCombo(Combo1, PeripheralStore(session_.db()).types()); });
}

NewPeripheral frmPeripheral::entry() const {
    // Texts are returned as typed, untrimmed. The type is the combo's current text, not its item
    // data.
    return {Combo1->currentText(), Text1->text(), Text3->text(), Text4->text(), Text5->text()};
}

void frmPeripheral::setEntry(const NewPeripheral& e) {
    showStoredText(Combo1, e.type);
    Text1->setText(e.model);
    Text3->setText(e.manufacturer);
    Text4->setText(e.serialNo);
    Text5->setText(e.assetNo);
}

void frmPeripheral::Command2_Click() {
    // A blank or spaces-only type is refused before the list check runs.
    if (Combo1->currentText().trimmed().isEmpty()) {
        inform(QStringLiteral("Please select a peripheral type"));
        return;
    }
    if (!listBoxPasses(session_.prompter(), Combo1, QStringLiteral("peripheral types"),
                       QStringLiteral("Type"), false))
        return;
    // Reached only when both checks pass.
    accepted_();
}

void frmPeripheral::Command3_Click() {
    reject();
}

} // namespace qf

#include "moc_frmPeripheral.cpp"
