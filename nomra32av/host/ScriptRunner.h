// Runs a script of calls to the plug-in, one call a line, and prints each
// call with its result:
//     # a comment
//     load [path]                 load the plug-in (again)
//     unload                      unload it
//     h = ogdGetSymbol 2001       call by name; the result is kept as h
//     ogdGetPenWidth h            a name stands for its kept value
//     ogdOpenLibrary "geology.nomra"
// Texts in the script are UTF-8 and reach the plug-in in code page 1251, as a
// host hands them over; string results are shown in UTF-8 and then freed.
#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "PluginHost.h"

namespace ogdhost {

class ScriptRunner {
public:
    explicit ScriptRunner(PluginHost& host, std::string pluginPath);

    // Runs every line; the number of lines that failed.
    int Run(std::istream& script, std::ostream& out, std::ostream& err);
    // Runs one line; false (with a message on err) when it fails.
    bool RunLine(const std::string& line, std::ostream& out, std::ostream& err);

    const std::map<std::string, long>& Values() const { return m_values; }

private:
    struct Token {
        std::string text;
        bool quoted = false;
    };
    bool Tokenise(const std::string& line, std::vector<Token>& tokens, std::string& error) const;
    bool Argument(const Token& token, long& value, std::string& error) const;
    bool Call(const OgdEntry& entry, const std::vector<Token>& args, std::string& shown, long& result,
              std::string& error);

    PluginHost& m_host;
    std::string m_pluginPath;
    std::map<std::string, long> m_values;
};

// Code page conversions at the host's edge.
std::string Utf8ToCp1251(const std::string& text);
std::string Cp1251ToUtf8(const std::string& text);

} // namespace ogdhost
