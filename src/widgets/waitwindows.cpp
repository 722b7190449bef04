/*
 * Builds the frameless please-wait and report-progress dialogs from shared helpers, each with its
 * object name and no title bar. Form1 and Form2 show the same centred, wrapped text; frmprogress
 * nests a label and a progress bar in two group boxes. Form2 and frmprogress2 add a single-shot
 * one-second timer, started in showEvent, that closes them. Each destructor, frmprogress's also
 * serving frmprogress2, silences the window's signals before Qt tears it down.
 */
#include "waitwindows.h"

#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets.h"

namespace qf {

static const QString kPleaseWait = QStringLiteral(
    "Please wait. This process may take a couple of minutes depending on the size of database.");

// Replaces all window flags, so only Qt::Dialog and the frameless hint remain.
static void makeWaitWindow(QDialog* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    // No title bar and no buttons.
    w->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

// Parented to the dialog, so it is deleted with it; single-shot, so each showing closes the window
// once, one second later.
static QTimer* makeOneSecondTimer(QDialog* w) {
    auto* t = new QTimer(w);
    t->setObjectName(QStringLiteral("Timer1"));
    t->setSingleShot(true);
    t->setInterval(1000);
    QObject::connect(t, &QTimer::timeout, w, &QDialog::close);
    return t;
}

static QLabel* makePleaseWait(QDialog* w) {
    QLabel* l = make<QLabel>(w, "Label1", kPleaseWait);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(w);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addWidget(l);
    w->setFixedWidth(380);
    return l;
}

Form1::Form1(QWidget* parent) : QDialog(parent) {
    makeWaitWindow(this, "Form1");
    Label1 = makePleaseWait(this);
}

Form2::Form2(QWidget* parent) : QDialog(parent) {
    makeWaitWindow(this, "Form2");
    Label1 = makePleaseWait(this);
    Timer1 = makeOneSecondTimer(this);
}

void Form2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Started on each show, so a dialog shown again waits its full second anew.
    Timer1->start();
}

frmprogress::frmprogress(QWidget* parent) : QDialog(parent) {
    makeWaitWindow(this, "frmprogress");
    Frame1 = make<QGroupBox>(this, "Frame1");
    Frame2 = make<QGroupBox>(Frame1, "Frame2");
    Label1 = make<QLabel>(Frame2, "Label1", QStringLiteral("Calculating Report"));
    Label1->setAlignment(Qt::AlignCenter);
    ProgressBar1 = make<QProgressBar>(Frame2, "ProgressBar1");
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    auto* inner = new QVBoxLayout(Frame2);
    inner->addWidget(Label1);
    inner->addWidget(ProgressBar1);
    auto* mid = new QVBoxLayout(Frame1);
    mid->addWidget(Frame2);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    setFixedWidth(320);
}

frmprogress2::frmprogress2(QWidget* parent) : frmprogress(parent) {
    setObjectName(QStringLiteral("frmprogress2"));
    Timer1 = makeOneSecondTimer(this);
}

void frmprogress2::showEvent(QShowEvent* event) {
    frmprogress::showEvent(event);
    Timer1->start();
}

Form1::~Form1() {
    silenceForTeardown(this);
}

Form2::~Form2() {
    silenceForTeardown(this);
}

frmprogress::~frmprogress() {
    silenceForTeardown(this);
}

} // namespace qf

#include "moc_waitwindows.cpp"
