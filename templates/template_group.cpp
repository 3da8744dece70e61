/*
 * Parses the collection index as ini-style text into sections, each holding a comma list of genres
 * and a parallel comma list of folders, and answers lookups by section name. open reads the file
 * and hands its bytes to read, which does the parsing and records the folder that relative folder
 * names are resolved against. Every lookup goes through indexOf, so all accessors match section
 * names ignoring case.
 */
#include "templates/template_group.h"

#include "base/native_path.h"
#include "base/text_file_encoding.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace poremi {
namespace {

QStringList commaList(const QString& value) {
    QStringList items = value.split(QLatin1Char(','));
    for (QString& item : items) item = item.trimmed();
    return items;
}

}  // namespace

// notFound stays true on every early return below, and the sections are already empty.
void TTemplateGroup::open(const QString& indexFile) {
    sections_.clear();
    notFound_ = true;
    if (indexFile.isEmpty()) return;
    QFile file(indexFile);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxIndexSize) return;
    read(file.readAll(), QFileInfo(indexFile).absolutePath());
}

void TTemplateGroup::read(const QByteArray& bytes, const QString& folder) {
    sections_.clear();
    indexFolder_ = folder;
    // Input over the size limit is treated like a missing index.
    notFound_ = bytes.size() > kMaxIndexSize;
    if (notFound_) return;
    Section* current = nullptr;
    const QString text = decodeTextFile(bytes).text;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
        // Trimming also drops the carriage return left behind when Windows line ends are split on
        // '\n'.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).trimmed().toString();
            const qsizetype index = indexOf(name);
            // A repeated section header reopens the earlier section, so its later Name or Dir
            // lines replace the first ones.
            current = index >= 0 ? &sections_[index] : &sections_.emplace_back(Section{name, {}, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Lines before the first header and lines without '=' are ignored; keys other than Name
        // and Dir fail both tests below.
        if (!current || equals < 0) continue;
        const QStringView key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed().toString();
        if (key.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) current->genres = commaList(value);
        if (key.compare(QLatin1String("Dir"), Qt::CaseInsensitive) == 0) current->folders = commaList(value);
    }
}

qsizetype TTemplateGroup::indexOf(const QString& section) const {
    for (qsizetype i = 0; i < sections_.size(); ++i) {
        if (sections_.at(i).name.compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

const TTemplateGroup::Section* TTemplateGroup::find(const QString& section) const {
    const qsizetype index = indexOf(section);
    return index >= 0 ? &sections_.at(index) : nullptr;
}

QStringList TTemplateGroup::genres(const QString& section) const {
    const Section* s = find(section);
    // Splitting an empty Name value yields one empty item, which is reported as no genres.
    if (!s || (s->genres.size() == 1 && s->genres.first().isEmpty())) return {};
    return s->genres;
}

QStringList TTemplateGroup::sections() const {
    QStringList names;
    for (const Section& section : sections_) names.append(section.name);
    return names;
}

QString TTemplateGroup::folder(const QString& section, int i) const {
    const Section* s = find(section);
    if (!s || i < 0 || i >= s->folders.size() || s->folders.at(i).isEmpty()) return {};
    // The entry gets native separators before it is joined, and cleanPath resolves any "." or ".."
    // in the result.
    return QDir::cleanPath(QDir(indexFolder_).filePath(toNativePath(s->folders.at(i))));
}

}  // namespace poremi
