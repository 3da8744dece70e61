/*
 * Builds a free name for setting a damaged file aside in its own folder. It joins the folder, the
 * base name, a "-damaged-" stamp of the current local time and the original suffix, then adds a
 * counter when that name is taken.
 */
#include "base/damaged_file.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>

namespace poremi {

QString damagedFileName(const QString& file) {
    const QFileInfo info(file);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral("-damaged-") +
                         QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // A file with no suffix gets no trailing dot, so "notes" becomes "notes-damaged-<stamp>" and
    // not "notes-damaged-<stamp>.".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString name = stem + suffix;
    // The first clash tries "-2", then "-3" and so on, each time before the suffix, until no file
    // of that name exists.
    for (int n = 2; QFileInfo::exists(name); ++n) name = stem + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

}  // namespace poremi
