#pragma once

#include <optional>

#include <QList>

#include "childwindow.h"
#include "directorystore.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;

namespace qf {

class LetterStrip;
class ReportList;
class Session;

// The telephone directory: employees and contact persons found by surname, suppliers
// by name or by a service they provide, each list refilled as the user types or picks
// a letter. From here contacts are added, edited and deleted, suppliers added, opened
// and deleted, and employees opened.
class frmTelDir : public ChildWindow {
    Q_OBJECT
public:
    explicit frmTelDir(Session& session, QWidget* parent = nullptr);

    // The full load of all three lists.
    void checknumber();

    // How the main window opens the directory: Telephone Directory brings "Add Contact"
    // to the front; Find Supplier turns to the supplier tab with "Add Supplier" in front.
    void frontAddContact();
    void startOnSuppliers();

    // A supplier window opened from here stored supplier id: list "listview2" or
    // "listview4" rewrites the supplier's rows in both lists, where it has them; any
    // other list name adds the supplier to both lists (or rewrites its rows there). Under
    // a chosen service the by-service list gets the supplier only when it provides that
    // service as stored, and loses it when it no longer does.
    void supplierStored(const QString& list, int id, const QString& name, const QString& phone);
    // A supplier window opened from here found its supplier deleted by someone else (and
    // told it): the supplier leaves both lists.
    void supplierGone(int id);

private slots:
    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Combo1_Click();
    void SSTab1_Click(int tab);
    void SSTab2_Click(int tab);
    void SSTab3_Click(int tab);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command5_Click();
    void Command6_Click();
    void Command4_Click();
    void ListView1_DblClick();

private:
    // Text3's key press without a chosen service: true swallows the key.
    bool Text3_KeyPress();
    void showPeople(const DirectoryPeople& rows);
    void showSuppliers(ReportList* list, const DirectorySuppliers& rows);
    // The service of Combo1's text; none for an empty text or one that is no entry.
    std::optional<int> chosenService() const;
    void resetsearch();
    // Selects the letter tab of a search for prefix after the search filled its list
    // (listed false: the search failed); visible: that list is the one on view.
    void selectLetterAfterSearch(int tab, bool listed, bool visible, const QString& prefix);
    void deleteSupplier(ReportList* list);
    // Takes the supplier's row out of a supplier list, when it has one.
    static void removeSupplierRow(ReportList* list, const QString& key);
    void openSupplier(ReportList* list, const QString& listName);
    void editContact(int contactId);
    // Takes a contact's row out of the people list (which then says when it is empty).
    void removeContactRow(const QString& key);

    Session& session_;
    QTabWidget* SSTab2;
    QLineEdit* Text1;
    ReportList* ListView1;
    QTabWidget* SSTab3;
    QLineEdit* Text2;
    ReportList* ListView2;
    QComboBox* Combo1;
    QLineEdit* Text3;
    ReportList* ListView4;
    LetterStrip* SSTab1;
    QStackedWidget* addStack_;
    QStackedWidget* deleteStack_;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command4;
    int outerTab_ = 0;
    // Set while choosing a service empties the name box, which lists nothing itself.
    bool emptyingText3_ = false;
    int innerTab_ = 0;
};

} // namespace qf
