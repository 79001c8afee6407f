// nomra32av_host: loads the nomra32av plug-in as a GIS host does and runs a
// script of calls from a file (or the standard input), printing each result.
//     nomra32av_host [--plugin PATH] [--keep-loaded] [SCRIPT]
// With --keep-loaded the program ends without unloading the plug-in, as some
// hosts do.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "PluginHost.h"
#include "ScriptRunner.h"

int main(int argc, char** argv)
{
    std::string plugin = ogdhost::DefaultPluginPath();
    const char* scriptPath = nullptr;
    bool keepLoaded = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--plugin") == 0 && i + 1 < argc) {
            plugin = argv[++i];
        } else if (std::strcmp(argv[i], "--keep-loaded") == 0) {
            keepLoaded = true;
        } else if (std::strcmp(argv[i], "--help") == 0) {
            std::cout << "usage: " << argv[0] << " [--plugin PATH] [--keep-loaded] [SCRIPT]\n"
                      << "Runs a script of calls to the plug-in (standard input without SCRIPT).\n";
            return 0;
        } else {
            scriptPath = argv[i];
        }
    }
    ogdhost::PluginHost host;
    if (!host.Load(plugin)) {
        std::cerr << host.Error() << "\n";
        return 2;
    }
    ogdhost::ScriptRunner runner(host, plugin);
    int failures = 0;
    if (scriptPath && std::strcmp(scriptPath, "-") != 0) {
        std::ifstream script(scriptPath);
        if (!script) {
            std::cerr << "cannot read " << scriptPath << "\n";
            return 2;
        }
        failures = runner.Run(script, std::cout, std::cerr);
    } else {
        failures = runner.Run(std::cin, std::cout, std::cerr);
    }
    const int code = failures == 0 ? 0 : 1;
    if (keepLoaded) {
        std::cout.flush();
        std::exit(code);
    }
    host.Unload();
    return code;
}
