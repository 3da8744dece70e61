#pragma once
// A file written beside its target that replaces it on commit(), and never commits a file cut
// short. Qt's QSaveFile, when buffered, reports a write that a full disk ended early as success
// and then commits the cut file. Writes here go straight to the file, and one that falls short
// cancels the whole file, so commit() fails and the target stays as it was.

#include <QtCore/QSaveFile>

namespace poremi {

class SaveFile : public QSaveFile {
public:
    using QSaveFile::QSaveFile;

    bool open(OpenMode mode) override;

protected:
    qint64 writeData(const char* data, qint64 length) override;
};

}  // namespace poremi
