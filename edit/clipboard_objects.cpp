/*
 * Writes draw objects to the clipboard in the program's own stream format and reads them back, and
 * turns plain text or pictures from other programs into new placed objects. objectsMimeData clones
 * each object, copies its name and streams the list; readClipboardObjects turns that stream back
 * into owned objects. pasteAsNewObject takes the first text or picture format and makes the object
 * through the designers as a paste tool. After filling it, placeNewObject puts it on the site,
 * records the addition and selects it.
 */
#include "edit/clipboard_objects.h"

#include "document/model/editor_context.h"
#include "document/model/draw_object.h"
#include "document/model/object_site.h"
#include "document/model/object_actions.h"
#include "document/model/object_placement.h"
#include "document/model/owned_object_list.h"
#include "objects/picture_image.h"
#include "objects/text_object.h"
#include "render/raster/mime_picture.h"

#include <QtCore/QBuffer>
#include <QtCore/QMimeData>
#include <algorithm>

namespace poremi {

namespace {

const QString& textFormat() {
    static const QString format = QStringLiteral("text/plain");
    return format;
}

QStringList textLines(QString text) {
    // Carriage returns are dropped so that CRLF and LF line ends split the same way.
    text.remove(QLatin1Char('\r'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A trailing newline leaves an empty last piece, which is removed; e.g. "a\nb\n" gives a and
    // b. A single piece is always kept, so the list is never empty.
    if (lines.size() > 1 && lines.constLast().isEmpty()) lines.removeLast();
    return lines;
}

// The part of placing a new object that the paste shares with a drawing tool that needs no
// editor: on the site, fitted and centred, recorded, selected.
void placeNewObject(ObjectSite& site, std::unique_ptr<TDrawObject> made) {
    TDrawObject* object = made.get();
    site.insertComponent(made.release());
    site.clearGhosts();
    if (site.objectAdded) {
        site.objectAdded(*object);
        // After the callback the object is left unselected; whether it is selected is decided
        // below.
        object->setSelected(false);
    }
    object->setCursor(Qt::PointingHandCursor);
    site.addDrawObject(*object);
    // Only selectable objects are fitted to the page size and centred on the visible area.
    if (object->selectable()) fitNewObject(*object, site.logicalSize(), site.visibleCentre());
    // The addition is recorded with an empty caption.
    site.editor().history().addAction(std::make_unique<TDOAddAction>(*object, QString()));
    if (object->selectable()) {
        site.deselectAll();
        object->setSelected(true);
        site.showHandles(*object);
    }
}

// Pasted objects are placed without their editor.
std::unique_ptr<TDrawObject> madeForTool(const ObjectTool& tool, const ObjectSite& site) {
    // The result may be null; callers check the result of their cast.
    std::unique_ptr<TDrawObject> made = site.editor().designers().createInstance(tool);
    if (made) made->prepareForTool(tool.toolName, site);
    return made;
}

bool pasteText(ObjectSite& site, const QString& text) {
    if (text.isEmpty()) return false;
    // The dynamic_cast below turns away a null result or an object of another class.
    std::unique_ptr<TDrawObject> made = madeForTool({QStringLiteral("TLOTextPaste"), QStringLiteral("TLOText"), false}, site);
    auto* textObject = dynamic_cast<TLOText*>(made.get());
    if (!textObject) return false;
    textObject->setText(textLines(text));
    placeNewObject(site, std::move(made));
    return true;
}

bool pastePicture(ObjectSite& site, std::unique_ptr<TGraphic> graphic) {
    // A null or empty graphic makes nothing.
    if (!graphic || graphic->isEmpty()) return false;
    std::unique_ptr<TDrawObject> made = madeForTool({QStringLiteral("TLOImagePaste"), QStringLiteral("TLOImage"), false}, site);
    auto* image = dynamic_cast<TLOImage*>(made.get());
    if (!image) return false;
    image->imageData().picture().setGraphic(std::move(graphic));
    // The object takes its size from the picture before it is fitted.
    image->sizeFromPicture();
    placeNewObject(site, std::move(made));
    return true;
}

}  // namespace

std::unique_ptr<QMimeData> objectsMimeData(const std::vector<TDrawObject*>& frontToBack) {
    OwnedObjectList clones;
    for (const TDrawObject* object : frontToBack) {
        std::unique_ptr<TDrawObject> clone = TDrawObject::clone(*object);
        // Each clone gets the source object's name.
        clone->setName(object->name());
        clones.add(std::move(clone));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The list is streamed in the order given, front to back.
    clones.list().writeTo(buffer);
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(kDrawObjectsMimeType), bytes);
    return mime;
}

bool canPasteFrom(const QMimeData* mime) {
    if (!mime) return false;
    const QStringList formats = mime->formats();
    for (const QString& format : formats)
        if (format == QLatin1String(kDrawObjectsMimeType) || format == textFormat() || isPictureFormat(format)) return true;
    return false;
}

std::vector<std::unique_ptr<TDrawObject>> readClipboardObjects(const QMimeData& mime) {
    std::vector<std::unique_ptr<TDrawObject>> objects;
    const QString format = QString::fromLatin1(kDrawObjectsMimeType);
    if (!mime.hasFormat(format)) return objects;
    QByteArray bytes = mime.data(format);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    OwnedObjectList read;
    read.list().readFrom(buffer);
    // release hands the read objects over, and each one becomes a unique_ptr.
    for (TDrawObject* object : read.release()) objects.emplace_back(object);
    return objects;
}

bool pasteAsNewObject(ObjectSite& site, const QMimeData& mime) {
    const QStringList formats = mime.formats();
    for (const QString& format : formats) {
        // The first text or picture format in the data's order decides the result; if that paste
        // fails, no later format is tried.
        if (format == textFormat()) return pasteText(site, mime.text());
        if (isPictureFormat(format)) return pastePicture(site, pictureOfFormat(mime, format));
    }
    return false;
}

}  // namespace poremi
