#include "apps/glotter/PoFormat.h"

#include <gettext-po.h>

#include "platform/rtl/CodePage.h"

namespace {

// libgettextpo reports through callbacks without a context pointer: the fault of
// the one read or write in progress is kept here.
struct TPoFault {
    bool Failed = false;
    AnsiString Message;
    void Clear() { *this = TPoFault(); }
};
thread_local TPoFault PoFault;

AnsiString Where(const char* FileName, size_t Line, size_t Column)
{
    if (!FileName) return AnsiString();
    AnsiString where = FileName;
    if (Line != static_cast<size_t>(-1)) {
        where += ":" + std::to_string(Line);
        if (Column != static_cast<size_t>(-1)) where += ":" + std::to_string(Column);
    }
    return where + ": ";
}

// NOTE: gettext asks a handler not to return from a fatal error. Its readers
// raise one only as their last step ("found N fatal errors"), after which they
// return normally, so returning here is safe and frees everything; unwinding
// through the C library would leak its state.
void OnError(
    int Severity, po_message_t, const char* FileName, size_t Line, size_t Column, int, const char* Text)
{
    if (Severity == PO_SEVERITY_WARNING || PoFault.Failed) return;
    PoFault.Failed = true;
    AnsiString message = Text ? Text : "unknown error";
    while (!message.empty() && message.back() == '\n')
        message.pop_back();
    PoFault.Message = Where(FileName, Line, Column) + message;
}

void OnError2(int Severity, po_message_t Message1, const char* FileName1, size_t Line1, size_t Column1,
    int Multiline1, const char* Text1, po_message_t, const char*, size_t, size_t, int, const char*)
{
    OnError(Severity, Message1, FileName1, Line1, Column1, Multiline1, Text1);
}

const po_xerror_handler Handler {OnError, OnError2};

// Frees a PO file of libgettextpo, also when an error leaves the scope.
class TPoFile {
public:
    explicit TPoFile(po_file_t File)
        : FFile(File)
    {
    }
    ~TPoFile()
    {
        if (!FFile) return;
        ReleaseContexts();
        po_file_free(FFile);
    }
    TPoFile(const TPoFile&) = delete;
    TPoFile& operator=(const TPoFile&) = delete;
    po_file_t operator*() const { return FFile; }

private:
    // NOTE: libgettextpo 0.21 frees a message without its msgctxt; setting it to
    // none frees it.
    void ReleaseContexts()
    {
        for (const char* const* domain = po_file_domains(FFile); domain && *domain; ++domain) {
            po_message_iterator_t iterator = po_message_iterator(FFile, *domain);
            while (po_message_t message = po_next_message(iterator))
                po_message_set_msgctxt(message, nullptr);
            po_message_iterator_free(iterator);
        }
    }

