/*
 * A child window with a Backup tab and a Restore tab, only one of them enabled, chosen by the
 * session's restore mode. Backup builds a target path from a chosen folder and a filtered name,
 * runs admin::backupDatabase, records the result in backuplog.txt and in the list, and stores the
 * date under LastBackup. Restore takes a row of the logged backups or a file picked by browsing
 * and asks for confirmation. It shows Form1, then runs the modal Form2, and calls
 * admin::restoreDatabase with the installation's administrator login from the settings. A
 * successful restore closes this window and then restarts the session through the navigator.
 */
#include "frmBackup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>

#include "adminrules.h"
#include "backuplog.h"
#include "backuprestore.h"
#include "fitwidth.h"
#include "frmDocList.h"
#include "frmfilelist.h"
#include "guard.h"
#include "pathlabel.h"
#include "pgtools.h"
#include "reportlist.h"
#include "session.h"
#include "waitwindows.h"
#include "widgets.h"

namespace qf {

namespace {

// Drops what a backup name may not hold, whether typed or pasted.
class BackupNameValidator : public QValidator {
public:
    using QValidator::QValidator;
    // The result is always Acceptable because the filtered text holds only allowed characters. The
    // cursor is moved to the count of kept characters before it: if one of the three characters
    // before the cursor is dropped, the cursor ends at 2, right after the two kept ones.
    State validate(QString& input, int& pos) const override {
        int before = 0;
        for (int i = 0; i < pos && i < input.size(); ++i) {
            if (admin::isBackupNameChar(input.at(i)))
                ++before;
        }
        input = admin::filterBackupName(input);
        pos = before;
        return Acceptable;
    }
};

// When a backup was made, as the log and the list show it.
QString whenText(const Session& s, const QDateTime& at) {
    // The same text goes into the log and into the list's first column, so the two always show a
    // date the same way.
    return s.shortdate.format(at.date()) + u' ' + at.time().toString(QStringLiteral("HH:mm:ss"));
}

QString logPath(const Session& s) {
    return s.paths().backups() + QStringLiteral("/backuplog.txt");
}

// The column order is when, description, path, size; Command2_Click and Command4_Click read the
// path from column 2 and the time from column 0.
ReportRow logRow(const admin::BackupLogEntry& e) {
    return ReportRow(QString(), {e.when, e.description, e.path, e.size});
}

} // namespace

frmBackup::frmBackup(Session& session, QWidget* parent) : ChildWindow(parent), session_(session) {
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup/Restore Database"));

    SSTab1 = make<QTabWidget>(this, "SSTab1");

    auto* backup = make<QWidget>(SSTab1, "tabBackup");
    Text1 = make<QLineEdit>(backup, "Text1");
    Text1->setValidator(new BackupNameValidator(Text1));
    Text2 = make<QLineEdit>(backup, "Text2", QStringLiteral(" "));
    // The target path never widens the window: a long one is shown cut in the middle.
    Label4 = make<PathLabel>(backup, "Label4");
    Label4->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label4->setMinimumWidth(300);
    Command1 = make<QPushButton>(backup, "Command1", QStringLiteral("..."));
    Command1->setEnabled(false);
    Command1->setAutoDefault(false);
    Command2 = make<QPushButton>(backup, "Command2", QStringLiteral("Backup Now"));
    Command2->setEnabled(false);
    Command2->setAutoDefault(false);
    auto* b = new QGridLayout(backup);
    b->addWidget(make<QLabel>(backup, "Label1", QStringLiteral("Name")), 0, 0);
    b->addWidget(Text1, 0, 1, 1, 2);
    b->addWidget(make<QLabel>(backup, "Label2", QStringLiteral("Description")), 1, 0);
    b->addWidget(Text2, 1, 1, 1, 2);
    b->addWidget(make<QLabel>(backup, "Label3", QStringLiteral("Directory Location")), 2, 0);
    b->addWidget(Label4, 2, 1);
    b->addWidget(Command1, 2, 2);
    b->addWidget(Command2, 3, 2);
    SSTab1->addTab(backup, QStringLiteral("Backup"));

    auto* restoreTab = make<QWidget>(SSTab1, "tabRestore");
    ListView1 = make<ReportList>(restoreTab, "ListView1",
                                 QStringList{QStringLiteral("date"), QStringLiteral("Description"),
                                             QStringLiteral("Restore From"), QStringLiteral("Size")});
    ListView1->setSelectFirstOnFill(false);
    ListView1->setColumnWidths({130, 140, 260, 80});
    // The first column is widened to fit a sample time with a two-digit day, month and hour, so
    // that a real date shown in the same format will also fit.
    fitColumn(ListView1, 0, whenText(session_, QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58))));
    // Clicks are watched on the viewport and not on the list itself, so that a click below the
    // last row also counts; see eventFilter.
    ListView1->viewport()->installEventFilter(this);
    Command4 = make<QPushButton>(restoreTab, "Command4", QStringLiteral("Restore Now"));
    Command4->setEnabled(false);
    Command4->setAutoDefault(false);
    Command5 = make<QPushButton>(restoreTab, "Command5", QStringLiteral("Browse"));
    Command5->setAutoDefault(false);
    auto* r = new QVBoxLayout(restoreTab);
    r->addWidget(ListView1);
    auto* rb = new QHBoxLayout;
    rb->addStretch();
    rb->addWidget(Command4);
    rb->addWidget(Command5);
    r->addLayout(rb);
    SSTab1->addTab(restoreTab, QStringLiteral("Restore"));

    Command3 = make<QPushButton>(this, "Command3", QStringLiteral("Close"));
    setDefaultButton(Command3);
    setCancelButton(Command3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Text1, &QLineEdit::textChanged, this, &frmBackup::Text1_Change);
    connect(Command1, &QPushButton::clicked, this, &frmBackup::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmBackup::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmBackup::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmBackup::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmBackup::Command5_Click);

    // In restore mode only the Restore tab can be used, with the log already loaded. Otherwise
    // only the Backup tab can be used, and its target starts as the backups folder with a trailing
    // slash until a name is typed.
    if (session_.isrestoremode()) {
        SSTab1->setCurrentIndex(1);
        loadBackupList();
        SSTab1->setTabEnabled(0, false);
    } else {
        SSTab1->setCurrentIndex(0);
        SSTab1->setTabEnabled(1, false);
        setTarget(session_.paths().backups() + u'/');
    }
    // The size is fixed now, not first when shown, so that the main window frames the
    // window without minimise and maximise buttons.
    layout->activate();
}

