/*
 * Checks InstallSettings and Paths against files in temporary folders. The tests cover the order
 * in which registry values are listed, that updates touch only keys already written, that the
 * settings file stays private to its owner through each write, and how the home folder is chosen
 * from arguments, the environment and a default.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "paths.h"
#include "settings.h"

using namespace qf;

// A file counts as private when its owner can read and write it and group and others have no read,
// write or execute bit at all.
static bool isPrivate(const QString& path) {
    const auto p = QFile::permissions(path);
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner) && !(p & others);
}

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void registryValuesInStartupOrder() {
        QTemporaryDir dir;
        const QString path = dir.filePath("tarvane.ini");
        // Written by hand in sorted order, as QSettings itself would list the keys.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[Tarvane]\nCleanInstall=Yes\nLastBackup=00/00/0000\nVersion=1\n_Database=personnel\n"
                "_Server=Localhost\nUnknown=x\n");
        f.close();
        InstallSettings s(path);
        QStringList names;
        for (const auto& [name, value] : s.tarvaneValues())
            names << name;
        // tarvaneValues lists the known keys in a fixed order, whatever their order in the file,
        // and the unknown key is left out. A key not in the file reads as a null string, not as an
        // empty one.
        QCOMPARE(names, (QStringList{"_Server", "_Database", "LastBackup", "CleanInstall", "Version"}));
        QCOMPARE(s.registryValue("_Server"), QString("Localhost"));
        QVERIFY(s.registryValue("Revision").isNull());
    }

    void updateOnlyChangesExistingValues() {
        QTemporaryDir dir;
        InstallSettings s(dir.filePath("tarvane.ini"));
        InstallSettings::Initial init;
        init.adminLogin = "qfadmin";
        init.adminPassword = "it's;=secret";
        QVERIFY(s.writeInitial(init));
        // An update of a key that writeInitial wrote succeeds, while a key never written is
        // refused and not added.
        QVERIFY(s.updateRegistryValue("CleanInstall", "No"));
        QCOMPARE(s.registryValue("CleanInstall"), QString("No"));
        QVERIFY(!s.updateRegistryValue("Invented", "x"));
        QVERIFY(s.registryValue("Invented").isNull());
        // A password with a quote, a semicolon and an equals sign must read back unchanged, so the
        // file's quoting survives characters that are special in an ini file.
        QCOMPARE(s.adminPassword(), QString("it's;=secret"));
        QCOMPARE(s.registryValue("_Database"), QString("personnel"));
        QCOMPARE(s.registryValue("LastBackup"), QString("00/00/0000"));
    }

    void fileIsPrivate() {
        QTemporaryDir dir;
        InstallSettings s(dir.filePath("tarvane.ini"));
        InstallSettings::Initial init;
        init.adminPassword = "pw";
        QVERIFY(s.writeInitial(init));
        QVERIFY(isPrivate(s.path()));
        // A later update must keep the file private, and a backslash in the value must read back
        // as written.
        QVERIFY(s.updateRegistryValue("_Server", "PC1\\tarvane"));
        QVERIFY(isPrivate(s.path()));
        QCOMPARE(s.registryValue("_Server"), QString("PC1\\tarvane"));
    }

    void homeFolderChoice() {
        qputenv("QUILLFEN_HOME", "/tmp/qf-env-home");
        // An explicit --home wins over QUILLFEN_HOME, which wins over the default folder under
        // ~/.local/share.
        QCOMPARE(Paths::resolveHome({"quillfen", "--home", "/tmp/qf-arg-home"}), QString("/tmp/qf-arg-home"));
        QCOMPARE(Paths::resolveHome({"quillfen"}), QString("/tmp/qf-env-home"));
        qunsetenv("QUILLFEN_HOME");
        QVERIFY(Paths::resolveHome({"quillfen"}).endsWith("/.local/share/quillfen"));
        Paths p("/x/y");
        // The settings file and the log folder are both taken straight from the home folder given
        // to Paths.
        QCOMPARE(p.settingsFile(), QString("/x/y/tarvane.ini"));
        QCOMPARE(p.log(), QString("/x/y/log"));
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSettings)
#include "test_settings.moc"
