/*
 * Builds the Edit Computer list and opens the chosen computer. The constructor lays out six
 * columns with OK and Cancel. load() reads every computer by name once and gives the list a row
 * count and two callbacks, so each cell's text is read from the shared result only when the list
 * asks for it. choose() turns the current row back into its Computer_ID through the row key and
 * loads a computer window for it. Only when that load succeeds is the window handed to the
 * navigator and this list closed.
 */
#include "frmCompSrch.h"

#include "computerstore.h"
#include "frmaddcomputer.h"
#include "guard.h"
#include "listcolumns.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmCompSrch::frmCompSrch(Session& session, QWidget* parent)
    : PickWindow(session, "frmCompSrch", QStringLiteral("Select Computer"), parent) {
    ListView1 =
        makeList("ListView1", QStringList{QStringLiteral("Name"), QStringLiteral("Model"),
                                          QStringLiteral("Manufacturer"), QStringLiteral("Serial Number"),
                                          QStringLiteral("Asset Number"), QStringLiteral("User")});
    spreadColumns(ListView1, twips({2540, 2540, 2540, 2540, 2540, 3704}));
    ListView1->setSortToggles(true);
    makeButtons("Command1", "Command2");
    Command1 = okButton();
    Command2 = cancelButton();
    layOut();
    setFixedSize(1020, 420);
}

void frmCompSrch::load() {
    guarded(session_.prompter(), [this] {
        // The callbacks capture rows by value, and copies share the query's result, so the list
        // can still ask for texts after load() returns.
        const ComputerRows rows = ComputerStore(session_.db()).byName();
        ListView1->showIndexed(
            rows.size(), [rows](int r) { return rowKey(rows.id(r)); },
            [rows](int r, int column) -> QString {
                // Columns 0 to 4 follow the headers. Column 5, User, falls to default, which gives
                // "Surname, FirstNames", or an empty text for a computer without a user.
                switch (column) {
                case 0:
                    return rows.name(r);
                case 1:
                    return rows.model(r);
                case 2:
                    return rows.manufacturer(r);
                case 3:
                    return rows.serialNumber(r);
                case 4:
                    return rows.assetNumber(r);
                default:
                    return rows.user(r);
                }
            });
    });
}

void frmCompSrch::choose() {
    const int at = ListView1->currentRow();
    // With an empty list or no current row (-1), OK does nothing and shows no message.
    if (ListView1->isEmpty() || at < 0)
        return;
    const std::optional<int> id = ListView1->id(at);
    if (!id) {
        showErrorCode(
            session_.prompter(),
            AppError(errnum::NotFound, QStringLiteral("The selected row does not name a stored computer")));
        return;
    }
    auto* w = new frmaddcomputer(session_);
    // A computer that cannot be read is reported and not shown: an empty window would
    // look like a computer without details. The list stays for another choice, without the
    // row of a computer someone else deleted.
    if (!w->load(*id, [&] { ListView1->removeRow(at); })) {
        delete w;
        return;
    }
    session_.navigator().addChild(w);
    unload();
}

} // namespace qf

#include "moc_frmCompSrch.cpp"
