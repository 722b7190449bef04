#pragma once

#include <optional>

#include "organisationstore.h"
#include "picklist.h"
#include "reportlist.h"

class QPushButton;

namespace qf {

class Session;

// The generic list: choosing a company to edit, deleting a company, department,
// location or position, and deleting a program user. The opener fills it through one
// loader and sets the caption, which decides what OK and a double-click do.
class companieslist : public PickWindow {
    Q_OBJECT
public:
    explicit companieslist(Session& session, QWidget* parent = nullptr);

    // Companies whose name begins with the value; all of them for an empty value.
    void load(const QString& value);
    // The rows of a lookup table; only the program's own (table, id, name) triples are
    // accepted. Returns false, leaving the list as it was, for any other.
    bool loadall(const QString& table, const QString& IDField, const QString& Name);
    void loadUsers();
    // Permits "Delete Company"; the value is not used.
    void allowdelete(bool value);
    // The delete openers caption OK "Delete".
    void setCmdOKCaption(const QString& caption);

protected:
    void choose() override;

private:
    void fill(const QList<LookupRow>& rows, bool keyed);
    void runaction();
    bool confirmdelete(const QString& name);
    void deleteUser(int row);

    ReportList* ListView1;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    bool deletePermission_ = false;
};

} // namespace qf
