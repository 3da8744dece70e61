#pragma once
// The program's data module as the command-line tests make it: the executable in one folder,
// the per-user data in another, release 0.1.

#include "app/module/main_data_module.h"

#include <memory>

namespace poremi::test {

inline std::unique_ptr<MainDataModule> commandLineModule(const QString& programFolder, const QString& userFolder) {
    FrameEnvironment env;
    env.executablePath = programFolder + QStringLiteral("/poremi");
    env.appDataFolder = userFolder;
    env.version = QVersionNumber({0, 1});
    return std::make_unique<MainDataModule>(env);
}

}  // namespace poremi::test
