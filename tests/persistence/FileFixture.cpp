/*
 * Builds small forms with a button and a glotter, records message boxes, and composes and takes
 * apart language-file bytes. TFileBytes writes the basic values; the block functions use it for
 * payloads, which LanguageFileBytes wraps into sections. ParseLanguageFile goes the opposite way
 * through TByteReader, so a test can examine a saved file without using the engine's own loader.
 */
#include "FileFixture.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/vcl/MessageForm.h"

GLOTTER_REGISTER_CLASS(TMainForm) { }
GLOTTER_REGISTER_CLASS(TOtherForm) { }
GLOTTER_REGISTER_CLASS(TThirdForm) { }

namespace filefixture {

// Takes ownership of AForm through the unique_ptr. Button and Glotter are plain pointers to
// components created with the form as owner, so they must not be used once the form is gone.
TTestForm::TTestForm(TForm* AForm, const AnsiString& BaseDirectory)
    : Form(AForm)
{
    Form->SetName("Form1");
    Button = new TButton(Form.get());
    Button->SetName("Button1");
    Button->SetParent(Form.get());
    Button->SetCaption("OK");
    Glotter = new TGlotter(Form.get());
    Glotter->SetName("Glotter1");
    Glotter->SetParent(Form.get());
    Glotter->SetBaseDirectory(BaseDirectory);
}

void TTestForm::AddText(const AnsiString& Language, const AnsiString& ComponentName,
    const AnsiString& PropName, const AnsiString& Text, int ObjectNr)
{
    AddUnboundText(Language, ComponentName, PropName, Text, ObjectNr);
    Glotter->UpdateLanguages();
}

PLangText TTestForm::AddUnboundText(const AnsiString& Language, const AnsiString& ComponentName,
    const AnsiString& PropName, const AnsiString& Text, int ObjectNr)
{
    // A language is added just for its first text. The ID is looked up afterwards, because the
    // language may not have existed before this line.
    if (Glotter->FindLanguage(Language, true) < 0) Glotter->AddLanguage(Language, nullptr);
    PLangText entry = nullptr;
    Glotter->MakeNew(entry);
    entry->Kind = rkProperty;
    entry->LanguageID = Glotter->FindLanguage(Language, true);
    entry->ComponentName = ComponentName;
    entry->PropName = PropName;
    entry->ObjectNr = ObjectNr;
    entry->Text = Text;
    Glotter->Languages()->Add(entry);
    return entry;
}

PLangText FindText(const TGlotter* Glotter, int LanguageID, const AnsiString& ComponentName,
    const AnsiString& PropName, int ObjectNr)
{
    // Skips null entries and language entries, and answers the first match. The result is the
    // stored entry itself, so a caller can change its text in place.
    for (PLangText entry : *Glotter->Languages()) {
        if (entry != nullptr && entry->Kind != rkLanguage && entry->LanguageID == LanguageID
            && entry->ComponentName == ComponentName && entry->PropName == PropName
            && entry->ObjectNr == ObjectNr)
            return entry;
    }
    return nullptr;
}

std::vector<AnsiString> LanguageList(const TGlotter* Glotter)
{
    std::vector<AnsiString> names;
    for (PLangText entry : *Glotter->Languages()) {
        if (entry != nullptr && entry->Kind == rkLanguage)
            names.push_back(entry->Text + "=" + std::to_string(entry->LanguageID));
    }
    return names;
}

// The handler keeps this pointer, so a recorder must stay where it was constructed. FBoxes is
// declared before FScope and therefore exists before the handler is installed and outlives it.
TBoxRecorder::TBoxRecorder()
    : FScope([this](TCustomForm* Form) {
        auto* box = dynamic_cast<TMessageForm*>(Form);
        // A failed ASSERT leaves just the handler, so a form of another kind is neither recorded
        // nor clicked.
        ASSERT_NE(box, nullptr) << "a form other than a message box was shown";
        TShownBox shown;
        shown.Title = box->Caption();
        shown.Text = box->Message()->Caption();
        for (TButton* button : box->Choices())
            shown.Buttons.push_back(button->Caption());
        // The cursor is read while the box is still up, and the click comes last, after everything
        // has been recorded.
        shown.Cursor = Screen->Cursor();
        FBoxes.push_back(shown);
        if (!box->Choices().empty()) ClickControl(box->Choices().front());
    })
{
}

std::vector<AnsiString> TBoxRecorder::Texts() const
{
    std::vector<AnsiString> texts;
    for (const TShownBox& box : FBoxes)
        texts.push_back(box.Text);
    return texts;
}

TFileBytes& TFileBytes::Short(int Value)
{
    // The low byte goes first: 300 becomes 2C 01. The default ObjectNr of -1 becomes FF FF, which
    // TByteReader::Short turns back into -1.
    FBytes += static_cast<char>(Value & 0xFF);
    FBytes += static_cast<char>((Value >> 8) & 0xFF);
    return *this;
}

TFileBytes& TFileBytes::Long(int32_t Value)
{
    for (int shift = 0; shift < 32; shift += 8)
        FBytes += static_cast<char>((static_cast<uint32_t>(Value) >> shift) & 0xFF);
    return *this;
}

TFileBytes& TFileBytes::String(const AnsiString& Text)
{
    // Lengths up to 254 take one byte. From 255 on, the byte FF announces a four-byte length, so
    // 255 itself is written as FF FF 00 00 00.
    if (Text.size() < 255) {
        FBytes += static_cast<char>(Text.size());
    } else {
        FBytes += static_cast<char>(0xFF);
        Long(static_cast<int32_t>(Text.size()));
    }
    FBytes += Text;
    return *this;
}

TFileBytes& TFileBytes::Raw(const AnsiString& Bytes)
{
    FBytes += Bytes;
    return *this;
}

AnsiString LanguagesBlock(const std::vector<AnsiString>& Names)
{
    TFileBytes bytes;
    bytes.String("35598").Short(0);
    // The ID is the position in Names, so {"English", "Swedish"} gives Swedish the ID 1. The 1
    // announces another entry and the 0 after the loop ends the block.
    for (size_t id = 0; id < Names.size(); ++id)
        bytes.Short(1).Short(rkLanguage).Short(static_cast<int>(id)).String(Names[id]).Short(0);
    bytes.Short(0);
    return bytes.Bytes();
}

AnsiString TextsBlock(const std::vector<TTextRecord>& Records)
{
    TFileBytes bytes;
    for (const TTextRecord& record : Records) {
        bytes.Short(1).Short(rkProperty).Short(record.LanguageID);
        // The text comes before the component and property names, unlike the field order of
        // TTextRecord.
        bytes.String(record.Text).String(record.ComponentName).String(record.PropName).Short(record.ObjectNr);
    }
    bytes.Short(0);
    return bytes.Bytes();
}

AnsiString LanguageFileBytes(const std::vector<TFileSection>& Sections)
{
    TFileBytes bytes;
    bytes.String(LanguageFileBanner);
    for (const TFileSection& section : Sections) {
        // The end is counted from the start of the file: 2 bytes of marker, 4 for this number, 1
        // for the name's length, then name and payload. At size 30, a name of 10 and a payload of
        // 20 give 67. The single length byte holds for names under 255 characters.
        size_t end = bytes.Size() + 2 + 4 + 1 + section.Name.size() + section.Payload.size();
        bytes.Short(1).Long(static_cast<int32_t>(end)).String(section.Name).Raw(section.Payload);
    }
    bytes.Short(0);
    return bytes.Bytes();
}

namespace {

// Holds a reference, so the string must outlive the reader. Numbers are read with at(), which
// throws std::out_of_range when the bytes run out.
class TByteReader {
public:
    explicit TByteReader(const AnsiString& Bytes)
        : FBytes(Bytes)
    {
    }
    bool Has(size_t Count) const { return FPosition + Count <= FBytes.size(); }
    int Short()
    {
        // The cast to uint8_t matters where char is signed: a byte of 80 hex or more would
        // otherwise fill the upper bits and spoil the combined value.
        auto low = static_cast<uint8_t>(FBytes.at(FPosition));
        auto high = static_cast<uint8_t>(FBytes.at(FPosition + 1));
        FPosition += 2;
        return static_cast<int16_t>(low | (high << 8));
    }
    int32_t Long()
    {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value |= static_cast<uint32_t>(static_cast<uint8_t>(FBytes.at(FPosition + i))) << (8 * i);
        FPosition += 4;
        return static_cast<int32_t>(value);
    }
    AnsiString String()
    {
        size_t length = static_cast<uint8_t>(FBytes.at(FPosition++));
        if (length == 255) length = static_cast<size_t>(Long());
        AnsiString text = FBytes.substr(FPosition, length);
        FPosition += length;
        return text;
    }
    size_t Position() const { return FPosition; }
    void SetPosition(size_t Value) { FPosition = Value; }

private:
    const AnsiString& FBytes;
    size_t FPosition = 0;
};

} // namespace

std::vector<TFileSection> ParseLanguageFile(const AnsiString& Bytes)
{
    std::vector<TFileSection> sections;
    TByteReader reader(Bytes);
    EXPECT_EQ(reader.String(), LanguageFileBanner);
    while (reader.Has(2)) {
        int marker = reader.Short();
        if (marker != 1) {
            EXPECT_EQ(marker, 0);
            break;
        }
        auto end = static_cast<size_t>(reader.Long());
        TFileSection section;
        section.Name = reader.String();
        EXPECT_LE(end, Bytes.size()) << section.Name;
        EXPECT_GE(end, reader.Position()) << section.Name;
        // The EXPECT lines above report but do not stop. Without this break an end before the
        // current position would wrap the unsigned subtraction and send the reader backwards. A
        // negative stored value becomes a huge size_t and is caught as well.
        if (end > Bytes.size() || end < reader.Position()) break;
        section.Payload = Bytes.substr(reader.Position(), end - reader.Position());
        reader.SetPosition(end);
        sections.push_back(section);
    }
    // Bytes left over after the end marker fail here.
    EXPECT_EQ(reader.Position(), Bytes.size()) << "the end marker closes the file";
    return sections;
}

std::vector<AnsiString> SectionNames(const AnsiString& Bytes)
{
    std::vector<AnsiString> names;
    // Names stay in file order with duplicates kept, which the tests need to count how often a
    // section occurs.
    for (const TFileSection& section : ParseLanguageFile(Bytes))
        names.push_back(section.Name);
    return names;
}

} // namespace filefixture
