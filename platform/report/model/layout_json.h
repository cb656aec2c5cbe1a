#pragma once
// JSON forms of the page part's drawn objects and of the text items' font, shared by the layout file's reader and writer.
#include <QJsonObject>

#include "report/model/file_values.h"
#include "report/model/layout.h"

namespace report::json {

QString Q(const std::string& text);

QJsonObject ToJson(const Shape& shape);
// Read as the file holds them, each value checked within the page (values
// tells what is not); owner names the object ("dell'oggetto grafico n. 1").
Shape ShapeFrom(const QJsonObject& o, const std::string& owner, double pageWidth, double pageHeight,
                FileValues& values);

QJsonObject ToJson(const Margins& margins);
Margins MarginsFrom(const QJsonObject& o, double pageWidth, double pageHeight, FileValues& values);

// The font family and italic of a text item.
void WriteTextStyle(QJsonObject& o, const HeaderItem& item);
void ReadTextStyle(const QJsonObject& o, const std::string& owner, HeaderItem& item, FileValues& values);

} // namespace report::json
