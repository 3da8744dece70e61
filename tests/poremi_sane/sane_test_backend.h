#pragma once
// SANE's "test" backend alone, through a configuration folder of the tests' own: a dll.conf that
// names only "test" and a copy of the installed test.conf, so that no network backend loads.
// It must be in place before the first SANE call of the process.

#include <QtCore/QString>

namespace poremi::test {

// The folder, made once per process; SANE_CONFIG_DIR points at it. Empty when the installed
// test.conf is missing (libsane1 not installed).
QString saneTestConfig();

}  // namespace poremi::test
