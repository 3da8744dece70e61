#pragma once
// What the tests of the disc lookup commands share: the ripped three-track disc with its cue
// sheet in a fresh folder, the command-line data module, and a command run with its output
// (the error's message when it throws, with exit code 1).

#include "app/module/main_data_module.h"
#include "base/error.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/poremi_app/ripped_disc.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <functional>
#include <gtest/gtest.h>

namespace poremi::test {

class DiscLookupCommandTest : public ::testing::Test {
protected:
    explicit DiscLookupCommandTest(const QString& folderName) : folderName_(folderName) {}

    void SetUp() override {
        folder_ = freshFolder(folderName_);
        module_ = commandLineModule(folder_, folder_ + QStringLiteral("/user"));
        ASSERT_TRUE(writeDiscImage(folder_));
        QFile cue(folder_ + QStringLiteral("/disc.cue"));
        ASSERT_TRUE(cue.open(QIODevice::WriteOnly));
        cue.write(QByteArray(kThreeTracks).replace("%s", ""));
    }

    static int run(const std::function<int(const QStringList&)>& command, const QStringList& arguments, QString& output) {
        testing::internal::CaptureStdout();
        try {
            const int exitCode = command(arguments);
            output = QString::fromStdString(testing::internal::GetCapturedStdout());
            return exitCode;
        } catch (const Exception& error) {
            testing::internal::GetCapturedStdout();
            output = error.message();
            return 1;
        }
    }

    QString folderName_;
    QString folder_;
    std::unique_ptr<MainDataModule> module_;
};

}  // namespace poremi::test
