/*
 * Cuts one owned picture into numbered images. TCutImagePack holds the picture and the resource
 * loader that fills it, and turns each change of the picture into changed() for the pack.
 * Subclasses decide where each image lies by overriding imageRect. TMatrixImagePack divides the
 * picture into equal grid cells, and TFreeImagePack parses one rectangle line per image. getImage
 * copies a cell into a new bitmap, while stretchDraw paints a bitmap's cell straight onto the
 * target. A TFreeImagePack can also read a "FreeImagePack" resource that carries both the picture
 * data and its rectangle lines.
 */
#include "imagelib/cut_image_packs.h"

#include "base/arithmetic.h"
#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"
#include "render/raster/pixel_layout.h"

#include <QtGui/QPainter>

namespace poremi {

// ---- TCutImagePack ----

const ClassInfo& TCutImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TCutImagePack, TImagePack>("TCutImagePack", [](auto& c) {
        // qNonConstOverload picks the non-const imageLoader, because the class declares a const
        // and a non-const version.
        c.object("ImageLoader", qNonConstOverload<>(&TCutImagePack::imageLoader));
        c.object("Image", &TCutImagePack::image);
    });
    return info;
}

TCutImagePack::TCutImagePack(TComponent* owner) : TImagePack(owner)
{
    // The listener id is kept so the destructor can remove exactly this listener; otherwise the
    // notifier would keep calling into a destroyed pack.
    imageListener_ = image_.notifier().addListener([this] { changed(); });
}

TCutImagePack::~TCutImagePack()
{
    image_.notifier().removeListener(imageListener_);
}

bool TCutImagePack::isInvalidIndex(int index)
{
    // Without a graphic every index is invalid, whatever count() says, so cutting never reads an
    // empty picture.
    return !image_.hasGraphic() || TImagePack::isInvalidIndex(index);
}

void TCutImagePack::loaded()
{
    if (loader_.autoLoad() && !image_.isFromResource())
        loader_.load();
}

void TCutImagePack::getImage(TPicture& picture, int index)
{
    // Clearing first means that every early return below hands back an empty picture, never a
    // stale one.
    picture.clear();
    if (isInvalidIndex(index))
        return;
    if (isWholePicture()) {
        picture.assign(image_);
        return;
    }
    const TRect cell = imageRect(index);
    // An empty rectangle, such as a free-pack line of "0,0,0,0", gives an empty picture instead of
    // a zero-sized bitmap.
    if (cell.isEmpty())
        return;
    QImage pixels = allocateImage(rectWidth(cell), rectHeight(cell), QImage::Format_RGB888);
    // The cell has no alpha channel, so the white fill is what remains wherever the graphic leaves
    // pixels transparent.
    pixels.fill(Qt::white);
    {
        QPainter painter(&pixels);
        const QSize whole(image_.width(), image_.height());
        // The whole picture is drawn shifted by minus the cell's corner, so the cell lands at the
        // origin and the painter clips the rest. For a cell at (32,16) the picture is drawn from
        // (-32,-16). The inner block ends the painter before the pixels are moved away.
        image_.graphic()->draw(painter, QRect(QPoint(-cell.left, -cell.top), whole));
    }
    picture.setGraphic(std::make_unique<BitmapGraphic>(TSafetyBitmap(std::move(pixels))));
}

void TCutImagePack::stretchDraw(QPainter& painter, const TRect& rect, int index)
{
    const auto* bitmap = dynamic_cast<const BitmapGraphic*>(image_.graphic());
    // A non-bitmap graphic, or an invalid index, is drawn by the base class instead.
    if (!bitmap || isInvalidIndex(index)) {
        TImagePack::stretchDraw(painter, rect, index);
        return;
    }
    // The source rectangle is the cell in picture pixels, and it is scaled to the target
    // rectangle.
    painter.drawImage(rect.toQRectF(), bitmap->paintedImage(), imageRect(index).toQRectF());
}

// ---- TMatrixImagePack ----

const ClassInfo& TMatrixImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TMatrixImagePack, TCutImagePack>("TMatrixImagePack", [](auto& c) {
        c.integer("CountCol", &TMatrixImagePack::countCol, &TMatrixImagePack::setCountCol).defaultValue(1);
        c.integer("CountRow", &TMatrixImagePack::countRow, &TMatrixImagePack::setCountRow).defaultValue(1);
    });
    return info;
}

TMatrixImagePack::TMatrixImagePack(TComponent* owner) : TCutImagePack(owner) {}

