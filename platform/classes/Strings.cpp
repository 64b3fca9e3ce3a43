/*
 * Implements an editable list of strings with an object beside each, its conversion to and from
 * line text, delimited text, files and streams, and a vector-backed list that can stay sorted. The
 * base methods build on a few overridable primitives such as Count, Get, Insert and Delete.
 * Changes of several steps, such as SetText and Assign, run inside an update, so listeners hear of
 * them once. The concrete list puts its edits between Changing and Changed, which call the
 * handlers only while the update count is zero. Searching and sorting share the virtual
 * CompareStrings, so a sorted list must be reordered whenever that comparison changes.
 */
#include "platform/classes/Strings.h"

#include <algorithm>
#include <numeric>

#include "platform/classes/Streams.h"
#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TStrings) { }
GLOTTER_REGISTER_CLASS(TStringList) { }

namespace {

// Runs Step between BeginUpdate and EndUpdate, ending the update also when it throws.
template<class F> void WhileUpdating(TStrings& Strings, F Step)
{
    // Stays outside the try: if a change handler throws here, the update count has not been raised
    // yet and there is nothing to end.
    Strings.BeginUpdate();
    try {
        Step();
    } catch (...) {
        Strings.EndUpdate();
        throw;
    }
    Strings.EndUpdate();
}

// Control characters count as blanks too. The cast keeps bytes from 0x80 up out of them, as they
// would be negative where char is signed.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }

size_t SkipBlanks(const AnsiString& S, size_t Pos)
{
    while (Pos < S.size() && IsBlank(S[Pos]))
        ++Pos;
    return Pos;
}

// The text of a quoted item from Pos, on its opening quote; doubled quotes stand
// for one. An unterminated item runs to the end of S.
AnsiString ExtractQuoted(const AnsiString& S, size_t& Pos, char QuoteChar)
{
    // Pos is left just behind the closing quote, where the caller goes on parsing. With '"' as the
    // quote, "a""b" gives a"b.
    AnsiString item;
    ++Pos;
    while (Pos < S.size()) {
        if (S[Pos] != QuoteChar) {
            item += S[Pos++];
            continue;
        }
        // Tested before the closing quote is accepted, since the first of two quotes looks just
        // like an end.
        if (Pos + 1 < S.size() && S[Pos + 1] == QuoteChar) {
            item += QuoteChar;
            Pos += 2;
            continue;
        }
        ++Pos;
        break;
    }
    return item;
}

[[noreturn]] void SortedListError() { throw EStringListError("Operation not allowed on sorted list"); }

} // namespace

void TStrings::IndexError(int Index)
{
    throw EStringListError("List index out of bounds (" + IntToStr(Index) + ")");
}

void TStrings::Put(int Index, const AnsiString& S)
{
    // Fetched before Delete, which takes the object out of the list together with its string.
    TObject* object = Objects(Index);
    WhileUpdating(*this, [&] {
        Delete(Index);
        InsertObject(Index, S, object);
    });
}

// Together with the empty PutObject below, this lets a descendant that keeps only strings use
// AddObject, InsertObject and Exchange; the objects are simply dropped.
TObject* TStrings::Objects(int Index) const { return nullptr; }

void TStrings::PutObject(int Index, TObject* AObject) { }

int TStrings::Add(const AnsiString& S)
{
    int index = Count();
    Insert(index, S);
    return index;
}

int TStrings::AddObject(const AnsiString& S, TObject* AObject)
{
    // Add decides the position, so the object is attached to the index it answers and not to the
    // old Count.
    int index = Add(S);
    PutObject(index, AObject);
    return index;
}

void TStrings::InsertObject(int Index, const AnsiString& S, TObject* AObject)
{
    Insert(Index, S);
    PutObject(Index, AObject);
}

void TStrings::Exchange(int Index1, int Index2)
{
    // Both strings and both objects are copied out first, because the first Put already overwrites
    // one of them.
    AnsiString string1 = Get(Index1);
    TObject* object1 = Objects(Index1);
    AnsiString string2 = Get(Index2);
    TObject* object2 = Objects(Index2);
    WhileUpdating(*this, [&] {
        Put(Index1, string2);
        PutObject(Index1, object2);
        Put(Index2, string1);
        PutObject(Index2, object1);
    });
}

