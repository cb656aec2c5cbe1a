#pragma once
// What the designer says when an edit stops short of where it was taken:
// every way of placing stops at the margins, and says so.
#include <QString>

namespace report {

inline QString MovedToMargin() {
    return QStringLiteral("L'oggetto è al margine della pagina: non si sposta oltre.");
}

inline QString WidenedToMargin() {
    return QStringLiteral("L'oggetto è al margine della pagina: non si allarga oltre.");
}

// A column widens into the next one's room, down to that one's least width.
inline QString NextColumnAtLeast() {
    return QStringLiteral("La colonna seguente è alla larghezza minima: questa non si allarga oltre.");
}

inline QString ColumnAtLeast() {
    return QStringLiteral("La colonna è alla larghezza minima: non si restringe oltre.");
}

} // namespace report
