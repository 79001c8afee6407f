// The enumerations of attribute definitions and label positions; each is
// stored as a 32-bit integer.
#pragma once

namespace Attribute {

// The kind of value an attribute holds.
enum AttrType : int {
    RefAttr = 0,       // a reference to a symbol by symbol code
    MarkerAttr = 1,
    AzimuthAttr = 2,   // degrees
    CellAttr = 3,      // a map cell name, held as text
    IntAttr = 4,
    FloatAttr = 5,
    IntervalAttr = 6,
    TextAttr = 7,
};

// The kind of the admissible values of a definition, and of an interval.
enum IntervalType : int {
    NoArray = 0,
    EnumArray = 1,          // a list of values
    ClosedInterval = 2,     // from a lower to an upper bound
    OpenInterval = 3,       // above a lower and below an upper bound
    LeftOpenInterval = 4,   // at most an upper bound
    RightOpenInterval = 5,  // at least a lower bound
    DeltaInterval = 6,      // a centre plus or minus a half-width
    NumberInterval = 7,     // one number
    TextArray = 8,
};

// Flag bits of a definition.
enum AttrInfoFlags : int {
    AngleAttr = 1,  // the attribute gives the symbol's rotation
};

// Where a label stands around its symbol.
enum AttrPosition : int {
    InvalidPosition = 0,
    NW = 1,
    NN = 2,
    NE = 3,
    EE = 4,
    SE = 5,
    SS = 6,
    SW = 7,
    WW = 8,
    AboveLine = 9,
    UnderLine = 10,
    OnLine = 11,
    Ref = 12,
    InsidePoly = 13,
    OnPolyBorder = 14,
};

} // namespace Attribute
