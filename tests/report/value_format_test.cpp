// What a declared value looks like on paper.
#include <gtest/gtest.h>

#include "report/composer/cell_fit.h"
#include "report/composer/column_sum.h"
#include "report/composer/text_fit.h"
#include "report/composer/value_format.h"
#include "report/model/report_codes.h"
#include "support/qt_application.h"

namespace {

using namespace report;

// The column type defaults to Unknown, so unless a test passes one, only the declared type and the
// chosen format decide the text.
QString Shown(const char* contents, std::int32_t type, ValueFormat format = ValueFormat::Auto,
              ColumnType column = ColumnType::Unknown) {
    const Definition d{"x", contents, type, column};
    return FormatValue(&d, format);
}

TEST(ValueFormat, AutoFollowsTheDeclaredType) {
    EXPECT_EQ(Shown("45366", kFieldTypeDate), QStringLiteral("15/03/2024"));
    // A fraction of .395 day is 9.48 hours, that is 9 h 28.8 min. Minutes are cut, not rounded, so
    // the time is 09:28, not 09:29.
    EXPECT_EQ(Shown("45365.395", kFieldTypeDate), QStringLiteral("14/03/2024 09:28"));
    EXPECT_EQ(Shown("True", kFieldTypeBoolean), QString::fromUtf8("Sì"));
    EXPECT_EQ(Shown("False", kFieldTypeBoolean), QStringLiteral("No"));
    EXPECT_EQ(Shown("48.5", kFieldTypeNumeric), QStringLiteral("48,5"));
    EXPECT_EQ(Shown("Via Giuseppe Verdi, 14", kFieldTypeText), QStringLiteral("Via Giuseppe Verdi, 14"));
    // A missing definition prints as an empty string rather than failing.
    EXPECT_EQ(FormatValue(nullptr, ValueFormat::Auto), QString());
}

TEST(ValueFormat, TheColumnTypeWinsOverTheTextAValueHappensToHave) {
    // Money comes as text, with or without decimals; each prints as money.
    EXPECT_EQ(Shown("129", kFieldTypeText, ValueFormat::Auto, ColumnType::Currency), QStringLiteral("129,00"));
    EXPECT_EQ(Shown("123456.78", kFieldTypeText, ValueFormat::Auto, ColumnType::Currency),
              QStringLiteral("123.456,78"));
    EXPECT_EQ(Shown("True", kFieldTypeText, ValueFormat::Auto, ColumnType::Boolean), QString::fromUtf8("Sì"));
    EXPECT_EQ(Shown("25/03/2024 09:30:00", kFieldTypeText, ValueFormat::Auto, ColumnType::Date),
              QStringLiteral("25/03/2024 09:30"));
    EXPECT_EQ(Shown("0", kFieldTypeText, ValueFormat::YesNo), QStringLiteral("No"));
    // An empty value under a Currency column stays empty instead of printing as a zero amount.
    EXPECT_EQ(Shown("", kFieldTypeText, ValueFormat::Auto, ColumnType::Currency), QString());
    // Alignment follows the resolved format, so the same text "7" goes right under Currency and
    // left under Text.
    EXPECT_EQ(AlignFor(ResolvedFormat({"x", "7", kFieldTypeText, ColumnType::Currency})), Align::Right);
    EXPECT_EQ(AlignFor(ResolvedFormat({"x", "7", kFieldTypeText, ColumnType::Text})), Align::Left);
}

TEST(ValueFormat, ChosenFormatsAndTextsThatDoNotFitThem) {
    EXPECT_EQ(Shown("1234.5", kFieldTypeText, ValueFormat::Amount), QStringLiteral("1.234,50"));
    EXPECT_EQ(Shown("-0.5", kFieldTypeText, ValueFormat::Amount), QStringLiteral("-0,50"));
    // A text that is not a number is printed as it stands, even when Amount is asked for.
    EXPECT_EQ(Shown("n.d.", kFieldTypeText, ValueFormat::Amount), QStringLiteral("n.d."));
    EXPECT_EQ(Shown("45366", kFieldTypeNumeric, ValueFormat::Date), QStringLiteral("15/03/2024"));
    EXPECT_EQ(Shown("15/03/2024", kFieldTypeText, ValueFormat::Date), QStringLiteral("15/03/2024"));
    EXPECT_EQ(Shown("45366", kFieldTypeDate, ValueFormat::Text), QStringLiteral("45366"));
    // ParseNumber rejects the comma-decimal form as it is printed, and it rejects the empty
    // string.
    EXPECT_FALSE(ParseNumber("1.234,5"));
    EXPECT_FALSE(ParseNumber(""));
}

TEST(ValueFormat, ValuesPrintAsTheDatabaseHoldsThem) {
    struct Row {
        const char* contents;
        std::int32_t type;
        ColumnType column;
        const char* printed;
    };
    const Row rows[] = {
        // Money: cents, or the ten-thousandths a Currency keeps; never rounded to cents.
        {"9.8765", kFieldTypeText, ColumnType::Currency, "9,8765"},
        {"0.0001", kFieldTypeText, ColumnType::Currency, "0,0001"},
        {"0.005", kFieldTypeText, ColumnType::Currency, "0,005"},
        {"-1234.5", kFieldTypeText, ColumnType::Currency, "-1.234,50"},
        {"9999999.9999", kFieldTypeText, ColumnType::Currency, "9.999.999,9999"},
        // A Double shown as money: a half away from zero at the fourth decimal.
        {"0.99995", kFieldTypeNumeric, ColumnType::Unknown, "1,00"},
        {"-0.00005", kFieldTypeNumeric, ColumnType::Unknown, "-0,0001"},
        {"1.5E-10", kFieldTypeNumeric, ColumnType::Unknown, "0,00"},
        // Dates with the minutes they hold, seconds dropped, never the next minute or day.
        {"45351.99998842592", kFieldTypeDate, ColumnType::Unknown, "29/02/2024 23:59"},
        {"29/02/2024 23:59:59", kFieldTypeText, ColumnType::Date, "29/02/2024 23:59"},
        {"45365.395833333336", kFieldTypeDate, ColumnType::Unknown, "14/03/2024 09:30"},
        {"31/03/2024 02:30:00", kFieldTypeText, ColumnType::Date, "31/03/2024 02:30"},
        {"45366.020833333336", kFieldTypeDate, ColumnType::Unknown, "15/03/2024 00:30"},
        // A time alone.
        {"0.020833333333333332", kFieldTypeDate, ColumnType::Unknown, "00:30"},
        {"30/12/1899 00:30:00", kFieldTypeText, ColumnType::Date, "00:30"},
        {"29/12/1899 12:00:00", kFieldTypeText, ColumnType::Date, "29/12/1899 12:00"},
        {"-1", kFieldTypeText, ColumnType::Boolean, "S\xc3\xac"},
        {"0", kFieldTypeBoolean, ColumnType::Unknown, "No"},
    };
    for (const Row& row : rows) {
        // Numeric-declared rows are asked as Amount, which is where the fourth-decimal rounding
        // applies. All other rows use Auto.
        const bool amount = row.type == kFieldTypeNumeric;
        EXPECT_EQ(Shown(row.contents, row.type, amount ? ValueFormat::Amount : ValueFormat::Auto, row.column),
                  QString::fromUtf8(row.printed))
            << row.contents;
    }
}

// digits defaults to 15, the significant digits a double holds. The float row passes 7 so that
// 0.1f prints as 0,1.
FieldValue Typed(FieldValue::Kind kind, double number, std::int64_t integer = 0, int digits = 15) {
    FieldValue v;
    v.kind = kind;
    v.number = number;
    v.integer = integer;
    v.digits = digits;
    return v;
}

TEST(ValueFormat, TypedValuesPrintPlainWithTheDigitsTheyHoldAndDatesNeverMoveForward) {
    using K = FieldValue::Kind;
    // 86399.6 s into the day is 23:59:59.6. It must print as 23:59 and never carry into the next
    // day.
    const double lastSecond = 45458 + (86399.6 / 86400);   // 15/06/2024 23:59:59.6
    const struct {
        FieldValue value;
        ColumnType column;
        const char* printed;
    } rows[] = {
        {Typed(K::Number, 1e-5), ColumnType::Number, "0,00001"},
        {Typed(K::Number, 1e20), ColumnType::Number, "100.000.000.000.000.000.000"},
        {Typed(K::Number, 0.1 + 0.2), ColumnType::Number, "0,3"},
        {Typed(K::Number, 1234567.5), ColumnType::Number, "1.234.567,5"},
        {Typed(K::Number, 0.1f, 0, 7), ColumnType::Number, "0,1"},
        {Typed(K::Integer, 0, 2147483647), ColumnType::Integer, "2147483647"},
        {Typed(K::Currency, 0, INT64_MAX), ColumnType::Currency, "922.337.203.685.477,5807"},
        {Typed(K::Currency, 0, INT64_MIN + 1), ColumnType::Currency, "-922.337.203.685.477,5807"},
        {Typed(K::Currency, 0, 1234567890123456700), ColumnType::Currency, "123.456.789.012.345,67"},
        {Typed(K::Currency, 0, 12345000), ColumnType::Currency, "1.234,50"},   // cents, whatever the column says
        {Typed(K::Date, lastSecond), ColumnType::Date, "15/06/2024 23:59"},
        {Typed(K::Date, 45458 + (10 * 3600 + 30 * 60 + 59.6) / 86400), ColumnType::Date, "15/06/2024 10:30"},
        {Typed(K::Date, -1 - (86399.6 / 86400)), ColumnType::Date, "29/12/1899 23:59"},
        {Typed(K::Boolean, 0, 1), ColumnType::Boolean, "S\xc3\xac"},
    };
    for (const auto& row : rows) {
        Definition d{"x", "ignored", kFieldTypeText, row.column};
        d.value = row.value;
        EXPECT_EQ(FormatValue(&d, ValueFormat::Auto), QString::fromUtf8(row.printed)) << row.printed;
        // Without a column type, the value's own kind must give the same text.
        d.column = ColumnType::Unknown;   // the value's own type decides alike
        EXPECT_EQ(FormatValue(&d, ValueFormat::Auto), QString::fromUtf8(row.printed)) << row.printed;
    }
    EXPECT_EQ(DateText(lastSecond), QStringLiteral("15/06/2024 23:59"));
    // A shortfall of 1e-10 day, under 9 microseconds, counts as midnight of the next day with no
    // time shown. The 0.4 s shortfall above does not.
    EXPECT_EQ(DateText(45459 - 1e-10), QStringLiteral("16/06/2024"));   // midnight, a rounding short of it
    Definition underText{"x", "1e-05", kFieldTypeText, ColumnType::Text};
    underText.value = Typed(K::Number, 1e-5);
    // A typed value decides over a Text column and its text contents "1e-05".
    EXPECT_EQ(FormatValue(&underText, ValueFormat::Auto), QStringLiteral("0,00001"));
}

TEST(ValueFormat, ATextThatOnlyStartsLikeANumberOrADateWithItsTimeAskedAsAnotherFormatKeepsAll) {
    // Neither printed nor summed as the number it starts with.
    EXPECT_EQ(Shown("12abc", kFieldTypeNumeric), QStringLiteral("12abc"));
    EXPECT_EQ(Shown("12abc", kFieldTypeText, ValueFormat::Amount), QStringLiteral("12abc"));
    ColumnSum sum;
    sum.Add("12abc");
    // A text that only starts with digits adds nothing to a total, so the sum stays "0".
    EXPECT_EQ(sum.Text(), "0");
    // A date and time under a text column, or in a box of numbers, keeps its time.
    const double serial = 45458 + (10 * 3600 + 30 * 60) / 86400.0;
    Definition date{"x", "ignored", kFieldTypeText, ColumnType::Text};
    date.value = Typed(FieldValue::Kind::Date, serial);
    // A typed date keeps its date and time under every one of these formats.
    for (const ValueFormat format : {ValueFormat::Auto, ValueFormat::Text, ValueFormat::Number, ValueFormat::Amount})
        EXPECT_EQ(FormatValue(&date, format), QStringLiteral("15/06/2024 10:30")) << FormatName(format);
}

TEST(ValueFormat, DatesPrintTheDayAndMinuteTheyHoldWhateverFractionOfASecondFollows) {
    // at builds a serial from a day and the seconds into it: 52200 s is 14:30.
    const auto at = [](double day, double seconds) { return day + seconds / 86400; };
    const struct {
        double serial;
        const char* printed;
    } rows[] = {
        {at(45458, 86399.9996), "15/06/2024 23:59"},   // no carry into the next day
        {at(45657, 86399.9999), "31/12/2024 23:59"},
        {at(45473, 52200), "30/06/2024 14:30"},        // stored a noise short of the minute
        {at(45473, 86340), "30/06/2024 23:59"},
        {at(2958465, 52200), "31/12/9999 14:30"},
        {at(0, 52200), "14:30"},
        {-1 - 52200.0 / 86400, "29/12/1899 14:30"},
        {3e9, "3000000000"},                           // no day: the number as stored
    };
    for (const auto& row : rows) EXPECT_EQ(DateText(row.serial), QString::fromUtf8(row.printed)) << row.printed;
}

TEST(ValueFormat, LineBreaksStartNewLinesAndTabsAreBlanks) {
    testing_support::EnsureQtApplication();
    // The tab becomes a blank, and both "\r\n" and "\n" start new lines. The blank line between
    // breaks stays as an empty string, and the final break adds no empty last line.
    EXPECT_EQ(WrapLines(QStringLiteral("Prima\triga\r\nSeconda riga\n\nQuarta\r\n"), 200, 10, false),
              (QStringList{QStringLiteral("Prima riga"), QStringLiteral("Seconda riga"), QString(),
                           QStringLiteral("Quarta")}));
    EXPECT_EQ(WithBlanks(QStringLiteral("Prima\triga\r\nSeconda")), QStringLiteral("Prima riga Seconda"));
}

TEST(ValueFormat, AWordWiderThanTheLineBreaksIntoTheFullestPiecesThatFit) {
    testing_support::EnsureQtApplication();
    QString word;
    // 700 letters with no blank make one word. The narrow i and wide W mixed in give the pieces
    // uneven widths, so the fullest-fit rule is tested on more than one width.
    for (int i = 0; i < 700; ++i) word += QLatin1Char("ABCDEFGHIJ0123456789iW"[i % 22]);
    const double width = 60;
    const QStringList lines = WrapLines(QStringLiteral("Prima ") + word + QStringLiteral(" dopo"), width, 10, false);
    ASSERT_GE(lines.size(), 4);
    // The long word cannot follow "Prima" on its line, so "Prima" stands alone.
    EXPECT_EQ(lines.front(), QStringLiteral("Prima"));
    QString joined;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        EXPECT_LE(TextWidth(lines[i], 10, false), width) << i;
        joined += lines[i];
        // No letter of the next piece would have fitted on this one.
        if (i + 1 < lines.size() - 1) {
            EXPECT_GT(TextWidth(lines[i] + lines[i + 1].left(1), 10, false), width) << i;
        }
    }
    EXPECT_TRUE(joined.startsWith(word)) << "every letter once, in order";
    EXPECT_TRUE(lines.back().endsWith(QStringLiteral(" dopo")) || lines.back() == QStringLiteral("dopo"));
    // A letter outside the basic plane is never cut in two.
    const QString pair = QString::fromUtf8("\xF0\x9F\x98\x80");
    for (const QString& line : WrapLines(pair.repeated(40), 8, 10, false)) {
        EXPECT_EQ(line.size() % 2, 0) << line.size();
        EXPECT_FALSE(line.front().isLowSurrogate());
    }
}

