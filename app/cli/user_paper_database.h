#pragma once
// The user's paper database as the command-line commands open it: through the start-up path,
// so that a first run makes it and a waiting update is merged.

#include <memory>

namespace poremi {

class TPapersV2;

std::unique_ptr<TPapersV2> openUserPaperDatabase();

}  // namespace poremi
