#pragma once

#include <QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace qf {

class Session;

// The file picker: a volume list (the root folder and every mounted volume), the folders
// of the current folder and its files. Its caption chooses the mode: "Select Document"
// for an attached document, "Select Backup file" for a backup to restore, where OK takes
// only a ".dat" file. OK for a document takes the folder when no file is selected.
class frmDocList : public QDialog {
    Q_OBJECT
public:
    explicit frmDocList(Session& session, QWidget* parent = nullptr);
    ~frmDocList() override;

    bool ok() const { return ok_; }
    // The folder shown, the chosen file's name and its full path (the folder followed by
    // its separator when no file is chosen).
    QString folder() const { return folder_; }
    QString fileName() const;
    QString path() const;
    // Shows that folder (for a caller that starts somewhere else than the root).
    void setFolder(const QString& folder);

public slots:
    void Command1_Click();
    void Drive1_Change();
    void Dir1_Open(const QString& name);
    void File1_DblClick();

private:
    bool isBackupMode() const;

    QComboBox* Drive1;
    QListWidget* Dir1;
    QListWidget* File1;
    QPushButton* Command1;
    QPushButton* Command2;
    bool chosenIsFile() const;

    Session& session_;
    QString folder_;
    bool ok_ = false;
};

} // namespace qf
