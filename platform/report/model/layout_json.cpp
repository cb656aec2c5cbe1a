/*
 * Converts a layout's drawn shapes, margins and text-item font style to and from JSON objects, and
 * works out an image's type from its bytes. Writers omit fill, radius, font and italic when they
 * are empty, zero or false. Readers take each value through FileValues, passing a fallback and
 * bounds, most of them derived from the page's width and height, and report through it any value
 * that cannot be taken.
 */
#include "report/model/layout_json.h"

#include <limits>

#include <QByteArray>
#include <QColor>

namespace report::json {

namespace {

// Rectangle, and any value the switch does not name, fall through to "rectangle", so every kind
// writes a name that ShapeFromName reads back.
const char* ShapeName(ShapeKind kind) {
    switch (kind) {
    case ShapeKind::Line: return "line";
    case ShapeKind::Image: return "image";
    case ShapeKind::Rectangle: break;
    }
    return "rectangle";
}

// Passed to values.Name as the test for an acceptable kind, with "rectangle" as the fallback.
bool KnownShape(const std::string& name) { return name == "line" || name == "image" || name == "rectangle"; }

ShapeKind ShapeFromName(const std::string& name) {
    if (name == "line") return ShapeKind::Line;
    if (name == "image") return ShapeKind::Image;
    return ShapeKind::Rectangle;
}

// A colour as "#rrggbb"; empty when the file holds none.
std::string Colour(const QJsonObject& o, const char* key, const std::string& owner, bool always, FileValues& values) {
    const std::string text = values.Text(o, key, owner, always);
    if (text.empty()) return text;
    // QColor parses named and hex forms; name() then writes them as "#rrggbb", so "red" is stored
    // as "#ff0000".
    const QColor colour(QString::fromStdString(text));
    if (colour.isValid()) return colour.name().toStdString();
    // A text that is not a colour is reported and gives empty, so the caller keeps its own
    // default.
    values.Tell(ValueOf(key, owner) + " " + Cited(QString::fromStdString(text)) + " non è un colore");
    return {};
}

} // namespace

QString Q(const std::string& text) { return QString::fromStdString(text); }

QJsonObject ToJson(const Shape& shape) {
    QJsonObject o;
    o[QLatin1String("kind")] = QLatin1String(ShapeName(shape.kind));
    o[QLatin1String("x")] = shape.x;
    o[QLatin1String("y")] = shape.y;
    o[QLatin1String("width")] = shape.width;
    o[QLatin1String("height")] = shape.height;
    o[QLatin1String("lineWidth")] = shape.lineWidth;
    o[QLatin1String("lineColor")] = Q(shape.lineColor);
    // Written only when set, matching the reader's optional fill and radius.
    if (!shape.fill.empty()) o[QLatin1String("fill")] = Q(shape.fill);
    if (shape.radius > 0) o[QLatin1String("radius")] = shape.radius;
    if (shape.kind == ShapeKind::Image) {
        o[QLatin1String("imageType")] = Q(shape.imageType);
        // The raw image bytes go out as base64 text, since a JSON string cannot hold arbitrary
        // bytes.
        o[QLatin1String("image")] =
            QString::fromLatin1(QByteArray::fromStdString(shape.image).toBase64());
    }
    return o;
}

Shape ShapeFrom(const QJsonObject& o, const std::string& owner, double pageWidth, double pageHeight,
                FileValues& values) {
    Shape shape;
    shape.kind = ShapeFromName(values.Name(o, "kind", owner, KnownShape, "rectangle"));
    shape.x = values.Number(o, "x", owner, shape.x, 0, pageWidth);
    shape.y = values.Number(o, "y", owner, shape.y, 0, pageHeight);
    // A line may run up or left from its start.
    const bool line = shape.kind == ShapeKind::Line;
    // On a 210 mm wide page, a line's width may be -210 to 210, any other shape's 0 to 210.
    shape.width = values.Number(o, "width", owner, shape.width, line ? -pageWidth : 0, pageWidth);
    // A line's height falls back to 0 rather than the shape's default height.
    shape.height = values.Number(o, "height", owner, line ? 0 : shape.height, line ? -pageHeight : 0, pageHeight);
    shape.lineWidth = values.Number(o, "lineWidth", owner, shape.lineWidth, 0, 10);
    const std::string lineColour = Colour(o, "lineColor", owner, true, values);
    if (!lineColour.empty()) shape.lineColor = lineColour;
    shape.fill = Colour(o, "fill", owner, false, values);
    shape.radius = values.Number(o, "radius", owner, 0, 0, 50, false);
    if (shape.kind == ShapeKind::Image) {
        values.Text(o, "imageType", owner);   // the bytes say what they are, whatever the file claims
        // The image text has no length limit, unlike other texts.
        const std::string text = values.Text(o, "image", owner, true, std::numeric_limits<qsizetype>::max());
        // Malformed base64 fails outright instead of decoding in part; shape.image then keeps its
        // default and the fault is reported.
        const auto bytes = QByteArray::fromBase64Encoding(QByteArray::fromStdString(text),
                                                          QByteArray::AbortOnBase64DecodingErrors);
        if (bytes) shape.image = bytes.decoded.toStdString();
        else values.Tell(ValueOf("image", owner) + " non è un'immagine in base64");
        // The stored type always comes from the decoded bytes, so it is empty when they match none
        // of the known signatures.
        shape.imageType = ImageTypeOf(shape.image);
    }
    return shape;
}

QJsonObject ToJson(const Margins& margins) {
    QJsonObject o;
    o[QLatin1String("left")] = margins.left;
    o[QLatin1String("top")] = margins.top;
    o[QLatin1String("right")] = margins.right;
    o[QLatin1String("bottom")] = margins.bottom;
    return o;
}

Margins MarginsFrom(const QJsonObject& o, double pageWidth, double pageHeight, FileValues& values) {
    Margins m;
    const std::string owner = "dei margini";
    // Each margin may be at most half its page side, e.g. 105 mm on a 210 mm page.
    m.left = values.Number(o, "left", owner, m.left, 0, pageWidth / 2);
    m.right = values.Number(o, "right", owner, m.right, 0, pageWidth / 2);
    m.top = values.Number(o, "top", owner, m.top, 0, pageHeight / 2);
    m.bottom = values.Number(o, "bottom", owner, m.bottom, 0, pageHeight / 2);
    return m;
}

void WriteTextStyle(QJsonObject& o, const HeaderItem& item) {
    if (!item.fontFamily.empty()) o[QLatin1String("font")] = Q(item.fontFamily);
    if (item.italic) o[QLatin1String("italic")] = true;
}

void ReadTextStyle(const QJsonObject& o, const std::string& owner, HeaderItem& item, FileValues& values) {
    item.fontFamily = values.Text(o, "font", owner, false);
    item.italic = values.Flag(o, "italic", owner, false);
}

} // namespace report::json

namespace report {

std::string ImageTypeOf(const std::string& bytes) {
    // rfind from position 0 is a starts-with test on the signature bytes.
    if (bytes.rfind("\x89PNG\r\n\x1a\n", 0) == 0) return "png";
    if (bytes.rfind("\xff\xd8\xff", 0) == 0) return "jpeg";
    // SVG is text with no fixed signature, so only the first 512 bytes are searched for an svg
    // tag.
    const std::string head = bytes.substr(0, 512);
    if (head.find("<svg") != std::string::npos) return "svg";
    return {};
}

} // namespace report
