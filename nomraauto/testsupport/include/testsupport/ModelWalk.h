// The walk that the command-line client's walk verb makes late-bound
// (client/LateWalk.h), made through the model's C++ API with the same output.
#pragma once

#include <sstream>
#include <string>

#include "framework/CString.h"

namespace Nomra {
class CNomra32Library;
class CNomra32Object;
class CSymbolInfo;
class CVariantSymbol;
}
namespace Attribute {
class Description;
}

class ModelWalk {
public:
    explicit ModelWalk(Nomra::CNomra32Library& lib) : m_lib(lib) {}

    std::string Walk();
    // Only the graphic objects with their layers.
    std::string Symbols();

private:
    void WalkSymbols();
    std::string TableRef(const Nomra::CNomra32Object* o);
    void Common(const Nomra::CVariantSymbol& l);
    void Chain(Nomra::CNomra32Object* o, const std::string& prefix);
    void Info(UINT code, Nomra::CSymbolInfo* info);
    void Catalog(const CString& name);
    void Attr(const Attribute::Description& d);

    Nomra::CNomra32Library& m_lib;
    std::ostringstream m_out;
};
