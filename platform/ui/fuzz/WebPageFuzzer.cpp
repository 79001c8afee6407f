// A web page view must show any page file without crashing or hanging: the
// bytes are opened as an ".mht" page and every part is asked for by the URLs
// the widget would use.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "uiweb/WebBrowserCtrl.h"
#include "web/MhtArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = "/tmp/fuzz_webpage-" + std::to_string(::getpid()) + ".mht";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    CWebBrowserCtrl ctrl;
    if (!ctrl.Navigate(path.c_str()))
        __builtin_trap();  // a local page file always opens (an error page at worst)
    CWebResource resource;
    const std::string& shown = ctrl.ShownURL();
    if (!ctrl.Serve(shown, resource))
        __builtin_trap();  // the page shown is always served
    const std::string base = shown.substr(0, shown.find('/', 12) + 1);
    if (const web::MhtArchive* archive = ctrl.Archive())
        for (const web::MhtPart& part : archive->Parts()) {
            ctrl.Serve(base + part.location, resource);
            ctrl.Serve(base + "cid:" + part.contentId, resource);
            ctrl.IsOwnURL(base + part.location);
        }
    ::unlink(path.c_str());
    return 0;
}
