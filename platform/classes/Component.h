#pragma once
// TComponent: the owner tree of named components.
//
// A component is owned by its owner and freed by it. Owned components are kept
// in creation order. Insertion and removal are announced with Notification to the
// owner, which passes it on to all its components (last first); components that
// asked with FreeNotification hear of each other's destruction too.
//
// NOTE: the base destructor frees the owned components, which is after the
// destructors of the derived classes ran. A derived class whose parts must outlive
// its owned components (a form with its controls) calls Destroying() and
// DestroyComponents() at the start of its own destructor.
#include <functional>
#include <vector>

#include "platform/classes/Persistent.h"

GLOTTER_ENUM(TComponentStateFlag, csLoading, csReading, csWriting, csDestroying, csDesigning, csAncestor,
    csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance)
GLOTTER_SET(TComponentState, TComponentStateFlag)

GLOTTER_ENUM(TOperation, opInsert, opRemove)

class TComponent : public TPersistent {
    GLOTTER_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int Index) const; // raises EListError out of range
    int ComponentIndex() const; // position in the owner's list, -1 without owner

    const AnsiString& Name() const { return FName; }
    // Raises EComponentError for a name that is not an identifier or that another
    // component of the same owner already has (ignoring ASCII case).
    virtual void SetName(const AnsiString& NewName);
    int Tag() const { return FTag; }
    void SetTag(int Value) { FTag = Value; }
    // Where a designer shows a component that is no control: Left in the low 16
    // bits, Top in the high 16 bits. Stored as the pseudo-properties Left and Top.
    int32_t DesignInfo() const { return FDesignInfo; }
    void SetDesignInfo(int32_t Value) { FDesignInfo = Value; }

    TComponentState ComponentState() const { return FComponentState; }
    bool HasState(TComponentStateFlag Flag) const { return FComponentState.Contains(Flag); }
    // For the filer and the designer, which drive the loading and designing states.
    void IncludeState(TComponentStateFlag Flag) { FComponentState << Flag; }
    void ExcludeState(TComponentStateFlag Flag) { FComponentState >> Flag; }
    // Puts this component (and with SetChildren its owned components) in design mode or out of it.
    void SetDesigning(bool Value, bool SetChildren = true);

    TComponent* FindComponent(const AnsiString& AName) const; // ignoring ASCII case; nullptr when none
    void InsertComponent(TComponent* AComponent);
    void RemoveComponent(TComponent* AComponent);
    void DestroyComponents();
    void Destroying();

    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    // Called once the whole tree of a form file has been read.
    virtual void Loaded();
    virtual void Notification(TComponent* AComponent, TOperation Operation);

    // The component that holds this one in the stored tree (a control's parent);
    // the owner writes only the components whose parent component is itself.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent* Value) { }
    // The children written inside this component in a form file, in order.
    virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const;

    AnsiString GetNamePath() const override { return FName; }
    TPersistent* GetOwner() const override { return FOwner; }
    void DefineProperties(TFiler* Filer) override;

protected:
    virtual void ValidateRename(TComponent* AComponent, const AnsiString& CurName, const AnsiString& NewName);
    virtual void ValidateInsert(TComponent* AComponent) { }

private:
    void Insert(TComponent* AComponent);
    void Remove(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    AnsiString FName;
    int FTag = 0;
    int32_t FDesignInfo = 0;
    TComponentState FComponentState;
};

bool IsValidIdent(const AnsiString& Ident);
