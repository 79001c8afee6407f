/* The script functions of the nomra32av plug-in, one line each:
 *     OGD_EXPORT(name, result type, (parameters), call form)
 * The plug-in declares its exports from this list, and a host that loads the
 * plug-in by name resolves every function from it, so the two cannot drift
 * apart. Strings returned are heap copies (malloc) that the caller frees;
 * short is 16 bits, int 32 bits, lengths are float values in points.
 * The call form names the shape of the call for hosts that dispatch by name. */

#ifndef OGD_EXPORTS_H
#define OGD_EXPORTS_H

/* Call forms: result_arguments. */
enum OgdCallForm {
    OGD_STR_VOID,       /* char* f(void) */
    OGD_VOID_STR,       /* void f(const char*) */
    OGD_FLOAT_VOID,     /* float f(void) */
    OGD_VOID_VOID,      /* void f(void) */
    OGD_INT_STR,        /* int f(const char*) */
    OGD_INT_VOID,       /* int f(void) */
    OGD_STR_INT,        /* char* f(int) */
    OGD_INT_INT,        /* int f(int) */
    OGD_INT_INT_INT,    /* int f(int, int) */
    OGD_SHORT_INT_SHORT_SHORT, /* short f(int, short, short) */
    OGD_SHORT_INT,      /* short f(int) */
    OGD_FLOAT_INT,      /* float f(int) */
    OGD_VOID_INT_4FLOATP, /* void f(int, float*, float*, float*, float*) */
    OGD_SHORT_VOID,     /* short f(void) */
    OGD_STR_SHORT,      /* char* f(short) */
    OGD_SHORT_SHORT,    /* short f(short) */
    OGD_STR_SHORT_SHORT, /* char* f(short, short) */
    OGD_STR_STR,        /* char* f(const char*) */
    OGD_INT_STR_STR,    /* int f(const char*, const char*) */
    OGD_INT_STR_BUF,    /* int f(const char*, char* destination, unsigned size) */
    OGD_INT_FORMATTED   /* int f(const char*, const char*, const char*, int, char*, unsigned, int*, int*, short) */
};

