#pragma once
// The filer: what a component sees of the form reader and writer.
//
// A persistent object declares pseudo-properties, values that are no published
// property, in DefineProperties:
//
//     void TImageList::DefineProperties(TFiler* Filer)
//     {
//         inherited::DefineProperties(Filer);
//         Filer->DefineBinaryProperty("Bitmap", [this](TStream* S) { ReadData(S); },
//             [this](TStream* S) { WriteData(S); }, Count() > 0);
//     }
//
// Reading, the TReader calls the read procedure of the one property whose value is
// at hand; a binary property gets a memory stream of the decoded bytes, at
// position 0. Writing, the TWriter calls every write procedure whose HasData is
// true; a binary property is stored even when it wrote zero bytes.
#include <functional>
#include <vector>

#include "platform/classes/Component.h"
#include "platform/classes/FormSyntax.h"

class TStream;
class TReader;
class TWriter;

using TReaderProc = std::function<void(TReader* Reader)>;
using TWriterProc = std::function<void(TWriter* Writer)>;
using TStreamProc = std::function<void(TStream* Stream)>;

class TFiler : public TObject {
    GLOTTER_CLASS(TFiler, TObject)
public:
    TComponent* Root() const { return FRoot; }
    // The object of the ancestor form that this one is compared with; there is no
    // form inheritance here, so it is always none and every value is compared
    // with its default.
    TPersistent* Ancestor() const { return nullptr; }

    virtual void DefineProperty(
        const AnsiString& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData)
        = 0;
    virtual void DefineBinaryProperty(
        const AnsiString& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData)
        = 0;

protected:
    explicit TFiler(TComponent* ARoot)
        : FRoot(ARoot)
    {
    }

private:
    TComponent* FRoot;
};

// Reads the value of one pseudo-property; the loader makes one for each
// property of the file that the object does not publish.
class TReader : public TFiler {
    GLOTTER_CLASS(TReader, TFiler)
public:
    TReader(TComponent* ARoot, const AnsiString& PropName, const TFormValue& Value);

    void DefineProperty(
        const AnsiString& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) override;
    void DefineBinaryProperty(
        const AnsiString& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData) override;
    // True once a definition of the property's name was found and read.
    bool Handled() const { return FHandled; }

    // Each reads the next value and raises EReadError when it is of another kind.
    AnsiString ReadString();
    int ReadInteger();
    int64_t ReadInt64();
    bool ReadBoolean();
    double ReadFloat(); // integers too
    AnsiString ReadIdent();
    void ReadListBegin();
    void ReadListEnd();
    bool EndOfList() const;

    TFormPosition Position() const;

private:
    struct TCursor {
        const TFormValue* List;
        size_t Index;
    };
    const TFormValue& Take(const char* Expected);
    [[noreturn]] void Invalid(const TFormValue& Value, const char* Expected) const;

    AnsiString FPropName;
    const TFormValue& FValue;
    bool FTaken = false;
    std::vector<TCursor> FLists;
    bool FHandled = false;
};

// Collects the values of the defined pseudo-properties of one object.
class TWriter : public TFiler {
    GLOTTER_CLASS(TWriter, TFiler)
public:
    // Prefix is the path of a sub-object ("Font."); the properties land in Into.
    TWriter(TComponent* ARoot, const AnsiString& Prefix, std::vector<TFormProperty>& Into);

    void DefineProperty(
        const AnsiString& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData) override;
    void DefineBinaryProperty(
        const AnsiString& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData) override;

    void WriteString(const AnsiString& Value);
    void WriteInteger(int64_t Value);
    void WriteBoolean(bool Value);
    void WriteFloat(double Value); // raises EWriteError for infinity and not-a-number
    void WriteIdent(const AnsiString& Value);
    void WriteListBegin();
    void WriteListEnd();

private:
    void Put(TFormValue Value);

    AnsiString FPrefix;
    std::vector<TFormProperty>& FInto;
    std::vector<TFormValue> FValues; // written by the current procedure
    std::vector<TFormValue> FOpenLists;
};

// Names for the values of an integer type, such as the colour identifiers, used
// by the reader for identifiers and by the writer for values that have a name.
using TIdentToInt = std::function<bool(const AnsiString& Ident, int& Value)>;
using TIntToIdent = std::function<bool(int Value, AnsiString& Ident)>;
void RegisterIntegerConsts(PTypeInfo IntegerType, TIdentToInt IdentToInt, TIntToIdent IntToIdent);
bool FindIdentToInt(PTypeInfo IntegerType, const AnsiString& Ident, int& Value);
bool FindIntToIdent(PTypeInfo IntegerType, int Value, AnsiString& Ident);
