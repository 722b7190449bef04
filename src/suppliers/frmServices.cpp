/*
 * Lists every service in one column where several can be selected for a supplier. load() reads the
 * services into rows keyed by id, and selected() turns the selected rows back into id and name
 * pairs. New Service stores a service through a newservice dialog and appends its row, and Delete
 * Service removes the current one from the database and the list. Select and a double click
 * accept; Exit rejects.
 */
#include "frmServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "childwindow.h"
#include "guard.h"
#include "newservice.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "supplierstore.h"
#include "widgets.h"

namespace qf {

frmServices::frmServices(Session& session, QWidget* parent)
    : RecordDialog(session, "frmServices", QStringLiteral("Select services provided"), parent) {
    // The header is hidden and selection is extended. Nothing is selected on fill, and clicking
    // does not re-sort, so rows keep the order they were set in.
    ListView1 = make<ReportList>(this, "ListView1", QStringList{QString()});
    ListView1->setHeaderHidden(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->setSelectFirstOnFill(false);
    ListView1->setSortOnClick(false);
    onListDoubleClick(ListView1, [this] { ListView1_DblClick(); });

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("New Service"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Select"));
    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Delete Service"));
    Command4 = make<QPushButton>(this, "Command4", QStringLiteral("Exit"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Command1, Command2, Command3, Command4})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(360, 360);

    connect(Command1, &QPushButton::clicked, this, &frmServices::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmServices::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmServices::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmServices::Command4_Click);
    noDefaultKeys(this);
}

void frmServices::load() {
    QList<ReportRow> rows;
    // Each key is built from the service id, so selected() and Command3_Click can recover the id
    // from the row.
    for (const LookupRow& s : ServiceStore(session_.db()).services())
        rows.append({rowKey(s.id), {s.name}});
    ListView1->setRows(std::move(rows));
}

QList<LookupRow> frmServices::selected() const {
    QList<LookupRow> out;
    const QItemSelectionModel* selection = ListView1->selectionModel();
    // Rows are walked in list order, giving the top-to-bottom result; a selected row whose key
    // yields no id is left out.
    for (int i = 0; i < ListView1->count(); ++i) {
        if (!selection->isRowSelected(i, {}))
            continue;
        if (const auto id = ListView1->id(i))
            out.append({*id, ListView1->text(i, 0)});
    }
    return out;
}

void frmServices::Command1_Click() {
    newservice dialog(session_, this);
    int id = 0;
    // The store lambda counts every tryStore outcome except Refused as done. When runUntilStored
    // returns false, nothing is added.
    if (!dialog.runUntilStored([&] {
            return tryStore(session_.prompter(), [&] {
                       id = ServiceStore(session_.db()).addService(dialog.entry());
                   }) != StoreTry::Refused;
        }))
        return;
    // id was set by addService inside the store lambda.
    ListView1->addRow({rowKey(id), {dialog.entry()}});
}

void frmServices::Command2_Click() {
    // Select accepts even with nothing selected; selected() then returns an empty list.
    accepted_();
}

void frmServices::Command3_Click() {
    // Only the current row is deleted, not every selected row; with no current row nothing
    // happens.
    const int row = ListView1->currentRow();
    if (row < 0)
        return;
    // The key is kept so the row is found again by key after the delete.
    const QString key = ListView1->key(row);
    const auto id = ListView1->id(row);
    if (!id)
        return;
    guarded(
        session_.prompter(),
        [&] {
            ServiceStore(session_.db()).deleteService(*id);
            ListView1->removeRow(ListView1->findKey(key));
        },
        [&](const AppError& e) {
            // A delete refused by the database means a supplier still lists the service and gets
            // its own message; any other error goes to the general display.
            const auto* db = dynamic_cast<const DbError*>(&e);
            if (db && db->kind() == DbErrorKind::RefusedDelete)
                inform(QStringLiteral(
                    "You cannot delete a service while a supplier is listed as providing that service."));
            else
                showErrorCode(session_.prompter(), e);
        });
}

void frmServices::Command4_Click() {
    reject();
}

void frmServices::ListView1_DblClick() {
    // A double click accepts only when a row is current.
    if (ListView1->currentRow() >= 0)
        accepted_();
}

} // namespace qf

#include "moc_frmServices.cpp"
