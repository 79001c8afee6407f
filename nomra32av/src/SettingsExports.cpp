// Settings exports: the values under "Ostrel"/"nomra32av" that scripts read
// and set, and the extension's identification tag.

#include "ExportSupport.h"

using nomra32av::App;
using nomra32av::HeapCopy;
using nomra32av::kSettingsSection;

namespace {

// Entry names under which values are stored; renaming one would cut scripts off from settings
// already saved.
const char kLibrary[] = "Library";
const char kLegendField[] = "LegendField";
const char kSymbolField[] = "SymbolField";
const char kScale[] = "Scale";
const char kUnits[] = "Units";
const char kTestSection[] = "test";
const char kTestEntry[] = "tst";
const char kIdentification[] = "NMRA_OGDX_270102";

// Returns a heap copy because the CString from the profile is a temporary that ends with this
// statement.
char* CopyOfSetting(const char* entry, const char* defaultValue)
{
    return HeapCopy(App()->GetProfileString(kSettingsSection, entry, defaultValue));
}

// A script's NULL is no value: nothing is written.
void WriteSetting(const char* entry, const char* value)
{
    if (value)
        App()->WriteProfileString(kSettingsSection, entry, value);
}

} // namespace

char* ogdGetLibrary(void)
{
    OGD_MODULE_ENTRY();
    char* value = CopyOfSetting(kLibrary, "");
    // The log needs a real string for %s, so a null copy is logged as empty text while the caller
    // still gets the null.
    App()->Log().Write("[ogdGetLibrary] Return value:\"%s\"\n", value ? value : "");
    return value;
}

void ogdSetLibrary(const char* value)
{
    OGD_MODULE_ENTRY();
    WriteSetting(kLibrary, value);
}

char* ogdGetLegendField(void)
{
    OGD_MODULE_ENTRY();
    // The default is returned when the entry is absent; it is not written to the profile.
    return CopyOfSetting(kLegendField, "L_CODE");
}

void ogdSetLegendField(const char* value)
{
    OGD_MODULE_ENTRY();
    WriteSetting(kLegendField, value);
}

char* ogdGetSymbolField(void)
{
    OGD_MODULE_ENTRY();
    return CopyOfSetting(kSymbolField, "B_CODE");
}

void ogdSetSymbolField(const char* value)
{
    OGD_MODULE_ENTRY();
    WriteSetting(kSymbolField, value);
}

float ogdGetScale(void)
{
    OGD_MODULE_ENTRY();
    // A missing entry gives 1, while a stored 0 selects 200000; other numbers are returned as they
    // are.
    const int scale = int(App()->GetProfileInt(kSettingsSection, kScale, 1));
    return scale == 0 ? 200000.0f : float(scale);
}

float ogdGetUnits(void)
{
    OGD_MODULE_ENTRY();
    // The result is the number of chosen units in one metre: 2500 metres times 0.001 is 2.5
    // kilometres. A missing entry or an unlisted code such as 7 falls to metres.
    switch (int(App()->GetProfileInt(kSettingsSection, kUnits, 1))) {
    case 0:
        return 0.001f; // kilometres
    case 2:
        return 100.0f; // centimetres
    case 3:
        return 1000.0f; // millimetres
    default:
        return 1.0f; // metres
    }
}

void ogdSetParam(void)
{
    OGD_MODULE_ENTRY();
    // Writes a fixed value to a section of its own, apart from the settings above.
    App()->WriteProfileString(kTestSection, kTestEntry, "000");
}

char* ogdGetInfo(void)
{
    // Needs no module state, since it reads only a constant; the copy gives the caller the same
    // kind of result as the other text getters.
    return HeapCopy(kIdentification);
}
