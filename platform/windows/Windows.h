/*
 * Gives code written for Win32 the types and numbers it expects. WORD, DWORD and LONG have fixed
 * widths, while WPARAM, LPARAM and LRESULT follow the pointer size, so a message can carry a
 * pointer or a handle. The structures start out zeroed through their member defaults. Many
 * constants share a number with a constant of another family, so a value has a meaning only
 * together with the message, field or parameter it belongs to.
 */
#pragma once
// The Win32 vocabulary of the emulated window system: integer and handle types,
// the message record, the structures that messages point to, and the numeric
// constants, all with their Win32 names and values.
//
// Index: types, handles, helpers, structures, error codes, messages, notification
// and control messages, styles, window-long indexes, GetWindow commands, show and
// position commands, system commands, menu flags, virtual keys, dialog results.
#include <cstdint>

#include "platform/windows/ErrorCodes.h"

using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using LONG = std::int32_t;
using BOOL = int;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using LPVOID = void*;
using LPSTR = char*;
using LPCSTR = const char*;

#ifndef TRUE
// A BOOL may hold other nonzero values, so test it against FALSE instead of comparing it with
// TRUE.
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Handles are opaque pointer-sized values, compared but never dereferenced.
struct HWND__;
// Each handle kind has its own incomplete type, so the compiler rejects a menu passed where a
// window is expected.
struct HMENU__;
struct HFONT__;
struct HICON__;
struct HBITMAP__;
struct HBRUSH__;
struct HPEN__;
struct HDC__;
struct HINSTANCE__;
struct HCURSOR__;
using HWND = HWND__*;
using HMENU = HMENU__*;
using HFONT = HFONT__*;
using HICON = HICON__*;
using HBITMAP = HBITMAP__*;
using HBRUSH = HBRUSH__*;
using HPEN = HPEN__*;
using HDC = HDC__*;
using HINSTANCE = HINSTANCE__*;
using HCURSOR = HCURSOR__*;

// A window procedure is identified by a registered value (see WindowProcs.h), so it
// travels through SetWindowLong, and 0 and -1 can serve as "none" markers.
using WNDPROC = LONG_PTR;
using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// The same value as "no window", so a null InsertAfter asks for the top unless SWP_NOZORDER is
// set. These are inline const because reinterpret_cast is not allowed in a constexpr initializer.
inline const HWND HWND_TOP = nullptr;
inline const HWND HWND_BOTTOM = reinterpret_cast<HWND>(std::uintptr_t {1});
// All bits set, the pointer form of -1; HWND_NOTOPMOST below is -2.
inline const HWND HWND_TOPMOST = reinterpret_cast<HWND>(~std::uintptr_t {0});
inline const HWND HWND_NOTOPMOST = reinterpret_cast<HWND>(~std::uintptr_t {1});
// Window handles are numbered from 0x10000, so none can equal this value.
inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(std::uintptr_t {0xFFFF});

// LOWORD(0x12345678) is 0x5678. The result is unsigned: a packed -5 reads as 0xFFFB until it is
// cast to a signed 16-bit type.
constexpr WORD LOWORD(std::uintptr_t Value) { return static_cast<WORD>(Value & 0xFFFF); }
// Takes bits 16 to 31 only, so HIWORD(0x12345678) is 0x1234 and the upper half of a 64-bit value
// is ignored.
constexpr WORD HIWORD(std::uintptr_t Value) { return static_cast<WORD>((Value >> 16) & 0xFFFF); }
// High is widened before the shift; as a WORD it would be promoted to a signed int, which a value
// from 0x8000 up does not fit after shifting. MAKELONG(0x5678, 0x1234) gives 0x12345678.
constexpr DWORD MAKELONG(WORD Low, WORD High) { return DWORD(Low) | (DWORD(High) << 16); }
constexpr WPARAM MAKEWPARAM(WORD Low, WORD High) { return MAKELONG(Low, High); }
// The packed value is unsigned before the cast, so with a 64-bit LPARAM a High of 0xFFFF gives the
// positive 0xFFFF0000, not a negative number.
constexpr LPARAM MAKELPARAM(WORD Low, WORD High) { return static_cast<LPARAM>(MAKELONG(Low, High)); }
constexpr LRESULT MAKELRESULT(WORD Low, WORD High) { return static_cast<LRESULT>(MAKELONG(Low, High)); }

