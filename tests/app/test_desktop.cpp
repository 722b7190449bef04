// The production desktop opens a document only with a program the desktop names for its
// type, and says when there is none.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "seams_qt.h"

using namespace qf;

namespace {

void writeScript(const QString& path, const QByteArray& body) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + body);
    f.close();
    QVERIFY(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
}

QString readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

class TestDesktop : public QObject {
    Q_OBJECT
private slots:
    // The fake programs are found through PATH, which each row replaces, so init saves it and
    // cleanup puts it back.
    void init() { savedPath_ = qgetenv("PATH"); }
    void cleanup() { qputenv("PATH", savedPath_); }

    void opensOnlyWithAProgram_data() {
        QTest::addColumn<QString>("answer"); // what xdg-mime says; "missing": there is no xdg-mime
        QTest::addColumn<bool>("opened");
        QTest::newRow("a program for the type") << "calc.desktop" << true;
        QTest::newRow("no program for the type") << "" << false;
        QTest::newRow("xdg-mime fails") << "fail" << false;
        QTest::newRow("no xdg-mime") << "missing" << false;
    }
    void opensOnlyWithAProgram() {
        QFETCH(QString, answer);
        QFETCH(bool, opened);
        QTemporaryDir dir;
        const QString bin = dir.filePath("bin");
        QVERIFY(QDir().mkpath(bin));
        const QString asked = dir.filePath("asked");
        const QString openedLog = dir.filePath("opened");
        if (answer != "missing") {
            // With "fail" the fake xdg-mime exits with status 3; otherwise it prints the row's
            // answer, and an empty answer prints an empty line.
            const QByteArray reply = answer == "fail" ? "exit 3\n" : "echo '" + answer.toUtf8() + "'\n";
            // The fake xdg-mime writes each argument followed by '|' into the asked file, so
            // "query default <type>" becomes "query|default|<type>|".
            writeScript(bin + "/xdg-mime", "printf '%s|' \"$@\" > '" + asked.toUtf8() + "'\n" + reply);
        }
        // The fake xdg-open writes the path to a .tmp file and then renames it, so the log file
        // only ever appears complete while QTRY_VERIFY polls for it.
        writeScript(bin + "/xdg-open", "printf '%s' \"$1\" > '" + openedLog.toUtf8() + ".tmp'\nmv '" +
                                           openedLog.toUtf8() + ".tmp' '" + openedLog.toUtf8() + "'\n");
        // The temporary bin comes first, so its fakes are found before any programs in the system
        // folders.
        qputenv("PATH", QFile::encodeName(bin) + ":/usr/bin:/bin");

        // Shell characters in the name stay part of the name.
        const QString document = dir.filePath("report $(touch pwned) 'x'.xlsx");
        QFile(document).open(QIODevice::WriteOnly);
        SystemDesktop desktop;
        QCOMPARE(desktop.openDocument(document), opened);
        if (answer != "missing")
            QCOMPARE(
                readAll(asked),
                QString("query|default|application/vnd.openxmlformats-officedocument.spreadsheetml.sheet|"));
        if (opened) {
            QTRY_VERIFY(QFile::exists(openedLog));
            QCOMPARE(readAll(openedLog), document);
        } else {
            // Waiting gives a wrongly started xdg-open time to write its log before the test
            // checks that no log exists.
            QTest::qWait(100);
            QVERIFY(!QFile::exists(openedLog));
        }
        // Both the temporary folder and the current folder are checked, because a shell that ran
        // the name could have created the file in either place.
        QVERIFY(!QFile::exists(dir.filePath("pwned")) && !QFile::exists("pwned"));
    }

private:
    QByteArray savedPath_;
};

#include "testmain.h"
QF_TEST_MAIN(TestDesktop)
#include "test_desktop.moc"
