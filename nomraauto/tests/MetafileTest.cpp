// Drawing by the server against drawing by the model: Paint onto a client's
// device context, pictures played back, and metafile files read by an
// independent converter (emf2svg-conv).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AutoFixture.h"
#include "testsupport/PaintCanvas.h"
#include "testsupport/ReferencePictures.h"
#include "com/Activation.h"
#include "com/SafeArray.h"
#include "gdi/EnhMetaFile.h"
#include "nomralib32/symbols/LineSymbol.h"
#include "nomralib32/symbols/MarkerSymbol.h"
#include "nomralib32/library/Nomra32Library.h"
#include "nomralib32/symbols/ShadeSymbol.h"
#include "rendercore/ScreenDC.h"
#include "testsupport/Command.h"

namespace {

using testsupport::Picture;

class Drawing : public AutoObjects {
protected:
    void SetUp() override
    {
        AutoObjects::SetUp();
        OpenSample();
        ASSERT_EQ(1, m_model.Open(NOMRA_SAMPLE_LIBRARY, false));
    }
    // The first few object ids of the sample whose layers are of model class M.
    template <class M> std::vector<UINT> IdsOf(size_t most)
    {
        std::vector<UINT> ids;
        for (const auto& e : m_model.m_objects)
            if (dynamic_cast<M*>(e.second) && ids.size() < most)
                ids.push_back(e.first);
        return ids;
    }
    Picture Pixels(const PaintCanvas& c) { return c.Picture(); }

    Nomra::CNomra32Library m_model;
};

Picture Canvas(const PaintCanvas& c)
{
    return c.Picture();
}

// "left,top-right,bottom" of the pixels that are not white.
std::string InkBox(const Picture& p)
{
    int l = p.width, t = p.height, r = -1, b = -1;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) != RGB(255, 255, 255)) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                b = std::max(b, y);
            }
    return std::to_string(l) + "," + std::to_string(t) + "-" + std::to_string(r) + "," + std::to_string(b);
}

// The server's picture must be the model's exactly.
std::string Compare(const Picture& server, const Picture& model, const std::string& name)
{
    const std::string why = testsupport::ComparePictures(server, model, name);
    return why.empty() ? why : why + ", ink " + InkBox(server) + " against " + InkBox(model);
}

TEST_F(Drawing, PaintOntoAClientContextIsTheModelsDrawing)
{
    for (UINT id : IdsOf<Nomra::CMarkerSymbol>(4)) {
        IMarkerSymbol* w = Object<IMarkerSymbol>(id, IID_IMarkerSymbol);
        ASSERT_TRUE(w);
        PaintCanvas server(160, 160), model(160, 160);
        const OLE_HANDLE h = OleHandleRegister(&server.dc, OleHandleKind::DeviceContext);
        ASSERT_EQ(S_OK, w->Paint(h, 80, 80, 30, VARIANT_TRUE, RGB(0, 128, 0), 4.0));
        OleHandleRevoke(h);
        static_cast<Nomra::CMarkerSymbol*>(m_model.GetObject(id))
            ->Paint(&model.dc, POINT{80, 80}, 30, true, RGB(0, 128, 0), 4.0, nullptr);
        EXPECT_GT(model.InkCount(), 0) << id;
        EXPECT_EQ("", Compare(Canvas(server), Canvas(model), "auto_marker_paint_" + std::to_string(id)));
        w->Release();
    }
    for (UINT id : IdsOf<Nomra::CLineSymbol>(4)) {
        ILineSymbol* w = Object<ILineSymbol>(id, IID_ILineSymbol);
        ASSERT_TRUE(w);
        std::vector<POINT> pts = {{10, 150}, {60, 20}, {150, 120}};
        SAFEARRAY* a = SafeArrayCreateVector(VT_I8, 0, ULONG(pts.size()));
        void* data = nullptr;
        SafeArrayAccessData(a, &data);
        std::memcpy(data, pts.data(), pts.size() * sizeof(POINT));
        SafeArrayUnaccessData(a);
        PaintCanvas server(160, 160), model(160, 160);
        const OLE_HANDLE h = OleHandleRegister(&server.dc, OleHandleKind::DeviceContext);
        ASSERT_EQ(S_OK, w->Paint(h, a, 0, 0, 3.0, 0));
        OleHandleRevoke(h);
        static_cast<Nomra::CLineSymbol*>(m_model.GetObject(id))
            ->Paint(&model.dc, pts.data(), int(pts.size()), 0, 0, 3.0, 0, nullptr);
        EXPECT_GT(model.InkCount(), 0) << id;
        EXPECT_EQ("", Compare(Canvas(server), Canvas(model), "auto_line_paint_" + std::to_string(id)));
        SafeArrayDestroy(a);
        w->Release();
    }
    for (UINT id : IdsOf<Nomra::CShadeSymbol>(4)) {
        IFillSymbol* w = Object<IFillSymbol>(id, IID_IFillSymbol);
        ASSERT_TRUE(w);
        PaintCanvas server(160, 160), model(160, 160);
        const OLE_HANDLE h = OleHandleRegister(&server.dc, OleHandleKind::DeviceContext);
        ASSERT_EQ(S_OK, w->Paint(h, 10, 10, 150, 150, 0));
        OleHandleRevoke(h);
        RECT rc = {10, 10, 150, 150};
        static_cast<Nomra::CShadeSymbol*>(m_model.GetObject(id))->Paint(&model.dc, rc, 0, nullptr);
        EXPECT_EQ("", Compare(Canvas(server), Canvas(model), "auto_fill_paint_" + std::to_string(id)));
        w->Release();
    }
}

