// The picture that records its source: ImageID from the file it was loaded from, both ids
// copied by assignment, one notification per change and the modified flag.

#include "render/raster/picture_ex.h"
#include "tests/poremi_render_raster/picture_holder.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

namespace poremi {
namespace {

TEST(PictureEx, loadingAFileTakesItsNameAsImageIdInOneChange) {
    const QString path = test::freshFolder(QStringLiteral("pictures")) + QStringLiteral("/photo.png");
    ASSERT_TRUE(test::samplePhoto().save(path));
    TPictureEx picture;
    int notified = 0;
    // Each notification the picture sends raises notified.
    picture.notifier().addListener([&] { ++notified; });
    picture.loadFromFile(path);
    EXPECT_EQ(picture.imageID(), path);
    EXPECT_EQ(picture.width(), test::samplePhoto().width());
    // The graphic and the ImageID both change, yet listeners hear only once.
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(picture.isModified());
}

TEST(PictureEx, assignmentCopiesTheGraphicAndBothIds) {
    TPictureEx source;
    source.setGraphic(EncodedGraphic::pngFromImage(test::samplePhoto()));
    source.setImageID(QStringLiteral("C:\\pictures\\photo.png"));
    source.setStorageID(QStringLiteral("gallery/7"));
    TPictureEx copy;
    copy.assign(source);
    EXPECT_EQ(copy.imageID(), source.imageID());
    EXPECT_EQ(copy.storageID(), source.storageID());
    EXPECT_EQ(copy.data(), source.data());

    // From a plain picture only the graphic comes; the ids stay.
    TPicture plain;
    // A plain TPicture with no graphic empties copy's graphic but brings no ids, so imageID keeps
    // the value taken from source.
    copy.assign(plain);
    EXPECT_FALSE(copy.hasGraphic());
    EXPECT_EQ(copy.imageID(), source.imageID());
}

TEST(PictureEx, anUnchangedIdIsNoChange) {
    TPictureEx picture;
    picture.setImageID(QStringLiteral("a"));
    // Cleared here so the repeated setImageID can be seen to leave it untouched.
    picture.setModified(false);
    int notified = 0;
    picture.notifier().addListener([&] { ++notified; });
    picture.setImageID(QStringLiteral("a"));
    EXPECT_EQ(notified, 0);
    EXPECT_FALSE(picture.isModified());
}

TEST(PictureEx, typedAccessReplacesAnotherGraphicQuietly) {
    TPictureEx picture;
    picture.setGraphic(EncodedGraphic::pngFromImage(test::samplePhoto()));
    int notified = 0;
    picture.notifier().addListener([&] { ++notified; });
    // Asking for a bitmap swaps the PNG for an empty TSafetyBitmap. Asking for a JPEG then swaps
    // that in turn, all without a notification.
    TSafetyBitmap& bitmap = picture.asBitmap();
    EXPECT_TRUE(bitmap.isEmpty());
    EXPECT_EQ(picture.graphic()->className(), QStringLiteral("TSafetyBitmap"));
    TSafetyJPEGImage& jpeg = picture.asJpeg();
    EXPECT_TRUE(jpeg.isEmpty());
    // Filling the returned JPEG in place shows through the picture's width, and a second asJpeg
    // returns the same object.
    jpeg.compress(test::samplePhoto());
    EXPECT_EQ(picture.width(), test::samplePhoto().width());
    EXPECT_EQ(&picture.asJpeg(), &jpeg) << "a JPEG stays";
    EXPECT_EQ(notified, 0);
}

TEST(PictureEx, aChangeMadeWhileAChangeIsAnnouncedIsNotAnnouncedAgain) {
    TPictureEx picture;
    int notified = 0;
    // The listener changes the id again while the first change is being announced. That nested
    // change is applied but sends no second notification.
    picture.notifier().addListener([&] {
        ++notified;
        picture.setImageID(QStringLiteral("from the listener"));
    });
    picture.setImageID(QStringLiteral("a"));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(picture.imageID(), QStringLiteral("from the listener"));
}

}  // namespace
}  // namespace poremi
