/*
 * Owns the one installed widgetset, swaps it for another on request and counts the swaps.
 */
#include "platform/vcl/Widgetset.h"

#include "platform/vcl/HeadlessWidgetset.h"

namespace {

std::unique_ptr<TWidgetset>& Installed()
{
    // Built on first use, so code running during static initialization already gets a widgetset.
    static std::unique_ptr<TWidgetset> widgetset = std::make_unique<THeadlessWidgetset>();
    return widgetset;
}

int Generation = 0;

} // namespace

TWidgetset* Widgetset() { return Installed().get(); }

std::unique_ptr<TWidgetset> SetWidgetset(std::unique_ptr<TWidgetset> NewWidgetset)
{
    if (!NewWidgetset) NewWidgetset = std::make_unique<THeadlessWidgetset>();
    std::swap(Installed(), NewWidgetset);
    ++Generation;
    return NewWidgetset;
}

int WidgetsetGeneration() { return Generation; }
