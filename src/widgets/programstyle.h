#pragma once

#include <QProxyStyle>

namespace qf {

// The program's look is the desktop's own style. Where that is Fusion, the panel of a
// one-line box (its base and rounded, antialiased frame, stroked as paths: hundreds of
// thousands of instructions for each box on each paint, a third of painting a small
// window) is drawn once for each size, state and palette and copied from then on (at
// whole-number scales), as Fusion itself does for buttons and combo boxes. Every other
// style draws as before.
class ProgramStyle : public QProxyStyle {
public:
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    bool drawKeptPanel(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;

    bool keepPanels_ = false;
};

// Makes ProgramStyle the application's style; the program's start, the tests and the
// benchmarks call it once the application object exists.
void useProgramStyle();

} // namespace qf
