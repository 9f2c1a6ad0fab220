#include "ui/look.hpp"

#include <QStringList>

namespace tarifolux {

QFont boldArial(double pointSize, bool underline) {
    QFont font;
    font.setFamilies(
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setPointSizeF(pointSize);
    font.setBold(true);
    font.setUnderline(underline);
    return font;
}

}  // namespace tarifolux