// The message record handed to a procedure bound to an object.
struct TMessage {
    UINT Msg = 0;
    WPARAM WParam = 0;
    LPARAM LParam = 0;
    // What the sender receives: the procedure made by MakeObjectInstance returns this field once
    // the method is done.
    LRESULT Result = 0;
};

struct POINT {
    LONG x = 0;
    LONG y = 0;
};

// right and bottom lie just outside the area, so the width is right - left: a window 30 wide at
// 100 has right = 130.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// A queued message, as PeekMessage hands it out.
struct MSG {
    HWND hwnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD time = 0;
    POINT pt;
};

// WM_CREATE points to this; lpCreateParams is the last argument of CreateWindowEx.
struct CREATESTRUCT {
    LPVOID lpCreateParams = nullptr;
    HINSTANCE hInstance = nullptr;
    HMENU hMenu = nullptr;
    HWND hwndParent = nullptr;
    // Height comes before width and y before x, the reverse of the usual argument order, so take
    // care with positional initialization.
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    // Signed, unlike the DWORD style constants: a style with WS_POPUP is negative here, and
    // converting it to DWORD gives the same bits back.
    LONG style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};

// WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED point to this; a handler of the
// first may change it before it is applied.
struct WINDOWPOS {
    HWND hwnd = nullptr;
    // The sibling to be placed behind, or one of the HWND_TOP family; it has no effect when flags
    // holds SWP_NOZORDER.
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    // Width and height. ChangeWindowPos raises negative values to 0 after WM_WINDOWPOSCHANGING.
    int cx = 0;
    int cy = 0;
    // By WM_WINDOWPOSCHANGED, SWP_NOMOVE and SWP_NOSIZE have been added for a place or size that
    // did not change, so a handler can rely on them to skip work.
    UINT flags = 0;
};

// Set by FindOrFail, so it is the last error after most calls with an unknown window handle.
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_INVALID_MENU_HANDLE = 1401;
constexpr DWORD ERROR_TLW_WITH_WSCHILD = 1406;
constexpr DWORD ERROR_INVALID_INDEX = 1413;
// Set by GetDlgItem when no direct child has the Id.
constexpr DWORD ERROR_CONTROL_ID_NOT_FOUND = 1421;
constexpr DWORD ERROR_MENU_ITEM_NOT_FOUND = 1456;

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_MOVE = 0x0003;
constexpr UINT WM_SIZE = 0x0005;
// The low word of wParam is a WA_ value and the high word is nonzero for a minimized window;
// lParam is the other window, or null.
constexpr UINT WM_ACTIVATE = 0x0006;
// wParam is the window that lost the focus, and in WM_KILLFOCUS the one about to get it; either
// can be null.
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
// Sent after WS_DISABLED has changed, and only when it did change.
constexpr UINT WM_ENABLE = 0x000A;
constexpr UINT WM_SETREDRAW = 0x000B;
constexpr UINT WM_SETTEXT = 0x000C;
constexpr UINT WM_GETTEXT = 0x000D;
constexpr UINT WM_GETTEXTLENGTH = 0x000E;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
// ShowWindow sends this before WS_VISIBLE changes, and only when visibility will change.
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_WININICHANGE = 0x001A;
// Two names for one number, so a switch can have a case for only one of them.
constexpr UINT WM_SETTINGCHANGE = WM_WININICHANGE;
constexpr UINT WM_ACTIVATEAPP = 0x001C;
constexpr UINT WM_CANCELMODE = 0x001F;
constexpr UINT WM_SETCURSOR = 0x0020;
constexpr UINT WM_MOUSEACTIVATE = 0x0021;
constexpr UINT WM_GETMINMAXINFO = 0x0024;
constexpr UINT WM_NEXTDLGCTL = 0x0028;
constexpr UINT WM_DRAWITEM = 0x002B;
constexpr UINT WM_MEASUREITEM = 0x002C;
constexpr UINT WM_SETFONT = 0x0030;
constexpr UINT WM_GETFONT = 0x0031;
// Sent before anything is applied, so the window record still holds the old place and size.
constexpr UINT WM_WINDOWPOSCHANGING = 0x0046;
constexpr UINT WM_WINDOWPOSCHANGED = 0x0047;
constexpr UINT WM_NOTIFY = 0x004E;
constexpr UINT WM_HELP = 0x0053;
constexpr UINT WM_CONTEXTMENU = 0x007B;
constexpr UINT WM_NCCREATE = 0x0081;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCACTIVATE = 0x0086;
constexpr UINT WM_GETDLGCODE = 0x0087;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_SYSCOMMAND = 0x0112;
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_HSCROLL = 0x0114;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_INITMENU = 0x0116;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MENUSELECT = 0x011F;
constexpr UINT WM_ENTERIDLE = 0x0121;
constexpr UINT WM_CTLCOLOREDIT = 0x0133;
constexpr UINT WM_CTLCOLORLISTBOX = 0x0134;
constexpr UINT WM_CTLCOLORBTN = 0x0135;
constexpr UINT WM_CTLCOLORSTATIC = 0x0138;
constexpr UINT WM_MOUSEMOVE = 0x0200;
// Each button has three numbers in a row, down, up and double click: left from 0x0201, right from
// 0x0204, middle from 0x0207.
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
// The wheel movement is signed and sits in the high word of wParam: HIWORD gives 0xFF88 for -120
// until it is cast to a signed 16-bit type.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_PARENTNOTIFY = 0x0210;
constexpr UINT WM_MDICREATE = 0x0220;
constexpr UINT WM_MDIDESTROY = 0x0221;
constexpr UINT WM_MDIACTIVATE = 0x0222;
constexpr UINT WM_MDINEXT = 0x0224;
constexpr UINT WM_CUT = 0x0300;
constexpr UINT WM_COPY = 0x0301;
constexpr UINT WM_PASTE = 0x0302;
constexpr UINT WM_CLEAR = 0x0303;
constexpr UINT WM_UNDO = 0x0304;
// Win32 leaves the numbers from here up to WM_APP to window classes, so the same number can mean
// different things to different controls.
constexpr UINT WM_USER = 0x0400;
// Messages an application adds from here must stay below CM_BASE to keep clear of the library's
// own.
constexpr UINT WM_APP = 0x8000;
// The class library's own control messages (CM_) and reflected notifications (CN_).
constexpr UINT CM_BASE = 0xB000;
// Leaves the CM_ messages the numbers 0xB000 to 0xBBFF.
constexpr UINT CN_BASE = 0xBC00;

