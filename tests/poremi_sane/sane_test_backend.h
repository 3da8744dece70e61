#pragma once
// SANE's "test" backend alone, through a configuration folder of the tests' own: a dll.conf that
// names only "test" and a test.conf, so that no network backend loads. The scanner helper reads
// both when it starts, so each case sets the device's starting options before it starts one.

#include <QtCore/QList>
#include <QtCore/QString>
#include <utility>

namespace poremi::test {

// The folder, made once per process, with the installed test.conf; SANE_CONFIG_DIR points at it.
// Empty when the installed test.conf is missing (libsane1 not installed).
QString saneTestConfig();

// Rewrites test.conf as the installed one with these settings replaced ("read-delay", "true"),
// values written as test.conf writes them (strings in quotes). False when it cannot be written.
bool setSaneTestDefaults(const QList<std::pair<QString, QString>>& settings = {});

}  // namespace poremi::test
