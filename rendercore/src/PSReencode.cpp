/*
 * Generates PostScript text that rebuilds a font's Encoding when the interpreter runs it; the C++
 * side only joins strings and never looks at the font. The generated program copies the font
 * dictionary, fills a new Encoding with .notdef, then walks a table of codes and candidate names
 * and enters the first name found in the font's CharStrings. Finally it defines the copy under the
 * old name. Which names are taken is therefore decided when the file is printed or viewed, not
 * here.
 */
#include "PSReencode.h"

namespace RenderCore {

namespace {

// Code and candidate glyph names of every cp1251 character from 32 on: the
// Adobe Glyph List's names, its older names (afii...), then uniXXXX.
const char* const kCp1251Names =
    "32 [/space /spacehackarabic /uni0020] 33 [/exclam /uni0021] 34 [/quotedbl /uni0022]\n"
    "35 [/numbersign /uni0023] 36 [/dollar /uni0024] 37 [/percent /uni0025] 38 [/ampersand /uni0026]\n"
    "39 [/quotesingle /uni0027] 40 [/parenleft /uni0028] 41 [/parenright /uni0029]\n"
    "42 [/asterisk /uni002A] 43 [/plus /uni002B] 44 [/comma /uni002C] 45 [/hyphen /uni002D]\n"
    "46 [/period /uni002E] 47 [/slash /uni002F] 48 [/zero /uni0030] 49 [/one /uni0031]\n"
    "50 [/two /uni0032] 51 [/three /uni0033] 52 [/four /uni0034] 53 [/five /uni0035]\n"
    "54 [/six /uni0036] 55 [/seven /uni0037] 56 [/eight /uni0038] 57 [/nine /uni0039]\n"
    "58 [/colon /uni003A] 59 [/semicolon /uni003B] 60 [/less /uni003C] 61 [/equal /uni003D]\n"
    "62 [/greater /uni003E] 63 [/question /uni003F] 64 [/at /uni0040] 65 [/A /uni0041]\n"
    "66 [/B /uni0042] 67 [/C /uni0043] 68 [/D /uni0044] 69 [/E /uni0045] 70 [/F /uni0046]\n"
    "71 [/G /uni0047] 72 [/H /uni0048] 73 [/I /uni0049] 74 [/J /uni004A] 75 [/K /uni004B]\n"
    "76 [/L /uni004C] 77 [/M /uni004D] 78 [/N /uni004E] 79 [/O /uni004F] 80 [/P /uni0050]\n"
    "81 [/Q /uni0051] 82 [/R /uni0052] 83 [/S /uni0053] 84 [/T /uni0054] 85 [/U /uni0055]\n"
    "86 [/V /uni0056] 87 [/W /uni0057] 88 [/X /uni0058] 89 [/Y /uni0059] 90 [/Z /uni005A]\n"
    "91 [/bracketleft /uni005B] 92 [/backslash /uni005C] 93 [/bracketright /uni005D]\n"
    "94 [/asciicircum /uni005E] 95 [/underscore /uni005F] 96 [/grave /uni0060] 97 [/a /uni0061]\n"
    "98 [/b /uni0062] 99 [/c /uni0063] 100 [/d /uni0064] 101 [/e /uni0065] 102 [/f /uni0066]\n"
    "103 [/g /uni0067] 104 [/h /uni0068] 105 [/i /uni0069] 106 [/j /uni006A] 107 [/k /uni006B]\n"
    "108 [/l /uni006C] 109 [/m /uni006D] 110 [/n /uni006E] 111 [/o /uni006F] 112 [/p /uni0070]\n"
    "113 [/q /uni0071] 114 [/r /uni0072] 115 [/s /uni0073] 116 [/t /uni0074] 117 [/u /uni0075]\n"
    "118 [/v /uni0076] 119 [/w /uni0077] 120 [/x /uni0078] 121 [/y /uni0079] 122 [/z /uni007A]\n"
    "123 [/braceleft /uni007B] 124 [/bar /verticalbar /uni007C] 125 [/braceright /uni007D]\n"
    "126 [/asciitilde /uni007E] 127 [/controlDEL /uni007F] 128 [/Djecyrillic /afii10051 /uni0402]\n"
    "129 [/Gjecyrillic /afii10052 /uni0403] 130 [/quotesinglbase /uni201A]\n"
    "131 [/afii10100 /gjecyrillic /uni0453] 132 [/quotedblbase /uni201E] 133 [/ellipsis /uni2026]\n"
    "134 [/dagger /uni2020] 135 [/daggerdbl /uni2021] 136 [/Euro /euro /uni20AC]\n"
    "137 [/perthousand /uni2030] 138 [/Ljecyrillic /afii10058 /uni0409] 139 [/guilsinglleft /uni2039]\n"
    "140 [/Njecyrillic /afii10059 /uni040A] 141 [/Kjecyrillic /afii10061 /uni040C]\n"
    "142 [/Tshecyrillic /afii10060 /uni040B] 143 [/Dzhecyrillic /afii10145 /uni040F]\n"
    "144 [/afii10099 /djecyrillic /uni0452] 145 [/quoteleft /uni2018] 146 [/quoteright /uni2019]\n"
    "147 [/quotedblleft /uni201C] 148 [/quotedblright /uni201D] 149 [/bullet /uni2022]\n"
    "150 [/endash /uni2013] 151 [/emdash /uni2014] 153 [/trademark /uni2122]\n"
    "154 [/afii10106 /ljecyrillic /uni0459] 155 [/guilsinglright /uni203A]\n"
    "156 [/afii10107 /njecyrillic /uni045A] 157 [/afii10109 /kjecyrillic /uni045C]\n"
    "158 [/afii10108 /tshecyrillic /uni045B] 159 [/afii10193 /dzhecyrillic /uni045F]\n"
    "160 [/nbspace /nonbreakingspace /uni00A0] 161 [/Ushortcyrillic /afii10062 /uni040E]\n"
    "162 [/afii10110 /ushortcyrillic /uni045E] 163 [/Jecyrillic /afii10057 /uni0408]\n"
    "164 [/currency /uni00A4] 165 [/Gheupturncyrillic /afii10050 /uni0490] 166 [/brokenbar /uni00A6]\n"
    "167 [/section /uni00A7] 168 [/Iocyrillic /afii10023 /uni0401] 169 [/copyright /uni00A9]\n"
    "170 [/Ecyrillic /afii10053 /uni0404] 171 [/guillemotleft /uni00AB] 172 [/logicalnot /uni00AC]\n"
    "173 [/sfthyphen /softhyphen /uni00AD] 174 [/registered /uni00AE]\n"
    "175 [/Yicyrillic /afii10056 /uni0407] 176 [/degree /uni00B0] 177 [/plusminus /uni00B1]\n"
    "178 [/Icyrillic /afii10055 /uni0406] 179 [/afii10103 /icyrillic /uni0456]\n"
    "180 [/afii10098 /gheupturncyrillic /uni0491] 181 [/mu /mu1 /uni00B5] 182 [/paragraph /uni00B6]\n"
    "183 [/periodcentered /middot /uni00B7] 184 [/afii10071 /iocyrillic /uni0451]\n"
    "185 [/afii61352 /numero /uni2116] 186 [/afii10101 /ecyrillic /uni0454]\n"
    "187 [/guillemotright /uni00BB] 188 [/afii10105 /jecyrillic /uni0458]\n"
    "189 [/Dzecyrillic /afii10054 /uni0405] 190 [/afii10102 /dzecyrillic /uni0455]\n"
    "191 [/afii10104 /yicyrillic /uni0457] 192 [/Acyrillic /afii10017 /uni0410]\n"
    "193 [/Becyrillic /afii10018 /uni0411] 194 [/Vecyrillic /afii10019 /uni0412]\n"
    "195 [/Gecyrillic /afii10020 /uni0413] 196 [/Decyrillic /afii10021 /uni0414]\n"
    "197 [/Iecyrillic /afii10022 /uni0415] 198 [/Zhecyrillic /afii10024 /uni0416]\n"
    "199 [/Zecyrillic /afii10025 /uni0417] 200 [/Iicyrillic /afii10026 /uni0418]\n"
    "201 [/Iishortcyrillic /afii10027 /uni0419] 202 [/Kacyrillic /afii10028 /uni041A]\n"
    "203 [/Elcyrillic /afii10029 /uni041B] 204 [/Emcyrillic /afii10030 /uni041C]\n"
    "205 [/Encyrillic /afii10031 /uni041D] 206 [/Ocyrillic /afii10032 /uni041E]\n"
    "207 [/Pecyrillic /afii10033 /uni041F] 208 [/Ercyrillic /afii10034 /uni0420]\n"
    "209 [/Escyrillic /afii10035 /uni0421] 210 [/Tecyrillic /afii10036 /uni0422]\n"
    "211 [/Ucyrillic /afii10037 /uni0423] 212 [/Efcyrillic /afii10038 /uni0424]\n"
    "213 [/Khacyrillic /afii10039 /uni0425] 214 [/Tsecyrillic /afii10040 /uni0426]\n"
    "215 [/Checyrillic /afii10041 /uni0427] 216 [/Shacyrillic /afii10042 /uni0428]\n"
    "217 [/Shchacyrillic /afii10043 /uni0429] 218 [/Hardsigncyrillic /afii10044 /uni042A]\n"
    "219 [/Yericyrillic /afii10045 /uni042B] 220 [/Softsigncyrillic /afii10046 /uni042C]\n"
    "221 [/Ereversedcyrillic /afii10047 /uni042D] 222 [/IUcyrillic /afii10048 /uni042E]\n"
    "223 [/IAcyrillic /afii10049 /uni042F] 224 [/acyrillic /afii10065 /uni0430]\n"
    "225 [/afii10066 /becyrillic /uni0431] 226 [/afii10067 /vecyrillic /uni0432]\n"
    "227 [/afii10068 /gecyrillic /uni0433] 228 [/afii10069 /decyrillic /uni0434]\n"
    "229 [/afii10070 /iecyrillic /uni0435] 230 [/afii10072 /zhecyrillic /uni0436]\n"
    "231 [/afii10073 /zecyrillic /uni0437] 232 [/afii10074 /iicyrillic /uni0438]\n"
    "233 [/afii10075 /iishortcyrillic /uni0439] 234 [/afii10076 /kacyrillic /uni043A]\n"
    "235 [/afii10077 /elcyrillic /uni043B] 236 [/afii10078 /emcyrillic /uni043C]\n"
    "237 [/afii10079 /encyrillic /uni043D] 238 [/afii10080 /ocyrillic /uni043E]\n"
    "239 [/afii10081 /pecyrillic /uni043F] 240 [/afii10082 /ercyrillic /uni0440]\n"
    "241 [/afii10083 /escyrillic /uni0441] 242 [/afii10084 /tecyrillic /uni0442]\n"
    "243 [/afii10085 /ucyrillic /uni0443] 244 [/afii10086 /efcyrillic /uni0444]\n"
    "245 [/afii10087 /khacyrillic /uni0445] 246 [/afii10088 /tsecyrillic /uni0446]\n"
    "247 [/afii10089 /checyrillic /uni0447] 248 [/afii10090 /shacyrillic /uni0448]\n"
    "249 [/afii10091 /shchacyrillic /uni0449] 250 [/afii10092 /hardsigncyrillic /uni044A]\n"
    "251 [/afii10093 /yericyrillic /uni044B] 252 [/afii10094 /softsigncyrillic /uni044C]\n"
    "253 [/afii10095 /ereversedcyrillic /uni044D] 254 [/afii10096 /iucyrillic /uni044E]\n"
    "255 [/afii10097 /iacyrillic /uni044F]\n";

} // namespace

// psName is inserted as it stands, without a leading slash, and must be a legal PostScript name: a
// space would end the name early and the rest would be executed. The font must have a CharStrings
// dictionary, as Type 1 fonts do.
std::string Cp1251Reencoding(const std::string& psName)
{
    // Leaves the old font on the operand stack and makes the new dictionary current, so each later
    // def lands in it. The extra slot leaves room for the temporary cp1251_ table beside the
    // copied entries.
    std::string s = "/" + psName + " findfont dup length 1 add dict begin\n";
    // Copies each entry except FID, which definefont creates for the new font. Only the top level
    // is copied: composite values such as CharStrings are shared with the old font, so they must
    // not be altered through the copy.
    s += "{ 1 index /FID ne { def } { pop pop } ifelse } forall\n";
    // A new array replaces the copied Encoding entry, because writing into the old one would
    // change the original font too. Codes without a table entry (0 to 31 and 152) stay .notdef, as
    // do codes none of whose names the font has.
    s += "/Encoding 256 array def 0 1 255 { Encoding exch /.notdef put } for\n";
    // The table becomes one flat array of alternating codes and name arrays: element 0 is 32,
    // element 1 is [/space /spacehackarabic /uni0020]. An entry lacking either half would shift
    // all the pairs after it.
    s += "/cp1251_ [\n";
    s += kCp1251Names;
    s += "] def\n";
    // Steps over the pairs by index. For index 0 it leaves 32 and its name array on the stack,
    // taken from elements 0 and 1.
    s += "0 2 cp1251_ length 1 sub { dup cp1251_ exch get exch 1 add cp1251_ exch get\n";
    // The inner exit leaves only the forall over the names, so the first match wins and the outer
    // loop goes on. For code 131, a font with gjecyrillic but not afii10100 drops the first name
    // and stores the second. The code stays on the stack throughout and the last pop removes it,
    // match or no match.
    s += "{ dup CharStrings exch known { Encoding 2 index 3 -1 roll put exit } { pop } ifelse } forall pop } for\n";
    // The temporary table is removed before definefont, which makes the dictionary read-only. The
    // second currentdict puts the dictionary on the operand stack before end takes it off the
    // dictionary stack.
    s += "currentdict /cp1251_ undef currentdict end\n";
    // Both stacks end as they began. A later findfont for this name gets the new encoding, but a
    // font already selected with setfont keeps the old one, so this text must run before the font
    // is selected.
    s += "/" + psName + " exch definefont pop\n";
    return s;
}

} // namespace RenderCore
