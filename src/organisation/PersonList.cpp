#include "PersonList.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "guard.h"
#include "session.h"
#include "widgets.h"

namespace qf {

void fillPersonRows(QTreeWidget* list, const std::vector<PersonRow>& rows, const Session& session,
                    bool trimNames) {
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const PersonRow& r : rows) {
        items.append(
            new ListRow(QStringList{QString::number(r.id), trimNames ? r.surname.trimmed() : r.surname,
                                    trimNames ? r.firstNames.trimmed() : r.firstNames,
                                    r.date.isValid() ? session.shortdate.format(r.date) : QString()}));
    }
    list->setUpdatesEnabled(false);
    list->addTopLevelItems(items);
    list->setUpdatesEnabled(true);
    if (list->topLevelItemCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

PersonList::PersonList(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("PersonList"));
    setWindowTitle(QStringLiteral("Select Employee"));

    ListView1 = makeReportList(this, "ListView1",
                               {QStringLiteral("Person No"), QStringLiteral("Surname"),
                                QStringLiteral("Firstnames"), QStringLiteral("DOB")});
    onListDoubleClick(ListView1, [this] { ListView1_DblClick(); });

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &PersonList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &PersonList::Command2_Click);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1);
    layout->addLayout(buttons);
    resize(480, 420);

    guarded(session_.prompter(), [&] { fill(PersonListStore(session_.db()).allEmployees()); });
}

void PersonList::fill(const std::vector<PersonRow>& rows) {
    fillPersonRows(ListView1, rows, session_, true);
}

void PersonList::firstaiders() {
    ListView1->clear();
    guarded(session_.prompter(), [&] { fill(PersonListStore(session_.db()).firstAiders()); });
    ListView1->headerItem()->setText(3, QStringLiteral("Date Completed"));
    ListView1->setColumnWidth(1, 93);
    ListView1->setColumnWidth(2, 87);
    ListView1->setColumnWidth(3, 87);
}

void PersonList::setCommand1Caption(const QString& caption) {
    Command1->setText(caption);
}

void PersonList::Command1_Click() {
    if (ListView1->topLevelItemCount() == 0) {
        unload();
        return;
    }
    openordelete();
}

void PersonList::ListView1_DblClick() {
    Command1_Click();
}

void PersonList::Command2_Click() {
    unload();
}

void PersonList::openordelete() {
    QTreeWidgetItem* row = ListView1->currentItem();
    if (!row)
        return;
    const int personId = row->text(0).trimmed().toInt();
    if (!deleteMode_) {
        if (guarded(session_.prompter(), [&] { session_.navigator().openEmployee(personId); }))
            unload();
        return;
    }
    const QString question = QStringLiteral("Are you sure you want to permanently delete ") +
                             row->text(2).trimmed() + u' ' + row->text(1).trimmed();
    if (session_.prompter().ask(question, Prompter::Buttons::OkCancel, Prompter::Answer::Cancel, QString(),
                                Prompter::Icon::Question) != Prompter::Answer::Ok)
        return;
    const bool deleted = guarded(session_.prompter(), [&] {
        PersonListStore store(session_.db());
        // The warning cannot stop the delete; it comes before it so that no transaction
        // waits on the user.
        if (store.isFirstAider(personId))
            session_.prompter().inform(QStringLiteral(
                "Warning, This employee is a first aider. Please ensure that there is a replacement"));
        store.deleteEmployee(personId);
    });
    if (!deleted)
        return;
    delete row;
    Command2->setText(QStringLiteral("Exit"));
}

} // namespace qf
