// The report's settings in the application's profile, section "Report": names
// and defaults shared by the settings sheet and the report that reads them.
#pragma once

#include "framework/Types.h"

class CWnd;

namespace ReportProfile {

constexpr const char* kSection = "Report";

struct Value {
    const char* name;
    int nDefault;
};

// Page 1: switches (1 on).
constexpr Value kSymbolBoxes{"SymbolBoxes", 1};
constexpr Value kAllIds{"AllIds", 1};
constexpr Value kLevelIndent{"LevelIndent", 1};
constexpr Value kFollowLinks{"FollowLinks", 1};
constexpr Value kFullDescription{"FullDescription", 1};
constexpr Value kAttr{"Attr", 1};
// Page 2: margins in 0.1 mm.
constexpr Value kTopMargin{"TopMargin", 254};
constexpr Value kBottomMargin{"BottomMargin", 254};
constexpr Value kLeftMargin{"LeftMargin", 317};
constexpr Value kRightMargin{"RightMargin", 317};
// Page 3: page numbers.
constexpr Value kFirstPageNum{"FirstPageNum", 1};
constexpr Value kPageNumVPos{"PageNumVPos", 1};  // 0 top, 1 bottom
constexpr Value kPageNumHPos{"PageNumHPos", 1};  // 0 left, 1 centre, 2 right
constexpr Value kPageNumbers{"PageNumbers", 1};

// The stored value, or its default when absent (or without an application).
int Get(const Value& value);
void Put(const Value& value, int nValue);

// The pages' context help: the application's help file with the help command
// (HELP_WM_HELP or HELP_CONTEXTMENU) and an empty list of control topics.
void ShowPageHelp(CWnd* pPage, UINT nCmd);

} // namespace ReportProfile
