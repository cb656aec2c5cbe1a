#include "report/designer/design_sample.h"

#include "report/composer/composer.h"
#include "report/composer/page_objects.h"
#include "report/composer/text_fit.h"
#include "report/composer/value_format.h"
#include "report/model/report_codes.h"

namespace report {

namespace {

constexpr int kSampleLines = 4;

// A text column's sample, whole at the table's size in the column's room: its
// name in angle brackets, or the name alone, or as much of it as fits before
// "…" (a sample is never enlarged, nor broken inside).
std::string FittingSample(const std::string& name, double room, double size) {
    const QString bare = QString::fromStdString(name);
    for (const QString& sample : {QLatin1Char('<') + bare + QLatin1Char('>'), bare})
        if (TextWidth(sample, size, false) <= room) return sample.toStdString();
    const QString ellipsis = QString::fromUtf8("…");
    QString cut = bare;
    while (!cut.isEmpty() && TextWidth(cut + ellipsis, size, false) > room) cut.chop(1);
    return (cut + ellipsis).toStdString();
}

// The sample lines with each text column's name fitted to the column.
std::vector<DefinitionList> FittedSampleLines(const LineTable& table, const DefinitionList& fields) {
    std::vector<DefinitionList> lines = SampleLines(fields, kSampleLines);
    for (const TableColumn& column : table.columns) {
        const Definition* f = fields.Find(column.field);
        if (!f || ResolvedFormat(*f) != ValueFormat::Text) continue;
        const std::string sample =
            FittingSample(f->name, column.width - 2 * kCellPadding, table.fontSize);
        for (std::size_t i = 1; i < lines.size(); ++i) lines[i].Set(f->name, sample, kFieldTypeText);
    }
    return lines;
}

} // namespace

std::vector<DefinitionList> SampleLines(const DefinitionList& fields, int count) {
    std::vector<DefinitionList> lines;
    for (int i = 0; i < count; ++i) {
        DefinitionList line;
        for (const Definition& f : fields.Items()) {
            if (i == 0 || ResolvedFormat(f) != ValueFormat::Text) line.Set(f.name, f.contents, f.type, f.column);
            else line.Set(f.name, "<" + f.name + ">", kFieldTypeText);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

Page SamplePage(const Layout& layout, const DefinitionList& variables, const DefinitionList& fields,
                std::vector<std::string>* warnings) {
    Composer composer(layout);
    composer.OutputPageObjects(variables);
    for (const DefinitionList& line : FittedSampleLines(layout.table, fields))
        if (!composer.OutputLine(line)) break;
    composer.FinishLines(variables);
    if (warnings) *warnings = composer.Warnings();
    std::vector<Page> pages{composer.Pages().front()};
    NumberPages(pages);
    return pages.front();
}

} // namespace report
