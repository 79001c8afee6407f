#include "MarkupNormalizer.h"

#include <string>
#include <string_view>

#include "MarkupSyntax.h"

namespace {

using namespace RenderCore;

// One scan over the text; output is written word by word, and whatever the
// rules insert is never scanned again.
class Scanner {
public:
    explicit Scanner(const std::string& text) : m_in(text) {}

    std::vector<CString> Run()
    {
        while (m_pos < m_in.size())
            Step();
        if (!m_word.empty())
            CutWord();
        m_words.emplace_back(" ");
        return std::move(m_words);
    }

private:
    char At(size_t i) const { return i < m_in.size() ? m_in[i] : '\0'; }
    size_t After(size_t i) const { return m_in.size() - i - 1; } // characters after position i
    bool NameAt(size_t i, std::string_view name) const
    {
        return m_in.compare(i, name.size(), name.data(), name.size()) == 0;
    }

    void CutWord()
    {
        m_words.emplace_back(m_word);
        m_word.clear();
    }

    void Step()
    {
        char c = m_in[m_pos];
        switch (c) {
        case ' ':
            m_word += c;
            ++m_pos;
            if (m_braces <= 0 && m_brackets <= 0)
                CutWord();
            return;
        case '^':
        case '_':
            Script(c);
            return;
        case '\\':
            Backslash();
            return;
        case '{': ++m_braces; break;
        case '}': --m_braces; break;
        case '[': ++m_brackets; break;
        case ']': --m_brackets; break;
        case '\r':
            if (At(m_pos + 1) == '\n') {
                m_word += kEnterCommand;
                m_pos += 2;
                return;
            }
            break;
        default:
            break;
        }
        m_word += c;
        ++m_pos;
    }

    // ^x, ^ x and ^{...} become \^{x} and \^{...}; the same for _.
    void Script(char sign)
    {
        size_t next = m_pos + 1;
        if (At(next) == '{') {
            m_word += '\\';
            m_word += sign;
            m_pos = next; // the brace is scanned as usual
            return;
        }
        if (next < m_in.size() && m_in[next] == ' ')
            ++next;
        if (next < m_in.size() && m_in[next] == '\\') {
            // A command cannot be the one character of a short script: refused
            // rather than cutting the command in two or dropping the text.
            throw CString(kMsgSlashOrStyle);
        }
        m_word += '\\';
        m_word += sign;
        m_word += '{';
        if (next < m_in.size()) {
            m_word += m_in[next];
            ++next;
        }
        m_word += '}';
        m_pos = next;
    }

    // The short form "\name x": name, a space, one character, as \name{x}.
    void ShortStyle(size_t nameEnd, const char* message)
    {
        char c = m_in[nameEnd];
        if (c == '{') {
            m_word.append(m_in, m_pos, nameEnd - m_pos);
            m_pos = nameEnd;
            return;
        }
        if (c != ' ')
            throw CString(message);
        m_word.append(m_in, m_pos, nameEnd - m_pos);
        m_word += '{';
        size_t next = nameEnd + 1;
        if (next < m_in.size()) {
            m_word += m_in[next];
            ++next;
        }
        m_word += '}';
        m_pos = next;
    }

    void Fraction()
    {
        size_t open = m_pos + 5;
        char c = m_in[open];
        if (c == '{') {
            m_word += "\\frac";
            m_pos = open;
            return;
        }
        if (c != ' ')
            throw CString(kMsgFracFirstOpen);
        // \frac ab: the next two characters are the numerator and the denominator.
        size_t next = open + 1;
        m_word += "\\frac{";
        m_word += m_in[next++];
        m_word += "}{";
        if (next < m_in.size())
            m_word += m_in[next++];
        m_word += '}';
        m_pos = next;
    }

    void Backslash()
    {
        size_t i = m_pos;
        if (i + 1 >= m_in.size())
            throw CString(kMsgLoneSlash);
        char next = m_in[i + 1];
        if (next == '\\') {
            m_word += kReservedBackslash;
            m_pos = i + 2;
            return;
        }
        if (next == '^' || next == '_') {
            m_word += next; // an escaped sign is a plain character
            m_pos = i + 2;
            return;
        }
        // "ull" is tried before the two-letter names so that it is not read as "ul".
        if (After(i) >= 4 && NameAt(i + 1, "ull")) {
            ShortStyle(i + 4, kMsgDoubleUnderline);
            return;
        }
        static const char* const kStyles[] = {"it", "bf", "gr", "sp", "ul", "up"};
        if (After(i) >= 3) {
            for (const char* name : kStyles) {
                if (NameAt(i + 1, name)) {
                    ShortStyle(i + 3, kMsgStyle);
                    return;
                }
            }
        }
        if (After(i) >= 6 && NameAt(i + 1, "font")) {
            if (m_in[i + 5] != '[')
                throw CString(kMsgFontBracket);
            m_word += "\\font";
            m_pos = i + 5; // the bracket is scanned as usual
            return;
        }
        if (After(i) >= 6 && NameAt(i + 1, "frac")) {
            Fraction();
            return;
        }
        throw CString(kMsgSlashOrStyle);
    }

    const std::string& m_in;
    size_t m_pos = 0;
    int m_braces = 0;
    int m_brackets = 0;
    std::string m_word;
    std::vector<CString> m_words;
};

} // namespace

std::vector<CString> CMarkupNormalizer::Normalize(const CString& text)
{
    Scanner scanner(text.str());
    return scanner.Run();
}