TEST(ValueFormat, AWrappedCellStopsAtItsBoxAndSaysItOverflows) {
    testing_support::EnsureQtApplication();
    const CellStyle style;
    // The box is two line heights tall, so only two of the three lines fit and the third sets
    // overflow.
    const FittedCell cell = WrapIntoBox(QStringLiteral("uno\ndue\ntre"), QPointF(0, 0), 200, 2 * LineHeight(style.fontSize), style);
    EXPECT_EQ(cell.texts.size(), 2u);
    EXPECT_TRUE(cell.overflow);
}

TEST(ColumnSumTest, TotalsAreExactSumsOfTheValues) {
    const auto total = [](std::initializer_list<const char*> values) {
        ColumnSum sum;
        for (const char* v : values) sum.Add(v);
        return sum.Text();
    };
    // Money in whole ten-thousandths: the half cent is kept, Null and texts add nothing.
    EXPECT_EQ(total({"9876543.21", "-1234.5", "0", "0.005", "", "n.d."}), "9875308.715");
    // Summed in doubles this would be 0.6000000000000001. In ten-thousandths it is exactly 0.6.
    EXPECT_EQ(total({"0.1", "0.2", "0.3"}), "0.6");
    // Beyond four decimals or 64 bits: a compensated sum loses nothing a double can hold.
    EXPECT_EQ(total({"0.00001", "0.00001", "0.00001"}), "0.00003");
    // A plain double loses the 1 when it is added to 1E+16. The compensated sum carries it, so the
    // total is 1.
    EXPECT_EQ(total({"1E+16", "1", "-1E+16"}), "1");
    EXPECT_EQ(total({}), "0");
    // A large amount keeps its ten-thousandths; one past 64 bits of them is a double.
    EXPECT_EQ(total({"123456789012.3456", "0"}), "123456789012.3456");
    // 1E+15 is 1E+19 ten-thousandths, past the int64 maximum of about 9.22E+18, so the total is
    // kept as a double.
    EXPECT_EQ(total({"1E+15", "0"}), "1000000000000000");
    // Money past the Currency range has no exact total, unless it comes back within it.
    const auto past = [](std::initializer_list<const char*> values) {
        ColumnSum sum;
        for (const char* v : values) sum.Add(v);
        return sum.PastCurrencyRange();
    };
    // Three near-maximum amounts go past the Currency range. The next case dips below it by only
    // 1.
    EXPECT_TRUE(past({"922337203685477.5", "922337203685477.5", "922337203685477.5"}));
    EXPECT_TRUE(past({"-922337203685477.5", "-1"}));
    // The total comes back within range, so it stays exact money.
    EXPECT_FALSE(past({"922337203685477.5", "922337203685477.5", "-922337203685477.5"}));
    EXPECT_EQ(total({"922337203685477.5", "922337203685477.5", "-922337203685477.5"}), "922337203685477.5");
    // 0.00001 has five decimals, so the total is a double and no Currency range applies.
    EXPECT_FALSE(past({"0.00001", "922337203685477.5"})) << "a double sum, no money";
}

} // namespace
