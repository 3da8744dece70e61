/*
 * Builds on-disk data for the picture choosers. ChooserData makes a fresh root folder and writes
 * files and PNG pictures below it from backslash data paths. It also fills a PictureSources whose
 * folder lookup and missing-data text both resolve against that root. The sources hold the same
 * ListFolderHistory that the fixture exposes, so tests can seed or read the history the choosers
 * use. selectPicture drives a gallery page's thumbnail view as a user's choice would.
 */
#include "tests/poremi_picture_choosers/chooser_fixture.h"

#include "imagelib/browser/image_browser.h"
#include "imagelib/choosers/gallery_page.h"
#include "render/raster/picture_codecs.h"
#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QImage>
#include <QtWidgets/QListView>

#include <gtest/gtest.h>

namespace poremi::test {

// Sets the view's current index, so whatever the page does on a change of current item runs here
// too.
void selectPicture(GalleryPage& page, int index) {
    QListView* view = page.browser()->iconView();
    view->setCurrentIndex(view->model()->index(index, 0));
}

// Removing first keeps each folder only once. Adding "b" to ["a","b"] gives ["b","a"].
void ListFolderHistory::add(const QString& folder) {
    folders.removeAll(folder);
    folders.prepend(folder);
}

// root_ is initialised before the body runs. The lambdas copy it, so they do not refer back to
// this object.
ChooserData::ChooserData(const QString& name) : root_(freshFolder(name)) {
    // Backslashes become slashes before joining with the root. An empty string stands for a path
    // that does not exist.
    sources.locateDataFolder = [root = root_](const QString& relativePath) {
        const QString path = QDir(root).filePath(QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
        return QFileInfo::exists(path) ? path : QString();
    };
    // The message carries the display name and the full slash path that was sought. For example,
    // the gallery tests look for "Data/Illust/Gone" in it.
    sources.missingDataText = [root = root_](const QString& relativePath, const QString& displayName) {
        return QStringLiteral("%1が見つかりません\r\nフォルダ「%2」がありません。")
            .arg(displayName, QDir(root).filePath(QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/'))));
    };
    sources.pictureExtensions = QStringLiteral(".bmp;.jpg;.jpeg;.pcd;.cbm;.gif;.png;.wmf;.emf");
    // Shares historyList, so folders the choosers add show up in history, and folders seeded there
    // are the ones the choosers read.
    sources.folderHistory = historyList;
}

QString ChooserData::addFile(const QString& relativePath, const QByteArray& bytes) {
    const QString path = QDir(root_).filePath(QString(relativePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // Creates any missing parent folders, so a deep data path needs only one call.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open counts as a test failure, but the path is still returned.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

QString ChooserData::addPicture(const QString& relativeFolder, const QString& name, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(colour);
    // Joined with a backslash like a data path; addFile turns it into a slash.
    return addFile(relativeFolder + QLatin1Char('\\') + name, encodePng(image));
}

}  // namespace poremi::test
