#pragma once
// The faces of tests that draw text through our text library: only those of the test font
// configuration (what the install step installs), with the shipped Windows-name mapping on top,
// so that "ＭＳ Ｐゴシック" and the other names documents carry find the same faces everywhere.
// Header-only: only tests of libraries that have the text library include it.

#include "render/text/font_library.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <stdexcept>

namespace poremi::test {

inline FontConfiguration pinnedFontConfiguration() {
    FontConfiguration configuration;
    configuration.systemFonts = false;
    configuration.files << QStringLiteral(POREMI_TEST_FONTS_CONF)
                        << QStringLiteral(POREMI_SOURCE_DIR "/data/fonts/poremi-fonts.conf");
    return configuration;
}

// Makes the pinned configuration the process's font library (once).
inline void pinTestFonts() {
    static const bool pinned = [] {
        FontLibrary::configure(pinnedFontConfiguration());
        return true;
    }();
    (void)pinned;
}

// A fontconfig file naming a folder that holds one face, made from DejaVu Sans by
// make_tall_face.py under the family name given: its line height is five em. Made anew at each
// call, by Debian's python3 (a missing python3-fonttools fails the test).
inline QString tallFaceConfiguration(const QString& family) {
    const QString folder = freshFolder(QStringLiteral("tall-face"));
    QProcess maker;
    maker.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(POREMI_SOURCE_DIR "/tests/support/make_tall_face.py"),
                                            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
                                            folder + QStringLiteral("/tall.ttf"), family});
    if (!maker.waitForFinished(60000) || maker.exitStatus() != QProcess::NormalExit || maker.exitCode() != 0)
        throw std::runtime_error("make_tall_face.py failed: " + maker.readAllStandardError().toStdString());
    const QString configuration = folder + QStringLiteral("/tall.conf");
    QFile file(configuration);
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write the tall face's configuration");
    file.write("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig><dir>" +
               folder.toUtf8() + "</dir></fontconfig>\n");
    return configuration;
}

}  // namespace poremi::test
