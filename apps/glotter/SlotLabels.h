#pragma once
// How the tool names a translated slot: Component.Property, Component.Property[N]
// for a line of a string list or an item of a collection, Component.Property.Sub
// for a sub-property of an object such as a font. Pseudo-properties and user
// strings carry the name of their TGlotter as the component.
#include <tuple>

#include "engine/LangText.h"

class TGlotter;

// With Glotter bound to a form, the object a property holds tells a sub-property
// from a line or an item. Without it (nullptr), every object number shows as [N].
AnsiString SlotLabel(const TGlotter* Glotter, PLangText Entry);

// The slot a text entry names: component, property and object number, compared exactly.
using TSlot = std::tuple<AnsiString, AnsiString, int>;
inline TSlot SlotOf(PLangText Entry) { return {Entry->ComponentName, Entry->PropName, Entry->ObjectNr}; }

// The key of a user string ("#Key" gives "Key").
AnsiString UserStringKey(PLangText Entry);
