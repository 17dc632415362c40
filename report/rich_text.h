#pragma once

// Text with the few styles a calculation report needs: symbols with their
// subscripts (f<sub>ck</sub>, γ<sub>f</sub>, A<sub>s,mín</sub>), a power's
// exponent, bold results. The document turns runs into character formats;
// tests read the plain text.

#include <QList>
#include <QString>
#include <QStringView>

namespace garno7 {

enum RunStyle : unsigned {
    kPlain = 0,
    kBold = 1,
    kItalic = 2,
    kSubscript = 4,
    kSuperscript = 8,
};

struct TextRun {
    QString text;
    unsigned style = kPlain;
};

class RichText {
public:
    RichText() = default;
    explicit RichText(const QString &text, unsigned style = kPlain);

    RichText &operator+=(const RichText &other);
    RichText &operator+=(const QString &text) { return *this += RichText(text); }
    friend RichText operator+(RichText left, const RichText &right) { return left += right; }
    friend RichText operator+(RichText left, const QString &right) { return left += right; }

    // Every run with `style` added: a result in bold.
    RichText styled(unsigned style) const;

    const QList<TextRun> &runs() const { return runs_; }
    bool isEmpty() const { return runs_.isEmpty(); }

    // As it reads when copied from the page: subscripts run on ("As,mín"),
    // an exponent reads "^(2/3)".
    QString plainText() const;

private:
    QList<TextRun> runs_;
};

// A symbol of the calculation with its subscript: "fck" is f with "ck"
// below, "As,mín" is A with "s,mín", "s,livre" is s with "livre". One-letter
// symbols and "cob" (an abbreviation, not a letter with an index) stay whole.
RichText symbolText(QStringView symbol);

// Whether `word` is a symbol the report writes with a subscript: one of the
// quantities' symbols or of the report's own intermediate values.
bool isSymbol(QStringView word);

// `text` with no line break where a reader would not break it: a space after
// a number (or its %) that is followed by its unit or symbol becomes a
// no-break space ("20 mm", "0,4 % Ap"), and a word joiner follows a slash or a middle dot
// inside a term ("kN/cm²", "Nl·Abar"). Spaces around operators stay: a long
// formula breaks there.
QString keptTogether(QStringView text);

// A formula or a rule as plain text ("Nl·Abar ≥ máx(0,15 Nd/fyd; 0,4 % Ap)")
// with its symbols subscripted and each space after a number made a no-break
// space, so that a number never parts from the unit or symbol it goes with.
RichText formulaText(QStringView text);

} // namespace garno7
