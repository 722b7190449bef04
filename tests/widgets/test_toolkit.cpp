// The shared window toolkit: row keys, the write scope, the report list, the pick list,
// one try at storing a record dialog, the pop-up calendar and the lookup combo.
#include <cstdlib>
#include <tuple>

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>

#include "bulkselect.h"
#include "cellpainter.h"
#include "childwindow.h"
#include "dateorder.h"
#include "db.h"
#include "dberror.h"
#include "fitwidth.h"
#include "formrows.h"
#include "label.h"
#include "lazypages.h"
#include "lookupcombo.h"
#include "lookupstore.h"
#include "picklist.h"
#include "popupcalendar.h"
#include "programstyle.h"
#include "recorddialog.h"
#include "reportlist.h"
#include "rowkey.h"
#include "seed.h"
#include "tabwidget.h"
#include "testsession.h"
#include "widgets.h"
#include "windowtest.h"

using namespace qf;
using namespace qf::test;

class TestToolkit : public QObject {
    Q_OBJECT
private slots:
    void rowKeys_data();
    void rowKeys();
    void writeScopeAlone();
    void writeScopeInsideTransaction();
    void reportListSortsByTextIgnoringCase();
    void reportListKeepsSelectionAndColours();
    void reportListToggleAndDoubleClick();
    void reportListFormatsRowsAsShown();
    void reportListShowsRowsHeldElsewhere();
    void reportListPaintsCellsAsTheStyleDoes();
    void entryListPaintsAsTheStyleDoes();
    void pickListHandsBackTheChosenId_data();
    void pickListHandsBackTheChosenId();
    void storeTries_data();
    void storeTries();
    void refusedBoxComesForward();
    void popupCalendarFillsItsBox();
    void datesFollowTheOrder();
    void lookupComboFillsAndFindsIds();
    void lookupComboMakesItsListWhenDropped();
    void lookupComboReadsEntriesInPlace_data();
    void lookupComboReadsEntriesInPlace();
    void lookupDropDownLaysOutAsQtDoes_data();
    void lookupDropDownLaysOutAsQtDoes();
    void boxesAndListsShowWhatTheyHold();
    void shortListsKeepTheirBoxWide();
    void labelsMeasureAsQtDoes();
    void valueLabelSelectsOncePressed();
    void boxesPaintAsTheStyleDoes();
    void framesPaintAsTheStyleDoes();
    void scrollBarsPaintAsTheStyleDoes();
    void listRowsPaintAsTheStyleDoes();
    void textsPaintAsTheStyleDoes();
    void listHeaderMeasuresAsQtDoes();
    void tabsAddedAtOnceLieAsQtLaysThem();
    void lazyPagesMadeWhenNeededOnly();
    void limitedBoxNeverHoldsHalfACharacter_data();
    void limitedBoxNeverHoldsHalfACharacter();
    void limitedBoxesShowStoredTextsWhole_data();
    void limitedBoxesShowStoredTextsWhole();
};

void TestToolkit::rowKeys_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("id"); // 0: no key
    QTest::newRow("plain") << "12 k" << 12;
    QTest::newRow("beyond 16 bits") << "70000 k" << 70000;
    QTest::newRow("largest int") << "2147483647 k" << 2147483647;
    QTest::newRow("beyond 32 bits") << "2147483648 k" << 0;
    QTest::newRow("zero") << "0 k" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("no k") << "12" << 0;
    QTest::newRow("blank before id") << " 12 k" << 0;
    QTest::newRow("sign") << "-3 k" << 0;
    QTest::newRow("letters") << "1a k" << 0;
    QTest::newRow("directory contact key") << "CON 5" << 0;
    QTest::newRow("no blank") << "12k" << 0;
    QTest::newRow("trailing text") << "12 k x" << 0;
}

void TestToolkit::rowKeys() {
    QFETCH(QString, key);
    QFETCH(int, id);
    const auto parsed = parseRowKey(key);
    QCOMPARE(parsed.value_or(0), id);
    if (id)
        QCOMPARE(rowKey(id), key);
    // A list row's id, from rows kept as given and from rows formatted as shown.
    ReportList list({"Name"});
    list.setRows({{"5 k", {"before"}}, {key, {"x"}}});
    QCOMPARE(list.id(1).value_or(0), id);
    list.showRows(
        QList<QString>{key}, [](const QString& k) { return k; },
        [](const QString&, int) { return QString("x"); });
    QCOMPARE(list.id(0).value_or(0), id);
    QVERIFY(!list.id(1));
    QVERIFY(!list.id(-1));
}

namespace {

// A pick list as the windows build one: OK chooses the selected row, Cancel gives up.
class Picker : public PickList {
public:
    explicit Picker(Session& session) : PickList(session, "Picker", "Pick", nullptr) {
        ReportList* rows = makeList("ListView1", {"Name"});
        rows->setRows({{"7 k", {"seven"}}, {"", {"not stored"}}, {"9 k", {"nine"}}});
        auto* ok = make<QPushButton>(this, "Command1", QString("OK"));
        auto* cancelButton = make<QPushButton>(this, "Command2", QString("Cancel"));
        connect(ok, &QPushButton::clicked, this, [this] { choose(); });
        connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
        auto* layout = new QHBoxLayout(this);
        layout->addWidget(rows);
        layout->addWidget(ok);
        layout->addWidget(cancelButton);
    }
};

} // namespace

void TestToolkit::pickListHandsBackTheChosenId_data() {
    QTest::addColumn<QString>("action"); // OK, Cancel, Esc or a double-click
    QTest::addColumn<int>("row");        // selected first; -1 none
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("chosen"); // 0: none
    QTest::newRow("OK on a row") << "OK" << 2 << true << 9;
    QTest::newRow("double-click on a row") << "double-click" << 0 << true << 7;
    QTest::newRow("OK with no row") << "OK" << -1 << false << 0;
    QTest::newRow("OK on a row not stored") << "OK" << 1 << false << 0;
    QTest::newRow("double-click below the rows") << "double-click" << -1 << false << 0;
    QTest::newRow("Esc on a row") << "Esc" << 0 << true << 0;
    QTest::newRow("Cancel on a row") << "Cancel" << 0 << true << 0;
}

