#include "subrecordlists.h"

#include <QTreeWidget>

namespace qf::subrecords {

QString rowKey(int id) {
    return QString::number(id) + QStringLiteral(" k");
}

std::optional<int> keyId(const QString& key) {
    const int at = int(key.indexOf(QStringLiteral(" k")));
    if (at <= 0)
        return std::nullopt;
    bool ok = false;
    const int id = key.left(at).toInt(&ok);
    if (!ok)
        return std::nullopt;
    return id;
}

QString itemKey(const QTreeWidgetItem* item) {
    return item ? item->data(0, Qt::UserRole).toString() : QString();
}

std::optional<int> itemId(const QTreeWidgetItem* item) {
    return keyId(itemKey(item));
}

void setItemKey(QTreeWidgetItem* item, const QString& key) {
    item->setData(0, Qt::UserRole, key);
}

QTreeWidgetItem* insertListRow(QTreeWidget* list, int pos, const QString& key, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(cells);
    setItemKey(item, key);
    pos = std::clamp(pos, 0, list->topLevelItemCount());
    list->insertTopLevelItem(pos, item);
    return item;
}

QStringList columnTexts(const QTreeWidget* list, int column) {
    QStringList out;
    const int n = list->topLevelItemCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(list->topLevelItem(i)->text(column));
    return out;
}

QList<QDate> rowDates(const QTreeWidget* list, const ShortDate& sd) {
    QList<QDate> out;
    const int n = list->topLevelItemCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(sd.parse(list->topLevelItem(i)->text(0)));
    return out;
}

QList<leave::Period> rowPeriods(const QTreeWidget* list, const ShortDate& sd) {
    QList<leave::Period> out;
    const int n = list->topLevelItemCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* it = list->topLevelItem(i);
        out.append({sd.parse(it->text(0)), sd.parse(it->text(1))});
    }
    return out;
}

QList<leave::Period> jobRowPeriods(const QTreeWidget* list, const ShortDate& sd) {
    QList<leave::Period> out;
    const int n = list->topLevelItemCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.append(leave::jobRowPeriod(list->topLevelItem(i)->text(0), sd));
    return out;
}

QList<leave::AbsenceListRow> absenceRows(const QTreeWidget* list, const ShortDate& sd) {
    QList<leave::AbsenceListRow> out;
    const int n = list->topLevelItemCount();
    out.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* it = list->topLevelItem(i);
        out.append({sd.parse(it->text(0)), sd.parse(it->text(1)), it->text(2), it->text(3)});
    }
    return out;
}

} // namespace qf::subrecords
