/*
 * Registers the component classes of the included control headers on four named palette pages. One
 * free function does this in a fixed sequence of RegisterComponents calls, each passing a page
 * name and a list of class references, and keeps no state of its own.
 */
#include "platform/design/StandardPalette.h"

#include "platform/design/Design.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Outline.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/TabNotebk.h"
#include "platform/vcl/Tabs.h"

// To add a component, include the header that defines it, since StaticClass needs the full class,
// and put its reference in one of the lists.
void RegisterStandardComponents()
{
    // RegisterComponents keeps a class where it is on its page, so a second call
    // adds nothing.
    RegisterComponents("Standard",
        {TMainMenu::StaticClass(), TPopupMenu::StaticClass(), TLabel::StaticClass(), TEdit::StaticClass(),
            TMemo::StaticClass(), TButton::StaticClass(), TCheckBox::StaticClass(),
            TRadioButton::StaticClass(), TListBox::StaticClass(), TComboBox::StaticClass(),
            TGroupBox::StaticClass(), TRadioGroup::StaticClass(), TPanel::StaticClass()});
    RegisterComponents("Additional",
        {TBitBtn::StaticClass(), TSpeedButton::StaticClass(), TBevel::StaticClass(), TImage::StaticClass(),
            TStringGrid::StaticClass(), TDrawGrid::StaticClass(), TOutline::StaticClass()});
    // The page name is the key here: a different spelling would name a different page.
    RegisterComponents("Win32",
        {TTabSet::StaticClass(), TTabbedNotebook::StaticClass(), TListView::StaticClass(),
            THeaderControl::StaticClass(), TStatusBar::StaticClass()});
    // These dialog classes are registered through the same call as the visual controls.
    RegisterComponents("Dialogs",
        {TOpenDialog::StaticClass(), TSaveDialog::StaticClass(), TFontDialog::StaticClass(),
            TColorDialog::StaticClass(), TPrintDialog::StaticClass(), TPrinterSetupDialog::StaticClass(),
            TFindDialog::StaticClass(), TReplaceDialog::StaticClass()});
}