void TestToolkit::pickListHandsBackTheChosenId() {
    QFETCH(QString, action);
    QFETCH(int, row);
    QFETCH(bool, closed);
    QFETCH(int, chosen);
    TestSession ts;
    Picker d(ts.session());
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    auto* rows = d.findChild<ReportList*>("ListView1");
    QVERIFY(rows);
    rows->setCurrentRow(row);
    if (action == u"OK")
        press(&d, "Command1");
    else if (action == u"Cancel")
        press(&d, "Command2");
    else if (action == u"Esc")
        QTest::keyClick(rows, Qt::Key_Escape);
    else
        doubleClickRow(rows, row);
    QCOMPARE(!d.isVisible(), closed);
    QCOMPARE(d.ok(), chosen != 0);
    QCOMPARE(d.chosenId().value_or(0), chosen);
    if (closed)
        QCOMPARE(d.result(), int(chosen ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(ts.prompter.texts(), QStringList());
}

void TestToolkit::storeTries_data() {
    QTest::addColumn<QString>("failure"); // what the write throws
    QTest::addColumn<bool>("privateConnection");
    QTest::addColumn<int>("result");
    const int stored = int(StoreTry::Stored), refused = int(StoreTry::Refused), gone = int(StoreTry::Gone);
    QTest::newRow("stored") << "" << false << stored;
    QTest::newRow("refused by the server") << "duplicate" << false << refused;
    QTest::newRow("record deleted meanwhile") << "not found" << false << gone;
    QTest::newRow("session connection lost") << "lost" << false << refused;
    QTest::newRow("private connection lost") << "lost" << true << gone;
    QTest::newRow("refused on a private connection") << "duplicate" << true << refused;
    QTest::newRow("not a program error") << "exception" << false << refused;
}

void TestToolkit::storeTries() {
    QFETCH(QString, failure);
    QFETCH(bool, privateConnection);
    QFETCH(int, result);
    TestSession ts;
    bool ran = false;
    const StoreTry tried = tryStore(
        ts.session().prompter(),
        [&] {
            ran = true;
            if (failure == u"duplicate")
                throw DbError(DbErrorKind::Duplicate, "23505", "duplicate key", "insert");
            if (failure == u"not found")
                throw AppError(errnum::NotFound, "This record has been deleted");
            if (failure == u"lost")
                throw DbError::lostConnection("08006", "server closed the connection", "update");
            if (failure == u"exception")
                throw std::runtime_error("out of memory");
        },
        privateConnection);
    QVERIFY(ran);
    QCOMPARE(int(tried), result);
    // Every failure is told once, in the usual error box.
    QCOMPARE(ts.prompter.shown().size(), failure.isEmpty() ? 0 : 1);
    if (!failure.isEmpty())
        QVERIFY(ts.prompter.shown().first().title.startsWith("Error Code : "));
}

void TestToolkit::writeScopeAlone() {
    // A statement that fails inside a scope leaves the driver nothing it cannot free.
    failOnDriverWarnings();
    TestSession ts;
    QF_CONNECT(ts);
    const QSqlDatabase db = ts.db();
    {
        WriteScope scope(db);
        QVERIFY(!scope.nested());
        insertRow(db, "Department", {{"Department", "Kept"}}, "Department_ID");
        scope.commit();
    }
    try {
        WriteScope scope(db);
        insertRow(db, "Department", {{"Department", "Dropped"}}, "Department_ID");
        Sql(db, "insert into Department (Department) values (null)").exec(); // refused
        scope.commit();
        QFAIL("the refused insert went through");
    } catch (const DbError&) {
    }
    QVERIFY(!inTransaction(db));
    QCOMPARE(count(db, "select count(*) from Department where Department in ('Kept', 'Dropped')"), 1);
}

void TestToolkit::writeScopeInsideTransaction() {
    failOnDriverWarnings();
    TestSession ts;
    QF_CONNECT(ts);
    const QSqlDatabase db = ts.db();
    Transaction outer(db);
    insertRow(db, "Department", {{"Department", "Before"}}, "Department_ID");
    try {
        WriteScope scope(db);
        QVERIFY(scope.nested());
        insertRow(db, "Department", {{"Department", "Inside"}}, "Department_ID");
        Sql(db, "insert into Department (Department) values (null)").exec();
        scope.commit();
        QFAIL("the refused insert went through");
    } catch (const DbError&) {
    }
    // The failed write rolled back alone: the outer transaction carries on.
    {
        WriteScope scope(db);
        insertRow(db, "Department", {{"Department", "After"}}, "Department_ID");
        scope.commit();
    }
    QVERIFY(inTransaction(db));
    outer.commit();
    QCOMPARE(scalar(db, "select string_agg(Department::text, ',' order by Department_ID) from Department "
                        "where Department in ('Before', 'Inside', 'After')")
                 .toString(),
             QStringLiteral("Before,After"));
}

void TestToolkit::reportListSortsByTextIgnoringCase() {
    ReportList list({"Name", "Town"});
    list.setRows({{"1 k", {"beta", "York"}},
                  {"2 k", {"Alpha", "leeds"}},
                  {"3 k", {"alpha", "Bath"}},
                  {"4 k", {"Gamma", "ayr"}}});
    list.sortByColumn(0, Qt::AscendingOrder);
    // Equal texts apart from case keep their order.
    QCOMPARE(keys(&list), QStringList({"2 k", "3 k", "1 k", "4 k"}));
    list.sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(column(&list, 1), QStringList({"ayr", "Bath", "leeds", "York"}));
    // Texts beyond ASCII among ASCII ones: each folded as Qt folds it, then in the order
    // of their characters.
    ReportList more({"Name"});
    more.setRows({{"1", {"Émile"}},
                  {"2", {"zed"}},
                  {"3", {"ÉMILE"}},
                  {"4", {"Zed"}},
                  {"5", {"ΩMEGA"}},
                  {"6", {"émile"}},
                  {"7", {"EMILE"}},
                  {"8", {"ωmega"}},
                  {"9", {"Emile "}}});
    more.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(keys(&more), QStringList({"7", "9", "2", "4", "1", "3", "6", "5", "8"}));
    more.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(keys(&more), QStringList({"5", "8", "1", "3", "6", "2", "4", "9", "7"}));
    // Texts alike in their first eight characters, and texts that begin others.
    ReportList longer({"Name"});
    longer.setRows({{"1", {"Smithson, Bob"}},
                    {"2", {"SMITHSON, al"}},
                    {"3", {"smithson"}},
                    {"4", {"Smithson, Al"}},
                    {"5", {"Smithso"}},
                    {"6", {"Smithson,"}}});
    longer.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(keys(&longer), QStringList({"5", "3", "6", "2", "4", "1"}));
    longer.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(keys(&longer), QStringList({"1", "2", "4", "6", "3", "5"}));
    // Texts alike in their first eight characters that go on beyond them.
    ReportList beyond({"Name"});
    beyond.setRows({{"1", {"Abcdefghij2"}},
                    {"2", {"abcdefghij1"}},
                    {"3", {"b"}},
                    {"4", {"abcdefghij"}},
                    {"5", {"ABCDEFGH"}},
                    {"6", {"abcdefghiJ1"}}});
    beyond.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(keys(&beyond), QStringList({"5", "4", "2", "6", "1", "3"}));
    // Many equal texts: each keeps the place of its row among its equals, both ways.
    const QStringList texts{"b", "A", "a", "B", "c"};
    QList<ReportRow> rows;
    for (int i = 0; i < 300; ++i)
        rows.append({QString::number(i), {texts.at(i % 5)}});
    ReportList many({"Name"});
    many.setRows(rows);
    auto grouped = [&](const QStringList& order) {
        QStringList expected;
        for (const QString& folded : order) {
            for (int i = 0; i < 300; ++i) {
                if (texts.at(i % 5).toCaseFolded() == folded)
                    expected.append(QString::number(i));
            }
        }
        return expected;
    };
    many.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(keys(&many), grouped({"a", "b", "c"}));
    many.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(keys(&many), grouped({"c", "b", "a"}));
}

void TestToolkit::reportListKeepsSelectionAndColours() {
    ReportList list({"Call", "Status"});
    ReportRow closed{"7 k", {"7", "Closed"}, Qt::red};
    list.setRows({{"9 k", {"9", "Open"}}, closed, {"", {"new", "Open"}}});
    // Filling selects the first row.
    QCOMPARE(list.currentRow(), 0);
    QCOMPARE(list.currentId().value_or(0), 9);
    list.setCurrentRow(1);
    list.sortByColumn(1, Qt::AscendingOrder); // Closed first
    QCOMPARE(list.currentKey(), QStringLiteral("7 k"));
    QCOMPARE(list.currentRow(), 0);
    const QModelIndex cell = list.rows()->index(0, 1);
    QCOMPARE(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QVERIFY(!list.rows()->index(1, 1).data(Qt::ForegroundRole).isValid());
    // A row not yet stored has no id.
    list.setCurrentRow(list.findKey(""));
    QVERIFY(!list.currentId());
    list.removeRow(list.findKey("7 k"));
    QCOMPARE(list.count(), 2);
    list.clear();
    QCOMPARE(list.currentRow(), -1);
    QVERIFY(!list.currentId());
}

void TestToolkit::reportListFormatsRowsAsShown() {
    // Rows kept as read: a cell is formatted when it is asked for, the order of a header
    // click is that of the shown texts (a date as text, day first), and the list behaves
    // as one of ReportRows, also once a row is changed.
    struct Visit {
        int id;
        QDate date;
        QString who;
    };
    int formatted = 0;
    ReportList list({"Date", "Who"});
    list.showRows(
        QList<Visit>{
            {3, QDate(2024, 2, 1), "carol"}, {1, QDate(2023, 12, 5), "Alan"}, {2, QDate(2024, 1, 9), "bob"}},
        [](const Visit& v) { return rowKey(v.id); },
        [&](const Visit& v, int c) {
            ++formatted;
            return c == 0 ? v.date.toString("dd/MM/yyyy") : v.who;
        },
        [](const Visit& v) { return v.id == 2 ? QColor(Qt::red) : QColor(); });
    QVERIFY(formatted < 6); // not every cell of every row
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.currentId().value_or(0), 3);
    QCOMPARE(list.text(1, 0), QStringLiteral("05/12/2023"));
    QCOMPARE(list.rows()->index(2, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    list.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(column(&list, 0), QStringList({"01/02/2024", "05/12/2023", "09/01/2024"}));
    QCOMPARE(list.currentKey(), QStringLiteral("3 k"));
    list.sortByColumn(1, Qt::AscendingOrder);
    QCOMPARE(keys(&list), QStringList({"1 k", "2 k", "3 k"}));
    QCOMPARE(list.findKey("2 k"), 1);
    list.removeRow(0);
    QCOMPARE(keys(&list), QStringList({"2 k", "3 k"}));
    list.setText(1, 1, "Carol");
    QCOMPARE(column(&list, 1), QStringList({"bob", "Carol"}));
    QCOMPARE(list.rows()->row(0).color, QColor(Qt::red));
    list.addRow({"4 k", {"01/03/2024", "dan"}});
    QCOMPARE(keys(&list), QStringList({"2 k", "3 k", "4 k"}));
}

void TestToolkit::reportListShowsRowsHeldElsewhere() {
    // Rows reached by their number in data the list shares (a query's result): the list
    // keeps the data alive after its filler let go, asks only for the cells it shows or
    // sorts by, and sorts, selects and removes as a list of ReportRows does.
    int formatted = 0;
    ReportList list({"Name", "Born"});
    {
        auto names = std::make_shared<const QStringList>(QStringList{"walker", "Adams", "brown", "Cole"});
        list.showIndexed(
            int(names->size()), [names](int r) { return rowKey(10 + r); },
            [names, &formatted](int r, int c) {
                ++formatted;
                return c == 0 ? names->at(r) : QStringLiteral("0%1/01/1990").arg(r + 1);
            });
    }
    QVERIFY(formatted < 8);
    QCOMPARE(list.count(), 4);
    QCOMPARE(list.currentId().value_or(0), 10);
    QCOMPARE(list.text(2, 1), QStringLiteral("03/01/1990"));
    list.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(column(&list, 0), QStringList({"Adams", "brown", "Cole", "walker"}));
    QCOMPARE(keys(&list), QStringList({"11 k", "12 k", "13 k", "10 k"}));
    QCOMPARE(list.currentKey(), QStringLiteral("10 k"));
    QCOMPARE(list.id(1).value_or(0), 12);
    list.removeRow(list.findKey("12 k"));
    QCOMPARE(column(&list, 0), QStringList({"Adams", "Cole", "walker"}));
    list.showIndexed(
        0, [](int) { return QString(); }, [](int, int) { return QString(); });
    QVERIFY(list.isEmpty());
    QCOMPARE(list.currentRow(), -1);
}

void TestToolkit::reportListPaintsCellsAsTheStyleDoes() {
    // The list paints its own cells; what it paints is, pixel for pixel, what the
    // style's own delegate paints, for every kind of cell the lists show: plain and
    // right-aligned texts, a coloured row, a coloured cell on a coloured background, the
    // selected row, texts too wide for their column, several lines, other scripts and
    // empty cells (plain, coloured, selected), with and without the list's focus.
    QList<ReportRow> rows = {
        {"1 k", {"Adams", "12.50", "01/02/2024"}},
        {"2 k", {"brown", "3.00", "a text far too wide for its column, cut short"}, Qt::red},
        {"3 k",
         {"\u03a9\u03bc\u03ad\u03b3\u03b1 \u00dcnal", "", "\u0645\u0631\u062d\u0628\u0627 \u4f60\u597d"}},
        {"4 k", {"two\nlines", "1,234.56", "x"}},
        {"6 k",
         {"Fitzgerald-Worthington, Maximiliana", "123,456,789.00",
          "\u4f60\u597d\u4e16\u754c\u4f60\u597d\u4e16\u754c\u4f60\u597d\u4e16\u754c\u4f60\u597d"}},
        {"5 k", {"J\u00e4ger-Smith", "0.00", "ffi fl"}},
        {"7 k", {"", "", "empty cells before"}}};
    rows[3].cellColors = {QColor(Qt::blue)};
    rows[3].cellBackgrounds = {QColor(), QColor(Qt::yellow)};
    rows[2].cellBackgrounds = {QColor(), QColor(Qt::green)};
    rows[1].cells[1].clear();
    struct Look {
        QList<int> widths;
        Qt::Alignment amounts;
        int pointSize = 0; // 0: the list's own font
    };
    auto paint = [&](bool styleDelegate, bool focused, const Look& look) {
        QWidget w;
        auto* list = make<ReportList>(&w, "ListView1", QStringList{"Name", "Amount", "Note"});
        if (styleDelegate)
            list->setItemDelegate(new QStyledItemDelegate(list));
        if (look.pointSize) {
            QFont f = list->font();
            f.setPointSize(look.pointSize);
            list->setFont(f);
        }
        list->setColumnAlignment(1, look.amounts);
        list->setColumnWidths(look.widths);
        list->setRows(rows);
        list->setCurrentRow(1);
        list->resize(320, 200);
        w.resize(320, 200);
        w.show();
        if (focused)
            list->setFocus();
        return list->viewport()->grab().toImage();
    };
    // The same texts again in other widths, alignments and fonts: a text laid out for
    // one cell is never drawn in another it does not fit.
    const QList<Look> looks = {{{90, 70, 120}, Qt::AlignRight | Qt::AlignVCenter},
                               {{90, 70, 120}, Qt::AlignRight | Qt::AlignVCenter},
                               {{60, 50, 200}, Qt::AlignRight | Qt::AlignVCenter},
                               {{60, 50, 200}, Qt::AlignLeft | Qt::AlignVCenter},
                               {{60, 50, 200}, Qt::AlignLeft | Qt::AlignVCenter, 7}};
    for (const Look& look : looks) {
        for (const bool focused : {false, true}) {
            const QImage own = paint(false, focused, look);
            QVERIFY(!own.isNull());
            QCOMPARE(own, paint(true, focused, look));
        }
    }
}

// A list of plain entries painted by the list painter looks, pixel for pixel, as with
// the style's own delegate: plain, empty, cut-short, other scripts, two-line, checkable and
// selected entries, with and without the list's focus.
void TestToolkit::entryListPaintsAsTheStyleDoes() {
    auto paint = [](bool styleDelegate, bool focused) {
        QWidget w;
        auto* list = make<QListWidget>(&w, "List1");
        if (!styleDelegate)
            list->setItemDelegate(new CellPainter(list));
        list->addItems(
            {"Adams, Ann", "", "Fitzgerald-Worthington, Maximiliana Josephine Alexandra Wilhelmina",
             "\u03a9\u03bc\u03ad\u03b3\u03b1 \u00dcnal", "\u0645\u0631\u062d\u0628\u0627 \u4f60\u597d",
             "two\nlines", "Brown, Zoe", "", "checked"});
        list->item(8)->setCheckState(Qt::Checked);
        list->item(6)->setBackground(Qt::yellow);
        list->setCurrentRow(3);
        list->resize(200, 260);
        w.resize(200, 260);
        w.show();
        if (focused)
            list->setFocus();
        return list->viewport()->grab().toImage();
    };
    for (const bool focused : {false, true}) {
        const QImage own = paint(false, focused);
        QVERIFY(!own.isNull());
        QCOMPARE(own, paint(true, focused));
    }
}

void TestToolkit::reportListToggleAndDoubleClick() {
    QWidget w;
    auto* list = make<ReportList>(&w, "ListView1", QStringList{"Name"});
    list->setSortToggles(true);
    list->setRows({{"1 k", {"b"}}, {"2 k", {"a"}}, {"3 k", {"c"}}});
    w.resize(300, 300);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint header(list->header()->sectionViewportPosition(0) + 5, 5);
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, header);
    QCOMPARE(column(list, 0), QStringList({"a", "b", "c"}));
    QTest::mouseClick(list->header()->viewport(), Qt::LeftButton, {}, header);
    QCOMPARE(column(list, 0), QStringList({"c", "b", "a"}));

    int opened = 0;
    QString openedKey;
    onListDoubleClick(list, [&] {
        ++opened;
        openedKey = list->currentKey();
    });
    doubleClickRow(list, 1);
    QCOMPARE(opened, 1);
    QCOMPARE(openedKey, QStringLiteral("1 k"));
    list->clear();
    doubleClickRow(list, -1); // an empty list still answers
    QCOMPARE(opened, 2);
}

void TestToolkit::refusedBoxComesForward() {
    // A box on the second page of a tab widget that stands on the second page of another,
    // inside a group box, while the first pages are showing.
    QWidget window;
    auto* outer = new QTabWidget(&window);
    outer->addTab(new QWidget, QStringLiteral("General"));
    auto* inner = new QTabWidget;
    outer->addTab(inner, QStringLiteral("Invoice"));
    inner->addTab(new QWidget, QStringLiteral("Details"));
    auto* page = new QWidget;
    auto* group = new QGroupBox(page);
    auto* box = new QLineEdit(group);
    auto* other = new QLineEdit(page);
    inner->addTab(page, QStringLiteral("Supplier"));
    box->setText(QStringLiteral("as typed"));
    window.show();
    other->setFocus();

    RecordingPrompter prompter;
    prompter.onShow = [&](const RecordingPrompter::Shown&) {
        // The box is in view and has the focus by the time the message is read.
        QCOMPARE(outer->currentIndex(), 1);
        QCOMPARE(inner->currentIndex(), 1);
        QCOMPARE(window.focusWidget(), box);
    };
    refuseBox(prompter, box, QStringLiteral("Please enter a date"));
    QCOMPARE(prompter.texts(), QStringList{QStringLiteral("Please enter a date")});
    QCOMPARE(outer->tabBar()->currentIndex(), 1);
    QCOMPARE(inner->tabBar()->currentIndex(), 1);
    QCOMPARE(window.focusWidget(), box);
    QCOMPARE(box->text(), QStringLiteral("as typed"));
}

void TestToolkit::popupCalendarFillsItsBox() {
    TestSession ts;
    QWidget w;
    auto* box = make<QLineEdit>(&w, "Text1");
    auto* button = make<QPushButton>(&w, "Command3", QStringLiteral("..."));
    QDate after;
    attachDatePicker(ts.session(), button, box, "MonthView1", {{}, [&](const QDate& d) { after = d; }});
    w.show();
    // Nothing is built before the first press.
    QVERIFY(!w.findChild<QCalendarWidget*>("MonthView1"));
    box->setText("05/02/2026");
    press(button);
    auto* cal = w.findChild<QCalendarWidget*>("MonthView1");
    QVERIFY(cal);
    QVERIFY(cal->window()->isVisible());
    QCOMPARE(cal->selectedDate(), QDate(2026, 2, 5)); // opens on the box's date
    emit cal->clicked(QDate(2026, 3, 17));
    QCOMPARE(box->text(), QStringLiteral("17/03/2026"));
    QCOMPARE(after, QDate(2026, 3, 17));
    QVERIFY(!cal->window()->isVisible());
    // A box that holds no date opens the calendar on today; Esc closes it unpicked.
    box->setText("x");
    press(button);
    QCOMPARE(cal->selectedDate(), ts.clock.today());
    QTest::keyClick(cal->window(), Qt::Key_Escape);
    QVERIFY(!cal->window()->isVisible());
    QCOMPARE(box->text(), QStringLiteral("x"));
}

// A new date order reaches every date shown: each date is written again in the new order,
// once however often its box was marked, without a change signal; text that is no date in
// the old order stays as typed. A list of rows held elsewhere turns its dates too.
void TestToolkit::datesFollowTheOrder() {
    TestSession ts;
    ts.useLanguage("English (UK)");
    QWidget w;
    auto* picked = make<QLineEdit>(&w, "Text1");
    attachDatePicker(ts.session(), make<QPushButton>(&w, "Command1", QStringLiteral("...")), picked,
                     "MonthView1");
    followDateOrder(ts.session(), picked);
    auto* typed = make<QLineEdit>(&w, "Text2");
    followDateOrder(ts.session(), typed);
    auto* untouched = make<QLineEdit>(&w, "Text3");
    auto* label = make<QLabel>(&w, "Label1");
    followDateOrder(ts.session(), label);
    auto* hint = make<QLabel>(&w, "Label2", ts->shortdate.hint());
    followDateHint(ts.session(), hint);
    auto* list = make<ReportList>(&w, "ListView1", QStringList{"From", "To", "Note"});
    followDateOrder(ts.session(), list, {0, 1});
    const QList<QDate> days{QDate(2020, 4, 3), QDate(2021, 11, 12)};
    list->showRows(
        days, [](const QDate& d) { return rowKey(d.day()); },
        [sd = ts->shortdate](const QDate& d, int column) {
            return column == 2 ? sd.format(d) : column == 1 ? QStringLiteral("12/25/2020") : sd.format(d);
        });
    picked->setText("03/04/2020");
    typed->setText("12/25/2020");
    untouched->setText("03/04/2020");
    label->setText("3/4/20");
    QSignalSpy pickedChanges(picked, &QLineEdit::textChanged);
    QSignalSpy typedChanges(typed, &QLineEdit::textChanged);

    ts->setShortDate(ShortDate(ShortDate::Order::MonthFirst));
    QCOMPARE(picked->text(), QString("04/03/2020"));
    QCOMPARE(typed->text(), QString("12/25/2020"));
    QCOMPARE(untouched->text(), QString("03/04/2020"));
    QCOMPARE(label->text(), QString("04/03/2020"));
    QCOMPARE(hint->text(), QString("MM/DD/YYYY"));
    QCOMPARE(column(list, 0), (QStringList{"04/03/2020", "11/12/2021"}));
    QCOMPARE(column(list, 1), (QStringList{"12/25/2020", "12/25/2020"}));
    // Only the columns named: a date written elsewhere in a row is the list's own business.
    QCOMPARE(column(list, 2), (QStringList{"03/04/2020", "12/11/2021"}));
    QCOMPARE(pickedChanges.count() + typedChanges.count(), 0);

    // The same order again is no change; back again, every date is as it was, and what
    // was left as typed is now a date of the order it was shown in.
    ts->setShortDate(ShortDate(ShortDate::Order::MonthFirst));
    QCOMPARE(picked->text(), QString("04/03/2020"));
    ts->setShortDate(ShortDate(ShortDate::Order::DayFirst));
    QCOMPARE(picked->text(), QString("03/04/2020"));
    QCOMPARE(typed->text(), QString("25/12/2020"));
    QCOMPARE(hint->text(), QString("DD/MM/YYYY"));
    QCOMPARE(column(list, 0), (QStringList{"03/04/2020", "12/11/2021"}));
    // The picker writes in the order of the day.
    press(w.findChild<QPushButton*>("Command1"));
    emit w.findChild<QCalendarWidget*>("MonthView1")->clicked(QDate(2020, 4, 3));
    QCOMPARE(picked->text(), QString("03/04/2020"));
}

void TestToolkit::lookupComboFillsAndFindsIds() {
    QWidget w;
    QComboBox* combo = makeLookupCombo(&w, "Combo1");
    combo->setEditText("Sa");
    QSignalSpy picked(combo, &QComboBox::currentIndexChanged);
    fillLookupCombo(combo, QList<LookupRow>{{4, "Sales"}, {70000, "Support"}, {9, "sales"}});
    QCOMPARE(combo->count(), 3);
    QCOMPARE(combo->currentText(), QStringLiteral("Sa")); // kept, nothing selected
    QCOMPARE(picked.count(), 0);
    QVERIFY(!lookupComboId(combo));
    combo->setEditText("support");
    QCOMPARE(lookupComboId(combo).value_or(0), 70000);
    combo->setCurrentIndex(2);
    QCOMPARE(lookupComboId(combo).value_or(0), 9); // the picked one of two equal names
    // Type-ahead: only prefixes of entries can be typed.
    combo->setEditText(QString());
    combo->setFocus();
    QTest::keyClicks(combo, "Sx");
    QVERIFY(combo->currentText().startsWith(u"Sales", Qt::CaseInsensitive));
}

void TestToolkit::lookupComboMakesItsListWhenDropped() {
    QWidget w;
    QComboBox* combo = makeLookupCombo(&w, "Combo1");
    fillLookupCombo(combo, QStringList{"Sales", "Support and a much longer name than the others"});
    // Sized as a box that does not grow with its entries ...
    QComboBox plain(&w);
    plain.setEditable(true);
    plain.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QCOMPARE(combo->sizeHint(), plain.sizeHint());
    QCOMPARE(combo->minimumSizeHint(), plain.minimumSizeHint());
    // ... and without its drop-down list, which is made when it first drops down.
    QVERIFY(!combo->findChild<QAbstractItemView*>());
    combo->showPopup();
    QVERIFY(combo->findChild<QAbstractItemView*>());
    QCOMPARE(combo->view()->model()->rowCount(), 2);
    combo->hidePopup();
    // No box keeps a completer, not even the one each borrows while it is made.
    QComboBox* second = makeLookupCombo(&w, "Combo2");
    for (QComboBox* c : {combo, second}) {
        QCOMPARE(c->completer(), nullptr);
        QCOMPARE(c->lineEdit()->completer(), nullptr);
    }
    QFont larger = w.font();
    larger.setPointSize(larger.pointSize() + 6);
    combo->setFont(larger);
    plain.setFont(larger);
    QCOMPARE(combo->sizeHint(), plain.sizeHint());
}

void TestToolkit::lookupComboReadsEntriesInPlace_data() {
    QTest::addColumn<QString>("values");
    QTest::newRow("names narrower than the box") << "(4, ' Sales '), (70000, 'Support'), (9, 'sales'), (12, "
                                                    "'Stores'), (13, 'stores'), (15, ' Ødegård ')";
    QTest::newRow("names wider than the box")
        << "(4, 'Sales, with a name much longer than twenty'), (70000, 'Support'), (9, 'sales'), "
           "(12, 'Stores'), (13, 'stores'), (14, 'Stores WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW'), "
           "(15, 'Ødegård, Søren Ærø Åse Østergård-Ødegård')";
}

// Entries read in place from a query's result are the same entries as from a list: the
// same texts (trimmed) and ids, the box and its drop-down list as wide, and the same
// look-ups by text and type-ahead, letter case ignored.
void TestToolkit::lookupComboReadsEntriesInPlace() {
    QFETCH(QString, values);
    TestSession ts;
    QF_CONNECT(ts);
    const LookupRows rows(std::make_shared<const BulkSelect>(
        ts.db(), "select id, name from (values " + values + ") v(id, name) order by lower(name), id"));
    QWidget w;
    QComboBox* inPlace = makeLookupCombo(&w, "Combo1");
    QComboBox* listed = makeLookupCombo(&w, "Combo2");
    inPlace->setEditText("Sa");
    QSignalSpy picked(inPlace, &QComboBox::currentIndexChanged);
    fillLookupCombo(inPlace, rows);
    fillLookupCombo(listed, rows.toList());
    QCOMPARE(picked.count(), 0);
    QCOMPARE(inPlace->currentText(), QString("Sa")); // kept, nothing selected
    QVERIFY(rows.size() >= 5);
    QCOMPARE(inPlace->count(), rows.size());
    QCOMPARE(listed->count(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        QCOMPARE(inPlace->itemText(i), listed->itemText(i));
        QCOMPARE(inPlace->itemData(i), listed->itemData(i));
        QCOMPARE(inPlace->itemText(i), inPlace->itemText(i).trimmed());
    }
    QCOMPARE(inPlace->minimumWidth(), listed->minimumWidth());

    for (const char* text : {"SALES", "support", "Stor", "stores", "x", ""}) {
        for (const Qt::MatchFlags flags :
             {Qt::MatchFlags(Qt::MatchFixedString), Qt::MatchFlags(Qt::MatchStartsWith)})
            QCOMPARE(inPlace->findText(text, flags), listed->findText(text, flags));
    }
    inPlace->setEditText("SUPPORT");
    QCOMPARE(lookupComboId(inPlace).value_or(0), 70000);
    QCOMPARE(comboselecttext(inPlace, "stores"),
             QString::number(listed->findText("Stores", Qt::MatchFixedString)));
    QCOMPARE(lookupComboId(inPlace).value_or(0), 12);
    inPlace->setEditText(QString());
    inPlace->setFocus();
    QTest::keyClicks(inPlace, "su");
    QCOMPARE(inPlace->currentText(), QString("Support"));
    QCOMPARE(pickedEntry(inPlace), listed->findText("Support"));

    inPlace->showPopup();
    listed->showPopup();
    QCOMPARE(inPlace->view()->minimumWidth(), listed->view()->minimumWidth());
    for (int i = 0; i < rows.size(); ++i)
        QVERIFY(inPlace->view()->minimumWidth() >
                inPlace->fontMetrics().horizontalAdvance(inPlace->itemText(i)));
    inPlace->hidePopup();
    listed->hidePopup();

    // Narrow first entries and a wide one further down: the box is still made for that one,
    // whether an entry is a column or made of several, and also when dozens of narrower
    // entries are long only for the blanks after them.
    QComboBox* narrow = makeLookupCombo(&w, "Combo3");
    fillLookupCombo(narrow, QStringList{"n1, a", "n100, a"});
    for (const char* wide : {"'Wide WWWWWWWWWWWWWWWWWWWWWWWW'", "'WWWWWWW'"}) {
        const auto many = std::make_shared<const BulkSelect>(
            ts.db(), QStringLiteral("select g, case when g = 90 then %1 when g > 40 then 'n' || g || "
                                    "repeat(' ', 40) || E'\\t' else 'n' || g end, 'a' "
                                    "from generate_series(1, 100) g order by g")
                         .arg(QLatin1String(wide)));
        for (const LookupRows& entries : {LookupRows(many), LookupRows(many, LookupRows::personEntry)}) {
            QComboBox* manyInPlace = makeLookupCombo(&w, "Combo4");
            QComboBox* manyListed = makeLookupCombo(&w, "Combo5");
            fillLookupCombo(manyInPlace, entries);
            fillLookupCombo(manyListed, entries.toList());
            QCOMPARE(manyInPlace->minimumWidth(), manyListed->minimumWidth());
            QVERIFY(manyInPlace->minimumWidth() > narrow->minimumWidth());
        }
    }
}

void TestToolkit::lookupDropDownLaysOutAsQtDoes_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("oneMeasured"); // one entry measured for all
    QTest::newRow("names") << QStringList{"Abbott, Ann", "Baker, Bill", "Ødegård, Søren", "Zhou, Zoe"}
                           << true;
    QTest::newRow("an empty entry first") << QStringList{"", "Sales", "Stores", "Support"} << true;
    QTest::newRow("an empty entry last") << QStringList{"Sales", "Stores", "Support", ""} << true;
    QTest::newRow("a wide entry among narrow ones")
        << QStringList{"a", "Support and a much longer name than the others, WWWWWWWWWWWW", "b"} << true;
    QTest::newRow("other scripts") << QStringList{"Ελληνικά", "العربية", "中文名字", "Smith", "हिन्दी"}
                                   << false;
    QTest::newRow("another script last") << QStringList{"Smith", "Jones", "中文名字"} << false;
    QTest::newRow("two lines") << QStringList{"Smith", "Jones\nJunior", "Brown"} << false;
    QStringList many;
    for (int i = 0; i < 500; ++i)
        many << QStringLiteral("Surname%1, Forename").arg(i, 3, 10, QLatin1Char('0'));
    QTest::newRow("more entries than the list shows") << many << true;
}

// A box's drop-down list places its entries as Qt places them after asking the style
// for the size of each, pixel for pixel, scrolled to the top and to the bottom.
void TestToolkit::lookupDropDownLaysOutAsQtDoes() {
    QFETCH(QStringList, entries);
    QFETCH(bool, oneMeasured);
    QWidget w;
    QComboBox* combo = makeLookupCombo(&w, "Combo1");
    fillLookupCombo(combo, entries);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    combo->showPopup();
    auto* list = qobject_cast<QListView*>(combo->view());
    QVERIFY(list);
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    auto look = [&] {
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMinimum);
        QList<QRect> rects;
        for (int i = 0; i < entries.size(); ++i)
            rects << list->visualRect(list->model()->index(i, 0));
        QList<QImage> pictures;
        for (QAbstractSlider::SliderAction to :
             {QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum}) {
            list->verticalScrollBar()->triggerAction(to);
            pictures << list->window()->grab().toImage();
        }
        return std::make_tuple(rects, pictures, list->verticalScrollBar()->maximum(),
                               list->horizontalScrollBar()->maximum());
    };
    const auto shown = look();
    const bool uniform = list->uniformItemSizes();
    list->setUniformItemSizes(false);
    list->doItemsLayout();
    const auto qts = look();
    combo->hidePopup();
    QCOMPARE(std::get<0>(shown), std::get<0>(qts));
    QCOMPARE(std::get<2>(shown), std::get<2>(qts));
    QCOMPARE(std::get<3>(shown), std::get<3>(qts));
    QCOMPARE(std::get<1>(shown), std::get<1>(qts));
    // Long lists of plain names are the ones measured once.
    QCOMPARE(uniform, oneMeasured);
    // Entries replaced while the list is down are each laid out, as Qt lays them out.
    combo->showPopup();
    fillLookupCombo(combo, QStringList{"Smith", "Jones\nJunior"});
    QVERIFY(!list->uniformItemSizes());
    combo->hidePopup();
}

void TestToolkit::boxesAndListsShowWhatTheyHold() {
    QWidget w;
    // A box limited to 25 characters shows an address of 21 whole, from its first letter,
    // however narrow the window would make it.
    auto* box = make<QLineEdit>(&w, "txtAddress1");
    limitLength(box, 25);
    auto* row = new QHBoxLayout(&w);
    row->addWidget(box);
    row->addStretch();
    w.resize(w.minimumSizeHint());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QString address = QStringLiteral("Flat 3, 88 Otley Road");
    box->setText(address);
    box->setCursorPosition(int(address.size()));
    box->repaint(); // the box scrolls its text as it paints
    QVERIFY2(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() >=
                 box->fontMetrics().horizontalAdvance(address),
             "the start of the address scrolled out of sight");
    // The drop-down list is as wide as its longest entry.
    QComboBox* combo = makeLookupCombo(&w, "Combo1");
    const QString longest = QStringLiteral("Emp + family, with a long description of the cover");
    fillLookupCombo(combo, QStringList{"None", longest, "Employee"});
    combo->showPopup();
    QVERIFY(combo->view()->minimumWidth() >= combo->view()->fontMetrics().horizontalAdvance(longest));
    combo->hidePopup();
    // The same entries in a larger font, and other entries in the same font, are
    // measured for what they are.
    QComboBox* larger = makeLookupCombo(&w, "Combo2");
    QFont big = larger->font();
    big.setPointSize(big.pointSize() * 2);
    larger->setFont(big);
    const QString wider = longest + QStringLiteral(" and more");
    for (const QString& entry : {longest, wider}) {
        fillLookupCombo(larger, QStringList{"None", entry, "Employee"});
        larger->showPopup();
        QVERIFY(larger->view()->minimumWidth() >= larger->view()->fontMetrics().horizontalAdvance(entry));
        larger->hidePopup();
    }
    // Among thousands of names of one length, the one of the widest letters is found,
    // and so is a shorter one that is wider still.
    QStringList names;
    for (int i = 0; i < 5000; ++i)
        names << QStringLiteral("Smith%1, First%1").arg(10000 + i);
    const QFontMetrics fm = combo->fontMetrics();
    const QString wide = QStringLiteral("WWWWWW, MMMMMMMMM");
    names.insert(2500, wide);
    QCOMPARE(widestText(names, fm), fm.horizontalAdvance(wide));
    names.insert(100, QStringLiteral("WWWWWWWWWWWWWW"));
    QCOMPARE(widestText(names, fm),
             std::max(fm.horizontalAdvance(wide), fm.horizontalAdvance("WWWWWWWWWWWWWW")));
    // A caller that uses no more than some width learns only that a text reaches it, and
    // a box of these names is as wide as the widest measured exactly would make it.
    const int exact = widestText(names, fm);
    for (const int enough : {exact / 2, exact - 1, exact, exact + 1, exact * 2})
        QCOMPARE(std::min(widestText(names, fm, enough), enough), std::min(exact, enough));
    QComboBox* everyone = makeLookupCombo(&w, "Combo3");
    fillLookupCombo(everyone, names);
    QComboBox* measured = makeLookupCombo(&w, "Combo4");
    fitComboBoxTo(measured, exact, 20);
    QCOMPARE(everyone->minimumWidth(), measured->minimumWidth());
    // A list column holds a whole date range.
    ReportList list({"Date From", "Job Title"});
    const QString period = QStringLiteral("01/01/2020-31/12/2026");
    fitColumn(&list, 0, period);
    QVERIFY(list.columnWidth(0) > list.fontMetrics().horizontalAdvance(period));
    // A width laid out for a smaller font still shows the column's caption.
    list.setColumnWidths({10, 10});
    QVERIFY(list.columnWidth(0) > list.header()->fontMetrics().horizontalAdvance("Date From"));
}

void TestToolkit::shortListsKeepTheirBoxWide() {
    // A year box beside a month box that takes every pixel it can still shows its year,
    // and a box of names shows a name of 20 characters, but no longer ones.
    QWidget w;
    auto* row = new QHBoxLayout(&w);
    QComboBox* month = makeLookupCombo(&w, "Combo1");
    fillLookupCombo(month, QStringList{"January", "September"});
    QComboBox* year = makeLookupCombo(&w, "Combo2");
    fillLookupCombo(year, QStringList{"2024", "2025", "2026"});
    QComboBox* names = makeLookupCombo(&w, "Combo3");
    const QString twenty = QStringLiteral("12 - Morris, Rebecca");
    const QString longer = twenty + QStringLiteral(" Anne Louise Catherine");
    fillLookupCombo(names, QStringList{twenty, longer});
    row->addWidget(month, 1);
    row->addWidget(year);
    row->addWidget(names);
    w.resize(w.minimumSizeHint());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto field = [](QComboBox* c) {
        QStyleOptionComboBox option;
        option.initFrom(c);
        option.editable = true;
        return c->style()
            ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, c)
            .width();
    };
    QVERIFY(field(year) >= year->fontMetrics().horizontalAdvance("2026"));
    QVERIFY(field(names) >= names->fontMetrics().horizontalAdvance(twenty));
    QVERIFY(field(names) < names->fontMetrics().horizontalAdvance(longer));
}

#include "testmain.h"
QF_TEST_MAIN(TestToolkit)
#include "test_toolkit.moc"

// An emoji pasted into a box limited to five units that holds "abcd": with one unit
// left it does not fit and nothing of it stays, wherever the cursor stands; with two
// left it goes in whole. No one listening to the box ever sees half of it.
// A label's size is remembered for every label of the same text, font and settings; each
// of these differs from the one before in one thing only, so a size handed to the wrong
// label shows as a difference from Qt's own measuring.
void TestToolkit::labelsMeasureAsQtDoes() {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    QLineEdit buddy(&window);
    QFont bold = window.font();
    bold.setBold(true);
    QFont large = window.font();
    large.setPointSize(large.pointSize() + 6);
    const QString two = QStringLiteral("Days taken so far and a little more to wrap");
    const QList<std::function<void(QLabel*)>> settings = {
        [](QLabel*) {},
        [&](QLabel* l) { l->setText(two); },
        [&](QLabel* l) { l->setText(two), l->setWordWrap(true); },
        [&](QLabel* l) { l->setText(two), l->setWordWrap(true), l->setMaximumWidth(90); },
        [&](QLabel* l) { l->setFont(bold); },
        [&](QLabel* l) { l->setFont(large); },
        [](QLabel* l) { l->setIndent(30); },
        [](QLabel* l) { l->setMargin(7); },
        [](QLabel* l) { l->setFrameStyle(QFrame::Box | QFrame::Plain), l->setLineWidth(3); },
        [](QLabel* l) { l->setContentsMargins(5, 6, 7, 8); },
        [](QLabel* l) { l->setMinimumWidth(400); },
        [](QLabel* l) { l->setAlignment(Qt::AlignCenter); },
        [&](QLabel* l) { l->setText(QStringLiteral("&Total days")), l->setBuddy(&buddy); },
        [](QLabel* l) { l->setText(QStringLiteral("&Total days")); },
        [](QLabel* l) { l->setText(QStringLiteral("<b>Total</b> days")); },
        [](QLabel* l) { l->setText(QStringLiteral("<b>Total</b> days")), l->setTextFormat(Qt::PlainText); },
        [](QLabel* l) { l->setText(QString()); },
    };
    int row = 0;
    for (const auto& set : settings) {
        // Qt's label, then two of ours: the first is measured, the second remembered.
        auto* qt = new QLabel(QStringLiteral("Total days"), &window);
        QLabel* first = make<QLabel>(&window, "first", QStringLiteral("Total days"));
        QLabel* second = make<QLabel>(&window, "second", QStringLiteral("Total days"));
        QVERIFY(dynamic_cast<Label*>(first));
        int column = 0;
        for (QLabel* l : {qt, first, second}) {
            set(l);
            grid->addWidget(l, row, column++);
        }
        for (QLabel* l : {first, second}) {
            QCOMPARE(l->sizeHint(), qt->sizeHint());
            QCOMPARE(l->minimumSizeHint(), qt->minimumSizeHint());
        }
        ++row;
    }
    // A label whose text changes is measured for its new text.
    QLabel* total = make<QLabel>(&window, "total", QStringLiteral("1"));
    QLabel reference(QStringLiteral("1"), &window);
    const QSize narrow = total->sizeHint();
    QCOMPARE(narrow, reference.sizeHint());
    total->setText(QStringLiteral("1234567890"));
    reference.setText(total->text());
    QCOMPARE(total->sizeHint(), reference.sizeHint());
    QVERIFY(total->sizeHint().width() > narrow.width());
}

void TestToolkit::valueLabelSelectsOncePressed() {
    QWidget window;
    auto* grid = new QGridLayout(&window);
    QLineEdit before(&window);
    grid->addWidget(&before, 0, 0);
    QLabel* value = valueLabel(&window, "Text4");
    grid->addWidget(value, 1, 0);
    value->setText(QStringLiteral("Accounts Payable"));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    before.setFocus();
    // Shown, it holds no text document yet.
    QVERIFY(!(value->textInteractionFlags() & Qt::TextSelectableByMouse));
    QCOMPARE(value->focusPolicy(), Qt::NoFocus);

    // The first double-click selects the word under the mouse and takes the focus, and
    // the selection copies.
    const QFontMetrics fm(value->font());
    const QPoint onFirstWord(value->contentsRect().left() + fm.horizontalAdvance(QStringLiteral("Acc")),
                             value->height() / 2);
    QTest::mouseDClick(value, Qt::LeftButton, {}, onFirstWord);
    QVERIFY(value->hasFocus());
    QCOMPARE(value->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(value->selectedText(), QStringLiteral("Accounts"));
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(value, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Accounts"));
    // A new value shows in full and can be selected at once.
    value->setText(QStringLiteral("Payroll"));
    QTest::mouseDClick(value, Qt::LeftButton, {}, onFirstWord);
    QCOMPARE(value->selectedText(), QStringLiteral("Payroll"));

    // The mouse coming over a value makes it selectable before it is pressed.
    QLabel* other = valueLabel(&window, "Text5");
    grid->addWidget(other, 2, 0);
    other->setText(QStringLiteral("Stores"));
    other->show();
    QEnterEvent enter(onFirstWord, other->mapTo(&window, onFirstWord), other->mapToGlobal(onFirstWord));
    QApplication::sendEvent(other, &enter);
    QVERIFY(other->textInteractionFlags() & Qt::TextSelectableByMouse);
    QTest::mouseClick(other, Qt::LeftButton, {}, onFirstWord);
    QVERIFY(other->hasFocus());
}

namespace {

// The style the program runs under, as the desktop's style draws without anything kept:
// what the program's drawings and measurements are compared with. Null when the tests
// do not run under the program's style.
std::unique_ptr<QStyle> plainProgramStyle() {
    const auto* program = dynamic_cast<ProgramStyle*>(QApplication::style());
    return std::unique_ptr<QStyle>(program ? QStyleFactory::create(program->baseStyle()->name()) : nullptr);
}

// Whether two images differ nowhere by more than the given steps in any channel.
bool within(const QImage& a, const QImage& b, int steps) {
    if (a.size() != b.size())
        return false;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (std::abs(qRed(p) - qRed(q)) > steps || std::abs(qGreen(p) - qGreen(q)) > steps ||
                std::abs(qBlue(p) - qBlue(q)) > steps || qAlpha(p) != qAlpha(q))
                return false;
        }
    return true;
}

} // namespace

// One-line boxes are drawn from a kept copy of their panel: each must look exactly as the
// desktop's style draws it, whatever box of the same size was drawn before it.
void TestToolkit::boxesPaintAsTheStyleDoes() {
    // The same style without the kept panels, for the boxes to compare with.
    const std::unique_ptr<QStyle> plain = plainProgramStyle();
    QVERIFY(plain);
    QPalette red = QApplication::palette();
    red.setColor(QPalette::Base, QColor(255, 200, 200));
    red.setColor(QPalette::Window, QColor(120, 40, 40)); // the frame's colours come from it
    const QList<std::function<void(QLineEdit*)>> settings = {
        [](QLineEdit*) {},
        [](QLineEdit* e) { e->setEnabled(false); },
        [](QLineEdit* e) { e->setReadOnly(true); },
        [&](QLineEdit* e) { e->setPalette(red); },
        [](QLineEdit*) {},
        [](QLineEdit* e) { e->setFixedWidth(61); },
        [](QLineEdit* e) { e->setFrame(false); },
    };
    for (qsizetype i = 0; i < settings.size(); ++i) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* kept = new QLineEdit(QStringLiteral("Smith"), &window);
        auto* drawn = new QLineEdit(QStringLiteral("Smith"), &window);
        drawn->setStyle(plain.get());
        for (QLineEdit* e : {kept, drawn}) {
            row->addWidget(e);
            e->setFixedHeight(24);
            e->setFocusPolicy(Qt::NoFocus); // until the case with the focus below
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        settings[i](kept);
        settings[i](drawn);
        QCOMPARE(kept->size(), drawn->size());
        QVERIFY2(kept->grab().toImage() == drawn->grab().toImage(), qPrintable(QString::number(i)));
        if (i == 0) {
            // The box with the focus, each in its turn (the text cursor hidden in both).
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            for (QLineEdit* e : {kept, drawn})
                e->setFocusPolicy(Qt::StrongFocus), e->setCursorPosition(0);
            kept->setFocus();
            QVERIFY(kept->hasFocus());
            const QImage focused = kept->grab().toImage();
            drawn->setFocus();
            QVERIFY(drawn->hasFocus());
            QVERIFY(focused == drawn->grab().toImage());
            QVERIFY(focused != kept->grab().toImage());
        }
    }
}

void TestToolkit::framesPaintAsTheStyleDoes() {
    const std::unique_ptr<QStyle> plain = plainProgramStyle();
    QVERIFY(plain);
    QPalette red = QApplication::palette();
    red.setColor(QPalette::Window, QColor(120, 40, 40));
    red.setColor(QPalette::Base, QColor(255, 200, 200));
    // A tab widget's pane in each case, twice over: a kept drawing is made by the first
    // round and copied by the second.
    const QList<std::pair<const char*, std::function<void(QTabWidget*)>>> cases = {
        {"first page", [](QTabWidget*) {}},
        {"second page", [](QTabWidget* t) { t->setCurrentIndex(1); }},
        {"tabs below", [](QTabWidget* t) { t->setTabPosition(QTabWidget::South); }},
        {"disabled", [](QTabWidget* t) { t->setEnabled(false); }},
        {"another palette", [&](QTabWidget* t) { t->setPalette(red); }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, setting] : cases) {
            QWidget window;
            auto* row = new QHBoxLayout(&window);
            auto* kept = new QTabWidget(&window);
            auto* drawn = new QTabWidget(&window);
            drawn->setStyle(plain.get());
            for (QTabWidget* t : {kept, drawn}) {
                t->addTab(new QWidget, QStringLiteral("General"));
                t->addTab(new QWidget, QStringLiteral("Address"));
                setting(t);
                row->addWidget(t);
                t->setFixedSize(230, 170);
            }
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QImage keptImage = kept->grab().toImage();
            QVERIFY2(keptImage == drawn->grab().toImage(), name);
            // The pane is really there: a drawing left out would pass as well.
            QVERIFY2(keptImage.pixel(115, 100) != keptImage.pixel(229, 100), name);
        }
    }
    // A group box's frame in each case, twice over. Its nine pieces meet in see-through
    // pixels, where a copy may come out a step (of 255) apart, and nowhere more.
    const QList<std::pair<const char*, std::function<void(QGroupBox*)>>> boxes = {
        {"titled", [](QGroupBox*) {}},
        {"untitled", [](QGroupBox* g) { g->setTitle(QString()); }},
        {"checkable", [](QGroupBox* g) { g->setCheckable(true); }},
        {"flat", [](QGroupBox* g) { g->setFlat(true); }},
        {"disabled", [](QGroupBox* g) { g->setEnabled(false); }},
        {"another palette", [&](QGroupBox* g) { g->setPalette(red); }},
        {"larger title", [](QGroupBox* g) { g->setFont(QFont(g->font().family(), 15)); }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, setting] : boxes) {
            QWidget window;
            auto* row = new QHBoxLayout(&window);
            auto* kept = new QGroupBox(QStringLiteral("Caller"), &window);
            auto* drawn = new QGroupBox(QStringLiteral("Caller"), &window);
            drawn->setStyle(plain.get());
            for (QGroupBox* g : {kept, drawn}) {
                setting(g);
                g->setFocusPolicy(Qt::NoFocus);
                row->addWidget(g);
                g->setFixedSize(230, 170);
            }
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const QImage keptImage = kept->grab().toImage();
            QVERIFY2(within(keptImage, drawn->grab().toImage(), 1), name);
            // The frame is really there: below the title, not all the window's background.
            bool drawn_below = false;
            for (int y = 40; y < keptImage.height() && !drawn_below; ++y)
                for (int x = 0; x < keptImage.width() && !drawn_below; ++x)
                    drawn_below = keptImage.pixel(x, y) != keptImage.pixel(229, 2);
            QVERIFY2(drawn_below, name);
        }
    }
}

