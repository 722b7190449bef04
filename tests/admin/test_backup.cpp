// Backup/Restore in a normal session: the name and folder of the backup, the backup
// itself, its log and LastBackup, and what a failed backup leaves behind.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "adminfixture.h"
#include "backuplog.h"
#include "frmfilelist.h"
#include "reportlist.h"
#include "settings.h"
#include "testhelpers.h"

using namespace qf;
using namespace qf::test;
using namespace admintest;

namespace {

// Gives an empty string when the file cannot be opened, so a missing file fails the comparisons
// against expected text.
QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

using qf::test::writeFile;

// The installation settings, with or without a LastBackup value.
void writeSettings(TestSession& ts, bool withLastBackup) {
    // Truncates and rewrites the whole settings file so the test starts from known keys.
    // "00/00/0000" is a placeholder that the tests later expect to see either unchanged or
    // replaced by an ISO date.
    QFile f(ts->settings().path());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("[Tarvane]\n_Server=Localhost\n_Database=personnel\n");
    if (withLastBackup)
        f.write("LastBackup=00/00/0000\n");
    f.write("CleanInstall=No\n");
}

// Opens the window through the main menu item; child gives nullptr if no window of that object
// name opened.
QWidget* openBackup(MainFixture& f) {
    f.trigger("mnuBackup");
    return f.child("frmBackup");
}

// Lists the hidden ".backup-*" files in the folder; the tests require none to be left after a
// backup, whether it succeeds or fails.
QStringList partFiles(const QString& folder) {
    return QDir(folder).entryList({".backup-*"}, QDir::Files | QDir::Hidden);
}

} // namespace

