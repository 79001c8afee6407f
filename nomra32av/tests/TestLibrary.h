// A small library written through the model for the cases the sample does not
// hold: negative start delays, flipped markers, diagonal hatches, fill flags,
// colour ramps and composites with a part missing.
#pragma once

#include <string>

namespace testlib {

enum Code : unsigned {
    kDelayedLine = 10,   // layers with start delays -100 and 50; begin and end markers
    kMarkers = 20,       // two marker layers: 500 high, 300 wide, the second flipped
    kFills = 30,         // grid type 4 (period 1000, flags 5) then grid type 2 (flags 0)
    kRampFill = 40,      // a solid fill on ramp 9000
    kPlainLine = 50,     // one plain line, no ramp
    kComposite = 60,     // fill 30, outline 10
    kNoOutline = 61,     // fill 30, outline code not in the library
    kNoGraphics = 70,    // a symbol whose graphics id names nothing
};

constexpr unsigned kRamp = 9000;
// Ramp colours: steps go from the second (blue) towards the first (red).
constexpr unsigned kRampFirst = 0x0000FF;
constexpr unsigned kRampSecond = 0xFF0000;

// Writes the library to path (UTF-8); throws on failure.
void Write(const std::string& path);

} // namespace testlib
