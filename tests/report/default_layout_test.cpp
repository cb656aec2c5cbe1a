// A new layout shows every variable in a block at the top and every field as
// a column of the line table.
#include <algorithm>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "report/composer/business_layout.h"
#include "report/composer/default_layout.h"
#include "report/composer/narrow_boxes.h"
#include "report/composer/text_fit.h"
#include "report/model/report_codes.h"
#include "support/qt_application.h"

namespace {

using namespace report;

// Widths are measured with the fonts of a Qt application.
class NewLayout : public ::testing::Test {
protected:
    // The fixture constructor makes sure a Qt application exists before any test body runs,
    // because DefaultLayout and TextWidth measure text with its fonts.
    NewLayout() { testing_support::EnsureQtApplication(); }
};

// Builds count text variables named campo0, campo1 and so on, each holding "valore". The
// many-variables test uses it to fill the header.
DefinitionList Variables(int count) {
    DefinitionList list;
    for (int i = 0; i < count; ++i) list.Set("campo" + std::to_string(i), "valore", kFieldTypeText);
    return list;
}

TEST_F(NewLayout, VariablesAboveTheTableTotalsInItsFooterColumnsWideEnoughForTheWidestValue) {
    DefinitionList variables;
    variables.Set("id fattura", "1", kFieldTypeNumeric, ColumnType::Integer);
    variables.Set("nominativo", "Ferramenta Bianchi S.r.l.", kFieldTypeText, ColumnType::Text);
    variables.Set("data_fattura", "45366", kFieldTypeDate, ColumnType::Date);
    // The only Currency variable is expected in the table footer and not in the header, so only
    // three of the four variables become header items.
    variables.Set("tfattura", "436.3", kFieldTypeText, ColumnType::Currency);
    DefinitionList fields;
    fields.Set("id voce", "1", kFieldTypeNumeric, ColumnType::Integer);
    fields.Set("articolo", "Smalto grigio", kFieldTypeText, ColumnType::Text);
    fields.Set("qtà", "1000000", kFieldTypeNumeric, ColumnType::Number);
    fields.Set("importo", "123456.78", kFieldTypeText, ColumnType::Currency);
    // The first line is declared again last, as the sample: widths still
    // follow the widest value seen.
    fields.Set("importo", "1", kFieldTypeText, ColumnType::Currency);

    // Both lists are passed: variables feed the header and footer, and fields feed the columns.
    const Layout layout = DefaultLayout(variables, fields);

    // Four variables minus the Currency one that moves to the footer gives 3.
    ASSERT_EQ(layout.header.size(), 3u) << "the total goes to the footer";
    // Each item's (x, y) origin goes into a set, so any two items placed on the same spot collapse
    // into one entry and the size check after the loop fails.
    std::set<std::pair<double, double>> places;
    for (const HeaderItem& item : layout.header) {
        EXPECT_NE(item.source, "tfattura");
        EXPECT_LE(item.x + item.width, layout.pageWidth);
        // An item's bottom is its y plus the line height at its own font size, and it must end
        // strictly above the table's top.
        EXPECT_LT(item.y + LineHeight(item.fontSize), layout.table.top);
        EXPECT_EQ(item.format, ValueFormat::Auto);
        places.insert({item.x, item.y});
    }
    EXPECT_EQ(places.size(), 3u) << "two variables on the same spot";

    // The repeated "importo" adds no column, so the four distinct field names give four columns.
    ASSERT_EQ(layout.table.columns.size(), 4u);
    double width = 0;
    for (const TableColumn& column : layout.table.columns) width += column.width;
    // The columns together reach from table.left to pageWidth minus the same offset, so the table
    // has equal side margins, within 0.01 of rounding.
    EXPECT_NEAR(layout.table.left + width, layout.pageWidth - layout.table.left, 0.01);
    // Column 2 is qtà, a Number, and column 3 is importo, a Currency; both are right-aligned.
    EXPECT_EQ(layout.table.columns[2].align, Align::Right);
    EXPECT_EQ(layout.table.columns[3].align, Align::Right) << "money is right-aligned";
    const double fontSize = layout.table.fontSize;
    // The Currency column must hold the widest sample seen, 123456.78, printed as "123.456,78",
    // with more than 2 units to spare, even though the last sample was "1".
    EXPECT_GT(layout.table.columns[3].width, TextWidth(QStringLiteral("123.456,78"), fontSize, false) + 2);
    EXPECT_GT(layout.table.columns[2].width, TextWidth(QStringLiteral("1000000"), fontSize, false) + 2);

    // The footer is compared as (kind, source) pairs in order: a line count with an empty source,
    // the sum of importo, then the Currency variable.
    std::vector<std::pair<ItemKind, std::string>> footer;
    for (const HeaderItem& item : layout.table.footer) footer.push_back({item.kind, item.source});
    const std::vector<std::pair<ItemKind, std::string>> expected{
        {ItemKind::Count, ""}, {ItemKind::Sum, "importo"}, {ItemKind::Variable, "tfattura"}};
    EXPECT_EQ(footer, expected);
    EXPECT_GT(layout.table.bottom - layout.table.top, 100) << "room for the lines";
}

TEST_F(NewLayout, OnlyTheAmountIsSummedAndManyColumnsStayOnThePage) {
    // Unit prices are money too, but their sum means nothing.
    DefinitionList fields;
    fields.Set("codice", "AR-1", kFieldTypeText, ColumnType::Text);
    fields.Set("prezzo", "12.5", kFieldTypeText, ColumnType::Currency);
    fields.Set("qtà", "2", kFieldTypeNumeric, ColumnType::Number);
    fields.Set("importo", "25", kFieldTypeText, ColumnType::Currency);
    // BusinessLayout is built with the title "FATTURA" and no variables. For it and for
    // DefaultLayout, only importo is summed, never prezzo, although both are Currency.
    for (const Layout& layout : {DefaultLayout({}, fields), BusinessLayout("FATTURA", {}, fields)}) {
        std::vector<std::string> sums;
        for (const HeaderItem& item : layout.table.footer)
            if (item.kind == ItemKind::Sum) sums.push_back(item.source);
        EXPECT_EQ(sums, std::vector<std::string>{"importo"});
    }
    DefinitionList many;
    // Thirty Number fields would be far too wide at their natural widths.
    for (int i = 0; i < 30; ++i) many.Set("numero" + std::to_string(i), "1", kFieldTypeNumeric, ColumnType::Number);
    for (const Layout& layout : {DefaultLayout({}, many), BusinessLayout("FATTURA", {}, many)}) {
        double right = layout.table.left;
        for (const TableColumn& column : layout.table.columns) right += column.width;
        EXPECT_EQ(layout.table.columns.size(), 30u);
        // The right edge is table.left plus every column width, and it may reach pageWidth minus
        // the right margin but not pass it, within 0.01.
        EXPECT_LE(right, layout.pageWidth - layout.margins.right + 0.01) << "the table runs off the page";
    }
}

TEST_F(NewLayout, ManyVariablesStillLeaveTheTableRoom) {
    // 120 variables and no fields: every variable must get its own header item.
    const Layout layout = DefaultLayout(Variables(120), DefinitionList{});
    ASSERT_EQ(layout.header.size(), 120u);
    for (const HeaderItem& item : layout.header) {
        EXPECT_LT(item.y, layout.table.top);
        EXPECT_LE(item.x + item.width, layout.pageWidth);
    }
    // Even with 120 items the table must start above 210, so the header is packed across the page
    // rather than one item per row.
    EXPECT_LT(layout.table.top, 210);
}

TEST_F(NewLayout, NothingDeclaredGivesAnEmptyPage) {
    // With both lists empty there is nothing to place.
    const Layout layout = DefaultLayout(DefinitionList{}, DefinitionList{});
    EXPECT_TRUE(layout.header.empty());
    EXPECT_TRUE(layout.table.columns.empty());
    // The table still keeps a positive height, so the layout stays usable.
    EXPECT_LT(layout.table.top, layout.table.bottom);
}

TEST_F(NewLayout, ColumnsHoldTheirTypesValuesANarrowedOneIsToldOfInAListThatFitsTheScreen) {
    DefinitionList fields;
    fields.Set("articolo", "Viti", kFieldTypeText, ColumnType::Text);
    for (int i = 0; i < 4; ++i)
        fields.Set("importo" + std::to_string(i), "1", kFieldTypeText, i % 2 ? ColumnType::Currency : ColumnType::Date);
    fields.Set("qtà", "1", kFieldTypeNumeric, ColumnType::Number);
    Layout layout = DefaultLayout({}, fields);
    // NarrowBoxes returns one warning per column too narrow for the widest value its type can
    // print. A fresh default layout sizes every column for its type and yields none.
    EXPECT_EQ(NarrowBoxes(layout, {}, fields), std::vector<std::string>{}) << "a new layout prints its types whole";
    layout = DefaultLayout({}, DefinitionList{});
    // A single hand-made qtà column 15 wide cannot hold the Number sample 9.999.999,99999, so
    // exactly one Italian warning is expected.
    layout.table.columns = {{"qtà", "Q.tà", 15, Align::Right, ValueFormat::Auto}};
    EXPECT_EQ(NarrowBoxes(layout, {}, fields), std::vector<std::string>{
        "qtà: la casella è troppo stretta per valori come 9.999.999,99999 (stamperebbe ###)"});
    // Twelve more Currency columns, each only 8 wide, add twelve warnings, for 13 in all.
    for (int i = 0; i < 12; ++i) {
        fields.Set("importo" + std::to_string(i), "1", kFieldTypeText, ColumnType::Currency);
        layout.table.columns.push_back({"importo" + std::to_string(i), "", 8, Align::Right, ValueFormat::Auto});
    }
    // ShortList lists the first ten warnings and then a closing line "e altri N". For 13 warnings
    // that gives ten "\r\n" breaks and N = 13 - 10 = 3.
    const std::string listed = ShortList(NarrowBoxes(layout, {}, fields));
    EXPECT_EQ(std::count(listed.begin(), listed.end(), '\n'), 10);
    EXPECT_TRUE(listed.ends_with("\r\ne altri 3")) << listed;
    const std::vector<std::string> ten(10, "x: avviso");
    // With exactly ten warnings everything fits, so no "e altri" line is added.
    EXPECT_EQ(ShortList(ten).find("e altri"), std::string::npos) << "ten fit the list whole";
}

} // namespace