// The only WA_ value that means losing activation, so comparing with it covers both ways of being
// activated. SetActiveWindow sends WA_ACTIVE and not WA_CLICKACTIVE.
constexpr WORD WA_INACTIVE = 0;
constexpr WORD WA_ACTIVE = 1;
constexpr WORD WA_CLICKACTIVE = 2;

// The wParam of WM_SIZE. 0 covers an ordinary resize as well as a return from the minimized or
// maximized state.
constexpr WPARAM SIZE_RESTORED = 0;
constexpr WPARAM SIZE_MINIMIZED = 1;
constexpr WPARAM SIZE_MAXIMIZED = 2;

// Bits that add up: the left button held with Shift is 0x0005. They are not the VK_ codes, where
// the middle button is 0x04 and not 0x0010.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
constexpr WPARAM MK_MBUTTON = 0x0010;

// Zero, so it cannot be tested for; check whether PM_REMOVE is absent.
constexpr UINT PM_NOREMOVE = 0x0000;
constexpr UINT PM_REMOVE = 0x0001;

// Notification codes come in the high word of WM_COMMAND's wParam, with the control's Id in the
// low word. They are unique only within one kind of control: CBN_SELCHANGE and LBN_SELCHANGE are
// both 1.
constexpr WORD BN_CLICKED = 0;
constexpr WORD CBN_SELCHANGE = 1;
constexpr WORD CBN_DBLCLK = 2;
constexpr WORD CBN_SETFOCUS = 3;
constexpr WORD CBN_KILLFOCUS = 4;
constexpr WORD CBN_EDITCHANGE = 5;
constexpr WORD CBN_EDITUPDATE = 6;
constexpr WORD CBN_DROPDOWN = 7;
constexpr WORD CBN_CLOSEUP = 8;
constexpr WORD LBN_SELCHANGE = 1;
constexpr WORD LBN_DBLCLK = 2;

constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_GETSTATE = 0x00F2;
constexpr UINT BM_SETSTATE = 0x00F3;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;
constexpr WPARAM BST_UNCHECKED = 0;
constexpr WPARAM BST_CHECKED = 1;
// Also nonzero, so compare a check state with BST_CHECKED instead of testing it as true or false.
constexpr WPARAM BST_INDETERMINATE = 2;

constexpr UINT CB_GETEDITSEL = 0x0140;
constexpr UINT CB_LIMITTEXT = 0x0141;
constexpr UINT CB_SETEDITSEL = 0x0142;
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_DELETESTRING = 0x0144;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
// Copies into the caller's buffer without being told its size; ask CB_GETLBTEXTLEN first and add
// one for the terminating zero.
constexpr UINT CB_GETLBTEXT = 0x0148;
constexpr UINT CB_GETLBTEXTLEN = 0x0149;
constexpr UINT CB_INSERTSTRING = 0x014A;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_FINDSTRING = 0x014C;
constexpr UINT CB_SELECTSTRING = 0x014D;
constexpr UINT CB_SETCURSEL = 0x014E;
constexpr UINT CB_SHOWDROPDOWN = 0x014F;
constexpr UINT CB_GETITEMDATA = 0x0150;
constexpr UINT CB_SETITEMDATA = 0x0151;
constexpr UINT CB_SETITEMHEIGHT = 0x0153;
constexpr UINT CB_GETITEMHEIGHT = 0x0154;
constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
constexpr UINT CB_FINDSTRINGEXACT = 0x0158;
// Indexes start at 0, so -1 cannot be mistaken for an item. Keep the result in a signed type, or a
// check for a negative value fails.
constexpr LRESULT CB_ERR = -1;
constexpr LRESULT CB_ERRSPACE = -2;

// The list box numbers do not follow the combo box ones at a fixed distance: ADDSTRING is 0x3D
// higher here but DELETESTRING 0x3E, so each message has to be mapped by name.
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_INSERTSTRING = 0x0181;
constexpr UINT LB_DELETESTRING = 0x0182;
constexpr UINT LB_RESETCONTENT = 0x0184;
// For lists with multiple selection; LB_SETCURSEL is the one for single selection.
constexpr UINT LB_SETSEL = 0x0185;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETSEL = 0x0187;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETTEXT = 0x0189;
constexpr UINT LB_GETTEXTLEN = 0x018A;
constexpr UINT LB_GETCOUNT = 0x018B;
constexpr UINT LB_SELECTSTRING = 0x018C;
constexpr UINT LB_GETTOPINDEX = 0x018E;
constexpr UINT LB_FINDSTRING = 0x018F;
constexpr UINT LB_SETTOPINDEX = 0x0197;
constexpr UINT LB_GETITEMDATA = 0x0199;
constexpr UINT LB_SETITEMDATA = 0x019A;
constexpr UINT LB_SETITEMHEIGHT = 0x01A0;
constexpr UINT LB_GETITEMHEIGHT = 0x01A1;
constexpr UINT LB_FINDSTRINGEXACT = 0x01A2;
constexpr LRESULT LB_ERR = -1;
constexpr LRESULT LB_ERRSPACE = -2;

// Zero, so no mask can find it: a window is overlapped when neither WS_POPUP nor WS_CHILD is set.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
// Stored as the negative, so a style of 0 means an enabled window.
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPSIBLINGS = 0x04000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// WS_BORDER and WS_DLGFRAME together. A plain & is nonzero for a window with just a border, so a
// test for a caption has to compare with the whole value.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_VSCROLL = 0x00200000;
constexpr DWORD WS_HSCROLL = 0x00100000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
// Shares its bit with WS_MINIMIZEBOX, as WS_TABSTOP does with WS_MAXIMIZEBOX. On a child control
// the bit concerns keyboard navigation, on a framed window the caption buttons.
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// Adds up to 0x00CF0000.
constexpr DWORD WS_OVERLAPPEDWINDOW
    = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
constexpr DWORD WS_POPUPWINDOW = WS_POPUP | WS_BORDER | WS_SYSMENU;
constexpr DWORD WS_CHILDWINDOW = WS_CHILD;

