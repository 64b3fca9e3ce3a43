/*
 * A recursive descent parser that builds the tree with one token of lookahead. The constructor
 * loads the first token; after that a parse method starts with FToken on the first token of its
 * construct and leaves it on the one following. Objects nest through ParseObject, and values
 * through ParseValue and ParseComposite, both counted by the same depth counter. A mismatch raises
 * at the current token and ends the parse, so no tree is returned.
 */
#include "platform/classes/FormSyntax.h"

namespace {

// Ignores the case of ASCII letters in the text; the keyword itself must be given in lower case.
// Both must end together: END matches end, while en and ends do not.
bool SameKeyword(const AnsiString& text, const char* keyword)
{
    size_t i = 0;
    for (; i < text.size() && keyword[i]; ++i) {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != keyword[i]) return false;
    }
    return i == text.size() && !keyword[i];
}

class TFormParser {
public:
    explicit TFormParser(const AnsiString& text)
        : FLexer(text)
    {
        Advance();
    }

    TFormObject ParseRoot()
    {
        TFormObject root = ParseObject();
        // A form file holds a single root, so a second object after the first one's end is an
        // error.
        if (FToken.Kind != ftEnd) RaiseFormError(FToken.Position, "Text after the end of the form");
        return root;
    }

private:
    void Advance() { FToken = FLexer.Next(); }

    bool IsKeyword(const char* keyword) const
    {
        // Keywords arrive as plain identifiers and gain their meaning from where they stand. The
        // kind is tested first, so a string 'end' does not close a block.
        return FToken.Kind == ftIdent && SameKeyword(FToken.Text, keyword);
    }
    bool IsSymbol(char symbol) const { return FToken.Kind == ftSymbol && FToken.Symbol == symbol; }
    bool AtObjectStart() const
    {
        return IsKeyword("object") || IsKeyword("inherited") || IsKeyword("inline");
    }

    [[noreturn]] void Expected(const AnsiString& what) const
    {
        // Combines the wish with the current token, for instance: 'end' expected but end of file
        // found.
        RaiseFormError(FToken.Position, what + " expected but " + Describe() + " found");
    }

    AnsiString Describe() const
    {
        switch (FToken.Kind) {
        case ftEnd:
            return "end of file";
        case ftIdent:
            return "'" + FToken.Text + "'";
        case ftSymbol:
            return "'" + AnsiString(1, FToken.Symbol) + "'";
        case ftString:
            return "string";
        case ftBinary:
            return "binary data";
        default:
            return "number";
        }
    }

    void ExpectSymbol(char symbol)
    {
        if (!IsSymbol(symbol)) Expected("'" + AnsiString(1, symbol) + "'");
        Advance();
    }

    AnsiString ExpectIdent(const char* what)
    {
        if (FToken.Kind != ftIdent) Expected(what);
        // Copied before Advance replaces the token.
        AnsiString text = FToken.Text;
        Advance();
        return text;
    }

    void Enter()
    {
        // Counts before descending, so 256 open levels are accepted and the next one raises.
        // Objects, sets, lists and collections all add to the count. An error skips Leave, which
        // does no harm because the parser is not used again.
        if (++FDepth > MaxFormNesting) RaiseFormError(FToken.Position, "Nesting is too deep");
    }
    void Leave() { --FDepth; }

    TFormObject ParseObject()
    {
        Enter();
        TFormObject object;
        // Taken before the keyword is consumed, so errors about the object point at its first
        // word.
        object.Position = FToken.Position;
        object.Kind = ParseObjectKind();
        ParseObjectHeader(object);
        while (!IsKeyword("end")) {
            // ParseProperty would also fail at the end of the text; checking here makes the
            // message name the missing end.
            if (FToken.Kind == ftEnd) Expected("'end'");
            // Properties and children may be mixed in the text. Each list keeps its own order, but
            // how the two were interleaved is lost. The object keywords are tested first, so none
            // of them can serve as a property name here.
            if (AtObjectStart())
                object.Children.push_back(ParseObject());
            else
                object.Properties.push_back(ParseProperty());
        }
        Advance();
        Leave();
        return object;
    }

    TFormObjectKind ParseObjectKind()
    {
        TFormObjectKind kind = okObject;
        if (IsKeyword("inherited"))
            kind = okInherited;
        else if (IsKeyword("inline"))
            kind = okInline;
        else if (!IsKeyword("object"))
            Expected("'object'");
        Advance();
        return kind;
    }

