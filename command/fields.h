#pragma once

#include <QStringView>

#include <span>

namespace garno7 {

enum class FieldRole {
    Input,  // typed by the user
    Fixed,  // fixed design parameter, read-only
    Result, // written by Calcular, read-only
};

// Places and sizes in twips from the top left corner of the window's client
// area; 15 twips make one pixel at 96 dots per inch.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// One of the window's 34 text fields with its caption. A Greek caption
// ("γf") is drawn as two labels: the letter, top-aligned with the field, and
// the subscript below and right of it.
struct FieldSpec {
    QStringView name;    // object name, e.g. u"txtBe"
    QStringView caption; // as the user reads it, e.g. u"Be(cm)" or u"γf"
    QStringView tooltip; // on the caption (on the letter of a Greek one); empty for none
    FieldRole role = FieldRole::Input;
    QStringView initialText; // fixed parameters only
    TwipRect field;
    TwipRect captionBox;   // the whole caption, or the Greek letter
    TwipRect subscriptBox; // Greek captions only; empty otherwise
    bool tooltipOnField = false;

    bool isGreek() const { return subscriptBox.width > 0; }
};

// The fields in grid order (rows top to bottom, columns left to right), which
// is also the Tab order of the inputs.
std::span<const FieldSpec> fieldTable();

// nullptr when no field has that name.
const FieldSpec *findField(QStringView name);

} // namespace garno7
