/*
 * Test helpers that pin the fonts, choose the folder samples are written to, and find a pinned
 * face file on disk.
 */
#include "tests/poremi_render_text/pinned_fonts.h"

#include "tests/support/test_fonts.h"
#include "tests/support/test_environment.h"

#include <QtCore/QFileInfo>

namespace poremi::test {

void pinFonts() {
    pinTestFonts();
}

QString sampleFolder() {
    // The build-time folder is only a fallback, so an output folder already set in the environment
    // wins.
    if (qEnvironmentVariableIsEmpty("POREMI_TEST_OUTPUT_DIR")) qputenv("POREMI_TEST_OUTPUT_DIR", POREMI_TEST_OUTPUT_DIR);
    return outputFolder();
}

QString pinnedFaceFile(const QString& fileName) {
    // The first folder holding the file wins. The result is an empty string when none of them has
    // it.
    for (const char* folder : {"/usr/share/fonts/opentype/ipafont-gothic", "/usr/share/fonts/opentype/ipafont-mincho",
                               "/usr/share/fonts/truetype/dejavu"}) {
        const QString path = QString::fromLatin1(folder) + QLatin1Char('/') + fileName;
        if (QFileInfo::exists(path)) return path;
    }
    return {};
}

}  // namespace poremi::test
