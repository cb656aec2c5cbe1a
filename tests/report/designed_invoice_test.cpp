// A Fattura designed with the mouse from the new layout (a logo in the logo's
// place, a frame around the customer, the amount column moved, the totals
// footer), printed as a two-page PDF.
#include <cstdio>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

#include "support/pdf_text.h"
#include "report/composer/business_layout.h"
#include "report/designer/designer_dialog.h"
#include "report/designer/page_canvas.h"
#include "support/report_fixture.h"

namespace report_testing {
namespace {

using namespace report;

// Paints a 240 x 120 white image with a blue and a red rectangle and returns it PNG-encoded, as
// the bytes the designer's image picker hands back.
std::string LogoPng() {
    QImage image(240, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(10, 10, 100, 100), QColor(31, 78, 153));
    painter.fillRect(QRect(130, 40, 100, 40), QColor(176, 28, 28));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // QBuffer writes into bytes, so the PNG is held in memory without a file.
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The image rows of pdfimages -list (after its two heading lines).
int PdfImageCount(const fs::path& pdf) {
    std::string out;
    // stderr is merged into the pipe, so any error text becomes part of out and shows up in the
    // pclose failure message.
    if (FILE* pipe = popen(("pdfimages -list '" + pdf.string() + "' 2>&1").c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << out;
    }
    // pdfimages -list prints one row per image after two heading lines, so newlines minus two is
    // the image count. If popen fails, out stays empty and the result is -2.
    return static_cast<int>(std::count(out.begin(), out.end(), '\n')) - 2;
}

int Occurrences(const std::string& text, const std::string& what) {
    int count = 0;
    // Each new search starts one character past the previous match, so overlapping matches are
    // counted too.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

class DesignedInvoice : public ReportTest {
protected:
    // Declares the invoice's eight header variables and the first line's fields, so the designer
    // has both header items and columns to lay out.
    void Declare() {
        const auto header = [this](const char* name, std::string value, std::int32_t type, ColumnType column) {
            engine.AddHeaderVariable(name, value, type, column);
        };
        header("id fattura", "7", kFieldTypeNumeric, ColumnType::Integer);
        header("fattura_n", "118", kFieldTypeNumeric, ColumnType::Integer);
        header("data_fattura", "45366", kFieldTypeDate, ColumnType::Date);
        header("nominativo", "Ferramenta Bianchi S.r.l.", kFieldTypeText, ColumnType::Text);
        header("indirizzo", "Via Emilia 12", kFieldTypeText, ColumnType::Text);
        header("citta", "Bologna", kFieldTypeText, ColumnType::Text);
        header("tipopag", "Bonifico 30 gg", kFieldTypeText, ColumnType::Text);
        header("tfattura", "7600", kFieldTypeText, ColumnType::Currency);
        Line(1);
    }
    // Declares every line field again with values that depend on n. Redeclaring updates them in
    // place, so calling this before each OutputLine sets that line's values.
    void Line(int n) {
        const auto field = [this](const char* name, std::string value, std::int32_t type, ColumnType column) {
            engine.AddLineField(name, value, type, column);
        };
        field("id voce", std::to_string(n), kFieldTypeNumeric, ColumnType::Integer);
        field("id fattura", "7", kFieldTypeNumeric, ColumnType::Integer);
        field("codice", "FE-" + std::to_string(1000 + n), kFieldTypeText, ColumnType::Text);
        field("articolo", "Viti autofilettanti 4x" + std::to_string(n), kFieldTypeText, ColumnType::Text);
        field("qtà", "2", kFieldTypeNumeric, ColumnType::Number);
        field("importo", "100", kFieldTypeText, ColumnType::Currency);
    }

    // Replays a drag as press at from, move to to, and release at to, with page coordinates turned
    // into canvas pixels. The release carries no held buttons, as a real one would.
    void Drag(PageCanvas& canvas, QPointF from, QPointF to) {
        for (auto [type, at, buttons] : {std::tuple{QEvent::MouseButtonPress, from, Qt::MouseButtons(Qt::LeftButton)},
                                         std::tuple{QEvent::MouseMove, to, Qt::MouseButtons(Qt::LeftButton)},
                                         std::tuple{QEvent::MouseButtonRelease, to, Qt::MouseButtons()}}) {
            const QPointF pixel = canvas.ToPixel(at);
            QMouseEvent event(type, pixel, canvas.mapToGlobal(pixel), Qt::LeftButton, buttons, Qt::NoModifier);
            QApplication::sendEvent(&canvas, &event);
        }
    }
};

TEST_F(DesignedInvoice, DesignedWithTheMouseItPrintsTwoPagesWithLogoPageNumbersAndTotalsOnce) {
    Declare();
    screens.designer = [this](DesignRequest& request) {
        DesignerDialog dialog(request);
        dialog.show();
        // pickImage is replaced so that AddImage takes the generated logo without a file dialog.
        dialog.pickImage = [] { return std::optional<std::string>(LogoPng()); };
        PageCanvas& canvas = dialog.Canvas();
        // A 1 mm grid lets the drags below land on the exact millimetre values they name.
        canvas.SetGrid(true, 1);
        const auto act = [&](const char* name) { dialog.findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
        // The placeholder text of the logo's place goes; the logo takes its place.
        Drag(canvas, {29, 22.5}, {29, 22.5});
        ASSERT_EQ(TextItem(dialog.CurrentLayout(), dialog.Document().Selected().at(0))->source, "Logo");
        act("Delete");
        act("AddImage");
        const Shape logo = dialog.CurrentLayout().shapes.back();
        // Grabbing the new image 20 mm in and 10 mm down, then moving 2 mm, shifts it 2 mm down.
        Drag(canvas, {logo.x + 20, logo.y + 10}, {logo.x + 20, logo.y + 12});
        // A blue frame around the customer's block: a rectangle moved there and stretched.
        act("AddRectangle");
        const Shape box = dialog.CurrentLayout().shapes.back();
        // Grabbed 5 mm below its top edge and released at (110, 47), the rectangle ends with its
        // top-left at (110, 42).
        Drag(canvas, {box.x, box.y + 5}, {110, 47});
        // The bottom-right handle is dragged to (197, 77). The height becomes 77 - 42 = 35, but
        // the width stops at 85 instead of 87 because the right margin holds the edge at 195.
        Drag(canvas, {110 + box.width, 42 + box.height}, {197, 77});
        EXPECT_EQ(Bounds(dialog.CurrentLayout(), dialog.Document().Selected().at(0)), QRectF(110, 42, 85, 35))
            << "stopped at the right margin";
        // The amount column dragged in front of the quantity.
        const Layout& layout = dialog.CurrentLayout();
        const QRectF amount = Bounds(layout, {Part::Column, 3});
        const QRectF quantity = Bounds(layout, {Part::Column, 2});
        ASSERT_EQ(layout.table.columns[3].field, "importo");
        // The amount column's title is dragged to just inside the quantity column's left edge,
        // which moves importo from index 3 to index 2.
        Drag(canvas, {amount.center().x(), layout.table.top + 2.5}, {quantity.left() + 1, layout.table.top + 2.5});
        EXPECT_EQ(dialog.CurrentLayout().table.columns[2].field, "importo");
        EXPECT_TRUE(dialog.Save());
    };
    std::string layoutFile = "C:\\archivi\\Fattura.LST";
    ASSERT_EQ(engine.OpenLayoutDesigner(nullptr, "Impostazione modulo Fattura", kProjectList, layoutFile), kResultOk);

    ASSERT_EQ(engine.BeginPrintJob(kProjectList, layoutFile, kPrintToPrinter, 2, nullptr, "Printing invoice"),
              kResultOk);
    engine.OutputPageObjects();
    // 76 lines do not fit on one page. OutputLine returns kResultRepeat when a line does not fit;
    // the page objects are then output for the new page and the same line is tried again.
    for (int n = 1; n <= 76; ++n) {
        Line(n);
        std::int32_t r = engine.OutputLine();
        while (r == kResultRepeat) {
            engine.OutputPageObjects();
            r = engine.OutputLine();
        }
    }
    // FinishLines is called again for as long as it returns kResultRepeat, until the footer has
    // been placed.
    while (engine.FinishLines() == kResultRepeat) {}
    ASSERT_EQ(engine.EndPrintJob(0), kResultOk);

    const fs::path pdf = Archive("Fattura.pdf");
    ASSERT_EQ(PdfPages(pdf), 2);
    // One logo per page gives two image rows in the listing.
    EXPECT_EQ(PdfImageCount(pdf), 2) << "the logo, once on each page";
    const std::string text = PdfText(pdf);
    EXPECT_EQ(Occurrences(text, "Pagina 1 di 2"), 1);
    EXPECT_EQ(Occurrences(text, "Pagina 2 di 2"), 1);
    // 76 lines of 100 sum to 7.600,00, equal to tfattura. Two occurrences mean the footer sum and
    // the total each print once, on the last page only.
    EXPECT_EQ(Occurrences(text, "7.600,00"), 2) << "the sum of the lines and the document's total, once each";
    EXPECT_EQ(Occurrences(text, "Ferramenta Bianchi S.r.l."), 2);
    // Setting KEEP_INVOICE_PDF copies the PDF to that path so it can be inspected by eye.
    if (const char* keep = std::getenv("KEEP_INVOICE_PDF")) fs::copy_file(pdf, keep, fs::copy_options::overwrite_existing);
}

} // namespace
} // namespace report_testing