// Scroll bars are copied from kept drawings, and every kept drawing is copied in bands
// around the controls in front of it: on the screen (what the window's painting left
// there, not a fresh rendering) each must look as the style draws it.
void TestToolkit::scrollBarsPaintAsTheStyleDoes() {
    const std::unique_ptr<QStyle> plain = plainProgramStyle();
    QVERIFY(plain);
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 40)); // Fusion shades a bar by its list's base
    dark.setColor(QPalette::Window, QColor(120, 40, 40));
    auto list = [](int columnWidth = 80) {
        auto* view = new QTreeView;
        auto* model = new QStandardItemModel(300, 2, view);
        for (int r = 0; r < 300; ++r)
            model->setItem(r, 0, new QStandardItem(QStringLiteral("Row %1").arg(r)));
        view->setModel(model);
        view->header()->setStretchLastSection(false); // the widths as set, in either style
        view->header()->resizeSection(0, columnWidth);
        return view;
    };
    const QList<std::pair<const char*, std::function<QWidget*()>>> cases = {
        {"list at the top", [&] { return list(); }},
        {"list scrolled",
         [&] {
             auto* v = list();
             v->resize(230, 190); // a range to scroll in
             v->scrollTo(v->model()->index(120, 0), QAbstractItemView::PositionAtTop);
             return v;
         }},
        {"list at the end",
         [&] {
             auto* v = list();
             v->scrollToBottom();
             return v;
         }},
        {"both bars",
         [&] {
             auto* v = list(400);
             v->horizontalScrollBar()->setValue(30);
             return v;
         }},
        {"disabled",
         [&] {
             auto* v = list();
             v->setEnabled(false);
             return v;
         }},
        {"dark list",
         [&] {
             auto* v = list();
             v->setPalette(dark);
             return v;
         }},
        {"tab pane with a list in front",
         [&] {
             auto* tabs = new QTabWidget;
             auto* page = new QWidget;
             auto* inside = new QVBoxLayout(page);
             inside->addWidget(list());
             tabs->addTab(page, QStringLiteral("History"));
             tabs->addTab(new QWidget, QStringLiteral("Equipment"));
             return tabs;
         }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, make] : cases) {
            QWidget window;
            auto* row = new QHBoxLayout(&window);
            QWidget* kept = make();
            QWidget* drawn = make();
            drawn->setStyle(plain.get());
            for (QWidget* w : drawn->findChildren<QWidget*>())
                w->setStyle(plain.get());
            for (QWidget* w : {kept, drawn}) {
                row->addWidget(w);
                w->setFixedSize(230, 190);
                // Neither shows the focus, which only one of them could have.
                w->setFocusPolicy(Qt::NoFocus);
                for (QWidget* inner : w->findChildren<QWidget*>())
                    inner->setFocusPolicy(Qt::NoFocus);
            }
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
            const QImage keptImage = screen.copy(QRect(kept->mapTo(&window, QPoint()), kept->size()));
            QVERIFY2(keptImage == screen.copy(QRect(drawn->mapTo(&window, QPoint()), drawn->size())), name);
            // What is compared was painted there: not the window's plain background.
            QVERIFY2(keptImage.pixel(3, 100) != keptImage.pixel(229, 100) ||
                         keptImage.pixel(100, 3) != keptImage.pixel(100, 189),
                     name);
        }
    }
}

