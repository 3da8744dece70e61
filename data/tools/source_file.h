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

// What a record reader says of lines that do not fit; an empty unnamed lets "[]" open a record.
struct RecordFailures {
    QString beforeFirst;
    QString notKeyValue;
    QString unnamed;
};

// The records of a source, each opened by a "[name]" line that sets its name and origin. Their
// "key = value" lines go to take(line, key, value, record), and finish(opening line, record)
// runs after each record's last line.
template <typename Record, typename Take, typename Finish>
std::vector<Record> readRecords(const SourceFile& file, const RecordFailures& failures, Take take, Finish finish) {
    std::vector<Record> records;
    const Line* opening = nullptr;
    for (const Line& line : file.lines()) {
        if (isSection(line.text)) {
            if (opening) finish(*opening, records.back());
            records.push_back({});
            records.back().name = sectionName(line.text);
            records.back().origin = file.where(line);
            if (records.back().name.isEmpty() && !failures.unnamed.isEmpty()) file.fail(line, failures.unnamed);
            opening = &line;
            continue;
        }
        if (!opening) file.fail(line, failures.beforeFirst);
        QString key;
        QString value;
        if (!splitKeyValue(line.text, key, value)) file.fail(line, failures.notKeyValue);
        take(line, key, value, records.back());
    }
    if (opening) finish(*opening, records.back());
    return records;
}

}  // namespace poremi::sourcefile
