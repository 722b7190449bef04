// The directory's letter strip, its row keys and captions, and the mail address.
#include <QTest>
#include <QUrl>

#include "supplierrules.h"

using namespace qf;
using namespace qf::suppliers;

class TestSupplierRules : public QObject {
    Q_OBJECT
private slots:
    void letterTabOfText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tab");
        QTest::newRow("a, first of its row") << "Adams" << 9;
        QTest::newRow("i, last of its row") << "ives" << 17;
        QTest::newRow("j, tab 0") << "jones" << 0;
        QTest::newRow("r, last of the first row") << "Reid" << 8;
        QTest::newRow("s") << "s" << 18;
        QTest::newRow("z, last letter") << "Zola" << 25;
        QTest::newRow("upper and lower alike") << "SMITH" << 18;
        QTest::newRow("leading blank") << " smith" << 26;
        QTest::newRow("digit") << "3M" << 26;
        QTest::newRow("quote") << "'t Hooft" << 26;
        QTest::newRow("accented letter") << QString::fromUtf8("Éclair") << 26;
        QTest::newRow("empty") << "" << 26;
    }
    // Each row of letterTabOfText_data runs through here once; the fetched text must map to
    // exactly the fetched tab index.
    void letterTabOfText() {
        QFETCH(QString, text);
        QFETCH(int, tab);
        QCOMPARE(letterTabOf(text), tab);
    }

    // Every tab's caption is the letter that selects it, and ALL searches for everything.
    void captionsAndPrefixes() {
        QString captions;
        for (int i = 0; i < kLetterTabs; ++i) {
            captions += letterCaption(i) + u' ';
            if (i != kAllTab)
                QCOMPARE(letterTabOf(letterCaption(i)), i);
        }
        QCOMPARE(captions, QString("J K L M N O P Q R A B C D E F G H I S T U V W X Y Z ALL "));
        QCOMPARE(letterPrefix(kAllTab), QString());
        QCOMPARE(letterPrefix(0), QString("J"));
    }

    // When the letter's own search would list again what a search for the prefix listed.
    void letterFindsPrefix_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<bool>("same");
        QTest::newRow("ALL, nothing typed") << 26 << "" << true;
        QTest::newRow("S, s typed") << 18 << "s" << true;
        QTest::newRow("S, S typed") << 18 << "S" << true;
        QTest::newRow("S, sm typed") << 18 << "sm" << false;
        QTest::newRow("ALL, s typed after a blank") << 26 << "s" << false;
        QTest::newRow("J, nothing typed") << 0 << "" << false;
    }
    void letterFindsPrefix() {
        QFETCH(int, tab);
        QFETCH(QString, prefix);
        QFETCH(bool, same);
        QCOMPARE(letterFinds(tab, prefix), same);
    }

    // A key beginning "CON" counts as a contact even when it is malformed. Only "CON", one blank
    // and decimal digits from 1 up to 2147483647 give an id. So 70000 parses, while "CON12", a
    // sign, two blanks, trailing text and 2147483648, one past the int range, all give 0 here.
    void contactKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("contact");
        QTest::addColumn<int>("id"); // 0: no id
        QTest::newRow("contact") << "CON 12" << true << 12;
        QTest::newRow("beyond 16 bits") << "CON 70000" << true << 70000;
        QTest::newRow("employee row") << "12 k" << false << 0;
        QTest::newRow("no blank") << "CON12" << true << 0;
        QTest::newRow("two blanks") << "CON  12" << true << 0;
        QTest::newRow("sign") << "CON -1" << true << 0;
        QTest::newRow("zero") << "CON 0" << true << 0;
        QTest::newRow("trailing text") << "CON 12; drop table contact" << true << 0;
        QTest::newRow("beyond 32 bits") << "CON 2147483648" << true << 0;
        QTest::newRow("no match row") << "" << false << 0;
    }
    void contactKeys() {
        QFETCH(QString, key);
        QFETCH(bool, contact);
        QFETCH(int, id);
        QCOMPARE(isContactKey(key), contact);
        QCOMPARE(parseContactKey(key).value_or(0), id);
        // The key is rebuilt only for rows whose id parsed, since a malformed key has no single id
        // to turn back into text.
        if (id)
            QCOMPARE(contactKey(id), key);
    }

    // Surname and first name are each trimmed and joined with ", ", even when the surname is
    // empty. The no-match row is recognised after its blanks are trimmed, but not with extra
    // characters.
    void captions() {
        QCOMPARE(personCaption("  Smith ", " Ann  "), QString("Smith, Ann"));
        QCOMPARE(personCaption("", "Ann"), QString(", Ann"));
        QVERIFY(isNoMatchRow(" No matching entries "));
        QVERIFY(!isNoMatchRow("No matching entries!"));
    }

    // The address is trimmed, then every character a mail program would read as a query, fragment
    // or escape ("?", "&", "=", "/", "#", "%") is percent-encoded, along with inner blanks. An
    // empty address still yields "mailto:". Line breaks, carriage returns, tabs and U+2028 make
    // mailtoUrl return nothing.
    void mailto_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("url"); // empty: refused
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "ann@example.org"
                               << "mailto:ann@example.org"
                               << "ann@example.org";
        QTest::newRow("blanks around") << "  ann@example.org  "
                                       << "mailto:ann@example.org"
                                       << "ann@example.org";
        QTest::newRow("empty") << ""
                               << "mailto:"
                               << "";
        QTest::newRow("blank inside") << "ann smith@example.org"
                                      << "mailto:ann%20smith@example.org"
                                      << "ann smith@example.org";
        QTest::newRow("header field") << "ann@example.org?bcc=eve@example.org"
                                      << "mailto:ann@example.org%3Fbcc%3Deve@example.org"
                                      << "ann@example.org?bcc=eve@example.org";
        QTest::newRow("attachment") << "a@b.org?&attach=/etc/passwd"
                                    << "mailto:a@b.org%3F%26attach%3D%2Fetc%2Fpasswd"
                                    << "a@b.org?&attach=/etc/passwd";
        QTest::newRow("fragment") << "a@b.org#x"
                                  << "mailto:a@b.org%23x"
                                  << "a@b.org#x";
        QTest::newRow("percent") << "a%3Fb@c.org"
                                 << "mailto:a%253Fb@c.org"
                                 << "a%3Fb@c.org";
        QTest::newRow("line break") << "a@b.org\nbcc: eve@c.org"
                                    << ""
                                    << "";
        QTest::newRow("carriage return") << "a@b.org\r\nCc: eve@c.org"
                                         << ""
                                         << "";
        QTest::newRow("tab inside") << "a\tb@c.org"
                                    << ""
                                    << "";
        QTest::newRow("unicode line separator") << QString("a@b.org") + QChar(0x2028) + "x"
                                                << ""
                                                << "";
    }
    void mailto() {
        QFETCH(QString, email);
        QFETCH(QString, url);
        QFETCH(QString, address);
        const auto built = mailtoUrl(email);
        // An empty expected URL marks a row that must be refused outright rather than built.
        if (url.isEmpty()) {
            QVERIFY(!built);
            return;
        }
        QVERIFY(built);
        QCOMPARE(*built, url);
        // What a mail program makes of it: the whole text is the address, nothing more.
        const QUrl parsed(*built, QUrl::StrictMode);
        QVERIFY(parsed.isValid());
        QCOMPARE(parsed.scheme(), QString("mailto"));
        QCOMPARE(parsed.path(QUrl::FullyDecoded), address);
        QVERIFY(!parsed.hasQuery());
        QVERIFY(!parsed.hasFragment());
    }
};

#include "testmain.h"
QF_TEST_MAIN(TestSupplierRules)
#include "test_supplierrules.moc"