// A list's rows and cells whose panels the style leaves empty are not handed to it, and
// the frame round the current row is copied from a kept drawing. Without the focus the
// list must look exactly as the style draws it; with it, the see-through frame may come
// out a step (of 255) apart where its outline lies over its fill, and nowhere more.
void TestToolkit::listRowsPaintAsTheStyleDoes() {
    const std::unique_ptr<QStyle> plain = plainProgramStyle();
    QVERIFY(plain);
    QPalette dark = QApplication::palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 40));
    dark.setColor(QPalette::AlternateBase, QColor(50, 40, 40));
    dark.setColor(QPalette::Highlight, QColor(200, 120, 0));
    auto list = [](QWidget* parent) {
        auto* view = new QTreeView(parent);
        auto* model = new QStandardItemModel(12, 3, view);
        for (int r = 0; r < 12; ++r)
            for (int c = 0; c < 3; ++c)
                model->setItem(r, c, new QStandardItem(QStringLiteral("Cell %1.%2").arg(r).arg(c)));
        view->setModel(model);
        view->setRootIsDecorated(false);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setAllColumnsShowFocus(true);
        view->setFixedSize(260, 200);
        return view;
    };
    auto colour = [](QTreeView* v, int row) {
        auto* model = static_cast<QStandardItemModel*>(v->model());
        model->item(row, 1)->setBackground(QColor(250, 220, 120));
        model->item(row, 2)->setBackground(QBrush(QColor(90, 160, 90), Qt::Dense4Pattern));
    };
    const QList<std::pair<const char*, std::function<void(QTreeView*)>>> cases = {
        {"selected row", [](QTreeView* v) { v->setCurrentIndex(v->model()->index(2, 0)); }},
        {"current row not selected",
         [](QTreeView* v) {
             v->selectionModel()->setCurrentIndex(v->model()->index(4, 1), QItemSelectionModel::NoUpdate);
         }},
        {"alternate rows, another palette",
         [&](QTreeView* v) {
             v->setPalette(dark);
             v->setAlternatingRowColors(true);
             v->setCurrentIndex(v->model()->index(3, 0));
         }},
        {"coloured cells, one of them selected",
         [&](QTreeView* v) {
             colour(v, 1);
             colour(v, 5);
             v->setCurrentIndex(v->model()->index(5, 0));
         }},
    };
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, setting] : cases) {
            QWidget window;
            auto* row = new QHBoxLayout(&window);
            auto* elsewhere = new QLineEdit(&window);
            row->addWidget(elsewhere);
            QTreeView* kept = list(&window);
            QTreeView* drawn = list(&window);
            for (QWidget* w : QList<QWidget*>{drawn} + drawn->findChildren<QWidget*>())
                w->setStyle(plain.get());
            for (QTreeView* v : {kept, drawn}) {
                row->addWidget(v);
                setting(v);
            }
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            elsewhere->setFocus();
            const QImage unfocused = kept->grab().toImage();
            QVERIFY2(unfocused == drawn->grab().toImage(), name);
            // Each in its turn has the focus and is compared with the other as it had it.
            kept->setFocus(Qt::TabFocusReason);
            QVERIFY(kept->hasFocus());
            const QImage focused = kept->grab().toImage();
            drawn->setFocus(Qt::TabFocusReason);
            QVERIFY(drawn->hasFocus());
            QVERIFY2(within(focused, drawn->grab().toImage(), 1), name);
            // The frame was drawn, and is more than a step away from the row without it.
            QVERIFY2(!within(focused, unfocused, 8), name);
        }
    }
}