    po_file_t FFile;
};

class TPoIterator {
public:
    explicit TPoIterator(po_file_t File)
        : FIterator(po_message_iterator(File, nullptr))
    {
    }
    ~TPoIterator() { po_message_iterator_free(FIterator); }
    TPoIterator(const TPoIterator&) = delete;
    TPoIterator& operator=(const TPoIterator&) = delete;
    po_message_iterator_t operator*() const { return FIterator; }

private:
    po_message_iterator_t FIterator;
};

AnsiString HeaderOf(const TCatalog& Catalog)
{
    AnsiString header = "Language: " + Catalog.Tag + "\n";
    header += "MIME-Version: 1.0\n";
    header += "Content-Type: text/plain; charset=UTF-8\n";
    header += "Content-Transfer-Encoding: 8bit\n";
    if (!Catalog.Language.empty()) {
        bool known = false;
        header += "Plural-Forms: " + PluralForms(Catalog.Tag, known) + "\n";
        header += "X-Glotter-Language: " + AnsiToUtf8(Catalog.Language) + "\n";
    }
    header += "X-Glotter-Design-Language: " + AnsiToUtf8(Catalog.DesignLanguage) + "\n";
    return header;
}

// c-format only where gettext agrees that source and translation are C formats
// that match: a kit directive such as %0:s is none, and msgfmt would refuse the
// flag. A scratch message is asked, since a flag once set cannot be unset, only
// turned into no-c-format.
bool GettextTakesFormat(const TSlotMessage& Slot)
{
    po_message_t scratch = po_message_create();
    po_message_set_msgid(scratch, AnsiToUtf8(Slot.DesignText).c_str());
    po_message_set_msgstr(scratch, AnsiToUtf8(Slot.Text).c_str());
    po_message_set_format(scratch, "c-format", 1);
    PoFault.Clear();
    po_message_check_format(scratch, &Handler);
    bool takes = !PoFault.Failed;
    PoFault.Clear();
    // A message of no file is freed by freeing a file that holds it.
    TPoFile holder(po_file_create());
    TPoIterator iterator(*holder);
    po_message_insert(*iterator, scratch);
    return takes;
}

po_message_t MakeMessage(const TSlotMessage& Slot)
{
    po_message_t message = po_message_create();
    po_message_set_msgctxt(message, AnsiToUtf8(Slot.Context()).c_str());
    po_message_set_msgid(message, AnsiToUtf8(Slot.DesignText).c_str());
    po_message_set_msgstr(message, AnsiToUtf8(Slot.Text).c_str());
    po_message_set_extracted_comments(message, AnsiToUtf8(Slot.Comment()).c_str());
    if (Slot.HasFormatDirectives() && GettextTakesFormat(Slot)) po_message_set_format(message, "c-format", 1);
    return message;
}

AnsiString HeaderCharset(const char* Header)
{
    char* field = po_header_field(Header, "Content-Type");
    if (!field) return AnsiString();
    AnsiString type = field;
    free(field);
    size_t at = type.find("charset=");
    if (at == AnsiString::npos) return AnsiString();
    AnsiString charset = type.substr(at + 8);
    return charset.substr(0, charset.find_first_of(" ;\t"));
}

void RequireUtf8Header(const AnsiString& FileName, const char* Header)
{
    AnsiString charset = HeaderCharset(Header);
    if (charset != "UTF-8" && charset != "utf-8" && charset != "ASCII" && charset != "CHARSET")
        throw EToolError(FileName + ": the header names the charset \"" + charset
            + "\"; the kit reads PO files in UTF-8 only");
}

AnsiString FromFile(const AnsiString& FileName, const char* Text)
{
    AnsiString text = Text ? Text : "";
    if (!IsUtf8(text)) throw EToolError(FileName + ": a text is not UTF-8");
    return Utf8ToAnsi(text);
}

TIncoming IncomingOf(const AnsiString& FileName, po_message_t Message)
{
    TIncoming incoming;
    incoming.Context = FromFile(FileName, po_message_msgctxt(Message));
    incoming.DesignText = FromFile(FileName, po_message_msgid(Message));
    incoming.Text = FromFile(FileName, po_message_msgstr(Message));
    if (po_message_is_obsolete(Message))
        incoming.NotReady = "obsolete";
    else if (po_message_msgid_plural(Message))
        incoming.NotReady = "a plural message, which no slot holds";
    else if (po_message_is_fuzzy(Message))
        incoming.NotReady = "fuzzy";
    return incoming;
}

} // namespace

// NOTE: every read of libgettextpo 0.21 keeps a copy of the file name for the
// positions of its messages and never frees it. Its allocations are out of our
// reach, so the leak checker of the sanitized build is told to pass over them;
// as over fontconfig's configuration, which lives until the process ends, for the
// edit command's windows. Weak, as a test program that links the tool may name
// the same libraries.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions()
{
    return "leak:libgettextpo.so\nleak:libfontconfig.so\n";
}

void WritePoFile(const TCatalog& Catalog, const AnsiString& FileName)
{
    TPoFile file(po_file_create());
    {
        TPoIterator iterator(*file);
        po_message_t header = po_message_create();
        po_message_set_msgid(header, "");
        po_message_set_msgstr(header, HeaderOf(Catalog).c_str());
        po_message_insert(*iterator, header);
        for (const TSlotMessage& slot : Catalog.Messages)
            po_message_insert(*iterator, MakeMessage(slot));
    }
    PoFault.Clear();
    po_file_write(*file, FileName.c_str(), &Handler);
    if (PoFault.Failed) {
        AnsiString message = PoFault.Message;
        PoFault.Clear();
        throw EToolError("cannot write " + FileName + ": " + message);
    }
}

std::vector<TIncoming> ReadPoFile(const AnsiString& FileName)
{
    // Reads the size first, so that a huge file is refused before gettext holds it.
    ReadInterchangeFile(FileName);
    PoFault.Clear();
    TPoFile file(po_file_read(FileName.c_str(), &Handler));
    if (PoFault.Failed || !*file) {
        AnsiString message = PoFault.Failed ? PoFault.Message : "cannot read " + FileName;
        PoFault.Clear();
        throw EToolError(message);
    }
    std::vector<TIncoming> texts;
    TPoIterator iterator(*file);
    while (po_message_t message = po_next_message(*iterator)) {
        if (!po_message_msgctxt(message) && *po_message_msgid(message) == '\0') {
            RequireUtf8Header(FileName, po_message_msgstr(message));
            continue;
        }
        texts.push_back(IncomingOf(FileName, message));
    }
    return texts;
}
