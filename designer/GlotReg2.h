#pragma once
// The kit's design-time package: what a design host registers when it loads the
// kit. Nothing registers itself at file scope, so an application that never
// designs never pays for the palette or the editors.

// The module's own registrations: the palette page "Quenvale", the property
// editors of TGlotter and its component editor. A second call changes nothing.
void RegisterGlotReg2();

// The one entry point for every design host: runs the Register procedures of
// GlotReg2, MDialogs and Mcombbox, in that order. A second call changes nothing.
void RegisterDesignPackage();
