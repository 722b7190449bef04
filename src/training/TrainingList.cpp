#include "TrainingList.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "frmtraining.h"
#include "guard.h"
#include "reportlist.h"
#include "rowkey.h"
#include "session.h"
#include "trainingstore.h"
#include "widgets.h"

namespace qf {

TrainingList::TrainingList(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("TrainingList"));
    setWindowTitle(QStringLiteral("Select training programme"));

    ListView1 = make<ReportList>(this, "ListView1",
                                 QStringList{QStringLiteral("Course Title"), QStringLiteral("Date"),
                                             QStringLiteral("Time"), QStringLiteral("Location"),
                                             QStringLiteral("Instructor")});
    ListView1->setFont(QFont(QStringLiteral("Arial")));
    ListView1->setColumnWidths({180, 80, 60, 120});
    onListDoubleClick(ListView1, [this] { Command1_Click(); });

    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    setDefaultButton(Command1);
    setCancelButton(Command2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(buttons);
    resize(600, 400);
    setFirstFocus(ListView1);

    connect(Command1, &QPushButton::clicked, this, &TrainingList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &TrainingList::Command2_Click);
}

void TrainingList::load() {
    const QList<ProgrammeListRow> stored = TrainingStore(session_.db()).programmeList();
    QList<ReportRow> rows;
    rows.reserve(stored.size());
    for (const ProgrammeListRow& p : stored)
        rows.append(ReportRow(rowKey(p.id), {p.title.trimmed(), session_.shortdate.format(p.start), p.time,
                                             p.location, p.instructor}));
    ListView1->setRows(std::move(rows));
}

void TrainingList::Command1_Click() {
    const auto id = ListView1->currentId();
    if (!id)
        return;
    if (windowTitle() == u"Edit Training Programme")
        editProgramme(*id);
    else
        deleteProgramme(*id, ListView1->currentKey(), ListView1->text(ListView1->currentRow(), 0));
}

void TrainingList::editProgramme(int id) {
    auto* w = new frmtraining(session_);
    w->load(id);
    session_.navigator().addChild(w);
    unload();
}

void TrainingList::deleteProgramme(int id, const QString& key, const QString& title) {
    if (session_.prompter().ask(QStringLiteral("Are you sure you want to delete ") + title,
                                Prompter::Buttons::YesNo, Prompter::Answer::Yes, QString(),
                                Prompter::Icon::None) != Prompter::Answer::Yes)
        return;
    if (!guarded(session_.prompter(), [&] { TrainingStore(session_.db()).markDeleted(id); }))
        return;
    ListView1->removeRow(ListView1->findKey(key));
}

void TrainingList::Command2_Click() {
    unload();
}

} // namespace qf
