#pragma once

#include "base/user_interface.h"

namespace poremi {

// The file question of the album CSV dialogs: CSV files first, then all files, ".csv" added to a
// name typed without an extension; a file to save asks before it replaces another.
FileQuestion albumCsvFileQuestion(FileQuestion::Kind kind, const QString& title, const QString& fileName);

}  // namespace poremi