void TStrings::Move(int CurIndex, int NewIndex)
{
    if (CurIndex == NewIndex) return;
    Get(NewIndex); // checked before anything moves
    AnsiString string = Get(CurIndex);
    TObject* object = Objects(CurIndex);
    WhileUpdating(*this, [&] {
        // NewIndex is the final position, counted in the list after the deletion: moving 0 to 2 in
        // a, b, c leaves b, c and then inserts a at 2, giving b, c, a.
        Delete(CurIndex);
        InsertObject(NewIndex, string, object);
    });
}

void TStrings::AddStrings(const TStrings* Strings)
{
    WhileUpdating(*this, [&] {
        for (int i = 0; i < Strings->Count(); ++i)
            AddObject(Strings->Get(i), Strings->Objects(i));
    });
}

int TStrings::IndexOf(const AnsiString& S) const
{
    for (int i = 0; i < Count(); ++i)
        if (CompareStrings(Get(i), S) == 0) return i;
    return -1;
}

int TStrings::IndexOfName(const AnsiString& Name) const
{
    for (int i = 0; i < Count(); ++i) {
        AnsiString line = Get(i);
        // The first separator splits the line, so a=b=c has the name a and the value b=c. A line
        // without a separator has no name and is not matched, even by an empty Name.
        size_t separator = line.find(FNameValueSeparator);
        if (separator != AnsiString::npos && CompareStrings(line.substr(0, separator), Name) == 0) return i;
    }
    return -1;
}

int TStrings::IndexOfObject(const TObject* AObject) const
{
    for (int i = 0; i < Count(); ++i)
        if (Objects(i) == AObject) return i;
    return -1;
}

AnsiString TStrings::Names(int Index) const
{
    AnsiString line = Get(Index);
    size_t separator = line.find(FNameValueSeparator);
    return separator == AnsiString::npos ? AnsiString() : line.substr(0, separator);
}

AnsiString TStrings::ValueFromIndex(int Index) const
{
    AnsiString line = Get(Index);
    size_t separator = line.find(FNameValueSeparator);
    return separator == AnsiString::npos ? AnsiString() : line.substr(separator + 1);
}

AnsiString TStrings::Values(const AnsiString& Name) const
{
    // An absent name and a name with nothing after the separator both answer an empty string;
    // IndexOfName tells them apart.
    int index = IndexOfName(Name);
    return index < 0 ? AnsiString() : ValueFromIndex(index);
}

void TStrings::SetValue(const AnsiString& Name, const AnsiString& Value)
{
    int index = IndexOfName(Name);
    if (!Value.empty()) {
        // A new name first gets an empty line, so that both cases finish with the same Put at a
        // known index.
        if (index < 0) index = Add(AnsiString());
        Put(index, Name + FNameValueSeparator + Value);
    } else if (index >= 0) {
        Delete(index);
    }
}

AnsiString TStrings::Text() const
{
    AnsiString text;
    for (int i = 0; i < Count(); ++i) {
        text += Get(i);
        text += FLineBreak;
    }
    return text;
}

void TStrings::SetText(const AnsiString& Value)
{
    WhileUpdating(*this, [&] {
        Clear();
        size_t pos = 0;
        while (pos < Value.size()) {
            // Each pass takes one line and then at most one CR followed by at most one LF. So
            // "a\r\n\r\nb" gives a, an empty string and b, and a break at the very end adds no
            // empty item, which matches the break Text() puts after the last line.
            size_t end = Value.find_first_of("\r\n", pos);
            if (end == AnsiString::npos) end = Value.size();
            Add(Value.substr(pos, end - pos));
            pos = end;
            if (pos < Value.size() && Value[pos] == '\r') ++pos;
            if (pos < Value.size() && Value[pos] == '\n') ++pos;
        }
    });
}

AnsiString TStrings::QuoteItem(const AnsiString& S, char Delimiter, char QuoteChar)
{
    // An empty string passes as plain and is answered without quotes; GetDelimited handles the one
    // case where that would be ambiguous.
    bool plain = std::none_of(
        S.begin(), S.end(), [&](char c) { return IsBlank(c) || c == Delimiter || c == QuoteChar; });
    if (plain) return S;
    AnsiString quoted(1, QuoteChar);
    for (char c : S) {
        quoted += c;
        // Doubling lets ExtractQuoted tell an inner quote from the closing one.
        if (c == QuoteChar) quoted += c;
    }
    quoted += QuoteChar;
    return quoted;
}

