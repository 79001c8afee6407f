/*
 * Converts between PNG files and COLORREF pixels through cairo, and compares pictures pixel by
 * pixel. CompareWithReferenceFile loads the reference and passes it to ComparePictures, which
 * counts the differences and saves the images. Both return an empty string for success and a
 * message otherwise, so a test can print the result as it is.
 */
#include "testsupport/Picture.h"

#include <cairo.h>

#include <cstdlib>

#include "testsupport/Output.h"

namespace testsupport {

Picture ReadPng(const std::string& path)
{
    Picture p;
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    // On failure cairo returns a surface in an error state, not null; it is still destroyed below
    // and the picture stays empty.
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        p.width = cairo_image_surface_get_width(s);
        p.height = cairo_image_surface_get_height(s);
        // Rows are stepped by the stride, which may be more than width times four.
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        p.pixels.resize(size_t(p.width) * size_t(p.height));
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                // Cairo keeps red in bits 16 to 23 and blue in the lowest byte, while COLORREF has
                // them the other way round: 0x00FF8000 becomes 0x000080FF. The top byte is
                // dropped.
                const uint32_t v = *reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4);
                p.pixels[size_t(y) * size_t(p.width) + size_t(x)] = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
            }
    }
    cairo_surface_destroy(s);
    return p;
}

bool WritePng(const std::string& path, const Picture& p)
{
    if (p.width <= 0 || p.height <= 0)
        return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.width, p.height);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const COLORREF c = p.At(x, y);
            *reinterpret_cast<uint32_t*>(data + size_t(y) * size_t(stride) + size_t(x) * 4) =
                uint32_t(GetRValue(c)) << 16 | uint32_t(GetGValue(c)) << 8 | GetBValue(c);
        }
    // Cairo must be told that the pixels were changed directly, not through its drawing calls.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

Picture Zoom(const Picture& p, int zoom)
{
    Picture z{p.width * zoom, p.height * zoom, {}};
    z.pixels.resize(size_t(z.width) * size_t(z.height));
    // Walks the target and divides back: with zoom 4, columns 0 to 3 come from source column 0 and
    // 4 to 7 from column 1.
    for (int y = 0; y < z.height; ++y)
        for (int x = 0; x < z.width; ++x)
            z.pixels[size_t(y) * size_t(z.width) + size_t(x)] = p.At(x / zoom, y / zoom);
    return z;
}

namespace {

COLORREF Faded(COLORREF c)
{
    // Keeps a quarter of each channel's distance from white: 0 becomes 192 and 255 stays 255, so
    // the red marks stand out.
    return RGB(255 - (255 - GetRValue(c)) / 4, 255 - (255 - GetGValue(c)) / 4, 255 - (255 - GetBValue(c)) / 4);
}

// The difference image is enlarged this much for a person to find the pixels.
const int kDifferenceZoom = 4;

} // namespace

int CountDifferences(const Picture& got, const Picture& expected, Picture* difference)
{
    // One more than the pixels of got, so it exceeds any count for equal sizes; difference is left
    // untouched.
    if (got.width != expected.width || got.height != expected.height)
        return got.width * got.height + 1;
    int count = 0;
    if (difference) {
        *difference = expected;
        for (COLORREF& c : difference->pixels)
            c = Faded(c);
    }
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] == expected.pixels[i])
            continue;
        ++count;
        if (difference)
            difference->pixels[i] = RGB(255, 0, 0);
    }
    return count;
}

std::string ComparePictures(const Picture& got, const Picture& expected, const std::string& name, int budget)
{
    // Written before any check, so the picture can be looked at whatever the outcome.
    WritePng(OutputPath(name + ".png"), got);
    if (expected.width != got.width || expected.height != got.height)
        return name + ": the expected picture has another size";
    Picture difference;
    const int count = CountDifferences(got, expected, &difference);
    if (count == 0)
        return std::string();
    const std::string diffPath = OutputPath(name + "-diff.png");
    // Saved even when the count is within the budget, so tolerated differences can be seen too.
    WritePng(diffPath, Zoom(difference, kDifferenceZoom));
    // With a budget of 3, three differing pixels pass and four fail.
    if (count <= budget)
        return std::string();
    return name + ": " + std::to_string(count) + " pixels differ (budget " + std::to_string(budget) + "): see " +
           diffPath;
}

std::string CompareWithReferenceFile(const Picture& got, const std::string& folder, const std::string& name,
                                     int budget)
{
    const std::string reference = folder + "/" + name + ".png";
    // Being set is enough, even to an empty value; nothing is compared in this mode.
    if (std::getenv("NOMRA_UPDATE_REFERENCE")) {
        WritePng(OutputPath(name + ".png"), got);
        return WritePng(reference, got) ? std::string() : "cannot write " + reference;
    }
    const Picture ref = ReadPng(reference);
    // ReadPng leaves the width at 0 when it fails. The new picture is still saved, so it can be
    // inspected.
    if (ref.width == 0) {
        WritePng(OutputPath(name + ".png"), got);
        return "no reference picture " + reference;
    }
    const std::string why = ComparePictures(got, ref, name, budget);
    return why.empty() ? why : why + ", reference " + reference;
}

} // namespace testsupport
