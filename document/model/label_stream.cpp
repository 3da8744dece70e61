/*
 * Converts a face's draw objects to and from the bytes of one component resource. Writing wraps a
 * front-to-back list in a TLDObjects whose children come out back to front, with default
 * backgrounds left out. Reading accepts plain or compressed bytes and moves the decoded objects
 * into the caller's list. compressedLabelStream leaves empty or already compressed bytes as they
 * are.
 */
#include "document/model/label_stream.h"

#include "document/container/zlib_stream.h"
#include "document/model/draw_interfaces.h"
#include "document/model/draw_object.h"
#include "document/model/object_list.h"
#include "document/stream/class_declaration.h"
#include "document/stream/component_stream.h"
#include "document/stream/stream_error.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <memory>
#include <vector>

namespace poremi {

namespace {

const QString kResourceName = QStringLiteral("LabelData");

// A background in its default state is the same as none, so it is never stored.
bool isStored(const TDrawObject& object) {
    const auto* background = dynamic_cast<const IDOFaceBackground*>(&object);
    return !background || !background->isDefaultBackground();
}

}  // namespace

const ClassInfo& TLDObjects::staticClassInfo() {
    static const ClassInfo info = describeClass<TLDObjects, TComponent>("TLDObjects");
    return info;
}

// Without a wrapped list the wrapper reports its own components, which is where the objects of a
// read stream are held.
void TLDObjects::getChildren(const std::function<void(TComponent&)>& yield) const {
    if (!list_) {
        TComponent::getChildren(yield);
        return;
    }
    const auto& items = list_->items();
    // Reversed, so the stream holds the objects back to front and reading appends them in that
    // order.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (isStored(**it)) yield(**it);
}

QByteArray labelStreamBytes(const TDOList& frontToBack) {
    const auto& items = frontToBack.items();
    // When nothing would be stored, the result is empty, and readLabelStream treats empty bytes as
    // no design.
    if (std::none_of(items.begin(), items.end(), [](const TDrawObject* object) { return isStored(*object); })) return {};
    return componentResourceBytes(kResourceName, TLDObjects(frontToBack));
}

void readLabelStream(const QByteArray& bytes, TDOList& backToFront) {
    if (bytes.isEmpty()) return;
    // Both forms are read, so old uncompressed streams and compressed ones load alike.
    QByteArray plain = IsCompressedBytes(bytes) ? DecompressBytes(bytes) : bytes;
    QBuffer buffer(&plain);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<TLDObjects> wrapper = ReadComponentResAs<TLDObjects>(buffer);
    // Taken over only when every child is a draw object, so a failure leaves the list alone.
    std::vector<TDrawObject*> objects;
    for (TComponent* child : wrapper->components()) {
        auto* object = dynamic_cast<TDrawObject*>(child);
        if (!object) stream_error::invalidCast();
        objects.push_back(object);
    }
    for (TDrawObject* object : objects) {
        // Each object is removed from the wrapper before the list takes it, so destroying the
        // wrapper at the end of the function does not take the objects with it.
        wrapper->removeComponent(object);
        object->setName(QString());
        backToFront.add(object);
    }
}

QByteArray compressedLabelStream(const QByteArray& bytes) {
    // Compressing only once keeps repeated calls from wrapping the bytes again.
    if (bytes.isEmpty() || IsCompressedBytes(bytes)) return bytes;
    return CompressBytes(bytes, kCompressBest);
}

}  // namespace poremi
