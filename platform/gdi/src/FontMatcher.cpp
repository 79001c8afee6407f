/*
 * Turns a face name, weight and slant into a font file through fontconfig, and notes which styles
 * have to be synthesized. Match converts a cp1251 name and passes it to MatchUtf8, which
 * normalizes the weight, looks in a cache tied to the font set generation, and runs Lookup on a
 * miss. Failed lookups are not cached and leave the caller's result untouched.
 */
#include "gdi/FontMatcher.h"

#include <fontconfig/fontconfig.h>

#include <cctype>

#include <map>
#include <mutex>
#include <tuple>

#include "FontResourcesImpl.h"
#include "framework/Codepage.h"
#include "gdi/FontResources.h"

namespace gdi {

namespace {

// Zero, GDI's "don't care", and negative weights become 400.
int NormalWeight(int weight)
{
    if (weight <= 0)
        return 400;
    return weight > 1000 ? 1000 : weight;
}

// Whether the family of the face found is the one asked for or one of the
// families that fontconfig's rules put in its place with a binding stronger
// than weak (the metric-compatible and symbol aliases).
bool IsRequestedFamily(FcPattern* substituted, const std::string& asked, const FcChar8* found)
{
    if (!found)
        return false;
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(asked.c_str()), found) == 0)
        return true;
    FcValue v;
    FcValueBinding b;
    for (int i = 0; FcPatternGetWithBinding(substituted, FC_FAMILY, i, &v, &b) == FcResultMatch; ++i) {
        if (v.type != FcTypeString)
            continue;
        // Substitution adds aliases to the family list along with their bindings. The search ends
        // at the first weak one, so a family listed after it does not count as requested.
        if (b == FcValueBindingWeak)
            break;
        if (FcStrCmpIgnoreCase(v.u.s, found) == 0)
            return true;
    }
    return false;
}

bool Lookup(const std::string& face, int weight, bool italic, FontMatch& out)
{
    FcInit();
    // Must precede the match, so that the application's own fonts can be found.
    EnsureApplicationFonts();
    FcPattern* pat = FcPatternCreate();
    if (!face.empty())
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
    FcPatternAddDouble(pat, FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
    FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
    FcPatternAddBool(pat, FC_OUTLINE, FcTrue);
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, pat, &result);
    bool ok = false;
    if (found) {
        FcChar8* file = nullptr;
        FcChar8* family = nullptr;
        FcChar8* style = nullptr;
        int index = 0, slant = FC_SLANT_ROMAN;
        // These defaults stand if the file query fails: the face then counts as regular and
        // upright, and a bold or italic request is synthesized.
        double fcWeight = FC_WEIGHT_REGULAR;
        if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(found, FC_INDEX, 0, &index);
            FcPatternGetString(found, FC_FAMILY, 0, &family);
            FcPatternGetString(found, FC_STYLE, 0, &style);
            // The matched pattern carries fontconfig's synthetic style; the
            // face's own weight and slant come from the file.
            if (FcPattern* own = FcFreeTypeQuery(file, index, nullptr, nullptr)) {
                FcPatternGetInteger(own, FC_SLANT, 0, &slant);
                FcPatternGetDouble(own, FC_WEIGHT, 0, &fcWeight);
                FcPatternDestroy(own);
            }
            out = FontMatch{};
            // The strings belong to the found pattern, so they are copied before it is destroyed.
            out.file = reinterpret_cast<const char*>(file);
            out.index = index & 0xFFFF;  // upper bits name a named instance
            out.family = family ? reinterpret_cast<const char*>(family) : "";
            out.style = style ? reinterpret_cast<const char*>(style) : "";
            out.weight = int(FcWeightToOpenTypeDouble(fcWeight) + 0.5);
            out.italic = slant != FC_SLANT_ROMAN;
            // Asking for 700 and finding 400 sets synthBold; finding 600 does not, as that face is
            // heavy enough already.
            out.synthBold = weight >= 600 && out.weight < 600;
            out.synthItalic = italic && !out.italic;
            out.requested = !face.empty() && IsRequestedFamily(pat, face, family);
            ok = true;
        }
        FcPatternDestroy(found);
    }
    FcPatternDestroy(pat);
    return ok;
}

struct Cache {
    std::mutex lock;
    uint64_t generation = 0;
    std::map<std::tuple<std::string, int, bool>, FontMatch> entries;
};

}  // namespace

bool FontMatcher::MatchUtf8(const std::string& face, int weight, bool italic, FontMatch& out)
{
    static Cache cache;
    weight = NormalWeight(weight);
    // Names are compared as fontconfig compares them: case does not matter.
    std::string key;
    // Lowercases ASCII letters only, leaving the bytes of multi-byte UTF-8 characters intact.
    for (unsigned char c : face)
        key += char(c < 0x80 ? std::tolower(c) : c);
    auto k = std::make_tuple(key, weight, italic);
    uint64_t gen = FontSetGeneration();
    {
        std::lock_guard<std::mutex> g(cache.lock);
        if (cache.generation != gen) {
            cache.entries.clear();
            cache.generation = gen;
        }
        auto it = cache.entries.find(k);
        if (it != cache.entries.end()) {
            out = it->second;
            return true;
        }
    }
    FontMatch m;
    if (!Lookup(face, weight, italic, m))
        return false;
    // Lookup ran without the lock, so another thread may have moved the cache to a newer
    // generation. The result is then returned but not stored, which keeps a match from the old
    // font set out of the new cache.
    std::lock_guard<std::mutex> g(cache.lock);
    if (cache.generation == gen)
        cache.entries[k] = m;
    out = m;
    return true;
}

bool FontMatcher::Match(const char* face, int weight, bool italic, FontMatch& out)
{
    return MatchUtf8(cp1251::ToUtf8(face ? face : ""), weight, italic, out);
}

}  // namespace gdi
