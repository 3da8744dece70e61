#pragma once
// Runs an independent tool (in folder when one is given) the install step provides; its standard output, or a failed test
// with what it said when it is missing or fails.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace poremi::test {

QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok, const QString& folder = {});

}  // namespace poremi::test
