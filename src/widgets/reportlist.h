#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QTreeView>

namespace qf {

// One row of a report list: its key ("12 k" for a stored record, see rowkey.h; empty
// for a row not yet stored), its cell texts, and optional colours. color is the text
// colour of the whole row; cellColors and cellBackgrounds, where given, colour single
// cells (an invalid colour leaves a cell as it is).
struct ReportRow {
    ReportRow() = default;
    ReportRow(QString key_, QStringList cells_, QColor color_ = QColor())
        : key(std::move(key_)), cells(std::move(cells_)), color(color_) {}

    QString key;
    QStringList cells;
    QColor color;
    QList<QColor> cellColors;
    QList<QColor> cellBackgrounds;
};

// Rows that a list keeps as they came (a store's row structs) and turns into cell texts
// only when it shows them: filling a list of a hundred thousand rows then costs no text
// formatting at all, and showing it only that of the rows on screen.
class ReportSource {
public:
    virtual ~ReportSource() = default;
    virtual int size() const = 0;
    virtual QString key(int row) const = 0;
    virtual QString text(int row, int column) const = 0;
    // The text colour of the whole row; invalid for the list's own.
    virtual QColor color(int row) const {
        Q_UNUSED(row);
        return {};
    }
};

// A ReportSource over a list of rows and the functions that give a row's key, a cell's
// text (row, column) and the row's colour.
template <class Row, class Key, class Text, class Color> class RowsSource final : public ReportSource {
public:
    RowsSource(QList<Row> rows, Key key, Text text, Color color)
        : rows_(std::move(rows)), key_(std::move(key)), text_(std::move(text)), color_(std::move(color)) {}
    int size() const override { return int(rows_.size()); }
    QString key(int row) const override { return key_(rows_.at(row)); }
    QString text(int row, int column) const override { return text_(rows_.at(row), column); }
    QColor color(int row) const override { return color_(rows_.at(row)); }

private:
    QList<Row> rows_;
    Key key_;
    Text text_;
    Color color_;
};

// A ReportSource over rows held elsewhere (a query's result read in place), reached by
// their number: key(i) gives a row's key, text(i, column) a cell's text and color(i) the
// row's colour.
template <class Key, class Text, class Color> class IndexSource final : public ReportSource {
public:
    IndexSource(int size, Key key, Text text, Color color)
        : size_(size), key_(std::move(key)), text_(std::move(text)), color_(std::move(color)) {}
    int size() const override { return size_; }
    QString key(int row) const override { return key_(row); }
    QString text(int row, int column) const override { return text_(row, column); }
    QColor color(int row) const override { return color_(row); }

private:
    int size_;
    Key key_;
    Text text_;
    Color color_;
};

// The rows of a report list. Holding plain rows instead of one item object per row
// keeps lists of a hundred thousand rows quick to fill, sort and throw away.
class ReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportModel(const QStringList& headers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The view asks for these once per row whenever the list is laid out: answered here
    // without the base class's round of virtual calls.
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override {
        if (parent.isValid() || row < 0 || column < 0 || row >= size() || column >= headers_.size())
            return {};
        return createIndex(row, column);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (!index.isValid() || index.model() != this || index.row() >= size() || index.column() >= headers_.size())
            return Qt::NoItemFlags;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // By cell text, ignoring letter case; rows with equal texts keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Replaces every row with the rows of source, formatted as they are shown. Changing a
    // row, or asking for the rows as ReportRows, turns them into ReportRows first.
    void setSource(std::shared_ptr<const ReportSource> source);
    // A cell's text and a row's key, in either kind of list.
    QString cellText(int at, int column) const;
    QString rowKey(int at) const;

    void setHeaders(const QStringList& headers);
    const QStringList& headers() const { return headers_; }
    // How a column's cells are aligned (left and centred vertically unless set).
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setRows(QList<ReportRow> rows);
    void clear();
    void insertRowAt(int at, ReportRow row);
    // Appends rows below the others in one batch.
    void appendRows(QList<ReportRow> rows);
    void removeRowAt(int at);
    void replaceRow(int at, ReportRow row);
    void setCell(int at, int column, const QString& text);
    void setKey(int at, const QString& key);
    const ReportRow& row(int at) const {
        materialize();
        return rows_.at(at);
    }
    const QList<ReportRow>& rows() const {
        materialize();
        return rows_;
    }
    // The first row with this key, or -1.
    int findKey(const QString& key) const;

private:
    int size() const { return source_ ? int(order_.size()) : int(rows_.size()); }
    // Turns the rows of a source into ReportRows.
    void materialize() const;

    QStringList headers_;
    // The rows as ReportRows, or (with a source) none: the source's rows in list order.
    mutable QList<ReportRow> rows_;
    mutable std::shared_ptr<const ReportSource> source_;
    mutable std::vector<int> order_;
    QHash<int, Qt::Alignment> alignments_;
};

// A list in report view over a ReportModel: whole rows selected, no tree lines, one
// row at a time. By default a header click sorts by that column's text, ascending at
// every click (setSortToggles makes a second click on the same column sort
// descending), and filling the list makes its first row the selected one.
//
//     auto* ListView1 = make<ReportList>(this, "ListView1", QStringList{"Name", "Phone"});
//     ListView1->setRows(std::move(rows));
//     if (auto id = ListView1->currentId()) ...
class ReportList : public QTreeView {
    Q_OBJECT
public:
    explicit ReportList(const QStringList& headers, QWidget* parent = nullptr);

    ReportModel* rows() const { return model_; }
    int count() const { return model_->rowCount(); }
    bool isEmpty() const { return count() == 0; }

    void setHeaders(const QStringList& headers) { model_->setHeaders(headers); }
    void setColumnAlignment(int column, Qt::Alignment alignment) {
        model_->setColumnAlignment(column, alignment);
    }
    // Column widths in pixels, left to right; a column is never made narrower than its
    // caption.
    void setColumnWidths(const QList<int>& widths);
    void setSortOnClick(bool on) { sortOnClick_ = on; }
    void setSortToggles(bool on) { sortToggles_ = on; }
    void setSelectFirstOnFill(bool on) { selectFirst_ = on; }

    // Replaces every row in one batch.
    void setRows(QList<ReportRow> rows);
    // Replaces every row in one batch with rows of any kind, turned into texts only as
    // they are shown: key(row) gives a row's key, text(row, column) a cell's text, and
    // color(row), where given, the row's text colour.
    //
    //     list->showRows(store.people(), [](const PersonRow& r) { return rowKey(r.id); },
    //                    [](const PersonRow& r, int column) { ... });
    template <class Row, class Key, class Text> void showRows(QList<Row> rows, Key key, Text text) {
        showRows(std::move(rows), std::move(key), std::move(text), [](const Row&) { return QColor(); });
    }
    template <class Row, class Key, class Text, class Color>
    void showRows(QList<Row> rows, Key key, Text text, Color color) {
        setSource(std::make_shared<RowsSource<Row, Key, Text, Color>>(std::move(rows), std::move(key),
                                                                      std::move(text), std::move(color)));
    }
    // The same for rows held elsewhere and reached by their number (0 to size - 1): the
    // functions keep what they capture (a shared result) for as long as the list shows it.
    //
    //     const PersonRows rows = store.allEmployees();
    //     list->showIndexed(rows.size(), [rows](int i) { return rowKey(rows.id(i)); },
    //                       [rows](int i, int column) { ... });
    template <class Key, class Text> void showIndexed(int size, Key key, Text text) {
        showIndexed(size, std::move(key), std::move(text), [](int) { return QColor(); });
    }
    template <class Key, class Text, class Color>
    void showIndexed(int size, Key key, Text text, Color color) {
        setSource(std::make_shared<IndexSource<Key, Text, Color>>(size, std::move(key), std::move(text),
                                                                  std::move(color)));
    }
    void setSource(std::shared_ptr<const ReportSource> source);
    void clear();
    // Inserts a row (at -1: at the end) and returns where it went.
    int addRow(ReportRow row, int at = -1);
    // Appends rows below the others in one batch; the selection stays as it is.
    void addRows(QList<ReportRow> rows) { model_->appendRows(std::move(rows)); }
    void removeRow(int at);
    void replaceRow(int at, ReportRow row) { model_->replaceRow(at, std::move(row)); }
    void setText(int at, int column, const QString& text) { model_->setCell(at, column, text); }
    void setKey(int at, const QString& key) { model_->setKey(at, key); }

    // The selected row, or -1.
    int currentRow() const;
    void setCurrentRow(int at);
    QString text(int at, int column) const;
    QString key(int at) const;
    // The id in a row's key; none for a row out of range or a key that is not "digits k"
    // (a row not yet stored, a message row).
    std::optional<int> id(int at) const;
    int findKey(const QString& key) const { return model_->findKey(key); }
    // The selected row's key, empty when none is selected.
    QString currentKey() const;
    // The id in the selected row's key; none when no row is selected or the key is not
    // "digits k".
    std::optional<int> currentId() const;

    // The column the list was last sorted by, or -1.
    int sortColumn() const { return sortColumn_; }
    void sortByColumn(int column, Qt::SortOrder order);

private:
    void headerClicked(int column);
    void filled();

    ReportModel* model_;
    bool sortOnClick_ = true;
    bool sortToggles_ = false;
    bool selectFirst_ = true;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};

} // namespace qf
