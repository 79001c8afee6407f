/*
 * Builds the fixed opening of a PostScript file as one string and writes it in a single call.
 * PSProlog joins the header lines, the text from PSCreationDate and the procedure text, in that
 * order, because the date has to complete a header line that is left open. WritePSProlog only adds
 * the output and its error check.
 */
#include "PSProlog.h"

namespace RenderCore {

namespace {

// Indexed by tm_wday, which counts from 0 for Sunday, so the order is fixed. kMonths follows
// tm_mon in the same way, with 0 for January.
const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// The procedure set, after the creation date.
const char* const kProcedures =
    "%%LanguageLevel: 2\n"
    "%%EndComments\n"
    "\n"
    "%%BeginProlog\n"
    "/ISP_ 0.0 def\n"
    "/SET_ISP { /ISP_ exch def } def\n"
    "/C4_ { setcmykcolor } def\n"
    "/LW_ { setlinewidth } def\n"
    "/MT_ { moveto } def\n"
    "/CT_ { curveto } def\n"
    "/LT_ { lineto } def\n"
    "/ST_ { stroke } def\n"
    "/NP_ { newpath } def\n"
    "/C3_ { 255 div 3 1 roll 255 div 3 1 roll 255 div 3 1 roll setrgbcolor } def\n"
    "/CL_ { stroke } def\n"
    "/SD_ { setdash } def\n"
    "/FS_ { findfont exch scalefont setfont } def\n"
    "/SH_ { ISP_ 0.0 3 -1 roll ashow } def\n"
    "/AT_ { gsave moveto rotate SH_ grestore } def\n"
    "/RW_ { gsave newpath 0 0 moveto true charpath flattenpath pathbbox pop exch pop exch sub grestore } def\n"
    "/MKDICT_ 6 dict def\n"
    "/MARKER_ { MKDICT_ begin gsave /fangle exch def /fheight exch def /fchar exch def /fname exch def /yc exch "
    "def /xc exch def\n"
    " fname findfont fheight scalefont setfont fchar RW_ xc yc translate fangle rotate 2 div neg fheight 2 div "
    "neg moveto fchar show grestore end } def\n"
    "/MK_ { MARKER_ } def \n"
    "/hatchdict_ 14 dict def\n"
    "/hatch2_  { hatchdict_ begin llx period urx { lly moveto 0 ury rlineto} for end }def \n"
    "/hatch3_  { hatchdict_ begin lly period ury { llx exch moveto urx 0 rlineto} for end }def \n"
    "/hatch4_  { hatchdict_ begin llx dy sub period urx { lly moveto dy dy rlineto} for end }def \n"
    "/hatch5_  { hatchdict_ begin llx period urx dy add { lly moveto dy neg dy rlineto} for end }def \n"
    "/hatch_   { hatchdict_ begin gsave /offsetx exch def /offsety exch def /type exch def /period exch def "
    "pathbbox clip\n"
    "\t\t/ury exch def /urx exch def /lly exch def /llx exch def /llx llx period div truncate period mul def\n"
    "\t\t/lly lly period div truncate period mul def /urx urx period div truncate 1 add period mul def \n"
    "\t\t/ury ury period div truncate 1 add period mul def /llx llx period sub offsetx add def /lly lly period "
    "sub offsety add def \n"
    "\t\t/dx urx llx sub period div truncate period mul def /dy ury lly sub period div truncate period mul def "
    "newpath \n"
    "\t\t2 type eq { hatch2_ } if 3 type eq { hatch3_ } if \n"
    "\t\t4 type eq { /llx llx currentlinewidth sub def /lly lly currentlinewidth sub def /urx urx "
    "currentlinewidth add def \n"
    "\t\t\t/ury ury currentlinewidth add def /dx urx llx sub def /dy ury lly sub def hatch4_ } if \n"
    "\t\t5 type eq { /llx llx currentlinewidth sub def /lly lly currentlinewidth sub def /urx urx "
    "currentlinewidth add def \n"
    "\t\t\t/ury ury currentlinewidth add def /dx urx llx sub def /dy ury lly sub def hatch5_ } if \n"
    "\t\tstroke grestore end } def \n"
    "/HT_ { hatch_ } def\n"
    "\n"
    "72 2.54 div dup scale\n"
    "\n"
    "%%EndProlog\n"
    "\n";

} // namespace

std::string PSCreationDate(time_t when)
{
    // Zeroed so that no field is read uninitialised if localtime_r cannot convert the time.
    struct tm t {};
    localtime_r(&when, &t);
    char text[96];
    // The double modulo keeps both indexes inside their tables even for a negative field: -1 % 7
    // is -1, plus 7 is 6, Saturday. tm_year counts from 1900, so 100 prints as 2000.
    snprintf(text, sizeof text, "%s, %s %02d, %d %02d:%02d", kDays[(t.tm_wday % 7 + 7) % 7],
             kMonths[(t.tm_mon % 12 + 12) % 12], t.tm_mday, t.tm_year + 1900, t.tm_hour, t.tm_min);
    return text;
}

std::string PSProlog(time_t when)
{
    std::string s =
        "%!PS-Adobe-3.0\n"
        "%%Copyright: (C) 2027 Ostrel, Moscow\n"
        "%%Creator: prnout\n"
        "%%CreationDate: ";
    // Continues the "%%CreationDate: " line, so the date must hold no line feed; the next
    // statement ends the line.
    s += PSCreationDate(when);
    s += "\n";
    // Must come last: its first lines close the header comments. It also changes the graphics
    // state, as "72 2.54 div dup scale" makes one user unit a centimetre (about 28.35 points) for
    // whatever follows.
    s += kProcedures;
    return s;
}

bool WritePSProlog(FILE* out, time_t when)
{
    if (!out)
        return false;
    const std::string s = PSProlog(when);
    // True means the stream took all the bytes; with buffering, a disk error may appear only at
    // fflush or fclose.
    return fwrite(s.data(), 1, s.size(), out) == s.size();
}

} // namespace RenderCore
