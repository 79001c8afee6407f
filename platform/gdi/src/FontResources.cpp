// Application fonts on fontconfig. fontconfig can add a file to the
// application set but not take one out, so a removal clears the set and adds
// back the files still in use.
#include "gdi/FontResources.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

#include "FontResourcesImpl.h"
#include "FreeType.h"
#include "framework/Codepage.h"

namespace gdi {

namespace {

struct FileEntry {
    std::string path;
    int refs = 0;
    int faces = 0;
};

struct ResourceState {
    std::mutex lock;
    std::vector<FileEntry> files;  // in the order they came
    std::atomic<uint64_t> generation{1};
    FcConfig* config = nullptr;  // configuration the files were added to
    std::map<int, std::function<void()>> observers;
    int nextObserver = 1;
};

ResourceState& State()
{
    static ResourceState s;
    return s;
}

// A path that names the file the same way however it was written.
std::string Resolve(const std::string& path)
{
    char buf[PATH_MAX];
    if (realpath(path.c_str(), buf))
        return buf;
    return path;
}

// Number of faces in a font file, 0 when FreeType cannot read it.
int CountFaces(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> g(FreeTypeLock());
    FT_Library lib = FreeTypeLibrary();
    FT_Face face = nullptr;
    if (!lib || FT_New_Face(lib, path.c_str(), -1, &face) != 0 || !face)
        return 0;
    int n = int(face->num_faces);
    FT_Done_Face(face);
    return n;
}

// Puts the files in use into the current configuration's application set.
void Rebuild(ResourceState& s)
{
    FcInit();
    FcConfig* config = FcConfigGetCurrent();
    FcConfigAppFontClear(config);
    for (const FileEntry& f : s.files)
        FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(f.path.c_str()));
    s.config = config;
}

void Notify(std::unique_lock<std::mutex>& held)
{
    ResourceState& s = State();
    ++s.generation;
    std::vector<std::function<void()>> calls;
    for (auto& o : s.observers)
        calls.push_back(o.second);
    held.unlock();  // observers may ask for fonts again
    for (auto& f : calls)
        f();
}

}  // namespace

void EnsureApplicationFonts()
{
    ResourceState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    FcInit();
    // Someone (a toolkit, say) may have made a new configuration meanwhile.
    if (!s.files.empty() && s.config != FcConfigGetCurrent())
        Rebuild(s);
}

int AddFontResourceUtf8(const std::string& path)
{
    if (path.empty())
        return 0;
    ResourceState& s = State();
    std::string resolved = Resolve(path);
    std::unique_lock<std::mutex> g(s.lock);
    for (FileEntry& f : s.files)
        if (f.path == resolved) {
            ++f.refs;
            return f.faces;
        }
    int faces = CountFaces(resolved);
    if (faces <= 0)
        return 0;
    FcInit();
    FcConfig* config = FcConfigGetCurrent();
    if (s.config && s.config != config)
        Rebuild(s);
    if (!FcConfigAppFontAddFile(config, reinterpret_cast<const FcChar8*>(resolved.c_str())))
        return 0;
    s.config = config;
    s.files.push_back(FileEntry{resolved, 1, faces});
    Notify(g);
    return faces;
}

BOOL RemoveFontResourceUtf8(const std::string& path)
{
    if (path.empty())
        return FALSE;
    ResourceState& s = State();
    std::string resolved = Resolve(path);
    std::unique_lock<std::mutex> g(s.lock);
    auto it = std::find_if(s.files.begin(), s.files.end(), [&](const FileEntry& f) { return f.path == resolved; });
    if (it == s.files.end())
        return FALSE;
    if (--it->refs > 0)
        return TRUE;
    s.files.erase(it);
    Rebuild(s);
    Notify(g);
    return TRUE;
}

std::vector<std::string> FontResourceFiles()
{
    ResourceState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    std::vector<std::string> out;
    for (const FileEntry& f : s.files)
        out.push_back(f.path);
    return out;
}

uint64_t FontSetGeneration() { return State().generation.load(std::memory_order_acquire); }

int AddFontChangeObserver(std::function<void()> observer)
{
    ResourceState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    int id = s.nextObserver++;
    s.observers[id] = std::move(observer);
    return id;
}

void RemoveFontChangeObserver(int id)
{
    ResourceState& s = State();
    std::lock_guard<std::mutex> g(s.lock);
    s.observers.erase(id);
}

}  // namespace gdi

int AddFontResource(LPCSTR path) { return path ? gdi::AddFontResourceUtf8(cp1251::ToUtf8(path)) : 0; }

int AddFontResourceEx(LPCSTR path, DWORD, LPVOID) { return AddFontResource(path); }

BOOL RemoveFontResource(LPCSTR path) { return path ? gdi::RemoveFontResourceUtf8(cp1251::ToUtf8(path)) : FALSE; }