class TestBackup : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before each test function, so this call applies to every test here.
    void init() { failOnDriverWarnings(); }

    // Typed or pasted, the name keeps only what a file name may hold; the target path
    // and the buttons follow it.
    void nameAndTarget() {
        // Each test builds its own fixture, and QF_MAIN stops the test with the error text if
        // connecting fails.
        MainFixture f;
        QF_MAIN(f);
        QWidget* w = openBackup(f);
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QString("Backup/Restore Database"));
        auto* text1 = findControl<QLineEdit>(w, "Text1");
        QCOMPARE(w->focusWidget(), text1);
        auto* tabs = findControl<QTabWidget>(w, "SSTab1");
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(!tabs->isTabEnabled(1));
        const QString backups = f.ts->paths().backups();
        // Before a name is typed, Label4 shows just the backups folder and a separator, and Text2
        // starts as a single blank.
        QCOMPARE(shown(w, "Label4"), backups + "/");
        QCOMPARE(shown(w, "Text2"), QString(" "));
        // Both backup buttons stay disabled while the name is empty.
        QVERIFY(!findControl(w, "Command1")->isEnabled());
        QVERIFY(!findControl(w, "Command2")->isEnabled());

        // The forbidden characters, the full stop and those above 'z' are dropped as they are
        // typed.
        type(text1, "a.b\"c'd*e/f:g<h>i?j\\k{l}m~n");
        QCOMPARE(text1->text(), QString("abcdefghijklmn"));
        QGuiApplication::clipboard()->setText("x/y.z");
        // Pasted "x/y.z" keeps "xyz" and inserted "..q:r" keeps "qr", so the same filter applies
        // however text arrives.
        text1->paste();
        text1->insert("..q:r");
        QCOMPARE(text1->text(), QString("abcdefghijklmnxyzqr"));
        QCOMPARE(shown(w, "Label4"), backups + "/abcdefghijklmnxyzqr.dat");
        QVERIFY(findControl(w, "Command1")->isEnabled());
        QVERIFY(findControl(w, "Command2")->isEnabled());

        // Emptying the name leaves "/.dat" as the target and disables both buttons again.
        text1->clear();
        QCOMPARE(shown(w, "Label4"), backups + "/.dat");
        QVERIFY(!findControl(w, "Command1")->isEnabled());
        QVERIFY(!findControl(w, "Command2")->isEnabled());
        // Command3 closes the window, leaving no child frames.
        press(w, "Command3");
        QCOMPARE(openChildFrames(f.main.get()), 0);
        QF_VERIFY_CLEAN(f.ts);
    }

    // A confirmed folder holds until the window closes; a cancelled pick changes
    // nothing; the root folder takes no second separator.
    void folderPicker() {
        MainFixture f;
        QF_MAIN(f);
        QTemporaryDir dir;
        QWidget* w = openBackup(f);
        type(w, "Text1", "monday ");
        // The expectation must be set before Command1 opens the picker. The handler sets the
        // folder and confirms with the picker's own Command1.
        f.ts.dialogs.expect("frmfilelist", [&](QDialog& d) {
            QCOMPARE(d.windowTitle(), QString("Select Directory"));
            static_cast<frmfilelist&>(d).setFolder(dir.path());
            press(&d, "Command1");
        });
        press(w, "Command1");
        // The name as typed right after the pick, trimmed once it changes.
        QCOMPARE(shown(w, "Label4"), dir.path() + "/monday .dat");
        // Changing the name makes the target use it trimmed.
        type(w, "Text1", "tuesday ");
        QCOMPARE(shown(w, "Label4"), dir.path() + "/tuesday.dat");
        // Command2 cancels the picker, and the target stays in the folder picked before.
        f.ts.dialogs.expect("frmfilelist", fillAndPress({}, "Command2"));
        press(w, "Command1");
        type(w, "Text1", "wed");
        QCOMPARE(shown(w, "Label4"), dir.path() + "/wed.dat");
        f.ts.dialogs.expect("frmfilelist", fillAndPress({}, "Command1")); // the root, as it opens
        press(w, "Command1");
        // The root folder gives "/wed.dat", with no doubled separator.
        QCOMPARE(shown(w, "Label4"), QString("/wed.dat"));
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    void pickerTakesLocalDisksOnly_data() {
        QTest::addColumn<QString>("fsType");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("message");
        const QString local = "You can only backup the database to a local disk";
        QTest::newRow("network") << "nfs4" << false << true << local;
        QTest::newRow("fuse") << "fuse.sshfs" << false << true << local;
        QTest::newRow("read-only") << "ext4" << true << true << local;
        QTest::newRow("unreadable") << "ext4" << false << false << "";
    }
    void pickerTakesLocalDisksOnly() {
        QFETCH(QString, fsType);
        QFETCH(bool, readOnly);
        QFETCH(bool, readable);
        QFETCH(QString, message);
        MainFixture f;
        QF_MAIN(f);
        QTemporaryDir volume;
        QWidget* w = openBackup(f);
        type(w, "Text1", "x");
        f.ts.dialogs.expect("frmfilelist", [&](QDialog& d) {
            auto& picker = static_cast<frmfilelist&>(d);
            // The probe reports the row's filesystem for the temporary folder and a readable local
            // ext4 for every other root, so only the chosen drive is judged.
            picker.setVolumeProbe([&](const QString& root) {
                return root == volume.path() ? frmfilelist::Volume{readable, fsType, readOnly}
                                             : frmfilelist::Volume{true, "ext4", false};
            });
            picker.Drive1->addItem(volume.path());
            picker.Drive1->setCurrentIndex(picker.Drive1->count() - 1);
            // Drive1_Change is called by hand to run the drive check, and a refused drive falls
            // back to the root "/".
            picker.Drive1_Change();
            QCOMPARE(picker.Drive1->currentText(), QString("/"));
            QCOMPARE(picker.path(), QString("/"));
            press(&d, "Command2");
        });
        press(w, "Command1");
        // Non-local or read-only volumes show the local-disk message, while an unreadable one
        // falls back without any message.
        QCOMPARE(f.ts.prompter.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A backup: the file (private), a log line that reads back, a list row, the message
    // and LastBackup, written only where the settings hold it.
    void backupNow_data() {
        QTest::addColumn<bool>("withLastBackup");
        QTest::newRow("LastBackup held") << true;
        QTest::newRow("no LastBackup value") << false;
    }
    void backupNow() {
        QFETCH(bool, withLastBackup);
        MainFixture f;
        QF_MAIN(f);
        writeSettings(f.ts, withLastBackup);
        // A fixed clock makes the log time and the LastBackup date predictable.
        f.ts.clock.set(QDate(2026, 3, 10), QTime(14, 5, 9));
        QWidget* w = openBackup(f);
        type(w, "Text1", "monday");
        // The description is padded with blanks and holds quotes and a comma; the log keeps it
        // trimmed and reads it back whole.
        type(w, "Text2", " end of \"Q1\", before audit ");
        press(w, "Command2");
        QCOMPARE(f.ts.prompter.texts(), QStringList{"Backup complete"});
        const QString backups = f.ts->paths().backups();
        const QString file = backups + "/monday.dat";
        QVERIFY(readAll(file).startsWith("PGDMP")); // a custom-format archive
        // The backup file must have no group or other read or write bits.
        QCOMPARE(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // No part files remain after a successful backup.
        QVERIFY(partFiles(backups).isEmpty());

        const auto entries = admin::BackupLog(backups + "/backuplog.txt").entries();
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().when, QString("10/03/2026 14:05:09"));
        QCOMPARE(entries.first().description, QString("end of \"Q1\", before audit"));
        QCOMPARE(entries.first().path, file);
        // The logged size is the file's byte count as text.
        QCOMPARE(entries.first().size, QString::number(QFileInfo(file).size()));
        auto* list = findControl<ReportList>(w, "ListView1");
        QCOMPARE(column(list, 2), QStringList{file});
        QVERIFY(!findControl(w, "Command2")->isEnabled());
        // LastBackup becomes the ISO date only when writeSettings put the key there; otherwise it
        // stays absent.
        QCOMPARE(f.ts->settings().registryValue("LastBackup"),
                 withLastBackup ? QString("2026-03-10") : QString());
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    // Overwriting asks first; Yes replaces the file and drops the earlier log lines of
    // exactly that path, No leaves everything.
    void overwrite_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    void overwrite() {
        QFETCH(bool, yes);
        MainFixture f;
        QF_MAIN(f);
        writeSettings(f.ts, true);
        const QString backups = f.ts->paths().backups();
        const QString file = backups + "/monday.dat";
        writeFile(file, "OLD");
        // The earlier log has a quoted line for exactly this file and a line for Monday.dat, which
        // differs only in case.
        const QString log = "w1,old,\"" + file + "\",3\r\nw2,other case," + backups + "/Monday.dat,4\r\n";
        writeFile(backups + "/backuplog.txt", log.toUtf8());
        QWidget* w = openBackup(f);
        type(w, "Text1", "monday");
        // The answer is queued before Command2 asks the question.
        f.ts.prompter.answer(yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        press(w, "Command2");
        // The first prompt must be the overwrite question, with Yes as its default.
        const auto& asked = f.ts.prompter.shown().first();
        QCOMPARE(asked.text, QString("You will be overwriting a previous backup. Do you wish to proceed?"));
        QCOMPARE(asked.defaultAnswer, Prompter::Answer::Yes);
        const auto entries = admin::BackupLog(backups + "/backuplog.txt").entries();
        if (yes) {
            QVERIFY(readAll(file).startsWith("PGDMP"));
            // On Yes, the line with the same path is dropped, the line differing in case stays
            // first, and the new line comes last.
            QCOMPARE(entries.size(), 2);
            QCOMPARE(entries.at(0).description, QString("other case"));
            QCOMPARE(entries.at(1).path, file);
            QCOMPARE(f.ts->settings().registryValue("LastBackup"), f.ts.clock.today().toString(Qt::ISODate));
        } else {
            // On No, the file, the log text and LastBackup are untouched, and the question is the
            // only prompt.
            QCOMPARE(readAll(file), QString("OLD"));
            QCOMPARE(readAll(backups + "/backuplog.txt"), log);
            QCOMPARE(f.ts.prompter.texts().size(), 1);
            QCOMPARE(f.ts->settings().registryValue("LastBackup"), QString("00/00/0000"));
        }
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    // A backup that fails leaves the log, the list, LastBackup and an earlier backup of
    // the same name as they were.
    void failedBackupChangesNothing_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("folder missing")
            << "folder"
            << QStringList{"Please make sure that the directory has been created and it is not read only"};
        QTest::newRow("no rights") << "rights"
                                   << QStringList{"You need to be an admin to backup the database"};
        QTest::newRow("other") << "database" << QStringList{"Backup Failed.", "does not exist"};
    }
    void failedBackupChangesNothing() {
        QFETCH(QString, cause);
        QFETCH(QStringList, messages);
        MainFixture f;
        QF_MAIN(f);
        writeSettings(f.ts, true);
        // The outsider login is made in every row, but only the rights row connects as it; it is
        // dropped when the test ends.
        TestLogin outsider("qo", "outsider1");
        if (cause == "rights") {
            f.ts->connect(loginParams(outsider.name, outsider.password, f.ts.database()->name()));
            f.ts->currentuser = outsider.name;
        } else if (cause == "database") {
            // A database name that does not exist makes the backup itself fail.
            f.ts->databasename = "qf_no_such_database";
        }
        QTemporaryDir dir;
        const QString folder = cause == "folder" ? dir.path() + "/gone" : dir.path();
        const QString log = "w1,kept,/elsewhere/x.dat,3\r\n";
        const QString logPath = f.ts->paths().backups() + "/backuplog.txt";
        writeFile(logPath, log.toUtf8());
        if (cause != "folder")
            writeFile(dir.path() + "/monday.dat", "EARLIER");

        QWidget* w = openBackup(f);
        type(w, "Text1", "monday");
        // The handler creates the folder so the picker can take it; in the folder row the folder
        // is removed after being set and before confirming.
        f.ts.dialogs.expect("frmfilelist", [&](QDialog& d) {
            QDir().mkpath(folder);
            static_cast<frmfilelist&>(d).setFolder(folder);
            if (cause == "folder") // gone by the time of the backup
                QDir(folder).removeRecursively();
            press(&d, "Command1");
        });
        press(w, "Command1");
        // The overwrite question is asked only when an earlier monday.dat exists, so Yes is queued
        // only then.
        if (cause != "folder")
            f.ts.prompter.answer(Prompter::Answer::Yes);
        press(w, "Command2");
        QStringList shown;
        // Questions are left out, so only the messages are compared, in order and by containment.
        for (const auto& m : f.ts.prompter.shown()) {
            if (!m.question)
                shown << m.text;
        }
        QCOMPARE(shown.size(), messages.size());
        for (int i = 0; i < messages.size(); ++i)
            QVERIFY2(shown.at(i).contains(messages.at(i)), qPrintable(shown.join(" | ")));
        QVERIFY(!shown.contains("Backup complete"));
        QCOMPARE(readAll(logPath), log);
        QVERIFY(findControl<ReportList>(w, "ListView1")->isEmpty());
        QCOMPARE(f.ts->settings().registryValue("LastBackup"), QString("00/00/0000"));
        // In the rows with an earlier file, that file comes through unchanged and no part files
        // are left beside it.
        if (cause != "folder") {
            QCOMPARE(readAll(dir.path() + "/monday.dat"), QString("EARLIER"));
            QVERIFY(partFiles(dir.path()).isEmpty());
        }
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }

    // In a restore-mode session the window lists the logged backups for a restore, and
    // Backup/Restore is one of the items that stay usable.
    void restoreModeListsTheLog() {
        MainFixture f;
        QF_MAIN(f);
        const QString backups = f.ts->paths().backups();
        // The log holds a later-dated line first, a hand-edited line, and a quoted line with a
        // comma and doubled quotes.
        writeFile(backups + "/backuplog.txt",
                  "02/03/2026 10:00:00,b second,/b/b.dat,20\r\n"
                  "hand edit\r\n"
                  "01/03/2026 10:00:00,\"a, \"\"first\"\"\",\"/b/a,1.dat\",10\r\n");
        // Both the session flag and the main window's restore mode are set; the menu then keeps
        // Backup/Restore usable while Admin is disabled.
        f.ts->restoremode = true;
        f.main->setRestoreMode(true);
        QVERIFY(f.main->item("mnuBackup")->isEnabled());
        QVERIFY(!f.main->item("mnuAdmin")->isEnabled());
        QWidget* w = openBackup(f);
        auto* tabs = findControl<QTabWidget>(w, "SSTab1");
        // The restore tab is current and the backup tab is disabled.
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(!tabs->isTabEnabled(0));
        auto* list = findControl<ReportList>(w, "ListView1");
        // Entries are listed in log order, not by date, with the hand edit skipped and the quoted
        // fields unescaped.
        QCOMPARE(column(list, 2), (QStringList{"/b/b.dat", "/b/a,1.dat"}));
        QCOMPARE(column(list, 1), (QStringList{"b second", "a, \"first\""}));
        QCOMPARE(column(list, 3), (QStringList{"20", "10"}));
        // No row is selected at first, and Command4 stays disabled until a row is clicked.
        QCOMPARE(list->currentRow(), -1);
        QVERIFY(!findControl(w, "Command4")->isEnabled());
        clickRow(list, 1);
        QVERIFY(findControl(w, "Command4")->isEnabled());
        press(w, "Command3");
        QF_VERIFY_CLEAN(f.ts);
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestBackup)
#include "test_backup.moc"
