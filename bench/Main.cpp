// glotter-bench: the kit against its peers, in one table; exits with 1 when a goal
// is missed. Every file it uses is generated under a scratch Windows directory.
#include <clocale>
#include <cstdlib>

#include "bench/BenchFiles.h"
#include "bench/BenchRows.h"
#include "bench/PeerTable.h"

int main(int argc, char** argv)
{
    // gettext translates only outside the "C" locale; LANGUAGE then picks the catalogue.
    std::setlocale(LC_ALL, "C.UTF-8");
    bench::TScratchDir windows;
    setenv("GLOTTER_WINDIR", windows.Path().c_str(), 1);
    setenv("TMPDIR", windows.Path().c_str(), 1);
    bench::AddTranslateRows();
    bench::AddLanguageFileRows();
    bench::AddTextFileRows();
    bench::AddInterchangeRows();
    bench::AddPickerRows();
    bench::AddEditorRows();
    bench::AddMemoryFigure();
    return bench::RunTable(argc, argv) ? 0 : 1;
}
