#pragma once
// SANE's failures as ScannerError, "SANE ERROR : " and SANE's own text for the status.

namespace poremi {

[[noreturn]] void throwSaneError(int status);

}  // namespace poremi