frmBackup::~frmBackup() {
    closeForm1();
}

void frmBackup::focusName() {
    Text1->setFocus(Qt::OtherFocusReason);
}

void frmBackup::setTarget(const QString& path) {
    target_ = path;
    Label4->setText(path);
}

void frmBackup::loadBackupList() {
    QList<ReportRow> rows;
    for (const admin::BackupLogEntry& e : admin::BackupLog(logPath(session_)).entries())
        rows << logRow(e);
    ListView1->setRows(std::move(rows));
}

bool frmBackup::eventFilter(QObject* watched, QEvent* event) {
    // Any click in the list, on a row or below the rows, makes Restore Now usable.
    if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonPress)
        Command4->setEnabled(true);
    return ChildWindow::eventFilter(watched, event);
}

// Each change of the name rebuilds the target from the trimmed name. It uses the folder picked
// with "..." once one exists, and the backups folder otherwise. Backup Now needs both a name and a
// target.
void frmBackup::Text1_Change() {
    const QString name = Text1->text().trimmed();
    Command1->setEnabled(!name.isEmpty());
    Command2->setEnabled(!name.isEmpty() && !target_.trimmed().isEmpty());
    if (hasFolder_ && !target_.trimmed().isEmpty())
        setTarget(admin::backupTarget(folder_, name));
    else
        setTarget(admin::backupTarget(session_.paths().backups(), name));
}

// The folder is kept in folder_ so that later edits of the name stay in it (see Text1_Change). A
// cancelled picker leaves the target as it was.
void frmBackup::Command1_Click() {
    frmfilelist picker(session_, this);
    session_.dialogs().run(picker);
    if (!picker.ok())
        return;
    folder_ = picker.path();
    hasFolder_ = true;
    // The name exactly as typed, until the name changes again.
    setTarget(admin::backupTarget(folder_, Text1->text()));
    if (!target_.trimmed().isEmpty() && !Text1->text().trimmed().isEmpty())
        Command2->setEnabled(true);
}

// The folder is checked before the overwrite question, so an unusable folder is reported without a
// prompt. An existing file at the target needs a Yes, which is also the default answer.
void frmBackup::Command2_Click() {
    const QString target = target_.trimmed();
    if (!admin::backupFolderUsable(QFileInfo(target).absolutePath())) {
        session_.prompter().inform(admin::BackupFolderUnusable().description());
        return;
    }
    const bool overwrote = QFileInfo::exists(target);
    if (overwrote &&
        session_.prompter().ask(QStringLiteral("You will be overwriting a previous backup. Do you "
                                               "wish to proceed?"),
                                Prompter::Buttons::YesNo, Prompter::Answer::Yes) != Prompter::Answer::Yes)
        return;
    if (!backupNow(target))
        return;

    // The size is read back from the written file rather than taken from backupDatabase's return
    // value.
    const QDateTime now = session_.clock().now();
    const admin::BackupLogEntry entry{whenText(session_, now), Text2->text().trimmed(), target,
                                      QString::number(QFileInfo(target).size())};
    // A log write that fails does not undo the backup: the list is still updated, and the error is
    // reported after "Backup complete".
    const QString logError = admin::BackupLog(logPath(session_)).record(entry);
    // The list, like the log, names each file once: with the backup it holds now.
    for (int r = ListView1->count() - 1; r >= 0; --r) {
        if (ListView1->text(r, 2) == target)
            ListView1->removeRow(r);
    }
    ListView1->addRow(logRow(entry));
    // Disabled until the name changes again, so the same click cannot run a second backup by
    // accident.
    Command2->setEnabled(false);
    session_.prompter().inform(QStringLiteral("Backup complete"));
    if (!logError.isEmpty())
        session_.prompter().inform(QStringLiteral("The backup log could not be written: ") + logError);
    // Only where the installation settings hold the value already.
    const QString today = now.date().toString(Qt::ISODate);
    if (session_.settings().updateRegistryValue(QStringLiteral("LastBackup"), today))
        session_.lastbackupdate = today;
}

