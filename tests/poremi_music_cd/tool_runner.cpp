/*
 * Starts the program in the given working folder, waits up to 30 seconds and returns its standard
 * output; a timeout, crash or nonzero exit clears ok and records a test failure with the error
 * text and standard error.
 */
#include "tool_runner.h"

#include <QtCore/QProcess>
#include <gtest/gtest.h>

namespace poremi::test {

QByteArray runTool(const QString& program, const QStringList& arguments, bool* ok, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    *ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!*ok)
        ADD_FAILURE() << program.toStdString() << " failed (" << process.errorString().toStdString()
                      << "): " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

}  // namespace poremi::test
