/*
 * Loads a source file as trimmed UTF-8 lines and makes each failure name the file and line; the
 * free functions split section lines and key = value lines.
 */
#include "data/tools/source_file.h"

#include "base/error.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTextStream>

namespace poremi::sourcefile {

SourceFile::SourceFile(const QString& path) : name_(QFileInfo(path).fileName()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) throw Exception(path + QStringLiteral(": cannot be read"));
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int number = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine().trimmed();
        // Counted before blank and "#" lines are dropped, so each kept line carries its true
        // number in the file.
        ++number;
        if (text.isEmpty() || text.startsWith(QLatin1Char('#'))) continue;
        lines_.push_back({text, number});
    }
}

QString SourceFile::where(const Line& line) const { return name_ + QLatin1Char(':') + QString::number(line.number); }

void SourceFile::fail(const Line& line, const QString& reason) const {
    throw Exception(where(line) + QStringLiteral(": ") + reason);
}

int SourceFile::number(const Line& line, const QString& text) const {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) fail(line, QStringLiteral("\"%1\" is not a number").arg(text));
    return value;
}

bool isSection(const QString& text) { return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')); }

// Drops the brackets and trims, so "[ Big ]" gives "Big"; isSection must hold first.
QString sectionName(const QString& text) { return text.mid(1, text.size() - 2).trimmed(); }

bool splitKeyValue(const QString& text, QString& key, QString& value) {
    // Split at the first "=", so a value may itself contain "=".
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals < 0) return false;
    key = text.left(equals).trimmed();
    value = text.mid(equals + 1).trimmed();
    return true;
}

}  // namespace poremi::sourcefile
