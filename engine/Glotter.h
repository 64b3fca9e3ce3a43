#pragma once
// TGlotter: one per form. It holds the form's texts in several languages and
// switches the form, and every other open form, from one language to another by
// writing the properties through run-time type information.
//
// The class is one module split by concern:
//   engine/GlotterStore.cpp        the translation store and user strings
//   engine/GlotterLifecycle.cpp    construction, Loaded, Notification, AdoptOn
//   engine/GlotterTranslate.cpp    binding and the translation pass
//   engine/GlotterCapture.cpp      capture of the design-language values
//   engine/GlotterLocale.cpp       locale settings and system-menu texts
//   engine/GlotterSelector.cpp     the language list and adopted controls
//   engine/GlotterEdit.cpp         opening the Language Editor, the about box
//   engine/GlotterMessages.cpp     plural and formatted messages
//   persistence/GlotterStream.cpp  record encoding and LanguagesData
//   persistence/GlotterLanguageFile.cpp  the shared .LAN file
//   persistence/GlotterTextFile.cpp      text export and import
//   persistence/GlotterLookup.cpp  sound-alike lookup in the language file
//   persistence/FileErrors.cpp     the file error box
//
// Names held in the store are compared exactly, byte for byte; searches among the
// items of list controls ignore letter case.
#include <memory>

#include "controls/Mcombbox.h"
#include "engine/LangText.h"
#include "engine/SortList.h"
#include "platform/classes/Strings.h"
#include "platform/rtl/MessageFormat.h"

class TGlotter;
class TStream;
class TIniFile;
class TCustomForm;
struct TWalkBuffers;

GLOTTER_EVENT(TTranslateEvent, void(TObject* Sender, const AnsiString& LanguageName))
GLOTTER_EVENT(TTranslatedEvent, void(TObject* Sender, const AnsiString& LanguageName, bool Successful))

// The cross-form notification, posted to the TGlotter of every other open form.
constexpr UINT WM_GLOTTER_TRANSLATE = 46956;

// The Language Editor lives in the editor module, above the engine; it registers
// the function that creates it (owned by the application, given the component and
// the hidden-language list) when the program starts.
using TLanguageEditorFactory = TCustomForm* (*)(TGlotter* Glotter, TStrings* HiddenLanguages);
void SetLanguageEditorFactory(TLanguageEditorFactory Factory);

// The first string of every language file.
extern const char* const LanguageFileBanner; // "TGlotter v 1.00 Languages file"
extern const char* const LanguagesSectionName; // "Languages:"

class TGlotter : public TMComboBox {
    GLOTTER_CLASS(TGlotter, TMComboBox)
public:
    explicit TGlotter(TComponent* AOwner);
    ~TGlotter() override;

    // Published properties
    const AnsiString& About() const { return FAbout; }
    void SetAbout(const AnsiString& Value) { FAbout = Value; }
    TComponent* AdoptOn() const { return FAdoptOn; }
    void SetAdoptOn(TComponent* Value);
    // The classes AdoptOn accepts: tab sets, main and pop-up menus, menu items,
    // list boxes, combo boxes and radio groups.
    static bool CanAdopt(const TComponent* Value);
    const AnsiString& DefaultLanguage() const { return FDefaultLanguage; }
    void SetDefaultLanguage(const AnsiString& Value) { FDefaultLanguage = Value; }
    bool DisableBrowseAtRunTime() const { return FDisableBrowseAtRunTime; }
    void SetDisableBrowseAtRunTime(bool Value) { FDisableBrowseAtRunTime = Value; }
    TStrings* LanguageFilter() const { return FLanguageFilter; }
    void SetLangFilter(TStrings* Value);
    const AnsiString& LanguageFile() const { return FLanguageFile; }
    void SetLanguageFile(const AnsiString& Value);
    TLangTextList* Languages() const { return FLanguages; }
    void SetLanguages(TLangTextList* Value) { } // the store travels in LanguagesData
    TTranslateEvent OnTranslate;
    TTranslatedEvent OnTranslated;
    // The application's change handler; the component's own change handling calls it.
    const TNotifyEvent& GetOnChange() const { return FApplicationChange; }
    void SetOnChange(const TNotifyEvent& Value) { FApplicationChange = Value; }

    // State
    const AnsiString& CurrentLanguage() const { return FCurrentLanguage; }
    TCustomForm* OwnerForm() const { return FOwnerForm; }
    double DataDate() const { return FDataDate; }
    void SetDataDate(double Value) { FDataDate = Value; }
    bool RefreshAfterLoad() const { return FRefreshAfterLoad; }
    void SetRefreshAfterLoad(bool Value) { FRefreshAfterLoad = Value; }
    const AnsiString& BaseDirectory() const { return FBaseDirectory; }
    void SetBaseDirectory(const AnsiString& Value) { FBaseDirectory = Value; }
    bool UpdatesWindowsIni() const { return FUpdateWindowsIni; }

