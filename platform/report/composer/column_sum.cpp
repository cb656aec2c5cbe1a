/*
 * Sums a column two ways at once. While every value has at most four decimals, it keeps an exact
 * int64 count of ten-thousandths, carrying overflow in wraps_. It always also keeps a
 * Neumaier-compensated double sum. Total and Text use the exact figure while it still fits a
 * Currency, and the double otherwise.
 */
#include "report/composer/column_sum.h"

#include <cmath>
#include <charconv>
#include <optional>

#include "winfs/error_descriptions.h"
#include "winfs/error_numbers.h"

namespace report {

namespace {

// As many digits as a double holds, the engine's own text form of one.
constexpr int kDoubleDigits = 15;
constexpr int kCurrencyPlaces = 4;

} // namespace

void ColumnSum::Add(const std::string& contents) {
    if (const std::optional<Decimal> value = ParseDecimal(contents)) Add(*value);
}

void ColumnSum::Add(const Decimal& value) {
    if (exact_) {
        // Counted past 64 bits too, so that only the total must fit a Currency.
        const std::optional<std::int64_t> scaled = ToTenThousandths(value);
        // The builtin stores the wrapped sum, and wraps_ records the carry. Later values that
        // bring the total back into range therefore leave wraps_ at 0 and the total exact again.
        if (scaled && __builtin_add_overflow(tenThousandths_, *scaled, &tenThousandths_)) wraps_ += *scaled > 0 ? 1 : -1;
        exact_ = scaled.has_value();
        // A value of at most four decimals that fails to scale must be past 64 bits, so money has
        // left the Currency range.
        pastRange_ = !exact_ && value.scale <= kCurrencyPlaces;
    }
    // Not strtod: the program's locale may want a decimal comma.
    const std::string plain = PlainText(value);
    double x = 0;
    std::from_chars(plain.data(), plain.data() + plain.size(), x);
    const double t = sum_ + x;
    // The Neumaier step: whichever operand is larger in magnitude, the low bits the other lost in
    // t are kept in lost_.
    lost_ += std::fabs(sum_) >= std::fabs(x) ? (sum_ - t) + x : (x - t) + sum_;
    sum_ = t;
}

bool ColumnSum::Exact() const {
    // Exact only when every value scaled and the overflow carries cancel out.
    return exact_ && wraps_ == 0;
}

bool ColumnSum::PastCurrencyRange() const {
    return pastRange_ || (exact_ && !Exact());
}

FieldValue ColumnSum::Total() const {
    FieldValue total;
    if (Exact()) {
        total.kind = FieldValue::Kind::Currency;
        total.integer = tenThousandths_;
    } else {
        total.kind = FieldValue::Kind::Number;
        total.number = sum_ + lost_;
        total.digits = kDoubleDigits;
    }
    return total;
}

std::string PastRangeSentence(const std::string& box) {
    return box + ": Errore nr. " + std::to_string(vb::kOverflow) + " - " + vb::Describe(vb::kOverflow) +
           " Il totale supera 922.337.203.685.477,5807 e non si stampa (###)";
}

std::string ColumnSum::Text() const {
    // Without an exact figure, the double is written at 15 significant digits and read back as a
    // Decimal, giving the plain "." form. Unreadable text gives "0".
    if (Exact()) return PlainText(FromTenThousandths(tenThousandths_));
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, sum_ + lost_, std::chars_format::general, kDoubleDigits);
    const std::optional<Decimal> total = ParseDecimal(std::string(text, written.ptr));
    return total ? PlainText(*total) : "0";
}

} // namespace report
