// Layout of index text for the GIS host: the markup parsed into pieces, every
// piece measured with its font in a memory device context in 0.01 mm, and the
// index layout string that lists each piece with its place, face, style, size
// and text; and the measures of a plain text in a named font.
#pragma once

#include "AvIndexParser.h"
#include "framework/CString.h"

namespace nomra32av {

struct IndexLayoutOptions {
    IndexFaces faces;
    int size = 1200;            // 1/100 point
    float childScale = 0.6f;    // of the parent's size, for scripts
    bool perCharacter = false;  // text fields as width/character pairs
    // When set, the root piece takes the flags whose style name of the
    // ordinary face this is (italic, bold, bold italic, tested in that order).
    const char* rootStyle = nullptr;
};

struct IndexLayoutResult {
    CString text;    // the index layout string
    int width = 0;   // 0.01 mm
    int height = 0;  // 0.01 mm
};

// Lays out the markup (a NULL is an empty text). Unbalanced braces are told in
// a message box and give an empty layout of size 0.
IndexLayoutResult LayOutIndex(const char* markup, const IndexLayoutOptions& options);

// Height in 0.01 mm of the tallest glyph of text, and its width in 0.01 mm, in
// the font "face,style,size in points".
int MeasureTextHeight(const char* text, const char* fontSpec);
int MeasureTextWidth(const char* text, const char* fontSpec);

// A number as "%6.2f" writes it in the C locale, whatever the host's locale is.
CString FixedTwo(double value);

} // namespace nomra32av
