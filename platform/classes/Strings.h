#pragma once
// TStrings, the abstract list of strings with one object per string, and
// TStringList, its concrete, optionally sorted implementation.
//
// Text() ends every line with LineBreak() ("\n" by default); SetText() and
// LoadFromStream() accept lines ended by CR LF, LF or a lone CR.
// Searches ignoring case fold letters as AnsiCompareText does.
#include <vector>

#include "platform/classes/Events.h"
#include "platform/classes/Persistent.h"

class TStream;

GLOTTER_ENUM(TDuplicates, dupIgnore, dupAccept, dupError)

class TStrings : public TPersistent {
    GLOTTER_CLASS(TStrings, TPersistent)
public:
    TStrings() = default;

    virtual int Count() const = 0;
    virtual AnsiString Get(int Index) const = 0;
    AnsiString Strings(int Index) const { return Get(Index); }
    AnsiString operator[](int Index) const { return Get(Index); }
    virtual void Put(int Index, const AnsiString& S);
    virtual TObject* Objects(int Index) const;
    virtual void PutObject(int Index, TObject* AObject);

    virtual int Add(const AnsiString& S);
    virtual int AddObject(const AnsiString& S, TObject* AObject);
    virtual void Insert(int Index, const AnsiString& S) = 0;
    virtual void InsertObject(int Index, const AnsiString& S, TObject* AObject);
    virtual void Delete(int Index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int Index1, int Index2);
    virtual void Move(int CurIndex, int NewIndex);
    virtual void AddStrings(const TStrings* Strings);
    void Append(const AnsiString& S) { Add(S); }

    virtual int IndexOf(const AnsiString& S) const;
    int IndexOfName(const AnsiString& Name) const;
    int IndexOfObject(const TObject* AObject) const;

    // "Name=Value" lines.
    AnsiString Names(int Index) const;
    AnsiString ValueFromIndex(int Index) const;
    AnsiString Values(const AnsiString& Name) const;
    // An empty Value deletes the line of Name.
    void SetValue(const AnsiString& Name, const AnsiString& Value);
    char NameValueSeparator() const { return FNameValueSeparator; }
    void SetNameValueSeparator(char Value) { FNameValueSeparator = Value; }

    virtual AnsiString Text() const;
    virtual void SetText(const AnsiString& Value);
    const AnsiString& LineBreak() const { return FLineBreak; }
    void SetLineBreak(const AnsiString& Value) { FLineBreak = Value; }

    // Items separated by Delimiter, quoted with QuoteChar when they hold blanks,
    // delimiters or quotes. CommaText uses ',' and '"' whatever the settings.
    AnsiString DelimitedText() const;
    void SetDelimitedText(const AnsiString& Value);
    char Delimiter() const { return FDelimiter; }
    void SetDelimiter(char Value) { FDelimiter = Value; }
    char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char Value) { FQuoteChar = Value; }
    AnsiString CommaText() const;
    void SetCommaText(const AnsiString& Value);

    // Strings and objects of another TStrings.
    void Assign(TPersistent* Source) override;
    bool Equals(const TStrings* Strings) const;

    // Nested; the list tells of its changes once, when the outermost EndUpdate runs.
    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return FUpdateCount; }

    void LoadFromFile(const AnsiString& FileName);
    void SaveToFile(const AnsiString& FileName) const;
    virtual void LoadFromStream(TStream* Stream);
    virtual void SaveToStream(TStream* Stream) const;

protected:
    // Negative, zero or positive; ignoring case by default.
    virtual int CompareStrings(const AnsiString& S1, const AnsiString& S2) const;
    // Called when the outermost BeginUpdate starts and EndUpdate ends.
    virtual void SetUpdateState(bool Updating) { }
    // EStringListError "List index out of bounds (Index)".
    [[noreturn]] static void IndexError(int Index);

private:
    static AnsiString QuoteItem(const AnsiString& S, char Delimiter, char QuoteChar);
    void SetDelimited(const AnsiString& Value, char Delimiter, char QuoteChar);
    AnsiString GetDelimited(char Delimiter, char QuoteChar) const;

    int FUpdateCount = 0;
    char FNameValueSeparator = '=';
    char FDelimiter = ',';
    char FQuoteChar = '"';
    AnsiString FLineBreak = "\n";
};

// Holds a list's change notices from here to the end of the scope, also when an
// error leaves it early.
class TStringsUpdate {
public:
    explicit TStringsUpdate(TStrings* Strings)
        : FStrings(Strings)
    {
        FStrings->BeginUpdate();
    }
    ~TStringsUpdate() { FStrings->EndUpdate(); }
    TStringsUpdate(const TStringsUpdate&) = delete;
    TStringsUpdate& operator=(const TStringsUpdate&) = delete;

private:
    TStrings* FStrings;
};

class TStringList;
// Negative, zero or positive as the string at Index1 sorts before, with or after Index2.
using TStringListSortCompare = int (*)(TStringList* List, int Index1, int Index2);

class TStringList : public TStrings {
    GLOTTER_CLASS(TStringList, TStrings)
public:
    // With OwnsObjects the list deletes the objects of the strings it deletes.
    explicit TStringList(bool OwnsObjects = false);
    ~TStringList() override;

    int Count() const override { return static_cast<int>(FList.size()); }
    AnsiString Get(int Index) const override;
    // The stored string itself, without a copy.
    const AnsiString& StringRef(int Index) const;
    void Put(int Index, const AnsiString& S) override;
    TObject* Objects(int Index) const override;
    void PutObject(int Index, TObject* AObject) override;

    int Add(const AnsiString& S) override;
    int AddObject(const AnsiString& S, TObject* AObject) override;
    void Insert(int Index, const AnsiString& S) override;
    void InsertObject(int Index, const AnsiString& S, TObject* AObject) override;
    void Delete(int Index) override;
    void Clear() override;
    void Exchange(int Index1, int Index2) override;
    void Move(int CurIndex, int NewIndex) override;
    void AddStrings(const TStrings* Strings) override;

    int IndexOf(const AnsiString& S) const override;
    // Binary search of a sorted list: true when S is there; Index is its position
    // (the first of equal strings) or where it would be inserted.
    virtual bool Find(const AnsiString& S, int& Index) const;
    virtual void Sort();
    virtual void CustomSort(TStringListSortCompare Compare);

    bool Sorted() const { return FSorted; }
    void SetSorted(bool Value);
    TDuplicates Duplicates() const { return FDuplicates; }
    void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }
    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool Value);
    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }
    int Capacity() const { return static_cast<int>(FList.capacity()); }
    void SetCapacity(int Value);

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    int CompareStrings(const AnsiString& S1, const AnsiString& S2) const override;
    void SetUpdateState(bool Updating) override;
    virtual void Changed();
    virtual void Changing();
    // Inserts without the sorted-list check, for Add into a sorted list.
    virtual void InsertItem(int Index, const AnsiString& S, TObject* AObject);

private:
    struct TStringItem {
        AnsiString FString;
        TObject* FObject = nullptr;
    };

    void CheckIndex(int Index) const;
    void CheckUnsorted() const;
    void SortItems();
    void FreeObject(TObject* AObject) const;

    std::vector<TStringItem> FList;
    TDuplicates FDuplicates = dupIgnore;
    bool FSorted = false;
    bool FCaseSensitive = false;
    bool FOwnsObjects = false;
};
