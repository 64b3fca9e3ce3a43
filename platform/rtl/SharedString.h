#pragma once
// An immutable string whose text is held once per process however many values carry
// it: the names that thousands of records repeat (component and property names) cost
// a pointer each instead of a string each. Equal texts share one node, so equality of
// two shared strings is a pointer comparison.
//
// Reads go through the implicit conversion to const AnsiString&; a new text is given
// whole by assignment. Safe to use from several threads.
#include <compare>
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string_view>

#include <string>

using AnsiString = std::string;

class TSharedString {
public:
    TSharedString() noexcept = default;
    TSharedString(std::string_view Text);
    TSharedString(const AnsiString& Text)
        : TSharedString(std::string_view(Text))
    {
    }
    TSharedString(const char* Text)
        : TSharedString(std::string_view(Text))
    {
    }
    TSharedString(const TSharedString& Other) noexcept;
    TSharedString(TSharedString&& Other) noexcept
        : FNode(Other.FNode)
    {
        Other.FNode = nullptr;
    }
    ~TSharedString() { Release(); }

    TSharedString& operator=(const TSharedString& Other) noexcept;
    TSharedString& operator=(TSharedString&& Other) noexcept;
    TSharedString& operator=(std::string_view Text) { return *this = TSharedString(Text); }
    TSharedString& operator=(const AnsiString& Text) { return *this = TSharedString(Text); }
    TSharedString& operator=(const char* Text) { return *this = TSharedString(Text); }

    const AnsiString& str() const noexcept;
    operator const AnsiString&() const noexcept { return str(); }
    operator std::string_view() const noexcept { return str(); }

    const char* c_str() const noexcept { return str().c_str(); }
    const char* data() const noexcept { return str().data(); }
    size_t size() const noexcept { return str().size(); }
    size_t length() const noexcept { return str().size(); }
    bool empty() const noexcept { return FNode == nullptr; }
    char operator[](size_t Index) const noexcept { return str()[Index]; }
    auto begin() const noexcept { return str().begin(); }
    auto end() const noexcept { return str().end(); }
    void clear() noexcept
    {
        Release();
        FNode = nullptr;
    }

    friend bool operator==(const TSharedString& A, const TSharedString& B) noexcept
    {
        return A.FNode == B.FNode;
    }
    friend bool operator==(const TSharedString& A, std::string_view B) noexcept { return A.str() == B; }
    friend bool operator==(const TSharedString& A, const AnsiString& B) noexcept { return A.str() == B; }
    friend bool operator==(const TSharedString& A, const char* B) noexcept { return A.str() == B; }
    friend std::strong_ordering operator<=>(const TSharedString& A, const TSharedString& B) noexcept
    {
        return A.str() <=> B.str();
    }
    friend std::strong_ordering operator<=>(const TSharedString& A, std::string_view B) noexcept
    {
        return std::string_view(A.str()) <=> B;
    }

    struct TNode;

private:
    void Release() noexcept;

    TNode* FNode = nullptr; // none for the empty text
};

AnsiString operator+(const TSharedString& A, const AnsiString& B);
AnsiString operator+(const AnsiString& A, const TSharedString& B);
AnsiString operator+(const TSharedString& A, const char* B);
AnsiString operator+(const char* A, const TSharedString& B);
AnsiString operator+(const TSharedString& A, char B);
std::ostream& operator<<(std::ostream& Out, const TSharedString& S);

template<> struct std::hash<TSharedString> {
    size_t operator()(const TSharedString& S) const noexcept
    {
        return std::hash<std::string_view>()(S.str());
    }
};
