#pragma once
// Event types shared by the whole class library.
#include "platform/typinfo/TypInfo.h"

class TObject;

GLOTTER_EVENT(TNotifyEvent, void(TObject* Sender))
