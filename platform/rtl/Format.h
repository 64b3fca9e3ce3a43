#pragma once
// Format: text from a format string and a list of arguments, in the classic syntax.
//
//   %[index:][-][width][.precision]type      %% gives a percent sign
//
// index, width and precision are decimal numbers, or * to take them from the next
// argument (an integer). An index chooses the argument; the ones without an index
// follow it. The types, in any letter case:
//   d u x     integer (or enumeration): signed, unsigned, upper-case hexadecimal; precision = least digits
//   e f g n m floating point: scientific, fixed, general, with thousand separators,
//             currency; precision = digits (significant for e and g, else decimals)
//   s         string or character; precision = most bytes (never splitting a character)
//   p         pointer, as 16 hexadecimal digits
// The format string may come from data (a translated message): an argument of the
// wrong kind, a missing argument or a bad specifier raises EConvertError, never
// undefined behaviour.
#include "platform/rtl/Exceptions.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>
#include <vector>

// One argument of Format.
class TVarRec {
public:
    enum TVarType { vtInteger, vtExtended, vtString, vtPointer };

    template<std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) TVarRec(T Value)
        : FType(vtInteger)
        , FInteger(static_cast<std::int64_t>(Value))
        , FWide(sizeof(T) > 4)
        , FUnsigned(std::unsigned_integral<T>)
    {
    }
    template<typename T>
    requires std::is_enum_v<T> TVarRec(T Value)
        : TVarRec(static_cast<std::conditional_t<(sizeof(T) > 4), std::int64_t, int>>(Value))
    {
    }
    TVarRec(double Value)
        : FType(vtExtended)
        , FExtended(Value)
    {
    }
    TVarRec(const AnsiString& Value)
        : FType(vtString)
        , FString(Value)
    {
    }
    TVarRec(std::string_view Value)
        : FType(vtString)
        , FString(Value)
    {
    }
    TVarRec(const char* Value)
        : FType(vtString)
        , FString(Value ? Value : "")
    {
    }
    TVarRec(char Value)
        : FType(vtString)
        , FString(1, Value)
    {
    }
    template<typename T>
    requires(!std::same_as<std::remove_cv_t<T>, char>) TVarRec(T* Value)
        : FType(vtPointer)
        , FPointer(Value)
    {
    }
    TVarRec(std::nullptr_t)
        : FType(vtPointer)
    {
    }
    // A Boolean is no valid argument of any specifier.
    TVarRec(bool) = delete;

    TVarType VType() const { return FType; }
    std::int64_t AsInteger() const { return FInteger; }
    // The integer's bits as the unsigned type of its width.
    std::uint64_t AsUnsigned() const;
    bool IsUnsigned() const { return FUnsigned; }
    double AsExtended() const { return FExtended; }
    const AnsiString& AsString() const { return FString; }
    const void* AsPointer() const { return FPointer; }

private:
    TVarType FType;
    std::int64_t FInteger = 0;
    bool FWide = false;
    bool FUnsigned = false;
    double FExtended = 0;
    AnsiString FString;
    const void* FPointer = nullptr;
};

AnsiString Format(const AnsiString& Fmt, std::initializer_list<TVarRec> Args);
AnsiString Format(const AnsiString& Fmt, const std::vector<TVarRec>& Args);
AnsiString Format(const AnsiString& Fmt, const TVarRec* Args, std::size_t Count);
