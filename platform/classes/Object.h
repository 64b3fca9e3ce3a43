/*
 * Ties an object to its class description: ClassType() is virtual, and ClassName, ClassParent,
 * InheritsFrom and Is answer through it, so they tell the runtime class even through a base
 * pointer.
 */
#pragma once
// TObject, the root of every class with run-time type information.
#include "platform/typinfo/TypInfo.h"

class TObject {
public:
    using inherited = void;
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static TClass StaticClass();
    virtual TClass ClassType() const;
    AnsiString ClassName() const { return ClassType()->Name; }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }
    template<class T> bool Is() const { return InheritsFrom(T::StaticClass()); }
};
