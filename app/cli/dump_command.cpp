/*
 * Prints what a file holds, for a command line dump. A file that is not a compound file is read
 * whole and goes through printContent. A compound file given alone has its storages and streams
 * listed by printTree. Given with a path, that stream is opened through TDocStream and its
 * remaining bytes go through printContent. printContent decompresses when IsCompressedBytes says
 * so, then tries the component stream dump, then, for streams only, the name list reading, and
 * otherwise prints a hex dump.
 */
#include "app/cli/commands.h"
#include "base/error.h"
#include "base/native_path.h"
#include "base/text_codec.h"
#include "document/container/doc_storage.h"
#include "document/container/doc_stream.h"
#include "document/container/storage_mode.h"
#include "document/container/zlib_stream.h"
#include "document/stream/stream_dump.h"
#include "platform/cfb/storage.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTextStream>
#include <QtCore/QtEndian>
#include <vector>

namespace poremi {
namespace {

// Depth first in directory order, without recursion: a hostile file may nest deeply.
void printTree(QTextStream& out, std::shared_ptr<cfb::Storage> root) {
    // One open storage, a snapshot of its elements, and the index of the next element to print;
    // the shared_ptr keeps a sub-storage alive while its children are visited.
    struct Frame {
        std::shared_ptr<cfb::Storage> storage;
        QList<cfb::ElementInfo> elements;
        qsizetype next = 0;
    };
    std::vector<Frame> frames;
    frames.push_back({root, root->elements()});
    while (!frames.empty()) {
        Frame& top = frames.back();
        // A finished frame is popped, and its parent resumes at the element after the storage just
        // listed.
        if (top.next == top.elements.size()) {
            frames.pop_back();
            continue;
        }
        // The post-increment moves past this element before any descent, so the sibling comes next
        // once the sub-storage is done.
        const cfb::ElementInfo element = top.elements[top.next++];
        // Two spaces per level below the root: root elements get none, and children of a top-level
        // storage get two.
        const QString indent(2 * qsizetype(frames.size() - 1), u' ');
        if (element.type == cfb::ElementType::Storage) {
            // Storage names end with a backslash; stream lines carry the name and the size
            // instead.
            out << indent << element.name << "\\\n";
            auto sub = top.storage->openStorage(element.name, cfb::kReadExclusive);
            frames.push_back({sub, sub->elements()});
        } else {
            out << indent << element.name << "  " << element.size << "\n";
        }
    }
}

// Rows of 16 bytes: an 8-digit hex offset, each byte as two hex digits and a space, then the
// printable characters. With 20 bytes there are two rows, at offsets 00000000 and 00000010; the
// second holds 4 bytes and 12 three-space pads, so its character column lines up with the first
// row's.
QString hexDump(const QByteArray& bytes) {
    QString text;
    for (qsizetype row = 0; row < bytes.size(); row += 16) {
        QString hex, ascii;
        for (qsizetype i = row; i < row + 16; ++i) {
            if (i < bytes.size()) {
                const auto b = quint8(bytes[i]);
                hex += QStringLiteral("%1 ").arg(b, 2, 16, QLatin1Char('0'));
                // Bytes outside 0x20 to 0x7E are shown as a dot.
                ascii += b >= 0x20 && b < 0x7F ? QChar(b) : QChar(u'.');
            } else {
                hex += QStringLiteral("   ");
            }
        }
        text += QStringLiteral("%1  %2 %3\n").arg(row, 8, 16, QLatin1Char('0')).arg(hex, ascii);
    }
    return text;
}

// A leading 0xFF byte or the leading characters TPF0 send the bytes to dumpComponentStream.
bool looksLikeComponentStream(const QByteArray& bytes) { return bytes.startsWith('\xFF') || bytes.startsWith("TPF0"); }

// A counter and then lines of text, each ended by CR LF.
std::optional<QString> nameListText(const QByteArray& bytes) {
    // Fewer than four bytes cannot hold the counter.
    if (bytes.size() < 4) return std::nullopt;
    const qint32 counter = qFromLittleEndian<qint32>(bytes.constData());
    const QByteArray rest = bytes.mid(4);
    // An empty remainder passes and gives a counter with no lines.
    if (counter < 0 || (!rest.isEmpty() && !rest.endsWith("\r\n"))) return std::nullopt;
    // The final CR LF leaves an empty last piece, which removeLast drops: "A\r\nB\r\n" splits into
    // A, B and an empty string, leaving A and B. An empty remainder splits into one empty string
    // and leaves no lines.
    QStringList lines = cp932::decode(rest).split(QStringLiteral("\r\n"));
    lines.removeLast();
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1F\\x7F]"));
    for (const QString& line : lines) {
        // An empty line or any control character means the bytes are not taken as a name list, and
        // printContent falls back to the hex dump.
        if (line.isEmpty() || line.contains(control)) return std::nullopt;
    }
    QString text = QStringLiteral("Counter = %1\n").arg(counter);
    for (const QString& line : lines) text += line + u'\n';
    return text;
}

// Prints the stream's content in the most telling form; returns the exit code.
int printContent(QTextStream& out, QByteArray bytes, bool mayBeNameList) {
    // Decompressing first lets the checks below see the decompressed bytes.
    if (IsCompressedBytes(bytes)) bytes = DecompressBytes(bytes);
    if (looksLikeComponentStream(bytes)) {
        try {
            out << dumpComponentStream(bytes);
            return 0;
        } catch (const Exception& error) {
            out << hexDump(bytes);
            out.flush();
            QTextStream(stderr) << error.message() << "\n";
            return 1;
        }
    }
    // Only runDumpCommand's stream path passes true, so a plain file is never read as a name list.
    if (mayBeNameList) {
        if (const auto text = nameListText(bytes)) {
            out << *text;
            return 0;
        }
    }
    out << hexDump(bytes);
    return 0;
}

QByteArray readFile(const QString& nativePath) {
    QFile file(nativePath);
    // Failing to open throws an Exception naming the path.
    if (!file.open(QIODevice::ReadOnly)) throw Exception(QStringLiteral("「%1」を開けません").arg(nativePath));
    return file.readAll();
}

}  // namespace

int runDumpCommand(const QStringList& arguments) {
    // Exit code 2 for no arguments or more than two.
    if (arguments.isEmpty() || arguments.size() > 2) {
        QTextStream(stderr) << "poremi --dump FILE [PATH]\n";
        return 2;
    }
    const QString file = arguments[0];
    QTextStream out(stdout);
    // A file that is not compound is printed whole.
    if (!cfb::Storage::isCompoundFile(file)) return printContent(out, readFile(file), false);

    if (arguments.size() == 1) {
        // Opened for reading, denying writes to others.
        printTree(out, cfb::Storage::openFile(file, {cfb::Access::Read, cfb::Share::DenyWrite}));
        return 0;
    }
    // The stream path goes through fromNativePath, while isCompoundFile and openFile take the
    // argument as given.
    TFileStorage root(fromNativePath(file), fmOpenRead | fmShareDenyWrite);
    QString path = arguments[1];
    // "A/B" becomes "A\B", the separator the tree listing itself uses.
    path.replace(u'/', u'\\');
    TDocStream stream(root, fmOpenRead | fmShareExclusive, path);
    return printContent(out, stream.readRest(), true);
}

}  // namespace poremi
