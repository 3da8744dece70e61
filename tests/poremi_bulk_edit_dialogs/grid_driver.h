#pragma once
// Mouse and key input on an input-list grid, as a person gives it.

#include "music/bulkedit/dialogs/input_list_grid.h"

#include <QtCore/QStringList>

namespace poremi::test {

void pressRow(InputListGrid& grid, int row, Qt::KeyboardModifiers modifiers = {}, int column = 1);
void dragRow(InputListGrid& grid, int fromRow, int ontoRow, int column = 1);
void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers = {});

// Twenty track titles of a Japanese album, and their captions.
QStringList japaneseTitles();
QStringList japaneseCaptions();

}  // namespace poremi::test
