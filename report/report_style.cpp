#include "report/report_style.h"

using namespace Qt::StringLiterals;

namespace garno7 {

void withoutLigatures(QFont &font)
{
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
}

QFont reportFont(double pointSize)
{
    QFont font(kFontFamily, 1);
    font.setPointSizeF(pointSize);
    withoutLigatures(font);
    return font;
}

QString programLine()
{
    return u"GARNO7 %1 — Memória de cálculo — estaca escavada em argila"_s.arg(QString::fromLatin1(GARNO7_VERSION));
}

} // namespace garno7
