#pragma once
// Components to a text form file.
//
// A component is written as its published properties that are stored and differ
// from their default (or are always stored), in declaration order with ancestors first; then the
// pseudo-properties it defines; then its children. A sub-object is written as
// dotted paths of its own properties (Font.Name), a string list as
// X.Strings = ( ... ), a collection as X = < item ... end >, a component
// reference by name (Form2.Button1 when it lives on another form) and an event
// by the name of its handler. The children of a component are what its
// GetChildren gives; those of the root are followed by its owned components
// that have no parent component, such as non-visual ones.
#include "platform/classes/Component.h"
#include "platform/classes/FormSyntax.h"

TFormObject WriteComponentTree(TComponent* Root);
AnsiString WriteComponentToText(TComponent* Root);
