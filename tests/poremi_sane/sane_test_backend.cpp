#include "tests/poremi_sane/sane_test_backend.h"

#include "tests/support/test_environment.h"

#include <QtCore/QFile>

namespace poremi::test {

QString saneTestConfig() {
    static const QString folder = [] {
        QFile installed(QStringLiteral("/etc/sane.d/test.conf"));
        if (!installed.open(QIODevice::ReadOnly)) return QString();
        const QString path = freshFolder(QStringLiteral("sane"));
        QFile dll(path + QStringLiteral("/dll.conf"));
        QFile test(path + QStringLiteral("/test.conf"));
        if (!dll.open(QIODevice::WriteOnly) || dll.write("test\n") != 5 || !test.open(QIODevice::WriteOnly) ||
            test.write(installed.readAll()) <= 0)
            return QString();
        qputenv("SANE_CONFIG_DIR", path.toLocal8Bit());
        return path;
    }();
    return folder;
}

}  // namespace poremi::test
