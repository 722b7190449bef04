/*
 * A modal computer picker on PickList: a four-column list with Show all, Select and Cancel. load
 * fills it through PickList's guarded fill with one person's computers and falls back to every
 * computer by asset number when there are none. show gives the list each row's Computer_ID key and
 * its cells by index. choose rejects the dialog when PickList's choice fails.
 */
#include "computerList.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "childwindow.h"
#include "computerstore.h"
#include "formrows.h"
#include "listcolumns.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "widgets.h"

namespace qf {

computerList::computerList(Session& session, QWidget* parent)
    : PickList(session, "computerList", QStringLiteral("Select Computer"), parent) {
    ListView1 = makeList("ListView1", QStringList{QStringLiteral("Asset No"), QStringLiteral("Name"),
                                                  QStringLiteral("Model"), QStringLiteral("Assigned to")});
    ListView1->setColumnWidths(twips({1764, 2540, 3528, 2999}));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Select"));
    Command2->setDefault(true);
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Cancel"));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Show all"));
    for (QPushButton* b : {Command3, Command1})
        b->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &computerList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &computerList::choose);
    connect(Command3, &QPushButton::clicked, this, &computerList::cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttonRow({Command1}, {Command2, Command3}));
    makeFixed(QSize(740, 380));
}

bool computerList::load(int personID) {
    ComputerRows rows;
    // A failed fill returns false at once, before the fallback to every computer.
    if (!fill([&] {
            // With personID 0 no query runs, rows stay empty, and showall lists every computer.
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
    // The list is cleared before the fill, so a failed query leaves it empty.
    ListView1->clear();
    return fill([this] { show(ComputerStore(session_.db()).byAssetNumber()); });
}

void computerList::show(const ComputerRows& rows) {
    // Both lambdas hold their own copies of rows, so they do not refer to the caller's argument.
    ListView1->showIndexed(
        rows.size(), [rows](int r) { return rowKey(rows.id(r)); },
        [rows](int r, int column) -> QString {
            switch (column) {
            case 0:
                return rows.assetNumber(r);
            case 1:
                return rows.name(r);
            case 2:
                // The Model column shows manufacturer and model joined by a blank.
                return rows.manufacturer(r) + u' ' + rows.model(r);
            default:
                return rows.user(r);
            }
        });
}

void computerList::Command1_Click() {
    showall();
}

bool computerList::choose() {
    // PickList::choose fails when no row is chosen; reject then closes the list all the same.
    if (PickList::choose())
        return true;
    reject();
    return false;
}

} // namespace qf

#include "moc_computerList.cpp"
