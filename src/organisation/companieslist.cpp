#include "companieslist.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "frmCompany.h"
#include "guard.h"
#include "organisationrules.h"
#include "session.h"
#include "widgets.h"

namespace qf {

companieslist::companieslist(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("companieslist"));
    setWindowTitle(QStringLiteral("Select Company"));

    ListView1 = makeReportList(this, "ListView1", {QStringLiteral("Name")});
    onListDoubleClick(ListView1, [this] { ListView1_DblClick(); });

    cmdOK = make<QPushButton>(this, "cmdOK", QStringLiteral("OK"));
    cmdCancel = make<QPushButton>(this, "cmdCancel", QStringLiteral("Cancel"));
    setDefaultButton(cmdOK);
    connect(cmdOK, &QPushButton::clicked, this, &companieslist::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &companieslist::cmdCancel_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttons);
    resize(320, 360);
}

void companieslist::fill(const std::vector<NamedRow>& rows, bool keyed) {
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const NamedRow& r : rows) {
        auto* item = new ListRow(QStringList{r.name});
        if (keyed)
            item->setData(0, Qt::UserRole, QString::number(r.id) + QStringLiteral(" k"));
        items.append(item);
    }
    ListView1->addTopLevelItems(items);
    if (!ListView1->currentItem() && ListView1->topLevelItemCount() > 0)
        ListView1->setCurrentItem(ListView1->topLevelItem(0));
}

void companieslist::load(const QString& value) {
    guarded(session_.prompter(), [&] { fill(OrganisationStore(session_.db()).companies(value), true); });
}

bool companieslist::loadall(const QString& table, const QString& IDField, const QString& Name) {
    const auto known = findLookupTable(table, IDField, Name);
    if (!known)
        return false;
    guarded(session_.prompter(), [&] { fill(OrganisationStore(session_.db()).lookupRows(*known), true); });
    return true;
}

void companieslist::loadUsers() {
    guarded(session_.prompter(), [&] {
        std::vector<NamedRow> rows;
        for (const QString& u : OrganisationStore(session_.db()).users())
            rows.push_back({0, u});
        fill(rows, false);
    });
}

void companieslist::allowdelete(bool) {
    deletePermission_ = true;
}

void companieslist::setCmdOKCaption(const QString& caption) {
    cmdOK->setText(caption);
}

void companieslist::cmdOK_Click() {
    if (ListView1->topLevelItemCount() > 0)
        runaction();
}

void companieslist::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() > 0)
        runaction();
}

void companieslist::cmdCancel_Click() {
    unload();
}

bool companieslist::confirmdelete(const QString& name) {
    return session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") + name,
                                   Prompter::Buttons::YesNo, Prompter::Answer::Yes,
                                   QStringLiteral("Confirm Delete"),
                                   Prompter::Icon::None) == Prompter::Answer::Yes;
}

void companieslist::runaction() {
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row)
        return;
    const ListAction action = listActionForCaption(windowTitle());
    const QString key = row->data(0, Qt::UserRole).toString();
    const int id = key.section(QStringLiteral(" k"), 0, 0).toInt();
    const QString name = row->text(0).trimmed();
    auto failed = [&](const AppError&) { session_.prompter().inform(listFailureMessage(action, name)); };

    switch (action) {
    case ListAction::SelectCompany:
        guarded(
            session_.prompter(),
            [&] {
                auto* company = new frmCompany(session_);
                company->load(id);
                session_.navigator().addChild(company);
                unload();
            },
            failed);
        break;
    case ListAction::DeleteCompany:
        if (!deletePermission_)
            return;
        [[fallthrough]];
    case ListAction::DeleteDepartment:
    case ListAction::DeleteLocation:
    case ListAction::DeletePosition: {
        if (!confirmdelete(row->text(0)))
            return;
        const bool done = guarded(
            session_.prompter(),
            [&] {
                OrganisationStore store(session_.db());
                if (action == ListAction::DeleteCompany)
                    store.deleteCompany(id);
                else
                    store.deleteLookup(*lookupTableForKind(tableForAction(action)), id);
            },
            failed);
        if (done)
            delete row;
        break;
    }
    case ListAction::DeleteUser:
        deleteUser(row);
        break;
    case ListAction::None:
        break;
    }
}

void companieslist::deleteUser(QTreeWidgetItem* row) {
    const QString listed = row->text(0);
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") + listed.trimmed(),
                                Prompter::Buttons::OkCancel, Prompter::Answer::Ok) != Prompter::Answer::Ok) {
        unload();
        return;
    }
    const bool done = guarded(
        session_.prompter(),
        [&] { OrganisationStore(session_.db()).deleteUser(listed, session_.currentuser); },
        [&](const AppError&) {
            session_.prompter().inform(QStringLiteral("Error. Cannot delete selection"));
        });
    if (done)
        unload();
}

} // namespace qf