// Errors are mapped to messages: an unusable folder shows its own text. A pg_dump failure numbered
// PermissionDenied shows the admin notice. Anything else shows a general notice and then the
// error's description.
bool frmBackup::backupNow(const QString& target) {
    return guarded(
        session_.prompter(),
        [&] {
            admin::backupDatabase(session_.db(), session_.connectParams(), session_.databasename, target);
        },
        [&](const AppError& e) {
            Prompter& p = session_.prompter();
            if (dynamic_cast<const admin::BackupFolderUnusable*>(&e)) {
                p.inform(e.description());
            } else if (dynamic_cast<const admin::ToolFailed*>(&e) && e.number() == errnum::PermissionDenied) {
                p.inform(QStringLiteral("You need to be an admin to backup the database"));
            } else {
                p.inform(QStringLiteral("Backup Failed."));
                p.inform(e.description());
            }
        });
}

void frmBackup::Command3_Click() {
    unload();
}

// The path is taken from column 2 and the time for the question from column 0. Restore Now is
// disabled again until the next click in the list.
void frmBackup::Command4_Click() {
    // Nothing selected: nothing to restore.
    const int row = ListView1->currentRow();
    if (row < 0)
        return;
    const QString path = ListView1->text(row, 2);
    if (!restoreAgreed(path, ListView1->text(row, 0)))
        return;
    Command4->setEnabled(false);
    showForm1();
    restore(path);
    closeForm1();
}

// Browse works even with no list row selected, and it does not show Form1 before the restore.
void frmBackup::Command5_Click() {
    frmDocList picker(session_, this);
    picker.setWindowTitle(QStringLiteral("Select Backup file"));
    session_.dialogs().run(picker);
    if (!picker.ok())
        return;
    // A picked file may be in no log: it is named with the time it was written.
    const QString path = picker.path();
    if (!restoreAgreed(path, whenText(session_, QFileInfo(path).lastModified())))
        return;
    restore(path);
}

// No is the default, so pressing Enter at the question restores nothing.
bool frmBackup::restoreAgreed(const QString& path, const QString& when) {
    return session_.prompter().ask(
               QStringLiteral("Restore the backup %1 of %2? Everything entered since then "
                              "will be replaced.")
                   .arg(QFileInfo(path).completeBaseName(), when),
               Prompter::Buttons::YesNo, Prompter::Answer::No) == Prompter::Answer::Yes;
}

void frmBackup::showForm1() {
    if (!form1_)
        form1_ = new Form1(this);
    form1_->show();
}

void frmBackup::closeForm1() {
    if (form1_) {
        form1_->close();
        delete form1_;
    }
}

// Form2 is run and destroyed in its own scope before any check, so its pause always comes first. A
// missing file is reported without touching the database.
void frmBackup::restore(const QString& path) {
    showForm1();
    {
        Form2 pause(this);
        session_.dialogs().run(pause);
    }
    if (!QFileInfo(path).isFile()) {
        session_.prompter().inform(
            QStringLiteral("File does not exist. Please check and restore original file from your backup"));
        closeForm1();
        return;
    }
    const bool done = guarded(
        session_.prompter(),
        [&] {
            // The administrator login is the session's server and database with the user and
            // password from the installation settings. restoreDatabase needs it to reinstall the
            // login functions.
            ConnectParams administrator = session_.connectParams();
            administrator.user = session_.settings().adminLogin();
            administrator.password = session_.settings().adminPassword();
            admin::restoreDatabase(session_.db(), session_.connectParams(), administrator,
                                   session_.databasename, path, session_.clock().now());
        },
        [&](const AppError& e) {
            // A permission failure gets the admin notice, and a refusal shows its own text. Any
            // other error shows its number followed directly by its description.
            if (e.number() == errnum::PermissionDenied)
                session_.prompter().inform(QStringLiteral("You must be an admin to perform a restore"));
            else if (dynamic_cast<const admin::RestoreRefused*>(&e))
                session_.prompter().inform(e.description());
            else
                session_.prompter().inform(QString::number(e.number()) + e.description());
            closeForm1();
        });
    if (!done)
        return;
    closeForm1();
    session_.prompter().inform(QStringLiteral("Restore Complete"));
    // The log-on starts again once this window has gone.
    Navigator* navigator = &session_.navigator();
    unload();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [navigator] { navigator->restartSession(); }, Qt::QueuedConnection);
}

} // namespace qf

#include "moc_frmBackup.cpp"
