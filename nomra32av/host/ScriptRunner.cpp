/*
 * Turns script lines into calls through untyped function addresses and prints each call with its
 * result. A line is split into tokens, an optional target name is taken off, and the command is
 * looked up in the host's entries. The entry's call form then decides how the arguments are read
 * and which function type the address is cast to. Kept results live in one map that assignments
 * fill and later arguments read, so the order of lines matters. A failing line gives a message and
 * the lines after it still run.
 */
#include "ScriptRunner.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <ostream>
#include <sstream>
#include <vector>

namespace ogdhost {

namespace {

// Works through the text in pieces of up to 256 output bytes. When iconv_open fails, the text
// comes back unchanged. A byte that cannot be converted becomes '?', so one character of several
// bytes may leave several marks.
std::string Convert(const std::string& text, const char* to, const char* from)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return text;
    std::string out;
    std::string in = text;
    char* src = in.data();
    size_t left = in.size();
    char buf[256];
    while (left > 0) {
        char* dst = buf;
        size_t room = sizeof(buf);
        // E2BIG only means that the buffer is full: src and left have moved on, so the output is
        // kept and the loop goes round with an empty buffer. Any other error stops at the
        // offending byte, which has to be stepped over here or the loop would not end.
        if (iconv(cd, &src, &left, &dst, &room) == size_t(-1) && errno != E2BIG) {
            out.append(buf, size_t(dst - buf));
            out += '?';
            ++src;
            --left;
            continue;
        }
        out.append(buf, size_t(dst - buf));
    }
    iconv_close(cd);
    return out;
}

std::string Quoted(const std::string& text)
{
    return "\"" + Cp1251ToUtf8(text) + "\"";
}

std::string Number(double value)
{
    char buf[64];
    // Nine significant digits tell any two float values apart, so 0.1f shows as 0.100000001.
    std::snprintf(buf, sizeof(buf), "%.9g", value);
    return buf;
}

// A name cannot start with a digit, so it is never confused with a number such as 10 or 0x1F. The
// casts matter because the ctype functions are undefined for negative char values.
bool IsName(const std::string& s)
{
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_'))
        return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    return true;
}

} // namespace

std::string Utf8ToCp1251(const std::string& text);

// A string result shown quoted and freed; NULL shows as NULL.
static std::string TakeResult(char* s)
{
    // Null is tested before TakeString would turn it into text, so it prints without quotes and
    // differs from a string that reads NULL.
    return s ? Quoted(PluginHost::TakeString(s)) : std::string("NULL");
}

std::string Utf8ToCp1251(const std::string& text)
{
    return Convert(text, "CP1251", "UTF-8");
}

std::string Cp1251ToUtf8(const std::string& text)
{
    return Convert(text, "UTF-8", "CP1251");
}

ScriptRunner::ScriptRunner(PluginHost& host, std::string pluginPath)
    : m_host(host), m_pluginPath(std::move(pluginPath))
{
}

int ScriptRunner::Run(std::istream& script, std::ostream& out, std::ostream& err)
{
    int failures = 0;
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        // Blank and comment lines count too, so the number matches the line in the script,
        // starting at 1.
        ++number;
        std::ostringstream message;
        if (!RunLine(line, out, message)) {
            err << "line " << number << ": " << message.str() << "\n";
            ++failures;
        }
    }
    return failures;
}

bool ScriptRunner::Tokenise(const std::string& line, std::vector<Token>& tokens, std::string& error) const
{
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // Seen between tokens or in a bare word, the sign ends the line, so ab#c gives ab; within
        // quotes it stays text.
        if (c == '#')
            break;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        if (c == '"') {
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash passes the next character on as it is: \" puts a quote into the text
                // and \n gives a plain n. One at the very end of the line is kept as text, and the
                // text then counts as not closed.
                if (line[i] == '\\' && i + 1 < line.size()) {
                    t.text += line[i + 1];
                    i += 2;
                } else if (line[i] == '"') {
                    ++i;
                    closed = true;
                    break;
                } else {
                    t.text += line[i++];
                }
            }
            if (!closed) {
                error = "a text is not closed";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '#')
                t.text += line[i++];
        }
        // An empty pair of quotes arrives here too, as a token with no characters, so a script can
        // pass an empty string.
        tokens.push_back(t);
    }
    return true;
}

bool ScriptRunner::Argument(const Token& token, long& value, std::string& error) const
{
    if (IsName(token.text) && !token.quoted) {
        const auto it = m_values.find(token.text);
        if (it == m_values.end()) {
            error = "no value named " + token.text;
            return false;
        }
        value = it->second;
        return true;
    }
    char* end = nullptr;
    // strtol reports overflow through errno and does not reset it, so it is cleared first. Base 0
    // reads 0x10 as 16 and 010 as 8, and the test of *end refuses leftovers as in 12a.
    errno = 0;
    value = std::strtol(token.text.c_str(), &end, 0);
    if (token.quoted || token.text.empty() || *end || errno) {
        error = "not a number: " + token.text;
        return false;
    }
    return true;
}

