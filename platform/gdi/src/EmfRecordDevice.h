// The device behind an enhanced-metafile context: every path, stroke, fill,
// pixel and block transfer that the context hands down becomes metafile records.
// Coordinates are written in sixteenths of a reference-device pixel (the records
// start with an anisotropic mapping of 16 logical units per pixel), so figures
// with fractional points keep their shape; regions stay in whole pixels.
#pragma once

#include <string>
#include <vector>

#include "gdi/Device.h"
#include "gdi/EmfWriter.h"

namespace gdi {

class EmfRecordDevice : public Device {
public:
    static constexpr int kUnits = 16;  // logical units per device pixel

    EmfRecordDevice(SIZE pixels, int dpiX, int dpiY);

    int Technology() const override { return DT_METAFILE; }
    int BitsPixel() const override { return 32; }
    SIZE Size() const override { return m_size; }

    void Fill(const DevPath& path, int fillMode, const Paint& paint, const DrawState& ds) override;
    void StrokeCosmetic(const DevPath& path, const CosmeticPen& pen, const DrawState& ds) override;
    void StrokeGeometric(const DevPath& path, const GeometricPen& pen, const DrawState& ds) override;
    void SetPixel(int x, int y, COLORREF c, const DrawState& ds) override;
    COLORREF GetPixel(int, int) override { return CLR_INVALID; }
    void Blt(const BltOp& op, const DrawState& ds) override;

    // The finished metafile. frame is in 0.01 mm (null: made from the bounds of
    // what was drawn); description is "application\0picture\0" or empty.
    std::vector<BYTE> Finish(const RECT* frame, const std::u16string& description) const;
    // What the recording context was made with: output file (UTF-8, empty for
    // memory), frame (0.01 mm) and description.
    std::string path;
    bool hasFrame = false;
    RECT frame{};
    std::u16string description;

private:
    enum Slot : DWORD { kPenSlot = 1, kBrushSlot = 2 };
    struct BrushKey {
        int kind = -1;
        COLORREF color = 0;
        int hatch = 0;
        COLORREF bk = 0, text = 0;
        std::vector<uint32_t> pattern;
        int patWidth = 0, patHeight = 0;
        bool mono = false;
    };

    void Sync(const DrawState& ds);
    void SyncClip(const DrawState& ds);
    void UseBrush(const Paint& paint);
    void UsePen(DWORD style, DWORD width, const Paint& paint, const std::vector<DWORD>& user);
    void WritePath(const DevPath& path);
    bool WriteOpenLines(const DevPath& path, const RECTL& box);
    // Adds what a path covers to the bounds and returns that box.
    RECTL AddBounds(const DevPath& path, double grow, const DrawState& ds);
    void AddBounds(RECTL r, const DrawState& ds);
    static LONG U(double v);

    CEmfWriter m_w;
    SIZE m_size;
    int m_dpiX, m_dpiY;
    // Inclusive bounds of everything drawn, device pixels; right < left when nothing was.
    RECTL m_bounds{0, 0, -1, -1};

    // What the records have set so far.
    int m_rop2 = R2_COPYPEN;
    int m_bkMode = OPAQUE;
    COLORREF m_bkColor = 0xFFFFFF;
    COLORREF m_textColor = 0;
    int m_fillMode = ALTERNATE;
    int m_stretchMode = BLACKONWHITE;
    POINT m_brushOrg{0, 0};
    double m_miterLimit = 10;
    uint64_t m_clipId = 0;
    bool m_clipped = false;
    BrushKey m_brush;
    bool m_hasBrush = false;
    std::vector<DWORD> m_penKey;
    bool m_hasPen = false;
};

}  // namespace gdi
