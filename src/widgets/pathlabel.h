#pragma once

#include <QLabel>

namespace qf {

// A label that shows a path: its width is the layout's, never the path's, so a long path
// cannot widen its window. A path too long for it is shown with an ellipsis in the
// middle, keeping its start and its file name, and whole in the tooltip; text() is
// always the whole path.
class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The text as the label shows it.
    QString shownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRect textRect() const;
};

} // namespace qf
