/*
 * Sets a printer to the layout's paper and paints pages onto it. A printer whose output is a PDF
 * file is painted through WritePdfFile instead, and both paths share PaintPages.
 */
#include "report/print/print_output.h"

#include <algorithm>

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include "report/print/pdf_file.h"

namespace report {

void PreparePrinter(QPrinter& printer, const Layout& layout) {
    // The sheet as it goes through the printer (portrait), turned as the page asks.
    const QSizeF sheet(std::min(layout.pageWidth, layout.pageHeight), std::max(layout.pageWidth, layout.pageHeight));
    // With a 297 by 210 page the sheet is 210 by 297, and the orientation below turns it when
    // PageOrientation answers landscape. FuzzyMatch lets a size close to a standard one be taken
    // as that standard size.
    const QPageSize size(sheet, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch);
    const auto orientation =
        PageOrientation(layout) == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    // Full page puts the origin at the paper's corner, so layout millimetres map straight onto the
    // device.
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
}

namespace {

bool PaintPages(QPagedPaintDevice& device, int resolution, const std::vector<Page>& pages,
                const std::function<void(int page)>& onPage) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // At 300 dpi this is about 11.81 pixels per millimetre.
    const double pxPerMm = resolution / 25.4;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The first page is open once begin succeeds; each later page asks the device for a new
        // sheet, and a refusal ends the painter before returning.
        if (i > 0 && !device.newPage()) {
            painter.end();
            return false;
        }
        if (onPage) onPage(static_cast<int>(i + 1));
        PaintPage(painter, pages[i], pxPerMm);
    }
    return painter.end();
}

} // namespace

bool PrintPages(QPrinter& printer, const std::vector<Page>& pages, const std::function<void(int page)>& onPage,
                std::string* failure) {
    // With no pages, neither the printer nor a file is opened.
    if (pages.empty()) return true;
    // A PDF file is made as a new file of ours, never opened through a link.
    if (PrintsToPdfFile(printer))
        return WritePdfFile(
            printer,
            [&pages, &onPage](QPagedPaintDevice& pdf, int resolution) {
                return PaintPages(pdf, resolution, pages, onPage);
            },
            failure);
    return PaintPages(printer, printer.resolution(), pages, onPage);
}

} // namespace report
