/*
 * Reads typed values out of QJsonObject keys and records each value that is missing, of the wrong
 * type, too long or out of range as an Italian sentence, returning a fallback in its place. Every
 * reader goes through Present, which uses Has to report a missing key only when the value is
 * marked always and the file is complete. Tell keeps the first ten messages but counts all of
 * them. Told joins them for display, and Clean reports whether any were told.
 */
#include "report/model/file_values.h"

#include <QString>

namespace report::json {

namespace {

// Only this many messages are kept as text; later ones only raise the count that Told adds at the
// end.
constexpr std::size_t kToldProblems = 10;

// Twelve significant digits in 'g' form, so 297 shows as "297", with no trailing zeros.
std::string Shown(double value) { return QString::number(value, 'g', 12).toStdString(); }

} // namespace

std::string ValueOf(const char* key, const std::string& owner) {
    return "il valore di " + std::string(key) + " " + owner;
}

std::string Cited(const QString& text) { return "(\"" + text.left(40).toStdString() + "\")"; }

std::string Nth(const char* owner, std::size_t index) {
    return std::string(owner) + " n. " + std::to_string(index + 1);
}

void FileValues::Tell(std::string problem) {
    // A problem past the tenth is dropped but still counted, so Clean stays false.
    if (problems_.size() < kToldProblems) problems_.push_back(std::move(problem));
    ++count_;
}

std::string FileValues::Told() const {
    std::string text;
    for (const std::string& problem : problems_) text += (text.empty() ? "" : "\r\n") + problem;
    // With 13 problems told, ten lines are kept, and the text ends with "e altri 3 valori non
    // validi".
    if (count_ > static_cast<int>(problems_.size()))
        text += "\r\ne altri " + std::to_string(count_ - static_cast<int>(problems_.size())) + " valori non validi";
    return text;
}

bool FileValues::Has(const QJsonObject& o, const char* key, const std::string& owner, bool always) {
    if (o.contains(QLatin1String(key))) return true;
    // A missing optional key, or any missing key in an older file, is not told here.
    if (always && complete_) Tell("manca il valore di " + std::string(key) + " " + owner);
    return false;
}

QJsonValue FileValues::Present(const QJsonObject& o, const char* key, const std::string& owner, bool always) {
    return Has(o, key, owner, always) ? o.value(QLatin1String(key)) : QJsonValue(QJsonValue::Undefined);
}

double FileValues::Number(const QJsonObject& o, const char* key, const std::string& owner, double fallback,
                          double min, double max, bool always) {
    const QJsonValue value = Present(o, key, owner, always);
    // The second test below avoids telling the same missing key twice, because Has has already
    // told it for a complete file when always is set.
    if (value.isUndefined()) {
        // An older file may lack it, unless the default does not fit where it would stand.
        if (!(fallback >= min && fallback <= max) && !(always && complete_))
            Tell("manca il valore di " + std::string(key) + " " + owner);
        return fallback;
    }
    if (!value.isDouble()) {
        Tell(ValueOf(key, owner) + " non è un numero");
        return fallback;
    }
    const double number = value.toDouble();
    // Written as a negated range test, so a NaN fails it as well.
    if (!(number >= min && number <= max)) {
        Tell(ValueOf(key, owner) + " (" + Shown(number) + ") è fuori dai limiti " + Shown(min) + "-" + Shown(max));
        return fallback;
    }
    return number;
}

std::string FileValues::Text(const QJsonObject& o, const char* key, const std::string& owner, bool always,
                             qsizetype maxLength) {
    const QJsonValue value = Present(o, key, owner, always);
    if (value.isUndefined()) return {};
    if (!value.isString()) {
        Tell(ValueOf(key, owner) + " non è un testo");
        return {};
    }
    const QString text = value.toString();
    // size counts the QString's UTF-16 code units. An overlong text yields empty, not a shortened
    // one.
    if (text.size() > maxLength) {
        Tell(ValueOf(key, owner) + " è lungo " + std::to_string(text.size()) + " caratteri (al massimo " +
             std::to_string(maxLength) + ")");
        return {};
    }
    return text.toStdString();
}

bool FileValues::Flag(const QJsonObject& o, const char* key, const std::string& owner, bool always) {
    const QJsonValue value = Present(o, key, owner, always);
    if (value.isUndefined()) return false;
    if (!value.isBool()) Tell(ValueOf(key, owner) + " non è true o false");
    // A non-boolean is told, and toBool(false) then reads it as false.
    return value.toBool(false);
}

std::string FileValues::Name(const QJsonObject& o, const char* key, const std::string& owner,
                             bool (*known)(const std::string&), const std::string& fallback, bool always) {
    const QJsonValue value = Present(o, key, owner, always);
    if (value.isUndefined()) return fallback;
    // The conversion runs before the type check: a non-string gives an empty name, which the test
    // below never accepts.
    const std::string name = value.toString().toStdString();
    if (value.isString() && known(name)) return name;
    Tell(ValueOf(key, owner) + (value.isString() ? " " + Cited(value.toString()) + " non è tra quelli ammessi"
                                            : std::string(" non è un testo")));
    return fallback;
}

QJsonArray FileValues::List(const QJsonObject& o, const char* key, const std::string& owner, bool always) {
    const QJsonValue value = Present(o, key, owner, always);
    if (!value.isUndefined() && !value.isArray()) Tell(ValueOf(key, owner) + " non è un elenco");
    // An absent key or a value that is not an array both yield an empty QJsonArray.
    return value.toArray();
}

std::optional<QJsonObject> FileValues::Object(const QJsonObject& o, const char* key, const std::string& owner,
                                              bool always) {
    const QJsonValue value = Present(o, key, owner, always);
    if (value.isUndefined()) return std::nullopt;
    if (value.isObject()) return value.toObject();
    Tell(ValueOf(key, owner) + " non è un oggetto");
    return std::nullopt;
}

std::optional<QJsonObject> FileValues::Element(const QJsonValue& value, const std::string& owner) {
    if (value.isObject()) return value.toObject();
    // Here owner names the element itself, so a Nth result gives "il valore del testo n. 2 non è
    // un oggetto".
    Tell("il valore " + owner + " non è un oggetto");
    return std::nullopt;
}

} // namespace report::json
