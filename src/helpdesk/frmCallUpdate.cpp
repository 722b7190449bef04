#include "frmCallUpdate.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "frmListCall.h"
#include "frmaddcall.h"
#include "guard.h"
#include "helpdeskrules.h"
#include "lookupcombo.h"
#include "lookupstore.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmCallUpdate::frmCallUpdate(Session& session)
    : CallDialog(session, "frmCallUpdate", QStringLiteral("Update call"), true) {
    // The server reads the caller list while the window is made.
    LookupStore(session.db()).sendPeopleAhead();
    Text1 = make<QLineEdit>(this, "Text1");
    Text2 = makeLookupCombo(this, "Text2");
    Text2->setMinimumWidth(280);
    QPushButton* cancel = nullptr;
    auto* grid = new QGridLayout(this);
    grid->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Search by Job Number or caller")), 0, 0, 1,
                    2);
    grid->addWidget(make<QLabel>(this, "Label2", QStringLiteral("Job Number")), 1, 0);
    grid->addWidget(Text1, 1, 1);
    grid->addWidget(make<QLabel>(this, "Label3", QStringLiteral("Callers name")), 2, 0);
    grid->addWidget(Text2, 2, 1);
    grid->addLayout(okCancelRow(Command1, cancel), 3, 0, 1, 2);
    Command2 = cancel;
    Command1->setText(QStringLiteral("Search"));

    connect(Command1, &QPushButton::clicked, this, &frmCallUpdate::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmCallUpdate::Command2_Click);
    // A number typed clears the caller, a caller chosen clears the number.
    connect(Text1, &QLineEdit::textEdited, this, [this] { Text2->setEditText(QString()); });
    connect(Text2, &QComboBox::activated, this, [this] { Text1->clear(); });

    guarded(session_.prompter(), [this] { fillLookupCombo(Text2, LookupStore(session_.db()).people()); });
    Text1->setFocus();
}

void frmCallUpdate::Command1_Click() {
    const QString job = Text1->text();
    if (!job.trimmed().isEmpty()) {
        const helpdesk::JobNumber number = helpdesk::parseJobNumber(job);
        if (!number.isNumber)
            return;
        done(QDialog::Accepted);
        if (!number.id) {
            // Digits beyond any call id: no call has that number.
            session_.prompter().inform(QStringLiteral("There are no calls with that Call ID"));
            return;
        }
        showCall(session_, *number.id);
        return;
    }
    // Only an entry of the list names a caller: an empty box, or a caller's text edited
    // after the pick, stands for nobody.
    const std::optional<int> personId = pickedLink(pickBoxOf(Text2)).id;
    if (!personId)
        return;
    done(QDialog::Accepted);
    showCallerCalls(session_, *personId);
}

void frmCallUpdate::Command2_Click() {
    done(QDialog::Rejected);
}

} // namespace qf

#include "moc_frmCallUpdate.cpp"
