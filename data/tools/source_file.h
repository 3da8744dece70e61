#pragma once
// The readable source files of the shipped data (sheets, templates): UTF-8 lines without blanks
// and "#" comments, each with its line number, "[section]" lines, "key = value" lines, and
// failures that name the file and line.

#include <QtCore/QString>
#include <vector>

namespace poremi::sourcefile {

struct Line {
    QString text;
    int number = 0;
};

class SourceFile {
public:
    // Fails when the file cannot be read.
    explicit SourceFile(const QString& path);

    const std::vector<Line>& lines() const { return lines_; }
    // "file:line", with the file's name only.
    QString where(const Line& line) const;
    [[noreturn]] void fail(const Line& line, const QString& reason) const;
    // The text as a whole number, else a failure at the line.
    int number(const Line& line, const QString& text) const;

private:
    QString name_;
    std::vector<Line> lines_;
};

bool isSection(const QString& text);
QString sectionName(const QString& text);
// "key = value"; false when the line has no "=".
bool splitKeyValue(const QString& text, QString& key, QString& value);

}  // namespace poremi::sourcefile
