#pragma once

#include <functional>

#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qf {

class Session;

// The folder picker of the backup: the root folder and the mounted volumes, and the
// folders of the one shown. Only a local disk can be chosen.
class frmfilelist : public QDialog {
    Q_OBJECT
public:
    explicit frmfilelist(Session& session, QWidget* parent = nullptr);
    ~frmfilelist() override;

    bool ok() const { return ok_; }
    // The folder shown.
    QString path() const { return folder_; }
    void setFolder(const QString& folder);

    // What the picker learns of a volume when it is chosen.
    struct Volume {
        bool readable = false;
        QString fsType;
        bool readOnly = false;
    };
    using VolumeProbe = std::function<Volume(const QString& root)>;
    // Replaces the look at the system's volumes (tests use volumes they make up).
    void setVolumeProbe(VolumeProbe probe) { probe_ = std::move(probe); }

    QComboBox* Drive1;
    QLabel* Label1;
    QListWidget* Dir1;
    QPushButton* Command1;
    QPushButton* Command2;

public slots:
    void Drive1_Change();
    void Dir1_Open(const QString& name);

private:
    void backToRoot();

    Session& session_;
    VolumeProbe probe_;
    QString folder_;
    bool ok_ = false;
};

} // namespace qf
