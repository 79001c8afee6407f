// Index text exports: the layout string of a markup text (into the caller's
// buffer or as a heap copy), its width and height, and the measures of a
// plain text in a named font.

#include <cstring>

#include "ExportSupport.h"
#include "IndexLayout.h"

using nomra32av::App;
using nomra32av::HeapCopy;
using nomra32av::IndexLayoutOptions;
using nomra32av::IndexLayoutResult;
using nomra32av::kSettingsSection;

namespace {

const char kDefaultFace[] = "Arial";

// The fonts and sizes of the index exports, from the settings.
IndexLayoutOptions IndexSettings()
{
    IndexLayoutOptions o;
    o.faces.normal = App()->GetProfileString(kSettingsSection, "Font0", kDefaultFace);
    o.faces.greek = App()->GetProfileString(kSettingsSection, "Font1", kDefaultFace);
    o.faces.special = App()->GetProfileString(kSettingsSection, "Font2", kDefaultFace);
    o.size = int(App()->GetProfileInt(kSettingsSection, "BaseSize", 1200));
    return o;
}

float ChildScale()
{
    return float(int(App()->GetProfileInt(kSettingsSection, "ChildScale", 60))) / 100.0f;
}

IndexLayoutResult LayOutWithSettings(const char* markup)
{
    IndexLayoutOptions o = IndexSettings();
    o.childScale = ChildScale();
    return nomra32av::LayOutIndex(markup, o);
}

// Copies the layout string with its terminating NUL when it fits: 0, else 1.
int CopyOut(const CString& text, char* destination, unsigned size)
{
    const unsigned needed = unsigned(text.GetLength()) + 1;
    if (!destination || needed > size)
        return 1;
    std::memcpy(destination, text.GetString(), needed);
    return 0;
}

} // namespace

int ogdBuildFormattedText(const char* markup, const char* face, const char* style, int size, char* destination,
                          unsigned destinationSize, int* width, int* height, short perCharacter)
{
    OGD_MODULE_ENTRY();
    IndexLayoutOptions o;
    o.faces.normal = face ? face : "";
    o.size = size;
    o.childScale = ChildScale();
    o.perCharacter = perCharacter == 1;
    o.rootStyle = style ? style : "";
    const IndexLayoutResult layout = nomra32av::LayOutIndex(markup, o);
    if (CopyOut(layout.text, destination, destinationSize) != 0)
        return 1;
    if (width)
        *width = layout.width;
    if (height)
        *height = layout.height;
    return 0;
}

int ogdBuildIndex2(const char* markup, char* destination, unsigned destinationSize)
{
    OGD_MODULE_ENTRY();
    return CopyOut(LayOutWithSettings(markup).text, destination, destinationSize);
}

char* ogdBuildIndex(const char* markup)
{
    OGD_MODULE_ENTRY();
    const IndexLayoutResult layout = LayOutWithSettings(markup);
    App()->Log().Write("%s\n", layout.text.GetString());
    return HeapCopy(layout.text);
}

int ogdGetIndexHeight(const char* markup)
{
    OGD_MODULE_ENTRY();
    return LayOutWithSettings(markup).height;
}

int ogdGetIndexWidth(const char* markup)
{
    OGD_MODULE_ENTRY();
    return LayOutWithSettings(markup).width;
}

int ogdGetTextHeight(const char* text, const char* fontSpec)
{
    OGD_MODULE_ENTRY();
    return nomra32av::MeasureTextHeight(text, fontSpec);
}

int ogdGetTextWidth(const char* text, const char* fontSpec)
{
    OGD_MODULE_ENTRY();
    return nomra32av::MeasureTextWidth(text, fontSpec);
}
