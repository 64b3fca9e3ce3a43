/*
 * Checks the translations of each chosen section against the design language, whose ID is 0, and
 * reports what it finds as lines or as JSON. For each section RunLint reads a store and hands it
 * to a TSectionLint, together with the hosted form of that section if there is one. The
 * constructor collects design texts, bound entries and languages, which Run needs before it goes
 * through the languages one by one. Checks that need live components, such as property values and
 * shared accelerators, report nothing without a hosted form. Findings of all sections go into one
 * vector, and the --fail-on threshold turns them into the exit status.
 */
#include "apps/glotter/Lint.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

#include "apps/glotter/HostedForms.h"
#include "apps/glotter/LocaleRows.h"
#include "apps/glotter/Output.h"
#include "apps/glotter/SectionSource.h"
#include "apps/glotter/SlotLabels.h"
#include "editor/PropValueCheck.h"
#include "engine/Glotter.h"
#include "platform/rtl/AnsiStrings.h"
#include "platform/rtl/CodePage.h"
#include "platform/rtl/MessageFormat.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Menus.h"

namespace {

// ---- What a text holds

// One Format directive: the argument it takes and the kind of value it wants.
struct TDirective {
    int Argument;
    char Kind; // 'i' integer, 'f' floating point, 's' string, 'p' pointer
    // Orders by argument, then by kind, so that sorted lists can be compared whatever the order in
    // the text.
    bool operator<(const TDirective& Other) const
    {
        return Argument != Other.Argument ? Argument < Other.Argument : Kind < Other.Kind;
    }
    bool operator==(const TDirective& Other) const = default;
};

struct TDirectives {
    // Sorted by DirectivesOf. A * adds an entry of its own, so this can be longer than Written.
    std::vector<TDirective> Taken;
    std::vector<AnsiString> Written; // as they stand in the text, for the message
};

size_t SkipDigits(const AnsiString& S, size_t J)
{
    while (J < S.size() && S[J] >= '0' && S[J] <= '9')
        ++J;
    return J;
}

// Answers 0 for a character that ends no directive. The bit 0x20 folds an ASCII capital to its
// small letter, so %D counts as %d.
char KindOf(char Type)
{
    switch (Type | 0x20) {
    case 'd':
    case 'u':
    case 'x':
        return 'i';
    case 'e':
    case 'f':
    case 'g':
    case 'n':
    case 'm':
        return 'f';
    case 's':
        return 's';
    case 'p':
        return 'p';
    default:
        return 0;
    }
}

// The directives as Format reads them: an index chooses the argument, the ones
// after it follow, and a * takes an integer. A '%' that starts no directive is
// left out (a text that is no format string may hold one).
TDirectives DirectivesOf(const AnsiString& S)
{
    TDirectives found;
    int next = 0;
    for (size_t i = 0; i < S.size(); ++i) {
        if (S[i] != '%') continue;
        // A doubled percent sign is a literal one, and both characters are passed over so that the
        // second cannot start a directive.
        if (i + 1 < S.size() && S[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        // Works on a copy of next, which moves on only when the directive proves complete. "%2:d
        // %s" takes argument 2 and then 3.
        int argument = next;
        std::vector<TDirective> stars;
        size_t digitsEnd = SkipDigits(S, j);
        // An index too long for an int is no argument that Format could take.
        if (digitsEnd > j && digitsEnd - j <= 9 && digitsEnd < S.size() && S[digitsEnd] == ':') {
            // At most nine digits get here, so the value is at most 999999999 and stoi cannot
            // overflow a 32-bit int.
            argument = std::stoi(S.substr(j, digitsEnd - j));
            j = digitsEnd + 1;
        }
        if (j < S.size() && S[j] == '-') ++j;
        auto widthOrStar = [&] {
            if (j < S.size() && S[j] == '*') {
                // The star's integer comes before the value itself: "%*d" at the start of a text
                // takes argument 0 for the width and argument 1 for the number.
                stars.push_back({argument++, 'i'});
                ++j;
            } else {
                j = SkipDigits(S, j);
            }
        };
        widthOrStar();
        if (j < S.size() && S[j] == '.') {
            ++j;
            widthOrStar();
        }
        // Nothing found since the percent sign is kept, stars included, and the scan goes on with
        // the character right after it. In "50% off" the blank after the sign ends the attempt.
        if (j >= S.size() || !KindOf(S[j])) continue;
        found.Taken.insert(found.Taken.end(), stars.begin(), stars.end());
        found.Taken.push_back({argument, KindOf(S[j])});
        found.Written.push_back(S.substr(i, j + 1 - i));
        next = argument + 1;
        i = j;
    }
    std::sort(found.Taken.begin(), found.Taken.end());
    return found;
}

// The keys of the &key& references, read as GetSubString reads them.
std::vector<AnsiString> ReferencesOf(const AnsiString& S)
{
    std::vector<AnsiString> keys;
    size_t from = 0;
    for (;;) {
        // Keys have 1 to 255 bytes; the closing & is looked for from open + 2, so a key cannot be
        // empty. In "See &Title& now" the marks stand at 4 and 10, which gives a key of 10 - 4 - 1
        // = 5 bytes.
        size_t open = S.find('&', from);
        if (open == AnsiString::npos || open + 2 > S.size()) break;
        size_t close = S.find('&', open + 2);
        if (close == AnsiString::npos || close - open - 1 > 255) break;
        AnsiString key = S.substr(open + 1, close - open - 1);
        // A blank in the key ends the whole search, not just this candidate, so "Save &as or
        // &close" has no references.
        if (key.find(' ') != AnsiString::npos) break;
        keys.push_back(key);
        from = close + 1;
    }
    return keys;
}

// Whether the text has a single '&' that is no reference: an accelerator marker.
bool HasAccelerator(const AnsiString& S)
{
    std::vector<AnsiString> references = ReferencesOf(S);
    // The last byte is not looked at, since an & there has no letter to mark. A double & is a
    // literal one and is skipped as a pair: "R&&D" has no accelerator, "Save && &Close" has one.
    for (size_t i = 0; i + 1 < S.size(); ++i) {
        if (S[i] != '&') continue;
        if (S[i + 1] == '&') {
            ++i;
            continue;
        }
        bool reference = false;
        for (const AnsiString& key : references)
            reference = reference || S.compare(i + 1, key.size() + 1, key + "&") == 0;
        if (!reference) return true;
    }
    return false;
}

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

size_t LeadingBlanks(const AnsiString& S)
{
    size_t n = 0;
    while (n < S.size() && IsBlank(S[n]))
        ++n;
    return n;
}

size_t TrailingBlanks(const AnsiString& S)
{
    size_t n = 0;
    // A text of blanks only counts in full here and in LeadingBlanks too.
    while (n < S.size() && IsBlank(S[S.size() - 1 - n]))
        ++n;
    return n;
}

// Looks behind trailing blanks, so "Name: " still ends with a colon. Any other ending, and an
// empty or blank text, gives 0.
char FinalMark(const AnsiString& S)
{
    size_t end = S.size() - TrailingBlanks(S);
    if (end == 0) return 0;
    char last = S[end - 1];
    return last == '.' || last == ':' ? last : 0;
}

// A rough test for the case where the design text is no message. "select" also catches
// selectordinal, which begins with the same letters.
bool LooksLikeMessage(const AnsiString& S)
{
    for (const char* kind : {", plural", ",plural", ", select", ",select"})
        if (S.find(kind) != AnsiString::npos) return true;
    return false;
}

AnsiString Joined(const std::vector<AnsiString>& Items, const char* Separator = " ")
{
    AnsiString joined;
    for (const AnsiString& item : Items)
        joined += (joined.empty() ? "" : Separator) + item;
    // The word "none" stands for an empty list, so that messages built from it still read as
    // sentences.
    return joined.empty() ? "none" : joined;
}

AnsiString Joined(const std::set<AnsiString>& Items)
{
    return Joined(std::vector<AnsiString>(Items.begin(), Items.end()));
}

// ---- One section

struct TLanguageRef {
    // Belongs to the store being checked. The hosted form's store may number the same language
    // differently, so it is asked by name instead.
    int ID;
    AnsiString Name;
};

class TSectionLint {
public:
    TSectionLint(
        const AnsiString& Section, TGlotter& Store, TGlotter* Hosted, std::vector<TFinding>& Findings);
    void Run();

private:
    void CheckText(const TLanguageRef& Language, PLangText Entry);
    void CheckPlaceholders(const TLanguageRef& Language, PLangText Entry, const AnsiString& Design);
    void CheckReferences(const TLanguageRef& Language, PLangText Entry);
    void CheckMessage(const TLanguageRef& Language, PLangText Entry, const AnsiString* Design);
    void CheckWhitespace(const TLanguageRef& Language, PLangText Entry, const AnsiString& Design);
    void CheckAccelerator(const TLanguageRef& Language, PLangText Entry, const AnsiString& Design);
    void CheckType(const TLanguageRef& Language, PLangText Entry);
    void CheckCycles(const TLanguageRef& Language);
    void CheckDuplicateAccelerators(const TLanguageRef& Language);
    const AnsiString* UserString(int LanguageID, const AnsiString& Key) const;
    void Report(const TLanguageRef& Language, const AnsiString& Label, const char* Kind, const char* Severity,
        const AnsiString& Message);

    AnsiString FSection;
    // The store, the hosted form and the findings are borrowed and have to outlive this object.
    // FHosted may be null.
    TGlotter& FStore;
    TGlotter* FHosted;
    std::vector<TFinding>& FFindings;
    // The design texts by slot. A slot missing here leaves a translation without the checks that
    // compare the two.
    std::map<TSlot, AnsiString> FDesign;
    // The hosted form's entries bound to a component, by slot: what a text of the
    // slot is written into.
    std::map<TSlot, PLangText> FBound;
    std::vector<TLanguageRef> FLanguages;
};

TSectionLint::TSectionLint(
    const AnsiString& Section, TGlotter& Store, TGlotter* Hosted, std::vector<TFinding>& Findings)
    : FSection(Section)
    , FStore(Store)
    , FHosted(Hosted)
    , FFindings(Findings)
{
    // The hosted form goes first because emplace keeps the first text of a slot: where both have a
    // design text, the form's is used and the store fills in the rest.
    if (FHosted)
        for (int i = 1; i < FHosted->Languages()->Count(); ++i) {
            PLangText entry = FHosted->Languages()->Items(i);
            if (!entry || entry->Kind != rkProperty) continue;
            if (entry->LanguageID == 0) FDesign.emplace(SlotOf(entry), entry->Text);
            // Only an entry with both a component and a property descriptor can have its value
            // checked by CheckType.
            if (entry->Instance && entry->PropInfo) FBound.emplace(SlotOf(entry), entry);
        }
    for (PLangText entry : *FStore.Languages()) {
        if (!entry) continue;
        if (entry->Kind == rkLanguage) FLanguages.push_back({entry->LanguageID, entry->Text});
        if (entry->Kind == rkProperty && entry->LanguageID == 0) FDesign.emplace(SlotOf(entry), entry->Text);
    }
}

void TSectionLint::Run()
{
    for (const TLanguageRef& language : FLanguages) {
        // The design language is the measure for the others and is not checked against itself.
        if (language.ID == 0) continue;
        for (PLangText entry : *FStore.Languages())
            if (entry && entry->Kind == rkProperty && entry->LanguageID == language.ID)
                CheckText(language, entry);
        // Cycles and shared accelerators concern several texts at once, so they are looked for
        // once per language, after its single texts.
        CheckCycles(language);
        CheckDuplicateAccelerators(language);
    }
}

void TSectionLint::Report(const TLanguageRef& Language, const AnsiString& Label, const char* Kind,
    const char* Severity, const AnsiString& Message)
{
    FFindings.push_back({FSection, Label, Language.Name, Kind, Severity, Message});
}

const AnsiString* TSectionLint::UserString(int LanguageID, const AnsiString& Key) const
{
    for (PLangText entry : *FStore.Languages())
        if (entry && entry->Kind == rkProperty && entry->LanguageID == LanguageID
            && entry->PropName == "#" + Key && !entry->Text.empty())
            return &entry->Text;
    return nullptr;
}

void TSectionLint::CheckText(const TLanguageRef& Language, PLangText Entry)
{
    auto design = FDesign.find(SlotOf(Entry));
    const AnsiString* designText = design != FDesign.end() ? &design->second : nullptr;
    // The name of a user string is free, so it is not looked up as a locale row even if it
    // resembles one.
    TLocaleRowKind row = Entry->IsUserString() ? lrNone : LocaleRowKind(Entry->PropName);
    if (designText) {
        CheckPlaceholders(Language, Entry, *designText);
        // A separator or a format is a value, not a sentence.
        if (row == lrNone || IsLocaleText(row)) CheckWhitespace(Language, Entry, *designText);
        CheckAccelerator(Language, Entry, *designText);
    }
    // From here on the checks run without a design text too; CheckMessage copes with a null one.
    CheckReferences(Language, Entry);
    CheckMessage(Language, Entry, designText);
    CheckType(Language, Entry);
    if (!Entry->IsUserString() && Entry->ObjectNr < 0)
        if (AnsiString fault = LocaleLimitFault(Entry->PropName, Entry->Text); !fault.empty())
            Report(Language, SlotLabel(nullptr, Entry), "type", "error", fault);
}

void TSectionLint::CheckPlaceholders(const TLanguageRef& Language, PLangText Entry, const AnsiString& Design)
{
    TDirectives expected = DirectivesOf(Design);
    TDirectives found = DirectivesOf(Entry->Text);
    // Compares arguments and kinds, not the order in the text. Against "%s of %d", the translation
    // "%1:d: %0:s" passes, since both give argument 0 as string and 1 as integer; "%d: %s" fails
    // because the kinds change places. Using an argument more often than the design text does is a
    // difference as well.
    if (expected.Taken == found.Taken) return;
    Report(Language, SlotLabel(nullptr, Entry), "placeholders", "error",
        "the Format directives differ: the design text has " + Joined(expected.Written) + ", this text has "
            + Joined(found.Written));
}

void TSectionLint::CheckReferences(const TLanguageRef& Language, PLangText Entry)
{
    for (const AnsiString& key : ReferencesOf(Entry->Text)) {
        // Tried in the order of the fallback: the language itself, then the design language, which
        // is only a warning because a text still shows.
        if (UserString(Language.ID, key)) continue;
        if (UserString(0, key))
            Report(Language, SlotLabel(nullptr, Entry), "references", "warning",
                "&" + key + "& is a user string of the design language only; its text shows untranslated");
        else
            Report(Language, SlotLabel(nullptr, Entry), "references", "error",
                "&" + key + "& refers to a user string that neither " + Language.Name
                    + " nor the design language has");
    }
}

void TSectionLint::CheckCycles(const TLanguageRef& Language)
{
    // From each user string of the language, follow its references as the
    // expansion does, with the design language's text where it has none.
    for (PLangText entry : *FStore.Languages()) {
        if (!entry || entry->Kind != rkProperty || entry->LanguageID != Language.ID || !entry->IsUserString())
            continue;
        AnsiString start = UserStringKey(entry);
        std::vector<AnsiString> path {start};
        // Each key is followed once. This also ends the search on a cycle that does not lead back
        // to start; that one is found from its own members.
        std::set<AnsiString> seen {start};
        // Each step keeps the trail that led to it, for the message. With A holding &B& and B
        // holding &A&, the trail from A grows to A, B, A and prints as &A& -> &B& -> &A&.
        std::vector<std::pair<std::vector<AnsiString>, AnsiString>> stack {{path, start}};
        bool reported = false;
        while (!stack.empty() && !reported) {
            // A copy, not a reference, since the next line removes the element.
            auto [trail, key] = stack.back();
            stack.pop_back();
            const AnsiString* text = UserString(Language.ID, key);
            if (!text) text = UserString(0, key);
            // A key that neither language has ends this trail quietly; CheckReferences reports the
            // missing string.
            if (!text) continue;
            for (const AnsiString& next : ReferencesOf(*text)) {
                std::vector<AnsiString> longer = trail;
                longer.push_back(next);
                if (next == start) {
                    AnsiString cycle;
                    for (const AnsiString& step : longer)
                        cycle += (cycle.empty() ? "" : " -> ") + ("&" + step + "&");
                    Report(Language, SlotLabel(nullptr, entry), "references", "error",
                        "a reference cycle: " + cycle);
                    reported = true;
                    break;
                }
                if (seen.insert(next).second) stack.push_back({longer, next});
            }
        }
    }
}

void TSectionLint::CheckMessage(const TLanguageRef& Language, PLangText Entry, const AnsiString* Design)
{
    TMessageShape expected;
    bool designIsMessage = false;
    if (Design && Design->find('{') != AnsiString::npos) {
        expected = AnalyseMessage(*Design);
        // A brace alone does not make the design text a message: it has to parse and name at least
        // one argument.
        designIsMessage = expected.Valid && !expected.Arguments.empty();
    }
    // Plain texts leave here, so a stray brace in an ordinary caption is not reported as a parse
    // error.
    if (!designIsMessage && !LooksLikeMessage(Entry->Text)) return;
    AnsiString label = SlotLabel(nullptr, Entry);
    TMessageShape found = AnalyseMessage(Entry->Text);
    if (!found.Valid) {
        Report(Language, label, "messages", "error", "the message does not parse: " + found.Error);
        // Without a valid shape there are no arguments or plurals worth comparing.
        return;
    }
    if (designIsMessage && found.Arguments != expected.Arguments)
        Report(Language, label, "messages", "error",
            "the message's arguments are " + Joined(found.Arguments) + ", the design text's "
                + Joined(expected.Arguments));
    AnsiString locale = FStore.LanguageLocale(Language.Name);
    // The categories come from the translation's locale, not from the design text, since languages
    // differ in them: English has one and other for cardinals, Polish also few and many.
    // Categories beyond the needed ones are not reported.
    for (const TPluralArgument& plural : found.Plurals) {
        std::set<AnsiString> missing;
        for (const AnsiString& category : PluralCategories(locale, plural.Ordinal))
            if (plural.Keywords.count(category) == 0) missing.insert(category);
        if (!missing.empty())
            Report(Language, label, "messages", "error",
                "the plural argument " + plural.Name + " lacks the categories " + Joined(missing) + " that "
                    + (locale.empty() ? AnsiString("the root locale") : "the locale " + locale) + " needs");
    }
}

void TSectionLint::CheckWhitespace(const TLanguageRef& Language, PLangText Entry, const AnsiString& Design)
{
    const AnsiString& text = Entry->Text;
    // An empty text on either side has no ends to compare.
    if (text.empty() || Design.empty()) return;
    AnsiString label = SlotLabel(nullptr, Entry);
    // Only the number of blanks counts; a tab in place of a space makes no difference.
    if (LeadingBlanks(text) != LeadingBlanks(Design))
        Report(Language, label, "whitespace", "warning", "the leading blanks differ from the design text's");
    if (TrailingBlanks(text) != TrailingBlanks(Design))
        Report(Language, label, "whitespace", "warning", "the trailing blanks differ from the design text's");
    char mark = FinalMark(text);
    char expected = FinalMark(Design);
    // Only a full stop and a colon are told apart. A text ending in "!" and one ending in a letter
    // both give 0 and match.
    if (mark != expected) {
        auto name = [](char c) {
            return c == '.' ? AnsiString("a full stop")
                : c == ':'  ? AnsiString("a colon")
                            : AnsiString("neither a full stop nor a colon");
        };
        Report(Language, label, "whitespace", "warning",
            "it ends with " + name(mark) + ", the design text with " + name(expected));
    }
}

void TSectionLint::CheckAccelerator(const TLanguageRef& Language, PLangText Entry, const AnsiString& Design)
{
    if (Entry->PropName != "Caption" || Entry->Text.empty()) return;
    // Works in one direction: an accelerator that only the translation has is not reported.
    if (HasAccelerator(Design) && !HasAccelerator(Entry->Text))
        Report(Language, SlotLabel(nullptr, Entry), "accelerators", "warning",
            "the caption lost the & accelerator that the design text has");
}

// The Language Editor's rules for the property the slot is written into. The
// pseudo-properties, which have no descriptor, are left to their own limits above.
void TSectionLint::CheckType(const TLanguageRef& Language, PLangText Entry)
{
    if (Entry->IsUserString()) return;
    auto bound = FBound.find(SlotOf(Entry));
    if (bound == FBound.end()) return;
    // The hosted entry supplies the component and its property, the store's entry the text to be
    // judged.
    if (AnsiString fault = PropValueFault(FHosted, bound->second, Entry->Text); !fault.empty())
        Report(Language, SlotLabel(FHosted, bound->second), "type", "error", fault);
}

// Captions of one parent control or one menu level that share an accelerator
// letter, read from the form the language was translated onto.
void TSectionLint::CheckDuplicateAccelerators(const TLanguageRef& Language)
{
    if (!FHosted) return;
    // The form may lack a language that the store has; then there are no captions of it to
    // compare.
    int id = FHosted->FindLanguage(Language.Name, true);
    if (id < 0) return;
    // Parent, letter -> captions.
    std::map<std::pair<const TObject*, AnsiString>, std::vector<PLangText>> groups;
    for (PLangText entry : *FHosted->Languages()) {
        if (!entry || entry->Kind != rkProperty || entry->LanguageID != id || entry->PropName != "Caption"
            || entry->ObjectNr >= 0 || !entry->Instance)
            continue;
        // Accelerators compete only among siblings, so the parent is half of the group's key. A
        // caption without one, such as the form's own, is left out.
        const TObject* parent = nullptr;
        if (auto* control = dynamic_cast<const TControl*>(entry->Instance))
            parent = control->Parent();
        else if (auto* item = dynamic_cast<const TMenuItem*>(entry->Instance))
            parent = item->Parent();
        if (!parent) continue;
        const AnsiString& text = entry->Text;
        for (size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] != '&') continue;
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            if (!HasAccelerator(text)) break;
            char32_t code = 0;
            // The letter may take several bytes in the code page, so its length comes from the
            // decoder.
            AnsiString letter = text.substr(i + 1, DecodeAnsiChar(text, i + 1, code));
            // Upper case joins the two spellings: "&Open" and "&options" under one parent both
            // land in the group of O.
            groups[{parent, AnsiUpperCase(letter)}].push_back(entry);
            // One caption counts with its first marker only.
            break;
        }
    }
    for (const auto& [key, entries] : groups) {
        if (entries.size() < 2) continue;
        // Each caption of the group gets its own finding that names the others, so three sharing a
        // letter give three findings with two names each.
        for (PLangText entry : entries) {
            std::vector<AnsiString> others;
            for (PLangText other : entries)
                if (other != entry) others.push_back(SlotLabel(FHosted, other));
            Report(Language, SlotLabel(FHosted, entry), "accelerators", "warning",
                "its accelerator &" + key.second + " is also the one of " + Joined(others, ", ")
                    + ", beside it");
        }
    }
}

// ---- The command

int SeverityRank(const AnsiString& Severity)
{
    // Answers 0 for an unknown word, which RunLint uses to reject a wrong --fail-on.
    return Severity == "error" ? 2 : Severity == "warning" ? 1 : 0;
}

void PrintFindings(const std::vector<TFinding>& Findings)
{
    for (const TFinding& f : Findings)
        std::cout << f.Section << ": " << f.Label << " (" << f.Language << "): " << f.Severity << " "
                  << f.Kind << ": " << f.Message << "\n";
    int errors = 0;
    for (const TFinding& f : Findings)
        errors += f.Severity == "error";
    // What is not an error counts as a warning; the checks above use no other severity.
    std::cout << errors << " errors, " << Findings.size() - errors << " warnings\n";
}

TJson FindingsJson(const std::vector<TFinding>& Findings)
{
    TJson list = TJson::array();
    for (const TFinding& f : Findings)
        list.push_back({{"section", JsonText(f.Section)}, {"label", JsonText(f.Label)},
            {"language", JsonText(f.Language)}, {"kind", f.Kind}, {"severity", f.Severity},
            {"message", JsonText(f.Message)}});
    return TJson {{"findings", list}};
}

} // namespace

