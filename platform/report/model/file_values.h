#pragma once
// Values read from a layout file, each checked as it is read: one of the
// wrong type, outside its range or missing is named ("il valore di x del
// testo n. 2 non è un numero") and a default taken meanwhile, so that the
// caller shows the file as it was typed or tells why it cannot.
#include <optional>
#include <string>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace report::json {

// The longest text a layout may hold (a fixed text, a caption, a title): far
// above any real layout's, short enough for the designer to draw at once.
inline constexpr qsizetype kMaxTextLength = 32768;

class FileValues {
public:
    // complete: a file of the format this program writes, which holds every
    // value marked always; an older one may lack them.
    explicit FileValues(bool complete) : complete_(complete) {}

    // Each reads key of o, an object named by owner ("del testo n. 2");
    // fallback when it is missing or wrong.
    double Number(const QJsonObject& o, const char* key, const std::string& owner, double fallback, double min,
                  double max, bool always = true);
    std::string Text(const QJsonObject& o, const char* key, const std::string& owner, bool always = true,
                     qsizetype maxLength = kMaxTextLength);
    bool Flag(const QJsonObject& o, const char* key, const std::string& owner, bool always = true);
    // A name out of a fixed set (a kind, a format): known says whether it is one.
    std::string Name(const QJsonObject& o, const char* key, const std::string& owner, bool (*known)(const std::string&),
                     const std::string& fallback, bool always = true);
    QJsonArray List(const QJsonObject& o, const char* key, const std::string& owner, bool always = true);
    // Nothing when missing or no object: its own values are then not looked for.
    std::optional<QJsonObject> Object(const QJsonObject& o, const char* key, const std::string& owner,
                                      bool always = true);
    // An element of a list, itself an object, named by owner; nothing when it is none.
    std::optional<QJsonObject> Element(const QJsonValue& value, const std::string& owner);

    // Whether o holds key; a missing one is told when the file must hold it.
    bool Has(const QJsonObject& o, const char* key, const std::string& owner, bool always = true);

    void Tell(std::string problem);
    bool Clean() const { return count_ == 0; }
    // The problems one a line, the first ten, then how many more.
    std::string Told() const;

private:
    // The value at key, or undefined after Has.
    QJsonValue Present(const QJsonObject& o, const char* key, const std::string& owner, bool always);

    bool complete_;
    std::vector<std::string> problems_;
    int count_ = 0;
};

// The start of what is told of a value: ValueOf("x", "del testo n. 2") is
// "il valore di x del testo n. 2".
std::string ValueOf(const char* key, const std::string& owner);
// A wrong value shown in what is told: its first 40 characters, quoted in brackets.
std::string Cited(const QString& text);

// The owner of a list's element: Nth("del testo", 1) is "del testo n. 2".
std::string Nth(const char* owner, std::size_t index);

} // namespace report::json
