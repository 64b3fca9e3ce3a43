#pragma once
// Whether a text suits the property it is meant for: the rules by which the
// Language Editor accepts a typed value, shared with the command-line lint.
//
// A text entry bound to a property is judged by the property's type kind; one
// that selects an item of a string list or a collection by the item's being
// there; one bound to an instance without a descriptor (a locale or system-menu
// pseudo-property, a user string) by the limits of its name. An entry bound to
// nothing (its component is not on the form) takes any text.
#include "platform/rtl/Exceptions.h"

class TGlotter;
struct TLangText;

// Empty when Value is acceptable for Entry; otherwise a one-line reason, such as
// "\"big\" is no integer". Glotter resolves the sub-property that an ObjectNr
// selects in a class-valued property (a font's Name). Never raises for bad text.
AnsiString PropValueFault(TGlotter* Glotter, TLangText* Entry, const AnsiString& Value);
