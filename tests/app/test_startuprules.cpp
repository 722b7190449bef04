/*
 * Checks the pure startup rules with Qt's data-driven tests: the localhost rewrite, server-name
 * parsing, 16-bit number conversion, test and first-aider reminder dates, and the backup reminder
 * text. Each check is a pair of slots, where the _data slot builds named rows and the matching
 * slot fetches them and compares the rule's result. Dates are fixed in the rows, so no result
 * depends on the real clock. The rules are called as free functions, and no state is shared
 * between rows.
 */
#include <QTest>

#include "errors.h"
#include "startuprules.h"

using namespace qf;
using namespace qf::startup;

// Qt runs each private slot as a test. A slot named X_data supplies rows that QFETCH in X reads by
// column name, so the names and types must match exactly.
class TestStartupRules : public QObject {
    Q_OBJECT
private slots:
    // The rows require that only the exact spelling "Localhost" is rewritten. Other
    // capitalisation, surrounding blanks or a real server name pass through unchanged.
    void localhostRewrite_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("exact") << "Localhost"
                               << "PC1\\tarvane";
        QTest::newRow("other capitals kept") << "localhost"
                                             << "localhost";
        QTest::newRow("blanks kept") << " Localhost"
                                     << " Localhost";
        QTest::newRow("a server name") << "db.example.org:5433"
                                       << "db.example.org:5433";
    }
    void localhostRewrite() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        // The "PC1" passed here is the machine name that the exact row expects before the
        // backslash.
        QCOMPARE(rewriteLocalhost(value, "PC1"), expected);
    }

    void resolveServer_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("local");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        // Private instance names match case-insensitively and after trimming, as the second row's
        // trailing blank shows. They resolve to the folder and port passed to resolveServer below,
        // with local set.
        QTest::newRow("private instance") << "PC1\\tarvane" << true << "/home/x" << 6000;
        QTest::newRow("instance, other capitals") << "pc1\\TARVANE " << true << "/home/x" << 6000;
        QTest::newRow("host") << "db.example.org" << false << "db.example.org" << 0;
        QTest::newRow("host and port") << " db.example.org:5433 " << false << "db.example.org" << 5433;
        // The rows require that blanks inside a socket folder are kept and that an unbracketed
        // IPv6 address yields no port. A bracketed one loses its brackets, and a non-numeric
        // suffix leaves the whole name as the host with port 0.
        QTest::newRow("socket folder and port") << "/tmp/pg sock:54329" << false << "/tmp/pg sock" << 54329;
        QTest::newRow("ipv6 without port") << "::1" << false << "::1" << 0;
        QTest::newRow("ipv6 bracketed with port") << "[::1]:5432" << false << "::1" << 5432;
        QTest::newRow("not a port") << "host:abc" << false << "host:abc" << 0;
    }
    void resolveServer() {
        QFETCH(QString, name);
        QFETCH(bool, local);
        QFETCH(QString, host);
        QFETCH(int, port);
        const ServerAddress a = startup::resolveServer(name, "/home/x", 6000);
        QCOMPARE(a.local, local);
        QCOMPARE(a.host, host);
        QCOMPARE(a.port, port);
    }

    void toInt16_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("expected"); // -1 with error set
        QTest::addColumn<int>("error");
        QTest::newRow("number") << QVariant("12") << 12 << 0;
        QTest::newRow("blanks trimmed") << QVariant(" 7 ") << 7 << 0;
        QTest::newRow("negative") << QVariant("-3") << -3 << 0;
        // Fractional text rounds half to even, so 2.5 gives 2 and 3.5 gives 4, not away from zero.
        QTest::newRow("half to even down") << QVariant("2.5") << 2 << 0;
        QTest::newRow("half to even up") << QVariant("3.5") << 4 << 0;
        // Null, empty and non-numeric input all raise error 13. 32767 is the largest value
        // accepted, and 32768 raises error 6, which fits the signed 16-bit range.
        QTest::newRow("null") << QVariant() << -1 << 13;
        QTest::newRow("empty") << QVariant("") << -1 << 13;
        QTest::newRow("text") << QVariant("ten") << -1 << 13;
        QTest::newRow("largest") << QVariant("32767") << 32767 << 0;
        QTest::newRow("too large") << QVariant("32768") << -1 << 6;
    }
    void toInt16() {
        QFETCH(QVariant, value);
        QFETCH(int, expected);
        QFETCH(int, error);
        // If nothing is thrown, the error column must be 0, so an error row fails when conversion
        // succeeds. When an AppError is thrown, only its number is checked, not the expected
        // value.
        try {
            const int n = startup::toInt16(value);
            QCOMPARE(error, 0);
            QCOMPARE(n, expected);
        } catch (const AppError& e) {
            QCOMPARE(e.number(), error);
        }
    }

    // Reminders are shown from the day after (due date less one month) and name
    // the due date; a day the target month lacks becomes its last day.
    void testReminders_data() {
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QDate>("dueDate");
        // For example, 2025-01-15 plus 12 months is due 2026-01-15. One month earlier is
        // 2025-12-15, so reminding starts 2025-12-16.
        QTest::newRow("day before") << QDate(2025, 1, 15) << 12 << QDate(2025, 12, 15) << false
                                    << QDate(2026, 1, 15);
        QTest::newRow("first day") << QDate(2025, 1, 15) << 12 << QDate(2025, 12, 16) << true
                                   << QDate(2026, 1, 15);
        QTest::newRow("31st into February")
            << QDate(2025, 3, 31) << 11 << QDate(2026, 2, 1) << true << QDate(2026, 2, 28);
        // 2025-03-31 plus 12 months is 2026-03-31. One month earlier clamps to 2026-02-28, so that
        // day is not yet due, and reminding starts 2026-03-01.
        QTest::newRow("31st, reminder month clamped")
            << QDate(2025, 3, 31) << 12 << QDate(2026, 2, 28) << false << QDate(2026, 3, 31);
        // 2024-02-29 plus 12 months clamps to 2025-02-28. Reminding starts 2025-01-29, which has
        // passed by 2025-03-01.
        QTest::newRow("leap day") << QDate(2024, 2, 29) << 12 << QDate(2025, 3, 1) << true
                                  << QDate(2025, 2, 28);
        // A zero interval is never due and leaves the due date equal to the last test date. A null
        // last date gives a null due date and no reminder.
        QTest::newRow("no interval") << QDate(2020, 1, 1) << 0 << QDate(2026, 1, 1) << false
                                     << QDate(2020, 1, 1);
        QTest::newRow("no test recorded") << QDate() << 12 << QDate(2026, 1, 1) << false << QDate();
    }
    void testReminders() {
        QFETCH(QDate, last);
        QFETCH(int, months);
        QFETCH(QDate, today);
        QFETCH(bool, due);
        QFETCH(QDate, dueDate);
        QCOMPARE(testReminderDue(last, months, today), due);
        QCOMPARE(testDueDate(last, months), dueDate);
    }

    // The rows imply a deadline three years after qualifying, with reminding from the day after
    // the deadline less one month. For example, 2023-03-10 gives 2026-03-10, with reminders from
    // 2026-02-11.
    void firstAider_data() {
        QTest::addColumn<QDate>("qualified");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("due");
        QTest::addColumn<QDate>("deadline");
        QTest::newRow("day before") << QDate(2023, 3, 10) << QDate(2026, 2, 10) << false
                                    << QDate(2026, 3, 10);
        QTest::newRow("first day") << QDate(2023, 3, 10) << QDate(2026, 2, 11) << true << QDate(2026, 3, 10);
        QTest::newRow("end of month")
            << QDate(2023, 5, 31) << QDate(2026, 5, 1) << true << QDate(2026, 5, 31);
        // 2022-10-31 gives 2025-10-31. One month earlier clamps to 2025-09-30, so 2025-10-01 is
        // already due.
        QTest::newRow("31st to 30th")
            << QDate(2022, 10, 31) << QDate(2025, 10, 1) << true << QDate(2025, 10, 31);
        QTest::newRow("no date") << QDate() << QDate(2026, 1, 1) << false << QDate();
    }
    void firstAider() {
        QFETCH(QDate, qualified);
        QFETCH(QDate, today);
        QFETCH(bool, due);
        QFETCH(QDate, deadline);
        QCOMPARE(firstAiderDue(qualified, today), due);
        QCOMPARE(firstAiderDeadline(qualified), deadline);
    }

    void backup_data() {
        QTest::addColumn<QString>("last");
        QTest::addColumn<int>("days");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("us");
        QTest::addColumn<QString>("expected");
        const QString never = "This software has never been backed up. It is advisable to backup regularly";
        // "00/00/0000" means never backed up and gives the never message even with interval 0,
        // which otherwise suppresses any reminder.
        QTest::newRow("never, no interval") << "00/00/0000" << 0 << QDate(2026, 3, 9) << false << never;
        QTest::newRow("never") << "00/00/0000" << 7 << QDate(2026, 3, 9) << false << never;
        QTest::newRow("no interval") << "01/03/2026" << 0 << QDate(2026, 6, 1) << false << QString();
        // With 7 days after 1 March, 8 March gives no message and 9 March does, so a reminder
        // appears only once more than the interval has passed.
        QTest::newRow("day 8") << "01/03/2026" << 7 << QDate(2026, 3, 8) << false << QString();
        QTest::newRow("day 9") << "01/03/2026" << 7 << QDate(2026, 3, 9) << false
                               << "The lastbackup date was 01/03/2026. It is advisable to backup regularly";
        // us selects month-first parsing and display, so 03/01/2026 reads as 1 March and gives the
        // same day-9 result.
        QTest::newRow("month first")
            << "03/01/2026" << 7 << QDate(2026, 3, 9) << true
            << "The lastbackup date was 03/01/2026. It is advisable to backup regularly";
        // An unparseable date gives no reminder at all, not the never message.
        QTest::newRow("not a date") << "garbage" << 7 << QDate(2026, 3, 9) << false << QString();
        // The backup writes ISO dates; the message shows them in the regional order.
        QTest::newRow("iso, day 8") << "2026-03-01" << 7 << QDate(2026, 3, 8) << false << QString();
        // ISO dates parse whatever the regional order is. The message shows them in the regional
        // short form, and the unpadded "1/3/2026" is shown zero-padded.
        QTest::newRow("iso") << "2026-03-01" << 7 << QDate(2026, 3, 9) << false
                             << "The lastbackup date was 01/03/2026. It is advisable to backup regularly";
        QTest::newRow("iso, month first")
            << "2026-03-01" << 7 << QDate(2026, 3, 9) << true
            << "The lastbackup date was 03/01/2026. It is advisable to backup regularly";
        QTest::newRow("short date without zeros") << "1/3/2026" << 7 << QDate(2026, 3, 9) << false
                                                  << "The lastbackup date was 01/03/2026. It is advisable to "
                                                     "backup regularly";
    }
    void backup() {
        QFETCH(QString, last);
        QFETCH(int, days);
        QFETCH(QDate, today);
        QFETCH(bool, us);
        QFETCH(QString, expected);
        const auto text = backupReminder(
            last, days, today, ShortDate(us ? ShortDate::Order::MonthFirst : ShortDate::Order::DayFirst));
        // backupReminder returns an optional, and value_or turns "no reminder" into the empty
        // string that the QString() rows expect.
        QCOMPARE(text.value_or(QString()), expected);
    }
};

#include "testmain.h"
// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
// Without it, the meta-object code is never compiled and linking fails.
QF_TEST_GUILESS_MAIN(TestStartupRules)
#include "test_startuprules.moc"