AnsiString TStrings::GetDelimited(char Delimiter, char QuoteChar) const
{
    // A single empty item would otherwise give an empty text, which reads back as no items at all.
    // Two empty items need no quotes, as the delimiter between them shows both.
    if (Count() == 1 && Get(0).empty()) return AnsiString(2, QuoteChar);
    AnsiString text;
    for (int i = 0; i < Count(); ++i) {
        if (i > 0) text += Delimiter;
        text += QuoteItem(Get(i), Delimiter, QuoteChar);
    }
    return text;
}

void TStrings::SetDelimited(const AnsiString& Value, char Delimiter, char QuoteChar)
{
    WhileUpdating(*this, [&] {
        Clear();
        size_t pos = SkipBlanks(Value, 0);
        while (pos < Value.size()) {
            if (Value[pos] == QuoteChar) {
                Add(ExtractQuoted(Value, pos, QuoteChar));
            } else {
                size_t start = pos;
                // Blanks end an unquoted item just as the delimiter does, so "a b,c" gives three
                // items. At a delimiter the loop does not run and an empty item is added: "a,,b"
                // gives a, an empty string and b.
                while (pos < Value.size() && !IsBlank(Value[pos]) && Value[pos] != Delimiter)
                    ++pos;
                Add(Value.substr(start, pos - start));
            }
            pos = SkipBlanks(Value, pos);
            if (pos < Value.size() && Value[pos] == Delimiter) {
                // A delimiter as the last character is followed by one more, empty item, which the
                // loop would not reach: "a," gives a and an empty string.
                if (pos + 1 == Value.size()) Add(AnsiString());
                pos = SkipBlanks(Value, pos + 1);
            }
        }
    });
}

AnsiString TStrings::DelimitedText() const { return GetDelimited(FDelimiter, FQuoteChar); }

void TStrings::SetDelimitedText(const AnsiString& Value) { SetDelimited(Value, FDelimiter, FQuoteChar); }

AnsiString TStrings::CommaText() const { return GetDelimited(',', '"'); }

void TStrings::SetCommaText(const AnsiString& Value) { SetDelimited(Value, ',', '"'); }

void TStrings::Assign(TPersistent* Source)
{
    auto* strings = dynamic_cast<TStrings*>(Source);
    if (!strings) {
        TPersistent::Assign(Source);
        return;
    }
    // Clear would empty the source as well if the list were assigned to itself.
    if (strings == this) return;
    WhileUpdating(*this, [&] {
        Clear();
        AddStrings(strings);
    });
}

bool TStrings::Equals(const TStrings* Strings) const
{
    if (Strings->Count() != Count()) return false;
    // Compares the strings exactly, whatever CompareStrings ignores, and leaves the objects out.
    for (int i = 0; i < Count(); ++i)
        if (Get(i) != Strings->Get(i)) return false;
    return true;
}

void TStrings::BeginUpdate()
{
    // The state is set before the count rises, and EndUpdate lowers the count first. Both calls
    // thus see a count of zero, without which TStringList's Changing and Changed would stay
    // silent.
    if (FUpdateCount == 0) SetUpdateState(true);
    ++FUpdateCount;
}

void TStrings::EndUpdate()
{
    // A surplus call is ignored, so the count cannot become negative.
    if (FUpdateCount == 0) return;
    if (--FUpdateCount == 0) SetUpdateState(false);
}

void TStrings::LoadFromFile(const AnsiString& FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(&stream);
}

void TStrings::SaveToFile(const AnsiString& FileName) const
{
    TFileStream stream(FileName, fmCreate);
    SaveToStream(&stream);
}

void TStrings::LoadFromStream(TStream* Stream)
{
    // Takes what lies from the stream's position to its end. The text is read completely before
    // SetText clears the list, so a read error leaves the old contents in place.
    AnsiString text(static_cast<size_t>(Stream->Remaining()), '\0');
    Stream->ReadBuffer(text.data(), static_cast<int64_t>(text.size()));
    SetText(text);
}

