// Devices drawing through Cairo: raster images (memory contexts) and printer
// pages (PDF / PostScript). Device paths get a half-pixel offset so that Cairo's
// pixel-centre sampling hits the pixels whose integer points GDI would fill.
#pragma once

#include <cairo.h>

#include <string>

#include "Objects.h"
#include "gdi/Device.h"

namespace gdi {

class CairoDevice : public Device {
public:
    ~CairoDevice() override;
    void Fill(const DevPath& path, int fillMode, const Paint& paint, const DrawState& ds) override;
    void StrokeGeometric(const DevPath& path, const GeometricPen& pen, const DrawState& ds) override;

protected:
    virtual bool Mono() const { return false; }
    virtual void Touched() {}
    void Reset(cairo_t* cr);
    bool Begin(const DrawState& ds);  // false when there is nothing to draw on
    // Sets the Cairo source and operator for paint under rop2; false draws nothing.
    bool SetSource(const Paint& paint, int rop2);
    void AddPath(const DevPath& path);
    cairo_t* m_cr = nullptr;

private:
    uint64_t m_clipId = ~uint64_t(0);
    cairo_surface_t* m_hatch = nullptr;  // last hatch tile
    uint32_t m_hatchKey[4] = {};
};

class ImageDevice : public CairoDevice {
public:
    ImageDevice();
    int Technology() const override { return DT_RASDISPLAY; }
    int BitsPixel() const override { return m_target && m_target->Mono() ? 1 : 32; }
    SIZE Size() const override;
    void SelectBitmap(HGDIOBJ bitmap) override;
    void StrokeCosmetic(const DevPath& path, const CosmeticPen& pen, const DrawState& ds) override;
    void SetPixel(int x, int y, COLORREF c, const DrawState& ds) override;
    COLORREF GetPixel(int x, int y) override;
    void Blt(const BltOp& op, const DrawState& ds) override;
    bool ReadPixels(SourceView& view) override;

protected:
    bool Mono() const override { return m_target && m_target->Mono(); }
    void Touched() override;

private:
    BitmapObj* m_target = nullptr;
};

class PrintDevice : public CairoDevice {
public:
    PrintDevice(int kind, std::string path, int widthPx, int heightPx, int dpi);
    ~PrintDevice() override;
    int Technology() const override { return DT_RASPRINTER; }
    int BitsPixel() const override { return 32; }
    SIZE Size() const override { return SIZE{m_width, m_height}; }
    void StrokeCosmetic(const DevPath& path, const CosmeticPen& pen, const DrawState& ds) override;
    void SetPixel(int x, int y, COLORREF c, const DrawState& ds) override;
    COLORREF GetPixel(int, int) override { return CLR_INVALID; }
    void Blt(const BltOp& op, const DrawState& ds) override;
    int StartDoc(const char* output) override;
    int StartPage() override;
    int EndPage() override;
    int EndDoc() override;

private:
    int m_kind;
    std::string m_path;
    int m_width, m_height, m_dpi;
    cairo_surface_t* m_surface = nullptr;
    bool m_inPage = false;
};

// Raster helpers shared by the devices.
uint32_t Rop3(DWORD rop, uint32_t p, uint32_t s, uint32_t d);
uint32_t Rop2(int rop2, uint32_t pen, uint32_t d);
bool RopUsesSource(DWORD rop);
bool RopUsesPattern(DWORD rop);
// Pattern pixel of paint at device (x, y); mono maps the colours to black and white.
uint32_t PaintPixel(const Paint& paint, int x, int y, bool mono);
// Cosmetic style runs (on, off, ...) in pixels; empty for solid.
std::vector<int> CosmeticRuns(const CosmeticPen& pen);

}  // namespace gdi
