/*
 * Keeps one counted node for each distinct non-empty text, so equal strings share storage. The
 * constructor looks the text up in a process-wide table and either joins the node found or adds a
 * new one; copies only raise the count, and Release lowers it and removes the node with its last
 * holder. An empty string has no node and touches neither table nor lock.
 */
#include "platform/rtl/SharedString.h"

#include <atomic>
#include <mutex>
#include <ostream>
#include <unordered_set>

struct TSharedString::TNode {
    explicit TNode(std::string_view AText)
        : Text(AText)
    {
    }
    std::atomic<long> Refs {1};
    // Constant because the table hashes and compares nodes by this text; a change would make the
    // node impossible to find.
    const AnsiString Text;
};

namespace {

struct TNodeHash {
    using is_transparent = void;
    // Hashes a plain text just as it hashes a node with that text, so the constructor can search
    // without building a node first.
    size_t operator()(std::string_view Text) const noexcept { return std::hash<std::string_view>()(Text); }
    size_t operator()(const TSharedString::TNode* Node) const noexcept { return (*this)(Node->Text); }
};

struct TNodeEqual {
    using is_transparent = void;
    static std::string_view View(std::string_view Text) { return Text; }
    static std::string_view View(const TSharedString::TNode* Node) { return Node->Text; }
    template<typename A, typename B> bool operator()(const A& X, const B& Y) const noexcept
    {
        return View(X) == View(Y);
    }
};

struct TNodeTable {
    std::mutex Lock;
    std::unordered_set<TSharedString::TNode*, TNodeHash, TNodeEqual> Nodes;
};

// Never destroyed: shared strings held by static objects outlive every destructor order.
TNodeTable& Table()
{
    static TNodeTable* table = new TNodeTable;
    return *table;
}

const AnsiString EmptyText;

} // namespace

TSharedString::TSharedString(std::string_view Text)
{
    if (Text.empty()) return;
    TNodeTable& table = Table();
    std::lock_guard<std::mutex> hold(table.Lock);
    auto found = table.Nodes.find(Text);
    if (found != table.Nodes.end()) {
        (*found)->Refs.fetch_add(1, std::memory_order_relaxed);
        FNode = *found;
        return;
    }
    FNode = new TNode(Text);
    table.Nodes.insert(FNode);
}

TSharedString::TSharedString(const TSharedString& Other) noexcept
    : FNode(Other.FNode)
{
    if (FNode) FNode->Refs.fetch_add(1, std::memory_order_relaxed);
}

TSharedString& TSharedString::operator=(const TSharedString& Other) noexcept
{
    if (FNode == Other.FNode) return *this;
    // The new node is counted before the old one is let go; Other already holds a reference, so
    // its count cannot be zero here.
    if (Other.FNode) Other.FNode->Refs.fetch_add(1, std::memory_order_relaxed);
    Release();
    FNode = Other.FNode;
    return *this;
}

TSharedString& TSharedString::operator=(TSharedString&& Other) noexcept
{
    if (this == &Other) return *this;
    Release();
    FNode = Other.FNode;
    Other.FNode = nullptr;
    return *this;
}

// Leaves FNode as it is, possibly pointing to a freed node, so the assignments overwrite it right
// after the call.
void TSharedString::Release() noexcept
{
    if (!FNode) return;
    // Only the table's lock may take a count to zero, so a node found in the table is
    // never one that is being freed.
    long refs = FNode->Refs.load(std::memory_order_relaxed);
    while (refs > 1)
        if (FNode->Refs.compare_exchange_weak(refs, refs - 1, std::memory_order_acq_rel)) return;
    TNodeTable& table = Table();
    std::lock_guard<std::mutex> hold(table.Lock);
    // Before the lock was taken, a constructor may have found the node and raised its count from 1
    // to 2. The subtraction then returns 2 and the node stays for the new holder.
    if (FNode->Refs.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    // Must come before the delete, since finding the node in the table reads its text.
    table.Nodes.erase(FNode);
    delete FNode;
}

// The reference stays valid only while some TSharedString still holds the node.
const AnsiString& TSharedString::str() const noexcept { return FNode ? FNode->Text : EmptyText; }

// These operators give a plain AnsiString; the joined text does not enter the table.
AnsiString operator+(const TSharedString& A, const AnsiString& B) { return A.str() + B; }
AnsiString operator+(const AnsiString& A, const TSharedString& B) { return A + B.str(); }
AnsiString operator+(const TSharedString& A, const char* B) { return A.str() + B; }
AnsiString operator+(const char* A, const TSharedString& B) { return A + B.str(); }
AnsiString operator+(const TSharedString& A, char B) { return A.str() + B; }
std::ostream& operator<<(std::ostream& Out, const TSharedString& S) { return Out << S.str(); }
