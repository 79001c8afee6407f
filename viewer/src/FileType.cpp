/*
 * Registers the document type with the desktop by building a MIME package and a desktop entry from
 * the template's strings and writing each under the user's data folder. Text passes from the
 * program's cp1251 strings to UTF-8, is escaped for its target format, then goes to disk through a
 * temporary file. The MIME database is refreshed only after a new package was written.
 */
#include "viewer/FileType.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framework/Codepage.h"
#include "ui/DocTemplate.h"

extern char** environ;

namespace {

// A relative or empty XDG_DATA_HOME is ignored; without a usable HOME the base becomes /tmp.
std::string DataHome()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share";
}

std::string Utf8(const CString& s)
{
    return cp1251::ToUtf8(std::string(s.GetString()));
}

// Text inside an XML element.
std::string XmlText(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// One argument of a desktop entry's Exec line, quoted as the entry format asks.
std::string ExecArgument(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        // Escaped for the quoting rule, then the backslash again for the string rule.
        if (c == '\\') {
            // The literal yields four backslashes for each one in the path.
            out += "\\\\\\\\";
            continue;
        }
        // Two backslashes go before the character: a$b becomes a\\$b in the file, which the string
        // rule reduces to a\$b and the quoting rule to a$b.
        if (c == '"' || c == '`' || c == '$')
            out += "\\\\";
        // A single % would start a field code such as %f, so it is doubled.
        if (c == '%')
            out += '%';
        out += c;
    }
    return out + "\"";
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

bool WriteAtomically(const std::string& path, const std::string& text)
{
    std::error_code ec;
    // The error code is not checked here, since a folder that could not be made shows up when the
    // file below fails to open.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string tmp = path + ".tmp";
    {
        // The enclosing block closes the stream before the rename, which then puts the complete
        // file in place in one step within the same folder.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out || !(out << text) || !out.flush())
            return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

void Refresh(const char* program, const std::string& folder)
{
    std::string arg = folder;
    char* argv[] = {const_cast<char*>(program), arg.data(), nullptr};
    pid_t pid = 0;
    // A program that cannot be started is passed over; registration does not depend on the
    // refresh.
    if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0)
        return;
    // Quick, and only at the first start: waited for, so the type is known at once.
    int status = 0;
    waitpid(pid, &status, 0);
}

} // namespace

CString FileTypeMimePath()
{
    return CString(cp1251::FromUtf8(DataHome() + "/mime/packages/nomralib.xml").c_str());
}

CString FileTypeDesktopPath()
{
    return CString(cp1251::FromUtf8(DataHome() + "/applications/nomralib.desktop").c_str());
}

BOOL RegisterFileTypeOnce(CDocTemplate* pTemplate, const CString& programPath)
{
    if (!pTemplate)
        return FALSE;
    CString ext, typeId, typeName;
    pTemplate->GetDocString(ext, CDocTemplate::filterExt);
    pTemplate->GetDocString(typeId, CDocTemplate::regFileTypeId);
    pTemplate->GetDocString(typeName, CDocTemplate::regFileTypeName);
    if (ext.IsEmpty())
        return FALSE;
    // ".nomra" becomes "nomra", giving the type application/x-nomra and the pattern *.nomra.
    if (ext[0] == '.')
        ext = ext.Mid(1);
    const std::string mime = "application/x-" + Utf8(ext);
    const std::string mimePath = Utf8(FileTypeMimePath());
    const std::string desktopPath = Utf8(FileTypeDesktopPath());
    bool ok = true;
    if (!Exists(mimePath)) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"" + XmlText(mime) + "\">\n"
                          "    <comment>" + XmlText(Utf8(typeName)) + "</comment>\n"
                          "    <glob pattern=\"*." + XmlText(Utf8(ext)) + "\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n";
        ok = WriteAtomically(mimePath, xml) && ok;
        if (ok)
            Refresh("update-mime-database", DataHome() + "/mime");
    }
    if (!Exists(desktopPath)) {
        std::string entry = "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Nomralib\n"
                            "Comment=" + Utf8(typeName) + " (" + Utf8(typeId) + ")\n"
                            "Exec=" + ExecArgument(Utf8(programPath)) + " %f\n"
                            "MimeType=" + mime + ";\n"
                            "Terminal=false\n";
        // The write stands before "&& ok" so that it still runs when the MIME package failed.
        ok = WriteAtomically(desktopPath, entry) && ok;
    }
    return ok && Exists(mimePath) && Exists(desktopPath);
}
