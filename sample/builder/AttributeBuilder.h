// The attribute definitions of the sample library ("[attribute NAME]"
// sections) and the attribute rules of its symbols: "attr = NAME" lines
// name the definitions a symbol takes, "label = PLACE SIZE FORMULA" lines its
// label positions, and an area's "index = ..." labels it with its index.
#pragma once

#include <map>
#include <string>

#include "SampleSource.h"

namespace Nomra {
class CNomra32Library;
}

namespace Attribute {
class Description;
class CSymbolAttr;
}

namespace sample {

class AttributeBuilder {
public:
    explicit AttributeBuilder(Nomra::CNomra32Library& library);

    // Handles an "attribute" section; false for other kinds.
    bool BuildDefinition(const Section& s);
    // Enters the rules of a symbol section that has any.
    void BuildRules(const Section& s);

private:
    Attribute::Description* Definition(const std::string& name, int line) const;
    void SetValues(Attribute::Description& d, const Section& s);

    Nomra::CNomra32Library& m_library;
    std::map<std::string, Attribute::Description*> m_definitions;
};

} // namespace sample