HENHMETAFILE MetafileOf(IPictureDisp* picture)
{
    const _variant_t handle = LateGet(picture, u"Handle");
    return static_cast<HENHMETAFILE>(OleHandleLookup(OLE_HANDLE(LONG(handle)), OleHandleKind::EnhMetaFile));
}

// The metafile played 1:1 over its recorded bounds onto a white canvas;
// atOrigin moves the bounds to the canvas' top left corner (a picture drawn
// with y up lies above its origin).
Picture Played(HENHMETAFILE mf, int width, int height, bool atOrigin = false)
{
    ENHMETAHEADER hd{};
    GetEnhMetaFileHeader(mf, sizeof hd, &hd);
    PaintCanvas canvas(width, height);
    RECT bounds = {hd.rclBounds.left, hd.rclBounds.top, hd.rclBounds.right + 1, hd.rclBounds.bottom + 1};
    if (atOrigin)
        bounds = RECT{0, 0, bounds.right - bounds.left, bounds.bottom - bounds.top};
    EXPECT_TRUE(PlayEnhMetaFile(canvas.dc.m_hDC, mf, &bounds));
    return Canvas(canvas);
}

// A metafile recorded as the server records its pictures, drawn by the model.
template <class F> HENHMETAFILE ModelMetafile(bool himetric, F draw)
{
    CMetaFileDC meta;
    if (!meta.CreateEnhanced(nullptr, nullptr, nullptr, "NomraAuto"))
        return nullptr;
    CScreenDC dc;
    dc.AttachDC(&meta);
    if (himetric)
        dc.SetMapMode(MM_HIMETRIC);
    draw(dc);
    dc.m_hDC = nullptr;
    dc.m_hAttribDC = nullptr;
    return meta.CloseEnhanced();
}

// Each side of the ink box of a within two pixels of b's: a picture without
// a frame of its own gets one rounded to 0.01 mm from its bounds, so playing
// it back over those bounds may land a pixel off and scale a glyph a little.
bool InkNearby(const Picture& a, const Picture& b)
{
    int ba[4], bb[4];
    std::sscanf(InkBox(a).c_str(), "%d,%d-%d,%d", &ba[0], &ba[1], &ba[2], &ba[3]);
    std::sscanf(InkBox(b).c_str(), "%d,%d-%d,%d", &bb[0], &bb[1], &bb[2], &bb[3]);
    for (int i = 0; i < 4; ++i)
        if (std::abs(ba[i] - bb[i]) > 2)
            return false;
    return true;
}

// The marker's picture played back is the model's drawing recorded and
// played back the same way, pixel for pixel, and lands where the marker
// drawn straight onto a screen context does.
TEST_F(Drawing, MarkerPicturePlaysBackAsTheModelsDrawing)
{
    for (UINT id : IdsOf<Nomra::CMarkerSymbol>(6)) {
        IMarkerSymbol* w = Object<IMarkerSymbol>(id, IID_IMarkerSymbol);
        ASSERT_TRUE(w);
        auto* m = static_cast<Nomra::CMarkerSymbol*>(m_model.GetObject(id));
        const POINT centre = {LONG(m->GetCellWidth() / 2), LONG(m->GetCellHeight() / 2)};
        const int width = m->GetCellWidth() + 40, height = m->GetCellHeight() + 40;
        for (INT angle : {0, 45}) {
            const std::string name = "auto_marker_picture_" + std::to_string(id) + "_" + std::to_string(angle);
            IPictureDisp* picture = nullptr;
            ASSERT_EQ(S_OK, w->get_Picture(angle, &picture));
            HENHMETAFILE mf = MetafileOf(picture);
            ASSERT_TRUE(mf);
            HENHMETAFILE own =
                ModelMetafile(false, [&](CScreenDC& dc) { m->Paint(&dc, centre, angle, false, 0, 1.0, nullptr); });
            ASSERT_TRUE(own);
            const Picture server = Played(mf, width, height);
            EXPECT_EQ("", Compare(server, Played(own, width, height), name));
            DeleteEnhMetaFile(own);
            PaintCanvas direct(width, height);
            m->Paint(&direct.dc, centre, angle, false, 0, 1.0, nullptr);
            EXPECT_GT(direct.InkCount(), 0) << id;
            EXPECT_TRUE(InkNearby(server, Canvas(direct))) << name << " " << InkBox(server) << " against "
                                                                  << InkBox(Canvas(direct));
            picture->Release();
        }
        w->Release();
    }
}

