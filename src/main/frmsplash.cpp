#include "frmsplash.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "widgets.h"

namespace qf {

static QPixmap splashPicture() {
    QPixmap pm(420, 220);
    pm.fill(QColor(32, 72, 120));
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
    // The step line stands on the picture, below its text, so that the splash keeps its
    // size and look with or without a step.
    lblStep = make<QLabel>(Image1, "lblStep");
    lblStep->setGeometry(40, 182, 360, 26);
    QPalette white = lblStep->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    lblStep->setPalette(white);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(4000);
    connect(Timer1, &QTimer::timeout, this, &QDialog::close);
}

void frmSplash::showStep(const QString& step) {
    stepping_ = true;
    Timer1->stop();
    if (!step.isEmpty()) {
        lblStep->setText(step);
        named_ = true;
    }
    if (!isVisible()) {
        show();
        // The work that follows keeps the event loop waiting; the window system must
        // have put the splash on the screen before it starts.
        QDeadlineTimer deadline(1000);
        while (!(windowHandle() && windowHandle()->isExposed()) && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmSplash::endSteps() {
    stepping_ = false;
    // The splash's own four seconds, while the main window comes up.
    lblStep->setText(named_ ? QStringLiteral("Starting Quillfen...") : QString());
    if (isVisible())
        Timer1->start();
}

void frmSplash::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!stepping_)
        Timer1->start();
}

void frmSplash::keyPressEvent(QKeyEvent* event) {
    event->accept();
    close();
}

frmSplash::~frmSplash() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_frmsplash.cpp"