#define OGD_EXPORT_LIST(OGD_EXPORT) \
    /* settings */ \
    OGD_EXPORT(ogdGetLibrary, char*, (void), OGD_STR_VOID) \
    OGD_EXPORT(ogdSetLibrary, void, (const char* value), OGD_VOID_STR) \
    OGD_EXPORT(ogdGetLegendField, char*, (void), OGD_STR_VOID) \
    OGD_EXPORT(ogdSetLegendField, void, (const char* value), OGD_VOID_STR) \
    OGD_EXPORT(ogdGetSymbolField, char*, (void), OGD_STR_VOID) \
    OGD_EXPORT(ogdSetSymbolField, void, (const char* value), OGD_VOID_STR) \
    OGD_EXPORT(ogdGetScale, float, (void), OGD_FLOAT_VOID) \
    OGD_EXPORT(ogdGetUnits, float, (void), OGD_FLOAT_VOID) \
    OGD_EXPORT(ogdSetParam, void, (void), OGD_VOID_VOID) \
    OGD_EXPORT(ogdGetInfo, char*, (void), OGD_STR_VOID) \
    /* dialogs */ \
    OGD_EXPORT(ogdPropDialog, void, (void), OGD_VOID_VOID) \
    OGD_EXPORT(ogdFrameProperties, char*, (void), OGD_STR_VOID) \
    OGD_EXPORT(ogdLayerProperties, char*, (const char* properties), OGD_STR_STR) \
    OGD_EXPORT(ogdBrowseForFolder, char*, (const char* title), OGD_STR_STR) \
    /* library and symbols */ \
    OGD_EXPORT(ogdOpenLibrary, int, (const char* path), OGD_INT_STR) \
    OGD_EXPORT(ogdCloseLibrary, int, (void), OGD_INT_VOID) \
    OGD_EXPORT(ogdGetSymbolType, char*, (int code), OGD_STR_INT) \
    OGD_EXPORT(ogdGetSymbol, int, (int code), OGD_INT_INT) \
    OGD_EXPORT(ogdGetFillSymbol, int, (int code), OGD_INT_INT) \
    OGD_EXPORT(ogdGetOutlineSymbol, int, (int code), OGD_INT_INT) \
    /* layer walking */ \
    OGD_EXPORT(ogdGetLayers, int, (int handle), OGD_INT_INT) \
    OGD_EXPORT(ogdGetSymbolLayer, int, (int handle, int n), OGD_INT_INT_INT) \
    OGD_EXPORT(ogdGetFillMarker, int, (int handle), OGD_INT_INT) \
    OGD_EXPORT(ogdGetFillLine, int, (int handle), OGD_INT_INT) \
    OGD_EXPORT(ogdGetPenMarker, int, (int handle), OGD_INT_INT) \
    OGD_EXPORT(ogdGetBMarker, int, (int handle), OGD_INT_INT) \
    OGD_EXPORT(ogdGetEMarker, int, (int handle), OGD_INT_INT) \
    /* colour */ \
    OGD_EXPORT(ogdGetColorR, short, (int handle, short total, short current), OGD_SHORT_INT_SHORT_SHORT) \
    OGD_EXPORT(ogdGetColorG, short, (int handle, short total, short current), OGD_SHORT_INT_SHORT_SHORT) \
    OGD_EXPORT(ogdGetColorB, short, (int handle, short total, short current), OGD_SHORT_INT_SHORT_SHORT) \
    /* marker layers */ \
    OGD_EXPORT(ogdGetMarkerFont, char*, (int handle), OGD_STR_INT) \
    OGD_EXPORT(ogdGetMarkerSmb, short, (int handle), OGD_SHORT_INT) \
    OGD_EXPORT(ogdGetMarkerSize, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetMarkerOffsetX, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetMarkerOffsetY, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetIsMarkerRotated, short, (int handle), OGD_SHORT_INT) \
    OGD_EXPORT(ogdGetMarkerBBox, void, (int handle, float* left, float* top, float* right, float* bottom), \
               OGD_VOID_INT_4FLOATP) \
    /* fill layers */ \
    OGD_EXPORT(ogdGetFillType, short, (int handle), OGD_SHORT_INT) \
    OGD_EXPORT(ogdGetFillFlags, char*, (int handle), OGD_STR_INT) \
    OGD_EXPORT(ogdGetFillPeriodX, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetFillPeriodY, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetFillOffsetX, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetFillOffsetY, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetFillWidth, float, (int handle), OGD_FLOAT_INT) \
    /* line layers */ \
    OGD_EXPORT(ogdGetPenWidth, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetPenOffset, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetPenDelay, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetPenDash, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetPenGap, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetPenTemplate, char*, (int handle), OGD_STR_INT) \
    OGD_EXPORT(ogdGetPenStyle, short, (int handle), OGD_SHORT_INT) \
    OGD_EXPORT(ogdGetPenStyleEx, short, (int handle), OGD_SHORT_INT) \
    OGD_EXPORT(ogdGetBOffset, float, (int handle), OGD_FLOAT_INT) \
    OGD_EXPORT(ogdGetEOffset, float, (int handle), OGD_FLOAT_INT) \
    /* maps, themes and the companion database */ \
    OGD_EXPORT(ogdGetMapCount, short, (void), OGD_SHORT_VOID) \
    OGD_EXPORT(ogdGetMapName, char*, (short map), OGD_STR_SHORT) \
    OGD_EXPORT(ogdGetThemeCount, short, (short map), OGD_SHORT_SHORT) \
    OGD_EXPORT(ogdGetThemeName, char*, (short map, short theme), OGD_STR_SHORT_SHORT) \
    OGD_EXPORT(ogdGetThemeManFields, char*, (short map, short theme), OGD_STR_SHORT_SHORT) \
    OGD_EXPORT(ogdGetMapDescription, int, (void), OGD_INT_VOID) \
    OGD_EXPORT(ogdGetCropSymbols, char*, (int code), OGD_STR_INT) \
    OGD_EXPORT(ogdGetAttributes, char*, (int code), OGD_STR_INT) \
    /* index text layout */ \
    OGD_EXPORT(ogdBuildFormattedText, int, \
               (const char* markup, const char* face, const char* style, int size, char* destination, \
                unsigned destinationSize, int* width, int* height, short perCharacter), \
               OGD_INT_FORMATTED) \
    OGD_EXPORT(ogdBuildIndex2, int, (const char* markup, char* destination, unsigned destinationSize), \
               OGD_INT_STR_BUF) \
    OGD_EXPORT(ogdBuildIndex, char*, (const char* markup), OGD_STR_STR) \
    OGD_EXPORT(ogdGetIndexHeight, int, (const char* markup), OGD_INT_STR) \
    OGD_EXPORT(ogdGetIndexWidth, int, (const char* markup), OGD_INT_STR) \
    OGD_EXPORT(ogdGetTextHeight, int, (const char* text, const char* fontSpec), OGD_INT_STR_STR) \
    OGD_EXPORT(ogdGetTextWidth, int, (const char* text, const char* fontSpec), OGD_INT_STR_STR)

/* Function pointer types, for hosts: ogdGetSymbol_t and so on. */
#define OGD_DECLARE_POINTER_TYPE(name, result, params, form) typedef result(*name##_t) params;
OGD_EXPORT_LIST(OGD_DECLARE_POINTER_TYPE)
#undef OGD_DECLARE_POINTER_TYPE

#endif
