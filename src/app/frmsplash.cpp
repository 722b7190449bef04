/*
 * Builds a frameless modal dialog showing a picture drawn in code. It closes when a single-shot
 * timer runs out, or at a key press. The timer starts when the dialog is shown, not when it is
 * built, so the whole interval counts from its appearance.
 */
#include "frmsplash.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets.h"

namespace qf {

// Draws the picture onto a fixed 420 by 220 pixmap, so no image file is needed.
static QPixmap splashPicture() {
    QPixmap pm(420, 220);
    pm.fill(QColor(32, 72, 120));
    // The painter ends when p goes out of scope, after the last drawing and as the function
    // returns.
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(250, 210, 90), 6));
    p.drawLine(40, 170, 120, 50); // a quill's stroke
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPointSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(130, 60, 280, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillfen"));
    f.setPointSize(11);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(132, 120, 280, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Personnel, assets and help desk"));
    return pm;
}

frmSplash::frmSplash(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    Image1 = make<QLabel>(this, "Image1");
    Image1->setPixmap(splashPicture());
    auto* layout = new QVBoxLayout(this);
    // Zero margins make the dialog exactly the picture's size.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(4000);
    connect(Timer1, &QTimer::timeout, this, &QDialog::close);
}

void frmSplash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Timer1->start();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    // Any key closes; accepting the event keeps it from reaching the parent.
    event->accept();
    close();
}

} // namespace qf
