/*
 * Hands one stored value to an object's DefineProperties when reading, and collects the values it
 * declares when writing. The reader walks a value tree it does not own, keeping a stack of cursors
 * for nested lists. The writer builds such a tree from the inside out on a stack of open lists and
 * appends each finished property to the caller's vector. Both run the same declarations of the
 * object and decide which callback to call. A separate table at the end translates between
 * integers and their names, per type.
 */
#include "platform/classes/Filer.h"

#include <climits>
#include <cmath>
#include <map>

#include "platform/classes/Streams.h"
#include "platform/rtl/SysUtils.h"

GLOTTER_REGISTER_CLASS(TFiler) { }
GLOTTER_REGISTER_CLASS(TReader) { }
GLOTTER_REGISTER_CLASS(TWriter) { }

// The value is kept by reference and cursors point into it, so it must outlive the reader.
TReader::TReader(TComponent* ARoot, const AnsiString& PropName, const TFormValue& Value)
    : TFiler(ARoot)
    , FPropName(PropName)
    , FValue(Value)
{
}

void TReader::DefineProperty(
    const AnsiString& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData)
{
    // The first definition that matches wins: once FHandled is set, a later one of the same name
    // is ignored. HasData plays no part in reading.
    if (FHandled || !ReadData || !SameText(Name, FPropName)) return;
    FHandled = true;
    ReadData(this);
}

void TReader::DefineBinaryProperty(
    const AnsiString& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData)
{
    if (FHandled || !ReadData || !SameText(Name, FPropName)) return;
    FHandled = true;
    if (FValue.Kind != fvBinary) Invalid(FValue, "binary data");
    TMemoryStream stream;
    // Zero bytes skip the write, but the callback still runs and gets an empty stream.
    if (!FValue.Text.empty())
        stream.WriteBuffer(FValue.Text.data(), static_cast<int64_t>(FValue.Text.size()));
    // Writing left the position at the end, where the callback would find nothing to read.
    stream.SetPosition(0);
    ReadData(&stream);
}

TFormPosition TReader::Position() const
{
    // Inside a list this is the next unread item, or the list itself once its items are used up.
    if (FLists.empty()) return FValue.Position;
    const TCursor& cursor = FLists.back();
    return cursor.Index < cursor.List->Items.size() ? cursor.List->Items[cursor.Index].Position
                                                    : cursor.List->Position;
}

void TReader::Invalid(const TFormValue& Value, const char* Expected) const
{
    RaiseFormError(Value.Position, "Invalid value for property " + FPropName + ": " + Expected + " expected");
}

// Hands out the next value and moves past it. Outside a list there is just one value, so FTaken
// turns a second read into an error; inside, the innermost cursor advances.
const TFormValue& TReader::Take(const char* Expected)
{
    if (FLists.empty()) {
        if (FTaken) RaiseFormError(FValue.Position, "Property " + FPropName + " holds no more values");
        FTaken = true;
        return FValue;
    }
    TCursor& cursor = FLists.back();
    if (cursor.Index >= cursor.List->Items.size())
        RaiseFormError(cursor.List->Position,
            "Invalid value for property " + FPropName + ": " + Expected + " expected but the list ends");
    return cursor.List->Items[cursor.Index++];
}

AnsiString TReader::ReadString()
{
    const TFormValue& value = Take("string");
    if (value.Kind != fvString) Invalid(value, "string");
    return value.Text;
}

int TReader::ReadInteger()
{
    const TFormValue& value = Take("integer");
    // Values are stored in 64 bits; the range test keeps the cast from cutting them. 2147483648 is
    // refused here but accepted by ReadInt64.
    if (value.Kind != fvInteger || value.Integer < INT_MIN || value.Integer > INT_MAX)
        Invalid(value, "integer");
    return static_cast<int>(value.Integer);
}

int64_t TReader::ReadInt64()
{
    const TFormValue& value = Take("integer");
    if (value.Kind != fvInteger) Invalid(value, "integer");
    return value.Integer;
}

bool TReader::ReadBoolean()
{
    const TFormValue& value = Take("True or False");
    if (value.Kind == fvIdent && SameText(value.Text, "True")) return true;
    if (value.Kind == fvIdent && SameText(value.Text, "False")) return false;
    Invalid(value, "True or False");
}

double TReader::ReadFloat()
{
    const TFormValue& value = Take("number");
    if (value.Kind == fvFloat) return value.Float;
    if (value.Kind == fvInteger) return static_cast<double>(value.Integer);
    Invalid(value, "number");
}

AnsiString TReader::ReadIdent()
{
    const TFormValue& value = Take("identifier");
    if (value.Kind != fvIdent) Invalid(value, "identifier");
    return value.Text;
}

void TReader::ReadListBegin()
{
    const TFormValue& value = Take("list");
    if (value.Kind != fvList) Invalid(value, "list");
    // Take already moved the outer cursor past this list, so popping it later resumes at the item
    // after it.
    FLists.push_back({&value, 0});
}