void TestToolkit::textsPaintAsTheStyleDoes() {
    const std::unique_ptr<QStyle> plain = plainProgramStyle();
    QVERIFY(plain);
    auto label = [](const QString& text, Qt::Alignment alignment, QSize size = QSize(150, 40)) {
        return [=]() -> std::pair<QWidget*, QWidget*> {
            auto* l = new QLabel(text);
            l->setAlignment(alignment);
            l->setFixedSize(size);
            return {l, l};
        };
    };
    auto with = [](std::function<std::pair<QWidget*, QWidget*>()> make,
                   std::function<void(QWidget*)> change) {
        return [=]() -> std::pair<QWidget*, QWidget*> {
            auto made = make();
            change(made.second);
            return made;
        };
    };
    QFont bold = QApplication::font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 5);
    QFont underlined = QApplication::font();
    underlined.setUnderline(true);
    QPalette red = QApplication::palette();
    red.setColor(QPalette::WindowText, QColor(200, 0, 0));
    // Each makes the widget to show and the one whose style draws the texts.
    const QList<std::pair<const char*, std::function<std::pair<QWidget*, QWidget*>()>>> cases = {
        {"left", label("Surname", Qt::AlignLeft | Qt::AlignVCenter)},
        {"right", label("Surname", Qt::AlignRight | Qt::AlignVCenter)},
        {"centred", label("Surname", Qt::AlignCenter)},
        {"top right", label("Start Date", Qt::AlignRight | Qt::AlignTop)},
        {"bottom", label("Start Date", Qt::AlignHCenter | Qt::AlignBottom)},
        {"odd room", label("Personnel No", Qt::AlignCenter, QSize(101, 21))},
        {"too long to fit", label("Personnel number of the employee", Qt::AlignLeft, QSize(60, 20))},
        {"letters beyond ASCII",
         label(QString::fromUtf8("Zo\u00eb \u00d8rsted \u2013 \u0394\u03bf\u03ba"), Qt::AlignCenter)},
        {"a mnemonic", label("&Surname", Qt::AlignLeft)},
        {"blank at the end", label("Surname ", Qt::AlignRight)},
        {"two lines", label("Surname\nFirst name", Qt::AlignCenter)},
        {"bold and larger", with(label("Surname", Qt::AlignCenter), [&](QWidget* w) { w->setFont(bold); })},
        {"underlined", with(label("Surname", Qt::AlignCenter), [&](QWidget* w) { w->setFont(underlined); })},
        {"disabled", with(label("Surname", Qt::AlignCenter), [](QWidget* w) { w->setEnabled(false); })},
        {"another colour", with(label("Surname", Qt::AlignCenter), [&](QWidget* w) { w->setPalette(red); })},
        {"button",
         [] {
             auto* b = new QPushButton(QStringLiteral("Cancel"));
             return std::pair<QWidget*, QWidget*>{b, b};
         }},
        {"disabled button",
         [] {
             auto* b = new QPushButton(QStringLiteral("Previous Tab"));
             b->setEnabled(false);
             return std::pair<QWidget*, QWidget*>{b, b};
         }},
        {"check box",
         [] {
             auto* c = new QCheckBox(QStringLiteral("Leaver"));
             return std::pair<QWidget*, QWidget*>{c, c};
         }},
        {"tabs",
         [] {
             auto* t = new QTabBar;
             t->addTab(QStringLiteral("General"));
             t->addTab(QStringLiteral("Job Details"));
             return std::pair<QWidget*, QWidget*>{t, t};
         }},
        {"list headers",
         [] {
             auto* l = new ReportList({"Name", "Start Date", "Department"});
             l->setFixedSize(300, 80);
             return std::pair<QWidget*, QWidget*>{l, l->header()};
         }},
    };
    // Twice over: the first round lays the texts out, the second draws them as kept.
    for (int round = 0; round < 2; ++round) {
        for (const auto& [name, make] : cases) {
            QWidget window;
            auto* row = new QHBoxLayout(&window);
            const auto kept = make();
            const auto drawn = make();
            drawn.second->setStyle(plain.get());
            row->addWidget(kept.first);
            row->addWidget(drawn.first);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCOMPARE(kept.first->size(), drawn.first->size());
            const QImage keptImage = kept.first->grab().toImage();
            QVERIFY2(keptImage == drawn.first->grab().toImage(), name);
            // Something was drawn: two empty widgets would pass as well.
            QSet<QRgb> colours;
            for (int y = 0; y < keptImage.height(); ++y)
                for (int x = 0; x < keptImage.width(); ++x)
                    colours.insert(keptImage.pixel(x, y));
            QVERIFY2(colours.size() > 2, name);
        }
    }
}