// Extended styles are kept in a DWORD of their own, ExStyle, and their bits overlap the plain
// ones: WS_EX_CONTROLPARENT equals WS_TABSTOP.
constexpr DWORD WS_EX_DLGMODALFRAME = 0x00000001;
constexpr DWORD WS_EX_TOPMOST = 0x00000008;
constexpr DWORD WS_EX_TRANSPARENT = 0x00000020;
constexpr DWORD WS_EX_MDICHILD = 0x00000040;
constexpr DWORD WS_EX_TOOLWINDOW = 0x00000080;
constexpr DWORD WS_EX_WINDOWEDGE = 0x00000100;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
constexpr DWORD WS_EX_APPWINDOW = 0x00040000;

// The button kinds are numbers, not bits: BS_AUTOCHECKBOX, 3, also contains the bits of
// BS_DEFPUSHBUTTON and BS_CHECKBOX. Mask the low four bits and compare for equality.
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;

constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
// Both bits of the kind are set, so testing for CBS_DROPDOWN alone matches this too. The styles
// from CBS_OWNERDRAWFIXED on are separate bits.
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;
constexpr DWORD CBS_HASSTRINGS = 0x0200;
constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;

constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_OWNERDRAWFIXED = 0x0010;
constexpr DWORD LBS_OWNERDRAWVARIABLE = 0x0020;
// Not the same bit as CBS_HASSTRINGS; 0x0040 on a combo box is CBS_AUTOHSCROLL.
constexpr DWORD LBS_HASSTRINGS = 0x0040;

// Negative because Win32 uses offsets from 0 up for a window's extra bytes.
constexpr int GWL_WNDPROC = -4;
constexpr int GWL_HINSTANCE = -6;
constexpr int GWL_HWNDPARENT = -8;
constexpr int GWL_ID = -12;
constexpr int GWL_STYLE = -16;
constexpr int GWL_EXSTYLE = -20;
constexpr int GWL_USERDATA = -21;

constexpr UINT GW_HWNDFIRST = 0;
constexpr UINT GW_HWNDLAST = 1;
// Next means one step towards the bottom of the z-order, previous one step towards the top.
constexpr UINT GW_HWNDNEXT = 2;
constexpr UINT GW_HWNDPREV = 3;
constexpr UINT GW_OWNER = 4;
constexpr UINT GW_CHILD = 5;

constexpr UINT GA_PARENT = 1;
constexpr UINT GA_ROOT = 2;
// Goes on through owners where GA_ROOT stops at the top-level window, so a dialog leads to the
// main window that owns it.
constexpr UINT GA_ROOTOWNER = 3;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// A second name for 1, as SW_MAXIMIZE is for 3. DecodeShowCommand covers both through the other
// name, and a case for the alias would not compile.
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
constexpr int SW_SHOWDEFAULT = 10;

// The SWP_NO flags switch parts off, so flags of 0 ask for a move, a resize, a new z-order and
// activation all at once. MoveWindow passes 0x0014 to leave out the last two.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOREDRAW = 0x0008;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_FRAMECHANGED = 0x0020;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;
constexpr UINT SWP_NOOWNERZORDER = 0x0200;

// In WM_SYSCOMMAND, Win32 uses the low four bits of wParam itself, so mask with 0xFFF0 before
// comparing: 0xF012 then reads as SC_MOVE.
constexpr UINT SC_SIZE = 0xF000;
constexpr UINT SC_MOVE = 0xF010;
constexpr UINT SC_MINIMIZE = 0xF020;
constexpr UINT SC_MAXIMIZE = 0xF030;
constexpr UINT SC_NEXTWINDOW = 0xF040;
constexpr UINT SC_PREVWINDOW = 0xF050;
constexpr UINT SC_CLOSE = 0xF060;
constexpr UINT SC_VSCROLL = 0xF070;
constexpr UINT SC_HSCROLL = 0xF080;
constexpr UINT SC_MOUSEMENU = 0xF090;
constexpr UINT SC_KEYMENU = 0xF100;
constexpr UINT SC_ARRANGE = 0xF110;
constexpr UINT SC_RESTORE = 0xF120;
constexpr UINT SC_TASKLIST = 0xF130;
constexpr UINT SC_SCREENSAVE = 0xF140;
constexpr UINT SC_HOTKEY = 0xF150;
constexpr UINT SC_DEFAULT = 0xF160;
constexpr UINT SC_CONTEXTHELP = 0xF180;
constexpr UINT SC_ICON = SC_MINIMIZE;
constexpr UINT SC_ZOOM = SC_MAXIMIZE;

