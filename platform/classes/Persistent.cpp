/*
 * Assign hands the work to the source's AssignTo; where neither is overridden, the result is an
 * EConvertError naming both classes.
 */
#include "platform/classes/Persistent.h"

GLOTTER_REGISTER_CLASS(TPersistent) { }

void TPersistent::Assign(TPersistent* Source)
{
    if (Source)
        Source->AssignTo(this);
    else
        throw EConvertError("Cannot assign a nil to a " + ClassName());
}

void TPersistent::AssignTo(TPersistent* Dest) const
{
    throw EConvertError("Cannot assign a " + ClassName() + " to a " + (Dest ? Dest->ClassName() : AnsiString("nil")));
}
