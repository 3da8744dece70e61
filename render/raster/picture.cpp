/*
 * Keeps a picture's single graphic and sends every change of it through setGraphic, which
 * announces the change on notifier_. The "Data" property reader raises loading_ while the streamed
 * bytes are applied, so listeners can tell a stream read from an edit.
 */
#include "render/raster/picture.h"

#include "document/stream/byte_cursor.h"
#include "document/stream/class_declaration.h"
#include "document/stream/stream_error.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

namespace poremi {

const ClassInfo& TPicture::staticClassInfo()
{
    static const ClassInfo info = describeClass<TPicture, TPersistent>("TPicture");
    return info;
}

void TPicture::setGraphic(std::unique_ptr<TGraphic> graphic)
{
    // Emptying an empty picture stays silent; every other call announces a change.
    if (!graphic && !graphic_)
        return;
    graphic_ = std::move(graphic);
    notifier_.changed();
}

void TPicture::loadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PictureDecodeError();
    // The extension keeps the suffix as written: "photo.png" gives ".png", and a file without a
    // suffix gives ".".
    setGraphic(graphicFromFile(file.readAll(), QLatin1Char('.') + QFileInfo(path).suffix()));
}

QByteArray TPicture::data() const
{
    return graphic_ ? writePictureData(*graphic_) : QByteArray();
}

void TPicture::setData(QByteArrayView data)
{
    setGraphic(readPictureData(data));
}

void TPicture::defineProperties(TFiler& filer)
{
    filer.defineBinaryProperty(
        QStringLiteral("Data"),
        [this](ByteReader& reader) {
            loading_ = true;
            try {
                setData(reader.readBytes(reader.remaining()));
            } catch (...) {
                // Cleared before rethrowing, so a failed read does not leave the picture marked as
                // loading.
                loading_ = false;
                throw;
            }
            loading_ = false;
        },
        [this](ByteWriter& writer) { writer.writeBytes(data()); },
        storesData());
}

void TPicture::assign(const TPersistent& source)
{
    const auto* other = dynamic_cast<const TPicture*>(&source);
    if (!other)
        stream_error::invalidCast();
    // Self-assignment would clone the graphic and announce a change; returning early keeps it
    // silent.
    if (other == this)
        return;
    setGraphic(other->graphic_ ? other->graphic_->clone() : nullptr);
}

}  // namespace poremi