// Pages made later are made when their tab comes up or they are asked for, once; what
// waited for a page runs after it is made, in order; a window going with pages not made
// makes none of them, whichever tab is up.
void TestToolkit::lazyPagesMadeWhenNeededOnly() {
    for (const int up : {0, 1, 3}) {
        int made = 0;
        QStringList ran;
        auto* window = new QWidget;
        auto* tabs = new QTabWidget(window);
        tabs->addTab(new QWidget, "First");
        auto* lazy = new LazyPages(tabs);
        QLabel* pages[3] = {};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(lazy->addTab(
                         [&, i] {
                             ++made;
                             return pages[i] = new QLabel(QString::number(i));
                         },
                         QString::number(i)),
                     i + 1);
        }
        lazy->whenBuilt(2, [&] { ran << "fill " + pages[1]->text(); });
        lazy->whenBuilt(2, [&] { ran << "then"; });
        QVERIFY(ran.isEmpty());
        QCOMPARE(made, 0);
        tabs->setCurrentIndex(up);
        QCOMPARE(made, up == 0 ? 0 : 1);
        QVERIFY(!lazy->isBuilt(2));
        QCOMPARE(lazy->built(2, pages[1])->text(), QString("1"));
        QCOMPARE(ran, (QStringList{"fill 1", "then"}));
        QCOMPARE(lazy->built(2, pages[1]), pages[1]);
        lazy->whenBuilt(2, [&] { ran << "at once"; });
        QCOMPARE(ran.last(), QString("at once"));
        const int before = made;
        delete window;
        QCOMPARE(made, before);
    }
}

