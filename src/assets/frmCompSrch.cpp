#include "frmCompSrch.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "assetwidgets.h"
#include "computerstore.h"
#include "frmaddcomputer.h"
#include "guard.h"
#include "listcolumns.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmCompSrch::frmCompSrch(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmCompSrch"));
    setWindowTitle(QStringLiteral("Select Computer"));
    ListView1 = make<ReportList>(this, "ListView1",
                                 QStringList{QStringLiteral("Name"), QStringLiteral("Model"),
                                             QStringLiteral("Manufacturer"), QStringLiteral("Serial Number"),
                                             QStringLiteral("Asset Number"), QStringLiteral("User")});
    spreadColumns(ListView1, twips({2540, 2540, 2540, 2540, 2540, 3704}));
    ListView1->setSortToggles(true);
    onListDoubleClick(ListView1, [this] { opencomputer(); });
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &frmCompSrch::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCompSrch::Command2_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttonRow({}, {Command1, Command2}));
    setFixedSize(1020, 420);
}

void frmCompSrch::load() {
    guarded(session_.prompter(), [this] {
        ListView1->showRows(
            ComputerStore(session_.db()).byName(), [](const ComputerRow& c) { return rowKey(c.id); },
            [](const ComputerRow& c, int column) -> QString {
                switch (column) {
                case 0:
                    return c.name;
                case 1:
                    return c.model;
                case 2:
                    return c.manufacturer;
                case 3:
                    return c.serialNumber;
                case 4:
                    return c.assetNumber;
                default:
                    return c.user;
                }
            });
    });
}

void frmCompSrch::opencomputer() {
    if (ListView1->isEmpty() || ListView1->currentRow() < 0)
        return;
    const std::optional<int> id = ListView1->currentId();
    if (!id) {
        showErrorCode(
            session_.prompter(),
            AppError(errnum::NotFound, QStringLiteral("The selected row does not name a stored computer")));
        return;
    }
    auto* w = new frmaddcomputer(session_);
    // A computer that cannot be read is reported and not shown: an empty window would
    // look like a computer without details.
    if (!w->load(*id)) {
        delete w;
        return;
    }
    session_.navigator().addChild(w);
    unload();
}

void frmCompSrch::Command1_Click() {
    opencomputer();
}

void frmCompSrch::Command2_Click() {
    unload();
}

} // namespace qf
