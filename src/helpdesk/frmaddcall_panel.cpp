// The call window's equipment panel: the computer, printer, scanner or monitor a call is
// about, its warranty and the software installed on the computer.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include "callstore.h"
#include "equipmentpick.h"
#include "formrows.h"
#include "frmaddcall.h"
#include "guard.h"
#include "lazypages.h"
#include "lookupcombo.h"
#include "session.h"
#include "widgets.h"

namespace qf {

using namespace helpdesk;

namespace {

const QStringList kValueCaptions = {QStringLiteral("Manufacturer"), QStringLiteral("Model"),
                                    QStringLiteral("Serial Number"), QStringLiteral("Asset No"),
                                    QStringLiteral("Warranty Expiry")};

// One page of five value labels and its Contact Info button.
QPushButton* buildValuePage(QWidget* page, const char* captionName, const QList<QLabel*>& values,
                            const char* buttonName) {
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < values.size(); ++i) {
        grid->addWidget(makeIndexed<QLabel>(page, captionName, i, kValueCaptions.at(i)), i, 0);
        grid->addWidget(values.at(i), i, 1);
    }
    auto* button = make<QPushButton>(page, buttonName, QStringLiteral("Contact Info"));
    grid->addWidget(button, int(values.size()), 1, Qt::AlignRight);
    grid->setRowStretch(int(values.size()) + 1, 1);
    return button;
}

} // namespace

void frmaddcall::buildPanel() {
    auto* computerPage = make<QWidget>(SSTab1, "tabComputer");
    Combo7 = valueLabel(computerPage, "Combo7");
    combo9 = valueLabel(computerPage, "combo9");
    Combo8 = valueLabel(computerPage, "Combo8");
    combo10 = valueLabel(computerPage, "combo10");
    combo11 = valueLabel(computerPage, "combo11");
    Command6 =
        buildValuePage(computerPage, "lblComputer", {Combo7, combo9, Combo8, combo10, combo11}, "Command6");
    SSTab1->addTab(computerPage, QStringLiteral("Computer"));

    // Made with the window: its list is the panel's tallest page, and the panel's size
    // goes by it.
    auto* softwarePage = make<QWidget>(SSTab1, "tabSoftware");
    ListView2 = make<QListWidget>(softwarePage, "ListView2");
    ListView2->setSelectionMode(QAbstractItemView::SingleSelection);
    (new QVBoxLayout(softwarePage))->addWidget(ListView2);
    onListDoubleClick(ListView2, [this] { ListView2_DblClick(); });
    SSTab1->addTab(softwarePage, QStringLiteral("Software"));

    equipmentPages_ = new LazyPages(SSTab1);
    [[maybe_unused]] const int peripheral =
        equipmentPages_->addTab([this] { return makePeripheralPage(); }, QStringLiteral("Peripherals"));
    Q_ASSERT(peripheral == int(EquipmentPage::Peripherals));
}

QWidget* frmaddcall::makePeripheralPage() {
    auto* page = make<QWidget>(nullptr, "tabPeripherals");
    combo14 = valueLabel(page, "combo14");
    combo15 = valueLabel(page, "combo15");
    combo16 = valueLabel(page, "combo16");
    combo17 = valueLabel(page, "combo17");
    combo18 = valueLabel(page, "combo18");
    Command3 =
        buildValuePage(page, "lblPeripheral", {combo14, combo15, combo16, combo17, combo18}, "Command3");
    for (QLabel* l : {combo14, combo15, combo16, combo17, combo18})
        l->setEnabled(!readOnly_);
    connect(Command3, &QPushButton::clicked, this, &frmaddcall::Command6_Click);
    return page;
}

void frmaddcall::clearequipment() {
    // The call is about the equipment the panel shows: emptied, it is about none.
    showCallComputer(0);
    showCallPeripheral(0);
}

void frmaddcall::Combo2_Click() {
    clearequipment();
    const QString fault = Combo2->currentText().trimmed();
    SSTab1->setCurrentIndex(int(pageFor(FillPath::Pick, fault)));
    const Picker picker = pickerFor(fault);
    if (picker == Picker::None)
        return;
    guarded(session_.prompter(), [&] {
        if (picker == Picker::Computer) {
            // The computer picker lists the chosen caller's computers.
            const std::optional<int> id = pickComputer(session_, callerId_);
            if (!id)
                return;
            showComputer(FillPath::Pick, *id);
            fillSoftware(false);
            return;
        }
        // The other lists go by the caller the box shows (nobody once it is blank), and by
        // the caller chosen last while its text is no entry.
        int person = 0;
        if (!Combo1->currentText().trimmed().isEmpty()) {
            const PickLink caller = pickedLink(callerBox());
            person = caller.refused ? callerId_ : caller.id.value_or(0);
        }
        const std::optional<int> id = pickPeripheral(session_, picker, person);
        if (!id)
            return;
        peripheralId_ = *id;
        showPeripheral(FillPath::Pick, *id);
    });
}

