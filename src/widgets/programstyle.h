#pragma once

#include <functional>

#include <QProxyStyle>

namespace qf {

// The program's look is the desktop's own style. Where that is Fusion, the panel of a
// one-line box (its base and rounded, antialiased frame, stroked as paths: hundreds of
// thousands of instructions for each box on each paint, a third of painting a small
// window), the pane under a tab widget's pages and a scroll bar (large fills, which the
// raster engine hands out in slices to a pool of threads and waits for: dozens of times
// for each list) are drawn once for each size, state and palette and copied from then on
// (at whole-number scales, in bands the engine copies itself), as Fusion itself does for
// buttons and combo boxes. So are a group box's frame (nine see-through pieces round
// its shaded inside) and the see-through frame round a list's current row (a gradient
// and a rounded outline as wide as the list); where their pieces overlap, a copy may
// come out a step of 255 apart from drawing them in place. The panels of list rows and
// cells that Fusion would leave empty are not handed to it (it works out its colours
// first). The one-line texts of labels, buttons, tabs and list headers are laid out once
// for each text and font and drawn from then on as Qt places them. A list header's
// caption sizes are measured once for each text and font (Qt measures every caption each
// time a header is asked for its size, dozens of times while a list window opens). Every
// other style draws as before.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget = nullptr) const override;

private:
    QString keptFeatures(PrimitiveElement element, const QStyleOption* option, const QWidget* widget) const;
    QString scrollBarFeatures(const QStyleOptionComplex* option, const QWidget* widget) const;
    bool drawKept(const QString& features, const QStyleOption* option, QPainter* painter,
                  const std::function<void(QPainter*)>& draw) const;

    // The kept drawings copy what Fusion draws; any other style draws everything itself.
    bool fusion_ = false;
};

// Makes ProgramStyle the application's style, has every window laid out before it is
// painted (what waits to be laid out is laid out just before a window is exposed or
// repainted), and sets how the raster engine shares out its work; the program's start,
// the tests and the benchmarks call it once the application object exists.
void setUpPainting();

} // namespace qf