    // Records
    void MakeNew(PLangText& P) const;
    static void AssignString(AnsiString& Field, const AnsiString& Value);
    static void AssignString(TSharedString& Field, const AnsiString& Value);
    void DisposeLangText(PLangText& P);
    PLangText CopyLangText(const PLangText& Src) const;

    // Languages
    int GetNewLanguageID() const;
    // Takes Icon over in every case: when the answer is false the icon has been freed.
    bool AddLanguage(const AnsiString& Name, TIcon* Icon);
    bool DeleteLanguage(const AnsiString& Name);
    bool EmptyLanguage(const AnsiString& Name);
    int FindLanguage(const AnsiString& Name, bool ReturnID) const;
    void ClearLanguages();
    bool AddIcon(const AnsiString& Name, TIcon* const& Icon);
    bool RemoveIcon(const AnsiString& Name);

    // Entries
    int FindLangText(const PLangText& P) const;
    void DeleteResource(int Index);

    // User strings and lookups
    AnsiString GetString(const AnsiString& Key);
    AnsiString GetPlainString(const AnsiString& Key) const;
    void SetString(const AnsiString& Key, const AnsiString& Value);
    AnsiString GetTranslation(const AnsiString& Text, const AnsiString& Language) const;
    AnsiString GetSubString(const AnsiString& S);

    // Plural and formatted messages: the user string Key, fetched as GetString does,
    // formatted in ICU's MessageFormat syntax. A bad message comes back unformatted.
    AnsiString FormatMessage(const AnsiString& Key, const TMessageArguments& Arguments);
    // The same in a language named, not the current one; Formatted, when given, says
    // whether the message formatted.
    AnsiString FormatMessageIn(const AnsiString& Language, const AnsiString& Key,
        const TMessageArguments& Arguments, bool* Formatted = nullptr);
    // The BCP 47 tag of a language: its own user string #Locale, else the tag its name
    // gives (LanguageTag); empty when neither is known.
    AnsiString LanguageLocale(const AnsiString& Language) const;

    // Translation pass
    bool Translate(const AnsiString& Language, bool Broadcast);
    void PostTranslate(const AnsiString& Language);
    bool SetStringOfProp(PLangText& Entry);
    PPropInfo GetSubPropInfo(const PLangText& Entry, TObject*& Obj) const;
    AnsiString GetFormClassName() const;
    AnsiString FormSectionName() const { return GetFormClassName() + Name(); }
    void UpdateObjectNr();
    void UpdateObjects();
    void UpdateLanguages();

    // Capture
    void UpdateDesignProperties();
    AnsiString GetStringOfProp(const PLangText& Entry);
    bool DefaultPropExist(const PLangText& Entry) const;

    // Locale settings and system-menu texts
    AnsiString GetStringOfGlob(const AnsiString& Name) const;
    void UpdateWindowsINI();

    // Design-time operations
    // Opens the Language Editor modally on this component; the editor leaves out
    // the languages named in HiddenLanguages (which stays the caller's).
    void Edit(TStrings* HiddenLanguages);
    void ShowAbout();

    // Language selector
    void UpdateList(bool Reapply) override;
    void UpdateLanguageSelection();
    void LanguageChanged(TObject* Sender);
    void OnMenuItemClick(TObject* Sender);
    void OnTabSetClick(TObject* Sender);
    void OnListBoxClick(TObject* Sender);
    void OnComboBoxClick(TObject* Sender);
    void OnRadioGroupClick(TObject* Sender);
    // The language entry attached to item Index of the list; nullptr when none.
    PLangText ItemLanguage(int Index) const;
    PLangText SelectedLanguage() const { return ItemLanguage(ItemIndex()); }

    // Record encoding and LanguagesData
    static void WriteInteger(TStream* Stream, int32_t Value, bool Long);
    static int32_t ReadInteger(TStream* Stream, bool Long);
    static void WriteString(TStream* Stream, const AnsiString& Text);
    static AnsiString ReadString(TStream* Stream);
    // The same into Text, reusing its storage (for readers that walk many records).
    static void ReadString(TStream* Stream, AnsiString& Text);
    void WriteLanguages(TStream* Stream);
    void ReadLanguages(TStream* Stream);
    void WriteProperties(TStream* Stream);
    void ReadProperties(TStream* Stream);
    void DefineProperties(TFiler* Filer) override;
    void ReadData(TStream* Stream);
    void WriteData(TStream* Stream);

    // Language file
    AnsiString PathName(const AnsiString& FileName) const;
    bool LoadFromFile(const AnsiString& FileName, const AnsiString& SectionName);
    bool SaveToFile(const AnsiString& FileName, const AnsiString& SectionName);
    void CopyRest(const AnsiString& SectionName, TStream* Dest, const AnsiString& OldFileName);
    void RemoveForm(const AnsiString& SectionName);
    bool MoveFile(const AnsiString& Source, const AnsiString& Target);
    static bool IsLanguageFile(const AnsiString& FileName);

