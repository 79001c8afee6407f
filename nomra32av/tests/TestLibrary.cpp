/*
 * Builds a small symbol library in a new file through the model's own classes. Write creates the
 * graphic objects first and inserts them under numeric ids, then adds symbol entries that refer to
 * those ids. Inserting two objects under one id makes them successive layers, in insertion order.
 * Two entries refer on purpose to ids that nothing was inserted under.
 */
#include "TestLibrary.h"

#include <stdexcept>

#include "framework/Codepage.h"
#include "nomralib32/symbols/ColorRamp.h"
#include "nomralib32/symbols/CompositeSymbolInfo.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "nomralib32/symbols/SymbolInfo.h"

namespace testlib {

namespace {

// Uses one size for both the cell and the glyph, so a marker made with 300 and 500 is 300 wide and
// 500 high in both. The result is a bare pointer that the caller hands to the library.
Nomra::CMarkerSymbol* Marker(unsigned id, BYTE glyph, WORD width, WORD height, short dx, short dy, BYTE flags)
{
    auto* m = new Nomra::CMarkerSymbol(id);
    m->SetFaceName("NomraGeo");
    m->SetGlyph(glyph);
    m->SetCellSize(width, height);
    m->SetGlyphSize(width, height);
    m->SetOffset(dx, dy);
    m->SetFlags(flags);
    m->SetColor(0x112233);
    return m;
}

// Gives the entry and its graphics the same id, so the graphics must be inserted under code as
// well. The type has to match them: 1 for markers, 2 for lines, 3 for fills.
void AddSymbol(Nomra::CNomra32Library& library, unsigned code, unsigned type)
{
    auto* info = new Nomra::CSymbolInfo(code);
    info->SetSymbol(code);
    info->SetSymbolType(type);
    library.InsertSymbol(code, info);
}

void AddComposite(Nomra::CNomra32Library& library, unsigned code, unsigned fill, unsigned outline)
{
    auto* info = new Nomra::CCompositeSymbolInfo(code);
    info->SetSymbolIds(fill, outline);
    library.InsertSymbol(code, info);
}

} // namespace

void Write(const std::string& path)
{
    InitNomralib32ExtDLL();
    Nomra::CNomra32Library library;
    // Create gets the path in cp1251, while the error text keeps the UTF-8 form.
    if (library.Create(cp1251::FromUtf8(path).c_str()) != 1)
        throw std::runtime_error("cannot create " + path);

    auto* ramp = new Nomra::CColorRamp(kRamp, 0xFF, 0, 0, 0, 0, 0xFF);
    library.InsertObject(kRamp, ramp);

    // Elements held by the layers under their own ids.
    Nomra::CMarkerSymbol* begin = Marker(101, 'b', 200, 400, 0, 0, 0);
    Nomra::CMarkerSymbol* end = Marker(102, 'e', 200, 400, 0, 0, 0);
    Nomra::CMarkerSymbol* tooth = Marker(103, 't', 600, 300, 0, -150, 0);
    // Inserted below under 104 and also set as the marker of the vertical fill layer, so the
    // library and the layer refer to one object.
    Nomra::CMarkerSymbol* element = Marker(104, 'g', 300, 300, 0, 0, 0);
    for (Nomra::CMarkerSymbol* m : {begin, end, tooth, element})
        library.InsertObject(m->GetObjectId(), m);
    auto* hatch = new Nomra::CLineSymbol(105);
    hatch->SetWidth(10);
    library.InsertObject(105, hatch);

    auto* first = new Nomra::CLineSymbol(kDelayedLine);
    first->SetWidth(150);
    first->SetColor(0x0000C0);
    // The last argument is the start delay: -100 here, 50 in the second layer.
    first->SetOffsets(-60, 30, -40, -100);
    first->SetStyle(1, 0);
    first->SetTemplate("10", 250, 120);
    first->SetBeginMarker(begin);
    first->SetEndMarker(end);
    auto* second = new Nomra::CLineSymbol(kDelayedLine);
    second->SetWidth(0);
    second->SetOffsets(0, 0, 0, 50);
    second->SetStyle(1, 0);
    second->SetTemplate("40", 0, 500);
    second->SetTemplateMarker(tooth);
    library.InsertObject(kDelayedLine, first);
    library.InsertObject(kDelayedLine, second);
    AddSymbol(library, kDelayedLine, 2);

    library.InsertObject(kMarkers, Marker(kMarkers, 'a', 300, 500, -100, -50, 0));
    library.InsertObject(kMarkers, Marker(kMarkers, 'c', 300, 500, 40, 20, Nomra::MarkerFlip));
    AddSymbol(library, kMarkers, 1);

    auto* diagonal = new Nomra::CShadeSymbol(kFills);
    diagonal->SetGridType(Nomra::ForwardDiagonal);
    diagonal->SetPeriods(1000, 1000);
    diagonal->SetOffsets(-150, 150);
    diagonal->SetDotSize(150);
    // The two flags combine to 5, and the next layer has 0, so the pair covers set and clear
    // flags.
    diagonal->SetFillFlags(Nomra::FillUniform | Nomra::FillOrdered);
    diagonal->SetHatchLine(hatch);
    auto* vertical = new Nomra::CShadeSymbol(kFills);
    vertical->SetGridType(Nomra::Vertical);
    vertical->SetPeriods(1000, 500);
    vertical->SetFillFlags(0);
    vertical->SetMarker(element);
    library.InsertObject(kFills, diagonal);
    library.InsertObject(kFills, vertical);
    AddSymbol(library, kFills, 3);

    auto* ramped = new Nomra::CShadeSymbol(kRampFill);
    // A solid fill, so no periods, offsets or hatch line are set; its colour comes from the ramp
    // inserted as 9000.
    ramped->SetGridType(Nomra::UniformFill);
    ramped->SetColorRamp(ramp);
    library.InsertObject(kRampFill, ramped);
    AddSymbol(library, kRampFill, 3);

    auto* plain = new Nomra::CLineSymbol(kPlainLine);
    plain->SetWidth(20);
    plain->SetColor(0x336699);
    library.InsertObject(kPlainLine, plain);
    AddSymbol(library, kPlainLine, 2);

    AddComposite(library, kComposite, kFills, kDelayedLine);
    // 30 resolves to the fills above, but no symbol is inserted under 999. Giving 999 to a new
    // symbol would remove this case.
    AddComposite(library, kNoOutline, kFills, 999);
    auto* empty = new Nomra::CSymbolInfo(kNoGraphics);
    // Set by hand instead of through AddSymbol, because the graphics id must differ from the code:
    // nothing is inserted under 7777.
    empty->SetSymbol(7777);
    empty->SetSymbolType(2);
    library.InsertSymbol(kNoGraphics, empty);

    library.Save();
    library.Close();
}

} // namespace testlib
