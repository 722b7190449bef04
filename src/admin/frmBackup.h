#pragma once

#include <QPointer>

#include "childwindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qf {

class Form1;
class ReportList;
class Session;

// Backup and restore of the database. In a normal session the Backup tab makes a
// backup into a .dat file and logs it; in a restore-mode session the Restore tab puts
// a logged or picked backup in the database's place and starts a new log-on.
class frmBackup : public ChildWindow {
    Q_OBJECT
public:
    explicit frmBackup(Session& session, QWidget* parent = nullptr);
    ~frmBackup() override;

    // The backup file the Backup tab would write.
    QString targetPath() const { return target_; }
    // The opener puts the focus in the name box (a normal session only).
    void focusName();

    QTabWidget* SSTab1;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLabel* Label4;
    QPushButton* Command1;
    QPushButton* Command2;
    ReportList* ListView1;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command3;

public slots:
    void Text1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadBackupList();
    void setTarget(const QString& path);
    bool backupNow(const QString& target);
    // Whether the user wants the backup made at that time to replace the database.
    bool restoreAgreed(const QString& path, const QString& when);
    void restore(const QString& path);
    void showForm1();
    void closeForm1();

    Session& session_;
    QString target_;
    QString folder_; // the folder confirmed in the picker, if any
    bool hasFolder_ = false;
    QPointer<Form1> form1_;
};

} // namespace qf