void TStrings::SaveToStream(TStream* Stream) const
{
    AnsiString text = Text();
    Stream->WriteBuffer(text.data(), static_cast<int64_t>(text.size()));
}

int TStrings::CompareStrings(const AnsiString& S1, const AnsiString& S2) const
{
    return AnsiCompareText(S1, S2);
}

TStringList::TStringList(bool OwnsObjects)
    : FOwnsObjects(OwnsObjects)
{
}

TStringList::~TStringList()
{
    // The handlers are dropped first, so nothing that happens while the objects are freed can call
    // them.
    OnChange = nullptr;
    OnChanging = nullptr;
    for (TStringItem& item : FList)
        FreeObject(item.FObject);
}

void TStringList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
}

void TStringList::CheckUnsorted() const
{
    if (FSorted) SortedListError();
}

void TStringList::FreeObject(TObject* AObject) const
{
    if (FOwnsObjects) delete AObject;
}

AnsiString TStringList::Get(int Index) const { return StringRef(Index); }

const AnsiString& TStringList::StringRef(int Index) const
{
    CheckIndex(Index);
    return FList[Index].FString;
}

void TStringList::Put(int Index, const AnsiString& S)
{
    CheckUnsorted();
    CheckIndex(Index);
    Changing();
    FList[Index].FString = S;
    Changed();
}

TObject* TStringList::Objects(int Index) const
{
    CheckIndex(Index);
    return FList[Index].FObject;
}

void TStringList::PutObject(int Index, TObject* AObject)
{
    CheckIndex(Index);
    Changing();
    FList[Index].FObject = AObject;
    Changed();
}

// Does not use the inherited Add, which goes through Insert and would be refused by a sorted list.
int TStringList::Add(const AnsiString& S) { return AddObject(S, nullptr); }

int TStringList::AddObject(const AnsiString& S, TObject* AObject)
{
    int index = Count();
    // Unsorted lists append and ignore the duplicates setting. In a sorted list Find sets index
    // even when it answers false: adding b to a, c gives 1. With dupIgnore the existing index is
    // answered and AObject is not stored; with dupAccept the new string goes in front of its
    // equals.
    if (FSorted && Find(S, index)) {
        if (FDuplicates == dupIgnore) return index;
        if (FDuplicates == dupError) throw EStringListError("String list does not allow duplicates");
    }
    InsertItem(index, S, AObject);
    return index;
}

void TStringList::Insert(int Index, const AnsiString& S) { InsertObject(Index, S, nullptr); }

void TStringList::InsertObject(int Index, const AnsiString& S, TObject* AObject)
{
    CheckUnsorted();
    // Index may equal Count, which appends.
    if (Index < 0 || Index > Count()) IndexError(Index);
    InsertItem(Index, S, AObject);
}

void TStringList::InsertItem(int Index, const AnsiString& S, TObject* AObject)
{
    // Runs before the vector is touched, so OnChanging still sees the old contents.
    Changing();
    FList.insert(FList.begin() + Index, TStringItem {S, AObject});
    Changed();
}

void TStringList::Delete(int Index)
{
    CheckIndex(Index);
    Changing();
    // The object is freed only after its item has left the list, so its destructor cannot find
    // itself there.
    TObject* object = FList[Index].FObject;
    FList.erase(FList.begin() + Index);
    FreeObject(object);
    Changed();
}

void TStringList::Clear()
{
    if (FList.empty()) return;
    Changing();
    std::vector<TStringItem> old;
    // The list is already empty while the objects are freed. Clearing an empty list sends no
    // notice.
    old.swap(FList);
    for (TStringItem& item : old)
        FreeObject(item.FObject);
    Changed();
}

void TStringList::Exchange(int Index1, int Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    Changing();
    std::swap(FList[Index1], FList[Index2]);
    Changed();
}

