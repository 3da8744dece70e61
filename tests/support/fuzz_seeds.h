#pragma once
// The seeds of a fuzz target's corpus (fuzz/corpus/NAME), which the libraries' tests read too.

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QList>

namespace poremi::test {

struct FuzzSeed {
    QString name;
    QByteArray bytes;
};

inline QList<FuzzSeed> fuzzSeeds(const QString& corpus) {
    QList<FuzzSeed> seeds;
    const QDir folder(QStringLiteral(POREMI_SOURCE_DIR "/fuzz/corpus/") + corpus);
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files, QDir::Name)) {
        QFile in(file.filePath());
        if (in.open(QIODevice::ReadOnly)) seeds.append({file.fileName(), in.readAll()});
    }
    return seeds;
}

}  // namespace poremi::test
