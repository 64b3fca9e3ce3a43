/*
 * Keeps embedded files in a table keyed by upper-case name and feeds form text from there, from
 * disk or from a string to ReadForm or ReadRootInto.
 */
#include "platform/classes/Resources.h"

#include <map>

#include "platform/classes/FormLoader.h"
#include "platform/classes/Streams.h"
#include "platform/rtl/SysUtils.h"

namespace {

std::map<AnsiString, std::string>& ResourceTable()
{
    // Built on first use, because registrations run before main in no fixed order across files.
    static std::map<AnsiString, std::string> table;
    return table;
}

const std::string& RequireResource(const AnsiString& Name)
{
    const std::string* data = FindResource(Name);
    if (!data) throw EReadError("Resource " + Name + " not found");
    return *data;
}

} // namespace

void RegisterResource(const AnsiString& Name, std::string Data)
{
    ResourceTable()[UpperCase(Name)] = std::move(Data);
}

const std::string* FindResource(const AnsiString& Name)
{
    // The pointer into the map survives later registrations of other names; registering the same
    // name replaces the data behind it.
    auto found = ResourceTable().find(UpperCase(Name));
    return found == ResourceTable().end() ? nullptr : &found->second;
}

TComponent* LoadFormFromResource(const AnsiString& Name, TComponent* Owner)
{
    return ReadForm(RequireResource(Name), Owner);
}

TComponent* LoadFormFromFile(const AnsiString& FileName, TComponent* Owner)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    TStringStream text;
    // A count of 0 copies the whole file.
    text.CopyFrom(&file, 0);
    return ReadForm(text.DataString(), Owner);
}

TComponent* LoadFormFromString(const AnsiString& Text, TComponent* Owner) { return ReadForm(Text, Owner); }

void ReadRootFromResource(TComponent* Root, const AnsiString& Name)
{
    ReadRootInto(Root, RequireResource(Name));
}
