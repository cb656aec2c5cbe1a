// The new Fattura on other papers: every object of the page part keeps its
// place in proportion between the margins, its texts' sizes following the
// paper down to the least that prints, so that nothing comes to overlap and
// the way back is exact.
#include <QLineF>

#include <gtest/gtest.h>

#include "report/composer/business_layout.h"
#include "report/model/layout_edits.h"
#include "report/model/paper_change.h"
#include "support/invoice_definitions.h"
#include "support/qt_application.h"

namespace report_testing {
namespace {

using namespace report;

Layout Invoice() {
    testing_support::EnsureQtApplication();   // the columns are sized by their texts
    DefinitionList variables, fields;
    DeclareInvoice(variables, fields);
    return BusinessLayout("FATTURA", variables, fields);
}

// The page part's objects: header texts and drawn objects.
Selection PagePart(const Layout& layout) {
    Selection page = AllObjects(layout);
    std::erase_if(page, [](ObjectRef r) { return r.part == Part::Column || r.part == Part::Footer; });
    return page;
}

// Where a point along a side goes: in a margin it keeps its distance to the
// paper's edge there, between the margins it keeps its share of the room.
double Along(double at, double from, double to, double low, double high) {
    if (at <= low) return at;
    if (at >= from - high) return to - (from - at);
    return low + (at - low) / (from - low - high) * (to - low - high);
}

TEST(InvoicePaper, ThePagePartIsCarriedBetweenTheMarginsInProportionWithoutOverlapsAndBack) {
    Layout invoice = Invoice();
    AddShape(invoice, {.kind = ShapeKind::Image, .x = 17, .y = 13, .width = 36, .height = 18});   // in the logo's frame
    AddItem(invoice, {.kind = ItemKind::Text, .source = "Condizioni di vendita", .x = 70, .y = 272, .width = 70,
                      .fontSize = 7, .height = 12});   // wrapping within its height, at the foot
    Layout uneven = invoice;                      // each margin its own width
    uneven.margins = {20, 14, 10, 6};
    for (const Layout& a4 : {invoice, uneven}) {
        for (const QSizeF paper : {QSizeF(148, 210), QSizeF(215.9, 279.4), QSizeF(297, 210)}) {
            const Margins& m = a4.margins;
            Layout other = a4;
            ChangePaper(other, paper.width(), paper.height());
            const auto across = [&](double x) { return Along(x, 210, paper.width(), m.left, m.right); };
            const auto down = [&](double y) { return Along(y, 297, paper.height(), m.top, m.bottom); };
            const double sizes = std::min((paper.width() - m.left - m.right) / (210 - m.left - m.right),
                                          (paper.height() - m.top - m.bottom) / (297 - m.top - m.bottom));
            for (const ObjectRef& r : PagePart(a4)) {
                const QRectF was = Bounds(a4, r), is = Bounds(other, r);
                const std::string where = std::to_string(paper.width()) + " object " + std::to_string(int(r.part)) + "." +
                                          std::to_string(r.index);
                EXPECT_NEAR(is.left(), across(was.left()), 1e-9) << where;
                EXPECT_NEAR(is.top(), down(was.top()), 1e-9) << where;
                if (const HeaderItem* item = TextItem(a4, r)) {
                    EXPECT_NEAR(is.right(), across(was.right()), 1e-9) << where;
                    const double least = std::min(item->fontSize, kMinFontSize);   // no paper prints smaller
                    EXPECT_NEAR(TextItem(other, r)->fontSize, std::max(item->fontSize * sizes, least), 1e-9) << where;
                    if (item->height > 0) {
                        EXPECT_NEAR(is.bottom(), down(was.bottom()), 1e-9) << where << ": its height carried";
                    }
                } else if (a4.shapes[static_cast<std::size_t>(r.index)].kind != ShapeKind::Image) {
                    EXPECT_NEAR(is.bottom(), down(was.bottom()), 1e-9) << where;
                } else {
                    EXPECT_NEAR(is.width(), was.width() * sizes, 1e-9) << where << ": an image keeps its proportions";
                    EXPECT_NEAR(is.height(), was.height() * sizes, 1e-9) << where;
                }
                for (const ObjectRef& s : PagePart(a4))
                    if (r < s && !Bounds(a4, r).intersects(Bounds(a4, s))) {
                        EXPECT_FALSE(is.intersects(Bounds(other, s))) << where << " over " << int(s.part) << "." << s.index;
                    }
            }
            ChangePaper(other, 210, 297);
            for (const ObjectRef& r : AllObjects(a4)) {
                const QRectF was = Bounds(a4, r), is = Bounds(other, r);
                EXPECT_NEAR(QLineF(was.topLeft(), is.topLeft()).length() + QLineF(was.bottomRight(), is.bottomRight()).length(),
                            0, 1e-9) << paper.width() << " back";
            }
        }
    }
}

} // namespace
} // namespace report_testing
