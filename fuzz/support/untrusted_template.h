#pragma once
// Reads untrusted bytes as a gLabels template file and makes the paper of every template,
// checking what comes out: only poremi::Exception may escape, and every paper made has between
// one and the largest number of faces, each of some size, on a sheet it fits. Shared by the
// fuzz target and the corpus test.

#include <QtCore/QByteArray>

namespace poremi::test {

// The number of papers made; anything else thrown, or a paper that breaks the rules, aborts.
int readUntrustedTemplateFile(const QByteArray& bytes);

}  // namespace poremi::test