// Tabs added between beginAdding and endAdding take the room, and paint, as tabs added
// one by one to a plain tab widget: before the window is shown and after, with tabs
// beyond the window's width (scroll buttons), and with one more tab added afterwards.
void TestToolkit::tabsAddedAtOnceLieAsQtLaysThem() {
    const QStringList labels = {"General",    "Job Details", "Next Of Kin",  "Notes",       "Job History",
                                "Reprimands", "Holiday",     "Bank Details", "Car Details", "Benefits",
                                "Appraisal",  "Absence",     "Documents",    "Leaver"};
    for (const int width : {1200, 500}) {
        QWidget plainWindow;
        QWidget addedWindow;
        auto* plain = new QTabWidget(&plainWindow);
        auto* added = new TabWidget(&addedWindow);
        (new QVBoxLayout(&plainWindow))->addWidget(plain);
        (new QVBoxLayout(&addedWindow))->addWidget(added);
        added->beginAdding();
        for (const QString& label : labels) {
            for (QTabWidget* tabs : {static_cast<QTabWidget*>(plain), static_cast<QTabWidget*>(added)}) {
                auto* page = new QWidget;
                (new QVBoxLayout(page))->addWidget(new QLabel(label));
                tabs->addTab(page, label);
            }
        }
        added->endAdding();
        auto compare = [&](const char* when) {
            const QString what = QStringLiteral("%1 at %2").arg(QLatin1String(when)).arg(width);
            QVERIFY2(added->sizeHint() == plain->sizeHint(), qPrintable(what));
            QVERIFY2(added->minimumSizeHint() == plain->minimumSizeHint(), qPrintable(what));
            QVERIFY2(added->tabBar()->sizeHint() == plain->tabBar()->sizeHint(), qPrintable(what));
            QCOMPARE(added->count(), plain->count());
            for (int i = 0; i < plain->count(); ++i)
                QVERIFY2(added->tabBar()->tabRect(i) == plain->tabBar()->tabRect(i), qPrintable(what));
        };
        compare("not shown");
        for (QWidget* w : {&plainWindow, &addedWindow}) {
            w->resize(width, 300);
            w->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&addedWindow));
        compare("shown");
        QCOMPARE(addedWindow.grab().toImage(), plainWindow.grab().toImage());
        plain->addTab(new QWidget, "Pension");
        added->addTab(new QWidget, "Pension");
        compare("one more");
        QCOMPARE(addedWindow.grab().toImage(), plainWindow.grab().toImage());
    }
}