    void ParseObjectHeader(TFormObject& object)
    {
        // Whether this is the name or the class shows only at the next token: Button1: TButton
        // gives both, while TButton alone leaves Name empty.
        AnsiString first = ExpectIdent("Component name");
        if (IsSymbol(':')) {
            Advance();
            object.Name = first;
            object.ClassName = ExpectIdent("Class name");
        } else {
            object.ClassName = first;
        }
        // The position of an inherited component among its siblings; not needed here.
        if (IsSymbol('[')) {
            Advance();
            if (FToken.Kind != ftInteger) Expected("Integer");
            Advance();
            ExpectSymbol(']');
        }
    }

    TFormProperty ParseProperty()
    {
        TFormProperty property;
        property.Position = FToken.Position;
        // Takes a single token, so a dotted path such as Font.Style has to come from the lexer as
        // one identifier.
        property.Name = ExpectIdent("Property name");
        ExpectSymbol('=');
        property.Value = ParseValue();
        return property;
    }

    TFormValue ParseValue()
    {
        TFormValue value;
        value.Position = FToken.Position;
        switch (FToken.Kind) {
        case ftInteger:
            value.Kind = fvInteger;
            value.Integer = FToken.Integer;
            value.Hex = FToken.Hex;
            Advance();
            break;
        case ftFloat:
            value.Kind = fvFloat;
            value.Float = FToken.Float;
            Advance();
            break;
        case ftString:
            value.Kind = fvString;
            value.Text = ParseJoinedString();
            break;
        case ftIdent:
            value.Kind = fvIdent;
            value.Text = FToken.Text;
            Advance();
            break;
        case ftBinary:
            value.Kind = fvBinary;
            // The text is moved out, which must happen before Advance loads the next token over
            // it.
            value.Text = std::move(FToken.Text);
            Advance();
            break;
        case ftSymbol:
            ParseComposite(value);
            break;
        default:
            Expected("Property value");
        }
        return value;
    }

    AnsiString ParseJoinedString()
    {
        AnsiString text = std::move(FToken.Text);
        Advance();
        // Joins 'Hello' + ' world' into one value. Without a plus the string ends, so ( 'a' 'b' )
        // holds two items and ( 'a' + 'b' ) one.
        while (IsSymbol('+')) {
            Advance();
            if (FToken.Kind != ftString) Expected("String");
            text += FToken.Text;
            Advance();
        }
        return text;
    }

    void ParseComposite(TFormValue& value)
    {
        // Called for any symbol, including ones that cannot start a value; those fall through to
        // the error below.
        Enter();
        if (IsSymbol('['))
            ParseSet(value);
        else if (IsSymbol('('))
            ParseList(value);
        else if (IsSymbol('<'))
            ParseCollection(value);
        else
            Expected("Property value");
        Leave();
    }

    void ParseSet(TFormValue& value)
    {
        value.Kind = fvSet;
        Advance();
        // The empty set needs its own exit, because the loop demands an element first. For the
        // same reason a trailing comma, as in [fsBold,], is an error.
        if (IsSymbol(']')) {
            Advance();
            return;
        }
        for (;;) {
            value.Elements.push_back(ExpectIdent("Set element"));
            if (IsSymbol(']')) break;
            ExpectSymbol(',');
        }
        Advance();
    }

    void ParseList(TFormValue& value)
    {
        value.Kind = fvList;
        Advance();
        while (!IsSymbol(')')) {
            if (FToken.Kind == ftEnd) Expected("')'");
            // Items follow one another without separators and may be of any value kind, further
            // lists included.
            value.Items.push_back(ParseValue());
        }
        Advance();
    }

    void ParseCollection(TFormValue& value)
    {
        value.Kind = fvCollection;
        Advance();
        while (!IsSymbol('>')) {
            if (!IsKeyword("item")) Expected("'item' or '>'");
            value.CollectionItems.push_back(ParseItem());
        }
        Advance();
    }

    TFormCollectionItem ParseItem()
    {
        TFormCollectionItem item;
        item.Position = FToken.Position;
        // Skips the word item, which ParseCollection has already checked.
        Advance();
        while (!IsKeyword("end")) {
            if (FToken.Kind == ftEnd) Expected("'end'");
            // An item holds properties only; an object block inside it fails at the missing equals
            // sign.
            item.Properties.push_back(ParseProperty());
        }
        Advance();
        return item;
    }

    TFormLexer FLexer;
    // The lookahead token, not yet consumed; Advance overwrites it.
    TFormToken FToken;
    int FDepth = 0;
};

} // namespace

TFormObject ParseForm(const AnsiString& Text) { return TFormParser(Text).ParseRoot(); }
