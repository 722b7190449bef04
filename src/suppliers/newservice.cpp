/*
 * Builds a dialog with one box for a service name, limited to 30 characters. OK accepts only a
 * name that still has text after trimming, and Cancel rejects the dialog.
 */
#include "newservice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets.h"

namespace qf {

newservice::newservice(Session& session, QWidget* parent)
    : EntryDialog(session, "newservice", QStringLiteral("New Service"), parent) {
    Text1 = make<QLineEdit>(this, "Text1");
    limitLength(Text1, 30);
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));

    auto* box = new QHBoxLayout;
    box->addWidget(make<QLabel>(this, "Label1", QStringLiteral("Service Name")));
    box->addWidget(Text1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(box);
    layout->addLayout(buttons);

    connect(Command1, &QPushButton::clicked, this, &newservice::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    noDefaultKeys(this);
}

QString newservice::entry() const {
    return Text1->text().trimmed();
}

void newservice::setEntry(const QString& entry) {
    Text1->setText(entry);
}

void newservice::Command1_Click() {
    // A name of spaces alone is refused here. Since entry() returns the trimmed text, OK never
    // passes on a blank name.
    if (Text1->text().trimmed().isEmpty()) {
        inform(QStringLiteral("Please enter a new service or press cancel to exit"));
        Text1->setFocus();
        return;
    }
    accepted_();
}

} // namespace qf

#include "moc_newservice.cpp"
