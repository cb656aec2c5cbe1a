/*
 * Reads and writes a layout as a JSON file. LoadLayout opens only a regular file, refuses one that
 * is too large, has the wrong format tag or a newer version, and then reads the page before
 * anything else, because every position, width and table limit after it is range-checked against
 * the page's size. Each value goes through one FileValues, which gathers every problem found; the
 * caller's layout is replaced only when that collector ends clean. SaveLayout writes the same keys
 * that the ToJson/From pairs read, and IsDamagedLayout looks at the raw bytes without parsing
 * them.
 */
#include "report/model/layout_file.h"

#include <cerrno>
#include <unistd.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "report/model/layout_json.h"
#include "report/model/whole_file.h"
#include "winfs/error_descriptions.h"
#include "winfs/file_errors.h"
#include "winfs/regular_file.h"

namespace report {

namespace {

// LoadLayout refuses any file whose "format" value differs from this tag, and IsDamagedLayout
// looks for it among the raw bytes.
constexpr const char* kFormatTag = "vantorima-layout";
// 1: texts, variables and the line table; 2: adds drawn objects, margins,
// page numbers, print dates and the texts' font and alignment.
constexpr int kVersion = 2;

using json::FileValues;
using json::Q;

// The largest layout file read: far above any real layout (a logo and a few
// hundred objects take well under a megabyte), low enough to be shown in time.
constexpr qint64 kMegabyte = 1024 * 1024;
// Checked against the file's size before anything is read; the refusal message rounds the size up
// to whole megabytes.
constexpr qint64 kMaxLayoutFileSize = 100 * kMegabyte;

// A name counts as known only when it survives the round trip name to kind to name, so a name that
// KindFromName does not recognise fails the check instead of silently becoming some default; the
// next two work the same way.
bool KnownKind(const std::string& name) { return name == KindName(KindFromName(name)); }
bool KnownFormat(const std::string& name) { return name == FormatName(FormatFromName(name)); }
bool KnownAlign(const std::string& name) { return name == AlignName(AlignFromName(name)); }
bool KnownOrientation(const std::string& name) { return name == "portrait" || name == "landscape"; }

// Font sizes a layout may hold, in points: the designer offers 4-72, and a
// paper change scales them by up to the ratio of the paper's sides, kept so
// that the way back gives them again.
constexpr double kPaperStretch = kMaxPaperSide / kMinPaperSide;
// 4 points shrunk by the largest paper stretch and 72 grown by it both stay in range, so a text
// scaled to another paper still reads back.
constexpr double kLeastFileFontSize = 4 / kPaperStretch;
constexpr double kMostFileFontSize = 72 * kPaperStretch;

// Written only while a paper holds the text above the size its stretch gave.
double PaperFontSize(FileValues& values, const QJsonObject& o, const std::string& owner) {
    // Read as optional, with 0 meaning none; ToJson writes the key only when it is positive.
    return values.Number(o, "paperSize", owner, 0, 0, kMostFileFontSize, false);   // 0: none held
}

QJsonObject ToJson(const HeaderItem& item) {
    QJsonObject o;
    o[QLatin1String("kind")] = QLatin1String(KindName(item.kind));
    o[QLatin1String("source")] = Q(item.source);
    if (!item.caption.empty()) o[QLatin1String("caption")] = Q(item.caption);
    o[QLatin1String("x")] = item.x;
    o[QLatin1String("y")] = item.y;
    o[QLatin1String("width")] = item.width;
    o[QLatin1String("size")] = item.fontSize;
    // caption, paperSize and height are written only when set, and HeaderItemFrom reads them as
    // optional (caption empty, the others 0), so a save and load keeps them the same.
    if (item.paperFontSize > 0) o[QLatin1String("paperSize")] = item.paperFontSize;
    o[QLatin1String("bold")] = item.bold;
    o[QLatin1String("format")] = QLatin1String(FormatName(item.format));
    o[QLatin1String("align")] = QLatin1String(AlignName(item.align));
    if (item.height > 0) o[QLatin1String("height")] = item.height;
    json::WriteTextStyle(o, item);
    return o;
}

HeaderItem HeaderItemFrom(const QJsonObject& o, const std::string& owner, const Layout& page, FileValues& values) {
    HeaderItem item;
    item.kind = KindFromName(values.Name(o, "kind", owner, KnownKind, KindName(item.kind)));
    item.source = values.Text(o, "source", owner);
    item.caption = values.Text(o, "caption", owner, false);
    // The page's size must already be in page for these ranges to hold, which is why ReadPage runs
    // before ReadObjects.
    item.x = values.Number(o, "x", owner, item.x, 0, page.pageWidth);
    item.y = values.Number(o, "y", owner, item.y, 0, page.pageHeight);
    item.width = values.Number(o, "width", owner, item.width, 0, page.pageWidth);
    item.fontSize = values.Number(o, "size", owner, item.fontSize, kLeastFileFontSize, kMostFileFontSize);
    item.paperFontSize = PaperFontSize(values, o, owner);
    item.bold = values.Flag(o, "bold", owner);
    item.format = FormatFromName(values.Name(o, "format", owner, KnownFormat, FormatName(item.format)));
    item.align = AlignFromName(values.Name(o, "align", owner, KnownAlign, AlignName(item.align)));
    // A missing height reads as 0, which ToJson takes as "no height" and leaves out again.
    item.height = values.Number(o, "height", owner, 0, 0, page.pageHeight, false);
    json::ReadTextStyle(o, owner, item, values);
    return item;
}

QJsonObject ToJson(const TableColumn& column) {
    QJsonObject o;
    o[QLatin1String("field")] = Q(column.field);
    o[QLatin1String("title")] = Q(column.title);
    o[QLatin1String("width")] = column.width;
    o[QLatin1String("align")] = QLatin1String(AlignName(column.align));
    o[QLatin1String("format")] = QLatin1String(FormatName(column.format));
    if (column.paperWidth > 0) o[QLatin1String("paperWidth")] = column.paperWidth;
    return o;
}

TableColumn ColumnFrom(const QJsonObject& o, const std::string& owner, const Layout& page, FileValues& values) {
    TableColumn column;
    column.field = values.Text(o, "field", owner);
    column.title = values.Text(o, "title", owner);
    column.width = values.Number(o, "width", owner, column.width, 0, page.pageWidth);
    column.align = AlignFromName(values.Name(o, "align", owner, KnownAlign, AlignName(column.align)));
    column.format = FormatFromName(values.Name(o, "format", owner, KnownFormat, FormatName(column.format)));
    // Optional like paperSize: 0 means no paper width held, matching ToJson, which writes it only
    // when positive.
    column.paperWidth = values.Number(o, "paperWidth", owner, 0, 0, page.pageWidth, false);
    return column;
}

QJsonArray ToJson(const std::vector<HeaderItem>& items) {
    QJsonArray array;
    for (const HeaderItem& item : items) array.append(ToJson(item));
    return array;
}

// Each element of a list that is an object, read with its name ("del testo n. 2").
template <class T, class Read>
std::vector<T> Elements(const QJsonArray& array, const char* owner, FileValues& values, const Read& read) {
    // An element that values.Element rejects is skipped, so the result can be shorter than the
    // array; the name still uses the file's index i, so a message points at the element's place in
    // the file.
    std::vector<T> elements;
    for (qsizetype i = 0; i < array.size(); ++i) {
        const std::string named = json::Nth(owner, static_cast<std::size_t>(i));
        if (const auto o = values.Element(array[i], named)) elements.push_back(read(*o, named));
    }
    return elements;
}

std::vector<HeaderItem> ItemsFrom(const QJsonArray& array, const char* owner, const Layout& page,
                                  FileValues& values) {
    return Elements<HeaderItem>(array, owner, values, [&](const QJsonObject& o, const std::string& named) {
        return HeaderItemFrom(o, named, page, values);
    });
}

// The page as the file gives it; no clamping, so that a wrong size is seen.
void ReadPage(const QJsonObject& page, Layout& layout, FileValues& values) {
    // The owner string names the page in the messages FileValues gathers.
    const std::string owner = "della pagina";
    // A side that is no number reads as -1: PaperProblem names the paper.
    const auto side = [&](const char* key, double fallback) {
        // A key that is present but holds no number becomes -1, which is not clamped, so
        // PaperProblem reports it instead of silently using a default.
        return values.Has(page, key, owner) ? page.value(QLatin1String(key)).toDouble(-1) : fallback;
    };
    const double width = side("width", layout.pageWidth);
    const double height = side("height", layout.pageHeight);
    // Without a known orientation neither SetPaper call runs, and the width and height stand
    // exactly as read.
    const std::string orientation = values.Name(page, "orientation", owner, KnownOrientation, "");
    layout.pageWidth = width;
    layout.pageHeight = height;
    if (orientation == "landscape") SetPaper(layout, width, height, Orientation::Landscape);
    if (orientation == "portrait") SetPaper(layout, width, height, Orientation::Portrait);
    // Written only while the layout lies on a paper other than the one it was designed on.
    const QJsonObject design = values.Object(page, "design", owner, false).value_or(QJsonObject());
    const std::string designOwner = "del foglio di progetto";
    const double designWidth = values.Number(design, "width", designOwner, 0, 0, kMaxPaperSide, false);
    const double designHeight = values.Number(design, "height", designOwner, 0, 0, kMaxPaperSide, false);
    // Both sides must be at least 1; otherwise the layout's own design size is kept.
    if (designWidth >= 1 && designHeight >= 1) {
        layout.designWidth = designWidth;
        layout.designHeight = designHeight;
    }
}

void ReadTable(const QJsonObject& table, Layout& read, FileValues& values) {
    const std::string owner = "della tabella";
    LineTable& lines = read.table;
    // The table's left edge and limits are clamped to the page read just before.
    lines.left = values.Number(table, "left", owner, lines.left, 0, read.pageWidth);
    lines.top = values.Number(table, "top", owner, lines.top, 0, read.pageHeight);
    lines.bottom = values.Number(table, "bottom", owner, lines.bottom, 0, read.pageHeight);
    lines.fontSize = values.Number(table, "size", owner, lines.fontSize, kLeastFileFontSize, kMostFileFontSize);
    lines.paperFontSize = PaperFontSize(values, table, owner);
    // The columns list is read as required, while the footer list below is read as optional.
    lines.columns = Elements<TableColumn>(values.List(table, "columns", owner), "della colonna", values,
                                          [&](const QJsonObject& o, const std::string& named) {
                                              return ColumnFrom(o, named, read, values);
                                          });
    lines.footer = ItemsFrom(values.List(table, "footer", owner, false), "del testo del piede", read, values);
}

// The objects the file's lists hold, counted before any is read.
std::size_t FileObjectCount(const QJsonObject& root) {
    // toArray gives an empty array for a missing or non-list value, so such a key counts 0 and
    // does not stop the count.
    const auto count = [](const QJsonObject& o, const char* key) {
        return static_cast<std::size_t>(o.value(QLatin1String(key)).toArray().size());
    };
    const QJsonObject table = root.value(QLatin1String("table")).toObject();
    return count(root, "header") + count(root, "shapes") + count(table, "columns") + count(table, "footer");
}

// What the file holds past the page, each value checked.
void ReadObjects(const QJsonObject& root, Layout& read, FileValues& values) {
    const std::string file = "del modulo";
    // Counted before anything is built, so a file with too many objects is reported and no object
    // is read at all.
    if (const std::size_t objects = FileObjectCount(root); objects > kMaxObjects) {
        values.Tell("il modulo ha " + std::to_string(objects) + " oggetti, al massimo " + std::to_string(kMaxObjects));
        return;
    }
    read.header = ItemsFrom(values.List(root, "header", file), "del testo", read, values);
    // An older file without a table takes the default one where it fits the page.
    const auto table = values.Object(root, "table", file);
    // A table that is an object is read; a missing key reads an empty object, so every table value
    // keeps its default; a "table" key that is present but not an object skips ReadTable
    // altogether.
    if (table || !root.contains(QLatin1String("table"))) ReadTable(table.value_or(QJsonObject()), read, values);
    read.shapes = Elements<Shape>(values.List(root, "shapes", file), "dell'oggetto grafico", values,
                                  [&](const QJsonObject& o, const std::string& named) {
                                      return json::ShapeFrom(o, named, read.pageWidth, read.pageHeight, values);
                                  });
    // Margins are optional: without them read keeps its default margins.
    if (const auto margins = values.Object(root, "margins", file))
        read.margins = json::MarginsFrom(*margins, read.pageWidth, read.pageHeight, values);
}

} // namespace

LayoutLoad LoadLayout(const std::filesystem::path& file, Layout& layout, std::string* reason) {
    // A FIFO or a device is never opened: it could keep the caller waiting.
    const int fd = winfs::OpenRegularFile(file);
    // A missing file or path is answered as Missing, not as an error, and reason is left
    // untouched.
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return LayoutLoad::Missing;
    if (fd < 0) {
        if (reason)
            *reason = errno == EISDIR || errno == EINVAL ? std::string("il modulo non è un file regolare")
                                                         : vb::Describe(winfs::detail::NumberForFileErrno(errno, file));
        return LayoutLoad::Unreadable;
    }
    QFile in;
    // With AutoCloseHandle the QFile closes fd once it owns it; when open fails it does not own
    // it, so it is closed here.
    if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return LayoutLoad::Unreadable;
    }
    // Told before it is read: the designer could not show it in time.
    if (in.size() > kMaxLayoutFileSize) {
        // Size rounded up to whole megabytes: one byte past 100 MB reports 101 MB.
        if (reason) *reason = "il file è di " + std::to_string((in.size() + kMegabyte - 1) / kMegabyte) +
                              " MB (al massimo " + std::to_string(kMaxLayoutFileSize / kMegabyte) + " MB)";
        return LayoutLoad::Unreadable;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) return LayoutLoad::Unreadable;
    const QJsonObject root = document.object();
    if (root.value(QLatin1String("format")).toString() != QLatin1String(kFormatTag)) return LayoutLoad::Unreadable;
    // A file without a version counts as version 1.
    const int version = root.value(QLatin1String("version")).toInt(1);
    if (version > kVersion) return LayoutLoad::Newer;

