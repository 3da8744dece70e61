// The folder import of 1,000 small MP3 files (an ID3v2.3 tag and half a second of frames each,
// half of the tags in CP932) next to TagLib reading the same files' tags and playing times in a
// bare loop. Prints the ratio and the wall time of one import.

#include "bench/cpu_time_table.h"
#include "music/music_info.h"
#include "music/tags/music_import.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <benchmark/benchmark.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace poremi;

constexpr int kFiles = 1000;

// Builds an ID3v2.3 text frame: the four-character id, a big-endian 32-bit size, two zero flag
// bytes and a zero encoding byte, then the text. The size covers the encoding byte plus the text,
// hence the + 1: "Band" gives 5.
QByteArray textFrame(const char* id, const QByteArray& text) {
    QByteArray size(4, '\0');
    qToBigEndian(quint32(text.size() + 1), size.data());
    return QByteArray(id) + size + QByteArray(3, '\0') + text;
}

// Odd files get a TIT2 of raw non-ASCII bytes, even files an ASCII "Track n". The tag size is
// written syncsafe, seven bits per byte, so a 200-byte body becomes 0, 0, 1, 72. The audio is a
// 4-byte frame header padded with zeros to 417 bytes and repeated 20 times.
QByteArray smallMp3(int n) {
    const QByteArray title = n % 2 ? QStringLiteral("曲 %1").arg(n).toLocal8Bit() : QByteArray("Track ") + QByteArray::number(n);
    const QByteArray body = textFrame("TIT2", n % 2 ? QByteArray("\x8B\xC8 ") + QByteArray::number(n) : title) +
                            textFrame("TPE1", "Band") + textFrame("TALB", "Thousand") +
                            textFrame("TRCK", QByteArray::number(n + 1));
    QByteArray file("ID3\x03\x00\x00", 6);
    for (int shift : {21, 14, 7, 0}) file += char((body.size() >> shift) & 0x7F);
    file += body;
    QByteArray frame("\xFF\xFB\x90\x00", 4);
    frame.resize(417, '\0');
    return file + frame.repeated(20);
}

// The files are written once, on the first call, into a directory that lives until the program
// exits. main calls this first, so neither the printed import time nor the benchmarks include
// writing the files.
const QTemporaryDir& folder() {
    static const QTemporaryDir dir = [] {
        QTemporaryDir made;
        for (int n = 0; n < kFiles; ++n) {
            QFile out(made.filePath(QStringLiteral("%1.mp3").arg(n, 4, 10, QLatin1Char('0'))));
            if (!out.open(QIODevice::WriteOnly) || out.write(smallMp3(n)) < 0) std::abort();
        }
        return made;
    }();
    return dir;
}

void importFolder() {
    TMusicInfo info;
    FolderToMusicInfo(folder().path(), musicFolderFiles(folder().path()), false, info);
    // The check relies on file 0000.mp3, an even file with an ASCII title, coming first in the
    // result.
    if (info.count() != kFiles || info.item(0).title != QLatin1String("Track 0")) std::abort();
}

void ours(benchmark::State& state) {
    for (auto _ : state) importFolder();
}

void bareTagLib(benchmark::State& state) {
    const QStringList files = musicFolderFiles(folder().path());
    for (auto _ : state) {
        int seconds = 0;
        for (const QString& name : files) {
            // Each iteration opens and parses every file anew, using the native 8-bit form of its
            // path.
            const TagLib::FileRef file(QFile::encodeName(folder().filePath(name)).constData());
            benchmark::DoNotOptimize(file.tag()->title());
            benchmark::DoNotOptimize(file.tag()->artist());
            benchmark::DoNotOptimize(file.tag()->album());
            benchmark::DoNotOptimize(file.tag()->track());
            // The lengths are summed and the total passed to DoNotOptimize, so the audio-property
            // reads cannot be optimised away.
            seconds += file.audioProperties()->lengthInMilliseconds();
        }
        benchmark::DoNotOptimize(seconds);
    }
}

}  // namespace

int main(int argc, char** argv) {
    folder();
    QElapsedTimer wall;
    wall.start();
    importFolder();
    std::printf("one import of %d files: %lld ms wall time\n", kFiles, static_cast<long long>(wall.elapsed()));
    std::fflush(stdout);
    // Process CPU time counts the work of every thread in the process, so work spread over threads
    // is not undercounted.
    benchmark::RegisterBenchmark("folder import/ours", ours)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    benchmark::RegisterBenchmark("folder import/TagLib", bareTagLib)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
    poremi::bench::CpuTimeTable table({"ours", "TagLib"}, "TagLib");
    return poremi::bench::runWithTable(argc, argv, table);
}
