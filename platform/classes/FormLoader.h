#pragma once
// The last stage of reading a form file: the syntax tree becomes components.
//
// Every component of the tree is owned by the root. Each is created through its
// class's factory, gets csLoading and csReading, its name, its parent component,
// then its properties in file order (published ones through the type
// information, the others through DefineProperties), then its children. Once
// the whole tree is read, component references are resolved, the root's
// registered fields are filled, csReading is cleared and Loaded runs for every
// component in the order they were read, root first.
//
// Any misfit raises EReadError with the line and column of the culprit, and
// what was built is freed again.
#include <functional>

#include "platform/classes/Component.h"

// The form of a root class that is not registered: a class of that name made at
// run time deriving from BaseClass (the platform's form class), and a factory
// that creates an instance whose ClassType() is that class.
using TDynamicRootFactory = std::function<TComponent*(TClass DynamicClass, TComponent* Owner)>;
void RegisterDynamicRootClass(TClass BaseClass, TDynamicRootFactory Factory);

// Creates the root of the file's class, owned by Owner, and reads the tree into it.
TComponent* ReadForm(const AnsiString& Text, TComponent* Owner);
// Reads the tree into an existing root, as a form class's constructor does with
// its own form file. On an error the components created so far are freed.
void ReadRootInto(TComponent* Root, const AnsiString& Text);
