/*
 * Lays out labelled one-line boxes row by row on a grid that the parent widget owns. label puts
 * its label in column 0 of the current row and leaves the row where it is. box puts its box in
 * column 1 and moves on to the next row, so a label has to be added before its box.
 */
#include "formrows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "recorddialog.h"
#include "session.h"
#include "widgets.h"

namespace qf {

FormRows::FormRows(QWidget* parent) : parent_(parent), grid_(new QGridLayout(parent)) {}

QLabel* FormRows::label(const char* name, const QString& text) {
    auto* l = make<QLabel>(parent_, name, text);
    grid_->addWidget(l, row_, 0);
    return l;
}

QLineEdit* FormRows::box(const char* name, int limit) {
    auto* b = make<QLineEdit>(parent_, name);
    limitLength(b, limit);
    grid_->addWidget(b, row_++, 1);
    return b;
}

QString postCodeCaption(const Session& session) {
    return session.isUS() ? QStringLiteral("Zip Code") : QStringLiteral("Post Code");
}

} // namespace qf
