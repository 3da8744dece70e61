#pragma once
// A file that no longer reads is set aside rather than lost: it keeps its place in the folder
// under a name that says when it was found damaged.

#include <QtCore/QString>

namespace poremi {

// A free name beside file: "<stem>-damaged-<yyyyMMdd-HHmmss>[-n].<suffix>".
QString damagedFileName(const QString& file);

}  // namespace poremi
