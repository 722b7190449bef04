#pragma once

// Small helpers of test bodies. Header-only, so that the rules tests, which link nothing
// but their library, can use them too.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QString>
#include <QTest>

namespace qf::test {

// A date written as yyyy-MM-dd, for the tables of cases.
inline QDate d(const char* iso) {
    return QDate::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

// Writes a whole file afresh; the running test fails when it cannot.
inline void writeFile(const QString& path, const QByteArray& content) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
}

} // namespace qf::test
