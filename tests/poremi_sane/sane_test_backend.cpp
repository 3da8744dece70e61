/*
 * Builds a private SANE configuration folder: a dll.conf naming only "test", and a copy of the
 * installed test.conf with chosen lines rewritten. configFolder makes the folder and points
 * SANE_CONFIG_DIR at it once per process. setSaneTestDefaults re-reads the installed file each
 * call, so settings never pile up from earlier cases. saneTestConfig is the same with no settings.
 */
#include "tests/poremi_sane/sane_test_backend.h"

#include "tests/support/test_environment.h"

#include <QtCore/QFile>

namespace poremi::test {
namespace {

QByteArray installedTestConf() {
    QFile installed(QStringLiteral("/etc/sane.d/test.conf"));
    // An unreadable file gives an empty array, which setSaneTestDefaults sees as fewer than two
    // lines and refuses.
    return installed.open(QIODevice::ReadOnly) ? installed.readAll() : QByteArray();
}

// The folder with its dll.conf, made once; empty when it cannot be.
const QString& configFolder() {
    static const QString folder = [] {
        const QString path = freshFolder(QStringLiteral("sane"));
        QFile dll(path + QStringLiteral("/dll.conf"));
        // 5 is the length of "test\n". A failed or short write leaves the folder name empty, so
        // every later call fails.
        if (!dll.open(QIODevice::WriteOnly) || dll.write("test\n") != 5) return QString();
        qputenv("SANE_CONFIG_DIR", path.toLocal8Bit());
        return path;
    }();
    return folder;
}

}  // namespace

QString saneTestConfig() { return setSaneTestDefaults() ? configFolder() : QString(); }

bool setSaneTestDefaults(const QList<std::pair<QString, QString>>& settings) {
    QList<QByteArray> lines = installedTestConf().split('\n');
    if (lines.size() < 2 || configFolder().isEmpty()) return false;
    for (const auto& [key, value] : settings) {
        bool replaced = false;
        for (QByteArray& line : lines) {
            // Matching the key plus a space keeps "read-delay" from also rewriting the
            // "read-delay-duration" line.
            if (line.startsWith(key.toUtf8() + ' ')) {
                line = key.toUtf8() + ' ' + value.toUtf8();
                replaced = true;
            }
        }
        // A key that no line holds fails the whole call before anything is written.
        if (!replaced) return false;
    }
    QFile conf(configFolder() + QStringLiteral("/test.conf"));
    const QByteArray text = lines.join('\n');
    return conf.open(QIODevice::WriteOnly | QIODevice::Truncate) && conf.write(text) == text.size();
}

}  // namespace poremi::test