bool ScriptRunner::RunLine(const std::string& line, std::ostream& out, std::ostream& err)
{
    std::vector<Token> tokens;
    std::string error;
    if (!Tokenise(line, tokens, error)) {
        err << error;
        return false;
    }
    if (tokens.empty())
        return true;
    std::string target;
    // The = must be a token of its own with something after it: "h = f 5" leaves "f 5" and the
    // target h, while "h=f 5" looks for a function called h=f.
    if (tokens.size() >= 3 && tokens[1].text == "=" && !tokens[1].quoted && IsName(tokens[0].text)) {
        target = tokens[0].text;
        tokens.erase(tokens.begin(), tokens.begin() + 2);
    }
    // Bound only after the erase, which moves the remaining tokens to the front.
    const std::string& command = tokens[0].text;
    // load and unload come before the loaded check because they must work with no plug-in present.
    // A load that fails leaves none loaded, as the host drops the old one first.
    if (command == "load") {
        const std::string path = tokens.size() > 1 ? tokens[1].text : m_pluginPath;
        if (!m_host.Load(path)) {
            err << m_host.Error();
            return false;
        }
        out << "load\n";
        return true;
    }
    if (command == "unload") {
        m_host.Unload();
        out << "unload\n";
        return true;
    }
    if (!m_host.IsLoaded()) {
        err << "the plug-in is not loaded";
        return false;
    }
    const OgdEntry* entry = m_host.FindEntry(command);
    if (!entry) {
        err << "no function " << command;
        return false;
    }
    std::string shown;
    long result = 0;
    if (!Call(*entry, std::vector<Token>(tokens.begin() + 1, tokens.end()), shown, result, error)) {
        err << command << ": " << error;
        return false;
    }
    // Stored only after a successful call, so a failed line keeps the name's earlier value. Forms
    // that return a string, a float or nothing leave result at 0, and the name then gets 0.
    if (!target.empty())
        m_values[target] = result;
    out << shown << "\n";
    return true;
}

