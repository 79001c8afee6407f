/*
 * Gives the PostScript tests their temporary files, the text of what was written, and pictures of
 * it. BodyOf cuts the prolog and embedded fonts off a file, and Unix then reduces its line ends;
 * BodyOf searches for CR LF markers, so that order matters. RenderPS puts a short prelude before a
 * file, runs Ghostscript on it and reads the resulting PPM into a Raster. A rendering that fails
 * gives an empty Raster, so callers check its width first.
 */
#include "PSTestUtil.h"

#include "testsupport/Command.h"
#include "testsupport/Files.h"
#include "testsupport/Output.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pstest {

namespace fs = std::filesystem;

// One folder serves the whole run, so the same name gives the same path again.
std::string TempPath(const std::string& name)
{
    // Removed when the test program ends.
    static const testsupport::TempDir folder;
    return folder.File(name);
}

// Binary mode keeps CR LF as it is on disk. A file that can't be opened reads as an empty string.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string BodyOf(const std::string& file)
{
    const std::string text = ReadFile(file);
    const std::string end = "%%EndProlog\r\n\r\n";
    const size_t at = text.find(end);
    if (at == std::string::npos)
        return "<no prolog>";
    std::string rest = text.substr(at + end.size());
    // Fonts come before the body.
    const std::string resource = "%%EndResource\r\n";
    // Searched from the end, since several fonts may be embedded one after another.
    const size_t last = rest.rfind(resource);
    if (last != std::string::npos)
        rest = rest.substr(last + resource.size());
    return rest;
}

// Only a CR directly before an LF is dropped. "a\r\nb\n" becomes "a\nb\n" and sets onlyCRLF to
// false, because the second LF had no CR.
std::string Unix(const std::string& text, bool* onlyCRLF)
{
    std::string out;
    bool ok = true;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            ok = false;
        out += text[i];
    }
    if (onlyCRLF)
        *onlyCRLF = ok;
    return out;
}

Raster RenderPS(const std::string& file, int width, int height, double dpi, double top)
{
    Raster r;
    const std::string wrapped = file + ".render.ps";
    const std::string ppm = file + ".ppm";
    // Page coordinates of the picture's top edge at the top of the raster.
    const double heightPt = height * 72.0 / dpi;
    std::ostringstream head;
    // The classic locale writes a decimal point; a decimal comma would not be a PostScript number.
    head.imbue(std::locale::classic());
    // Half a pixel right and down: the screen's integer positions address
    // pixel centres, PostScript's address pixel corners.
    const double half = 0.5 * 72.0 / dpi;
    // The top is in centimetres. For 60 pixels at 96 dpi and a top of 30, the shift is 45 - 850.39
    // - 0.375, about -805.77 points.
    head << half << " " << (heightPt - top * 72.0 / 2.54 - half) << " translate\n";
    // Pixels whose centre the shape covers, as the screen paints them.
    head << "/.setfilladjust2 where { pop 0 0 .setfilladjust2 } if\n";
    WriteFile(wrapped, head.str() + ReadFile(file) + "\nshowpage\n");
    std::ostringstream resolution, size;
    resolution.imbue(std::locale::classic());
    resolution << "-r" << dpi;
    size << "-g" << width << "x" << height;
    // One alpha bit for graphics and text turns smoothing off, so pixels keep the exact colours of
    // the file.
    const auto gs = testsupport::RunCommand({"gs", "-q", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-dGraphicsAlphaBits=1",
                                             "-dTextAlphaBits=1", "-sDEVICE=ppmraw", resolution.str(), size.str(),
                                             "-dFIXEDMEDIA", "-sOutputFile=" + ppm, wrapped},
                                            testsupport::Errors::Merge);
    if (gs.status != 0) {
        fprintf(stderr, "gs failed: %s\n", gs.output.c_str());
        return r;
    }
    const std::string data = ReadFile(ppm);
    // The header: four tokens, with comment lines between them.
    size_t at = 0;
    auto token = [&] {
        for (;;) {
            while (at < data.size() && isspace(static_cast<unsigned char>(data[at])))
                ++at;
            if (at < data.size() && data[at] == '#') {
                while (at < data.size() && data[at] != '\n')
                    ++at;
                continue;
            }
            break;
        }
        const size_t start = at;
        while (at < data.size() && !isspace(static_cast<unsigned char>(data[at])))
            ++at;
        return data.substr(start, at - start);
    };
    const std::string magic = token();
    const int w = atoi(token().c_str()), h = atoi(token().c_str());
    // The largest channel value is read to get past it and is not used.
    token();
    if (magic != "P6" || w != width || h != height)
        return r;
    // A single whitespace byte ends the header. Skipping more could swallow pixel bytes that
    // happen to look like blanks.
    const size_t offset = at + 1;
    if (data.size() < offset + size_t(w) * size_t(h) * 3)
        return r;
    // Filled in after the last check, so a Raster is either complete or empty.
    r.width = w;
    r.height = h;
    r.pixels.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < r.pixels.size(); ++i) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + offset + i * 3);
        r.pixels[i] = RGB(p[0], p[1], p[2]);
    }
    return r;
}

void SavePng(const Raster& raster, const std::string& name, int zoom)
{
    testsupport::WritePng(testsupport::OutputPath(name + ".png"), testsupport::Zoom(raster, zoom));
}

} // namespace pstest
