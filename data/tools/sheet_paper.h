#pragma once
// A shipped sheet made into the program's paper: one face kind in one grid a matrix paper, any
// other sheet a free paper listing its labels one by one. Size, name and group are set; checks
// and the database's own settings are left to the caller.

#include "data/tools/paper_source.h"

#include <memory>

namespace poremi {

class TPaperInfo;

std::unique_ptr<TPaperInfo> sheetPaper(const papersource::Sheet& sheet);

}  // namespace poremi
