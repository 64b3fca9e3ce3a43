/*
 * Turns window procedures, plain functions and object methods alike, into integer WNDPROC values
 * and calls them back through those values. Both makers store a callable in one registry shared by
 * the whole process, and InvokeWindowProc looks a value up there and runs what it finds. Plain
 * functions stay registered for good; object procedures leave through FreeObjectInstance.
 */
#include "platform/windows/WindowProcs.h"

#include <map>
#include <memory>
#include <unordered_map>

namespace {

using TCallable = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;

struct TProcEntry {
    TCallable Call;
    bool ObjectInstance = false;
};

// Values start well above 0 and -1, which callers use as "none" markers.
constexpr WNDPROC FirstProcValue = 0x1000;

struct TProcRegistry {
    std::unordered_map<WNDPROC, std::shared_ptr<TProcEntry>> Entries;
    std::map<TWindowProcedure, WNDPROC> PlainValues;
    WNDPROC NextValue = FirstProcValue;

    WNDPROC Add(TCallable Call, bool ObjectInstance)
    {
        // The counter only goes up, so a freed value is not handed out again: the first call gives
        // 0x1000, the next 0x1001.
        WNDPROC value = NextValue++;
        Entries.emplace(value, std::make_shared<TProcEntry>(TProcEntry {std::move(Call), ObjectInstance}));
        return value;
    }
};

// Never destroyed, so that objects freed during static destruction can still let
// go of their procedures.
TProcRegistry& Registry()
{
    static TProcRegistry& registry = *new TProcRegistry;
    return registry;
}

} // namespace

WNDPROC MakeWndProc(TWindowProcedure Procedure)
{
    if (!Procedure) return 0;
    TProcRegistry& registry = Registry();
    auto found = registry.PlainValues.find(Procedure);
    if (found != registry.PlainValues.end()) return found->second;
    WNDPROC value = registry.Add(Procedure, false);
    registry.PlainValues.emplace(Procedure, value);
    return value;
}

WNDPROC MakeObjectInstance(TWndMethod Method)
{
    if (!Method) return 0;
    auto call = [method = std::move(Method)](HWND, UINT Msg, WPARAM wParam, LPARAM lParam) {
        // Result starts at 0, which is the answer when Method leaves it alone.
        TMessage message {Msg, wParam, lParam, 0};
        method(message);
        return message.Result;
    };
    return Registry().Add(std::move(call), true);
}

void FreeObjectInstance(WNDPROC Instance)
{
    TProcRegistry& registry = Registry();
    auto found = registry.Entries.find(Instance);
    // A plain function's entry stays, because PlainValues would go on handing out its value after
    // the entry was gone.
    if (found != registry.Entries.end() && found->second->ObjectInstance) registry.Entries.erase(found);
}

LRESULT InvokeWindowProc(WNDPROC Proc, HWND Wnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    TProcRegistry& registry = Registry();
    auto found = registry.Entries.find(Proc);
    if (found == registry.Entries.end()) return 0;
    // Holding the entry lets a procedure free itself while it runs.
    std::shared_ptr<TProcEntry> entry = found->second;
    return entry->Call(Wnd, Msg, wParam, lParam);
}
