/*
 * Gives TObject its class description, with no parent and no published properties, and forwards
 * instance lookups to the instance's class; a null instance gets nullptr or an empty list.
 */
#include "platform/classes/Object.h"

TClass TObject::StaticClass()
{
    static TMetaClass* meta = nullptr;
    static bool described = false;
    return MakeMetaClass<TObject>(meta, described, "TObject", nullptr, [](TClassBuilder<TObject>&) { });
}

TClass TObject::ClassType() const { return StaticClass(); }

// Describes the class at program start.
[[maybe_unused]] static const TClass GlotterRegisteredTObject = TObject::StaticClass();

// The instance forms of the type-information lookups need the instance's class.
PPropInfo GetPropInfo(const TObject* instance, const AnsiString& name)
{
    return instance ? GetPropInfo(instance->ClassType(), name) : nullptr;
}

TPropList GetPropList(const TObject* instance, TTypeKinds kinds)
{
    return instance ? GetPropList(instance->ClassType(), kinds) : TPropList();
}
