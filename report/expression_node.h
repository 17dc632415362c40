#pragma once

// The node of an Expression's tree, shared by the files that build and
// print expressions (worked_figures.cpp) and that give figures their digits
// (figure_digits.cpp); nothing outside report/ sees it.

#include "report/worked_figures.h"

#include <memory>

namespace garno7 {

struct Expression::Node {
    enum class Kind {
        Constant,
        Figure,
        Pi,
        Add,
        Subtract,
        Multiply,
        Divide,
        Square,
        TwoThirds,
        NearestInteger,
        Sine,
        Maximum,
        Minimum,
        Absolute,
        Ceiling,
        Floor,
    };
    Kind kind = Kind::Constant;
    double constant = 0;
    FigureId figure = -1;
    std::shared_ptr<const Node> left;
    std::shared_ptr<const Node> right;
};

} // namespace garno7
