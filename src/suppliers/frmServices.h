#pragma once

#include <QList>

#include "lookupstore.h"
#include "recorddialog.h"

namespace qf {

class ReportList;

// Every service, for choosing those a supplier provides; new services are created and
// unused ones deleted here, at once. ok() tells whether services were chosen.
class frmServices : public RecordDialog {
    Q_OBJECT
public:
    explicit frmServices(Session& session, QWidget* parent = nullptr);

    // Fills the list with every service, none selected. Throws DbError.
    void load();
    // The chosen services, top to bottom, with their names as stored.
    QList<LookupRow> selected() const;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void ListView1_DblClick();

private:
    ReportList* ListView1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
};

} // namespace qf
