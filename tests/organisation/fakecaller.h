/*
 * Keeps four combo boxes keyed by job lookup kind and records each loadcombos and setnew call in
 * calls, in call order. loadcombos refills each combo from its table, and setnew selects the item
 * whose data equals the given id. The constructor fills the combos once and then clears calls, so
 * calls lists only the calls made afterwards.
 */
#pragma once

// A stand-in for the employee window as the lookup editors see it: four job lookup
// combos refilled by loadcombos and selected by setnew.

#include <QComboBox>
#include <QMap>
#include <QStringList>
#include <QWidget>

#include "db.h"
#include "lookupcaller.h"
#include "lookupcombo.h"
#include "shared.h"

namespace orgtest {

class FakeEmployeeWindow : public QWidget, public qf::LookupCaller {
public:
    explicit FakeEmployeeWindow(const QSqlDatabase& db) : db_(db) {
        for (const char* kind : {"Company", "Department", "Location", "Position"})
            combos[kind] = new QComboBox(this);
        loadcombos();
        calls.clear();
    }

    void loadcombos() override {
        calls << "loadcombos";
        fill("Company", "select Company_Name, Company_ID from Company order by Company_Name");
        fill("Department", "select Department, Department_ID from Department order by Department");
        fill("Location", "select Location, Location_ID from Location order by Location");
        fill("Position", "select Position_name, PositionID from Position order by Position_name");
    }
    void setnew(const QString& kind, int id) override {
        calls << "setnew " + kind + " " + QString::number(id);
        // An unknown kind yields a null combo, so the call is still recorded but nothing is
        // selected. An id that was not loaded makes findData return -1, which clears the
        // selection.
        if (QComboBox* c = combos.value(kind))
            c->setCurrentIndex(c->findData(id));
    }

    QMap<QString, QComboBox*> combos;
    QStringList calls;

private:
    // The first column becomes the trimmed display text and the second the item data, so a row ("
    // Sales ", 7) gives item "Sales" with data 7. The text is read before clear so that an
    // editable combo gets its typed text back after the refill, with no row selected.
    void fill(const QString& kind, const QString& sql) {
        QComboBox* c = combos[kind];
        const QString text = c->currentText();
        c->clear();
        qf::Sql q(db_, sql);
        q.exec();
        while (q.next())
            c->addItem(q.value(0).toString().trimmed(), q.value(1));
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->setEditText(text);
    }
    QSqlDatabase db_;
};

} // namespace orgtest
