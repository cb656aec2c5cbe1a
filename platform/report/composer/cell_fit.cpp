/*
 * Fits one value's text into a box, in one of two ways. WrapIntoBox breaks the text into lines
 * that grow downward from the box's top. ShrinkIntoBox keeps it on one line by lowering the font
 * size, and when even that fails it cuts the text. Both return the placed texts, the height used
 * and an overflow flag.
 */
#include "report/composer/cell_fit.h"

#include <algorithm>

#include "report/composer/text_fit.h"

namespace report {

FittedCell WrapIntoBox(const QString& text, QPointF topLeft, double width, double maxHeight, const CellStyle& style) {
    FittedCell cell;
    // A smaller size before a word breaks inside (a code, a number with its
    // unit); a text already smaller than the least size is never enlarged.
    const double size =
        WholeWordsSize(text, width, style.fontSize, style.bold).value_or(std::min(kMinFontSize, style.fontSize));
    const double lineHeight = LineHeight(size);
    double y = topLeft.y();
    for (const QString& line : WrapLines(text, width, size, style.bold)) {
        // A maxHeight of 0 means no limit. The first line is always placed, even when it is taller
        // than the box. The 0.01 absorbs rounding.
        if (maxHeight > 0 && !cell.texts.empty() && y + lineHeight > topLeft.y() + maxHeight + 0.01) {
            cell.overflow = true;
            break;
        }
        cell.texts.push_back({QRectF(topLeft.x(), y, width, lineHeight), line, size, style.bold, style.align});
        y += lineHeight;
    }
    // The height is that of the placed lines, e.g. three lines at LineHeight(size) each.
    cell.height = y - topLeft.y();
    return cell;
}

FittedCell ShrinkIntoBox(const QString& text, const QRectF& box, const CellStyle& style, bool number) {
    FittedCell cell;
    cell.height = box.height();
    QString shown = WithBlanks(text);
    double size = style.fontSize;
    if (const std::optional<double> fitting = FittingSize(shown, box.width(), style.fontSize, style.bold)) {
        size = *fitting;
    } else {
        cell.overflow = true;
        size = std::min(kMinFontSize, style.fontSize);
        // A number is replaced by the overflow mark rather than shown with cut digits. Text keeps
        // the longest start that fits together with the ellipsis.
        if (number) {
            shown = QString::fromLatin1(kOverflowMark);
        } else {
            const QString ellipsis = QString::fromUtf8("…");
            const qsizetype fits = LongestFittingStart(shown, [&](QStringView start) {
                return TextWidth(start.toString() + ellipsis, size, style.bold) <= box.width();
            });
            shown = shown.left(fits) + ellipsis;
        }
    }
    cell.texts.push_back({box, shown, size, style.bold, style.align});
    return cell;
}

} // namespace report
