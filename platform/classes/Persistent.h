#pragma once
// TPersistent: objects that can be assigned to each other and streamed.
#include "platform/classes/Object.h"

class TFiler;

class TPersistent : public TObject {
    GLOTTER_CLASS(TPersistent, TObject)
public:
    // Copies Source into this object; raises EConvertError when the classes do not fit.
    virtual void Assign(TPersistent* Source);
    // The owner in the sense of the name path (a collection's owner, a font's control).
    virtual TPersistent* GetOwner() const { return nullptr; }
    virtual AnsiString GetNamePath() const { return ClassName(); }

    // Pseudo-properties beyond the published ones, read and written by the filer.
    virtual void DefineProperties(TFiler* Filer) { }

protected:
    virtual void AssignTo(TPersistent* Dest) const;
};
