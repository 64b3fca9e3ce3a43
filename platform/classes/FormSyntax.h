#pragma once
// The syntax tree of a text form file and its parser, the second stage of reading.
//
//     object Form1: TForm1            an object block: properties, then children
//       Caption = 'Hello' + ' world'  strings joined with +
//       Font.Style = [fsBold]         dotted paths, sets
//       Items.Strings = ( 'a' 'b' )   lists
//       Columns = < item Width = 5 end >  collections
//       Data = { 0A0B }               binary data
//       object Button1: TButton ... end
//     end
//
// The tree knows nothing of classes or properties; it only says what the text
// wrote, with the position of every piece, so that the loader can report a
// misfit by line and column. Nesting is limited so a hostile file cannot
// exhaust the stack.
#include <vector>

#include "platform/classes/FormLexer.h"

enum TFormValueKind { fvInteger, fvFloat, fvString, fvIdent, fvSet, fvList, fvCollection, fvBinary };

struct TFormProperty;
struct TFormCollectionItem;

struct TFormValue {
    TFormValueKind Kind = fvIdent;
    TFormPosition Position;
    int64_t Integer = 0;
    bool Hex = false;
    double Float = 0;
    AnsiString Text; // string bytes, identifier, binary bytes
    std::vector<AnsiString> Elements; // of a set
    std::vector<TFormValue> Items; // of a list
    std::vector<TFormCollectionItem> CollectionItems;
};

struct TFormProperty {
    AnsiString Name; // possibly a dotted path
    TFormPosition Position;
    TFormValue Value;
};

struct TFormCollectionItem {
    TFormPosition Position;
    std::vector<TFormProperty> Properties;
};

enum TFormObjectKind { okObject, okInherited, okInline };

struct TFormObject {
    TFormObjectKind Kind = okObject;
    TFormPosition Position;
    AnsiString Name; // may be empty
    AnsiString ClassName;
    std::vector<TFormProperty> Properties;
    std::vector<TFormObject> Children;
};

constexpr int MaxFormNesting = 256;

// Raises EReadError with line and column for anything that is not a form file.
TFormObject ParseForm(const AnsiString& Text);