void TestToolkit::listHeaderMeasuresAsQtDoes() {
    const std::unique_ptr<QStyle> plain = plainProgramStyle();
    QVERIFY(plain);
    // Each caption asks for the size that the plain style gives it over the same captions,
    // measured or kept, in a larger font, after new captions and with a sort indicator.
    ReportList list({"Name", "Start Date", "Personnel number of the employee", ""});
    QHeaderView qt(Qt::Horizontal);
    qt.setStyle(plain.get());
    qt.setModel(list.rows());
    auto compare = [&](const char* when) {
        QCOMPARE(list.header()->count(), qt.count());
        for (int i = 0; i < qt.count(); ++i)
            QVERIFY2(list.header()->sectionSizeHint(i) == qt.sectionSizeHint(i), when);
        QVERIFY2(list.header()->sizeHint() == qt.sizeHint(), when);
    };
    compare("measured");
    compare("kept");
    const int before = list.header()->sectionSizeHint(0);
    QFont larger = list.header()->font();
    larger.setPointSize(larger.pointSize() + 6);
    list.header()->setFont(larger);
    qt.setFont(larger);
    QVERIFY(list.header()->sectionSizeHint(0) > before);
    compare("larger font");
    list.setHeaders({"Surname", "Department"});
    compare("new captions");
    list.header()->setSortIndicatorShown(true);
    qt.setSortIndicatorShown(true);
    compare("sort indicator");

    // A model that gives a caption a font of its own.
    QStandardItemModel model(0, 2);
    model.setHorizontalHeaderLabels({"Name", "Start Date"});
    QFont big = QApplication::font();
    big.setPointSize(big.pointSize() + 10);
    model.setHeaderData(1, Qt::Horizontal, big, Qt::FontRole);
    QHeaderView own(Qt::Horizontal);
    own.setModel(&model);
    qt.setModel(&model);
    qt.setSortIndicatorShown(false);
    qt.setFont(own.font());
    QCOMPARE(own.sectionSizeHint(0), qt.sectionSizeHint(0));
    QCOMPARE(own.sectionSizeHint(1), qt.sectionSizeHint(1));
}

void TestToolkit::limitedBoxNeverHoldsHalfACharacter_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("one left, at the start") << 5 << 0 << "abcd" << 0;
    QTest::newRow("one left, in the middle") << 5 << 2 << "abcd" << 2;
    QTest::newRow("one left, at the end") << 5 << 4 << "abcd" << 4;
    QTest::newRow("room, at the start") << 6 << 0 << emoji + "abcd" << 2;
    QTest::newRow("room, in the middle") << 6 << 2 << "ab" + emoji + "cd" << 4;
}

void TestToolkit::limitedBoxNeverHoldsHalfACharacter() {
    QFETCH(int, limit);
    QFETCH(int, cursor);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);
    QWidget w;
    auto* box = make<QLineEdit>(&w, "Text1");
    limitLength(box, limit);
    box->setText("abcd");
    box->setCursorPosition(cursor);
    QStringList seen;
    QObject::connect(box, &QLineEdit::textChanged, box, [&seen](const QString& t) { seen << t; });
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xF0\x9F\x98\x80"));
    box->paste();
    QCOMPARE(box->text(), after);
    QCOMPARE(box->cursorPosition(), cursorAfter);
    // A lone half does not survive the way to whole characters and back.
    for (const QString& t : seen) {
        const QList<uint> characters = t.toUcs4();
        QVERIFY2(QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()),
                                   characters.size()) == t,
                 qPrintable("half a character in " + t));
    }
}

void TestToolkit::limitedBoxesShowStoredTextsWhole_data() {
    QTest::addColumn<bool>("multiLine");
    QTest::newRow("one line") << false;
    QTest::newRow("several lines") << true;
}

// A stored text longer than its box is shown whole; typing at its end adds nothing, and
// typing over it, or into the box emptied, takes as long a text again and no longer.
void TestToolkit::limitedBoxesShowStoredTextsWhole() {
    QFETCH(bool, multiLine);
    QWidget w;
    QLineEdit* line = nullptr;
    QPlainTextEdit* lines = nullptr;
    if (multiLine) {
        lines = make<QPlainTextEdit>(&w, "Text1");
        limitLength(lines, 4);
    } else {
        line = make<QLineEdit>(&w, "Text1");
        limitLength(line, 4);
    }
    QWidget* box = multiLine ? static_cast<QWidget*>(lines) : line;
    const auto text = [&] { return multiLine ? lines->toPlainText() : line->text(); };
    const auto typeOver = [&](const QString& typed) {
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, typed);
    };
    w.show();
    box->setFocus();
    if (multiLine)
        lines->setPlainText("12000");
    else
        line->setText("12000");
    QCOMPARE(text(), QString("12000"));
    QTest::keyClick(box, Qt::Key_End, multiLine ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClicks(box, "9");
    QCOMPARE(text(), QString("12000"));
    typeOver("1234567");
    QCOMPARE(text(), QString("12345"));
    if (multiLine)
        lines->setPlainText("");
    else
        line->setText("");
    QTest::keyClicks(box, "abcdef");
    QCOMPARE(text(), QString("abcde"));
}
