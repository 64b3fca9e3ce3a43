#pragma once
// The groups of rows of the benchmark table, registered by main in this order.

namespace bench {

void AddTranslateRows();
void AddLanguageFileRows();
void AddTextFileRows();
void AddInterchangeRows();
void AddPickerRows();
void AddEditorRows();
void AddMemoryFigure();

} // namespace bench
