#pragma once
// How wide a caption shows in its control's font, for the dialogs' layout tests.
#include "platform/graphics/TextMetrics.h"
#include "platform/vcl/Controls.h"

// The caption as it shows: the first & marks the accelerator and is not drawn.
inline AnsiString WithoutAccelerator(AnsiString Text)
{
    size_t amp = Text.find('&');
    if (amp != AnsiString::npos) Text.erase(amp, 1);
    return Text;
}

inline int TextWidth(TControl* Control, const AnsiString& Text)
{
    return TextMetrics().TextExtent(WithoutAccelerator(Text), Control->Font()->Data()).cx;
}
