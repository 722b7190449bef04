#pragma once

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace qf {

// The directory's strip of letter tabs: 27 exclusive buttons (see letterCaption), one
// always selected, "ALL" to begin with. currentChanged tells of every change of the
// selection, made by a click or from code, and of nothing else.
class LetterStrip : public QWidget {
    Q_OBJECT
public:
    explicit LetterStrip(QWidget* parent = nullptr);

    int currentIndex() const { return current_; }
    void setCurrentIndex(int tab);
    // Selects the tab without telling anyone, for a caller that has just done what the
    // change would make it do.
    void selectSilently(int tab);
    QAbstractButton* tab(int index) const;

signals:
    void currentChanged(int tab);

private:
    QButtonGroup* group_;
    int current_;
};

} // namespace qf
