// ICU messages from translations: formatting, the lint's analysis of them and
// FormatMessage on a user string that holds one. None of these may raise.
#include "fuzz/FuzzSupport.h"
#include "platform/rtl/MessageFormat.h"

namespace {

// Locales of one, three, four and six plural forms, and the root locale.
constexpr const char* Locales[] = {"en", "pl", "ja", "ar", ""};

TMessageArguments ArgumentsOf(uint8_t Choice)
{
    // A number or a text in each argument, so that wrong kinds are met too.
    auto value = [Choice](int Bit, double Number, const char* Text) {
        return (Choice >> Bit) & 1 ? TMessageValue(Number) : TMessageValue(Text);
    };
    return {{"count", value(3, Choice % 7 == 0 ? 1 : 21, "3")}, {"name", value(4, 2.5, "Eva")},
        {"gender", value(5, 0, "female")}, {"n", value(6, -1, "")}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
    fuzz::SetUp();
    if (Size == 0) return 0;
    const uint8_t choice = Data[0];
    const AnsiString pattern = fuzz::InputText(Data + 1, Size - 1);
    const AnsiString locale = Locales[choice % std::size(Locales)];
    AnsiString result;
    FormatMessagePattern(pattern, locale, ArgumentsOf(choice), result);
    TMessageShape shape = AnalyseMessage(pattern);
    for (const TPluralArgument& plural : shape.Plurals)
        PluralCategories(locale, plural.Ordinal);
    fuzz::TFuzzSetup setup;
    setup.Glotter->SetString("Files", pattern);
    setup.Glotter->FormatMessage("Files", ArgumentsOf(choice));
    return 0;
}
