// Times a one-line text cut to its box ("…") at the longest a layout may
// hold against a text of a line's length, in the same run: the cost per
// character of the long one over the short one's, which stays near 1 while
// the cut grows with the text, and the text's length over it when it grows
// with its square.
//
// Usage: bench_text_fit [repeats=5]
// Prints the best time of each, then "ratio=X.XX" (per character, long / short).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QString>

#include "report/composer/cell_fit.h"

namespace {

using Clock = std::chrono::steady_clock;

// Words of a note, as long as asked.
QString Text(int length) {
    QString text;
    while (text.size() < length) text += QStringLiteral("consegna al piano terra ");
    return text.left(length);
}

double BestSeconds(const QString& text, int repeats) {
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        const report::FittedCell cell = report::ShrinkIntoBox(text, QRectF(0, 0, 80, 5), {}, false);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        if (cell.texts.empty()) std::abort();
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    constexpr int kShort = 1000, kLong = 32768;
    const double shortTime = BestSeconds(Text(kShort), repeats);
    const double longTime = BestSeconds(Text(kLong), repeats);
    std::printf("short %d characters: %.4f s\nlong %d characters: %.4f s\n", kShort, shortTime, kLong, longTime);
    std::printf("ratio=%.2f\n", (longTime / kLong) / (shortTime / kShort));
    return 0;
}
