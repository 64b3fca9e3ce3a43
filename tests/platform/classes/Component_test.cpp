/*
 * Checks how components tell one another of insertions and ends, and how names, ownership and the
 * designing flag behave. TWatcher writes what it hears to the vector behind gLog, and the tests
 * compare the exact order; TFailingListener throws instead, to show that a destructor copes. A
 * test that sets gLog has to reset it before its local vector goes away.
 */
#include <gtest/gtest.h>

#include "platform/classes/Component.h"
#include "platform/rtl/Exceptions.h"

namespace {

std::vector<AnsiString>* gLog = nullptr;

class TWatcher : public TComponent {
public:
    using TComponent::TComponent;
    ~TWatcher() override
    {
        // Runs before the TComponent destructor, so the free entry stands ahead of the remove
        // notices.
        if (gLog)
            gLog->push_back("free " + Name());
    }
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        if (gLog && AComponent != this)
            gLog->push_back(Name() + (Operation == opInsert ? " +" : " -") + AComponent->Name());
        TComponent::Notification(AComponent, Operation);
    }
    void Loaded() override
    {
        TComponent::Loaded();
        if (gLog)
            gLog->push_back("loaded " + Name());
    }
};

// Fails every notice of another component's end, as a notice that writes a damaged file does.
class TFailingListener : public TComponent {
public:
    using TComponent::TComponent;
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent != this)
            throw EReadError("Stream read error of " + AComponent->Name());
    }
};

TWatcher* Make(TComponent* owner, const AnsiString& name)
{
    // Inserted after naming, so the insert notice already carries the name; a component
    // constructed with its owner would be announced while still nameless. With a null owner the
    // caller must delete the result.
    auto* watcher = new TWatcher(nullptr);
    watcher->SetName(name);
    if (owner)
        owner->InsertComponent(watcher);
    return watcher;
}

} // namespace

TEST(Component, NotificationReachesOwnerAndAllItsComponents)
{
    std::vector<AnsiString> log;
    gLog = &log;
    {
        TWatcher form(nullptr);
        form.SetName("Form");
        TWatcher* a = Make(&form, "A");
        Make(&form, "B");
        log.clear();
        TWatcher* c = Make(&form, "C");
        // The owner hears first, then its other components from the newest back. C has no entry of
        // its own because a TWatcher skips notices about itself.
        EXPECT_EQ(log, (std::vector<AnsiString>{"Form +C", "B +C", "A +C"}));
        log.clear();
        delete a;
        EXPECT_EQ(log, (std::vector<AnsiString>{"free A", "Form -A", "C -A", "B -A"}));
        EXPECT_EQ(form.ComponentCount(), 2);
        EXPECT_EQ(form.Components(1), c);
        EXPECT_EQ(c->ComponentIndex(), 1);
        log.clear();
    }
    // The form frees what it owns from the last to the first, without remove notices between C and
    // B.
    EXPECT_EQ(log, (std::vector<AnsiString>{"free Form", "free C", "free B"}));
    gLog = nullptr;
}

TEST(Component, NamesAreIdentifiersUniqueAmongTheOwnersComponents)
{
    TComponent form(nullptr);
    TComponent* first = new TComponent(&form);
    first->SetName("Button1");
    TComponent* second = new TComponent(&form);
    // Button1 is taken regardless of case; the next two fail for a leading digit and a space. A
    // refused name leaves the old one, here empty.
    EXPECT_THROW(second->SetName("BUTTON1"), EComponentError);
    EXPECT_THROW(second->SetName("1Button"), EComponentError);
    EXPECT_THROW(second->SetName("Bad Name"), EComponentError);
    EXPECT_EQ(second->Name(), "");
    second->SetName("Button2");
    EXPECT_EQ(form.FindComponent("button2"), second);
    EXPECT_EQ(form.FindComponent("Button3"), nullptr);
    EXPECT_THROW(form.Components(5), EListError);
}

TEST(Component, FreeNotificationTellsTheOtherOfTheEnd)
{
    std::vector<AnsiString> log;
    gLog = &log;
    TWatcher* watcher = Make(nullptr, "Watcher");
    TWatcher* target = Make(nullptr, "Target");
    target->FreeNotification(watcher);
    delete target;
    EXPECT_EQ(log, (std::vector<AnsiString>{"free Target", "Watcher -Target"}));
    delete watcher;
    gLog = nullptr;
}

TEST(Component, DesigningSpreadsToOwnedAndInsertedComponents)
{
    TComponent form(nullptr);
    TComponent* before = new TComponent(&form);
    form.SetDesigning(true);
    EXPECT_TRUE(before->HasState(csDesigning));
    TComponent* after = new TComponent(&form);
    EXPECT_TRUE(after->HasState(csDesigning));
    form.SetDesigning(false);
    EXPECT_FALSE(after->HasState(csDesigning));
}

TEST(Component, AFailingNoticeOfAComponentsEndDoesNotEscapeItsDestructor)
{
    TComponent owner(nullptr);
    auto* listener = new TFailingListener(&owner);
    auto* owned = new TComponent(&owner);
    owned->SetName("Owned");
    auto* outsider = new TComponent(nullptr);
    outsider->SetName("Outsider");
    outsider->FreeNotification(listener);
    // Destructors are noexcept by default, so an escaping exception would end the program; the
    // messages are expected on standard error instead.
    testing::internal::CaptureStderr();
    delete owned;
    delete outsider;
    std::string shown = testing::internal::GetCapturedStderr();
    // The throwing listener must not keep Owned in the owner's list. Outsider was never in it and
    // reached the listener through FreeNotification.
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), listener);
    EXPECT_NE(shown.find("Stream read error of Owned"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Stream read error of Outsider"), std::string::npos) << shown;
}
