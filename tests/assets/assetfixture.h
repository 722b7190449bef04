#pragma once

// Data and window helpers shared by the asset register's tests.

#include <QComboBox>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "db.h"
#include "reportlist.h"
#include "seed.h"
#include "testsession.h"
#include "windowtest.h"

namespace assettest {

// A test session on a fresh database with the regional setting. strict: any warning of
// the SQL driver fails the test. A write the database refuses leaves the driver unable
// to free that statement inside the aborted transaction, which it reports as a warning;
// tests of refused writes pass false.
struct AssetSession {
    qf::test::TestSession ts;
    bool ok = false;

    explicit AssetSession(const QString& language = QStringLiteral("English (UK)"), bool strict = true) {
        if (!ts.connect().isEmpty())
            return;
        ts.useLanguage(language);
        if (strict)
            qf::test::failOnDriverWarnings();
        ok = true;
    }
    QSqlDatabase db() const { return ts.db(); }
};

// The windows a test opened, deleted with it whatever the test left open.
template <class W> struct Opened {
    QList<QPointer<W>> windows;
    ~Opened() {
        for (const auto& w : windows)
            delete w;
    }
    W* keep(W* w) {
        windows.append(w);
        return w;
    }
};

using qf::test::insertRow;

// The asset tables' texts are NOT NULL: a text not given is stored empty.
inline QVariant given(const QString& text) {
    return text.isNull() ? QVariant(QStringLiteral("")) : QVariant(text);
}

// A Dell Optiplex with a name, a user and an asset number, and nothing else.
inline int addComputer(const QSqlDatabase& db, const QString& name, const QVariant& personId = qf::nullInt(),
                       const QString& assetNumber = {}) {
    qf::test::ComputerSeed c;
    c.name = name;
    c.manufacturer = QStringLiteral("Dell");
    c.model = QStringLiteral("Optiplex");
    c.serial = QString();
    c.asset = assetNumber;
    c.personId = personId;
    return qf::test::addComputer(db, c);
}

struct Device {
    QString type;
    QString manufacturer;
    QString model;
    QVariant computerId = qf::nullInt();
    QVariant location = qf::nullText();
    QVariant size = QVariant();
    QString assetNo = {};
    int deleted = 0;
};

inline int addDevice(const QSqlDatabase& db, const Device& d) {
    qf::test::PeripheralSeed p;
    p.type = d.type;
    p.manufacturer = d.manufacturer;
    p.model = d.model;
    p.serial = qf::nullText();
    p.asset = given(d.assetNo);
    p.location = d.location;
    if (d.size.isValid())
        p.size = d.size;
    p.computerId = d.computerId;
    p.deleted = d.deleted;
    return qf::test::addPeripheral(db, p);
}

// Makes the database refuse (raise an error for) the rows of the table that meet the
// condition, written on the row "new": refuse(db, "Peripherals", "new.Model = 'X'").
inline void refuse(const QSqlDatabase& db, const QString& table, const QString& condition) {
    qf::execDirect(
        db, QStringLiteral("create or replace function refuse_%1() returns trigger language plpgsql as "
                           "$$ begin if %2 then raise exception 'refused by the test'; end if; "
                           "return new; end $$")
                .arg(table, condition));
    qf::execDirect(db, QStringLiteral("create trigger refuse_%1 before insert or update on %1 for each row "
                                      "execute function refuse_%1()")
                           .arg(table));
}

inline void allow(const QSqlDatabase& db, const QString& table) {
    qf::execDirect(db, QStringLiteral("drop trigger refuse_%1 on %1").arg(table));
}

// Ids beyond what 16 bits hold, for every table the asset windows key their rows by.
inline void largeIds(const QSqlDatabase& db) {
    for (const char* t :
         {"Computers alter Computer_ID", "Software alter Software_ID", "Invoices alter Invoice_ID",
          "Peripherals alter peripheral_ID", "Supplier alter Supplier_ID", "Person alter Person_ID"})
        qf::execDirect(db, QStringLiteral("alter table %1 restart with 70000").arg(QString::fromLatin1(t)));
}

// Picks the entry with that text as a click in the list does.
inline void choose(QComboBox* combo, const QString& text) {
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

// The row of a report list whose cell in that column has the text, or -1.
inline int rowWith(const qf::ReportList* list, int col, const QString& text) {
    return int(qf::test::column(list, col).indexOf(text));
}

// A dialog script: selects the row whose cell has the text, then presses the button.
inline std::function<void(QDialog&)> selectAndPress(int col, const QString& text, const char* button) {
    return [=](QDialog& d) {
        auto* list = d.findChild<qf::ReportList*>("ListView1");
        QVERIFY(list);
        const int at = rowWith(list, col, text);
        QVERIFY2(at >= 0, qPrintable(text));
        list->setCurrentRow(at);
        qf::test::press(d.findChild<QPushButton*>(button));
    };
}

// A dialog script that double-clicks the row whose cell has the text.
inline std::function<void(QDialog&)> doubleClickOn(int col, const QString& text) {
    return [=](QDialog& d) {
        auto* list = d.findChild<qf::ReportList*>("ListView1");
        QVERIFY(list);
        const int at = rowWith(list, col, text);
        QVERIFY2(at >= 0, qPrintable(text));
        qf::test::doubleClickRow(list, at);
    };
}

inline std::function<void(QDialog&)> pressOnly(const char* button) {
    return [=](QDialog& d) { qf::test::press(d.findChild<QPushButton*>(button)); };
}

} // namespace assettest
