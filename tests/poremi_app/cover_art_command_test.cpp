// "--cover-art" against a cover server inside the test (127.0.0.1 only): the picture saved as it
// came or converted to the file's format, and a clear message when there is none.

#include "app/cli/commands.h"
#include "base/error.h"
#include "tests/poremi_app/command_line_module.h"
#include "tests/poremi_network/fake_http_server.h"
#include "tests/support/test_environment.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <gtest/gtest.h>

namespace poremi {
namespace {

// The test runs the cover-art command three times against one local server: twice for a release
// with a cover and once for one without.
TEST(CoverArtCommand, SavesTheFrontCoverOrSaysWhyNot) {
    const QString folder = test::freshFolder(QStringLiteral("cover_cli"));
    const auto module = test::commandLineModule(folder, folder + QStringLiteral("/user"));
    QImage cover(30, 30, QImage::Format_RGB32);
    cover.fill(Qt::blue);
    // The 30×30 blue PNG is both what the server sends and what the saved .png file is compared
    // with.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    cover.save(&png, "PNG");
    test::FakeHttpServer server([&png](const test::FakeRequest& request) {
        if (request.target == "/release/with-cover/front-500") return test::answer(200, png.data());
        // Every other release gets an HTML page with status 200, so the command has to recognise
        // that the body is not a picture.
        return test::answer(200, "<html>no</html>");
    });
    const QString base = server.url(QString()).toString();
    ASSERT_EQ(runCoverArtCommand({QStringLiteral("with-cover"), folder + QStringLiteral("/cover.png"), QStringLiteral("--server"), base}), 0);
    QFile kept(folder + QStringLiteral("/cover.png"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    // A .png target matching the PNG it received keeps the downloaded bytes unchanged.
    EXPECT_EQ(kept.readAll(), png.data()) << "the bytes as they came";
    ASSERT_EQ(runCoverArtCommand({QStringLiteral("with-cover"), folder + QStringLiteral("/cover.jpg"), QStringLiteral("--server"), base}), 0);
    // A .jpg target makes the command convert the PNG to JPEG.
    EXPECT_EQ(QImageReader(folder + QStringLiteral("/cover.jpg")).format(), "jpeg");
    try {
        // For a release without a cover, the command throws an Exception with that message instead
        // of returning an exit code.
        runCoverArtCommand({QStringLiteral("html"), folder + QStringLiteral("/none.jpg"), QStringLiteral("--server"), base});
        ADD_FAILURE() << "no cover";
    } catch (const Exception& error) {
        EXPECT_EQ(error.message(), QStringLiteral("カバー画像ではありません"));
    }
    // No file is left behind when there is no cover.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/none.jpg")));
}

}  // namespace
}  // namespace poremi
