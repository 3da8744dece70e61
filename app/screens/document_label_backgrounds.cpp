/*
 * Lets a picture become the background of a label of the open document. faces() picks the offered
 * faces afresh on each call, from the document the callback gives: the current label first, then
 * each jewel-case front whose label data is not the same as that of a face already offered.
 * captions() and apply() both use it, so an index matches only the document state it was made
 * from. apply() limits the picture and fits it to the face. It then records an undoable change on
 * the editing site or rewrites the face's stored objects.
 */
#include "app/screens/document_label_backgrounds.h"

#include "app/screens/image_background.h"
#include "app/screens/model/working_copy.h"
#include "base/error.h"
#include "base/format.h"
#include "core/settings.h"
#include "document/model/editor_context.h"
#include "document/model/label_data.h"
#include "document/model/object_actions.h"
#include "document/model/owned_object_list.h"
#include "edit/draw_site.h"
#include "imagelib/picture_loader.h"
#include "objects/picture_back_image.h"
#include "paper/paper_info.h"
#include "render/raster/image_data.h"

namespace poremi {
namespace {

const QString kCaption = QStringLiteral("ジャケット画像");

bool isJewelCaseFront(const TPaperInfo& paper, int face) {
    // The face purpose is compared with "CDCover" ignoring case.
    return paper.getFacePurpose(face).compare(QLatin1String("CDCover"), Qt::CaseInsensitive) == 0;
}

// On the label being edited: one undo step that changes or adds the background.
void applyOnSite(TDrawSite& site, const TImageData& picture, const TFaceInfo& face) {
    TActionList& history = site.editor().history();
    // An existing background is wrapped in a change action opened before the new picture is shown
    // on it, then marked changed and committed; otherwise a new background is added as one add
    // action.
    if (TLOBackImage* existing = findBackground(site)) {
        auto change = std::make_unique<TDOChangeAction>(*existing, kCaption);
        showPictureOnBackground(*existing, picture);
        change->markChanged();
        TDOChangeAction::commit(std::move(change), history);
    } else {
        history.addAction(std::make_unique<TDOAddAction>(applyBackground(site, picture, face), kCaption));
    }
    // Both branches mark the site modified and redraw its objects.
    site.setModified(true);
    site.invalidateObjects();
}

// On a label kept in the document: its design is read, given the background and written back.
void applyInDocument(TLabelData& document, int face, const TImageData& picture, const TFaceInfo& info) {
    OwnedObjectList objects;
    document.loadLabelObjects(face, objects.list());
    // Read back to front, written front to back: a new background goes last.
    objects.list().reverse();
    TLOBackImage* background = nullptr;
    // The first background in the list, as reordered above, is the one changed; any later ones are
    // left as they are.
    for (TDrawObject* object : objects.items())
        if ((background = dynamic_cast<TLOBackImage*>(object))) break;
    if (!background) {
        auto made = std::make_unique<TLOBackImage>();
        const TRect outer = info.outerRect();
        // A new background is sized to the face's outer rectangle before the picture goes on it.
        prepareNewBackground(*made, rectWidth(outer), rectHeight(outer), info);
        background = made.get();
        objects.add(std::move(made));
    }
    showPictureOnBackground(*background, picture);
    document.saveLabelObjects(face, objects.list());
}

}  // namespace

std::vector<int> DocumentLabelBackgrounds::faces() const {
    TLabelData& document = document_();
    const TPaperInfo* paper = document.paper();
    // A document with no paper, or a paper without faces, offers nothing, so captions() is empty
    // and apply() raises.
    if (!paper || paper->getFaceCount() == 0) return {};
    const int current = clampedLabelNo(document);
    std::vector<int> faces{current};
    for (int face = 0; face < paper->getFaceCount(); ++face) {
        if (!isJewelCaseFront(*paper, face)) continue;
        bool shared = false;
        // A front is added only if sameLabelData is false against every face already offered; for
        // example, with the current face 0, front 3 is skipped when sameLabelData(3, 0) holds.
        for (int offered : faces) shared = shared || document.sameLabelData(face, offered);
        if (!shared) faces.push_back(face);
    }
    return faces;
}

QStringList DocumentLabelBackgrounds::captions() const {
    const std::vector<int> offered = faces();
    QStringList captions;
    for (std::size_t i = 0; i < offered.size(); ++i)
        captions.append(i == 0 ? format(QStringLiteral("現在のラベル（%d面目）"), {offered[i] + 1})
                               : format(QStringLiteral("CDケース表紙（%d面目）"), {offered[i] + 1}));
    return captions;
}

void DocumentLabelBackgrounds::apply(int index, const QImage& picture) {
    const std::vector<int> offered = faces();
    // The faces are worked out again here, so the index is checked against the document as it is
    // now.
    if (index < 0 || std::size_t(index) >= offered.size())
        throw Exception(QStringLiteral("背景にするラベルがありません"));
    const int face = offered[std::size_t(index)];
    TLabelData& document = document_();
    const TFaceInfo info = document.paper()->getFaceInfo(face);
    TPictureEx limited;
    // The picture is limited by the ImageLimitSize setting read at this moment, then fitted into a
    // holder for the face.
    PictureLoader(setting::read(setting::ImageLimitSize)).take(picture, QString(), limited);
    TImageData holder;
    setFacePicture(holder, limited, info);
    TDrawSite* site = site_();
    // Only index 0 is the current label, and it goes through the site, with undo, only when a site
    // exists; otherwise the current label too is changed in the document.
    if (index == 0 && site)
        applyOnSite(*site, holder, info);
    else
        applyInDocument(document, face, holder, info);
}

}  // namespace poremi