constexpr UINT MF_INSERT = 0x0000;
constexpr UINT MF_CHANGE = 0x0080;
// The same number as MF_OWNERDRAW; likewise MF_CHANGE equals MF_HILITE and MF_REMOVE equals
// MF_DEFAULT. Which one is meant depends on the call.
constexpr UINT MF_APPEND = 0x0100;
constexpr UINT MF_DELETE = 0x0200;
constexpr UINT MF_REMOVE = 0x1000;
// Zero, so it is what a caller gets without asking. Test for MF_BYPOSITION to tell the two apart.
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_BITMAP = 0x0004;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_MENUBARBREAK = 0x0020;
constexpr UINT MF_MENUBREAK = 0x0040;
constexpr UINT MF_HILITE = 0x0080;
constexpr UINT MF_DEFAULT = 0x1000;

constexpr WORD VK_LBUTTON = 0x01;
constexpr WORD VK_RBUTTON = 0x02;
constexpr WORD VK_CANCEL = 0x03;
constexpr WORD VK_MBUTTON = 0x04;
constexpr WORD VK_BACK = 0x08;
constexpr WORD VK_TAB = 0x09;
constexpr WORD VK_CLEAR = 0x0C;
constexpr WORD VK_RETURN = 0x0D;
constexpr WORD VK_SHIFT = 0x10;
constexpr WORD VK_CONTROL = 0x11;
// The Alt key.
constexpr WORD VK_MENU = 0x12;
constexpr WORD VK_PAUSE = 0x13;
constexpr WORD VK_CAPITAL = 0x14;
constexpr WORD VK_ESCAPE = 0x1B;
constexpr WORD VK_SPACE = 0x20;
// Page Up; VK_NEXT is Page Down.
constexpr WORD VK_PRIOR = 0x21;
constexpr WORD VK_NEXT = 0x22;
constexpr WORD VK_END = 0x23;
constexpr WORD VK_HOME = 0x24;
constexpr WORD VK_LEFT = 0x25;
constexpr WORD VK_UP = 0x26;
constexpr WORD VK_RIGHT = 0x27;
constexpr WORD VK_DOWN = 0x28;
constexpr WORD VK_INSERT = 0x2D;
constexpr WORD VK_DELETE = 0x2E;
constexpr WORD VK_HELP = 0x2F;
// The function keys are consecutive, so key n is VK_F1 + n - 1: F10 is 0x70 + 9 = 0x79.
constexpr WORD VK_F1 = 0x70;
constexpr WORD VK_F2 = 0x71;
constexpr WORD VK_F3 = 0x72;
constexpr WORD VK_F4 = 0x73;
constexpr WORD VK_F5 = 0x74;
constexpr WORD VK_F6 = 0x75;
constexpr WORD VK_F7 = 0x76;
constexpr WORD VK_F8 = 0x77;
constexpr WORD VK_F9 = 0x78;
constexpr WORD VK_F10 = 0x79;
constexpr WORD VK_F11 = 0x7A;
constexpr WORD VK_F12 = 0x7B;

// Dialogs also use these as button Ids, so they turn up in the low word of WM_COMMAND's wParam.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;
constexpr int IDCLOSE = 8;
constexpr int IDHELP = 9;

// The low four bits choose the buttons, the next four the icon and the next four the default
// button. Each group holds a number, not separate bits, so mask before comparing. Yes and No with
// a question icon and No as default is 0x0004 + 0x0020 + 0x0100 = 0x0124.
constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_OKCANCEL = 0x0001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x0002;
constexpr UINT MB_YESNOCANCEL = 0x0003;
constexpr UINT MB_YESNO = 0x0004;
constexpr UINT MB_RETRYCANCEL = 0x0005;
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONQUESTION = 0x0020;
// Contains the bits of both MB_ICONHAND and MB_ICONQUESTION, so a plain & for either one also
// matches a warning.
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONASTERISK = 0x0040;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_DEFBUTTON1 = 0x0000;
constexpr UINT MB_DEFBUTTON2 = 0x0100;
constexpr UINT MB_DEFBUTTON3 = 0x0200;
