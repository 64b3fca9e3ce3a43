#pragma once
// Where the sections of recently read language files lie, so that every further
// form loading from the same shared file goes straight to its section instead of
// walking the headers in front of it (the file has no index of its own).
//
// An index belongs to one state of one file: its name and its identity (device,
// inode, size and modification time). A file rewritten by this kit gets
// a new inode with the rename; a save of this process also forgets the name. A
// reader still checks the header of every section it reads through an index, so
// that a rewrite in place that kept size and times is noticed too.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/windows/Files.h"

struct TSectionHeader {
    AnsiString Name;
    int64_t Marker = 0; // position of the section's marker
    int64_t Payload = 0; // first byte after the name
    int64_t End = 0; // the end position stored in the header
};

// The headers of one file in file order, as far as a walk went.
class TSectionIndex {
public:
    const std::vector<TSectionHeader>& Sections() const { return FSections; }
    // The walk ended after the last header: there are no more sections.
    bool Complete() const { return FComplete; }
    // The first section of that name, or -1.
    int Find(const AnsiString& Name) const;

    void Add(TSectionHeader Header);
    void SetComplete() { FComplete = true; }

private:
    std::vector<TSectionHeader> FSections;
    std::unordered_map<AnsiString, int> FFirst;
    bool FComplete = false;
};

using PSectionIndex = std::shared_ptr<const TSectionIndex>;

// A few files' indexes, the least recently used dropped first; shared by the process.
class TSectionIndexCache {
public:
    // The index kept for the file in exactly this state, or nullptr.
    static PSectionIndex Find(const AnsiString& FileName, const TFileIdentity& Identity);
    static void Keep(const AnsiString& FileName, const TFileIdentity& Identity, PSectionIndex Index);
    static void Forget(const AnsiString& FileName);
};
