#include "report/composer/text_fit.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include <QFontMetricsF>
#include <QRegularExpression>

namespace report {

namespace {

// Room for the rounding of pixel sizes on coarse devices (a preview).
constexpr double kSafety = 1.03;

double MmPerPoint() { return 25.4 / 72.0; }

} // namespace

QFont PrintFont(int pixelSize, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    // Without shaping there are no ligatures: the PDF's text reads back and
    // searches as it was written ("fi", not one joined glyph). Without
    // hinting widths scale exactly, so measured text fits on every device.
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(std::max(1, pixelSize));
    font.setBold(bold);
    return font;
}

int PrintPixels(double fontSize) {
    return static_cast<int>(std::lround(fontSize * MmPerPoint() * kPrintPxPerMm));
}

double TextWidth(const QString& text, double fontSize, bool bold) {
    // Measured as the printer lays it out.
    static std::map<std::pair<int, bool>, QFontMetricsF> metrics;
    const int pixels = PrintPixels(fontSize);
    auto found = metrics.find({pixels, bold});
    if (found == metrics.end())
        found = metrics.emplace(std::pair(pixels, bold), QFontMetricsF(PrintFont(pixels, bold))).first;
    return found->second.horizontalAdvance(text) / kPrintPxPerMm * kSafety;
}

QString WithBlanks(const QString& text) {
    QString blanks = text;
    blanks.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (const QChar c : {QLatin1Char('\t'), QLatin1Char('\r'), QLatin1Char('\n')}) blanks.replace(c, QLatin1Char(' '));
    return blanks;
}

qsizetype LongestFittingStart(QStringView text, const std::function<bool(QStringView)>& fits) {
    // Probes double from one letter, then halve the gap: a start is found by
    // measuring texts about its own length a few times, never every prefix.
    qsizetype fitting = 0;
    qsizetype tooLong = text.size() + 1;
    for (qsizetype probe = 1; probe < text.size(); probe *= 2) {
        if (!fits(text.left(probe))) {
            tooLong = probe;
            break;
        }
        fitting = probe;
    }
    if (tooLong > text.size()) {
        if (fits(text)) return text.size();
        tooLong = text.size();
    }
    while (tooLong - fitting > 1) {
        const qsizetype middle = fitting + (tooLong - fitting) / 2;
        if (fits(text.left(middle))) fitting = middle;
        else tooLong = middle;
    }
    if (fitting > 0 && text[fitting - 1].isHighSurrogate()) --fitting;
    return fitting;
}

namespace {

bool IsNumber(const QString& word) {
    static const QRegularExpression number(QStringLiteral("^[-+]?[0-9][0-9.,]*$"));
    return number.match(word).hasMatch();
}

// A unit after a number: a few letters or a sign (kg, l, V, %, €).
bool IsUnit(const QString& word) {
    static const QRegularExpression unit(QStringLiteral("^(\\p{L}{1,3}\\.?|%|€)$"));
    return unit.match(word).hasMatch();
}

// One paragraph (no line break in it) in lines of at most width.
void WrapParagraph(const QString& paragraph, double width, double fontSize, bool bold, QStringList& lines) {
    const auto fits = [&](QStringView s) { return TextWidth(s.toString(), fontSize, bold) <= width; };
    QString line;
    for (const QString& word : UnbrokenWords(paragraph)) {
        const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (fits(joined)) {
            line = joined;
            continue;
        }
        if (!line.isEmpty()) lines.append(line);
        // A word wider than the line goes in pieces, at least a letter each.
        const auto piece = [&](QStringView rest) {
            if (const qsizetype fitting = LongestFittingStart(rest, fits)) return fitting;
            return qsizetype(rest.size() > 1 && rest[0].isHighSurrogate() ? 2 : 1);
        };
        QStringView rest(word);
        for (qsizetype cut = piece(rest); cut < rest.size(); cut = piece(rest)) {
            lines.append(rest.left(cut).toString());
            rest = rest.mid(cut);
        }
        line = rest.toString();
    }
    lines.append(line);
}

} // namespace

QStringList UnbrokenWords(const QString& paragraph) {
    QStringList words;
    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!words.isEmpty() && IsNumber(words.back()) && IsUnit(word)) words.back() += QLatin1Char(' ') + word;
        else words.append(word);
    }
    return words;
}

std::optional<double> WholeWordsSize(const QString& text, double width, double fontSize, bool bold) {
    double size = fontSize;
    for (const QString& word : UnbrokenWords(WithBlanks(text))) {
        if (TextWidth(word, size, bold) <= width) continue;
        const std::optional<double> smaller = FittingSize(word, width, size, bold);
        if (!smaller) return std::nullopt;
        size = *smaller;
    }
    return size;
}

QStringList WrapLines(const QString& text, double width, double fontSize, bool bold) {
    QString breaks = text;
    breaks.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    breaks.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Breaks at the end would only add empty lines under the text.
    while (breaks.endsWith(QLatin1Char('\n'))) breaks.chop(1);
    QStringList lines;
    for (const QString& paragraph : breaks.split(QLatin1Char('\n'))) {
        // A run of blank lines keeps one: hundreds of them would fill pages with nothing.
        const bool blank = paragraph.trimmed().isEmpty();
        if (blank && !lines.isEmpty() && lines.back().isEmpty()) continue;
        WrapParagraph(paragraph, width, fontSize, bold, lines);
    }
    return lines;
}

std::optional<double> FittingSize(const QString& text, double width, double fontSize, bool bold) {
    const double full = TextWidth(text, fontSize, bold);
    if (full <= width) return fontSize;
    // Width grows in proportion to the size, but for the rounding of sizes to
    // the printer's pixels: a pixel less until it fits.
    const double pixel = 1 / (MmPerPoint() * kPrintPxPerMm);
    double size = fontSize * width / full * 0.999;
    while (size >= kMinFontSize && TextWidth(text, size, bold) > width) size -= pixel;
    if (size < kMinFontSize) return std::nullopt;
    return size;
}

} // namespace report
