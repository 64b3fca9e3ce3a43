/*
 * Turns a form tree into text by recursion, with all output appended to one shared buffer, FOut.
 * An object prints its header, its properties and then its children, and the value printers call
 * back into the property printer for collection items. A value starts right after "Name =" and
 * ends without a newline, which the property printer adds. Strings are cut first and quoted
 * afterwards, so the size limit counts raw bytes, not the quotes and escapes written.
 */
#include "platform/classes/FormPrinter.h"

#include <charconv>

namespace {

constexpr size_t StringPieceBytes = 64;
constexpr size_t HexBytesPerLine = 32;

// Takes an unsigned byte, so UTF-8 bytes of 128 and above count as printable instead of turning
// negative and passing for control bytes.
bool IsControl(unsigned char ch) { return ch < 32 || ch == 127; }

// Quoted runs for printable bytes, #nn for control bytes.
AnsiString QuotePiece(const AnsiString& piece)
{
    // The loop below would write nothing for an empty string, leaving the property without a
    // value.
    if (piece.empty()) return "''";
    AnsiString out;
    bool quoted = false;
    for (char ch : piece) {
        unsigned char byte = static_cast<unsigned char>(ch);
        // A control byte closes an open quoted run, and the next printable byte opens a new one:
        // a, line feed, b becomes 'a'#10'b'.
        if (IsControl(byte)) {
            if (quoted) out += '\'';
            quoted = false;
            out += '#' + std::to_string(byte);
            continue;
        }
        if (!quoted) out += '\'';
        quoted = true;
        out += ch;
        // A quote inside a run is doubled, so it's becomes 'it''s'.
        if (ch == '\'') out += '\'';
    }
    if (quoted) out += '\'';
    return out;
}

// Pieces of at most StringPieceBytes, never splitting a UTF-8 character.
std::vector<AnsiString> SplitString(const AnsiString& text)
{
    std::vector<AnsiString> pieces;
    size_t start = 0;
    // The strict comparison keeps text of exactly 64 bytes whole and guarantees that text[cut]
    // exists. It also leaves a non-empty rest, so the last piece is empty just for empty text.
    while (text.size() - start > StringPieceBytes) {
        size_t cut = start + StringPieceBytes;
        // Steps back while the next piece would begin with a continuation byte. With a two-byte
        // character at offsets 63 and 64, the cut moves from 64 to 63. Stopping at start + 1 keeps
        // at least one byte per piece, so the outer loop ends even on malformed input.
        while (cut > start + 1 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
        pieces.push_back(text.substr(start, cut - start));
        start = cut;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

class TFormPrinter {
public:
    AnsiString Print(const TFormObject& root)
    {
        PrintObject(root, 0);
        // Moves the buffer out, so a printer serves for one call; PrintForm makes a fresh one each
        // time.
        return std::move(FOut);
    }

private:
    static AnsiString Indent(int level) { return AnsiString(static_cast<size_t>(level) * 2, ' '); }

    void PrintObject(const TFormObject& object, int level)
    {
        // Indexed by TFormObjectKind, so the order must match that enum.
        static const char* keywords[] = {"object", "inherited", "inline"};
        FOut += Indent(level) + keywords[object.Kind] + ' ';
        if (!object.Name.empty()) FOut += object.Name + ": ";
        FOut += object.ClassName + '\n';
        PrintProperties(object.Properties, level + 1);
        for (const TFormObject& child : object.Children)
            PrintObject(child, level + 1);
        FOut += Indent(level) + "end\n";
    }

    void PrintProperties(const std::vector<TFormProperty>& properties, int level)
    {
        for (const TFormProperty& property : properties) {
            FOut += Indent(level) + property.Name + " =";
            PrintValue(property.Value, level);
            FOut += '\n';
        }
    }

    // Continues the line "Name =" (InList: an indented list line); ends without a newline.
    void PrintValue(const TFormValue& value, int level, bool inList = false)
    {
        AnsiString lead = inList ? "" : " ";
        switch (value.Kind) {
        // Strings don't get the lead here, because a long one starts on a new line and would leave
        // a blank after the equals sign.
        case fvString:
            PrintString(value.Text, level, inList);
            break;
        case fvList:
            PrintList(value, level, lead);
            break;
        case fvCollection:
            PrintCollection(value, level, lead);
            break;
        case fvBinary:
            PrintBinary(value.Text, level, lead);
            break;
        default:
            FOut += lead + ScalarText(value);
        }
    }

    static AnsiString ScalarText(const TFormValue& value)
    {
        switch (value.Kind) {
        case fvInteger:
            // A negative value is written in decimal even when Hex is set, since HexText has no
            // sign and would print its two's complement bits.
            return value.Hex && value.Integer >= 0 ? HexText(value.Integer) : std::to_string(value.Integer);
        case fvFloat:
            return FormFloatText(value.Float);
        case fvSet: {
            AnsiString text = "[";
            for (size_t i = 0; i < value.Elements.size(); ++i)
                text += (i ? ", " : "") + value.Elements[i];
            return text + "]";
        }
        default:
            return value.Text;
        }
    }

    static AnsiString HexText(int64_t value)
    {
        static const char digits[] = "0123456789ABCDEF";
        AnsiString text;
        auto bits = static_cast<uint64_t>(value);
        // Takes the lowest four bits first and puts each digit in front. 255 gives FF, padded
        // below to $000000FF; a value wider than 32 bits simply gets more than eight digits.
        do {
            text.insert(text.begin(), digits[bits & 15]);
            bits >>= 4;
        } while (bits);
        while (text.size() < 8)
            text.insert(text.begin(), '0');
        return '$' + text;
    }

    void PrintString(const AnsiString& text, int level, bool inList)
    {
        std::vector<AnsiString> pieces = SplitString(text);
        if (pieces.size() == 1) {
            FOut += (inList ? "" : " ") + QuotePiece(pieces[0]);
            return;
        }
        // A property's pieces start on the next line; a list line already is one.
        int pieceLevel = inList ? level : level + 1;
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (i > 0 || !inList) FOut += '\n' + Indent(pieceLevel);
            // The joining plus is essential inside a list, where neighbouring strings without it
            // are parsed as separate items.
            FOut += QuotePiece(pieces[i]) + (i + 1 < pieces.size() ? " +" : "");
        }
    }

    void PrintList(const TFormValue& list, int level, const AnsiString& lead)
    {
        FOut += lead + "(";
        for (const TFormValue& item : list.Items) {
            FOut += '\n' + Indent(level + 1);
            // The item already stands on its own indented line, so true suppresses the leading
            // blank and the extra line break for long strings.
            PrintValue(item, level + 1, true);
        }
        FOut += ')';
    }

    void PrintCollection(const TFormValue& collection, int level, const AnsiString& lead)
    {
        FOut += lead + "<";
        for (const TFormCollectionItem& item : collection.CollectionItems) {
            FOut += '\n' + Indent(level + 1) + "item\n";
            PrintProperties(item.Properties, level + 2);
            // No newline here: the next item begins with its own, and after the last one the
            // closing bracket follows directly, as in end>.
            FOut += Indent(level + 1) + "end";
        }
        FOut += '>';
    }

    void PrintBinary(const AnsiString& bytes, int level, const AnsiString& lead)
    {
        static const char digits[] = "0123456789ABCDEF";
        FOut += lead + "{";
        for (size_t i = 0; i < bytes.size(); ++i) {
            // Breaks before bytes 0, 32, 64 and so on, so empty data prints as {} on one line.
            if (i % HexBytesPerLine == 0) FOut += '\n' + Indent(level + 1);
            auto byte = static_cast<unsigned char>(bytes[i]);
            FOut += digits[byte >> 4];
            FOut += digits[byte & 15];
        }
        FOut += '}';
    }

    AnsiString FOut;
};

} // namespace

AnsiString PrintForm(const TFormObject& Root) { return TFormPrinter().Print(Root); }

AnsiString FormFloatText(double Value)
{
    char buffer[64];
    // Without a precision, to_chars picks the shortest text that reads back to the same double,
    // whatever the locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, Value);
    AnsiString text(buffer, result.ptr);
    size_t exponent = text.find('e');
    if (exponent != AnsiString::npos) {
        AnsiString power = text.substr(exponent + 1);
        bool negative = !power.empty() && power[0] == '-';
        // Drops the plus sign and leading zeros of the exponent and puts a minus back: 1e+20
        // becomes 1E20 and 1.5e-07 becomes 1.5E-7.
        size_t digits = power.find_first_not_of("+-0");
        power = (negative ? "-" : "") + (digits == AnsiString::npos ? AnsiString("0") : power.substr(digits));
        text = text.substr(0, exponent) + 'E' + power;
    } else if (text.find('.') == AnsiString::npos) {
        // Keeps a whole number recognisable as a float: 3 is written as 3.0.
        text += ".0";
    }
    return text;
}
