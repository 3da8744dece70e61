/*
 * Implements the thumbnail command. Its arguments are the document file, the PNG path and an
 * optional side length from 1 to 2048, with 256 when left out. The document is loaded without an
 * owner, its current label is rendered into that square and saved as PNG. Each failure is raised
 * as an Exception carrying a message.
 */
#include "app/cli/commands.h"
#include "app/screens/model/label_export.h"
#include "base/error.h"
#include "base/format.h"
#include "core/app_frame.h"
#include "document/model/label_data.h"

namespace poremi {
namespace {

constexpr int kDefaultSize = 256;
constexpr int kLargestSize = 2048;

}  // namespace

// The file manager's thumbnail of a document: its current label, at most size pixels a side.
int runThumbnailCommand(const QStringList& arguments) {
    if (arguments.size() < 2) throw Exception(QStringLiteral("使い方: poremi --thumbnail FILE PNG [SIZE]"));
    bool isNumber = true;
    // isNumber is set by toInt only when a third argument is given; otherwise it stays true and
    // the default is used. For example "abc" fails, and "0" and "4096" are out of range.
    const int size = arguments.size() > 2 ? arguments[2].toInt(&isNumber) : kDefaultSize;
    if (!isNumber || size < 1 || size > kLargestSize)
        throw Exception(format(QStringLiteral("大きさ「%s」は 1 から %d までの数で指定してください"), {arguments.value(2), kLargestSize}));
    TLabelData document(nullptr);
    try {
        document.loadFromFile(arguments[0]);
    } catch (const std::exception&) {
        // Any load failure is reported as a file of the wrong kind, naming the program and the
        // file.
        throw Exception(format(QStringLiteral("指定されたファイルは「%s」のデータではありません\r\n%s"),
                               {ExpandMacros(QStringLiteral("$(AppName)")), arguments[0]}));
    }
    const QImage picture = renderCurrentLabel(document, QSize(size, size));
    // A null picture is taken to mean that the document has no paper.
    if (picture.isNull()) throw Exception(format(QStringLiteral("「%s」には用紙がありません"), {arguments[0]}));
    savePicture(picture, PictureFormat::Png, arguments[1]);
    return 0;
}

}  // namespace poremi