    // A file of the format written now holds every value; an older one may lack the later ones.
    FileValues values(version == kVersion);
    Layout read;
    if (const auto page = values.Object(root, "page", "del modulo")) ReadPage(*page, read, values);
    // When the paper is wrong no object is read, since every object's range depends on the paper's
    // size.
    if (std::string problem = PaperProblem(read); !problem.empty()) values.Tell(problem);
    else ReadObjects(root, read, values);
    // The text total is checked only when everything before it was clean, so this message is never
    // added to other problems.
    if (const std::size_t characters = TextLength(read); values.Clean() && characters > kMaxTextTotal)
        values.Tell("il modulo ha " + std::to_string(characters) + " caratteri di testo, al massimo " +
                    std::to_string(kMaxTextTotal));
    if (!values.Clean()) {
        if (reason) *reason = values.Told();
        return LayoutLoad::Invalid;
    }
    // layout is touched only here, after every check, so a failed load leaves the caller's layout
    // as it was.
    layout = std::move(read);
    return LayoutLoad::Loaded;
}

bool IsDamagedLayout(const std::filesystem::path& file) {
    QFile in(QString::fromStdString(file.string()));
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray bytes = in.readAll();
    // True for a file that is empty or holds only whitespace, or whose bytes contain the format
    // tag anywhere; false when it cannot be opened or holds anything else.
    return bytes.trimmed().isEmpty() || bytes.contains(kFormatTag);
}