void TStringList::Move(int CurIndex, int NewIndex)
{
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    if (CurIndex == NewIndex) return;
    CheckUnsorted();
    Changing();
    // Rotating keeps string and object together and frees nothing, whereas the inherited way
    // through Delete would destroy an owned object. In a, b, c, d, moving 0 to 2 gives b, c, a, d,
    // and moving 2 to 0 gives c, a, b, d.
    auto from = FList.begin() + CurIndex;
    auto to = FList.begin() + NewIndex;
    if (CurIndex < NewIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    Changed();
}

void TStringList::AddStrings(const TStrings* Strings)
{
    // Only an unsorted list is sure to take every string; a sorted one may drop duplicates.
    if (!FSorted) FList.reserve(FList.size() + Strings->Count());
    TStrings::AddStrings(Strings);
}

int TStringList::IndexOf(const AnsiString& S) const
{
    if (!FSorted) {
        for (int i = 0; i < Count(); ++i)
            if (CompareStrings(FList[i].FString, S) == 0) return i;
        return -1;
    }
    int index = 0;
    return Find(S, index) ? index : -1;
}

bool TStringList::Find(const AnsiString& S, int& Index) const
{
    // Needs the list to be in CompareStrings order. In a, c, c, d the string c gives 1 and true, b
    // gives 1 and false, and e gives 4 and false, so Index can equal Count.
    auto found = std::lower_bound(
        FList.begin(), FList.end(), S, [this](const TStringItem& item, const AnsiString& key) {
            return CompareStrings(item.FString, key) < 0;
        });
    Index = static_cast<int>(found - FList.begin());
    return found != FList.end() && CompareStrings(found->FString, S) == 0;
}

void TStringList::SortItems()
{
    Changing();
    // Stable, so strings that compare equal, such as those differing only in case, keep their
    // order.
    std::stable_sort(FList.begin(), FList.end(), [this](const TStringItem& a, const TStringItem& b) {
        return CompareStrings(a.FString, b.FString) < 0;
    });
    Changed();
}

void TStringList::Sort()
{
    if (!FSorted && Count() > 1) SortItems();
}

void TStringList::CustomSort(TStringListSortCompare Compare)
{
    // A list marked sorted is left alone, since another order would break the binary search in
    // Find.
    if (FSorted || Count() < 2) return;
    // The comparison sees indices, so the order is worked out on a permutation
    // while the list stays as it is, and applied afterwards.
    std::vector<int> order(FList.size());
    std::iota(order.begin(), order.end(), 0);
    // For c, a, b and an alphabetical Compare, order becomes 1, 2, 0: the old index of each item
    // in its new place. If Compare throws, the list is unchanged and no notice has gone out.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(this, a, b) < 0; });
    Changing();
    std::vector<TStringItem> sorted;
    sorted.reserve(FList.size());
    for (int index : order)
        sorted.push_back(std::move(FList[index]));
    // Until this swap the list holds moved-from strings, so nothing may read it after the loop
    // above has begun.
    FList.swap(sorted);
    Changed();
}

void TStringList::SetSorted(bool Value)
{
    if (Value == FSorted) return;
    // Must come before the flag is set, because Sort does nothing on a list already marked sorted.
    // Duplicates already present remain, and turning sorting off keeps the current order.
    if (Value) Sort();
    FSorted = Value;
}

void TStringList::SetCaseSensitive(bool Value)
{
    if (Value == FCaseSensitive) return;
    // Set before sorting, as CompareStrings reads it. A sorted list has to be reordered at once,
    // or Find would search it by a different comparison than the one that ordered it.
    FCaseSensitive = Value;
    if (FSorted && Count() > 1) SortItems();
}

void TStringList::SetCapacity(int Value)
{
    if (Value < Count()) throw EStringListError("List capacity out of bounds (" + IntToStr(Value) + ")");
    // Only ever grows the storage: a Value between Count and the present capacity changes nothing.
    FList.reserve(static_cast<size_t>(Value));
}

int TStringList::CompareStrings(const AnsiString& S1, const AnsiString& S2) const
{
    return FCaseSensitive ? AnsiCompareStr(S1, S2) : AnsiCompareText(S1, S2);
}

void TStringList::SetUpdateState(bool Updating)
{
    // An update sends one OnChanging at its start and one OnChange at its end, even if nothing was
    // changed in between.
    if (Updating)
        Changing();
    else
        Changed();
}

void TStringList::Changing()
{
    if (UpdateCount() == 0 && OnChanging) OnChanging(this);
}

void TStringList::Changed()
{
    if (UpdateCount() == 0 && OnChange) OnChange(this);
}