int RunLint(const TLintOptions& Options)
{
    SetJsonOutput(Options.Json);
    // An empty option means no threshold, in which case findings alone do not fail the command.
    if (!Options.FailOn.empty() && SeverityRank(Options.FailOn) == 0)
        throw EToolError("--fail-on takes warning or error, not " + Options.FailOn);
    THostedForms hosted;
    AnsiString exeDir = FolderOf(Options.Source);
    // The forms are loaded before the sections are read, so that Find can already match a section
    // to its form.
    for (const std::string& form : Options.Forms)
        hosted.Load(form, exeDir);
    TSectionSource source(Options.Source);
    if (!source.Open()) return ExitFailure;
    // A source that is a form file serves twice, as the texts to check and as the hosted form they
    // are checked on.
    if (source.Kind() == TSectionSource::skFormFile) hosted.Load(Options.Source, exeDir);
    std::vector<TFinding> findings;
    for (const AnsiString& section : source.Sections(Options.Section)) {
        // The store has to live as long as the lint object, which keeps references and pointers
        // into it. The findings outlast both.
        TFileGlotter store = source.Read(section);
        TSectionLint(section, *store, hosted.Find(section), findings).Run();
    }
    int failing = 0;
    if (!Options.FailOn.empty())
        for (const TFinding& f : findings)
            failing += SeverityRank(f.Severity) >= SeverityRank(Options.FailOn);
    int status = ExitSuccess;
    if (failing > 0) {
        // Reported apart from the findings, which are still printed in full below.
        ReportError(std::to_string(failing) + " findings are of severity " + Options.FailOn + " or worse");
        status = ExitFailure;
    }
    if (Options.Json) return PrintJsonResult(FindingsJson(findings), status);
    PrintFindings(findings);
    return status;
}
