#pragma once
// Files embedded in the program at build time, found by file name, and the ways
// to load a form: from such a resource, from a file, from text.
//
// cmake/Embed.cmake's glotter_embed(target folder) compiles every file of a
// folder into the target; each registers itself under its file name before
// main runs. Names are matched ignoring ASCII case, as resource names are.
#include "platform/classes/Component.h"

void RegisterResource(const AnsiString& Name, std::string Data);
// nullptr when no resource has that name.
const std::string* FindResource(const AnsiString& Name);

// Each creates the root of the form's class, owned by Owner (see ReadForm).
// Raises EFOpenError for a file that cannot be opened, EReadError otherwise
// (also "Resource X not found").
TComponent* LoadFormFromResource(const AnsiString& Name, TComponent* Owner);
TComponent* LoadFormFromFile(const AnsiString& FileName, TComponent* Owner);
TComponent* LoadFormFromString(const AnsiString& Text, TComponent* Owner);

// Reads the form of a resource into an existing root, for a form class's constructor.
void ReadRootFromResource(TComponent* Root, const AnsiString& Name);
