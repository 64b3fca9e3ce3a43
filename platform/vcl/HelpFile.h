#pragma once
// Help files: one topic per context number, each a title and plain paragraphs.
//
// The format is text in the system code page, lines ended by LF or CR LF:
//
//     HELP 1                          the first line: the signature and version
//     ; a comment                     ignored wherever it stands
//     = 210 The Language Editor       a topic: "=", its context number, its title
//     The editor lists the ...        the topic's text: lines run together into
//     ... languages of the form.      one paragraph, a blank line ends it, and a
//                                     line beginning with "- " begins a paragraph
//     - Add asks for a name.          of its own (an item of a list)
//
// Context numbers are decimal, 1 to 2147483647, each used once. Reading checks
// all of it; a file that breaks a rule raises EReadError naming the line.
//
// Help-file names: a name with a folder is used as it is; a bare name such as
// "GLOTTER.HLP" is looked up beside the running program, then in the share folder
// of an installed program (<program folder>/../share/glotter), then in the
// current folder.
#include <vector>

#include "platform/rtl/Exceptions.h"

struct THelpTopic {
    int Context = 0;
    AnsiString Title;
    std::vector<AnsiString> Paragraphs; // list items keep their "- "
};

class THelpFile {
public:
    static constexpr size_t MaxFileSize = 1 << 20;

    // What names the text in messages ("GLOTTER.HLP").
    static THelpFile Parse(const AnsiString& Text, const AnsiString& What);
    // Raises EFOpenError when the file cannot be opened, EReadError when it is
    // larger than MaxFileSize or breaks a rule of the format.
    static THelpFile Load(const AnsiString& FileName);

    const std::vector<THelpTopic>& Topics() const { return FTopics; }
    // nullptr when the file has no topic of that number.
    const THelpTopic* Topic(int Context) const;

private:
    std::vector<THelpTopic> FTopics;
};

// The existing file that Name stands for (see above); "" when there is none.
AnsiString FindHelpFile(const AnsiString& Name, const AnsiString& ProgramFile);
