/*
 * Exercises an owned, ordered collection through a sample item class that counts living instances
 * and a sample collection that logs what it is told. Adding, deleting, moving and assigning go
 * through the base classes, which call back into Notify and Update, and the tests compare the log
 * with the exact sequence expected. The log shows when callbacks run; the counter shows that items
 * are freed. Several tests clear the log after their set-up so that it holds just the step under
 * test.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"

namespace {
// Living TSamplePanel objects: the constructor adds one and the destructor takes one away, so a
// return to zero means that no item leaked.
int gAlive = 0;
}

class TSamplePanel : public TCollectionItem {
    GLOTTER_CLASS(TSamplePanel, TCollectionItem)
public:
    explicit TSamplePanel(TCollection* Collection)
        : TCollectionItem(Collection)
    {
        ++gAlive;
    }
    ~TSamplePanel() override { --gAlive; }

    AnsiString Text;
    int Width = 50;

    void Assign(TPersistent* Source) override
    {
        // A source of another class goes on to the base Assign, which raises EConvertError;
        // AssignCopiesItemByItem relies on that at its end.
        if (auto* panel = dynamic_cast<TSamplePanel*>(Source)) {
            Text = panel->Text;
            Width = panel->Width;
            return;
        }
        TCollectionItem::Assign(Source);
    }

protected:
    AnsiString GetDisplayName() const override
    {
        return Text.empty() ? TCollectionItem::GetDisplayName() : Text;
    }
};

// Records the collection's notifications, as a control refreshing its view would.
class TSamplePanels : public TOwnedCollection {
public:
    using TOwnedCollection::TOwnedCollection;
    std::vector<AnsiString> Log;

    void Update(TCollectionItem* Item) override
    {
        // Every item must be whole whenever the collection tells of a change.
        AnsiString texts;
        // Index order is kept and each text ends in a slash, so an item with no text still shows:
        // two blank items give //.
        for (int i = 0; i < Count(); ++i)
            texts += ItemAs<TSamplePanel>(i)->Text + "/";
        Log.push_back((Item ? "item " : "all ") + texts);
    }

protected:
    void Notify(TCollectionItem* Item, TCollectionNotification Action) override
    {
        // The action's value is the index, so these words must stay in the order of the
        // TCollectionNotification values.
        static const char* names[] = {"added", "extracting", "deleting"};
        Log.push_back(names[Action]);
    }
};

class TSampleBar : public TComponent {
    GLOTTER_CLASS(TSampleBar, TComponent)
public:
    explicit TSampleBar(TComponent* AOwner)
        : TComponent(AOwner)
        , FPanels(this, TSamplePanel::StaticClass())
    {
    }
    // Inside a const method FPanels is const; the cast lets callers change the collection, which
    // remains a member of the bar.
    TSamplePanels* Panels() const { return const_cast<TSamplePanels*>(&FPanels); }

private:
    TSamplePanels FPanels;
};

GLOTTER_REGISTER_CLASS(TSamplePanel) { }
GLOTTER_REGISTER_CLASS(TSampleBar) { c.Property("Panels", &TSampleBar::Panels); }

TEST(Collection, AddCreatesItemsOfTheItemClass)
{
    TSampleBar bar(nullptr);
    TSamplePanels& panels = *bar.Panels();
    TCollectionItem* first = panels.Add();
    EXPECT_TRUE(first->Is<TSamplePanel>());
    EXPECT_EQ(first->Collection(), &panels);
    EXPECT_EQ(panels.ItemClass(), TSamplePanel::StaticClass());
    auto* second = panels.AddItem<TSamplePanel>();
    second->Text = "B";
    EXPECT_EQ(panels.Count(), 2);
    EXPECT_EQ(second->Index(), 1);
    EXPECT_EQ(panels.Items(1), second);
    EXPECT_EQ(panels.FindItemID(second->ID()), second);
    EXPECT_NE(first->ID(), second->ID());
    EXPECT_EQ(panels.FindItemID(99), nullptr);
    // Adding notifies first and updates afterwards. B was set after AddItem had returned, so the
    // second update still saw two empty texts.
    EXPECT_EQ(panels.Log, (std::vector<AnsiString> {"added", "all /", "added", "all //"}));

    EXPECT_EQ(first->DisplayName(), "TSamplePanel");
    EXPECT_EQ(second->DisplayName(), "B");
    EXPECT_EQ(panels.GetOwner(), &bar);
    bar.SetName("Bar1");
    EXPECT_EQ(second->GetNamePath(), "Bar1.Panels[1]");

    TCollection plain(TSamplePanel::StaticClass());
    EXPECT_EQ(plain.GetNamePath(), "TCollection");
}

TEST(Collection, DeleteAndClearFreeTheItems)
{
    gAlive = 0;
    {
        TSamplePanels panels(nullptr, TSamplePanel::StaticClass());
        for (const char* text : {"a", "b", "c", "d"})
            panels.AddItem<TSamplePanel>()->Text = text;
        panels.Log.clear();

        panels.Delete(1);
        EXPECT_EQ(gAlive, 3);
        EXPECT_EQ(panels.Log, (std::vector<AnsiString> {"deleting", "all a/c/d/"}));

        // An item deleted directly leaves its collection by itself: a goes and c moves down to
        // index 0.
        delete panels.Items(0);
        EXPECT_EQ(panels.Count(), 2);
        EXPECT_EQ(panels.ItemAs<TSamplePanel>(0)->Text, "c");

        panels.Log.clear();
        panels.Clear();
        EXPECT_EQ(gAlive, 0);
        // Clearing two items gives two notices but a single update, sent once the collection is
        // empty.
        EXPECT_EQ(panels.Log, (std::vector<AnsiString> {"deleting", "deleting", "all "}));

        panels.Add();
        panels.Add();
    }
    EXPECT_EQ(gAlive, 0);
}

TEST(Collection, IndexMovesItems)
{
    TSamplePanels panels(nullptr, TSamplePanel::StaticClass());
    for (const char* text : {"a", "b", "c"})
        panels.AddItem<TSamplePanel>()->Text = text;
    panels.Log.clear();

    // Index 2 is the place after the move: a/b/c becomes b/c/a. Moving sends an update without an
    // added or deleting notice.
    panels.Items(0)->SetIndex(2);
    EXPECT_EQ(panels.Log, (std::vector<AnsiString> {"all b/c/a/"}));
    auto* inserted = static_cast<TSamplePanel*>(panels.Insert(1));
    inserted->Text = "new";
    EXPECT_EQ(inserted->Index(), 1);
    EXPECT_EQ(panels.ItemAs<TSamplePanel>(2)->Text, "c");
    EXPECT_THROW(panels.Items(0)->SetIndex(4), EListError);

    TSamplePanels other(nullptr, TSamplePanel::StaticClass());
    // The same object changes hands: one collection drops from four items to three and the other
    // then owns it.
    inserted->SetCollection(&other);
    EXPECT_EQ(panels.Count(), 3);
    EXPECT_EQ(other.Items(0), inserted);
    EXPECT_EQ(inserted->Index(), 0);
}

TEST(Collection, ItemsOutOfRangeRaiseListError)
{
    TSamplePanels panels(nullptr, TSamplePanel::StaticClass());
    panels.Add();
    for (int index : {-1, 1, 5}) {
        try {
            panels.Items(index);
            ADD_FAILURE() << index;
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    EXPECT_THROW(panels.Delete(1), EListError);
    EXPECT_THROW(panels.Insert(3), EListError);
    EXPECT_EQ(panels.Count(), 1);
}

TEST(Collection, UpdateRunsOnceAfterTheOutermostEndUpdate)
{
    TSamplePanels panels(nullptr, TSamplePanel::StaticClass());
    panels.BeginUpdate();
    panels.BeginUpdate();
    // Notices are logged at once, while the update waits for the last EndUpdate. By then x is gone
    // and y has its text, hence the one entry all y/.
    panels.AddItem<TSamplePanel>()->Text = "x";
    panels.AddItem<TSamplePanel>()->Text = "y";
    panels.Delete(0);
    panels.EndUpdate();
    panels.EndUpdate();
    EXPECT_EQ(panels.Log, (std::vector<AnsiString> {"added", "added", "deleting", "all y/"}));
}

TEST(Collection, AssignCopiesItemByItem)
{
    TSamplePanels source(nullptr, TSamplePanel::StaticClass());
    auto* panel = source.AddItem<TSamplePanel>();
    panel->Text = "first";
    panel->Width = 80;
    source.AddItem<TSamplePanel>()->Text = "second";

    TSamplePanels target(nullptr, TSamplePanel::StaticClass());
    target.AddItem<TSamplePanel>()->Text = "old";
    target.Log.clear();
    target.Assign(&source);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.ItemAs<TSamplePanel>(0)->Text, "first");
    EXPECT_EQ(target.ItemAs<TSamplePanel>(0)->Width, 80);
    EXPECT_NE(target.Items(0), source.Items(0));
    EXPECT_EQ(target.Log.back(), "all first/second/");
    EXPECT_EQ(std::count(target.Log.begin(), target.Log.end(), "all first/second/"), 1);

    TCollection noItems(TCollectionItem::StaticClass());
    noItems.Add();
    EXPECT_THROW(target.Assign(&noItems), EConvertError);
}

TEST(Collection, AddWithoutCreatableItemClassRaises)
{
    // TCollection is no item class, so Add has nothing it can create and must fail without
    // changing the count.
    TCollection collection(TCollection::StaticClass());
    EXPECT_THROW(collection.Add(), EInvalidOperation);
    EXPECT_EQ(collection.Count(), 0);
}