bool SaveLayout(const std::filesystem::path& file, const Layout& layout, std::string& error, std::string* stamp,
                std::string* lost) {
    QJsonObject root;
    root[QLatin1String("format")] = QLatin1String(kFormatTag);
    root[QLatin1String("version")] = kVersion;
    QJsonObject page;
    page[QLatin1String("width")] = layout.pageWidth;
    page[QLatin1String("height")] = layout.pageHeight;
    // Width and height are written as they are; the orientation is PageOrientation's answer for
    // them, which ReadPage hands back to SetPaper.
    page[QLatin1String("orientation")] =
        PageOrientation(layout) == Orientation::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait");
    // Written only when both sides are positive; ReadPage accepts them back only when each is at
    // least 1.
    if (layout.designWidth > 0 && layout.designHeight > 0)
        page[QLatin1String("design")] = QJsonObject{{QLatin1String("width"), layout.designWidth},
                                                    {QLatin1String("height"), layout.designHeight}};
    root[QLatin1String("page")] = page;
    root[QLatin1String("header")] = ToJson(layout.header);
    QJsonObject table;
    table[QLatin1String("left")] = layout.table.left;
    table[QLatin1String("top")] = layout.table.top;
    table[QLatin1String("bottom")] = layout.table.bottom;
    table[QLatin1String("size")] = layout.table.fontSize;
    if (layout.table.paperFontSize > 0) table[QLatin1String("paperSize")] = layout.table.paperFontSize;
    QJsonArray columns;
    for (const TableColumn& column : layout.table.columns) columns.append(ToJson(column));
    table[QLatin1String("columns")] = columns;
    // The footer is written only when it has items, matching its optional read in ReadTable.
    if (!layout.table.footer.empty()) table[QLatin1String("footer")] = ToJson(layout.table.footer);
    root[QLatin1String("table")] = table;
    QJsonArray shapes;
    for (const Shape& shape : layout.shapes) shapes.append(json::ToJson(shape));
    root[QLatin1String("shapes")] = shapes;
    root[QLatin1String("margins")] = json::ToJson(layout.margins);

    const std::string bytes = QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
    if (!WriteWhole(file, bytes, error, lost)) return false;
    // The stamp is taken from the exact bytes just written, and only after WriteWhole has
    // succeeded.
    if (stamp) *stamp = StampOf(bytes);
    return true;
}

} // namespace report
