/*
 * A modal file picker shows a volume combo, the subfolders of folder_ and that folder's files.
 * setFolder alone rebuilds both lists and the folder label, and every move (choosing a volume,
 * opening a folder entry) ends in it. OK and a double-click on a file set ok_ and accept, while
 * Cancel clears ok_ and rejects, so callers read ok() and path() once the dialog returns. When the
 * caption is "Select Backup file", OK takes only an existing file whose name ends in dat.
 */
#include "frmDocList.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "seams.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmDocList::frmDocList(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("frmDocList"));
    setWindowTitle(QStringLiteral("Select Document"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    Drive1 = make<QComboBox>(this, "Drive1");
    // The root is always entry 0, which Drive1_Change falls back to when a volume cannot be read.
    Drive1->addItem(QStringLiteral("/"));
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        // A root path already listed is skipped, so "/" mounted as a volume is not shown twice.
        if (v.isValid() && !v.rootPath().isEmpty() && Drive1->findText(v.rootPath()) < 0)
            Drive1->addItem(v.rootPath());
    }
    // The folder shown, since the folder list holds only its subfolders.
    auto* folderLabel = make<QLabel>(this, "Label1");
    auto* lists = new QHBoxLayout;
    Dir1 = make<QListWidget>(this, "Dir1");
    File1 = make<QListWidget>(this, "File1");
    lists->addWidget(Dir1);
    lists->addWidget(File1);
    auto* buttons = new QHBoxLayout;
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    Command2 = make<QPushButton>(this, "Command2", QStringLiteral("Cancel"));
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    layout->addWidget(Drive1);
    layout->addWidget(folderLabel);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    resize(560, 360);

    // activated fires on every user choice, even of the item already shown, so choosing an
    // unreadable volume again retries it.
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    // The entry's text is a folder name or "..", which Dir1_Open joins onto folder_.
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { Dir1_Open(it->text()); });
    connect(File1, &QListWidget::itemActivated, this, [this] { File1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, &frmDocList::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, [this] {
        ok_ = false;
        reject();
    });
    // Starts at the root; a caller may call setFolder afterwards to start somewhere else.
    setFolder(QStringLiteral("/"));
}

void frmDocList::setFolder(const QString& folder) {
    const QDir dir(folder);
    // Cleaning turns an opened ".." into the parent: from "/home/a", "/home/a/.." becomes "/home".
    // A relative folder is resolved against the working directory.
    folder_ = QDir::cleanPath(dir.absolutePath());
    // The label is looked up by object name, since the constructor keeps no member for it.
    if (auto* label = findChild<QLabel*>(QStringLiteral("Label1")))
        label->setText(folder_);
    Dir1->clear();
    File1->clear();
    // ".." is offered in every folder but the root, where there is nothing above.
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    // Both lists are sorted by name ignoring case; the listing's own "." and ".." are dropped, so
    // only the ".." added above shows.
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
    File1->addItems(dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void frmDocList::Dir1_Open(const QString& name) {
    setFolder(QDir(folder_).filePath(name));
}

void frmDocList::Drive1_Change() {
    const QString root = Drive1->currentText();
    // A volume that cannot be read (a card reader without a card, a lost network share):
    // the user may put the medium in and try again, or go back to the root folder.
    while (!QDir(root).isReadable()) {
        const auto answer =
            session_.prompter().ask(QStringLiteral("Make sure you have a disk in drive ") + root,
                                    Prompter::Buttons::OkCancel, Prompter::Answer::Ok);
        if (answer != Prompter::Answer::Ok) {
            // The combo and the shown folder both go back to the root so that they agree.
            Drive1->setCurrentIndex(0);
            setFolder(QStringLiteral("/"));
            return;
        }
    }
    setFolder(root);
}

QString frmDocList::fileName() const {
    const QListWidgetItem* it = File1->currentItem();
    // A current item that is not selected counts as no file, so path() then returns the folder.
    return it && it->isSelected() ? it->text() : QString();
}

QString frmDocList::path() const {
    // With no file chosen the path is the folder itself, ending in its separator.
    const QString name = fileName();
    if (name.isEmpty())
        return folder_.endsWith(u'/') ? folder_ : folder_ + u'/';
    return QDir(folder_).filePath(name);
}

bool frmDocList::isBackupMode() const {
    // The mode comes only from the caption, so a caller must set exactly this title before running
    // the dialog.
    return windowTitle() == u"Select Backup file";
}

bool frmDocList::chosenIsFile() const {
    // Needs both a selected name and a regular file existing at the joined path.
    return !fileName().isEmpty() && QFileInfo(path()).isFile();
}

void frmDocList::Command1_Click() {
    if (isBackupMode()) {
        // Only the last three characters are compared, ignoring case, so "Backup.DAT" passes. No
        // selected file gets the same message.
        if (!chosenIsFile() || fileName().right(3).toLower() != u"dat") {
            session_.prompter().inform(QStringLiteral("The file extension of the backup file must be .dat"));
            return;
        }
    }
    ok_ = true;
    accept();
}

void frmDocList::File1_DblClick() {
    // Takes any existing file, with no extension check in either mode.
    if (!chosenIsFile())
        return;
    ok_ = true;
    accept();
}

frmDocList::~frmDocList() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_frmDocList.cpp"