void frmaddcall::showComputer(FillPath path, int computerId) {
    const std::optional<ComputerInfo> c = CallStore(session_.db()).computer(computerId);
    // A computer that no longer exists leaves the page empty.
    if (!c)
        return;
    Combo7->setText(c->manufacturer.trimmed());
    combo9->setText(c->model.trimmed());
    Combo8->setText(c->serialNumber.trimmed());
    combo10->setText(c->assetNumber.trimmed());
    combo11->setText(computerExpiry(path, c->invoiceDate, c->warrantyLength, session_.shortdate));
    computerContacts_ = {c->invoiceNumber, c->wcontactNo, c->warrantyRef};
    computerId_ = c->id;
}

void frmaddcall::showPeripheral(FillPath path, int peripheralId) {
    const std::optional<PeripheralInfo> p = CallStore(session_.db()).peripheral(peripheralId);
    if (!p)
        return;
    equipmentPages_->build(int(EquipmentPage::Peripherals));
    combo14->setText(peripheralLabel(path, p->manufacturer));
    combo15->setText(peripheralLabel(path, p->model));
    combo16->setText(peripheralLabel(path, p->serialNo));
    combo17->setText(peripheralLabel(path, p->assetNo));
    combo18->setText(peripheralExpiry(*p, session_.shortdate));
    peripheralContacts_ = {p->invoiceNumber, p->warrantycon, p->warrantyRef};
}

void frmaddcall::showCallComputer(int computerId) {
    for (QLabel* l : {Combo7, combo9, Combo8, combo10, combo11})
        l->clear();
    ListView2->clear();
    computerContacts_ = {};
    // A computer that no longer exists leaves the page empty and stays the call's.
    computerId_ = computerId;
    if (computerId_ > 0)
        showComputer(FillPath::Load, computerId_);
    if (pickerFor(Combo2->currentText().trimmed()) == Picker::Computer)
        fillSoftware(true);
}

void frmaddcall::showCallPeripheral(int peripheralId) {
    if (combo14) {
        for (QLabel* l : {combo14, combo15, combo16, combo17, combo18})
            l->clear();
    }
    peripheralContacts_ = {};
    peripheralId_ = peripheralId;
    if (peripheralId_ != 0)
        showPeripheral(FillPath::Load, peripheralId_);
}

void frmaddcall::fillSoftware(bool markProblem) {
    ListView2->clear();
    if (computerId_ <= 0)
        return;
    const QStringList installed = CallStore(session_.db()).installedSoftware(computerId_);
    const QString named = markProblem ? problemSoftware(Text6->toPlainText(), installed) : QString();
    for (const QString& text : installed) {
        auto* item = new QListWidgetItem(text, ListView2);
        if (!named.isEmpty() && text.trimmed() == named)
            item->setForeground(Qt::red);
    }
}

void frmaddcall::ListView2_DblClick() {
    // The list of a closed call only shows what is installed: its product goes into no
    // problem text until the call is open again.
    if (readOnly_)
        return;
    for (int i = 0; i < ListView2->count(); ++i)
        ListView2->item(i)->setData(Qt::ForegroundRole, QVariant());
    QListWidgetItem* item = ListView2->currentItem();
    if (!item || !item->isSelected())
        return;
    // The product's name starts the problem text, in place of the one picked before;
    // what the user typed stays after it.
    QStringList installed;
    for (int i = 0; i < ListView2->count(); ++i)
        installed << ListView2->item(i)->text();
    const QString problem = problemWithSoftware(Text6->toPlainText(), item->text(), installed);
    if (problem.size() > kCallTextLength) {
        session_.prompter().inform(
            QStringLiteral("There is no room to put %1 in front of the problem, which holds at most %2 "
                           "characters. Shorten the problem first.")
                .arg(item->text().trimmed(), QString::number(kCallTextLength)));
        return;
    }
    item->setForeground(Qt::red);
    // One edit, which the user can undo.
    QTextCursor all(Text6->document());
    all.select(QTextCursor::Document);
    all.insertText(problem);
    if (Text6->isEnabled()) {
        Text6->setFocus();
        Text6->moveCursor(QTextCursor::End);
    }
}

} // namespace qf