void TReader::ReadListEnd()
{
    // A list may be closed only when its items are used up, so surplus values in the file raise an
    // error instead of being dropped.
    if (FLists.empty() || !EndOfList())
        RaiseFormError(Position(), "Invalid value for property " + FPropName + ": end of list expected");
    FLists.pop_back();
}

bool TReader::EndOfList() const
{
    return FLists.empty() || FLists.back().Index >= FLists.back().List->Items.size();
}

TWriter::TWriter(TComponent* ARoot, const AnsiString& Prefix, std::vector<TFormProperty>& Into)
    : TFiler(ARoot)
    , FPrefix(Prefix)
    , FInto(Into)
{
}

void TWriter::DefineProperty(
    const AnsiString& Name, TReaderProc ReadData, TWriterProc WriteData, bool HasData)
{
    if (!HasData || !WriteData) return;
    // Clears what an earlier procedure may have left behind by raising halfway, so it cannot end
    // up in this property.
    FValues.clear();
    FOpenLists.clear();
    WriteData(this);
    if (!FOpenLists.empty()) throw EWriteError("Property " + Name + " left a list open");
    if (FValues.size() > 1) throw EWriteError("Property " + Name + " wrote more than one value");
    // A procedure that wrote nothing stores no property.
    if (FValues.empty()) return;
    FInto.push_back({FPrefix + Name, {}, std::move(FValues.front())});
    FValues.clear();
}

void TWriter::DefineBinaryProperty(
    const AnsiString& Name, TStreamProc ReadData, TStreamProc WriteData, bool HasData)
{
    if (!HasData || !WriteData) return;
    TMemoryStream stream;
    WriteData(&stream);
    TFormValue value;
    value.Kind = fvBinary;
    value.Text.assign(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
    FInto.push_back({FPrefix + Name, {}, std::move(value)});
}

// Adds to the innermost open list, or to the top level when none is open.
void TWriter::Put(TFormValue Value)
{
    if (FOpenLists.empty())
        FValues.push_back(std::move(Value));
    else
        FOpenLists.back().Items.push_back(std::move(Value));
}

void TWriter::WriteString(const AnsiString& Value)
{
    TFormValue value;
    value.Kind = fvString;
    value.Text = Value;
    Put(std::move(value));
}

void TWriter::WriteInteger(int64_t Value)
{
    TFormValue value;
    value.Kind = fvInteger;
    value.Integer = Value;
    Put(std::move(value));
}

void TWriter::WriteBoolean(bool Value) { WriteIdent(Value ? "True" : "False"); }

void TWriter::WriteFloat(double Value)
{
    if (!std::isfinite(Value)) throw EWriteError("A form file cannot hold the value " + FloatToStr(Value));
    TFormValue value;
    value.Kind = fvFloat;
    value.Float = Value;
    Put(std::move(value));
}

void TWriter::WriteIdent(const AnsiString& Value)
{
    TFormValue value;
    value.Kind = fvIdent;
    value.Text = Value;
    Put(std::move(value));
}

void TWriter::WriteListBegin()
{
    TFormValue list;
    list.Kind = fvList;
    // An open list stays apart from its parent until WriteListEnd. Begin, 1, begin, 2, end, end
    // gives one value: a list of 1 and a list holding 2.
    FOpenLists.push_back(std::move(list));
}

void TWriter::WriteListEnd()
{
    if (FOpenLists.empty()) throw EWriteError("No list to end");
    TFormValue list = std::move(FOpenLists.back());
    // Popped before Put, so that the list lands in the enclosing one and not in itself.
    FOpenLists.pop_back();
    Put(std::move(list));
}

namespace {

struct TIntegerConsts {
    TIdentToInt IdentToInt;
    TIntToIdent IntToIdent;
};

std::map<PTypeInfo, TIntegerConsts>& IntegerConsts()
{
    // Built on first use, so registrations that run during static initialization find a
    // constructed map.
    static std::map<PTypeInfo, TIntegerConsts> consts;
    return consts;
}

} // namespace

void RegisterIntegerConsts(PTypeInfo IntegerType, TIdentToInt IdentToInt, TIntToIdent IntToIdent)
{
    // Registering a type again replaces its earlier functions.
    IntegerConsts()[IntegerType] = {std::move(IdentToInt), std::move(IntToIdent)};
}

bool FindIdentToInt(PTypeInfo IntegerType, const AnsiString& Ident, int& Value)
{
    auto found = IntegerConsts().find(IntegerType);
    // An unregistered type and an empty function both count as not found, and Value is then left
    // untouched.
    return found != IntegerConsts().end() && found->second.IdentToInt
        && found->second.IdentToInt(Ident, Value);
}

bool FindIntToIdent(PTypeInfo IntegerType, int Value, AnsiString& Ident)
{
    auto found = IntegerConsts().find(IntegerType);
    return found != IntegerConsts().end() && found->second.IntToIdent
        && found->second.IntToIdent(Value, Ident);
}
