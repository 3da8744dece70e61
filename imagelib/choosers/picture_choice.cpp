/*
 * Implements the modal picture service. Each method builds its chooser on the stack over sources_
 * and runs it. The caller's picture is overwritten only when the chooser was accepted. The scanner
 * kind skips the chooser and passes the scan straight to the loader.
 */
#include "imagelib/choosers/picture_choice.h"

#include "imagelib/choosers/select_frame.h"

namespace poremi {

namespace {

bool run(PictureChooser& chooser, TPictureEx& picture) {
    // A rejected or closed dialog returns before assign, so the caller's picture keeps its
    // content.
    if (chooser.exec() != QDialog::Accepted) return false;
    picture.assign(chooser.picture());
    return true;
}

}  // namespace

bool ModalPictureChoice::chooseBySourceKind(PictureSourceKind& kind, TPictureEx& picture, QWidget* parent) {
    // A scanned picture is asked of the scanner at once, without a chooser.
    if (kind == PictureSourceKind::Twain && sources_.acquireScan) {
        const std::optional<QImage> scanned = sources_.acquireScan(parent);
        // A null image counts as a cancel.
        if (!scanned || scanned->isNull()) return false;
        sources_.loader.take(*scanned, QString(), picture);
        return true;
    }
    TfrmIllust2 chooser(sources_, kind, parent);
    if (!run(chooser, picture)) return false;
    // Kind changes only on accept; e.g. Twain without a scanner comes back as File.
    kind = chooser.sourceKind();
    return true;
}

bool ModalPictureChoice::chooseUserImage(TPictureEx& picture, QWidget* parent) {
    TfrmSelectUserImage chooser(sources_, parent);
    return run(chooser, picture);
}

bool ModalPictureChoice::chooseBackground(TPictureEx& picture, QWidget* parent) {
    TfrmBackground2 chooser(sources_, parent);
    return run(chooser, picture);
}

bool ModalPictureChoice::chooseMark(TPictureEx& picture, const QString& currentImageId, QWidget* parent) {
    TfrmSelectMark chooser(sources_, currentImageId, parent);
    return run(chooser, picture);
}

bool ModalPictureChoice::choosePictureFile(TPictureEx& picture, QWidget* parent) {
    TfrmIllustView chooser(sources_, parent);
    return run(chooser, picture);
}

std::optional<QString> ModalPictureChoice::chooseFrame(bool useFrame, QWidget* parent) {
    TfrmSelectFrame chooser(sources_, useFrame, parent);
    // Cancel gives nullopt, which differs from the empty name that means no frame.
    if (chooser.exec() != QDialog::Accepted) return std::nullopt;
    return chooser.frameFile();
}

}  // namespace poremi
