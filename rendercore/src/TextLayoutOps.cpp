/*
 * Keeps one process-wide table of operations, created empty; setting copies the given table, or an
 * empty one for null, and returns the previous.
 */
#include "rendercore/TextLayoutOps.h"

namespace RenderCore {

namespace {

TextLayoutOps& Installed()
{
    static TextLayoutOps ops{};
    return ops;
}

} // namespace

TextLayoutOps SetTextLayoutOps(const TextLayoutOps* ops)
{
    TextLayoutOps previous = Installed();
    Installed() = ops ? *ops : TextLayoutOps{};
    return previous;
}

const TextLayoutOps& GetTextLayoutOps() { return Installed(); }

} // namespace RenderCore