    // Text export and import
    bool Export(const AnsiString& FileName, const AnsiString& SectionName, TStrings* Filter);
    bool Import(const AnsiString& FileName, const AnsiString& SectionName, TStrings* Filter);
    bool ReadSections(const AnsiString& FileName, TStrings* List, const AnsiString& SectionName);
    void ImportSection(const AnsiString& Section, TIniFile* File, TStrings* Scratch);

    // Sound-alike lookup
    static AnsiString Soundex(const AnsiString& Text);
    static bool Soundalike(const AnsiString& A, const AnsiString& B);
    void GetExternalStrings(int LanguageID, const AnsiString& ComponentName, const AnsiString& PropName,
        AnsiString& Text, bool SoundMode, TStrings* List);

    // File errors
    static void ShowFileError(const AnsiString& FileName, uint16_t ErrorCode);
    static AnsiString FileErrorText(uint16_t ErrorCode);

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void WndProc(TMessage& Message) override;
    void Change() override;

private:
    bool InternalTranslate(const AnsiString& Language);
    bool ApplyGlob(const PLangText& Entry);
    bool IsBeingDesigned() const { return HasState(csDesigning); }
    bool UsesLanguageFile() const; // LanguageFile names a .LAN file
    void WriteLanguageFileOrExport();
    void InvalidateEntriesOf(TComponent* AComponent, bool& Changed);
    void RevalidateEntriesOf(TComponent* AComponent, bool& Changed);
    void ChooseStartLanguage();
    AnsiString LanguageOfOtherForms() const;
    void WriteStoreToFile();
    // Whether a change of the form's components may be written to the language file.
    bool FormLives() const;

    // Language file
    void AssignExistingLanguageFile(const AnsiString& Expanded);
    AnsiString WithExePathMacro(const AnsiString& Expanded) const;
    void FinishLoading(int64_t AgeRead, const AnsiString& Expanded);

    // Translation pass
    // Binding step 2; no entry is bound to Removed, a component on its way out.
    void BindEntries(TComponent* Removed);
    void ReloadChangedLanguageFile();
    void SelectLanguageItem(int LanguageID);
    void ReceivePostedLanguage(LPARAM Number);
    void ForgetPostedLanguages();
    static bool IsCaptionCollection(const TObject* Collection);
    // What the object that a property holds is to the pass and to capture.
    enum THeldKind { hkLines, hkCaptionItems, hkOtherItems, hkObject };
    static THeldKind KindOfHeld(const TObject* Held);

    // Translation store
    int CurrentLanguageID() const;
    PLangText FindUserString(int LanguageID, const AnsiString& Key) const;
    AnsiString ExpandIn(const AnsiString& Language, const AnsiString& Text);
    int ItemOfLanguage(PLangText Entry) const;
    void DetachFromList(PLangText Entry);
    // Frees a record and its icon without emptying its language (the record is not, or no
    // longer, listed).
    static void FreeUnlisted(PLangText P);
    // Makes Target what CopyLangText of Src gives, but for Text, reusing its storage.
    void CopyLangTextInto(PLangText Target, const TLangText& Src) const;

    // Language selector
    // Steps 1 to 4 of filling the adopted control or menu.
    void FillAdopted();
    // A language chosen in the adopted control: Chosen is the text the user picked.
    void ChooseAdopted(const AnsiString& Chosen, PLangText Entry);

    // Record encoding
    PLangText ReadLanguageRecord(TStream* Stream);
    void MergeLanguage(PLangText Entry);

    TLangTextList* FLanguages = nullptr;
    TStringList* FLanguageFilter = nullptr;
    AnsiString FDefaultLanguage;
    AnsiString FCurrentLanguage;
    TComponent* FAdoptOn = nullptr;
    bool FDisableBrowseAtRunTime = false;
    AnsiString FAbout;
    AnsiString FLanguageFile;
    TCustomForm* FOwnerForm = nullptr;
    AnsiString FBaseDirectory;
    bool FLoading = false; // the loading mark, set while LoadFromFile runs
    // False from the start of a read of the language file until it ends without an error.
    bool FStoreComplete = true;
    int64_t FFileAge = 0;
    bool FRefreshAfterLoad = true;
    bool FUpdateWindowsIni = false;
    TNotifyEvent FApplicationChange;
    double FDataDate = -1;
    // State of one GetSubString expansion, which ends self-referring user strings.
    int FExpansionDepth = 0;
    int FExpansionCount = 0;
    bool FExpansionCut = false;
    // The work lists of the pass and of capture, kept between calls.
    std::unique_ptr<TWalkBuffers> FWalkBuffers;
};

// The first TGlotter among the components Form owns; nullptr when it has none.
TGlotter* FirstGlotter(const TCustomForm* Form);
