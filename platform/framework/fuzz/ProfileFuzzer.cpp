// Reads a profile file made of the fuzzer's bytes, then writes one value.
// Every value that the names in the file reach reads the same before and
// after the write (other than the one written), and the written one reads
// back: the store's own output keeps what it read.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "framework/Codepage.h"
#include "framework/Profile.h"

namespace {

struct Value {
    CString text;
    UINT number = 0;
    bool binary = false;
    std::vector<BYTE> bytes;
    bool operator==(const Value& o) const
    {
        return text == o.text && number == o.number && binary == o.binary && bytes == o.bytes;
    }
};

Value Read(const CProfileStore& store, const std::string& section, const std::string& entry)
{
    Value v;
    v.text = store.GetProfileString(section.c_str(), entry.c_str(), "<none>");
    v.number = store.GetProfileInt(section.c_str(), entry.c_str(), -7);
    v.binary = store.GetProfileBinary(section.c_str(), entry.c_str(), v.bytes);
    return v;
}

std::string Trimmed(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return std::string();
    return s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
}

// Section and entry names as the file spells them (a quoted name without
// escapes, or the plain text before "="), cp1251 as the store's callers pass them.
std::vector<std::pair<std::string, std::string>> Names(const std::string& text)
{
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    size_t start = 0;
    while (start < text.size() && names.size() < 16) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        if (!line.empty() && line[0] == '[') {
            const size_t close = line.rfind(']');
            if (close != std::string::npos && close > 0)
                section = cp1251::FromUtf8(line.substr(1, close - 1));
            continue;
        }
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        std::string name = Trimmed(line.substr(0, eq));
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
            name = name.substr(1, name.size() - 2);
        names.emplace_back(section, cp1251::FromUtf8(name));
    }
    return names;
}

std::string g_home;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char folder[] = "/tmp/nomra-profile-fuzz-XXXXXX";
    if (!mkdtemp(folder))
        abort();
    g_home = folder;
    setenv("XDG_CONFIG_HOME", folder, 1);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(g_home, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CProfileStore store("FuzzKey", "FuzzProfile");
    const std::string path = store.GetFilePath();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ::mkdir((g_home + "/FuzzKey").c_str(), 0700);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        abort();
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);

    const auto names = Names(text);
    std::vector<Value> before;
    for (const auto& n : names)
        before.push_back(Read(store, n.first, n.second));
    const std::string section = names.empty() ? std::string("Fuzz") : names[0].first;
    if (!store.WriteProfileInt(section.c_str(), "fuzz written", 1234))
        abort();
    for (size_t i = 0; i < names.size(); ++i) {
        if (CString(names[i].first.c_str()).CompareNoCase(section.c_str()) == 0 &&
            CString(names[i].second.c_str()).CompareNoCase("fuzz written") == 0)
            continue;
        if (!(Read(store, names[i].first, names[i].second) == before[i]))
            abort();
    }
    if (store.GetProfileInt(section.c_str(), "fuzz written", 0) != 1234)
        abort();
    return 0;
}