void TMatrixImagePack::setCountCol(int count)
{
    // Clamping to at least 1 keeps count() positive and keeps the divisions in imageRect off zero:
    // 0 or -3 becomes 1.
    countCol_ = std::max(1, count);
    changed();
}

void TMatrixImagePack::setCountRow(int count)
{
    countRow_ = std::max(1, count);
    changed();
}

TRect TMatrixImagePack::imageRect(int index)
{
    if (isInvalidIndex(index))
        return {};
    // Images run row by row. With CountCol 3, index 4 is row 1, column 1.
    const int row = index / countCol_;
    const int column = index % countCol_;
    const int w = image().width();
    const int h = image().height();
    // Neighbouring cells compute their shared edge from the same mulDiv call, so cells meet
    // without gaps. For a 90-pixel-wide picture in 3 columns, column 1 spans 30 to 60.
    return {mulDiv(column, w, countCol_), mulDiv(row, h, countRow_), mulDiv(column + 1, w, countCol_),
            mulDiv(row + 1, h, countRow_)};
}

// ---- TFreeImagePack ----

const ClassInfo& TFreeImagePack::staticClassInfo()
{
    static const ClassInfo info = describeClass<TFreeImagePack, TCutImagePack>("TFreeImagePack", [](auto& c) {
        // RectList is written only when isRectListStored allows it.
        c.object("RectList", &TFreeImagePack::rectListObject).stored(&TFreeImagePack::isRectListStored);
    });
    return info;
}

TFreeImagePack::TFreeImagePack(TComponent* owner) : TCutImagePack(owner)
{
    // The loader hands raw resource bytes to readPackResource, which accepts only the
    // "FreeImagePack" type.
    imageLoader().ownerReads = [this](const QString& type, const QByteArray& bytes) { return readPackResource(type, bytes); };
}

namespace {

const QString packResourceType = QStringLiteral("FreeImagePack");

TRect parseRectLine(const QString& line)
{
    const QStringList parts = line.split(QLatin1Char(','));
    const auto number = [&](int i) { return i < parts.size() ? parts[i].trimmed().toInt() : 0; };
    const int left = number(0);
    const int top = number(1);
    // Width and height become right and bottom edges. "10, 20, 30, 40" gives left 10, top 20,
    // right 40, bottom 60.
    return {left, top, left + number(2), top + number(3)};
}

QString rectLine(const TRect& r)
{
    // This is the inverse of parseRectLine: the edges go back to a width and a height.
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(rectWidth(r)).arg(rectHeight(r));
}

}  // namespace

bool TFreeImagePack::isRectListStored() const
{
    // The type is compared ignoring case. A "FreeImagePack" resource already carries the
    // rectangles, so they are not written again.
    return imageLoader().resType().compare(packResourceType, Qt::CaseInsensitive) != 0;
}

void TFreeImagePack::setRectList(const QStringList& lines)
{
    rects_.setLines(lines);
    changed();
}

void TFreeImagePack::setCount(int count)
{
    QStringList lines = rects_.lines();
    // New lines are empty, and an empty line parses to an empty rectangle. A negative count
    // empties the list.
    while (lines.size() < count)
        lines.append(QString());
    while (lines.size() > std::max(0, count))
        lines.removeLast();
    setRectList(lines);
}

TRect TFreeImagePack::imageRect(int index)
{
    // Only the list length is checked here, not whether a graphic is loaded.
    if (index < 0 || index >= rects_.count())
        return {};
    return parseRectLine(rects_.lines().at(index));
}

void TFreeImagePack::setImageRect(int index, const TRect& rect)
{
    // An index outside the list throws rather than growing it; setCount makes room first.
    if (index < 0 || index >= rects_.count())
        throw EImagePack(QStringLiteral("Cannot set ImageRect of ImagePack"));
    QStringList lines = rects_.lines();
    lines[index] = rectLine(rect);
    setRectList(lines);
}

bool TFreeImagePack::readPackResource(const QString& type, const QByteArray& bytes)
{
    if (type.compare(packResourceType, Qt::CaseInsensitive) != 0)
        return false;
    // The resource holds the picture data first; pictureDataLength finds where it ends, and the
    // bytes after it are Latin-1 rectangle lines.
    const qsizetype length = pictureDataLength(bytes);
    image().setData(QByteArrayView(bytes).first(length));
    TStringList lines;
    lines.setText(QString::fromLatin1(bytes.mid(length)));
    // setRectList calls changed(), so users see the new rectangles together with the picture set
    // just before.
    setRectList(lines.lines());
    return true;
}

}  // namespace poremi
