// The fonts the system lists for a face, with their style names: what the
// attribute query and the index layout put beside a face name.
#pragma once

#include <vector>

#include "framework/CString.h"
#include "gdi/FontEnum.h"

namespace nomra32av {

// Every font of the face in all character sets, in the order the system lists
// them. A face name longer than the font description's field (31 characters)
// is cut to it. An empty name lists nothing.
std::vector<ENUMLOGFONTEX> FontsOfFace(const char* face);

// The style name of the first font of the face whose italic flag is the wanted
// one and whose weight is 700 when bold is wanted, else 400; "Normal" when none.
CString StyleNameOf(const char* face, bool bold, bool italic);

// The four style names of a face by category: normal (weight 400, upright),
// italic (400, italic), bold (any other weight, upright), bold italic (any
// other weight, italic); a later font of a category replaces an earlier one.
// Empty where the face has no such font.
struct FaceStyleNames {
    CString normal, italic, bold, boldItalic;
};
FaceStyleNames StyleNamesOf(const char* face);

// A font description with the face name put in safely (cut to the field).
void SetFaceName(LOGFONT& lf, const char* face);

} // namespace nomra32av
