#pragma once
// Untrusted bytes as a merge data file, read the way printing and the list dialog read it, with
// every record, field name, sort and header switch used. Shared by the fuzz target and the
// corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of records read; anything that escapes is a fault.
int readUntrustedMergeData(const QByteArray& bytes);

}  // namespace poremi::test