// Single-layer areas with a repeat: their pictures span three periods each way.
TEST_F(Drawing, FillPicturePlaysBackAsTheModelsDrawing)
{
    std::vector<UINT> ids;
    for (const auto& e : m_model.m_objects) {
        const auto* a = dynamic_cast<Nomra::CShadeSymbol*>(e.second);
        if (a && !a->GetNextLayer() && a->GetPeriodX() && a->GetPeriodY() && ids.size() < 6)
            ids.push_back(e.first);
    }
    ASSERT_FALSE(ids.empty());
    for (UINT id : ids) {
        IFillSymbol* w = Object<IFillSymbol>(id, IID_IFillSymbol);
        ASSERT_TRUE(w);
        auto* area = static_cast<Nomra::CShadeSymbol*>(m_model.GetObject(id));
        IPictureDisp* picture = nullptr;
        ASSERT_EQ(S_OK, w->get_Picture(&picture));
        ASSERT_TRUE(picture);
        HENHMETAFILE mf = MetafileOf(picture);
        ASSERT_TRUE(mf);
        HENHMETAFILE own = ModelMetafile(true, [&](CScreenDC& dc) {
            RECT rc = {0, 0, 3 * area->GetPeriodX(), 3 * area->GetPeriodY()};
            area->Paint(&dc, rc, 0, nullptr);
        });
        ASSERT_TRUE(own);
        const Picture server = Played(mf, 200, 200, true);
        int ink = 0;
        for (COLORREF c : server.pixels)
            ink += c != RGB(255, 255, 255);
        EXPECT_GT(ink, 0) << id;
        EXPECT_EQ("", Compare(server, Played(own, 200, 200, true), "auto_fill_picture_" + std::to_string(id)));
        DeleteEnhMetaFile(own);
        picture->Release();
        w->Release();
    }
}

std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Metafile files written by the server are read by emf2svg-conv; the svg
// shows drawing, and a file that cannot be written is an error.
TEST_F(Drawing, MetafileFilesReadByAnIndependentConverter)
{
    std::vector<IDispatch*> symbols;
    for (UINT id : IdsOf<Nomra::CMarkerSymbol>(3))
        symbols.push_back(Object<IMarkerSymbol>(id, IID_IMarkerSymbol));
    for (UINT id : IdsOf<Nomra::CShadeSymbol>(3))
        symbols.push_back(Object<IFillSymbol>(id, IID_IFillSymbol));
    int k = 0;
    for (IDispatch* s : symbols) {
        ASSERT_TRUE(s);
        const std::string emf = testsupport::OutputPath("auto_metafile_" + std::to_string(k) + ".emf");
        const std::string svg = emf + ".svg";
        std::filesystem::remove(emf);
        std::filesystem::remove(svg);
        HRESULT hr = E_FAIL;
        LateCall(s, u"CreateEnhancedMetaFile", DISPATCH_METHOD, {_variant_t(emf.c_str())}, &hr);
        ASSERT_EQ(S_OK, hr) << emf;
        ASSERT_TRUE(std::filesystem::file_size(emf) > 100) << emf;
        const auto convert = testsupport::RunCommand({"emf2svg-conv", "-i", emf, "-o", svg}, testsupport::Errors::Merge);
        ASSERT_EQ(0, convert.status) << convert.output;
        const std::string text = Slurp(svg);
        EXPECT_NE(std::string::npos, text.find("<svg")) << svg;
        EXPECT_TRUE(text.find("<path") != std::string::npos || text.find("<polygon") != std::string::npos ||
                    text.find("<rect") != std::string::npos || text.find("<text") != std::string::npos ||
                    text.find("<polyline") != std::string::npos || text.find("<line") != std::string::npos)
            << svg;
        LateCall(s, u"CreateEnhancedMetaFile", DISPATCH_METHOD, {_variant_t("/nonexistent-folder/x.emf")}, &hr);
        EXPECT_EQ(E_FAIL, hr);
        LateCall(s, u"CreateEnhancedMetaFile", DISPATCH_METHOD, {_variant_t("")}, &hr);
        EXPECT_EQ(E_INVALIDARG, hr);
        s->Release();
        ++k;
    }
}

} // namespace
