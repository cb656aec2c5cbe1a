// Times a click in the designer (choosing an object, then the empty page)
// and an edit (an arrow key moving the chosen object) on a layout of a few
// hundred objects and on a large one, in the same run: the cost of each on
// the large layout over the small one's.
//
// Usage: bench_designer_click [objects=10000] [repeats=5] [text length=5]
// Prints the slowest click and edit at each size, then "click ratio=X.XX"
// and "edit ratio=X.XX" (large / small).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "report/designer/designer_dialog.h"
#include "report/designer/page_canvas.h"

namespace {

using Clock = std::chrono::steady_clock;

// A page of count small texts (of that length) and frames above the lines.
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

void Settle(report::PageCanvas& canvas) {
    canvas.repaint();
    QApplication::processEvents();
}

void Click(report::PageCanvas& canvas, QPointF mm) {
    const QPointF at = canvas.ToPixel(mm);
    QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, canvas.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, {});
    QApplication::sendEvent(&canvas, &press);
    QApplication::sendEvent(&canvas, &release);
    Settle(canvas);
}

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The slowest of repeats clicks (on an object, then off every object) and of
// repeats edits of the object chosen.
std::pair<double, double> Slowest(int count, int repeats, int textLength) {
    report::DesignRequest request;
    request.title = "Prova";
    request.file = "/tmp/bench_designer_click.LST";
    request.layout = Crowded(count, textLength);
    report::DesignerDialog dialog(request);
    dialog.show();
    QApplication::processEvents();
    report::PageCanvas& canvas = dialog.Canvas();
    double click = 0, edit = 0;
    for (int i = 0; i < repeats; ++i) {
        for (QPointF mm : {QPointF(17, 17), QPointF(100, 290)}) {
            const auto start = Clock::now();
            Click(canvas, mm);
            click = std::max(click, Seconds(start));
        }
        Click(canvas, QPointF(17, 17));
        const auto start = Clock::now();
        QKeyEvent key(QEvent::KeyPress, i % 2 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &key);
        Settle(canvas);
        edit = std::max(edit, Seconds(start));
    }
    return {click, edit};
}

} // namespace

int main(int argc, char** argv) {
    const int large = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    const int textLength = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    constexpr int kSmall = 300;
    const auto [smallClick, smallEdit] = Slowest(kSmall, repeats, textLength);
    const auto [bigClick, bigEdit] = Slowest(large, repeats, textLength);
    std::printf("%d objects: click %.4f s, edit %.4f s\n", kSmall, smallClick, smallEdit);
    std::printf("%d objects: click %.4f s, edit %.4f s\n", large, bigClick, bigEdit);
    std::printf("click ratio=%.2f\nedit ratio=%.2f\n", bigClick / smallClick, bigEdit / smallEdit);
    return 0;
}