// Goes over the form twice: the first switch fixes the number and kinds of arguments, the second
// casts the address and calls it. No call is made until all arguments have been read. The two must
// agree on the order of arguments, so a new form with arguments needs a case in both.
bool ScriptRunner::Call(const OgdEntry& entry, const std::vector<Token>& args, std::string& shown, long& result,
                        std::string& error)
{
    // The arguments by call form: 't' a text, 'n' a number.
    const char* kinds = "";
    switch (entry.form) {
    case OGD_VOID_STR:
    case OGD_INT_STR:
    case OGD_STR_STR:
        kinds = "t";
        break;
    case OGD_INT_STR_STR:
        kinds = "tt";
        break;
    case OGD_INT_STR_BUF:
        kinds = "tn";  // the markup and the destination's size
        break;
    case OGD_INT_FORMATTED:
        kinds = "tttnnn";  // markup, face, style, size, destination size, per-character flag
        break;
    case OGD_STR_INT:
    case OGD_INT_INT:
    case OGD_SHORT_INT:
    case OGD_FLOAT_INT:
    case OGD_VOID_INT_4FLOATP:
    case OGD_STR_SHORT:
    case OGD_SHORT_SHORT:
        kinds = "n";
        break;
    case OGD_INT_INT_INT:
    case OGD_STR_SHORT_SHORT:
        kinds = "nn";
        break;
    case OGD_SHORT_INT_SHORT_SHORT:
        kinds = "nnn";
        break;
    // Forms without arguments end here and keep the empty string, so they accept none.
    default:
        break;
    }
    if (args.size() != std::strlen(kinds)) {
        error = "takes " + std::to_string(std::strlen(kinds)) + " argument(s)";
        return false;
    }
    std::vector<long> numbers;
    std::vector<std::string> texts;
    std::string list;
    for (size_t i = 0; i < args.size(); ++i) {
        const Token& t = args[i];
        if (!list.empty())
            list += ", ";
        // Texts and numbers go into separate lists, each counted from 0: with "tttnnn" the fourth
        // argument is numbers[0]. The plug-in gets the converted text, while the printed list
        // keeps the script's own UTF-8.
        if (kinds[i] == 't') {
            texts.push_back(Utf8ToCp1251(t.text));
            list += "\"" + t.text + "\"";
            continue;
        }
        long v = 0;
        if (!Argument(t, v, error))
            return false;
        numbers.push_back(v);
        list += std::to_string(v);
    }
    const std::string text = texts.empty() ? std::string() : texts[0];
    const auto txt = [&](size_t i) { return texts[i].c_str(); };
    shown = std::string(entry.name) + "(" + list + ")";
    // The address carries no type, so each case has to cast it to the exact signature of its form;
    // calling through another type is undefined behaviour.
    void* f = entry.address;
    const auto n = [&](size_t i) { return numbers[i]; };
    switch (entry.form) {
    case OGD_STR_VOID: {
        // A null result becomes the text (null) here and is shown in quotes.
        const std::string s = PluginHost::TakeString(reinterpret_cast<char* (*)()>(f)());
        shown += " = " + Quoted(s);
        break;
    }
    case OGD_VOID_STR:
        reinterpret_cast<void (*)(const char*)>(f)(text.c_str());
        break;
    case OGD_FLOAT_VOID:
        shown += " = " + Number(reinterpret_cast<float (*)()>(f)());
        break;
    case OGD_VOID_VOID:
        reinterpret_cast<void (*)()>(f)();
        break;
    case OGD_INT_STR:
        result = reinterpret_cast<int (*)(const char*)>(f)(text.c_str());
        shown += " = " + std::to_string(result);
        break;
    case OGD_INT_VOID:
        result = reinterpret_cast<int (*)()>(f)();
        shown += " = " + std::to_string(result);
        break;
    case OGD_STR_INT: {
        shown += " = " + TakeResult(reinterpret_cast<char* (*)(int)>(f)(int(n(0))));
        break;
    }
    case OGD_INT_INT:
        result = reinterpret_cast<int (*)(int)>(f)(int(n(0)));
        shown += " = " + std::to_string(result);
        break;
    case OGD_INT_INT_INT:
        result = reinterpret_cast<int (*)(int, int)>(f)(int(n(0)), int(n(1)));
        shown += " = " + std::to_string(result);
        break;
    case OGD_SHORT_INT_SHORT_SHORT:
        // The values are long and are cut to the parameter's width, so 70000 passed as a short
        // arrives as 4464.
        result = reinterpret_cast<short (*)(int, short, short)>(f)(int(n(0)), short(n(1)), short(n(2)));
        shown += " = " + std::to_string(result);
        break;
    case OGD_SHORT_INT:
        result = reinterpret_cast<short (*)(int)>(f)(int(n(0)));
        shown += " = " + std::to_string(result);
        break;
    case OGD_FLOAT_INT:
        shown += " = " + Number(reinterpret_cast<float (*)(int)>(f)(int(n(0))));
        break;
    case OGD_VOID_INT_4FLOATP: {
        // Outputs start as NaN, so that outputs the plug-in leaves alone show.
        float box[4] = {NAN, NAN, NAN, NAN};
        reinterpret_cast<void (*)(int, float*, float*, float*, float*)>(f)(int(n(0)), &box[0], &box[1], &box[2],
                                                                            &box[3]);
        shown += " = " + Number(box[0]) + " " + Number(box[1]) + " " + Number(box[2]) + " " + Number(box[3]);
        break;
    }
    case OGD_SHORT_VOID:
        result = reinterpret_cast<short (*)()>(f)();
        shown += " = " + std::to_string(result);
        break;
    case OGD_STR_SHORT:
        shown += " = " + TakeResult(reinterpret_cast<char* (*)(short)>(f)(short(n(0))));
        break;
    case OGD_SHORT_SHORT:
        result = reinterpret_cast<short (*)(short)>(f)(short(n(0)));
        shown += " = " + std::to_string(result);
        break;
    case OGD_STR_SHORT_SHORT:
        shown += " = " + TakeResult(reinterpret_cast<char* (*)(short, short)>(f)(short(n(0)), short(n(1))));
        break;
    case OGD_STR_STR:
        shown += " = " + TakeResult(reinterpret_cast<char* (*)(const char*)>(f)(txt(0)));
        break;
    case OGD_INT_STR_STR:
        result = reinterpret_cast<int (*)(const char*, const char*)>(f)(txt(0), txt(1));
        shown += " = " + std::to_string(result);
        break;
    case OGD_INT_STR_BUF: {
        // The size is held between 0 and 1048576, and one zeroed byte is added that the plug-in is
        // not told of: 5 gives a buffer of 6 and a size of 5, while -3 gives a buffer of 1 and a
        // size of 0. The extra byte ends the text for Quoted even when the plug-in fills the whole
        // size.
        std::vector<char> destination(size_t(std::max(0L, std::min(n(0), 1L << 20))) + 1, 0);
        result = reinterpret_cast<int (*)(const char*, char*, unsigned)>(f)(txt(0), destination.data(),
                                                                           unsigned(destination.size() - 1));
        shown += " = " + std::to_string(result) + " " + Quoted(destination.data());
        break;
    }
    case OGD_INT_FORMATTED: {
        // The destination size is the second number here, because the font size comes before it.
        std::vector<char> destination(size_t(std::max(0L, std::min(n(1), 1L << 20))) + 1, 0);
        // Starting at -1 shows when the plug-in leaves the width or height unset.
        int width = -1, height = -1;
        result = reinterpret_cast<int (*)(const char*, const char*, const char*, int, char*, unsigned, int*, int*,
                                          short)>(f)(txt(0), txt(1), txt(2), int(n(0)), destination.data(),
                                                     unsigned(destination.size() - 1), &width, &height,
                                                     short(n(2)));
        shown += " = " + std::to_string(result) + " " + Quoted(destination.data()) + " " + std::to_string(width) +
                 " " + std::to_string(height);
        break;
    }
    }
    return true;
}

} // namespace ogdhost
