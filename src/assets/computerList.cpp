#include "computerList.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "childwindow.h"
#include "computerstore.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "widgets.h"

namespace qf {

computerList::computerList(Session& session, QWidget* parent)
    : PickerDialog(session, "computerList", QStringLiteral("Select Computer"), parent) {
    ListView1 = make<ReportList>(this, "ListView1",
                                 QStringList{QStringLiteral("Asset No"), QStringLiteral("Name"),
                                             QStringLiteral("Model"), QStringLiteral("Assigned to")});
    ListView1->setColumnWidths(twips({1764, 2540, 3528, 2999}));
    onListDoubleClick(ListView1, [this] { Command2_Click(); });
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Select"));
    Command2->setDefault(true);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Cancel"));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Show all"));
    for (QPushButton* b : {Command3, Command1})
        b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &computerList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &computerList::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &computerList::Command3_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttonRow({Command1}, {Command2, Command3}));
    makeFixed(QSize(740, 380));
}

bool computerList::load(int personID) {
    QList<ComputerRow> rows;
    if (!fill([&] {
            if (personID != 0)
                rows = ComputerStore(session_.db()).ofPerson(personID);
        }))
        return false;
    if (rows.isEmpty())
        return showall();
    show(rows);
    return true;
}

bool computerList::showall() {
    ListView1->clear();
    return fill([this] { show(ComputerStore(session_.db()).byAssetNumber()); });
}

void computerList::show(const QList<ComputerRow>& rows) {
    ListView1->showRows(rows, [](const ComputerRow& c) { return rowKey(c.id); },
                        [](const ComputerRow& c, int column) -> QString {
                            switch (column) {
                            case 0:
                                return c.assetNumber;
                            case 1:
                                return c.name;
                            case 2:
                                return c.manufacturer + u' ' + c.model;
                            default:
                                return c.user;
                            }
                        });
}

std::optional<int> computerList::chosenId() const {
    if (!ok_)
        return std::nullopt;
    return ListView1->currentId();
}

void computerList::Command1_Click() {
    showall();
}

void computerList::Command2_Click() {
    // The caller relies on a selected row whenever ok is true.
    ok_ = ListView1->currentId().has_value();
    if (ok_)
        accept();
    else
        reject();
}

void computerList::Command3_Click() {
    ok_ = false;
    reject();
}

} // namespace qf
