// The description pages of catalog items: one multipart/related (MHT) file per
// page in "<library>.files/<catalog>/<name>.mht", holding the HTML text and
// the picture of the item's symbol.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "SampleSource.h"

namespace Nomra {
class CNomra32Library;
}

namespace sample {

class DescriptionPages {
public:
    // folder: the page folder beside the library; library: open, for pictures.
    DescriptionPages(std::filesystem::path folder, Nomra::CNomra32Library& library);

    // Writes the page of a "[page CATALOG NAME]" section; returns its path.
    std::filesystem::path Write(const Section& page);

private:
    std::string Html(const Section& page, bool withPicture) const;
    std::vector<unsigned char> Picture(unsigned code) const;

    std::filesystem::path m_folder;
    Nomra::CNomra32Library& m_library;
};

// Base64 with lines of 76 characters, CRLF-separated.
std::string Base64(const std::vector<unsigned char>& data);
// Text with &, < and > escaped for HTML.
std::string HtmlText(const std::string& text);

} // namespace sample
