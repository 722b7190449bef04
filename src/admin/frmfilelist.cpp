/*
 * A modal folder picker: a list of volume roots with "/" first, the path of the folder shown, and
 * its subfolders. Activating a subfolder opens it; choosing a volume first probes it through
 * probe_, returning to "/" silently for an unreadable volume and with a message for one that
 * admin::isLocalDisk refuses. ok() tells whether OK closed it, and path() gives the folder shown.
 */
#include "frmfilelist.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "adminrules.h"
#include "session.h"
#include "widgets.h"

namespace qf {

namespace {

frmfilelist::Volume systemVolume(const QString& root) {
    const QStorageInfo info(root);
    frmfilelist::Volume v;
    // A volume counts as readable only when Qt finds it valid and ready and its root folder can be
    // read.
    v.readable = info.isValid() && info.isReady() && QDir(root).isReadable();
    v.fsType = QString::fromLatin1(info.fileSystemType());
    v.readOnly = info.isReadOnly();
    return v;
}

} // namespace

frmfilelist::frmfilelist(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), probe_(systemVolume) {
    setObjectName(QStringLiteral("frmfilelist"));
    setWindowTitle(QStringLiteral("Select Directory"));
    setModal(true);

    Drive1 = make<QComboBox>(this, "Drive1");
    Drive1->addItem(QStringLiteral("/"));
    // "/" goes first so that index 0 is the root backToRoot returns to; findText keeps each root
    // listed once, so "/" as a mounted volume is not added again.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        if (v.isValid() && !v.rootPath().isEmpty() && Drive1->findText(v.rootPath()) < 0)
            Drive1->addItem(v.rootPath());
    }
    Label1 = make<QLabel>(this, "Label1");
    Dir1 = make<QListWidget>(this, "Dir1");
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Drive1);
    layout->addWidget(Label1);
    layout->addWidget(Dir1);
    layout->addLayout(buttons);
    resize(380, 360);

    connect(Drive1, &QComboBox::activated, this, &frmfilelist::Drive1_Change);
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { Dir1_Open(it->text()); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        ok_ = true;
        accept();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        ok_ = false;
        reject();
    });
    setFolder(QStringLiteral("/"));
}

void frmfilelist::setFolder(const QString& folder) {
    const QDir dir(folder);
    // cleanPath resolves "..": opening ".." from "/home/a" gives "/home/a/.." and then "/home".
    folder_ = QDir::cleanPath(dir.absolutePath());
    Label1->setText(folder_);
    Dir1->clear();
    // ".." is offered everywhere but at the root; the other entries are the subfolders, sorted by
    // name ignoring case.
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void frmfilelist::Dir1_Open(const QString& name) {
    setFolder(QDir(folder_).filePath(name));
}

void frmfilelist::backToRoot() {
    Drive1->setCurrentIndex(0);
    setFolder(QStringLiteral("/"));
}

void frmfilelist::Drive1_Change() {
    const QString root = Drive1->currentText();
    const Volume v = probe_(root);
    if (!v.readable) {
        backToRoot();
        return;
    }
    if (!admin::isLocalDisk(v.fsType, v.readOnly)) {
        session_.prompter().inform(QStringLiteral("You can only backup the database to a local disk"));
        backToRoot();
        return;
    }
    setFolder(root);
}

frmfilelist::~frmfilelist() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_frmfilelist.cpp"
