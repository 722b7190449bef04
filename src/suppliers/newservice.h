#pragma once

#include "recorddialog.h"

namespace qf {

// Asks for the name of a new service. entry() is the name, trimmed.
class newservice : public EntryDialog<QString> {
    Q_OBJECT
public:
    explicit newservice(Session& session, QWidget* parent = nullptr);

    QString entry() const override;
    void setEntry(const QString& entry) override;

private slots:
    void Command1_Click();

private:
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace qf
