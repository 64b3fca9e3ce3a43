#pragma once
// The platform's own components on the palette, on pages of their own, as a
// classic designer shows its standard library. A design host calls it when it
// starts; a second call changes nothing.
//
//   "Standard"   menus, labels, edits, buttons, lists, groups, panels
//   "Additional" bit buttons, speed buttons, bevels, images, grids, the outline
//   "Win32"      tab sets and notebooks, list views, header and status bars
//   "Dialogs"    the common dialogs
void RegisterStandardComponents();
