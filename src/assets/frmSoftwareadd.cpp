/*
 * Lists every software product with the licences it has left, either as a read-only summary or as
 * the Add Software picker. The window title, checked at each click, decides which. loadall() fills
 * four columns, the fourth from assets::licencesLeft. In picker mode, choose() reads the chosen
 * row's texts back from the list into chosen_. It warns when warnNoLicencesLeft says no licences
 * are left, but still makes the choice.
 */
#include "frmSoftwareadd.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "assetrules.h"
#include "formrows.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "softwarestore.h"
#include "widgets.h"

namespace qf {

frmSoftwareadd::frmSoftwareadd(Session& session, QWidget* parent)
    : PickList(session, "frmSoftwareadd", QStringLiteral("Add Software"), parent) {
    ListView1 = makeList("ListView1",
                         QStringList{QStringLiteral("Manufacturer"), QStringLiteral("Product"),
                                     QStringLiteral("Version"), QStringLiteral("Licenses left")},
                         false);
    ListView1->setColumnWidths({170, 220, 110, 90});
    ListView1->setColumnAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    connect(ListView1, &ReportList::clicked, this, &frmSoftwareadd::ListView1_Click);

    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("OK"));
    Command2->setDefault(true);
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("Close"));
    Command1->setAutoDefault(false);
    connect(Command2, &QPushButton::clicked, this, &frmSoftwareadd::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &frmSoftwareadd::Command1_Click);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttonRow({}, {Command2, Command1}));
    resize(640, 400);
}

bool frmSoftwareadd::loadall() {
    return fill([this] {
        const SoftwareRows rows = SoftwareStore(session_.db()).listed();
        ListView1->showIndexed(
            rows.size(), [rows](int r) { return rowKey(rows.id(r)); },
            [rows](int r, int column) {
                switch (column) {
                case 0:
                    return rows.manufacturer(r);
                case 1:
                    return rows.product(r);
                case 2:
                    return rows.version(r);
                default:
                    // The fourth column is stored only as list text, so choose() reads the
                    // licences left back from the list rather than from rows.
                    return assets::licencesLeft(rows.licenses(r), rows.licensesUsed(r));
                }
            });
    });
}

bool frmSoftwareadd::summary() const {
    return windowTitle() == u"License Summary";
}

bool frmSoftwareadd::choose() {
    // In summary mode choose() always returns false, so chosen_ stays as it is.
    if (summary())
        return false;
    const int at = ListView1->currentRow();
    const std::optional<int> id = ListView1->id(at);
    if (!id)
        return false;
    const QString left = ListView1->text(at, 3);
    // The warning does not stop the choice: the row is still stored in chosen_ and chosen.
    if (assets::warnNoLicencesLeft(left))
        session_.prompter().inform(
            QStringLiteral("This software is not licensed please purchase extra licenses."));
    chosen_ =
        SoftwareChoice{*id, ListView1->text(at, 0), ListView1->text(at, 1), ListView1->text(at, 2), left};
    return PickList::choose();
}

void frmSoftwareadd::Command2_Click() {
    // On an empty list OK does nothing, in either mode.
    if (ListView1->isEmpty())
        return;
    if (summary())
        accept();
    else
        choose();
}

void frmSoftwareadd::Command1_Click() {
    // Cleared so that chosen() is none after Close, even if a row was chosen before.
    chosen_.reset();
    cancel();
}

void frmSoftwareadd::ListView1_Click() {
    // In picker mode a single click chooses the row; in the summary a click only selects it.
    if (!summary() && !ListView1->isEmpty())
        choose();
}

} // namespace qf

#include "moc_frmSoftwareadd.cpp"
