// Times a click in the designer (choosing an object, then the empty page)
// on layouts of a few hundred objects and of many, in the same run: the cost
// of a click on the large one over the small one's, and the worst click.
//
// Usage: bench_designer_click [objects=20000] [repeats=5] [text length=5]
// Prints the time of a click at each size, then "ratio=X.XX" (large / small).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <QApplication>
#include <QMouseEvent>

#include "report/designer/designer_dialog.h"
#include "report/designer/page_canvas.h"

namespace {

using Clock = std::chrono::steady_clock;

// A page of count small texts and frames above the lines.
report::Layout Crowded(int count, int textLength) {
    report::Layout layout;
    layout.table.top = 200;
    layout.table.bottom = 280;
    for (int i = 0; i < count; ++i) {
        const double x = 15 + (i % 17) * 10;
        const double y = 15 + (i / 17 % 35) * 5;
        if (i % 2) {
            report::HeaderItem item;
            item.kind = report::ItemKind::Text;
            item.source = std::string(static_cast<std::size_t>(textLength), 'x');
            item.x = x;
            item.y = y;
            item.width = 9;
            layout.header.push_back(item);
        } else {
            layout.shapes.push_back(report::Shape{report::ShapeKind::Rectangle, x, y, 9, 4});
        }
    }
    return layout;
}

void Click(report::PageCanvas& canvas, QPointF mm) {
    const QPointF at = canvas.ToPixel(mm);
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&canvas, &press);
    QApplication::sendEvent(&canvas, &release);
    canvas.repaint();
    QApplication::processEvents();
}

// The slowest of repeats clicks, each on an object and then off every object.
double WorstClick(int count, int repeats, int textLength) {
    report::DesignRequest request;
    request.title = "Prova";
    request.file = "/tmp/bench_designer_click.LST";
    request.layout = Crowded(count, textLength);
    report::DesignerDialog dialog(request);
    dialog.show();
    QApplication::processEvents();
    report::PageCanvas& canvas = dialog.Canvas();
    double worst = 0;
    for (int i = 0; i < repeats; ++i)
        for (QPointF mm : {QPointF(17, 17), QPointF(100, 290)}) {
            const auto start = Clock::now();
            Click(canvas, mm);
            worst = std::max(worst, std::chrono::duration<double>(Clock::now() - start).count());
        }
    return worst;
}

} // namespace

int main(int argc, char** argv) {
    const int large = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int textLength = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kSmall = 300;
    const double small = WorstClick(kSmall, repeats, textLength);
    const double big = WorstClick(large, repeats, textLength);
    std::printf("%d objects: %.4f s a click\n%d objects: %.4f s a click\n", kSmall, small, large, big);
    std::printf("ratio=%.2f\n", big / small);
    return 0;
}
