// Face matching: the font file that a LOGFONT's face name, weight and italic
// flag stand for, found through fontconfig. The requested family wins when it
// exists (application fonts included); otherwise fontconfig's substitutes
// decide (Liberation faces for Arial, Times New Roman and Courier New, the URW
// Standard Symbols PS face for Symbol), and last its default face.
#pragma once

#include <string>

namespace gdi {

struct FontMatch {
    std::string file;    // UTF-8 path
    int index = 0;       // face index in the file
    std::string family;  // UTF-8 family name of the face found
    std::string style;
    int weight = 400;    // weight of the face found, 100..900
    bool italic = false;  // the face found is italic or oblique
    bool synthBold = false;    // bold asked for, face is not: embolden when drawing
    bool synthItalic = false;  // italic asked for, face is upright: slant when drawing
    bool requested = false;    // the family asked for or a substitute bound to it
};

class FontMatcher {
public:
    // face is cp1251 (as in LOGFONT); weight 0 means normal. False when no face
    // could be found at all.
    static bool Match(const char* face, int weight, bool italic, FontMatch& out);
    // The same with a UTF-8 face name.
    static bool MatchUtf8(const std::string& face, int weight, bool italic, FontMatch& out);
};

}  // namespace gdi
