/*
 * A modal pick list of printers, scanners or monitors whose window title chooses the action. The
 * title is looked up in a fixed table that gives edit or delete, the equipment kind and the delete
 * prompt. loadall fills the list from PeripheralStore. OK (Command1_Click) and the pick list's
 * choose both lead to selectperipheral, which reads the selected row's id. It then either opens a
 * peripheral window and closes the list, or asks for confirmation, marks the device deleted and
 * removes its row. Errors are shown through the session's prompter.
 */
#include "PrinterList.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "childwindow.h"
#include "dberror.h"
#include "formrows.h"
#include "guard.h"
#include "listcolumns.h"
#include "peripheralwindow.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {

enum class ListAction { Edit, Delete };

// One row of the caption table; prompt is null in the edit rows, where it is never read.
struct ListUse {
    const char* caption;
    ListAction action;
    EquipmentKind kind;
    const char* prompt; // the delete question, before the row's text
};

constexpr ListUse kUses[] = {
    {"Select Printer", ListAction::Edit, EquipmentKind::Printer, nullptr},
    {"Select Scanner", ListAction::Edit, EquipmentKind::Scanner, nullptr},
    {"Select Monitor", ListAction::Edit, EquipmentKind::Monitor, nullptr},
    {"Delete Printer", ListAction::Delete, EquipmentKind::Printer,
     "Are you sure you want to delete printer "},
    {"Delete Scanner", ListAction::Delete, EquipmentKind::Scanner,
     "Are you sure you want to delete scanner "},
    {"Delete Monitor", ListAction::Delete, EquipmentKind::Monitor,
     "Are you sure you want to delete Monitor "},
};

// The title must match exactly, including case; an unknown title yields null, and selectperipheral
// then does nothing.
const ListUse* useOf(const QString& caption) {
    for (const ListUse& u : kUses) {
        if (caption == QLatin1String(u.caption))
            return &u;
    }
    return nullptr;
}

const QStringList kDesignHeaders{QStringLiteral("Printer"), QStringLiteral("Location"),
                                 QStringLiteral("Serial No"), QStringLiteral("Asset No")};

// SQLSTATE class 23 is an integrity constraint violation, such as a foreign key still pointing at
// the device. Other database errors, and AppErrors that are not DbErrors, get the generic message.
bool isIntegrityRefusal(const AppError& e) {
    const auto* db = dynamic_cast<const DbError*>(&e);
    return db && db->sqlstate().startsWith(u"23");
}

} // namespace

PrinterList::PrinterList(Session& session, QWidget* parent)
    : PickList(session, "PrinterList", QStringLiteral("Printers"), parent) {
    ListView1 = makeList("ListView1", kDesignHeaders);
    ListView1->setColumnWidths(twips({3263, 2999, 2822, 1940}));
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    // Enter presses OK, and Cancel does not become the default button when it takes focus.
    Command1->setDefault(true);
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, &PrinterList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PrinterList::cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttonRow({}, {Command1, Command2}));
    makeFixed(QSize(760, 360));
}

bool PrinterList::loadall(EquipmentKind kind) {
    // The kind's headers stand even when nothing is listed.
    QStringList headers = kDesignHeaders;
    // Monitors, for example, head the first column with the kind's type name and the second with
    // "Size" instead of "Location"; the last two columns keep the design headers.
    headers[0] = equipmentType(kind);
    if (kind == EquipmentKind::Monitor)
        headers[1] = QStringLiteral("Size");
    ListView1->setHeaders(headers);
    return fill([&] {
        const EquipmentRows rows = PeripheralStore(session_.db()).listed(kind);
        const bool monitors = kind == EquipmentKind::Monitor;
        // The lambdas capture rows by value, so they hold their own EquipmentRows whenever the
        // list calls them. Column 0 joins manufacturer and model with a space.
        ListView1->showIndexed(
            rows.size(), [rows](int r) { return rowKey(rows.id(r)); },
            [rows, monitors](int r, int column) -> QString {
                switch (column) {
                case 0:
                    return rows.manufacturer(r) + u' ' + rows.model(r);
                case 1:
                    return monitors ? rows.sizeText(r) : rows.location(r);
                case 2:
                    return rows.serialNo(r);
                default:
                    return rows.assetNo(r);
                }
            });
    });
}

void PrinterList::keyPressEvent(QKeyEvent* event) {
    // Cancel does not answer Esc: the list closes only through its buttons or its close box.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    PickList::keyPressEvent(event);
}

void PrinterList::Command1_Click() {
    // An empty list closes as rejected, so OK with nothing listed acts like Cancel.
    if (ListView1->isEmpty()) {
        reject();
        return;
    }
    selectperipheral();
}

bool PrinterList::choose() {
    if (!ListView1->isEmpty())
        selectperipheral();
    // Returns false on every path; the edit path closes the list itself through accept.
    return false;
}

void PrinterList::selectperipheral() {
    const int at = ListView1->currentRow();
    const ListUse* use = useOf(windowTitle());
    // No current row, or a title not in the table, ends quietly with no message.
    if (at < 0 || !use)
        return;
    const std::optional<int> id = ListView1->id(at);
    // A row whose key gives no stored id is reported as NotFound and not acted on.
    if (!id) {
        showErrorCode(session_.prompter(),
                      AppError(errnum::NotFound, QStringLiteral("The selected row does not "
                                                                "name a stored device")));
        return;
    }
    if (use->action == ListAction::Delete) {
        // For example, "Are you sure you want to delete scanner " followed by the row's first
        // column, manufacturer and model.
        const QString question = QString::fromLatin1(use->prompt) + ListView1->text(at, 0);
        // Any answer but Yes leaves the device as it is.
        if (session_.prompter().ask(question, Prompter::Buttons::YesNo, Prompter::Answer::Yes,
                                    QStringLiteral("Confirm Delete"),
                                    Prompter::Icon::None) != Prompter::Answer::Yes)
            return;
        deleteperipheral(use->kind, at, *id);
    } else {
        editperipheral(use->kind, at, *id);
    }
}

void PrinterList::editperipheral(EquipmentKind kind, int at, int id) {
    PeripheralWindow* w = newPeripheralWindow(session_, kind);
    // A device that cannot be read is reported and not shown; the list stays, so the
    // user can choose again, without the row of a device someone else deleted.
    if (!w->load(id, [&] { ListView1->removeRow(at); })) {
        // The window has not yet been handed to the navigator, so it is deleted here.
        delete w;
        return;
    }
    // The window takes its edit caption from its design, whatever this list's title was.
    w->setWindowTitle(QString::fromLatin1(w->design().editCaption));
    accept();
    session_.navigator().addChild(w);
}

void PrinterList::deleteperipheral(EquipmentKind kind, int at, int id) {
    const bool done = guarded(
        session_.prompter(), [&] { PeripheralStore(session_.db()).markDeleted(kind, id); },
        [this](const AppError& e) {
            // The same text for every kind.
            if (isIntegrityRefusal(e))
                session_.prompter().inform(QStringLiteral("You cannot delete this printer"));
            else
                showErrorCode(session_.prompter(), e);
        });
    // guarded has already reported the error through the handler; on failure the row stays listed.
    if (!done)
        return;
    // Only the row goes; the list stays open for further deletes.
    ListView1->removeRow(at);
}

} // namespace qf

#include "moc_PrinterList.cpp"
