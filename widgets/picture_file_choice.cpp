/*
 * Turns a semicolon list of extensions into a file-dialog filter, asks the user-interface service
 * for a file name, and loads that file into the caller's picture, reporting load failures as a
 * message.
 */
#include "widgets/picture_file_choice.h"

#include "base/user_interface.h"
#include "render/raster/graphic.h"
#include "render/raster/picture_codecs.h"

#include <QtCore/QStringList>

namespace poremi {
namespace {

QString pictureFileFilter(const QString& extensions) {
    QStringList patterns;
    // Example: ".bmp;.jpg" gives "イメージファイル|*.bmp;*.jpg"; empty pieces such as a trailing ';' are
    // dropped.
    for (const QString& extension : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        patterns << QLatin1Char('*') + extension;
    return QStringLiteral("イメージファイル|%1").arg(patterns.join(QLatin1Char(';')));
}

}  // namespace

bool choosePictureFile(const QString& title, const QString& extensions, TPicture& picture) {
    FileQuestion question;
    question.title = title;
    question.filter = pictureFileFilter(extensions);
    const std::optional<FileAnswer> answer = userInterface().askFileName(question);
    if (!answer) return false;
    try {
        loadPictureFile(answer->fileName, picture);
    } catch (const Exception&) {
        userInterface().showMessage(QStringLiteral("イメージの読み込みに失敗しました"));
        return false;
    }
    return true;
}

}  // namespace poremi
