// The index markup of the GIS host's layouts, parsed into a tree of pieces:
//   #c   Greek letter by key (only with a Greek face)    *c  c in the special face
//   < >  italic on / off (a depth)     [ ]  bold on / off (a depth)
//   ^c ^{...}  superscript             _c _{...}  subscript
//   { }  elsewhere ignored; there is no escape character.
// Unbalanced < > [ ] are told in message boxes and the parse goes on.
#pragma once

#include "framework/CString.h"

namespace nomra32av {

class CAvBasicText;

// The faces of a layout: ordinary, Greek and special. An empty Greek or special
// face turns its operator off: the sign is dropped and the next character is
// read as an ordinary one.
struct IndexFaces {
    CString normal;
    CString greek;
    CString special;
};

// Parses text into a new tree hanging from parent; the caller owns the root.
CAvBasicText* ParseAvIndex(const CString& text, const IndexFaces& faces, CAvBasicText* parent = nullptr);

} // namespace nomra32av
