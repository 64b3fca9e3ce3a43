/*
 * Turns the text of a help file into a list of topics and finds the file on disk. Load reads the
 * whole file and hands it to Parse, which runs a one-use THelpReader over the lines. The reader
 * gathers text in FParagraph and moves it to the newest topic when a blank line, a list item, a
 * new heading or the end of the text closes it. Errors in the format raise EReadError with the
 * file and, once reading has begun, the line; FindHelpFile reports failure with an empty string
 * instead.
 */
#include "platform/vcl/HelpFile.h"

#include <set>

#include "platform/classes/Streams.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/FileBrowsing.h"
#include "platform/windows/Files.h"

namespace {

const char* const Signature = "HELP 1";
const char* const ShareFolder = "../share/glotter/";

// Reads the text line by line and builds the topics.
class THelpReader {
public:
    explicit THelpReader(const AnsiString& What)
        : FWhat(What)
    {
    }

    std::vector<THelpTopic> Read(const AnsiString& Text)
    {
        size_t start = 0;
        while (start < Text.size()) {
            size_t end = Text.find('\n', start);
            if (end == AnsiString::npos) end = Text.size();
            AnsiString line = Text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            ++FLine;
            TakeLine(line);
            start = end + 1;
        }
        // FLine is still 0 only when the text has no characters at all, so Fail leaves out the
        // line number here.
        if (FLine == 0) Fail("is empty");
        // The last paragraph may have no blank line after it and would be lost without this.
        EndParagraph();
        return std::move(FTopics);
    }

private:
    [[noreturn]] void Fail(const AnsiString& Problem) const
    {
        throw EReadError("Help file " + FWhat + (FLine ? " line " + IntToStr(FLine) + ": " : " ") + Problem);
    }

    void TakeLine(const AnsiString& Line)
    {
        if (Line.find('\0') != AnsiString::npos) Fail("holds binary data");
        // The match is exact: apart from the mark and a trailing carriage return, even an extra
        // blank fails.
        if (FLine == 1) {
            // Text editors may put a byte-order mark first.
            if ((Line.compare(0, 3, "\xEF\xBB\xBF") == 0 ? Line.substr(3) : Line) != Signature)
                Fail("does not begin with \"" + AnsiString(Signature) + "\"");
            return;
        }
        // Only a semicolon in the first column counts, and the skipped line does not end a
        // paragraph: text before and after it is joined.
        if (!Line.empty() && Line[0] == ';') return;
        if (!Line.empty() && Line[0] == '=') {
            BeginTopic(Line.substr(1));
            return;
        }
        AnsiString text = Trim(Line);
        if (text.empty()) {
            EndParagraph();
            return;
        }
        if (FTopics.empty()) Fail("has text before its first topic");
        // A list item starts its own paragraph without a blank line before it; "- one" followed by
        // "two" becomes "- one two".
        if (text.compare(0, 2, "- ") == 0) EndParagraph();
        FParagraph += (FParagraph.empty() ? "" : " ") + text;
    }

    // "=12 Printing" gives context 12 and title "Printing"; "=12Printing" fails for want of a
    // blank.
    void BeginTopic(const AnsiString& Heading)
    {
        EndParagraph();
        AnsiString rest = TrimLeft(Heading);
        size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
            ++digits;
        if (digits == 0) Fail("a topic needs a context number after \"=\"");
        int64_t context = 0;
        // Stops at the first value above INT32_MAX, so a long row of digits cannot overflow the
        // 64-bit sum.
        for (size_t i = 0; i < digits && context <= INT32_MAX; ++i)
            context = context * 10 + (rest[i] - '0');
        if (context < 1 || context > INT32_MAX)
            Fail("context " + rest.substr(0, digits) + " is out of range");
        if (digits < rest.size() && rest[digits] != ' ' && rest[digits] != '\t')
            Fail("a blank must follow the context number");
        AnsiString title = Trim(rest.substr(digits));
        if (title.empty()) Fail("topic " + IntToStr(context) + " has no title");
        // Compares numbers, not spelling: "=007" repeats "=7".
        if (!FContexts.insert(static_cast<int>(context)).second)
            Fail("topic " + IntToStr(context) + " appears twice");
        FTopics.push_back({static_cast<int>(context), title, {}});
    }

    // FTopics.back() exists here because TakeLine refuses text before the first topic.
    void EndParagraph()
    {
        if (FParagraph.empty()) return;
        FTopics.back().Paragraphs.push_back(FParagraph);
        FParagraph.clear();
    }

    AnsiString FWhat;
    int FLine = 0;
    std::vector<THelpTopic> FTopics;
    std::set<int> FContexts;
    AnsiString FParagraph;
};

} // namespace

THelpFile THelpFile::Parse(const AnsiString& Text, const AnsiString& What)
{
    THelpFile file;
    file.FTopics = THelpReader(What).Read(Text);
    return file;
}

THelpFile THelpFile::Load(const AnsiString& FileName)
{
    TFileStream stream(FileName, fmOpenRead | fmShareDenyWrite);
    int64_t size = stream.Size();
    // Checked before the buffer is allocated, so the size limit also bounds the memory taken.
    if (size < 0 || size > static_cast<int64_t>(MaxFileSize))
        throw EReadError("Help file " + FileName + " is larger than " + IntToStr(MaxFileSize) + " bytes");
    AnsiString text(static_cast<size_t>(size), '\0');
    stream.ReadBuffer(text.data(), size);
    return Parse(text, FileName);
}

// The pointer refers into FTopics, so it must not outlive this object; nullptr when no topic has
// the context.
const THelpTopic* THelpFile::Topic(int Context) const
{
    for (const THelpTopic& topic : FTopics)
        if (topic.Context == Context) return &topic;
    return nullptr;
}

AnsiString FindHelpFile(const AnsiString& Name, const AnsiString& ProgramFile)
{
    if (Name.empty()) return "";
    std::vector<AnsiString> candidates;
    // A name with a folder is tried only as given; a bare name is looked for beside the program,
    // then in the share folder, then in the current folder, and the first hit wins.
    if (!ExtractFilePath(Name).empty()) {
        candidates.push_back(Name);
    } else {
        AnsiString programFolder = ExtractFilePath(ProgramFile);
        if (!programFolder.empty()) {
            candidates.push_back(programFolder + Name);
            candidates.push_back(programFolder + ShareFolder + Name);
        }
        candidates.push_back(IncludeTrailingPathDelimiter(CurrentFolder()) + Name);
    }
    for (const AnsiString& candidate : candidates)
        if (FileExists(candidate) && !DirectoryExists(candidate)) return candidate;
    return "";
}
