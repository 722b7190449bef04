#pragma once

#include <functional>
#include <optional>

#include <QPointer>

#include "childwindow.h"
#include "rowmerge.h"
#include "supplierstore.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qf {

class LazyPages;
class ReportList;
class Session;
class frmTelDir;

// A supplier: its name, address and numbers on the first tab, stored by OK; the
// services it provides and its branch offices on the other two, stored at once. A
// window opened from the telephone directory shows what OK stored in the directory.
class frmaddsupplier : public ChildWindow {
    Q_OBJECT
public:
    explicit frmaddsupplier(Session& session, QWidget* parent = nullptr);

    // The directory whose lists OK updates, and which list: "listview2" or "listview4"
    // rewrites the supplier's row there; anything else adds the supplier to both.
    void addpos(frmTelDir* frmtel, const QString& list);
    // Whether OK writes back into the directory given through addpos.
    void ischild(bool value) { ischild_ = value; }
    // Fills the window with the stored supplier, its services and its offices. Throws
    // DbError, or AppError NotFound when the supplier is gone.
    void load(int supplierid);
    // The stored supplier's id; none while it is not stored.
    std::optional<int> supplierId() const { return id_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void Command1_Click();
    void Command2_Click();
    void Text5_LostFocus();
    void Command3_Click();
    void Command4_Click();
    void Command6_Click();
    void Command7_Click();
    void Command5_Click();

private:
    // The nine texts as typed.
    SupplierRecord record() const;
    void addFields();
    using Merge = RowMerge<SupplierRecord>;
    // Stores the nine texts: a new supplier as typed; over a stored one, only the boxes
    // changed here, check seeing the supplier as it would be stored (see
    // RowMerge::saveOver). Throws DbError.
    SaveEnd save(const Merge::CheckRow& check);
    // Stores a supplier that is not stored yet, before its first service or office.
    // False, with the name box in front, when there is no name. Throws DbError.
    bool storeFirst();
    // Adds a row that belongs to the stored supplier (write: Deleted when it is gone,
    // which is then told). True once written.
    bool storeToSupplier(const std::function<SaveOutcome()>& write);
    void showGeneralName();
    // The two pages made when their tab first comes up.
    QWidget* makeServicesPage();
    QWidget* makeOfficesPage();
    static constexpr int kServicesTab = 1;
    static constexpr int kOfficesTab = 2;

    Session& session_;
    std::optional<int> id_;
    // The stored supplier as loaded or first stored here, box by box.
    Merge merge_{QStringLiteral("supplier")};
    bool ischild_ = false;
    QPointer<frmTelDir> frmtel_;
    QString list_;

    QTabWidget* SSTab1;
    LazyPages* pages_ = nullptr;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLabel* Label5;
    QLineEdit* Text5;
    QLineEdit* Text9;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    ReportList* ListView1 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    ReportList* ListView2 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command1;
    QPushButton* Command2;
};

} // namespace qf
