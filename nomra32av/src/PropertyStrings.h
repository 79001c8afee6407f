// The delimited strings that the frame and layer dialogs exchange with scripts.
#pragma once

#include "framework/CString.h"

namespace nomra32av {

// The values of the layer dialog, in the order of the script's string.
struct LayerProperties {
    CString name;
    CString type;
    CString legendField;
    CString symbolField;
    BOOL bRotate = FALSE;
    BOOL bComposite = FALSE;
    CString compositeTable;
    BOOL bComplex = FALSE;
    CString complexTable;
};

// Reads "name;type;legend;symbol;rotate;composite;compositeTable;complex;complexTable".
// Runs of ';' count as one separator; a flag is on when its field is "1"; table
// names lose their double quotes at both ends; missing fields are empty. The
// caller's text is not changed.
LayerProperties ParseLayerProperties(const char* text);

// "1;legend;symbol;rotate;composite;\"compositeTable\";complex;\"complexTable\"".
CString FormatLayerProperties(const LayerProperties& values);

// The frame dialog's values after OK: "1;longitude;latitude;sizeLongitude;sizeLatitude".
CString FormatFrameProperties(int latitude, int longitude, int sizeLatitude, int sizeLongitude);

// What either dialog returns after Cancel.
extern const char kCancelledResult[];

} // namespace nomra32av
