#pragma once
// Sets the screen cursor for a scope and puts the previous one back when the scope
// ends, also when an error ends it.
#include "platform/vcl/Forms.h"

class TScreenCursor {
public:
    explicit TScreenCursor(TCursor Cursor)
    {
        if (Screen == nullptr) return;
        FSaved = Screen->Cursor();
        Screen->SetCursor(Cursor);
    }
    ~TScreenCursor()
    {
        if (Screen != nullptr) Screen->SetCursor(FSaved);
    }
    TScreenCursor(const TScreenCursor&) = delete;
    TScreenCursor& operator=(const TScreenCursor&) = delete;

private:
    TCursor FSaved = crDefault;
};
