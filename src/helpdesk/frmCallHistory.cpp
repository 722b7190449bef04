/*
 * Shows one history entry read by its id. load() formats the entry's date with historyDateText and
 * the session's short date format, then splits that text at its spaces into the date and time
 * labels. The status and the action are shown trimmed.
 */
#include "frmCallHistory.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "callstore.h"
#include "formrows.h"
#include "helpdeskrules.h"
#include "session.h"
#include "widgets.h"

namespace qf {

frmCallHistory::frmCallHistory(Session& session)
    : CallDialog(session, "frmCallHistory", QStringLiteral("Call History"), false) {
    auto* grid = new QGridLayout(this);
    const QStringList captions = {QStringLiteral("Date"), QStringLiteral("Time"), QStringLiteral("Status"),
                                  QStringLiteral("Action")};
    // These pointers let the loop fill the four label members in the same order as the captions.
    QLabel** values[] = {&Text1, &Text2, &Text3, &Text4};
    const char* names[] = {"Text1", "Text2", "Text3", "Text4"};
    for (int i = 0; i < 4; ++i) {
        grid->addWidget(makeIndexed<QLabel>(this, "Label", i + 1, captions.at(i)), i, 0, Qt::AlignTop);
        *values[i] = valueLabel(this, names[i]);
        grid->addWidget(*values[i], i, 1);
    }
    // The action can be long, so it wraps inside a box at least this size.
    Text4->setWordWrap(true);
    Text4->setMinimumSize(320, 80);
    Text4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Command1 = make<QPushButton>(this, "Command1", QStringLiteral("OK"));
    Command1->setDefault(true);
    grid->addLayout(buttonRow({}, {Command1}), 4, 0, 1, 2);
    connect(Command1, &QPushButton::clicked, this, [this] { accepted_(); });
}

bool frmCallHistory::load(int historyId) {
    const std::optional<HistoryEntry> e = CallStore(session_.db()).historyEntry(historyId);
    // When there is no entry the labels stay as they were and the opener decides what to do.
    if (!e)
        return false;
    const QString moment = helpdesk::historyDateText(e->date, session_.shortdate);
    // The date is the text before the first space and the time the word after it; a text with no
    // space leaves the time empty.
    Text1->setText(moment.section(u' ', 0, 0).trimmed());
    Text2->setText(moment.section(u' ', 1, 1).trimmed());
    Text3->setText(e->status.trimmed());
    Text4->setText(e->action.trimmed());
    return true;
}

} // namespace qf

#include "moc_frmCallHistory.cpp"
