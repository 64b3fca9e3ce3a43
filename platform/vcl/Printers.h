#pragma once
// The system's printers, as the print dialogs offer them, and the printer
// settings those dialogs share.
//
// Printers are read from the print spooler's configuration files, never from a
// command: CUPS' printers.conf (its <Printer>/<DefaultPrinter> sections with Info,
// Location, MakeModel and State) and the classic printcap (one "name|alias:..."
// entry a line, "\" continuing a line). A machine with neither has no printers,
// which is a valid answer. Both files are read with bounds on their size.
#include <vector>

#include "platform/typinfo/TypInfo.h"

struct TPrinterInfo {
    AnsiString Name;
    AnsiString Comment; // CUPS "Info", or the printcap alias text
    AnsiString Location;
    AnsiString Model;
    AnsiString Status; // "Ready", "Stopped", "Printing"
    bool IsDefault = false;
};

std::vector<TPrinterInfo> ParseCupsPrinters(const AnsiString& Text);
std::vector<TPrinterInfo> ParsePrintcap(const AnsiString& Text);

// The printers of the configuration files; CUPS' list when it has any, else
// printcap's. The first one is the default unless a file names another.
std::vector<TPrinterInfo> SystemPrinters();
// Where SystemPrinters reads; tests and tools point it elsewhere. Answers the
// previous paths.
struct TPrinterSources {
    AnsiString CupsPrinters = "/etc/cups/printers.conf";
    AnsiString Printcap = "/etc/printcap";
};
TPrinterSources SetPrinterSources(const TPrinterSources& Sources);

GLOTTER_ENUM(TPrinterOrientation, poPortrait, poLandscape)

// What the printer set-up dialog chooses and the print dialog starts from.
struct TPrinterSettings {
    AnsiString PrinterName; // "" means the default printer
    TPrinterOrientation Orientation = poPortrait;
    AnsiString PaperSize = "A4";
    AnsiString PaperSource = "Automatically Select";
};
TPrinterSettings& PrinterSettings();

// The paper sizes and sources the set-up dialog offers.
const std::vector<AnsiString>& PaperSizes();
const std::vector<AnsiString>& PaperSources();
